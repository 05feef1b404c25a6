// The one search for a label's place: where it stands, else the nearest clear candidate.

#include "report/labels/place_search.h"

#include <algorithm>

#include "report/labels/candidates.h"
#include "report/labels/clearance.h"
#include "report/labels/label_engine.h"

namespace labels {

Settled SettleLabel(LabelPass& pass, size_t index, double widen, const Places* only)
{
    const auto self = pass.TextOf(pass.labels[index].memo);
    if (self == pass.texts.end())
        return Settled::Here;
    PlaceSearch search(pass, index, self, widen);
    return search.Settle(only);
}

Settled PlaceSearch::Settle(const Places* only)
{
    // Where it stands it stays, tied to its line if SeparateDimensionLabels set it in a second row
    // or spread it off its segment; a label set beside its segment from the start needs no leader.
    const bool secondRow = OffItsFirstRow(GapToLine(l_, start_), rowGap_, row_);
    PagePoint spreadFrom, spreadTo;
    const bool spreadTied = SpreadLeader(l_, start_, spreadFrom, spreadTo);
    // (most labels stand clear where they stand, untied: known so, they need no lines gathered)
    if (!secondRow && !spreadTied && ClearWhereItStands())
        return Settled::Here;
    GatherLines();
    if (Clear(start_, secondRow, false, nullptr, spreadTied) == PlaceIs::Clear) {
        if (spreadTied)
            pass_.DrawLeader(index_, spreadFrom, spreadTo);
        else if (const Tie t = secondRow ? TieOf(start_, false) : Tie{}; t.tied)
            pass_.DrawLeader(index_, t.a, t.c);
        return Settled::Here;
    }
    if (only) {
        for (const auto& [cost, r] : *only)
            if (Clear(r, true) == PlaceIs::Clear)
                return SettleAt(r);
        return Settled::NowhereWhateverMoved;
    }
    // Further off its line or across it, but never past an overall line, nor with an edge on it,
    // where it reads as beyond it: the label stays on its chain's side of it. (A label that stands
    // astride an overall line, as the first row of a chain close to it at a small scale does, may
    // move off it to its own line's side.) That is an overall line the label stands along, or one
    // its segment lies along: a number set beside its segment past the chain's end, where the
    // overall line ends too, went down to that line's level beside its end disc, and read as the
    // overall line's.
    std::vector<const DimensionLabel*> overallAlong;
    {
        const double b0 = readsAcross_ ? start_.left : start_.top, b1 = b0 + length_;
        for (const DimensionLabel& o : pass_.labels)
            if (o.overall && ReadsAcross(o) == readsAcross_ && o.line != l_.line &&
                ((o.from < b1 && b0 < o.to) || (o.from < l_.to && l_.from < o.to)))
                overallAlong.push_back(&o);
    }
    auto passesAnOverallLine = [&](double across) {
        const ReportRect r = Moved(0.0, across);
        const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + row_;
        return std::any_of(overallAlong.begin(), overallAlong.end(), [&](const DimensionLabel* o) {
            const double beyond = double(o->line) - double(l_.line);
            return (a0 - kTouch < o->line && o->line < a1 + kTouch) || (beyond > 0.0 ? a0 >= o->line : a1 <= o->line);
        });
    };
    // (one that may not cross its line comes back towards it no nearer than it first stood)
    const double backTo = l_.farSideOnly ? std::max(0.0, GapToLine(l_, start_) - rowGap_) : 6.0 * widen_ * row_;
    CandidateGrid grid(start_, readsAcross_, length_, row_, side_, widen_, backTo, reach_, l_.farSideOnly, passesAnOverallLine);
    // Places that a straight line along a page axis or another text certainly blocks, marked row
    // by row at once (1, or 2 where only what this pass moved blocks them); the other places are
    // weighed one by one.
    for (const Near& n : near_) {
        if ((n.line->width == 0.0) == (n.line->height == 0.0))
            continue;
        const Extent e = n.bounds;
        grid.Block(readsAcross_ ? e.left : e.top, readsAcross_ ? e.right : e.bottom, readsAcross_ ? e.top : e.left,
                   readsAcross_ ? e.bottom : e.right, n.keep, n.movable);
    }
    for (const Other& o : others_) {
        const Extent e = ExtentOf(o.box);
        // a text keeps about two blanks from another along its line of text, none across
        const double c = row_ * kTextsApartRows;
        const double lo = (readsAcross_ ? e.left : e.top) - c, hi = (readsAcross_ ? e.right : e.bottom) + c;
        grid.Block(lo, hi, readsAcross_ ? e.top : e.left, readsAcross_ ? e.bottom : e.right, 0.0, o.movable);
    }
    for (const Extent* b : pinBoxesNear_)
        grid.Block(readsAcross_ ? b->left : b->top, readsAcross_ ? b->right : b->bottom, readsAcross_ ? b->top : b->left,
                   readsAcross_ ? b->bottom : b->right, Keep(Kind::Number, Kind::Box), false);
    rowLines_.assign(grid.RowCount(), {});
    rowLinesFound_.assign(grid.RowCount(), 0);
    Places blockedByMoved;
    std::optional<ReportRect> found;
    const CandidateGrid::Stop stop = grid.InCostOrder([&](int cost, size_t k, int t) {
        const ReportRect r = grid.At(t, k);
        const PlaceIs is = Clear(r, true, false, LinesOfRow(grid, k));
        if (is == PlaceIs::Clear) {
            found = r;
            return true;
        }
        if (is == PlaceIs::BlockedByMoved)
            blockedByMoved.push_back({cost, r});
        return false;
    });
    if (stop == CandidateGrid::Stop::Found)
        return SettleAt(*found);
    if (stop == CandidateGrid::Stop::OverBudget)
        return Settled::NowhereWhateverMoved;
    // and the places that only what this pass moved blocks for certain
    grid.AddBlockedByMoved(blockedByMoved);
    return NoPlace(std::move(blockedByMoved));
}

Settled PlaceSearch::SettleAt(const ReportRect& r)
{
    memo_.left += r.left - start_.left;
    memo_.top += r.top - start_.top;
    self_->second = r;
    pass_.textMoved[size_t(self_ - pass_.texts.begin())] = 1;
    if (const Tie t = TieOf(r, false); t.tied)
        pass_.DrawLeader(index_, t.a, t.c);
    return Settled::Here;
}

const PlaceSearch::RowLines* PlaceSearch::LinesOfRow(const CandidateGrid& grid, size_t k)
{
    if (!rowLinesFound_[k]) {
        rowLinesFound_[k] = 1;
        const ReportRect r = grid.At(0, k);
        const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + (readsAcross_ ? r.height : r.width);
        RowLines& row = rowLines_[k];
        for (const Near& n : near_) {
            const double lo = readsAcross_ ? n.bounds.top : n.bounds.left;
            const double hi = readsAcross_ ? n.bounds.bottom : n.bounds.right;
            if (!(hi < a0 - n.keep || a1 + n.keep < lo)) {
                row.lines.push_back(&n);
                row.mostKeep = std::max(row.mostKeep, n.keep);
            }
        }
        // (a line with a start not a number goes first, weighed by every place)
        auto start = [&](const Near* n) { return readsAcross_ ? n->bounds.left : n->bounds.top; };
        std::stable_sort(row.lines.begin(), row.lines.end(), [&](const Near* a, const Near* b) {
            const double sa = start(a), sb = start(b);
            return (sa != sa && sb == sb) || sa < sb;
        });
    }
    return &rowLines_[k];
}

// Where no candidate is clear: the nearest place that would be clear had what this pass moved
// stood where it first stood, and the labels whose places or leaders block it there (they may go
// back for it, see ExchangeBlockedPlaces); where there is none, nothing that moved helps it.
Settled PlaceSearch::NoPlace(Places blockedByMoved)
{
    std::stable_sort(blockedByMoved.begin(), blockedByMoved.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto helped = std::find_if(blockedByMoved.begin(), blockedByMoved.end(),
                                     [&](const auto& p) { return Clear(p.second, true, true) == PlaceIs::Clear; });
    if (helped == blockedByMoved.end())
        return Settled::NowhereWhateverMoved;
    // what blocks that place: the labels moved before this one and their leaders
    const ReportRect& r = helped->second;
    const Extent box = ExtentOf(r);
    const Tie helpedTie = TieOf(r, true);
    const bool tied = helpedTie.tied;
    const PagePoint a = helpedTie.a, c = helpedTie.c;
    std::vector<size_t>& blockers = pass_.blockersOf[index_];
    for (const Near& n : near_)
        if (n.movable && (LineMeets(*n.line, Grown(box, n.keep)) || (tied && !n.leaderMayCross && Cross(a, c, *n.line))))
            blockers.push_back(pass_.leaders[n.object - pass_.leadersFrom].owner);
    for (const Other& o : others_)
        if (o.movable && (Covers(r, o.box, readsAcross_, row_ * kTextsApartRows) ||
                          (tied && LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(o.box), Keep(Kind::Leader, Kind::Text))))))
            blockers.push_back(pass_.LabelOf(o.text));
    pass_.placesOf[index_] = std::move(blockedByMoved);
    return Settled::Nowhere;
}

}  // namespace labels
