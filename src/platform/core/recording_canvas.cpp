/*
 * Appends one record per drawing call, with copies of the pen, brush and font as they stand at
 * that moment, so that later changes to the surface leave earlier records alone. The drawing
 * methods all go through Record; MoveTo, LineTo and TextOut then call the null surface too, which
 * keeps the pen position that LineTo reads. ToString gives a record as one line of text for the
 * stream operator.
 */
#include "platform/core/recording_canvas.h"

#include <cstdio>
#include <ostream>
#include <utility>

namespace {

const char* OpName(CanvasOp op)
{
    switch (op) {
    case CanvasOp::MoveTo: return "MoveTo";
    case CanvasOp::LineTo: return "LineTo";
    case CanvasOp::Rectangle: return "Rectangle";
    case CanvasOp::FillRect: return "FillRect";
    case CanvasOp::Ellipse: return "Ellipse";
    case CanvasOp::Polygon: return "Polygon";
    case CanvasOp::Polyline: return "Polyline";
    case CanvasOp::TextOut: return "TextOut";
    }
    // Reached only by a value outside the enumeration, since each enumerator returns above.
    return "?";
}

std::string Hex(TColor color)
{
    char buffer[16];
    // Pads with zeros to six digits, so 0xFF gives "0000FF"; a larger value takes more digits, for
    // which the buffer has room.
    std::snprintf(buffer, sizeof buffer, "%06X", unsigned(color));
    return buffer;
}

}  // namespace

std::string ToString(const CanvasRecord& r)
{
    std::string text = OpName(r.op);
    text += "(";
    // Points are separated by blanks, so a rectangle from 1,2 to 30,40 starts as "Rectangle(1,2
    // 30,40)".
    for (size_t i = 0; i < r.points.size(); ++i)
        text += (i ? " " : "") + std::to_string(r.points[i].x) + "," + std::to_string(r.points[i].y);
    if (r.op == CanvasOp::TextOut)
        text += " \"" + r.text + "\"";
    text += ") pen " + Hex(r.pen.color) + " w" + std::to_string(r.pen.width) + " s"
            + std::to_string(int(r.pen.style)) + " m" + std::to_string(int(r.pen.mode));
    text += " brush " + Hex(r.brush.color) + " s" + std::to_string(int(r.brush.style));
    text += " font " + r.font.name + " " + std::to_string(r.font.Height()) + "px " + Hex(r.font.color)
            + (r.font.bold ? " bold" : "") + (r.font.italic ? " italic" : "")
            + (r.font.underline ? " underline" : "") + " o" + std::to_string(r.font.orientation);
    return text;
}

std::ostream& operator<<(std::ostream& out, const CanvasRecord& record)
{
    return out << ToString(record);
}

void RecordingCanvas::Record(CanvasOp op, std::vector<CanvasPoint> points, std::string text)
{
    // The values must stand in the order in which CanvasRecord declares its fields.
    records_.push_back(CanvasRecord{op, std::move(points), std::move(text), Pen, Brush, Font});
}

void RecordingCanvas::MoveTo(int x, int y)
{
    Record(CanvasOp::MoveTo, {{x, y}});
    NullCanvas::MoveTo(x, y);
}

void RecordingCanvas::LineTo(int x, int y)
{
    // PenPos must be read before the base call below, which moves the pen to the end point.
    Record(CanvasOp::LineTo, {PenPos(), {x, y}});
    NullCanvas::LineTo(x, y);
}

void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Record(CanvasOp::Rectangle, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    Record(CanvasOp::FillRect, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Record(CanvasOp::Ellipse, {{x1, y1}, {x2, y2}});
}

void RecordingCanvas::Polygon(const std::vector<CanvasPoint>& points)
{
    Record(CanvasOp::Polygon, points);
}

void RecordingCanvas::Polyline(const std::vector<CanvasPoint>& points)
{
    Record(CanvasOp::Polyline, points);
}

void RecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Record(CanvasOp::TextOut, {{x, y}}, text);
    NullCanvas::TextOut(x, y, text);
}

std::vector<CanvasRecord> RecordingCanvas::RecordsOf(CanvasOp op) const
{
    // The result holds copies, so it outlives a later Clear.
    std::vector<CanvasRecord> result;
    for (const CanvasRecord& r : records_)
        if (r.op == op)
            result.push_back(r);
    return result;
}
