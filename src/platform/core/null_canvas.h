#pragma once

#include "platform/core/canvas.h"

// A surface that draws nothing. Drawing passes run on it headless for the geometry they compute;
// it keeps the pen position and measures texts with an estimate from the font height, so that
// layout code finds plausible sizes.
class NullCanvas : public Canvas
{
public:
    explicit NullCanvas(int width = 1024, int height = 768) : width_(width), height_(height) {}

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    void Polyline(const std::vector<CanvasPoint>&) override {}
    void TextOut(int x, int y, const std::string& text) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;

private:
    int width_;
    int height_;
};
