#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The drawing surface that every drawing of the program paints on. Its state (pen, brush, font)
// is public like the surface it stands in for: set the colour, then draw. Back ends: QPainter on a
// QImage (the screen), null (a headless pass that still runs the drawing code, for the geometry it
// computes), recording (tests compare the drawn primitives).

// A colour as 0x00BBGGRR (red in the low byte).
using TColor = uint32_t;
constexpr TColor RgbColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
constexpr TColor clBlack = RgbColor(0, 0, 0);
constexpr TColor clWhite = RgbColor(255, 255, 255);
constexpr TColor clRed = RgbColor(255, 0, 0);
constexpr TColor clGreen = RgbColor(0, 128, 0);
constexpr TColor clLime = RgbColor(0, 255, 0);
constexpr TColor clBlue = RgbColor(0, 0, 255);
constexpr TColor clNavy = RgbColor(0, 0, 128);
constexpr TColor clGray = RgbColor(128, 128, 128);
constexpr TColor clSilver = RgbColor(192, 192, 192);
constexpr TColor clYellow = RgbColor(255, 255, 0);
constexpr TColor clMaroon = RgbColor(128, 0, 0);
constexpr TColor clOlive = RgbColor(128, 128, 0);
constexpr TColor clTeal = RgbColor(0, 128, 128);
constexpr TColor clPurple = RgbColor(128, 0, 128);
constexpr TColor clFuchsia = RgbColor(255, 0, 255);
constexpr TColor clAqua = RgbColor(0, 255, 255);

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
// How the pen combines with what is drawn already: NotXor draws a line that a second identical
// draw removes again (rubber bands).
enum class PenMode { Copy, NotXor, Xor, Not };
enum class BrushStyle { Solid, Clear, Horizontal, Vertical, FDiagonal, BDiagonal, Cross, DiagCross };

struct CanvasPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

struct CanvasPen
{
    TColor color = clBlack;
    int width = 1;          // pixels; 0 draws as 1; dashed styles draw solid when wider than 1
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
    bool operator==(const CanvasPen&) const = default;
};

struct CanvasBrush
{
    TColor color = clWhite;
    BrushStyle style = BrushStyle::Solid;  // Solid also fills the box behind a text; Clear does not
    bool operator==(const CanvasBrush&) const = default;
};

struct CanvasFont
{
    std::string name = "Arial";
    int size = 8;          // points (at 96 pixels per inch), used while `height` is 0
    // Pixels, signed as the classic font height: below 0 the character height, above 0 the cell
    // height (characters plus internal leading); 0 takes the size in points.
    int height = 0;
    TColor color = clBlack;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int orientation = 0;   // text angle in tenths of a degree, counter-clockwise

    // The classic height: what `height` holds, or the size in points as a character height.
    int Height() const { return height != 0 ? height : -(size * 96 + (size >= 0 ? 36 : -36)) / 72; }
    void SetHeight(int pixels) { height = pixels; }
    void SetSize(int points)
    {
        size = points;
        height = 0;
    }
    bool operator==(const CanvasFont&) const = default;
};

class Canvas
{
public:
    virtual ~Canvas() = default;

    CanvasPen Pen;
    CanvasBrush Brush;
    CanvasFont Font;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // LineTo draws from the pen position and leaves the pen at its end.
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    // Rectangle and Ellipse take the bounds with the right and bottom edge excluded, draw the
    // outline with the pen and fill with the brush; FillRect uses the brush only; Polygon closes
    // the outline and fills it with the brush (alternate rule); Polyline draws with the pen only.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void Polygon(const std::vector<CanvasPoint>& points) = 0;
    virtual void Polyline(const std::vector<CanvasPoint>& points) = 0;
    // Text with its top-left corner at (x, y), turned by Font.orientation about that corner, on a
    // box in the brush colour when the brush is solid; the pen then stands at the text's end
    // (x + TextWidth, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // The unturned extent of a text in the current font.
    virtual int TextWidth(const std::string& text) = 0;
    virtual int TextHeight(const std::string& text) = 0;

    CanvasPoint PenPos() const { return penPos_; }

protected:
    CanvasPoint penPos_;
};
