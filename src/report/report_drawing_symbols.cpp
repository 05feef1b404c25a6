#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/checks/anchor_checks.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"
#include "report/labels/clearance.h"
#include "report/labels/geometry.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

struct Label
{
    std::string text;
    ReportTextSize size;
};

Label MeasureLabel(const DesignModel& m, float value)
{
    Label l;
    l.text = DimensionLabelText(m, value);
    l.size = MeasureDrawingText(5, l.text);
    return l;
}

// The label drawn and registered with its dimension line (at `line` across, from `from` to `to`
// along), so that it can be kept clear of the drawing's other lines.
void Draw(PanelDrawer& dr, const Label& l, float left, float top, int rotation, float line, float from, float to,
          bool aside = false)
{
    ReportObject& memo = DrawRotatedText(dr.b, 5, 0, left, top, rotation, l.text);
    dr.d.Labels.push_back({&memo, aside, line, std::min(from, to), std::max(from, to)});
}

// The number marker of a fixing at an offset across the drawing from the fixing's point.
void FixingMarker(PanelDrawer& dr, PagePoint p, float dx, int number)
{
    DrawNumberMarker(dr.b, 6, 1, p.x + dx, p.y, 90, number);
}

int MountingPartPieces(const DesignModel& m, std::string_view name)
{
    for (int i = 0; i < kMountingPartCount; ++i) {
        if (name == kMountingPartNames[i])
            return m.MountingParts[i].EBT3;
    }
    return 0;
}

float MarkerTextHeight(int number)
{
    return MeasureDrawingText(6, std::to_string(number)).height;
}

}  // namespace

std::string DimensionLabelText(const DesignModel& m, float value)
{
    return Trimmed(FormatFixed(value, m.NumberPrecision, m.NumberDigits - 1));
}

void LabelH0(PanelDrawer& dr, float value, float x1, float y, LabelFallback fallback, bool setAside)
{
    const Label l = MeasureLabel(dr.m, value);
    const float ls = value * dr.Scale();
    const float w = l.size.width, h = l.size.height;
    float left = x1 + ls / 2.0f - (w + 4.0f) / 2.0f;
    const bool aside = setAside || !(ls > w + 4.0f);
    if (aside)
        left = fallback == LabelFallback::Before ? x1 - (w + 4.0f) : x1 + ls + 3.0f;
    // The turned drawing hangs its labels below their lines, clear of the markers and the section
    // marks beside its fixings.
    Draw(dr, l, left, dr.Rotated() ? y + 2.0f : y - (h + 2.0f), 0, y, x1, x1 + ls, aside);
}

namespace {

// Whether a turned number of height `h` (page units) stands across a segment `ls` page units long,
// a little clear of either end; else it is set aside.
bool FitsAcrossItsSegment(float h, float ls)
{
    return (h + 4.0f) + 4.0f < ls;
}

}  // namespace

void LabelV90(PanelDrawer& dr, float value, float x, float y1, LabelFallback fallback, bool setAside)
{
    const Label l = MeasureLabel(dr.m, value);
    const float ls = value * dr.Scale();
    const float w = l.size.width, h = l.size.height;
    const float y2 = y1 + ls;
    float top = y2 - ls / 2.0f - (w + 3.0f);
    // The fit test compares the text's height with the line, as the label stands across it.
    const bool aside = setAside || !FitsAcrossItsSegment(h, ls);
    if (aside)
        top = fallback == LabelFallback::BelowEnd ? y1 - (w + 3.0f) - 10.0f : y2 - 7.0f;
    Draw(dr, l, x - (h + 4.0f), top, 90, x, y1, y2, aside);
}

void LabelR90(PanelDrawer& dr, float value, float x, float y1, LabelFallback fallback)
{
    const Label l = MeasureLabel(dr.m, value);
    const float ls = value * dr.Scale();
    const float w = l.size.width, h = l.size.height;
    const float y2 = y1 + ls;
    float top = y2 - ls / 2.0f - (w + 4.0f) / 2.0f - 8.0f;
    const bool aside = !(ls > w + 4.0f);
    if (aside)
        top = fallback == LabelFallback::Far ? y2 - 5.0f : y1 - 25.0f;
    Draw(dr, l, x - (h + 3.0f) - 1.0f, top, 90, x, y1, y2, aside);
}

// ---- Fixing dimensions ---------------------------------------------------------------------------

