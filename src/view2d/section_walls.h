#pragma once

class Canvas;
struct DesignModel;

// The load-bearing layer in the two side sections: section A in the left column with the layer
// on its right side, section B the mirror image in the right column. With a parapet the layer
// ends at its top at the anchor, else it runs up to the frame.
void DrawSectionALoadBearing(DesignModel& m, Canvas& c);
void DrawSectionBLoadBearing(DesignModel& m, Canvas& c);
