/*
 * Checks a canvas that draws on an image, by reading the pixels back. Pen, brush, font and pen
 * position are state of the canvas: a test sets them before the call they affect, and they hold
 * for later calls too. Single pixels are compared where the geometry is exact; where the font or
 * the slope of a line decides, the tests count the changed pixels or measure the box around them.
 */
#include "platform/qpainter_canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Box
{
    int left, top, right, bottom;  // inclusive
};

// Pixels that differ from the background, and the box around them.
int InkedPixels(const QPainterCanvas& canvas, TColor background, Box* bounds = nullptr)
{
    int count = 0;
    // Starts inside out, so the first inked pixel sets all four sides. Without ink it stays that
    // way, with right less than left.
    Box box{canvas.Width(), canvas.Height(), -1, -1};
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (canvas.Pixel(x, y) == background)
                continue;
            ++count;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    }
    if (bounds)
        *bounds = box;
    return count;
}

TEST(QPainterCanvas, LineRunsFromThePenPosition)
{
    QPainterCanvas canvas(50, 50);
    canvas.MoveTo(5, 10);
    canvas.LineTo(40, 10);
    // Stops at 39, which leaves open whether the end point itself is painted. The white rows above
    // and below show a line one pixel thick with no soft edges.
    for (int x = 5; x < 40; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(canvas.Pixel(x, 10), clBlack);
        EXPECT_EQ(canvas.Pixel(x, 9), clWhite);
        EXPECT_EQ(canvas.Pixel(x, 11), clWhite);
    }
    EXPECT_EQ(canvas.Pixel(4, 10), clWhite);
    EXPECT_EQ(canvas.PenPos(), (CanvasPoint{40, 10}));

    canvas.Pen.color = clRed;
    canvas.LineTo(40, 30);  // goes on from where the last line ended
    EXPECT_EQ(canvas.Pixel(40, 20), clRed);
}

TEST(QPainterCanvas, ShapesExcludeTheRightAndBottomEdge)
{
    QPainterCanvas canvas(40, 40);
    canvas.Pen.color = clBlue;
    canvas.Brush.color = clYellow;
    // Covers pixels 10 to 19 in both directions: the pen draws the outline at 10 and 19, the brush
    // fills between, and 20 stays untouched.
    canvas.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(canvas.Pixel(10, 10), clBlue);
    EXPECT_EQ(canvas.Pixel(19, 15), clBlue);
    EXPECT_EQ(canvas.Pixel(15, 19), clBlue);
    EXPECT_EQ(canvas.Pixel(20, 15), clWhite);
    EXPECT_EQ(canvas.Pixel(15, 20), clWhite);
    EXPECT_EQ(canvas.Pixel(15, 15), clYellow);

    canvas.Brush.color = clRed;
    canvas.FillRect(0, 0, 5, 5);  // the brush only
    EXPECT_EQ(canvas.Pixel(0, 0), clRed);
    EXPECT_EQ(canvas.Pixel(4, 4), clRed);
    EXPECT_EQ(canvas.Pixel(5, 4), clWhite);
    EXPECT_EQ(canvas.Pixel(4, 5), clWhite);

    canvas.Brush.color = clLime;
    canvas.Ellipse(25, 25, 35, 35);
    EXPECT_EQ(canvas.Pixel(30, 30), clLime);
    EXPECT_EQ(canvas.Pixel(25, 25), clWhite);  // outside the circle, inside its bounds
    EXPECT_EQ(canvas.Pixel(35, 30), clWhite);
}

TEST(QPainterCanvas, PolygonClosesAndFillsPolylineDoesNot)
{
    QPainterCanvas canvas(60, 30);
    canvas.Pen.color = clBlack;
    canvas.Brush.color = clAqua;
    // The closing edge runs along the diagonal from (26, 26) back to (2, 2). So (14, 14) lies on
    // it, (20, 8) on the filled side and (8, 20) outside.
    canvas.Polygon({{2, 2}, {26, 2}, {26, 26}});
    EXPECT_EQ(canvas.Pixel(20, 8), clAqua);    // inside
    EXPECT_EQ(canvas.Pixel(14, 14), clBlack);  // on the closing edge back to the start
    EXPECT_EQ(canvas.Pixel(8, 20), clWhite);

    // The same corners moved 30 to the right, so (50, 8) and (44, 14) match the inner point and
    // the diagonal point above.
    canvas.Polyline({{32, 2}, {56, 2}, {56, 26}});
    EXPECT_EQ(canvas.Pixel(50, 8), clWhite);   // no fill
    EXPECT_EQ(canvas.Pixel(44, 14), clWhite);  // no closing edge
    EXPECT_EQ(canvas.Pixel(56, 14), clBlack);
}

