/*
 * Draws the load-bearing layer of either section as an outline open at the bottom: up the inner
 * face, across the top and down the outer face.
 */
#include "view2d/section_walls.h"

#include "view2d/drawing_pixels.h"

namespace {

void DrawSectionWall(const DesignModel& m, Canvas& c, float innerX, float topY, float direction)
{
    const float top = m.AttikaPresent == 1 ? topY : static_cast<float>(m.DrawingFrameTop);
    // The sign puts the thickness left of the inner face in A, right in B.
    const float outerX = innerX + direction * m.Bges * m.SideScale;
    MoveToPixel(c, innerX, m.ElevationBottom);
    LineToPixel(c, innerX, top);
    LineToPixel(c, outerX, top);
    LineToPixel(c, outerX, m.ElevationBottom);
}

}  // namespace

void DrawSectionALoadBearing(DesignModel& m, Canvas& c)
{
    DrawSectionWall(m, c, m.SectionAInnerX, m.SectionATopY, -1.0f);
}

void DrawSectionBLoadBearing(DesignModel& m, Canvas& c)
{
    DrawSectionWall(m, c, m.SectionBInnerX, m.SectionBTopY, 1.0f);
}
