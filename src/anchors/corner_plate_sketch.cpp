/*
 * Places the corner dialog's controls on a plan sketch of the corner and paints that sketch.
 * LayoutCornerPlateSketch turns the layer thicknesses, the fixing types and the form's frame into
 * a scale, an origin and control places, and PaintCornerPlateSketch later draws from that result.
 * Sketch points are (u, v) in centimetres from the outer corner; mirroring for a right-hand corner
 * happens where the layout converts u to the screen, so the drawing helpers serve both ends.
 * Layout and paint repeat some starting points and offsets, which have to be changed together.
 */
#include "anchors/corner_plate_sketch.h"

#include <algorithm>
#include <cmath>

#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "platform/core/canvas.h"
#include "platform/core/number_text.h"

namespace {

// Each wall is drawn this far beyond the inner face of the other wall's load-bearing layer (cm).
constexpr double kWallRun = 60.0;
// Distance of the outer dimension lines from the drawing (cm).
constexpr double kDimensionOffset = 20.0;
// Escapement of the texts that read upwards (tenths of a degree).
constexpr float kUpwardsEscapement = 899.0f;

// Cuts the fraction off towards zero instead of rounding: 207.9 becomes 207 and -0.5 becomes 0.
int Pixel(double value)
{
    return static_cast<int>(value);
}

// The canvas target of CreateRotatedFont is the sketch being painted for the time of one paint.
class SketchCanvasScope
{
public:
    // Keeps the target set before, which the destructor puts back however the paint ends, even by
    // an exception.
    explicit SketchCanvasScope(Canvas& canvas)
        : previous_(ModelCanvases().CornerPlateSketch)
    {
        ModelCanvases().CornerPlateSketch = &canvas;
    }
    ~SketchCanvasScope() { ModelCanvases().CornerPlateSketch = previous_; }
    // A copy would put the previous target back a second time, possibly in the middle of the
    // paint.
    SketchCanvasScope(const SketchCanvasScope&) = delete;
    SketchCanvasScope& operator=(const SketchCanvasScope&) = delete;

private:
    Canvas* previous_;
};

// Takes sketch centimetres and converts them through the layout. It holds references to the canvas
// and the layout, so it must not outlive either.
struct SketchPen
{
    Canvas& canvas;
    const CornerPlateSketchLayout& layout;

