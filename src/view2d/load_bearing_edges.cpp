/*
 * Draws the load-bearing layer's edges in the front view and then turns its corners into the shape
 * that the openings are cut against. The corners are copied from TSCornerCoords and drawn at their
 * incoming places; after that they are widened by the drawing margins and written back, along with
 * the outline arrays. Only then are the rectangular openings clipped and the outline list walked
 * with their notches. The order matters because the model's corners are both input and output: a
 * second run on its own result would widen them again where the wall runs on.
 */
#include "view2d/load_bearing_edges.h"

#include <algorithm>

#include "calc/geometry/rect_opening_clipping.h"
#include "view2d/drawing_pixels.h"
#include "view2d/outline_walk.h"

namespace {

// Holds the corners in the order bottom left, top left, ridge, top right, bottom right. As a copy,
// it keeps the incoming values while TSCornerCoords is overwritten.
struct Corners
{
    float x[5];
    float y[5];
};

Corners ReadCorners(const DesignModel& m)
{
    Corners k{};
    for (int i = 0; i < 5; ++i) {
        k.x[i] = m.TSCornerCoords[2 * i];
        k.y[i] = m.TSCornerCoords[2 * i + 1];
    }
    return k;
}

void SetPenDottedWhen(Canvas& c, bool dotted)
{
    c.Pen.style = dotted ? PenStyle::Dot : PenStyle::Solid;
}

// The edges while no corner return or parapet exposes the layer: a wall that runs on beyond the
// element on all sides.
void DrawCoveredLayer(const DesignModel& m, Canvas& c, float ridgeX)
{
    const float T = static_cast<float>(m.DrawingFrameTop + 3);
    const float L = static_cast<float>(m.ElevationLeft + 3);
    const float Rt = static_cast<float>(m.ElevationRight - 3);
    const float B = static_cast<float>(m.ElevationBottom);
    c.Pen.style = PenStyle::Solid;
    MoveToPixel(c, L, B);
    LineToPixel(c, L, T);
    // The ridge point lies level with both ends, so a covered gable shows only as a straight top
    // line.
    LineToPixel(c, ridgeX, T);
    LineToPixel(c, Rt, T);
    LineToPixel(c, Rt, B);
}

// One exposed end of the layer: the edge along the corner return, mirrored for the right end by
// the caller's values.
struct ExposedEnd
{
    float x;         // pixel x of the layer's edge
    float bottomY;   // model y of the bottom edge there
    float overhang;  // Ubli or Ubre
    float roofSlope; // s0 or s2 from the facing corner outwards
    float facingTop; // A or E
    float topStep;   // UbolTS or UborTS
    float layerTopY; // y1 or y3
    float facingEdgeX; // pixel x of the facing layer's edge
};

// Draws up the layer's edge, dotted where a positive overhang puts it behind the facing layer,
// then finishes the top by the sign of topStep: level with the facing layer, above it or below it.
// The pen can be left dotted, so the caller sets it back to solid.
void DrawExposedEnd(const DesignModel& m, Canvas& c, const ExposedEnd& e, float ridgePx, float ridgePy)
{
    const float T = static_cast<float>(m.DrawingFrameTop + 3);
    const float B = static_cast<float>(m.ElevationBottom);
    const bool parapet = m.AttikaPresent == 1;
    c.Pen.style = PenStyle::Solid;
    MoveToPixel(c, e.x, B);
    LineToPixel(c, e.x, FrontPixelY(m, e.bottomY));
    // The facing layer's top at this layer's edge: with an overhang of 10, a slope of 0.1 and a
    // facing top of 300, h is 301.
    const float h = e.overhang * e.roofSlope + e.facingTop;
    if (e.topStep == 0.0f) {
        SetPenDottedWhen(c, e.overhang > 0.0f);
        LineToPixel(c, e.x, FrontPixelY(m, h));
        c.Pen.style = PenStyle::Solid;
        if (parapet) {
            LineToPixel(c, ridgePx, ridgePy);
        } else {
            LineToPixel(c, e.x, T);
            LineToPixel(c, ridgePx, T);
        }
    } else if (e.topStep < 0.0f) {
        SetPenDottedWhen(c, e.overhang > 0.0f);
        LineToPixel(c, e.x, FrontPixelY(m, h));
        c.Pen.style = PenStyle::Solid;
        LineToPixel(c, e.x, FrontPixelY(m, e.layerTopY));
        LineToPixel(c, ridgePx, ridgePy);
    } else {
        // A positive step puts the layer's top below the facing layer's: with h at 301 and a step
        // of 20 it is at 281.
        const float top = h - e.topStep;
        if (e.overhang > 0.0f) {
            c.Pen.style = PenStyle::Dot;
            LineToPixel(c, e.x, FrontPixelY(m, top));
        } else {
            c.Pen.style = PenStyle::Solid;
            LineToPixel(c, e.x, FrontPixelY(m, top));
            LineToPixel(c, e.facingEdgeX, FrontPixelY(m, top + e.overhang * e.roofSlope));
        }
        c.Pen.style = PenStyle::Dot;
        LineToPixel(c, ridgePx, ridgePy);
    }
}

void TopStepDimension(const DesignModel& m, Canvas& c, float layerTopY, float facingTopY, float ex, float tickFrom,
                      float tickTo)
{
    const float ya = m.FrontBaseY - layerTopY * m.DrawScaleY;
    const float yb = m.FrontBaseY - facingTopY * m.DrawScaleY;
    for (float y : {ya, yb}) {
        MoveToPixel(c, ex + tickFrom, y);
        LineToPixel(c, ex + tickTo, y);
    }
    DimensionLine(m, c, ex, yb, ex, ya);
}

}  // namespace

