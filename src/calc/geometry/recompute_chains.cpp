/*
 * Recomputes the geometry in a fixed order, outline first and redraw last, with the chain value
 * choosing which steps run on the model.
 */
#include "calc/geometry/recompute_chains.h"

#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/element_outline.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"

void RunRecomputeChain(DesignModel& m, RecomputeChain chain, int32_t bracketMode)
{
    if (chain == RecomputeChain::Outline || chain == RecomputeChain::OutlineKeepSleeves)
        ComputeElementOutline(m);
    if (chain == RecomputeChain::Outline)
        ComputeSleeveHeights(m);
    // Both outline chains pass through here as well as Anchors.
    if (chain != RecomputeChain::Redraw) {
        ComputeAnchorPositions(m);
        ComputeBracketGeometry(m, 1, bracketMode);
        ComputeBracketGeometry(m, 2, bracketMode);
    }
    // With no hook set, the chain ends without a redraw.
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(m);
}
