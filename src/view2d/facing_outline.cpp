/*
 * Builds and draws the facing layer of the front view together with its dimension lines. For the
 * standard outline, FacingWalkedLayer gathers corners, slopes and cut counts from the model, and
 * BuildFacingOutline lets the outline walk turn them into a point list that DrawFacingOutline
 * strokes later in the same pass. An outline polygon bypasses that list, and DrawPolygonOutline
 * strokes the part outlines instead. Positions rely on the scales and origins set by
 * ComputeFrontViewTransform, which therefore has to run first.
 */
#include "view2d/facing_outline.h"

#include <algorithm>

#include "calc/geometry/rect_opening_clipping.h"
#include "model/drawing_surface.h"
#include "platform/core/number_text.h"
#include "view2d/drawing_pixels.h"
#include "view2d/pending_drawers.h"
#include "view2d/outline_walk.h"

// Coordinates are in cm from the layer's lower left corner, with y upwards. Fields not assigned
// here keep their initial values.
WalkedLayer FacingWalkedLayer(DesignModel& m)
{
    WalkedLayer l{};
    l.leftX = 0.0f;
    l.bottomLeftY = 0.0f;
    l.topLeftY = m.DerivedOutlineCoords[3];
    l.ridgeX = m.Fiabv;
    l.ridgeY = m.DerivedOutlineCoords[3] + m.Ubom;
    l.rightX = m.Lges;
    l.topRightY = m.DerivedOutlineCoords[7];
    // A positive Ubur puts the right corner below the left one: 20 gives -20.
    l.bottomRightY = -m.Ubur;
    l.bottomCornerY = m.Lges * m.OutlineSlopes[1];
    l.leftSlope = m.OutlineSlopes[0];
    l.rightFall = m.OutlineSlopes[2];
    l.gable = m.GableInVS == 1.0f;
    l.leftCount = m.RectCutCountFacingLeft;
    l.topLeftCount = m.RectCutCountFacingTopLeft;
    l.topRightCount = m.RectCutCountFacingTopRight;
    l.rightCount = m.RectCutCountFacingRight;
    l.bottomCount = m.RectCutCountFacingBottom;
    l.recordX = RectOpeningFacingX(m);
    l.recordY = RectOpeningFacingY(m);
    l.marks = RectOpeningFacingDimMark(m);
    l.inLayer = m.RectOpeningInFacing;
    l.everyNotchOpen = false;
    l.bottomNotchAtPoint5 = m.Ubur > 0.0f;
    return l;
}

// The canvas is unnamed because nothing is drawn here.
void BuildFacingOutline(DesignModel& m, Canvas&)
{
    OutlineList list = FacingOutlineList(m);
    WalkLayerOutline(m, FacingWalkedLayer(m), list);
}

namespace {

void ExtensionLine(Canvas& c, double x1, double y1, double x2, double y2)
{
    MoveToPixel(c, x1, y1);
    LineToPixel(c, x2, y2);
}

// The top edge of the facing layer at x.
float FacingTopAt(const DesignModel& m, float x)
{
    // Right of the ridge the height is counted back from the right end: with 250 there, a length
    // of 400 and a fall of 0.5, x = 300 gives 250 + 100 * 0.5 = 300. The ridge itself, and a top
    // without a gable, use the left slope.
    if (m.GableInVS == 1.0f && x > m.Fiabv)
        return m.DerivedOutlineCoords[7] + (m.Lges - x) * m.OutlineSlopes[2];
    return x * m.OutlineSlopes[0] + m.DerivedOutlineCoords[3];
}

}  // namespace

