/*
 * Edits the free outline, kept in the model as parallel x and y arrays in cm plus a point count,
 * from pointer positions in pixels. Each function that adds a point ends in InsertAfter, which
 * alone shifts the tail and refuses a full polygon; the two that split an edge first ask
 * NearestEdgeCrossing which one. That search reads its hits from HitResult and HitPointX/Y of the
 * model, so it overwrites those even when no point changes. No edit here renews
 * PolygonBoundingBox; ComputeOutlineBoundingBox has to run again afterwards.
 */
#include "calc/geometry/outline_polygon_edit.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/polygon_primitives.h"
#include "model/design_model.h"

namespace {

// Clamped so that a stored count outside 0..101 can't send the loops here past the arrays.
int PointCount(const DesignModel& m)
{
    return std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots);
}

float PixelX(const DesignModel& m, int i, OutlineOrigin o)
{
    return o.x + m.OutlinePolygonX[i];
}

// Pixel y grows downwards: with origin.y 500 a point at y = 120 lies at pixel 380. The functions
// that store a point turn this round with origin.y - py.
float PixelY(const DesignModel& m, int i, OutlineOrigin o)
{
    return o.y - m.OutlinePolygonY[i];
}

// Puts (x, y) in cm right after point `after` (-1: in front of all).
bool InsertAfter(DesignModel& m, int after, float x, float y)
{
    const int n = PointCount(m);
    if (n >= kOutlinePolygonSlots)
        return false;
    const int at = std::clamp(after + 1, 0, n);
    // Runs from the end down, so each point is copied before its slot is overwritten. With `after`
    // = n - 1 nothing moves and the point is appended.
    for (int i = n; i > at; --i) {
        m.OutlinePolygonX[i] = m.OutlinePolygonX[i - 1];
        m.OutlinePolygonY[i] = m.OutlinePolygonY[i - 1];
    }
    m.OutlinePolygonX[at] = x;
    m.OutlinePolygonY[at] = y;
    m.OutlinePolygonPointCount = n + 1;
    return true;
}

}  // namespace

void LoadOutlineFromElement(DesignModel& m)
{
    if (m.PartOutlines.empty()) {
        m.OutlinePolygonPointCount = 0;
        return;
    }
    const auto& outline = m.PartOutlines[0];
    // Points beyond the 101 slots are dropped.
    const int n = std::min(static_cast<int>(outline.size()), kOutlinePolygonSlots);
    for (int i = 0; i < n; ++i) {
        m.OutlinePolygonX[i] = outline[size_t(i)].X;
        m.OutlinePolygonY[i] = outline[size_t(i)].Y;
    }
    m.OutlinePolygonPointCount = n;
}

void MoveOutlineToOrigin(DesignModel& m)
{
    const int n = PointCount(m);
    float mx = 10000.0f;
    float my = 10000.0f;
    for (int i = 0; i < n; ++i) {
        mx = std::min(mx, m.OutlinePolygonX[i]);
        my = std::min(my, m.OutlinePolygonY[i]);
    }
    for (int i = 0; i < n; ++i) {
        m.OutlinePolygonX[i] -= mx;
        m.OutlinePolygonY[i] -= my;
    }
}

void ComputeOutlineBoundingBox(DesignModel& m)
{
    float* box = m.PolygonBoundingBox;
    // Without points the box stays inverted, smallest 10000 and largest -10000.
    box[0] = box[1] = 10000.0f;
    box[2] = box[3] = -10000.0f;
    for (int i = 0; i < PointCount(m); ++i) {
        box[0] = std::min(box[0], m.OutlinePolygonX[i]);
        box[1] = std::min(box[1], m.OutlinePolygonY[i]);
        box[2] = std::max(box[2], m.OutlinePolygonX[i]);
        box[3] = std::max(box[3], m.OutlinePolygonY[i]);
    }
}

