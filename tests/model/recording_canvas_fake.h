/*
 * Records what is drawn so that a test can read it back in drawing order: a line starts at the
 * current pen position and keeps its own copy of the pen, a text keeps the font. Shapes are only
 * counted, and all sizes are fixed.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/canvas.h"

// A canvas that writes down every line and text with the pen or font it was drawn with.
class RecordingCanvasFake : public Canvas
{
public:
    struct Line
    {
        CanvasPoint from;
        CanvasPoint to;
        CanvasPen pen;
    };
    struct Text
    {
        CanvasPoint at;
        std::string text;
        CanvasFont font;
    };

    int Width() const override { return 1038; }
    int Height() const override { return 647; }
    void MoveTo(int x, int y) override { penPos_ = {x, y}; }
    void LineTo(int x, int y) override
    {
        // The end point becomes the next start: MoveTo(0,0), LineTo(5,0), LineTo(5,5) records two
        // joined segments.
        lines.push_back({penPos_, {x, y}, Pen});
        penPos_ = {x, y};
    }
    void Rectangle(int, int, int, int) override { ++otherCalls; }
    void FillRect(int, int, int, int) override { ++otherCalls; }
    void Ellipse(int, int, int, int) override { ++otherCalls; }
    void Polygon(const std::vector<CanvasPoint>&) override { ++otherCalls; }
    void Polyline(const std::vector<CanvasPoint>&) override { ++otherCalls; }
    void TextOut(int x, int y, const std::string& text) override { texts.push_back({{x, y}, text, Font}); }
    // Counts bytes: "abc" is 18 wide.
    int TextWidth(const std::string& text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight(const std::string&) override { return 13; }

    std::vector<Line> lines;
    std::vector<Text> texts;
    int otherCalls = 0;
};
