/*
 * Prepares the openings and reinforcements in the model for layout and drawing. RunItemPrePass
 * clips openings to the layers, writes reveal widths and removes rectangular openings and
 * reinforcements that lie outside, with a message for each. BuildSectionOpeningLists collects the
 * openings for two vertical section lines, one list per half of the element, sorted by bottom
 * height. Lists built before the pre-pass would still contain the openings it removes.
 * IntersectSegments leaves its result in the shared HitResult and HitPointY, so these must be read
 * before the next call.
 */
#include "view2d/item_prepass.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/geometry/polygon_primitives.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/item_records.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

namespace {

// The target arrays have 11 places and place 0 stays unused, so this may not exceed 10.
constexpr int kSectionEntries = 10;
constexpr float kFarAway = 1000.0f;  // cm, beyond any element

// Replaces the mark of each side that is not left out by the whole part of Felb, 4.7 becoming 4.
// Sides 5 and 6, the bottom, change only when DetailBottom is 1 and otherwise keep the mark they
// had.
void MarkRevealWidths(DesignModel& m, int n)
{
    float* marks = RectOpeningFacingDimMark(m)[n];
    const float reveal = std::trunc(m.Felb);
    for (int side = 1; side <= 6; ++side) {
        if (marks[side] == kDimensionLeftOut)
            continue;
        if (side <= 4 || m.DetailBottom == 1.0f)
            marks[side] = reveal;
    }
}

// An item that merely touches a limit counts as outside. The bottom limit is taken under the
// item's middle: VerX 100, VerL 40 and a slope of 0.1 give 12, so an item whose top is at 12 or
// lower goes. At the top just the highest outline point counts, so an item above a sloped edge but
// below the peak stays.
bool ReinforcementOutsideElement(const DesignModel& m, int k)
{
    const float bottomSlope = m.OutlineSlopes[1];
    const float highest = std::max({m.DerivedOutlineCoords[3], m.DerivedOutlineCoords[5], m.DerivedOutlineCoords[7]});
    return m.VerX[k] + m.VerL[k] <= 0.0f || m.VerX[k] >= m.Lges ||
           m.VerY[k] + m.VerH[k] <= (m.VerX[k] + m.VerL[k] / 2.0f) * bottomSlope || m.VerY[k] >= highest;
}

// The line that names a removed item with the values the user typed for it, so that it can be
// typed again: "Rechteckige Öffnung 1 (X 80, Y 100, 120 × 140) …", width before height.
std::string RemovedItemLine(const DesignModel& m, bool opening, int k, float x, float y, float width, float height)
{
    const std::string values = " " + std::to_string(k) + " (X " + FormatGeneral(x) + ", Y " + FormatGeneral(y) +
                               ", " + FormatGeneral(width) + " × " + FormatGeneral(height) + ")";
    if (!InEnglish(m))
        return (opening ? "Rechteckige Öffnung" : "Verstärkung") + values +
               " liegt außerhalb der Platte und wurde entfernt.";
    return (opening ? "Rectangular opening" : "Reinforcement") + values + " lies outside the panel and was removed.";
}

// Removes the items whose flags say they lie outside, from the last one down so that the numbers
// of those still to be tested stay; the lines name them from the first one up, by the numbers
// the user knew them by.
template <typename Outside>
void RemoveItemsOutside(DesignModel& m, ItemKind kind, int count, Outside outside)
{
    const bool opening = kind == ItemKind::RectOpening;
    std::vector<std::string> lines;
    for (int k = count; k >= 1; --k) {
        if (!outside(k))
            continue;
        // The text is built before RemoveItem, while slot k still holds the item's values.
        lines.push_back(opening ? RemovedItemLine(m, true, k, m.AX[k], m.AY[k], m.AL[k], m.AH[k])
                                : RemovedItemLine(m, false, k, m.VerX[k], m.VerY[k], m.VerL[k], m.VerH[k]));
        RemoveItem(m, kind, k);
    }
    // The lines were gathered from the last item down, so 5 came before 2; walking backwards
    // reports 2 first.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        RecordCalculationMessage(m, *line);
}

struct SectionEntry
{
    float bottom = 0.0f;
    float top = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float layer = 0.0f;
    float depth = 0.0f;
    // 1 when the section line passes through the opening, 2 when it does not.
    int cut = 2;
    int atEdge = 0;
};

// Points at the model's arrays for one section, so that BuildOneSection can fill A and B with the
// same code. It owns nothing, and writing count changes the model directly. The initialisers in
// BuildSectionOpeningLists rely on the order of these fields.
struct SectionLists
{
    int32_t& count;
    float* bottomY;
    float* topY;
    float* x1;
    float* x2;
    float* layer;
    float* depth;
    int32_t* cut;
    int32_t* atEdge;
    float (*bottom)[11];
    float (*top)[11];
};

// Extent of a round opening along the vertical line x0: where the line crosses it, or, when the
// line misses it, its whole height (seen beyond the cut). Heights are whole cm from the centre.
SectionEntry RoundEntry(const DesignModel& m, int k, float x0)
{
    SectionEntry e;
    const RoundOpeningBox box = RoundOpeningExtent(m, k);
    e.x1 = box.left;
    e.x2 = box.right;
    float low = 0.0f;
    float high = 0.0f;
    e.cut = RoundOpeningCrossing(m, k, x0, low, high) ? 1 : 2;
    // Truncating pulls both ends towards the centre: at ARY 100, -17.8 and 17.8 give 83 and 117.
    e.bottom = m.ARY[k] + std::trunc(low);
    e.top = m.ARY[k] + std::trunc(high);
    e.layer = m.ARLage[k];
    e.depth = m.ARDicke[k];
    return e;
}

// Extent of a polygonal opening along the vertical line x0: its lowest and highest crossing with
// the line, or, when the line misses it, its lowest and highest point (seen beyond the cut).
SectionEntry PolygonEntry(DesignModel& m, int k, float x0)
{
    SectionEntry e;
    const int points = std::clamp(m.PolygonPointCount[k], 0, kPolygonPointSlots - 2);
    float crossLow = kFarAway, crossHigh = -kFarAway;
    bool hit = false;
    for (int j = 1; j <= points; ++j) {
        const int next = j == points ? 1 : j + 1;
        const float ax = m.APX[k] + m.PolygonPointX[k][j];
        const float ay = m.APY[k] + m.PolygonPointY[k][j];
        const float bx = m.APX[k] + m.PolygonPointX[k][next];
        const float by = m.APY[k] + m.PolygonPointY[k][next];
        e.x1 = j == 1 ? ax : std::min(e.x1, ax);
        e.x2 = j == 1 ? ax : std::max(e.x2, ax);
        e.bottom = j == 1 ? ay : std::min(e.bottom, ay);
        e.top = j == 1 ? ay : std::max(e.top, ay);
        // The section line is a vertical segment reaching past the element both ways. For corners
        // (0, 0), (100, 0) and (50, 80) and x0 25, the crossings lie at 0 and 40, so the entry
        // spans 0 to 40 instead of 0 to 80.
        IntersectSegments(m, 0, ax, ay, bx, by, x0, kFarAway, x0, -kFarAway);
        if (m.HitResult == 1) {
            hit = true;
            crossHigh = std::max(crossHigh, m.HitPointY);
            crossLow = std::min(crossLow, m.HitPointY);
        }
    }
    if (hit) {
        e.bottom = crossLow;
        e.top = crossHigh;
    }
    e.cut = hit ? 1 : 2;
    e.layer = m.APLage[k];
    e.depth = m.APDicke[k];
    return e;
}

// Lets BuildOneSection decide which halves a polygon touches before an entry is made. Without
// points it gives 0 to 0, which for a positive Lges falls into the left half only.
std::pair<float, float> PolygonXRange(const DesignModel& m, int k)
{
    const int points = std::clamp(m.PolygonPointCount[k], 0, kPolygonPointSlots - 2);
    float lo = 0.0f;
    float hi = 0.0f;
    for (int j = 1; j <= points; ++j) {
        const float x = m.APX[k] + m.PolygonPointX[k][j];
        lo = j == 1 ? x : std::min(lo, x);
        hi = j == 1 ? x : std::max(hi, x);
    }
    return {lo, hi};
}

// 1 when nothing of the element's outlines lies between the opening and the element's outer side
// at the opening's mid-height.
int AtEdge(DesignModel& m, const SectionEntry& e, bool leftSide)
{
    const float mid = (e.bottom + e.top) / 2.0f;
    // The ray starts 0.1 outside the opening, so an outline edge exactly on the opening's side is
    // not hit: with the element's outer edge at X 0, an opening starting at 0 gives 1 and one
    // starting at 30 gives 0.
    const float from = leftSide ? e.x1 - 0.1f : e.x2 + 0.1f;
    const float to = leftSide ? -kFarAway : kFarAway;
    const int parts = std::clamp(m.PartCount, 0, static_cast<int>(m.PartOutlines.size()));
    for (int p = 0; p < parts; ++p) {
        const PolygonPointList& outline = m.PartOutlines[p];
        const int n = std::clamp(m.PartOutlinePointCount[p], 0, static_cast<int>(outline.size()));
        for (int i = 0; i < n; ++i) {
            const PolygonPoint& a = outline[i];
            const PolygonPoint& b = outline[(i + 1) % n];
            IntersectSegments(m, 0, from, mid, to, mid, a.X, a.Y, b.X, b.Y);
            if (m.HitResult == 1)
                return 0;
        }
    }
    return 1;
}

void BuildOneSection(DesignModel& m, const SectionLists& out, bool leftSide)
{
    const float x0 = leftSide ? m.VXAbsXLi : m.VXAbsXRe;
    const float half = m.Lges / 2.0f;
    std::vector<SectionEntry> entries;

    for (int k = 1; k <= std::min(m.RectOpeningCount, kMaxItems); ++k) {
        // A rectangle across the middle goes into both sections: with Lges 400, one from 150 to
        // 250 passes both tests, one from 100 to 200 only the left one.
        const bool take = leftSide ? m.AX[k] <= half : half < m.AX[k] + m.AL[k];
        if (!take)
            continue;
        SectionEntry e;
        e.bottom = m.AY[k];
        e.top = m.AY[k] + m.AH[k];
        e.x1 = m.AX[k];
        e.x2 = m.AX[k] + m.AL[k];
        e.layer = m.ALage[k];
        e.depth = m.ADicke[k];
        // A line running exactly along a side does not cut, so an x0 equal to AX gives 2.
        e.cut = m.AX[k] < x0 && x0 < m.AX[k] + m.AL[k] ? 1 : 2;
        entries.push_back(e);
    }
    for (int k = 1; k <= std::min(m.RoundOpeningCount, kMaxItems); ++k) {
        // A round opening is assigned by its centre and so lands in exactly one section.
        const bool take = leftSide ? m.ARX[k] <= half : half < m.ARX[k];
        if (take)
            entries.push_back(RoundEntry(m, k, x0));
    }
    for (int k = 1; k <= std::min(m.PolygonOpeningCount, kMaxItems); ++k) {
        const auto [lo, hi] = PolygonXRange(m, k);
        const bool take = leftSide ? lo <= half : hi >= half;
        if (take)
            entries.push_back(PolygonEntry(m, k, x0));
    }
    for (SectionEntry& e : entries)
        e.atEdge = e.cut == 1 ? AtEdge(m, e, leftSide) : 0;

    // Of equal bottoms the one earlier in the list comes first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SectionEntry& a, const SectionEntry& b) { return a.bottom < b.bottom; });
    // Shortening after the sort drops the openings with the highest bottoms.
    if (entries.size() > kSectionEntries)
        entries.resize(kSectionEntries);

    out.count = static_cast<int32_t>(entries.size());
    for (int i = 0; i < out.count; ++i) {
        const SectionEntry& e = entries[i];
        const int slot = i + 1;
        // Heights go up while the drawing's Y goes down: DrawOffsetY 500 and SideHeightScale 2
        // turn a bottom of 100 into 300 and a top of 150 into 200.
        out.bottomY[slot] = m.DrawOffsetY - e.bottom * m.SideHeightScale;
        out.topY[slot] = m.DrawOffsetY - e.top * m.SideHeightScale;
        for (int copy = 0; copy < 3; ++copy) {
            out.bottom[copy][slot] = e.bottom;
            out.top[copy][slot] = e.top;
        }
        out.x1[slot] = e.x1;
        out.x2[slot] = e.x2;
        out.layer[slot] = e.layer;
        out.depth[slot] = e.depth;
        out.cut[slot] = e.cut;
        out.atEdge[slot] = e.atEdge;
    }
}

}  // namespace

