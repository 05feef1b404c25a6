// Whether a place is clear for a label: its clearance from the lines, texts and rings about it,
// its band, and the leader that ties it there.

#include <algorithm>
#include <cmath>

#include "report/labels/clearance.h"
#include "report/labels/place_search.h"

namespace labels {

// `moving`: the label would stand off where it stood and be tied back where it needs it;
// `asAtFirst`: with what this pass moved where it first stood, and without its leaders (`ofRow`:
// the lines that reach the place's row across, where those are known); `spreadTie`: tied as a
// number spread along its chain, by the leader it is drawn with.
PlaceIs PlaceSearch::Clear(const ReportRect& r, bool moving, bool asAtFirst, const RowLines* ofRow, bool spreadTie)
{
    const Extent box = ExtentOf(r);
    bool byMoved = false;
    const size_t count = ofRow ? ofRow->lines.size() : near_.size();
    // (of a row's lines, in the order of their starts, none past this one comes near)
    const double farthest = ofRow ? (readsAcross_ ? box.right : box.bottom) + ofRow->mostKeep : 0.0;
    for (size_t i = 0; i < count; ++i) {
        const Near& n = ofRow ? *ofRow->lines[i] : near_[i];
        if (ofRow && (readsAcross_ ? n.bounds.left : n.bounds.top) > farthest)
            break;
        if (asAtFirst && n.movable)
            continue;
        const Extent k = Grown(box, n.keep);
        if (n.bounds.right < k.left || k.right < n.bounds.left || n.bounds.bottom < k.top || k.bottom < n.bounds.top)
            continue;
        if (LineMeets(*n.line, k)) {
            if (!n.movable)
                return PlaceIs::Blocked;
            byMoved = true;
        }
    }
    if (!InItsBand(r) || OwnLineCloseToAnother(box) || OnRing(box, pass_.lineClear) || OnAPinBox(box))
        return PlaceIs::Blocked;
    for (const Other& o : others_) {
        if (Covers(r, asAtFirst ? o.first : o.box, readsAcross_, row_ * kTextsApartRows)) {
            if (!o.movable || asAtFirst)
                return PlaceIs::Blocked;
            byMoved = true;
        }
    }
    if (moving || spreadTie) {
        const Tie t = TieOf(r, asAtFirst, spreadTie);
        if (t.is == PlaceIs::Blocked)
            return PlaceIs::Blocked;
        byMoved |= t.is == PlaceIs::BlockedByMoved;
    }
    return byMoved ? PlaceIs::BlockedByMoved : PlaceIs::Clear;
}

bool PlaceSearch::ReadsAsATwins(const ReportRect& r) const
{
    constexpr double kTwinReach = 8.0;
    const double b0 = readsAcross_ ? r.left : r.top, b1 = b0 + length_;
    const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + row_, mid = (a0 + a1) / 2.0;
    return std::any_of(twins_.begin(), twins_.end(), [&](const Twin& t) {
        const DimensionLabel& o = *t.label;
        const double gap = o.line < a0 ? a0 - o.line : o.line > a1 ? o.line - a1 : 0.0;
        const double across = std::fabs(o.line - mid);
        return o.from - kTwinReach < b1 && b0 < o.to + kTwinReach && gap <= FarthestUntiedGap(row_) && across <= std::fabs(l_.line - mid) &&
               across <= std::fabs(o.line - t.middle);
    });
}

// Where a number of its line may stand: in the drawing's room, out of the panel and the sections,
// on its chain's side of the overall lines, where no other line of its kind runs nearer to it than
// its own, and where it does not read as a twin's.
bool PlaceSearch::InItsBand(const ReportRect& r) const
{
    const Extent e = ExtentOf(r);
    if (ReadsAsATwins(r))
        return false;
    const PageBox& room = pass_.page.room;
    if (e.left < room.left || e.top < room.top || e.right > room.right || e.bottom > room.bottom)
        return false;
    for (const auto& [at, keep] : fences_) {
        const double b0 = readsAcross_ ? r.left : r.top, b1 = b0 + length_;
        if (keep < 0.0 ? b1 > at - kTouch : b0 < at + kTouch)
            return false;
    }
    for (const auto& [at, keep] : sideFences_) {
        const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + row_;
        if (keep < 0.0 ? a1 > at - kTouch : a0 < at + kTouch)
            return false;
    }
    for (const Extent& k : keepOut_)
        if (e.left < k.right - kTouch && k.left + kTouch < e.right && e.top < k.bottom - kTouch && k.top + kTouch < e.bottom)
            return false;
    return std::none_of(rivals_.begin(), rivals_.end(), [&](const DimensionLabel* o) { return NearerLine(l_, *o, r); });
}

// Its own line may come close only where it is the nearest solid black line along the number,
// within a unit past either end: else the number reads as the other line's, and its own runs
// into it.
bool PlaceSearch::OwnLineCloseToAnother(const Extent& box) const
{
    constexpr double kClear = Keep(Kind::Number, Kind::Line);
    const double middle = readsAcross_ ? (box.top + box.bottom) / 2.0 : (box.left + box.right) / 2.0;
    const double b0 = (readsAcross_ ? box.left : box.top) - kClear, b1 = (readsAcross_ ? box.right : box.bottom) + kClear;
    const Extent k = Grown(box, kClear);
    const bool close = std::any_of(ownNear_.begin(), ownNear_.end(), [&](const Near* n) {
        return !(n->bounds.right < k.left || k.right < n->bounds.left || n->bounds.bottom < k.top || k.bottom < n->bounds.top) &&
               LineMeets(*n->line, k);
    });
    if (!close)
        return false;
    return std::any_of(near_.begin(), near_.end(), [&](const Near& n) {
        double at = 0.0, from = 0.0, to = 0.0;
        return !n.itsOwn && n.line->lineColor == clBlack && n.line->lineStyle == ReportLineStyle::Solid &&
               Parallel(*n.line, at, from, to) && from < b1 && b0 < to && std::fabs(at - middle) < std::fabs(double(l_.line) - middle);
    });
}

bool PlaceSearch::OnRing(const Extent& box, double keep) const
{
    return std::any_of(ringsNear_.begin(), ringsNear_.end(), [&](const Ring* g) {
        const double nx = std::clamp(g->cx, box.left, box.right), ny = std::clamp(g->cy, box.top, box.bottom);
        return HypotBelow(nx - g->cx, ny - g->cy, g->r + keep);
    });
}

bool PlaceSearch::OnAPinBox(const Extent& box) const
{
    const Extent k = Grown(box, Keep(Kind::Number, Kind::Box));
    return std::any_of(pinBoxesNear_.begin(), pinBoxesNear_.end(), [&](const Extent* b) { return Overlap(k, *b); });
}

}  // namespace labels
