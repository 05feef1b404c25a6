/*
 * Marks the rows of the pin, horizontal and vertical load tables in the front view and numbers
 * them. The three loops are independent; each turns a row's position into pixels, draws its symbol
 * and then its label. They share the canvas brush, which the first two set back to the background
 * colour before their labels.
 */
#include "view2d/load_symbols.h"

#include <algorithm>
#include <string>

#include "view2d/drawing_pixels.h"
#include "view2d/plan_view.h"

namespace {

int RowCount(int32_t count)
{
    // Rows are read from 1, so a count that is too large stops at the last slot and a negative one
    // gives no rows.
    return std::clamp(count, 0, kLoadRowSlots - 1);
}

// The facing layer's top edge at x, the standard outline's even under a polygon outline.
float FacingTopEdge(const DesignModel& m, float x)
{
    if (m.GableInVS == 1.0f && x > m.Fiabv)
        return m.DerivedOutlineCoords[5] - (x - m.Fiabv) * m.OutlineSlopes[2];
    return m.DerivedOutlineCoords[3] + x * m.OutlineSlopes[0];
}

}  // namespace

void DrawLoadSymbols(DesignModel& m, Canvas& c)
{
    const float sx = m.DrawScaleX;
    const float sy = m.DrawScaleY;
    // One scale for both directions keeps the dots round when the two scales differ.
    const float small = std::min(sx, sy);
    const float dot = 0.75f * m.DimMarkSize * small;

    for (int k = 1; k <= RowCount(m.PinLoadCount); ++k) {
        const float x = FrontPixelX(m, m.PinLoad[1][k]);
        const float y = FrontPixelY(m, m.PinLoad[2][k]);
        c.Pen.color = clBlack;
        c.Brush.color = clGray;
        const float w = m.LoadSymbolDims[0] * sx;
        const float h = m.LoadSymbolDims[1] * sy;
        c.Rectangle(Pixel(x - w / 2), Pixel(y), Pixel(x + w / 2), Pixel(y + h));
        c.Brush.color = clRed;
        PixelCircle(c, x, y, dot);
        c.Brush.color = m.BackgroundPenColor;
        c.Font.SetHeight(8);
        c.TextOut(Pixel(x - 9), Pixel(y - 20), "V" + std::to_string(k));
    }

    for (int k = 1; k <= RowCount(m.AddLoadHorCount); ++k) {
        c.Pen.color = clBlack;
        const float x = FrontPixelX(m, m.AddLoadHor[1][k]);
        const float y = FrontPixelY(m, m.AddLoadHor[2][k]);
        PixelCircle(c, x, y, 1.5f * m.DimMarkSize * small);
        c.Brush.color = clRed;
        PixelCircle(c, x, y, dot);
        c.Brush.color = m.BackgroundPenColor;
        c.Font.SetHeight(8);
        c.TextOut(Pixel(x + dot + 6), Pixel(y - 8), "Zh" + std::to_string(k));
    }

    for (int k = 1; k <= RowCount(m.AddLoadVertCount); ++k) {
        const float along = m.AddLoadVert[1][k];
        const float x = FrontPixelX(m, along);
        // The arrow is drawn downwards from its start, so it starts one symbol length above the
        // edge: size 30 at a scale of 0.5 leaves 15 pixels.
        const float y = FrontPixelY(m, FacingTopEdge(m, along) + m.LoadSymbolSize);
        c.Pen.color = clBlack;
        // A load of 0 points down like a positive one.
        DrawLoadArrow(m, c, 2, m.AddLoadVert[3][k] < 0.0f ? 0 : 1, sy, x, y);
        c.Font.SetHeight(8);
        c.TextOut(Pixel(x + 6), Pixel(y + m.LoadSymbolSize / 2 * sy - 10), "Zv" + std::to_string(k));
    }
}
