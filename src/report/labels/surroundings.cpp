// What stands about a label within reach of its places, gathered once before it weighs them: the
// other texts, the parts' rings, the pin loads' boxes, the other dimensions' ends, and the bounds of
// its band (the panel and the sections, the overall lines, the other dimension lines along it);
// the lines with how far it keeps from each once it weighs a place other than where it stands,
// found through the page's index of its lines.

#include <algorithm>
#include <cmath>
#include <utility>

#include "report/labels/clearance.h"
#include "report/labels/place_search.h"

namespace labels {

PlaceSearch::PlaceSearch(LabelPass& pass, size_t index, LabelPass::Texts::iterator self, double widen)
    : pass_(pass), index_(index), l_(pass.labels[index]), memo_(*pass.labels[index].memo), self_(self), widen_(widen),
      start_(self->second), rowGap_(l_.rowGap < 0.0f ? GapToLine(l_, start_) : l_.rowGap), readsAcross_(ReadsAcross(l_)),
      length_(readsAcross_ ? start_.width : start_.height), row_(readsAcross_ ? start_.height : start_.width),
      side_((readsAcross_ ? start_.top + start_.height / 2.0 : start_.left + start_.width / 2.0) >= l_.line ? 1.0 : -1.0)
{
    GatherBand();
    GatherTwins();
    // Only what lies within reach of the label's places can be in its way.
    reach_ = widen_ * (2.0 * length_ + row_);
    const double farthest = reach_ + 7.0 * widen_ * row_;
    region_ = Grown(ExtentOf(start_), farthest);
    GatherNear();
}

// The lines about the label, each with how far the label keeps from it: gathered once a place
// other than where it stands is weighed (see ClearWhereItStands).
void PlaceSearch::GatherLines()
{
    if (linesGathered_)
        return;
    linesGathered_ = true;
    // the page's lines from its index, then the leaders this pass drew, in the page's order
    std::vector<size_t> lines;
    const LabelPass::Lines& page = pass_.pageLines;
    page.index.Any(region_, [&](size_t k) {
        if (Within(page.index.Box(k)))
            lines.push_back(page.objects[k]);
        return false;
    });
    std::sort(lines.begin(), lines.end());
    for (size_t i = pass_.leadersFrom; i < pass_.objects.size(); ++i) {
        const ReportObject& o = pass_.objects[i];
        if (Visible(o) && Within(Bounds(o)))
            lines.push_back(i);
    }
    near_.reserve(lines.size());
    for (const size_t i : lines)
        near_.push_back(NearOf(i));
    for (const Near& n : near_)
        if (n.itsOwn)
            ownNear_.push_back(&n);
}

// The line objects[i] as the label weighs it.
PlaceSearch::Near PlaceSearch::NearOf(size_t i) const
{
    const DimensionLabel& l = l_;
    const ReportObject* o = &pass_.objects[i];
    const bool itsOwn = Own(*o);
    // an anchor's arm, its bar drawn thick, is kept a unit clear of its edge
    const std::vector<const ReportObject*>& arms = pass_.page.armLines;
    const bool arm = std::find(arms.begin(), arms.end(), o) != arms.end();
    const std::optional<Tick> tick = TickOf(*o);
    // an end mark of its own segment, across its line at either end: a leader to that end may cross it
    const bool ownEnd = tick && EndsLine(*tick, l.from, l.to, l.line);
    // a line printed as one with its own line, which a leader to the segment ends on
    const bool onItsLine = !itsOwn && MergesWithOwn(*o, tick);
    return {o,
            {std::min(o->left, o->left + o->width), std::min(o->top, o->top + o->height), std::max(o->left, o->left + o->width),
             std::max(o->top, o->top + o->height)},
            itsOwn          ? 0.0
            : arm           ? Keep(Kind::Number, Kind::Line) + o->penWidth / 2.0 + 0.05
            : OthersEnd(*o) ? kOthersTickClear
                            : pass_.lineClear,
            o->lineColor != clBlack || itsOwn || ownEnd || onItsLine,
            i >= pass_.leadersFrom,
            i,
            itsOwn,
            ChainEnd(*o)};
}

// The panel and the sections are no place for a number, but for one of a dimension that lies in
// them. The overall lines across its own, the label keeps on the side it stands (beside the panel
// where it starts there), its edge off them: beyond one along its line, a number of an opening's
// chain read as a dimension outside the panel. A height chain's number keeps on its chain's side
// of the overall line along its own, beside the panel and past its top as well, where the
// chain's crowded numbers spread: a number past that line's top end and across its line reads as
// one of the overall line's.
void PlaceSearch::GatherBand()
{
    const DimensionLabel& l = l_;
    const DrawingBoxes& boxes = pass_.page.boxes;
    {
        const double a = l.line, f = l.from, t = l.to;
        const Extent segment = readsAcross_ ? Extent{f, a, t, a} : Extent{a, f, a, t};
        for (const PageBox& k : {boxes.Panel, boxes.Sections[0], boxes.Sections[1], boxes.BeyondRightChains}) {
            const Extent e{k.left, k.top, k.right, k.bottom};
            const Extent near = Grown(e, Keep(Kind::Number, Kind::Line));
            if (e.right > e.left && !(segment.left <= near.right && near.left <= segment.right &&
                                      segment.top <= near.bottom && near.top <= segment.bottom))
                keepOut_.push_back(e);
        }
    }
    if (!l.overall) {
        const double b0 = readsAcross_ ? start_.left : start_.top, b1 = b0 + length_;
        for (const DimensionLabel& o : pass_.labels)
            if (o.overall && ReadsAcross(o) != readsAcross_ && (b1 <= o.line || o.line <= b0))
                fences_.push_back({o.line, b1 <= o.line ? -1.0 : 1.0});
    }
    if (l.bothSides && !l.overall)
        for (const DimensionLabel& o : pass_.labels)
            if (o.overall && ReadsAcross(o) == readsAcross_ && std::fabs(o.line - l.line) >= kTouch && l.from < o.to)
                sideFences_.push_back({o.line, l.line < o.line ? -1.0 : 1.0});
}

// Another segment of the same number along the label, within a short reach past its ends: where
// its line runs nearer across than the label's own, and nearer than that segment's own number
// stands (which no leader ties to it), the number reads as that segment's, and its own as
// unlabelled ("15,0" beside a fixing's short distance, in line with the next fixing's "15,0" just
// past its end). Weighed once every label stands and is tied where it will (twinsToo).
void PlaceSearch::GatherTwins()
{
    constexpr double kLeaderReach = 2.5;
    if (!pass_.twinsToo)
        return;
    for (size_t i = 0; i < pass_.labels.size(); ++i) {
        const DimensionLabel& o = pass_.labels[i];
        if (o.memo == &memo_ || ReadsAcross(o) != readsAcross_ || std::fabs(o.line - l_.line) < kTouch ||
            pass_.plainTexts[i] != pass_.plainTexts[index_])
            continue;
        const auto at = pass_.TextOf(o.memo);
        if (at == pass_.texts.end())
            continue;
        const Extent box = Grown(ExtentOf(at->second), kLeaderReach);
        auto nearBox = [&](double x, double y) { return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom; };
        auto tiesIt = [&](const ReportObject& line) {
            if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack)
                return false;
            const double x[2] = {line.left, line.left + line.width}, y[2] = {line.top, line.top + line.height};
            for (int k = 0; k < 2; ++k) {
                const double across = readsAcross_ ? y[1 - k] : x[1 - k], along = readsAcross_ ? x[1 - k] : y[1 - k];
                if (nearBox(x[k], y[k]) && !nearBox(x[1 - k], y[1 - k]) && std::fabs(across - o.line) < kTouch &&
                    o.from - kTouch < along && along < o.to + kTouch)
                    return true;
            }
            return false;
        };
        // a line with an end in the box meets it: the page's lines about it, and the leaders
        const LabelPass::Lines& page = pass_.pageLines;
        const bool tied =
            page.index.Any(box, [&](size_t k) { return tiesIt(pass_.objects[page.objects[k]]); }) ||
            std::any_of(pass_.objects.begin() + std::ptrdiff_t(pass_.leadersFrom), pass_.objects.end(), tiesIt);
        if (!tied)
            twins_.push_back({&o, readsAcross_ ? at->second.top + at->second.height / 2.0
                                               : at->second.left + at->second.width / 2.0});
    }
}

