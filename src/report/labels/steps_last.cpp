// The last steps: the leaders of the spread numbers left as they stand, the numbers that read as
// their twins', and what the drawing learns of the numbers that still read wrong.

#include <algorithm>
#include <cmath>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/label_engine.h"
#include "report/labels/place_search.h"
#include "report/labels/placement_steps.h"

namespace labels {

namespace {

// Whether the leader from a to c crosses leader d or runs within half a unit of it, where the two
// merge into one stroke.
bool Meets(PagePoint a, PagePoint c, const Leader& d)
{
    ReportObject line;
    line.left = d.a.x;
    line.top = d.a.y;
    line.width = d.c.x - d.a.x;
    line.height = d.c.y - d.a.y;
    return Cross(a, c, line) || Apart(a, c, line) < Keep(Kind::Leader, Kind::Leader);
}

}  // namespace

void TieTheRest(LabelPass& pass)
{
    constexpr double kClear = Keep(Kind::Leader, Kind::Text);
    for (size_t k = 0; k < pass.labels.size(); ++k) {
        const auto self = pass.TextOf(pass.labels[k].memo);
        PagePoint a, c;
        if (pass.settled[k] == Settled::Here || self == pass.texts.end() || !SpreadLeader(pass.labels[k], self->second, a, c) ||
            std::hypot(c.x - a.x, c.y - a.y) > kLongestLeader)
            continue;
        const bool onText = std::any_of(pass.texts.begin(), pass.texts.end(), [&](const auto& t) {
            return t.first != pass.labels[k].memo &&
                   LineMeets(a.x, a.y, c.x - a.x, c.y - a.y, Grown(ExtentOf(t.second), kClear));
        });
        const bool onLeader = std::any_of(pass.leaders.begin(), pass.leaders.end(),
                                          [&](const Leader& d) { return Meets(a, c, d); });
        if (!onText && !onLeader)
            pass.DrawLeader(k, a, c);
    }
}

void ApartFromTwins(LabelPass& pass)
{
    pass.twinsToo = true;
    auto hasATwin = [&](size_t k) {
        const DimensionLabel& l = pass.labels[k];
        for (size_t i = 0; i < pass.labels.size(); ++i) {
            const DimensionLabel& o = pass.labels[i];
            if (o.memo != l.memo && ReadsAcross(o) == ReadsAcross(l) && std::fabs(o.line - l.line) >= kTouch &&
                pass.plainTexts[i] == pass.plainTexts[k])
                return true;
        }
        return false;
    };
    for (size_t k = 0; k < pass.labels.size(); ++k)
        if (pass.settled[k] == Settled::Here && !pass.madeWayFor[k] && hasATwin(k) &&
            std::none_of(pass.leaders.begin(), pass.leaders.end(), [&](const Leader& d) { return d.owner == k; }))
            pass.settled[k] = SettleLabel(pass, k, 1.0, nullptr);
}

void FollowSecondLines(LabelPass& pass)
{
    for (size_t k = 0; k < pass.labels.size(); ++k) {
        const DimensionLabel& l = pass.labels[k];
        if (!l.secondLine)
            continue;
        l.secondLine->left += l.memo->left - pass.secondLineFrom[k].first;
        l.secondLine->top += l.memo->top - pass.secondLineFrom[k].second;
        pass.secondLineFrom[k] = {l.memo->left, l.memo->top};
    }
}

namespace {

// Whether number k's leader runs along its line more than three times as far as across it: a
// chain spread past its ends with its numbers pushed far from their segments (a cluster of short
// segments at one end) ties them by long shallow strokes over the chain's ticks, which read as
// the line running on, not as the way to a segment.
bool LedAlongItsLine(const LabelPass& pass, size_t k)
{
    constexpr double kAlongToAcross = 3.0;
    const bool readsAcross = ReadsAcross(pass.labels[k]);
    return std::any_of(pass.leaders.begin(), pass.leaders.end(), [&](const Leader& d) {
        const double along = std::fabs(readsAcross ? d.c.x - d.a.x : d.c.y - d.a.y);
        const double across = std::fabs(readsAcross ? d.c.y - d.a.y : d.c.x - d.a.x);
        return d.owner == k && along > kAlongToAcross * across;
    });
}

// Whether number k's leader crosses another leader or runs within half a unit of it: two leaders
// to adjacent short segments that end together at the line merge into one stroke, and neither
// says which segment is its number's.
bool LedIntoAnotherLeader(const LabelPass& pass, size_t k)
{
    return std::any_of(pass.leaders.begin(), pass.leaders.end(), [&](const Leader& d) {
        return d.owner == k && std::any_of(pass.leaders.begin(), pass.leaders.end(), [&](const Leader& e) {
                   return e.owner != k && Meets(d.a, d.c, e);
               });
    });
}

}  // namespace

void OpeningChainsUnread(LabelPass& pass, bool unread[3])
{
    const std::vector<DimensionLabel>& labels = pass.labels;
    for (size_t k = 0; k < labels.size(); ++k) {
        const int chain = labels[k].openingChain;
        const auto self = pass.TextOf(labels[k].memo);
        if (chain < 1 || chain > 3 || unread[chain - 1] || self == pass.texts.end())
            continue;
        const ReportRect& box = self->second;
        auto nearer = [&](const DimensionLabel& o) { return NearerLine(labels[k], o, box); };
        const bool led = std::any_of(pass.leaders.begin(), pass.leaders.end(), [&](const Leader& d) { return d.owner == k; });
        PagePoint a, c;
        const bool untied = pass.settled[k] != Settled::Here && SpreadLeader(labels[k], box, a, c) && !led;
        // further off its line than a row and a unit, a number reads as its line's only by a leader
        const double row = ReadsAcross(labels[k]) ? box.height : box.width;
        const bool farUntied = !led && GapToLine(labels[k], box) > FarthestUntiedGap(row) - kTouch;
        unread[chain - 1] = pass.settled[k] != Settled::Here || untied || farUntied ||
                            (labels[k].spreadsPastEnds && LedAlongItsLine(pass, k)) ||
                            LedIntoAnotherLeader(pass, k) || std::any_of(labels.begin(), labels.end(), nearer);
    }
}

void OverallHeightLineShort(LabelPass& pass, float lacks[2])
{
    constexpr double kNearer = 2.0;
    for (const DimensionLabel& l : pass.labels) {
        const auto self = pass.TextOf(l.memo);
        if (l.overall || ReadsAcross(l) || self == pass.texts.end())
            continue;
        const ReportRect& box = self->second;
        const double middle = box.left + box.width / 2.0;
        for (const DimensionLabel& o : pass.labels) {
            const bool beyond = o.line < l.line ? middle < l.line && o.line < middle : l.line < middle && middle < o.line;
            if (!o.overall || !beyond || !NearerLine(l, o, box))
                continue;
            const size_t side = o.line < l.line ? 0 : 1;
            const double lack = std::fabs(middle - l.line) - std::fabs(middle - o.line) + kNearer;
            lacks[side] = std::max(lacks[side], float(lack));
        }
    }
}

void TopFixingNumbersUnplaced(const LabelPass& pass, bool unplaced[3])
{
    for (size_t k = 0; k < pass.labels.size(); ++k) {
        const int place = pass.labels[k].topFixing - 1;
        if (place >= 0 && place < 3 && pass.settled[k] != Settled::Here)
            unplaced[place] = true;
    }
}

}  // namespace labels
