#pragma once

#include <vector>

#include "model/element_polygon_arrays.h"
#include "model/item_records.h"

struct DesignModel;

// Openings of the facing layer that lie over each other: the calculation would take the area they
// share away twice. Openings that only touch (a common edge or corner) are apart.

// True when the insides of the two outlines (closed polygons, cm, either direction, convex or
// not) share an area; outlines that only touch, or one without area, share none.
bool OutlinesOverlap(const PolygonPointList& a, const PolygonPointList& b);

// Where a point lies against a closed outline (cm, either direction, convex or not): inside it,
// outside it, or on one of its edges, no further from it than the thousandth of a centimetre at
// which openings typed to a common edge touch. An outline of fewer than two points holds nothing.
enum class OutlinePlace
{
    Inside,
    Outside,
    OnEdge,
};
OutlinePlace PlaceInOutline(const PolygonPointList& outline, double x, double y);

struct OpeningOverlap
{
    ItemKind firstKind;
    int first;  // item number 1..10
    ItemKind secondKind;
    int second;
};

// Every pair of openings of the facing layer (rectangular, round and polygonal, as the facing
// outlines the drawing pass laid out) whose insides overlap, in the order of the items.
std::vector<OpeningOverlap> OverlappingOpenings(const DesignModel& m);
