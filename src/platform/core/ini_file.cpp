/*
 * Reads an INI file into a list of lines, lets callers look up and change them in memory, and
 * writes the whole list back. A line keeps its raw text beside the name and value parsed from it:
 * lookups compare the parsed parts, while the text to be saved is joined from the raw ones, so a
 * change must set both. Load starts from an empty list, so it belongs before the edits. It also
 * notes the line ends, the byte order mark and whether the file on disk was unreadable, and the
 * writing side follows these notes.
 */
#include "platform/core/ini_file.h"

#include "platform/core/atomic_file.h"
#include "platform/core/file_messages.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Load takes the mark off before it splits the lines, since a "[" behind it would not be the first
// character and the first section would be missed; Text puts it back.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The result is a view into the caller's text and must not outlive it. Text of nothing but blanks
// and tabs gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Folds A to Z only, whatever the locale; the bytes of other letters must be equal, so "Ä" and "ä"
// are two names.
bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Offset of the first byte that breaks UTF-8, or npos.
size_t InvalidUtf8At(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned int codePoint = 0;
        // A zero byte is valid UTF-8 but counts as broken here: it marks a file that is not text.
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the length of the sequence and the top bits of the code point; the
        // bytes after it add six bits apiece. E2 82 AC goes 0x2, 0x82, 0x20AC.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte, as is one with a
        // wrong byte further on; this check also keeps the loop below inside the text.
        if (i + length > text.size())
            return i;
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by length: the smallest code point that needs that many bytes. C0 80 decodes to
        // 0, below 0x80, and is refused as overlong, as are surrogates and values past 0x10FFFF.
        const unsigned int smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string_view::npos;
}

// Replaces byte for byte, so "a\r\nb" becomes "a", two blanks and "b".
std::string WithoutLineBreaks(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    return text;
}

// The whole text must be the number: a blank or a letter after it fails. `result` is set on
// success only.
bool ParseInteger(std::string_view text, int& result)
{
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // At least one character must follow the prefix; a bare "0x" is read as decimal and fails at
    // the "x".
    if (text.size() - i > 2 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Nothing left means an empty text or a lone sign.
    if (i == text.size())
        return false;
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        // Checked after every digit, the magnitude stays below 2^32, so the next multiplication by
        // 16 at most cannot overflow 64 bits.
        magnitude = magnitude * unsigned(base) + unsigned(digit);
        if (magnitude > 0xFFFFFFFFull)
            return false;
    }
    if (base == 16) {
        // Hexadecimal names the 32 bits, as colours are written: 0xFFFFFFFF is -1. The sign
        // negates the bits modulo 2^32, so that -0x80000000 is the smallest int, not an overflow.
        const auto bits = static_cast<unsigned int>(magnitude);
        result = static_cast<int>(negative ? 0u - bits : bits);
        return true;
    }
    // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not. The
    // negation is done in long long because int cannot hold the positive value.
    if (magnitude > (negative ? 2147483648ull : 2147483647ull))
        return false;
    result = negative ? static_cast<int>(-static_cast<long long>(magnitude)) : static_cast<int>(magnitude);
    return true;
}

