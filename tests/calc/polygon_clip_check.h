#pragma once

#include <cstddef>

#include "model/element_polygon_arrays.h"

// An independent way to cut a polygon to a layer, for tests that measure the program's clipped
// outlines against it.

inline PolygonPoint ClipPoint(double x, double y)
{
    PolygonPoint p;
    p.X = float(x);
    p.Y = float(y);
    return p;
}

// Sutherland-Hodgman: the part of the subject inside a convex, clockwise clip polygon.
inline PolygonPointList ClipToConvex(const PolygonPointList& subject, const PolygonPointList& clip)
{
    PolygonPointList out = subject;
    for (std::size_t e = 0; e < clip.size() && !out.empty(); ++e) {
        const PolygonPoint a = clip[e];
        const PolygonPoint b = clip[(e + 1) % clip.size()];
        if (a.X == b.X && a.Y == b.Y) {
            continue;
        }
        // positive on the left of a -> b, which is outside for a clockwise polygon
        auto side = [&](const PolygonPoint& p) {
            return (double(b.X) - a.X) * (double(p.Y) - a.Y) - (double(b.Y) - a.Y) * (double(p.X) - a.X);
        };
        const PolygonPointList in = out;
        out.clear();
        for (std::size_t i = 0; i < in.size(); ++i) {
            const PolygonPoint p = in[i];
            const PolygonPoint q = in[(i + 1) % in.size()];
            const double sp = side(p);
            const double sq = side(q);
            if (sp <= 0.0) {
                out.push_back(p);
            }
            if ((sp < 0.0 && sq > 0.0) || (sp > 0.0 && sq < 0.0)) {
                const double t = sp / (sp - sq);
                out.push_back(ClipPoint(p.X + t * (double(q.X) - p.X), p.Y + t * (double(q.Y) - p.Y)));
            }
        }
    }
    return out;
}

// The layer's five corners (bottom-left, top-left, gable or top middle, top-right, bottom-right).
inline PolygonPointList LayerPolygon(const float (&corners)[10])
{
    PolygonPointList points;
    for (int c = 0; c < 5; ++c) {
        points.push_back(ClipPoint(corners[2 * c], corners[2 * c + 1]));
    }
    return points;
}
