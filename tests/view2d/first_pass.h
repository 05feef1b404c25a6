#pragma once

#include <algorithm>

#include "calc/geometry/element_outline.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "model/drawing_surface.h"
#include "platform/core/canvas.h"
#include "view2d/facing_outline.h"
#include "view2d/hidden_zones.h"
#include "view2d/load_bearing_edges.h"
#include "view2d/outline_walk.h"
#include "view2d/plan_view.h"
#include "view2d/section_walls.h"

// The drawing area of the editor's image as the tests size it.
constexpr int kTestImageWidth = 1200;
constexpr int kTestImageHeight = 800;

// The front view's scales and origins for the standard outline.
inline void SetFrontTransform(DesignModel& m)
{
    const int32_t* margin = m.DrawingMargins;
    const float* D = m.DerivedOutlineCoords;
    const float* T = m.TSCornerCoords;
    const float width = m.LengthBetweenOverhangs + std::max(m.Ubli, 0.0f) + std::max(m.Ubre, 0.0f);
    m.ElementRightOffset = m.LengthBetweenOverhangs + std::max(m.Ubre, 0.0f);
    const float depth = std::max(m.Ubur, 0.0f);
    m.ElementHeight = std::max({D[3], D[5], D[7], T[3], T[5], T[7]});
    const float height = depth + m.ElementHeight;
    const float availW = static_cast<float>(m.ElevationRight - m.ElevationLeft - margin[0] - margin[1]);
    const float availH = static_cast<float>(m.ElevationBottom - m.DrawingFrameTop - margin[2] - margin[3]);
    m.DrawScaleX = availW / width;
    m.DrawScaleY = availH / height;
    if (m.DrawScaleY <= m.DrawScaleX) {
        m.DrawScaleX = 1.2f * m.DrawScaleY;
        if (availW < width * m.DrawScaleX)
            m.DrawScaleX = availW / width;
    } else {
        m.DrawScaleY = m.DrawScaleX;
    }
    m.LoadBearingLeftX = m.ElevationLeft + margin[0] + std::max(m.Ubli, 0.0f) * m.DrawScaleX;
    m.DrawOffsetX = m.ElevationLeft + margin[0] + std::max(-m.Ubli, 0.0f) * m.DrawScaleX;
    m.DrawOffsetY = m.FrontBaseY = m.ElevationBottom - margin[2] - depth * m.DrawScaleY;
}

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
    m.SectionBTopY = base - std::max(m.Ubur, 0.0f) * m.SideHeightScale - m.DerivedOutlineCoords[7] * m.SideHeightScale;
}

// The drawing pass as far as this library's drawers reach, in the order of the elevation's
// driver: outline, transform, item pre-pass, zone sets, facing and load-bearing outlines, plan
// band and section walls.
inline void RunFirstPass(DesignModel& m, Canvas& c)
{
    ComputeDrawingArea(m, kTestImageWidth, kTestImageHeight);
    ComputeElementOutline(m);
    SetFrontTransform(m);
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    FacingOutlineList(m).Clear();
    LoadBearingOutlineList(m).Clear();
    ClearZoneSets(m);
    BuildZoneSets(m);
    BuildItemPolygonArrays(m);
    if (m.EdgePieceCount > 0) {
        c.Pen = {m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Dot};
        DrawHiddenOutlineLines(m, c);
    }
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
