#pragma once

#include <functional>
#include <span>

#include "texts/text_entry.h"

struct DesignModel;

// Writes the entries in their order: the model's text tables, the forms' string members, and the
// captions, hints, window captions and widths of the controls, found by the component names of
// their form and of themselves (a form docked into another window keeps its controls). A control
// that does not exist (yet) is passed over. Entries the texts layer cannot reach itself (the main
// window's title texts and category panels, and the routines other than its own) go to `other`.
//
// Routines run here: "BuildArticleDescriptions" (the model hook), "CaptionCornerPlateButtons",
// "CaptionUpperPartTypeLabel", "CaptionUpperPartFixingLabel", "NameCornerPlateAnchorageTypes",
// "CaptionPanelEditor", "PlaceRightCornerCheckBox".
void ApplyTexts(std::span<const TextEntry> entries, DesignModel& model,
                const std::function<void(const TextEntry&)>& other);
