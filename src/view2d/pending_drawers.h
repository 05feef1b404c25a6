#pragma once

#include "view2d/item_drawers.h"
#include "view2d/load_symbols.h"

class Canvas;
struct DesignModel;

// The drawers and builders that DrawPanelView calls in its fixed order, each drawing on the canvas
// of the pass (a null canvas in the headless first pass). Each lives in pending_drawers.cpp until
// its own module replaces it; the ones there draw nothing.

// Facing layer in the front view.

// Load-bearing layer in the front view.

// Plan view and the load-bearing layer of the side sections.

// Thickened zones of the facing layer and their hidden edges.

// Load symbols, section edge details, openings and reinforcements, anchors.
void DrawSectionAEdgeDetail(DesignModel& m, Canvas& canvas, float sectionOuterX, float sectionBottomY);
void DrawSectionBEdgeDetail(DesignModel& m, Canvas& canvas, float sectionOuterX, float sectionBottomY);
void DrawAnchorDetail(DesignModel& m, Canvas& canvas);
void DrawParapetAnchors(DesignModel& m, Canvas& canvas);