void SetError(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {}

bool IniFile::Load(std::string* error)
{
    // Everything a former Load left is dropped first, so a failure below leaves empty contents and
    // not the old ones.
    lines_.clear();
    crlf_ = false;
    byteOrderMark_ = false;
    keepUnreadableCopy_ = false;

    struct stat info {};
    // lstat looks at the name itself, so a link that leads nowhere is not taken for a missing
    // file.
    if (::lstat(path_.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return true;
        keepUnreadableCopy_ = true;
        SetError(error, PathSystemReason(path_, errno));
        return false;
    }
    // A link, a folder or a fifo at the name is refused, never followed or waited for; a file that
    // cannot be read (no permission, no file handle left) must not be lost when it is replaced.
    std::string content;
    std::string reason;
    if (!ReadWholeFile(path_, content, &reason, Links::Refused)) {
        // Only a regular file has contents to be copied aside by Save.
        keepUnreadableCopy_ = S_ISREG(info.st_mode);
        SetError(error, reason);
        return false;
    }
    if (content.starts_with(byteOrderMark)) {
        byteOrderMark_ = true;
        content.erase(0, byteOrderMark.size());
    }
    if (const size_t bad = InvalidUtf8At(content); bad != std::string::npos) {
        // The contents are given up here, so the text written in their place starts without the
        // mark.
        byteOrderMark_ = false;
        keepUnreadableCopy_ = true;
        SetError(error, path_ + ": not a text file (invalid byte at offset " + std::to_string(bad) + ")");
        return false;
    }

    // The first LF decides for the whole file: "a\r\nb\n" is written back with CRLF throughout.
    // The test for > 0 keeps the index from going below zero when the file starts with LF.
    const size_t firstBreak = content.find('\n');
    crlf_ = firstBreak != std::string::npos && firstBreak > 0 && content[firstBreak - 1] == '\r';

    // CR and LF end a line wherever they stand, so that no value keeps a CR (a folder path read
    // as "/p/Pdf/\r" no longer exists): a run of CRs with at most one LF after it is one line
    // end, as is a lone LF; "\r\n\r\n" still leaves its blank line.
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = content.size();
        std::string text = content.substr(start, end - start);
        start = end;
        while (start < content.size() && content[start] == '\r')
            ++start;
        if (start < content.size() && content[start] == '\n')
            ++start;

        Line line;
        line.text = text;
        const std::string_view trimmed = Trimmed(text);
        // A section line ends at its last "]"; what follows it (a comment, as a rule) is ignored,
        // as the classic INI functions do.
        const size_t close = trimmed.rfind(']');
        // A line that starts with "[" but has no "]" falls through to the entry test: "[a=b" is an
        // entry with the key "[a".
        if (!trimmed.empty() && trimmed.front() == '[' && close != std::string_view::npos) {
            line.kind = LineKind::Section;
            line.name = std::string(Trimmed(trimmed.substr(1, close - 1)));
        } else if (!trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') {
            // The first "=" separates, so "a=b=c" gives the key "a" and the value "b=c".
            const size_t equals = trimmed.find('=');
            // A line without "=" (or with no key before it) is damaged: kept, never read.
            if (equals != std::string_view::npos && !Trimmed(trimmed.substr(0, equals)).empty()) {
                line.kind = LineKind::Entry;
                line.name = std::string(Trimmed(trimmed.substr(0, equals)));
                line.value = std::string(Trimmed(trimmed.substr(equals + 1)));
            }
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

// The ranges are in file order and do not overlap. With the lines "[A]", "x=1", "[B]", "[a]", the
// name "A" gives (0,2) and (3,4). They are indexes into lines_, so they are stale once a line is
// inserted or removed. `section` must be trimmed by the caller.
std::vector<std::pair<size_t, size_t>> IniFile::SectionRanges(const std::string& section) const
{
    std::vector<std::pair<size_t, size_t>> ranges;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::Section || !SameName(lines_[i].name, section))
            continue;
        size_t end = i + 1;
        while (end < lines_.size() && lines_[end].kind != LineKind::Section)
            ++end;
        ranges.emplace_back(i, end);
        // The loop's own step then lands on the next section line, which may bear the same name.
        i = end - 1;
    }
    return ranges;
}

// Sections of one name are searched as if they were one, and the first match wins. Entries above
// the first section line belong to no range and are not found. The pointer holds until lines_
// changes.
const IniFile::Line* IniFile::FindEntry(const std::string& section, const std::string& key) const
{
    const std::string_view wanted = Trimmed(key);
    for (const auto& [first, last] : SectionRanges(section))
        for (size_t i = first + 1; i < last; ++i)
            if (lines_[i].kind == LineKind::Entry && SameName(lines_[i].name, wanted))
                return &lines_[i];
    return nullptr;
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& fallback) const
{
    // An entry with an empty value counts as found and gives an empty string, not the fallback.
    const Line* entry = FindEntry(std::string(Trimmed(section)), key);
    return entry ? entry->value : fallback;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) const
{
    const Line* entry = FindEntry(std::string(Trimmed(section)), key);
    int value = 0;
    if (entry && ParseInteger(entry->value, value))
        return value;
    return fallback;
}

bool IniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    // Load refuses a file with bytes that are not UTF-8; such a value would make the whole
    // file unreadable on the next start.
    if (InvalidUtf8At(section) != std::string_view::npos || InvalidUtf8At(key) != std::string_view::npos ||
        InvalidUtf8At(value) != std::string_view::npos)
        return false;
    // Line breaks go first, so that the blanks they turn into at either end are trimmed too.
    const std::string sectionName(Trimmed(WithoutLineBreaks(section)));
    const std::string keyName(Trimmed(WithoutLineBreaks(key)));
    // Load splits at the first "=", so a key that holds one would come back shorter, with the rest
    // in its value.
    assert(!keyName.empty() && keyName.find('=') == std::string::npos);
    const std::string cleanValue = WithoutLineBreaks(value);

    Line entry;
    entry.kind = LineKind::Entry;
    entry.name = keyName;
    // The value is trimmed as Load would trim it, so a read gives the same before and after a
    // save; the raw text keeps the outer blanks.
    entry.value = std::string(Trimmed(cleanValue));
    entry.text = keyName + "=" + cleanValue;

    const auto ranges = SectionRanges(sectionName);
    // Same search order as FindEntry: with a key written twice, the entry replaced is the one that
    // reads return.
    for (const auto& [first, last] : ranges) {
        for (size_t i = first + 1; i < last; ++i) {
            Line& line = lines_[i];
            if (line.kind == LineKind::Entry && SameName(line.name, keyName)) {
                line.value = entry.value;
                // The key keeps its spelling in the file; indentation and blanks around the "="
                // are not kept.
                line.text = line.name + "=" + cleanValue;
                return true;
            }
        }
    }
    if (!ranges.empty()) {
        // After the section's last non-blank line, so that a blank line before the next section
        // stays where it is.
        const auto [first, last] = ranges.front();
        size_t at = last;
        // For "[A]", "x=1", "", "[B]" `at` goes from 3 to 2, and the entry lands before the blank
        // line. It stops at first + 1, so the entry never comes before its section line.
        while (at > first + 1 && Trimmed(lines_[at - 1].text).empty())
            --at;
        lines_.insert(lines_.begin() + std::ptrdiff_t(at), std::move(entry));
        return true;
    }
    Line header;
    header.kind = LineKind::Section;
    header.name = sectionName;
    header.text = "[" + sectionName + "]";
    lines_.push_back(std::move(header));
    lines_.push_back(std::move(entry));
    return true;
}

// Written as decimal whatever stood there: an entry read as -1 from 0xFFFFFFFF becomes "-1".
void IniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::EraseSection(const std::string& section)
{
    const auto ranges = SectionRanges(std::string(Trimmed(section)));
    // From the last range to the first, because an erase shifts the lines behind it and would make
    // the later indexes wrong.
    for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
        lines_.erase(lines_.begin() + std::ptrdiff_t(it->first), lines_.begin() + std::ptrdiff_t(it->second));
}

bool IniFile::SectionExists(const std::string& section) const
{
    return !SectionRanges(std::string(Trimmed(section))).empty();
}

// A section that occurs several times is listed once, at its first place and in its first
// spelling.
std::vector<std::string> IniFile::Sections() const
{
    std::vector<std::string> names;
    for (const Line& line : lines_) {
        if (line.kind != LineKind::Section)
            continue;
        bool known = false;
        for (const std::string& name : names)
            known = known || SameName(name, line.name);
        if (!known)
            names.push_back(line.name);
    }
    return names;
}

// Joins the keys of all sections of that name, as FindEntry searches them; a repeated key is
// listed once.
std::vector<std::string> IniFile::Keys(const std::string& section) const
{
    std::vector<std::string> keys;
    for (const auto& [first, last] : SectionRanges(std::string(Trimmed(section)))) {
        for (size_t i = first + 1; i < last; ++i) {
            if (lines_[i].kind != LineKind::Entry)
                continue;
            bool known = false;
            for (const std::string& key : keys)
                known = known || SameName(key, lines_[i].name);
            if (!known)
                keys.push_back(lines_[i].name);
        }
    }
    return keys;
}

// The last line gets a line end too, even when the file read had none there.
std::string IniFile::Text() const
{
    const char* lineEnd = crlf_ ? "\r\n" : "\n";
    std::string text = byteOrderMark_ ? std::string(byteOrderMark) : std::string();
    for (const Line& line : lines_) {
        text += line.text;
        text += lineEnd;
    }
    return text;
}

bool IniFile::Save(std::string* error) const
{
    if (keepUnreadableCopy_) {
        // The copy is written like every file, completely or not at all: a save that fails halfway
        // (an interrupted call, a full disk) never leaves a broken copy over a good one.
        std::string old;
        std::string failure;
        const std::string copy = SideFilePath(path_, ".bak");
        // The copy has to be complete before the file is replaced. If reading or copying fails
        // while the file still stands at its name, the save ends here and leaves it alone.
        if (!ReadWholeFile(path_, old, &failure, Links::Refused) || !WriteFileAtomically(copy, old, &failure)) {
            std::error_code unknown;
            if (std::filesystem::exists(std::filesystem::symlink_status(path_, unknown)) || unknown) {
                SetError(error, copy + ": " + failure);
                return false;
            }
        }
    }
    if (!WriteFileAtomically(path_, Text(), error))
        return false;
    // Cleared only after the replacement succeeded: a failed save makes the copy again next time,
    // while a later one must not copy the newly written file over the unreadable one's contents.
    keepUnreadableCopy_ = false;
    return true;
}
