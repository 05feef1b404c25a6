#include "calc/checks/edge_distance.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace anchor_checks {

namespace {

constexpr float kFar = 10000.0f;  // cm: end of the test segments and distance without any edge
constexpr double kTolerance = 0.0001;
// Slope given to a vertical segment; a segment of that very slope counts as parallel to it.
constexpr double kVerticalSlopeMarker = 1.111;

struct Segment
{
    double ax, ay, bx, by;
};

// Intersection of two segments by the rules of the element geometry's segment intersection in its
// mode 0: touching a segment at an end point is no hit. Returns true on a hit and leaves the point
// in (hitX, hitY).
bool IntersectSegmentsNoEndPoints(Segment s1, Segment s2, double& hitX, double& hitY)
{
    if (s1.bx < s1.ax)
    {
        std::swap(s1.ax, s1.bx);
        std::swap(s1.ay, s1.by);
    }
    if (s2.bx < s2.ax)
    {
        std::swap(s2.ax, s2.bx);
        std::swap(s2.ay, s2.by);
    }
    auto slope = [](const Segment& s, bool& vertical) {
        vertical = false;
        const double dy = s.by - s.ay;
        const double dx = s.bx - s.ax;
        if (std::fabs(dy) < kTolerance)
            return 0.0;
        if (std::fabs(dx) < kTolerance)
        {
            vertical = true;
            return kVerticalSlopeMarker;
        }
        return dy / dx;
    };
    bool vertical1 = false;
    bool vertical2 = false;
    const double m1 = slope(s1, vertical1);
    const double m2 = slope(s2, vertical2);
    if (std::fabs(m1 - m2) < kTolerance)
        return false;

    const double b1 = s1.ay - m1 * s1.ax;
    const double b2 = s2.ay - m2 * s2.ax;
    double x = 0.0;
    double y = 0.0;
    if (vertical1)
    {
        x = s1.ax;
        y = m2 * x + b2;
    }
    else if (vertical2)
    {
        x = s2.ax;
        y = m1 * x + b1;
    }
    else
    {
        x = (b2 - b1) / (m1 - m2);
        y = m1 * x + b1;
    }

    // The crossing is a point of the element like any other: a 32-bit float pair.
    x = static_cast<float>(x);
    y = static_cast<float>(y);
    auto inRange = [](double v, double lo, double hi) {
        return (v >= lo && v <= hi) || (std::fabs(v - lo) < kTolerance && std::fabs(v - hi) < kTolerance);
    };
    bool hit = inRange(x, s1.ax, s1.bx) && inRange(x, s2.ax, s2.bx)
        && inRange(y, std::min(s1.ay, s1.by), std::max(s1.ay, s1.by))
        && inRange(y, std::min(s2.ay, s2.by), std::max(s2.ay, s2.by));
    auto near = [x, y](double px, double py) { return std::fabs(x - px) < kTolerance && std::fabs(y - py) < kTolerance; };
    if (near(s1.ax, s1.ay) || near(s1.bx, s1.by) || near(s2.ax, s2.ay) || near(s2.bx, s2.by))
        hit = false;
    hitX = x;
    hitY = y;
    return hit;
}

void AppendOutline(std::vector<EdgeOutline>& outlines, const PolygonPointList& points, int count)
{
    EdgeOutline outline;
    const int n = std::clamp(count, 0, static_cast<int>(points.size()));
    for (int i = 0; i < n; ++i)
    {
        outline.x.push_back(points[i].X);
        outline.y.push_back(points[i].Y);
    }
    if (!outline.x.empty())
        outlines.push_back(std::move(outline));
}

}  // namespace

std::vector<EdgeOutline> CollectEdgeOutlines(const DesignModel& m)
{
    std::vector<EdgeOutline> outlines;
    const int parts = std::min({static_cast<int>(m.PartOutlines.size()), std::max(m.PartCount, 0), kElementPartSlots});
    for (int k = 0; k < parts; ++k)
        AppendOutline(outlines, m.PartOutlines[k], m.PartOutlinePointCount[k]);
    // The openings of the first part: the counts and the lists are read only as far as both reach.
    if (!m.PartOpeningOutlines.empty() && !m.PartOpeningPointCount.empty())
    {
        const PolygonList& openings = m.PartOpeningOutlines[0];
        const std::vector<int32_t>& pointCounts = m.PartOpeningPointCount[0];
        const int count = std::min({m.PartOpeningCount[0], static_cast<int>(openings.size()), static_cast<int>(pointCounts.size())});
        for (int q = 0; q < count; ++q)
            AppendOutline(outlines, openings[q], pointCounts[q]);
    }
    return outlines;
}

void MeasureEdgeDistances(const std::vector<EdgeOutline>& outlines, float x, float y, float (&distance)[5])
{
    const Segment tests[5] = {
        {},
        {x, y, -kFar, y},
        {x, y, x, kFar},
        {x, y, kFar, y},
        {x, y, x, -kFar},
    };
    for (int d = 1; d <= 4; ++d)
    {
        double nearest = kFar;
        for (const EdgeOutline& outline : outlines)
        {
            const size_t n = outline.x.size();
            for (size_t i = 0; i < n; ++i)
            {
                const size_t j = (i + 1) % n;
                const Segment edge{outline.x[i], outline.y[i], outline.x[j], outline.y[j]};
                double hitX = 0.0;
                double hitY = 0.0;
                if (!IntersectSegmentsNoEndPoints(tests[d], edge, hitX, hitY))
                    continue;
                const double along = (d == 1 || d == 3) ? std::fabs(x - hitX) : std::fabs(y - hitY);
                nearest = std::min(nearest, along);
            }
        }
        distance[d] = static_cast<float>(nearest);
    }
}

}  // namespace anchor_checks
