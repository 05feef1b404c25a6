#pragma once

#include <optional>
#include <string>

#include "model/element_polygon_arrays.h"

struct DesignModel;

// A polygon whose edges cross or touch has no area of its own: the signed sum of its lobes is
// neither the hole the drawing shows nor the panel it draws. Such a polygon is refused where it is entered and
// before every calculation.

// Two edges of a closed polygon that cross, numbered as the user counts the points: edge k runs
// from point k to point k + 1, the last edge back to point 1.
struct CrossingEdges
{
    int first = 0;
    int second = 0;
    int pointCount = 0;
};

// The first pair of edges (in the order of the points) that cross or touch each other: edges that
// cross, a point that lies on an edge it does not belong to, and edges that lie along each other
// (also a neighbour that turns straight back). Neighbouring edges meeting at their shared point do
// not count, nor does a point typed twice in a row.
std::optional<CrossingEdges> FindSelfCrossing(const PolygonPointList& points);

// The message-list lines that name the crossing polygon and its edges, German or English.
std::string PolygonOpeningCrossingLine(bool german, int opening, const CrossingEdges& crossing);
std::string OutlineCrossingLine(bool german, const CrossingEdges& crossing);

// The polygon of polygonal opening k and the free outline, as the user entered them.
PolygonPointList PolygonOpeningEnteredPoints(const DesignModel& m, int k);
PolygonPointList FreeOutlineEnteredPoints(const DesignModel& m);
