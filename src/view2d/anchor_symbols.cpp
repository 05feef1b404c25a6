/*
 * Draws the anchors and fixings of a wall element as line symbols, taking sizes in centimetres
 * from the model's tables and multiplying them by the drawing scales. Two entry points compute
 * positions into the shared model first and then draw from them: one covers the VX anchors with
 * their fixings in the front view and then the side sections, the other the parapet anchors. The
 * symbol helpers take a reference point already in pixels, where a smaller Y is higher on the
 * screen. They share one canvas pen, so a symbol that switches to a dashed style goes back to
 * solid before it ends.
 */
#include "view2d/anchor_symbols.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/anchor_placement.h"
#include "view2d/anchor_sections.h"
#include "view2d/drawing_pixels.h"

namespace {

// Sets all three pen properties, so a symbol does not depend on what the previous one left behind.
void AnchorPen(const DesignModel& m, Canvas& c, int width)
{
    c.Pen.color = m.AnchorDetailPenColor;
    c.Pen.width = width;
    c.Pen.style = PenStyle::Solid;
}

// The size tables are read from entry 1, so an unset or damaged index still picks a usable row:
// with last = 5, an index of 0 gives 1 and 9 gives 5.
int TableIndex(int32_t index, int last)
{
    return std::clamp(index, 1, last);
}

// Centre crosses: dash-dotted at large scales, dotted at small ones.
void CrossStyle(const DesignModel& m, Canvas& c)
{
    // One axis above 2 is enough for the dash-dotted style.
    c.Pen.style = m.DrawScaleX > 2.0f || m.DrawScaleY > 2.0f ? PenStyle::DashDot : PenStyle::Dot;
}

constexpr int kExtraReinforcementLeft = 7;   // "ZusBewZusLi"
constexpr int kExtraReinforcementRight = 9;  // "ZusBewZusRe"

// Side 1 reads the left values, any other side the right ones. The caller passes the Y of a point
// P cm below the anchor's stored height, so Y - P * sy leads back up to that height.
void DrawVXAnchorFront(const DesignModel& m, Canvas& c, int side, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    const int type = TableIndex(m.VXTypeUsed, 5);
    const float P = m.VXBracketConstA[type];
    const float B = m.VXBracketConstB[type];
    const float D = m.StirrupDiameter[type];
    const float L = m.StirrupLength[type];
    const float hx = side == 1 ? m.PlacedHxLi : m.PlacedHxRe;
    const float br = side == 1 ? m.VXLiY : m.VXReY;

    PixelBox(c, X - 5.1f * sx, Y - P * sy, X + 5.1f * sx, Y + 3 * sy);
    for (float sign : {-1.0f, 1.0f}) {
        const float xc = X + sign * 4.1f * sx;
        PixelLine(c, xc, Y - 2 * sy, xc, Y + 12.6f * sy);
    }
    for (float sign : {-1.0f, 1.0f}) {
        const float xc = X + sign * 4.1f * sx;
        const float r = 0.2f * D * sx;
        // The stirrup's apex lies 2 * sx pixels above the leg's lower end. Radius and offset both
        // use the horizontal scale, which keeps the bend circular when the two scales differ.
        const float top = Y + 12.6f * sy - 2 * sx;
        // The upper half circle is centred one radius below the apex. Its ends are where the two
        // straight stirrup legs begin, and L counts from the apex, not from those ends.
        DrawArcPolyline(c, xc, top + r, r, 0.0f, 180.0f, 6.0f);
        PixelLine(c, xc - r, top + r, xc - r, top + L * sy);
        PixelLine(c, xc + r, top + r, xc + r, top + L * sy);
    }
    const int extra = side == 1 ? kExtraReinforcementLeft : kExtraReinforcementRight;
    if (m.MountingParts[extra].EBT3 != 0) {
        // The extra bars reach s cm above the bracket's top: a quarter of their length, or less
        // where br leaves less. With a length of 60 and br - AnchorDetailOffsetY = 10, s is 10, so
        // 10 cm stand above that level and 50 below.
        const float s = std::min(m.TypeEPartLength / 4, br - m.AnchorDetailOffsetY);
        for (float sign : {-1.0f, 1.0f}) {
            const float xe = X + sign * m.AnchorDetailLengthB / 2 * sx;
            PixelLine(c, xe, Y - (P + s) * sy, xe, Y - (P + s - m.TypeEPartLength) * sy);
        }
    }
    PixelLine(c, X - 5.1f * sx, Y, X + 5.1f * sx, Y);
    // T is the upper reference height, P + B + hx above Y. The rod ends P / 2 below it, and the
    // upper part is built around it.
    const float T = Y - (P + B + hx) * sy;
    PixelLine(c, X, Y + 2 * sy, X, T + P / 2 * sy);

    const float base = T + 6 * sy;
    const bool parapet = m.AttikaPresent == 1;
    // The upper part starts 6 cm below T. Type 1 is a closed triangle with its tip 2 cm above T
    // and is drawn only without a parapet; types 2 and 3 are two flared legs, which with a parapet
    // bend outward at T instead of running on to 2 cm above it.
    if (m.ObTeilTyp1 == 1 && !parapet) {
        PixelPath(c, {{X - 5.1f * sx, base}, {X + 5.1f * sx, base}, {X, T - 2 * sy}, {X - 5.1f * sx, base}});
    } else if (m.ObTeilTyp1 == 2 || m.ObTeilTyp1 == 3) {
        PixelLine(c, X - 5.1f * sx, base, X + 5.1f * sx, base);
        for (float sign : {-1.0f, 1.0f}) {
            if (parapet)
                PixelPath(c, {{X + sign * 5.1f * sx, base}, {X + sign * 6.375f * sx, T}, {X + sign * 8.925f * sx, T}});
            else
                PixelLine(c, X + sign * 5.1f * sx, base, X + sign * 7.65f * sx, T - 2 * sy);
        }
    }
}

// The outline starts and ends at the middle of one edge, so it closes. The factor v mirrors every
// vertical offset, which lets one set of formulas serve both levels.
void DrawTensionPlateFront(const DesignModel& m, Canvas& c, int level, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float f = m.AnchorSymbolDims[1] * m.DrawScaleX;
    const float h = m.AnchorSymbolDims[2] * m.DrawScaleY;
    const float w = m.AnchorSymbolDims[4] / 2 * m.DrawScaleX;
    // The lower plate hangs down, the upper one stands up.
    const float v = level == 1 ? 1.0f : -1.0f;
    PixelPath(c, {{X, Y - v * f}, {X - w, Y - v * f}, {X - w, Y + v * h}, {X + w, Y + v * h}, {X + w, Y - v * f}, {X, Y - v * f}});
    PixelBox(c, X - f, Y + v * (h / 2 - f), X + f, Y + v * (h / 2 + 3 * f));
    // The centre lies 1.5 f beyond h / 2 and the radius is 1.5 f, so the circle just touches the
    // far edge of the box, which ends at h / 2 + 3 f.
    PixelCircle(c, X, Y + v * (h / 2 + 1.5f * f), 1.5f * f);
}

void DrawSupportFixingFront(const DesignModel& m, Canvas& c, int level, int position, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float sx = m.DrawScaleX;
    PixelCircle(c, X, Y, 0.625f * m.AnchorSymbolDims[0] * sx);
    PixelCircle(c, X, Y, 0.625f * m.BoltDiameter[TableIndex(m.BoltSizeIndex, 3)] * sx);
    CrossStyle(m, c);
    const float arm = 1.25f * m.AnchorSymbolDims[0] * sx;
    PixelLine(c, X - arm, Y, X + arm, Y);
    PixelLine(c, X, Y - arm, X, Y + arm);
    c.Pen.style = PenStyle::Solid;
    // The position indexes the force flags in the same order as the fixing types: 0 middle, 1
    // left, 2 right. A flag of 1 adds the tension plate.
    const int32_t* negative = level == 1 ? m.NegativeForceUn : m.NegativeForceOb;
    if (negative[position] == 1)
        DrawTensionPlateFront(m, c, level, X, Y);
}

void DrawUpperPinFront(const DesignModel& m, Canvas& c, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    PixelBox(c, X - 2 * sx, Y - 7.5f * sy, X + 2 * sx, Y + 7.5f * sy);
    PixelLine(c, X - sx, Y - 7.5f * sy, X - sx, Y + 7.5f * sy);
    PixelLine(c, X + sx, Y - 7.5f * sy, X + sx, Y + 7.5f * sy);
    CrossStyle(m, c);
    // The cross extends a quarter beyond the pin's half sizes: 2.5 against 2 across and 9.375
    // against 7.5 along.
    PixelLine(c, X - 2.5f * sx, Y, X + 2.5f * sx, Y);
    PixelLine(c, X, Y - 9.375f * sy, X, Y + 9.375f * sy);
    c.Pen.style = PenStyle::Solid;
}

// Y is the rail's lower edge. The profile is 15 cm wide and 1.7 cm high, with two anchors 5 cm
// either side of the centre rising another 5 cm to a short cross bar.
void DrawRailFront(const DesignModel& m, Canvas& c, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    PixelPath(c, {{X, Y}, {X - 7.5f * sx, Y}, {X - 7.5f * sx, Y - 1.7f * sy}, {X + 7.5f * sx, Y - 1.7f * sy},
             {X + 7.5f * sx, Y}, {X, Y}});
    for (float sign : {-1.0f, 1.0f}) {
        const float xa = X + sign * 5 * sx;
        PixelLine(c, xa, Y - 1.7f * sy, xa, Y - 6.7f * sy);
        PixelLine(c, xa - sx, Y - 6.7f * sy, xa + sx, Y - 6.7f * sy);
    }
}

// A lower pin in the front view; a pinning of size class 3 gets its second pin `shift` cm beside.
void DrawLowerPinsFront(const DesignModel& m, Canvas& c, int slot, float X, float Y, float shift)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    // The gap is in pixels, not centimetres, so it does not change with the scale.
    const int gap = m.LowerPinSecondRow[slot] == 1 ? 2 : 1;
    DrawLowerPin(m, c, X, Y, m.DrawScaleX, m.DrawScaleY, gap);
    if (m.FixingClassType2Un[slot] == 3)
        DrawLowerPin(m, c, X + shift * m.DrawScaleX, Y, m.DrawScaleX, m.DrawScaleY, gap);
}

