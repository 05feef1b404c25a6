// The settings file as anything may have left it: reading never fails hard, a value never holds a
// line end, what is read and written back reads the same, and a value written is either refused
// or read back, never a file that the next start refuses.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/core/ini_file.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

std::string FilePath(const char* name)
{
    // Under TMPDIR: a save flushes the file to disk, which on a tmpfs costs nothing.
    return (std::filesystem::temp_directory_path() / ("rdtq-fuzz-settings-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string Trimmed(std::string text)
{
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The last part after a zero byte, when there is one, is a value to write.
    const size_t split = input.rfind('\0');
    const std::string file = split == std::string::npos ? input : input.substr(0, split);
    const std::string value = split == std::string::npos ? std::string("C:\\x\\") : input.substr(split + 1);

    const std::string path = FilePath("a.ini");
    WriteFile(path, file);
    IniFile ini(path);
    if (ini.Load()) {
        for (const std::string& section : ini.Sections()) {
            for (const std::string& key : ini.Keys(section)) {
                const std::string read = ini.ReadString(section, key, "");
                Require(read.find('\r') == std::string::npos && read.find('\n') == std::string::npos);
                (void)ini.ReadInteger(section, key, 0);
            }
        }
        // What Save writes reads back to the same text.
        const std::string once = ini.Text();
        const std::string copy = FilePath("b.ini");
        WriteFile(copy, once);
        IniFile reread(copy);
        Require(reread.Load());
        Require(reread.Text() == once);
        std::remove(copy.c_str());
    }

    if (ini.WriteString("SavePfad", "Pdf_Pfad", value)) {
        Require(ini.Save());
        IniFile reread(path);
        Require(reread.Load());
        Require(reread.ReadString("SavePfad", "Pdf_Pfad", "\x01") == Trimmed(value));
    }
    std::remove(path.c_str());
    std::remove((path + ".bak").c_str());
    return 0;
}
