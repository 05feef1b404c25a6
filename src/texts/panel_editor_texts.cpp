/*
 * Feeds the panel editor's table of one language through ApplyTexts with an empty callback, so
 * title, panel-caption and unrecognised routine entries are passed over without effect.
 */
#include "texts/panel_editor_texts.h"

#include "model/design_model.h"
#include "texts/apply_texts.h"

void SetPanelEditorTextsGerman(DesignModel& model)
{
    ApplyTexts(PanelEditorTexts(LanguageGerman), model, {});
}

void SetPanelEditorTextsEnglish(DesignModel& model)
{
    ApplyTexts(PanelEditorTexts(LanguageEnglish), model, {});
}

void SetPanelEditorTexts(DesignModel& model)
{
    if (model.Language == LanguageGerman)
        SetPanelEditorTextsGerman(model);
    else if (model.Language == LanguageEnglish)
        SetPanelEditorTextsEnglish(model);
}