namespace {

// the VX anchor's symbol in the front view (cm): half its plate's width, and where its stirrups
// start below the anchor's point
constexpr float kVXAnchorHalfWidth = 5.1f;
constexpr float kVXStirrupFrom = 10.6f;
// how far a left or right fixing's vertical distance runs beside it (page units at scale 1)
constexpr float kFixingDistanceGap = 25.0f;
// The upper pinning's frame about its fixing (cm): half its width along the length, half its height.
constexpr float kPinningFrameHalfWidth = 2.0f, kPinningFrameHalfHeight = 7.5f;

struct FixingDistances
{
    float lx = 0.0f;  // to the edge beside it
    float ly = 0.0f;  // to the bottom or top edge
    bool toLeft = false;
};

FixingDistances DistancesOf(const DesignModel& m, int level, int place)
{
    const bool bottom = level == 1;
    switch (place) {
    case 1:
        return {bottom ? m.HulsUnLiX : m.HulsObLiX, bottom ? m.HulsUnLiY : m.HulsObLiY, true};
    case 2:
        return {bottom ? m.HulsUnReX : m.HulsObReX, bottom ? m.HulsUnReY : m.HulsObReY, false};
    default:
        return {m.Vors + m.DammEck + (bottom ? m.EckBoltUnX : m.EckBoltObX), bottom ? m.HulsMiUY : m.HulsMiOY,
                m.CornerPlateLeft != 0};
    }
}

// Where the vertical distance runs beside the fixing (overview page offset from px) and the kind
// of its end marks; `gap` is the distance kept from the fixing (25 or 20 units of scale), `rotated`
// for the turned drawing.
struct VerticalPlace
{
    float dx = 0.0f;
    int kind = 0;
};

// Where a left (1) or right (2) fixing's vertical distance runs beside it (see VerticalPlace).
VerticalPlace SideFixingPlace(const DesignModel& m, int level, int place, float s, float gap, bool rotated)
{
    const bool bottom = level == 1;
    // A fixing nearer to its edge than the gap (the scaled gap against the distance in cm) gets
    // its vertical dimension beyond the edge.
    const float edge = place == 1 ? (bottom ? m.HulsUnLiX : m.HulsObLiX) : (bottom ? m.HulsUnReX : m.HulsObReX);
    const float side = place == 1 ? -1.0f : 1.0f;
    if (gap > edge)
        return {side * (edge * s + gap), place == 1 ? 1 : 0};
    const float vx = place == 1 ? m.VXLiX : m.VXReX;
    if (bottom) {
        // Inwards it would run along the VX anchor's stirrups, or its number stand in them (left
        // of its line: on the anchor's side for the right fixing), where on a low panel they
        // reach down to the fixing or to its number set aside above it: then it runs outwards,
        // between the fixing and the edge, or beyond the edge where the upper fixing's distance
        // already runs there within a number's breadth (the two numbers, each set aside towards
        // the other fixing, would meet).
        const bool anchor = (place == 1 ? m.VXPresentLi : m.VXPresentRe) == 1;
        const float ly = place == 1 ? m.HulsUnLiY : m.HulsUnReY;
        const int t = LoadPointVXType(m);
        const float stirrupsEnd = (place == 1 ? m.VXLiY : m.VXReY) + kVXStirrupFrom + m.StirrupLength[t];
        const ReportTextSize number = MeasureDrawingText(5, DimensionLabelText(m, ly));
        const float numberReach = (number.width + 13.0f) / s;
        const bool reaching = stirrupsEnd > m.ElementHeight - ly - numberReach;
        // from the fixing's edge (cm): the line, and its number standing left of it
        const float line = edge + gap / s;
        const float across = (number.height + 4.0f) / s;
        const float numberFrom = place == 1 ? line - across : line;
        const float numberTo = place == 1 ? line : line + across;
        const float symbol = kVXAnchorHalfWidth + 1.0f / s;
        if (anchor && reaching && numberFrom < vx + symbol && numberTo > vx - symbol) {
            const float upperEdge = place == 1 ? m.HulsObLiX : m.HulsObReX;
            const bool upperOutwards = !(gap > upperEdge) && vx > upperEdge;
            // (beyond the right edge the number, standing left of its line, keeps clear of the edge)
            const float row = MeasureDrawingText(5, "0").height;
            // (on the turned drawing the number hangs below its line, towards the upper one's: there
            // the two run within its breadth, 4 units off its line and a unit clear of the other)
            if (upperOutwards && std::fabs(upperEdge - edge) * s < (rotated ? row + 5.0f : row))
                return {side * (edge * s + (place == 1 ? gap : std::max(gap, row + 5.0f))), place == 1 ? 1 : 0};
            return {side * gap, place == 1 ? 1 : 0};
        }
        return {-side * gap, place == 1 ? 0 : 1};
    }
    if (vx > edge)
        return {side * gap, place == 1 ? 1 : 0};
    return {-side * gap, place == 1 ? 0 : 1};
}

// What the corner fixing's vertical distance would run over on one side of the fixing: nothing,
// the corner plate's joint alone, or the main leg's parts. The joint is a line of the outline in
// the facing layer's colour, which a number's leader may cross: its number finds a place beyond
// it. The parts are drawn in black, which no leader crosses, and a number among them may find no
// place at all.
enum class CornerSideMeets
{
    Nothing,
    TheJoint,
    Parts,
};

// The heights (cm above the foot) that a lower fixing's number (`number`, page units) takes set
// aside above the fixing `ly` cm over the foot, a unit clear of it.
struct Heights
{
    float low, high;
};
Heights AboveTheLowerFixing(const ReportTextSize& number, float ly, float s)
{
    return {ly + 4.0f / s, ly + (number.width + 6.0f) / s};
}

bool NoRoomAboveTheLowerFixing(const DesignModel& m, const ChainLevels& levels, float ly, float line, float s);

// What the corner fixing's vertical distance, its line `dx` page units beside the fixing and its
// number set aside on the line's left, would run over: the main leg's parts, the symbol of a VX
// anchor that reaches the distance's heights (its plate and stirrups), a section's cut mark that
// reaches them (its line and arrow), the ring of the other fixing at its level; at the top edge
// also a VX anchor's distance to that edge, drawn before it (`d`), which runs down from the edge as
// it does: set on the joint's side a few units beside that line, the corner fixing's number stood
// across it and its end mark, where no clear place was left for it. So does the other fixing's own
// distance to the edge, beside it where that fixing's place puts it (`rotated`: on the turned
// drawing): with the two fixings a centimetre apart, both 15 above the foot, the corner fixing's
// line ran as one with the right fixing's on the joint's side, the two numbers were set aside in
// one place between the joint and that line, and the corner fixing's found none once the other had
// taken the only one beyond the foot. So does its line running within a unit of the stretch between
// a VX anchor's line to the top edge and its number set beside it beyond the edge: on a gable, a
// unit and a quarter beside the right anchor's line, it stood nearer to the anchor's "12,0" than
// that number's own line wherever the number stood about it, and the number stayed on the slanted
// edge. Else the corner plate's joint, or nothing.
CornerSideMeets CornerDistanceMeets(const DesignModel& m, const ReportDrawingState& d, int level, float s, float dx,
                                    bool rotated)
{
    const bool bottom = level == 1;
    const float x = m.SleeveAbsX[bottom ? 5 : 6];
    const float ly = bottom ? m.HulsMiUY : m.HulsMiOY;
    const ReportTextSize number = MeasureDrawingText(5, DimensionLabelText(m, ly));
    // along the length (cm): the line, and its number standing left of it, a unit clear
    const float line = x + dx / s;
    const float from = line - (number.height + 5.0f) / s, to = line + 1.0f / s;
    auto meets = [&](float a, float b) { return from < b && a < to; };
    const int t = LoadPointVXType(m);
    const float symbol = std::max(kVXAnchorHalfWidth, 4.1f + 0.2f * m.StirrupDiameter[t]);
    const float numberReach = (number.width + 13.0f) / s;
    for (const int side : {1, 2}) {
        if ((side == 1 ? m.VXPresentLi : m.VXPresentRe) != 1)
            continue;
        // an anchor hangs from the top edge down to its stirrups' end
        const float stirrupsEnd = (side == 1 ? m.VXLiY : m.VXReY) + kVXStirrupFrom + m.StirrupLength[t];
        const bool reaching = !bottom || stirrupsEnd > m.ElementHeight - ly - numberReach;
        const float vx = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
        if (reaching && meets(vx - symbol, vx + symbol))
            return CornerSideMeets::Parts;
    }
    // The cut marks are drawn in black before any number, from a little above the foot to below
    // it, their arrows beside them there: on a 371 x 92 gable the lower corner fixing's "15,0",
    // set aside below the foot a few units beside section B's cut line, stood on it, and no
    // leader could tie it to its segment from the line's other side. The heights (cm above the
    // foot) its number takes: over its segment, set aside above the fixing, or below the foot
    // where there is no room above it (as DrawFixingDimensions sets it); an upper one's about
    // the top edge, which reaches them only on a low panel.
    Heights takes{m.ElementHeight - ly - numberReach, m.ElementHeight + numberReach};
    if (bottom && FitsAcrossItsSegment(number.height, ly * s))
        takes = {0.0f, ly};
    else if (bottom && !NoRoomAboveTheLowerFixing(m, d.Levels, ly, line, s))
        takes = AboveTheLowerFixing(number, ly, s);
    else if (bottom)
        takes = {-(number.width + 6.0f) / s, 0.0f};
    if (takes.low < kSectionCutAboveFoot && -kSectionCutBelowFoot < takes.high) {
        const bool byTheArrows = takes.low < 3.0f * kSectionArrowLength - kSectionCutBelowFoot;
        const float arrow = byTheArrows ? kSectionArrowOff / s + kSectionArrowLength : 0.0f;
        if (meets(m.VXAbsXLi - arrow, m.VXAbsXLi) || meets(m.VXAbsXRe, m.VXAbsXRe + arrow))
            return CornerSideMeets::Parts;
    }
    const float ring = m.AnchorSymbolDims[0] / 2.0f;
    for (const int k : {1, 2}) {
        // (a lower fixing has its distance to the foot where it has a ring; an upper one either way)
        const int type = bottom ? m.VerAnkTypUn[k] : m.VerAnkTypOb[k];
        if (type != 1 && (bottom || type != 2))
            continue;
        const float fx = m.SleeveAbsX[bottom ? k : k + 2];
        const float itsLine = fx + SideFixingPlace(m, level, k, s, kFixingDistanceGap * s, rotated).dx / s;
        if ((type == 1 && meets(fx - ring, fx + ring)) || meets(itsLine, itsLine))
            return CornerSideMeets::Parts;
    }
    if (!bottom) {
        for (const int side : {1, 2}) {
            if (d.VXTopDistanceFrom[side] <= d.VXTopDistanceTo[side] &&
                meets(d.VXTopDistanceFrom[side], d.VXTopDistanceTo[side]))
                return CornerSideMeets::Parts;
            if (d.VXTopNumberGapFrom[side] <= d.VXTopNumberGapTo[side] &&
                d.VXTopNumberGapFrom[side] - 1.0f / s < line && line < d.VXTopNumberGapTo[side] + 1.0f / s)
                return CornerSideMeets::Parts;
        }
    }
    const float joint = m.CornerPlateLeft == 1 ? m.EckAbst : m.Lges - m.EckAbst;
    return meets(joint, joint) ? CornerSideMeets::TheJoint : CornerSideMeets::Nothing;
}

VerticalPlace VerticalDimensionPlace(const DesignModel& m, const ReportDrawingState& d, int level, int place, float s,
                                     float gap, bool rotated)
{
    const bool bottom = level == 1;
    if (place == 0) {
        // Beside the corner fixing on the main leg's side, or on the joint's side of it where
        // it runs over less there: on a short main leg drawn large the line ran along the VX
        // anchor's stirrups and its number, set aside, stood on the other fixing's ring; on a
        // gable drawn small, with the joint on its other side, it ran through the anchor's plate
        // and stirrups, and its number, which no leader could tie past them, stood on them and
        // on the fixing's ring.
        const float e = bottom ? m.EckBoltUnX : m.EckBoltObX;
        const VerticalPlace usual = m.CornerPlateLeft != 0 ? VerticalPlace{gap, 0} : VerticalPlace{-e * s - gap, 1};
        const VerticalPlace other = m.CornerPlateLeft != 0 ? VerticalPlace{-gap, 1} : VerticalPlace{gap, 0};
        if (CornerDistanceMeets(m, d, level, s, other.dx, rotated) <
            CornerDistanceMeets(m, d, level, s, usual.dx, rotated))
            return other;
        return usual;
    }
    return SideFixingPlace(m, level, place, s, gap, rotated);
}

// Whether the number of a lower fixing's distance to the foot, set aside above the fixing beside
// its line at `line` (cm along the length; the number stands left of it), finds no room there:
// on a low panel drawn small it reaches past the top edge, or it runs across the VX anchors'
// distances along the length where those run in the panel.
bool NoRoomAboveTheLowerFixing(const DesignModel& m, const ChainLevels& levels, float ly, float line, float s)
{
    const ReportTextSize number = MeasureDrawingText(5, DimensionLabelText(m, ly));
    // heights above the foot (cm) of the number set aside, a unit clear
    const auto [low, high] = AboveTheLowerFixing(number, ly, s);
    if (high > m.ElementHeight)
        return true;
    const float from = line - (number.height + 5.0f) / s, to = line;
    const float reference = VXReferenceX(m);
    for (const int side : {1, 2}) {
        if ((side == 1 ? m.VXPresentLi : m.VXPresentRe) != 1 || !(levels.VXDistanceLevel[side] < 0.0f))
            continue;
        // the line and its numbers above it
        const float at = -levels.VXDistanceLevel[side];
        const float row = (MeasureDrawingText(5, "0").height + 3.0f) / s;
        const float x = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
        const float a = side == 1 ? x - m.VXLiX : std::min(x, reference);
        const float c = side == 1 ? std::max(x, reference) : x + m.VXReX;
        if (low < at + row && at < high && from < c && a < to)
            return true;
    }
    return false;
}

// Whether a lower fixing's distance to the foot, `ly` cm, has no room for its number on its
// segment and, set aside on the top edge's side of the fixing, the number a unit clear would reach
// past the top edge.
bool LowerNumberReachesPastTop(const DesignModel& m, float ly, float s)
{
    const ReportTextSize number = MeasureDrawingText(5, DimensionLabelText(m, ly));
    if (ly * s > number.width + 4.0f)
        return false;
    return AboveTheLowerFixing(number, ly, s).high > m.ElementHeight;
}

// Whether the number `memo` stands a unit clear of what the drawing holds about it so far: the
// lines (the chains along the foot and their end marks, the anchors' and the fixings' lines), the
// parts' rings and the other dimensions' numbers; it does not touch its own line and end marks,
// drawn from `own` on. (The markers, the sections' letters and the legend, set after it, keep clear
// of the numbers themselves.) What stands wholly further up the page than `above` is left out.
bool NumberStandsClear(const PanelDrawer& dr, const ReportObject& memo, size_t own,
                       double above = -std::numeric_limits<double>::infinity())
{
    constexpr double kClear = labels::Keep(labels::Kind::Number, labels::Kind::Line), kTouch = 0.01;
    const ReportRect box = MemoTextBox(memo);
    const std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        const ReportObject& o = objects[i];
        if (std::max(o.top, o.top + o.height) < above)
            continue;
        const double clear = i >= own ? -kTouch : kClear;
        if (o.kind == ReportObjectKind::Line && o.lineColor != clWhite) {
            const PagePoint a{float(o.left), float(o.top)}, c{float(o.left + o.width), float(o.top + o.height)};
            if (SegmentMeetsBox(a, c, box, clear))
                return false;
        } else if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.fillColor != clLime &&
                   o.lineColor != clWhite) {
            const double r = std::fabs(o.width) / 2.0;
            const double cx = o.left + o.width / 2.0, cy = o.top + o.height / 2.0;
            const double dx = std::max({box.left - cx, cx - (box.left + box.width), 0.0});
            const double dy = std::max({box.top - cy, cy - (box.top + box.height), 0.0});
            if (std::hypot(dx, dy) < r + clear)
                return false;
        }
    }
    for (const DimensionLabel& l : dr.d.Labels) {
        if (l.memo == &memo)
            continue;
        const ReportRect t = MemoTextBox(*l.memo);
        if (t.top + t.height < above)
            continue;
        if (t.left < box.left + box.width + kClear && box.left < t.left + t.width + kClear &&
            t.top < box.top + box.height + kClear && box.top < t.top + t.height + kClear)
            return false;
    }
    return true;
}