float SleeveX(const DesignModel& m, int n)
{
    return FrontPixelX(m, m.SleeveAbsX[n]);
}

float SleeveY(const DesignModel& m, int n)
{
    return FrontPixelY(m, m.SleeveAbsY[n]);
}

// Reads positions from the model and computes none, so they must be up to date before the call.
// The type codes are 1 for a support fixing, 2 for a pin and 3 for a rail; the middle slot 0
// counts only with the corner plate.
void DrawFrontSymbols(DesignModel& m, Canvas& c)
{
    const int type = TableIndex(m.VXTypeUsed, 5);
    if (m.VXPresentLi == 1)
        DrawVXAnchorFront(m, c, 1, FrontPixelX(m, m.VXAbsXLi), FrontPixelY(m, m.VXAbsYLi - m.VXBracketConstA[type]));
    if (m.VXPresentRe == 1)
        DrawVXAnchorFront(m, c, 2, FrontPixelX(m, m.VXAbsXRe), FrontPixelY(m, m.VXAbsYRe - m.VXBracketConstA[type]));

    const int32_t* ob = m.VerAnkTypOb;
    const int32_t* un = m.VerAnkTypUn;
    const bool corner = m.CornerPlateOn == 1;
    // Upper fixings: sleeve points 3 (left), 4 (right), 6 (middle); an upper rail has no symbol.
    if (ob[1] == 1)
        DrawSupportFixingFront(m, c, 2, 1, SleeveX(m, 3), SleeveY(m, 3));
    if (ob[2] == 1)
        DrawSupportFixingFront(m, c, 2, 2, SleeveX(m, 4), SleeveY(m, 4));
    if (ob[1] == 2)
        DrawUpperPinFront(m, c, SleeveX(m, 3), SleeveY(m, 3));
    if (ob[2] == 2)
        DrawUpperPinFront(m, c, SleeveX(m, 4), SleeveY(m, 4));
    if (corner && ob[0] == 1)
        DrawSupportFixingFront(m, c, 2, 0, SleeveX(m, 6), SleeveY(m, 6));
    if (corner && ob[0] == 2)
        DrawUpperPinFront(m, c, SleeveX(m, 6), SleeveY(m, 6));

    // Lower fixings: sleeve points 1 (left), 2 (right), 5 (middle). The second pin of a pair stands
    // towards the element's inside.
    if (un[1] == 1)
        DrawSupportFixingFront(m, c, 1, 1, SleeveX(m, 1), SleeveY(m, 1));
    if (un[2] == 1)
        DrawSupportFixingFront(m, c, 1, 2, SleeveX(m, 2), SleeveY(m, 2));
    if (un[1] == 2)
        DrawLowerPinsFront(m, c, 1, SleeveX(m, 1), SleeveY(m, 1), m.PinPairSpacingUn[1]);
    if (un[2] == 2)
        DrawLowerPinsFront(m, c, 2, SleeveX(m, 2), SleeveY(m, 2), -m.PinPairSpacingUn[2]);
    if (un[1] == 3)
        DrawRailFront(m, c, SleeveX(m, 1), SleeveY(m, 1));
    if (un[2] == 3)
        DrawRailFront(m, c, SleeveX(m, 2), SleeveY(m, 2));
    if (corner && un[0] == 1)
        DrawSupportFixingFront(m, c, 1, 0, SleeveX(m, 5), SleeveY(m, 5));
    // With the corner plate on the left the second pin goes to the right, otherwise to the left: a
    // spacing of 10 becomes a shift of +10 or -10.
    if (corner && un[0] == 2)
        DrawLowerPinsFront(m, c, 0, SleeveX(m, 5), SleeveY(m, 5),
                           m.CornerPlateLeft == 1 ? m.PinPairSpacingUn[0] : -m.PinPairSpacingUn[0]);
    if (corner && un[0] == 3)
        DrawRailFront(m, c, SleeveX(m, 5), SleeveY(m, 5));
}

