/*
 * Draws dimension lines by stretching the measured segment along its own unit vector and marking
 * the unstretched ends.
 */
#include "view2d/drawing_pixels.h"

void DimensionLine(const DesignModel& m, Canvas& c, double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    double ox = 0.0;
    double oy = 0.0;
    // Coinciding ends have no direction, so nothing is added.
    if (length > 0.0) {
        ox = dx / length * m.DimLineOverhang;
        oy = dy / length * m.DimLineOverhang;
    }
    MoveToPixel(c, x1 - ox, y1 - oy);
    LineToPixel(c, x2 + ox, y2 + oy);
    DimensionMark(c, x1, y1, m.DimMarkSize);
    DimensionMark(c, x2, y2, m.DimMarkSize);
}
