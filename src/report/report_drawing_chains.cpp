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
#include "report/report_drawing_heights_parting.h"
#include "report/report_drawing_parts.h"
#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/spread_along.h"

// The dimension chains of the front view: overall length and heights, the corner-plate split,
// the steps of the outline and the edges of the openings. One list of segments serves both
// drawings; each segment knows where its label goes in either orientation when it does not fit.

using labels::kRowSpace;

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


float NumberHeight(int fontSize);

// Whether the pins' numbers crowd on their chain (on the scale `s`): a segment shorter than a
// number and its height, whose number takes a second row.
bool PinsChainCrowded(const DesignModel& m, const PinMarks& pins, float s)
{
    const ReportTextSize size = MeasureDrawingText(5, FormatFixed(m.Lges, m.NumberPrecision, m.NumberDigits));
    bool crowded = false;
    for (int k = 1; k <= pins.PinMarkCount + 1; ++k) {
        const float from = k == 1 ? 0.0f : pins.PinMarkX[k - 1];
        const float to = k == pins.PinMarkCount + 1 ? m.Lges : pins.PinMarkX[k];
        crowded |= to - from > 0.0f && (to - from) * s < size.width + size.height;
    }
    return crowded;
}

// How far beyond the pins' chain (cm, on the scale `s`) a chain above the element runs for the
// pins' numbers, in two rows where they crowd, to stand nearer their own line than that chain's;
// 0 where the pins have no chain.
float BeyondThePinsChain(const DesignModel& m, const PinMarks& pins, float s)
{
    if (m.PinLoadCount <= 0 || pins.PinMarkCount <= 0 || !(s > 0.0f))
        return 0.0f;
    const float height = MeasureDrawingText(5, FormatFixed(m.Lges, m.NumberPrecision, m.NumberDigits)).height;
    // the numbers' rows and the gap before the line, twice over, so that their middle is nearer
    const float rows = PinsChainCrowded(m, pins, s) ? 2.0f : 1.0f;
    const float room = 2.0f * (rows * (height + kRowSpace) + 3.0f) + 4.0f;
    return room / s;
}

// How far above the element the corner-plate split runs (cm): beyond the pins' chain, where the
// pins have one, as BeyondThePinsChain says, and a row beyond the editor's gable's chain, pins or
// none: without pins it ran as far off as the x edges' chain below the element, which on a long
// low gable drawn small came less than a row beyond the gable's chain, and the ridge's short
// segment's number, over its line, stood on the split's line.
float CornerChainLevel(PanelDrawer& dr)
{
    const DesignModel& m = dr.m;
    const ChainLevels& lv = dr.d.Levels;
    const float s = dr.Scale();
    const float beyond = BeyondThePinsChain(m, dr.d.Pins, s);
    float level = lv.LengthChainLevel[1];
    if (beyond > 0.0f)
        level = std::max(level, lv.PinChainLevel + beyond);
    if (m.GableInVS == 1.0f)
        level = std::max(level, lv.LengthChainLevel[2] + (NumberHeight(6) + 7.0f) / s);
    return level;
}

// Whether the height of the element's right edge has its overall line on the right: not on a
// free outline, which has the one overall height on the left.
bool RightOverallHeightLine(const DesignModel& m)
{
    const float* d = m.DerivedOutlineCoords;
    return m.PolygonOutlineMode != 1 && d[7] - d[9] > 0.0f;
}