// The texts, rings, pin loads' boxes and other dimension lines within reach of the label's places.
void PlaceSearch::GatherNear()
{
    const DimensionLabel& l = l_;
    for (const DimensionLabel& o : pass_.labels) {
        const Extent e = readsAcross_ ? Extent{o.from, o.line, o.to, o.line} : Extent{o.line, o.from, o.line, o.to};
        if (o.memo != &memo_ && ReadsAcross(o) == readsAcross_ && e.left <= region_.right && region_.left <= e.right &&
            e.top <= region_.bottom && region_.top <= e.bottom)
            rivals_.push_back(&o);
    }
    const LabelPass::Texts& texts = pass_.texts;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].first != &memo_ &&
            (Within(ExtentOf(texts[i].second)) || (pass_.textMoved[i] && Within(ExtentOf(pass_.firstBoxes[i])))))
            others_.push_back({texts[i].first, texts[i].second, pass_.textMoved[i] != 0, pass_.firstBoxes[i],
                               std::find(pass_.markersAside.begin(), pass_.markersAside.end(), texts[i].first) !=
                                   pass_.markersAside.end()});
    for (const Ring& g : pass_.rings)
        if (Within({g.cx - g.r, g.cy - g.r, g.cx + g.r, g.cy + g.r}))
            ringsNear_.push_back(&g);
    for (const Extent& b : pass_.pinBoxes)
        if (Within(b))
            pinBoxesNear_.push_back(&b);
    // An end mark of another dimension line across the label's line of text: beside it the
    // number reads as that line's, so it keeps further clear of it than of other lines.
    for (const DimensionLabel& o : pass_.labels)
        if (o.memo != &memo_ && ReadsAcross(o) == readsAcross_ && std::fabs(o.line - l.line) >= kTouch) {
            // (an end not a number ends no line)
            for (const float end : {o.from, o.to})
                if (!std::isnan(end))
                    crossingEnds_.push_back({end, &o});
        }
    std::sort(crossingEnds_.begin(), crossingEnds_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    if (l.spread)
        for (const DimensionLabel& d : pass_.labels)
            if (ReadsAcross(d) == readsAcross_ && std::fabs(d.line - l_.line) < kTouch)
                chainMates_.push_back(&d);
}

