#pragma once

class Canvas;
struct DesignModel;

// The canvases the model's drawing helpers paint on. The panel editor registers its elevation
// image and parts overview, the corner-plate dialog its sketch; a canvas not registered is skipped.
struct DrawingCanvases
{
    Canvas* PartsOverview = nullptr;      // TForm1.Image1, rotated-font target 1
    Canvas* CornerPlateSketch = nullptr;  // TForm5, rotated-font target 5
    Canvas* Elevation = nullptr;          // TForm1.Image_Standart, rotated-font target 11
};
DrawingCanvases& ModelCanvases();

constexpr int kRotatedFontPartsOverview = 1;
constexpr int kRotatedFontCornerPlate = 5;
constexpr int kRotatedFontElevation = 11;

// QuickInfoEnabled on (with the editor's hints, through the EnableEditHints hook) and the seven
// fixed colours of the drawing. Runs at the project reset before ResetDesignModelDefaults.
void InitDrawingColours(DesignModel& m);

// Frame and areas of the 2D drawing from the panel editor's size in pixels. The caller switches
// the form's AutoSize off and passes its current width and height.
void ComputeDrawingArea(DesignModel& m, int width, int height);

// Paints the whole elevation image in BackgroundPenColor: one line so thick that it covers the
// image. Every input handler calls it before it commits a value.
void EraseDrawingImage(DesignModel& m);
void EraseDrawingImage(DesignModel& m, Canvas& canvas);

// Fills RotatedFontRecord (face "Tahoma", the height, the escapement in tenths of a degree cut to
// an integer) and gives the font to the canvas of target 1, 5 or 11; other targets get nothing.
// `height` is the font height in pixels as the canvas keeps it (below 0 the character height); 0 keeps the current height.
void CreateRotatedFont(DesignModel& m, int height, int target, float escapement);
// The same for a canvas given directly (a drawing pass that may run on a surface of its own, a
// headless or recording one, rather than on the registered target).
void CreateRotatedFont(DesignModel& m, int height, Canvas& canvas, float escapement);

// OrdinalText = "first" .. "tenth" for n = 1..10 in English, the number itself in German; other n
// leave it.
void EnglishOrdinal(DesignModel& m, int n);
// OrdinalSuffix = "st", "nd", "rd" or "th" in English, empty in German.
void EnglishOrdinalSuffix(DesignModel& m, int n);
