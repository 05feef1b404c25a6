/*
 * Computes and paints the 2D drawing of an element: the front view, the plan view below it and a
 * section in each side column. RecalcAndRedraw runs the same drawing pass twice, first on a null
 * canvas for the geometry the pass leaves in the DesignModel, then on the screen canvas once the
 * polygon arrays and centroids have been computed. The steps of DrawPanelView hand their results
 * on through the model, so their order matters: the transform comes before whatever maps
 * centimetres to pixels, and the section scales before the section details.
 */
#include "view2d/elevation.h"

#include <algorithm>

#include "calc/form_access.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/corner_split.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/outline_edges.h"
#include "calc/loads/areas_centroids.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/friction.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/core/canvas.h"
#include "platform/core/null_canvas.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/drawing_pixels.h"
#include "view2d/facing_outline.h"
#include "view2d/hidden_zones.h"
#include "view2d/load_bearing_edges.h"
#include "view2d/plan_view.h"
#include "view2d/section_walls.h"
#include "view2d/item_prepass.h"
#include "view2d/pending_drawers.h"

namespace {

// Canvas coordinates are the float pixel values cut toward zero, pinned as every pixel is.
int Px(float value)
{
    return Pixel(value);
}

// While the first pass runs, the model's drawing helpers (rotated fonts, erasing) draw on the null
// canvas of that pass too.
class ElevationCanvasSwap
{
public:
    // The current pointer, which may be null, is kept and put back by the destructor, so it is
    // restored however the scope is left.
    explicit ElevationCanvasSwap(Canvas& replacement)
        : saved_(ModelCanvases().Elevation)
    {
        ModelCanvases().Elevation = &replacement;
    }
    ~ElevationCanvasSwap() { ModelCanvases().Elevation = saved_; }
    // A copy would put the saved pointer back a second time.
    ElevationCanvasSwap(const ElevationCanvasSwap&) = delete;
    ElevationCanvasSwap& operator=(const ElevationCanvasSwap&) = delete;

private:
    Canvas* saved_;
};

void SetPen(Canvas& canvas, TColor color, int width, PenStyle style)
{
    canvas.Pen.color = color;
    canvas.Pen.width = width;
    canvas.Pen.style = style;
}

// Fills a lime circle whose radius follows the front view's horizontal scale: DimMarkSize 4 at a
// scale of 0.5 gives 3 px. Pen and brush stay lime and solid, so callers set their colours again
// before drawing on.
void OriginMark(DesignModel& m, Canvas& canvas, float x, float y)
{
    const float r = 1.5f * static_cast<float>(m.DimMarkSize) * m.DrawScaleX;
    canvas.Pen.style = PenStyle::Solid;
    canvas.Pen.color = clLime;
    canvas.Brush.color = clLime;
    canvas.Brush.style = BrushStyle::Solid;
    canvas.Ellipse(Px(x - r), Px(y - r), Px(x + r), Px(y + r));
}

// Pen colour of each item of a kind: the selected one green.
void FillItemColours(TColor* colours, int count, int selected, TColor normal)
{
    // Items count from 1, so slot 0 is left alone and a selection of 0 marks none of them. A count
    // above kMaxItems is cut to it.
    for (int i = 1; i <= std::min(count, kMaxItems); ++i)
        colours[i] = i == selected ? clGreen : normal;
}

// Height in cm at which a side section ends at the top. Without an Attika only `left` matters and
// picks the corner height; with one only x matters, and the load-bearing top edge is evaluated
// there.
float SectionTopHeight(const DesignModel& m, float x, bool left)
{
    if (m.AttikaPresent == 0)
        return left ? m.DerivedOutlineCoords[3] : m.DerivedOutlineCoords[7];
    return static_cast<float>(LoadBearingTopEdgeAt(m, x, m.DerivedOutlineCoords[3] - m.UbolTS));
}

// Finds the edge heights in cm at the sleeves and VX anchors and turns them into the pixel heights
// of both sections. DrawOffsetY and SideHeightScale must already belong to the current pass.
void ComputeEdgeHeights(DesignModel& m)
{
    if (m.PolygonOutlineMode == 1) {
        // The anchor placement has found them on the outline polygon.
        m.BottomEdgeAtSleeveLi = m.EdgeYAtSleeve[1];
        m.BottomEdgeAtSleeveRe = m.EdgeYAtSleeve[2];
        m.TopEdgeAtSleeveLi = m.EdgeYAtSleeve[3];
        m.TopEdgeAtSleeveRe = m.EdgeYAtSleeve[4];
        m.TopEdgeAtAnchorLi = m.EdgeYAtVXLi;
        m.TopEdgeAtAnchorRe = m.EdgeYAtVXRe;
    } else {
        // The bottom edge passes through the origin, so its height is x times its slope: 200 cm at
        // a slope of 0.01 gives 2 cm.
        m.BottomEdgeAtSleeveLi = m.SleeveAbsX[1] * m.OutlineSlopes[1];
        m.BottomEdgeAtSleeveRe = m.SleeveAbsX[2] * m.OutlineSlopes[1];
        m.TopEdgeAtAnchorLi = static_cast<float>(FacingTopEdgeAt(m, m.VXAbsXLi));
        m.TopEdgeAtSleeveLi = static_cast<float>(FacingTopEdgeAt(m, m.SleeveAbsX[3]));
        m.TopEdgeAtAnchorRe = static_cast<float>(FacingTopEdgeAt(m, m.VXAbsXRe));
        m.TopEdgeAtSleeveRe = static_cast<float>(FacingTopEdgeAt(m, m.SleeveAbsX[4]));
    }
    // A side without a VX anchor takes over the sleeve's height, which makes its step below 0.
    if (m.VXPresentLi == 0)
        m.TopEdgeAtAnchorLi = m.TopEdgeAtSleeveLi;
    if (m.VXPresentRe == 0)
        m.TopEdgeAtAnchorRe = m.TopEdgeAtSleeveRe;
    m.TopEdgeStepLi = m.TopEdgeAtAnchorLi - m.TopEdgeAtSleeveLi;
    m.TopEdgeStepRe = m.TopEdgeAtAnchorRe - m.TopEdgeAtSleeveRe;
    m.SectionABottomY = m.DrawOffsetY - m.BottomEdgeAtSleeveLi * m.SideHeightScale;
    m.SectionBBottomY = m.DrawOffsetY - m.BottomEdgeAtSleeveRe * m.SideHeightScale;
    // Adding the negative part of the step yields the higher of the two heights. With 290 at the
    // anchor and 300 at the sleeve the step is -10, and 290 + 10 gives 300.
    m.SectionATopEdgeY = m.DrawOffsetY - (m.TopEdgeAtAnchorLi + std::max(-m.TopEdgeStepLi, 0.0f)) * m.SideHeightScale;
    m.SectionBTopEdgeY = m.DrawOffsetY - (m.TopEdgeAtAnchorRe + std::max(-m.TopEdgeStepRe, 0.0f)) * m.SideHeightScale;
}

}  // namespace