void DrawLoadBearingEdges(DesignModel& m, Canvas& c)
{
    const Corners k = ReadCorners(m);
    const float* s = m.OutlineSlopes;
    const float A = m.DerivedOutlineCoords[3];
    const float E = m.DerivedOutlineCoords[7];
    const float ridgePx = FrontPixelX(m, k.x[2]);
    const float ridgePy = FrontPixelY(m, k.y[2]);
    const float T = static_cast<float>(m.DrawingFrameTop + 3);
    const float L = static_cast<float>(m.ElevationLeft + 3);
    const float Rt = static_cast<float>(m.ElevationRight - 3);
    const float B = static_cast<float>(m.ElevationBottom);
    const bool parapet = m.AttikaPresent == 1;
    // A corner return exposes the layer's end only when it is deeper than the facing layer and the
    // insulation together: with 7 + 8 cm, a return of 20 does and one of 15 does not.
    const bool leftExposed = m.CornerReturnLeft == 1.0f && m.Damm + m.Vors < m.Umbl;
    const bool rightExposed = m.CornerReturnRight == 1.0f && m.Damm + m.Vors < m.Umbr;

    if (!(leftExposed || rightExposed || parapet)) {
        DrawCoveredLayer(m, c, ridgePx);
    } else {
        if (m.CornerReturnLeft == 0.0f) {
            c.Pen.style = PenStyle::Solid;
            MoveToPixel(c, L, B);
            if (parapet) {
                // The margin outside the element, less the frame inset of 3 pixels, in cm. With a
                // margin of 63 pixels and a scale of 0.5 it is 120, so a slope of 0.02 puts the
                // frame end of the parapet 2.4 cm lower.
                const float run = SafeQuotient(static_cast<float>(m.DrawingMargins[0] - 3), m.DrawScaleX);
                LineToPixel(c, L, FrontPixelY(m, k.y[1] - run * s[4]));
                LineToPixel(c, m.LoadBearingLeftX, FrontPixelY(m, k.y[1]));
                SetPenDottedWhen(c, m.UbolTS > 0.0f);
                LineToPixel(c, ridgePx, ridgePy);
            } else {
                LineToPixel(c, L, T);
                LineToPixel(c, ridgePx, T);
            }
        }
        if (m.CornerReturnRight == 0.0f) {
            c.Pen.style = PenStyle::Solid;
            MoveToPixel(c, Rt, B);
            if (parapet) {
                const float run = SafeQuotient(static_cast<float>(m.ElevationRight - m.ElevationLeft - m.DrawingMargins[0]) -
                                                   m.Lges * m.DrawScaleX,
                                               m.DrawScaleX);
                LineToPixel(c, Rt, FrontPixelY(m, k.y[3] - run * s[6]));
                LineToPixel(c, FrontPixelX(m, m.Lges), FrontPixelY(m, k.y[3]));
                SetPenDottedWhen(c, m.UborTS > 0.0f);
                LineToPixel(c, ridgePx, ridgePy);
            } else {
                LineToPixel(c, Rt, T);
                LineToPixel(c, ridgePx, T);
            }
        }
        if (leftExposed) {
            DrawExposedEnd(m, c,
                           {m.LoadBearingLeftX, m.Ubli * s[1], m.Ubli, s[0], A, m.UbolTS, k.y[1], m.DrawOffsetX},
                           ridgePx, ridgePy);
        }
        if (rightExposed) {
            // The bottom edge is one line measured from the left end, so its height here uses Lges
            // - Ubre: 600 - 10 at a slope of 0.01 gives 5.9.
            DrawExposedEnd(m, c,
                           {FrontPixelX(m, k.x[3]), (m.Lges - m.Ubre) * s[1], m.Ubre, s[2], E, m.UborTS, k.y[3],
                            FrontPixelX(m, m.Lges)},
                           ridgePx, ridgePy);
        }
    }

    // The exposed ends and the parapet edges may leave the pen dotted; the dimensions need it
    // solid.
    c.Pen.style = PenStyle::Solid;
    if (m.GableInTS == 1.0f) {
        const float y = ridgePy - 20;
        for (float x : {m.LoadBearingLeftX, ridgePx}) {
            MoveToPixel(c, x, y - 6);
            LineToPixel(c, x, y + 15);
        }
        DimensionLine(m, c, m.LoadBearingLeftX, y, ridgePx, y);
    }

    if (parapet) {
        if (m.UbolTS != 0.0f) {
            const float ex = (m.Ubli < 0.0f ? m.DrawOffsetX : m.LoadBearingLeftX) + 40;
            TopStepDimension(m, c, k.y[1], A, ex, -25, 6);
        }
        if (m.UborTS != 0.0f) {
            const float ex = FrontPixelX(m, m.Ubre < 0.0f ? m.Lges : k.x[3]) - 25;
            TopStepDimension(m, c, k.y[3], E, ex, -6, 15);
        }
    }

    // The corners the rest of the program uses: the layer's extent widened by the drawing
    // margins, taken as centimetres, where the wall runs on beyond the element.
    const int32_t* margin = m.DrawingMargins;
    float hMax = std::max({k.y[1], k.y[2], k.y[3]});
    if (!parapet)
        hMax += margin[3];
    // Only a positive Ubur lowers the bottom: for a bottom corner at 0 and a margin of 40, an Ubur
    // of 15 gives -55 and one of -5 gives -40.
    const float depth = std::max(0.0f, m.Ubur);
    float qx[5];
    float qy[5];
    qx[0] = k.x[0] - margin[0];
    qy[0] = k.y[0] - margin[2] - depth;
    qx[1] = qx[0];
    qy[1] = k.y[0] + hMax + margin[3];
    qx[2] = k.x[2];
    qy[2] = qy[1];
    qx[3] = k.x[3] + margin[1];
    qy[3] = qy[1];
    qx[4] = qx[3];
    qy[4] = qy[0];
    // A corner return ends the layer there, so the margin added above is taken back on that side.
    if (m.CornerReturnLeft == 1.0f)
        qx[0] = qx[1] = k.x[0];
    if (m.CornerReturnRight == 1.0f)
        qx[3] = qx[4] = k.x[3];
    // Under a parapet the top is a real edge, so the incoming heights come back. Where there is no
    // return, the slope is carried on over the margin: from 300 to 299 for 50 cm at 0.02.
    if (parapet) {
        qy[1] = k.y[1];
        qy[2] = k.y[2];
        qy[3] = k.y[3];
        if (m.CornerReturnLeft != 1.0f)
            qy[1] = k.y[1] - margin[0] * s[4];
        if (m.CornerReturnRight != 1.0f)
            qy[3] = k.y[3] - margin[1] * s[6];
    }
    OutlineList list = LoadBearingOutlineList(m);
    list.Clear();
    m.TSOutlineCount = 5;
    for (int i = 0; i < 5; ++i) {
        list.Append(qx[i], qy[i]);
        m.TSCornerCoords[2 * i] = qx[i];
        m.TSCornerCoords[2 * i + 1] = qy[i];
        m.TSOutlineX[i + 1] = qx[i];
        m.TSOutlineY[i + 1] = qy[i];
    }

    ClipRectOpeningsToLoadBearingLayer(m);
    // With openings the plain five-corner list gives way to a walked one; it has to be emptied
    // first because the walk appends.
    if (m.RectOpeningCount > 0) {
        list.Clear();
        BuildLoadBearingOutline(m, c);
    }
}

