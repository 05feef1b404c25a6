/*
 * Prepares the 2D drawing: fixed colours, the pixel frame with its areas, the erase, rotated fonts
 * and ordinal words, with most results left in the model. The erase reads the background colour
 * and the frame from the model, so InitDrawingColours and ComputeDrawingArea have to run before
 * it. The helpers reach registered canvases through one shared set of pointers, or work on a
 * canvas passed in directly.
 */
#include "model/drawing_surface.h"

#include <cstdlib>
#include <string>

#include "platform/core/canvas.h"
#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/text_language.h"

DrawingCanvases& ModelCanvases()
{
    // Created at the first call and shared by every caller. It holds plain pointers and owns no
    // canvas, so an entry must be set back to null before its canvas is destroyed.
    static DrawingCanvases canvases;
    return canvases;
}

void InitDrawingColours(DesignModel& m)
{
    m.QuickInfoEnabled = 1;
    if (ModelHooks().EnableEditHints)
        ModelHooks().EnableEditHints(m);
    m.LoadBearingPenColor = clBlue;
    m.FacingLayerPenColor = clRed;
    m.ItemNormalColour = clBlue;
    m.OpeningPenColor = clRed;
    m.ReportAccentColor = clRed;
    m.AnchorDetailPenColor = clBlack;
    m.BackgroundPenColor = clSilver;
}

void ComputeDrawingArea(DesignModel& m, int width, int height)
{
    m.DrawingWidth = width;
    m.DrawingHeight = height;
    m.DrawingTopMargin = 40;
    m.DrawingBottomMargin = 47;
    m.DrawingFrameLeft = 3;
    m.DrawingFrameTop = m.DrawingTopMargin;
    m.DrawingFrameRight = width - 8;
    m.DrawingFrameBottom = height - m.DrawingBottomMargin;
    // The casts cut fractions off. A form of 1000 x 800 gives a frame right of 992, a side column
    // of 124 and an elevation from x = 127 to 868; the strip is 142 (from 142.6) high and the
    // elevation ends at y = 611.
    m.SideColumnWidth = static_cast<int32_t>((width - 8) * 0.125);
    m.BottomStripHeight = static_cast<int32_t>((m.DrawingFrameBottom - m.DrawingTopMargin) * 0.2);
    m.ElevationRight = m.DrawingFrameRight - m.SideColumnWidth;
    m.ElevationBottom = m.DrawingFrameBottom - m.BottomStripHeight;
    m.ElevationLeft = m.DrawingFrameLeft + m.SideColumnWidth;
}

void EraseDrawingImage(DesignModel& m)
{
    if (Canvas* canvas = ModelCanvases().Elevation)
        EraseDrawingImage(m, *canvas);
}

void EraseDrawingImage(DesignModel& m, Canvas& canvas)
{
    canvas.Pen.style = PenStyle::Solid;
    canvas.Pen.color = m.BackgroundPenColor;
    // The pen spreads evenly around the middle line: with a frame bottom of 753 it is 1753 wide
    // around y = 376 and reaches about 500 px past the frame bottom and above the image top.
    canvas.Pen.width = m.DrawingFrameBottom + 1000;
    const int middle = m.DrawingFrameBottom / 2;
    canvas.MoveTo(-1000, middle);
    canvas.LineTo(m.DrawingFrameRight + 1000, middle);
}

namespace {

void FillRotatedFontRecord(DesignModel& m, int height, float escapement)
{
    m.RotatedFontRecord = LogicalFontRecord{};
    m.RotatedFontRecord.Height = height;
    m.RotatedFontRecord.Escapement = static_cast<int32_t>(escapement);
    m.RotatedFontRecord.Weight = 0;
    m.RotatedFontRecord.FaceName = "Tahoma";
}

void ApplyRotatedFont(const DesignModel& m, int height, Canvas& canvas)
{
    // The new font replaces the old one whole: only its colour stays, as the record has none.
    // The record's height is the font height in pixels (below 0 the character height), as the
    // canvas font keeps it; 0 keeps the current height.
    const TColor colour = canvas.Font.color;
    // Read before the font is replaced below; afterwards a height of 0 would pick up the default
    // font's height.
    const int pixels = height != 0 ? height : canvas.Font.Height();
    canvas.Font = CanvasFont{};
    canvas.Font.name = m.RotatedFontRecord.FaceName;
    canvas.Font.SetHeight(pixels);
    canvas.Font.color = colour;
    canvas.Font.orientation = m.RotatedFontRecord.Escapement;
}

}  // namespace

void CreateRotatedFont(DesignModel& m, int height, int target, float escapement)
{
    // The record is filled even when the target is unknown or its canvas is not registered.
    FillRotatedFontRecord(m, height, escapement);
    Canvas* canvas = nullptr;
    switch (target) {
    case kRotatedFontPartsOverview: canvas = ModelCanvases().PartsOverview; break;
    case kRotatedFontCornerPlate: canvas = ModelCanvases().CornerPlateSketch; break;
    case kRotatedFontElevation: canvas = ModelCanvases().Elevation; break;
    default: return;
    }
    if (canvas)
        ApplyRotatedFont(m, height, *canvas);
}

void CreateRotatedFont(DesignModel& m, int height, Canvas& canvas, float escapement)
{
    FillRotatedFontRecord(m, height, escapement);
    ApplyRotatedFont(m, height, canvas);
}

void EnglishOrdinal(DesignModel& m, int n)
{
    static const char* const words[] = {"first", "second", "third", "fourth", "fifth",
                                        "sixth", "seventh", "eighth", "ninth", "tenth"};
    if (!InEnglish(m))
        m.OrdinalText = std::to_string(n);
    else if (n >= 1 && n <= 10)
        m.OrdinalText = words[n - 1];
}

void EnglishOrdinalSuffix(DesignModel& m, int n)
{
    if (!InEnglish(m)) {
        // Cleared so that no suffix of an earlier English call stays behind.
        m.OrdinalSuffix.clear();
        return;
    }
    m.OrdinalSuffix = "th";
    if (n == 1)
        m.OrdinalSuffix = "st";
    else if (n == 2)
        m.OrdinalSuffix = "nd";
    else if (n == 3)
        m.OrdinalSuffix = "rd";
}