// Where the number of a top fixing's distance to the top edge stands beyond that edge on the
// upright drawing, where the drawing was drawn again for it (see TopFixingNumberBeyond): in line
// with its segment past the edge, a unit off it or half units further as far as it takes to stand
// clear. The fixing's line along the length then runs further off, so that its own number, drawn
// over it by `drawAlong(line)`, keeps half a row off the number beside it along its line of text
// (nearer, the two read as one line of text), and a unit and the end marks' half ticks off it
// as over a VX anchor's number; where either does not stand clear so, the number stays at the
// fixing. Where only what stands beyond the line as first drawn (the chains beyond it and their
// numbers) is in the way of the line's number, they run further off with it once the drawing is
// drawn again (`chainsShort`).
struct TopFixingNumber
{
    bool beyondTheEdge = false;
    double top = 0.0;          // the number's top there (the memo's, page units)
    float lineBeyond = 0.0f;   // how much further off the line along the length runs
    float chainsShort = 0.0f;  // how much further off that line the chains beyond it must run
};

TopFixingNumber NumberBeyondTheTopEdge(PanelDrawer& dr, float ly, float x, float y1, float lineAt,
                                       const std::function<void(float)>& drawAlong)
{
    constexpr double kClear = labels::Keep(labels::Kind::Number, labels::Kind::Line);
    constexpr int kStepsBeyond = 8;
    TopFixingNumber place;
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    const size_t own = objects.size();
    LabelV90(dr, ly, x, y1, LabelFallback::AboveEnd, true);
    ReportObject& memo = *dr.d.Labels.back().memo;
    const double set = memo.top;
    const ReportRect box = MemoTextBox(memo);
    const double offEdge = box.top + box.height - (y1 - kClear);
    bool clear = false;
    for (int k = 0; k <= kStepsBeyond && !clear; ++k) {
        memo.top = set - offEdge - 0.5 * k;
        clear = NumberStandsClear(dr, memo, own);
    }
    if (clear) {
        const double farEnd = MemoTextBox(memo).top;
        // how far the line's number stands off it
        drawAlong(lineAt);
        const ReportRect along = MemoTextBox(*dr.d.Labels.back().memo);
        const double gap = lineAt - (along.top + along.height);
        objects.pop_back();
        dr.d.Labels.pop_back();
        // (a tenth to spare for rounding)
        const double apart = labels::kTextsApartRows * box.width + 0.1;
        const double line = std::min(farEnd - 2.5, farEnd - apart - gap);
        const float beyond = std::max(0.0f, lineAt - float(line));
        drawAlong(lineAt - beyond);
        if (NumberStandsClear(dr, *dr.d.Labels.back().memo, objects.size()))
            place = {true, memo.top, beyond};
        else if (NumberStandsClear(dr, *dr.d.Labels.back().memo, objects.size(), lineAt))
            place.chainsShort = beyond;
        objects.pop_back();
        dr.d.Labels.pop_back();
    }
    objects.pop_back();
    dr.d.Labels.pop_back();
    return place;
}

}  // namespace

void DrawFixingDimensions(PanelDrawer& dr, int level, int place, PagePoint p)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool bottom = level == 1;
    const float level_cm = dr.d.Levels.FixingDimensionLevel;
    const FixingDistances dist = DistancesOf(m, level, place);
    // the horizontal distance as overview offsets along the length
    const float a = dist.toLeft ? -dist.lx * s : 0.0f;
    const float c = dist.toLeft ? 0.0f : dist.lx * s;
    const float farLevel = m.ElementHeight + level_cm - 20.0f;
    // a top fixing's line beside a VX anchor runs beyond that anchor's number to the top edge
    const float beyond = !bottom ? dr.d.TopFixingLineBeyond[place] : 0.0f;

    if (!dr.Rotated()) {
        const VerticalPlace v = VerticalDimensionPlace(m, dr.d, level, place, s, kFixingDistanceGap * s, false);
        const float y1 = bottom ? p.y : p.y - dist.ly * s;
        const float farLine = m.DrawingOriginY - farLevel * s - beyond;
        const bool before = bottom ? place != 2 : place == 1;
        const auto along = [&](float y) {
            LabelH0(dr, dist.lx, p.x + a, y, before ? LabelFallback::Before : LabelFallback::After);
        };
        const TopFixingNumber over = !bottom && dr.d.TopFixingNumberBeyond[place]
                                         ? NumberBeyondTheTopEdge(dr, dist.ly, p.x + v.dx, y1, farLine, along)
                                         : TopFixingNumber{};
        const float yd = bottom ? m.DrawingOriginY + level_cm * s : farLine - over.lineBeyond;
        DrawDimensionEndsH(dr.b, bottom ? 1 : 0, p.x + a, yd, p.x + c);
        along(yd);

        DrawDimensionEndsV(dr.b, v.kind, p.x + v.dx, y1 + dist.ly * s, y1);
        // A lower fixing's number with no room above the fixing stands below the foot.
        const float line = m.SleeveAbsX[bottom ? (place == 0 ? 5 : place) : (place == 0 ? 6 : place + 2)] + v.dx / s;
        const bool underFoot = bottom && NoRoomAboveTheLowerFixing(m, dr.d.Levels, dist.ly, line, s);
        LabelV90(dr, dist.ly, p.x + v.dx, y1, bottom && !underFoot ? LabelFallback::BelowEnd : LabelFallback::AboveEnd,
                 over.beyondTheEdge);
        if (!bottom)
            dr.d.Labels.back().topFixing = place + 1;
        if (over.beyondTheEdge)
            dr.d.Labels.back().memo->top = over.top;
        if (over.chainsShort > 0.0f)
            dr.d.TopChainsShort = std::max(dr.d.TopChainsShort, beyond + over.chainsShort);
        return;
    }

    // Turned: the horizontal distance becomes a vertical line, the vertical one a horizontal line.
    const float xd = bottom ? m.DrawingOriginX + level_cm * s : m.DrawingOriginX - farLevel * s - beyond;
    const float upper = p.y - c;
    DrawDimensionEndsV(dr.b, bottom ? 0 : 1, xd, p.y - a, upper);
    LabelR90(dr, dist.lx, xd, upper, place == 2 ? LabelFallback::Near : LabelFallback::Far);

    const float gap = (place == 0 ? 20.0f : kFixingDistanceGap) * s;
    const VerticalPlace v = VerticalDimensionPlace(m, dr.d, level, place, s, gap, true);
    const float yd = p.y - v.dx;
    const float x1 = bottom ? p.x : p.x - dist.ly * s;
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    const size_t own = objects.size();
    DrawDimensionEndsH(dr.b, v.kind, x1, yd, x1 + dist.ly * s);
    // A lower fixing's number with no room on its segment that, set aside towards the top edge,
    // would reach past that edge stands beyond the foot where it finds room there: on a low panel
    // drawn small it stood on the top edge, the upper fixing's distance and its ring. Where the
    // foot's side has no room either, it keeps to the top edge's side.
    if (bottom && LowerNumberReachesPastTop(m, dist.ly, s)) {
        LabelH0(dr, dist.ly, x1, yd, LabelFallback::After);
        if (NumberStandsClear(dr, *dr.d.Labels.back().memo, own))
            return;
        objects.pop_back();
        dr.d.Labels.pop_back();
    }
    const bool atStart = bottom || place == 0;
    LabelH0(dr, dist.ly, x1, yd, atStart ? LabelFallback::Before : LabelFallback::After);
}

