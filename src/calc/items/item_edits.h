#pragma once

#include <functional>
#include <string>

#include "model/numeric_input.h"

struct DesignModel;

// Editing the items of the panel (rectangular, round and polygonal openings, reinforcements) in the
// design model: the clamps that keep an edited item inside the facing layer, the commit of the
// editor's item boxes, the arrow-key nudges of the selected item and the end of the move modes.

// Steps of the panel editor that these operations call. The editor installs them when it is
// built; an empty hook does nothing, so the operations run and are tested on their own.
struct ItemEditorHooks
{
    // Show the selected item's values in its boxes of the panel editor.
    std::function<void(DesignModel&)> SelectRectOpening;
    std::function<void(DesignModel&)> SelectRoundOpening;
    std::function<void(DesignModel&)> SelectPolygonOpening;
    std::function<void(DesignModel&)> SelectReinforcement;
    // Enables the panel editor's dimension and item boxes again after a mode command.
    std::function<void(DesignModel&)> EnableInputEdits;
    // Takes the check marks of the item menus' move modes off and their mode commands out of use.
    std::function<void(DesignModel&)> ResetMoveModeMenus;
    // Writes the values of every item into the panel editor's boxes.
    std::function<void(DesignModel&)> ShowItemsInEdits;
    // Spreads ShowDimensions onto the items and lays the dimension boxes out again.
    std::function<void(DesignModel&)> RefreshItemEditLayout;
};

ItemEditorHooks& ItemHooks();

// Heights of the facing layer's standard outline at x: the top edge (the right slope of a gable
// from Fiab on) and the bottom edge.
float TopAt(const DesignModel& m, float x);
float BottomAt(const DesignModel& m, float x);

// Pushes round opening ClampItemIndex back inside the facing layer after its y (ClampAxis 1), x (2)
// or diameter (3) was edited; a full circle is not clamped. Rebuilds its polylines and clears
// ClampAxis.
void ClampRoundOpening(DesignModel& m);
// Moves polygonal opening ClampItemIndex (ClampPointCount points) by its reference point back
// inside the facing layer after its y (ClampAxis 1) or x (2) was edited. Clears ClampAxis.
void ClampPolygonOpening(DesignModel& m);

// The values that the panel editor's item boxes hold.
enum class ItemValue
{
    RectY, RectX, RectHeight, RectLength,
    RoundY, RoundX, RoundDiameter,
    PolygonY, PolygonX,
    ReinforcementY, ReinforcementX, ReinforcementHeight, ReinforcementLength,
};

struct ItemEditCommit
{
    CommitStatus Status = CommitStatus::KeptOldValue;
    std::string Text;  // what the box shows afterwards
    bool Refused = false;  // a size of 0 or below was typed: the old value stays, a message was shown
};

// Commits the text typed into the box of value `value` of item k (a value that stays changes
// nothing and is only shown formatted again): filters and converts it, hides
// the box from the next layout when "*" was typed, clamps the item into the element, stores it,
// recomputes the anchor placement and brackets after a reinforcement edit, and redraws. An input
// without a number keeps the old value; a size (height, length, diameter) of 0 or below is refused
// with a message and keeps the old value; a text that is no number stops before anything is
// stored or redrawn.
ItemEditCommit CommitItemEdit(DesignModel& m, ItemValue value, int k, const std::string& input);

// The arrow keys on the selected item: move it by StepWidth, or move one of its edges in the drag
// modes 2 and 3 of rectangular openings, keeping it inside the element. Nothing selected does
// nothing. A step that would leave a size at 0 or below leaves the size as it is.
void NudgeSelectionLeft(DesignModel& m);
void NudgeSelectionRight(DesignModel& m);
void NudgeSelectionUp(DesignModel& m);
void NudgeSelectionDown(DesignModel& m);

// Ends every selection and move mode: drag mode 0, the selected items back in their normal
// colour, no selection, the editor's boxes enabled again, redrawn.
void CancelMoveModes(DesignModel& m);

// The states of the panel editor's layer and detail switches that follow the model.
struct PanelEditorToggles
{
    bool GableInTS = false;          // SpBut_TS down
    bool GableInVS = false;          // SpBut_VS down
    bool CornerReturnLeft = false;   // CheckBox3
    bool CornerReturnRight = false;  // CheckBox4
    bool DetailBottom = false;       // CheckBox5
};
PanelEditorToggles PanelEditorTogglesOf(const DesignModel& m);

// The end of an item input (a dialog's OK or "Abbruch"): the dimension boxes are shown again
// (ShowDimensions 1, spread onto the items, laid out).
void EndItemInput(DesignModel& m);

// A message of the item editing ("Korvesta"), in the model's language.
void ShowItemMessage(const DesignModel& m, const char* german, const char* english);