    void MoveTo(double u, double v) { canvas.MoveTo(Pixel(layout.X(u)), Pixel(layout.Y(v))); }
    void LineTo(double u, double v) { canvas.LineTo(Pixel(layout.X(u)), Pixel(layout.Y(v))); }
    void Line(double u1, double v1, double u2, double v2)
    {
        MoveTo(u1, v1);
        LineTo(u2, v2);
    }
    void Polygon(std::initializer_list<std::pair<double, double>> points)
    {
        std::vector<CanvasPoint> screen;
        for (const auto& [u, v] : points)
            screen.push_back({Pixel(layout.X(u)), Pixel(layout.Y(v))});
        canvas.Polygon(screen);
    }
};

// Head plate in the insulation at the load-bearing layer's outer face v, shaft across the
// insulation to the inner face of the facing layer.
void DrawSupport(SketchPen& pen, double u, double v, double facing)
{
    // v falls towards the outer face, so v - 1.0 steps from the load-bearing layer into the
    // insulation. The plate is 4 cm wide and 1 cm thick, the shaft 2 cm wide.
    pen.Line(u, v, u, v - 1.0);
    pen.MoveTo(u - 2.0, v);
    pen.LineTo(u - 2.0, v - 1.0);
    pen.LineTo(u + 2.0, v - 1.0);
    pen.LineTo(u + 2.0, v);
    pen.Line(u - 1.0, v - 1.0, u - 1.0, facing);
    pen.Line(u + 1.0, v - 1.0, u + 1.0, facing);
}

// The channel is let into the facing layer from its inner face, 2 cm deep, with a stem reaching 4
// cm deeper to a short foot. In a facing layer of 7 cm the foot lies at v = 1.
void DrawUpperChannel(SketchPen& pen, double u, double facing)
{
    const double v = facing;
    pen.MoveTo(u, v);
    pen.LineTo(u - 2.0, v);
    pen.LineTo(u - 2.0, v - 2.0);
    pen.LineTo(u + 2.0, v - 2.0);
    pen.LineTo(u + 2.0, v);
    pen.LineTo(u, v);
    pen.Line(u, v - 2.0, u, v - 6.0);
    pen.Line(u - 1.0, v - 6.0, u + 1.0, v - 6.0);
}

// The size index is held within 1 to 3 before it selects a diameter entry. The radius is applied
// in pixels after the centre is converted, so mirroring cannot swap the left and right edges.
void DrawPin(const DesignModel& m, SketchPen& pen, double u, double v)
{
    const int size = std::clamp<int>(m.PinSizeIndex, 1, 3);
    const double radius = static_cast<double>(m.PinDiameter[size]) * pen.layout.Scale;
    const double x = pen.layout.X(u);
    const double y = pen.layout.Y(v);
    pen.canvas.Ellipse(Pixel(x - radius), Pixel(y - radius), Pixel(x + radius), Pixel(y + radius));
}

void DrawLowerChannel(SketchPen& pen, double u, double v)
{
    pen.Line(u - 4.0, v, u + 4.0, v);
    pen.Line(u, v - 2.5, u, v + 2.5);
    // The channel's outline is dotted and drawn as lines only, so that the cross stays visible.
    pen.canvas.Pen.style = PenStyle::Dot;
    pen.MoveTo(u - 7.5, v - 1.6);
    pen.LineTo(u + 7.5, v - 1.6);
    pen.LineTo(u + 7.5, v + 1.6);
    pen.LineTo(u - 7.5, v + 1.6);
    pen.LineTo(u - 7.5, v - 1.6);
    // The dimensions that follow use the same canvas pen and would otherwise come out dotted.
    pen.canvas.Pen.style = PenStyle::Solid;
}

struct TextSize
{
    int Width = 0;
    int Height = 0;
};

// Measures the text in the canvas font in force, then gives the canvas the rotated font of the
// same height for writing it.
TextSize MeasureAndTurn(DesignModel& m, Canvas& canvas, const std::string& text, float escapement)
{
    const TextSize size{canvas.TextWidth(text), canvas.TextHeight(text)};
    CreateRotatedFont(m, canvas.Font.Height(), kRotatedFontCornerPlate, escapement);
    return size;
}

// Upright text takes up its height across the screen, so x moves left by the height and the gap.
// It runs upwards from its starting point, which therefore lies half a width below the middle: a
// width of 30 at yMiddle 200 starts at 215 and ends at 185.
void WriteVerticalText(DesignModel& m, Canvas& canvas, const std::string& text, double xLine,
                       double yMiddle, int gap)
{
    const TextSize size = MeasureAndTurn(m, canvas, text, kUpwardsEscapement);
    canvas.TextOut(Pixel(xLine - size.Height - gap), Pixel(yMiddle + size.Width / 2.0), text);
}

// Asks for escapement 0 because the font in force may still be turned from an earlier vertical
// text.
void WriteHorizontalText(DesignModel& m, Canvas& canvas, const std::string& text, double xMiddle,
                         double yLine)
{
    const TextSize size = MeasureAndTurn(m, canvas, text, 0.0f);
    canvas.TextOut(Pixel(xMiddle - size.Width / 2.0), Pixel(yLine - size.Height - 3), text);
}

// Left and right screen end of the segment from u0 to u1 on the line v.
std::pair<double, double> HorizontalEnds(const CornerPlateSketchLayout& layout, double u0, double u1)
{
    // At a right-hand corner X falls as u grows, so the ends change sides. DrawHorizontalDimension
    // needs the left end first, or its overhang would shorten the line.
    const double a = layout.X(u0);
    const double b = layout.X(u1);
    return {std::min(a, b), std::max(a, b)};
}

// Place of an edit over a horizontal dimension from u0 over `length`: centred, or beside the far
// end when the dimension is shorter on the screen than the edit.
SketchPlace PlaceOverDimension(const CornerPlateSketchLayout& layout, double u0, double length, double v,
                               const CornerPlateControlSizes& sizes)
{
    SketchPlace place;
    place.Top = Pixel(layout.Y(v)) - sizes.EditHeight - 3;
    const double farEnd = layout.X(u0 + length);
    // The comparison is in pixels: 10 cm at a scale of 2 gives 20, less than the 42 that a 40
    // pixel edit asks for, so the edit goes beside the far end. At a right-hand corner that is to
    // the left, hence the edit's width is subtracted.
    if (length * layout.Scale < sizes.EditWidth + 2)
        place.Left = layout.Left ? Pixel(farEnd + 3) : Pixel(farEnd - sizes.EditWidth - 3);
    else
        place.Left = Pixel((layout.X(u0) + farEnd) / 2.0) - sizes.EditWidth / 2;
    return place;
}

}  // namespace

