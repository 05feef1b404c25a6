#pragma once

#include "platform/core/null_canvas.h"

#include <iosfwd>
#include <string>
#include <vector>

enum class CanvasOp { MoveTo, LineTo, Rectangle, FillRect, Ellipse, Polygon, Polyline, TextOut };

// One drawn primitive with the surface's state at the moment it was drawn.
struct CanvasRecord
{
    CanvasOp op = CanvasOp::MoveTo;
    // MoveTo: the new position; LineTo: from and to; Rectangle, FillRect, Ellipse: the two
    // corners as given; Polygon, Polyline: the points; TextOut: the top-left corner.
    std::vector<CanvasPoint> points;
    std::string text;
    CanvasPen pen;
    CanvasBrush brush;
    CanvasFont font;
    bool operator==(const CanvasRecord&) const = default;
};

std::string ToString(const CanvasRecord& record);
std::ostream& operator<<(std::ostream& out, const CanvasRecord& record);

// A surface that remembers what is drawn on it, for tests to compare; texts measure as on the
// null surface.
class RecordingCanvas : public NullCanvas
{
public:
    using NullCanvas::NullCanvas;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void Polyline(const std::vector<CanvasPoint>& points) override;
    void TextOut(int x, int y, const std::string& text) override;

    const std::vector<CanvasRecord>& Records() const { return records_; }
    // The records of one kind, in drawing order.
    std::vector<CanvasRecord> RecordsOf(CanvasOp op) const;
    void Clear() { records_.clear(); }

private:
    void Record(CanvasOp op, std::vector<CanvasPoint> points, std::string text = {});
    std::vector<CanvasRecord> records_;
};
