#pragma once

#include <cstdint>
#include <vector>

#include "model/element_polygon_arrays.h"

struct DesignModel;

// Small geometric primitives on element coordinates (cm). They return their answer in the model's
// scratch cells, which the caller reads right after the call: `HitResult`, and for
// IntersectSegments also `HitPointX`/`HitPointY`.

// Tolerance of the primitives' comparisons, cm.
inline constexpr double kPrimitiveTolerance = 0.0001;

// Intersects segment A-B with segment C-D.
// HitResult: 0 none, 1 crossing, 2 crossing at an end point (mode 1 only; mode 0 reports a touch at
// an end point as 0). HitPointX/Y receive the crossing of the two lines unless they are parallel.
void IntersectSegments(DesignModel& m, int32_t mode, float ax, float ay, float bx, float by, float cx, float cy,
                       float dx, float dy);

// HitResult: 0 off the segment, 1 on it, 2 on one of its end points. Works on the values rounded to
// three decimals.
void IsOnSegment(DesignModel& m, float px, float py, float x1, float y1, float x2, float y2);

// Ray casts against the outline of part `part`: HitResult 1 inside or on the outline, 0 outside.
void IsInsidePolygon(DesignModel& m, int32_t part, float px, float py);

// Ray casts against all opening outlines of part 0 taken together: HitResult 1 strictly inside,
// 0 outside or on an edge. A point inside two overlapping outlines counts as outside.
void IsInsideOpeningsFront(DesignModel& m, float px, float py);

// The same over all item (reinforcement, edge piece) outlines of part 0.
void IsInsideOpeningsBack(DesignModel& m, float px, float py);

// The edges of IsInsidePolygon's, IsInsideOpeningsFront's or IsInsideOpeningsBack's outlines,
// gathered once to test many points (the mesh's nodes) with the same results.
class OutlineEdgeSet
{
public:
    static OutlineEdgeSet Polygon(const DesignModel& m, int32_t part);
    static OutlineEdgeSet OpeningsFront(const DesignModel& m);
    static OutlineEdgeSet OpeningsBack(const DesignModel& m);
    // Sets HitResult as the function of the same outlines does.
    void Test(DesignModel& m, float px, float py) const;

    struct Edge
    {
        float x1, y1, x2, y2;
        float left, bottom, right, top;  // its box
    };

private:
    std::vector<Edge> edges_;
    int32_t onEdgeResult_ = 0;
};

// Ray casts against one outline alone: HitResult 1 strictly inside, 0 outside or on an edge.
void IsInsideOutline(DesignModel& m, const PolygonPointList& outline, int32_t pointCount, float px, float py);

// Tests the mouse position (pixels) against part `part`'s outline as drawn in the multi-part view.
// Sets HitResult to 1 on a hit and leaves it alone otherwise, so the caller clears it first.
void HitTestPart(DesignModel& m, int32_t part, int32_t pointCount, float mouseX, float mouseY);
