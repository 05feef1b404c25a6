/*
 * Draws the facing layer's edge in both side sections with one shared routine. Each entry point
 * has the side's lists and fixings collected from the model, and a sign turns the horizontal
 * offsets, so section B comes out as the mirror of A. Drawing works by overpainting: first the
 * closed outline, then for every opening its own lines and background strokes over what it
 * removes, then the reinforcements. The order therefore matters, since a later stroke wins over an
 * earlier one. The outline takes the pen colour the caller has set; section A adds its dimension
 * lines last, in black.
 */
#include "view2d/section_edge_details.h"

#include <algorithm>

#include "view2d/drawing_pixels.h"

namespace {

// A line the opening removes: painted over in the background colour.
void Erase(const DesignModel& m, Canvas& c, float x1, float y1, float x2, float y2)
{
    // Only the colour changes, so the stroke has the style in force. The facing layer's colour is
    // put back afterwards because the next opening lines rely on it.
    c.Pen.color = m.BackgroundPenColor;
    PixelLine(c, x1, y1, x2, y2);
    c.Pen.color = m.FacingLayerPenColor;
}

// One section's list and the fixings its keep tests look at. `s` turns the horizontal offsets:
// +1 in section A, -1 in section B; `beyond(a, b)` says that a lies further from the element's
// edge than b.
struct SectionData
{
    bool left;
    float s;
    float topY;
    int32_t count;
    const float* lowY;   // pixel y of the lowest point
    // Pixel y grows downwards, so this is the smaller number of the two.
    const float* highY;  // pixel y of the highest point
    const float* nearX;  // the end towards the element's middle: X2 in A, X1 in B
    const float* layer;
    const float* depth;
    const int32_t* cut;
    const int32_t* atEdge;
    // Heights in the sleeves' coordinates, growing upwards, unlike the two pixel lists above. The
    // keep tests compare them with SleeveAbsY.
    const float* bottom;
    const float* top;
    int lowerSleeve;
    int upperSleeve;
    float anchorX;
    float anchorY;
    // Height that corresponds to the pixel row bottomY; reinforcement heights are measured from
    // it.
    float bottomEdge;
};

// The initialisers follow the field order of SectionData, so a new field needs its value at the
// same place in both lists. The result points into the model's arrays and must not outlive the
// model.
SectionData DataOf(const DesignModel& m, bool left)
{
    if (left)
        return {true, 1.0f, m.SectionATopEdgeY, m.SectionAOpeningCount, m.SectionAOpeningBottomY, m.SectionAOpeningTopY,
                m.SectionAOpeningX2, m.SectionAOpeningLayer, m.SectionAOpeningDepth, m.SectionAOpeningCut,
                m.SectionAOpeningAtEdge, m.SectionAOpeningBottom[0], m.SectionAOpeningTop[0], 1, 3, m.VXAbsXLi,
                m.VXAbsYLi, m.BottomEdgeAtSleeveLi};
    return {false, -1.0f, m.SectionBTopEdgeY, m.SectionBOpeningCount, m.SectionBOpeningBottomY, m.SectionBOpeningTopY,
            m.SectionBOpeningX1, m.SectionBOpeningLayer, m.SectionBOpeningDepth, m.SectionBOpeningCut,
            m.SectionBOpeningAtEdge, m.SectionBOpeningBottom[0], m.SectionBOpeningTop[0], 2, 4, m.VXAbsXRe,
            m.VXAbsYRe, m.BottomEdgeAtSleeveRe};
}

void DrawEdgeDetail(DesignModel& m, Canvas& c, const SectionData& d, SectionEdgePlace at)
{
    const float dx = m.SideScale;
    const float sy = m.SideHeightScale;
    const float s = d.s;
    const float xO = at.outerX;
    const float yB = at.bottomY;
    const float yT = d.topY;
    // Inner face of the facing layer. With Vors 7 and 2 pixels per cm it lies 14 pixels right of
    // the outer face in section A and 14 pixels left of it in B.
    const float xi = xO + s * m.Vors * dx;

    c.Pen.style = PenStyle::Solid;
    MoveToPixel(c, xO, yT);
    LineToPixel(c, xO, yB);
    // Vuvb counts from the outer face, so the bottom thickening shows only when it exceeds the
    // layer's own thickness; otherwise the outline goes straight to the inner face.
    if (m.Vuvb > m.Vors) {
        LineToPixel(c, xO + s * m.Vuvb * dx, yB);
        LineToPixel(c, xO + s * m.Vuvb * dx, yB - m.Vuvo * sy);
        LineToPixel(c, xi, yB - m.Vuvo * sy);
    } else {
        LineToPixel(c, xi, yB);
    }
    if (m.Vovb > m.Vors) {
        LineToPixel(c, xi, yT + m.Vovo * sy);
        LineToPixel(c, xO + s * m.Vovb * dx, yT + m.Vovo * sy);
        LineToPixel(c, xO + s * m.Vovb * dx, yT);
    } else {
        LineToPixel(c, xi, yT);
    }
    LineToPixel(c, xO, yT);

    // The lists are read from index 1; the clamp keeps a wrong count from running the index past
    // kMaxItems.
    const int count = std::clamp(d.count, 0, kMaxItems);
    // A fixing lies beyond the opening when it is further from the element's edge than the
    // opening's inner end.
    auto beyond = [&](float fixingX, float openingX) { return d.left ? fixingX > openingX : fixingX < openingX; };
    for (int i = 1; i <= count; ++i) {
        const float A = d.lowY[i];
        const float H = d.highY[i];
        const float X2 = d.nearX[i];
        const float b = d.bottom[i];
        const float t = d.top[i];
        const float g = d.layer[i];
        const float e = d.depth[i];
        const bool cut = d.cut[i] == 1;
        const bool edge = d.atEdge[i] == 1;
        const float s1x = m.SleeveAbsX[d.lowerSleeve];
        const float s1y = m.SleeveAbsY[d.lowerSleeve];
        const float s3x = m.SleeveAbsX[d.upperSleeve];
        const float s3y = m.SleeveAbsY[d.upperSleeve];
        // A kept edge means that a fixing beyond the opening still has wall below it. In section
        // A, with an inner end at 50, a lower sleeve at x 80 and y 40 and an opening top at 120,
        // the bottom line stays.
        const bool keepBottom = edge && beyond(s1x, X2) && s1y < t;
        const bool keepTop = edge && ((beyond(s3x, X2) && s3y > b) || (beyond(d.anchorX, X2) && b < d.anchorY));
        const bool keepFace = (beyond(s1x, X2) && b <= s1y && s1y <= t) || (beyond(s3x, X2) && b <= s3y && s3y <= t);
        c.Pen.style = cut ? PenStyle::Solid : PenStyle::Dot;

        // An opening that ends above the element's bottom edge gets its own lower line; one that
        // reaches the edge takes the bottom line away instead.
        if (A < yB) {
            PixelLine(c, xO, A, xi, A);
            if (m.DetailBottom == 1.0f) {
                PixelPath(c, {{xi, A}, {xi + s * m.Fell * dx, A}, {xi + s * m.Fell * dx, A + m.Felb * sy},
                         {xi, A + m.Felb * sy}});
                // The reveal joins the layer here, so the piece of inner face between them is
                // painted over and the two read as one body.
                if (cut && !keepBottom)
                    Erase(m, c, xi, A, xi, A + m.Felb * sy);
            }
        } else if (edge && !keepBottom) {
            Erase(m, c, xO, yB, xi, yB);
        }

        // Same logic at the top, with the reveal turned upwards, away from the opening. Here a
        // reveal length above zero decides whether it is drawn.
        if (H > yT) {
            PixelLine(c, xO, H, xi, H);
            if (m.Fell > 0.0f) {
                PixelPath(c, {{xi, H}, {xi + s * m.Fell * dx, H}, {xi + s * m.Fell * dx, H - m.Felb * sy},
                         {xi, H - m.Felb * sy}});
                if (cut && !keepTop)
                    Erase(m, c, xi, H, xi, H - m.Felb * sy);
            }
        } else if (edge && !keepTop) {
            Erase(m, c, xO, yT, xi, yT);
        }

        // The opening fills the thickness from g to g + e. With Vors 7, g 2 and e 3, vertical
        // lines stand at 2 and 5, and the horizontal edges are removed from 0 to 2 and from 5 to
        // 7, where the layer goes on.
        if (g > 0.0f) {
            PixelLine(c, xO + s * g * dx, A, xO + s * g * dx, H);
            if (!keepBottom)
                Erase(m, c, xO, A, xO + s * g * dx, A);
            if (!keepTop)
                Erase(m, c, xO, H, xO + s * g * dx, H);
        }
        // The outer face opens when the opening starts at it or has the full depth. The
        // comparisons are exact, without a tolerance.
        if (cut && edge && (g == 0.0f || e == m.Vors) && !keepFace)
            Erase(m, c, xO, A, xO, H);
        const float back = xO + s * (g + e) * dx;
        if (g + e != m.Vors) {
            PixelLine(c, back, A, back, H);
            if (!keepBottom)
                Erase(m, c, back, A, xi, A);
            if (!keepTop)
                Erase(m, c, back, H, xi, H);
        }
        // The inner face opens only when the opening reaches it. With Vors 7, g 4 and e 3 do so,
        // while g 0 and e 3 leave it closed; g 0 and e 7 open both faces.
        if (cut && edge && (g + e == m.Vors || g <= 0.0f) && (e == m.Vors || g != 0.0f) && !keepFace)
            Erase(m, c, xi, A, xi, H);
    }

    // The last opening may have left the pen dotted.
    c.Pen.style = PenStyle::Solid;
    const int reinforcements = std::clamp(m.ReinforcementCount, 0, kMaxItems);
    for (int k = 1; k <= reinforcements; ++k) {
        // The middle of a reinforcement decides its section. With Lges 400, one from 150 to 230
        // has its middle at 190 and goes to A; a middle at exactly 200 goes to B.
        const bool leftHalf = m.VerX[k] + m.VerL[k] / 2 < m.Lges / 2;
        if (leftHalf != d.left)
            continue;
        const float x1 = xO + s * m.VerLage[k] * dx;
        const float x2 = xO + s * (m.VerLage[k] + m.VerDicke[k]) * dx;
        const float y1 = yB - (m.VerY[k] - d.bottomEdge) * sy;
        const float y2 = yB - (m.VerY[k] + m.VerH[k] - d.bottomEdge) * sy;
        PixelPath(c, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
    }
}

// Two extension lines across [from, to] at x1 and x2 and the dimension line between them at `at`.
void HorizontalDimension(const DesignModel& m, Canvas& c, float x1, float x2, float from, float to, float at)
{
    PixelLine(c, x1, from, x1, to);
    PixelLine(c, x2, from, x2, to);
    DimensionLine(m, c, x1, at, x2, at);
}

}  // namespace

void DrawSectionAEdgeDetail(DesignModel& m, Canvas& c, SectionEdgePlace at)
{
    const SectionData d = DataOf(m, true);
    DrawEdgeDetail(m, c, d, at);

    // The pen stays black after the return, so a caller that draws on must set its own colour.
    c.Pen.color = clBlack;
    const float dx = m.SideScale;
    const float xO = at.outerX;
    const float xi = xO + m.Vors * dx;
    const float yT = d.topY;
    const float yB = at.bottomY;
    HorizontalDimension(m, c, xO, xO + m.Vovb * dx, yT - 10, yT - 35, yT - 25);
    // The reveal is dimensioned only for a single opening, just below its top edge.
    if (m.SectionAOpeningCount == 1) {
        const float y = m.SectionAOpeningTopY[1];
        HorizontalDimension(m, c, xi, xi + m.Fell * dx, y + 5, y + 30, y + 25);
    }
    HorizontalDimension(m, c, xO, xO + m.Vuvb * dx, yB + 10, yB + 35, yB + 25);
}

void DrawSectionBEdgeDetail(DesignModel& m, Canvas& c, SectionEdgePlace at)
{
    DrawEdgeDetail(m, c, DataOf(m, false), at);
}