// One instance serves the whole program. It is created at the first call with Repainted empty,
// which RecalcAndRedraw tests before calling it.
ElevationViewHooks& ElevationHooks()
{
    static ElevationViewHooks hooks;
    return hooks;
}

void InstallElevationView()
{
    CalcHooks().RecalcAndRedraw = [](DesignModel& m) { RecalcAndRedraw(m); };
}

// Takes the extent in cm first, then a scale for each axis, then the pixel position of the model's
// origin. ElementRightOffset and ElementHeight are set on the way, since later steps read them
// from the model.
void ComputeFrontViewTransform(DesignModel& m)
{
    float width = 0.0f;
    float depth = 0.0f;
    if (m.PolygonOutlineMode == 1) {
        width = m.PolygonBoundingBox[2];
        m.ElementRightOffset = width;
        depth = m.PolygonBoundingBox[1];
        m.ElementHeight = m.PolygonBoundingBox[3];
    } else {
        // Only positive overhangs widen the extent: a length of 400 with Ubli 20 and Ubre -10
        // gives 420, and ElementRightOffset stays 400.
        width = m.LengthBetweenOverhangs + std::max(m.Ubli, 0.0f) + std::max(m.Ubre, 0.0f);
        m.ElementRightOffset = m.LengthBetweenOverhangs + std::max(m.Ubre, 0.0f);
        depth = std::max(m.Ubur, 0.0f);
        const float* d = m.DerivedOutlineCoords;
        const float* t = m.TSCornerCoords;
        // The tallest corner of both coordinate lists decides, so the outline that reaches higher
        // still fits.
        m.ElementHeight = std::max({d[3], d[5], d[7], t[3], t[5], t[7]});
    }
    const float height = depth + m.ElementHeight;

    const float availW = static_cast<float>(m.ElevationRight - m.ElevationLeft - m.DrawingMargins[0] - m.DrawingMargins[1]);
    const float availH = static_cast<float>(m.ElevationBottom - m.DrawingFrameTop - m.DrawingMargins[2] - m.DrawingMargins[3]);
    m.DrawScaleX = availW / width;
    m.DrawScaleY = availH / height;
    // When height is the tighter limit, the width may use up spare room. Scales of 2.0 across and
    // 1.5 up become 1.8 and 1.5; if 1.8 made the element wider than the free area, the scale that
    // just fills the width is used instead.
    if (m.DrawScaleY <= m.DrawScaleX) {
        // Never stretched vertically, horizontally by at most a fifth.
        m.DrawScaleX = 1.2f * m.DrawScaleY;
        if (availW < width * m.DrawScaleX)
            m.DrawScaleX = availW / width;
    } else {
        // Width is the tighter limit here, so both axes share its scale and the picture is
        // undistorted.
        m.DrawScaleY = m.DrawScaleX;
    }

    const float left = static_cast<float>(m.ElevationLeft + m.DrawingMargins[0]);
    // The sign of Ubli decides which layer starts at the margin. At a scale of 2, Ubli 20 moves
    // the load-bearing layer 40 px right and leaves DrawOffsetX at the margin; -20 does the
    // reverse.
    m.LoadBearingLeftX = left + std::max(m.Ubli, 0.0f) * m.DrawScaleX;
    m.DrawOffsetX = left + std::max(-m.Ubli, 0.0f) * m.DrawScaleX;
    // This is the pixel row of height 0. It is raised by the depth so that the part below 0 still
    // ends at the bottom margin.
    m.DrawOffsetY = static_cast<float>(m.ElevationBottom - m.DrawingMargins[2]) - depth * m.DrawScaleY;
    m.FrontBaseY = m.DrawOffsetY;
    m.FrontMarginLeft = static_cast<float>(m.DrawingMargins[0]);
    m.FrontMarginBottom = static_cast<float>(m.DrawingMargins[2]);
}

