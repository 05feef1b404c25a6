#pragma once

// The line protocol between the copy-sequence test and the copies of the program it starts: each
// copy is this test program run as a process of its own (the test "CopySequenceChild"), the whole
// program's forms in it, driven through the real buttons, one command line at a time on its
// standard input. Fields are separated by tabs:
//
//   COMMAND  ANSWER  RESCUE  ARGUMENTS...
//
// ANSWER ("Y" or "N") answers every question the command brings up; RESCUE is the file a file
// dialog of the command is answered with (a Save as, or the rescue into a new file a box offers).
// Commands: create FILE PREFIX COUNT BASE (a project of COUNT positions PREFIX1…, panel lengths
// BASE+1…, saved), open FILE, click NAME (the position NAME in the tree), set LENGTH (the panel
// length of the position on screen), save, saveas FILE, new FILE (a new project in FILE), quit.
//
// Every reply ends with the copy's state and a line "@@done": "@@box ICON BUTTONS TEXT" per message
// box shown, "@@path FILE", "@@screen NAME LENGTH", "@@tree NAME…".

#include <string>
#include <vector>

namespace copy_sequence {

inline const char* const kReply = "@@";

// A box's text on one line: backslash, tab and line end escaped.
inline std::string Escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

inline std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return out;
}

inline std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

}  // namespace copy_sequence
