#pragma once

#include "model/element_polygon_arrays.h"

// Area and first moments of a closed polygon (the last point joins the first), summed in double:
// counter-clockwise with y upwards gives a positive area.
struct PolygonMoments
{
    double area = 0.0;
    double momentX = 0.0;  // integral of x over the area
    double momentY = 0.0;  // integral of y over the area

    // The area centroid, (0, 0) for a polygon without area.
    double CentroidX() const { return area == 0.0 ? 0.0 : momentX / area; }
    double CentroidY() const { return area == 0.0 ? 0.0 : momentY / area; }
};

PolygonMoments ComputePolygonMoments(const PolygonPointList& points);