// Only calculates: it changes neither the model nor a control, and the caller applies the places.
// With 7 cm facing, 8 cm insulation in both walls and a 15 cm load-bearing layer, both extents
// come to 90 cm.
CornerPlateSketchLayout LayoutCornerPlateSketch(const DesignModel& m, const CornerPlateSketchFrame& frame,
                                                const CornerPlateControlSizes& sizes)
{
    CornerPlateSketchLayout layout;
    const double V = m.Vors;
    const double D = m.Damm;
    const double E = m.DammEck;
    const double B = m.Bges;
    layout.Left = m.CornerPlateLeft == 1;
    layout.LU = V + E + B + kWallRun;
    layout.LV = V + D + B + kWallRun;

    // The margins enter the sums as if they were centimetres.
    const double sx = frame.AreaWidth() / (frame.MarginLeft + layout.LU + frame.MarginRight);
    const double sy = frame.AreaHeight() / (frame.MarginTop + layout.LV + frame.MarginBottom);
    // The smaller scale makes both directions fit. The default frame with extents of 90 cm gives
    // 500 / 190 = 2.63 across and 350 / 170 = 2.06 upwards, so 2.06 is used.
    layout.Scale = std::min(sx, sy);
    const double halfWidth = layout.LU / 2.0 * layout.Scale;
    // Centres the drawing on the form's width. X0 is the outer corner, thus the drawing's left
    // edge for a left-hand corner and its right edge otherwise: about 207 or 393 in the same
    // example.
    layout.X0 = frame.FormWidth / 2 + (layout.Left ? -halfWidth : halfWidth);
    layout.Y0 = frame.AreaHeight() - 1.5 * frame.MarginTop;

    // Edits on their dimensions.
    const double yDammEck = layout.Y(layout.LV + kDimensionOffset);
    layout.E_DammEck.Left = Pixel((layout.X(V) + layout.X(V + E)) / 2.0) - sizes.EditWidth / 2;
    layout.E_DammEck.Top = Pixel(yDammEck) + 5;
    // Type 1 is measured from the outer face of the return wall's load-bearing layer, other types
    // from the outer corner. With V = 7, E = 8 and a distance of 20 the dimension runs from 15 to
    // 35, or from 0 to 20.
    const double upperStart = m.VerAnkTypOb[0] == 1 ? V + E : 0.0;
    const double lowerStart = m.VerAnkTypUn[0] == 1 ? V + E : 0.0;
    layout.E_EckBoltOb = PlaceOverDimension(layout, upperStart, m.EckBoltObX, V + D + B + 40.0, sizes);
    layout.E_EckBoltUn = PlaceOverDimension(layout, lowerStart, m.EckBoltUnX, V + D + B + 20.0, sizes);

    // Rows below the drawing: labels from the drawing's left edge, edits beside its right edge.
    const double xl = layout.Left ? layout.X0 : layout.X0 - layout.LU * layout.Scale;
    const double xr = layout.Left ? layout.X0 + layout.LU * layout.Scale : layout.X0;
    const int labelX = Pixel(xl);
    const int editLeft = Pixel(xr + 18);
    const int listLeft = Pixel(xr - sizes.EditWidth / 2.0);
    layout.UnitX = Pixel(xr + sizes.EditWidth + 21);
    double r = 15.0;
    // Records a label row and returns the top of its control, 4 pixels higher than the text. It
    // reads r when called, so r has to be advanced first. Rows holds five entries, which are used
    // up when the hz row is shown; another row needs a larger array.
    auto row = [&](int slot, bool unit) {
        layout.Rows[layout.RowCount++] = SketchRow{slot, labelX, Pixel(layout.Y0 + r), unit};
        return Pixel(layout.Y0 + r - 4);
    };
    layout.E_BoltOben = {editLeft, row(4974, true)};
    // Each step adds the height of the control just placed and a small gap. With 21 pixel controls
    // the rows lie 15, 38, 62, 85 and, with the hz row, 109 pixels below Y0.
    r += 2 + sizes.EditHeight;
    layout.CB_VerankTypMitteOb = {listLeft, row(4978, false)};
    layout.CB_VerankBerechMitteOb = {listLeft + sizes.ListWidth + 10, layout.CB_VerankTypMitteOb.Top};
    r += 3 + sizes.ListHeight;
    layout.E_BoltUnten = {editLeft, row(4975, true)};
    r += 2 + sizes.EditHeight;
    layout.CB_VerankTypMitteUn = {listLeft, row(4977, false)};
    layout.CB_VerankBerechMitteUn = {listLeft + sizes.ListWidth + 10, layout.CB_VerankTypMitteUn.Top};
    layout.ShowBoltUntenZ = m.VerAnkTypUn[0] != 1;
    if (layout.ShowBoltUntenZ) {
        r += 3 + sizes.ListHeight;
        layout.E_BoltUntenZ = {editLeft, row(4976, true)};
        layout.LegendY = Pixel(layout.Y0 + r);
    } else {
        // The edit gets the same place as when the row is shown, but no label is recorded, so
        // RowCount stays at 4.
        layout.E_BoltUntenZ = {editLeft, Pixel(layout.Y0 + r + 3 + sizes.ListHeight - 4)};
        layout.LegendY = Pixel(layout.Y0 + r + 15);
    }
    return layout;
}

