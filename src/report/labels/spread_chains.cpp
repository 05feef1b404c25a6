#include "report/labels/chain_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/labels/geometry.h"
#include "report/labels/label_engine.h"
#include "report/labels/spread_along.h"
#include "report/labels/spread_two_rows.h"
#include "report/labels/clearance.h"

namespace labels {

bool SecondRowUntied(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross,
                     const std::vector<ReportRect>& texts, const std::vector<ReportRect>& lines)
{
    constexpr double kClear = Keep(Kind::Number, Kind::Line);
    for (const size_t k : chain) {
        const DimensionLabel& l = labels[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double row = readsAcross ? box.height : box.width;
        if (!OffItsFirstRow(GapToLine(l, box), l.rowGap, row))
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

namespace {

// One crowded chain taken into rows spread along its line (see SpreadCrowdedChains).
class ChainSpread
{
public:
    ChainSpread(std::vector<DimensionLabel>& labels, std::vector<size_t> chain, double tickReach,
                const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                const std::vector<ReportRect>& lines, bool beside, bool pins, bool pastEnds);
    void Spread(const std::vector<std::pair<double, double>>& firstPlaces);

private:
    static constexpr double kNone = std::numeric_limits<double>::infinity();
    double AcrossShift(const DimensionLabel& l) const;
    bool RowServes(bool acrossTheLine) const;
    void ClearOfTheTicks();
    void RowAsFarAsFree(double& begin, double& end) const;
    bool KeepBetweenTheOverallLines();
    void SpreadRows(bool firstServes, bool otherServes, double begin, double end);

    std::vector<DimensionLabel>& labels_;
    std::vector<size_t> chain_;
    const double tickReach_;
    const std::vector<DimensionLabel>& others_;
    const std::vector<ReportRect>& texts_;
    const std::vector<ReportRect>& lines_;
    const bool beside_, pins_, pastEnds_, readsAcross_;
    double chainFrom_ = 0.0, chainTo_ = 0.0;
};

ChainSpread::ChainSpread(std::vector<DimensionLabel>& labels, std::vector<size_t> chain, double tickReach,
                         const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                         const std::vector<ReportRect>& lines, bool beside, bool pins, bool pastEnds)
    : labels_(labels), chain_(std::move(chain)), tickReach_(tickReach), others_(others), texts_(texts), lines_(lines),
      beside_(beside), pins_(pins), pastEnds_(pastEnds), readsAcross_(ReadsAcross(labels[chain_.front()]))
{
    auto centre = [&](size_t k) { return (labels_[k].from + labels_[k].to) / 2.0; };
    std::stable_sort(chain_.begin(), chain_.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
}

// How far a number moves into the row across its line: as far from it as it stood, and clear of
// the end marks' ticks, which reach further out on that side.
double ChainSpread::AcrossShift(const DimensionLabel& l) const
{
    const ReportRect box = MemoTextBox(*l.memo);
    const double middle = readsAcross_ ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    const double half = (readsAcross_ ? box.height : box.width) / 2.0;
    const double gap = std::max(GapToLine(l, box), tickReach_ + 1.5);
    const double side = middle >= double(l.line) ? 1.0 : -1.0;
    return double(l.line) - side * (gap + half) - middle;
}

// The row across the line, as far from it, serves where each number stands there nearer its own
// line than any other and no overall line runs through it; the first row does not where an
// overall line runs through it, as one does where the chains stand close at a small scale.
bool ChainSpread::RowServes(bool acrossTheLine) const
{
    for (const size_t k : chain_) {
        const DimensionLabel& l = labels_[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double across = acrossTheLine ? AcrossShift(l) : 0.0;
        ReportRect other = box;
        (readsAcross_ ? other.top : other.left) += across;
        auto nearer = [&](const DimensionLabel& o) { return !o.overall && NearerLine(l, o, other); };
        if (acrossTheLine && (l.farSideOnly || !(l.bothSides || l.spreadsPastEnds) ||
                              std::any_of(labels_.begin(), labels_.end(), nearer) ||
                              std::any_of(others_.begin(), others_.end(), nearer)))
            return false;
        const double a0 = (readsAcross_ ? other.top : other.left) - 1.0;
        const double a1 = a0 + (readsAcross_ ? other.height : other.width) + 2.0;
        if (std::any_of(labels_.begin(), labels_.end(), [&](const DimensionLabel& o) {
                return o.overall && ReadsAcross(o) == readsAcross_ && std::fabs(o.line - l.line) >= kTouch && a0 < o.line &&
                       o.line < a1;
            }))
            return false;
    }
    return true;
}

// The first row keeps clear of the ticks as well.
void ChainSpread::ClearOfTheTicks()
{
    for (const size_t k : chain_) {
        DimensionLabel& l = labels_[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double gap = GapToLine(l, box);
        const double middle = readsAcross_ ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
        if (gap > 0.0 && gap < tickReach_ + 1.5)
            (readsAcross_ ? l.memo->top : l.memo->left) += (middle >= double(l.line) ? 1.0 : -1.0) * (tickReach_ + 1.5 - gap);
    }
}

// The pins' row, where the page's other texts and lines are known, spreads past either end of its
// chain as far as its row is free: about the middles of its segments, its leaders are as short as
// they can be. Where the row is longer than that, it runs on past the chain's far end, as it did.
// A chain that spreads past either end (see DimensionLabel::spreadsPastEnds) goes no further than
// its two rows are free either side of the line (of the sections' texts and lines, within the
// drawing's room, whose edges stand among the lines); where its numbers need more, they stand
// pressed together, do not read, and the chain gives way to the note.
void ChainSpread::RowAsFarAsFree(double& begin, double& end) const
{
    double a0 = kNone, a1 = -kNone, row = 0.0;
    for (const size_t k : chain_) {
        const ReportRect box = MemoTextBox(*labels_[k].memo);
        a0 = std::min(a0, readsAcross_ ? box.top : box.left);
        a1 = std::max(a1, readsAcross_ ? box.top + box.height : box.left + box.width);
        row = std::max(row, readsAcross_ ? box.height : box.width);
    }
    if (pastEnds_) {
        const double line = labels_[chain_.front()].line, reach = row + tickReach_ + 1.5;
        a0 = std::min(a0, line - reach);
        a1 = std::max(a1, line + reach);
    }
    const double clear = row / 2.0 + 2.0 * kTouch;
    begin = -kNone;
    end = kNone;
    std::vector<ReportRect> obstacles = texts_;
    obstacles.insert(obstacles.end(), lines_.begin(), lines_.end());
    for (const ReportRect& o : obstacles) {
        const double c0 = readsAcross_ ? o.top : o.left, c1 = c0 + (readsAcross_ ? o.height : o.width);
        const double o0 = readsAcross_ ? o.left : o.top, o1 = o0 + (readsAcross_ ? o.width : o.height);
        if (!(c0 < a1 && a0 < c1))
            continue;
        if (o1 < chainFrom_ - kTouch)
            begin = std::max(begin, o1 + clear);
        else if (o0 > chainTo_ + kTouch)
            end = std::min(end, o0 - clear);
    }
    begin = std::min(begin, chainFrom_);
    end = std::max(end, chainTo_);
    if (pastEnds_) {
        // nor past the overall lines across it, the drawing's outermost dimensions; where there is
        // none on a side (a free outline's right), no further than the chain's end there
        double first = -kNone, last = kNone;
        for (const DimensionLabel& o : labels_) {
            if (!o.overall || ReadsAcross(o) == readsAcross_)
                continue;
            if (o.line < chainFrom_)
                first = std::max(first, o.line + clear);
            else if (o.line > chainTo_)
                last = std::min(last, o.line - clear);
        }
        // (a height chain beside the panel has none past its top, where it spread before)
        begin = std::max(begin, first == -kNone ? (beside_ ? begin : chainFrom_) : std::min(first, chainFrom_));
        end = std::min(end, last == kNone ? chainTo_ : std::max(last, chainTo_));
        return;
    }
    double needs = 0.0;
    for (size_t n = 0; n < chain_.size(); ++n) {
        const ReportRect box = MemoTextBox(*labels_[chain_[n]].memo);
        needs += (readsAcross_ ? box.width : box.height) + (n > 0 ? clear : 0.0);
    }
    if (needs > end - begin)
        (readsAcross_ ? end : begin) = readsAcross_ ? kNone : -kNone;
}

// Where neither row serves, a chain beside the panel keeps its first row between its line and the
// overall line beyond it, a unit clear of that and no nearer its own line than its end marks'
// ticks allow: set as far off as the ticks reach on the other side, the row stood on the overall
// line, where the label pass moved its numbers off one by one and one that found no place stayed
// on it, read as a dimension beyond the overall line. Returns whether the first row serves so;
// else it stands as it stood.
bool ChainSpread::KeepBetweenTheOverallLines()
{
    std::vector<std::pair<float, float>> wereAt;
    for (const size_t k : chain_)
        wereAt.push_back({labels_[k].memo->left, labels_[k].memo->top});
    // how far the chain's ticks, at its segments' ends, reach off its line on either side
    const double line = labels_[chain_.front()].line;
    double ticks[2] = {0.0, 0.0};  // towards smaller, larger page coordinates
    for (const ReportRect& t : lines_) {
        const double c0 = readsAcross_ ? t.top : t.left, c1 = c0 + (readsAcross_ ? t.height : t.width);
        const double o0 = readsAcross_ ? t.left : t.top, o1 = o0 + (readsAcross_ ? t.width : t.height);
        if (o1 - o0 > kTouch || !(c0 <= line && line <= c1))
            continue;
        if (std::any_of(chain_.begin(), chain_.end(), [&](size_t k) {
                return std::fabs(o0 - labels_[k].from) < kTouch || std::fabs(o0 - labels_[k].to) < kTouch;
            })) {
            ticks[0] = std::max(ticks[0], line - c0);
            ticks[1] = std::max(ticks[1], c1 - line);
        }
    }
    for (const size_t k : chain_) {
        DimensionLabel& l = labels_[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const double a0 = readsAcross_ ? box.top : box.left, a1 = a0 + (readsAcross_ ? box.height : box.width);
        const double side = (a0 + a1) / 2.0 >= double(l.line) ? 1.0 : -1.0;
        // how far the row's far edge comes back towards its own line to keep a unit clear of the
        // overall lines on its side
        constexpr double kOff = 1.0 + 2.0 * kTouch;
        double back = 0.0;
        for (const DimensionLabel& o : labels_)
            if (o.overall && ReadsAcross(o) == readsAcross_ && side * (double(o.line) - double(l.line)) >= kTouch)
                back = std::max(back, side > 0.0 ? a1 - (o.line - kOff) : o.line + kOff - a0);
        if (back > 0.0 && GapToLine(l, box) - back >= ticks[side > 0.0 ? 1 : 0] + 1.5)
            (readsAcross_ ? l.memo->top : l.memo->left) -= side * back;
    }
    if (RowServes(false))
        return true;
    for (size_t n = 0; n < chain_.size(); ++n) {
        labels_[chain_[n]].memo->left = wereAt[n].first;
        labels_[chain_[n]].memo->top = wereAt[n].second;
    }
    return false;
}

// Where one row runs past the chain's ends, every other number takes the row across the line;
// where the first row does not serve, all do. Each row then spreads along the line.
void ChainSpread::SpreadRows(bool firstServes, bool otherServes, double begin, double end)
{
    std::vector<size_t> rows[2];
    rows[0] = chain_;
    if (otherServes) {
        rows[0].clear();
        for (size_t n = 0; n < chain_.size(); ++n)
            rows[firstServes ? n % 2 : 1].push_back(chain_[n]);
        for (const size_t k : rows[1]) {
            DimensionLabel& l = labels_[k];
            const double across = AcrossShift(l);
            (readsAcross_ ? l.memo->top : l.memo->left) += across;
            l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
        }
    }
    for (const std::vector<size_t>& row : rows) {
        if (row.empty())
            continue;
        MoveAlong(labels_, row, SpreadAlong(labels_, row, begin, end));
        for (const size_t k : row)
            labels_[k].spread = true;
    }
    // the pins' one row, whose numbers keep to their side, where its leaders do not read, takes a
    // run of them in a second row there
    if (pins_ && !otherServes && !SpreadLeadersRead(labels_, chain_))
        SpreadInTwoRows(labels_, chain_, begin, end, others_, texts_, lines_);
}

void ChainSpread::Spread(const std::vector<std::pair<double, double>>& firstPlaces)
{
    // back to the first row, each over the middle of its segment
    for (const size_t k : chain_) {
        labels_[k].memo->left = firstPlaces[k].first;
        labels_[k].memo->top = firstPlaces[k].second;
    }
    chainFrom_ = labels_[chain_.front()].from;
    chainTo_ = labels_[chain_.back()].to;
    for (const size_t k : chain_) {
        chainFrom_ = std::min(chainFrom_, double(labels_[k].from));
        chainTo_ = std::max(chainTo_, double(labels_[k].to));
    }
    // A height chain's numbers go no further than its foot, below which the length chains run:
    // they spread past its top (on the turned drawing, as a last resort, past its foot too, as far
    // as its rows are free). The pins' chain's go no further than the panel's start, above which
    // the height chains end: they spread past its far end (the top of the turned drawing).
    double begin = pastEnds_ || beside_ || !readsAcross_ ? -kNone : chainFrom_;
    double end = (beside_ || !readsAcross_) && !pastEnds_ ? chainTo_ : kNone;
    const std::vector<double> starts = SpreadAlong(labels_, chain_, begin, end);
    bool over = false;
    for (size_t n = 0; n < chain_.size(); ++n) {
        const ReportRect box = MemoTextBox(*labels_[chain_[n]].memo);
        over |= starts[n] < chainFrom_ - kTouch || starts[n] + (readsAcross_ ? box.width : box.height) > chainTo_ + kTouch;
    }
    ClearOfTheTicks();
    if ((pins_ || pastEnds_) && !lines_.empty())
        RowAsFarAsFree(begin, end);
    bool firstServes = RowServes(false);
    const bool otherServes = (over || !firstServes) && RowServes(true);
    if (!firstServes && !otherServes && beside_ && !lines_.empty())
        firstServes = KeepBetweenTheOverallLines();
    SpreadRows(firstServes, otherServes, begin, end);
}

}  // namespace

void SpreadCrowdedChains(std::vector<DimensionLabel>& labels, const std::vector<std::pair<double, double>>& firstPlaces,
                         double tickReach, const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                         const std::vector<ReportRect>& lines)
{
    for (std::vector<size_t> chain : ChainsOf(labels)) {
        const bool readsAcross = ReadsAcross(labels[chain.front()]);
        // the height chains beside the panel, where the room along them runs past their tops, and
        // the pins' chain; below the panel the fixings' dimensions stand
        const bool beside = std::all_of(chain.begin(), chain.end(), [&](size_t k) { return labels[k].bothSides; });
        const bool pins = std::all_of(chain.begin(), chain.end(), [&](size_t k) { return labels[k].farSideOnly; });
        const bool pastEnds =
            std::all_of(chain.begin(), chain.end(), [&](size_t k) { return labels[k].spreadsPastEnds; });
        if (chain.size() < 2 || !(beside || pins || pastEnds))
            continue;
        // (one that spreads past its ends does so as a last resort, once its rows did not read)
        if (!pastEnds && !ChainIsCrowded(labels, chain, readsAcross) &&
            !(pins && SecondRowUntied(labels, chain, readsAcross, texts, lines)))
            continue;
        ChainSpread(labels, std::move(chain), tickReach, others, texts, lines, beside, pins, pastEnds).Spread(firstPlaces);
    }
}

}  // namespace labels