// ---- Support and upper pinning -------------------------------------------------------------------

void DrawSupportFixing(PanelDrawer& dr, int level, int place, PagePoint p, int number)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    DrawCircle(dr.b, 0, m.AnchorSymbolDims[0] * s, p.x, p.y);
    if (dr.Rotated()) {
        const float h = MarkerTextHeight(number);
        FixingMarker(dr, p, level == 2 ? h + 3.0f : -h - 3.0f, number);
    }
    const int negative = level == 1 ? m.NegativeForceUn[place] : m.NegativeForceOb[place];
    if (negative == 1)
        DrawNegativeForceBracket(dr, level, p);
    const int bolt = std::clamp(m.BoltSizeIndex, 1, 3);
    DrawCircle(dr.b, 1, m.BoltDiameter[bolt] * s, p.x, p.y);
    DrawFixingDimensions(dr, level, place, p);
}

void DrawNegativeForceBracket(PanelDrawer& dr, int level, PagePoint p)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float a = m.AnchorSymbolDims[4] / 2.0f * s;
    const float t = m.AnchorSymbolDims[0] / 2.0f * s;
    const float d = m.AnchorSymbolDims[2] * s;
    const float b = 0.6f * m.AnchorSymbolDims[2] * s;
    const float n = s;
    // A top fixing's bracket reaches up towards the top edge.
    const float f = level == 2 ? -1.0f : 1.0f;
    auto seg = [&](float x1, float y1, float x2, float y2) { dr.Segment(p, x1, f * y1, x2, f * y2); };
    seg(-a, -t, -n, -t);
    seg(a, -t, n, -t);
    seg(-a, -t, -a, d);
    seg(a, -t, a, d);
    seg(-a, d, a, d);
    seg(-n, -t, -n, n);
    seg(n, -t, n, n);
    seg(-n, n, n, n);
    seg(-n, b, -n, b + t);
    seg(n, b, n, b + t);
    seg(-n, b, n, b);
    seg(-n, b + t, n, b + t);
    const PagePoint bolt = dr.Offset(p, 0.0f, f * (b + t / 2.0f));
    DrawCircle(dr.b, 1, 1.8f * s, bolt.x, bolt.y);
}

void DrawUpperPinning(PanelDrawer& dr, int place, PagePoint p, int number)
{
    const DesignModel& m = dr.m;
    if (dr.Rotated())
        FixingMarker(dr, p, MarkerTextHeight(number) + kPinningFrameHalfHeight * dr.Scale(), number);
    constexpr float w = kPinningFrameHalfWidth, h = kPinningFrameHalfHeight;
    dr.SymbolLine(p, -w, -h, w, -h);
    dr.SymbolLine(p, -w, h, w, h);
    dr.SymbolLine(p, -w, -h, -w, h);
    dr.SymbolLine(p, w, -h, w, h);
    const int bolt = std::clamp(m.BoltSizeIndex, 1, 3);
    DrawCircle(dr.b, 1, m.BoltDiameter[bolt] * dr.Scale(), p.x, p.y);
    DrawFixingDimensions(dr, 2, place, p);
}

// ---- Lower rail and pins ---------------------------------------------------------------------------

namespace {

// The one dimension of a rail or pin: its length, which way it runs from the point, and where its
// label goes when it does not fit (overview and rotated).
struct RunDimension
{
    float length = 0.0f;
    bool toLeft = false;
    LabelFallback overview = LabelFallback::Before;
    LabelFallback rotated = LabelFallback::Far;
};

void DrawRunDimension(PanelDrawer& dr, PagePoint p, const RunDimension& run)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float ls = run.length * s;
    const float a = run.toLeft ? -ls : 0.0f;
    const float level = dr.d.Levels.FixingDimensionLevel;
    if (!dr.Rotated()) {
        const float yd = m.DrawingOriginY + level * s;
        DrawDimensionEndsH(dr.b, 1, p.x + a, yd, p.x + a + ls);
        LabelH0(dr, run.length, p.x + a, yd, run.overview);
    } else {
        const float xd = m.DrawingOriginX + level * s;
        const float upper = p.y - a - ls;
        DrawDimensionEndsV(dr.b, 0, xd, upper + ls, upper);
        LabelR90(dr, run.length, xd, upper, run.rotated);
    }
}

RunDimension FirstPartDimension(const DesignModel& m, int place, bool rail)
{
    switch (place) {
    case 1:
        return {m.HulsUnLiX, true, LabelFallback::Before, LabelFallback::Far};
    case 2:
        return {m.HulsUnReX, false, LabelFallback::After, LabelFallback::Near};
    default: {
        const bool left = m.CornerPlateLeft == 1;
        // The middle rail keeps its label before the start whichever side the plate is on.
        if (rail || left)
            return {m.EckBoltUnX, left, LabelFallback::Before, LabelFallback::Far};
        return {m.EckBoltUnX, false, LabelFallback::After, LabelFallback::Near};
    }
    }
}

RunDimension SecondPinDimension(const DesignModel& m, int place)
{
    const float spacing = m.PinPairSpacingUn[std::clamp(place, 0, 2)];
    const bool toLeft = place == 1 || (place == 0 && m.CornerPlateLeft == 1);
    if (toLeft)
        return {spacing, true, LabelFallback::After, LabelFallback::Near};
    return {spacing, false, LabelFallback::Before, LabelFallback::Far};
}

}  // namespace

void DrawLowerRail(PanelDrawer& dr, int place, PagePoint p, int number)
{
    if (dr.Rotated())
        FixingMarker(dr, p, -MarkerTextHeight(number) - 1.7f * dr.Scale() - 2.0f, number);
    dr.SymbolLine(p, -7.5f, 0, 7.5f, 0);
    dr.SymbolLine(p, -7.5f, -1.7f, 7.5f, -1.7f);
    dr.SymbolLine(p, -7.5f, -1.7f, -7.5f, 0);
    dr.SymbolLine(p, 7.5f, -1.7f, 7.5f, 0);
    dr.SymbolLine(p, -5, -6.7f, -5, -1.7f);
    dr.SymbolLine(p, -6, -6.7f, -4, -6.7f);
    dr.SymbolLine(p, 5, -6.7f, 5, -1.7f);
    dr.SymbolLine(p, 4, -6.7f, 6, -6.7f);
    DrawRunDimension(dr, p, FirstPartDimension(dr.m, place, true));
}

void DrawLowerPinning(PanelDrawer& dr, int place, int part, PagePoint p, int number)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const int size = std::clamp(m.PinSizeIndex, 1, 3);
    const float r = m.PinDiameter[size] / 2.0f * s;
    const float l = m.AnchorageType2Length[size] / 2.0f * s;
    // page units beside the pin, wider for a second row
    const float g = m.LowerPinSecondRow[std::clamp(place, 0, 2)] == 1 ? 2.0f : 1.0f;
    dr.Segment(p, -r, -l, -r, 0);
    dr.Segment(p, r, -l, r, 0);
    dr.Segment(p, -r, -l, r, -l);
    dr.Segment(p, -r, 0, -r, l);
    dr.Segment(p, r, 0, r, l);
    dr.Segment(p, -r, l, r, l);
    if (dr.Rotated())
        FixingMarker(dr, p, -MarkerTextHeight(number) - l - 2.0f, number);
    dr.Segment(p, -r - g, -l - 1, -r - g, 0);
    dr.Segment(p, r + g, -l - 1, r + g, 0);
    dr.Segment(p, -r - g, -l - 1, r + g, -l - 1);
    DrawRunDimension(dr, p, part == 2 ? SecondPinDimension(m, place) : FirstPartDimension(m, place, false));
}

// ---- VX anchor -------------------------------------------------------------------------------------

