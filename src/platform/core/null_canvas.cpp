/*
 * Tracks the pen and estimates text sizes from the font height alone, without a real font.
 */
#include "platform/core/null_canvas.h"

#include <cmath>
#include <cstdlib>

namespace {

// Cell height and average character width of a typical sans-serif face, as parts of its
// character height.
constexpr double cellPerCharacterHeight = 1.15;
constexpr double averageWidthPerCharacterHeight = 0.55;

// A negative height is the character height, a positive one the cell height: -20 and 23 both give
// 20.
double CharacterHeightPixels(const CanvasFont& font)
{
    const int height = font.Height();
    return height < 0 ? -height : height / cellPerCharacterHeight;
}

// Skips UTF-8 continuation bytes, so a two-byte "é" counts once.
size_t CodePoints(const std::string& text)
{
    size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

void NullCanvas::MoveTo(int x, int y)
{
    penPos_ = {x, y};
}

void NullCanvas::LineTo(int x, int y)
{
    penPos_ = {x, y};
}

void NullCanvas::TextOut(int x, int y, const std::string& text)
{
    penPos_ = {x + TextWidth(text), y};
}

// At height -20, "abc" is 3 × 11 = 33 wide, in bold 36.
int NullCanvas::TextWidth(const std::string& text)
{
    double perCharacter = CharacterHeightPixels(Font) * averageWidthPerCharacterHeight;
    if (Font.bold)
        perCharacter *= 1.1;
    return static_cast<int>(std::lround(double(CodePoints(text)) * perCharacter));
}

// Height -20 gives a cell of 23.
int NullCanvas::TextHeight(const std::string&)
{
    const int height = Font.Height();
    if (height > 0)
        return height;
    return static_cast<int>(std::lround(-height * cellPerCharacterHeight));
}