namespace {

// A section caption stays inside its side column: it moves left and, in a narrow window, gets
// smaller rather than running over the column's frame line or off the drawing.
void DrawColumnCaption(Canvas& canvas, int columnLeft, int columnRight, int y, const std::string& text)
{
    constexpr int kIndent = 18;   // px from the column's left line
    constexpr int kGap = 4;       // px kept free beside each frame line
    constexpr int kSmallest = 10; // px font height
    const int room = columnRight - columnLeft - 2 * kGap;
    int height = 26;
    canvas.Font.SetHeight(height);
    // The height falls one px at a time and stops at kSmallest, whether or not the text fits by
    // then.
    while (height > kSmallest && canvas.TextWidth(text) > room) {
        --height;
        canvas.Font.SetHeight(height);
    }
    const int width = canvas.TextWidth(text);
    // The usual indent gives way when the text would cross the right limit. In a column from 0 to
    // 120, a width of 90 starts at 18, while a width of 110 starts at 120 - 4 - 110 = 6.
    const int x = std::max(columnLeft + kGap, std::min(columnLeft + kIndent, columnRight - kGap - width));
    canvas.TextOut(x, y, text);
    // DrawViewFrame writes the front view's caption next with the height left here.
    canvas.Font.SetHeight(26);
}

}  // namespace

