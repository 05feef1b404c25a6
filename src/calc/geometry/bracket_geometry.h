#pragma once

#include <cstdint>

struct DesignModel;

// Bracket of each VX anchor: dimensions br and hx, mounting angle and threaded-rod length, shown in
// the anchor panel. side: 1 left, 2 right. mode: 1 br given (parapet only), 2 hx given (no parapet
// only), 3 geometry changed (standard angle), 4 as 3 with the parapet rule. Every call refreshes
// the upper-part offsets, top-edge steps, reaches, both angle labels and both rod lengths.
void ComputeBracketGeometry(DesignModel& m, int32_t side, int32_t mode);

// With a parapet, pushes the upper side sleeves down below the load-bearing layer's top edge
// (plus the least edge distance for a support anchorage); never raises them.
void ComputeSleeveHeights(DesignModel& m);
