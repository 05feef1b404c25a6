#pragma once

struct DesignModel;

// Sets the whole model to the defaults of a new position: at start-up, on New project and before
// a position is loaded. Derived defaults (Umbl, Vorl, DornZ, ...) are copied once here; the input
// handlers keep them consistent afterwards. The results of the calculation that are not listed
// keep their values until the next calculation. Calls, in this order, the hooks
// SetPanelEditorTexts, InitArticleNumbers, BuildArticleDescriptions, ComputeBracketGeometry (side 1,
// then side 2, mode 3) and SizePanelEditorEdits. The item colours come from ItemNormalColour and
// OpeningPenColor, so InitDrawingColours runs before the first reset.
void ResetDesignModelDefaults(DesignModel& m);

// The ten cut counters of the rectangular-opening drawing back to 0 (the reset and every clipping
// pass start from none).
void ResetRectCutCounters(DesignModel& m);

// The upper side sleeves' depths count as given again: the program raised none of them. A position
// that is loaded or reset starts so.
void ForgetRaisedUpperSleeveDepths(DesignModel& m);