void DrawFacingOutline(DesignModel& m, Canvas& c)
{
    // Points count from 1, and the clamp keeps the loop within the list's capacity.
    const int count = std::clamp(m.VSDrawnOutlineCount, 0, OutlineList::kMaxPoints);
    if (count > 0) {
        MoveToPixel(c, FrontPixelX(m, m.VSDrawnOutlineX[1]), FrontPixelY(m, m.VSDrawnOutlineY[1]));
        for (int k = 2; k <= count; ++k) {
            const float x = FrontPixelX(m, m.VSDrawnOutlineX[k]);
            const float y = FrontPixelY(m, m.VSDrawnOutlineY[k]);
            // The mark at k concerns the stroke arriving at k, unlike EdgePiecePenUp, where it
            // concerns the side leaving the point. No closing stroke follows the loop, so a closed
            // outline needs its first point again at the end.
            if (m.VSDrawnOutlinePenUp[k] == -1.0f)
                MoveToPixel(c, x, y);
            else
                LineToPixel(c, x, y);
        }
    }

    if (m.CornerPlateOn == 1) {
        // EckAbst counts from the end that carries the plate: 60 on a length of 400 cuts at 60 or
        // at 340.
        const float x = m.CornerPlateLeft == 1 ? m.EckAbst : m.Lges - m.EckAbst;
        c.Pen.style = PenStyle::DashDot;
        MoveToPixel(c, FrontPixelX(m, x), FrontPixelY(m, x * m.OutlineSlopes[1]));
        LineToPixel(c, FrontPixelX(m, x), FrontPixelY(m, FacingTopAt(m, x)));
        // The dimension lines below rely on a solid pen.
        c.Pen.style = PenStyle::Solid;
    }

    c.Pen.color = clBlack;
    const float A = m.DerivedOutlineCoords[3];
    const float E = m.DerivedOutlineCoords[7];
    const float bottom = static_cast<float>(m.ElevationBottom);
    const float left = static_cast<float>(m.ElevationLeft);
    const float x0 = FrontPixelX(m, 0.0f);
    const float xr = FrontPixelX(m, m.Lges);

    // overall length
    for (float x : {x0, xr})
        ExtensionLine(c, x, bottom - 5, x, bottom - m.DrawingMargins[2] + 10);
    DimensionLine(m, c, x0, bottom - 10, xr, bottom - 10);

    // left height
    for (float y : {FrontPixelY(m, 0.0f), FrontPixelY(m, A)})
        ExtensionLine(c, left + 15, y, left + m.DrawingMargins[0] - 10, y);
    DimensionLine(m, c, left + 20, FrontPixelY(m, 0.0f), left + 20, FrontPixelY(m, A));

    // right height
    for (float y : {FrontPixelY(m, -m.Ubur), FrontPixelY(m, E)})
        ExtensionLine(c, xr + 10, y, xr + 56, y);
    DimensionLine(m, c, xr + 50, FrontPixelY(m, -m.Ubur), xr + 50, FrontPixelY(m, E));

    if (m.GableInVS == 1.0f) {
        // The line sits above the element with room for an edit field between them. With the base
        // at 500, a height of 300 at scale 1.5 and an EditHeight of 20, y is 500 - 450 - 20 - 8 =
        // 22, and the extension lines end at 47, just above the element's top at 50.
        const float y = m.FrontBaseY - m.ElementHeight * m.DrawScaleY - m.EditHeight - 8;
        const float xg = FrontPixelX(m, m.Fiabv);
        for (float x : {x0, xg})
            ExtensionLine(c, x, y - 5, x, y + m.EditHeight + 5);
        DimensionLine(m, c, x0, y, xg, y);
    }

    // Either sign of Ubor is dimensioned. At 30 px from the edge the line stays inside the overall
    // height's line at 50 px.
    if (m.Ubor != 0.0f) {
        for (float y : {FrontPixelY(m, E), FrontPixelY(m, A)})
            ExtensionLine(c, xr + 5, y, xr + 36, y);
        DimensionLine(m, c, xr + 30, FrontPixelY(m, E), xr + 30, FrontPixelY(m, A));
    }

    // Half the left height, moved down by half an edit field and 3 px.
    const float overhangY = FrontPixelY(m, A / 2.0f) + m.EditHeight / 2 + 3;
    if (m.CornerReturnLeft == 1.0f) {
        for (float x : {m.LoadBearingLeftX, x0})
            ExtensionLine(c, x, overhangY - 5, x, overhangY + 10);
        DimensionLine(m, c, m.LoadBearingLeftX, overhangY, x0, overhangY);
    }
    if (m.CornerReturnRight == 1.0f) {
        // Both ends are measured from the load-bearing layer's left edge: starting at 100 with a
        // length of 400, Ubre 15 and scale 2, they are 900 and 930.
        const float xa = m.LoadBearingLeftX + m.LengthBetweenOverhangs * m.DrawScaleX;
        const float xb = m.LoadBearingLeftX + (m.LengthBetweenOverhangs + m.Ubre) * m.DrawScaleX;
        for (float x : {xa, xb})
            ExtensionLine(c, x, overhangY - 5, x, overhangY + 10);
        DimensionLine(m, c, xa, overhangY, xb, overhangY);
    }

    if (m.Ubur != 0.0f) {
        for (float y : {FrontPixelY(m, 0.0f), FrontPixelY(m, -m.Ubur)})
            ExtensionLine(c, xr + 5, y, xr + 36, y);
        DimensionLine(m, c, xr + 30, FrontPixelY(m, 0.0f), xr + 30, FrontPixelY(m, -m.Ubur));
    }

    DrawLoadSymbols(m, c);
}

namespace {

// The fraction is cut off, so 2.9 still means Dash; codes outside 2 to 4 give a solid line.
PenStyle StyleOfCode(float code)
{
    switch (static_cast<int>(code)) {
    case 2: return PenStyle::Dash;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    default: return PenStyle::Solid;
    }
}

}  // namespace

