#pragma once

#include <cmath>
#include <initializer_list>

#include "model/design_model.h"
#include "platform/core/canvas.h"

// Pixel arithmetic of the elevation drawing. Pixel values are computed as floats and reach the
// canvas truncated toward zero; a value beyond any image (or not a number) is pinned far outside
// it, so the canvas clips it instead of the conversion overflowing.
inline int Pixel(double value)
{
    constexpr double kFar = 1.0e8;
    if (!(value > -kFar))
        return static_cast<int>(-kFar);
    if (value > kFar)
        return static_cast<int>(kFar);
    return static_cast<int>(value);
}

// The front view's mapping of a model point in cm to pixels.
inline float FrontPixelX(const DesignModel& m, float x)
{
    return m.DrawOffsetX + x * m.DrawScaleX;
}
inline float FrontPixelY(const DesignModel& m, float y)
{
    return m.DrawOffsetY - y * m.DrawScaleY;
}

// A quotient whose divisor may be 0 (a zero scale): the drawing then takes 0 instead of dividing.
inline float SafeQuotient(float numerator, float denominator)
{
    return denominator == 0.0f ? 0.0f : numerator / denominator;
}

inline void MoveToPixel(Canvas& c, double x, double y)
{
    c.MoveTo(Pixel(x), Pixel(y));
}
inline void LineToPixel(Canvas& c, double x, double y)
{
    c.LineTo(Pixel(x), Pixel(y));
}

// A point of a detail sketch in pixels.
struct PixelPoint
{
    float x;
    float y;
};

// An open polyline through the points in pixels.
inline void PixelPath(Canvas& c, std::initializer_list<PixelPoint> points)
{
    bool first = true;
    for (const PixelPoint& p : points) {
        if (first)
            MoveToPixel(c, p.x, p.y);
        else
            LineToPixel(c, p.x, p.y);
        first = false;
    }
}

inline void PixelLine(Canvas& c, float x1, float y1, float x2, float y2)
{
    MoveToPixel(c, x1, y1);
    LineToPixel(c, x2, y2);
}

// A closed outline, drawn with the pen only so that it covers nothing behind it.
inline void PixelBox(Canvas& c, float x1, float y1, float x2, float y2)
{
    PixelPath(c, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}});
}

// A circle of radius r around (x, y) in pixels.
inline void PixelCircle(Canvas& c, float x, float y, float r)
{
    c.Ellipse(Pixel(x - r), Pixel(y - r), Pixel(x + r), Pixel(y + r));
}

// A dimension end mark: a circle of the given radius around (x, y) in pixels.
inline void DimensionMark(Canvas& c, double x, double y, double radius)
{
    c.Ellipse(Pixel(x - radius), Pixel(y - radius), Pixel(x + radius), Pixel(y + radius));
}

// A straight dimension line from (x1, y1) to (x2, y2) with circles of radius DimMarkSize at both
// ends, overrunning each end by DimLineOverhang pixels along the line.
void DimensionLine(const DesignModel& m, Canvas& c, double x1, double y1, double x2, double y2);
