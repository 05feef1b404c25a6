#include "view2d/pending_drawers.h"

#include "calc/geometry/rect_opening_clipping.h"
#include "model/design_model.h"
#include "platform/core/canvas.h"

// Until the outline builders draw the layers' edges piece by piece, the outline lists hold the
// corner points of both layers, so that the calculation after the first pass finds an outline.
void BuildFacingOutline(DesignModel& m, Canvas&)
{
    m.VSDrawnOutlineCount = 5;
    for (int c = 0; c < 5; ++c) {
        m.VSDrawnOutlineX[c + 1] = m.DerivedOutlineCoords[2 * c];
        m.VSDrawnOutlineY[c + 1] = m.DerivedOutlineCoords[2 * c + 1];
        m.VSDrawnOutlinePenUp[c + 1] = 0.0f;
    }
}

void DrawFacingOutline(DesignModel& m, Canvas& canvas)
{
    DrawLoadSymbols(m, canvas);
}

void DrawPolygonOutline(DesignModel& m, Canvas& canvas)
{
    DrawLoadSymbols(m, canvas);
}

void DrawLoadBearingEdges(DesignModel& m, Canvas& canvas)
{
    ClipRectOpeningsToLoadBearingLayer(m);
    BuildLoadBearingOutline(m, canvas);
}

void BuildLoadBearingOutline(DesignModel& m, Canvas&)
{
    m.TSDrawnOutlineCount = 5;
    for (int c = 0; c < 5; ++c) {
        m.TSDrawnOutlineX[c + 1] = m.TSCornerCoords[2 * c];
        m.TSDrawnOutlineY[c + 1] = m.TSCornerCoords[2 * c + 1];
        m.TSDrawnOutlinePenUp[c + 1] = 0.0f;
    }
}

void DrawPlanLoadBearing(DesignModel&, Canvas&) {}
void DrawPlanFacing(DesignModel&, Canvas&) {}
void DrawLoadArrow(DesignModel&, Canvas&) {}
void DrawSectionALoadBearing(DesignModel&, Canvas&) {}
void DrawSectionBLoadBearing(DesignModel&, Canvas&) {}

void BuildLeftReturnZones(DesignModel&, Canvas&) {}
void BuildProjectionZones(DesignModel&, Canvas&) {}
void BuildRightReturnZones(DesignModel&, Canvas&) {}
void BuildThickeningZones(DesignModel&, Canvas&) {}
void DrawHiddenOutlineLines(DesignModel&, Canvas&) {}

void LayoutSectionEdits(DesignModel&) {}
void LayoutBottomDetailEdits(DesignModel&, float, float) {}

void DrawLoadSymbols(DesignModel&, Canvas&) {}
void DrawSectionAEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawSectionBEdgeDetail(DesignModel&, Canvas&, float, float) {}
void DrawRectOpenings(DesignModel&, Canvas&) {}
void DrawRoundOpenings(DesignModel&, Canvas&) {}
void DrawPolygonOpenings(DesignModel&, Canvas&) {}
void DrawReinforcements(DesignModel&, Canvas&) {}
void DrawAnchorDetail(DesignModel&, Canvas&) {}
void DrawParapetAnchors(DesignModel&, Canvas&) {}
