#pragma once

#include <cstdint>
#include <span>

// One text a language setter writes, or one routine it runs between its texts. The setters are
// tables of these, walked in order: the order matters where a list filler reads the slots written
// just before it.
enum class TextTarget : uint8_t
{
    Caption,           // caption of a control or menu item of `form`, by component name
    Hint,              // hint (tool tip) of a control of `form`
    WindowCaption,     // title of the form's own window
    Width,             // width in pixels (`index`) of a control of `form`
    Member,            // named string member of `form` (FormTextMember)
    UiText,            // DesignModel::UiText[index]
    ArticleWord,       // DesignModel::ArticleWord[index]
    ReportText,        // DesignModel::ReportTexts[index]
    PartCategory,      // DesignModel::PartCategoryTexts[index]
    PartsListHeading,  // DesignModel::PartsListHeadingTexts[index]
    TitleText,         // the main window's ProjectTitleStrings[index]
    PanelCaption,      // caption of a category panel of the main window
    GridHeader,        // text of the head row of a string grid of `form`, column `index`
    Call,              // a routine, named by `name`, run at this point of the order
};

struct TextEntry
{
    TextTarget target;
    const char* form;  // component name of the form; empty for the model's tables
    const char* name;  // component, member or routine name
    int32_t index;     // slot or table index; pixels for Width
    const char* text;  // UTF-8, blanks kept
};

// Languages as the settings file stores them.
constexpr int32_t LanguageGerman = 0;
constexpr int32_t LanguageEnglish = 1;
constexpr int32_t LanguageChinese = 2;

inline bool IsKnownLanguage(int32_t language)
{
    return language >= LanguageGerman && language <= LanguageChinese;
}

// The texts of the main window's setter of a language (its window, the project tree and dialogs,
// the anchor panel, the corner-plate dialog, about box, update and options dialogs, the report and
// article texts); empty for an unknown language.
std::span<const TextEntry> WindowTexts(int32_t language);
// The texts of the panel editor, its dialogs and the layer-thickness dialog; German and English
// only (Chinese has none and leaves them).
std::span<const TextEntry> PanelEditorTexts(int32_t language);