namespace {

// Where the anchor's outer end, the bar's end with the upper part's head on it, reaches: along
// the anchor from the head's point (cm, negative beyond it) and across either side of the bar.
struct OuterEnd
{
    float along = 2.0f;  // the bar ends 2 cm short of the head's point
    float across = 0.0f;
};

// The upper part's head at the bar's end, `ya` its point; how far it and the bar reach.
OuterEnd DrawUpperPartHead(PanelDrawer& dr, PagePoint p, float ya)
{
    const DesignModel& m = dr.m;
    const int type = m.ObTeilTyp1;
    const bool parapet = m.AttikaPresent == 1;
    OuterEnd end;
    auto line = [&](float x1, float y1, float x2, float y2, int width = 1) {
        dr.SymbolLine(p, x1, y1, x2, y2, width);
        end.along = std::min({end.along, y1 - ya, y2 - ya});
        end.across = std::max({end.across, std::fabs(x1), std::fabs(x2)});
    };
    if (type == 10 && parapet) {
        line(0, ya, 0, ya + 4, 2);
        line(-4, ya, 4, ya, 2);
    } else if (type == 10) {
        line(0, ya + 6, 0, ya + 4, 2);
    } else if (type == 1 && m.AttikaPresent == 0) {
        line(-5.1f, ya + 4, 5.1f, ya + 4);
        line(-5.1f, ya + 4, 0, ya - 2);
        line(5.1f, ya + 4, 0, ya - 2);
    } else if ((type == 2 || type == 3) && parapet) {
        line(-5.1f, ya + 4, 5.1f, ya + 4);
        for (const float f : {-1.0f, 1.0f}) {
            line(f * 5.1f, ya + 4, f * 6.375f, ya - 2);
            line(f * 6.375f, ya - 2, f * 8.925f, ya - 2);
        }
    } else if (type == 2 || type == 3) {
        line(-5.1f, ya + 4, 5.1f, ya + 4);
        for (const float f : {-1.0f, 1.0f})
            line(f * 5.1f, ya + 4, f * 7.65f, ya - 2);
    }
    return end;
}

}  // namespace

float CentreOfGravityArm(const DesignModel& m)
{
    // as long as its number along the length and 5 units either end
    return MeasureDrawingText(4, FormatFixed(m.CentroidX, m.NumberPrecision, m.NumberDigits)).width + 10.0f;
}

float VXReferenceX(const DesignModel& m)
{
    return m.CornerPlateOn == 1 ? (m.CornerPlateLeft == 1 ? m.EckAbst : m.Lges - m.EckAbst) : m.CentroidX;
}

float VXDistanceToReference(const DesignModel& m, int side)
{
    const float g = VXReferenceX(m);
    return side == 1 ? g - m.VXLiX : m.VXAbsXRe - g;
}

bool VXReferenceNumberFits(const DesignModel& m, int side, float scale)
{
    const float value = VXDistanceToReference(m, side);
    return value * scale > MeasureLabel(m, value).size.width + 4.0f;
}

bool VXReferenceNumberClearOfTheAnchor(const DesignModel& m, int side, float scale, float below)
{
    if (VXReferenceNumberFits(m, side, scale))
        return true;
    // heights above the foot (page units): the number's row, 4 units below its line
    const float top = -below - 4.0f;
    const Label l = MeasureLabel(m, VXDistanceToReference(m, side));
    const float bottom = top - l.size.height;
    const int t = LoadPointVXType(m);
    const float x = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
    auto pointOf = [&](int anchor) { return ((anchor == 1 ? m.VXAbsYLi : m.VXAbsYRe) - m.VXBracketConstA[t]) * scale; };
    const float point = pointOf(side);
    const float stirrupsFrom = point - kVXStirrupFrom * scale;
    const float stirrupsEnd = stirrupsFrom - m.StirrupLength[t] * scale;
    const float cutFrom = (kSectionCutAboveFoot - std::fabs(x * m.OutlineSlopes[1])) * scale;
    const bool onStirrups = top > stirrupsEnd && bottom < stirrupsFrom;
    if (bottom < cutFrom || onStirrups)
        return false;

    // Along the length (page units from the left edge) the number stands as DrawVXAnchor sets it:
    // the left one's a little left of its short segment's middle, the right one's just beyond
    // the reference. Two anchors close either side of the centre of gravity leave it among the
    // other anchor's stirrups and the cross's arm, which runs through the segment's end there:
    // on a 42 x 160 panel drawn large the left anchor's '1,0' stood on both.
    constexpr float kClear = float(labels::Keep(labels::Kind::Number, labels::Kind::Line));
    const float ls = VXDistanceToReference(m, side) * scale;
    const float from = side == 1 ? x * scale + ls / 2.0f - l.size.width / 2.0f - 5.0f : VXReferenceX(m) * scale + 4.0f;
    const float to = from + l.size.width;
    auto meets = [&](float left, float right, float low, float high) {
        return from - kClear < right && left < to + kClear && bottom - kClear < high && low < top + kClear;
    };
    const int other = side == 1 ? 2 : 1;
    if ((other == 1 ? m.VXPresentLi : m.VXPresentRe) == 1) {
        // its symbol from the bracket's head down to the stirrups' ends, the bar rising from it
        const float ox = (other == 1 ? m.VXAbsXLi : m.VXAbsXRe) * scale;
        // the stirrups' outer sides, as the anchor draws them, or the bracket's plate
        const float half = std::max(5.1f, 4.1f + 0.4f * m.StirrupDiameter[t] / 2.0f) * scale;
        const float head = pointOf(other) + m.VXBracketConstA[t] * scale;
        const float end = pointOf(other) - std::max(12.6f, kVXStirrupFrom + m.StirrupLength[t]) * scale;
        if (meets(ox - half, ox + half, end, head) || meets(ox, ox, head, std::numeric_limits<float>::infinity()))
            return false;
    }
    if (m.CornerPlateOn == 0) {
        // the cross's arms
        const float cx = m.CentroidX * scale, cy = m.CentroidY * scale;
        const float arm = CentreOfGravityArm(m);
        if (meets(cx, cx, cy - arm, cy + arm) || meets(cx - arm, cx + arm, cy, cy))
            return false;
    }
    return true;
}

bool LineMeetsALowerFixingsNumber(const DesignModel& m, int side, float scale, float above)
{
    // the reach of the anchor's lines along the length (cm): from its edge to the reference
    const float anchorX = side == 1 ? m.VXAbsXLi : m.VXAbsXRe, reference = VXReferenceX(m);
    const float from = side == 1 ? 0.0f : std::min(anchorX, reference);
    const float to = side == 1 ? std::max(anchorX, reference) : m.Lges;
    constexpr int kBottomPoint[3] = {5, 1, 2};
    for (const int place : {1, 2}) {
        if (m.VerAnkTypUn[place] != 1)
            continue;
        const float ly = place == 1 ? m.HulsUnLiY : m.HulsUnReY;
        const Label l = MeasureLabel(m, ly);
        // as LabelV90 sets it: beside its line 25 cm off the fixing, above the fixing where its
        // segment has no room for it, from 5 units over the fixing on
        if (FitsAcrossItsSegment(l.size.height, ly * scale))
            continue;
        const float x = m.SleeveAbsX[kBottomPoint[place]];
        const float reach = kFixingDistanceGap + (l.size.height + 4.0f) / scale;
        if (x + reach < from || to < x - reach)
            continue;
        const float fixing = m.SleeveAbsY[kBottomPoint[place]] * scale;
        if (fixing - 1.0f < above && above < fixing + 5.0f + l.size.width + 1.0f)
            return true;
    }
    return false;
}

namespace {

// Whether the lines drawn so far that cross a dimension's segment (at `at` across the page's axis
// it runs along: x for an upright segment, y for a turned one; from `from` to `to` along) split
// it into parts none of which is as long as its number, `length`. A segment no line crosses is
// left to its own fit test; on a part as long as the number or longer the label pass finds it a
// place where it can (beside the line, past a short end mark).
bool SplitWithoutRoom(const PanelDrawer& dr, float at, float from, float to, float length)
{
    const bool upright = !dr.Rotated();
    const double lo = std::min(from, to), hi = std::max(from, to);
    std::vector<double> cuts;
    for (const ReportObject& o : dr.b.ReportPageRef->objects) {
        if (o.kind != ReportObjectKind::Line || o.lineColor == clWhite)
            continue;
        // the line's ends across the segment's axis and along it
        const double a1 = upright ? o.left : o.top, a2 = a1 + (upright ? o.width : o.height);
        const double b1 = upright ? o.top : o.left, b2 = b1 + (upright ? o.height : o.width);
        if (a1 == a2 || at < std::min(a1, a2) || std::max(a1, a2) < at)
            continue;
        const double cut = b1 + (at - a1) * (b2 - b1) / (a2 - a1);
        if (lo < cut && cut < hi)
            cuts.push_back(cut);
    }
    if (cuts.empty())
        return false;
    cuts.push_back(lo);
    cuts.push_back(hi);
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 1; i < cuts.size(); ++i)
        if (cuts[i] - cuts[i - 1] >= length)
            return false;
    return true;
}