void RunItemPrePass(DesignModel& m)
{
    ResetRectCutCounters(m);
    ClearFreeSlotFlags(m);

    if (m.RectOpeningCount > 0) {
        ClipRectOpeningsToFacingLayer(m);
        const int count = std::min(m.RectOpeningCount, kMaxItems);
        for (int n = 1; n <= count; ++n)
            MarkRevealWidths(m, n);
        // An opening present in just one layer stays; both flags must be 0 for a removal.
        RemoveItemsOutside(m, ItemKind::RectOpening, count, [&m](int n) {
            return m.RectOpeningInFacing[n] == 0 && m.RectOpeningInLoadBearing[n] == 0;
        });
    }

    if (m.RoundOpeningCount > 0)
        ClipRoundOpeningsToLayers(m);

    // Without a free outline, polygons are taken to lie in both layers, with no test of their
    // position.
    if (m.PolygonOpeningCount > 0 && m.PolygonOutlineMode == 0) {
        for (int k = 1; k <= std::min(m.PolygonOpeningCount, kMaxItems); ++k)
            m.PolygonOpeningInFacing[k] = m.PolygonOpeningInLoadBearing[k] = 1;
    }

    // The outside test reads the derived outline; with a free outline it is skipped and the
    // reinforcements stay.
    if (m.ReinforcementCount > 0 && m.PolygonOutlineMode == 0)
        RemoveItemsOutside(m, ItemKind::Reinforcement, std::min(m.ReinforcementCount, kMaxItems),
                           [&m](int k) { return ReinforcementOutsideElement(m, k); });
    // A removal leaves the last slot's flags behind; the layout of this pass must not show it.
    ClearFreeSlotFlags(m);
}

