/*
 * Draws the openings and reinforcements of the front view, working in model coordinates that
 * MoveTo and LineTo turn into pixels. Each item first gets its pen through ApplyItemStyle, and the
 * pen stays as set until the next change, so the order of the calls decides how a line looks.
 * Drawing also changes the model: reveal quadrilaterals go into the surround list and
 * reinforcement corners are stored. The facing-layer corners and side marks of rectangular
 * openings are just read here, so they have to be filled beforehand.
 */
#include "view2d/item_drawers.h"

#include <algorithm>
#include <vector>

#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "view2d/drawing_pixels.h"

namespace {

// Both branches set style and width, so nothing of the previous item's pen carries over.
void ApplyItemStyle(const DesignModel& m, Canvas& c, TColor colour, float behindFace)
{
    c.Pen.color = colour;
    if (behindFace > 0.0f) {
        c.Pen.style = PenStyle::Dash;
        c.Pen.width = m.ItemPenWidth;
    } else {
        c.Pen.style = PenStyle::Solid;
        c.Pen.width = m.ItemPenWidth + 1;
    }
}

void MoveTo(const DesignModel& m, Canvas& c, float x, float y)
{
    MoveToPixel(c, FrontPixelX(m, x), FrontPixelY(m, y));
}

void LineTo(const DesignModel& m, Canvas& c, float x, float y)
{
    LineToPixel(c, FrontPixelX(m, x), FrontPixelY(m, y));
}

void Line(const DesignModel& m, Canvas& c, float x1, float y1, float x2, float y2)
{
    MoveTo(m, c, x1, y1);
    LineTo(m, c, x2, y2);
}

// Items sit in slots counted from 1, so a loop from 1 to this value ends at slot kMaxItems at the
// latest, and a negative count draws nothing.
int ItemCount(int32_t count)
{
    return std::clamp(count, 0, kMaxItems);
}

// The pieces of an item inside the outline in use, each closed: what the calculation takes.
void DrawPieces(const DesignModel& m, Canvas& c, const PolygonPointList& item)
{
    for (const PolygonPointList& piece : ItemPiecesInOutline(m, item)) {
        MoveTo(m, c, piece.front().X, piece.front().Y);
        for (std::size_t k = 1; k < piece.size(); ++k)
            LineTo(m, c, piece[k].X, piece[k].Y);
        LineTo(m, c, piece.front().X, piece.front().Y);
    }
}

// The reveal of one rectangular opening: a dotted line Felb beside each side that is not on the
// layer's edge, and its quadrilateral in the surround list.
void DrawReveal(DesignModel& m, Canvas& c, int i)
{
    // Corners 0 to 5 run up the left side, across the top and down the right side. Side j joins
    // corner j-1 to corner j, and side 6 closes from 5 to 0. Sides 2 and 3 form the top, 5 and 6
    // the bottom, so either can have a bend.
    const float* x = RectOpeningFacingX(m)[i];
    const float* y = RectOpeningFacingY(m)[i];
    const float* mark = RectOpeningFacingDimMark(m)[i];
    auto on = [&](int j) { return mark[j] != kDimensionLeftOut; };
    const float b = m.Felb;
    const bool bottom = m.DetailBottom == 1.0f;
    auto quad = [&](float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
        const float qx[4] = {x0, x1, x2, x3};
        const float qy[4] = {y0, y1, y2, y3};
        AppendSurroundSegment(m, -i, qx, qy);
    };

    if (on(1) && y[0] != y[1]) {
        // Without a bottom reveal, a short stroke at the foot joins the dotted line to the
        // opening's corner.
        if (on(6) && !bottom)
            Line(m, c, x[0], y[0], x[0] - b, y[0]);
        // The left line grows by Felb at each end that meets another reveal. With Felb 4,
        // DetailBottom 1, sides 2 and 6 present and a side from (100, 50) to (100, 150), it runs
        // from (96, 46) to (96, 154).
        const float d0 = on(6) && bottom ? -b : 0.0f;
        const float d1 = on(2) ? b : 0.0f;
        Line(m, c, x[0] - b, y[0] + d0, x[1] - b, y[1] + d1);
        quad(x[0], y[0] + d0, x[0] - b, y[0] + d0, x[1] - b, y[1] + d1, x[1], y[1] + d1);
    }
    const float e = on(1) ? -b : 0.0f;
    if (on(2) && x[1] != x[2]) {
        Line(m, c, x[1] + e, y[1] + b, x[2], y[2] + b);
        // The line reaches over the corner, but the quadrilateral stops at the opening's width
        // because the corner square belongs to the left one.
        quad(x[1], y[1], x[1], y[1] + b, x[2], y[2] + b, x[2], y[2]);
    }
    if (on(3) && x[2] != x[3]) {
        const float f = on(4) ? b : 0.0f;
        Line(m, c, x[2] + e, y[2] + b, x[3] + f, y[3] + b);
        quad(x[2], y[2], x[2], y[2] + b, x[3], y[3] + b, x[3], y[3]);
    }
    if (on(4) && y[3] != y[4]) {
        if (on(6) && !bottom)
            Line(m, c, x[4], y[4], x[4] + b, y[4]);
        const float g = on(3) ? b : 0.0f;
        const float h = on(5) && bottom ? -b : 0.0f;
        Line(m, c, x[3] + b, y[3] + g, x[4] + b, y[4] + h);
        quad(x[3], y[3] + g, x[3] + b, y[3] + g, x[4] + b, y[4] + h, x[4], y[4] + h);
    }
    if (!bottom)
        return;
    if (on(5) && x[4] != x[5]) {
        const float f = on(4) ? b : 0.0f;
        Line(m, c, x[4] + f, y[4] - b, x[5] + e, y[5] - b);
        quad(x[4], y[4], x[4], y[4] - b, x[5], y[5] - b, x[5], y[5]);
    }
    if (on(6) && x[5] != x[0]) {
        Line(m, c, x[5], y[5] - b, x[0] + e, y[0] - b);
        quad(x[5], y[5], x[5], y[5] - b, x[0], y[0] - b, x[0], y[0]);
    }
}

}  // namespace

