/*
 * Drives two canvases and a font directly and checks what they report back. The recording canvas
 * keeps one entry per drawing call, each with its own copy of pen, brush and font, so a test can
 * compare the whole list afterwards. The null canvas is asked only for text extents and the pen
 * position. Each test sets up its own objects, so no state carries over.
 */
#include "platform/core/null_canvas.h"
#include "platform/core/recording_canvas.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingCanvas, RecordsEachPrimitiveWithTheStateAtThatMoment)
{
    RecordingCanvas canvas(200, 100);
    canvas.Pen.color = clRed;
    canvas.Pen.width = 2;
    canvas.MoveTo(10, 20);
    canvas.LineTo(50, 20);
    canvas.Pen.style = PenStyle::Dot;
    canvas.Brush.color = clYellow;
    canvas.Rectangle(5, 5, 15, 25);
    canvas.Brush.style = BrushStyle::Clear;
    canvas.Polygon({{0, 0}, {10, 0}, {5, 8}});
    // Replacing the whole pen drops red, width 2 and dotted at once, while the brush stays clear
    // yellow; the last three expected records rest on that.
    canvas.Pen = CanvasPen{};
    canvas.Pen.mode = PenMode::NotXor;
    canvas.Polyline({{1, 1}, {2, 2}});
    canvas.FillRect(0, 0, 3, 3);
    canvas.Ellipse(1, 2, 3, 4);

    CanvasPen red;
    red.color = clRed;
    red.width = 2;
    CanvasPen redDotted = red;
    redDotted.style = PenStyle::Dot;
    CanvasPen notXor;
    notXor.mode = PenMode::NotXor;
    CanvasBrush yellow;
    yellow.color = clYellow;
    CanvasBrush clearYellow = yellow;
    clearYellow.style = BrushStyle::Clear;
    const CanvasFont font;
    // A line is recorded with its start, taken from where MoveTo left the pen: LineTo(50, 20)
    // gives {10, 20} and {50, 20}.
    const std::vector<CanvasRecord> expected = {
        {CanvasOp::MoveTo, {{10, 20}}, "", red, CanvasBrush{}, font},
        {CanvasOp::LineTo, {{10, 20}, {50, 20}}, "", red, CanvasBrush{}, font},
        {CanvasOp::Rectangle, {{5, 5}, {15, 25}}, "", redDotted, yellow, font},
        {CanvasOp::Polygon, {{0, 0}, {10, 0}, {5, 8}}, "", redDotted, clearYellow, font},
        {CanvasOp::Polyline, {{1, 1}, {2, 2}}, "", notXor, clearYellow, font},
        {CanvasOp::FillRect, {{0, 0}, {3, 3}}, "", notXor, clearYellow, font},
        {CanvasOp::Ellipse, {{1, 2}, {3, 4}}, "", notXor, clearYellow, font},
    };
    // A wrong count must stop the test, as the loop would index past the shorter list.
    ASSERT_EQ(canvas.Records().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(canvas.Records()[i], expected[i]) << "record " << i;
    // The shapes drawn after LineTo leave the pen position alone.
    EXPECT_EQ(canvas.PenPos(), (CanvasPoint{50, 20}));
}

TEST(RecordingCanvas, RotatedTextKeepsItsOrientation)
{
    // The pattern of a vertical dimension text: measure unturned, turn the font, write, turn back.
    RecordingCanvas canvas;
    canvas.Font.SetHeight(12);
    canvas.Font.name = "Tahoma";
    const int width = canvas.TextWidth("250,0");
    canvas.Font.orientation = 899;
    canvas.TextOut(100, 200, "250,0");
    canvas.Font.orientation = 0;
    canvas.TextOut(10, 20, "12,5");

    const auto texts = canvas.RecordsOf(CanvasOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "250,0");
    EXPECT_EQ(texts[0].points, (std::vector<CanvasPoint>{{100, 200}}));
    EXPECT_EQ(texts[0].font.orientation, 899);
    EXPECT_EQ(texts[0].font.Height(), 12);
    EXPECT_EQ(texts[0].font.name, "Tahoma");
    EXPECT_EQ(texts[1].font.orientation, 0);
    EXPECT_EQ(canvas.TextWidth("250,0"), width) << "the turn does not change the measured extent";
    // Writing text moves the pen on by the text's width, at the same y.
    EXPECT_EQ(canvas.PenPos(), (CanvasPoint{10 + canvas.TextWidth("12,5"), 20}));
}

TEST(NullCanvas, MeasuresTextsPlausiblyFromTheFontHeight)
{
    NullCanvas canvas;
    canvas.Font.SetSize(8);
    const int small = canvas.TextHeight("Ag");
    EXPECT_GE(small, 11);
    EXPECT_LE(small, 15);
    const int shortWidth = canvas.TextWidth("12");
    const int longWidth = canvas.TextWidth("1234,50");
    EXPECT_GT(shortWidth, 5);
    // Seven characters against two make a ratio of 3.5; the factor 3 leaves room for unequal
    // widths.
    EXPECT_GT(longWidth, 3 * shortWidth);
    // In UTF-8 ß takes two bytes, so a byte count would compare five with four.
    EXPECT_EQ(canvas.TextWidth("Maße"), canvas.TextWidth("Mase")) << "counts characters, not bytes";

    canvas.Font.SetHeight(24);
    EXPECT_EQ(canvas.TextHeight("Ag"), 24) << "a positive height is the cell height";
    EXPECT_GT(canvas.TextWidth("12"), shortWidth);

    canvas.MoveTo(3, 4);
    canvas.Rectangle(0, 0, 10, 10);
    canvas.LineTo(7, 8);
    EXPECT_EQ(canvas.PenPos(), (CanvasPoint{7, 8}));
}

TEST(CanvasFont, HeightFollowsTheSizeUntilSetItself)
{
    struct Case
    {
        int size;
        int expectedHeight;
    };
    // The heights are the size times 4/3, rounded and negated: 8 gives 10.67 and so -11, 10 gives
    // 13.33 and so -13.
    const Case cases[] = {{8, -11}, {9, -12}, {10, -13}, {12, -16}, {6, -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CanvasFont font;
        font.SetSize(c.size);
        EXPECT_EQ(font.Height(), c.expectedHeight);
    }
    CanvasFont font;
    font.SetHeight(12);
    EXPECT_EQ(font.Height(), 12);
    // The later call wins: size 9 replaces the height 12 by -12, sign included.
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -12);
}

}  // namespace