// The profile has its base at Y, sides rising by f and a brim of width g on each side. The legs
// stand o outside the sides.
void DrawParapetAnchorSymbol(const DesignModel& m, Canvas& c, int side, float X, float Y)
{
    AnchorPen(m, c, 2);
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    const int type = TableIndex(m.TQDetailType, 6);
    const float e = m.TQDimA[type];
    const float f = m.TQDimB[type];
    const float g = m.TQDimC[type];
    const float o = m.TQDimD[type];
    const float h = m.TQDimE[type];
    PixelPath(c, {{X - (e / 2 + g) * sx, Y - f * sy}, {X - e / 2 * sx, Y - f * sy}, {X - e / 2 * sx, Y}, {X + e / 2 * sx, Y},
             {X + e / 2 * sx, Y - f * sy}, {X + (e / 2 + g) * sx, Y - f * sy}});

    const bool down = m.TQAusf[side] != 0;
    const float room = down ? (side == 1 ? m.TQRoomBelowLi : m.TQRoomBelowRe)
                            : (side == 1 ? m.TQRoomAboveLi : m.TQRoomAboveRe);
    // R is the height a leg may use: the free room on its side less Bede and 1 cm more.
    const float R = room - m.Bede - 1;
    // Downward legs start f above Y, so only h - f of their length lies below it.
    const float n = down ? h - f : h;
    float v = n - 7;
    float w = 7;
    // A leg that does not fit is bent outward, and v + w stays equal to n. For n = 35, R = 40
    // gives a straight leg, R = 30 gives 28 upright and 7 bent, and R = 20 gives 20 upright and 15
    // bent.
    if (n - 7 > R) {
        v = R;
        w = n - R;
    }
    for (float sign : {-1.0f, 1.0f}) {
        const float x = X + sign * (e / 2 + o) * sx;
        if (down) {
            // Legs downward start at the hat's top.
            const float top = Y - f * sy;
            if (n < R)
                PixelLine(c, x, top, x, Y + n * sy);
            else
                PixelPath(c, {{x, top}, {x, Y + v * sy}, {x + sign * w * sx, Y + v * sy}});
        } else if (n < R) {
            PixelLine(c, x, Y, x, Y - n * sy);
        } else {
            PixelPath(c, {{x, Y}, {x, Y - v * sy}, {x + sign * w * sx, Y - v * sy}});
        }
    }
}

}  // namespace

