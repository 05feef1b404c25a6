#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/report_kit.h"
#include "report/labels/label_pass.h"

// The candidate places of a label about where it stands, each with its cost, a whole number: rows
// off its line by half units (on its side first, each half unit off costing one; across its line
// last, each half unit costing three), and in each row whole units along its line either way, each
// unit costing one more. Rows that reach past an overall line are no candidates. Obstacles that
// certainly block a place (a straight line along a page axis, another text) mark it at once, row
// by row; the others are weighed place by place, in the order of cost: cost by cost, the rows in
// their order, along the line the nearer side first, then the other; the place on the spot once.

namespace labels {

class CandidateGrid
{
public:
    struct Row
    {
        double across;
        int cost;
    };

    // The label stands at `start` and reads along its line of text where `readsAcross`; `side` is
    // the side of its line it stands on; `backTo`: how far across its line it may come back (one
    // that keeps to its side: no nearer than it first stood); `reach`: how far along it looks;
    // `passesAnOverallLine(across)`: whether a row that far across stands on or past one.
    CandidateGrid(const ReportRect& start, bool readsAcross, double length, double row, double side, double widen,
                  double backTo, double reach, bool farSideOnly, const std::function<bool(double)>& passesAnOverallLine);

    // Marks the places that an obstacle from lo to hi along the label's line and from acrossLo to
    // acrossHi across it certainly blocks, with `keep` to spare (as blocked only by what this pass
    // moved, where `movable`).
    void Block(double lo, double hi, double acrossLo, double acrossHi, double keep, bool movable);

    // The place `t` units along in row k.
    ReportRect At(int t, size_t k) const;
    size_t RowCount() const { return rows_.size(); }
    const Row& RowAt(size_t k) const { return rows_[k]; }
    int Steps() const { return steps_; }

    // Where along its line a label that stands at `at` comes to stand when it steps whole units,
    // as the search steps it, to `place` or just past it: down to it (`down`) or up to it. A room
    // narrower than a unit more than the number holds no step.
    static double StepTo(double at, double place, bool down);
    // The steps along a label's line up to `most` units, in the order the search weighs them: the
    // spot, then one unit on and one back, two on and two back, ...; `weigh(t)` returns whether
    // the place t units along is the one.
    template <class Weigh>
    static bool StepsAlong(int most, Weigh&& weigh);
    static int WaysAlong(int u) { return u == 0 ? 1 : 2; }
    static int StepAlong(int u, int way) { return way == 0 ? u : -u; }

    enum class Stop { Exhausted, Found, OverBudget };
    // Weighs the places not marked blocked in the order of their cost: `weigh(cost, k, t)` returns
    // whether the place `t` along in row k is the one. Looking further (widen > 1), where its
    // leader may run to the very end of its segment, it weighs the places of the reach it first
    // looked in again, as they may be tied so, and then the places beyond that reach, the nearest
    // first, as far as a thousand of them: a label with no clear place would weigh every place of
    // the wider reach. (Weighed in one order of cost, the thousand nearest were all of them places
    // it had looked at first, mostly far along its line: a number among an anchor's stirrups, or
    // set past a segment shorter than itself on the next one's end mark, stayed where it stood.)
    template <class Weigh>
    Stop InCostOrder(Weigh&& weigh) const;

    // The places that only what this pass moved blocks for certain, with their costs.
    void AddBlockedByMoved(Places& out) const;

private:
    bool InTheFirstReach(int t, double across) const;