// Hands the rewritten corners, the cut counters and the openings' records to WalkLayerOutline. The
// caller must have clipped the openings and emptied the list beforehand.
void BuildLoadBearingOutline(DesignModel& m, Canvas&)
{
    const float* q = m.TSCornerCoords;
    WalkedLayer l{};
    l.leftX = q[0];
    l.bottomLeftY = q[1];
    l.topLeftY = q[3];
    l.ridgeX = q[4];
    l.ridgeY = q[5];
    l.rightX = q[6];
    l.topRightY = q[7];
    l.bottomRightY = q[9];
    // The widened bottom is level, since both bottom corners get the same y, so the right corner
    // and the bottom edge's end share one height.
    l.bottomCornerY = q[9];
    l.leftSlope = m.OutlineSlopes[4];
    l.rightFall = m.OutlineSlopes[6];
    l.gable = m.GableInTS == 1.0f;
    l.leftCount = m.RectCutCountLoadBearingLeft;
    l.topLeftCount = m.RectCutCountLoadBearingTopLeft;
    l.topRightCount = m.RectCutCountLoadBearingTopRight;
    l.rightCount = m.RectCutCountLoadBearingRight;
    l.bottomCount = m.RectCutCountLoadBearingBottom;
    l.recordX = RectOpeningLoadBearingX(m);
    l.recordY = RectOpeningLoadBearingY(m);
    l.marks = RectOpeningLoadBearingDimMark(m);
    l.inLayer = m.RectOpeningInLoadBearing;
    l.everyNotchOpen = true;
    l.bottomNotchAtPoint5 = false;
    OutlineList list = LoadBearingOutlineList(m);
    WalkLayerOutline(m, l, list);
}
