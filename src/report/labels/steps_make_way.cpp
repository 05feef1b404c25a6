// The steps in which labels that took a place make way for one that found none.

#include <algorithm>

#include "report/labels/geometry.h"
#include "report/labels/place_search.h"
#include "report/labels/placement_steps.h"

namespace labels {

void SettleEach(LabelPass& pass)
{
    for (size_t k = 0; k < pass.labels.size(); ++k)
        pass.settled[k] = SettleLabel(pass, k, 1.0, nullptr);
}

namespace {

// Label k back where it first stood, as if this pass had not moved it.
void SendBack(LabelPass& pass, size_t k)
{
    DimensionLabel& l = pass.labels[k];
    l.memo->left = pass.firstPlaces[k].first;
    l.memo->top = pass.firstPlaces[k].second;
    for (size_t i = 0; i < pass.texts.size(); ++i) {
        if (pass.texts[i].first == l.memo) {
            pass.texts[i].second = pass.firstBoxes[i];
            pass.textMoved[i] = 0;
        }
    }
}

}  // namespace

void ExchangeBlockedPlaces(LabelPass& pass)
{
    const size_t count = pass.labels.size();
    std::vector<Settled>& settled = pass.settled;
    const size_t placelessBefore = pass.Placeless();
    const LabelPass::State before = pass.Saved();
    bool exchanged = false;
    std::vector<char> sentBack(count, 0);
    for (bool first = true;; first = false) {
        std::vector<char> again(count, 0);
        bool any = false;
        for (size_t k = 0; k < count; ++k) {
            if (settled[k] != Settled::Nowhere)
                continue;
            any |= first;
            for (const size_t b : pass.blockersOf[k]) {
                if (b < count && !sentBack[b]) {
                    again[b] = 1;
                    any = true;
                }
            }
        }
        if (!any)
            break;
        exchanged = true;
        pass.KeepLeaders([&](size_t owner) { return !again[owner]; });
        for (size_t k = 0; k < count; ++k) {
            if (!again[k])
                continue;
            sentBack[k] = 1;
            SendBack(pass, k);
        }
        for (size_t k = 0; k < count; ++k)
            if (settled[k] == Settled::Nowhere)
                settled[k] = SettleLabel(pass, k, 1.0, &pass.placesOf[k]);
        for (size_t k = 0; k < count; ++k) {
            if (!again[k])
                continue;
            pass.blockersOf[k].clear();
            settled[k] = SettleLabel(pass, k, 1.0, nullptr);
        }
    }
    if (exchanged && pass.Placeless() >= placelessBefore)
        pass.Restore(before);
}

namespace {

// Label k takes its place first, the labels near it making way.
void MakeWayFor(LabelPass& pass, size_t k)
{
    std::vector<Settled>& settled = pass.settled;
    const auto self = pass.TextOf(pass.labels[k].memo);
    if (self == pass.texts.end())
        return;
    const ReportRect at = self->second;
    const double reach = std::max(at.width, at.height);
    const Extent near = Grown(ExtentOf(at), reach);
    auto meets = [&](const ReportRect& r) {
        const Extent e = ExtentOf(r);
        return e.left < near.right && near.left < e.right && e.top < near.bottom && near.top < e.bottom;
    };
    std::vector<size_t> aside;
    for (size_t b = 0; b < pass.labels.size(); ++b) {
        const auto t = pass.TextOf(pass.labels[b].memo);
        if (b != k && settled[b] == Settled::Here && t != pass.texts.end() && meets(t->second))
            aside.push_back(b);
    }
    if (aside.empty())
        return;
    const LabelPass::State were = pass.Saved();
    auto isAside = [&](size_t b) { return std::find(aside.begin(), aside.end(), b) != aside.end(); };
    pass.KeepLeaders([&](size_t owner) { return !isAside(owner); });
    // (out of the way while the number looks for its place, then back where they first stood)
    for (const size_t b : aside) {
        const auto t = pass.TextOf(pass.labels[b].memo);
        const size_t i = size_t(t - pass.texts.begin());
        pass.labels[b].memo->left = pass.firstPlaces[b].first;
        pass.labels[b].memo->top = pass.firstPlaces[b].second;
        t->second = ReportRect{-1.0e6, -1.0e6, 0.0, 0.0};
        pass.textMoved[i] = 0;
    }
    for (const double widen : {1.0, 2.0})
        if (settled[k] != Settled::Here)
            settled[k] = SettleLabel(pass, k, widen, nullptr);
    bool all = settled[k] == Settled::Here;
    for (const size_t b : aside) {
        const auto t = pass.TextOf(pass.labels[b].memo);
        t->second = pass.firstBoxes[size_t(t - pass.texts.begin())];
    }
    for (const size_t b : aside) {
        if (!all)
            break;
        settled[b] = Settled::Nowhere;
        for (const double widen : {1.0, 2.0})
            if (settled[b] != Settled::Here)
                settled[b] = SettleLabel(pass, b, widen, nullptr);
        all = settled[b] == Settled::Here;
    }
    if (all) {
        // It keeps the place the others made for it: looking again for one apart from a segment
        // of its value that runs nearer searched the whole reach in vain (a third of the tall
        // narrow panel's drawing time), for the others' places hold it in.
        pass.madeWayFor[k] = 1;
        return;
    }
    pass.Restore(were);
}

}  // namespace

void MakeWay(LabelPass& pass)
{
    for (size_t k = 0; k < pass.labels.size(); ++k)
        if (pass.settled[k] != Settled::Here && !pass.labels[k].spread)
            MakeWayFor(pass, k);
}

}  // namespace labels
