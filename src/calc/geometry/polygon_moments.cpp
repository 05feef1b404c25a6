/*
 * Sums over the edges the cross product of their end points, twice the signed area of the triangle
 * with the origin.
 */
#include "calc/geometry/polygon_moments.h"

#include <cstddef>

PolygonMoments ComputePolygonMoments(const PolygonPointList& points)
{
    PolygonMoments result;
    const std::size_t count = points.size();
    double doubleArea = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const PolygonPoint& p = points[i];
        const PolygonPoint& q = points[(i + 1) % count];
        const double c = double(p.X) * double(q.Y) - double(q.X) * double(p.Y);
        doubleArea += c;
        sumX += (double(p.X) + double(q.X)) * c;
        sumY += (double(p.Y) + double(q.Y)) * c;
    }
    // A 2 by 1 rectangle at the origin sums to 4 and 12: area 2, momentX 2, centroid x 1.
    result.area = doubleArea / 2.0;
    result.momentX = sumX / 6.0;
    result.momentY = sumY / 6.0;
    return result;
}
