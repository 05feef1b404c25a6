#include "articles/article_text.h"

#include <functional>

#include "model/design_model.h"

namespace {

using Text = std::optional<std::string>;

// Takes `prefix` off the front of `text`; false when the text does not begin with it.
bool Take(std::string_view& text, std::string_view prefix)
{
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Takes the text up to `separator` off the front of `text` (and the separator); nothing when the
// separator is missing or nothing stands before it.
std::optional<std::string> TakeUntil(std::string_view& text, std::string_view separator)
{
    const size_t at = text.find(separator);
    if (at == std::string_view::npos || at == 0)
        return std::nullopt;
    std::string field(text.substr(0, at));
    text.remove_prefix(at + separator.size());
    return field;
}

// One of `allowed`, the whole of `text`.
bool OneOf(std::string_view text, std::initializer_list<std::string_view> allowed)
{
    for (std::string_view one : allowed)
        if (text == one)
            return true;
    return false;
}

// The load group of a VX size, as the descriptions of upper parts and sets name it.
const char* GroupOfSize(std::string_view size)
{
    return size == "10" ? "A-B" : size == "12" ? "C" : size == "20" ? "D-E" : nullptr;
}

// "VX2-D-20-D": an upper part of size 20, two-hole.
Text UpperPart(std::string_view number, const ArticleWords& words)
{
    if (!Take(number, "VX2-D-") || number.size() < 2)
        return std::nullopt;
    const std::string_view size = number.substr(0, 2);
    const std::string_view kind = number.substr(2);
    const char* group = GroupOfSize(size);
    const int word = kind.empty() ? 2 : kind == "-D" ? 3 : kind == "-A" ? 4 : -1;
    if (!group || word < 0)
        return std::nullopt;
    return words.word[word] + " " + std::string(kind) + " " + group + " kN";
}

// "VX2-TRX M20x350"
Text ThreadedRod(std::string_view number, const ArticleWords& words)
{
    if (!Take(number, "VX2-TRX M"))
        return std::nullopt;
    const std::optional<std::string> size = TakeUntil(number, "x");
    if (!size || !GroupOfSize(*size) || number.empty())
        return std::nullopt;
    return "VX2-" + words.word[5] + " M" + *size + " L = " + std::string(number) + " mm, VA " + words.word[6];
}

// "VX2-D-G": the anchor set of type D.
Text AnchorSet(std::string_view number, const ArticleWords& words)
{
    if (!Take(number, "VX2-") || number.size() != 3 || !number.ends_with("-G"))
        return std::nullopt;
    const char type = number[0];
    const char* group = type == 'A' || type == 'B' ? "A-B" : type == 'C' ? "C" : type == 'D' || type == 'E' ? "D-E"
                                                                                                          : nullptr;
    if (!group)
        return std::nullopt;
    return words.word[0] + " " + group + " kN " + words.word[1];
}

// "VX2-PNX-20-180"
Text Pin(std::string_view number, const ArticleWords& words)
{
    if (!Take(number, "VX2-PNX-"))
        return std::nullopt;
    const std::optional<std::string> diameter = TakeUntil(number, "-");
    if (!diameter || !OneOf(*diameter, {"16", "20"}) || number.empty())
        return std::nullopt;
    return "VX2-" + words.word[7] + " Ø" + *diameter + " L = " + std::string(number) + " mm, VA";
}

// "VX2-KASX-21-100" round, "VX2-KBSX-21-100" oval.
Text FittingSleeve(std::string_view number, const ArticleWords& words)
{
    const bool round = Take(number, "VX2-KASX-");
    if (!round && !Take(number, "VX2-KBSX-"))
        return std::nullopt;
    const std::optional<std::string> size = TakeUntil(number, "-");
    if (!size || !OneOf(*size, {"17", "21"}) || number != "100")
        return std::nullopt;
    return "VX2-" + (round ? *words.roundSleeve : *words.ovalSleeve) + " Ø" + *size + (round ? "" : "x40") +
           " L = 100 mm, VA";
}

// The thread of a support bolt's parts: "M12", "M16", "M20" after `prefix`; the rest is left in
// `number`.
std::optional<std::string> Thread(std::string_view& number, std::string_view prefix)
{
    if (!Take(number, prefix) || number.size() < 2 || !OneOf(number.substr(0, 2), {"12", "16", "20"}))
        return std::nullopt;
    std::string thread(number.substr(0, 2));
    number.remove_prefix(2);
    return thread;
}

// "VX2-CSX-M16x120"
Text PressureBolt(std::string_view number, const ArticleWords& words)
{
    const std::optional<std::string> thread = Thread(number, "VX2-CSX-M");
    if (!thread || !Take(number, "x") || number.empty())
        return std::nullopt;
    return "VX2-" + words.word[8] + " M" + *thread + " L = " + std::string(number) + " mm, VA";
}

// "VX2-NUX-M16"
Text Nut(std::string_view number, const ArticleWords& words)
{
    const std::optional<std::string> thread = Thread(number, "VX2-NUX-M");
    if (!thread || !number.empty())
        return std::nullopt;
    return "VX2-" + words.word[9] + " M" + *thread + " nach DIN 934, VA";
}

// "VX2-WSX-17x56": the washer of the thread M16.
Text Washer(std::string_view number, const ArticleWords& words)
{
    if (!Take(number, "VX2-WSX-"))
        return std::nullopt;
    const char* thread = number == "13x37" ? "12" : number == "17x56" ? "16" : number == "22x60" ? "20" : nullptr;
    if (!thread)
        return std::nullopt;
    return "VX2-" + words.word[11] + " " + words.word[10] + " M" + thread + " nach DIN 9021, VA";
}

// "VX2-TSX-M16x80"
Text ThreadedSleeve(std::string_view number, const ArticleWords& words)
{
    const std::optional<std::string> thread = Thread(number, "VX2-TSX-M");
    if (!thread || !Take(number, "x") || number.empty())
        return std::nullopt;
    return "VX2-" + words.word[12] + " M" + *thread + " L = " + std::string(number) + " mm, VA";
}

// "VX2-CPX-M16"
Text NailingPlate(std::string_view number, const ArticleWords& words)
{
    const std::optional<std::string> thread = Thread(number, "VX2-CPX-M");
    if (!thread || !number.empty())
        return std::nullopt;
    return "VX2-" + words.word[13] + " M" + *thread + ", PVC";
}

// "VX2-LX0-M16-3,5": the suction holder of 3,5 kN with a bracket of M16.
Text SuctionHolder(std::string_view number, const ArticleWords& words)
{
    if (!Thread(number, "VX2-LX0-M") || !Take(number, "-") || !OneOf(number, {"2,0", "3,5", "6,0"}))
        return std::nullopt;
    return "VX2-" + words.word[14] + " " + std::string(number) + " kN, VA";
}

// "KOR-MNL 38/17-150-A4": the channel's number is its name.
Text AnchorChannel(std::string_view number, const ArticleWords& words)
{
    if (!number.ends_with("-150-A4") || number.size() == 7)
        return std::nullopt;
    return words.word[15] + std::string(number);
}

// "ZRV-38 40-6-450" straight, "ZRV-L-38 40-6-450" angled.
Text RestraintTie(std::string_view number, const ArticleWords& words)
{
    const std::string whole(number);
    const bool angled = Take(number, "ZRV-L-");
    if (!angled && !Take(number, "ZRV-"))
        return std::nullopt;
    if (!OneOf(number.substr(0, 2), {"28", "38"}) || !number.substr(2).starts_with(" 40-"))
        return std::nullopt;
    return words.word[angled ? 17 : 16] + whole;
}

struct Family
{
    const char* key;  // the part names' beginning
    Text (*describe)(std::string_view number, const ArticleWords& words);
};

// The parts without an article number (ZusBew, BefOTeil) have no family: their texts are their own.
constexpr Family kFamilies[] = {
    {"Obteil", UpperPart},      {"GewStange", ThreadedRod},  {"Garnitur", AnchorSet},
    {"Dorn", Pin},              {"Huelse", FittingSleeve},   {"Schraub", PressureBolt},
    {"Mutter", Nut},            {"UScheibe", Washer},        {"GewHul", ThreadedSleeve},
    {"NagTel", NailingPlate},   {"SogHaltBef", nullptr},     {"SogHalt", SuctionHolder},
    {"SchieneBef", nullptr},    {"Schiene", AnchorChannel},  {"ZALasche", RestraintTie},
};

}  // namespace

ArticleWords CurrentArticleWords(const DesignModel& m)
{
    return {m.ArticleWord, &m.ReportTexts[18], &m.ReportTexts[19]};
}

std::optional<std::string> ArticleDescription(std::string_view partName, std::string_view designation,
                                              const ArticleWords& words)
{
    if (designation.empty())
        return std::nullopt;
    for (const Family& family : kFamilies)
        if (partName.starts_with(family.key))
            return family.describe ? family.describe(designation, words) : std::nullopt;
    return std::nullopt;
}
