#pragma once

// Tells which language the words of a text a user sees belong to, from the program's own texts.
//
// One walk through the program is made in German and the same walk in English; every text seen is
// kept under a key that names where it was seen (a control's caption, the n-th line of the message
// list after a step, a memo of the report), so that the two walks' texts of one key are the same
// thing said in the two languages. A word that the German text of a key holds and its English text
// does not is German, and the other way round; a word found on both sides somewhere (a number, a
// name, "Position", "in") belongs to neither. Then:
// - no English text holds a German word, and no German text an English one;
// - no text holds a word of each, in any walk;
// - a Chinese walk shows Chinese or the one language its texts without Chinese fell back to: after
//   German no English word, after English no German word, and no Chinese text holds either.
// A leak is a text that is the same in both walks, so it adds no words: the words it leaks are
// known from the keys where the same word was translated.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace language_check {

using Texts = std::map<std::string, std::string>;  // key -> text

// Lower-case words of letters (ASCII and the German umlauts, "ß"), two letters or more; runs of
// Chinese characters are not words of either language.
inline std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    const auto flush = [&] {
        // A word of one letter says nothing of its language.
        size_t letters = 0;
        for (size_t i = 0; i < word.size(); ++i)
            letters += (static_cast<unsigned char>(word[i]) & 0xC0) != 0x80;
        if (letters >= 2)
            words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) {
            word += char(std::tolower(c));
            ++i;
            continue;
        }
        // ä ö ü Ä Ö Ü ß in UTF-8.
        if (c == 0xC3 && i + 1 < text.size()) {
            const unsigned char d = static_cast<unsigned char>(text[i + 1]);
            const char* lower = d == 0xA4 || d == 0x84 ? "\xC3\xA4"
                                : d == 0xB6 || d == 0x96 ? "\xC3\xB6"
                                : d == 0xBC || d == 0x9C ? "\xC3\xBC"
                                : d == 0x9F               ? "\xC3\x9F"
                                                          : nullptr;
            if (lower) {
                word += lower;
                i += 2;
                continue;
            }
        }
        flush();
        ++i;
    }
    flush();
    return words;
}

// True when the text holds a Chinese character (the CJK unified ideographs or CJK punctuation).
inline bool HasChinese(const std::string& text)
{
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xE4 || (c >= 0xE5 && c <= 0xE9))
            return true;
        if (c == 0xE3 && static_cast<unsigned char>(text[i + 1]) == 0x80)
            return true;
        if (c == 0xEF && static_cast<unsigned char>(text[i + 1]) == 0xBC)
            return true;
    }
    return false;
}

struct Vocabulary
{
    std::set<std::string> german;   // German words, none of which is also English
    std::set<std::string> english;
};

// The words of each language from the two walks' texts of the same keys.
inline Vocabulary LearnVocabulary(const Texts& german, const Texts& english)
{
    std::set<std::string> onlyGerman, onlyEnglish;
    for (const auto& [key, de] : german) {
        const auto found = english.find(key);
        if (found == english.end())
            continue;
        const std::vector<std::string> deWords = Words(de);
        const std::vector<std::string> enWords = Words(found->second);
        const std::set<std::string> deSet(deWords.begin(), deWords.end());
        const std::set<std::string> enSet(enWords.begin(), enWords.end());
        for (const std::string& w : deSet)
            if (!enSet.count(w))
                onlyGerman.insert(w);
        for (const std::string& w : enSet)
            if (!deSet.count(w))
                onlyEnglish.insert(w);
    }
    Vocabulary vocabulary;
    for (const std::string& w : onlyGerman)
        if (!onlyEnglish.count(w))
            vocabulary.german.insert(w);
    for (const std::string& w : onlyEnglish)
        if (!onlyGerman.count(w))
            vocabulary.english.insert(w);
    return vocabulary;
}

// The language a walk is in, and the one its texts without Chinese fell back to.
enum class Walk { German, English, ChineseAfterGerman, ChineseAfterEnglish };

inline const char* WalkName(Walk walk)
{
    switch (walk) {
    case Walk::German: return "German";
    case Walk::English: return "English";
    case Walk::ChineseAfterGerman: return "Chinese after German";
    default: return "Chinese after English";
    }
}

// What is wrong with the texts of a walk: one line per text, naming the key, the text and the
// words of the language it must not hold. `fixed` are texts of the program's own that stand in one
// language whatever the user chose (cut out of a text before its words are read).
inline std::vector<std::string> Faults(const Texts& texts, Walk walk, const Vocabulary& vocabulary,
                                       const std::vector<std::string>& fixed = {})
{
    std::vector<std::string> faults;
    for (const auto& [key, original] : texts) {
        std::string text = original;
        for (const std::string& own : fixed)
            for (size_t at; !own.empty() && (at = text.find(own)) != std::string::npos;)
                text.replace(at, own.size(), " ");
        std::set<std::string> german, english;
        for (const std::string& w : Words(text)) {
            if (vocabulary.german.count(w))
                german.insert(w);
            if (vocabulary.english.count(w))
                english.insert(w);
        }
        const bool chinese = HasChinese(text);
        std::set<std::string> wrong;
        const auto take = [&wrong](const std::set<std::string>& words) { wrong.insert(words.begin(), words.end()); };
        switch (walk) {
        case Walk::German:
            take(english);
            break;
        case Walk::English:
            take(german);
            break;
        case Walk::ChineseAfterGerman:
            take(english);
            if (chinese)
                take(german);
            break;
        case Walk::ChineseAfterEnglish:
            take(german);
            if (chinese)
                take(english);
            break;
        }
        // A sentence of two languages, in any walk.
        if (!german.empty() && !english.empty()) {
            take(german);
            take(english);
        }
        if (wrong.empty())
            continue;
        std::string words;
        for (const std::string& w : wrong)
            words += (words.empty() ? "" : ", ") + w;
        faults.push_back(std::string(WalkName(walk)) + ": " + key + ": \"" + original + "\" holds " + words);
    }
    return faults;
}

}  // namespace language_check