void DrawViewFrame(DesignModel& m, Canvas& canvas)
{
    canvas.Font.bold = true;
    canvas.Font.SetHeight(26);
    DrawColumnCaption(canvas, m.DrawingFrameLeft, m.ElevationLeft, m.ElevationBottom + 5, m.UiText[2898]);
    canvas.TextOut(m.ElevationLeft + 18, m.DrawingFrameTop + 2, Forms().Text("Form1", "Label9"));
    DrawColumnCaption(canvas, m.ElevationRight, m.DrawingFrameRight, m.ElevationBottom + 5, m.UiText[2899]);

    // Must be read before the width changes below. With the width of 4 set by DrawPanelView the
    // right frame line stands 2 px further in, leaving room for the outer half of its stroke.
    const int half = canvas.Pen.width / 2;
    canvas.MoveTo(m.DrawingFrameLeft, m.DrawingFrameTop);
    canvas.LineTo(m.DrawingFrameLeft, m.DrawingFrameBottom);
    canvas.LineTo(m.DrawingFrameRight - half, m.DrawingFrameBottom);
    canvas.LineTo(m.DrawingFrameRight - half, m.DrawingFrameTop);
    canvas.LineTo(m.DrawingFrameLeft, m.DrawingFrameTop);

    canvas.Pen.width = 3;
    canvas.MoveTo(m.DrawingFrameLeft, m.ElevationBottom);
    canvas.LineTo(m.DrawingFrameRight - 1, m.ElevationBottom);
    canvas.MoveTo(m.ElevationLeft, m.DrawingFrameTop);
    canvas.LineTo(m.ElevationLeft, m.DrawingFrameBottom);
    canvas.MoveTo(m.ElevationRight, m.DrawingFrameTop);
    canvas.LineTo(m.ElevationRight, m.DrawingFrameBottom);
}