EdgeCrossing NearestEdgeCrossing(DesignModel& m, OutlineOrigin origin, float px, float py)
{
    constexpr float kRay = 1000.0f;
    struct Ray
    {
        float dx, dy;
        bool vertical;
    };
    constexpr Ray rays[] = {{0, kRay, true}, {0, -kRay, true}, {-kRay, 0, false}, {kRay, 0, false}};
    const int n = PointCount(m);
    // A click right on an edge is on that edge: the rays that start on it do not cross it, and the
    // nearest edge they meet would be another one (the opposite edge of a rectangle).
    constexpr float kOnEdge = 0.5f;  // px
    for (int e = 0; e < n; ++e) {
        const int next = (e + 1) % n;
        const float ax = PixelX(m, e, origin);
        const float ay = PixelY(m, e, origin);
        const float dx = PixelX(m, next, origin) - ax;
        const float dy = PixelY(m, next, origin) - ay;
        const float length2 = dx * dx + dy * dy;
        // Two equal neighbouring points give an edge without length, which would divide by zero
        // below.
        if (length2 <= 0.0f)
            continue;
        // Share of the edge at which the pointer's foot lies. On an edge from (100, 200) to (300,
        // 200) a click at (150, 200.3) gives t = 0.25 and the foot (150, 200), 0.3 px away, so
        // this edge is taken.
        const float t = ((px - ax) * dx + (py - ay) * dy) / length2;
        if (t <= 0.0f || t >= 1.0f)
            continue;
        const float cx = ax + t * dx;
        const float cy = ay + t * dy;
        if (std::hypot(px - cx, py - cy) <= kOnEdge)
            return {e, cx, cy};
    }
    EdgeCrossing best;
    float distance = 10000.0f;
    for (int e = 0; e < n; ++e) {
        const int next = (e + 1) % n;
        const float ax = PixelX(m, e, origin);
        const float ay = PixelY(m, e, origin);
        const float bx = PixelX(m, next, origin);
        const float by = PixelY(m, next, origin);
        for (const Ray& ray : rays) {
            IntersectSegments(m, 0, px, py, px + ray.dx, py + ray.dy, ax, ay, bx, by);
            // The next call overwrites the result, so it is read straight away.
            if (m.HitResult != 1)
                continue;
            const float cx = m.HitPointX;
            const float cy = m.HitPointY;
            const float d = ray.vertical ? std::fabs(py - cy) : std::fabs(px - cx);
            if (d <= distance) {
                distance = d;
                best = {e, cx, cy};
            }
        }
    }
    return best;
}

bool InsertOutlinePointAtPointer(DesignModel& m, OutlineOrigin origin, float px, float py)
{
    const int n = PointCount(m);
    if (n >= kOutlinePolygonSlots)
        return false;
    // For a polygon without points this is -1, which InsertAfter turns into slot 0.
    int after = n - 1;
    const EdgeCrossing crossing = NearestEdgeCrossing(m, origin, px, py);
    if (crossing.edge >= 0) {
        after = crossing.edge;
    } else if (n > 0) {
        float nearest = 10000.0f;
        for (int i = 0; i < n; ++i) {
            const float d = std::hypot(PixelX(m, i, origin) - px, PixelY(m, i, origin) - py);
            if (d <= nearest) {
                nearest = d;
                after = i;
            }
        }
    }
    // Stores the pointer itself, not the crossing, so the edge bends towards it.
    return InsertAfter(m, after, px - origin.x, origin.y - py);
}

bool InsertOutlinePointOnEdge(DesignModel& m, OutlineOrigin origin, float px, float py)
{
    const EdgeCrossing crossing = NearestEdgeCrossing(m, origin, px, py);
    // Needed before InsertAfter, which would take -1 as "in front of all" and add a point.
    if (crossing.edge < 0)
        return false;
    return InsertAfter(m, crossing.edge, crossing.x - origin.x, origin.y - crossing.y);
}

bool AppendOutlinePoint(DesignModel& m, OutlineOrigin origin, float px, float py)
{
    return InsertAfter(m, PointCount(m) - 1, px - origin.x, origin.y - py);
}

void MoveOutlinePoint(DesignModel& m, int number, OutlineOrigin origin, float px, float py)
{
    if (number < 1 || number > PointCount(m))
        return;
    m.OutlinePolygonX[number - 1] = px - origin.x;
    m.OutlinePolygonY[number - 1] = origin.y - py;
}

void DeleteOutlinePoint(DesignModel& m, int number)
{
    const int n = PointCount(m);
    if (number < 1 || number > n)
        return;
    // Deleting number 2 of 4 moves slots 2 and 3 to 1 and 2; the old last slot keeps its values
    // beyond the count.
    for (int i = number - 1; i < n - 1; ++i) {
        m.OutlinePolygonX[i] = m.OutlinePolygonX[i + 1];
        m.OutlinePolygonY[i] = m.OutlinePolygonY[i + 1];
    }
    m.OutlinePolygonPointCount = n - 1;
}
