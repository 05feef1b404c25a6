#pragma once

#include <string>

// A text with every line end written as CR LF, as a project file saved on another system has them.
inline std::string WithCrLf(const std::string& text)
{
    std::string converted;
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}
