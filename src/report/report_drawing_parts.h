#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "report/report_drawing_frame.h"
#include "report/report_drawing_primitives.h"
#include "report/labels/label_engine.h"

struct ReportBuild;
struct ReportPage;
struct ReportRect;

// What every drawer of a panel drawing works with: the report being built, the model, and the
// drawing state with the orientation of the drawing being made. Symbols are written once, as the
// overview sees them (offsets x right, y down); the rotated drawing turns every offset.
struct PanelDrawer
{
    ReportBuild& b;
    DesignModel& m;
    ReportDrawingState& d;

    bool Rotated() const { return d.Frame.Orientation == DrawingOrientation::Rotated; }
    float Scale() const { return d.Frame.DrawingScale; }
    // The page point of a model point (cm).
    PagePoint P(float x, float y) const { return ToPage(m, d.Frame, x, y); }
    // p moved by an overview page offset, turned with the drawing.
    PagePoint Offset(PagePoint p, float dx, float dy) const
    {
        const PagePoint t = TurnOffset(d.Frame, dx, dy);
        return {p.x + t.x, p.y + t.y};
    }
    void Line(PagePoint a, PagePoint c, int width = 1, int style = 1, TColor colour = clBlack) const
    {
        DrawLine(b, width, style, colour, a.x, a.y, c.x - a.x, c.y - a.y);
    }
    // A line between two overview page offsets from p.
    void Segment(PagePoint p, float x1, float y1, float x2, float y2, int width = 1) const
    {
        Line(Offset(p, x1, y1), Offset(p, x2, y2), width);
    }
    // The same with offsets in cm of the element.
    void SymbolLine(PagePoint p, float x1, float y1, float x2, float y2, int width = 1) const
    {
        const float s = Scale();
        Segment(p, x1 * s, y1 * s, x2 * s, y2 * s, width);
    }
};

// Where an object shows on the page: a text where its lines are, the others their bounds; an
// object that does not show (an empty text, a line painted out in white, a picture) has none.
std::optional<PageBox> ShownBox(const ReportObject& o);
// Where the objects [from, to) of a page show together.
PageBox ObjectsBox(const std::deque<ReportObject>& objects, size_t from, size_t to);

// Where a drawing may stand on its page: the printable area below the page header and above the
// footer; page 1's drawing above the chapters' text, the turned one within its box.
PageBox DrawingRoom(const ReportBuild& b, DrawingOrientation orientation);

// Whether the segment from a to b comes within `clear` of the box (a negative `clear` shrinks it).
bool SegmentMeetsBox(PagePoint a, PagePoint b, const ReportRect& box, double clear);

// The text of a value label of a dimension: one decimal less than the model's numbers, trimmed.
std::string DimensionLabelText(const DesignModel& m, float value);

// Where a dimension's value label goes when it does not fit its line.
enum class LabelFallback
{
    Before,    // horizontal line (either drawing): left of its start
    After,     // horizontal line (either drawing): right of its end
    Far,       // rotated vertical line: beyond its lower end
    Near,      // rotated vertical line: beyond its upper end
    BelowEnd,  // unrotated vertical line of a bottom fixing: above its upper end
    AboveEnd,  // unrotated vertical line of a top fixing: near its lower end
};

// The value labels of the dimensions of fixings and anchors (size 5), one per line kind:
// H0 for a horizontal line from x1 at y in either drawing (read from the bottom of the sheet, as
// every text of the turned drawing reads from its bottom or its right, never upside down), V90 for an unrotated vertical line at
// x from y1 down, R90 for a rotated vertical line at x from y1 down. Each returns nothing and
// draws the label; `setAside` sets it as one that does not fit, where its line has no room for
// it for other reasons.
void LabelH0(PanelDrawer& dr, float value, float x1, float y, LabelFallback fallback, bool setAside = false);
void LabelV90(PanelDrawer& dr, float value, float x, float y1, LabelFallback fallback, bool setAside = false);
void LabelR90(PanelDrawer& dr, float value, float x, float y1, LabelFallback fallback);

// A VX anchor's distance along the length to that reference (VXReferenceX) for side 1 (left) or
// 2, and whether its number fits on its segment at a drawing scale: else it is set below the
// line, beside the anchor.
float VXDistanceToReference(const DesignModel& m, int side);
bool VXReferenceNumberFits(const DesignModel& m, int side, float scale);
// Whether that number, with its line `below` page units under the element's foot (less than 0 in
// the panel), stands clear of the lines that run down through its anchor in the panel: the
// anchor's stirrups and the section's cut line, which it is set beside where it has no room on
// its segment, and the other anchor and the centre of gravity's cross where they stand near.
bool VXReferenceNumberClearOfTheAnchor(const DesignModel& m, int side, float scale, float below);
// Whether a VX anchor's distances along the length, run `above` page units over the element's
// foot in the panel, meet the number of a lower fixing's distance to the foot set above the
// fixing (where it has no room on its segment), or run between the two, along the line's reach.
bool LineMeetsALowerFixingsNumber(const DesignModel& m, int side, float scale, float above);

