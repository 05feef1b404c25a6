#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/checks/anchor_checks.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"

// The dimension chains of the front view: overall length and heights, the corner-plate split,
// the steps of the outline and the edges of the openings. One list of segments serves both
// drawings; each segment knows where its label goes in either orientation when it does not fit.

namespace {

// Where a label goes when it does not fit, in the overview and in the rotated drawing.
enum class OverviewFallback { Always, After, Before, BeforeFirst, Below, Above, HighAbove };
enum class RotatedFallback { Always, PastEnd, BeforeStart, PastEndLabel, LowerEnd, UpperEnd };

struct ChainSegment
{
    bool height = false;  // a height chain (along Y); else a length chain (along X)
    float level = 0.0f;   // the other coordinate of the chain's line (cm)
    float p1 = 0.0f;      // ends on the chain's axis (cm), p1 < p2
    float p2 = 0.0f;
    float value = 0.0f;   // the label value, also the length for fitting and centring
    int digits = 0;
    int kind = 0;         // end marks in the overview
    OverviewFallback overview = OverviewFallback::Always;
    RotatedFallback rotated = RotatedFallback::Always;
    float overviewFitPad = 0.0f;     // fits when Ls > w + pad
    float overviewAcross = 3.0f;     // length chains: label top = c - (h + this)
    float overviewCentrePad = 0.0f;  // height chains: centred top = yLower - Ls/2 - (w + this)
    float rotatedFitPad = 0.0f;
    bool rotatedTight = false;       // a length chain's label close to its line
    bool overall = false;            // the overall length or height, outside the other chains
    int openingChain = 0;            // 1: the chain of the openings' x edges, 2: of all their y edges
};

ChainSegment LengthSegment(float level, float p1, float p2, float value, int digits, int kind, OverviewFallback overview,
                           RotatedFallback rotated, bool tight)
{
    ChainSegment c;
    c.level = level;
    c.p1 = p1;
    c.p2 = p2;
    c.value = value;
    c.digits = digits;
    c.kind = kind;
    c.overview = overview;
    c.rotated = rotated;
    c.overviewFitPad = 4.0f;
    c.rotatedFitPad = 4.0f;
    c.rotatedTight = tight;
    return c;
}

ChainSegment HeightSegment(float level, float p1, float p2, float value, int digits, int kind, OverviewFallback overview,
                           RotatedFallback rotated, bool tight)
{
    ChainSegment c = LengthSegment(level, p1, p2, value, digits, kind, overview, rotated, tight);
    c.height = true;
    c.overviewFitPad = 0.0f;
    c.rotatedFitPad = 3.0f;
    return c;
}

DimensionLabel DrawSegment(PanelDrawer& dr, const ChainSegment& c)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const float ox = m.DrawingOriginX;
    const float oy = m.DrawingOriginY;
    const std::string text = FormatFixed(c.value, m.NumberPrecision, c.digits);
    const ReportTextSize size = MeasureDrawingText(6, text);
    const float w = size.width, h = size.height;
    const float ls = c.value * s;
    const bool fits = ls > w + (dr.Rotated() ? c.rotatedFitPad : c.overviewFitPad);
    // A label that stays centred without fitting is not set aside: it stands on its segment.
    const bool aside =
        !fits && (dr.Rotated() ? c.rotated != RotatedFallback::Always : c.overview != OverviewFallback::Always);

    if (!dr.Rotated() && !c.height) {
        const float y = oy - c.level * s, x1 = ox + c.p1 * s, x2 = ox + c.p2 * s;
        DrawDimensionEndsH(dr.b, c.kind, x1, y, x2);
        float left = x1 + ls / 2.0f - (w + 4.0f) / 2.0f;
        if (!fits) {
            if (c.overview == OverviewFallback::After)
                left = x2 + 4.0f;
            else if (c.overview == OverviewFallback::Before)
                left = x1 - (w + 4.0f);
            else if (c.overview == OverviewFallback::BeforeFirst)
                left = x1 - (w + 4.0f) - 2.0f;
        }
        return {&DrawRotatedText(dr.b, 6, 0, left, y - (h + c.overviewAcross), 0, text), aside, y, x1, x2, c.overall};
    } else if (!dr.Rotated()) {
        const float x = ox + c.level * s, lower = oy - c.p1 * s, upper = oy - c.p2 * s;
        DrawDimensionEndsV(dr.b, c.kind, x, lower, upper);
        float top = lower - ls / 2.0f - (w + c.overviewCentrePad);
        if (!fits) {
            if (c.overview == OverviewFallback::Below)
                top = lower - 4.0f;
            else if (c.overview == OverviewFallback::Above)
                top = upper - w;
            else if (c.overview == OverviewFallback::HighAbove)
                top = upper - 1.5f * w;
        }
        return {&DrawRotatedText(dr.b, 6, 0, x - (h + 4.0f), top, 90, text), aside, x, upper, lower, c.overall};
    } else if (!c.height) {
        // A length chain turns into a vertical line and takes the other end-mark kind.
        const float x = ox - c.level * s, lower = oy - c.p1 * s, upper = oy - c.p2 * s;
        DrawDimensionEndsV(dr.b, 1 - c.kind, x, lower, upper);
        float top = lower - ls / 2.0f - (w + 4.0f) / 2.0f - 8.0f;
        if (!fits) {
            if (c.rotated == RotatedFallback::PastEnd)
                top = upper - 12.0f;
            else if (c.rotated == RotatedFallback::BeforeStart)
                top = lower - 5.0f;
            else if (c.rotated == RotatedFallback::PastEndLabel)
                top = upper - w - 12.0f;
        }
        const float left = c.rotatedTight ? x - (h + 2.0f) : x - (h + 3.0f) - 1.0f;
        return {&DrawRotatedText(dr.b, 6, 0, left, top, 90, text), aside, x, upper, lower, c.overall};
    } else {
        // A height chain turns into a horizontal line; its label reads from the bottom of the
        // sheet and hangs below the line, as all labels of the turned drawing's horizontal lines.
        const float y = oy - c.level * s, x1 = ox - c.p2 * s, x2 = ox - c.p1 * s;
        DrawDimensionEndsH(dr.b, c.kind, x1, y, x2);
        float left = x1 + ls / 2.0f - (w + 4.0f) / 2.0f;
        if (!fits) {
            if (c.rotated == RotatedFallback::LowerEnd)
                left = x2 + 4.0f;
            else if (c.rotated == RotatedFallback::UpperEnd)
                left = x1 - (w + 4.0f);
        }
        return {&DrawRotatedText(dr.b, 6, 0, left, y + 3.0f, 0, text), aside, y, x1, x2, c.overall};
    }
}

// The space between two rows of numbers of one chain (page units).
constexpr float kRowSpace = 4.0f;

// How far a number keeps from another dimension line's end mark (page units): beside its tick the
// number reads as that line's, so it keeps further clear of it than of other lines.
constexpr double kOthersTickClear = 2.5;

// How far above the element the corner-plate split runs (cm): where the pins' chain lies below
// it, far enough above that chain for the pins' numbers, in two rows where they crowd, to stand
// nearer their own line than the split's.
float CornerChainLevel(PanelDrawer& dr)
{
    const DesignModel& m = dr.m;
    const float usual = dr.d.Levels.LengthChainLevel[1];
    const PinMarks& pins = dr.d.Pins;
    if (m.PinLoadCount <= 0 || pins.PinMarkCount <= 0)
        return usual;
    const float s = dr.Scale();
    const ReportTextSize size = MeasureDrawingText(5, FormatFixed(m.Lges, m.NumberPrecision, m.NumberDigits));
    bool crowded = false;
    for (int k = 1; k <= pins.PinMarkCount + 1; ++k) {
        const float from = k == 1 ? 0.0f : pins.PinMarkX[k - 1];
        const float to = k == pins.PinMarkCount + 1 ? m.Lges : pins.PinMarkX[k];
        crowded |= to - from > 0.0f && (to - from) * s < size.width + size.height;
    }
    // the numbers' rows and the gap before the line, twice over, so that their middle is nearer
    const float rows = crowded ? 2.0f : 1.0f;
    const float room = 2.0f * (rows * (size.height + kRowSpace) + 3.0f) + 4.0f;
    return std::max(usual, dr.d.Levels.PinChainLevel + room / s);
}

// The overall chains and the corner-plate split; the overall height lines run at xl and xr.
void AddOutlineChains(const DesignModel& m, const ChainLevels& lv, float cornerLevel, float xl, float xr,
                      std::vector<ChainSegment>& out)
{
    const int digits = m.NumberDigits;
    const bool polygon = m.PolygonOutlineMode == 1;
    const float* d = m.DerivedOutlineCoords;
    using O = OverviewFallback;
    using R = RotatedFallback;

    const float length = polygon ? m.PolygonBoundingBox[2] : m.Lges;
    ChainSegment a = LengthSegment(-lv.LengthChainLevel[0], 0.0f, length, length, digits, 1, O::After, R::PastEnd, true);
    if (polygon)
        a.overviewAcross = 2.0f;
    a.overall = true;
    out.push_back(a);

    const float height = polygon ? m.PolygonBoundingBox[3] : d[3] - d[1];
    if (polygon || height > 0.0f) {
        ChainSegment b = HeightSegment(xl, 0.0f, height, height, digits, 1, O::Below, R::LowerEnd, true);
        if (polygon) {
            b.overviewFitPad = 3.0f;
            b.overviewCentrePad = 3.0f;
        }
        b.overall = true;
        out.push_back(b);
    }
    const float right = d[7] - d[9];
    if (!polygon && right > 0.0f) {
        ChainSegment c = HeightSegment(xr, m.Lges * m.OutlineSlopes[1], d[7], right, digits, 0, O::Above, R::LowerEnd, true);
        c.overall = true;
        out.push_back(c);
    }

    if (m.CornerPlateOn == 1) {
        const float joint = m.CornerPlateLeft == 1 ? m.EckAbst : m.Lges - m.EckAbst;
        const float y = m.ElementHeight + cornerLevel;
        out.push_back(LengthSegment(y, 0.0f, joint, joint, digits, 0, O::Before, R::BeforeStart, false));
        out.push_back(LengthSegment(y, joint, m.Lges, m.Lges - joint, digits, 0, O::After, R::PastEndLabel, false));
    }
}

// Whether a chain segment's number reads as no length ("0,0"): two edges closer than
// half its last decimal, typed a hair apart or apart only by the float sum of values typed alike
// (a top worked out as y + h beside a bottom typed at that height), are one mark on the paper,
// and a number of nothing there can be tied to no segment.
bool ReadsAsNoLength(const DesignModel& m, float length, int digits)
{
    const std::string text = FormatFixed(length, m.NumberPrecision, digits);
    return text.find_first_of("123456789") == std::string::npos;
}

// The steps of the outline: the ridge of a gable, or the difference of the top corners; then the
// difference of the bottom corners; those beside the panel on the overall height lines, at xl and xr.
void AddStepChains(const DesignModel& m, const ChainLevels& lv, float xl, float xr, std::vector<ChainSegment>& out)
{
    const int digits = m.NumberDigits;
    const float* d = m.DerivedOutlineCoords;
    using O = OverviewFallback;
    using R = RotatedFallback;

    if (m.GableInVS == 1.0f) {
        if (d[5] > d[3] && m.Ubom != 0.0f)
            out.push_back(HeightSegment(xl, d[3], d[5], m.Ubom, digits, 1, O::HighAbove, R::Always, false));
        if (d[5] > d[7])
            out.push_back(HeightSegment(xr, d[7], d[5], d[5] - d[7], digits, 0, O::HighAbove, R::UpperEnd, false));
        // a ridge at either end of the panel (a lean-to) leaves that side no segment
        const float y = m.ElementHeight + lv.LengthChainLevel[2];
        if (!ReadsAsNoLength(m, m.Fiabv, digits))
            out.push_back(LengthSegment(y, 0.0f, m.Fiabv, m.Fiabv, digits, 0, O::Before, R::BeforeStart, false));
        if (!ReadsAsNoLength(m, m.Lges - m.Fiabv, digits))
            out.push_back(LengthSegment(y, m.Fiabv, m.Lges, m.Lges - m.Fiabv, digits, 0, O::Before, R::PastEndLabel, false));
    } else if (d[7] > d[3]) {
        out.push_back(HeightSegment(xl, d[3], d[7], d[7] - d[3], digits, 1, O::HighAbove, R::Always, false));
    } else if (d[3] > d[7]) {
        out.push_back(HeightSegment(xr, d[7], d[3], d[3] - d[7], digits, 0, O::HighAbove, R::UpperEnd, false));
    }

    if (d[1] > d[9]) {
        out.push_back(HeightSegment(xl, d[9], 0.0f, d[1] - d[9], digits, 1, O::Below, R::Always, false));
    } else if (d[9] > d[1]) {
        out.push_back(HeightSegment(xr, 0.0f, d[9], d[9] - d[1], digits, 0, O::Below, R::LowerEnd, false));
    }
}

// The edges of the openings: one chain of all x edges below the element, and the y edges beside
// it, as one chain for three or more openings or one chain per opening for one or two.
void AddOpeningChains(const DesignModel& m, const ChainLevels& lv, const OpeningEdges& edges,
                      std::vector<ChainSegment>& out)
{
    const int openings = m.PartOpeningCount[0];
    if (openings <= 0)
        return;
    const int digits = m.NumberDigits - 1;
    using O = OverviewFallback;
    using R = RotatedFallback;

    // Edges that differ by less than this are one edge on the drawing.
    constexpr float kShortest = 0.001f;
    const int nx = edges.EdgeChainCountX;
    for (int i = 1; i <= nx + 1; ++i) {
        const float from = i == 1 ? 0.0f : edges.EdgeChainX[i - 1];
        const float to = i == nx + 1 ? m.Lges : edges.EdgeChainX[i];
        if (!(to - from > kShortest) || ReadsAsNoLength(m, to - from, digits))
            continue;
        const bool last = i == nx + 1;
        const O overview = last ? O::After : i == 1 ? O::BeforeFirst : O::Always;
        const R rot = last ? R::PastEndLabel : i == 1 ? R::BeforeStart : R::Always;
        ChainSegment c = LengthSegment(-lv.LengthChainLevel[1], from, to, to - from, digits, 1, overview, rot, true);
        c.overviewFitPad = 0.0f;
        c.rotatedFitPad = 0.0f;
        c.openingChain = 1;
        out.push_back(c);
    }

    const float xl = -lv.HeightChainLevel[1];
    const float xr = m.Lges + lv.HeightChainLevel[1];
    if (openings >= 3) {
        const int ny = edges.EdgeChainCountY;
        for (int j = 1; j <= ny + 1; ++j) {
            const float from = j == 1 ? 0.0f : edges.EdgeChainY[j - 1];
            const float to = j == ny + 1 ? m.ElementHeight : edges.EdgeChainY[j];
            const float length = to - from;
            if (!(length > kShortest) || ReadsAsNoLength(m, length, digits))
                continue;
            out.push_back(HeightSegment(xl, from, to, length, digits, 1, O::Always, R::Always, false));
            out.back().openingChain = 2;
        }
        return;
    }

    const OpeningExtent first = EdgesOfOpening(edges, 0);
    const OpeningExtent second = EdgesOfOpening(edges, 1);
    auto opening = [&](const OpeningExtent& e, bool left, bool secondOne) {
        const float x = left ? xl : xr;
        const int kind = left ? 1 : 0;
        if (e.bottom > 0.0f && !ReadsAsNoLength(m, e.bottom, digits))
            out.push_back(HeightSegment(x, 0.0f, e.bottom, e.bottom, digits, kind, O::Below, R::LowerEnd, false));
        if (e.top - e.bottom > 0.0f)
            out.push_back(HeightSegment(x, e.bottom, e.top, e.top - e.bottom, digits, kind, O::Always, R::Always, false));
        const float above = m.ElementHeight - e.top;
        if (above > 0.0f && !ReadsAsNoLength(m, above, digits))
            out.push_back(HeightSegment(x, e.top, m.ElementHeight, above, digits, kind, O::HighAbove, R::UpperEnd, secondOne));
    };
    opening(first, openings == 1 || first.left < second.left, false);
    if (openings == 2)
        opening(second, second.left <= first.left, true);
}

// A dimension line beside a chain on its numbers' side: how far from the chain's line (page units)
// and where it runs along it (cm).
struct LineBeside
{
    double apart, from, to;
};

// How many rows the numbers of the openings' x chain (on the overview's scale `s`) take below the
// element, each over the middle of its segment: 1 where they read apart as DrawSegment sets them,
// 2 where they read apart taking turns between the row over the line and the row across it, as a
// crowded chain takes them (AlternateCrowdedChains); 0 where even two rows do not hold them apart.
// Two numbers read apart with about two blanks, half a text height, between them.
int OpeningChainRows(const DesignModel& m, const std::vector<ChainSegment>& segments, float s,
                     const std::vector<LineBeside>& beside, double acrossLine)
{
    constexpr double kClear = 1.0;
    // The ticks of the chain's end marks reach a whole tick's length into the row over its line
    // (see DrawSegment, DrawDimensionEndsH/V): a number over a segment shorter than itself and a
    // unit at either end stands on them there, but where it can stand a unit beyond them and still
    // nearer its own line than any line `beside` it. In the row across the line they reach half a
    // tick: there a number stands on them where the row across does not clear them and stand
    // nearer its own line than the next one across, `acrossLine` page units off.
    const double tick = std::trunc(10.0f * s);
    struct Number
    {
        double left, right;  // over the middle of its segment
        double asideLeft, asideRight;  // where DrawSegment sets it
        bool onTicks;  // over its segment, on its end marks' ticks in the row over the line
    };
    std::vector<Number> numbers;
    double row = 0.0;
    for (const ChainSegment& c : segments) {
        if (c.openingChain != 1)
            continue;
        const ReportTextSize size = MeasureDrawingText(6, FormatFixed(c.value, m.NumberPrecision, c.digits));
        row = std::max(row, double(size.height));
        const double w = size.width, middle = (double(c.p1) + double(c.p2)) / 2.0 * s;
        Number n{middle - w / 2.0, middle + w / 2.0, middle - w / 2.0, middle + w / 2.0, false};
        if (!(c.value * s > w + c.overviewFitPad)) {
            if (c.overview == OverviewFallback::BeforeFirst)
                n.asideLeft = c.p1 * s - (w + 6.0);
            else if (c.overview == OverviewFallback::After)
                n.asideLeft = c.p2 * s + 4.0;
            n.asideRight = n.asideLeft + w;
        }
        n.onTicks = c.value * s < w + 2.0 * kClear;
        numbers.push_back(n);
    }
    // (every number is as high)
    for (Number& n : numbers)
        n.onTicks = n.onTicks && tick > 0.0 && std::any_of(beside.begin(), beside.end(), [&](const LineBeside& o) {
                        return 2.0 * (tick + kClear) + row >= o.apart && o.from * s < n.right + row && n.left - row < o.to * s;
                    });
    std::sort(numbers.begin(), numbers.end(),
              [](const Number& a, const Number& b) { return a.left + a.right < b.left + b.right; });
    const double clear = row / 2.0;
    // one set aside stands on no tick; one over its segment on its ticks takes turns
    bool apart = true;
    for (size_t k = 0; k < numbers.size(); ++k) {
        apart &= !(numbers[k].onTicks && numbers[k].asideLeft == numbers[k].left);
        for (size_t j = 0; j < k; ++j)
            apart &= numbers[j].asideRight + clear <= numbers[k].asideLeft || numbers[k].asideRight + clear <= numbers[j].asideLeft;
    }
    if (apart)
        return 1;
    // taking turns: the row over the line where it is free and the number clear of its ticks
    // there, else the row across it, where that clears them
    const bool acrossClear = tick + 2.0 * kClear + row < acrossLine;
    std::optional<double> ends[2];
    for (const Number& n : numbers) {
        if (n.onTicks && !acrossClear)
            return 0;
        int r = n.onTicks ? 1 : 0;
        while (r < 2 && ends[r] && n.left < *ends[r] + clear)
            ++r;
        if (r == 2)
            return 0;
        ends[r] = n.right;
    }
    return 2;
}

}  // namespace

namespace {

// The height of a number of the drawings at a font size (page units), the same for every number.
float NumberHeight(int fontSize)
{
    static const float heights[2] = {MeasureDrawingText(5, "0,0").height, MeasureDrawingText(6, "0,0").height};
    return fontSize == 5 ? heights[0] : heights[1];
}

}  // namespace

