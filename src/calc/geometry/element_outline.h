#pragma once

struct DesignModel;

// Corner points of the standard outline of the facing layer and of the load-bearing layer from
// the geometry inputs, with the element height `Hoeh` (shown in the editor's Edit2), the bounding
// box, the slopes and angles of the sloped edges and the point lists of both layers. The first
// step of every recomputation; the anchor placement and the bracket geometry read its results.
void ComputeElementOutline(DesignModel& m);
