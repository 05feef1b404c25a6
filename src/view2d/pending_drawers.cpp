#include "view2d/pending_drawers.h"

#include "model/design_model.h"
#include "platform/core/canvas.h"

void DrawLoadArrow(DesignModel&, Canvas&) {}


void DrawLoadSymbols(DesignModel&, Canvas&) {}
void DrawSectionAEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawSectionBEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawRectOpenings(DesignModel&, Canvas&) {}
void DrawRoundOpenings(DesignModel&, Canvas&) {}
void DrawPolygonOpenings(DesignModel&, Canvas&) {}
void DrawReinforcements(DesignModel&, Canvas&) {}
void DrawAnchorDetail(DesignModel&, Canvas&) {}
void DrawParapetAnchors(DesignModel&, Canvas&) {}