ChainLevels ChainLevelsAt(const DesignModel& m, float s)
{
    ChainLevels lv;
    if (!(s > 0.0f))
        return lv;
    // A number stands above its line, 3 units off it, and reads as that line's where it keeps
    // clear of the next line and nearer its own; the row across a line stands clear of its end
    // marks' ticks, which reach half their length below it.
    const float h = NumberHeight(6);
    const float tick = std::trunc(10.0f * s);
    const float oneRow = h + 7.0f;
    // the fixings' numbers stand above their line, clear of the element's foot
    lv.FixingDimensionLevel = std::max(lv.FixingDimensionLevel, (NumberHeight(5) + 10.0f) / s);
    // above the element the fixings' line runs 20 cm nearer to it, the pins' chain a row beyond:
    // its end marks' ticks reach a whole tick below it, and a fixing's number under one keeps
    // clearer of it than of other lines, or it reads as touching the pins' segment there
    const float pinsRow = std::max(NumberHeight(5) + 7.0f, NumberHeight(5) + 1.0f + tick + 3.0f);
    lv.PinChainLevel = std::max(lv.PinChainLevel, lv.FixingDimensionLevel - 20.0f + pinsRow / s);
    // the gable's chain a row beyond the fixings' line, and beyond the pins' chain where the pins
    // have one
    lv.LengthChainLevel[2] = std::max(lv.LengthChainLevel[2], lv.FixingDimensionLevel - 20.0f + oneRow / s);
    if (m.PinLoadCount > 0)
        lv.LengthChainLevel[2] = std::max(lv.LengthChainLevel[2], lv.PinChainLevel + oneRow / s);
    // A VX anchor's distances along the length run a little below it, in the panel where they keep
    // a row from its foot and their number a row from the anchor; else below the panel, a row
    // beyond the fixings' line and its numbers, and the next chain a row beyond them: on a low
    // panel drawn small they ran on the fixings' line or the openings' chain, and the numbers of
    // the one read as the other's.
    const float h5 = NumberHeight(5);
    const float footRow = h5 + 5.0f;
    float vxBelow = -std::numeric_limits<float>::infinity();
    const float head = m.VXBracketConstA[LoadPointVXType(m)];
    for (const int side : {1, 2}) {
        if ((side == 1 ? m.VXPresentLi : m.VXPresentRe) != 1)
            continue;
        const float above = ((side == 1 ? m.VXAbsYLi : m.VXAbsYRe) - head) * s;
        float below = kVXDistanceDrop - above;
        const float beyondFixings = lv.FixingDimensionLevel * s + h5 + 7.0f;
        if (below > -footRow && below < beyondFixings)
            below = above >= footRow + h5 + 8.0f ? -footRow : beyondFixings;
        // In the panel the line and its numbers (over it, or set below it) keep clear of
        // the centre of gravity's cross and its numbers below its point, which the distances are
        // measured to: on a short panel the line ran along the cross's arm and the numbers of
        // each stood over the other's. The line runs below them where that keeps a row from the
        // foot, else above them where its numbers keep a row from the anchor.
        if (m.CornerPlateOn == 0 && below < 0.0f) {
            constexpr float kApart = 2.0f;
            const float centre = -m.CentroidY * s;
            const float under = centre + 2.0f * MeasureDrawingText(4, "0,0").height + 3.0f;
            if (below - h5 - 2.0f < under + kApart && centre - 1.0f - kApart < below + h5 + 4.0f) {
                const float beneath = under + kApart + h5 + 2.0f;
                const float over = centre - 1.0f - kApart - h5 - 4.0f;
                if (beneath <= -footRow)
                    below = beneath;
                else if (over >= -above + h5 + 8.0f)
                    below = over;
            }
        }
        // Where the number of the distance to the centre of gravity has no room on its segment,
        // it is set below the line beside the anchor: in the panel near the foot it stood there
        // among the anchor's stirrups and the section's cut line, wherever it was moved on a small
        // panel, and with the anchors close either side of the centre of gravity on the other
        // anchor's stirrups and the cross's arm. The line runs below the panel then, beyond the
        // fixings' line and its numbers.
        if (below < 0.0f && !VXReferenceNumberClearOfTheAnchor(m, side, s, below))
            below = beyondFixings;
        // A lower fixing's distance to the foot whose number has no room on its short segment has
        // it set above the fixing: where the line runs in the panel between the fixing and the
        // far end of that number, along the line's reach, the number stood on it or its leader
        // crossed it, and it found no place below the foot beside the section's mark. The line
        // runs below the panel then, beyond the fixings' line and its numbers.
        if (below < 0.0f && LineMeetsALowerFixingsNumber(m, side, s, -below))
            below = beyondFixings;
        lv.VXDistanceLevel[side] = below / s;
        vxBelow = std::max(vxBelow, below);
    }
    const float nextChain = (vxBelow + oneRow) / s;
    float rows = 1.0f;
    if (m.PartOpeningCount[0] > 0) {
        OpeningEdges edges;
        CollectOpeningEdges(m, edges);
        std::vector<ChainSegment> segments;
        AddOpeningChains(m, lv, edges, segments);
        rows = OpeningChainRows(m, segments, s, {}, std::numeric_limits<double>::infinity()) == 2 ? 2.0f : 1.0f;
        lv.LengthChainLevel[1] = std::max({lv.LengthChainLevel[1], lv.FixingDimensionLevel + oneRow / s, nextChain});
        const float twoRows = 2.0f * h + tick + 8.0f;
        lv.LengthChainLevel[0] =
            std::max(lv.LengthChainLevel[0], lv.LengthChainLevel[1] + (rows > 1.0f ? twoRows : oneRow) / s);
    } else {
        lv.LengthChainLevel[0] = std::max({lv.LengthChainLevel[0], lv.FixingDimensionLevel + oneRow / s, nextChain});
    }
    // Beside the panel a height chain's numbers stand on the far side of its line, turned: the
    // inner chain keeps a row from the panel for the fixings' heights and a spread chain's numbers
    // across its line, the outer one a row from the inner.
    const float across = h + 10.0f;
    lv.HeightChainLevel[1] = std::max(lv.HeightChainLevel[1], across / s);
    lv.HeightChainLevel[0] = std::max(lv.HeightChainLevel[0], lv.HeightChainLevel[1] + across / s);
    return lv;
}

float RoomLeftOfThePanel(const ChainLevels& levels, float s)
{
    // the outer height chain's line, its numbers beyond it, and a row for the section's own texts
    // on its side towards the panel
    return levels.HeightChainLevel[0] * s + 2.0f * NumberHeight(6) + 14.0f;
}

namespace {

// Whether box a, widened along its line of text by `clear` on either side, covers box b; boxes
// that only touch, up to rounding, do not.
bool Covers(ReportRect a, const ReportRect& b, bool readsAcross, double clear)
{
    constexpr double kTouch = 0.01;
    (readsAcross ? a.left : a.top) -= clear;
    (readsAcross ? a.width : a.height) += 2.0 * clear;
    return a.left + a.width - b.left > kTouch && b.left + b.width - a.left > kTouch &&
           a.top + a.height - b.top > kTouch && b.top + b.height - a.top > kTouch;
}

// Whether a label reads along the page's x axis.
bool ReadsAcross(const DimensionLabel& l)
{
    return l.memo->rotation == 0 || l.memo->rotation == 180;
}

// How far the box stands off the label's dimension line across it (0 where the line runs through it).
double GapToLine(const DimensionLabel& l, const ReportRect& box)
{
    const bool readsAcross = ReadsAcross(l);
    const double a0 = readsAcross ? box.top : box.left, a1 = a0 + (readsAcross ? box.height : box.width);
    return l.line < a0 ? a0 - l.line : l.line > a1 ? l.line - a1 : 0.0;
}

// Whether another dimension line, o's, runs along the box of l's label at least as near to its
// middle as l's own line: there the number reads as one of the other line's.
bool NearerLine(const DimensionLabel& l, const DimensionLabel& o, const ReportRect& box)
{
    constexpr double kTouch = 0.01;
    const bool readsAcross = ReadsAcross(l);
    if (o.memo == l.memo || ReadsAcross(o) != readsAcross || std::fabs(o.line - l.line) < kTouch)
        return false;
    const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
    if (!(o.from < b1 && b0 < o.to))
        return false;
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    return std::fabs(middle - o.line) <= std::fabs(middle - l.line);
}

// The side of its line a label stands on, across its line of text: +1 towards larger page
// coordinates; a label astride its line goes towards the top of its text.
double SideOf(const DimensionLabel& l, const ReportRect& box)
{
    const bool readsAcross = ReadsAcross(l);
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    if (middle != l.line)
        return middle > l.line ? 1.0 : -1.0;
    return l.memo->rotation == 180 || l.memo->rotation == 270 ? 1.0 : -1.0;
}

// The numbers of each chain: those on one line that read the same way, in the labels' order.
std::vector<std::vector<size_t>> ChainsOf(const std::vector<DimensionLabel>& labels)
{
    constexpr double kTouch = 0.01;
    std::vector<std::vector<size_t>> chains;
    std::vector<bool> done(labels.size(), false);
    for (size_t i = 0; i < labels.size(); ++i) {
        if (done[i])
            continue;
        const bool readsAcross = ReadsAcross(labels[i]);
        std::vector<size_t>& chain = chains.emplace_back();
        for (size_t j = i; j < labels.size(); ++j) {
            if (!done[j] && ReadsAcross(labels[j]) == readsAcross && std::fabs(labels[j].line - labels[i].line) < kTouch) {
                chain.push_back(j);
                done[j] = true;
            }
        }
    }
    return chains;
}

// Whether two numbers of a chain cover each other by more than half a row.
bool ChainIsCrowded(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross)
{
    for (size_t a = 0; a < chain.size(); ++a) {
        const ReportRect r = MemoTextBox(*labels[chain[a]].memo);
        const double row = readsAcross ? r.height : r.width;
        for (size_t b = a + 1; b < chain.size(); ++b)
            if (Covers(r, MemoTextBox(*labels[chain[b]].memo), readsAcross, row / 2.0))
                return true;
    }
    return false;
}

// How far the ticks of a number's own end marks (among `lines`) reach across its line on `side`,
// and on the other side.
std::pair<double, double> OwnTicksReach(const DimensionLabel& l, const std::vector<ReportRect>& lines, double side)
{
    constexpr double kTouch = 0.01;
    const bool readsAcross = ReadsAcross(l);
    double reach = 0.0, reachAcross = 0.0;
    for (const ReportRect& t : lines) {
        const double at = readsAcross ? t.left : t.top, c0 = readsAcross ? t.top : t.left,
                     c1 = c0 + (readsAcross ? t.height : t.width);
        if ((readsAcross ? t.width : t.height) < kTouch && (std::fabs(at - l.from) < kTouch || std::fabs(at - l.to) < kTouch) &&
            c0 <= l.line && l.line <= c1) {
            reach = std::max(reach, side > 0.0 ? c1 - l.line : l.line - c0);
            reachAcross = std::max(reachAcross, side > 0.0 ? l.line - c0 : c1 - l.line);
        }
    }
    return {reach, reachAcross};
}

// A chain whose numbers run together, set beside short segments or over their own, takes them in
// two rows, each over its segment: one where it reads apart from the one before in the first row,
// else one text height further off on its side of the line, where no other line is as near to it
// as its own and that row stays out of the panel and the sections (`keepOut`), else across its
// line as far from it as it stood and clear of its end marks' ticks (`tickReach`), where no other
// line is as near and no overall line runs (below a long panel drawn small the next chain runs too
// close above the line for a row there).
// A number left in the first row on its own end marks' ticks, with no room beside either of them
// in that row, stands in the row across too, as a draughtsman sets a number too long for its
// segment: that row then spreads along as little as it takes for its numbers to read apart, each
// beside its segment.
// How far off its line a number of a crowded chain in the row across it stands, `gap` off it at
// `box` along the line, where its own end marks' ticks reach `reach` into that row: where that
// leaves it by their ends, within a unit of them and reaching no further across them, with less
// than a unit to spare between them along its line, just clear of their reach, where that is no
// further off than a row and a unit, as near as an untied number reads as its line's: the label
// pass lifts it by half units, which may step past the narrow room between them and the next line
// across. (A number that stands across its ticks further is the label pass's to move, as before.)
double GapClearOfOwnTicksEnds(const DimensionLabel& l, const ReportRect& box, double gap, double reach)
{
    constexpr double kClear = 1.0, kTouch = 0.01;
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? box.height : box.width;
    const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
    const double clearOfTicks = reach + kClear + kTouch;
    if (gap < reach + kClear && reach < gap + kClear && clearOfTicks <= row + kClear &&
        !(double(l.from) + kClear <= b0 && b1 <= double(l.to) - kClear))
        return clearOfTicks;
    return gap;
}

// How far a number of a crowded chain moves into the row across its line: as far from the line as
// it stood and clear of its end marks' ticks (`tickReach`), no further off than a number may stand
// and still read as the line's without a leader, moved as it may be by KeepLabelsClearOfLines;
// just clear of the reach of the ticks there (found among `lines`) where it would stand by their
// ends (see GapClearOfOwnTicksEnds). None where another line is as near to it there or an overall
// line runs through it.
bool AcrossServes(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& across,
                  const std::vector<DimensionLabel>& others);

std::optional<double> AcrossShift(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& box,
                                  double tickReach, const std::vector<DimensionLabel>& others,
                                  const std::vector<ReportRect>& lines)
{
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? box.height : box.width;
    ReportRect across = box;
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    const double gap = GapClearOfOwnTicksEnds(l, box, std::max(GapToLine(l, box), std::min(tickReach + 1.5, row / 2.0 + 1.0)),
                                              OwnTicksReach(l, lines, SideOf(l, box)).second);
    const double shift = double(l.line) - SideOf(l, box) * (gap + row / 2.0) - middle;
    (readsAcross ? across.top : across.left) += shift;
    if (!AcrossServes(labels, l, across, others))
        return std::nullopt;
    return shift;
}

// Whether a number of a crowded chain may stand at `across`, in the row across its line: no
// other line as near to it there and no overall line through it.
bool AcrossServes(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& across,
                  const std::vector<DimensionLabel>& others)
{
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? across.height : across.width;
    auto nearerThere = [&](const DimensionLabel& o) { return NearerLine(l, o, across); };
    const double a0 = (readsAcross ? across.top : across.left) - 1.0, a1 = a0 + row + 2.0;
    const bool overallThere = std::any_of(labels.begin(), labels.end(), [&](const DimensionLabel& o) {
        return o.overall && ReadsAcross(o) == readsAcross && o.memo != l.memo && a0 < o.line && o.line < a1 &&
               o.from < (readsAcross ? across.left + across.width : across.top + across.height) &&
               (readsAcross ? across.left : across.top) < o.to;
    });
    return !overallThere && std::none_of(labels.begin(), labels.end(), nearerThere) &&
           std::none_of(others.begin(), others.end(), nearerThere);
}

// Whether a number of a chain at `box` stands on the number of another dimension: one of `others`
// that is not of `labels`, within half a row.
bool OnAnotherDimensionsNumber(const std::vector<DimensionLabel>& labels, const std::vector<DimensionLabel>& others,
                               const ReportRect& box, bool readsAcross, double row)
{
    return std::any_of(others.begin(), others.end(), [&](const DimensionLabel& o) {
        return std::none_of(labels.begin(), labels.end(), [&](const DimensionLabel& c) { return c.memo == o.memo; }) &&
               Covers(box, MemoTextBox(*o.memo), readsAcross, row / 2.0);
    });
}

void SetStuckNumbersAcross(std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain,
                           const std::vector<size_t>& firstRow, std::vector<size_t> acrossRow, double tickReach,
                           const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                           const std::vector<ReportRect>& lines, const std::vector<ReportRect>& titles,
                           const PageBox* room, std::vector<PageBox>* pastTheRoom);

// Whether a number of a chain at `box` stands in one of `keepOut` (the panel, the sections) that
// its segment lies a unit clear of: there it reads as a dimension of what is drawn there.
bool InKeptOut(const DimensionLabel& l, const ReportRect& box, const std::vector<PageBox>& keepOut)
{
    constexpr double kClear = 1.0, kTouch = 0.01;
    const bool readsAcross = ReadsAcross(l);
    const double sl = readsAcross ? l.from : l.line, sr = readsAcross ? l.to : l.line;
    const double st = readsAcross ? l.line : l.from, sb = readsAcross ? l.line : l.to;
    return std::any_of(keepOut.begin(), keepOut.end(), [&](const PageBox& k) {
        const bool segmentNear = sl <= k.right + kClear && k.left - kClear <= sr && st <= k.bottom + kClear &&
                                 k.top - kClear <= sb;
        return k.right > k.left && !segmentNear && box.left + box.width - k.left > kTouch &&
               k.right - box.left > kTouch && box.top + box.height - k.top > kTouch && k.bottom - box.top > kTouch;
    });
}

void AlternateCrowdedChains(std::vector<DimensionLabel>& labels, double tickReach, const std::vector<DimensionLabel>& others,
                            const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines,
                            const std::vector<ReportRect>& titles, const PageBox* room, std::vector<PageBox>* pastTheRoom,
                            const std::vector<PageBox>& keepOut)
{
    for (std::vector<size_t> chain : ChainsOf(labels)) {
        const bool readsAcross = ReadsAcross(labels[chain.front()]);
        auto centre = [&](size_t k) { return (labels[k].from + labels[k].to) / 2.0; };
        std::sort(chain.begin(), chain.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
        // a chain whose numbers read apart where they stand keeps them there, but for those on
        // their ticks
        if (!ChainIsCrowded(labels, chain, readsAcross)) {
            SetStuckNumbersAcross(labels, chain, chain, {}, tickReach, others, texts, lines, titles, room, pastTheRoom);
            continue;
        }
        std::optional<ReportRect> lastFirst, lastSecond, lastAcross;
        std::vector<size_t> firstRow, acrossRow;
        for (const size_t k : chain) {
            DimensionLabel& l = labels[k];
            ReportRect box = MemoTextBox(*l.memo);
            const double row = readsAcross ? box.height : box.width;
            const double shift = centre(k) - (readsAcross ? box.left + box.width / 2.0 : box.top + box.height / 2.0);
            (readsAcross ? box.left : box.top) += shift;
            (readsAcross ? l.memo->left : l.memo->top) += shift;
            if (lastFirst && Covers(box, *lastFirst, readsAcross, row / 2.0)) {
                ReportRect second = box;
                // a little more than a row, so that the first row can be nudged off its line's ticks
                const double off = SideOf(l, box) * (row + kRowSpace);
                (readsAcross ? second.top : second.left) += off;
                auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, second); };
                const bool own = std::none_of(labels.begin(), labels.end(), nearer) &&
                                 std::none_of(others.begin(), others.end(), nearer);
                // nor on the number of another dimension, a fixing's set beside its segment, nor in
                // the panel or a section, where the row of a chain near its edge reaches over it
                if (own && !OnAnotherDimensionsNumber(labels, others, second, readsAcross, row) &&
                    !InKeptOut(l, second, keepOut) &&
                    !(lastSecond && Covers(second, *lastSecond, readsAcross, row / 2.0))) {
                    (readsAcross ? l.memo->top : l.memo->left) += off;
                    lastSecond = second;
                    continue;
                }
                if (!l.farSideOnly) {
                    const std::optional<double> shift = AcrossShift(labels, l, box, tickReach, others, lines);
                    ReportRect across = box;
                    (readsAcross ? across.top : across.left) += shift.value_or(0.0);
                    if (shift && !(lastAcross && Covers(across, *lastAcross, readsAcross, row / 2.0))) {
                        (readsAcross ? l.memo->top : l.memo->left) += *shift;
                        l.rowGap = static_cast<float>(GapToLine(l, across));
                        lastAcross = across;
                        acrossRow.push_back(k);
                        continue;
                    }
                }
            }
            lastFirst = box;
            firstRow.push_back(k);
        }
        SetStuckNumbersAcross(labels, chain, firstRow, acrossRow, tickReach, others, texts, lines, titles, room, pastTheRoom);
    }
}

// Where the numbers of one row of a chain (in the order of their segments) start along its line
// when they are spread as little as it takes for each to read apart from the next: pools of numbers
// set end to end, each as near the middles of its numbers' segments as it can be; a pool that runs
// into the one before joins it.
// A number of a row to spread: where it would start over its segment's middle, its length along
// the line and the room it keeps from the next.
struct SpreadItem
{
    double want, length, clear;
};

std::vector<double> SpreadItems(const std::vector<SpreadItem>& items, double begin, double end);

