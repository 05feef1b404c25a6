#pragma once

#include <string>
#include <utility>
#include <vector>

// A small INI reader/writer that keeps the file as the user left it: sections, keys, their order,
// comments and lines it does not understand. Values are taken verbatim (no escapes), so a value
// with a backslash or a comma reads back unchanged; only the blanks around a value or a key are
// trimmed, as the classic INI functions do.
//
// Section and key names match without regard to case and keep the spelling they were first
// written with. CR and LF end a line wherever they stand; lines are written with LF, or with CRLF
// when the file read had CRLF line ends.
class IniFile
{
public:
    explicit IniFile(std::string path);

    // Reads the file. A missing file is an empty file (true). An unreadable file (a folder, no
    // permission, bytes that are not UTF-8) leaves the contents empty and returns false with the
    // reason in `error`; damaged lines are kept as they are and never stop the reading.
    bool Load(std::string* error = nullptr);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // A value that is not a whole number (decimal, or hexadecimal with "0x") gives the fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;

    // Replaces the value in place, or adds the key at the end of its section; a missing section
    // is added at the end of the file. Line breaks in a value become blanks, so that a value can
    // never add keys or sections of its own. A section, key or value that is not UTF-8 (or holds
    // a zero byte) is refused: false, and the file stays as it was.
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // Removes the section line and every line up to the next section.
    void EraseSection(const std::string& section);

    bool SectionExists(const std::string& section) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;

    // Writes the whole file completely or not at all (temporary file in the same folder, flushed
    // to disk, then renamed over the file). A file that Load could not read is first copied to
    // the same name with ".bak" appended, so that replacing it loses nothing.
    bool Save(std::string* error = nullptr) const;

    // The file's text as Save writes it.
    std::string Text() const;

    const std::string& Path() const { return path_; }

private:
    enum class LineKind { Other, Section, Entry };
    struct Line
    {
        std::string text;  // the line as read or as written, without its line end
        LineKind kind = LineKind::Other;
        std::string name;   // section name of a section line, key of an entry line
        std::string value;  // value of an entry line
    };
    // [first, last) line ranges of every section of that name, section line included.
    std::vector<std::pair<size_t, size_t>> SectionRanges(const std::string& section) const;
    const Line* FindEntry(const std::string& section, const std::string& key) const;

    std::string path_;
    std::vector<Line> lines_;
    bool crlf_ = false;
    bool byteOrderMark_ = false;
    mutable bool keepUnreadableCopy_ = false;
};