void DrawRectOpenings(DesignModel& m, Canvas& c)
{
    const int count = ItemCount(m.RectOpeningCount);
    for (int i = 1; i <= count; ++i) {
        if (m.RectOpeningInFacing[i] != 1)
            continue;
        const float* x = RectOpeningFacingX(m)[i];
        const float* y = RectOpeningFacingY(m)[i];
        const float* mark = RectOpeningFacingDimMark(m)[i];
        ApplyItemStyle(m, c, m.OpeningColour[i], m.ALage[i]);
        if (m.PolygonOutlineMode == 1) {
            // a free outline cuts the rectangle as entered
            const float right = m.AX[i] + m.AL[i];
            const float top = m.AY[i] + m.AH[i];
            DrawPieces(m, c, {PointAt(m.AX[i], m.AY[i]), PointAt(right, m.AY[i]), PointAt(right, top),
                              PointAt(m.AX[i], top)});
            continue;
        }
        // A left-out side moves the pen without drawing, so the next side still starts at its own
        // corner.
        MoveTo(m, c, x[0], y[0]);
        for (int j = 1; j <= 5; ++j) {
            if (mark[j] == kDimensionLeftOut)
                MoveTo(m, c, x[j], y[j]);
            else
                LineTo(m, c, x[j], y[j]);
        }
        if (mark[6] != kDimensionLeftOut)
            LineTo(m, c, x[0], y[0]);
    }

    // The reveals keep the colour of the last outline drawn.
    for (int i = 1; i <= count; ++i)
        RemoveSurroundSegments(m, -i);
    // The old quadrilaterals are already removed here, so a Fell of 0 also clears the reveals of
    // an earlier drawing.
    if (m.Fell == 0.0f)
        return;
    c.Pen.width = m.ItemPenWidth;
    c.Pen.style = PenStyle::Dot;
    for (int i = 1; i <= count; ++i)
        DrawReveal(m, c, i);
}

void DrawRoundOpenings(DesignModel& m, Canvas& c)
{
    const int count = ItemCount(m.RoundOpeningCount);
    for (int i = 1; i <= count; ++i) {
        if (m.RoundOpeningInFacing[i] != 1)
            continue;
        ApplyItemStyle(m, c, m.OpeningColour[i], m.ARLage[i]);
        for (const PolygonPointList& piece : RoundOpeningFacingPieces(m, i)) {
            MoveTo(m, c, piece.front().X, piece.front().Y);
            for (std::size_t k = 1; k < piece.size(); ++k)
                LineTo(m, c, piece[k].X, piece[k].Y);
            LineTo(m, c, piece.front().X, piece.front().Y);
        }
    }
}

void DrawPolygonOpenings(DesignModel& m, Canvas& c)
{
    if (m.RectOpeningCount == 0 && m.RoundOpeningCount == 0) {
        c.Pen.color = m.OpeningColour[1];
        const int r = m.DimMarkSize;
        c.Ellipse(Pixel(m.DrawOffsetX - r), Pixel(m.DrawOffsetY - r), Pixel(m.DrawOffsetX + 2 * r),
                  Pixel(m.DrawOffsetY + 2 * r));
    }
    const int count = ItemCount(m.PolygonOpeningCount);
    for (int i = 1; i <= count; ++i) {
        ApplyItemStyle(m, c, m.OpeningColour[i], m.APLage[i]);
        const int points = std::clamp(m.PolygonPointCount[i], 0, kPolygonPointSlots - 1);
        PolygonPointList polygon;
        // The stored points are offsets from APX and APY: an APX of 100 and a PolygonPointX of 20
        // give X 120.
        for (int j = 1; j <= points; ++j)
            polygon.push_back(PointAt(m.APX[i] + m.PolygonPointX[i][j], m.APY[i] + m.PolygonPointY[i][j]));
        DrawPieces(m, c, polygon);
    }
}

void DrawReinforcements(DesignModel& m, Canvas& c)
{
    const int count = ItemCount(m.ReinforcementCount);
    for (int i = 1; i <= count; ++i) {
        ApplyItemStyle(m, c, m.ReinforcementColour[i], m.VerLage[i]);
        // Index 0 is a filler so that k matches the corner number, clockwise from the bottom left.
        // VerX 50, VerY 20, VerL 100 and VerH 40 give (50, 20), (50, 60), (150, 60) and (150, 20).
        const float x[5] = {0.0f, m.VerX[i], m.VerX[i], m.VerX[i] + m.VerL[i], m.VerX[i] + m.VerL[i]};
        const float y[5] = {0.0f, m.VerY[i], m.VerY[i] + m.VerH[i], m.VerY[i] + m.VerH[i], m.VerY[i]};
        DrawPieces(m, c, {PointAt(x[1], y[1]), PointAt(x[2], y[2]), PointAt(x[3], y[3]), PointAt(x[4], y[4])});
        // The full rectangle is stored, even where the outline lets DrawPieces draw just a part of
        // it.
        for (int k = 1; k <= 4; ++k) {
            m.ReinforcementCornerX[i][k] = x[k];
            m.ReinforcementCornerY[i][k] = y[k];
        }
    }
}