std::vector<double> SpreadAlong(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin,
                                double end)
{
    constexpr double kTouch = 0.01;
    std::vector<SpreadItem> items;
    for (const size_t k : row) {
        const DimensionLabel& l = labels[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const bool readsAcross = ReadsAcross(l);
        const double length = readsAcross ? box.width : box.height;
        const double across = readsAcross ? box.height : box.width;
        items.push_back({(l.from + l.to) / 2.0 - length / 2.0, length, across / 2.0 + 2.0 * kTouch});
    }
    return SpreadItems(items, begin, end);
}

std::vector<double> SpreadItems(const std::vector<SpreadItem>& items, double begin, double end)
{
    struct Pool
    {
        size_t first, last;
        double sum;  // of the wanted starts less the offsets in the pool
        double start() const { return sum / double(last - first + 1); }
    };
    std::vector<Pool> pools;
    std::vector<double> offset(items.size(), 0.0);
    for (size_t k = 0; k < items.size(); ++k) {
        pools.push_back({k, k, items[k].want});
        while (pools.size() > 1) {
            const Pool& last = pools.back();
            const Pool& before = pools[pools.size() - 2];
            const double beforeEnd = before.start() + offset[before.last] + items[before.last].length +
                                     std::max(items[before.last].clear, items[last.first].clear);
            if (!(last.start() < beforeEnd))
                break;
            // the last pool joins the one before, its numbers set on from that pool's end
            Pool joined = before;
            double at = offset[before.last] + items[before.last].length;
            for (size_t n = last.first; n <= last.last; ++n) {
                at += std::max(items[n - 1].clear, items[n].clear);
                offset[n] = at;
                joined.sum += items[n].want - at;
                at += items[n].length;
            }
            joined.last = last.last;
            pools.pop_back();
            pools.back() = joined;
        }
    }
    std::vector<double> starts(items.size());
    for (const Pool& pool : pools)
        for (size_t n = pool.first; n <= pool.last; ++n)
            starts[n] = pool.start() + offset[n];
    // none before `begin` nor past `end`: those that would be are pushed in, and the ones beside
    // them with them
    for (size_t n = 0; n < items.size(); ++n) {
        double first = begin;
        if (n > 0)
            first = std::max(first, starts[n - 1] + items[n - 1].length + std::max(items[n - 1].clear, items[n].clear));
        starts[n] = std::max(starts[n], first);
    }
    for (size_t n = items.size(); n-- > 0;) {
        double last = end;
        if (n + 1 < items.size())
            last = std::min(last, starts[n + 1] - std::max(items[n].clear, items[n + 1].clear));
        starts[n] = std::min(starts[n], last - items[n].length);
    }
    return starts;
}

bool SpreadAcrossRow(std::vector<DimensionLabel>& labels, std::vector<size_t> acrossRow, size_t k, double shift,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& lines);

// The numbers of a crowded chain's first row that stand on their own end marks' ticks, where
// those reach into the row, or within a unit of another dimension line's end mark's tick (the
// lower fixings' line's ticks reach down towards the openings' chain's row), with no room beside
// either tick there clear of the ticks and of the row's other numbers (and, for the pins', of the
// page's other texts), take the row across
// (`acrossRow`, in the order of their segments) with its numbers, which then spread along it as
// little as it takes to read apart; where one would stand
// too far beside its segment, or the row across does not serve it, all stay as they stood. A
// number that keeps to its side of the line (the pins') takes the second row there instead, tied
// straight across, where that row is free and clear of the page's other texts and lines (`texts`,
// `lines`, where known: with them the ticks' reach across the line is known too); where its side
// has no room, the place across its line just clear of the ticks, over its segment; else the
// place just clear of the ticks on its side where only a title of the drawing (`titles`) is in
// the way; where only the edge of the drawing's `room` is, that place goes to `pastTheRoom`.
void SetStuckNumbersAcross(std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain,
                           const std::vector<size_t>& firstRow, std::vector<size_t> acrossRow, double tickReach,
                           const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                           const std::vector<ReportRect>& lines, const std::vector<ReportRect>& titles,
                           const PageBox* room, std::vector<PageBox>* pastTheRoom)
{
    constexpr double kClear = 1.0, kTouch = 0.01;
    if (chain.empty())
        return;
    const bool readsAcross = ReadsAcross(labels[chain.front()]);
    auto along = [&](const ReportRect& r) { return readsAcross ? r.left : r.top; };
    auto lengthOf = [&](const ReportRect& r) { return readsAcross ? r.width : r.height; };
    auto atAnEnd = [&](double at) {
        return std::any_of(chain.begin(), chain.end(), [&](size_t j) {
            return std::fabs(at - labels[j].from) < kTouch || std::fabs(at - labels[j].to) < kTouch;
        });
    };
    // whether a tick `t` of another dimension line's end mark reaches within `clear` of the
    // number at `r`
    auto othersTick = [&](const DimensionLabel& l, const ReportRect& r, const ReportRect& t, double clear) {
        const double at = along(t), c0 = readsAcross ? t.top : t.left, c1 = c0 + (readsAcross ? t.height : t.width);
        const double b0 = along(r), b1 = b0 + lengthOf(r);
        const double a0 = readsAcross ? r.top : r.left, a1 = a0 + (readsAcross ? r.height : r.width);
        if (!(lengthOf(t) < kTouch && b0 - clear < at && at < b1 + clear && a0 - clear < c1 && c0 < a1 + clear))
            return false;
        return std::any_of(others.begin(), others.end(), [&](const DimensionLabel& o) {
            return ReadsAcross(o) == readsAcross && std::fabs(o.line - l.line) >= kTouch && c0 <= o.line &&
                   o.line <= c1 && (std::fabs(at - o.from) < kTouch || std::fabs(at - o.to) < kTouch);
        });
    };
    // whether a number of the row at `r` comes within a unit of an end mark's tick of the chain,
    // or within `othersClear` of another dimension line's: a number stands on one within a unit,
    // and a place beside its segment is room for it only as far from one as the label pass keeps
    auto onATick = [&](const DimensionLabel& l, const ReportRect& r, double othersClear) {
        const double b0 = along(r), b1 = b0 + lengthOf(r);
        if (lines.empty()) {
            // the ticks reach at least half their length across the line on either side
            return GapToLine(l, r) < tickReach / 2.0 + kClear && std::any_of(chain.begin(), chain.end(), [&](size_t j) {
                       const double from = labels[j].from, to = labels[j].to;
                       return (b0 - kClear < from && from < b1 + kClear) || (b0 - kClear < to && to < b1 + kClear);
                   });
        }
        const double a0 = readsAcross ? r.top : r.left, a1 = a0 + (readsAcross ? r.height : r.width);
        return std::any_of(lines.begin(), lines.end(), [&](const ReportRect& t) {
            const double at = along(t), c0 = readsAcross ? t.top : t.left, c1 = c0 + (readsAcross ? t.height : t.width);
            return (lengthOf(t) < kTouch && b0 - kClear < at && at < b1 + kClear && a0 - kClear < c1 && c0 < a1 + kClear &&
                    c0 <= l.line && l.line <= c1 && atAnEnd(at)) ||
                   othersTick(l, r, t, othersClear);
        });
    };
    std::vector<size_t> stuck;
    std::vector<ReportRect> taken;
    for (const size_t k : firstRow) {
        const DimensionLabel& l = labels[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double row = readsAcross ? box.height : box.width, length = lengthOf(box);
        if (!onATick(l, box, kClear))
            continue;
        // the nearer place first, as KeepLabelsClearOfLines looks; one taken by a number before it
        // is none, nor, for a pins' number, one another text of the page stands on (the drawing's
        // title beside the chain's start, which moves clear only of the numbers where they stand:
        // it would stay on its ticks, with no place across its line to look for)
        double places[2] = {double(l.from) - kClear - length - kTouch, double(l.to) + kClear + kTouch};
        if (std::fabs(places[1] - along(box)) < std::fabs(places[0] - along(box)))
            std::swap(places[0], places[1]);
        // whether the number set to start at `start` stands there clear of the ticks and of the
        // row's other numbers (a pins' number also of the page's other texts)
        auto freeAt = [&](double start, ReportRect& beside) {
            beside = box;
            (readsAcross ? beside.left : beside.top) = start;
            auto covers = [&](const ReportRect& r) { return Covers(beside, r, readsAcross, row / 2.0); };
            return !onATick(l, beside, kOthersTickClear) && std::none_of(taken.begin(), taken.end(), covers) &&
                   std::none_of(firstRow.begin(), firstRow.end(), [&](size_t j) {
                       return j != k && covers(MemoTextBox(*labels[j].memo));
                   }) && !(l.farSideOnly && std::any_of(texts.begin(), texts.end(), covers));
        };
        bool room = false, roomAtAll = false;
        for (const double start : places) {
            ReportRect beside;
            roomAtAll |= freeAt(start, beside);
            // KeepLabelsClearOfLines looks for it whole units along from where it stands: the
            // place is one of those, the first past the tick, else a room narrower than a unit
            // more than the number, between its tick and the next number or tick, looks free
            // here and holds no place there, and the number stays on its tick. (A pins' number
            // is weighed where it would stand: with no room there, the rules below set it.)
            const double steps = start - along(box);
            const double at = l.farSideOnly ? start
                                            : along(box) + (start < double(l.from) ? std::floor(steps + kTouch)
                                                                                  : std::ceil(steps - kTouch));
            if (freeAt(at, beside)) {
                room = true;
                taken.push_back(beside);
                break;
            }
        }
        // Where the room beside is too narrow for those steps, it stays all the same where the
        // label pass lifts it off its line on its side, just past the reach of its ticks, over its
        // segment or a few whole units along (no further than it is long), tied to it: where
        // that place is clear of the page's lines and texts, of another dimension's ticks and of
        // the other numbers and no other line runs nearer to it (a fixing's number of its value
        // may stand over it there).
        if (!room && roomAtAll && !lines.empty()) {
            const double side = SideOf(l, box);
            const double reach = OwnTicksReach(l, lines, side).first;
            const double up = side * std::max(0.0, reach + kClear + kTouch - GapToLine(l, box));
            for (int t = 0; !room && t <= int(std::floor(length)); ++t) {
                for (const int way : {1, -1}) {
                    ReportRect lifted = box;
                    (readsAcross ? lifted.top : lifted.left) += up;
                    (readsAcross ? lifted.left : lifted.top) += double(way * t);
                    auto covers = [&](const ReportRect& r) { return Covers(lifted, r, readsAcross, row / 2.0); };
                    auto onANumber = [&](const DimensionLabel& o) { return o.memo != l.memo && covers(MemoTextBox(*o.memo)); };
                    auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, lifted); };
                    if (!onATick(l, lifted, kOthersTickClear) &&
                        std::none_of(lines.begin(), lines.end(),
                                     [&](const ReportRect& r) { return Covers(lifted, r, readsAcross, kClear); }) &&
                        std::none_of(texts.begin(), texts.end(), covers) && std::none_of(taken.begin(), taken.end(), covers) &&
                        std::none_of(labels.begin(), labels.end(), onANumber) &&
                        std::none_of(others.begin(), others.end(), onANumber) &&
                        std::none_of(labels.begin(), labels.end(), nearer) && std::none_of(others.begin(), others.end(), nearer)) {
                        room = true;
                        taken.push_back(lifted);
                        break;
                    }
                    if (t == 0)
                        break;
                }
            }
        }
        if (!room)
            stuck.push_back(k);
    }
    if (stuck.empty())
        return;
    // one at a time, each where the row across then still reads
    for (const size_t k : stuck) {
        DimensionLabel& l = labels[k];
        if (l.farSideOnly) {
            const ReportRect box = MemoTextBox(*l.memo);
            const double row = readsAcross ? box.height : box.width, side = SideOf(l, box);
            const auto [reach, reachAcross] = OwnTicksReach(l, lines, side);
            // (`past`: a title of the drawing in the way does not count, as it moves clear of the
            // numbers once they stand; `beyondTheRoom`: nor the edges of the drawing's room, the
            // lines that lie wholly outside it)
            auto outsideTheRoom = [&](const ReportRect& t) {
                return room && (t.left + t.width <= room->left || room->right <= t.left || t.top + t.height <= room->top ||
                                room->bottom <= t.top);
            };
            auto serves = [&](const ReportRect& there, bool past = false, bool beyondTheRoom = false) {
                auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, there); };
                auto covers = [&](const ReportRect& r) {
                    return Covers(there, r, readsAcross, row / 2.0) &&
                           !(past && std::any_of(titles.begin(), titles.end(), [&](const ReportRect& t) {
                                 return t.left == r.left && t.top == r.top && t.width == r.width && t.height == r.height;
                             }));
                };
                // the chain's numbers off their first row, and the numbers of the other dimensions
                auto onANumber = [&](const DimensionLabel& o) {
                    const ReportRect r = MemoTextBox(*o.memo);
                    const bool ofTheChain =
                        std::any_of(chain.begin(), chain.end(), [&](size_t j) { return labels[j].memo == o.memo; });
                    return o.memo != l.memo &&
                           (!ofTheChain || GapToLine(o, r) > o.rowGap + row / 2.0 || SideOf(o, r) != side) && covers(r);
                };
                return std::none_of(labels.begin(), labels.end(), nearer) && std::none_of(others.begin(), others.end(), nearer) &&
                       std::none_of(labels.begin(), labels.end(), onANumber) &&
                       std::none_of(others.begin(), others.end(), onANumber) && std::none_of(texts.begin(), texts.end(), covers) &&
                       std::none_of(lines.begin(), lines.end(), [&](const ReportRect& t) {
                           return !(beyondTheRoom && outsideTheRoom(t)) && Covers(there, t, readsAcross, kClear);
                       });
            };
            if (lines.empty())
                continue;
            // just clear of them, else a row further off, tied straight across
            const double gap = GapToLine(l, box);
            bool placed = false;
            for (const double off : {side * (reach + kClear + kTouch - gap), side * (row + kRowSpace)}) {
                ReportRect there = box;
                (readsAcross ? there.top : there.left) += off;
                if (off * side > 0.0 && serves(there)) {
                    (readsAcross ? l.memo->top : l.memo->left) += off;
                    placed = true;
                    break;
                }
            }
            // Where its side holds no room for it (the page's header, a title beside the chain),
            // it stands across its line just clear of the ticks there, over its segment, as a
            // draughtsman sets a number too long for its segment below its line: where no other
            // line is as near to it there and no text or line stands in its way, slid along as
            // far as it still spans its segment (or stays within it) to keep clear of them.
            const double length = lengthOf(box), span = double(l.to) - double(l.from);
            const double middle = (double(l.from) + double(l.to)) / 2.0 - length / 2.0;
            const double slide = std::fabs(length - span) / 2.0;
            constexpr double kStep = 0.5;
            for (double t = 0.0; !placed && t <= slide + kTouch; t += kStep) {
                for (const double way : {1.0, -1.0}) {
                    ReportRect there = box;
                    (readsAcross ? there.top : there.left) -= side * (gap + row + reachAcross + kClear + kTouch);
                    (readsAcross ? there.left : there.top) = middle + way * std::min(t, slide);
                    if (serves(there)) {
                        l.memo->left += there.left - box.left;
                        l.memo->top += there.top - box.top;
                        placed = true;
                        break;
                    }
                    if (t == 0.0)
                        break;
                }
            }
            // Where only the drawing's title stands in its way just clear of its ticks on its side,
            // it stands there all the same: the title moves clear of it (on the turned drawing the
            // title stands beside the pins' chain, and across the line another dimension's number).
            ReportRect there = box;
            (readsAcross ? there.top : there.left) += side * (reach + kClear + kTouch - gap);
            if (!placed && reach + kClear + kTouch > gap && serves(there, true)) {
                (readsAcross ? l.memo->top : l.memo->left) += side * (reach + kClear + kTouch - gap);
                placed = true;
            }
            // Where only the edge of the drawing's room is in its way there (the page header right
            // above the topmost chain), the drawing is drawn smaller by what it lacks, which brings
            // that place into the room: over its own segment the number reads as its own, where
            // set beside it in the row it reads as the next segment's second number.
            if (!placed && pastTheRoom && reach + kClear + kTouch > gap && serves(there, true, true))
                pastTheRoom->push_back({float(there.left), float(there.top), float(there.left + there.width),
                                        float(there.top + there.height)});
            continue;
        }
        const std::optional<double> shift = AcrossShift(labels, labels[k], MemoTextBox(*labels[k].memo), tickReach, others, lines);
        if (shift && SpreadAcrossRow(labels, acrossRow, k, *shift, others, lines))
            acrossRow.push_back(k);
    }
}