// The step must have the sign of end - start, because the count is taken from the absolute value.
// A remainder is not drawn: 0 to 100 degrees in steps of 30 stops at 90.
void DrawArcPolyline(Canvas& c, float cx, float cy, float radius, float start, float end, float step)
{
    constexpr double kDegree = 3.14159265358979323846 / 180.0;
    auto point = [&](double a) {
        return PixelPoint{static_cast<float>(cx + radius * std::cos(a * kDegree)),
                     static_cast<float>(cy - radius * std::sin(a * kDegree))};
    };
    const PixelPoint first = point(start);
    MoveToPixel(c, first.x, first.y);
    if (step == 0.0f)
        return;
    // A damaged angle gives no arc rather than an endless or undefined count.
    const double count = std::fabs((end - start) / step);
    // The limit is tested before the cast, since converting a NaN or a huge value to int is
    // undefined. A NaN fails the comparison and gives 0 steps.
    const int steps = count <= 3600.0 ? static_cast<int>(count) : 0;
    for (int k = 1; k <= steps; ++k) {
        const PixelPoint p = point(start + k * step);
        LineToPixel(c, p.x, p.y);
    }
}

// Uses the pen as the caller set it. Two open halves meet at Y to form the pin, and the sleeve
// ends 2 pixels above the pin's top at any scale.
void DrawLowerPin(const DesignModel& m, Canvas& c, float X, float Y, float across, float along, int gap)
{
    const int size = TableIndex(m.PinSizeIndex, 3);
    const float w = m.PinDiameter[size] / 2 * across;
    const float l = m.AnchorageType2Length[size] / 2 * along;
    PixelPath(c, {{X - w, Y}, {X - w, Y + l}, {X + w, Y + l}, {X + w, Y}});
    PixelPath(c, {{X - w, Y}, {X - w, Y - l}, {X + w, Y - l}, {X + w, Y}});
    PixelPath(c, {{X - w - gap, Y}, {X - w - gap, Y - l - 2}, {X + w + gap, Y - l - 2}, {X + w + gap, Y}});
}

