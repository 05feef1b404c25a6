/*
 * Runs the drawing steps on a model with whatever canvas it is given, so that tests can inspect
 * the lists and zones left in the model or the strokes on the canvas. The geometry and the
 * builders come first because the drawers read what they store. The plan and section scales follow
 * the front view, whose scale and outline coordinates they reuse.
 */
#pragma once

#include <algorithm>

#include "calc/geometry/element_outline.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "model/drawing_surface.h"
#include "platform/core/canvas.h"
#include "view2d/elevation.h"
#include "view2d/facing_outline.h"
#include "view2d/hidden_zones.h"
#include "view2d/load_bearing_edges.h"
#include "view2d/outline_walk.h"
#include "view2d/plan_view.h"
#include "view2d/section_walls.h"

// The drawing area of the editor's image as the tests size it.
constexpr int kTestImageWidth = 1200;
constexpr int kTestImageHeight = 800;

// Fits the wall's thickness into the room below the front view for the plan and beside it for the
// sections. With 90 pixels free and layers of 10 + 8 + 12 = 30, PlanScale is 3. The thickness is a
// divisor, so it must not be zero.
inline void SetPlanAndSectionScales(DesignModel& m)
{
    const int32_t* margin = m.DrawingMargins;
    const float wall = m.Bges + m.Damm + m.Vors;
    m.PlanScale = (m.DrawingFrameBottom - m.ElevationBottom - margin[6] - margin[7]) / wall;
    m.PlanOuterY = static_cast<float>(m.DrawingFrameBottom - margin[6]);
    m.PlanInnerY = m.PlanOuterY - wall * m.PlanScale;
    m.InsulationThicknessLeft = m.InsulationThicknessRight = m.Damm;
    m.SideScale = (m.DrawingFrameRight - m.ElevationRight - margin[8] - margin[9]) / wall;
    m.SideHeightScale = m.DrawScaleY;
    const float base = static_cast<float>(m.ElevationBottom - margin[10]);
    m.SectionATopY = base - m.DerivedOutlineCoords[3] * m.SideHeightScale;
    m.SectionAInnerX = static_cast<float>(m.ElevationLeft - margin[9]);
    m.SectionBInnerX = m.DrawingFrameRight - margin[9] - (m.Bges + m.InsulationThicknessRight + m.Vors) * m.SideScale;
    // A negative Ubur counts as 0 and leaves this top where it is.
    m.SectionBTopY = base - std::max(m.Ubur, 0.0f) * m.SideHeightScale - m.DerivedOutlineCoords[7] * m.SideHeightScale;
}

// The drawing pass as far as this library's drawers reach, in the order of the elevation's
// driver: outline, transform, item pre-pass, zone sets, facing and load-bearing outlines, plan
// band and section walls.
inline void RunFirstPass(DesignModel& m, Canvas& c)
{
    ComputeDrawingArea(m, kTestImageWidth, kTestImageHeight);
    ComputeElementOutline(m);
    ComputeFrontViewTransform(m);
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    // The lists and zone sets live in the model, so a repeated pass would otherwise add to the
    // previous one's entries.
    FacingOutlineList(m).Clear();
    LoadBearingOutlineList(m).Clear();
    ClearZoneSets(m);
    BuildZoneSets(m);
    BuildItemPolygonArrays(m);
    if (m.EdgePieceCount > 0) {
        c.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Dot};
        DrawHiddenOutlineLines(m, c);
    }
    // Polygon mode leaves the facing list empty, which is why the drawing below branches on the
    // same mode.
    if (m.PolygonOutlineMode == 0)
        BuildFacingOutline(m, c);
    c.Pen = {m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid};
    DrawLoadBearingEdges(m, c);
    c.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid};
    c.Brush.color = m.BackgroundPenColor;
    if (m.PolygonOutlineMode == 0)
        DrawFacingOutline(m, c);
    else
        DrawPolygonOutline(m, c);
    SetPlanAndSectionScales(m);
    c.Pen = {m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid};
    DrawPlanLoadBearing(m, c);
    c.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid};
    c.Brush.color = m.BackgroundPenColor;
    DrawPlanFacing(m, c);
    c.Pen = {m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid};
    DrawSectionALoadBearing(m, c);
    DrawSectionBLoadBearing(m, c);
}