// Sets number `k`, moved across its line by `shift`, into its chain's row across it (`acrossRow`)
// and spreads that row as little as it takes for its numbers to read apart: where each stays
// within two rows beside its segment, the row across serves it there and it stands on no number
// of another dimension. Else nothing moves. One set further beside its segment than half a row is
// tied to it by a leader. One the spread brings to the ends of its own end marks' ticks (among
// `lines`) stands just clear of their reach, as one set there into the row does (see
// GapClearOfOwnTicksEnds), where the row serves it there: where it stood it had the room between
// them.
bool SpreadAcrossRow(std::vector<DimensionLabel>& labels, std::vector<size_t> acrossRow, size_t k, double shift,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& lines)
{
    const bool readsAcross = ReadsAcross(labels[k]);
    acrossRow.push_back(k);
    auto centre = [&](size_t j) { return (labels[j].from + labels[j].to) / 2.0; };
    std::sort(acrossRow.begin(), acrossRow.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
    std::vector<ReportRect> boxes;
    for (const size_t j : acrossRow) {
        ReportRect box = MemoTextBox(*labels[j].memo);
        if (j == k)
            (readsAcross ? box.top : box.left) += shift;
        boxes.push_back(box);
    }
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const std::vector<double> starts = SpreadAlong(labels, acrossRow, -kNone, kNone);
    for (size_t n = 0; n < acrossRow.size(); ++n) {
        const DimensionLabel& l = labels[acrossRow[n]];
        ReportRect& box = boxes[n];
        (readsAcross ? box.left : box.top) = starts[n];
        const double length = readsAcross ? box.width : box.height, row = readsAcross ? box.height : box.width;
        const double side = SideOf(l, box), gap = GapToLine(l, box);
        ReportRect clear = box;
        const double clearGap = GapClearOfOwnTicksEnds(l, box, gap, OwnTicksReach(l, lines, side).first);
        (readsAcross ? clear.top : clear.left) += side * (clearGap - gap);
        if (AcrossServes(labels, l, clear, others) && !OnAnotherDimensionsNumber(labels, others, clear, readsAcross, row))
            box = clear;
        // beside its segment no further than its leader reaches at once, nor on the number of
        // another dimension
        if (!(double(l.from) - 2.0 * row < starts[n] + length && starts[n] < double(l.to) + 2.0 * row) ||
            !AcrossServes(labels, l, box, others) || OnAnotherDimensionsNumber(labels, others, box, readsAcross, row))
            return false;
    }
    for (size_t n = 0; n < acrossRow.size(); ++n) {
        DimensionLabel& l = labels[acrossRow[n]];
        const ReportRect box = MemoTextBox(*l.memo);
        l.memo->left += boxes[n].left - box.left;
        l.memo->top += boxes[n].top - box.top;
        l.rowGap = static_cast<float>(GapToLine(l, boxes[n]));
        // further beside its segment than half a row it is tied to it (see KeepLabelsClearOfLines)
        const double b0 = readsAcross ? boxes[n].left : boxes[n].top, row = readsAcross ? boxes[n].height : boxes[n].width;
        const double length = readsAcross ? boxes[n].width : boxes[n].height;
        l.spread |= !(double(l.from) - row / 2.0 < b0 + length && b0 < double(l.to) + row / 2.0);
    }
    return true;
}

// Whether a number of the chain set into its second row over its segment cannot be tied to it
// straight across: another number of the chain stands between it and its line where its leader
// would run (see KeepLabelsClearOfLines), as over a short segment beside a longer one whose
// number stays in the first row and covers it.
bool SecondRowUntied(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross,
                     const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines)
{
    constexpr double kClear = 1.0;
    for (const size_t k : chain) {
        const DimensionLabel& l = labels[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double row = readsAcross ? box.height : box.width;
        if (!(GapToLine(l, box) > l.rowGap + row / 2.0))
            continue;
        // nor where it stands on another text of the page or a line: moved from there, it would
        // leave its leader
        if (std::any_of(texts.begin(), texts.end(), [&](const ReportRect& t) { return Covers(box, t, readsAcross, row / 2.0); }) ||
            std::any_of(lines.begin(), lines.end(), [&](const ReportRect& t) { return Covers(box, t, readsAcross, kClear); }))
            return true;
        const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
        if (b1 <= l.from || l.to <= b0)
            continue;
        const double along = (std::max(b0, double(l.from)) + std::min(b1, double(l.to))) / 2.0;
        const double a0 = readsAcross ? box.top : box.left;
        const double lo = std::min(double(l.line), a0), hi = std::max(double(l.line), a0 + row);
        for (const size_t j : chain) {
            if (j == k)
                continue;
            const ReportRect o = MemoTextBox(*labels[j].memo);
            const double o0 = (readsAcross ? o.left : o.top) - kClear, o1 = o0 + (readsAcross ? o.width : o.height) + 2.0 * kClear;
            const double c0 = readsAcross ? o.top : o.left, c1 = c0 + (readsAcross ? o.height : o.width);
            if (o0 < along && along < o1 && lo < c1 && c0 < hi)
                return true;
        }
    }
    return false;
}

// A chain whose numbers still run together in their rows, however they alternate, takes them all
// in its first row again, in the order of their segments, spread along its line as little as it
// takes for each to read apart from the next: those pressed together move apart about their
// segments' middles, past the chain's ends where they must. A number that then stands beside its
// segment is tied to it by a leader from the edge that faces the line (see KeepLabelsClearOfLines),
// so that no leader runs through another number of the row. The pins' chain above the panel,
// whose numbers keep to their side of its line, takes one row so where they run together or one
// in its second row cannot be tied to its segment, within the chain's ends.
void SpreadCrowdedChains(std::vector<DimensionLabel>& labels, const std::vector<std::pair<double, double>>& firstPlaces,
                         double tickReach, const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                         const std::vector<ReportRect>& lines)
{
    constexpr double kTouch = 0.01;
    for (std::vector<size_t> chain : ChainsOf(labels)) {
        const bool readsAcross = ReadsAcross(labels[chain.front()]);
        // the height chains beside the panel, where the room along them runs past their tops, and
        // the pins' chain; below the panel the fixings' dimensions stand
        const bool beside = std::all_of(chain.begin(), chain.end(), [&](size_t k) { return labels[k].bothSides; });
        const bool pins = std::all_of(chain.begin(), chain.end(), [&](size_t k) { return labels[k].farSideOnly; });
        if (chain.size() < 2 || !(beside || pins))
            continue;
        if (!ChainIsCrowded(labels, chain, readsAcross) && !(pins && SecondRowUntied(labels, chain, readsAcross, texts, lines)))
            continue;
        auto centre = [&](size_t k) { return (labels[k].from + labels[k].to) / 2.0; };
        std::stable_sort(chain.begin(), chain.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
        // back to the first row, each over the middle of its segment
        for (const size_t k : chain) {
            labels[k].memo->left = firstPlaces[k].first;
            labels[k].memo->top = firstPlaces[k].second;
        }
        double chainFrom = labels[chain.front()].from, chainTo = labels[chain.back()].to;
        for (const size_t k : chain) {
            chainFrom = std::min(chainFrom, double(labels[k].from));
            chainTo = std::max(chainTo, double(labels[k].to));
        }
        // A height chain's numbers go no further than its foot, below which the length chains
        // run: they spread past its top. The pins' chain's go no further than the panel's start,
        // above which the height chains end: they spread past its far end (the top of the turned
        // drawing).
        constexpr double kNone = std::numeric_limits<double>::infinity();
        double begin = beside || !readsAcross ? -kNone : chainFrom;
        double end = beside || !readsAcross ? chainTo : kNone;
        std::vector<double> starts = SpreadAlong(labels, chain, begin, end);
        bool over = false;
        for (size_t n = 0; n < chain.size(); ++n) {
            const ReportRect box = MemoTextBox(*labels[chain[n]].memo);
            over |= starts[n] < chainFrom - kTouch || starts[n] + (readsAcross ? box.width : box.height) > chainTo + kTouch;
        }
        // The row across the line, as far from it, serves where each number stands there nearer
        // its own line than any other and no overall line runs through it; the first row does not
        // where an overall line runs through it, as one does where the chains stand close at a
        // small scale.
        // how far a number moves into the row across its line: as far from it as it stood, and
        // clear of the end marks' ticks, which reach further out on that side
        auto acrossShift = [&](const DimensionLabel& l) {
            const ReportRect box = MemoTextBox(*l.memo);
            const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
            const double half = (readsAcross ? box.height : box.width) / 2.0;
            const double gap = std::max(GapToLine(l, box), tickReach + 1.5);
            const double side = middle >= double(l.line) ? 1.0 : -1.0;
            return double(l.line) - side * (gap + half) - middle;
        };
        auto rowServes = [&](bool acrossTheLine) {
            for (const size_t k : chain) {
                const DimensionLabel& l = labels[k];
                const ReportRect box = MemoTextBox(*l.memo);
                const double across = acrossTheLine ? acrossShift(l) : 0.0;
                ReportRect other = box;
                (readsAcross ? other.top : other.left) += across;
                auto nearer = [&](const DimensionLabel& o) { return !o.overall && NearerLine(l, o, other); };
                if (acrossTheLine && (l.farSideOnly || !l.bothSides || std::any_of(labels.begin(), labels.end(), nearer) ||
                                      std::any_of(others.begin(), others.end(), nearer)))
                    return false;
                const double a0 = (readsAcross ? other.top : other.left) - 1.0;
                const double a1 = a0 + (readsAcross ? other.height : other.width) + 2.0;
                if (std::any_of(labels.begin(), labels.end(), [&](const DimensionLabel& o) {
                        return o.overall && ReadsAcross(o) == readsAcross && std::fabs(o.line - l.line) >= kTouch &&
                               a0 < o.line && o.line < a1;
                    }))
                    return false;
            }
            return true;
        };
        // the first row keeps clear of the ticks as well
        for (const size_t k : chain) {
            DimensionLabel& l = labels[k];
            const ReportRect box = MemoTextBox(*l.memo);
            const double gap = GapToLine(l, box);
            const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
            if (gap > 0.0 && gap < tickReach + 1.5)
                (readsAcross ? l.memo->top : l.memo->left) += (middle >= double(l.line) ? 1.0 : -1.0) * (tickReach + 1.5 - gap);
        }
        // The pins' row, where the page's other texts and lines are known, spreads past either
        // end of its chain as far as its row is free: about the middles of its segments, its
        // leaders are as short as they can be.
        if (pins && !lines.empty()) {
            double a0 = kNone, a1 = -kNone, row = 0.0;
            for (const size_t k : chain) {
                const ReportRect box = MemoTextBox(*labels[k].memo);
                a0 = std::min(a0, readsAcross ? box.top : box.left);
                a1 = std::max(a1, readsAcross ? box.top + box.height : box.left + box.width);
                row = std::max(row, readsAcross ? box.height : box.width);
            }
            const double clear = row / 2.0 + 2.0 * kTouch;
            begin = -kNone;
            end = kNone;
            std::vector<ReportRect> obstacles = texts;
            obstacles.insert(obstacles.end(), lines.begin(), lines.end());
            for (const ReportRect& o : obstacles) {
                const double c0 = readsAcross ? o.top : o.left, c1 = c0 + (readsAcross ? o.height : o.width);
                const double o0 = readsAcross ? o.left : o.top, o1 = o0 + (readsAcross ? o.width : o.height);
                if (!(c0 < a1 && a0 < c1))
                    continue;
                if (o1 < chainFrom - kTouch)
                    begin = std::max(begin, o1 + clear);
                else if (o0 > chainTo + kTouch)
                    end = std::min(end, o0 - clear);
            }
            begin = std::min(begin, chainFrom);
            end = std::max(end, chainTo);
            // where the row is longer than that, it runs on past the chain's far end, as it did
            double needs = 0.0;
            for (size_t n = 0; n < chain.size(); ++n) {
                const ReportRect box = MemoTextBox(*labels[chain[n]].memo);
                needs += (readsAcross ? box.width : box.height) + (n > 0 ? clear : 0.0);
            }
            if (needs > end - begin)
                (readsAcross ? end : begin) = readsAcross ? kNone : -kNone;
        }
        bool firstServes = rowServes(false);
        const bool otherServes = (over || !firstServes) && rowServes(true);
        // Where neither row serves, a chain beside the panel keeps its first row between its line
        // and the overall line beyond it, a unit clear of that and no nearer its own line than
        // its end marks' ticks allow: set as far off as the ticks reach on the other side, the row
        // stood on the overall line, where the label pass moved its numbers off one by one and
        // one that found no place stayed on it, read as a dimension beyond the overall line.
        if (!firstServes && !otherServes && beside && !lines.empty()) {
            std::vector<std::pair<float, float>> wereAt;
            for (const size_t k : chain)
                wereAt.push_back({labels[k].memo->left, labels[k].memo->top});
            // how far the chain's ticks, at its segments' ends, reach off its line on either side
            const double line = labels[chain.front()].line;
            double ticks[2] = {0.0, 0.0};  // towards smaller, larger page coordinates
            for (const ReportRect& t : lines) {
                const double c0 = readsAcross ? t.top : t.left, c1 = c0 + (readsAcross ? t.height : t.width);
                const double o0 = readsAcross ? t.left : t.top, o1 = o0 + (readsAcross ? t.width : t.height);
                if (o1 - o0 > kTouch || !(c0 <= line && line <= c1))
                    continue;
                if (std::any_of(chain.begin(), chain.end(), [&](size_t k) {
                        return std::fabs(o0 - labels[k].from) < kTouch || std::fabs(o0 - labels[k].to) < kTouch;
                    })) {
                    ticks[0] = std::max(ticks[0], line - c0);
                    ticks[1] = std::max(ticks[1], c1 - line);
                }
            }
            for (const size_t k : chain) {
                DimensionLabel& l = labels[k];
                const ReportRect box = MemoTextBox(*l.memo);
                const double a0 = readsAcross ? box.top : box.left, a1 = a0 + (readsAcross ? box.height : box.width);
                const double side = (a0 + a1) / 2.0 >= double(l.line) ? 1.0 : -1.0;
                // how far the row's far edge comes back towards its own line to keep a unit clear
                // of the overall lines on its side
                constexpr double kOff = 1.0 + 2.0 * kTouch;
                double back = 0.0;
                for (const DimensionLabel& o : labels)
                    if (o.overall && ReadsAcross(o) == readsAcross && side * (double(o.line) - double(l.line)) >= kTouch)
                        back = std::max(back, side > 0.0 ? a1 - (o.line - kOff) : o.line + kOff - a0);
                if (back > 0.0 && GapToLine(l, box) - back >= ticks[side > 0.0 ? 1 : 0] + 1.5)
                    (readsAcross ? l.memo->top : l.memo->left) -= side * back;
            }
            firstServes = rowServes(false);
            if (!firstServes)
                for (size_t n = 0; n < chain.size(); ++n) {
                    labels[chain[n]].memo->left = wereAt[n].first;
                    labels[chain[n]].memo->top = wereAt[n].second;
                }
        }
        // Where one row runs past the chain's ends, every other number takes the row across the
        // line; where the first row does not serve, all do.
        std::vector<size_t> rows[2];
        rows[0] = chain;
        if (otherServes) {
            {
                rows[0].clear();
                rows[1].clear();
                for (size_t n = 0; n < chain.size(); ++n)
                    rows[firstServes ? n % 2 : 1].push_back(chain[n]);
                for (const size_t k : rows[1]) {
                    DimensionLabel& l = labels[k];
                    const double across = acrossShift(l);
                    (readsAcross ? l.memo->top : l.memo->left) += across;
                    l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
                }
            }
        }
        for (const std::vector<size_t>& row : rows) {
            if (row.empty())
                continue;
            starts = SpreadAlong(labels, row, begin, end);
            for (size_t n = 0; n < row.size(); ++n) {
                DimensionLabel& l = labels[row[n]];
                const ReportRect box = MemoTextBox(*l.memo);
                (readsAcross ? l.memo->left : l.memo->top) += starts[n] - (readsAcross ? box.left : box.top);
                l.spread = true;
            }
        }
    }
}

}  // namespace

void SeparateDimensionLabels(std::vector<DimensionLabel>& labels, float tickReach, const std::vector<DimensionLabel>& others,
                             const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines,
                             const std::vector<ReportRect>& titles, const PageBox* room, std::vector<PageBox>* pastTheRoom,
                             const std::vector<PageBox>& keepOut)
{
    for (DimensionLabel& l : labels)
        if (l.rowGap < 0.0f)
            l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
    std::vector<std::pair<double, double>> firstPlaces;
    for (const DimensionLabel& l : labels)
        firstPlaces.push_back({l.memo->left, l.memo->top});
    AlternateCrowdedChains(labels, tickReach, others, texts, lines, titles, room, pastTheRoom, keepOut);
    SpreadCrowdedChains(labels, firstPlaces, tickReach, others, texts, lines);
    std::vector<ReportRect> taken;
    auto place = [&](const DimensionLabel& l) {
        ReportObject& memo = *l.memo;
        ReportRect box = MemoTextBox(memo);
        const bool readsAcross = memo.rotation == 0 || memo.rotation == 180;
        // One row further off is one text height away from the line, on the side the label
        // stands; a label astride its line goes towards the top of its text.
        const double row = readsAcross ? box.height : box.width;
        const double side = SideOf(l, box);
        // Two numbers in one line of text need about two blanks between them to read as the
        // labels of two segments.
        const double clear = row / 2.0;
        auto covers = [&](const ReportRect& t) { return Covers(box, t, readsAcross, clear); };
        // A label takes a second row only where it still reads as its own line's: no other line
        // of the group as near to it; what still covers another label is left to the drawing's
        // last pass, which leads it to its segment.
        const bool firstRow = !(GapToLine(l, box) > l.rowGap + row / 2.0);
        if (row > 0.0 && firstRow && std::any_of(taken.begin(), taken.end(), covers)) {
            ReportRect second = box;
            (readsAcross ? second.top : second.left) += side * row;
            auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, second); };
            const bool own = std::none_of(labels.begin(), labels.end(), nearer) &&
                             std::none_of(others.begin(), others.end(), nearer);
            const ReportRect first = box;
            box = second;
            if (own && std::none_of(taken.begin(), taken.end(), covers)) {
                memo.left += second.left - first.left;
                memo.top += second.top - first.top;
            } else {
                box = first;
            }
        }
        taken.push_back(box);
    };
    for (const DimensionLabel& l : labels)
        if (!l.aside)
            place(l);
    for (const DimensionLabel& l : labels)
        if (l.aside)
            place(l);
}

