#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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
        return {&DrawRotatedText(dr.b, 6, 0, left, y - (h + c.overviewAcross), 0, text), aside, y, x1, x2};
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
        return {&DrawRotatedText(dr.b, 6, 0, x - (h + 4.0f), top, 90, text), aside, x, upper, lower};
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
        return {&DrawRotatedText(dr.b, 6, 0, left, top, 90, text), aside, x, upper, lower};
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
        return {&DrawRotatedText(dr.b, 6, 0, left, y + 3.0f, 0, text), aside, y, x1, x2};
    }
}

// The overall chains and the corner-plate split.
void AddOutlineChains(const DesignModel& m, const ChainLevels& lv, std::vector<ChainSegment>& out)
{
    const int digits = m.NumberDigits;
    const bool polygon = m.PolygonOutlineMode == 1;
    const float* d = m.DerivedOutlineCoords;
    const float xl = -lv.HeightChainLevel[0];
    const float xr = m.Lges + lv.HeightChainLevel[0];
    using O = OverviewFallback;
    using R = RotatedFallback;

    const float length = polygon ? m.PolygonBoundingBox[2] : m.Lges;
    ChainSegment a = LengthSegment(-lv.LengthChainLevel[0], 0.0f, length, length, digits, 1, O::After, R::PastEnd, true);
    if (polygon)
        a.overviewAcross = 2.0f;
    out.push_back(a);

    const float height = polygon ? m.PolygonBoundingBox[3] : d[3] - d[1];
    if (polygon || height > 0.0f) {
        ChainSegment b = HeightSegment(xl, 0.0f, height, height, digits, 1, O::Below, R::LowerEnd, true);
        if (polygon) {
            b.overviewFitPad = 3.0f;
            b.overviewCentrePad = 3.0f;
        }
        out.push_back(b);
    }
    const float right = d[7] - d[9];
    if (!polygon && right > 0.0f)
        out.push_back(HeightSegment(xr, m.Lges * m.OutlineSlopes[1], d[7], right, digits, 0, O::Above, R::LowerEnd, true));

    if (m.CornerPlateOn == 1) {
        const float joint = m.CornerPlateLeft == 1 ? m.EckAbst : m.Lges - m.EckAbst;
        const float y = m.ElementHeight + lv.LengthChainLevel[1];
        out.push_back(LengthSegment(y, 0.0f, joint, joint, digits, 0, O::Before, R::BeforeStart, false));
        out.push_back(LengthSegment(y, joint, m.Lges, m.Lges - joint, digits, 0, O::After, R::PastEndLabel, false));
    }
}

