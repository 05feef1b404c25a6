/*
 * Draws the plan band under the elevation, the wall seen from above, and supplies the load arrow
 * that the front view's symbols use as well. Positions along the wall use the elevation's x
 * mapping, so both views line up; depths are measured from the facing layer's outer face and
 * scaled by PlanScale. DrawPlanLoadBearing draws the inner layer with the section marks,
 * DrawPlanFacing the items, the facing layer, its dimensions and the loads. Pen and brush settings
 * stay on the canvas from one step to the next.
 */
#include "view2d/plan_view.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/round_openings.h"
#include "view2d/drawing_pixels.h"

namespace {

// Pixel y of a depth z (cm) below the facing layer's outer face.
float PlanDepthY(const DesignModel& m, float z)
{
    // Depth runs up the screen: with PlanOuterY at 700 and a scale of 0.5, a depth of 20 lies at
    // 690.
    return m.PlanOuterY - z * m.PlanScale;
}

void PlanRectangle(const DesignModel& m, Canvas& c, float x1, float x2, float depthFrom, float depthTo)
{
    c.Rectangle(Pixel(FrontPixelX(m, x1)), Pixel(PlanDepthY(m, depthFrom)), Pixel(FrontPixelX(m, x2)),
                Pixel(PlanDepthY(m, depthTo)));
}

// The stretches along the wall that an item's pieces cover, seen from above, in order; pieces side by
// side or overlapping make one stretch.
std::vector<std::pair<float, float>> StretchesAlongTheWall(const PolygonList& pieces)
{
    std::vector<std::pair<float, float>> spans;
    for (const PolygonPointList& piece : pieces) {
        // An empty piece has no smallest or largest point; reading one would go past its end.
        if (piece.empty())
            continue;
        const auto [lo, hi] = std::minmax_element(piece.begin(), piece.end(),
                                                  [](const PolygonPoint& a, const PolygonPoint& b) { return a.X < b.X; });
        spans.emplace_back(lo->X, hi->X);
    }
    // Sorting by start lets one pass join the spans, since a new one can only meet the last
    // stretch: (0, 50), (40, 80) and (100, 120) become (0, 80) and (100, 120).
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> joined;
    for (const auto& span : spans) {
        // The larger end is kept because a span may lie wholly inside the stretch: (20, 40) must
        // not shorten (0, 100).
        if (!joined.empty() && span.first <= joined.back().second)
            joined.back().second = std::max(joined.back().second, span.second);
        else
            joined.push_back(span);
    }
    return joined;
}

void Line(Canvas& c, double x1, double y1, double x2, double y2)
{
    MoveToPixel(c, x1, y1);
    LineToPixel(c, x2, y2);
}

// The element's right end in x: the polygon's largest x, else the length.
float RightEnd(const DesignModel& m)
{
    return m.PolygonOutlineMode == 1 ? m.PolygonBoundingBox[2] : m.Lges;
}

// Facing layer's top edge at x, as the plan view judges whether an opening reaches it.
float FacingTopAt(const DesignModel& m, float x)
{
    if (m.GableInVS == 1.0f && x > m.Fiabv)
        return m.DerivedOutlineCoords[5] - (x - m.Fiabv) * m.OutlineSlopes[2];
    return x * m.OutlineSlopes[0] + m.DerivedOutlineCoords[3];
}

int RowCount(int32_t count)
{
    return std::clamp(count, 0, kLoadRowSlots - 1);
}

// Draws a dash-dot line down from the elevation and, level with the middle of the load-bearing
// layer, a triangle that points left or right as the flag says, with the name beyond its tip.
void SectionMark(DesignModel& m, Canvas& c, float x, bool left, const char* name)
{
    c.Pen.style = PenStyle::DashDot;
    Line(c, x, m.ElevationBottom, x, m.DrawingFrameBottom);
    c.Pen.style = PenStyle::Solid;
    const float w = 3 * m.DrawScaleX;
    const float v = m.PlanInnerY + m.Bges / 2 * m.PlanScale;
    const float o = 7 * m.PlanScale;
    const float sign = left ? -1.0f : 1.0f;
    MoveToPixel(c, x + sign * w, v - o);
    LineToPixel(c, x + sign * 3 * w, v);
    LineToPixel(c, x + sign * w, v + o);
    LineToPixel(c, x + sign * w, v - o);
    c.Font.bold = true;
    c.Font.SetHeight(26);
    const float textX = left ? x - 3 * w - 17 : x + 3 * w + 3;
    c.TextOut(Pixel(textX), Pixel(v - 13), name);
}

}  // namespace