namespace {

struct Extent
{
    double left, top, right, bottom;
};

Extent ExtentOf(const ReportRect& r)
{
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

Extent Grown(const Extent& e, double by)
{
    return {e.left - by, e.top - by, e.right + by, e.bottom + by};
}

// Whether the line passes through the box; a line that only touches it, up to rounding, does not.
bool LineMeets(double x, double y, double dx, double dy, const Extent& box)
{
    constexpr double kTouch = 0.01;
    double from = 0.0, to = 1.0;
    auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q > 0.0;
        const double t = q / p;
        if (p < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from < to;
    };
    return clip(-dx, x - (box.left + kTouch)) && clip(dx, box.right - kTouch - x) && clip(-dy, y - (box.top + kTouch)) &&
           clip(dy, box.bottom - kTouch - y);
}

bool LineMeets(const ReportObject& line, const Extent& box)
{
    return LineMeets(line.left, line.top, line.width, line.height, box);
}

// Whether the line from a to c and the line object cross each other.
bool Cross(PagePoint a, PagePoint c, const ReportObject& line)
{
    const double px = line.left, py = line.top, qx = line.left + line.width, qy = line.top + line.height;
    auto turn = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    };
    const double d1 = turn(px, py, qx, qy, a.x, a.y), d2 = turn(px, py, qx, qy, c.x, c.y);
    const double d3 = turn(a.x, a.y, c.x, c.y, px, py), d4 = turn(a.x, a.y, c.x, c.y, qx, qy);
    return ((d1 > 0.0) != (d2 > 0.0)) && ((d3 > 0.0) != (d4 > 0.0)) && d1 != 0.0 && d2 != 0.0 && d3 != 0.0 && d4 != 0.0;
}

// The least distance between the line from a to c and the line object, where they do not cross.
double Apart(PagePoint a, PagePoint c, const ReportObject& line)
{
    auto toSegment = [](double px, double py, double x, double y, double dx, double dy) {
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0 ? std::clamp(((px - x) * dx + (py - y) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(x + t * dx - px, y + t * dy - py);
    };
    const double dx = c.x - a.x, dy = c.y - a.y;
    return std::min({toSegment(a.x, a.y, line.left, line.top, line.width, line.height),
                     toSegment(c.x, c.y, line.left, line.top, line.width, line.height),
                     toSegment(line.left, line.top, a.x, a.y, dx, dy),
                     toSegment(line.left + line.width, line.top + line.height, a.x, a.y, dx, dy)});
}

// Whether the line from a to c and the line object run the same way, as a line merges with one
// it runs along.
bool Along(PagePoint a, PagePoint c, const ReportObject& line)
{
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double length = std::hypot(dx, dy) * std::hypot(line.width, line.height);
    return length > 0.0 && std::fabs(dx * line.height - dy * line.width) < 0.05 * length;
}

bool Visible(const ReportObject& o)
{
    return o.kind == ReportObjectKind::Line && o.lineColor != clWhite;
}

}  // namespace

bool SpreadLeader(const DimensionLabel& l, const ReportRect& r, PagePoint& a, PagePoint& c)
{
    constexpr double kGap = 1.5;
    const bool readsAcross = ReadsAcross(l);
    const double length = readsAcross ? r.width : r.height, row = readsAcross ? r.height : r.width;
    const double b0 = readsAcross ? r.left : r.top, mid = b0 + length / 2.0;
    const bool over = l.from <= mid && mid <= l.to;
    // over its segment it needs none but where it stands further off than a row
    if (!l.spread || (over && !(GapToLine(l, r) > row + 0.5)))
        return false;
    const double a0 = readsAcross ? r.top : r.left;
    const double edge = l.line < a0 ? a0 - kGap : a0 + row + kGap;
    const double target = over ? mid : (l.from + l.to) / 2.0;
    a = readsAcross ? PagePoint{float(mid), float(edge)} : PagePoint{float(edge), float(mid)};
    c = readsAcross ? PagePoint{float(target), l.line} : PagePoint{l.line, float(target)};
    return true;
}

PageBox LinesBox(const ReportPage& page, size_t from)
{
    PageBox box;
    bool any = false;
    for (size_t i = from; i < page.objects.size(); ++i) {
        const ReportObject& o = page.objects[i];
        if (!Visible(o))
            continue;
        const PageBox e{float(std::min(o.left, o.left + o.width)), float(std::min(o.top, o.top + o.height)),
                        float(std::max(o.left, o.left + o.width)), float(std::max(o.top, o.top + o.height))};
        box = any ? PageBox{std::min(box.left, e.left), std::min(box.top, e.top), std::max(box.right, e.right),
                            std::max(box.bottom, e.bottom)}
                  : e;
        any = true;
    }
    return box;
}

void KeepLabelsClearOfLines(PanelDrawer& dr)
{
    constexpr double kClear = 1.0, kLongestLeader = 40.0, kMerge = 0.5, kAlongClear = 1.5;
    constexpr double kTouch = 0.01;
    // how far a label keeps from the lines about it, but its own, the anchors' arms and other
    // dimensions' end marks: a unit, half a unit for a mark's number that found no place so
    constexpr double kMarkClear = 0.5;
    double lineClear = kClear;
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    // every text of the page where it shows, kept up to date as labels move
    std::vector<std::pair<const ReportObject*, ReportRect>> texts;
    for (const ReportObject& o : objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            texts.push_back({&o, MemoTextBox(o)});
    // where a label's number shows (texts.end() for one that shows nothing)
    auto textOf = [&](const ReportObject* memo) {
        return std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == memo; });
    };
    // which of them this pass moved, and where they first stood
    std::vector<char> textMoved(texts.size(), 0);
    std::vector<ReportRect> firstBoxes;
    firstBoxes.reserve(texts.size());
    for (const auto& t : texts)
        firstBoxes.push_back(t.second);
    // (a mark's number may turn to read along its mark's other arm, see lookTurned)
    std::vector<DimensionLabel> labels = dr.d.Labels;
    const DrawingBoxes& boxes = dr.d.Boxes[dr.Rotated() ? 1 : 0];
    // no number leaves the drawing's room (page 1's for the chapters' text below it)
    const PageBox room = DrawingRoom(dr.b, dr.Rotated() ? DrawingOrientation::Rotated : DrawingOrientation::Overview);
    // the leaders drawn by this pass, from here on
    const size_t leadersFrom = objects.size();
    // The circles of the parts' symbols (a fixing's ring, a bolt): a number keeps a unit clear of
    // them as of any line, and no leader runs through one but to its segment there. (The markers'
    // discs stand aside of their own; the dimension lines' end discs go with their ticks.)
    struct Ring
    {
        double cx, cy, r;
    };
    std::vector<Ring> rings;
    for (const ReportObject& o : objects)
        if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.fillColor != clLime &&
            o.lineColor != clWhite && !IsDimensionEndDisc(dr.b, o))
            rings.push_back({o.left + o.width / 2.0, o.top + o.height / 2.0, std::fabs(o.width) / 2.0});
    // The markers whose discs stand within a unit of a line: they stand aside once the labels
    // stand (KeepMarkersClear), clear of the leaders then drawn, so a label that looks further,
    // tied to the very end of its segment, need not keep its leader clear of their numbers where
    // they were set (a "6" set by the end of a VX anchor's distance to the top edge, on its line,
    // left the anchor's "23,0" on the arrow beside it).
    std::vector<const ReportObject*> markersAside;
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        const ReportObject& disc = objects[i];
        if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse || disc.fillColor != clLime ||
            objects[i + 1].kind != ReportObjectKind::Memo)
            continue;
        const Extent e = Grown({std::min(disc.left, disc.left + disc.width), std::min(disc.top, disc.top + disc.height),
                                std::max(disc.left, disc.left + disc.width), std::max(disc.top, disc.top + disc.height)},
                               kClear);
        if (std::any_of(objects.begin(), objects.end(), [&](const ReportObject& o) { return Visible(o) && LineMeets(o, e); }))
            markersAside.push_back(&objects[i + 1]);
    }
    // Where a label found no clear place: whether a place would have been clear had the labels
    // moved before it in this pass stood where they first stood, without their leaders, or none
    // would.
    enum class Settled { Here, Nowhere, NowhereWhateverMoved };
    // A place is clear, or blocked, or blocked only by what this pass moved.
    enum class PlaceIs { Clear, Blocked, BlockedByMoved };
    // The leaders this pass drew, in order, with the label each ties; for a label that found no
    // place, the places only what moved before it blocked (by cost) and the labels that blocked
    // the nearest of them that would be clear without them.
    struct Leader
    {
        size_t owner;
        PagePoint a, c;
    };
    std::vector<Leader> leaders;
    auto drawLeader = [&](size_t owner, PagePoint a, PagePoint c) {
        leaders.push_back({owner, a, c});
        dr.Line(a, c);
    };
    std::vector<std::vector<std::pair<int, ReportRect>>> placesOf(labels.size());
    std::vector<std::vector<size_t>> blockersOf(labels.size());
    // whether a leader may run to the very end of its segment (see tieOf)
    bool toEnds = false;
    auto labelOf = [&](const ReportObject* text) {
        const auto at = std::find_if(labels.begin(), labels.end(), [&](const DimensionLabel& o) { return o.memo == text; });
        return size_t(at - labels.begin());
    };
    // whether a label also keeps out of the places where it reads as another segment's of the
    // same number (see `twins` in settle), once every label stands and is tied where it will
    bool twinsToo = false;
    // A label settles where it stands, or in the nearest clear place within reach of it (or, with
    // `only`, the first clear one of those).
    auto settle = [&](const DimensionLabel& l, double widen, const std::vector<std::pair<int, ReportRect>>* only) -> Settled {
        const size_t index = size_t(&l - labels.data());
        ReportObject& memo = *l.memo;
        auto self = textOf(&memo);
        if (self == texts.end())
            return Settled::Here;
        const ReportRect start = self->second;
        const double rowGap = l.rowGap < 0.0f ? GapToLine(l, start) : l.rowGap;
        const bool readsAcross = memo.rotation == 0 || memo.rotation == 180;
        const double length = readsAcross ? start.width : start.height;
        const double row = readsAcross ? start.height : start.width;
        const double middle = readsAcross ? start.top + start.height / 2.0 : start.left + start.width / 2.0;
        const double side = middle >= l.line ? 1.0 : -1.0;
        // a line the label reads along: its coordinate across and its ends along
        auto parallel = [&](const ReportObject& o, double& at, double& from, double& to) {
            if ((readsAcross ? o.height : o.width) != 0.0)
                return false;
            at = readsAcross ? o.top : o.left;
            from = readsAcross ? std::min(o.left, o.left + o.width) : std::min(o.top, o.top + o.height);
            to = from + std::fabs(readsAcross ? o.width : o.height);
            return true;
        };
        // The panel and the sections are no place for a number, but for one of a dimension
        // that lies in them.
        std::vector<Extent> keepOut;
        {
            const double a = l.line, f = l.from, t = l.to;
            const Extent segment = readsAcross ? Extent{f, a, t, a} : Extent{a, f, a, t};
            for (const PageBox& k : {boxes.Panel, boxes.Sections[0], boxes.Sections[1]}) {
                const Extent e{k.left, k.top, k.right, k.bottom};
                const Extent near = Grown(e, kClear);
                if (e.right > e.left && !(segment.left <= near.right && near.left <= segment.right &&
                                          segment.top <= near.bottom && near.top <= segment.bottom))
                    keepOut.push_back(e);
            }
        }
        // the other dimension lines along the label within reach of its places
        std::vector<const DimensionLabel*> rivals;
        // The overall lines across its own, the label keeps on the side it stands (beside the
        // panel where it starts there), its edge off them: beyond one along its line, a number of
        // an opening's chain read as a dimension outside the panel.
        std::vector<std::pair<double, double>> fences;  // the line, and -1 or 1: the side kept
        if (!l.overall) {
            const double b0 = readsAcross ? start.left : start.top, b1 = b0 + length;
            for (const DimensionLabel& o : labels)
                if (o.overall && ReadsAcross(o) != readsAcross && (b1 <= o.line || o.line <= b0))
                    fences.push_back({o.line, b1 <= o.line ? -1.0 : 1.0});
        }
        // A height chain's number keeps on its chain's side of the overall line along its own,
        // beside the panel and past its top as well, where the chain's crowded numbers spread: a
        // number past that line's top end and across its line reads as one of the overall line's.
        std::vector<std::pair<double, double>> sideFences;  // the line, and -1 or 1: the side kept
        if (l.bothSides && !l.overall)
            for (const DimensionLabel& o : labels)
                if (o.overall && ReadsAcross(o) == readsAcross && std::fabs(o.line - l.line) >= kTouch && l.from < o.to)
                    sideFences.push_back({o.line, l.line < o.line ? -1.0 : 1.0});
        // Another segment of the same number along the label, within a short reach past its
        // ends: where its line runs nearer across than the label's own, and nearer than that
        // segment's own number stands (which no leader ties to it), the number reads as that
        // segment's, and its own as unlabelled ("15,0" beside a fixing's short distance, in line
        // with the next fixing's "15,0" just past its end).
        constexpr double kTwinReach = 8.0, kLeaderReach = 2.5;
        struct Twin
        {
            const DimensionLabel* label;
            double middle;  // across, of its own number where it stands
        };
        std::vector<Twin> twins;
        for (const DimensionLabel& o : labels) {
            if (!twinsToo || o.memo == &memo || ReadsAcross(o) != readsAcross || std::fabs(o.line - l.line) < kTouch ||
                ReportPlainText(o.memo->text, o.memo->html) != ReportPlainText(memo.text, memo.html))
                continue;
            const auto at = textOf(o.memo);
            if (at == texts.end())
                continue;
            const Extent box = Grown(ExtentOf(at->second), kLeaderReach);
            auto nearBox = [&](double x, double y) {
                return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
            };
            const bool tied = std::any_of(objects.begin(), objects.end(), [&](const ReportObject& line) {
                if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack)
                    return false;
                const double x[2] = {line.left, line.left + line.width}, y[2] = {line.top, line.top + line.height};
                for (int k = 0; k < 2; ++k) {
                    const double across = readsAcross ? y[1 - k] : x[1 - k], along = readsAcross ? x[1 - k] : y[1 - k];
                    if (nearBox(x[k], y[k]) && !nearBox(x[1 - k], y[1 - k]) && std::fabs(across - o.line) < kTouch &&
                        o.from - kTouch < along && along < o.to + kTouch)
                        return true;
                }
                return false;
            });
            if (!tied)
                twins.push_back({&o, readsAcross ? at->second.top + at->second.height / 2.0
                                                 : at->second.left + at->second.width / 2.0});
        }
        auto readsAsATwins = [&](const ReportRect& r) {
            const double b0 = readsAcross ? r.left : r.top, b1 = b0 + length;
            const double a0 = readsAcross ? r.top : r.left, a1 = a0 + row, mid = (a0 + a1) / 2.0;
            return std::any_of(twins.begin(), twins.end(), [&](const Twin& t) {
                const DimensionLabel& o = *t.label;
                const double gap = o.line < a0 ? a0 - o.line : o.line > a1 ? o.line - a1 : 0.0;
                const double across = std::fabs(o.line - mid);
                return o.from - kTwinReach < b1 && b0 < o.to + kTwinReach && gap <= row + 1.0 &&
                       across <= std::fabs(l.line - mid) && across <= std::fabs(o.line - t.middle);
            });
        };
        auto inItsBand = [&](const ReportRect& r) {
            const Extent e = ExtentOf(r);
            if (readsAsATwins(r))
                return false;
            if (e.left < room.left || e.top < room.top || e.right > room.right || e.bottom > room.bottom)
                return false;
            for (const auto& [at, keep] : fences) {
                const double b0 = readsAcross ? r.left : r.top, b1 = b0 + length;
                if (keep < 0.0 ? b1 > at - kTouch : b0 < at + kTouch)
                    return false;
            }
            for (const auto& [at, keep] : sideFences) {
                const double a0 = readsAcross ? r.top : r.left, a1 = a0 + row;
                if (keep < 0.0 ? a1 > at - kTouch : a0 < at + kTouch)
                    return false;
            }
            for (const Extent& k : keepOut)
                if (e.left < k.right - kTouch && k.left + kTouch < e.right && e.top < k.bottom - kTouch &&
                    k.top + kTouch < e.bottom)
                    return false;
            return std::none_of(rivals.begin(), rivals.end(), [&](const DimensionLabel* o) { return NearerLine(l, *o, r); });
        };
        // Its own dimension line is drawn solid in black: an opening's edge or a section's mark
        // that runs along it is another line, which the number keeps clear of.
        auto own = [&](const ReportObject& o) {
            double at = 0.0, from = 0.0, to = 0.0;
            return o.lineColor == clBlack && o.lineStyle == ReportLineStyle::Solid && parallel(o, at, from, to) &&
                   std::fabs(at - l.line) < kTouch && from < l.to && l.from < to;
        };
        // a black tick across the label's line of text: where it stands along and how far it reaches
        struct Tick
        {
            double at, from, to;
        };
        auto tickOf = [&](const ReportObject& o) -> std::optional<Tick> {
            if (o.lineColor != clBlack || (readsAcross ? o.width : o.height) != 0.0)
                return std::nullopt;
            const double at = readsAcross ? o.left : o.top;
            const double from = readsAcross ? std::min(o.top, o.top + o.height) : std::min(o.left, o.left + o.width);
            const double to = from + std::fabs(readsAcross ? o.height : o.width);
            return Tick{at, from, to};
        };
        auto endsLine = [&](const Tick& k, double lineFrom, double lineTo, double line) {
            return (std::fabs(k.at - lineFrom) < kTouch || std::fabs(k.at - lineTo) < kTouch) && k.from <= line && line <= k.to;
        };
        // an end mark across the dimension line at `line` that runs from `lineFrom` to `lineTo`:
        // a black tick (the panel's red edge where a fixing's distance ends is an edge)
        auto endMarkOf = [&](const ReportObject& o, double lineFrom, double lineTo, double line) {
            const std::optional<Tick> k = tickOf(o);
            return k && endsLine(*k, lineFrom, lineTo, line);
        };
        // an end mark of its own segment, across its line at either end: a leader to that end may cross it
        auto ownEnd = [&](const ReportObject& o) { return endMarkOf(o, l.from, l.to, l.line); };
        // An end mark of another dimension line across the label's line of text: beside it the
        // number reads as that line's, so it keeps further clear of it than of other lines.
        std::vector<const DimensionLabel*> crossing;
        for (const DimensionLabel& o : labels)
            if (o.memo != &memo && ReadsAcross(o) == readsAcross && std::fabs(o.line - l.line) >= kTouch)
                crossing.push_back(&o);
        auto othersEnd = [&](const ReportObject& o) {
            const std::optional<Tick> k = tickOf(o);
            return k && std::any_of(crossing.begin(), crossing.end(),
                                    [&](const DimensionLabel* d) { return endsLine(*k, d->from, d->to, d->line); });
        };
        auto moved = [&](double along, double across) {
            ReportRect r = start;
            (readsAcross ? r.left : r.top) += along;
            (readsAcross ? r.top : r.left) += across;
            return r;
        };
        // Off its segment the label is tied to it by a short leader from its near end to a point
        // a little in from the segment's near end (`inward` of that way in); none is needed over
        // the segment.
        // A label in a second row, further off its line than it first stood, is tied to it
        // straight across.
        auto leader = [&](const ReportRect& r, PagePoint& a, PagePoint& c, double inward = 1.0) {
            constexpr double kGap = 1.5;
            const double b0 = readsAcross ? r.left : r.top, b1 = b0 + length;
            if (!(b1 <= l.from || l.to <= b0)) {
                const double gap = GapToLine(l, r);
                if (!(gap > rowGap + row / 2.0))
                    return false;
                const double along = (std::max(b0, double(l.from)) + std::min(b1, double(l.to))) / 2.0;
                const double a0 = readsAcross ? r.top : r.left;
                const double edge = l.line < a0 ? a0 - kGap : a0 + row + kGap;
                a = readsAcross ? PagePoint{float(along), float(edge)} : PagePoint{float(edge), float(along)};
                c = readsAcross ? PagePoint{float(along), l.line} : PagePoint{l.line, float(along)};
                return true;
            }
            const double end = b1 <= l.from ? b1 + kGap : b0 - kGap;
            // a point on the segment a little in from its near end
            const double inset = inward * std::min<double>((l.to - l.from) / 2.0, row / 2.0);
            const double near = b1 <= l.from ? l.from + inset : l.to - inset;
            const double across = readsAcross ? r.top + row / 2.0 : r.left + row / 2.0;
            a = readsAcross ? PagePoint{float(end), float(across)} : PagePoint{float(across), float(end)};
            c = readsAcross ? PagePoint{float(near), l.line} : PagePoint{l.line, float(near)};
            return true;
        };
        // Only what lies within reach of the label's places can be in its way.
        const double reach = widen * (2.0 * length + row);
        const double farthest = reach + 7.0 * widen * row;
        const Extent region = Grown(ExtentOf(start), farthest);
        auto within = [&](const Extent& e) {
            return e.left < region.right && region.left < e.right && e.top < region.bottom && region.top < e.bottom;
        };
        std::vector<size_t> lines;
        {
            size_t i = 0;
            for (auto it = objects.begin(); it != objects.end(); ++it, ++i) {
                const ReportObject& o = *it;
                if (Visible(o) && within({std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height),
                                          std::max(o.left, o.left + o.width), std::max(o.top, o.top + o.height)}))
                    lines.push_back(i);
            }
        }
        for (const DimensionLabel& o : labels) {
            const Extent e = readsAcross ? Extent{o.from, o.line, o.to, o.line} : Extent{o.line, o.from, o.line, o.to};
            if (o.memo != &memo && ReadsAcross(o) == readsAcross && e.left <= region.right && region.left <= e.right &&
                e.top <= region.bottom && region.top <= e.bottom)
                rivals.push_back(&o);
        }
        struct Other
        {
            const ReportObject* text;
            ReportRect box;
            bool movable;      // moved by this pass
            ReportRect first;  // where it first stood
            bool asideLater;   // a marker's number that stands aside of the leaders later
        };
        std::vector<Other> others;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].first != &memo && (within(ExtentOf(texts[i].second)) || (textMoved[i] && within(ExtentOf(firstBoxes[i])))))
                others.push_back({texts[i].first, texts[i].second, textMoved[i] != 0, firstBoxes[i],
                                  std::find(markersAside.begin(), markersAside.end(), texts[i].first) != markersAside.end()});
        // What each line within reach is to the label, worked out once for all its places: how
        // far the label keeps from it, and whether its leader may cross it.
        struct Near
        {
            const ReportObject* line;
            Extent bounds;
            double keep;
            bool leaderMayCross;
            bool movable;  // a leader this pass drew
            size_t object;
            bool itsOwn;
            // an end mark across its own line, of its chain: a spread number's leader, which
            // slants down to its segment past the ends of others, may cross it
            bool chainEnd;
        };
        auto chainEnd = [&](const ReportObject& o) {
            if (!l.spread)
                return false;
            const std::optional<Tick> k = tickOf(o);
            return k && std::any_of(labels.begin(), labels.end(), [&](const DimensionLabel& d) {
                       return ReadsAcross(d) == readsAcross && std::fabs(d.line - l.line) < kTouch &&
                              endsLine(*k, d.from, d.to, d.line);
                   });
        };
        std::vector<const Ring*> ringsNear;
        for (const Ring& g : rings)
            if (within({g.cx - g.r, g.cy - g.r, g.cx + g.r, g.cy + g.r}))
                ringsNear.push_back(&g);
        auto onRing = [&](const Extent& box, double keep) {
            return std::any_of(ringsNear.begin(), ringsNear.end(), [&](const Ring* g) {
                const double nx = std::clamp(g->cx, box.left, box.right), ny = std::clamp(g->cy, box.top, box.bottom);
                return std::hypot(nx - g->cx, ny - g->cy) < g->r + keep;
            });
        };
        // whether a leader from a to c runs through a ring that its end at the segment is not in
        auto throughRing = [&](PagePoint a, PagePoint c) {
            constexpr double kTouch = 0.01;
            const double dx = c.x - a.x, dy = c.y - a.y, length2 = dx * dx + dy * dy;
            return std::any_of(ringsNear.begin(), ringsNear.end(), [&](const Ring* g) {
                if (std::hypot(c.x - g->cx, c.y - g->cy) < g->r)
                    return false;
                const double t = length2 > 0.0 ? std::clamp(((g->cx - a.x) * dx + (g->cy - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
                return std::hypot(a.x + t * dx - g->cx, a.y + t * dy - g->cy) < g->r - kTouch;
            });
        };
        std::vector<Near> near;
        near.reserve(lines.size());
        for (const size_t i : lines) {
            const ReportObject* o = &objects[i];
            const bool itsOwn = own(*o);
            // an anchor's arm, its bar drawn thick, is kept a unit clear of its edge
            const bool arm = std::find(dr.d.ArmLines.begin(), dr.d.ArmLines.end(), o) != dr.d.ArmLines.end();
            near.push_back({o,
                            {std::min(o->left, o->left + o->width), std::min(o->top, o->top + o->height),
                             std::max(o->left, o->left + o->width), std::max(o->top, o->top + o->height)},
                            itsOwn ? 0.0 : arm ? kClear + o->penWidth / 2.0 + 0.05 : othersEnd(*o) ? kOthersTickClear : lineClear,
                            o->lineColor != clBlack || itsOwn || ownEnd(*o), i >= leadersFrom, i, itsOwn, chainEnd(*o)});
        }
        // whether a leader from a to c crosses a line that stays where it is and that no leader
        // may cross
        auto crossesFixed = [&](PagePoint a, PagePoint c) {
            const Extent span{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
            return throughRing(a, c) || std::any_of(near.begin(), near.end(), [&](const Near& n) {
                return !n.movable && !n.leaderMayCross && !(n.bounds.right < span.left || span.right < n.bounds.left ||
                                                            n.bounds.bottom < span.top || span.bottom < n.bounds.top) &&
                       Cross(a, c, *n.line);
            });
        };
        // A part's symbol drawn over a short segment crosses it at its middle, where the leader
        // from beside its end would meet it: the leader then meets the segment half as far in,
        // between its end and the symbol, where it crosses none of the symbol's lines.
        auto tie = [&](const ReportRect& r, PagePoint& a, PagePoint& c) {
            if (!leader(r, a, c))
                return false;
            PagePoint a2, c2;
            if (crossesFixed(a, c) && leader(r, a2, c2, 0.5) && !crossesFixed(a2, c2)) {
                a = a2;
                c = c2;
            }
            return true;
        };
        std::vector<const Near*> ownNear;
        for (const Near& n : near)
            if (n.itsOwn)
                ownNear.push_back(&n);
        // Its own line may come close only where it is the nearest solid black line along the
        // number, within a unit past either end: else the number reads as the other line's, and
        // its own runs into it.
        auto ownLineCloseToAnother = [&](const Extent& box) {
            const double middle = readsAcross ? (box.top + box.bottom) / 2.0 : (box.left + box.right) / 2.0;
            const double b0 = (readsAcross ? box.left : box.top) - kClear, b1 = (readsAcross ? box.right : box.bottom) + kClear;
            const Extent k = Grown(box, kClear);
            const bool close = std::any_of(ownNear.begin(), ownNear.end(), [&](const Near* n) {
                return !(n->bounds.right < k.left || k.right < n->bounds.left || n->bounds.bottom < k.top ||
                         k.bottom < n->bounds.top) && LineMeets(*n->line, k);
            });
            if (!close)
                return false;
            return std::any_of(near.begin(), near.end(), [&](const Near& n) {
                double at = 0.0, from = 0.0, to = 0.0;
                return !n.itsOwn && n.line->lineColor == clBlack && n.line->lineStyle == ReportLineStyle::Solid &&
                       parallel(*n.line, at, from, to) && from < b1 && b0 < to &&
                       std::fabs(at - middle) < std::fabs(double(l.line) - middle);
            });
        };
        auto spreadLeader = [&](const ReportRect& r, PagePoint& a, PagePoint& c) { return SpreadLeader(l, r, a, c); };
        // A slanted leader with an end near the end of an anchor's bar, the section's one thick
        // line, reads as the anchor's upper part rising from it ("6,0" tied to its short segment
        // from over the bar's end).
        auto offABarsEnd = [&](PagePoint a, PagePoint c) {
            if (a.x == c.x || a.y == c.y)
                return false;
            return std::any_of(dr.d.ArmLines.begin(), dr.d.ArmLines.end(), [&](const ReportObject* bar) {
                if (bar->penWidth < 3.0)
                    return false;
                const double reach = 0.2 * std::hypot(bar->width, bar->height) + 1.5;
                const PagePoint ends[2] = {{float(bar->left), float(bar->top)},
                                           {float(bar->left + bar->width), float(bar->top + bar->height)}};
                return std::any_of(std::begin(ends), std::end(ends), [&](PagePoint e) {
                    return std::hypot(a.x - e.x, a.y - e.y) < reach || std::hypot(c.x - e.x, c.y - e.y) < reach;
                });
            });
        };
        // Whether a leader from a to c ties the label in the box to its line readably: short,
        // clear of the number it ties, crossing no other line in black, which might be read as
        // the one it points to (but its own chain's end ticks, for a spread number's), and no
        // other text.
        auto leaderIs = [&](PagePoint a, PagePoint c, const Extent& box, bool asAtFirst, bool spreadTie,
                            bool pastMarkers = false) {
            // a leader the eye follows at once: no longer than a few text heights
            if (std::hypot(c.x - a.x, c.y - a.y) > kLongestLeader)
                return PlaceIs::Blocked;
            // one that runs across from the number's end passes along its corner, where it reads
            // as a stroke of the number
            if (LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(box, kClear)) || throughRing(a, c) || offABarsEnd(a, c))
                return PlaceIs::Blocked;
            bool byMoved = false;
            // only a line whose bounds meet the leader's can cross it
            const Extent span{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
            const double nearBy = l.mark ? kAlongClear : kMerge;
            for (const Near& n : near) {
                if ((asAtFirst && n.movable) || n.leaderMayCross || (spreadTie && n.chainEnd) ||
                    n.bounds.right < span.left - nearBy || span.right + nearBy < n.bounds.left ||
                    n.bounds.bottom < span.top - nearBy || span.bottom + nearBy < n.bounds.top)
                    continue;
                // another leader it would run into is as bad as one it crosses: the two merge;
                // and a mark's number, set among the anchors' stirrups, is not tied by one that
                // runs along a stirrup closer than a unit and a half, merged with it
                if (Cross(a, c, *n.line) || (n.movable && Apart(a, c, *n.line) < kMerge) ||
                    (l.mark && Along(a, c, *n.line) && Apart(a, c, *n.line) < kAlongClear)) {
                    if (!n.movable)
                        return PlaceIs::Blocked;
                    byMoved = true;
                }
            }
            for (const Other& o : others) {
                if (pastMarkers && o.asideLater)
                    continue;
                if (LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(asAtFirst ? o.first : o.box), kClear))) {
                    if (!o.movable || asAtFirst)
                        return PlaceIs::Blocked;
                    byMoved = true;
                }
            }
            return byMoved ? PlaceIs::BlockedByMoved : PlaceIs::Clear;
        };
        // The leader that ties the label at r, where it needs one (`spreadTie`: as a number spread
        // along its chain, by the leader it is drawn with), as `tie` runs it; for a label that
        // found no place so, where a line stands in the way there (a bolt's symbol drawn over a
        // fixing's short distance, a load's arrow head beside it), to the very end of its segment.
        struct Tie
        {
            bool tied = false;
            PagePoint a, c;
            PlaceIs is = PlaceIs::Clear;
        };
        auto tieOf = [&](const ReportRect& r, bool asAtFirst, bool spreadTie = false) {
            Tie best;
            best.tied = spreadTie ? spreadLeader(r, best.a, best.c) : tie(r, best.a, best.c);
            if (!best.tied)
                return best;
            best.is = leaderIs(best.a, best.c, ExtentOf(r), asAtFirst, spreadTie);
            Tie end;
            if (best.is != PlaceIs::Clear && toEnds && !spreadTie && leader(r, end.a, end.c, 0.0) &&
                !(end.c.x == best.c.x && end.c.y == best.c.y)) {
                end.tied = true;
                end.is = leaderIs(end.a, end.c, ExtentOf(r), asAtFirst, false, true);
                auto rank = [](PlaceIs is) { return is == PlaceIs::Clear ? 0 : is == PlaceIs::BlockedByMoved ? 1 : 2; };
                if (rank(end.is) < rank(best.is))
                    best = end;
            }
            return best;
        };
        // `asAtFirst`: with what this pass moved where it first stood, and without its leaders
        // (`ofRow`: the lines that reach the place's row across, where those are known);
        // `spreadTie`: tied as a number spread along its chain, by the leader it is drawn with
        auto clear = [&](const ReportRect& r, bool moving, bool asAtFirst = false,
                         const std::vector<const Near*>* ofRow = nullptr, bool spreadTie = false) {
            const Extent box = ExtentOf(r);
            bool byMoved = false;
            const size_t count = ofRow ? ofRow->size() : near.size();
            for (size_t i = 0; i < count; ++i) {
                const Near& n = ofRow ? *(*ofRow)[i] : near[i];
                if (asAtFirst && n.movable)
                    continue;
                const Extent k = Grown(box, n.keep);
                if (n.bounds.right < k.left || k.right < n.bounds.left || n.bounds.bottom < k.top || k.bottom < n.bounds.top)
                    continue;
                if (LineMeets(*n.line, k)) {
                    if (!n.movable)
                        return PlaceIs::Blocked;
                    byMoved = true;
                }
            }
            if (!inItsBand(r) || ownLineCloseToAnother(box) || onRing(box, lineClear))
                return PlaceIs::Blocked;
            for (const Other& o : others) {
                if (Covers(r, asAtFirst ? o.first : o.box, readsAcross, row / 2.0)) {
                    if (!o.movable || asAtFirst)
                        return PlaceIs::Blocked;
                    byMoved = true;
                }
            }
            if (moving || spreadTie) {
                const Tie t = tieOf(r, asAtFirst, spreadTie);
                if (t.is == PlaceIs::Blocked)
                    return PlaceIs::Blocked;
                byMoved |= t.is == PlaceIs::BlockedByMoved;
            }
            return byMoved ? PlaceIs::BlockedByMoved : PlaceIs::Clear;
        };
        // Where it stands it stays, tied to its line if SeparateDimensionLabels set it in a
        // second row or spread it off its segment; a label set beside its segment from the start
        // needs no leader.
        const bool secondRow = GapToLine(l, start) > rowGap + row / 2.0;
        PagePoint spreadFrom, spreadTo;
        const bool spreadTied = spreadLeader(start, spreadFrom, spreadTo);
        if (clear(start, secondRow, false, nullptr, spreadTied) == PlaceIs::Clear) {
            if (spreadTied)
                drawLeader(index, spreadFrom, spreadTo);
            else if (const Tie t = secondRow ? tieOf(start, false) : Tie{}; t.tied)
                drawLeader(index, t.a, t.c);
            return Settled::Here;
        }
        auto settleAt = [&](const ReportRect& r) {
            memo.left += r.left - start.left;
            memo.top += r.top - start.top;
            self->second = r;
            textMoved[size_t(self - texts.begin())] = 1;
            if (const Tie t = tieOf(r, false); t.tied)
                drawLeader(index, t.a, t.c);
            return Settled::Here;
        };
        if (only) {
            for (const auto& [cost, r] : *only)
                if (clear(r, true) == PlaceIs::Clear)
                    return settleAt(r);
            return Settled::NowhereWhateverMoved;
        }
        // the overall lines along its own beside it, the same for every row across
        std::vector<const DimensionLabel*> overallAlong;
        {
            const double b0 = readsAcross ? start.left : start.top, b1 = b0 + length;
            for (const DimensionLabel& o : labels) {
                const bool parallel = (o.memo->rotation == 0 || o.memo->rotation == 180) == readsAcross;
                if (o.overall && parallel && o.line != l.line && o.from < b1 && b0 < o.to)
                    overallAlong.push_back(&o);
            }
        }
        // Further off its line or across it, but never past an overall line, nor with an edge on
        // it, where it reads as beyond it: the label stays on its chain's side of it.
        // (A label that stands astride an overall line, as the first row of a chain close to it
        // at a small scale does, may move off it to its own line's side.)
        auto passesAnOverallLine = [&](double across) {
            const ReportRect r = moved(0.0, across);
            const double a0 = readsAcross ? r.top : r.left, a1 = a0 + row;
            return std::any_of(overallAlong.begin(), overallAlong.end(), [&](const DimensionLabel* o) {
                const double beyond = double(o->line) - double(l.line);
                return (a0 - kTouch < o->line && o->line < a1 + kTouch) || (beyond > 0.0 ? a0 >= o->line : a1 <= o->line);
            });
        };
        // Where it stands, then along its line, then further off it; across its own line last:
        // each row off the line at its own cost, each step along one more.
        struct Row
        {
            double across;
            int cost;
        };
        std::vector<Row> rows;
        // (looking further off, the rows stand as much further apart)
        constexpr double kNudge = 0.5;
        // (one that may not cross its line comes back towards it no nearer than it first stood)
        const double backTo = l.farSideOnly ? std::max(0.0, GapToLine(l, start) - rowGap) : 6.0 * widen * row;
        // (the rows across the line start here; on either side their costs grow row by row)
        size_t acrossFrom = 0;
        for (const double way : {side, -side}) {
            if (way != side)
                acrossFrom = rows.size();
            for (double off = way == side ? 0.0 : kNudge * widen; off <= (way == side ? 6.0 * widen * row : backTo) + 1e-9;
                 off += kNudge * widen) {
                const double across = way * off;
                if (passesAnOverallLine(across))
                    continue;
                rows.push_back({across, int(std::lround((way == side ? 2.0 : 6.0) * off))});
            }
        }
        const int steps = int(std::floor(reach));
        // Places that a straight line along a page axis or another text certainly blocks, marked
        // row by row at once (1, or 2 where only what this pass moved blocks them); the other
        // places are weighed one by one.
        const size_t width = size_t(2 * steps + 1);
        std::vector<char> blocked(rows.size() * width, 0);
        constexpr double kSure = 0.05;
        // Each obstacle marks only the rows it reaches across: the rows in the order of their
        // distance across, where those it reaches are found at once.
        std::vector<size_t> byAcross(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
            byAcross[k] = k;
        std::sort(byAcross.begin(), byAcross.end(), [&](size_t a, size_t b) { return rows[a].across < rows[b].across; });
        std::vector<double> acrossInOrder(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
            acrossInOrder[k] = rows[byAcross[k]].across;
        // where each row's box starts across
        std::vector<double> rowStarts(rows.size());
        for (size_t k = 0; k < rows.size(); ++k) {
            const ReportRect r0 = moved(0.0, rows[k].across);
            rowStarts[k] = readsAcross ? r0.top : r0.left;
        }
        auto blockRows = [&](double lo, double hi, double acrossLo, double acrossHi, double keep, bool movable) {
            // where the row's box reaches the obstacle's span across, with a little to spare
            const double at = readsAcross ? start.top : start.left;
            const auto first = std::upper_bound(acrossInOrder.begin(), acrossInOrder.end(), acrossLo - at - row - keep - 1e-6);
            const auto last = std::lower_bound(first, acrossInOrder.end(), acrossHi - at + keep + 1e-6);
            // the places along the line it blocks, the same in every row it reaches
            const double b0 = readsAcross ? start.left : start.top, b1 = b0 + length;
            const int from = std::max(-steps, int(std::floor(lo - b1 - keep + kSure)) + 1);
            const int to = std::min(steps, int(std::ceil(hi - b0 + keep - kSure)) - 1);
            if (from > to)
                return;
            for (auto i = first; i != last; ++i) {
                const size_t k = byAcross[size_t(i - acrossInOrder.begin())];
                const double a0 = rowStarts[k], a1 = a0 + row;
                if (!(a0 - keep + kSure < acrossHi && acrossLo < a1 + keep - kSure))
                    continue;
                char* const cells = blocked.data() + k * width + size_t(from + steps);
                if (!movable) {
                    std::fill(cells, cells + (to - from + 1), char(1));
                    continue;
                }
                for (int t = 0; t <= to - from; ++t)
                    cells[t] = cells[t] == 0 ? char(2) : cells[t];
            }
        };
        for (const Near& n : near) {
            if ((n.line->width == 0.0) == (n.line->height == 0.0))
                continue;
            const Extent e = n.bounds;
            blockRows(readsAcross ? e.left : e.top, readsAcross ? e.right : e.bottom, readsAcross ? e.top : e.left,
                      readsAcross ? e.bottom : e.right, n.keep, n.movable);
        }
        for (const Other& o : others) {
            const Extent e = ExtentOf(o.box);
            // a text keeps about two blanks from another along its line of text, none across
            const double c = row / 2.0;
            const double lo = (readsAcross ? e.left : e.top) - c, hi = (readsAcross ? e.right : e.bottom) + c;
            blockRows(lo, hi, readsAcross ? e.top : e.left, readsAcross ? e.bottom : e.right, 0.0, o.movable);
        }
        // the lines that reach each row across, found when the row is first weighed
        std::vector<std::vector<const Near*>> rowLines(rows.size());
        std::vector<char> rowLinesFound(rows.size(), 0);
        auto linesOfRow = [&](size_t k) -> const std::vector<const Near*>* {
            if (!rowLinesFound[k]) {
                rowLinesFound[k] = 1;
                const ReportRect r = moved(0.0, rows[k].across);
                const double a0 = readsAcross ? r.top : r.left, a1 = a0 + (readsAcross ? r.height : r.width);
                for (const Near& n : near) {
                    const double lo = readsAcross ? n.bounds.top : n.bounds.left;
                    const double hi = readsAcross ? n.bounds.bottom : n.bounds.right;
                    if (!(hi < a0 - n.keep || a1 + n.keep < lo))
                        rowLines[k].push_back(&n);
                }
            }
            return &rowLines[k];
        };
        // The places weighed in the order of their cost, a whole number, the first of equal cost
        // first: cost by cost, the rows in their order, along its line the nearer side first,
        // then the other, as the steps went before; the place on the spot once. Most labels find
        // a clear place at a small cost: the places beyond it are never put in order.
        int mostCost = -1;
        for (const Row& r : rows)
            mostCost = std::max(mostCost, r.cost + steps);
        std::vector<std::pair<int, ReportRect>> blockedByMoved;
        // Looking further off, where its leader may run to the very end of its segment, it weighs
        // the places of the reach it first looked in again, as they may be tied so, and then the
        // places beyond that reach, the nearest first, as far as a thousand of them: a label with
        // no clear place would weigh every place of the wider reach. (Weighed in one order of
        // cost, the thousand nearest were all of them places it had looked at first, mostly far
        // along its line: a number among an anchor's stirrups, or set past a segment shorter than
        // itself on the next one's end mark, stayed where it stood.)
        constexpr size_t kFurtherPlaces = 1000;
        const size_t budget = widen > 1.0 ? kFurtherPlaces : std::numeric_limits<size_t>::max();
        const int firstSteps = int(std::floor(reach / widen));
        const double firstOff = 6.0 * row, firstBack = l.farSideOnly ? backTo : firstOff;
        auto inTheFirstReach = [&](int t, double across) {
            const double off = across * side;
            return std::abs(t) <= firstSteps && (off >= 0.0 ? off <= firstOff + 1e-9 : -off <= firstBack + 1e-9);
        };
        size_t tried = 0;
        for (const bool further : {false, true}) {
            if (further && widen <= 1.0)
                break;
            for (int cost = 0; cost <= mostCost; ++cost) {
                // the rows whose places along the line cost this much, in their order
                const size_t sideEnds[2][2] = {{0, acrossFrom}, {acrossFrom, rows.size()}};
                std::pair<size_t, size_t> ofCost[2];
                for (int h = 0; h < 2; ++h) {
                    const auto begin = rows.begin() + std::ptrdiff_t(sideEnds[h][0]);
                    const auto end = rows.begin() + std::ptrdiff_t(sideEnds[h][1]);
                    const auto lo = std::partition_point(begin, end, [&](const Row& r) { return r.cost < cost - steps; });
                    const auto hi = std::partition_point(lo, end, [&](const Row& r) { return r.cost <= cost; });
                    ofCost[h] = {size_t(lo - rows.begin()), size_t(hi - rows.begin())};
                }
                for (const auto& [kFrom, kTo] : ofCost) {
                    for (size_t k = kFrom; k < kTo; ++k) {
                        const int u = cost - rows[k].cost;
                        for (int way = 0; way < (u == 0 ? 1 : 2); ++way) {
                            const int t = way == 0 ? u : -u;
                            if (blocked[k * width + size_t(t + steps)] ||
                                (widen > 1.0 && inTheFirstReach(t, rows[k].across) == further))
                                continue;
                            if (further && ++tried > budget)
                                return Settled::NowhereWhateverMoved;
                            const ReportRect r = moved(double(t), rows[k].across);
                            const PlaceIs is = clear(r, true, false, linesOfRow(k));
                            if (is == PlaceIs::Clear)
                                return settleAt(r);
                            if (is == PlaceIs::BlockedByMoved)
                                blockedByMoved.push_back({cost, r});
                        }
                    }
                }
            }
        }
        // and the places that only what this pass moved blocks for certain
        for (size_t k = 0; k < rows.size(); ++k)
            for (int t = -steps; t <= steps; ++t)
                if (blocked[k * width + size_t(t + steps)] == 2)
                    blockedByMoved.push_back({rows[k].cost + std::abs(t), moved(double(t), rows[k].across)});
        std::stable_sort(blockedByMoved.begin(), blockedByMoved.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto helped = std::find_if(blockedByMoved.begin(), blockedByMoved.end(),
                                         [&](const auto& p) { return clear(p.second, true, true) == PlaceIs::Clear; });
        if (helped == blockedByMoved.end())
            return Settled::NowhereWhateverMoved;
        // what blocks that place: the labels moved before this one and their leaders
        const ReportRect& r = helped->second;
        const Extent box = ExtentOf(r);
        const Tie helpedTie = tieOf(r, true);
        const bool tied = helpedTie.tied;
        const PagePoint a = helpedTie.a, c = helpedTie.c;
        for (const Near& n : near)
            if (n.movable && (LineMeets(*n.line, Grown(box, n.keep)) || (tied && !n.leaderMayCross && Cross(a, c, *n.line))))
                blockersOf[index].push_back(leaders[n.object - leadersFrom].owner);
        for (const Other& o : others)
            if (o.movable && (Covers(r, o.box, readsAcross, row / 2.0) ||
                              (tied && LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(o.box), kClear)))))
                blockersOf[index].push_back(labelOf(o.text));
        placesOf[index] = std::move(blockedByMoved);
        return Settled::Nowhere;
    };
    std::vector<std::pair<double, double>> firstPlaces;
    firstPlaces.reserve(labels.size());
    for (const DimensionLabel& l : labels)
        firstPlaces.push_back({l.memo->left, l.memo->top});
    std::vector<Settled> settled(labels.size());
    for (size_t k = 0; k < labels.size(); ++k)
        settled[k] = settle(labels[k], 1.0, nullptr);
    // A label that found no clear place, where one would have been clear but for labels moved
    // before it, goes first: those labels go back to where they first stood, without their
    // leaders, the label takes the nearest place then clear, and they settle again round it (a
    // number between a chain and another dimension's end mark, whose only clear place a
    // neighbour with other places had taken). One that found none whatever moved stays where it
    // stands.
    // One that still found none looks again twice as far off its place, tied back by its leader,
    // which may then run to the very end of its segment.
    // One set beside an end of its segment that still found none looks beside the other end, its
    // place mirrored along the line: on a low panel the number of a fixing's short distance to
    // the edge, set beyond the fixing, stands among the anchor's lines where the far side of the
    // edge is clear.
    auto moveTo = [&](const DimensionLabel& l, double along) {
        const bool readsAcross = ReadsAcross(l);
        const auto self = textOf(l.memo);
        if (self == texts.end())
            return;
        double& at = readsAcross ? self->second.left : self->second.top;
        (readsAcross ? l.memo->left : l.memo->top) += float(along - at);
        at = along;
    };
    auto lookFurther = [&] {
        toEnds = true;
        for (size_t k = 0; k < labels.size(); ++k) {
            if (settled[k] == Settled::Here)
                continue;
            settled[k] = settle(labels[k], 2.0, nullptr);
            const DimensionLabel& l = labels[k];
            const auto self = textOf(l.memo);
            if (settled[k] == Settled::Here || !l.aside || self == texts.end())
                continue;
            const bool readsAcross = ReadsAcross(l);
            const double b0 = readsAcross ? self->second.left : self->second.top;
            const double length = readsAcross ? self->second.width : self->second.height;
            moveTo(l, double(l.from) + double(l.to) - (b0 + length));
            for (const double widen : {1.0, 2.0})
                if (settled[k] != Settled::Here)
                    settled[k] = settle(l, widen, nullptr);
            if (settled[k] != Settled::Here)
                moveTo(l, b0);
        }
    };
    // A spread number that found no clear place stays where it stands, tied to its segment all
    // the same where its leader is short and runs clear of the other texts and leaders: untied,
    // off its segment, it would read as no segment's.
    auto tieTheRest = [&] {
        for (size_t k = 0; k < labels.size(); ++k) {
            const auto self = textOf(labels[k].memo);
            PagePoint a, c;
            if (settled[k] == Settled::Here || self == texts.end() || !SpreadLeader(labels[k], self->second, a, c) ||
                std::hypot(c.x - a.x, c.y - a.y) > kLongestLeader)
                continue;
            const bool onText = std::any_of(texts.begin(), texts.end(), [&](const auto& t) {
                return t.first != labels[k].memo && LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(t.second), kClear));
            });
            const bool onLeader = std::any_of(leaders.begin(), leaders.end(), [&](const Leader& d) {
                ReportObject line;
                line.left = d.a.x;
                line.top = d.a.y;
                line.width = d.c.x - d.a.x;
                line.height = d.c.y - d.a.y;
                return Cross(a, c, line) || Apart(a, c, line) < kMerge;
            });
            if (!onText && !onLeader)
                drawLeader(k, a, c);
        }
    };
    // A number of the chain of the openings' heights left so, off its segment and untied, reads
    // as no segment's, and one left nearer another dimension line along it than its own (the
    // overall height line beyond a crowded chain's spread row) reads as that line's: the drawing
    // is drawn again with that chain given way to the note on the openings' table (see DrawPanel).
    auto unreadOpeningHeights = [&] {
        for (size_t k = 0; k < labels.size(); ++k) {
            const auto self = textOf(labels[k].memo);
            if (!labels[k].openingHeights || self == texts.end())
                continue;
            PagePoint a, c;
            if (settled[k] != Settled::Here && SpreadLeader(labels[k], self->second, a, c) &&
                std::none_of(leaders.begin(), leaders.end(), [&](const Leader& d) { return d.owner == k; }))
                return true;
            auto nearer = [&](const DimensionLabel& o) { return NearerLine(labels[k], o, self->second); };
            if (std::any_of(labels.begin(), labels.end(), nearer))
                return true;
        }
        return false;
    };
    // A number of a height chain beside the panel left between its line and the overall height
    // line beyond it, nearer that line than its own, reads as a number of the overall height: a
    // crowded chain's number spread into the row clear of its end marks' ticks, where the two lines
    // run closer than two such rows. The overview is drawn again with the overall height line on
    // that side moved out by what it lacks for the number to stand two units nearer its own line
    // (see DrawPanel); what stands beyond it keeps its place.
    auto overallHeightLineShort = [&] {
        constexpr double kNearer = 2.0;
        for (const DimensionLabel& l : labels) {
            const auto self = textOf(l.memo);
            if (l.overall || ReadsAcross(l) || self == texts.end())
                continue;
            const ReportRect& box = self->second;
            const double middle = box.left + box.width / 2.0;
            for (const DimensionLabel& o : labels) {
                const bool beyond = o.line < l.line ? middle < l.line && o.line < middle : l.line < middle && middle < o.line;
                if (!o.overall || !beyond || !NearerLine(l, o, box))
                    continue;
                const size_t side = o.line < l.line ? 0 : 1;
                const double lacks = std::fabs(middle - l.line) - std::fabs(middle - o.line) + kNearer;
                dr.d.OverallHeightLineShort[side] = std::max(dr.d.OverallHeightLineShort[side], float(lacks));
            }
        }
    };
    // A mark's number that found no place a unit clear of the lines looks again half a unit
    // clear, within the reach it looked in: on a small panel the anchors' stirrups run on either
    // side of the centre of gravity a little less than its number's length and a unit either end
    // apart, and its number stayed where it was set, across them.
    auto lookCloser = [&](double widen) {
        lineClear = kMarkClear;
        for (size_t k = 0; k < labels.size(); ++k)
            if (settled[k] != Settled::Here && labels[k].mark)
                settled[k] = settle(labels[k], widen, nullptr);
        lineClear = kClear;
    };
    // One that found none so either turns a quarter to read along its mark's other arm, and
    // stands as the numbers of a cross are set, just off that arm past the centre on the side it
    // stood, a unit clear of the lines or else half a unit: across the stirrups of a small panel
    // its length finds no room between two of them, its height does. Where it finds no place so
    // it stands as it stood.
    auto lookTurned = [&](double widen) {
        constexpr double kOffTheArm = 2.0, kPastTheCentre = 3.0;
        for (size_t k = 0; k < labels.size(); ++k) {
            DimensionLabel& l = labels[k];
            const auto self = textOf(l.memo);
            if (settled[k] == Settled::Here || !l.mark || self == texts.end())
                continue;
            ReportObject& memo = *l.memo;
            const ReportObject wasMemo = memo;
            const DimensionLabel was = l;
            const ReportRect wasBox = self->second;
            const bool readsAcross = ReadsAcross(l);
            // the cross's centre and the side of each arm the number stood on
            const double middle = (double(l.from) + double(l.to)) / 2.0, half = (double(l.to) - double(l.from)) / 2.0;
            const double cx = readsAcross ? middle : l.line, cy = readsAcross ? l.line : middle;
            const double sx = wasBox.left + wasBox.width / 2.0 >= cx ? 1.0 : -1.0;
            const double sy = wasBox.top + wasBox.height / 2.0 >= cy ? 1.0 : -1.0;
            const ReportTextSize size = MeasureDrawingText(memo.fontSize, memo.text);
            memo.rotation = readsAcross ? 90 : 0;
            memo.width = readsAcross ? size.height + 10.0f : size.width + 10.0f;
            memo.height = readsAcross ? size.width + 10.0f : size.height + 2.0f;
            l.line = float(readsAcross ? cx : cy);
            l.from = float((readsAcross ? cy : cx) - half);
            l.to = float((readsAcross ? cy : cx) + half);
            l.rowGap = -1.0f;
            const ReportRect turned = MemoTextBox(memo);
            const double gx = readsAcross ? kOffTheArm : kPastTheCentre, gy = readsAcross ? kPastTheCentre : kOffTheArm;
            memo.left += (sx > 0.0 ? cx + gx : cx - gx - turned.width) - turned.left;
            memo.top += (sy > 0.0 ? cy + gy : cy - gy - turned.height) - turned.top;
            const size_t at = size_t(self - texts.begin());
            self->second = MemoTextBox(memo);
            firstBoxes[at] = self->second;
            for (const double clear : {kClear, kMarkClear}) {
                lineClear = clear;
                if (settled[k] != Settled::Here)
                    settled[k] = settle(l, widen, nullptr);
            }
            lineClear = kClear;
            if (settled[k] == Settled::Here)
                continue;
            memo = wasMemo;
            l = was;
            self->second = wasBox;
            firstBoxes[at] = wasBox;
        }
    };
    // The numbers that took their place only as the others made way (makeWay below).
    std::vector<char> madeWayFor(labels.size(), 0);
    // Last, a number that stands untied beside its segment where another segment of its value
    // runs nearer across, within a short reach past its end, finds a place where it reads as
    // its own: the other's number may stand further off it, and then both read as the other's.
    auto apartFromTwins = [&] {
        twinsToo = true;
        auto hasATwin = [&](const DimensionLabel& l) {
            const std::string number = ReportPlainText(l.memo->text, l.memo->html);
            return std::any_of(labels.begin(), labels.end(), [&](const DimensionLabel& o) {
                return o.memo != l.memo && ReadsAcross(o) == ReadsAcross(l) && std::fabs(o.line - l.line) >= kTouch &&
                       ReportPlainText(o.memo->text, o.memo->html) == number;
            });
        };
        for (size_t k = 0; k < labels.size(); ++k)
            if (settled[k] == Settled::Here && !madeWayFor[k] && hasATwin(labels[k]) &&
                std::none_of(leaders.begin(), leaders.end(), [&](const Leader& d) { return d.owner == k; }))
                settled[k] = settle(labels[k], 1.0, nullptr);
    };
    // A label sent back to make room settles again after the one it blocked; where it then finds
    // no place but for labels moved before it, those go back for it in turn, each label once, so
    // that the rounds end: on an openings' chain with two short segments a segment apart, the
    // first one's number, set past its segment's far end, had taken the place before the second
    // one's, whose number, sent back to free the next number's leader, needed it, and stayed on
    // its own ticks.
    // Rounds that leave as many labels without a place as before, those that gave way now, are
    // undone: they stand where they had settled, and the others look further below (a section's
    // "hx=" gave its place beside the overall line to a "15,0" tied there by a long leader, and
    // found none itself).
    const auto placeless = [&] {
        return size_t(std::count_if(settled.begin(), settled.end(), [](Settled s) { return s != Settled::Here; }));
    };
    // What a try of the numbers' places changes, to go back to where it leaves more of them
    // without a place.
    struct PassState
    {
        std::vector<ReportObject> leaderObjects;
        std::vector<Leader> leaders;
        std::vector<std::pair<const ReportObject*, ReportRect>> texts;
        std::vector<char> textMoved;
        std::vector<Settled> settled;
        std::vector<std::pair<float, float>> places;
    };
    const auto keep = [&] {
        PassState s{{objects.begin() + std::ptrdiff_t(leadersFrom), objects.end()}, leaders, texts, textMoved, settled, {}};
        s.places.reserve(labels.size());
        for (const DimensionLabel& l : labels)
            s.places.push_back({l.memo->left, l.memo->top});
        return s;
    };
    const auto goBackTo = [&](const PassState& s) {
        objects.erase(objects.begin() + std::ptrdiff_t(leadersFrom), objects.end());
        objects.insert(objects.end(), s.leaderObjects.begin(), s.leaderObjects.end());
        leaders = s.leaders;
        texts = s.texts;
        textMoved = s.textMoved;
        settled = s.settled;
        for (size_t k = 0; k < labels.size(); ++k) {
            labels[k].memo->left = s.places[k].first;
            labels[k].memo->top = s.places[k].second;
        }
    };
    const size_t placelessBefore = placeless();
    const PassState before = keep();
    bool exchanged = false;
    std::vector<char> sentBack(labels.size(), 0);
    for (bool first = true;; first = false) {
        std::vector<char> again(labels.size(), 0);
        bool any = false;
        for (size_t k = 0; k < labels.size(); ++k) {
            if (settled[k] != Settled::Nowhere)
                continue;
            any |= first;
            for (const size_t b : blockersOf[k]) {
                if (b < labels.size() && !sentBack[b]) {
                    again[b] = 1;
                    any = true;
                }
            }
        }
        if (!any)
            break;
        exchanged = true;
        std::vector<Leader> kept;
        for (const Leader& d : leaders)
            if (!again[d.owner])
                kept.push_back(d);
        objects.erase(objects.begin() + std::ptrdiff_t(leadersFrom), objects.end());
        leaders.clear();
        for (const Leader& d : kept)
            drawLeader(d.owner, d.a, d.c);
        for (size_t k = 0; k < labels.size(); ++k) {
            if (!again[k])
                continue;
            sentBack[k] = 1;
            labels[k].memo->left = firstPlaces[k].first;
            labels[k].memo->top = firstPlaces[k].second;
            for (size_t i = 0; i < texts.size(); ++i) {
                if (texts[i].first == labels[k].memo) {
                    texts[i].second = firstBoxes[i];
                    textMoved[i] = 0;
                }
            }
        }
        for (size_t k = 0; k < labels.size(); ++k)
            if (settled[k] == Settled::Nowhere)
                settled[k] = settle(labels[k], 1.0, &placesOf[k]);
        for (size_t k = 0; k < labels.size(); ++k) {
            if (!again[k])
                continue;
            blockersOf[k].clear();
            settled[k] = settle(labels[k], 1.0, nullptr);
        }
    }
    if (exchanged && placeless() >= placelessBefore)
        goBackTo(before);
    lookCloser(1.0);
    lookTurned(1.0);
    lookFurther();
    lookCloser(2.0);
    lookTurned(2.0);
    // Last, a number that found no place at all, where the numbers this pass moved off their own
    // places nearby leave it none, takes its place first: those moved along, off their first
    // places, go back there and settle again round it. Where it finds none so, or one of them
    // then finds none, all stand as they stood. (Two fixings' short distances to the top edge,
    // their lines too close for a number between them, both numbers set below their ends: the
    // second one's "15,0", moved a little along, took the only place below the first one's ring,
    // and that one stayed on the ring and the opening's edge beside it.)
    auto makeWay = [&](size_t k) {
        const auto self = textOf(labels[k].memo);
        if (self == texts.end())
            return;
        const ReportRect at = self->second;
        const double reach = std::max(at.width, at.height);
        const Extent near = Grown(ExtentOf(at), reach);
        auto meets = [&](const ReportRect& r) {
            const Extent e = ExtentOf(r);
            return e.left < near.right && near.left < e.right && e.top < near.bottom && near.top < e.bottom;
        };
        std::vector<size_t> aside;
        for (size_t b = 0; b < labels.size(); ++b) {
            const auto t = textOf(labels[b].memo);
            if (b != k && settled[b] == Settled::Here && t != texts.end() && textMoved[size_t(t - texts.begin())] &&
                meets(t->second))
                aside.push_back(b);
        }
        if (aside.empty())
            return;
        const PassState were = keep();
        auto isAside = [&](size_t b) { return std::find(aside.begin(), aside.end(), b) != aside.end(); };
        std::vector<Leader> kept;
        for (const Leader& d : leaders)
            if (!isAside(d.owner))
                kept.push_back(d);
        objects.erase(objects.begin() + std::ptrdiff_t(leadersFrom), objects.end());
        leaders.clear();
        for (const Leader& d : kept)
            drawLeader(d.owner, d.a, d.c);
        // (out of the way while the number looks for its place, then back where they first stood)
        for (const size_t b : aside) {
            const auto t = textOf(labels[b].memo);
            const size_t i = size_t(t - texts.begin());
            labels[b].memo->left = firstPlaces[b].first;
            labels[b].memo->top = firstPlaces[b].second;
            t->second = ReportRect{-1.0e6, -1.0e6, 0.0, 0.0};
            textMoved[i] = 0;
        }
        for (const double widen : {1.0, 2.0})
            if (settled[k] != Settled::Here)
                settled[k] = settle(labels[k], widen, nullptr);
        bool all = settled[k] == Settled::Here;
        for (const size_t b : aside) {
            const auto t = textOf(labels[b].memo);
            t->second = firstBoxes[size_t(t - texts.begin())];
        }
        for (const size_t b : aside) {
            if (!all)
                break;
            settled[b] = Settled::Nowhere;
            for (const double widen : {1.0, 2.0})
                if (settled[b] != Settled::Here)
                    settled[b] = settle(labels[b], widen, nullptr);
            all = settled[b] == Settled::Here;
        }
        if (all) {
            // It keeps the place the others made for it: looking again for one apart from a
            // segment of its value that runs nearer searched the whole reach in vain (a third
            // of the tall narrow panel's drawing time), for the others' places hold it in.
            madeWayFor[k] = 1;
            return;
        }
        goBackTo(were);
    };
    for (size_t k = 0; k < labels.size(); ++k)
        if (settled[k] != Settled::Here && !labels[k].spread)
            makeWay(k);
    tieTheRest();
    apartFromTwins();
    dr.d.OpeningHeightsUnread = dr.d.OpeningHeightsUnread || unreadOpeningHeights();
    if (!dr.Rotated())
        overallHeightLineShort();
}

