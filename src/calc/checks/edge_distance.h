#pragma once

#include <vector>

#include "model/design_model.h"

// Distances from a fixing point to the nearest edges of the element and its openings, measured
// along the four axis directions.
namespace anchor_checks {

// One closed outline (its last point joins its first), in element coordinates, cm.
struct EdgeOutline
{
    std::vector<float> x;
    std::vector<float> y;
};

// Every part outline and every opening outline of every part, as the element polygon arrays
// hold them.
std::vector<EdgeOutline> CollectEdgeOutlines(const DesignModel& m);

// distance[1..4]: to the nearest edge to the left, above, to the right and below (x, y); 10000 in
// a direction without any edge. Slot 0 is not touched. Leaves the segment intersection's scratch
// cells (HitResult, HitPointX/Y) of the model as its last test left them.
void MeasureEdgeDistances(DesignModel& m, const std::vector<EdgeOutline>& outlines, float x, float y,
                          float (&distance)[5]);

}  // namespace anchor_checks
