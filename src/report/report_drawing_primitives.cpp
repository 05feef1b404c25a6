/*
 * Turns plain page coordinates into report objects: lines, rectangles, circles, arcs, dimension
 * lines, texts and numbered discs. Each drawer builds an object, sets its pen, fill or font, and
 * hands it to one helper that names it and moves it onto the page being filled. The compound
 * drawers are put together from the simpler ones, so a change to a line or a circle shows in the
 * dimension lines as well. Sizes that follow the drawing read its current scale from the build,
 * which must be set before they are called.
 */
#include "report/report_drawing_primitives.h"

#include <algorithm>
#include <cmath>

#include "model/design_model.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_frame.h"

namespace {

// Every drawing object lies on the page itself, which owns it.
ReportObject& AddToPage(ReportBuild& b, ReportObject object, const char* prefix)
{
    // The name is set before the move, and the returned reference is to the object the page holds,
    // so a caller can still adjust it after it is added.
    object.name = b.Document.UniqueName(prefix);
    return b.ReportPageRef->Add(std::move(object));
}

ReportLineStyle LineStyleOf(int style)
{
    // Style 1 has no case of its own: it and any unlisted number come out solid.
    switch (style) {
    case 2:
        return ReportLineStyle::Dot;
    case 3:
        return ReportLineStyle::DashDot;
    default:
        return ReportLineStyle::Solid;
    }
}

float Scale(const ReportBuild& b)
{
    return b.Drawing.Frame.DrawingScale;
}

// Shared by the drawers of the end discs and by IsDimensionEndDisc, which knows a disc by this
// size. It follows DimMarkSize but not the drawing scale, so discs keep their size where ticks
// shrink.
float EndDiscRadius(const ReportBuild& b)
{
    return 0.75f * static_cast<float>(b.Model.DimMarkSize);
}

}  // namespace

ReportTextSize MeasureDrawingText(int fontSize, const std::string& text)
{
    // The font name comes from a default object, and AddDrawingMemo sets none of its own. A font
    // set in only one of the two would leave boxes measured for a different text.
    const ReportTextExtent extent = MeasureReportText(text, ReportObject{}.fontName, fontSize);
    return {static_cast<float>(extent.width), static_cast<float>(extent.height)};
}

ReportObject& AddDrawingMemo(ReportBuild& b, int fontSize, int bold, TColor colour, int rotation, float left, float top,
                             float width, float height, const std::string& text)
{
    ReportObject memo = ReportMemoObject(text, left, top, width, height);
    memo.fontSize = fontSize;
    memo.bold = bold == 1;
    memo.fontColor = colour;
    memo.rotation = rotation;
    memo.wordWrap = false;
    return AddToPage(b, std::move(memo), "Memo");
}

// dx and dy are signed extents from (left, top), not an end point.
void DrawLine(ReportBuild& b, int width, int style, TColor colour, float left, float top, float dx, float dy)
{
    ReportObject line = ReportLineObject(left, top, dx, dy);
    line.penWidth = width;
    line.lineStyle = LineStyleOf(style);
    line.lineColor = colour;
    AddToPage(b, std::move(line), "Line");
}

// Height comes before width here, the reverse of the order ReportShapeObject takes.
void DrawFrameRect(ReportBuild& b, int kind, int frameStyle, float height, float width, float left, float top)
{
    ReportObject shape = ReportShapeObject(ReportShapeKind::Rectangle, left, top, width, height);
    shape.fillColor = kind == 1 ? clMedGray : clWhite;
    shape.penWidth = 1.0;
    shape.lineStyle = frameStyle == 2 ? ReportLineStyle::Dot : ReportLineStyle::Solid;
    AddToPage(b, std::move(shape), "Shape");
}

void DrawCircle(ReportBuild& b, int kind, float radius, float cx, float cy)
{
    ReportObject shape = ReportShapeObject(ReportShapeKind::Ellipse, cx - radius, cy - radius, 2.0f * radius, 2.0f * radius);
    shape.fillColor = kind == 1 ? clMedGray : clWhite;
    AddToPage(b, std::move(shape), "Shape");
}

void DrawArc(ReportBuild& b, float cx, float cy, float radius, float startDeg, float endDeg, float stepDeg)
{
    // The step divides the span below; zero would give the loop no finite bound.
    if (stepDeg == 0.0f)
        return;
    const double toRadians = b.Model.Pi / 180.0;
    // Left fractional on purpose of the loop's test: 0 to 90 by 20 gives 4.5, so four chords are
    // drawn and the last ends at 80, not at 90.
    const double n = std::fabs((static_cast<double>(endDeg) - startDeg) / stepDeg);
    auto point = [&](int i) {
        // Each angle is worked out from the start, not added to the last one, so rounding does not
        // build up along the arc. The sine is subtracted because y runs down the page.
        const double angle = (startDeg + i * static_cast<double>(stepDeg)) * toRadians;
        return PagePoint{static_cast<float>(cx + radius * std::cos(angle)), static_cast<float>(cy - radius * std::sin(angle))};
    };
    PagePoint from = point(0);
    for (int i = 1; i <= n; ++i) {
        const PagePoint to = point(i);
        AddToPage(b, ReportLineObject(from.x, from.y, to.x - from.x, to.y - from.y), "Line");
        from = to;
    }
}

