#pragma once

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Damage done to a project file's text as a disk, a file system, a copy tool or a hand does it,
// drawn from a seed: a flipped bit, a zero byte, a cut-off end, something behind the project, a
// count of the file that no control takes, a document type declaration with an entity used in a
// position. Each damage knows the positions it touched.

enum class DamageKind
{
    BitFlip,
    ZeroByte,
    CutEnd,
    Tail,
    HugeCount,
    DocumentType,
};
constexpr DamageKind kDamageKinds[] = {DamageKind::BitFlip, DamageKind::ZeroByte,  DamageKind::CutEnd,
                                       DamageKind::Tail,    DamageKind::HugeCount, DamageKind::DocumentType};

struct Damage
{
    DamageKind kind = DamageKind::BitFlip;
    std::string text;
    std::string what;           // for the failure message
    std::vector<bool> touched;  // per position of the text before
};

inline const char* DamageName(DamageKind kind)
{
    switch (kind) {
    case DamageKind::BitFlip:
        return "bit flip";
    case DamageKind::ZeroByte:
        return "zero byte";
    case DamageKind::CutEnd:
        return "cut end";
    case DamageKind::Tail:
        return "tail";
    case DamageKind::HugeCount:
        return "huge count";
    case DamageKind::DocumentType:
        return "document type";
    }
    return "?";
}

// The positions a change of the bytes [from, to) touches.
inline std::vector<bool> Touched(const std::vector<std::pair<size_t, size_t>>& spans, size_t from, size_t to)
{
    std::vector<bool> touched;
    for (const auto& [offset, length] : spans)
        touched.push_back(from < offset + length && to > offset);
    return touched;
}

// `spans`: each position element's first byte and length in `text`.
inline Damage Damaged(const std::string& text, const std::vector<std::pair<size_t, size_t>>& spans, DamageKind kind,
                      std::mt19937& random)
{
    const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
    Damage damage;
    damage.kind = kind;
    damage.text = text;
    switch (kind) {
    case DamageKind::BitFlip: {
        const size_t at = pick(text.size());
        const int bit = int(pick(8));
        damage.text[at] = char(damage.text[at] ^ (1 << bit));
        damage.what = "bit " + std::to_string(bit) + " of byte " + std::to_string(at);
        damage.touched = Touched(spans, at, at + 1);
        break;
    }
    case DamageKind::ZeroByte: {
        const size_t at = pick(text.size());
        damage.text[at] = '\0';
        damage.what = "byte " + std::to_string(at);
        damage.touched = Touched(spans, at, at + 1);
        break;
    }
    case DamageKind::CutEnd: {
        const size_t at = pick(text.size());
        damage.text.resize(at);
        damage.what = "after byte " + std::to_string(at);
        damage.touched = Touched(spans, at, text.size());
        break;
    }
    case DamageKind::Tail: {
        // Zeros as a preallocated or sparse end leaves them, text, a second root, blanks past what may
        // follow a project, the project again, a zero byte, a stray end tag.
        const size_t which = pick(7);
        switch (which) {
        case 0:
            damage.text.append(size_t(2) << 20, '\0');
            break;
        case 1:
            damage.text.append(1 + pick(200000), 'x');
            break;
        case 2:
            damage.text += "<KorvestaXmlFile/>\n";
            break;
        case 3:
            damage.text.append(100000, ' ');
            damage.text += "y";
            break;
        case 4:
            damage.text += text;
            break;
        case 5:
            damage.text += std::string("\n\0", 2);
            break;
        default:
            damage.text += "</x>";
            break;
        }
        damage.what = "tail " + std::to_string(which);
        damage.touched = Touched(spans, text.size(), text.size());
        break;
    }
    case DamageKind::HugeCount: {
        const size_t position = pick(spans.size());
        const auto [offset, length] = spans[position];
        const char* const counts[] = {"LineCount=\"", "RowCount=\"", "ColCount=\"", "Count=\"", "Index=\""};
        const char* const values[] = {"2147483648", "-1", "1e9", "-inf", "65536", "99999999999999999999", "nan", ""};
        const std::string attribute = counts[pick(std::size(counts))];
        std::vector<size_t> places;
        for (size_t at = text.find(attribute, offset); at != std::string::npos && at < offset + length;
             at = text.find(attribute, at + 1))
            if (text[at - 1] == ' ')
                places.push_back(at + attribute.size());
        if (places.empty())
            return Damaged(text, spans, kind, random);
        const size_t at = places[pick(places.size())];
        const size_t end = text.find('"', at);
        const std::string value = values[pick(std::size(values))];
        damage.text.replace(at, end - at, value);
        damage.what = attribute + value + "\" in position " + std::to_string(position + 1);
        damage.touched = Touched(spans, at, at + 1);
        break;
    }
    case DamageKind::DocumentType: {
        // The entity is used in a position's start tag, where no control reads it.
        const size_t position = pick(spans.size());
        const size_t tagEnd = text.find('>', spans[position].first);
        const size_t inTag = text[tagEnd - 1] == '/' ? tagEnd - 1 : tagEnd;
        damage.text.insert(inTag, " Bemerkung=\"&d;\"");
        const size_t declarationEnd = text.find("?>") + 2;
        damage.text.insert(declarationEnd, "\n<!DOCTYPE KorvestaXmlFile [\n<!ENTITY d \"Halle ]> Nord\">\n]>");
        damage.what = "entity in position " + std::to_string(position + 1);
        damage.touched = Touched(spans, inTag, inTag + 1);
        break;
    }
    }
    return damage;
}

// The seed and the number of damaged files a test draws: `cases` unless the environment asks for
// more (RDTQ_DAMAGE_CASES, RDTQ_DAMAGE_SEED) in a scan by hand.
inline std::pair<unsigned, int> DamageRun(int cases)
{
    const char* seed = std::getenv("RDTQ_DAMAGE_SEED");
    const char* count = std::getenv("RDTQ_DAMAGE_CASES");
    return {seed ? unsigned(std::strtoul(seed, nullptr, 10)) : 87u, count ? std::atoi(count) : cases};
}
