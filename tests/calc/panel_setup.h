#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/corner_split.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "calc/loads/areas_centroids.h"
#include "calc/geometry/geometry_test_model.h"
#include "model/design_model.h"

// A panel element set up the way the element outline and the elevation's drawing pass leave it,
// for the outline shapes the geometry tests need: a straight (level or sloped) or gabled top, a
// level or sloped bottom, both layers alike (no overhangs). The drawing pass is stood in for by
// taking the corners of both layers as their drawn outlines.
struct PanelShape
{
    float length = 500.0f;
    float heightLeft = 300.0f;  // Holi
    float rise = 0.0f;          // Ubor: top-right above top-left
    float drop = 0.0f;          // Ubur: bottom-right below bottom-left
    bool gable = false;
    float gableX = 250.0f;      // Fiabv
    float gableHeight = 30.0f;  // Ubom
    float facing = 12.0f;       // Vors
};

// Only the facing layer's outline of a plain rectangle, as the drawing pass leaves it: what tells
// the load passes whether a load table's point lies on the panel, for tests that set the rest of
// the element by hand.
inline void SetRectangularFacingOutline(DesignModel& m, float length, float height)
{
    m.PartCount = 1;
    m.PartOutlines.assign(1, PolygonPointList{PointAt(0.0f, 0.0f), PointAt(length, 0.0f), PointAt(length, height),
                                              PointAt(0.0f, height)});
    m.PartOutlinePointCount[0] = 4;
    m.ElementBoundingBox[0] = 0.0f;
    m.ElementBoundingBox[1] = 0.0f;
    m.ElementBoundingBox[2] = length;
    m.ElementBoundingBox[3] = height;
}

inline void SetUpPanel(DesignModel& m, const PanelShape& s = {})
{
    SetPlainElement(m);
    m.LengthUnit = 2;
    m.Betonwichte = 25.0f;
    m.PartCount = 1;
    m.LoadBearingOutlineCount = 1;
    m.Vors = s.facing;
    m.Damm = 20.0f;
    m.DammEck = 20.0f;
    m.Bges = 17.5f;
    m.Felb = 8.0f;
    m.Lges = s.length;
    m.Holi = s.heightLeft;
    m.Ubor = s.rise;
    m.Ubur = s.drop;
    m.Ubli = m.Ubre = m.UbolTS = m.UborTS = 0.0f;
    m.GableInVS = s.gable ? 1.0f : 0.0f;
    m.GableInTS = m.GableInVS;
    m.Fiabv = s.gableX;
    m.Ubom = s.gableHeight;
    m.Fiab = s.gableX;
    m.Firs = s.gableHeight;
    ComputeElementOutline(m);

    // what the drawing pass records for an element without openings cut at its edges
    m.TSDrawnOutlineCount = 5;
    m.VSDrawnOutlineCount = 5;
    for (int c = 0; c < 5; ++c) {
        m.TSDrawnOutlineX[c + 1] = m.TSCornerCoords[2 * c];
        m.TSDrawnOutlineY[c + 1] = m.TSCornerCoords[2 * c + 1];
        m.VSDrawnOutlineX[c + 1] = m.DerivedOutlineCoords[2 * c];
        m.VSDrawnOutlineY[c + 1] = m.DerivedOutlineCoords[2 * c + 1];
    }
}

inline void AddRectOpening(DesignModel& m, float x, float y, float width, float height, float position, float depth)
{
    const int n = ++m.RectOpeningCount;
    m.AX[n] = x;
    m.AY[n] = y;
    m.AL[n] = width;
    m.AH[n] = height;
    m.ALage[n] = position;
    m.ADicke[n] = depth;
}

// Gives the panel the free outline of the corners (x, y), in the order they are walked; the
// outline mode (free or standard) is left to the caller.
template <std::size_t N>
inline void SetOutlinePolygon(DesignModel& m, const float (&corners)[N][2])
{
    m.OutlinePolygonPointCount = int32_t(N);
    for (std::size_t k = 0; k < N; ++k) {
        m.OutlinePolygonX[k] = corners[k][0];
        m.OutlinePolygonY[k] = corners[k][1];
    }
}

inline void AddRoundOpening(DesignModel& m, float cx, float cy, float diameter, float start, float end, float position,
                            float depth)
{
    const int n = ++m.RoundOpeningCount;
    m.ARX[n] = cx;
    m.ARY[n] = cy;
    m.ARD[n] = diameter;
    m.ARA[n] = start;
    m.ARE[n] = end;
    m.ARLage[n] = position;
    m.ARDicke[n] = depth;
    m.RoundOpeningFullCircle[n] = end - start >= 360.0f ? 1 : 0;
}

// A polygonal opening of the corners (x, y), relative to its reference point (x0, y0); `corners`
// any range of pairs.
template <typename Corners>
inline void AddPolygonOpeningOf(DesignModel& m, float x0, float y0, const Corners& corners, float position,
                                float depth)
{
    const int k = ++m.PolygonOpeningCount;
    m.APX[k] = x0;
    m.APY[k] = y0;
    m.APLage[k] = position;
    m.APDicke[k] = depth;
    int j = 0;
    for (const auto& [x, y] : corners) {
        ++j;
        m.PolygonPointX[k][j] = x;
        m.PolygonPointY[k][j] = y;
    }
    m.PolygonPointCount[k] = j;
}

inline void AddPolygonOpening(DesignModel& m, float x0, float y0,
                              std::initializer_list<std::pair<float, float>> corners, float position, float depth)
{
    AddPolygonOpeningOf(m, x0, y0, corners, position, depth);
}

inline void AddReinforcement(DesignModel& m, float x, float y, float length, float height, float position,
                             float thickness)
{
    const int k = ++m.ReinforcementCount;
    m.VerX[k] = x;
    m.VerY[k] = y;
    m.VerL[k] = length;
    m.VerH[k] = height;
    m.VerLage[k] = position;
    m.VerDicke[k] = thickness;
}

// The recalculation's steps from the clipped openings to the weights, for an element whose outline
// is already computed.
inline void RebuildElementArrays(DesignModel& m)
{
    m.SurroundSegmentCount = 0;
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    BuildItemPolygonArrays(m);
    m.PartCount = 1;
    BuildElementPolygonArrays(m);
    ComputePartCentroids(m);
    ComputeOutlineCentroid(m);
}

// The recalculation's first steps: outline, sleeve heights, anchor points and both brackets.
inline void ComputeOutlineAndAnchors(DesignModel& m)
{
    ComputeElementOutline(m);
    ComputeSleeveHeights(m);
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
}

// What the recalculation after an input change leaves for the calculation, without the drawing:
// the geometry routines in their fixed order, the clipped openings, the polygon arrays and the
// weights and centres of gravity.
inline void RecalculateElement(DesignModel& m)
{
    ComputeOutlineAndAnchors(m);
    RebuildElementArrays(m);
}

// The geometry steps of a recalculation with the corner plate on, in their order; round openings
// cut to the layers as the drawing pass cuts them.
inline void RecalculateCornerElement(DesignModel& m)
{
    ComputeOutlineAndAnchors(m);
    ClipRectOpeningsToFacingLayer(m);
    ClipRectOpeningsToLoadBearingLayer(m);
    if (m.RoundOpeningCount > 0)
        ClipRoundOpeningsToLayers(m);
    BuildElementPolygonArrays(m);
    BuildItemPolygonArrays(m);
    ComputePartCentroids(m);
    SplitOutlineAtCut(m);
    BuildElementPolygonArrays(m);
    BuildItemPolygonArrays(m);
    SplitOutlineAndOpenings(m);
}