void KeepMarkersClear(PanelDrawer& dr, size_t from, size_t to)
{
    constexpr double kClear = 1.0, kStep = 1.0;
    std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    auto bounds = [](const ReportObject& o) {
        return Extent{std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::max(o.left, o.left + o.width),
                      std::max(o.top, o.top + o.height)};
    };
    auto overlap = [](const Extent& a, const Extent& b) {
        constexpr double kTouch = 0.01;
        return a.left < b.right - kTouch && b.left < a.right - kTouch && a.top < b.bottom - kTouch && b.top < a.bottom - kTouch;
    };
    // A marker: a lime disc and its number right after it.
    for (size_t i = from; i + 1 < to; ++i) {
        ReportObject& disc = objects[i];
        if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse || disc.fillColor != clLime ||
            objects[i + 1].kind != ReportObjectKind::Memo)
            continue;
        const size_t numberAt = i + 1;
        const Extent home = bounds(disc);
        const double size = home.right - home.left;
        const double reach = 10.0 * size;
        // what stands within reach of its places: lines, the other texts and shapes
        struct Obstacle
        {
            const ReportObject* o;
            Extent e;
            bool line;
        };
        std::vector<Obstacle> near;
        const Extent region = Grown(home, reach + kClear + 0.5);
        for (size_t k = from; k < objects.size(); ++k) {
            if (k == i || k == numberAt)
                continue;
            const ReportObject& o = objects[k];
            Extent e;
            bool line = false;
            if (Visible(o)) {
                e = bounds(o);
                line = true;
            } else if (o.kind == ReportObjectKind::Memo) {
                if (ReportPlainText(o.text, o.html).empty())
                    continue;
                e = ExtentOf(MemoTextBox(o));
            } else if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.lineColor != clWhite) {
                e = bounds(o);
            } else {
                continue;
            }
            if (overlap(Grown(e, 0.02), region))
                near.push_back({&o, e, line});
        }
        const double cx = (home.left + home.right) / 2.0, cy = (home.top + home.bottom) / 2.0;
        // A text that covers where the marker was set or stands within the leader's clearance of
        // it (a number its label pass left there): the leader points to it and ends at its edge,
        // rather than never finding a way past it, a unit short of it as from every other text.
        std::vector<std::pair<const ReportObject*, Extent>> covering;
        for (const Obstacle& n : near)
            if (n.o->kind == ReportObjectKind::Memo && n.o->fontColor != clRed) {
                const Extent c = Grown(n.e, kClear);
                if (c.left < cx && cx < c.right && c.top < cy && cy < c.bottom)
                    covering.push_back({n.o, c});
            }
        // where the leader from (ax, ay) towards the marker's place ends: at the place, or where it
        // meets a text that covers the place
        auto leaderEnd = [&](double ax, double ay) {
            double end = 1.0;
            for (const auto& [text, g] : covering) {
                double from = 0.0, to = 1.0;
                const double dx = cx - ax, dy = cy - ay;
                auto clip = [&](double p, double q) {
                    if (p == 0.0)
                        return q >= 0.0;
                    (p < 0.0 ? from : to) = p < 0.0 ? std::max(from, q / p) : std::min(to, q / p);
                    return from <= to;
                };
                if (clip(-dx, ax - g.left) && clip(dx, g.right - ax) && clip(-dy, ay - g.top) && clip(dy, g.bottom - ay))
                    end = std::min(end, from);
            }
            return PagePoint{float(ax + end * (cx - ax)), float(ay + end * (cy - ay))};
        };
        auto coversPlace = [&](const ReportObject* o) {
            return std::any_of(covering.begin(), covering.end(), [&](const auto& c) { return c.first == o; });
        };
        auto clearAt = [&](double dx, double dy) {
            const Extent e = Grown({home.left + dx, home.top + dy, home.right + dx, home.bottom + dy}, kClear);
            const bool moved = dx != 0.0 || dy != 0.0;
            const double d = std::hypot(dx, dy);
            // the leader from the disc's rim back to where the marker was set
            const double ax = cx + dx - dx / std::max(d, 1e-9) * (size / 2.0 + 0.5);
            const double ay = cy + dy - dy / std::max(d, 1e-9) * (size / 2.0 + 0.5);
            const PagePoint end = leaderEnd(ax, ay);
            for (const Obstacle& n : near) {
                if (n.line ? LineMeets(*n.o, e) : overlap(n.e, e))
                    return false;
                // the leader runs through no text but the numbers of other markers, which may
                // stand where this one stood, and through no other marker but one standing there
                if (moved && n.o->kind == ReportObjectKind::Memo && n.o->fontColor != clRed && !coversPlace(n.o) &&
                    LineMeets(ax, ay, end.x - ax, end.y - ay, Grown(n.e, kClear)))
                    return false;
                if (moved && n.o->kind == ReportObjectKind::Shape && n.o->fillColor == clLime &&
                    !overlap(n.e, home) &&
                    LineMeets(ax, ay, cx - ax, cy - ay, Grown(n.e, 0.5)))
                    return false;
            }
            return true;
        };
        if (clearAt(0.0, 0.0))
            continue;
        // the nearest clear place, ring by ring
        std::optional<std::pair<double, double>> found;
        for (double r = kStep; r <= reach && !found; r += kStep) {
            const int count = std::max(8, int(std::ceil(2.0 * 3.141592653589793 * r / kStep)));
            for (int k = 0; k < count && !found; ++k) {
                const double angle = 2.0 * 3.141592653589793 * double(k) / double(count);
                const double dx = r * std::cos(angle), dy = r * std::sin(angle);
                if (clearAt(dx, dy))
                    found = std::pair{dx, dy};
            }
        }
        if (!found)
            continue;
        const auto [dx, dy] = *found;
        disc.left += dx;
        disc.top += dy;
        objects[numberAt].left += dx;
        objects[numberAt].top += dy;
        // a marker moved off its place is tied to it where it moved further than its own size
        if (std::hypot(dx, dy) > size / 2.0) {
            const double d = std::hypot(dx, dy);
            const PagePoint a{float(cx + dx - dx / d * (size / 2.0 + 0.5)), float(cy + dy - dy / d * (size / 2.0 + 0.5))};
            dr.Line(a, leaderEnd(a.x, a.y));
        }
    }
}

