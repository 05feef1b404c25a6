/*
 * Picks the table of entries for a language number and returns it as a span, which does not own
 * the entries; an unknown number gives an empty span.
 */
#include "texts/text_entry.h"

std::span<const TextEntry> GermanWindowTexts();
std::span<const TextEntry> EnglishWindowTexts();
std::span<const TextEntry> ChineseWindowTexts();
std::span<const TextEntry> GermanPanelEditorTexts();
std::span<const TextEntry> EnglishPanelEditorTexts();

std::span<const TextEntry> WindowTexts(int32_t language)
{
    switch (language) {
    case LanguageGerman:
        return GermanWindowTexts();
    case LanguageEnglish:
        return EnglishWindowTexts();
    case LanguageChinese:
        return ChineseWindowTexts();
    default:
        return {};
    }
}

std::span<const TextEntry> PanelEditorTexts(int32_t language)
{
    switch (language) {
    case LanguageGerman:
        return GermanPanelEditorTexts();
    case LanguageEnglish:
        return EnglishPanelEditorTexts();
    // LanguageChinese has no case of its own and ends here like an unknown number.
    default:
        return {};
    }
}
