// The fixings' distances below the panel (beside it on the turned drawing) spread as one row where
// the numbers of neighbouring parts run together (see SpreadCrowdedFixingsLine).

#include "report/labels/label_engine.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/spread_along.h"

namespace labels {

namespace {

constexpr double kClear = Keep(Kind::Number, Kind::Line);
constexpr double kNone = std::numeric_limits<double>::infinity();

// What stands on the page where a group's row might reach, along and across the fixings' line,
// and how far a number keeps from it along (less than 0: a text, which a number keeps about two
// blanks from along its line of text, and none across).
struct Thing
{
    double along0, along1, across0, across1, clearAlong;
};

class FixingsLine
{
public:
    FixingsLine(const FixingsLinePage& page, std::vector<size_t> line);
    void Spread();

private:
    double Along(const ReportRect& r) const { return readsAcross_ ? r.left : r.top; }
    double LengthOf(const ReportRect& r) const { return readsAcross_ ? r.width : r.height; }
    double AcrossOf(const ReportRect& r) const { return readsAcross_ ? r.top : r.left; }
    double RowOf(const ReportRect& r) const { return readsAcross_ ? r.height : r.width; }
    double Centre(size_t k) const { return (double(all_[k].from) + double(all_[k].to)) / 2.0; }
    const ReportRect Box(size_t a) const { return MemoTextBox(*all_[line_[a]].memo); }
    bool OverSegment(size_t a, size_t b, const ReportRect& box) const;
    bool OverAnother(size_t a, const ReportRect& box) const;
    bool CrossedByALine(size_t a, const ReportRect& box) const;
    std::vector<std::pair<size_t, size_t>> Groups();
    void GatherThings();
    bool Alternates(const std::vector<size_t>& group, size_t first, double row, double side, double clear) const;
    std::vector<std::pair<double, double>> OpenStretches(size_t first, size_t last, double a0, double a1, double clear) const;
    std::vector<double> BestStarts(const std::vector<size_t>& group, const std::vector<std::pair<double, double>>& open,
                                   double clear, double edge) const;
    void SpreadGroup(size_t first, size_t last);

