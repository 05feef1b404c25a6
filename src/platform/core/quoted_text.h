#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

// Outside text (a name from a file, a line from a server) as a message quotes it: at most
// kLongestQuote characters; a longer text is cut, marked with "…" and its length named, so that no
// file can make a message huge.
constexpr size_t kLongestQuote = 80;
std::string QuotedExcerpt(const std::string& text);

// Cuts `text` (UTF-8) to at most `maxCharacters` characters, never inside a character; returns the
// number of characters it had.
size_t CutToCharacters(std::string& text, size_t maxCharacters);

// A text of the text tables with its marks %1, %2, … replaced by the arguments in their order,
// each mark wherever it stands (the languages order them differently).
std::string FilledText(std::string text, std::initializer_list<std::string> args);