void BuildSectionOpeningLists(DesignModel& m)
{
    const SectionLists a{m.SectionAOpeningCount, m.SectionAOpeningBottomY, m.SectionAOpeningTopY, m.SectionAOpeningX1,
                         m.SectionAOpeningX2, m.SectionAOpeningLayer, m.SectionAOpeningDepth, m.SectionAOpeningCut,
                         m.SectionAOpeningAtEdge, m.SectionAOpeningBottom, m.SectionAOpeningTop};
    const SectionLists b{m.SectionBOpeningCount, m.SectionBOpeningBottomY, m.SectionBOpeningTopY, m.SectionBOpeningX1,
                         m.SectionBOpeningX2, m.SectionBOpeningLayer, m.SectionBOpeningDepth, m.SectionBOpeningCut,
                         m.SectionBOpeningAtEdge, m.SectionBOpeningBottom, m.SectionBOpeningTop};
    // The counts are cleared before the early return, so a model without openings does not keep
    // the lists of an earlier run. Slots beyond the count are not cleared and may hold old values.
    a.count = 0;
    b.count = 0;
    if (m.RectOpeningCount + m.RoundOpeningCount + m.PolygonOpeningCount <= 0)
        return;
    BuildOneSection(m, a, true);
    BuildOneSection(m, b, false);
}
