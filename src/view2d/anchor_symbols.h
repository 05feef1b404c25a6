#pragma once

class Canvas;
struct DesignModel;

// The VX anchor system in the drawing: the anchors with their upper parts and the upper, lower
// and (with the corner plate) middle fixings as symbols in the front view, then the anchors and
// the left and right fixings as details in the side sections. A side without its anchor keeps
// its fixings.
void DrawAnchorDetail(DesignModel& m, Canvas& c);

// The parapet-anchor system: both TQ anchors in the front view, at the load-bearing layer's top.
void DrawParapetAnchors(DesignModel& m, Canvas& c);

// Where the TQ anchors stand (cm) and the room above them up to the facing layer's top and below
// them down to the bottom edge.
void ComputeParapetAnchorGeometry(DesignModel& m);

// Lines through the points of a circle from `start` to `end` degrees in steps of `step`, angles
// counter-clockwise on the screen (pixels).
void DrawArcPolyline(Canvas& c, float cx, float cy, float radius, float start, float end, float step);

// The lower pin at (x, y) pixels with its sleeve over the upper half: horizontal sizes scaled by
// `across`, vertical ones by `along`; the sleeve stands `gap` pixels off the pin.
void DrawLowerPin(const DesignModel& m, Canvas& c, float x, float y, float across, float along, int gap);
