#pragma once

#include "model/design_model.h"

// Builds part 0 of the element polygon arrays: the element's outline (the editor's polygon,
// turned clockwise, or the facing-layer point list), the openings of the facing layer with
// their depth and position, and the load-bearing outline with the openings that reach through
// the facing layer. Every table it writes is replaced whole.
void BuildElementPolygonArrays(DesignModel& m);

// Builds the item outlines of part 0: reinforcements, thicker edge pieces and the ring segments
// of the round openings' surround, each a 4-point outline with its kind, thickness and position.
void BuildItemPolygonArrays(DesignModel& m);