// The steps of the outline: the ridge of a gable, or the difference of the top corners; then the
// difference of the bottom corners.
void AddStepChains(const DesignModel& m, const ChainLevels& lv, std::vector<ChainSegment>& out)
{
    const int digits = m.NumberDigits;
    const float* d = m.DerivedOutlineCoords;
    const float xl = -lv.HeightChainLevel[0];
    const float xr = m.Lges + lv.HeightChainLevel[0];
    using O = OverviewFallback;
    using R = RotatedFallback;

    if (m.GableInVS == 1.0f) {
        if (d[5] > d[3] && m.Ubom != 0.0f)
            out.push_back(HeightSegment(xl, d[3], d[5], m.Ubom, digits, 1, O::HighAbove, R::Always, false));
        if (d[5] > d[7])
            out.push_back(HeightSegment(xr, d[7], d[5], d[5] - d[7], digits, 0, O::HighAbove, R::UpperEnd, false));
        const float y = m.ElementHeight + lv.LengthChainLevel[2];
        out.push_back(LengthSegment(y, 0.0f, m.Fiabv, m.Fiabv, digits, 0, O::Before, R::BeforeStart, false));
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
void AddOpeningChains(const DesignModel& m, const ChainLevels& lv, const OpeningEdges& edges, bool rotated,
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
        if (!(to - from > kShortest))
            continue;
        const bool last = i == nx + 1;
        const O overview = last ? O::After : i == 1 ? O::BeforeFirst : O::Always;
        const R rot = last ? R::PastEndLabel : i == 1 ? R::BeforeStart : R::Always;
        ChainSegment c = LengthSegment(-lv.LengthChainLevel[1], from, to, to - from, digits, 1, overview, rot, true);
        c.overviewFitPad = 0.0f;
        c.rotatedFitPad = 0.0f;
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
            if (rotated ? !(length > 0.0f) : !(length > kShortest))
                continue;
            out.push_back(HeightSegment(xl, from, to, length, digits, 1, O::Always, R::Always, false));
        }
        return;
    }

    const OpeningExtent first = EdgesOfOpening(edges, 0);
    const OpeningExtent second = EdgesOfOpening(edges, 1);
    auto opening = [&](const OpeningExtent& e, bool left, bool secondOne) {
        const float x = left ? xl : xr;
        const int kind = left ? 1 : 0;
        if (e.bottom > 0.0f)
            out.push_back(HeightSegment(x, 0.0f, e.bottom, e.bottom, digits, kind, O::Below, R::LowerEnd, false));
        if (e.top - e.bottom > 0.0f)
            out.push_back(HeightSegment(x, e.bottom, e.top, e.top - e.bottom, digits, kind, O::Always, R::Always, false));
        const float above = m.ElementHeight - e.top;
        if (above > 0.0f)
            out.push_back(HeightSegment(x, e.top, m.ElementHeight, above, digits, kind, O::HighAbove, R::UpperEnd, secondOne));
    };
    opening(first, openings == 1 || first.left < second.left, false);
    if (openings == 2)
        opening(second, second.left <= first.left, true);
}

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

}  // namespace

void SeparateDimensionLabels(const std::vector<DimensionLabel>& labels)
{
    std::vector<ReportRect> taken;
    auto place = [&](const DimensionLabel& l) {
        ReportObject& memo = *l.memo;
        ReportRect box = MemoTextBox(memo);
        const bool readsAcross = memo.rotation == 0 || memo.rotation == 180;
        // One row further off is one text height away from the line, on the side the label
        // stands; a label astride its line goes towards the top of its text.
        const double row = readsAcross ? box.height : box.width;
        const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
        double side = middle > l.line ? 1.0 : middle < l.line ? -1.0 : 0.0;
        if (side == 0.0)
            side = memo.rotation == 180 || memo.rotation == 270 ? 1.0 : -1.0;
        const double dx = readsAcross ? 0.0 : side * row;
        const double dy = readsAcross ? side * row : 0.0;
        // Two numbers in one line of text need about two blanks between them to read as the
        // labels of two segments.
        const double clear = row / 2.0;
        auto covers = [&](const ReportRect& t) { return Covers(box, t, readsAcross, clear); };
        // Another line of the group running through the label, along its line of text.
        auto crossed = [&](const DimensionLabel& o) {
            const bool parallel = (o.memo->rotation == 0 || o.memo->rotation == 180) == readsAcross;
            const double a0 = readsAcross ? box.top : box.left, a1 = a0 + row;
            const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
            return parallel && o.line != l.line && a0 < o.line && o.line < a1 && b0 < o.to && o.from < b1;
        };
        auto step = [&] {
            box.left += dx;
            box.top += dy;
            memo.left += dx;
            memo.top += dy;
        };
        while (row > 0.0 && std::any_of(taken.begin(), taken.end(), covers)) {
            step();
            while (std::any_of(labels.begin(), labels.end(), crossed))
                step();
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

void DrawDimensionChains(PanelDrawer& dr, std::vector<DimensionLabel> before)
{
    const DesignModel& m = dr.m;
    std::vector<ChainSegment> segments;
    AddOutlineChains(m, dr.d.Levels, segments);
    AddStepChains(m, dr.d.Levels, segments);
    AddOpeningChains(m, dr.d.Levels, dr.d.Edges, dr.Rotated(), segments);
    std::vector<DimensionLabel> labels = std::move(before);
    for (const ChainSegment& c : segments)
        labels.push_back(DrawSegment(dr, c));
    SeparateDimensionLabels(labels);
}