namespace {

// The note that stands in place of an opening chain too crowded to read: every opening's X, Y, B
// and H stand in the table of the openings. `shorter`: the form for a short chain.
std::string OpeningsTableNote(const DesignModel& m, bool shorter)
{
    if (shorter)
        return m.ReportLanguage == 0 ? "Maße: Tabelle" : "Sizes: table";
    return m.ReportLanguage == 0 ? "Maße: Tabelle Öffnungen" : "Sizes: table Openings";
}

// Whether the numbers of an opening chain (`which`, see ChainSegment) read as a chain on this
// drawing. The chain of the x edges has no room to spread, between the fixings' dimensions and
// the overall length: its numbers read in one or two rows over their segments (OpeningChainRows).
// The chain of the heights: spread along its line in one row, within the chain's ends, as little
// as it takes for each to read apart from the next, none moves further off its segment's middle
// than about its own length. Where one would, the numbers crowd there: their leaders would fan
// out past the chain's ends or into each other.
bool OpeningChainReads(PanelDrawer& dr, const std::vector<ChainSegment>& segments, int which)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    // below the element the chain has no room to spread: its numbers stand over their segments;
    // on the turned drawing the lower fixings' distances to the panel's ends run next to it on its
    // numbers' side
    if (which == 1) {
        const ChainLevels& lv = dr.d.Levels;
        std::vector<LineBeside> beside;
        if (dr.Rotated()) {
            const double toFixings = (lv.LengthChainLevel[1] - lv.FixingDimensionLevel) * s;
            constexpr int kBottomPoint[3] = {5, 1, 2};
            // (the middle place is the corner plate's; a support, a pin or a rail each has its distance)
            for (int k = 0; k < 3; ++k) {
                if (m.VerAnkTypUn[k] < 1 || m.VerAnkTypUn[k] > 3 || (k == 0 && m.CornerPlateOn != 1))
                    continue;
                const double x = m.SleeveAbsX[kBottomPoint[k]];
                const bool toLeft = k == 1 || (k == 0 && m.CornerPlateLeft != 0);
                beside.push_back(toLeft ? LineBeside{toFixings, 0.0, x} : LineBeside{toFixings, x, double(m.Lges)});
            }
            // A VX anchor's distances to the panel's end and to the reference run below the
            // panel, nearer the chain than the fixings' line (see DrawVXAnchor).
            const double reference = VXReferenceX(m);
            for (const int side : {1, 2}) {
                if ((side == 1 ? m.VXPresentLi : m.VXPresentRe) != 1 || !(lv.VXDistanceLevel[side] > 0.0f))
                    continue;
                const double x = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
                const double end = side == 1 ? x - m.VXLiX : x + m.VXReX;
                beside.push_back({(lv.LengthChainLevel[1] - lv.VXDistanceLevel[side]) * s, std::min({end, x, reference}),
                                  std::max({end, x, reference})});
            }
        }
        return OpeningChainRows(m, segments, s, beside, (lv.LengthChainLevel[0] - lv.LengthChainLevel[1]) * s) > 0;
    }
    std::vector<SpreadItem> items;
    double from = std::numeric_limits<double>::infinity(), to = -from, longest = 0.0;
    for (const ChainSegment& c : segments) {
        if (c.openingChain != which)
            continue;
        const ReportTextSize size = MeasureDrawingText(6, FormatFixed(c.value, m.NumberPrecision, c.digits));
        items.push_back({(c.p1 + c.p2) / 2.0 * s - size.width / 2.0, size.width, size.height / 2.0});
        from = std::min(from, double(c.p1) * s);
        to = std::max(to, double(c.p2) * s);
        longest = std::max(longest, double(size.width));
    }
    if (items.empty())
        return true;
    std::sort(items.begin(), items.end(), [](const SpreadItem& a, const SpreadItem& b) { return a.want < b.want; });
    const std::vector<double> starts = SpreadItems(items, from, to);
    for (size_t k = 0; k < items.size(); ++k)
        if (std::fabs(starts[k] - items[k].want) > longest)
            return false;
    return true;
}

// The note in place of a crowded opening chain, astride where its line would run, in the middle of
// its length, reading along it; registered as the chain's one label. False where the chain is too
// short for it; with `always`, the chain takes the shorter form there.
bool DrawOpeningsTableNote(PanelDrawer& dr, const std::vector<ChainSegment>& segments, int which,
                           std::vector<DimensionLabel>& labels, bool always)
{
    const DesignModel& m = dr.m;
    const ChainSegment* first = nullptr;
    float from = 0.0f, to = 0.0f;
    for (const ChainSegment& c : segments) {
        if (c.openingChain != which)
            continue;
        from = first ? std::min(from, c.p1) : c.p1;
        to = first ? std::max(to, c.p2) : c.p2;
        first = first ? first : &c;
    }
    if (!first)
        return true;
    const float s = dr.Scale();
    auto fits = [&](const std::string& text) {
        const ReportTextSize size = MeasureDrawingText(6, text);
        return size.width + size.height <= (to - from) * s;
    };
    const bool whole = fits(OpeningsTableNote(m, false));
    if (!whole && !always)
        return false;
    const std::string text = OpeningsTableNote(m, !whole);
    // the chain's line and its middle on the page
    const bool height = first->height;
    const PagePoint a = height ? dr.P(first->level, from) : dr.P(from, first->level);
    const PagePoint c = height ? dr.P(first->level, to) : dr.P(to, first->level);
    const bool alongX = std::fabs(a.y - c.y) < std::fabs(a.x - c.x);
    ReportObject& memo = DrawRotatedText(dr.b, 6, 0, 0.0f, 0.0f, alongX ? 0 : 90, text);
    const ReportRect box = MemoTextBox(memo);
    memo.left += (a.x + c.x) / 2.0 - (box.left + box.width / 2.0);
    memo.top += (a.y + c.y) / 2.0 - (box.top + box.height / 2.0);
    const float line = alongX ? a.y : a.x;
    const float lo = alongX ? std::min(a.x, c.x) : std::min(a.y, c.y);
    const float hi = alongX ? std::max(a.x, c.x) : std::max(a.y, c.y);
    labels.push_back({&memo, false, line, lo, hi, false});
    return true;
}

}  // namespace

