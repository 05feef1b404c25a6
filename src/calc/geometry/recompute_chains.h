#pragma once

#include <cstdint>

struct DesignModel;

// What an input recomputes before the redraw, by how far its value reaches into the geometry. The
// panel editor's geometry edits and the anchor panel's thickness edits run the same chains.
enum class RecomputeChain
{
    Redraw,              // RecalcAndRedraw alone
    Outline,             // outline, sleeve heights, anchor points, both brackets, redraw
    OutlineKeepSleeves,  // the same without the sleeve heights
    Anchors,             // anchor points, both brackets, redraw
};

// Runs the chain; `bracketMode` is the mode of both bracket computations (3 after a change of the
// geometry). Ends with the redraw hook of the calculation.
void RunRecomputeChain(DesignModel& m, RecomputeChain chain, int32_t bracketMode = 3);
