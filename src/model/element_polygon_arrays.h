#pragma once

#include <vector>

// The element as plain polygons (outline, openings, load-bearing layer, thicker items), rebuilt
// whole by every recalculation. Readers index them [part][polygon][point] and keep no reference
// across a recalculation.

// A point of an element polygon: x and y in cm (element coordinates), then two values that
// nothing writes or reads but that keep the record's size.
struct PolygonPoint
{
    float X = 0.0f;
    float Y = 0.0f;
    float Spare1 = 0.0f;
    float Spare2 = 0.0f;
};

inline PolygonPoint PointAt(float x, float y)
{
    PolygonPoint p;
    p.X = x;
    p.Y = y;
    return p;
}

using PolygonPointList = std::vector<PolygonPoint>;       // one closed polygon
using PolygonList = std::vector<PolygonPointList>;        // the polygons of one part

// Parts and layer outlines the per-part tables hold.
constexpr int kElementPartSlots = 10;
