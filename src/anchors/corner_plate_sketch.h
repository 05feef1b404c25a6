#pragma once

#include <string>

class Canvas;
struct DesignModel;

// The plan sketch of the corner at which a corner-plate element ends. It is computed in two steps:
// the layout (scale, origin, where each of the dialog's edits and lists goes, whether the hz row
// is shown) runs whenever the model or the form's size changes, and the paint only draws what the
// layout says. The paint never moves a control, so painting cannot trigger another paint.

// The sketch's frame: the form's outer size and the margins around the drawing (pixels).
struct CornerPlateSketchFrame
{
    int FormWidth = 600;   // outer size of the form
    int FormHeight = 480;
    float MarginLeft = 50.0f;
    float MarginRight = 50.0f;
    float MarginTop = 50.0f;
    float MarginBottom = 30.0f;
    float AreaWidth() const { return FormWidth - MarginLeft - MarginRight; }
    float AreaHeight() const { return FormHeight - 2.0f * MarginTop - MarginBottom; }
};

// Sizes of the dialog's controls that the layout places (pixels).
struct CornerPlateControlSizes
{
    int EditWidth = 40;
    int EditHeight = 21;
    int ListWidth = 94;
    int ListHeight = 21;
};

struct SketchPlace
{
    int Left = 0;
    int Top = 0;
    bool operator==(const SketchPlace&) const = default;
};

// One text row below the drawing: its label slot, where the label stands, and whether "cm" follows.
struct SketchRow
{
    int TextSlot = 0;
    int X = 0;
    int Y = 0;
    bool WithUnit = false;
};

struct CornerPlateSketchLayout
{
    bool Left = true;           // corner plate at the left end of the element
    double Scale = 0.0;         // pixels per cm, the same for both axes
    double X0 = 0.0;            // screen position of the corner's outer face (u = 0, v = 0)
    double Y0 = 0.0;
    double LU = 0.0;            // extents of the drawn walls, cm
    double LV = 0.0;
    // Screen position of a sketch point (u, v) in cm.
    double X(double u) const { return Left ? X0 + u * Scale : X0 - u * Scale; }
    double Y(double v) const { return Y0 - v * Scale; }

    SketchPlace E_DammEck;
    SketchPlace E_EckBoltOb;
    SketchPlace E_EckBoltUn;
    SketchPlace E_BoltOben;
    SketchPlace E_BoltUnten;
    SketchPlace E_BoltUntenZ;
    SketchPlace CB_VerankTypMitteOb;
    SketchPlace CB_VerankBerechMitteOb;
    SketchPlace CB_VerankTypMitteUn;
    SketchPlace CB_VerankBerechMitteUn;
    bool ShowBoltUntenZ = false;  // the hz row: only for a lower pinning or channel

    SketchRow Rows[5];
    int RowCount = 0;
    int UnitX = 0;                // column of the "cm" after the row edits
    int LegendX = 23;             // "Fixing to the shell", above the two fixing-means memos
    int LegendY = 0;
};

// Scale, origin and control places from the model (Vors, Damm, DammEck, Bges, EckBoltObX,
// EckBoltUnX, the middle anchoring types and CornerPlateLeft) and the form's frame.
CornerPlateSketchLayout LayoutCornerPlateSketch(const DesignModel& m, const CornerPlateSketchFrame& frame,
                                                const CornerPlateControlSizes& sizes);

// Covers the whole sketch area with its margins in the form's colour.
void EraseCornerPlateSketch(Canvas& canvas, const CornerPlateSketchFrame& frame, unsigned formColour);

// Draws the layers, the two middle fixings, the dimensions with their texts, the corner-distance
// arrow and the row labels as the layout placed them. The rotated texts take their font through
// CreateRotatedFont (target 5), which draws on `canvas` for the time of the paint.
void PaintCornerPlateSketch(DesignModel& m, Canvas& canvas, const CornerPlateSketchLayout& layout,
                            unsigned formColour);

// A dimension line with its end ticks and marks (pixel coordinates; mode 1 or 2 says on which side
// the ticks stand out further).
void DrawHorizontalDimension(const DesignModel& m, Canvas& canvas, int mode, float xStart, float y, float xEnd);
void DrawVerticalDimension(const DesignModel& m, Canvas& canvas, int mode, float x, float yBottom, float yTop);
