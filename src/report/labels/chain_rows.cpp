/*
 * Keeps the numbers of chained dimensions from running together by moving their memos in place.
 * Each crowded chain is first dealt into rows: a first row over its segments, a second one further
 * off on the same side, and one across the line. Numbers stuck on their own ticks are then handled
 * chain by chain, crowded chains are spread along their line, and a last pass steps a number out
 * one row where it still covers one placed before it. The steps share the memos' positions and
 * each label's rowGap, its distance off the line in its own row, so they must run in that order.
 */
#include "report/labels/chain_rows.h"

#include <algorithm>
#include <cmath>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/label_engine.h"

namespace labels {

// Acts only where the gap and the ticks' reach differ by less than a unit, the far edge of the
// ticks then falling close to the near edge of the number. With a reach of 4, a gap of 4.5 becomes
// 5 plus kTouch, while gaps of 2.5 and 5.5 come back unchanged.
double GapClearOfOwnTicksEnds(const DimensionLabel& l, const ReportRect& box, double gap, double reach)
{
    constexpr double kClear = Keep(Kind::Number, Kind::Line);
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? box.height : box.width;
    const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
    const double clearOfTicks = reach + kClear + kTouch;
    // The last condition leaves alone a number that lies between its end marks with a unit to
    // spare at both ends, as the ticks there run past it and not into it.
    if (gap < reach + kClear && reach < gap + kClear && clearOfTicks <= FarthestUntiedGap(row) &&
        !(double(l.from) + kClear <= b0 && b1 <= double(l.to) - kClear))
        return clearOfTicks;
    return gap;
}

std::optional<double> AcrossShift(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& box,
                                  double tickReach, const std::vector<DimensionLabel>& others,
                                  const std::vector<ReportRect>& lines)
{
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? box.height : box.width;
    ReportRect across = box;
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    // The wanted tick clearance is capped at half a row and a unit, so long ticks cannot push the
    // number far off. With a row of 10 and a GapToLine of 2, a tickReach of 3 gives min(4.5, 6) =
    // 4.5, and a tickReach of 9 gives min(10.5, 6) = 6.
    const double gap = GapClearOfOwnTicksEnds(l, box, std::max(GapToLine(l, box), std::min(tickReach + 1.5, row / 2.0 + 1.0)),
                                              OwnTicksReach(l, lines, SideOf(l, box)).second);
    // The side is subtracted, which puts the number's middle on the opposite side of the line.
    // With the line at 100, a side of -1, a row of 10 and a gap of 4.5, the middle goes to 109.5;
    // from 92 that is a shift of 17.5.
    const double shift = double(l.line) - SideOf(l, box) * (gap + row / 2.0) - middle;
    (readsAcross ? across.top : across.left) += shift;
    if (!AcrossServes(labels, l, across, others))
        return std::nullopt;
    return shift;
}

bool AcrossServes(const std::vector<DimensionLabel>& labels, const DimensionLabel& l, const ReportRect& across,
                  const std::vector<DimensionLabel>& others)
{
    const bool readsAcross = ReadsAcross(l);
    const double row = readsAcross ? across.height : across.width;
    auto nearerThere = [&](const DimensionLabel& o) { return NearerLine(l, o, across); };
    // The row is widened by a unit on both sides, so an overall line just beside the number
    // refuses the place too: a row from 100 to 110 refuses lines strictly between 99 and 111.
    const double a0 = (readsAcross ? across.top : across.left) - 1.0, a1 = a0 + row + 2.0;
    const bool overallThere = std::any_of(labels.begin(), labels.end(), [&](const DimensionLabel& o) {
        // An overall line counts only where its own extent overlaps the number along the line. The
        // label's own line is left out by comparing memo pointers.
        return o.overall && ReadsAcross(o) == readsAcross && o.memo != l.memo && a0 < o.line && o.line < a1 &&
               o.from < (readsAcross ? across.left + across.width : across.top + across.height) &&
               (readsAcross ? across.left : across.top) < o.to;
    });
    return !overallThere && std::none_of(labels.begin(), labels.end(), nearerThere) &&
           std::none_of(others.begin(), others.end(), nearerThere);
}

bool OnAnotherDimensionsNumber(const std::vector<DimensionLabel>& labels, const std::vector<DimensionLabel>& others,
                               const ReportRect& box, bool readsAcross, double row)
{
    return std::any_of(others.begin(), others.end(), [&](const DimensionLabel& o) {
        // `others` may hold the chain's own dimensions as well, so those sharing a memo with
        // `labels` are passed over; otherwise a number could be refused for standing on itself.
        return std::none_of(labels.begin(), labels.end(), [&](const DimensionLabel& c) { return c.memo == o.memo; }) &&
               Covers(box, MemoTextBox(*o.memo), readsAcross, row / 2.0);
    });
}

bool InKeptOut(const DimensionLabel& l, const ReportRect& box, const std::vector<PageBox>& keepOut)
{
    constexpr double kClear = Keep(Kind::Number, Kind::Line);
    const bool readsAcross = ReadsAcross(l);
    // The segment is taken as a box without thickness, which relies on `from` being no greater
    // than `to`.
    const double sl = readsAcross ? l.from : l.line, sr = readsAcross ? l.to : l.line;
    const double st = readsAcross ? l.line : l.from, sb = readsAcross ? l.line : l.to;
    return std::any_of(keepOut.begin(), keepOut.end(), [&](const PageBox& k) {
        const bool segmentNear = sl <= k.right + kClear && k.left - kClear <= sr && st <= k.bottom + kClear &&
                                 k.top - kClear <= sb;
        // A box with no width keeps nothing out, and an overlap of up to kTouch counts as
        // touching, not as standing inside.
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
        // The order by segment middles lets each number be tested against the last one of each row
        // alone.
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
            // Each number of a crowded chain is centred on its segment before it is given a row,
            // and the memo moves along with the box so that the two stay in step.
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
                    // lastFirst is left as it was, so the next number is compared with the one
                    // before this. Where each number covers only its neighbour, the first and
                    // third stay in the first row and the second and fourth go to the second.
                    continue;
                }
                // A number bound to its side never goes across here; finding no second row, it
                // stays in the first even where it covers its neighbour.
                if (!l.farSideOnly) {
                    const std::optional<double> shift = AcrossShift(labels, l, box, tickReach, others, lines);
                    ReportRect across = box;
                    (readsAcross ? across.top : across.left) += shift.value_or(0.0);
                    if (shift && !(lastAcross && Covers(across, *lastAcross, readsAcross, row / 2.0))) {
                        (readsAcross ? l.memo->top : l.memo->left) += *shift;
                        // The row across becomes this number's own row, so its gap is measured
                        // anew; SeparateDimensionLabels later compares with it to tell whether the
                        // number has left its row.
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


void SeparateDimensionLabels(std::vector<DimensionLabel>& labels, float tickReach, const std::vector<DimensionLabel>& others,
                             const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines,
                             const std::vector<ReportRect>& titles, const PageBox* room, std::vector<PageBox>* pastTheRoom,
                             const std::vector<PageBox>& keepOut)
{
    // A negative rowGap means not yet measured. It is filled in before anything moves, since a gap
    // taken later could be that of a second row.
    for (DimensionLabel& l : labels)
        if (l.rowGap < 0.0f)
            l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
    // Kept in the order of `labels` and taken before the first move, so that the spreading step
    // knows where each number stood.
    std::vector<std::pair<double, double>> firstPlaces;
    for (const DimensionLabel& l : labels)
        firstPlaces.push_back({l.memo->left, l.memo->top});
    AlternateCrowdedChains(labels, tickReach, others, texts, lines, titles, room, pastTheRoom, keepOut);
    SpreadCrowdedChains(labels, firstPlaces, tickReach, others, texts, lines);
    std::vector<ReportRect> taken;
    // Places one number against those already in `taken`. A number that is already off its first
    // row is not moved again, but it is still recorded for the later ones.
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
        const bool firstRow = !OffItsFirstRow(GapToLine(l, box), l.rowGap, row);
        if (row > 0.0 && firstRow && std::any_of(taken.begin(), taken.end(), covers)) {
            ReportRect second = box;
            (readsAcross ? second.top : second.left) += side * row;
            auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, second); };
            const bool own = std::none_of(labels.begin(), labels.end(), nearer) &&
                             std::none_of(others.begin(), others.end(), nearer);
            const ReportRect first = box;
            // `covers` holds `box` by reference, so this assignment makes the test below look at
            // the second row. Where that row fails, `box` is set back so that `taken` records
            // where the number really stands.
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
    // Numbers set aside come last, so where one meets a number over its segment, it is the one set
    // aside that tries to step out.
    for (const DimensionLabel& l : labels)
        if (!l.aside)
            place(l);
    for (const DimensionLabel& l : labels)
        if (l.aside)
            place(l);
}

}  // namespace labels