// Notes where the VX anchor's distance to the top edge, its line at `line` across the page (x, or
// y on the turned drawing) and its label the last one drawn, stands along the length (see
// VXTopDistanceFrom): its line, and its number where that stands on its segment; where the number
// is set beside its line, beyond the top edge, the stretch between the two (VXTopNumberGapFrom).
// (Its end marks stand at the edge and at the anchor's head only, off the other distance's number.)
void NoteVXTopDistance(PanelDrawer& dr, int side, float line, float anchorX, PagePoint p)
{
    const bool rotated = dr.Rotated();
    const bool aside = dr.d.Labels.back().aside;
    const ReportRect box = MemoTextBox(*dr.d.Labels.back().memo);
    const double boxFrom = rotated ? box.top : box.left, boxTo = boxFrom + (rotated ? box.height : box.width);
    double lo = line, hi = line;
    if (!aside) {
        lo = std::min(lo, boxFrom);
        hi = std::max(hi, boxTo);
    }
    // along the length (cm) from the anchor's point; the turned drawing runs it up the page
    const float s = dr.Scale(), at = rotated ? p.y : p.x, way = rotated ? -1.0f : 1.0f;
    const auto alongTheLength = [&](double v) { return anchorX + way * (float(v) - at) / s; };
    const float a = alongTheLength(lo), c = alongTheLength(hi);
    dr.d.VXTopDistanceFrom[side] = std::min(a, c);
    dr.d.VXTopDistanceTo[side] = std::max(a, c);
    if (aside) {
        // from the line to the number's nearer side
        const float nearer = alongTheLength(boxTo < line ? boxTo : boxFrom), own = alongTheLength(line);
        dr.d.VXTopNumberGapFrom[side] = std::min(nearer, own);
        dr.d.VXTopNumberGapTo[side] = std::max(nearer, own);
    }
}

// The anchor's number (on the turned drawing), its bracket's plate and its two stirrups with
// their rounded ends, around the bracket's point p.
void DrawVXBracketAndStirrups(PanelDrawer& dr, PagePoint p, int number)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const int t = LoadPointVXType(m);
    const float o = m.VXBracketConstA[t];
    const float d = 0.4f * m.StirrupDiameter[t];
    const float stirrup = m.StirrupLength[t];

    if (dr.Rotated())
        FixingMarker(dr, p, 3.0f * s + MarkerTextHeight(number) / 2.0f - 1.0f, number);
    dr.SymbolLine(p, -5.1f, -o, -5.1f, 3);
    dr.SymbolLine(p, -5.1f, 3, 5.1f, 3);
    dr.SymbolLine(p, -5.1f, -o, 5.1f, -o);
    dr.SymbolLine(p, 5.1f, -o, 5.1f, 3);
    dr.SymbolLine(p, -4.1f, -2, -4.1f, 12.6f);
    dr.SymbolLine(p, 4.1f, -2, 4.1f, 12.6f);
    for (const float x : {-4.1f, 4.1f}) {
        const PagePoint centre = dr.Offset(p, x * s, (kVXStirrupFrom + d / 2.0f) * s);
        // the rounded end of the stirrup: its upper half, turned with the drawing
        const float start = dr.Rotated() ? 90.0f : 0.0f;
        DrawArc(dr.b, centre.x, centre.y, d / 2.0f * s, start, start + 180.0f, 6.0f);
        dr.SymbolLine(p, x - d / 2.0f, kVXStirrupFrom + d / 2.0f, x - d / 2.0f, kVXStirrupFrom + stirrup);
        dr.SymbolLine(p, x + d / 2.0f, kVXStirrupFrom + d / 2.0f, x + d / 2.0f, kVXStirrupFrom + stirrup);
    }
}

// The sides of the additional mounting part, where the anchor has one: from a quarter of its
// length beyond the bracket's head, or less where the top edge comes nearer than that.
void DrawVXMountingPart(PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const bool left = side == 1;
    const float o = m.VXBracketConstA[LoadPointVXType(m)];
    const float y = left ? m.VXLiY : m.VXReY;
    if (MountingPartPieces(m, left ? "ZusBewZusLi" : "ZusBewZusRe") == 0)
        return;
    const float quarter = m.TypeEPartLength / 4.0f;
    const float y0 = quarter < y - m.AnchorDetailOffsetY ? -o - quarter : -o - (y - m.AnchorDetailOffsetY);
    const float half = m.AnchorDetailLengthB / 2.0f;
    dr.SymbolLine(p, -half, y0, -half, y0 + m.TypeEPartLength);
    dr.SymbolLine(p, half, y0, half, y0 + m.TypeEPartLength);
}

// Where the anchor ends towards the top edge: the bar's end (cm beyond the bracket's point,
// negative) and how far the upper part's head on it reaches.
struct VXBarEnd
{
    float ya = 0.0f;
    OuterEnd outerEnd;
};

// The line across the bracket at its point, the bar from there to the upper part, and the upper
// part's head at the bar's end.
VXBarEnd DrawVXBarAndHead(PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const int t = LoadPointVXType(m);
    const float o = m.VXBracketConstA[t];
    const float reach = (side == 1 ? m.PlacedHxLi : m.PlacedHxRe) + o + m.VXBracketConstB[t];
    VXBarEnd end;
    end.ya = -reach;
    dr.SymbolLine(p, -5.1f, 0, 5.1f, 0);
    dr.SymbolLine(p, 0, 2, 0, 2 - reach);
    end.outerEnd = DrawUpperPartHead(dr, p, end.ya);
    return end;
}

// Where the anchor's distance to the top edge goes: whether it is drawn at all, whether its
// number stands beyond the top edge, on which side of the anchor its line runs and how far beside
// it (cm), and whether the top fixing's or the corner fixing's line along the length runs where
// that number stands.
struct VXTopDistancePlace
{
    bool dimensioned = false;
    bool setAside = false;
    bool rightOfAnchor = false;
    float offset = 25.0f;
    bool onTheFixingsLine = false;
    bool onTheCornerFixingsLine = false;
};

// Where along the length (cm, from and to) the symbol of a top fixing stands, `keep` to spare,
// that the anchor's distance to the top edge, its line at `xd` along the length and `depth` deep
// from the top edge, would run over: the fixing's ring, the bracket against negative forces that
// reaches from it up towards the top edge, or the upper pinning's frame. The line runs past its
// ends by the overhang of every dimension line. (The fixings are drawn after the anchors: the
// drawing holds none of their lines yet.)
std::optional<std::pair<float, float>> TopFixingUnder(const DesignModel& m, float xd, float depth, float keep)
{
    const float overhang = static_cast<float>(m.DimLineOverhang);
    for (int place = 0; place < 3; ++place) {
        const int type = m.VerAnkTypOb[place];
        if ((type != 1 && type != 2) || (place == 0 && m.CornerPlateOn != 1))
            continue;
        const float ring = m.AnchorSymbolDims[0];
        const bool bracket = type == 1 && m.NegativeForceOb[place] == 1;
        // how far the symbol reaches along the length either way, up towards the edge and down
        const float half = type == 2 ? kPinningFrameHalfWidth : bracket ? std::max(ring, m.AnchorSymbolDims[4] / 2.0f) : ring;
        const float up = type == 2 ? kPinningFrameHalfHeight : bracket ? std::max(ring, m.AnchorSymbolDims[2]) : ring;
        const float down = type == 2 ? kPinningFrameHalfHeight : ring;
        const float x = m.SleeveAbsX[place == 0 ? 6 : place + 2];
        const float ly = DistancesOf(m, 2, place).ly;
        if (std::fabs(xd - x) < half + keep && ly - up < depth + overhang && -overhang < ly + down)
            return std::pair{x - half - keep, x + half + keep};
    }
    return std::nullopt;
}

// How far beside the anchor, on its side `way` (+1 towards greater x), the anchor's distance to
// the top edge runs clear of the top fixings' symbols by `keep` (cm): 25 cm, or nearer the anchor
// just clear of the symbol that stands there, where it keeps `anchorKeep` from the anchor's own
// symbol; 0 where neither is clear.
float ClearOfTheTopFixings(const DesignModel& m, float anchorX, float way, float depth, float keep, float anchorKeep)
{
    constexpr float kUsual = 25.0f;
    const auto under = TopFixingUnder(m, anchorX + way * kUsual, depth, keep);
    if (!under)
        return kUsual;
    const float nearer = way > 0.0f ? under->first - anchorX : anchorX - under->second;
    if (nearer >= kVXAnchorHalfWidth + anchorKeep && !TopFixingUnder(m, anchorX + way * nearer, depth, keep))
        return nearer;
    return 0.0f;
}

