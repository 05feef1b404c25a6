#pragma once

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

#include "platform/controls.h"
#include "platform/qpainter_canvas.h"

// An image that carries a drawing: the drawing code paints on its canvas, and the widget shows
// what was painted (the elevation, the outline editor's drawing).
class ElevationImage : public TImage
{
public:
    ElevationImage(QWidget* parent, const QString& name)
        : TImage(parent, name), picture_(1, 1, QImage::Format_RGB32)
    {
        picture_.fill(Qt::white);
        canvas_ = std::make_unique<QPainterCanvas>(picture_);
    }

    // A new picture of the given size; what the old one showed is gone until the next redraw.
    void SetPictureSize(int width, int height)
    {
        width = std::max(width, 1);
        height = std::max(height, 1);
        if (picture_.width() == width && picture_.height() == height)
            return;
        const CanvasPen pen = canvas_->Pen;
        const CanvasBrush brush = canvas_->Brush;
        const CanvasFont font = canvas_->Font;
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(Qt::white);
        canvas_ = std::make_unique<QPainterCanvas>(picture_);
        canvas_->Pen = pen;
        canvas_->Brush = brush;
        canvas_->Font = font;
    }

    QPainterCanvas* Canvas() const { return canvas_.get(); }
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
    std::unique_ptr<QPainterCanvas> canvas_;
};
