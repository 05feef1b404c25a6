#pragma once

#include <optional>
#include <string>
#include <string_view>

struct DesignModel;

// The description of a mounting-part article is a translation of its article number: the number
// names the part's kind and sizes, and the words of a language make the text of it. The quantity
// list writes a position's descriptions with the words of the language it was calculated in; the
// parts list writes every article's text anew in the words of its own language, so that one
// article number is one line whatever language each position was calculated in.

// The words the descriptions are made of: the article words and the names of the two fitting
// sleeves, of one language.
struct ArticleWords
{
    const std::string* word;          // 18 article words (ArticleWord)
    const std::string* roundSleeve;   // ReportTexts[18]
    const std::string* ovalSleeve;    // ReportTexts[19]
};

// The words as the model holds them now.
ArticleWords CurrentArticleWords(const DesignModel& m);

// The description of the article numbered `designation` of the part `partName` (a name of the
// project file's mounting parts, "ObteilLi"), in `words`. Nothing for a part without an article
// number (the additional reinforcement, the fixing means) or for a number no calculation makes.
std::optional<std::string> ArticleDescription(std::string_view partName, std::string_view designation,
                                              const ArticleWords& words);