// Chooses that place. It reads the lines drawn so far, the anchor's own symbol among them, so
// it runs before any of the anchor's dimensions is drawn.
VXTopDistancePlace PlaceVXTopDistance(const PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const int t = LoadPointVXType(m);
    const float o = m.VXBracketConstA[t];
    const bool left = side == 1;
    const float y = left ? m.VXLiY : m.VXReY;
    const float edge = left ? m.VXLiX : m.VXReX;
    const float apart = (m.VXAbsXRe - m.VXAbsXLi) * s;
    const float fixingEdge = left ? m.HulsObLiX : m.HulsObReX;
    VXTopDistancePlace place;
    // br: a bracket of no width that reads 0 has no length to dimension
    place.dimensioned = DimensionLabelText(m, y) != DimensionLabelText(m, 0.0f);
    // Its number, where it has no room on its line, stands beyond the top edge beside the line
    // (on the side of smaller x), within a number's length and 14 units: where the top fixing's
    // distance along the length runs there, from that fixing to the edge, or the corner fixing's
    // to the plate's joint, the number stood on it.
    const Label top = MeasureLabel(m, y);
    place.setAside = dr.Rotated() ? !(y * s > top.size.width + 4.0f) : !(top.size.height + 8.0f < y * s);
    const float topEdge = (left ? m.VXAbsYLi : m.VXAbsYRe) - m.VXBracketConstA[t] + o + y;
    const float fixingsLine = (m.ElementHeight + dr.d.Levels.FixingDimensionLevel - 20.0f - topEdge) * s;
    auto linesThere = [&] { return place.dimensioned && place.setAside && fixingsLine < top.size.width + 14.0f; };
    const float lineFrom = left ? 0.0f : m.Lges - fixingEdge, lineTo = left ? fixingEdge : m.Lges;
    const float anchorX = left ? m.VXAbsXLi : m.VXAbsXRe;
    auto onTheFixingsLine = [&](float xd) {
        return linesThere() && m.VerAnkTypOb[side] != 0 && lineFrom < xd && xd - (top.size.height + 4.0f) / s < lineTo;
    };
    const FixingDistances corner = DistancesOf(m, 2, 0);
    const float cornerFrom = corner.toLeft ? m.SleeveAbsX[6] - corner.lx : m.SleeveAbsX[6];
    const float cornerTo = corner.toLeft ? m.SleeveAbsX[6] : m.SleeveAbsX[6] + corner.lx;
    auto onTheCornerFixingsLine = [&](float xd) {
        return linesThere() && m.CornerPlateOn == 1 && m.VerAnkTypOb[0] == 1 && cornerFrom < xd &&
               xd - (top.size.height + 4.0f) / s < cornerTo;
    };
    // the vertical dimension stands inwards when the anchors are far enough apart and the top
    // fixing is nearer to the edge than the anchor, or its number would stand on that fixing's
    // line outwards and not inwards, where the two anchors' lines run inwards with their numbers
    // apart: outwards on a narrow panel the line ran beyond the side edge, its number on the
    // edge and the fixing's end mark there; on the corner fixing's line it needs the anchors only
    // so far apart that the two lines run inwards with the right one's number between them (on a
    // panel drawn small the corner fixing's distance to the joint ran beside the right anchor)
    const float outwards = left ? anchorX - 25.0f : anchorX + 25.0f, inwards = left ? anchorX + 25.0f : anchorX - 25.0f;
    // A top fixing standing inwards of the anchor has its own distance to the top edge running
    // inwards, 25 cm beyond it: the anchor's line inwards would run beside that one, its number
    // on it (on panels drawn small, where the anchors stand close).
    const float fixingsOwnLine = left ? fixingEdge + kFixingDistanceGap : m.Lges - fixingEdge - kFixingDistanceGap;
    const bool besideTheFixingsOwnLine = m.VerAnkTypOb[side] == 1 && edge < fixingEdge &&
                                         std::fabs(fixingsOwnLine - inwards) * s < top.size.height + 6.0f;
    const bool roomBetween =
        apart > 50.0f || (apart - 50.0f * s > top.size.height + 6.0f && !besideTheFixingsOwnLine);
    const bool roomForTheRightOne = apart > 50.0f * s + top.size.height + 4.0f + 3.0f;
    auto inward = [&] {
        const bool onTheCornerLineOutwards = onTheCornerFixingsLine(outwards) && !onTheCornerFixingsLine(inwards) &&
                                             !onTheFixingsLine(inwards);
        return (apart > 50.0f && edge > fixingEdge) ||
               (roomBetween && onTheFixingsLine(outwards) && !onTheFixingsLine(inwards)) ||
               (roomForTheRightOne && onTheCornerLineOutwards);
    };
    // The line keeps off the top fixings' symbols: on a gable with a corner plate the right anchor's
    // line inwards ran through the corner fixing's ring and the bracket reaching from it to the top
    // edge, and its number, set beyond that edge with no leader past the bracket's end, stood on
    // the gable's slanted edge. It runs nearer the anchor, clear of the symbol by a unit past its
    // end marks' ticks, which reach half their length away from the anchor and their whole length
    // towards it (and past its number beside it, where that stands on its segment), or else on
    // the anchor's other side, where it has room there and stands on no fixing's line.
    auto chooseSide = [&] {
        const bool right = left == inward();
        const float tick = std::trunc(10.0f * s);
        const float beside = place.setAside ? 0.0f : top.size.height + 4.0f;
        const float keep = (std::max(tick / 2.0f, beside) + 1.0f) / s, anchorKeep = (std::max(tick, beside) + 1.0f) / s;
        place.rightOfAnchor = right;
        place.offset = ClearOfTheTopFixings(m, anchorX, right ? 1.0f : -1.0f, y, keep, anchorKeep);
        if (place.offset > 0.0f)
            return;
        const bool roomThere = left != right ? roomBetween : (edge - 25.0f) * s > top.size.height + 6.0f;
        const float there = right ? anchorX - 25.0f : anchorX + 25.0f;
        const bool flip = roomThere && !TopFixingUnder(m, there, y, keep) && !onTheFixingsLine(there) &&
                          !onTheCornerFixingsLine(there);
        place.rightOfAnchor = flip ? !right : right;
        place.offset = 25.0f;
    };
    chooseSide();
    // A line of the drawing across the segment (a band's hidden edge, an opening's edge, the
    // cross's arm, the other anchor's lines) that leaves no part of it as long as its number sets
    // the number beyond the top edge as on a short segment, clear of the lines there as any number
    // set aside: on a 500 x 51 panel the top band's hidden edge cut the left anchor's 29 cm into
    // two parts shorter than its '29,0', which stood across that line.
    const float lineFromAnchor = (place.rightOfAnchor ? place.offset : -place.offset) * s;
    if (place.dimensioned && !place.setAside &&
        SplitWithoutRoom(dr, dr.Rotated() ? p.y - lineFromAnchor : p.x + lineFromAnchor,
                         (dr.Rotated() ? p.x : p.y) - (y + o) * s, (dr.Rotated() ? p.x : p.y) - o * s, top.size.width)) {
        place.setAside = true;
        chooseSide();
    }
    const float xd = anchorX + (place.rightOfAnchor ? place.offset : -place.offset);
    place.onTheFixingsLine = onTheFixingsLine(xd);
    place.onTheCornerFixingsLine = onTheCornerFixingsLine(xd);
    return place;
}

// Where the number of the distance to the top edge, set beyond the top edge, still stands under
// the top fixing's line on either side of the anchor, that line runs beyond it, two and a half
// units clear: room for the number to keep a unit off the lines of the edge beside it. So does
// the corner fixing's line to the plate's joint, drawn after the anchors as well: on a 322 x 82
// panel with the plate's joint beside the right anchor, that anchor's '23,0' set inwards stood
// across it. The number is the last label drawn.
void ClearTheFixingsLinesOfVXNumber(PanelDrawer& dr, int side, const VXTopDistancePlace& place)
{
    if (!place.onTheFixingsLine && !place.onTheCornerFixingsLine)
        return;
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const ReportRect box = MemoTextBox(*dr.d.Labels.back().memo);
    const float line = (dr.Rotated() ? m.DrawingOriginX : m.DrawingOriginY) -
                       (m.ElementHeight + dr.d.Levels.FixingDimensionLevel - 20.0f) * s;
    const float farEnd = float(dr.Rotated() ? box.left : box.top);
    const float beyond = std::max(0.0f, line - (farEnd - 2.5f));
    if (place.onTheFixingsLine)
        dr.d.TopFixingLineBeyond[side] = beyond;
    // both anchors' numbers may stand under it
    if (place.onTheCornerFixingsLine)
        dr.d.TopFixingLineBeyond[0] = std::max(dr.d.TopFixingLineBeyond[0], beyond);
}

// The anchor's distances from the side edge and from the reference position on the upright
// drawing, on their line along the length.
void DrawVXSideDistancesUpright(PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool left = side == 1;
    const float edge = left ? m.VXLiX : m.VXReX;
    const float toReference = VXDistanceToReference(m, side);
    const float yv = m.DrawingOriginY + dr.d.Levels.VXDistanceLevel[side] * s;
    const float x1 = left ? p.x - edge * s : p.x;
    DrawDimensionEndsH(dr.b, 1, x1, yv, x1 + edge * s);
    if (left) {
        LabelH0(dr, edge, x1, yv, LabelFallback::Before);
    } else {
        const Label l = MeasureLabel(m, edge);
        const float ls = edge * s;
        const bool fits = ls > l.size.width + 4.0f;
        const float leftPos = fits ? x1 + ls / 2.0f - (l.size.width + 4.0f) / 2.0f : x1 + ls + 2.0f;
        Draw(dr, l, leftPos, yv - (l.size.height + 2.0f), 0, yv, x1, x1 + ls, !fits);
    }
    const float r1 = left ? p.x : p.x - toReference * s;
    DrawDimensionEndsH(dr.b, 1, r1, yv, r1 + toReference * s);
    const Label l = MeasureLabel(m, toReference);
    const float ls = toReference * s;
    if (VXReferenceNumberFits(m, side, s))
        Draw(dr, l, r1 + ls / 2.0f - (l.size.width + 4.0f) / 2.0f, yv - (l.size.height + 2.0f), 0, yv, r1, r1 + ls);
    else
        Draw(dr, l, left ? r1 + ls / 2.0f - (l.size.width + 4.0f) / 2.0f - 5.0f : r1 + 2.0f, yv + 4.0f, 0, yv, r1,
             r1 + ls, true);
}