    const FixingsLinePage& page_;
    std::vector<DimensionLabel>& all_;
    const std::vector<size_t> line_;
    const bool readsAcross_;
    const double fixingsLine_, tickReach_;
    std::vector<char> crowded_, crossed_;
    std::vector<Thing> things_;
};

FixingsLine::FixingsLine(const FixingsLinePage& page, std::vector<size_t> line)
    : page_(page), all_(page.labels), line_(std::move(line)), readsAcross_(page.readsAcross), fixingsLine_(page.line),
      tickReach_(page.tickReach)
{
}

// Whether the number of line[a], set beside its segment within the reach of the end marks' ticks,
// stands over the segment of another number of the line, across the tick between them, and runs
// into no number there: nothing then moves it, and it reads as that segment's number with the tick
// through it. (Further off the line it crosses no tick and reads as its own; a number that runs
// into another moves with it.)
bool FixingsLine::OverSegment(size_t a, size_t b, const ReportRect& box) const
{
    const DimensionLabel& l = all_[line_[a]];
    const DimensionLabel& o = all_[line_[b]];
    const double b0 = Along(box), b1 = b0 + LengthOf(box);
    const double before = std::min({b1, double(l.from), double(o.to)}) - std::max(b0, double(o.from));
    const double after = std::min(b1, double(o.to)) - std::max({b0, double(l.to), double(o.from)});
    return b != a && std::max(before, after) > kClear;
}

bool FixingsLine::OverAnother(size_t a, const ReportRect& box) const
{
    if (GapToLine(all_[line_[a]], box) >= tickReach_ + kClear)
        return false;
    bool over = false;
    for (size_t b = 0; b < line_.size(); ++b) {
        if (b != a && Covers(box, Box(b), readsAcross_, RowOf(box) / 2.0))
            return false;
        over = over || OverSegment(a, b, box);
    }
    return over;
}

// Whether the number of line[a], set beside its segment within the reach of the end marks' ticks,
// has a line of the drawing across it, neither the line's own nor one of its ticks: a section's
// cut mark that runs down past the panel's foot into a stretch the line leaves open. Hemmed in
// there by the cut mark, its arrow, the ticks and the numbers round it, it may find no clear place
// of its own, and stay across that line; spread with the number beside it, in the row clear of the
// ticks, it may.
bool FixingsLine::CrossedByALine(size_t a, const ReportRect& box) const
{
    const DimensionLabel& l = all_[line_[a]];
    const double b0 = Along(box), b1 = b0 + LengthOf(box);
    if (!(b1 <= l.from || l.to <= b0) || GapToLine(l, box) >= tickReach_ + kClear)
        return false;
    const Extent e{box.left, box.top, box.left + box.width, box.top + box.height};
    return std::any_of(page_.objects.begin(), page_.objects.end(), [&](const ReportObject& o) {
        if (o.kind != ReportObjectKind::Line || o.lineColor == clWhite || !LineMeets(o, e))
            return false;
        const double lengthAlong = readsAcross_ ? o.width : o.height, lengthAcross = readsAcross_ ? o.height : o.width;
        const double across = readsAcross_ ? o.top : o.left;
        if (lengthAcross == 0.0 && std::fabs(across - fixingsLine_) < kTouch)
            return false;
        const double c0 = std::min(across, across + lengthAcross), c1 = std::max(across, across + lengthAcross);
        return !(lengthAlong == 0.0 && c0 <= fixingsLine_ && fixingsLine_ <= c1);
    });
}

// The groups that run together: numbers that cover each other by more than half a row, or stand
// over the segment of another, with the numbers of the segments between them, so that no two
// groups' leaders cross; and a number with a line across it, that runs into no other number, with
// the one beside it on the side it was set.
std::vector<std::pair<size_t, size_t>> FixingsLine::Groups()
{
    const size_t n = line_.size();
    std::vector<size_t> groupEnd(n);
    crossed_.assign(n, 0);
    for (size_t a = 0; a < n; ++a) {
        groupEnd[a] = a;
        const ReportRect ra = Box(a);
        for (size_t b = 0; b < n; ++b)
            if (b != a && (Covers(ra, Box(b), readsAcross_, RowOf(ra) / 2.0) || (OverSegment(a, b, ra) && OverAnother(a, ra))))
                groupEnd[std::min(a, b)] = std::max(groupEnd[std::min(a, b)], std::max(a, b));
    }
    // (the numbers that run together or stand over another's segment, without those)
    crowded_.assign(n, 0);
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b <= groupEnd[a]; ++b)
            crowded_[a] = crowded_[b] = 1;
    for (size_t a = 0; a < n; ++a) {
        const ReportRect ra = Box(a);
        if (crowded_[a] || !CrossedByALine(a, ra))
            continue;
        const bool before = Along(ra) + LengthOf(ra) <= all_[line_[a]].from;
        const size_t b = before ? a - 1 : a + 1;
        if ((before && a == 0) || b >= n || crowded_[b] || crossed_[b])
            continue;
        crossed_[a] = 1;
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
    return groups;
}

// What stands on the page: the lines, the parts' circles, the texts but the line's own numbers and
// the drawing's titles and section letters (which move clear of the numbers once these stand), the
// panel and the sections, and the edges of the drawing's room.
void FixingsLine::GatherThings()
{
    auto add = [&](double left, double top, double right, double bottom, double clearAlong) {
        things_.push_back(readsAcross_ ? Thing{left, right, top, bottom, clearAlong} : Thing{top, bottom, left, right, clearAlong});
    };
    for (const ReportObject& o : page_.objects) {
        const double left = std::min(o.left, o.left + o.width), right = std::max(o.left, o.left + o.width);
        const double top = std::min(o.top, o.top + o.height), bottom = std::max(o.top, o.top + o.height);
        if (o.kind == ReportObjectKind::Line && o.lineColor != clWhite) {
            add(left, top, right, bottom, kClear);
        } else if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.fillColor != clLime &&
                   o.lineColor != clWhite && !page_.isEndDisc(o)) {
            add(left, top, right, bottom, kClear);
        } else if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty() &&
                   std::none_of(line_.begin(), line_.end(), [&](size_t k) { return all_[k].memo == &o; }) &&
                   std::find(page_.titles.begin(), page_.titles.end(), &o) == page_.titles.end()) {
            const ReportRect r = MemoTextBox(o);
            add(r.left, r.top, r.left + r.width, r.top + r.height, -1.0);
        }
    }
    for (const PageBox& b : {page_.boxes.Panel, page_.boxes.Sections[0], page_.boxes.Sections[1]})
        if (b.right > b.left)
            add(b.left, b.top, b.right, b.bottom, 0.0);
    const PageBox& room = page_.room;
    const double far = 1e6;
    add(room.left - far, -far, room.left, far, 0.0);
    add(room.right, -far, room.right + far, far, 0.0);
    add(-far, room.top - far, far, room.top, 0.0);
    add(-far, room.bottom, far, room.bottom + far, 0.0);
}