// How far each arm of the centre of gravity's cross reaches from its point (page units).
float CentreOfGravityArm(const DesignModel& m);

// How far above the element's foot the sections' cut lines begin, and how far below it they end
// (cm, at the edge's height there).
constexpr float kSectionCutAboveFoot = 20.0f;
constexpr float kSectionCutBelowFoot = 27.0f;
// The arrow at a cut line's lower end, the way its section looks along the length: its near side
// a few page units off the line, its point as far again as its length in cm at the drawing's scale.
constexpr float kSectionArrowOff = 2.0f;
constexpr float kSectionArrowLength = 7.0f;

// The symbols of the front view, each at the page point of its model position.
void DrawVXAnchor(PanelDrawer& dr, int side, PagePoint p, int number);
// Where along the length (cm) a VX anchor's distance to the reference ends: the corner plate's
// joint, else the centre of gravity.
float VXReferenceX(const DesignModel& m);
void DrawSupportFixing(PanelDrawer& dr, int level, int place, PagePoint p, int number);
void DrawNegativeForceBracket(PanelDrawer& dr, int level, PagePoint p);
void DrawUpperPinning(PanelDrawer& dr, int place, PagePoint p, int number);
void DrawLowerRail(PanelDrawer& dr, int place, PagePoint p, int number);
void DrawLowerPinning(PanelDrawer& dr, int place, int part, PagePoint p, int number);
void DrawFixingDimensions(PanelDrawer& dr, int level, int place, PagePoint p);

// The part symbols inside the sections, each at the page point of its anchor. `section` is 1 for
// section A (left edge), 2 for section B (right edge); `level` 1 for the lower fixing, 2 for the
// upper one. The lower pin is the same in both sections.
void DrawVXAnchorSymbol(PanelDrawer& dr, int section, PagePoint p);
// The page point of a section's VX anchor symbol (see DrawSideSymbols for the arguments).
PagePoint VXAnchorSymbolPoint(PanelDrawer& dr, int section, float baseline, float direction, float hAnchorTop);
// The arm of the VX anchor symbol at p on the page: the bar down from the stem's head, drawn
// thick, and the upper part rising from it to the load-bearing layer. What the section writes
// beside a pin keeps clear of it.
struct VXAnchorArm
{
    PagePoint barFrom, barTo;
    PagePoint upperFrom, upperTo;
    // the thin stirrup that hangs from the bar near its far end
    PagePoint stirrupFrom, stirrupTo;
};
VXAnchorArm VXAnchorArmOf(PanelDrawer& dr, int section, PagePoint p);
void DrawSupportSymbol(PanelDrawer& dr, int section, int level, PagePoint p);
void DrawSuctionHolder(PanelDrawer& dr, int section, int level, PagePoint p);
void DrawUpperRailSymbol(PanelDrawer& dr, int section, PagePoint p);
void DrawLowerPinSymbol(PanelDrawer& dr, PagePoint p);
void DrawLowerRailSymbol(PanelDrawer& dr, int section, PagePoint p);
// The symbols of a section's VX anchor, upper and lower fixing, in that order, after its side
// view: `baseline` is the page coordinate of the facing layer's outer face and `direction` the
// sign in which depths run from it on the page; hAnchorTop and hBottom are the page coordinates
// (height axis) of the top edge at the VX anchor and of the section's bottom.
void DrawSideSymbols(PanelDrawer& dr, int section, float baseline, float direction, float hAnchorTop, float hBottom);

// The box of the lines of the page from object `from` on: where a part of the drawing is.
PageBox LinesBox(const ReportPage& page, size_t from);

// The dimension chains of the front view (overall, corner-plate split, outline steps, openings),
// their labels kept apart from each other and from those of the chains drawn before (`before`),
// and the sections through the left and right edge.
void DrawDimensionChains(PanelDrawer& dr, std::vector<DimensionLabel> before = {});
// The chains' labels kept apart as SeparateDimensionLabels keeps them, once every dimension of the
// drawing is drawn, so that no number goes where another dimension line is nearer to it; then the
// numbers of the lower fixings' line that run together, with no room across it, spread along it
// as a crowded chain's numbers do.
void SeparateChainLabels(PanelDrawer& dr);
void DrawSections(PanelDrawer& dr);
