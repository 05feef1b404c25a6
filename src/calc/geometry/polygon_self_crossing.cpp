#include "calc/geometry/polygon_self_crossing.h"

#include <algorithm>
#include <vector>

#include "calc/geometry/outline_polygon_edit.h"
#include "model/design_model.h"

namespace {

// Which side of the line a-b the point c lies on: 1 left, -1 right, 0 on it.
int Side(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
{
    const double cross = (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
    return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
}

bool SamePoint(const PolygonPoint& a, const PolygonPoint& b)
{
    return a.X == b.X && a.Y == b.Y;
}

// True when c, known to lie on the line a-b, lies between a and b (ends included).
bool WithinSegment(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
{
    return std::min(a.X, b.X) <= c.X && c.X <= std::max(a.X, b.X) && std::min(a.Y, b.Y) <= c.Y
           && c.Y <= std::max(a.Y, b.Y);
}

// True when two edges that share no point of the polygon meet at all: they cross, one touches the
// other with an end, or they lie along each other.
bool Meet(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c, const PolygonPoint& d)
{
    const int c1 = Side(a, b, c);
    const int c2 = Side(a, b, d);
    const int c3 = Side(c, d, a);
    const int c4 = Side(c, d, b);
    if (c1 * c2 < 0 && c3 * c4 < 0)
        return true;
    return (c1 == 0 && WithinSegment(a, b, c)) || (c2 == 0 && WithinSegment(a, b, d))
           || (c3 == 0 && WithinSegment(c, d, a)) || (c4 == 0 && WithinSegment(c, d, b));
}

// True when the edge b-c that follows a-b turns straight back along it: the two lie along each other.
bool FoldsBack(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
{
    if (Side(a, b, c) != 0)
        return false;
    const double along = (double(b.X) - a.X) * (double(c.X) - b.X) + (double(b.Y) - a.Y) * (double(c.Y) - b.Y);
    return along < 0.0;
}

std::string EdgeName(int edge, int pointCount)
{
    return std::to_string(edge) + "\xE2\x80\x93" + std::to_string(edge == pointCount ? 1 : edge + 1);
}

}  // namespace

std::optional<CrossingEdges> FindSelfCrossing(const PolygonPointList& points)
{
    const int n = int(points.size());
    // A point typed twice in a row (or the first typed again at the end) adds an edge of no length
    // that changes nothing: the test runs over the points that differ from their neighbours, and
    // an edge keeps the number of the point it starts from.
    std::vector<int> kept;
    for (int i = 0; i < n; ++i) {
        if (!kept.empty() && SamePoint(points[size_t(i)], points[size_t(kept.back())]))
            kept.back() = i;
        else
            kept.push_back(i);
    }
    while (kept.size() > 1 && SamePoint(points[size_t(kept.back())], points[size_t(kept.front())]))
        kept.pop_back();
    const int k = int(kept.size());
    if (k < 3)
        return std::nullopt;
    const auto at = [&](int e) -> const PolygonPoint& { return points[size_t(kept[size_t(e % k)])]; };
    const auto named = [&](int e1, int e2) { return CrossingEdges{kept[size_t(e1)] + 1, kept[size_t(e2)] + 1, n}; };
    for (int i = 0; i < k; ++i) {
        for (int j = i + 1; j < k; ++j) {
            const bool follows = j == i + 1;
            const bool closes = i == 0 && j == k - 1;
            if (follows ? FoldsBack(at(i), at(i + 1), at(j + 1))
                        : closes ? FoldsBack(at(j), at(0), at(1))
                                 : Meet(at(i), at(i + 1), at(j), at(j + 1)))
                return named(i, j);
        }
    }
    return std::nullopt;
}

std::string PolygonOpeningCrossingLine(bool german, int opening, const CrossingEdges& c)
{
    const std::string first = EdgeName(c.first, c.pointCount);
    const std::string second = EdgeName(c.second, c.pointCount);
    if (german)
        return "Die polygonale Öffnung " + std::to_string(opening) + " kreuzt sich selbst: Kanten " + first + " und " +
               second + ".";
    return "Polygonal opening " + std::to_string(opening) + " crosses itself: edges " + first + " and " + second + ".";
}

std::string OutlineCrossingLine(bool german, const CrossingEdges& c)
{
    const std::string first = EdgeName(c.first, c.pointCount);
    const std::string second = EdgeName(c.second, c.pointCount);
    if (german)
        return "Die Elementkontur kreuzt sich selbst: Kanten " + first + " und " + second + ".";
    return "The element outline crosses itself: edges " + first + " and " + second + ".";
}

PolygonPointList PolygonOpeningEnteredPoints(const DesignModel& m, int k)
{
    PolygonPointList points;
    const int count = std::clamp(m.PolygonPointCount[k], 0, kPolygonPointSlots - 1);
    for (int j = 1; j <= count; ++j)
        points.push_back(PointAt(m.PolygonPointX[k][j], m.PolygonPointY[k][j]));
    return points;
}

PolygonPointList FreeOutlineEnteredPoints(const DesignModel& m)
{
    PolygonPointList points;
    const int count = std::clamp(m.OutlinePolygonPointCount, 0, kOutlinePolygonSlots);
    for (int i = 0; i < count; ++i)
        points.push_back(PointAt(m.OutlinePolygonX[i], m.OutlinePolygonY[i]));
    return points;
}
