/*
 * Defines four drawers with empty bodies: a call returns at once and leaves model and canvas
 * unchanged.
 */
#include "view2d/pending_drawers.h"

#include "model/design_model.h"
#include "platform/core/canvas.h"



void DrawSectionAEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawSectionBEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawAnchorDetail(DesignModel&, Canvas&) {}
void DrawParapetAnchors(DesignModel&, Canvas&) {}
