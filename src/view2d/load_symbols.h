#pragma once

class Canvas;
struct DesignModel;

// The rows of the three additional-load tables in the front view, each labelled with its row
// number: pins as a grey bar hanging from a red dot ("V"), horizontal loads as a red dot in a ring
// ("Zh"), vertical loads as an arrow onto the facing layer's top edge ("Zv", upwards only for a
// negative load). Leaves pen width and style as they were.
void DrawLoadSymbols(DesignModel& m, Canvas& c);
