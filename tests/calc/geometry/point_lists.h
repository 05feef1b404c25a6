#pragma once

#include <initializer_list>

#include "model/element_polygon_arrays.h"

// Point lists written as {x, y} pairs in tests.
struct XY
{
    float x;
    float y;
};

inline PolygonPointList Points(std::initializer_list<XY> xy)
{
    PolygonPointList points;
    for (const XY& p : xy) {
        PolygonPoint q;
        q.X = p.x;
        q.Y = p.y;
        points.push_back(q);
    }
    return points;
}