// Draws one horizontal line as thick as the area is high. In the default frame the pen is 450
// pixels wide along y = 175 and covers y from -50 to 400. The canvas keeps this pen, so the next
// drawing has to set its own.
void EraseCornerPlateSketch(Canvas& canvas, const CornerPlateSketchFrame& frame, unsigned formColour)
{
    canvas.Pen.style = PenStyle::Solid;
    canvas.Pen.mode = PenMode::Copy;
    canvas.Pen.color = formColour;
    canvas.Pen.width = Pixel(2 * frame.MarginTop + frame.AreaHeight());
    const int middle = Pixel(frame.AreaHeight() / 2);
    canvas.MoveTo(-50, middle);
    canvas.LineTo(Pixel(frame.AreaWidth() + 50), middle);
}

// Needs xStart to the left of xEnd. Mode 1 lets the ticks reach 10 pixels above the line and 5
// below, any other value the reverse. The marks come last and so lie over the crossings.
void DrawHorizontalDimension(const DesignModel& m, Canvas& canvas, int mode, float xStart, float y, float xEnd)
{
    const int above = mode == 1 ? 10 : 5;
    const int below = mode == 1 ? 5 : 10;
    for (const float x : {xStart, xEnd}) {
        canvas.MoveTo(Pixel(x), Pixel(y - above));
        canvas.LineTo(Pixel(x), Pixel(y + below));
    }
    canvas.MoveTo(Pixel(xStart - m.DimLineOverhang), Pixel(y));
    canvas.LineTo(Pixel(xEnd + m.DimLineOverhang), Pixel(y));
    for (const float x : {xStart, xEnd})
        canvas.Ellipse(Pixel(x - m.DimMarkSize), Pixel(y - m.DimMarkSize), Pixel(x + m.DimMarkSize),
                       Pixel(y + m.DimMarkSize));
}

