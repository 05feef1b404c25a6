#pragma once

#include <string>

#include "platform/core/canvas.h"

struct ReportBuild;

// The eight primitives of the report's drawings. Each puts its objects on the page the report is
// filling, in page units (96 per inch, x right, y down); the callers compute every coordinate.
// Line styles: 1 solid, 2 dotted, 3 dash-dot. Fill kind 1 is grey, any other white.

constexpr TColor clMedGray = RgbColor(160, 160, 164);

struct ReportObject;

struct ReportTextSize
{
    float width = 0.0f;
    float height = 0.0f;
};

// The size of a text in the drawings' font (the report font, not bold) at the given point size,
// in page units.
ReportTextSize MeasureDrawingText(int fontSize, const std::string& text);

// A text object of the drawings on the current page, in the drawings' font, not wrapped.
ReportObject& AddDrawingMemo(ReportBuild& b, int fontSize, int bold, TColor colour, int rotation, float left, float top,
                             float width, float height, const std::string& text);

void DrawLine(ReportBuild& b, int width, int style, TColor colour, float left, float top, float dx, float dy);
void DrawFrameRect(ReportBuild& b, int kind, int frameStyle, float height, float width, float left, float top);
void DrawCircle(ReportBuild& b, int kind, float radius, float cx, float cy);
// Chords from startDeg onwards by stepDeg while they fit into the span (angles anticlockwise on
// the page); a step of 0 draws nothing.
void DrawArc(ReportBuild& b, float cx, float cy, float radius, float startDeg, float endDeg, float stepDeg);
// Dimension lines with ticks (their length follows the drawing scale) and grey end discs; kind 1
// puts the longer part of the ticks above (horizontal) or right of (vertical) the line.
void DrawDimensionEndsH(ReportBuild& b, int kind, float x1, float y, float x2);
// Whether the shape is one of the grey end discs those two draw on a dimension line's ends.
bool IsDimensionEndDisc(const ReportBuild& b, const ReportObject& shape);
void DrawDimensionEndsV(ReportBuild& b, int kind, float x, float y2, float y1);
// A text with rotation 0, 90 or 180 in a box sized by the measured text; 180 turns the text upside
// down inside its box. Returns the text object; the page keeps it at that address.
ReportObject& DrawRotatedText(ReportBuild& b, int fontSize, int bold, float left, float top, int rotation,
                              const std::string& text);
// A red number in a lime disc whose diameter is the text height, centred on (cx, cy).
void DrawNumberMarker(ReportBuild& b, int fontSize, int bold, float cx, float cy, int rotation, int number);