void DrawPolygonOutline(DesignModel& m, Canvas& c)
{
    c.Pen.width = 1;
    c.Pen.style = PenStyle::DashDot;
    c.Pen.color = m.FacingLayerPenColor;
    c.Brush.color = m.BackgroundPenColor;
    c.Font.SetHeight(13);

    // centre of gravity: a cross with arms of 20 cm
    constexpr float kArm = 20.0f;
    const float cx = m.CentroidX;
    const float cy = m.CentroidY;
    // The arms are equal in cm but not always in pixels: scales of 1.8 and 1.5 give 36 px across
    // and 30 px up.
    MoveToPixel(c, FrontPixelX(m, cx), FrontPixelY(m, cy + kArm));
    LineToPixel(c, FrontPixelX(m, cx), FrontPixelY(m, cy - kArm));
    MoveToPixel(c, FrontPixelX(m, cx - kArm), FrontPixelY(m, cy));
    LineToPixel(c, FrontPixelX(m, cx + kArm), FrontPixelY(m, cy));

    c.Pen.style = PenStyle::Solid;
    const float left = static_cast<float>(m.ElevationLeft);
    const float bottom = static_cast<float>(m.ElevationBottom);
    const float* box = m.PolygonBoundingBox;

    // height, its text turned to read upwards left of the line
    for (float y : {FrontPixelY(m, 0.0f), FrontPixelY(m, box[3])})
        ExtensionLine(c, left + 15, y, left + m.DrawingMargins[0] - 10, y);
    DimensionLine(m, c, left + 20, FrontPixelY(m, 0.0f), left + 20, FrontPixelY(m, box[3]));
    const std::string heightText = FormatFixed(box[3] - box[1], m.NumberPrecision + 1, m.NumberDigits);
    // Measured before the font is turned: the text's height then counts sideways and its width up
    // the page.
    const int heightTextHeight = c.TextHeight(heightText);
    const int heightTextWidth = c.TextWidth(heightText);
    CreateRotatedFont(m, c.Font.Height(), c, 899.0f);
    // Text reading upwards starts at its lower end, hence half its width below the middle: a width
    // of 40 around row 200 starts at 220.
    c.TextOut(Pixel(left + 20 - 4 - heightTextHeight),
              Pixel(FrontPixelY(m, (box[1] + box[3]) / 2.0f) + heightTextWidth / 2.0f), heightText);

    // width
    for (float x : {FrontPixelX(m, 0.0f), FrontPixelX(m, box[2])})
        ExtensionLine(c, x, bottom - 5, x, bottom - m.DrawingMargins[2] + 10);
    DimensionLine(m, c, FrontPixelX(m, 0.0f), bottom - 10, FrontPixelX(m, box[2]), bottom - 10);
    const std::string widthText = FormatFixed(box[2] - box[0], m.NumberPrecision + 1, m.NumberDigits);
    // The upright font must be back before the width text is measured and written.
    CreateRotatedFont(m, c.Font.Height(), c, 0.0f);
    const int widthTextHeight = c.TextHeight(widthText);
    const int widthTextWidth = c.TextWidth(widthText);
    c.TextOut(Pixel(FrontPixelX(m, (box[0] + box[2]) / 2.0f) - widthTextWidth / 2.0f),
              Pixel(bottom - 10 - widthTextHeight - 4), widthText);

    c.Brush.color = 0x00EBE3E3;
    c.Pen.color = clBlack;
    c.Pen.width = 1;
    c.Font.SetHeight(13);
    c.Pen.width = m.FacingLayerPenWidth;

    const int parts = std::clamp(m.PartCount, 0, std::min(kElementPartSlots, static_cast<int>(m.PartOutlines.size())));
    for (int p = 0; p < parts; ++p) {
        const PolygonPointList& outline = m.PartOutlines[p];
        const int points = std::clamp(m.PartOutlinePointCount[p], 0, static_cast<int>(outline.size()));
        // An empty part has no first point to move to.
        if (points == 0)
            continue;
        MoveToPixel(c, FrontPixelX(m, outline[0].X), FrontPixelY(m, outline[0].Y));
        for (int k = 1; k < points; ++k) {
            // A point's Spare1 holds the style of the side leaving it, so the side to k takes its
            // style from k - 1 and the closing side from the last point.
            c.Pen.style = StyleOfCode(outline[k - 1].Spare1);
            c.Pen.color = m.FacingLayerPenColor;
            LineToPixel(c, FrontPixelX(m, outline[k].X), FrontPixelY(m, outline[k].Y));
        }
        c.Pen.style = StyleOfCode(outline[points - 1].Spare1);
        LineToPixel(c, FrontPixelX(m, outline[0].X), FrontPixelY(m, outline[0].Y));
    }

    DrawLoadSymbols(m, c);
}
