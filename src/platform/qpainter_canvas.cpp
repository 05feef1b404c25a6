/*
 * Draws lines, shapes and text onto a QImage, translating pen, brush and font settings into their
 * Qt counterparts. Drawing calls open a QPainter on target_ for their own duration, so the
 * settings are read afresh each time and no painter stays active in between. ApplyPen and
 * ApplyBrush carry the settings over, while text takes its colours directly from Font and Brush.
 * The position penPos_ links the calls: MoveTo, LineTo and TextOut set it, and LineTo starts from
 * it.
 */
#include "platform/qpainter_canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(TColor color)
{
    // Red sits in the lowest byte, so 0x0000FF gives QColor(255, 0, 0); bits above the third byte
    // are ignored.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QPolygon ToQPolygon(const std::vector<CanvasPoint>& points)
{
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const CanvasPoint& p : points)
        polygon.append(QPoint(p.x, p.y));
    return polygon;
}

// The bounds with the right and bottom edge excluded, as the shapes take them, in the form
// QPainter strokes (a stroked QRect covers one pixel more than its width).
QRect ShapeRect(int x1, int y1, int x2, int y2)
{
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // Corners 10 and 20 give left 10 and width 9, whose one-pixel outline covers pixels 10 to 19.
    // The clamp keeps equal corners at width 0 instead of -1.
    return QRect(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
}

QPainter::CompositionMode ToCompositionMode(PenMode mode)
{
    switch (mode) {
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::Not: return QPainter::RasterOp_NotDestination;
    case PenMode::Copy: break;
    }
    return QPainter::CompositionMode_SourceOver;
}

}  // namespace

// Each side is at least one pixel, since a QImage of zero width or height is null and cannot be
// painted on.
QPainterCanvas::QPainterCanvas(int width, int height, TColor background)
    : own_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32), target_(&own_)
{
    own_.fill(ToQColor(background));
}

QPainterCanvas::QPainterCanvas(QImage& target) : target_(&target) {}

int QPainterCanvas::Width() const
{
    return target_->width();
}

int QPainterCanvas::Height() const
{
    return target_->height();
}

// A negative height is the character height in pixels, a positive one the whole cell, and zero
// leaves Qt's default size.
QFont QPainterCanvas::ToQFont(const CanvasFont& font)
{
    QFont qfont(QString::fromStdString(font.name));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    const int height = font.Height();
    if (height < 0) {
        qfont.setPixelSize(-height);
    } else if (height > 0) {
        // A cell height: find the character height whose ascent and descent fill it.
        QFont probe = qfont;
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe);
        const double cell = metrics.ascent() + metrics.descent();
        // If the 100-pixel probe has a cell of 115, a height of 23 gives 23 * 100 / 115 = 20
        // pixels. The minimum of 1 is there because setPixelSize needs a size above zero.
        qfont.setPixelSize(std::max(1, int(std::lround(height * 100.0 / (cell > 0 ? cell : 100.0)))));
    }
    return qfont;
}

