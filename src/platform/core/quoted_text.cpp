/*
 * Cuts UTF-8 text by characters instead of bytes and puts arguments into the numbered marks of a
 * text.
 */
#include "platform/core/quoted_text.h"

size_t CutToCharacters(std::string& text, size_t maxCharacters)
{
    size_t characters = 0;
    size_t cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;  // inside a UTF-8 sequence
        // True once at most, at the byte where the first surplus character begins; counting goes
        // on, so the full length is returned.
        if (characters == maxCharacters)
            cut = i;
        ++characters;
    }
    text.resize(cut);
    return characters;
}

std::string QuotedExcerpt(const std::string& text)
{
    std::string excerpt = text;
    const size_t characters = CutToCharacters(excerpt, kLongestQuote);
    if (characters <= kLongestQuote)
        return excerpt;
    return excerpt + "… (" + std::to_string(characters) + " Zeichen)";
}

std::string FilledText(std::string text, std::initializer_list<std::string> args)
{
    int k = 1;
    for (const std::string& arg : args) {
        const std::string mark = "%" + std::to_string(k++);
        // The search resumes behind the inserted argument, so an argument containing its own mark
        // is not replaced endlessly.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + arg.size()))
            text.replace(at, mark.size(), arg);
    }
    return text;
}