// Whether a line of the panel's outline, its parts' edges as the drawing draws them, comes
// within `clear` of the box; with `corners`, whether one of its corners does.
bool OutlineNear(const PanelDrawer& dr, const ReportRect& box, double clear, bool corners)
{
    const DesignModel& m = dr.m;
    const CornerJoint& joint = dr.d.Joint;
    const bool plate = m.CornerPlateOn == 1;
    const labels::Extent around{box.left - clear, box.top - clear, box.left + box.width + clear,
                                box.top + box.height + clear};
    for (int p = 0; p < std::min<int>(m.PartCount, static_cast<int>(m.PartOutlines.size())); ++p) {
        const PolygonPointList& part = m.PartOutlines[p];
        const int count = std::min<int>(m.PartOutlinePointCount[p], static_cast<int>(part.size()));
        auto at = [&](int k) { return dr.P(PartPointX(joint, plate, part[k].X), part[k].Y); };
        for (int k = 0; k < count; ++k) {
            const PagePoint a = at(k), c = at(k + 1 < count ? k + 1 : 0);
            const bool near = corners ? around.left < a.x && a.x < around.right && around.top < a.y && a.y < around.bottom
                                      : labels::LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, around);
            if (near)
                return true;
        }
    }
    return false;
}

// The number set beyond the top edge stands 13 units above where the edge runs at its line; on
// a gable, where the edge rises to the ridge beside the line, the ridge's corner could stand in
// the number, boxed in by the slanted edges below and the fixings' lines above, with no place
// near its line that the label pass could find clear (on a 257 x 462 gable the right anchor's
// "23,0"). Only a number a corner of the outline stands in moves up, by half units, as little as
// keeps it a unit off the outline's lines, or else off its corners, a few units at most and no
// further than its line's reach; any other stays where it is.
void RaiseVXNumberOffTheOutline(PanelDrawer& dr)
{
    // (untied, it reads as its line's only while its foot stays within 8 units of the line's end)
    constexpr float kMost = 4.0f, kStep = 0.5f, kClear = 1.0f, kReads = 8.0f;
    const DimensionLabel& label = dr.d.Labels.back();
    if (!label.aside)
        return;
    ReportObject& memo = *label.memo;
    const ReportRect box = MemoTextBox(memo);
    if (!OutlineNear(dr, box, 0.0, true))
        return;
    const double most = std::min<double>(kMost, box.top + box.height - (label.from - kReads) - 0.1);
    // a unit off the outline's lines where it can, else off its corners
    for (const bool corners : {false, true}) {
        for (float up = kStep; up <= most; up += kStep) {
            ReportRect raised = box;
            raised.top -= up;
            if (!OutlineNear(dr, raised, corners ? 0.0 : kClear, corners)) {
                memo.top -= up;
                return;
            }
        }
    }
}

// The anchor's distance to the top edge on the upright drawing, its line beside the anchor.
void DrawVXTopDistanceUpright(PanelDrawer& dr, int side, PagePoint p, const VXTopDistancePlace& place)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float o = m.VXBracketConstA[LoadPointVXType(m)];
    const float y = side == 1 ? m.VXLiY : m.VXReY;
    const float anchorX = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
    const float xd = place.rightOfAnchor ? p.x + place.offset * s : p.x - place.offset * s;
    const float y1 = p.y - (y + o) * s;
    DrawDimensionEndsV(dr.b, place.rightOfAnchor ? 0 : 1, xd, p.y - o * s, y1);
    LabelV90(dr, y, xd, y1, LabelFallback::BelowEnd, place.setAside);
    RaiseVXNumberOffTheOutline(dr);
    NoteVXTopDistance(dr, side, xd, anchorX, p);
    ClearTheFixingsLinesOfVXNumber(dr, side, place);
}

// The anchor's distances from the side edge and from the reference position on the turned
// drawing, on their line up the page.
void DrawVXSideDistancesTurned(PanelDrawer& dr, int side, PagePoint p)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float edge = side == 1 ? m.VXLiX : m.VXReX;
    const float toReference = VXDistanceToReference(m, side);
    const float xv = m.DrawingOriginX + dr.d.Levels.VXDistanceLevel[side] * s;
    auto vertical = [&](float value, float upper, auto fallback) {
        DrawDimensionEndsV(dr.b, 0, xv, upper + value * s, upper);
        const Label l = MeasureLabel(m, value);
        const float ls = value * s;
        if (ls > l.size.width + 4.0f)
            Draw(dr, l, xv - (l.size.height + 3.0f) - 1.0f, upper + ls / 2.0f - (l.size.width + 4.0f) / 2.0f - 8.0f, 90,
                 xv, upper, upper + ls);
        else
            fallback(l, upper, upper + ls);
    };
    auto beside = [&](const Label& l, float y1, float y2) {
        Draw(dr, l, xv + 4.0f, y2 - l.size.width - 12.0f, 90, xv, y1, y2, true);
    };
    auto across = [&](const Label& l) { return xv - (l.size.height + 3.0f) - 1.0f; };
    if (side == 1) {
        vertical(edge, p.y, [&](const Label& l, float y1, float y2) {
            Draw(dr, l, across(l), y2 - 5.0f, 90, xv, y1, y2, true);
        });
        vertical(toReference, p.y - toReference * s, beside);
    } else {
        vertical(edge, p.y - edge * s, [&](const Label& l, float y1, float y2) {
            Draw(dr, l, across(l), y1 - l.size.width - 12.0f, 90, xv, y1, y2, true);
        });
        vertical(toReference, p.y, beside);
    }
}

// The anchor's distance to the top edge on the turned drawing, its line beside the anchor.
void DrawVXTopDistanceTurned(PanelDrawer& dr, int side, PagePoint p, const VXTopDistancePlace& place,
                             const VXBarEnd& barEnd)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float o = m.VXBracketConstA[LoadPointVXType(m)];
    const float y = side == 1 ? m.VXLiY : m.VXReY;
    const float anchorX = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
    const float yd = place.rightOfAnchor ? p.y - place.offset * s : p.y + place.offset * s;
    const float x1 = p.x - (y + o) * s;
    DrawDimensionEndsH(dr.b, place.rightOfAnchor ? 0 : 1, x1, yd, p.x - o * s);
    LabelH0(dr, y, x1, yd, LabelFallback::Before, place.setAside);
    NoteVXTopDistance(dr, side, yd, anchorX, p);
    // Set beyond the top edge, the number hangs below its line, at a small scale beside the
    // bar's end, and the upper part's head reaches past the edge there: the number keeps a unit
    // off it, where it stood 2 units before the edge and touched the head's arm. It moves so
    // only as far as it still reads as its line's, within 4 units of the edge; one further in
    // the way is moved and tied to its line by the label pass.
    constexpr float kFurthest = 2.0f;
    if (dr.d.Labels.back().aside) {
        ReportObject& memo = *dr.d.Labels.back().memo;
        const ReportRect box = MemoTextBox(memo);
        constexpr float kOff = 1.1f;
        const float tip = p.x + (barEnd.ya + barEnd.outerEnd.along) * s - kOff;
        const float from = p.y - barEnd.outerEnd.across * s - kOff, to = p.y + barEnd.outerEnd.across * s + kOff;
        const float right = float(box.left + box.width);
        if (box.left < x1 && right > tip && right - tip <= kFurthest && box.top < to && from < box.top + box.height)
            memo.left -= right - tip;
    }
    ClearTheFixingsLinesOfVXNumber(dr, side, place);
}

}  // namespace

void DrawVXAnchor(PanelDrawer& dr, int side, PagePoint p, int number)
{
    DrawVXBracketAndStirrups(dr, p, number);
    DrawVXMountingPart(dr, side, p);
    const VXBarEnd barEnd = DrawVXBarAndHead(dr, side, p);

    // The dimensions: distance from the edge, from the reference position, and from the top edge.
    const VXTopDistancePlace top = PlaceVXTopDistance(dr, side, p);
    if (!dr.Rotated()) {
        DrawVXSideDistancesUpright(dr, side, p);
        if (top.dimensioned)
            DrawVXTopDistanceUpright(dr, side, p, top);
    } else {
        DrawVXSideDistancesTurned(dr, side, p);
        if (top.dimensioned)
            DrawVXTopDistanceTurned(dr, side, p, top, barEnd);
    }
}
