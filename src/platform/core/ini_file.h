#pragma once

#include <string>
#include <vector>

// A small INI reader/writer that keeps the file as the user left it: sections, keys, their order,
// comments and lines it does not understand. Values are taken verbatim (no escapes), so a value
// with a backslash or a comma reads back unchanged.
class IniFile
{
public:
    explicit IniFile(std::string path);

    // Reads the file. A missing file is an empty file (true). An unreadable file leaves the
    // contents empty and returns false with the reason in `error`; damaged lines are kept as they
    // are and never stop the reading.
    bool Load(std::string* error = nullptr);

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& fallback) const;
    // A value that is not a whole number gives the fallback.
    int ReadInteger(const std::string& section, const std::string& key, int fallback) const;

    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void EraseSection(const std::string& section);

    bool SectionExists(const std::string& section) const;
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;

    // Writes the whole file completely or not at all (temporary file, then rename).
    bool Save(std::string* error = nullptr) const;

    const std::string& Path() const { return path_; }

private:
    struct Line
    {
        std::string text;     // the line as read or as written
        std::string section;  // section it belongs to ("" before the first section line)
        std::string key;      // key for key=value lines, empty otherwise
        bool isSectionHeader = false;
    };
    std::string path_;
    std::vector<Line> lines_;
};
