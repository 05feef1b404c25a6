#pragma once

#include <QImage>
#include <QRect>
#include <algorithm>

// The smallest rectangle that holds every pixel of a picture that is not white (empty when all is).
inline QRect DrawnArea(const QImage& picture)
{
    int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < left ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// True when the drawing stays clear of the picture's edges and its middle lies within a tenth of
// the picture's size from the picture's middle.
inline bool WholeAndCentred(const QImage& picture)
{
    const QRect area = DrawnArea(picture);
    if (area.isEmpty() || area.left() == 0 || area.top() == 0 || area.right() >= picture.width() - 1 ||
        area.bottom() >= picture.height() - 1)
        return false;
    const QPointF middle = QRectF(area).center();
    return std::abs(middle.x() - picture.width() / 2.0) < picture.width() * 0.1 &&
           std::abs(middle.y() - picture.height() / 2.0) < picture.height() * 0.1;
}