// On a null canvas this does the same work for the model: the fields written along the way are
// what RecalcAndRedraw needs from its first pass.
void DrawPanelView(DesignModel& m, Canvas& canvas)
{
    SetPen(canvas, clBlack, 4, PenStyle::Solid);
    DrawViewFrame(m, canvas);

    ComputeElementOutline(m);
    ComputeFrontViewTransform(m);
    RunItemPrePass(m);

    // The outline lists and the zone sets are rebuilt by this pass.
    m.VSDrawnOutlineCount = 0;
    m.TSDrawnOutlineCount = 0;
    // AddZoneSet counts up from here. Without the reset the second pass would append its zones to
    // those of the first until the slots were full.
    m.EdgePieceCount = 0;
    if (m.PolygonOutlineMode == 0) {
        if (m.CornerReturnLeft == 1.0f)
            BuildLeftReturnZones(m, canvas);
        if (m.Vovb > m.Vors)
            BuildProjectionZones(m, canvas);
        if (m.CornerReturnRight == 1.0f)
            BuildRightReturnZones(m, canvas);
        if (m.Vuvb > m.Vors)
            BuildThickeningZones(m, canvas);
    }
    BuildItemPolygonArrays(m);
    if (m.EdgePieceCount > 0) {
        SetPen(canvas, m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Dot);
        DrawHiddenOutlineLines(m, canvas);
    }
    // This only fills the list. The origin mark below reads its first point, and DrawFacingOutline
    // strokes it after the openings.
    if (m.PolygonOutlineMode == 0)
        BuildFacingOutline(m, canvas);
    LayoutDimensionEdits(m);

    canvas.Pen.width = 1;
    SetPen(canvas, m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid);
    DrawLoadBearingEdges(m, canvas);

    if (m.RectOpeningCount > 0) {
        SetPen(canvas, canvas.Pen.color, m.ItemPenWidth + 1, PenStyle::Solid);
        // The three opening kinds share OpeningColour, so it is filled anew right before each kind
        // is drawn.
        FillItemColours(m.OpeningColour, m.RectOpeningCount, m.SelectedRectOpening, m.OpeningPenColor);
        DrawRectOpenings(m, canvas);
    }
    if (m.RoundOpeningCount > 0) {
        SetPen(canvas, canvas.Pen.color, m.ItemPenWidth + 1, PenStyle::Solid);
        FillItemColours(m.OpeningColour, m.RoundOpeningCount, m.SelectedRoundOpening, m.OpeningPenColor);
        DrawRoundOpenings(m, canvas);
    }
    if (m.PolygonOpeningCount > 0) {
        FillItemColours(m.OpeningColour, m.PolygonOpeningCount, m.SelectedPolygonOpening, m.OpeningPenColor);
        DrawPolygonOpenings(m, canvas);
    }
    if (m.ReinforcementCount > 0) {
        SetPen(canvas, canvas.Pen.color, m.ItemPenWidth + 1, PenStyle::Dot);
        FillItemColours(m.ReinforcementColour, m.ReinforcementCount, m.SelectedReinforcement, m.OpeningPenColor);
        DrawReinforcements(m, canvas);
    }

    if (m.PolygonOutlineMode == 1)
        OriginMark(m, canvas, m.DrawOffsetX + m.PolygonBoundingBox[0] * m.DrawScaleX,
                   m.DrawOffsetY - m.PolygonBoundingBox[1] * m.DrawScaleY);
    else
        OriginMark(m, canvas, m.DrawOffsetX + m.VSDrawnOutlineX[1] * m.DrawScaleX,
                   m.DrawOffsetY - m.VSDrawnOutlineY[1] * m.DrawScaleY);

    canvas.Brush.color = m.BackgroundPenColor;
    // The style kept here is the solid one that OriginMark has just set.
    SetPen(canvas, m.FacingLayerPenColor, m.FacingLayerPenWidth, canvas.Pen.style);
    if (m.PolygonOutlineMode == 1)
        DrawPolygonOutline(m, canvas);
    else
        DrawFacingOutline(m, canvas);

    // Plan view.
    const float thickness = m.Bges + m.Damm + m.Vors;
    // The plan's thickness direction has its own scale, filling the strip below the front view: 80
    // px free for 14 + 10 + 8 = 32 cm gives 2.5 px per cm.
    m.PlanScale = static_cast<float>(m.DrawingFrameBottom - m.ElevationBottom - m.DrawingMargins[6] - m.DrawingMargins[7]) /
                  thickness;
    m.PlanOuterY = static_cast<float>(m.DrawingFrameBottom - m.DrawingMargins[6]);
    m.PlanInnerY = m.PlanOuterY - thickness * m.PlanScale;
    SetPen(canvas, m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid);
    DrawPlanLoadBearing(m, canvas);
    OriginMark(m, canvas, m.DrawOffsetX, m.PlanOuterY);
    canvas.Brush.color = m.BackgroundPenColor;
    SetPen(canvas, m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid);
    DrawPlanFacing(m, canvas);
    LayoutSectionEdits(m);

    ComputeAnchorPositions(m);
    m.InsulationThicknessLeft = m.InsulationThicknessRight = m.Damm;
    // The corner plate replaces the insulation on its own side only. The section edges below
    // depend on these two values, so they must be settled first.
    if (m.CornerPlateOn == 1) {
        if (m.CornerPlateLeft == 1)
            m.InsulationThicknessLeft = m.DammEck;
        else
            m.InsulationThicknessRight = m.DammEck;
    }

    // Side sections.
    const float insulation = m.CornerPlateOn == 1 && m.DammEck > m.Damm ? m.DammEck : m.Damm;
    // Both sections share this scale. It is based on the thicker insulation, so the side with
    // DammEck fits as well: 190 px for 14 + 16 + 8 = 38 cm gives 5 px per cm.
    m.SideScale = static_cast<float>(m.DrawingFrameRight - m.ElevationRight - m.DrawingMargins[8] - m.DrawingMargins[9]) /
                  (m.Bges + insulation + m.Vors);
    m.SideHeightScale = m.DrawScaleY;

    const float baseA = static_cast<float>(m.ElevationBottom - m.DrawingMargins[10]);
    m.SectionATopY = baseA - SectionTopHeight(m, m.VXAbsXLi, true) * m.SideHeightScale;
    // The sections mirror each other with their inner edges towards the front view. A is placed by
    // its inner edge and extends left, while B is placed by its outer edge.
    m.SectionAInnerX = static_cast<float>(m.ElevationLeft - m.DrawingMargins[9]);
    SetPen(canvas, m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid);
    DrawSectionALoadBearing(m, canvas);

    m.SectionBInnerX = static_cast<float>(m.DrawingFrameRight - m.DrawingMargins[9]) -
                       (m.Bges + m.InsulationThicknessRight + m.Vors) * m.SideScale;
    const float baseB = static_cast<float>(m.ElevationBottom - m.DrawingMargins[10]) - std::max(m.Ubur, 0.0f) * m.SideHeightScale;
    m.SectionBTopY = baseB - SectionTopHeight(m, m.VXAbsXRe, false) * m.SideHeightScale;
    DrawSectionBLoadBearing(m, canvas);

    // Needs SideHeightScale from above and sets the bottom rows from which the edge details below
    // start.
    ComputeEdgeHeights(m);
    m.SectionAOuterX = m.SectionAInnerX - (m.Bges + m.InsulationThicknessLeft + m.Vors) * m.SideScale;
    m.SectionBOuterX = static_cast<float>(m.DrawingFrameRight - m.DrawingMargins[9]);
    BuildSectionOpeningLists(m);

    SetPen(canvas, m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid);
    DrawSectionAEdgeDetail(m, canvas, {.outerX = m.SectionAOuterX, .bottomY = m.SectionABottomY});
    LayoutBottomDetailEdits(m, m.SectionAOuterX, m.SectionABottomY);
    SetPen(canvas, m.FacingLayerPenColor, m.FacingLayerPenWidth, PenStyle::Solid);
    DrawSectionBEdgeDetail(m, canvas, {.outerX = m.SectionBOuterX, .bottomY = m.SectionBBottomY});

    if (m.AnchorSystemChoice == 0)
        DrawAnchorDetail(m, canvas);
    else
        DrawParapetAnchors(m, canvas);
}