// Where each number that runs into one before it finds room in the row across the line, as far
// from it as the end marks' ticks and end discs reach there, the numbers alternate and the label
// pass sets them so: nothing spreads.
bool FixingsLine::Alternates(const std::vector<size_t>& group, size_t first, double row, double side, double clear) const
{
    const double gapAcross = std::max(0.5 * tickReach_, 1.5) + 1.5;
    const double c0 = side > 0.0 ? fixingsLine_ - gapAcross - row : fixingsLine_ + gapAcross, c1 = c0 + row;
    std::vector<ReportRect> firstRow, acrossRow;
    for (size_t q = 0; q < group.size(); ++q) {
        const DimensionLabel& l = all_[group[q]];
        const ReportRect box = MemoTextBox(*l.memo);
        // one that stands on another's tick, and runs into no number, the label pass leaves there;
        // one with a line across it finds no place there
        if (OverAnother(first + q, box) || crossed_[first + q])
            return false;
        auto covers = [&](const ReportRect& r) { return Covers(box, r, readsAcross_, row / 2.0); };
        if (std::none_of(firstRow.begin(), firstRow.end(), covers)) {
            firstRow.push_back(box);
            continue;
        }
        ReportRect across = box;
        (readsAcross_ ? across.top : across.left) = c0;
        const double b0 = Along(across), b1 = b0 + LengthOf(across);
        const bool clearThere = std::none_of(things_.begin(), things_.end(), [&](const Thing& t) {
            const double c = t.clearAlong < 0.0 ? 0.0 : t.clearAlong, a = t.clearAlong < 0.0 ? clear : c;
            return t.across0 < c1 + c && c0 - c < t.across1 && t.along0 - a < b1 && b0 < t.along1 + a;
        });
        auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, across); };
        if (!clearThere || std::any_of(all_.begin(), all_.end(), nearer) ||
            std::any_of(acrossRow.begin(), acrossRow.end(),
                        [&](const ReportRect& r) { return Covers(across, r, readsAcross_, row / 2.0); }))
            return false;
        acrossRow.push_back(across);
    }
    return true;
}

