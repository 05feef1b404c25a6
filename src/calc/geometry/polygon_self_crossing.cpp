#include "calc/geometry/polygon_self_crossing.h"

#include <algorithm>

#include "calc/geometry/outline_polygon_edit.h"
#include "model/design_model.h"

namespace {

// Which side of the line a-b the point c lies on: 1 left, -1 right, 0 on it.
int Side(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c)
{
    const double cross = (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
    return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
}

// True when the segments cross at a point inside both; a touch at an end point is no crossing.
bool Cross(const PolygonPoint& a, const PolygonPoint& b, const PolygonPoint& c, const PolygonPoint& d)
{
    const int c1 = Side(a, b, c);
    const int c2 = Side(a, b, d);
    const int c3 = Side(c, d, a);
    const int c4 = Side(c, d, b);
    return c1 * c2 < 0 && c3 * c4 < 0;
}

std::string EdgeName(int edge, int pointCount)
{
    return std::to_string(edge) + "\xE2\x80\x93" + std::to_string(edge == pointCount ? 1 : edge + 1);
}

}  // namespace

std::optional<CrossingEdges> FindSelfCrossing(const PolygonPointList& points)
{
    const int n = int(points.size());
    if (n < 4)
        return std::nullopt;
    for (int i = 0; i < n; ++i) {
        for (int j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;  // the last edge meets the first at point 1
            if (Cross(points[size_t(i)], points[size_t((i + 1) % n)], points[size_t(j)], points[size_t((j + 1) % n)]))
                return CrossingEdges{i + 1, j + 1, n};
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
