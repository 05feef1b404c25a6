#pragma once

#include <string>

struct DesignModel;

// Places the panel editor's dimension edits of the front view over the drawing: the geometry edits
// (heights, length, gables, overhangs), then the edits of every item, each with its Top, Left and
// visibility from the current view transform and its show flag. Writes nothing but the edits'
// positions and visibility.
void LayoutDimensionEdits(DesignModel& m);

// The boxes of the plan view (layer thicknesses, corner returns and their check boxes) in the
// bottom band of the drawing.
void LayoutSectionEdits(DesignModel& m);

// The boxes of section A (projection, reveal, thickening and the "Detail unten" check box) around
// the facing layer whose outer face stands at sectionOuterX, with the element's bottom edge at
// sectionBottomY (pixels). The reveal boxes hide while no opening lies in section A's half.
void LayoutBottomDetailEdits(DesignModel& m, float sectionOuterX, float sectionBottomY);

// Name of the editor's edit `Edit<number>`.
std::string EditName(int number);

// Edit numbers of the item boxes of item k (1..10).
inline int RectOpeningEdit(int k, int value) { return 28 + 4 * (k - 1) + value; }     // 0 AY, 1 AX, 2 AH, 3 AL
inline int RoundOpeningEdit(int k, int value) { return 71 + 3 * (k - 1) + value; }    // 0 ARY, 1 ARX, 2 ARD
inline int PolygonOpeningEdit(int k, int value) { return 101 + 2 * (k - 1) + value; } // 0 APY, 1 APX
inline int ReinforcementEdit(int k, int value) { return 121 + 4 * (k - 1) + value; }  // 0 VerY, 1 VerX, 2 VerH, 3 VerL
