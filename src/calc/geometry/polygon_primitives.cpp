#include "calc/geometry/polygon_primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "model/design_model.h"

namespace {

constexpr double kTolerance = kPrimitiveTolerance;

// A vertical segment has no slope; it carries this marker instead. A segment of real slope 1.111
// therefore counts as parallel to a vertical one; the callers accept that rare miss.
constexpr double kVerticalSlopeMarker = 1.111;

constexpr double kRayLength = 2000.0;      // cm, longer than any element
constexpr double kRayAngleStep = 13.13;    // degrees; an odd step makes vertex hits on retries unlikely
constexpr int kRayTries = 5;

struct Line
{
    double slope = 0.0;
    bool vertical = false;
};

Line LineOf(float x1, float y1, float x2, float y2)
{
    const double deltaY = static_cast<double>(y2) - y1;
    const double deltaX = static_cast<double>(x2) - x1;
    // The horizontal test comes first, so a segment of zero length counts as horizontal.
    if (std::fabs(deltaY) < kTolerance)
        return {0.0, false};
    if (std::fabs(deltaX) < kTolerance)
        return {kVerticalSlopeMarker, true};
    return {deltaY / deltaX, false};
}

// Inclusive range test; a (nearly) degenerate range also holds a value within the tolerance of
// both bounds.
bool InRange(float value, float low, float high)
{
    if (value >= low && value <= high)
        return true;
    return std::fabs(static_cast<double>(value) - low) < kTolerance &&
           std::fabs(static_cast<double>(value) - high) < kTolerance;
}

bool NearPoint(double x, double y, double pointX, double pointY)
{
    return std::fabs(x - pointX) < kTolerance && std::fabs(y - pointY) < kTolerance;
}

// The value as its fixed-point text with three decimals reads back. A float times 1000 is exact in
// a double, so rounding there (half away from zero, as the text conversion does) gives the same
// decimal without a trip through a string; the ray casters call this thousands of times.
double RoundToThreeDecimals(float value)
{
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

using Edge = OutlineEdgeSet::Edge;

// Appends the edges of a closed outline: point i to point i + 1 and the last point to the first.
// The count never reaches past the points the outline holds.
void AppendClosedOutline(std::vector<Edge>& edges, const PolygonPointList& points, int32_t count)
{
    count = std::clamp(count, int32_t{0}, static_cast<int32_t>(points.size()));
    for (int32_t i = 0; i < count; ++i)
    {
        const PolygonPoint& from = points[i];
        const PolygonPoint& to = points[(i + 1) % count];
        edges.push_back({from.X, from.Y, to.X, to.Y, std::min(from.X, to.X), std::min(from.Y, to.Y),
                         std::max(from.X, to.X), std::max(from.Y, to.Y)});
    }
}

// Appends the edges of the first `count` outlines of a part's polygon list.
void AppendOutlines(std::vector<Edge>& edges, const std::vector<PolygonList>& outlines,
                    const std::vector<std::vector<int32_t>>& pointCounts, int32_t count)
{
    if (outlines.empty() || pointCounts.empty())
        return;
    const PolygonList& polygons = outlines[0];
    const std::vector<int32_t>& counts = pointCounts[0];
    count = std::min({count, static_cast<int32_t>(polygons.size()), static_cast<int32_t>(counts.size())});
    for (int32_t p = 0; p < count; ++p)
        AppendClosedOutline(edges, polygons[p], counts[p]);
}

// Whether the boxes of two segments, each widened by far more than the tolerances and the rounding
// to three decimals of the tests above, overlap: segments whose boxes do not can neither cross nor
// touch, and a point outside a segment's box does not lie on it.
bool BoxesMeet(const Edge& edge, float left, float bottom, float right, float top)
{
    constexpr float kMargin = 0.01f;  // cm
    return edge.left <= right + kMargin && left <= edge.right + kMargin && edge.bottom <= top + kMargin
           && bottom <= edge.top + kMargin;
}

// Casts rays from P in up to five directions and counts edge crossings. A touch at an edge's end
// point counts half; a try whose hits are all touches says nothing and the next direction decides.
// A point on an edge ends the test at once with `onEdgeResult`.
void CastRays(DesignModel& m, float px, float py, const std::vector<Edge>& edges, int32_t onEdgeResult)
{
    for (const Edge& edge : edges)
    {
        // An edge whose box P lies clearly outside neither holds P nor ends there.
        if (!BoxesMeet(edge, px, py, px, py))
            continue;
        IsOnSegment(m, px, py, edge.x1, edge.y1, edge.x2, edge.y2);
        if (m.HitResult == 1 || m.HitResult == 2)
        {
            m.HitResult = onEdgeResult;
            return;
        }
    }
    for (int tryIndex = 1; tryIndex <= kRayTries; ++tryIndex)
    {
        const double angle = kRayAngleStep * tryIndex * m.Pi / 180.0;
        const float rayEndX = static_cast<float>(px + kRayLength * std::cos(angle));
        const float rayEndY = static_cast<float>(py + kRayLength * std::sin(angle));
        const float rayLeft = std::min(px, rayEndX);
        const float rayBottom = std::min(py, rayEndY);
        const float rayRight = std::max(px, rayEndX);
        const float rayTop = std::max(py, rayEndY);
        int hits = 0;
        double touches = 0.0;
        double vertexTouches = 0.0;  // the touches away from P, where the ray passes a vertex
        for (const Edge& edge : edges)
        {
            // A crossing lies in the boxes of both the ray and the edge.
            if (!BoxesMeet(edge, rayLeft, rayBottom, rayRight, rayTop))
                continue;
            IntersectSegments(m, 1, px, py, rayEndX, rayEndY, edge.x1, edge.y1, edge.x2, edge.y2);
            if (m.HitResult > 0)
                ++hits;
            if (m.HitResult == 2)
            {
                touches += 0.5;
                if (!NearPoint(m.HitPointX, m.HitPointY, px, py))
                    vertexTouches += 0.5;
            }
        }
        if (hits == 0)
        {
            m.HitResult = 0;
            return;
        }
        // A ray through a vertex touches both edges that meet there; when rounding lets only one of
        // them see it, the half crossing would make a point far from the outline count as inside,
        // so the try is as ambiguous as one that only touches. (A half touch at P itself, a point
        // on an edge that the edge test missed by rounding, keeps counting as inside.)
        if (2.0 * touches == hits || vertexTouches != std::floor(vertexTouches))
            continue;
        const double half = (hits - touches) / 2.0;
        m.HitResult = half != std::floor(half) ? 1 : 0;
        return;
    }
    m.HitResult = 0;
}

}  // namespace

void IntersectSegments(DesignModel& m, int32_t mode, float ax, float ay, float bx, float by, float cx, float cy,
                       float dx, float dy)
{
    if (bx < ax)
    {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (dx < cx)
    {
        std::swap(cx, dx);
        std::swap(cy, dy);
    }
    const Line first = LineOf(ax, ay, bx, by);
    const Line second = LineOf(cx, cy, dx, dy);
    if (std::fabs(first.slope - second.slope) < kTolerance)
    {
        m.HitResult = 0;
        return;
    }

    const double interceptFirst = ay - first.slope * ax;
    const double interceptSecond = cy - second.slope * cx;
    double x = 0.0;
    double y = 0.0;
    if (first.vertical)
    {
        x = ax;
        y = second.slope * x + interceptSecond;
    }
    else if (second.vertical)
    {
        x = cx;
        y = first.slope * x + interceptFirst;
    }
    else
    {
        x = (interceptSecond - interceptFirst) / (first.slope - second.slope);
        y = first.slope * x + interceptFirst;
    }
    // The crossing is a point of the element like any other: a 32-bit float pair.
    const float hitX = static_cast<float>(x);
    const float hitY = static_cast<float>(y);

    const bool crosses = InRange(hitX, ax, bx) && InRange(hitX, cx, dx) &&
                         InRange(hitY, std::min(ay, by), std::max(ay, by)) &&
                         InRange(hitY, std::min(cy, dy), std::max(cy, dy));
    m.HitResult = crosses ? 1 : 0;

    const bool atEndPoint = NearPoint(hitX, hitY, ax, ay) || NearPoint(hitX, hitY, bx, by) ||
                            NearPoint(hitX, hitY, cx, cy) || NearPoint(hitX, hitY, dx, dy);
    if (mode == 0 && atEndPoint)
        m.HitResult = 0;
    else if (mode == 1 && m.HitResult == 1 && atEndPoint)
        m.HitResult = 2;

    m.HitPointX = hitX;
    m.HitPointY = hitY;
}

void IsOnSegment(DesignModel& m, float px, float py, float x1, float y1, float x2, float y2)
{
    const double pointX = RoundToThreeDecimals(px);
    const double pointY = RoundToThreeDecimals(py);
    const double startX = RoundToThreeDecimals(x1);
    const double startY = RoundToThreeDecimals(y1);
    const double endX = RoundToThreeDecimals(x2);
    const double endY = RoundToThreeDecimals(y2);

    const double cross = (pointX - startX) * (endY - startY) - (pointY - startY) * (endX - startX);
    if (std::fabs(cross) >= kTolerance)
    {
        m.HitResult = 0;
        return;
    }
    const bool withinX = pointX >= std::min(startX, endX) && pointX <= std::max(startX, endX);
    const bool withinY = pointY >= std::min(startY, endY) && pointY <= std::max(startY, endY);
    m.HitResult = withinX && withinY ? 1 : 0;
    if (NearPoint(pointX, pointY, startX, startY) || NearPoint(pointX, pointY, endX, endY))
        m.HitResult = 2;
}

OutlineEdgeSet OutlineEdgeSet::Polygon(const DesignModel& m, int32_t part)
{
    OutlineEdgeSet set;
    if (part >= 0 && part < kElementPartSlots && part < static_cast<int32_t>(m.PartOutlines.size()))
        AppendClosedOutline(set.edges_, m.PartOutlines[part], m.PartOutlinePointCount[part]);
    set.onEdgeResult_ = 1;
    return set;
}

OutlineEdgeSet OutlineEdgeSet::OpeningsFront(const DesignModel& m)
{
    OutlineEdgeSet set;
    AppendOutlines(set.edges_, m.PartOpeningOutlines, m.PartOpeningPointCount, m.PartOpeningCount[0]);
    return set;
}

OutlineEdgeSet OutlineEdgeSet::OpeningsBack(const DesignModel& m)
{
    OutlineEdgeSet set;
    AppendOutlines(set.edges_, m.ItemOutlines, m.ItemOutlinePointCount, m.ItemOutlineCount[0]);
    return set;
}

void OutlineEdgeSet::Test(DesignModel& m, float px, float py) const
{
    CastRays(m, px, py, edges_, onEdgeResult_);
}

void IsInsidePolygon(DesignModel& m, int32_t part, float px, float py)
{
    OutlineEdgeSet::Polygon(m, part).Test(m, px, py);
}

void IsInsideOpeningsFront(DesignModel& m, float px, float py)
{
    OutlineEdgeSet::OpeningsFront(m).Test(m, px, py);
}

void IsInsideOpeningsBack(DesignModel& m, float px, float py)
{
    OutlineEdgeSet::OpeningsBack(m).Test(m, px, py);
}

void HitTestPart(DesignModel& m, int32_t part, int32_t pointCount, float mouseX, float mouseY)
{
    if (part < 0 || part >= static_cast<int32_t>(m.PartOutlines.size()))
        return;
    const PolygonPointList& outline = m.PartOutlines[part];
    pointCount = std::clamp(pointCount, int32_t{0}, static_cast<int32_t>(outline.size()));
    auto pixelOf = [&m, &outline](int32_t i) {
        const float u = static_cast<float>(static_cast<double>(outline[i].X) * m.PartsViewScaleX + m.PartsViewOffsetX);
        const float v = static_cast<float>(m.PartsViewOffsetY - static_cast<double>(outline[i].Y) * m.PartsViewScaleY);
        return std::pair<float, float>(u, v);
    };
    auto degreesOf = [&m](float deltaX, float deltaY) {
        double angle = std::atan2(static_cast<double>(deltaY), static_cast<double>(deltaX)) * 180.0 / m.Pi;
        if (angle < 0.0)
            angle += 360.0;
        return angle;
    };

    int count = 0;
    double reference = 0.0;
    for (int32_t i = 0; i < pointCount; ++i)
    {
        const auto [u0, v0] = pixelOf(i);
        const auto [u1, v1] = pixelOf((i + 1) % pointCount);
        const float d0x = u0 - mouseX;
        const float d0y = v0 - mouseY;
        const float d1x = u1 - mouseX;
        const float d1y = v1 - mouseY;
        if ((d0x == 0.0f && d0y == 0.0f) || (d1x == 0.0f && d1y == 0.0f))
        {
            m.HitResult = 1;  // on a vertex
            return;
        }
        double a0 = degreesOf(d0x, d0y);
        double a1 = degreesOf(d1x, d1y);
        if (std::fabs(a0 - a1) > 180.0)
        {
            if (a0 < a1)
                a0 += 360.0;
            else
                a1 += 360.0;
        }
        if (i == 0)
            reference = (a0 + a1) / 2.0;
        if (std::fabs((a0 - a1) - 180.0) < 0.001)
        {
            m.HitResult = 1;  // on the edge
            return;
        }
        const double low = std::min(a0, a1);
        const double high = std::max(a0, a1);
        double direction = reference;
        if ((low > 360.0 || high > 360.0) && reference < 180.0)
            direction = reference + 360.0;
        if (low <= direction && direction < high)
            ++count;
        if (std::fabs(a0 - a1) < 0.001)
            count += 2;
    }
    if (count % 2 == 1 || count == 0)
        m.HitResult = 1;
}

void IsInsideOutline(DesignModel& m, const PolygonPointList& outline, int32_t pointCount, float px, float py)
{
    std::vector<Edge> edges;
    AppendClosedOutline(edges, outline, pointCount);
    CastRays(m, px, py, edges, 0);
}
