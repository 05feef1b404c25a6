#include "calc/checks/edge_distance.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/geometry/polygon_primitives.h"

namespace anchor_checks {

namespace {

constexpr float kFar = 10000.0f;  // cm: end of the test segments and distance without any edge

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
    // The openings of every part: a corner element keeps those of the leg on the corner plate's
    // side under part 1, and they are edges for its fixings as much as those of part 0. The
    // counts and the lists are read only as far as both reach.
    const int openingParts = std::min({parts, static_cast<int>(m.PartOpeningOutlines.size()),
                                       static_cast<int>(m.PartOpeningPointCount.size())});
    for (int k = 0; k < openingParts; ++k)
    {
        const PolygonList& openings = m.PartOpeningOutlines[k];
        const std::vector<int32_t>& pointCounts = m.PartOpeningPointCount[k];
        const int count = std::min({m.PartOpeningCount[k], static_cast<int>(openings.size()), static_cast<int>(pointCounts.size())});
        for (int q = 0; q < count; ++q)
            AppendOutline(outlines, openings[q], pointCounts[q]);
    }
    return outlines;
}

void MeasureEdgeDistances(DesignModel& m, const std::vector<EdgeOutline>& outlines, float x, float y,
                          float (&distance)[5])
{
    // Far ends of the test segments from (x, y): left, up, right, down.
    const float endX[5] = {0.0f, -kFar, x, kFar, x};
    const float endY[5] = {0.0f, y, kFar, y, -kFar};
    for (int d = 1; d <= 4; ++d)
    {
        double nearest = kFar;
        for (const EdgeOutline& outline : outlines)
        {
            const size_t n = outline.x.size();
            for (size_t i = 0; i < n; ++i)
            {
                const size_t j = (i + 1) % n;
                // Mode 0: touching an edge at one of its end points is no hit.
                IntersectSegments(m, 0, x, y, endX[d], endY[d], outline.x[i], outline.y[i], outline.x[j],
                                  outline.y[j]);
                if (m.HitResult <= 0)
                    continue;
                const double along = (d == 1 || d == 3) ? std::fabs(static_cast<double>(x) - m.HitPointX)
                                                        : std::fabs(static_cast<double>(y) - m.HitPointY);
                nearest = std::min(nearest, along);
            }
        }
        distance[d] = static_cast<float>(nearest);
    }
}

}  // namespace anchor_checks