// The stretches along the line of the row from a0 to a1 across where nothing stands: what stands
// on the page, and the numbers of the line but the group's [first, last], that stay where they
// stand or were spread before.
std::vector<std::pair<double, double>> FixingsLine::OpenStretches(size_t first, size_t last, double a0, double a1,
                                                                 double clear) const
{
    std::vector<std::pair<double, double>> blocked;
    for (const Thing& t : things_) {
        const double c = t.clearAlong < 0.0 ? 0.0 : t.clearAlong;
        if (t.across0 < a1 + c && a0 - c < t.across1)
            blocked.push_back({t.along0 - (t.clearAlong < 0.0 ? clear : c), t.along1 + (t.clearAlong < 0.0 ? clear : c)});
    }
    for (size_t j = 0; j < line_.size(); ++j) {
        if (j >= first && j <= last)
            continue;
        const ReportRect r = Box(j);
        if (AcrossOf(r) < a1 && a0 < AcrossOf(r) + RowOf(r))
            blocked.push_back({Along(r) - clear, Along(r) + LengthOf(r) + clear});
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
    return open;
}

// Each number of the group in order takes a stretch at or after the one before's (of those where a
// number tied within a leader's reach of its segment may stand); of the ways that hold every
// number within its stretch and tie each within a leader's reach from `edge` across, the one that
// moves them least. None where there is none, or where a crowd is too large to weigh.
std::vector<double> FixingsLine::BestStarts(const std::vector<size_t>& group, const std::vector<std::pair<double, double>>& open,
                                            double clear, double edge) const
{
    std::vector<SpreadItem> items;
    double from = kNone, to = -kNone, longest = 0.0;
    for (const size_t k : group) {
        const double length = LengthOf(MemoTextBox(*all_[k].memo));
        items.push_back({Centre(k) - length / 2.0, length, clear});
        from = std::min(from, double(all_[k].from));
        to = std::max(to, double(all_[k].to));
        longest = std::max(longest, length);
    }
    const double reach = kLongestLeader + longest;
    std::vector<std::pair<double, double>> near;
    for (const auto& [f0, f1] : open)
        if (f1 > from - reach && f0 < to + reach)
            near.push_back({std::max(f0, from - reach), std::min(f1, to + reach)});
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
                const DimensionLabel& l = all_[group[a + q]];
                const double middle = start + part[q].length / 2.0;
                const double target = l.from <= middle && middle <= l.to ? middle : Centre(group[a + q]);
                if (std::hypot(target - middle, edge - fixingsLine_) > kLongestLeader)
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
    // (the ways to weigh: each number in order with its stretch)
    double ways = 1.0;
    for (size_t k = 1; k <= items.size(); ++k)
        ways = ways * double(near.size() + k - 1) / double(k);
    if (near.empty() || ways > 20000.0)
        return {};
    choose(0, 0);
    return best;
}

void FixingsLine::SpreadGroup(size_t first, size_t last)
{
    const std::vector<size_t> group(line_.begin() + std::ptrdiff_t(first), line_.begin() + std::ptrdiff_t(last) + 1);
    const ReportRect box0 = MemoTextBox(*all_[group.front()].memo);
    const double row = RowOf(box0), side = SideOf(all_[group.front()], box0);
    const double clear = row / 2.0 + 2.0 * kTouch;
    if (std::any_of(group.begin(), group.end(), [&](size_t k) {
            const ReportRect r = MemoTextBox(*all_[k].memo);
            return SideOf(all_[k], r) != side || std::fabs(RowOf(r) - row) > kTouch;
        }))
        return;
    if (Alternates(group, first, row, side, clear))
        return;
    // the row just clear of the ticks, on the numbers' side of the line
    const double gap = std::max(GapToLine(all_[group.front()], box0), tickReach_ + 1.5);
    const double a0 = side > 0.0 ? fixingsLine_ + gap : fixingsLine_ - gap - row, a1 = a0 + row;
    const std::vector<double> best = BestStarts(group, OpenStretches(first, last, a0, a1, clear), clear,
                                                side > 0.0 ? a0 - 1.5 : a1 + 1.5);
    if (best.empty())
        return;
    // A pair that only the line across a number made keeps the other number over its own segment
    // and near enough its line to need no leader: where it would have to move further, the number
    // with the line across it is left to the label pass as it stood, which finds it a place where
    // there is one.
    for (size_t q = 0; q < group.size(); ++q) {
        const DimensionLabel& l = all_[group[q]];
        const double middle = best[q] + LengthOf(MemoTextBox(*l.memo)) / 2.0;
        if (!crowded_[first + q] && !crossed_[first + q] && (middle < l.from || l.to < middle || gap > row + 0.5))
            return;
    }
    for (size_t q = 0; q < group.size(); ++q) {
        DimensionLabel& l = all_[group[q]];
        const ReportRect r = MemoTextBox(*l.memo);
        const double alongShift = best[q] - Along(r), acrossShift = a0 - AcrossOf(r);
        (readsAcross_ ? l.memo->left : l.memo->top) += alongShift;
        (readsAcross_ ? l.memo->top : l.memo->left) += acrossShift;
        l.rowGap = static_cast<float>(GapToLine(l, MemoTextBox(*l.memo)));
        l.spread = true;
    }
}

void FixingsLine::Spread()
{
    const std::vector<std::pair<size_t, size_t>> groups = Groups();
    if (groups.empty())
        return;
    GatherThings();
    for (const auto& [first, last] : groups)
        SpreadGroup(first, last);
}

}  // namespace

void SpreadCrowdedFixingsLine(const FixingsLinePage& page)
{
    std::vector<DimensionLabel>& all = page.labels;
    std::vector<size_t> line;
    for (size_t k = 0; k < all.size(); ++k)
        if (ReadsAcross(all[k]) == page.readsAcross && std::fabs(all[k].line - page.line) < kTouch)
            line.push_back(k);
    if (line.size() < 2)
        return;
    auto centre = [&](size_t k) { return (double(all[k].from) + double(all[k].to)) / 2.0; };
    std::stable_sort(line.begin(), line.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
    FixingsLine(page, std::move(line)).Spread();
}

}  // namespace labels