// The shaft runs down from (x, y) whatever the direction; direction 1 puts the head at the lower
// end, other values at the upper. A kind other than 2 draws nothing.
void DrawLoadArrow(DesignModel& m, Canvas& c, int32_t kind, int32_t direction, float scale, float x, float y)
{
    if (kind != 2)
        return;
    // The length is capped in pixels by a drawing margin: size 30 at a scale of 2 would be 60, but
    // a margin of 40 keeps it at 40.
    const float length = std::min(m.LoadSymbolSize * scale, static_cast<float>(m.DrawingMargins[6]));
    Line(c, x, y, x, y + length);
    const float u = 0.33f * length;
    if (direction == 1) {
        MoveToPixel(c, x, y + length);
        LineToPixel(c, x - u / 2, y + length - u);
        LineToPixel(c, x + u / 2, y + length - u);
        LineToPixel(c, x, y + length);
    } else {
        MoveToPixel(c, x, y);
        LineToPixel(c, x - u / 2, y + u);
        LineToPixel(c, x + u / 2, y + u);
        LineToPixel(c, x, y);
    }
}

// Traces the layer as a rectangle between PlanInnerY and its outer face, then adds the ridge line,
// the thickness dimension and the marks of sections A and B.
void DrawPlanLoadBearing(DesignModel& m, Canvas& c)
{
    // The same test as in DrawLoadBearingEdges; the two must agree, or plan and elevation would
    // show different ends.
    const bool leftEnd = m.CornerReturnLeft == 1.0f && m.Damm + m.Vors < m.Umbl;
    const bool rightEnd = m.CornerReturnRight == 1.0f && m.Damm + m.Vors < m.Umbr;
    const float xL = leftEnd ? m.LoadBearingLeftX : static_cast<float>(m.ElevationLeft);
    const float xR = rightEnd ? m.LoadBearingLeftX + m.LengthBetweenOverhangs * m.DrawScaleX
                              : static_cast<float>(m.ElevationRight);
    const float yb = m.PlanInnerY + m.Bges * m.PlanScale;

    // Where no corner return exposes the layer's end, the layer runs on, open at that end.
    MoveToPixel(c, xL, m.PlanInnerY);
    // At an open end the pen moves without drawing, so that the next line still starts at the
    // correct corner.
    if (leftEnd)
        LineToPixel(c, xL, yb);
    else
        MoveToPixel(c, xL, yb);
    LineToPixel(c, xR, yb);
    if (rightEnd)
        LineToPixel(c, xR, m.PlanInnerY);
    else
        MoveToPixel(c, xR, m.PlanInnerY);
    LineToPixel(c, xL, m.PlanInnerY);

    if (m.GableInTS == 1.0f) {
        const float x = FrontPixelX(m, m.TSCornerCoords[4]);
        Line(c, x, m.PlanInnerY, x, yb);
    }

    const float xd = FrontPixelX(m, m.Lges / 2) + m.EditWidthPosition / 2 - 5;
    Line(c, xd, yb + m.DimLineOverhang, xd, m.PlanInnerY - m.DimLineOverhang);
    DimensionMark(c, xd, yb, m.DimMarkSize);
    DimensionMark(c, xd, m.PlanInnerY, m.DimMarkSize);

    c.Pen.color = clBlack;
    c.Pen.width = 1;
    const float xa = FrontPixelX(m, m.VXPresentLi != 0 ? m.VXLiX : m.HulsObLiX);
    SectionMark(m, c, xa, true, "A");
    // The right anchor's position is a distance from the right end: 80 on an element of 600 gives
    // x = 520.
    const float xb = FrontPixelX(m, RightEnd(m) - (m.VXPresentRe != 0 ? m.VXReX : m.HulsObReX));
    SectionMark(m, c, xb, false, "B");
}