// Screen y grows downwards, so yBottom is the larger value and has the overhang added. Mode 1 puts
// the longer tick end on the right, any other value on the left.
void DrawVerticalDimension(const DesignModel& m, Canvas& canvas, int mode, float x, float yBottom, float yTop)
{
    const int before = mode == 1 ? 5 : 10;
    const int after = mode == 1 ? 10 : 5;
    for (const float y : {yBottom, yTop}) {
        canvas.MoveTo(Pixel(x - before), Pixel(y));
        canvas.LineTo(Pixel(x + after), Pixel(y));
    }
    canvas.MoveTo(Pixel(x), Pixel(yBottom + m.DimLineOverhang));
    canvas.LineTo(Pixel(x), Pixel(yTop - m.DimLineOverhang));
    for (const float y : {yBottom, yTop})
        canvas.Ellipse(Pixel(x - m.DimMarkSize), Pixel(y - m.DimMarkSize), Pixel(x + m.DimMarkSize),
                       Pixel(y + m.DimMarkSize));
}

void PaintCornerPlateSketch(DesignModel& m, Canvas& canvas, const CornerPlateSketchLayout& layout,
                            unsigned formColour)
{
    // Has to come before the first text, because CreateRotatedFont finds its canvas through
    // ModelCanvases().
    SketchCanvasScope scope(canvas);
    SketchPen pen{canvas, layout};
    const double V = m.Vors;
    const double D = m.Damm;
    const double E = m.DammEck;
    const double B = m.Bges;
    const double LU = layout.LU;
    const double LV = layout.LV;

    auto layerPen = [&] {
        canvas.Pen = CanvasPen{clWhite, 1, PenStyle::Solid, PenMode::Copy};
        canvas.Brush = CanvasBrush{clGray, BrushStyle::Solid};
    };
    // Changes only the brush's colour and relies on the solid style from layerPen, which therefore
    // runs first. The form's colour stays in the brush for the later shapes.
    auto facePen = [&] {
        canvas.Brush.color = formColour;
        canvas.Pen = CanvasPen{clBlack, 2, PenStyle::Solid, PenMode::Copy};
    };

    // Facing layer round the corner, then its faces.
    layerPen();
    pen.Polygon({{0, LV}, {0, 0}, {LU, 0}, {LU, V}, {V, V}, {V, LV}});
    facePen();
    // The ends at LU and LV get no black stroke, so the walls look cut off there rather than
    // finished.
    pen.MoveTo(0, LV);
    pen.LineTo(0, 0);
    pen.LineTo(LU, 0);
    pen.MoveTo(V, LV);
    pen.LineTo(V, V);
    pen.LineTo(LU, V);

    // Load-bearing layers of both walls, then their faces; the insulation between keeps the
    // form's colour.
    layerPen();
    // The return wall's layer starts at u = V + E and the element's at v = V + D, so the two
    // insulation thicknesses may differ. With V = 7, E = 10, D = 8 and B = 15 the inner corner is
    // at (32, 30).
    pen.Polygon({{V + E, LV}, {V + E, V + D}, {LU, V + D}, {LU, V + D + B}, {V + E + B, V + D + B}, {V + E + B, LV}});
    facePen();
    pen.MoveTo(V + E, LV);
    pen.LineTo(V + E, V + D);
    pen.LineTo(LU, V + D);
    pen.MoveTo(V + E + B, LV);
    pen.LineTo(V + E + B, V + D + B);
    pen.LineTo(LU, V + D + B);
    canvas.Pen.width = 1;

    // The upper, then the lower middle fixing.
    if (m.VerAnkTypOb[0] == 2)
        DrawUpperChannel(pen, m.EckBoltObX, V);
    else
        DrawSupport(pen, V + E + m.EckBoltObX, V + D, V);
    // Pin and channel count u from the outer corner and take v from DornZ[3]; a support counts
    // from V + E and sits at V + D.
    if (m.VerAnkTypUn[0] == 2)
        DrawPin(m, pen, m.EckBoltUnX, m.DornZ[3]);
    else if (m.VerAnkTypUn[0] == 3)
        DrawLowerChannel(pen, m.EckBoltUnX, m.DornZ[3]);
    else
        DrawSupport(pen, V + E + m.EckBoltUnX, V + D, V);

    // Dimensions of the layers on the element's wall.
    canvas.Font.SetHeight(12);
    canvas.Font.orientation = 0;
    const double xLayers = layout.X(LU + kDimensionOffset);
    const struct
    {
        double from;
        double to;
        float value;
    } layers[] = {{0, V, m.Vors}, {V, V + D, m.Damm}, {V + D, V + D + B, m.Bges}};
    for (const auto& layer : layers) {
        DrawVerticalDimension(m, canvas, 2, static_cast<float>(xLayers), static_cast<float>(layout.Y(layer.from)),
                              static_cast<float>(layout.Y(layer.to)));
        WriteVerticalText(m, canvas, FormatFixed(layer.value, 5, 1), xLayers,
                          (layout.Y(layer.from) + layout.Y(layer.to)) / 2.0, 3);
    }

    // Corner distance: an arrow along the return wall; its value is only written.
    const double xArrow = layout.X(-kDimensionOffset);
    // Both ends are the same point, which leaves just a tick, a mark and a short overhang as the
    // foot of the arrow.
    DrawVerticalDimension(m, canvas, 1, static_cast<float>(xArrow), static_cast<float>(layout.Y(0)),
                          static_cast<float>(layout.Y(0)));
    pen.Line(-kDimensionOffset, 0, -kDimensionOffset, LV);
    pen.MoveTo(-kDimensionOffset - 3, LV - 7);
    pen.LineTo(-kDimensionOffset, LV);
    pen.LineTo(-kDimensionOffset + 3, LV - 7);
    WriteVerticalText(m, canvas, FormatFixed(m.EckAbst, 7, 2), xArrow, layout.Y(LV / 2.0), layout.Left ? 3 : 1);

    // Dimensions of the return wall's layers; its insulation carries the edit E_DammEck.
    const double yReturn = layout.Y(LV + kDimensionOffset);
    const struct
    {
        double from;
        double to;
        bool text;
        float value;
    } returnLayers[] = {{0, V, true, m.Vors}, {V, V + E, false, 0.0f}, {V + E, V + E + B, true, m.Bges}};
    for (const auto& layer : returnLayers) {
        const auto [xStart, xEnd] = HorizontalEnds(layout, layer.from, layer.to);
        DrawHorizontalDimension(m, canvas, 2, static_cast<float>(xStart), static_cast<float>(yReturn),
                                static_cast<float>(xEnd));
        if (layer.text)
            WriteHorizontalText(m, canvas, FormatFixed(layer.value, 5, 1), (xStart + xEnd) / 2.0, yReturn);
    }

    // Positions of the two fixings; their edits stand on them.
    const double upperStart = m.VerAnkTypOb[0] == 1 ? V + E : 0.0;
    // These starts and the offsets 40 and 20 must match LayoutCornerPlateSketch, or the edits
    // would leave their dimension lines.
    const double lowerStart = m.VerAnkTypUn[0] == 1 ? V + E : 0.0;
    const struct
    {
        double from;
        double length;
        double v;
    } fixings[] = {{upperStart, m.EckBoltObX, V + D + B + 40.0}, {lowerStart, m.EckBoltUnX, V + D + B + 20.0}};
    for (const auto& fixing : fixings) {
        const auto [xStart, xEnd] = HorizontalEnds(layout, fixing.from, fixing.from + fixing.length);
        DrawHorizontalDimension(m, canvas, 2, static_cast<float>(xStart), static_cast<float>(layout.Y(fixing.v)),
                                static_cast<float>(xEnd));
    }

    // The rows' labels and units, and the legend above the fixing-means memos.
    CreateRotatedFont(m, 14, kRotatedFontCornerPlate, 0.0f);
    // Stops at RowCount, so a hidden hz row leaves neither label nor unit behind.
    for (int i = 0; i < layout.RowCount; ++i) {
        const SketchRow& row = layout.Rows[i];
        canvas.TextOut(row.X, row.Y, m.UiText[row.TextSlot]);
        if (row.WithUnit)
            canvas.TextOut(layout.UnitX, row.Y, "cm");
    }
    canvas.TextOut(layout.LegendX, layout.LegendY, m.UiText[4979]);
}