void DrawAnchorDetail(DesignModel& m, Canvas& c)
{
    ComputeAnchorPositions(m);
    DrawFrontSymbols(m, c);
    DrawAnchorSections(m, c);
}

void ComputeParapetAnchorGeometry(DesignModel& m)
{
    const float* d = m.DerivedOutlineCoords;
    const float* t = m.TSCornerCoords;
    const float* slope = m.OutlineSlopes;
    m.TQAbsXLi = d[0] + m.TQLiX;
    // The right anchor is measured back from the right end: with d[0] = 0, Lges = 600 and TQReX =
    // 100 it stands at 500.
    m.TQAbsXRe = d[0] + m.Lges - m.TQReX;
    // Height of the facing layer's top edge at x. Up to and including the gable point it follows
    // the left slope from d[3]; beyond it, the line starts at d[5] with the right slope.
    auto facingTop = [&](float x) {
        if (m.GableInVS == 1.0f && x > m.Fiabv)
            return d[5] - (x - m.Fiabv) * slope[2];
        return d[3] + x * slope[0];
    };
    // The same for the load-bearing layer, whose left part starts UbolTS below d[3] and counts x
    // from Ubli.
    auto loadBearingTop = [&](float x) {
        if (m.GableInTS == 1.0f && x > t[4])
            return t[5] - (x - t[4]) * slope[6];
        return d[3] - m.UbolTS + (x - m.Ubli) * slope[4];
    };
    auto bottom = [&](float x) { return d[1] + x * slope[1]; };
    // The height must be set before the two rooms, which are measured from it. With this top at
    // 280, the facing top at 300 and the bottom at 0, the room is 20 above and 280 below.
    m.TQAbsYLi = loadBearingTop(m.TQAbsXLi);
    m.TQRoomAboveLi = facingTop(m.TQAbsXLi) - m.TQAbsYLi;
    m.TQRoomBelowLi = m.TQAbsYLi - bottom(m.TQAbsXLi);
    m.TQAbsYRe = loadBearingTop(m.TQAbsXRe);
    m.TQRoomAboveRe = facingTop(m.TQAbsXRe) - m.TQAbsYRe;
    m.TQRoomBelowRe = m.TQAbsYRe - bottom(m.TQAbsXRe);
}

void DrawParapetAnchors(DesignModel& m, Canvas& c)
{
    // Also refreshes the rooms that decide whether the symbol's legs are straight or bent.
    ComputeParapetAnchorGeometry(m);
    DrawParapetAnchorSymbol(m, c, 1, FrontPixelX(m, m.TQAbsXLi), FrontPixelY(m, m.TQAbsYLi));
    DrawParapetAnchorSymbol(m, c, 2, FrontPixelX(m, m.TQAbsXRe), FrontPixelY(m, m.TQAbsYRe));
}