void DrawDimensionEndsH(ReportBuild& b, int kind, float x1, float y, float x2)
{
    const float s = Scale(b);
    // Whole page units: a scale of 0.75 gives 7, and any scale under 0.1 gives 0.
    const float t = std::trunc(10.0f * s);
    const float e = static_cast<float>(b.Model.DimLineOverhang) * s;
    // Ticks are 1.5 t long, split two to one by the line. With t = 7, kind 1 runs from y - 7 to y
    // + 3.5, any other kind from y - 3.5 to y + 7.
    const float tickTop = kind == 1 ? y - t : y - 0.5f * t;
    // At a small scale the ticks shrink to nothing; the line and its end discs remain.
    if (t > 0.0f) {
        DrawLine(b, 1, 1, clBlack, x1, tickTop, 0.0f, 1.5f * t);
        DrawLine(b, 1, 1, clBlack, x2, tickTop, 0.0f, 1.5f * t);
    }
    DrawLine(b, 1, 1, clBlack, x1 - e, y, x2 - x1 + 2.0f * e, 0.0f);
    const float r = EndDiscRadius(b);
    DrawCircle(b, 1, r, x1, y);
    DrawCircle(b, 1, r, x2, y);
}

// y2 is the lower end and y1 the upper one, so y2 comes first in the arguments though it is the
// larger; the line's overhang is added outwards on that understanding.
void DrawDimensionEndsV(ReportBuild& b, int kind, float x, float y2, float y1)
{
    const float s = Scale(b);
    const float t = std::trunc(10.0f * s);
    const float e = static_cast<float>(b.Model.DimLineOverhang) * s;
    const float tickLeft = kind == 1 ? x - 0.5f * t : x - t;
    if (t > 0.0f) {
        DrawLine(b, 1, 1, clBlack, tickLeft, y2, 1.5f * t, 0.0f);
        DrawLine(b, 1, 1, clBlack, tickLeft, y1, 1.5f * t, 0.0f);
    }
    DrawLine(b, 1, 1, clBlack, x, y1 - e, 0.0f, y2 - y1 + 2.0f * e);
    const float r = EndDiscRadius(b);
    DrawCircle(b, 1, r, x, y2);
    DrawCircle(b, 1, r, x, y1);
}

// Recognises a disc by shape, fill and size alone, with a small tolerance for float rounding.
// DimMarkSize must be the same as when the disc was drawn, or it is not found.
bool IsDimensionEndDisc(const ReportBuild& b, const ReportObject& shape)
{
    return shape.kind == ReportObjectKind::Shape && shape.shape == ReportShapeKind::Ellipse && shape.fillColor == clMedGray &&
           std::fabs(shape.width - 2.0 * EndDiscRadius(b)) < 1e-4 && std::fabs(shape.height - 2.0 * EndDiscRadius(b)) < 1e-4;
}

ReportObject& DrawRotatedText(ReportBuild& b, int fontSize, int bold, float left, float top, int rotation,
                              const std::string& text)
{
    const ReportTextSize size = MeasureDrawingText(fontSize, text);
    float width = size.width + 10.0f;
    float height = size.height + 2.0f;
    // Text turned by 90 runs down the page, so its measured sides change places: 40 by 12 gets a
    // box of 22 by 50 instead of 50 by 14.
    if (rotation == 90) {
        width = size.height + 10.0f;
        height = size.width + 10.0f;
    } else if (rotation == 180) {
        width = size.height + 30.0f;
        height = size.width + 2.0f;
    }
    return AddDrawingMemo(b, fontSize, bold, clBlack, rotation, left, top, width, height, text);
}

void DrawNumberMarker(ReportBuild& b, int fontSize, int bold, float cx, float cy, int rotation, int number)
{
    const std::string text = std::to_string(number);
    const ReportTextSize size = MeasureDrawingText(fontSize, text);
    const float h = size.height;
    ReportObject disc = ReportShapeObject(ReportShapeKind::Ellipse, cx - h / 2.0f, cy - h / 2.0f, h, h);
    disc.fillColor = clLime;
    disc.lineColor = clRed;
    AddToPage(b, std::move(disc), "Shape");
    // Held by reference because the shift below must reach the object on the page, not a copy.
    ReportObject& memo =
        AddDrawingMemo(b, fontSize, bold, clRed, rotation, cx - (h + 3.0f) / 2.0f, cy - h / 2.0f, h + 3.0f, h, text);
    // The number stands in the middle of its disc, wherever the memo's turned box puts its text.
    const ReportRect box = MemoTextBox(memo);
    memo.left += cx - (box.left + box.width / 2.0);
    memo.top += cy - (box.top + box.height / 2.0);
}

// Whether the segment from a to b comes within `clear` of the box.
bool SegmentMeetsBox(PagePoint a, PagePoint b, const ReportRect& box, double clear)
{
    const double left = box.left - clear, right = box.left + box.width + clear;
    const double top = box.top - clear, bottom = box.top + box.height + clear;
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    // the part of the segment (0..1) inside each pair of box sides, narrowed side by side
    double t0 = 0.0, t1 = 1.0;
    // Narrows t0..t1 by one side of the box. A negative p means the segment enters across that
    // side and raises t0, a positive one that it leaves and lowers t1; p = 0 runs parallel and
    // passes only if it lies on the inner side. From (0, 0) to (10, 0) with box sides at x = 4 and
    // 6, t0 becomes 0.4 and t1 0.6, so they meet if y fits too.
    auto within = [&](double p, double q) {  // p * t <= q
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        return t0 <= t1;
    };
    // Touching an edge counts as meeting. A segment of no length becomes a test of its point, and
    // a box shrunk past nothing by a negative clear meets no segment.
    return within(-dx, a.x - left) && within(dx, right - a.x) && within(-dy, a.y - top) && within(dy, bottom - a.y);
}