void RecalcAndRedraw(DesignModel& m)
{
    m.SurroundSegmentCount = 0;
    {
        NullCanvas headless(m.DrawingWidth, m.DrawingHeight);
        // Declared after the null canvas and therefore destroyed before it, so the model does not
        // keep a pointer to a canvas that is gone.
        const ElevationCanvasSwap swap(headless);
        DrawPanelView(m, headless);
    }

    // Each recalculation starts from one undivided outline, whatever an earlier corner cut may
    // have left in the counts.
    m.PartCount = 1;
    m.LoadBearingOutlineCount = 1;
    BuildElementPolygonArrays(m);
    BuildItemPolygonArrays(m);
    ComputePartCentroids(m);
    // A corner plate takes precedence over the polygon mode. The arrays are built a second time
    // because those above describe the outline before the cut.
    if (m.CornerPlateOn == 1) {
        SplitOutlineAtCut(m);
        BuildElementPolygonArrays(m);
        BuildItemPolygonArrays(m);
        SplitOutlineAndOpenings(m);
    } else if (m.PolygonOutlineMode == 1) {
        ComputeLayerCentroids(m);
    } else {
        ComputeOutlineCentroid(m);
    }
    RefreshDefaultBracketHeights(m);

    // The swap has ended, so the erasing works on the real canvas again.
    EraseDrawingImage(m);
    // Without a screen canvas the second pass still runs, for the model fields it writes.
    if (Canvas* screen = ModelCanvases().Elevation) {
        DrawPanelView(m, *screen);
    } else {
        NullCanvas headless(m.DrawingWidth, m.DrawingHeight);
        DrawPanelView(m, headless);
    }

    // Every input change invalidates the last calculation.
    MarkPositionNotCalculated(m);
    if (m.VXPresentLi == 0 && m.VXPresentRe == 0)
        ComputeFrictionForces(m);
    // Calling an empty std::function throws, so a program without a listener must skip this.
    if (ElevationHooks().Repainted)
        ElevationHooks().Repainted();
}
