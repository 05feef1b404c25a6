#pragma once

struct DesignModel;

// The panel editor's texts (the editor, its item dialogs, the layer-thickness dialog, the 3D
// page's tool hints and the editor's text slots). `SetPanelEditorTexts` writes those of the model's
// Language: German or English; Chinese has none and leaves them as they are.
void SetPanelEditorTextsGerman(DesignModel& model);
void SetPanelEditorTextsEnglish(DesignModel& model);
void SetPanelEditorTexts(DesignModel& model);