    const ReportRect start_;
    const bool readsAcross_;
    const double length_, row_, side_, widen_, backTo_;
    const bool farSideOnly_;
    std::vector<Row> rows_;
    // the rows across the line start here; on either side their costs grow row by row
    size_t acrossFrom_ = 0;
    int steps_ = 0;
    size_t width_ = 0;
    // each place: 0 to weigh, 1 blocked, 2 blocked only by what this pass moved
    std::vector<char> blocked_;
    // the rows in the order of their distance across, where those an obstacle reaches are found at once
    std::vector<size_t> byAcross_;
    std::vector<double> acrossInOrder_;
    // where each row's box starts across
    std::vector<double> rowStarts_;
    int mostCost_ = -1;
    // the reach it first looked in (see InCostOrder)
    int firstSteps_ = 0;
    double firstOff_ = 0.0, firstBack_ = 0.0;
};

template <class Weigh>
CandidateGrid::Stop CandidateGrid::InCostOrder(Weigh&& weigh) const
{
    constexpr size_t kFurtherPlaces = 1000;
    const size_t budget = widen_ > 1.0 ? kFurtherPlaces : std::numeric_limits<size_t>::max();
    size_t tried = 0;
    for (const bool further : {false, true}) {
        if (further && widen_ <= 1.0)
            break;
        for (int cost = 0; cost <= mostCost_; ++cost) {
            // the rows whose places along the line cost this much, in their order
            const size_t sideEnds[2][2] = {{0, acrossFrom_}, {acrossFrom_, rows_.size()}};
            std::pair<size_t, size_t> ofCost[2];
            for (int h = 0; h < 2; ++h) {
                const auto begin = rows_.begin() + std::ptrdiff_t(sideEnds[h][0]);
                const auto end = rows_.begin() + std::ptrdiff_t(sideEnds[h][1]);
                const auto lo = std::partition_point(begin, end, [&](const Row& r) { return r.cost < cost - steps_; });
                const auto hi = std::partition_point(lo, end, [&](const Row& r) { return r.cost <= cost; });
                ofCost[h] = {size_t(lo - rows_.begin()), size_t(hi - rows_.begin())};
            }
            for (const auto& [kFrom, kTo] : ofCost) {
                for (size_t k = kFrom; k < kTo; ++k) {
                    const int u = cost - rows_[k].cost;
                    for (int way = 0; way < WaysAlong(u); ++way) {
                        const int t = StepAlong(u, way);
                        if (blocked_[k * width_ + size_t(t + steps_)] ||
                            (widen_ > 1.0 && InTheFirstReach(t, rows_[k].across) == further))
                            continue;
                        if (further && ++tried > budget)
                            return Stop::OverBudget;
                        if (weigh(cost, k, t))
                            return Stop::Found;
                    }
                }
            }
        }
    }
    return Stop::Exhausted;
}

template <class Weigh>
bool CandidateGrid::StepsAlong(int most, Weigh&& weigh)
{
    for (int u = 0; u <= most; ++u)
        for (int way = 0; way < WaysAlong(u); ++way)
            if (weigh(StepAlong(u, way)))
                return true;
    return false;
}

// How far the whole offsets of a text's places reach at the most.
constexpr int kFarthestOffset = 60;
// The whole offsets (dx, dy) within kFarthestOffset of a place, nearest first, along x before y at
// equal distance.
const std::vector<std::pair<int, int>>& OffsetsByDistance();

// The whole offsets within `farthest` units of a place, nearest first: `weigh(dx, dy)` returns
// whether the place (dx, dy) off it is the one.
template <class Weigh>
bool OffsetsNearestFirst(int farthest, Weigh&& weigh)
{
    for (const auto& [dx, dy] : OffsetsByDistance()) {
        if (dx * dx + dy * dy > farthest * farthest)
            return false;
        if (weigh(dx, dy))
            return true;
    }
    return false;
}

// The places about a point in rings a unit apart out to `reach`, each ring from the right round,
// at least eight places a ring and about one a unit along it: `weigh(dx, dy)` returns whether the
// place (dx, dy) off the point is the one.
template <class Weigh>
bool RingsAround(double reach, Weigh&& weigh)
{
    constexpr double kStep = 1.0;
    for (double r = kStep; r <= reach; r += kStep) {
        const int count = std::max(8, int(std::ceil(2.0 * 3.141592653589793 * r / kStep)));
        for (int k = 0; k < count; ++k) {
            const double angle = 2.0 * 3.141592653589793 * double(k) / double(count);
            if (weigh(r * std::cos(angle), r * std::sin(angle)))
                return true;
        }
    }
    return false;
}

}  // namespace labels
