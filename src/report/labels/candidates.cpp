/*
 * Lays a grid of possible places around a label's starting box, with rows at growing distances
 * across a line and whole-unit steps along it, and records which of them obstacles block. The
 * constructor fixes rows, costs and limits; Block then marks the cells, and At turns a step and a
 * row back into a rectangle. AddBlockedByMoved reads those marks, so it belongs after the Block
 * calls. A place costs its row's cost plus one for each step along the line. OffsetsByDistance
 * stands apart: a shared list of small shifts, nearest first.
 */
#include "report/labels/candidates.h"

#include <algorithm>
#include <cmath>

#include "report/labels/geometry.h"

namespace labels {

CandidateGrid::CandidateGrid(const ReportRect& start, bool readsAcross, double length, double row, double side, double widen,
                             double backTo, double reach, bool farSideOnly,
                             const std::function<bool(double)>& passesAnOverallLine)
    : start_(start), readsAcross_(readsAcross), length_(length), row_(row), side_(side), widen_(widen), backTo_(backTo),
      farSideOnly_(farSideOnly)
{
    // (looking further off, the rows stand as much further apart)
    constexpr double kNudge = 0.5;
    // Rows on the label's own side come first, those on the other side after them from index
    // acrossFrom_ on. InTheFirstReach gets the distance back as across * side, which needs a side
    // of 1 or -1.
    for (const double way : {side, -side}) {
        if (way != side)
            acrossFrom_ = rows_.size();
        // The other side starts half a step out, since distance 0 is already a row. The 1e-9 keeps
        // the last row when the summed steps end a hair over the limit.
        for (double off = way == side ? 0.0 : kNudge * widen; off <= (way == side ? 6.0 * widen * row : backTo) + 1e-9;
             off += kNudge * widen) {
            const double across = way * off;
            if (passesAnOverallLine(across))
                continue;
            // Distance costs three times as much on the other side: 1.5 units off cost 3 on the
            // own side and 9 there.
            rows_.push_back({across, int(std::lround((way == side ? 2.0 : 6.0) * off))});
        }
    }
    // A reach of 12.7 gives 12 steps each way and 25 cells a row; step t lies in cell t + steps_,
    // so -12 is cell 0.
    steps_ = int(std::floor(reach));
    width_ = size_t(2 * steps_ + 1);
    blocked_.assign(rows_.size() * width_, 0);
    byAcross_.resize(rows_.size());
    for (size_t k = 0; k < rows_.size(); ++k)
        byAcross_[k] = k;
    // Rows were added outwards on one side and then the other, so they are not in order across.
    // Block searches the sorted copy by halves and finds the row again through byAcross_.
    std::sort(byAcross_.begin(), byAcross_.end(), [&](size_t a, size_t b) { return rows_[a].across < rows_[b].across; });
    acrossInOrder_.resize(rows_.size());
    for (size_t k = 0; k < rows_.size(); ++k)
        acrossInOrder_[k] = rows_[byAcross_[k]].across;
    rowStarts_.resize(rows_.size());
    for (size_t k = 0; k < rows_.size(); ++k) {
        const ReportRect r0 = At(0, k);
        rowStarts_[k] = readsAcross_ ? r0.top : r0.left;
    }
    for (const Row& r : rows_)
        mostCost_ = std::max(mostCost_, r.cost + steps_);
    // The limits of the search before widening: the rows and steps went further out by widen,
    // these do not.
    firstSteps_ = int(std::floor(reach / widen));
    firstOff_ = 6.0 * row;
    firstBack_ = farSideOnly ? backTo : firstOff_;
}

// Marks the places whose box would come nearer than keep to the obstacle: 1 for a fixed one, 2 for
// one that could itself be moved. A gap short by up to kSure is let pass.
void CandidateGrid::Block(double lo, double hi, double acrossLo, double acrossHi, double keep, bool movable)
{
    constexpr double kSure = 0.05;
    // where the row's box reaches the obstacle's span across, with a little to spare
    const double at = readsAcross_ ? start_.top : start_.left;
    // The search takes in slightly too many rows; the exact test in the loop decides.
    const auto first = std::upper_bound(acrossInOrder_.begin(), acrossInOrder_.end(), acrossLo - at - row_ - keep - 1e-6);
    const auto last = std::lower_bound(first, acrossInOrder_.end(), acrossHi - at + keep + 1e-6);
    // the places along the line it blocks, the same in every row it reaches
    const double b0 = readsAcross_ ? start_.left : start_.top, b1 = b0 + length_;
    // For a box from 100 to 130, an obstacle from 140 to 150 and keep 2, from is floor(8.05) + 1 =
    // 9: step 8 ends at 138 and leaves just the gap, step 9 does not.
    const int from = std::max(-steps_, int(std::floor(lo - b1 - keep + kSure)) + 1);
    const int to = std::min(steps_, int(std::ceil(hi - b0 + keep - kSure)) - 1);
    if (from > to)
        return;
    for (auto i = first; i != last; ++i) {
        const size_t k = byAcross_[size_t(i - acrossInOrder_.begin())];
        const double a0 = rowStarts_[k], a1 = a0 + row_;
        if (!(a0 - keep + kSure < acrossHi && acrossLo < a1 + keep - kSure))
            continue;
        char* const cells = blocked_.data() + k * width_ + size_t(from + steps_);
        if (!movable) {
            std::fill(cells, cells + (to - from + 1), char(1));
            continue;
        }
        // A 2 goes only into a free cell and a 1 overwrites everything, so the order of the Block
        // calls does not matter.
        for (int t = 0; t <= to - from; ++t)
            cells[t] = cells[t] == 0 ? char(2) : cells[t];
    }
}

// k counts the rows as they were added, not in their order across.
ReportRect CandidateGrid::At(int t, size_t k) const
{
    ReportRect r = start_;
    (readsAcross_ ? r.left : r.top) += double(t);
    (readsAcross_ ? r.top : r.left) += rows_[k].across;
    return r;
}

bool CandidateGrid::InTheFirstReach(int t, double across) const
{
    const double off = across * side_;
    return std::abs(t) <= firstSteps_ && (off >= 0.0 ? off <= firstOff_ + 1e-9 : -off <= firstBack_ + 1e-9);
}

// Moves by whole units, keeping the fraction of at: from 10.3 towards 14.0 it gives 13.3 down and
// 14.3 otherwise. kTouch lets a distance that is almost whole count as whole.
double CandidateGrid::StepTo(double at, double place, bool down)
{
    const double steps = place - at;
    return at + (down ? std::floor(steps + kTouch) : std::ceil(steps - kTouch));
}

// These places are free of fixed obstacles. They come row by row, not sorted by cost.
void CandidateGrid::AddBlockedByMoved(Places& out) const
{
    for (size_t k = 0; k < rows_.size(); ++k)
        for (int t = -steps_; t <= steps_; ++t)
            if (blocked_[k * width_ + size_t(t + steps_)] == 2)
                out.push_back({rows_[k].cost + std::abs(t), At(t, k)});
}

const std::vector<std::pair<int, int>>& OffsetsByDistance()
{
    static const std::vector<std::pair<int, int>> offsets = [] {
        std::vector<std::pair<int, int>> all;
        const int r = kFarthestOffset;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx)
                if (dx * dx + dy * dy <= r * r)
                    all.push_back({dx, dy});
        // Squared distances avoid the root. At equal distance the smaller vertical shift wins, and
        // the stable sort keeps the scan order for the rest: (-1, 0), (1, 0), then (0, -1).
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            const int da = a.first * a.first + a.second * a.second, db = b.first * b.first + b.second * b.second;
            return da != db ? da < db : std::abs(a.second) < std::abs(b.second);
        });
        return all;
    }();
    return offsets;
}

}  // namespace labels
