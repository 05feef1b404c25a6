/*
 * Draws the two side sections of the anchors, A for the left side and B for the right, with one
 * set of routines. DrawSection gathers a side's edges and direction sign in a Section, works out
 * each anchor's start point in pixels and picks the routine for its type, which builds the shape
 * from that point. SideScale turns widths into pixels and DrawScaleY heights, save for some small
 * parts, and y grows downwards. The model's section edges, scales and thicknesses must be set
 * beforehand. All routines share the canvas pen, so its width has to be set again after a routine
 * that changed it.
 */
#include "view2d/anchor_sections.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/drawing_surface.h"
#include "platform/core/number_text.h"
#include "view2d/anchor_symbols.h"
#include "view2d/drawing_pixels.h"

namespace {

// The tables are read from slot 1, so an unset 0 takes the first entry and a number past the end
// the last one: with last = 5, 0 gives 1 and 9 gives 5.
int TableIndex(int32_t index, int last)
{
    return std::clamp(index, 1, last);
}

// What differs between the two sections. `s` turns every horizontal offset: +1 in section A,
// -1 in section B.
struct Section
{
    int side;  // 1 left (A), 2 right (B)
    float s;
    float outerX;
    float innerX;
    float topEdgeY;
    float bottomY;
    float topY;        // top of the load-bearing layer
    float faceX;       // the load-bearing layer's face towards the insulation
    float insulation;  // cm
};

// The face lies one Bges outward from the inner edge, which is to the left in A and to the right
// in B: an inner edge at 300 with Bges 20 and a scale of 2 gives 260 in A and 340 in B.
Section SectionOf(const DesignModel& m, int side)
{
    const float dx = m.SideScale;
    if (side == 1)
        return {1, 1.0f, m.SectionAOuterX, m.SectionAInnerX, m.SectionATopEdgeY, m.SectionABottomY, m.SectionATopY,
                m.SectionAInnerX - m.Bges * dx, m.InsulationThicknessLeft};
    return {2, -1.0f, m.SectionBOuterX, m.SectionBInnerX, m.SectionBTopEdgeY, m.SectionBBottomY, m.SectionBTopY,
            m.SectionBInnerX + m.Bges * dx, m.InsulationThicknessRight};
}

void AnchorPen(const DesignModel& m, Canvas& c, int width)
{
    c.Pen.color = m.AnchorDetailPenColor;
    c.Pen.width = width;
    c.Pen.style = PenStyle::Solid;
}

void EndMarks(const DesignModel& m, Canvas& c, float x, float y1, float y2)
{
    DimensionMark(c, x, y1, m.DimMarkSize);
    DimensionMark(c, x, y2, m.DimMarkSize);
}

// A text that reads upwards: measured unturned, then drawn with the elevation's turned font.
// `x` is the text's left edge on the screen, or its right edge when `rightEdge` is set.
void UpwardText(DesignModel& m, Canvas& c, const std::string& text, float x, bool rightEdge, float y, float along,
                int lift)
{
    c.Font.bold = c.Font.italic = c.Font.underline = false;
    c.Font.color = clBlack;
    c.Font.SetHeight(12);
    const int width = c.TextWidth(text);
    const int height = c.TextHeight(text);
    // Width and height must be measured before this call, while the font is still level; the last
    // line of the function turns it back for later texts.
    CreateRotatedFont(m, 12, c, 899.0f);
    // Turned text is as wide on the screen as its height, hence x - height for a right edge. It
    // runs upwards from its start, so it starts half its width below the middle of the span: y
    // 200, along 60, width 40 and lift 2 give 192, and the text reaches up to 152.
    c.TextOut(Pixel(rightEdge ? x - height : x), Pixel(y - along / 2 + width / 2.0f + lift), text);
    CreateRotatedFont(m, 12, c, 0.0f);
}

// X, Y is the bracket's point at the layer depth, from which the plate goes down and the rod goes
// up into the load-bearing layer. The model is not const because UpwardText passes it on to the
// font routine.
void DrawVXBracketSection(DesignModel& m, Canvas& c, const Section& sec, float X, float Y)
{
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const float s = sec.s;
    const int type = TableIndex(m.VXTypeUsed, 5);
    const float P = m.VXBracketConstA[type];
    const float B = m.VXBracketConstB[type];
    const float F = m.VXBracketConstC[type];
    const float D = m.VXBracketConstD[type];
    const float W = m.VXDrawDimA[type];
    const float L = m.VXDrawDimB[type];
    const float G = m.StirrupLength[type];
    // DetailDrawingAngle is in degrees and measured from the vertical: the inclined parts run
    // along (-s * sA, cA), so 0 points straight down and a larger angle leans towards the outer
    // face.
    const double angle = m.DetailDrawingAngle * 3.14159265358979323846 / 180.0;
    const float sA = static_cast<float>(std::sin(angle));
    const float cA = static_cast<float>(std::cos(angle));
    const bool left = sec.side == 1;
    const float hx = left ? m.PlacedHxLi : m.PlacedHxRe;
    const float layer = left ? m.VXLayerThicknessLi : m.VXLayerThicknessRe;

    AnchorPen(m, c, m.AnchorDetailPenWidth + 1);
    PixelPath(c, {{X, Y}, {X, Y + P * sy}, {X - s * F * sA * dx, Y + P * sy + F * cA * sy}});

    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const PixelPoint C{X + s * D * dx, Y + (P + B) * sy};
    // S lies 2 units back up the inclined axis from C. The closed outline a, b, e, f is a strip
    // around that axis, L long and q to either side.
    const PixelPoint S{C.x + s * 2 * sA * dx, C.y - 2 * cA * sy};
    // Half the strip's width, never under 1.5 units so that a thin part stays visible: W = 2 gives
    // 1.5, W = 4 gives 2.
    const float q = std::max(1.5f, W / 2) * dx;
    const PixelPoint a{S.x - s * q * cA, S.y - q * sA};
    const PixelPoint b{a.x - s * L * sA * dx, a.y + L * cA * sy};
    const PixelPoint e{b.x + s * 2 * q * cA, b.y + 2 * q * sA};
    const PixelPoint f{S.x + s * q * cA, S.y + q * sA};
    PixelPath(c, {a, b, e, f, a});

    AnchorPen(m, c, m.AnchorDetailPenWidth + 1);
    // On the strip's axis, 2 units short of its lower end; the leg hangs vertically from there
    // whatever the angle.
    const PixelPoint legTop{S.x + s * (2 - L) * sA * dx, S.y + (L - 2) * cA * sy};
    PixelLine(c, legTop.x, legTop.y, legTop.x, legTop.y + G * sy);

    // The caller has already moved X inward by the same layer, so it cancels out and xr lies Vors
    // plus insulation from the outer edge: with 8, 12 and a layer of 3, 3 + 17 = 20.
    const float xr = X + s * (sec.insulation + m.Vors - layer) * dx;
    const float yh = Y - hx * sy;
    // With a parapet the rod ends in a level run of 8 units; otherwise it turns up by 2 units.
    if (m.AttikaPresent == 1) {
        PixelPath(c, {C, {xr, yh}, {xr + s * 8 * dx, yh}});
        PixelLine(c, xr + s * 6.4f * dx, Y - (hx + 2) * sy, xr + s * 6.4f * dx, Y - (hx + 2) * sy + 6 * dx);
    } else {
        PixelPath(c, {C, {xr, yh}, {xr, Y - (hx + 2) * sy}});
        PixelLine(c, xr - s * 2 * sy, Y - (hx + 1) * sy, xr - s * 2 * sy + s * 6 * dx, Y - (hx + 1) * sy);
    }

    // Dimensions br at the outer face and hx in the load-bearing layer, texts reading upwards.
    c.Pen.width = 1;
    // From here on the offsets from the edges are plain pixels, so the dimension lines keep their
    // distance at every scale.
    const int over = m.DimLineOverhang;
    const float br = left ? m.VXLiY : m.VXReY;
    const float hxValue = left ? m.hxWert1 : m.hxWert2;
    const float x0 = sec.outerX;
    const float brText = left ? x0 - 25 : x0 + 21;
    const float brLine = left ? x0 - 18 : x0 + 15;
    for (float y : {Y, Y - br * sy})
        PixelLine(c, left ? x0 - 7 : x0 + 5, y, left ? x0 - 25 : x0 + 20, y);
    PixelLine(c, brLine, Y + over, brLine, Y - br * sy - over);
    EndMarks(m, c, brLine, Y + over, Y - br * sy - over);

    const float xi = left ? sec.faceX : sec.innerX;
    const float hxLine = left ? xi + 28 : xi - 18;
    for (float y : {Y, Y - (hx + 1) * sy})
        PixelLine(c, left ? xi + 17 : xi - 7, y, left ? xi + 35 : xi - 25, y);
    PixelLine(c, hxLine, Y - (hx + 1) * sy - over, hxLine, Y + over);
    EndMarks(m, c, hxLine, Y - (hx + 1) * sy - over, Y + over);

    const std::string brValue = "br=" + FormatFixed(br, m.NumberPrecision, 1);
    // The printed number is hxWert1 or hxWert2, while the line above is drawn from the placed hx
    // plus 1 unit.
    const std::string hxText = "hx=" + FormatFixed(hxValue, m.NumberPrecision, m.NumberDigits - 1);
    if (left) {
        UpwardText(m, c, brValue, brText, true, Y, br * sy, 2);
        UpwardText(m, c, hxText, xi + 26, true, Y, hxValue * sy, 1);
    } else {
        // In section B the br text stands right of its line.
        UpwardText(m, c, brValue, brText, false, Y, br * sy, 1);
        UpwardText(m, c, hxText, xi - 20, true, Y, hxValue * sy, 1);
    }
}

void DrawTensionPlateSection(const DesignModel& m, Canvas& c, const Section& sec, int type, float X, float Y)
{
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const float s = sec.s;
    // Type 1 grows downwards from Y and type 2 upwards, so each starts at the outer edge of the
    // end plate and reaches back across the rod.
    const float v = type == 1 ? 1.0f : -1.0f;
    const float cw = m.AnchorSymbolDims[3];
    const float h = m.AnchorSymbolDims[2];
    const float b = 1.0f;
    PixelBox(c, X, Y, X - s * cw * dx, Y + v * h * sy);
    const float far = Y + v * h * sy;
    // Steps back from the far end towards the start. With Y 100, h 10, b 1 and both scales 2, type
    // 1 has far 120 and near 116, type 2 has 80 and 84; min and max below keep the top before the
    // bottom.
    const float near = far - v * 2 * b * dx;
    c.Ellipse(Pixel(X), Pixel(std::min(near, far)), Pixel(X + s * 2 * b * dx), Pixel(std::max(near, far)));
    const float mid = Y + v * h / 2 * sy;
    PixelBox(c, X - s * 3 * b * dx, mid - 0.6f * sy, X - s * 3 * b * dx + s * 9 * dx, mid + 0.6f * sy);
    PixelBox(c, X - s * b * dx, mid - b * dx, X - s * 2 * b * dx, mid + b * dx);
}

// Level 1 is the lower fixing and level 2 the upper; bolt size is shared by both, while the
// support variant is chosen per level and so is the same in A and B.
void DrawSupportFixingSection(const DesignModel& m, Canvas& c, const Section& sec, int level, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const float s = sec.s;
    const float a = m.AnchorSymbolDims[0];
    const float b = m.AnchorSymbolDims[1];
    const int size = TableIndex(m.BoltSizeIndex, 3);
    const float d = m.BoltDiameter[size];
    const float bolt = m.Type1ValueA[size][TableIndex(m.ChosenSupportVariant[level], 3)];
    const int lowerSleeve = sec.side == 1 ? 1 : 2;
    // Slots 1 and 2 hold the lower left and right, 3 and 4 the upper left and right. DrawSection
    // must place X with the same slot, or e below no longer meets the load-bearing layer.
    const float t = m.SleeveLayerThickness[level == 1 ? lowerSleeve : lowerSleeve + 2];
    // The end plate is b thick and starts at e, so its inner side falls on the layer's face: with
    // Vors 8, insulation 12, t 3 and b 1, e lies 3 - 1 + 17 = 19 from the outer edge and the plate
    // ends at 20.
    const float e = X - s * b * dx + s * (m.Vors + sec.insulation - t) * dx;
    const float head = 0.625f * a;

    PixelPath(c, {{X, Y}, {X, Y - head * dx}, {X - s * b * dx, Y - (head - b) * dx}, {X - s * b * dx, Y + (head - b) * dx},
             {X, Y + head * dx}, {X, Y}});
    PixelPath(c, {{X - s * b * dx, Y - d / 2 * sy}, {X - s * (b + bolt) * dx, Y - d / 2 * sy},
             {X - s * (b + bolt) * dx, Y + d / 2 * sy}, {X - s * b * dx, Y + d / 2 * sy}});
    PixelPath(c, {{X, Y - d / 2 * sy}, {e, Y - d / 2 * sy}, {e, Y + d / 2 * sy}, {X, Y + d / 2 * sy}});
    PixelPath(c, {{e, Y - d / 2 * sy}, {e, Y - b * dx - d / 2 * sy}, {e + s * b * dx, Y - b * dx - d / 2 * sy},
             {e + s * b * dx, Y + b * dx + d / 2 * sy}, {e, Y + b * dx + d / 2 * sy}, {e, Y + d / 2 * sy}});
    const int position = sec.side;
    if (level == 1 && m.NegativeForceUn[position] == 1)
        DrawTensionPlateSection(m, c, sec, 1, e, Y - b * dx - d / 2 * sy);
    if (level == 2 && m.NegativeForceOb[position] == 1)
        DrawTensionPlateSection(m, c, sec, 2, e, Y + b * dx + d / 2 * sy);
}

void DrawRailSection(const DesignModel& m, Canvas& c, const Section& sec, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const float s = sec.s;
    // The foot is symmetrical about X, so it needs no direction sign; only the parts reaching
    // towards the load-bearing layer below use s.
    PixelPath(c, {{X, Y}, {X - 1.9f * dx, Y}, {X - 1.9f * dx, Y - 1.7f * sy}, {X + 1.9f * dx, Y - 1.7f * sy},
             {X + 1.9f * dx, Y}, {X, Y}});
    PixelLine(c, X, Y - 1.7f * sy, X, Y - 6.7f * sy);
    PixelLine(c, X - dx, Y - 6.7f * sy, X + dx, Y - 6.7f * sy);
    c.Pen.width = 2;
    PixelLine(c, X, Y, X, Y + 3 * sy);
    const float xf = sec.faceX;
    PixelPath(c, {{X - s * 0.33f * m.Vors * dx, Y}, {xf, Y}, {xf, Y + 6 * sy}});
    PixelLine(c, xf - s * 2.64f * dx, Y + 3 * sy, xf + s * 5.28f * dx, Y + 3 * sy);
    c.Pen.width = m.AnchorDetailPenWidth;
}

// Besides drawing, this records in the model which of the two end shapes the side got, so the
// model cannot be const here.
void DrawUpperPinSection(DesignModel& m, Canvas& c, const Section& sec, float X, float Y)
{
    AnchorPen(m, c, m.AnchorDetailPenWidth);
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const float s = sec.s;
    PixelPath(c, {{X, Y}, {X, Y - 7.5f * sy}, {X - s * 1.7f * dx, Y - 7.5f * sy}, {X - s * 1.7f * dx, Y + 7.5f * sy},
             {X, Y + 7.5f * sy}, {X, Y}});
    for (float v : {-1.0f, 1.0f}) {
        const float ya = Y + v * 5 * sy;
        PixelLine(c, X - s * 1.7f * dx, ya, X - s * 6.7f * dx, ya);
        PixelLine(c, X - s * 6.7f * dx, ya - sy, X - s * 6.7f * dx, ya + sy);
    }
    c.Pen.width = 2;
    const float xf = sec.faceX;
    int32_t& detail = sec.side == 1 ? m.AttikaDetailLeft : m.AttikaDetailRight;
    // A pin at or above the load-bearing layer's top sits in the parapet.
    if (m.AttikaPresent == 1 && Y - 1 <= sec.topY) {
        detail = 1;
        PixelLine(c, X, Y, xf + s * 12 * dx, Y);
        PixelLine(c, xf + s * 7.92f * dx, Y - 2.64f * sy, xf + s * 7.92f * dx, Y + 5.28f * sy);
    } else {
        detail = 0;
        PixelPath(c, {{X, Y}, {xf, Y}, {xf, Y - 6 * sy}});
        PixelLine(c, xf - s * 2.64f * dx, Y - 3 * sy, xf + s * 5.28f * dx, Y - 3 * sy);
    }
    c.Pen.width = m.AnchorDetailPenWidth;
}

// Bracket, upper fixing and lower fixing are independent of each other; a type number without a
// branch draws nothing.
void DrawSection(DesignModel& m, Canvas& c, int side)
{
    const Section sec = SectionOf(m, side);
    const float dx = m.SideScale;
    const float sy = m.DrawScaleY;
    const bool left = side == 1;
    const bool present = left ? m.VXPresentLi == 1 : m.VXPresentRe == 1;
    const float step = left ? m.TopEdgeStepLi : m.TopEdgeStepRe;

    if (present) {
        const float layer = left ? m.VXLayerThicknessLi : m.VXLayerThicknessRe;
        // The sign of step decides which part moves down: a negative one lowers the bracket, a
        // positive one the upper fixing. With br 10, step -5 and a scale of 2 the bracket sits 30
        // pixels below the edge, and the upper fixing is not shifted.
        const float br = left ? m.VXLiY : m.VXReY;
        DrawVXBracketSection(m, c, sec, sec.outerX + sec.s * layer * dx,
                             sec.topEdgeY + (br + std::max(0.0f, -step)) * sy);
    }

    const int upper = m.VerAnkTypOb[side];
    const float upperX = sec.outerX + sec.s * m.SleeveLayerThickness[left ? 3 : 4] * dx;
    const float upperY = sec.topEdgeY + ((left ? m.HulsObLiY : m.HulsObReY) + std::max(0.0f, step)) * sy;
    if (upper == 1)
        DrawSupportFixingSection(m, c, sec, 2, upperX, upperY);
    else if (upper == 2)
        DrawUpperPinSection(m, c, sec, upperX, upperY);

    const int lower = m.VerAnkTypUn[side];
    const float lowerY = sec.bottomY - (left ? m.HulsUnLiY : m.HulsUnReY) * sy;
    const float pinX = sec.outerX + sec.s * m.DornZ[side] * dx;
    if (lower == 1) {
        DrawSupportFixingSection(m, c, sec, 1, sec.outerX + sec.s * m.SleeveLayerThickness[side] * dx, lowerY);
    } else if (lower == 2) {
        // The bracket's dimensions leave the pen 1 wide, so it is set again before the pin is
        // drawn.
        AnchorPen(m, c, m.AnchorDetailPenWidth);
        DrawLowerPin(m, c, pinX, lowerY, dx, sy, 1);
    } else if (lower == 3) {
        DrawRailSection(m, c, sec, pinX, lowerY);
    }
}

}  // namespace

void DrawAnchorSections(DesignModel& m, Canvas& c)
{
    DrawSection(m, c, 1);
    DrawSection(m, c, 2);
}
