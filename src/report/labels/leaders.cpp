// How a label is tied to its segment where it stands off it, and whether that leader reads: short,
// clear of the number it ties, crossing no other line in black, which might be read as the one it
// points to, and no other text, ring or leader.

#include <algorithm>
#include <cmath>
#include <iterator>

#include "report/labels/clearance.h"
#include "report/labels/label_engine.h"
#include "report/labels/place_search.h"

namespace labels {

bool SpreadLeader(const DimensionLabel& l, const ReportRect& r, PagePoint& a, PagePoint& c)
{
    constexpr double kGap = Keep(Kind::Leader, Kind::Number);
    const bool readsAcross = ReadsAcross(l);
    const double length = readsAcross ? r.width : r.height, row = readsAcross ? r.height : r.width;
    const double b0 = readsAcross ? r.left : r.top, mid = b0 + length / 2.0;
    const bool over = l.from <= mid && mid <= l.to;
    // over its segment it needs none but where it stands further off than a row
    if (!l.spread || (over && !(GapToLine(l, r) > row + 0.5)))
        return false;
    const double a0 = readsAcross ? r.top : r.left;
    const double edge = l.line < a0 ? a0 - kGap : a0 + row + kGap;
    const double target = over ? mid : (l.from + l.to) / 2.0;
    a = readsAcross ? PagePoint{float(mid), float(edge)} : PagePoint{float(edge), float(mid)};
    c = readsAcross ? PagePoint{float(target), l.line} : PagePoint{l.line, float(target)};
    return true;
}

// Off its segment the label is tied to it by a short leader from its near end to a point a little
// in from the segment's near end (`inward` of that way in); none is needed over the segment. A
// label off its first row (see OffItsFirstRow) is tied to it straight across.
bool PlaceSearch::LeaderAt(const ReportRect& r, PagePoint& a, PagePoint& c, double inward) const
{
    constexpr double kGap = Keep(Kind::Leader, Kind::Number);
    const DimensionLabel& l = l_;
    const double b0 = readsAcross_ ? r.left : r.top, b1 = b0 + length_;
    if (!(b1 <= l.from || l.to <= b0)) {
        const double gap = GapToLine(l, r);
        if (!OffItsFirstRow(gap, rowGap_, row_))
            return false;
        const double along = (std::max(b0, double(l.from)) + std::min(b1, double(l.to))) / 2.0;
        const double a0 = readsAcross_ ? r.top : r.left;
        const double edge = l.line < a0 ? a0 - kGap : a0 + row_ + kGap;
        a = readsAcross_ ? PagePoint{float(along), float(edge)} : PagePoint{float(edge), float(along)};
        c = readsAcross_ ? PagePoint{float(along), l.line} : PagePoint{l.line, float(along)};
        return true;
    }
    const double end = b1 <= l.from ? b1 + kGap : b0 - kGap;
    // a point on the segment a little in from its near end
    const double inset = inward * std::min<double>((l.to - l.from) / 2.0, row_ / 2.0);
    const double near = b1 <= l.from ? l.from + inset : l.to - inset;
    const double across = readsAcross_ ? r.top + row_ / 2.0 : r.left + row_ / 2.0;
    a = readsAcross_ ? PagePoint{float(end), float(across)} : PagePoint{float(across), float(end)};
    c = readsAcross_ ? PagePoint{float(near), l.line} : PagePoint{l.line, float(near)};
    return true;
}

// Whether a leader from a to c runs through a ring that its end at the segment is not in.
bool PlaceSearch::ThroughRing(PagePoint a, PagePoint c) const
{
    const double dx = c.x - a.x, dy = c.y - a.y, length2 = dx * dx + dy * dy;
    const double left = std::min(a.x, c.x), right = std::max(a.x, c.x);
    const double top = std::min(a.y, c.y), bottom = std::max(a.y, c.y);
    return std::any_of(ringsNear_.begin(), ringsNear_.end(), [&](const Ring* g) {
        // (a ring further than its radius off the leader's box the leader cannot run through)
        if (g->cx + g->r < left || right < g->cx - g->r || g->cy + g->r < top || bottom < g->cy - g->r)
            return false;
        if (HypotBelow(c.x - g->cx, c.y - g->cy, g->r))
            return false;
        const double t = length2 > 0.0 ? std::clamp(((g->cx - a.x) * dx + (g->cy - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
        return HypotBelow(a.x + t * dx - g->cx, a.y + t * dy - g->cy, g->r - kTouch);
    });
}

// Whether a leader from a to c runs through or along a pin load's box: under it the leader breaks
// off, on its dotted edge it reads as the box's.
bool PlaceSearch::ThroughAPinBox(PagePoint a, PagePoint c) const
{
    return std::any_of(pinBoxesNear_.begin(), pinBoxesNear_.end(), [&](const Extent* b) {
        return LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(*b, Keep(Kind::Leader, Kind::Box)));
    });
}

// Whether a leader from a to c crosses a line that stays where it is and that no leader may cross.
bool PlaceSearch::CrossesFixed(PagePoint a, PagePoint c) const
{
    const Extent span{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    return ThroughRing(a, c) || NearIndex().Any(span, [&](size_t k) {
               const Near& n = near_[k];
               return !n.movable && !n.leaderMayCross &&
                      !(n.bounds.right < span.left || span.right < n.bounds.left || n.bounds.bottom < span.top ||
                        span.bottom < n.bounds.top) &&
                      Cross(a, c, *n.line);
           });
}

// A part's symbol drawn over a short segment crosses it at its middle, where the leader from beside
// its end would meet it: the leader then meets the segment half as far in, between its end and the
// symbol, where it crosses none of the symbol's lines.
bool PlaceSearch::TieAt(const ReportRect& r, PagePoint& a, PagePoint& c) const
{
    if (!LeaderAt(r, a, c))
        return false;
    PagePoint a2, c2;
    if (CrossesFixed(a, c) && LeaderAt(r, a2, c2, 0.5) && !CrossesFixed(a2, c2)) {
        a = a2;
        c = c2;
    }
    return true;
}

// A slanted leader with an end near the end of an anchor's bar, the section's one thick line,
// reads as the anchor's upper part rising from it ("6,0" tied to its short segment from over the
// bar's end).
bool PlaceSearch::OffABarsEnd(PagePoint a, PagePoint c) const
{
    if (a.x == c.x || a.y == c.y)
        return false;
    const std::vector<const ReportObject*>& arms = pass_.page.armLines;
    return std::any_of(arms.begin(), arms.end(), [&](const ReportObject* bar) {
        if (bar->penWidth < 3.0)
            return false;
        const double reach = 0.2 * std::hypot(bar->width, bar->height) + 1.5;
        const PagePoint ends[2] = {{float(bar->left), float(bar->top)},
                                   {float(bar->left + bar->width), float(bar->top + bar->height)}};
        return std::any_of(std::begin(ends), std::end(ends), [&](PagePoint e) {
            return std::hypot(a.x - e.x, a.y - e.y) < reach || std::hypot(c.x - e.x, c.y - e.y) < reach;
        });
    });
}

// Whether a leader from a to c ties the label in the box to its line readably (but its own chain's
// end ticks, for a spread number's, it may cross; `pastMarkers`: the markers that stand aside later
// do not count).
PlaceIs PlaceSearch::LeaderIs(PagePoint a, PagePoint c, const Extent& box, bool asAtFirst, bool spreadTie,
                              bool pastMarkers) const
{
    constexpr double kClear = Keep(Kind::Leader, Kind::Text), kMerge = Keep(Kind::Leader, Kind::Leader);
    constexpr double kAlongClear = Keep(Kind::MarkLeader, Kind::Line);
    if (HypotAbove(c.x - a.x, c.y - a.y, kLongestLeader))
        return PlaceIs::Blocked;
    // one that runs across from the number's end passes along its corner, where it reads as a
    // stroke of the number
    if (LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(box, kClear)) || ThroughRing(a, c) || ThroughAPinBox(a, c) ||
        OffABarsEnd(a, c))
        return PlaceIs::Blocked;
    bool byMoved = false;
    // only a line whose bounds meet the leader's can cross it
    const Extent span{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    const double nearBy = l_.mark ? kAlongClear : kMerge;
    const Extent reach{span.left - nearBy, span.top - nearBy, span.right + nearBy, span.bottom + nearBy};
    const bool blocked = NearIndex().Any(reach, [&](size_t k) {
        const Near& n = near_[k];
        if ((asAtFirst && n.movable) || n.leaderMayCross || (spreadTie && n.chainEnd) || n.bounds.right < span.left - nearBy ||
            span.right + nearBy < n.bounds.left || n.bounds.bottom < span.top - nearBy || span.bottom + nearBy < n.bounds.top)
            return false;
        // another leader it would run into is as bad as one it crosses: the two merge; and a mark's
        // number, set among the anchors' stirrups, is not tied by one that runs along a stirrup
        // closer than a unit and a half, merged with it
        if (Cross(a, c, *n.line) || (n.movable && Apart(a, c, *n.line) < kMerge) ||
            (l_.mark && Along(a, c, *n.line) && Apart(a, c, *n.line) < kAlongClear)) {
            if (!n.movable)
                return true;
            byMoved = true;
        }
        return false;
    });
    if (blocked)
        return PlaceIs::Blocked;
    for (const Other& o : others_) {
        if (pastMarkers && o.asideLater)
            continue;
        if (LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(asAtFirst ? o.first : o.box), kClear))) {
            if (!o.movable || asAtFirst)
                return PlaceIs::Blocked;
            byMoved = true;
        }
    }
    return byMoved ? PlaceIs::BlockedByMoved : PlaceIs::Clear;
}

// The leader that ties the label at r, where it needs one (`spreadTie`: as a number spread along
// its chain, by the leader it is drawn with), as TieAt runs it; for a label that found no place
// so, where a line stands in the way there (a bolt's symbol drawn over a fixing's short distance,
// a load's arrow head beside it), to the very end of its segment.
PlaceSearch::Tie PlaceSearch::TieOf(const ReportRect& r, bool asAtFirst, bool spreadTie) const
{
    Tie best;
    best.tied = spreadTie ? SpreadLeader(l_, r, best.a, best.c) : TieAt(r, best.a, best.c);
    if (!best.tied)
        return best;
    best.is = LeaderIs(best.a, best.c, ExtentOf(r), asAtFirst, spreadTie);
    Tie end;
    if (best.is != PlaceIs::Clear && pass_.toEnds && !spreadTie && LeaderAt(r, end.a, end.c, 0.0) &&
        !(end.c.x == best.c.x && end.c.y == best.c.y)) {
        end.tied = true;
        end.is = LeaderIs(end.a, end.c, ExtentOf(r), asAtFirst, false, true);
        auto rank = [](PlaceIs is) { return is == PlaceIs::Clear ? 0 : is == PlaceIs::BlockedByMoved ? 1 : 2; };
        if (rank(end.is) < rank(best.is))
            best = end;
    }
    return best;
}

}  // namespace labels