// The lines near the label by where they stand: a leader is weighed against those about it only.
// Made when the first is weighed, as most labels stand clear where they stand and weigh none.
const BoxIndex& PlaceSearch::NearIndex() const
{
    if (!nearIndex_) {
        std::vector<Extent> boxes;
        boxes.reserve(near_.size());
        for (const Near& n : near_)
            boxes.push_back(n.bounds);
        constexpr int kMostCells = 24;
        constexpr double kLeastCell = 6.0;
        nearIndex_.emplace(std::move(boxes), kMostCells, kLeastCell);
    }
    return *nearIndex_;
}

// A line the label reads along: its coordinate across and its ends along.
bool PlaceSearch::Parallel(const ReportObject& o, double& at, double& from, double& to) const
{
    if ((readsAcross_ ? o.height : o.width) != 0.0)
        return false;
    at = readsAcross_ ? o.top : o.left;
    from = readsAcross_ ? std::min(o.left, o.left + o.width) : std::min(o.top, o.top + o.height);
    to = from + std::fabs(readsAcross_ ? o.width : o.height);
    return true;
}

// Its own dimension line is drawn solid in black: an opening's edge or a section's mark that runs
// along it is another line, which the number keeps clear of.
bool PlaceSearch::Own(const ReportObject& o) const
{
    double at = 0.0, from = 0.0, to = 0.0;
    return o.lineColor == clBlack && o.lineStyle == ReportLineStyle::Solid && Parallel(o, at, from, to) &&
           std::fabs(at - l_.line) < kTouch && from < l_.to && l_.from < to;
}

