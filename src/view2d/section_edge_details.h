#pragma once

class Canvas;
struct DesignModel;

// Where a side section's facing layer stands: the pixel x of its outer face and the pixel y of the
// element's bottom edge at the lower sleeve. Named, so that the two values cannot trade places.
struct SectionEdgePlace
{
    float outerX = 0.0f;
    float bottomY = 0.0f;
};

// The facing layer of section A (left column, layer at the left): its outline with the top
// projection and the bottom thickening, the openings of section A's list with their reveals (dotted
// where the section does not cut them; lines an opening removes are painted over in the
// background colour), the reinforcements of the left half, and the dimension lines of projection,
// reveal and thickening.
void DrawSectionAEdgeDetail(DesignModel& m, Canvas& c, SectionEdgePlace at);
// Section B, the mirror image with the right-hand values and the right half; no dimension lines.
void DrawSectionBEdgeDetail(DesignModel& m, Canvas& c, SectionEdgePlace at);
