#include "report/labels/spread_two_rows.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/label_engine.h"
#include "report/labels/spread_along.h"

namespace labels {

namespace {

constexpr double kLeaderClear = Keep(Kind::Leader, Kind::Text);

struct Tie
{
    bool tied = false;
    PagePoint a, c;
};

// The leader a spread number at `box` is drawn with (see SpreadLeader).
Tie TieOf(const DimensionLabel& l, const ReportRect& box)
{
    DimensionLabel spread = l;
    spread.spread = true;
    Tie t;
    t.tied = SpreadLeader(spread, box, t.a, t.c);
    return t;
}

ReportObject LineOf(const Tie& t)
{
    ReportObject line;
    line.kind = ReportObjectKind::Line;
    line.left = t.a.x;
    line.top = t.a.y;
    line.width = double(t.c.x) - t.a.x;
    line.height = double(t.c.y) - t.a.y;
    return line;
}

// The numbers of one row of a chain tried in two rows, a run of them in the second.
class TwoRows
{
public:
    TwoRows(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin, double end,
            const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
            const std::vector<ReportRect>& lines);
    bool Spread();

private:
    bool Set(size_t first, size_t last);
    void Restore();
    bool SecondRowFree(size_t first, size_t last) const;
    std::optional<std::pair<double, double>> RoomOfTheLeaders(size_t first, size_t last) const;
    bool FirstRowApart() const;
    double LongestLeader() const;

    std::vector<DimensionLabel>& labels_;
    const std::vector<size_t>& row_;
    const double begin_, end_;
    const std::vector<DimensionLabel>& others_;
    const std::vector<ReportRect>& texts_;
    const std::vector<ReportRect>& lines_;
    const bool readsAcross_;
    std::vector<std::pair<double, double>> wereAt_;
    std::vector<bool> second_;
};

TwoRows::TwoRows(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin, double end,
                 const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                 const std::vector<ReportRect>& lines)
    : labels_(labels), row_(row), begin_(begin), end_(end), others_(others), texts_(texts), lines_(lines),
      readsAcross_(ReadsAcross(labels[row.front()])), second_(row.size(), false)
{
    for (const size_t k : row_)
        wereAt_.push_back({labels_[k].memo->left, labels_[k].memo->top});
}

void TwoRows::Restore()
{
    for (size_t n = 0; n < row_.size(); ++n) {
        labels_[row_[n]].memo->left = wereAt_[n].first;
        labels_[row_[n]].memo->top = wereAt_[n].second;
        second_[n] = false;
    }
}

// The second row stands clear of the page's other texts and lines, and each of its numbers nearer
// its own line than any other: beyond, it would read as the next chain's.
bool TwoRows::SecondRowFree(size_t first, size_t last) const
{
    constexpr double kLineClear = Keep(Kind::Number, Kind::Line);
    for (size_t n = first; n <= last; ++n) {
        const DimensionLabel& l = labels_[row_[n]];
        const ReportRect box = MemoTextBox(*l.memo);
        const double row = readsAcross_ ? box.height : box.width;
        auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, box); };
        if (std::any_of(labels_.begin(), labels_.end(), nearer) || std::any_of(others_.begin(), others_.end(), nearer) ||
            std::any_of(texts_.begin(), texts_.end(), [&](const ReportRect& t) { return Covers(box, t, readsAcross_, row / 2.0); }) ||
            std::any_of(lines_.begin(), lines_.end(), [&](const ReportRect& t) { return Covers(box, t, readsAcross_, kLineClear); }))
            return false;
    }
    return true;
}

// Where along the line the leaders of the second row's numbers pass through the first row, a
// leader's clearance off either side of it; none where the first row is empty.
std::optional<std::pair<double, double>> TwoRows::RoomOfTheLeaders(size_t first, size_t last) const
{
    double a0 = std::numeric_limits<double>::infinity(), a1 = -a0;
    for (size_t n = 0; n < row_.size(); ++n) {
        if (second_[n])
            continue;
        const ReportRect box = MemoTextBox(*labels_[row_[n]].memo);
        a0 = std::min(a0, (readsAcross_ ? box.top : box.left) - kLeaderClear);
        a1 = std::max(a1, (readsAcross_ ? box.top + box.height : box.left + box.width) + kLeaderClear);
    }
    if (a0 > a1)
        return std::nullopt;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (size_t n = first; n <= last; ++n) {
        const DimensionLabel& l = labels_[row_[n]];
        const Tie t = TieOf(l, MemoTextBox(*l.memo));
        const double mid = (double(l.from) + l.to) / 2.0;
        if (!t.tied) {
            lo = std::min(lo, mid);
            hi = std::max(hi, mid);
            continue;
        }
        const double along0 = readsAcross_ ? t.a.x : t.a.y, along1 = readsAcross_ ? t.c.x : t.c.y;
        const double across0 = readsAcross_ ? t.a.y : t.a.x, across1 = readsAcross_ ? t.c.y : t.c.x;
        for (const double across : {a0, a1}) {
            const double f = across1 != across0 ? std::clamp((across - across0) / (across1 - across0), 0.0, 1.0) : 1.0;
            const double at = along0 + f * (along1 - along0);
            lo = std::min(lo, at);
            hi = std::max(hi, at);
        }
    }
    return std::make_pair(lo - kLeaderClear - kTouch, hi + kLeaderClear + kTouch);
}