// A part's line along its own segment, nearer to it than its stroke is wide, is printed as one
// with it (the edge of a fixing's bracket that the anchor's distance to the top edge runs on): a
// leader that ends on the segment ends on that line too, and crosses nothing on the way. Another
// dimension's line there stays one the leader may not cross: ending on both, it would tie the
// number to either. But one that measures the same segment, its ends as near to its own, is the
// same distance printed twice (two fixings a centimetre apart, each with its distance to the top
// edge): tied to either, the number reads right, and that line's end marks beside its own are
// crossed as its own are.
bool PlaceSearch::MergesWithOwn(const ReportObject& o, const std::optional<Tick>& tick) const
{
    const DimensionLabel& l = l_;
    const double stroke = o.penWidth;
    auto sameSegment = [&](const DimensionLabel* d) {
        return std::fabs(d->line - l.line) < stroke && std::fabs(d->from - l.from) < stroke &&
               std::fabs(d->to - l.to) < stroke;
    };
    double at = 0.0, from = 0.0, to = 0.0;
    if (!Parallel(o, at, from, to))
        return tick && std::any_of(rivals_.begin(), rivals_.end(), [&](const DimensionLabel* d) {
                   return sameSegment(d) && EndsLine(*tick, d->from, d->to, d->line);
               });
    if (!(std::fabs(at - l.line) < stroke && from < l.to && l.from < to))
        return false;
    return std::none_of(rivals_.begin(), rivals_.end(), [&](const DimensionLabel* d) {
        return std::fabs(at - d->line) < kTouch && from < d->to && d->from < to && !sameSegment(d);
    });
}

std::optional<PlaceSearch::Tick> PlaceSearch::TickOf(const ReportObject& o) const
{
    if (o.lineColor != clBlack || (readsAcross_ ? o.width : o.height) != 0.0)
        return std::nullopt;
    const double at = readsAcross_ ? o.left : o.top;
    const double from = readsAcross_ ? std::min(o.top, o.top + o.height) : std::min(o.left, o.left + o.width);
    const double to = from + std::fabs(readsAcross_ ? o.height : o.width);
    return Tick{at, from, to};
}

// Whether the tick is an end mark across the dimension line at `line` that runs from `lineFrom` to
// `lineTo` (the panel's red edge where a fixing's distance ends is an edge, no tick).
bool PlaceSearch::EndsLine(const Tick& k, double lineFrom, double lineTo, double line)
{
    return (std::fabs(k.at - lineFrom) < kTouch || std::fabs(k.at - lineTo) < kTouch) && k.from <= line && line <= k.to;
}

bool PlaceSearch::OthersEnd(const ReportObject& o) const
{
    const std::optional<Tick> k = TickOf(o);
    if (!k)
        return false;
    // only an end within a touch of the tick can end there; those a little further are weighed too
    const auto from = std::lower_bound(crossingEnds_.begin(), crossingEnds_.end(), k->at - 2.0 * kTouch,
                                       [](const auto& end, double at) { return end.first < at; });
    for (auto it = from; it != crossingEnds_.end() && it->first <= k->at + 2.0 * kTouch; ++it)
        if (EndsLine(*k, it->second->from, it->second->to, it->second->line))
            return true;
    return false;
}

bool PlaceSearch::ChainEnd(const ReportObject& o) const
{
    if (!l_.spread)
        return false;
    const std::optional<Tick> k = TickOf(o);
    return k && std::any_of(chainMates_.begin(), chainMates_.end(),
                            [&](const DimensionLabel* d) { return EndsLine(*k, d->from, d->to, d->line); });
}

bool PlaceSearch::Within(const Extent& e) const
{
    return e.left < region_.right && region_.left < e.right && e.top < region_.bottom && region_.top < e.bottom;
}

// The label's box moved along its line of text and across it.
ReportRect PlaceSearch::Moved(double along, double across) const
{
    ReportRect r = start_;
    (readsAcross_ ? r.left : r.top) += along;
    (readsAcross_ ? r.top : r.left) += across;
    return r;
}

}  // namespace labels