void DrawDimensionChains(PanelDrawer& dr, std::vector<DimensionLabel> before)
{
    const DesignModel& m = dr.m;
    std::vector<ChainSegment> segments;
    // the overview's overall height lines run further out where a crowded chain's spread number
    // needs it (see DrawPanel)
    const float s = dr.Scale();
    const float* out = dr.Rotated() ? nullptr : dr.d.OverallHeightLineOut;
    const float xl = -dr.d.Levels.HeightChainLevel[0] - (out ? out[0] / s : 0.0f);
    const float xr = m.Lges + dr.d.Levels.HeightChainLevel[0] + (out ? out[1] / s : 0.0f);
    AddOutlineChains(m, dr.d.Levels, CornerChainLevel(dr), xl, xr, segments);
    AddStepChains(m, dr.d.Levels, xl, xr, segments);
    AddOpeningChains(m, dr.d.Levels, dr.d.Edges, segments);
    std::vector<DimensionLabel> labels = std::move(before);
    // An opening chain whose numbers cannot be read as a chain gives way to a note pointing to the
    // table of the openings, which lists every opening's X, Y, B and H. Where the note does not
    // fit along the chain of the heights, the chain of the x edges gives way too and holds it.
    // (the chain of the heights gives way too where, drawn, it left a number untied or nearer
    // another line than its own: see DrawPanel)
    bool readsX = OpeningChainReads(dr, segments, 1);
    const bool readsY = !dr.d.OpeningHeightsAsNote[dr.Rotated() ? 1 : 0] && OpeningChainReads(dr, segments, 2);
    if (!readsY && !DrawOpeningsTableNote(dr, segments, 2, labels, false))
        readsX = false;
    if (!readsX)
        DrawOpeningsTableNote(dr, segments, 1, labels, true);
    for (const ChainSegment& c : segments) {
        if ((c.openingChain == 1 && !readsX) || (c.openingChain == 2 && !readsY))
            continue;
        labels.push_back(DrawSegment(dr, c));
        // beside the panel only the height chains run; below and above it stand the fixings'
        // dimensions and the pins' chain
        labels.back().bothSides = c.height && !c.overall;
        labels.back().openingHeights = c.openingChain == 2;
    }
    // kept apart once the other dimensions are drawn (SeparateChainLabels)
    dr.d.ChainLabelsFrom = dr.d.Labels.size();
    dr.d.Labels.insert(dr.d.Labels.end(), labels.begin(), labels.end());
    dr.d.ChainLabelsTo = dr.d.Labels.size();
}

namespace {

// The lower fixings' distances to the panel's ends, the rails' and the pins' run along one line
// below the panel (beside it on the turned drawing), drawn by each part on its own: where the
// numbers of neighbouring parts run together, set over their segments or beside them, they spread
// along that line as the numbers of a crowded chain spread, each group that runs together in one
// row just clear of the end marks' ticks, in the order of their segments, as little apart as it
// takes to read, and tied by short leaders to the segments they stand beside (see SpreadLeader).
// What stands in that row stays where it is (a section's cut mark, a part's symbol, the other
// numbers): the group then stands in the free stretches of the row either side of it, each
// number in order. Where no such places tie every number within a leader's reach, they stay
// for the label pass as they stood.
void SpreadCrowdedFixingsLine(PanelDrawer& dr)
{
    constexpr double kTouch = 0.01, kClear = 1.0, kLongestLeader = 40.0;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    const bool rotated = dr.Rotated();
    const double fixingsLine = rotated ? m.DrawingOriginX + dr.d.Levels.FixingDimensionLevel * s
                                       : m.DrawingOriginY + dr.d.Levels.FixingDimensionLevel * s;
    std::vector<DimensionLabel>& all = dr.d.Labels;
    std::vector<size_t> line;
    for (size_t k = 0; k < all.size(); ++k)
        if (ReadsAcross(all[k]) == !rotated && std::fabs(all[k].line - fixingsLine) < kTouch)
            line.push_back(k);
    if (line.size() < 2)
        return;
    const bool readsAcross = !rotated;
    auto along = [&](const ReportRect& r) { return readsAcross ? r.left : r.top; };
    auto lengthOf = [&](const ReportRect& r) { return readsAcross ? r.width : r.height; };
    auto acrossOf = [&](const ReportRect& r) { return readsAcross ? r.top : r.left; };
    auto rowOf = [&](const ReportRect& r) { return readsAcross ? r.height : r.width; };
    auto centre = [&](size_t k) { return (double(all[k].from) + double(all[k].to)) / 2.0; };
    std::stable_sort(line.begin(), line.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
    // the ticks of the end marks reach as far across the line on the numbers' side
    const double tickReach = std::trunc(10.0f * s);
    // Whether the number of line[a], set beside its segment within the reach of the end marks'
    // ticks, stands over the segment of another number of the line, across the tick between them,
    // and runs into no number there: nothing then moves it, and it reads as that segment's number
    // with the tick through it. (Further off the line it crosses no tick and reads as its own; a
    // number that runs into another moves with it.)
    auto overSegment = [&](size_t a, size_t b, const ReportRect& box) {
        const DimensionLabel& l = all[line[a]];
        const DimensionLabel& o = all[line[b]];
        const double b0 = along(box), b1 = b0 + lengthOf(box);
        const double before = std::min({b1, double(l.from), double(o.to)}) - std::max(b0, double(o.from));
        const double after = std::min(b1, double(o.to)) - std::max({b0, double(l.to), double(o.from)});
        return b != a && std::max(before, after) > kClear;
    };
    auto overAnother = [&](size_t a, const ReportRect& box) {
        if (GapToLine(all[line[a]], box) >= tickReach + kClear)
            return false;
        bool over = false;
        for (size_t b = 0; b < line.size(); ++b) {
            if (b != a && Covers(box, MemoTextBox(*all[line[b]].memo), readsAcross, rowOf(box) / 2.0))
                return false;
            over = over || overSegment(a, b, box);
        }
        return over;
    };
    // Whether the number of line[a], set beside its segment within the reach of the end marks'
    // ticks, has a line of the drawing across it, neither the line's own nor one of its ticks: a
    // section's cut mark that runs down past the panel's foot into a stretch the line leaves open.
    // Hemmed in there by the cut mark, its arrow, the ticks and the numbers round it, it may find
    // no clear place of its own, and stay across that line; spread with the number beside it, in
    // the row clear of the ticks, it may.
    const std::deque<ReportObject>& objects = dr.b.ReportPageRef->objects;
    auto crossedByALine = [&](size_t a, const ReportRect& box) {
        const DimensionLabel& l = all[line[a]];
        const double b0 = along(box), b1 = b0 + lengthOf(box);
        if (!(b1 <= l.from || l.to <= b0) || GapToLine(l, box) >= tickReach + kClear)
            return false;
        const Extent e{box.left, box.top, box.left + box.width, box.top + box.height};
        return std::any_of(objects.begin(), objects.end(), [&](const ReportObject& o) {
            if (o.kind != ReportObjectKind::Line || o.lineColor == clWhite || !LineMeets(o, e))
                return false;
            const double lengthAlong = readsAcross ? o.width : o.height, lengthAcross = readsAcross ? o.height : o.width;
            const double across = readsAcross ? o.top : o.left;
            if (lengthAcross == 0.0 && std::fabs(across - fixingsLine) < kTouch)
                return false;
            const double c0 = std::min(across, across + lengthAcross), c1 = std::max(across, across + lengthAcross);
            return !(lengthAlong == 0.0 && c0 <= fixingsLine && fixingsLine <= c1);
        });
    };
    // the groups that run together: numbers that cover each other by more than half a row, or
    // stand over the segment of another, with the numbers of the segments between them, so that
    // no two groups' leaders cross; and a number with a line across it, that runs into no other
    // number, with the one beside it on the side it was set
    const size_t n = line.size();
    std::vector<size_t> groupEnd(n);
    std::vector<char> crossed(n, 0);
    for (size_t a = 0; a < n; ++a) {
        groupEnd[a] = a;
        const ReportRect ra = MemoTextBox(*all[line[a]].memo);
        for (size_t b = 0; b < n; ++b)
            if (b != a && (Covers(ra, MemoTextBox(*all[line[b]].memo), readsAcross, rowOf(ra) / 2.0) ||
                           (overSegment(a, b, ra) && overAnother(a, ra))))
                groupEnd[std::min(a, b)] = std::max(groupEnd[std::min(a, b)], std::max(a, b));
    }
    // (the numbers that run together or stand over another's segment, without those)
    std::vector<char> crowded(n, 0);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b <= groupEnd[a]; ++b)
            crowded[a] = crowded[b] = 1;
    for (size_t a = 0; a < n; ++a) {
        const ReportRect ra = MemoTextBox(*all[line[a]].memo);
        if (crowded[a] || !crossedByALine(a, ra))
            continue;
        const bool before = along(ra) + lengthOf(ra) <= all[line[a]].from;
        const size_t b = before ? a - 1 : a + 1;
        if ((before && a == 0) || b >= n || crowded[b] || crossed[b])
            continue;
        crossed[a] = 1;
        groupEnd[std::min(a, b)] = std::max(a, b);
    }
    std::vector<std::pair<size_t, size_t>> groups;
    for (size_t a = 0; a < n;) {
        size_t last = groupEnd[a];
        for (size_t b = a; b <= last; ++b)
            last = std::max(last, groupEnd[b]);
        if (last > a)
            groups.push_back({a, last});
        a = last + 1;
    }
    if (groups.empty())
        return;
    // what stands on the page: the lines, the parts' circles, the texts but the line's own numbers
    // and the drawing's titles and section letters (which move clear of the numbers once these
    // stand), the panel and the sections, and the edges of the drawing's room
    struct Thing
    {
        double along0, along1, across0, across1, clearAlong;
    };
    std::vector<Thing> things;
    auto add = [&](double left, double top, double right, double bottom, double clearAlong) {
        things.push_back(readsAcross ? Thing{left, right, top, bottom, clearAlong} : Thing{top, bottom, left, right, clearAlong});
    };
    for (const ReportObject& o : objects) {
        const double left = std::min(o.left, o.left + o.width), right = std::max(o.left, o.left + o.width);
        const double top = std::min(o.top, o.top + o.height), bottom = std::max(o.top, o.top + o.height);
        if (o.kind == ReportObjectKind::Line && o.lineColor != clWhite) {
            add(left, top, right, bottom, kClear);
        } else if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.fillColor != clLime &&
                   o.lineColor != clWhite && !IsDimensionEndDisc(dr.b, o)) {
            add(left, top, right, bottom, kClear);
        } else if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty() &&
                   std::none_of(line.begin(), line.end(), [&](size_t k) { return all[k].memo == &o; }) &&
                   std::find(dr.d.Titles.begin(), dr.d.Titles.end(), &o) == dr.d.Titles.end()) {
            const ReportRect r = MemoTextBox(o);
            add(r.left, r.top, r.left + r.width, r.top + r.height, -1.0);
        }
    }
    const DrawingBoxes& boxes = dr.d.Boxes[rotated ? 1 : 0];
    for (const PageBox& b : {boxes.Panel, boxes.Sections[0], boxes.Sections[1]})
        if (b.right > b.left)
            add(b.left, b.top, b.right, b.bottom, 0.0);
    const PageBox room = DrawingRoom(dr.b, rotated ? DrawingOrientation::Rotated : DrawingOrientation::Overview);
    const double far = 1e6;
    add(room.left - far, -far, room.left, far, 0.0);
    add(room.right, -far, room.right + far, far, 0.0);
    add(-far, room.top - far, far, room.top, 0.0);
    add(-far, room.bottom, far, room.bottom + far, 0.0);
    for (const auto& [first, last] : groups) {
        std::vector<size_t> group(line.begin() + std::ptrdiff_t(first), line.begin() + std::ptrdiff_t(last) + 1);
        const ReportRect box0 = MemoTextBox(*all[group.front()].memo);
        const double row = rowOf(box0), side = SideOf(all[group.front()], box0);
        const double clear = row / 2.0 + 2.0 * kTouch;
        if (std::any_of(group.begin(), group.end(), [&](size_t k) {
                const ReportRect r = MemoTextBox(*all[k].memo);
                return SideOf(all[k], r) != side || std::fabs(rowOf(r) - row) > kTouch;
            }))
            continue;
        // Where each number that runs into one before it finds room in the row across the line,
        // as far from it as the end marks' ticks and end discs reach there, the numbers alternate
        // and the label pass sets them so: nothing spreads.
        {
            const double gapAcross = std::max(0.5 * tickReach, 1.5) + 1.5;
            const double c0 = side > 0.0 ? fixingsLine - gapAcross - row : fixingsLine + gapAcross, c1 = c0 + row;
            std::vector<ReportRect> firstRow, acrossRow;
            bool alternates = true;
            for (size_t q = 0; q < group.size(); ++q) {
                const DimensionLabel& l = all[group[q]];
                const ReportRect box = MemoTextBox(*l.memo);
                // one that stands on another's tick, and runs into no number, the label pass
                // leaves there; one with a line across it finds no place there
                if (overAnother(first + q, box) || crossed[first + q]) {
                    alternates = false;
                    break;
                }
                auto covers = [&](const ReportRect& r) { return Covers(box, r, readsAcross, row / 2.0); };
                if (std::none_of(firstRow.begin(), firstRow.end(), covers)) {
                    firstRow.push_back(box);
                    continue;
                }
                ReportRect across = box;
                (readsAcross ? across.top : across.left) = c0;
                const double b0 = along(across), b1 = b0 + lengthOf(across);
                const bool clearThere = std::none_of(things.begin(), things.end(), [&](const Thing& t) {
                    const double c = t.clearAlong < 0.0 ? 0.0 : t.clearAlong, a = t.clearAlong < 0.0 ? clear : c;
                    return t.across0 < c1 + c && c0 - c < t.across1 && t.along0 - a < b1 && b0 < t.along1 + a;
                });
                auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, across); };
                if (!clearThere || std::any_of(all.begin(), all.end(), nearer) ||
                    std::any_of(acrossRow.begin(), acrossRow.end(),
                                [&](const ReportRect& r) { return Covers(across, r, readsAcross, row / 2.0); })) {
                    alternates = false;
                    break;
                }
                acrossRow.push_back(across);
            }
            if (alternates)
                continue;
        }
        // the row just clear of the ticks, on the numbers' side of the line
        const double gap = std::max(GapToLine(all[group.front()], box0), tickReach + 1.5);
        const double a0 = side > 0.0 ? fixingsLine + gap : fixingsLine - gap - row, a1 = a0 + row;
        // the stretches of that row where nothing stands, along the line
        std::vector<std::pair<double, double>> blocked;
        for (const Thing& t : things) {
            const double c = t.clearAlong < 0.0 ? 0.0 : t.clearAlong;
            if (t.across0 < a1 + c && a0 - c < t.across1)
                blocked.push_back({t.along0 - (t.clearAlong < 0.0 ? clear : c), t.along1 + (t.clearAlong < 0.0 ? clear : c)});
        }
        // and the numbers of the line that stay where they stand, or were spread before
        for (size_t j = 0; j < n; ++j) {
            if (j >= first && j <= last)
                continue;
            const ReportRect r = MemoTextBox(*all[line[j]].memo);
            if (acrossOf(r) < a1 && a0 < acrossOf(r) + rowOf(r))
                blocked.push_back({along(r) - clear, along(r) + lengthOf(r) + clear});
        }
        std::sort(blocked.begin(), blocked.end());
        std::vector<std::pair<double, double>> open;
        double at = -kNone;
        for (const auto& [b0, b1] : blocked) {
            if (b0 > at)
                open.push_back({at, b0});
            at = std::max(at, b1);
        }
        open.push_back({at, kNone});
        std::vector<SpreadItem> items;
        double from = kNone, to = -kNone, longest = 0.0;
        for (const size_t k : group) {
            const double length = lengthOf(MemoTextBox(*all[k].memo));
            items.push_back({centre(k) - length / 2.0, length, clear});
            from = std::min(from, double(all[k].from));
            to = std::max(to, double(all[k].to));
            longest = std::max(longest, length);
        }
        // only the stretches where a number tied within a leader's reach of its segment may stand
        const double reach = kLongestLeader + longest;
        std::vector<std::pair<double, double>> near;
        for (const auto& [f0, f1] : open)
            if (f1 > from - reach && f0 < to + reach)
                near.push_back({std::max(f0, from - reach), std::min(f1, to + reach)});
        // Each number in order takes a stretch at or after the one before's; of the ways that
        // hold every number within its stretch and tie each within a leader's reach, the one
        // that moves them least.
        std::vector<double> best;
        double bestCost = kNone;
        std::vector<size_t> stretchOf(items.size(), 0);
        auto weigh = [&]() {
            std::vector<double> starts(items.size());
            double cost = 0.0;
            for (size_t a = 0; a < items.size();) {
                size_t b = a;
                while (b + 1 < items.size() && stretchOf[b + 1] == stretchOf[a])
                    ++b;
                const auto& [f0, f1] = near[stretchOf[a]];
                std::vector<SpreadItem> part(items.begin() + std::ptrdiff_t(a), items.begin() + std::ptrdiff_t(b) + 1);
                const std::vector<double> placed = SpreadItems(part, f0, f1);
                for (size_t q = 0; q < part.size(); ++q) {
                    const double start = placed[q];
                    if (start < f0 - kTouch || start + part[q].length > f1 + kTouch ||
                        (q > 0 && start < placed[q - 1] + part[q - 1].length + clear - kTouch))
                        return;
                    const DimensionLabel& l = all[group[a + q]];
                    const double middle = start + part[q].length / 2.0;
                    const double edge = side > 0.0 ? a0 - 1.5 : a1 + 1.5;
                    const double target = l.from <= middle && middle <= l.to ? middle : centre(group[a + q]);
                    if (std::hypot(target - middle, edge - fixingsLine) > kLongestLeader)
                        return;
                    starts[a + q] = start;
                    cost += std::fabs(start - part[q].want);
                }
                a = b + 1;
            }
            if (cost < bestCost) {
                bestCost = cost;
                best = starts;
            }
        };
        std::function<void(size_t, size_t)> choose = [&](size_t k, size_t lowest) {
            if (k == items.size()) {
                weigh();
                return;
            }
            for (size_t f = lowest; f < near.size(); ++f) {
                stretchOf[k] = f;
                choose(k + 1, f);
            }
        };
        // (the ways to weigh: each number in order with its stretch; a crowd too large to weigh stays)
        double ways = 1.0;
        for (size_t k = 1; k <= items.size(); ++k)
            ways = ways * double(near.size() + k - 1) / double(k);
        if (near.empty() || ways > 20000.0)
            continue;
        choose(0, 0);
        if (best.empty())
            continue;
        // A pair that only the line across a number made keeps the other number over its own
        // segment and near enough its line to need no leader: where it would have to move further,
        // the number with the line across it is left to the label pass as it stood, which finds
        // it a place where there is one.
        bool movesItsNeighbourOff = false;
        for (size_t q = 0; q < group.size(); ++q) {
            const DimensionLabel& l = all[group[q]];
            const double middle = best[q] + lengthOf(MemoTextBox(*l.memo)) / 2.0;
            movesItsNeighbourOff = movesItsNeighbourOff || (!crowded[first + q] && !crossed[first + q] &&
                                                            (middle < l.from || l.to < middle || gap > row + 0.5));
        }
        if (movesItsNeighbourOff)
            continue;
        for (size_t q = 0; q < group.size(); ++q) {
            DimensionLabel& l = all[group[q]];
            const ReportRect r = MemoTextBox(*l.memo);
            const double alongShift = best[q] - along(r), acrossShift = a0 - acrossOf(r);
            (readsAcross ? l.memo->left : l.memo->top) += alongShift;
            (readsAcross ? l.memo->top : l.memo->left) += acrossShift;
            l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
            l.spread = true;
        }
    }
}

}  // namespace

void SeparateChainLabels(PanelDrawer& dr)
{
    std::vector<DimensionLabel>& all = dr.d.Labels;
    const size_t from = std::min(dr.d.ChainLabelsFrom, all.size()), to = std::min(dr.d.ChainLabelsTo, all.size());
    std::vector<DimensionLabel> chains(all.begin() + std::ptrdiff_t(from), all.begin() + std::ptrdiff_t(to));
    // what else stands on the page, where a spread row might reach: the texts but the chains'
    // numbers, the lines, and the edges of the drawing's room
    std::vector<ReportRect> texts, lines, titles;
    for (const ReportObject* title : dr.d.Titles)
        titles.push_back(MemoTextBox(*title));
    for (const ReportObject& o : dr.b.ReportPageRef->objects) {
        const bool chainNumber = std::any_of(chains.begin(), chains.end(), [&](const DimensionLabel& l) { return l.memo == &o; });
        if (o.kind == ReportObjectKind::Memo && !chainNumber && !ReportPlainText(o.text, o.html).empty())
            texts.push_back(MemoTextBox(o));
        else if (o.kind == ReportObjectKind::Line && o.lineColor != clWhite)
            lines.push_back({std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::fabs(o.width),
                             std::fabs(o.height)});
    }
    const PageBox room = DrawingRoom(dr.b, dr.Rotated() ? DrawingOrientation::Rotated : DrawingOrientation::Overview);
    constexpr double kFar = 1e6;
    lines.push_back({room.left - kFar, -kFar, kFar, 2.0 * kFar});
    lines.push_back({room.right, -kFar, kFar, 2.0 * kFar});
    lines.push_back({-kFar, room.top - kFar, 2.0 * kFar, kFar});
    lines.push_back({-kFar, room.bottom, 2.0 * kFar, kFar});
    // the ticks of the chains' end marks reach as far across their lines (see DrawDimensionEndsH)
    const DrawingBoxes& boxes = dr.d.Boxes[dr.Rotated() ? 1 : 0];
    const std::vector<PageBox> keepOut{boxes.Panel, boxes.Sections[0], boxes.Sections[1]};
    SeparateDimensionLabels(chains, std::trunc(10.0f * dr.Scale()), all, texts, lines, titles, &room, &dr.d.PlacesPastTheRoom,
                            keepOut);
    std::copy(chains.begin(), chains.end(), all.begin() + std::ptrdiff_t(from));
    SpreadCrowdedFixingsLine(dr);
}
