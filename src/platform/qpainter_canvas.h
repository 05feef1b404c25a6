#pragma once

#include "platform/core/canvas.h"

#include <QImage>

class QFont;
class QPainter;

// The screen's drawing surface: paints with QPainter onto a QImage, either one of its own or one
// that the caller owns and keeps alive. Shapes are drawn without smoothing, pixel by pixel as
// the drawings were laid out; texts are smoothed.
class QPainterCanvas : public Canvas
{
public:
    QPainterCanvas(int width, int height, TColor background = clWhite);
    // The pen modes other than Copy need an image of Format_RGB32 or Format_ARGB32_Premultiplied.
    explicit QPainterCanvas(QImage& target);

    int Width() const override;
    int Height() const override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(int x1, int y1, int x2, int y2) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void Polyline(const std::vector<CanvasPoint>& points) override;
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

    QImage& Image() { return *target_; }
    const QImage& Image() const { return *target_; }
    // The colour of one pixel (clBlack outside the image).
    TColor Pixel(int x, int y) const;

    static QFont ToQFont(const CanvasFont& font);

private:
    void ApplyPen(QPainter& painter) const;
    void ApplyBrush(QPainter& painter) const;

    QImage own_;
    QImage* target_;
};
