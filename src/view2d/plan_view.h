#pragma once

#include <cstdint>

class Canvas;
struct DesignModel;

// The plan band below the front view: the wall seen from above with the load-bearing layer at
// the top and the facing layer at the bottom, in the front view's x mapping.
// DrawPlanLoadBearing: the load-bearing layer, its ridge, its thickness and the section marks A
// and B. DrawPlanFacing: openings and reinforcements seen from above, the facing layer with its
// corner returns, the thickness and return dimensions, pins and additional loads.
void DrawPlanLoadBearing(DesignModel& m, Canvas& c);
void DrawPlanFacing(DesignModel& m, Canvas& c);

// One load arrow of `kind` 2 (other kinds draw nothing) at (x, y) pixels, pointing up
// (direction 0) or down (1), LoadSymbolSize cm long at `scale` pixels per cm but at most
// DrawingMargins[6] pixels.
void DrawLoadArrow(DesignModel& m, Canvas& c, int32_t kind, int32_t direction, float scale, float x, float y);
