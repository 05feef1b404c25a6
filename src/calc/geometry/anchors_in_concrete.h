#pragma once

#include <vector>

#include "calc/geometry/side_distances.h"

struct DesignModel;

// Every anchor holds the facing layer where it stands in concrete: a VX anchor and the load point
// below it, every fixing, the corner plate's fixings and the second pin of a pinning pair stand in
// none of the facing layer's openings (of any kind and depth, doors from the bottom edge
// included). A point on an opening's edge has no concrete on one side of it and stands in the
// opening. Such a position is refused, in either static system: the forces of the other anchors
// would be worked out as if it carried its share. The checks of an edge near an anchor are the
// anchor checks' own.

// The points as the inputs place them, known before Calculate: the VX anchors and the fixings.
// The points that follow the VX type and the pinning the checks choose: the VX anchors as the
// brackets of the type in use place them, their load points, and the second pins of the pinnings
// of two pins, which must stand within the element's length too (on its bottom edge, where the
// first one stands, whatever the edge's slope).
enum class AnchorPoints
{
    Placed,
    WorkedOut,
};

// One line for each of those points that does not stand in concrete, naming the point, its place
// and the opening by its kind and number, and what to change; in the order of the anchor panel.
std::vector<MisplacedDistance> AnchorsOutOfConcrete(const DesignModel& m, AnchorPoints which);
