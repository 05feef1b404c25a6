/*
 * Finds the least shift along a line that keeps a row of texts apart: each number begins as a pool
 * of its own at its wanted place, and pools that collide merge and settle at the mean of what
 * their numbers want. SpreadAlong reduces labels to plain intervals for SpreadItems, which knows
 * nothing of labels or reading direction. Neither moves a label; MoveAlong applies the starts,
 * which must belong to the same row in the same order.
 */
#include "report/labels/spread_along.h"

#include <algorithm>
#include <cmath>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"

namespace labels {

std::vector<double> SpreadAlong(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, double begin,
                                double end)
{
    std::vector<SpreadItem> items;
    for (const size_t k : row) {
        const DimensionLabel& l = labels[k];
        const ReportRect box = MemoTextBox(*l.memo);
        const bool readsAcross = ReadsAcross(l);
        const double length = readsAcross ? box.width : box.height;
        const double across = readsAcross ? box.height : box.width;
        // the leader runs from the number's edge that faces the line, a little off it
        const double tie = std::max(0.0, GapToLine(l, box) - Keep(Kind::Leader, Kind::Number));
        // The longest leader is the hypotenuse and the tie across the line one side, so the other
        // side is the room along it. A tie as long as the leader leaves a negative reach, which
        // puts lo above hi, and the pool falls back on its mean.
        const double reach = std::sqrt(std::max(0.0, kLongestLeader * kLongestLeader - tie * tie)) - kTouch;
        items.push_back({(l.from + l.to) / 2.0 - length / 2.0, length, across / 2.0 + 2.0 * kTouch, reach});
    }
    return SpreadItems(items, begin, end);
}

void MoveAlong(std::vector<DimensionLabel>& labels, const std::vector<size_t>& row, const std::vector<double>& starts)
{
    for (size_t n = 0; n < row.size(); ++n) {
        DimensionLabel& l = labels[row[n]];
        const ReportRect box = MemoTextBox(*l.memo);
        const bool readsAcross = ReadsAcross(l);
        (readsAcross ? l.memo->left : l.memo->top) += starts[n] - (readsAcross ? box.left : box.top);
    }
}

std::vector<double> SpreadItems(const std::vector<SpreadItem>& items, double begin, double end)
{
    struct Pool
    {
        size_t first, last;
        double sum;     // of the wanted starts less the offsets in the pool
        double lo, hi;  // the starts that keep each of its numbers within its reach
        double start() const
        {
            const double mean = sum / double(last - first + 1);
            return lo <= hi ? std::clamp(mean, lo, hi) : mean;
        }
    };
    std::vector<Pool> pools;
    std::vector<double> offset(items.size(), 0.0);
    for (size_t k = 0; k < items.size(); ++k) {
        pools.push_back({k, k, items[k].want, items[k].want - items[k].reach, items[k].want + items[k].reach});
        // A merged pool may start earlier than the one before it did, and so run into the next one
        // back.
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
                // Offsets count from the pool's first number. With lengths 10, clear 2 and wants 0
                // and 6, the second gets offset 12, the sum is 0 + (6 - 12) = -6 and the pool
                // starts at -3, so the numbers stand at -3 and 9.
                offset[n] = at;
                joined.sum += items[n].want - at;
                joined.lo = std::max(joined.lo, items[n].want - at - items[n].reach);
                joined.hi = std::min(joined.hi, items[n].want - at + items[n].reach);
                at += items[n].length;
            }
            // Read before pop_back, which destroys the pool that `last` refers to.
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
    // Running after the push from `begin`, this pass lets `end` win: a row longer than the room
    // between them keeps its gaps and sticks out before `begin`.
    for (size_t n = items.size(); n-- > 0;) {
        double last = end;
        if (n + 1 < items.size())
            last = std::min(last, starts[n + 1] - std::max(items[n].clear, items[n + 1].clear));
        starts[n] = std::min(starts[n], last - items[n].length);
    }
    return starts;
}

}  // namespace labels