TEST(QPainterCanvas, NotXorLineDrawnTwiceIsGone)
{
    QPainterCanvas canvas(40, 40, clSilver);
    // Each pixel becomes the inverse of pen XOR image, which undoes itself the second time: with
    // the default black pen a silver channel goes from 192 to 63 and back to 192.
    canvas.Pen.mode = PenMode::NotXor;
    canvas.MoveTo(3, 3);
    canvas.LineTo(30, 20);
    EXPECT_GT(InkedPixels(canvas, clSilver), 20);
    // LineTo left the pen at (30, 20), so it has to go back for the second line to meet the same
    // pixels.
    canvas.MoveTo(3, 3);
    canvas.LineTo(30, 20);
    EXPECT_EQ(InkedPixels(canvas, clSilver), 0);
}

TEST(QPainterCanvas, OneThickLineCoversTheWholeImage)
{
    // The erase of the drawing paints one line far wider than the image.
    QPainterCanvas canvas(300, 200);
    canvas.Pen.color = clSilver;
    // Centred on y = 100, a width of 1200 reaches from -500 to 700 and covers the rows 0 to 199.
    // The ends lie 1000 pixels outside, so their shape does not matter.
    canvas.Pen.width = 200 + 1000;
    canvas.MoveTo(-1000, 100);
    canvas.LineTo(300 + 1000, 100);
    // Silver is passed as the background here, so a count of 0 means that no pixel was missed.
    EXPECT_EQ(InkedPixels(canvas, clSilver), 0);
}

TEST(QPainterCanvas, RotatedTextRunsUpwardsFromItsTopLeftCorner)
{
    struct Case
    {
        int orientation;
        const char* expectation;
    };
    // The orientation is in tenths of a degree, so 900 is a quarter turn and 899 falls just short
    // of it; both must meet the same bounds.
    const Case cases[] = {{0, "right and below"}, {900, "above and right"}, {899, "above and right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectation);
        QPainterCanvas canvas(200, 200);
        // Keeps the box behind the text from being painted, so that the ink measured is that of
        // the letters.
        canvas.Brush.style = BrushStyle::Clear;
        canvas.Font.SetHeight(-16);
        canvas.Font.orientation = c.orientation;
        const std::string text = "MMMMMM";
        const int width = canvas.TextWidth(text);
        const int height = canvas.TextHeight(text);
        ASSERT_GT(width, 40);
        canvas.TextOut(80, 120, text);

        Box box{};
        EXPECT_GT(InkedPixels(canvas, clWhite, &box), 50);
        const int slack = 3;
        if (c.orientation == 0) {
            EXPECT_GE(box.left, 80 - slack);
            EXPECT_GE(box.top, 120 - slack);
            EXPECT_GT(box.right - box.left, width * 3 / 4);
            EXPECT_LE(box.bottom, 120 + height + slack);
        } else {
            // Turned upwards, the text swaps its extents: its height now runs to the right from x
            // = 80 and its width upwards from y = 120.
            EXPECT_GE(box.left, 80 - slack);
            EXPECT_LE(box.right, 80 + height + slack);
            EXPECT_LE(box.bottom, 120 + slack);
            EXPECT_GT(box.bottom - box.top, width * 3 / 4);
        }
        EXPECT_EQ(canvas.TextWidth(text), width) << "the extent is measured unturned";
    }
}

TEST(QPainterCanvas, TextBackgroundFollowsTheBrush)
{
    QPainterCanvas canvas(120, 40);
    canvas.Font.SetHeight(-14);
    canvas.Brush.color = clYellow;
    canvas.TextOut(5, 5, "Text");
    EXPECT_EQ(canvas.Pixel(5, 5), clYellow);  // solid brush: the text sits on a box
    // TextOut moves the pen to the end of the text: x grows by the text's width, y stays at 5.
    EXPECT_EQ(canvas.PenPos(), (CanvasPoint{5 + canvas.TextWidth("Text"), 5}));

    canvas.Brush.style = BrushStyle::Clear;
    canvas.TextOut(60, 5, "Text");
    EXPECT_EQ(canvas.Pixel(60, 5), clWhite);
}

TEST(QPainterCanvas, TextHeightFollowsTheFontHeight)
{
    QPainterCanvas canvas(10, 10);
    canvas.Font.SetHeight(24);  // a cell height
    EXPECT_NEAR(canvas.TextHeight("Ag"), 24, 1);
    canvas.Font.SetSize(8);
    const int small = canvas.TextHeight("Ag");
    // A range instead of one value, since the height in pixels depends on the font and the screen
    // resolution.
    EXPECT_GE(small, 11);
    EXPECT_LE(small, 16);
    const int narrow = canvas.TextWidth("12");
    canvas.Font.bold = true;
    EXPECT_GE(canvas.TextWidth("12"), narrow);
}

TEST(QPainterCanvas, DrawsOnAnImageTheCallerOwns)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Paints into the caller's image, not a copy: the fill is read from the image while the canvas
    // still exists. Declared after the image, the canvas is also destroyed before it.
    QPainterCanvas canvas(image);
    EXPECT_EQ(canvas.Width(), 20);
    canvas.Brush.color = clNavy;
    canvas.FillRect(0, 0, 20, 20);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 0, 128));
}

}  // namespace