// The first row's numbers, spread either side of the room of the second row's leaders, still read
// apart and stand within the row's room, as they do spread along the row where it has room for
// them.
bool TwoRows::FirstRowApart() const
{
    std::optional<ReportRect> before;
    for (size_t n = 0; n < row_.size(); ++n) {
        if (second_[n])
            continue;
        const ReportRect box = MemoTextBox(*labels_[row_[n]].memo);
        const double row = readsAcross_ ? box.height : box.width;
        const double b0 = readsAcross_ ? box.left : box.top, b1 = b0 + (readsAcross_ ? box.width : box.height);
        if ((before && Covers(box, *before, readsAcross_, row / 2.0)) || b0 < begin_ - kTouch || b1 > end_ + kTouch)
            return false;
        before = box;
    }
    return true;
}

double TwoRows::LongestLeader() const
{
    double longest = 0.0;
    for (const size_t k : row_) {
        const Tie t = TieOf(labels_[k], MemoTextBox(*labels_[k].memo));
        if (t.tied)
            longest = std::max(longest, std::hypot(double(t.c.x) - t.a.x, double(t.c.y) - t.a.y));
    }
    return longest;
}

// Numbers first to last of the row in the second row, one row and the space between rows
// further off than the first, spread along there; the others spread either side of the room
// their leaders take through the first row. Returns whether the row reads so.
bool TwoRows::Set(size_t first, size_t last)
{
    Restore();
    std::vector<size_t> run, before, after;
    for (size_t n = 0; n < row_.size(); ++n)
        (n < first ? before : n > last ? after : run).push_back(row_[n]);
    for (size_t n = first; n <= last; ++n) {
        DimensionLabel& l = labels_[row_[n]];
        const ReportRect box = MemoTextBox(*l.memo);
        const double row = readsAcross_ ? box.height : box.width;
        (readsAcross_ ? l.memo->top : l.memo->left) += SideOf(l, box) * (row + kRowSpace);
        second_[n] = true;
    }
    MoveAlong(labels_, run, SpreadAlong(labels_, run, begin_, end_));
    if (!SecondRowFree(first, last))
        return false;
    if (const std::optional<std::pair<double, double>> room = RoomOfTheLeaders(first, last)) {
        MoveAlong(labels_, before, SpreadAlong(labels_, before, begin_, room->first));
        MoveAlong(labels_, after, SpreadAlong(labels_, after, room->second, end_));
    }
    return FirstRowApart() && SpreadLeadersRead(labels_, row_);
}

// The fewest numbers in the second row that make the row read, those whose leaders are the
// shortest where more runs of as many do.
bool TwoRows::Spread()
{
    std::optional<std::pair<size_t, size_t>> best;
    double shortest = kLongestLeader;
    for (size_t length = 1; length <= row_.size() && !best; ++length)
        for (size_t first = 0; first + length <= row_.size(); ++first) {
            if (!Set(first, first + length - 1))
                continue;
            const double longest = LongestLeader();
            if (longest < shortest) {
                best = {first, first + length - 1};
                shortest = longest;
            }
        }
    if (!best) {
        Restore();
        return false;
    }
    Set(best->first, best->second);
    return true;
}

}  // namespace

bool SpreadLeadersRead(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& row)
{
    constexpr double kMerge = Keep(Kind::Leader, Kind::Leader);
    std::vector<ReportRect> boxes;
    std::vector<Tie> ties;
    for (const size_t k : row) {
        boxes.push_back(MemoTextBox(*labels[k].memo));
        ties.push_back(TieOf(labels[k], boxes.back()));
    }
    for (size_t n = 0; n < row.size(); ++n) {
        const Tie& t = ties[n];
        if (!t.tied)
            continue;
        const double dx = double(t.c.x) - t.a.x, dy = double(t.c.y) - t.a.y;
        if (HypotAbove(dx, dy, kLongestLeader))
            return false;
        for (size_t m = 0; m < row.size(); ++m) {
            if (m != n && LineMeets(t.a.x, t.a.y, dx, dy, Grown(ExtentOf(boxes[m]), kLeaderClear)))
                return false;
            if (m > n && ties[m].tied &&
                (Cross(t.a, t.c, LineOf(ties[m])) || Apart(t.a, t.c, LineOf(ties[m])) < kMerge))
                return false;
        }
    }
    return true;
}

bool SpreadInTwoRows(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin, double end,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                     const std::vector<ReportRect>& lines)
{
    if (row.size() < 2)
        return false;
    return TwoRows(labels, row, begin, end, others, texts, lines).Spread();
}

}  // namespace labels
