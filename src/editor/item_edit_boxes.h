#pragma once

class QWidget;
struct DesignModel;

// The item boxes of the panel editor that lie on the dimension lines of the drawing: Edit28 to
// Edit67 (rectangular openings: y, x, height, length), Edit71 to Edit100 (round openings: centre
// y, centre x, diameter), Edit101 to Edit120 (polygonal openings: reference y, x) and Edit121 to
// Edit160 (reinforcements: y, x, height, width). Wires the boxes found under `form` by name:
// leaving a box commits it into the item (CommitItemEdit) and shows the stored value; a click
// selects the whole text; leaving the last value box of an item (height, diameter, polygon y)
// moves the focus to the x box of the next item when that box is shown, else to Edit27.
void WireItemEditBoxes(QWidget& form, DesignModel& model);

// The item boxes take the show flag of ShowItemDimensions, then the dimension, section and
// bottom-detail boxes are placed again.
void LayoutItemEditBoxes(DesignModel& m);