void DrawPlanFacing(DesignModel& m, Canvas& c)
{
    const int rectCount = std::clamp(m.RectOpeningCount, 0, kMaxItems);
    for (int i = 1; i <= rectCount; ++i) {
        // The top edge is taken at the opening's left side only. An opening from 200 with a height
        // of 100 is solid under a top edge of 300 and dashed under one of 301.
        const bool reachesTop = m.AY[i] + m.AH[i] >= FacingTopAt(m, m.AX[i]);
        c.Pen.style = reachesTop ? PenStyle::Solid : PenStyle::Dash;
        PlanRectangle(m, c, m.AX[i], m.AX[i] + m.AL[i], m.ALage[i], m.ALage[i] + m.ADicke[i]);
    }

    c.Pen.style = PenStyle::Dash;
    const int roundCount = std::clamp(m.RoundOpeningCount, 0, kMaxItems);
    for (int i = 1; i <= roundCount; ++i) {
        for (const auto& [from, to] : StretchesAlongTheWall(RoundOpeningFacingPieces(m, i)))
            PlanRectangle(m, c, from, to, m.ARLage[i], m.ARLage[i] + m.ARDicke[i]);
    }
    const int polygonCount = std::clamp(m.PolygonOpeningCount, 0, kMaxItems);
    for (int i = 1; i <= polygonCount; ++i) {
        const int points = std::clamp(m.PolygonPointCount[i], 0, kPolygonPointSlots - 1);
        if (points == 0)
            continue;
        // Polygon points are relative to APX; the rectangle spans from the leftmost to the
        // rightmost, so the shape's own slants do not show.
        float lo = m.APX[i] + m.PolygonPointX[i][1];
        float hi = lo;
        for (int k = 2; k <= points; ++k) {
            lo = std::min(lo, m.APX[i] + m.PolygonPointX[i][k]);
            hi = std::max(hi, m.APX[i] + m.PolygonPointX[i][k]);
        }
        PlanRectangle(m, c, lo, hi, m.APLage[i], m.APLage[i] + m.APDicke[i]);
    }

    c.Pen.style = PenStyle::Solid;
    // a reinforcement as the outline in use cuts it, as the elevation draws it
    const int reinforcementCount = std::clamp(m.ReinforcementCount, 0, kMaxItems);
    for (int i = 1; i <= reinforcementCount; ++i) {
        const float right = m.VerX[i] + m.VerL[i];
        const float top = m.VerY[i] + m.VerH[i];
        // The outline can split a reinforcement, so its pieces are joined into stretches and each
        // gets its own rectangle.
        const PolygonPointList corners{PointAt(m.VerX[i], m.VerY[i]), PointAt(right, m.VerY[i]), PointAt(right, top),
                                       PointAt(m.VerX[i], top)};
        for (const auto& [from, to] : StretchesAlongTheWall(ItemPiecesInOutline(m, corners)))
            PlanRectangle(m, c, from, to, m.VerLage[i], m.VerLage[i] + m.VerDicke[i]);
    }

    // The facing layer with its corner returns.
    const float lr = RightEnd(m);
    const bool returnLeft = m.CornerReturnLeft == 1.0f;
    const bool returnRight = m.CornerReturnRight == 1.0f;
    const float x0 = FrontPixelX(m, 0.0f);
    const float xr = FrontPixelX(m, lr);
    // The left side is traced from the outer corner inwards; a return goes to depth Umbl, across
    // by its thickness Vorl and back to the inner face at Vors.
    MoveToPixel(c, x0, m.PlanOuterY);
    if (returnLeft) {
        LineToPixel(c, x0, PlanDepthY(m, m.Umbl));
        LineToPixel(c, FrontPixelX(m, m.Vorl), PlanDepthY(m, m.Umbl));
        LineToPixel(c, FrontPixelX(m, m.Vorl), PlanDepthY(m, m.Vors));
    } else {
        LineToPixel(c, x0, PlanDepthY(m, m.Vors));
    }
    // This line must come between the two sides: it leaves the pen at the outer right corner,
    // where the right side carries on.
    Line(c, x0, m.PlanOuterY, xr, m.PlanOuterY);
    if (returnRight) {
        LineToPixel(c, xr, PlanDepthY(m, m.Umbr));
        LineToPixel(c, FrontPixelX(m, lr - m.Vorr), PlanDepthY(m, m.Umbr));
        LineToPixel(c, FrontPixelX(m, lr - m.Vorr), PlanDepthY(m, m.Vors));
    } else {
        LineToPixel(c, xr, PlanDepthY(m, m.Vors));
    }
    // The inner face stops at the returns, which take up the first Vorl and the last Vorr of the
    // length.
    Line(c, FrontPixelX(m, returnLeft ? m.Vorl : 0.0f), PlanDepthY(m, m.Vors),
         FrontPixelX(m, returnRight ? lr - m.Vorr : lr), PlanDepthY(m, m.Vors));
    if (m.GableInVS == 1.0f && m.PolygonOutlineMode == 0) {
        const float xg = FrontPixelX(m, m.Fiabv);
        Line(c, xg, PlanDepthY(m, 0.0f), xg, PlanDepthY(m, m.Vors));
    }

    // thicknesses of the facing layer and the insulation
    c.Pen.color = clBlack;
    const float xm = FrontPixelX(m, m.Lges / 2) + m.EditWidthPosition / 2.0f;
    DimensionLine(m, c, xm - 5, PlanDepthY(m, 0.0f), xm - 5, PlanDepthY(m, m.Vors));
    // The insulation begins at the facing layer's inner face: with Vors 7 and Damm 8 it spans the
    // depths 7 to 15.
    DimensionLine(m, c, xm + m.EditWidthPosition, PlanDepthY(m, m.Vors), xm + m.EditWidthPosition,
                  PlanDepthY(m, m.Vors + m.Damm));

    const float bottom = static_cast<float>(m.ElevationBottom);
    if (returnLeft) {
        const float left = static_cast<float>(m.ElevationLeft);
        for (float z : {0.0f, m.Umbl})
            Line(c, left + 15, PlanDepthY(m, z), left + m.DrawingMargins[4] - 10, PlanDepthY(m, z));
        DimensionLine(m, c, left + 20, PlanDepthY(m, 0.0f), left + 20, PlanDepthY(m, m.Umbl));
        const float xv = FrontPixelX(m, m.Vorl);
        for (float x : {x0, xv})
            Line(c, x, bottom + 3, x, m.PlanInnerY - 5);
        DimensionLine(m, c, x0, bottom + 8, xv, bottom + 8);
    }
    if (returnRight) {
        const float xe = m.LoadBearingLeftX + m.ElementRightOffset * m.DrawScaleX;
        for (float z : {0.0f, m.Umbr})
            Line(c, xe + 10, PlanDepthY(m, z), xe + 46, PlanDepthY(m, z));
        DimensionLine(m, c, xe + 40, PlanDepthY(m, 0.0f), xe + 40, PlanDepthY(m, m.Umbr));
        const float xv = FrontPixelX(m, lr - m.Vorr);
        Line(c, xr, bottom + 3, xr, m.PlanInnerY - 5);
        Line(c, xv, bottom + 5, xv, m.PlanInnerY - 5);
        DimensionLine(m, c, xv, bottom + 8, xr, bottom + 8);
    }

    // pins
    const float symbolScale = std::min(m.DrawScaleX, m.PlanScale);
    const float pinWidth = m.LoadSymbolDims[0];   // the pin's circle diameter, cm
    const float pinAlong = m.LoadSymbolDims[2];   // its rectangle along the wall, cm
    const float pinAcross = m.LoadSymbolDims[3];  // and across it
    for (int row = 1; row <= RowCount(m.PinLoadCount); ++row) {
        c.Pen.color = clBlack;
        const float x = FrontPixelX(m, m.PinLoad[1][row]);
        const float y = m.PlanOuterY - m.Vors / 2 * m.PlanScale;
        const float a = pinAlong / 2 * symbolScale;
        const float b = pinAcross / 2 * symbolScale;
        c.Rectangle(Pixel(x - a), Pixel(y - b), Pixel(x + a), Pixel(y + b));
        c.Brush.color = clGray;
        // symbolScale, the smaller of the two scales, serves both directions, so the circle stays
        // round.
        const float radius = pinWidth / 2 * symbolScale;
        c.Ellipse(Pixel(x - radius), Pixel(y - radius), Pixel(x + radius), Pixel(y + radius));
        c.Brush.color = m.BackgroundPenColor;
        // The three values are judged together: a positive one among them gives an arrow above the
        // pin pointing up, a negative one an arrow below it pointing down, and 2, -1, 0 gives
        // both.
        const float f[3] = {m.PinLoad[3][row], m.PinLoad[4][row], m.PinLoad[5][row]};
        if (f[0] > 0 || f[1] > 0 || f[2] > 0)
            DrawLoadArrow(m, c, 2, 0, m.PlanScale, x, y - m.LoadSymbolSize * m.PlanScale);
        if (f[0] < 0 || f[1] < 0 || f[2] < 0)
            DrawLoadArrow(m, c, 2, 1, m.PlanScale, x, y);
    }

    // horizontal additional loads
    for (int row = 1; row <= RowCount(m.AddLoadHorCount); ++row) {
        c.Pen.color = clBlack;
        const float x = FrontPixelX(m, m.AddLoadHor[1][row]);
        const float y = m.PlanOuterY;
        // Seen from above, horizontal loads are the arrows: a negative one points down, away from
        // the wall, while 0 and positive ones point up towards the layer.
        DrawLoadArrow(m, c, 2, m.AddLoadHor[3][row] < 0 ? 1 : 0, m.PlanScale, x, y);
        c.Font.SetHeight(8);
        c.TextOut(Pixel(x + 6), Pixel(y + m.LoadSymbolSize / 2 * m.PlanScale - 8), "Zh" + std::to_string(row));
    }

    // vertical additional loads
    for (int row = 1; row <= RowCount(m.AddLoadVertCount); ++row) {
        c.Pen.color = clBlack;
        const float x = FrontPixelX(m, m.AddLoadVert[1][row]);
        // AddLoadVert[2] is a depth from the outer face, so 10 at a scale of 0.5 lies 5 pixels
        // above PlanOuterY.
        const float y = m.PlanOuterY - m.AddLoadVert[2][row] * m.PlanScale;
        const float outer = 1.5f * m.DimMarkSize * symbolScale;
        c.Ellipse(Pixel(x - outer), Pixel(y - outer), Pixel(x + outer), Pixel(y + outer));
        c.Brush.color = clRed;
        const float inner = 0.75f * m.DimMarkSize * symbolScale;
        c.Ellipse(Pixel(x - inner), Pixel(y - inner), Pixel(x + inner), Pixel(y + inner));
        c.Brush.color = m.BackgroundPenColor;
        c.Font.SetHeight(8);
        c.TextOut(Pixel(x + inner + 6), Pixel(y - 8), "Zv" + std::to_string(row));
    }
}
