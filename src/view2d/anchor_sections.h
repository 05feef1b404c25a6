#pragma once

class Canvas;
struct DesignModel;

// The VX anchors and the left and right fixings in the side sections: section A with the left
// ones, section B its mirror with the right ones. Each anchor shows its bracket, leg and rod up to
// the load-bearing layer with its "br=" and "hx=" dimensions; each fixing its type. Sets
// AttikaDetailLeft/Right where an upper pin is drawn: 1 when it sits in the parapet.
void DrawAnchorSections(DesignModel& m, Canvas& c);