void QPainterCanvas::ApplyPen(QPainter& painter) const
{
    // Set before the return for Clear, so a brush fill without an outline still follows the pen
    // mode.
    painter.setCompositionMode(ToCompositionMode(Pen.mode));
    if (Pen.style == PenStyle::Clear) {
        painter.setPen(Qt::NoPen);
        return;
    }
    QPen pen(ToQColor(Pen.color));
    if (Pen.width <= 1) {
        pen.setWidth(0);  // one pixel whatever the transformation
        // A flat cap leaves the line's end point uncovered, so under Xor a following LineTo does
        // not paint that pixel twice.
        pen.setCapStyle(Qt::FlatCap);
        switch (Pen.style) {
        // Lengths alternate between dash and gap in units of the pen width, here one pixel: 18
        // drawn, 6 left out.
        case PenStyle::Dash: pen.setDashPattern({18, 6}); break;
        case PenStyle::Dot: pen.setDashPattern({3, 3}); break;
        case PenStyle::DashDot: pen.setDashPattern({9, 6, 3, 6}); break;
        case PenStyle::DashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
        case PenStyle::Solid:
        case PenStyle::Clear: break;
        }
    } else {
        // Wide pens draw solid with round ends and corners, whatever style was asked for.
        pen.setWidth(Pen.width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    painter.setPen(pen);
}

// Patterned brushes paint only their lines; the painter's default transparent background leaves
// the pixels between them as they were.
void QPainterCanvas::ApplyBrush(QPainter& painter) const
{
    const QColor color = ToQColor(Brush.color);
    switch (Brush.style) {
    case BrushStyle::Solid: painter.setBrush(color); return;
    case BrushStyle::Clear: painter.setBrush(Qt::NoBrush); return;
    case BrushStyle::Horizontal: painter.setBrush(QBrush(color, Qt::HorPattern)); return;
    case BrushStyle::Vertical: painter.setBrush(QBrush(color, Qt::VerPattern)); return;
    case BrushStyle::FDiagonal: painter.setBrush(QBrush(color, Qt::FDiagPattern)); return;
    case BrushStyle::BDiagonal: painter.setBrush(QBrush(color, Qt::BDiagPattern)); return;
    case BrushStyle::Cross: painter.setBrush(QBrush(color, Qt::CrossPattern)); return;
    case BrushStyle::DiagCross: painter.setBrush(QBrush(color, Qt::DiagCrossPattern)); return;
    }
}

void QPainterCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

void QPainterCanvas::LineTo(int x, int y)
{
    QPainter painter(target_);
    ApplyPen(painter);
    painter.drawLine(QPoint(penPos_.x, penPos_.y), QPoint(x, y));
    penPos_ = {x, y};
}

void QPainterCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    QPainter painter(target_);
    ApplyPen(painter);
    ApplyBrush(painter);
    painter.drawRect(ShapeRect(x1, y1, x2, y2));
}

void QPainterCanvas::FillRect(int x1, int y1, int x2, int y2)
{
    if (Brush.style == BrushStyle::Clear)
        return;
    QPainter painter(target_);
    ApplyBrush(painter);
    // This QRect constructor includes both corners, hence the - 1: 10 to 20 fills pixels 10 to 19,
    // and equal coordinates fill nothing. The pen mode has no effect, as ApplyPen is not called.
    painter.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                           QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1)),
                     painter.brush());
}

void QPainterCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    QPainter painter(target_);
    ApplyPen(painter);
    ApplyBrush(painter);
    painter.drawEllipse(ShapeRect(x1, y1, x2, y2));
}

void QPainterCanvas::Polygon(const std::vector<CanvasPoint>& points)
{
    if (points.empty())
        return;
    QPainter painter(target_);
    ApplyPen(painter);
    ApplyBrush(painter);
    painter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void QPainterCanvas::Polyline(const std::vector<CanvasPoint>& points)
{
    if (points.size() < 2)
        return;
    QPainter painter(target_);
    ApplyPen(painter);
    painter.drawPolyline(ToQPolygon(points));
}

void QPainterCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString qtext = ToQString(text);
    const QFont font = ToQFont(Font);
    {
        QPainter painter(target_);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font);
        const QFontMetrics metrics(font, target_);
        // Turned about the top-left corner; a positive angle turns counter-clockwise on screen,
        // where y runs downwards.
        painter.translate(x, y);
        // Orientation counts tenths of a degree, so 900 becomes rotate(-90). The background and
        // the text are both drawn in this turned frame.
        painter.rotate(-Font.orientation / 10.0);
        if (Brush.style == BrushStyle::Solid)
            painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(qtext), metrics.height()),
                             ToQColor(Brush.color));
        painter.setPen(ToQColor(Font.color));
        // drawText takes the baseline, so moving down by the ascent puts the top of the text at
        // the origin.
        painter.drawText(QPoint(0, metrics.ascent()), qtext);
    }
    penPos_ = {x + TextWidth(text), y};
}

int QPainterCanvas::TextWidth(const std::string& text)
{
    return QFontMetrics(ToQFont(Font), target_).horizontalAdvance(ToQString(text));
}

int QPainterCanvas::TextHeight(const std::string&)
{
    // One line's ascent plus descent, the same whatever text is passed.
    return QFontMetrics(ToQFont(Font), target_).height();
}

TColor QPainterCanvas::Pixel(int x, int y) const
{
    if (!target_->valid(x, y))
        return clBlack;
    const QRgb rgb = target_->pixel(x, y);
    return RgbColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
