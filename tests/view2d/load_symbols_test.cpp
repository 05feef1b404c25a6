/*
 * Checks the symbols and labels drawn on the front view for the three load tables. DrawSymbols
 * first makes the whole drawing, which sets the scales and offsets, then clears the canvas so that
 * the records hold the load symbols alone. The tables are indexed by value first and by row
 * second, with rows counted from 1.
 */
#include "view2d/drawn_panel.h"
#include "view2d/load_symbols.h"

namespace {

class LoadSymbols : public DrawnPanel
{
protected:
    void DrawSymbols()
    {
        Draw();
        canvas.Clear();
        DrawLoadSymbols(m, canvas);
    }
};

TEST_F(LoadSymbols, OneRowOfEachTableDrawsItsSymbolAndNumberedLabel)
{
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 100.0f;
    m.PinLoad[2][1] = 150.0f;
    // Row 2 alone is filled in, yet Zh1 is expected too: the count decides how many symbols
    // appear.
    m.AddLoadHorCount = 2;
    m.AddLoadHor[1][2] = 200.0f;
    m.AddLoadHor[2][2] = 120.0f;
    m.AddLoadVertCount = 1;
    m.AddLoadVert[1][1] = 300.0f;
    m.AddLoadVert[3][1] = 5.0f;
    DrawSymbols();
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(texts, (std::vector<std::string>{"V1", "Zh1", "Zh2", "Zv1"}));

    // The pin's grey bar hangs from the pin point, its width by sx, its length by sy.
    const std::vector<CanvasRecord> bars = canvas.RecordsOf(CanvasOp::Rectangle);
    ASSERT_EQ(bars.size(), 1u);
    const float x = m.DrawOffsetX + 100.0f * m.DrawScaleX;
    const float y = m.DrawOffsetY - 150.0f * m.DrawScaleY;
    EXPECT_EQ(bars[0].brush.color, clGray);
    // Pixel y grows downwards, so the bar reaches 2 cm to each side of the pin and 10 cm below it.
    EXPECT_EQ(bars[0].points[0], (CanvasPoint{int(x - 2.0f * m.DrawScaleX), int(y)}));
    EXPECT_EQ(bars[0].points[1], (CanvasPoint{int(x + 2.0f * m.DrawScaleX), int(y + 10.0f * m.DrawScaleY)}));
    const CanvasRecord label = canvas.RecordsOf(CanvasOp::TextOut)[0];
    EXPECT_EQ(label.points[0], (CanvasPoint{int(x - 9), int(y - 20)}));

    // The second horizontal load: a red dot inside a ring.
    const std::vector<CanvasRecord> circles = canvas.RecordsOf(CanvasOp::Ellipse);
    ASSERT_EQ(circles.size(), 5u);
    // The ring is drawn before its dot, so they are records 3 and 4, the last two.
    EXPECT_EQ(circles[4].brush.color, clRed);
    const int hx = PxX(200.0f);
    EXPECT_NEAR((circles[4].points[0].x + circles[4].points[1].x) / 2, hx, 1);
    EXPECT_LT(circles[3].points[0].x, circles[4].points[0].x);
}

TEST_F(LoadSymbols, VerticalLoadPointsDownOntoTheTopEdgeUnlessNegative)
{
    struct Case
    {
        float load;
        bool down;
    };
    // A load of zero still gets an arrow, pointing down like a positive one.
    const Case cases[] = {{0.0f, true}, {3.0f, true}, {-3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.load);
        m.AddLoadVertCount = 1;
        m.AddLoadVert[1][1] = 250.0f;
        m.AddLoadVert[3][1] = c.load;
        m.LoadSymbolSize = 15.0f;
        DrawSymbols();
        const std::vector<CanvasRecord> lines = canvas.RecordsOf(CanvasOp::LineTo);
        ASSERT_EQ(lines.size(), 4u);
        const int top = PxY(m.DerivedOutlineCoords[3] + 15.0f);
        // The symbol size is in centimetres and is scaled to pixels, but the arrow gets no longer
        // than margin 6.
        const int length = std::min(int(15.0f * m.DrawScaleY), m.DrawingMargins[6]);
        EXPECT_EQ(lines[0].points[0].y, top);
        EXPECT_NEAR(lines[0].points[1].y, top + length, 1);
        // The head's tip is where the arrow starts its triangle.
        const int tip = lines[1].points[0].y;
        EXPECT_NEAR(tip, c.down ? top + length : top, 1);
    }
}

}  // namespace