// The page beyond `x` (cm), where the right overall height line runs (see DrawingBoxes). It
// starts a little short of that line: the label placement lets a number touch a box it keeps out
// of, and a number that reached the line itself stood on the edge of the chains' room, not within it.
PageBox BeyondTheRightChains(PanelDrawer& dr, float x)
{
    constexpr float kFar = 1e6f;
    constexpr float kShort = float(2.0 * labels::kTouch);
    const PagePoint a = dr.P(x, 0.0f), c = dr.P(x + 1.0f, 0.0f);
    PageBox box{-kFar, -kFar, kFar, kFar};
    if (std::fabs(c.x - a.x) > std::fabs(c.y - a.y))
        (c.x > a.x ? box.left : box.right) = a.x + (c.x > a.x ? -kShort : kShort);
    else
        (c.y > a.y ? box.top : box.bottom) = a.y + (c.y > a.y ? -kShort : kShort);
    return box;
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
    if (RightOverallHeightLine(m)) {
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

// Edges of the openings that differ by less than this are one edge on the drawing (cm).
constexpr float kShortestOpeningSegment = 0.001f;

// A height chain of the openings (`chain`, see ChainSegment) at x from the foot of the element
// through the distinct y edges `ys` (ascending) to its top, each number over its segment.
void AddHeightsChain(const DesignModel& m, const std::vector<float>& ys, float x, int kind, int chain,
                     std::vector<ChainSegment>& out)
{
    const int digits = m.NumberDigits - 1;
    for (size_t j = 0; j <= ys.size(); ++j) {
        const float from = j == 0 ? 0.0f : ys[j - 1];
        const float to = j == ys.size() ? m.ElementHeight : ys[j];
        const float length = to - from;
        if (!(length > kShortestOpeningSegment) || ReadsAsNoLength(m, length, digits))
            continue;
        out.push_back(HeightSegment(x, from, to, length, digits, kind, OverviewFallback::Always, RotatedFallback::Always, false));
        out.back().openingChain = chain;
    }
}

// The heights chain at x of the openings `from` to `to` of `openings`: their distinct y edges.
void AddHeightsChainOf(const DesignModel& m, const std::vector<OpeningExtent>& openings, size_t from, size_t to,
                       float x, int kind, int chain, std::vector<ChainSegment>& out)
{
    std::vector<float> ys;
    for (size_t i = from; i < to; ++i) {
        ys.push_back(openings[i].bottom);
        ys.push_back(openings[i].top);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    AddHeightsChain(m, ys, x, kind, chain, out);
}

// How long the numbers of a chain's segments are laid end to end (page units at the text's size).
double NumbersLength(const DesignModel& m, const std::vector<ChainSegment>& segments)
{
    double length = 0.0;
    for (const ChainSegment& c : segments)
        length += MeasureDrawingText(6, FormatFixed(c.value, m.NumberPrecision, c.digits)).width;
    return length;
}

// The y edges of three or more openings in two chains, where one chain of them all does not read:
// the openings ordered by their middles from the left, the first of them on the left at xl, the
// others on the right at xr, as one or two openings are dimensioned. Each chain holds only its
// openings' edges, about half as many numbers on as long a line: the left half of the openings
// (the odd one among them); or, `parting` by numbers, as many as make the longer chain's numbers
// shortest (of partings about as good, the one nearest the half). Both chains run the panel's
// height, so the one with the longer numbers is the more crowded: halved by count, one can take
// twice the other's numbers where the openings on the other side share their edges. Or, by
// clusters, on the drawing's `scale`, each on the chain where its edges crowd the least (see
// heights_parting), where that lacks less room than the halves.
void AddSplitHeightsChains(const DesignModel& m, const OpeningEdges& edges, float xl, float xr, HeightsParting parting,
                           float scale, std::vector<ChainSegment>& out)
{
    std::vector<OpeningExtent> openings;
    for (int i = 0; i < edges.OpeningCount; ++i)
        openings.push_back(EdgesOfOpening(edges, i));
    std::stable_sort(openings.begin(), openings.end(), [](const OpeningExtent& a, const OpeningExtent& b) {
        return a.left + a.right < b.left + b.right;
    });
    const size_t n = openings.size();
    const size_t half = (n + 1) / 2;
    if (parting == HeightsParting::ByClusters) {
        const int digits = m.NumberDigits - 1;
        std::vector<heights_parting::Opening> parted;
        for (size_t k = 0; k < n; ++k)
            parted.push_back({openings[k].bottom, openings[k].top, k >= half});
        const std::vector<bool> right = heights_parting::PartByClusters(parted, m.ElementHeight, scale, [&](float length) {
            if (!(length > kShortestOpeningSegment) || ReadsAsNoLength(m, length, digits))
                return -1.0;
            return double(MeasureDrawingText(6, FormatFixed(length, m.NumberPrecision, digits)).width);
        });
        if (!right.empty()) {
            std::vector<OpeningExtent> sides[2];
            for (size_t k = 0; k < n; ++k)
                sides[right[k] ? 1 : 0].push_back(openings[k]);
            AddHeightsChainOf(m, sides[0], 0, sides[0].size(), xl, 1, 2, out);
            AddHeightsChainOf(m, sides[1], 0, sides[1].size(), xr, 0, 3, out);
            return;
        }
    }
    const auto offHalf = [half](size_t k) { return k > half ? k - half : half - k; };
    size_t leftCount = half;
    double least = std::numeric_limits<double>::infinity();
    for (size_t k = 1; k < n && parting == HeightsParting::ByNumbers; ++k) {
        std::vector<ChainSegment> left, right;
        AddHeightsChainOf(m, openings, 0, k, xl, 1, 2, left);
        AddHeightsChainOf(m, openings, k, n, xr, 0, 3, right);
        const double longer = std::max(NumbersLength(m, left), NumbersLength(m, right));
        constexpr double kAsGood = 0.5;  // page units: the same numbers, measured apart
        if (longer < least - kAsGood || (longer <= least + kAsGood && offHalf(k) < offHalf(leftCount))) {
            least = std::min(least, longer);
            leftCount = k;
        }
    }
    AddHeightsChainOf(m, openings, 0, leftCount, xl, 1, 2, out);
    AddHeightsChainOf(m, openings, leftCount, n, xr, 0, 3, out);
}

// The edges of the openings: one chain of all x edges below the element, and the y edges beside
// it, as one chain for three or more openings (split in two, one either side, where `splitHeights`
// says so, parted as `parting` says on the drawing's `scale`) or one chain per opening for one or
// two.
void AddOpeningChains(const DesignModel& m, const ChainLevels& lv, const OpeningEdges& edges, bool splitHeights,
                      std::vector<ChainSegment>& out, HeightsParting parting = HeightsParting::Halves,
                      float scale = 0.0f)
{
    const int openings = m.PartOpeningCount[0];
    if (openings <= 0)
        return;
    const int digits = m.NumberDigits - 1;
    using O = OverviewFallback;
    using R = RotatedFallback;

    const int nx = edges.EdgeChainCountX;
    for (int i = 1; i <= nx + 1; ++i) {
        const float from = i == 1 ? 0.0f : edges.EdgeChainX[i - 1];
        const float to = i == nx + 1 ? m.Lges : edges.EdgeChainX[i];
        if (!(to - from > kShortestOpeningSegment) || ReadsAsNoLength(m, to - from, digits))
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
    if (openings >= 3 && splitHeights) {
        AddSplitHeightsChains(m, edges, xl, xr, parting, scale, out);
        return;
    }
    if (openings >= 3) {
        const std::vector<float> ys(edges.EdgeChainY.begin() + 1, edges.EdgeChainY.begin() + 1 + edges.EdgeChainCountY);
        AddHeightsChain(m, ys, xl, 1, 2, out);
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
    constexpr double kClear = labels::Keep(labels::Kind::Number, labels::Kind::Line);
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

ChainLevels ChainLevelsAt(const DesignModel& m, float s, bool openingEdgesSecondRow, bool openingEdgesRowBelow,
                          float topLineOut)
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
    // (that line runs further off for a top fixing's number set beyond the top edge, and the
    // chains beyond it with it)
    const float topLine = lv.FixingDimensionLevel - 20.0f + topLineOut / s;
    lv.PinChainLevel = std::max(lv.PinChainLevel, topLine + pinsRow / s);
    // the gable's chain a row beyond the fixings' line, and beyond the pins' chain where the pins
    // have one: a row beyond it, and as far as BeyondThePinsChain says where their numbers crowd
    // into a second row (it ran a row beyond, and their second row stood on its line and its
    // end marks)
    lv.LengthChainLevel[2] = std::max(lv.LengthChainLevel[2], topLine + oneRow / s);
    if (m.PinLoadCount > 0) {
        lv.LengthChainLevel[2] = std::max(lv.LengthChainLevel[2], lv.PinChainLevel + oneRow / s);
        PinMarks pins;
        ComputePinMarks(m, pins);
        if (PinsChainCrowded(m, pins, s))
            lv.LengthChainLevel[2] = std::max(lv.LengthChainLevel[2], lv.PinChainLevel + BeyondThePinsChain(m, pins, s));
    }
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
        AddOpeningChains(m, lv, edges, false, segments);
        // (a chain whose numbers even two rows over their segments do not hold apart spreads along
        // its line, every other number in the row across it: two rows too)
        const int fits = OpeningChainRows(m, segments, s, {}, std::numeric_limits<double>::infinity());
        rows = fits == 1 ? 1.0f : 2.0f;
        // Where it asks for it, such a chain keeps room for its second row from the fixings' line
        // as well, on the panel's side of its line, where a number that runs into the one before
        // it in the first row takes the row further off (see AlternateCrowdedChains): a row and a
        // little more, as that row stands further off than a row. A row from the fixings' line,
        // every such number stood nearer that line than its own and stayed in the first row.
        constexpr float kSecondRowSpare = 8.0f;
        const float secondRow = fits == 0 && openingEdgesSecondRow ? h + kSecondRowSpare : 0.0f;
        lv.LengthChainLevel[1] =
            std::max({lv.LengthChainLevel[1], lv.FixingDimensionLevel + (oneRow + secondRow) / s, nextChain});
        // Below it, the overall length line leaves its two rows (the first, and the overall line's
        // own numbers), and where the chain asks for it a third: a number the label pass moves off
        // a cluster of short segments takes the row further off there, tied by its leader, where
        // the row towards the panel, among the fixings' numbers and the sections' marks, left it
        // unread.
        const float twoRows = (openingEdgesRowBelow ? 3.0f : 2.0f) * h + tick + 8.0f;
        lv.LengthChainLevel[0] =
            std::max(lv.LengthChainLevel[0], lv.LengthChainLevel[1] + (rows > 1.0f ? twoRows : oneRow) / s);
    } else {
        lv.LengthChainLevel[0] = std::max({lv.LengthChainLevel[0], lv.FixingDimensionLevel + oneRow / s, nextChain});
    }
    // Beside the panel a height chain's numbers stand on the far side of its line, turned: the
    // inner chain keeps a row from the panel for the fixings' heights and a spread chain's numbers
    // across its line, the outer one a row from the inner.
    const float across = HeightChainRowAcross();
    lv.HeightChainLevel[1] = std::max(lv.HeightChainLevel[1], across / s);
    lv.HeightChainLevel[0] = std::max(lv.HeightChainLevel[0], lv.HeightChainLevel[1] + across / s);
    return lv;
}

float HeightChainRowAcross()
{
    return NumberHeight(6) + 10.0f;
}

float RoomLeftOfThePanel(const ChainLevels& levels, float s)
{
    // the outer height chain's line, its numbers beyond it, and a row for the section's own texts
    // on its side towards the panel
    return levels.HeightChainLevel[0] * s + 2.0f * NumberHeight(6) + 14.0f;
}

namespace {

// The note that stands in place of an opening chain too crowded to read: every opening's X, Y, B
// and H stand in the table of the openings. It names that table whatever room its chain leaves:
// "Maße: Tabelle" alone did not say which of the report's tables.
std::string OpeningsTableNote(const DesignModel& m)
{
    return m.ReportLanguage == 0 ? "Maße: Tabelle Öffnungen" : "Sizes: table Openings";
}

// How crowded an openings' chain (`which`, see ChainSegment) is on this drawing: how many times
// its numbers laid end to end are as long as the chain; 0 where it has none.
double OpeningChainCrowd(PanelDrawer& dr, const std::vector<ChainSegment>& segments, int which)
{
    const DesignModel& m = dr.m;
    const float s = dr.Scale();
    double numbers = 0.0, from = std::numeric_limits<double>::infinity(), to = -from;
    for (const ChainSegment& c : segments) {
        if (c.openingChain != which)
            continue;
        numbers += MeasureDrawingText(6, FormatFixed(c.value, m.NumberPrecision, c.digits)).width;
        from = std::min(from, double(c.p1) * s);
        to = std::max(to, double(c.p2) * s);
    }
    return numbers > 0.0 ? numbers / std::max(to - from, 1e-9) : 0.0;
}

// Whether an openings' chain cannot read on this drawing whatever places the label pass finds its
// numbers: they are longer than twice the chain, more than its two rows (over the line and across
// it) hold with no gap between them; on the overview, a split heights chain's 2,7 times, as it
// may take a third row beyond the first once its overall height line runs a row further out (see
// DrawPanel), and the x edges' chain's 2,7 times on either drawing, as it may spread its rows
// past its ends. Such a chain gives way to the note before the drawing is drawn, not after its
// numbers were placed in vain and the drawing drawn again: over the generated panels no chain
// past that bound read (of the split ones between 2 and 2,7 about half did). (On the turned
// drawing a split heights chain between 2 and 2,7, spread past its foot, read now and then: on 7
// of 300 long panels with six to twelve openings; each that did not took two drawings more, and a
// crowded low panel's drawings half as long again.)
constexpr double kTwoRows = 2.0, kTwoRowsAndBeyond = 2.7;
bool OpeningChainCannotRead(PanelDrawer& dr, const std::vector<ChainSegment>& segments, int which)
{
    const bool rowBeyond = which > 1 && !dr.Rotated() && dr.d.OpeningHeightsSplit[0];
    return OpeningChainCrowd(dr, segments, which) > (rowBeyond || which == 1 ? kTwoRowsAndBeyond : kTwoRows);
}

// On the overview, a split heights chain whose numbers are longer than its two rows hold, but not
// past what they hold with the row beyond, takes that row before it is drawn, not once it was
// drawn in vain without it (see DrawPanel).
void TakeTheRowsBeyond(PanelDrawer& dr, const std::vector<ChainSegment>& openings)
{
    for (const int side : {0, 1}) {
        const double crowd = OpeningChainCrowd(dr, openings, side + 2);
        if (dr.d.OpeningHeightsRowBeyond[side] || !(crowd > kTwoRows) || crowd > kTwoRowsAndBeyond)
            continue;
        dr.d.OpeningHeightsRowBeyond[side] = true;
        dr.d.OverallHeightLineOut[side] = std::max(dr.d.OverallHeightLineOut[side], HeightChainRowAcross());
    }
}

// Whether the heights' one chain splits in two before it is drawn: past this crowd four of five
// such chains left a number unread over the generated panels, and were drawn again split.
bool OpeningHeightsSplitAtOnce(PanelDrawer& dr, const std::vector<ChainSegment>& segments)
{
    constexpr double kMostCrowd = 1.7;
    return OpeningChainCrowd(dr, segments, 2) > kMostCrowd;
}

// The split heights chains parted as the drawing asks (one of them left a number unread, halved);
// and whether each parting may read where those tried before it did not: it parts the openings
// otherwise, and neither of its chains is too crowded to read whatever its numbers' places.
void PartTheHeights(PanelDrawer& dr, std::vector<ChainSegment>& openings)
{
    const int drawing = dr.Rotated() ? 1 : 0;
    const auto partedAs = [&](HeightsParting parting) {
        std::vector<ChainSegment> parted;
        AddOpeningChains(dr.m, dr.d.Levels, dr.d.Edges, true, parted, parting, dr.Scale());
        return parted;
    };
    const auto same = [](const std::vector<ChainSegment>& a, const std::vector<ChainSegment>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ChainSegment& x, const ChainSegment& y) {
            return x.openingChain == y.openingChain && x.p1 == y.p1 && x.p2 == y.p2;
        });
    };
    const auto reads = [&](const std::vector<ChainSegment>& parted) {
        return !OpeningChainCannotRead(dr, parted, 2) && !OpeningChainCannotRead(dr, parted, 3);
    };
    // (`openings` holds the halves)
    std::vector<ChainSegment> byNumbers = partedAs(HeightsParting::ByNumbers);
    std::vector<ChainSegment> byClusters = partedAs(HeightsParting::ByClusters);
    bool* mayRead = dr.d.OpeningHeightsPartingMayRead[drawing];
    mayRead[0] = !same(openings, byNumbers) && reads(byNumbers);
    mayRead[1] = !same(openings, byClusters) && !(mayRead[0] && same(byNumbers, byClusters)) && reads(byClusters);
    const HeightsParting parting = dr.d.OpeningHeightsParting[drawing];
    if (parting == HeightsParting::ByNumbers)
        openings = std::move(byNumbers);
    else if (parting == HeightsParting::ByClusters)
        openings = std::move(byClusters);
}

// The note in place of a crowded opening chain, astride where its line would run, in the middle of
// its length, reading along it; registered as the chain's one label. Where the chain is shorter
// than the note, it reaches past the chain's ends, and the label pass finds it a clear place as it
// does a number's.
void DrawOpeningsTableNote(PanelDrawer& dr, const std::vector<ChainSegment>& segments, int which,
                           std::vector<DimensionLabel>& labels)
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
        return;
    const std::string text = OpeningsTableNote(m);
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
}

}  // namespace

void DrawDimensionChains(PanelDrawer& dr, std::vector<DimensionLabel> before)
{
    const DesignModel& m = dr.m;
    std::vector<ChainSegment> segments;
    const int drawing = dr.Rotated() ? 1 : 0;
    bool* asNote = dr.d.OpeningChainAsNote[drawing];
    bool& split = dr.d.OpeningHeightsSplit[drawing];
    const bool* heightsSpread = dr.d.OpeningHeightsSpread[drawing];
    // The heights' one chain splits in two where it does not read (one crowded past what such a
    // chain reads in before it is drawn).
    std::vector<ChainSegment> openings;
    AddOpeningChains(m, dr.d.Levels, dr.d.Edges, split, openings);
    if (!split && OpeningHeightsSplitAtOnce(dr, openings)) {
        split = true;
        openings.clear();
        AddOpeningChains(m, dr.d.Levels, dr.d.Edges, split, openings);
    }
    if (split)
        PartTheHeights(dr, openings);
    if (split && !dr.Rotated())
        TakeTheRowsBeyond(dr, openings);
    // the overview's overall height lines run further out where a crowded chain's spread number
    // needs it (see DrawPanel)
    const float s = dr.Scale();
    const float* out = dr.Rotated() ? nullptr : dr.d.OverallHeightLineOut;
    const float xl = -dr.d.Levels.HeightChainLevel[0] - (out ? out[0] / s : 0.0f);
    const float xr = m.Lges + dr.d.Levels.HeightChainLevel[0] + (out ? out[1] / s : 0.0f);
    AddOutlineChains(m, dr.d.Levels, CornerChainLevel(dr), xl, xr, segments);
    AddStepChains(m, dr.d.Levels, xl, xr, segments);
    segments.insert(segments.end(), openings.begin(), openings.end());
    // The numbers right of the panel keep within the overall line beyond it as the left one's do;
    // a free outline draws none there, and they spread towards section B: the right heights chain's,
    // and the x edges' chain's spread past the panel's end.
    if (!RightOverallHeightLine(m))
        dr.d.Boxes[drawing].BeyondRightChains = BeyondTheRightChains(dr, xr);
    std::vector<DimensionLabel> labels = std::move(before);
    // An openings' chain is drawn, its numbers placed as any chain's (in a second row, across its
    // line, spread along it with leaders). The heights of three or more openings, in one chain on
    // the left, split into a chain either side of the panel where that one does not read. A chain
    // gives way to a note pointing to the table of the openings, which lists every opening's X,
    // Y, B and H, only where one of its numbers then found no place where it reads (see
    // DrawPanel), or where its numbers are too long for its rows whatever their places
    // (OpeningChainCannotRead). Each chain gives way on its own: the x edges' chain no longer
    // gives way with the heights' on a low panel, where the note is longer than the heights' chain.
    for (const int which : {1, 2, 3})
        asNote[which - 1] = asNote[which - 1] || OpeningChainCannotRead(dr, segments, which);
    for (const int which : {2, 3, 1}) {
        if (asNote[which - 1])
            DrawOpeningsTableNote(dr, segments, which, labels);
    }
    for (const ChainSegment& c : segments) {
        if (c.openingChain > 0 && asNote[c.openingChain - 1])
            continue;
        labels.push_back(DrawSegment(dr, c));
        // beside the panel only the height chains run; below and above it stand the fixings'
        // dimensions and the pins' chain
        labels.back().bothSides = c.height && !c.overall;
        labels.back().openingChain = c.openingChain;
        labels.back().spreadsPastEnds = c.openingChain == 1 ? dr.d.OpeningEdgesSpread[drawing]
                                                            : c.openingChain > 1 && heightsSpread[c.openingChain - 2];
    }
    // kept apart once the other dimensions are drawn (SeparateChainLabels)
    dr.d.ChainLabelsFrom = dr.d.Labels.size();
    dr.d.Labels.insert(dr.d.Labels.end(), labels.begin(), labels.end());
    dr.d.ChainLabelsTo = dr.d.Labels.size();
}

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
    const std::vector<PageBox> keepOut{boxes.Panel, boxes.Sections[0], boxes.Sections[1], boxes.BeyondRightChains};
    labels::SeparateDimensionLabels(chains, std::trunc(10.0f * dr.Scale()), all, texts, lines, titles, &room, &dr.d.PlacesPastTheRoom,
                            keepOut);
    std::copy(chains.begin(), chains.end(), all.begin() + std::ptrdiff_t(from));
    const bool rotated = dr.Rotated();
    const float s = dr.Scale();
    const labels::FixingsLinePage fixings{dr.b.ReportPageRef->objects,
                                          all,
                                          rotated ? dr.m.DrawingOriginX + dr.d.Levels.FixingDimensionLevel * s
                                                  : dr.m.DrawingOriginY + dr.d.Levels.FixingDimensionLevel * s,
                                          !rotated,
                                          std::trunc(10.0f * s),
                                          dr.d.Titles,
                                          boxes,
                                          room,
                                          [&](const ReportObject& o) { return IsDimensionEndDisc(dr.b, o); }};
    labels::SpreadCrowdedFixingsLine(fixings);
}
