#include "report/labels/label_pass.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"

namespace labels {

namespace {

// The visible lines of the page as the label pass finds it, by where they stand: every search
// for a label's place asks for those about it.
LabelPass::Lines IndexLines(const std::deque<ReportObject>& objects)
{
    LabelPass::Lines lines;
    std::vector<Extent> boxes;
    for (size_t i = 0; i < objects.size(); ++i)
        if (Visible(objects[i])) {
            lines.objects.push_back(i);
            boxes.push_back(Bounds(objects[i]));
        }
    constexpr int kMostCells = 64;
    constexpr double kLeastCell = 16.0;
    lines.index = BoxIndex(std::move(boxes), kMostCells, kLeastCell);
    return lines;
}

}  // namespace

LabelPass::LabelPass(const LabelPage& page)
    : page(page), objects(page.objects), labels(page.labels), leadersFrom(page.objects.size()),
      pageLines(IndexLines(page.objects)),
      lineClear(Keep(Kind::Number, Kind::Line))
{
    for (const ReportObject& o : objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            texts.push_back({&o, MemoTextBox(o)});
    // A number of two lines is one label: its box holds both lines, and its second line, which
    // follows the first wherever it moves, stands in the way of no other place of it.
    for (const DimensionLabel& l : labels) {
        if (!l.secondLine)
            continue;
        const auto first = TextOf(l.memo), second = TextOf(l.secondLine);
        if (first == texts.end() || second == texts.end())
            continue;
        first->second = Around(first->second, second->second);
        texts.erase(second);
    }
    textMoved.assign(texts.size(), 0);
    firstBoxes.reserve(texts.size());
    for (const auto& t : texts)
        firstBoxes.push_back(t.second);
    // The circles of the parts' symbols (a fixing's ring, a bolt): a number keeps a unit clear of
    // them as of any line, and no leader runs through one but to its segment there. (The markers'
    // discs stand aside of their own; the dimension lines' end discs go with their ticks.)
    for (const ReportObject& o : objects)
        if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.fillColor != clLime &&
            o.lineColor != clWhite && !page.isEndDisc(o))
            rings.push_back({o.left + o.width / 2.0, o.top + o.height / 2.0, std::fabs(o.width) / 2.0});
    // The pin loads' boxes: a number keeps a unit clear of them, and no leader runs through one.
    for (const ReportObject& o : objects)
        if (IsPinLoadBox(o))
            pinBoxes.push_back(Bounds(o));
    // The markers whose discs stand within a unit of a line: they stand aside once the labels
    // stand (KeepMarkersClear), clear of the leaders then drawn, so a label that looks further,
    // tied to the very end of its segment, need not keep its leader clear of their numbers where
    // they were set (a "6" set by the end of a VX anchor's distance to the top edge, on its line,
    // left the anchor's "23,0" on the arrow beside it).
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        const ReportObject& disc = objects[i];
        if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse || disc.fillColor != clLime ||
            objects[i + 1].kind != ReportObjectKind::Memo)
            continue;
        const Extent e = Grown({std::min(disc.left, disc.left + disc.width), std::min(disc.top, disc.top + disc.height),
                                std::max(disc.left, disc.left + disc.width), std::max(disc.top, disc.top + disc.height)},
                               Keep(Kind::Marker, Kind::Line));
        if (std::any_of(objects.begin(), objects.end(), [&](const ReportObject& o) { return Visible(o) && LineMeets(o, e); }))
            markersAside.push_back(&objects[i + 1]);
    }
    placesOf.resize(labels.size());
    blockersOf.resize(labels.size());
    settled.resize(labels.size());
    madeWayFor.assign(labels.size(), 0);
    plainTexts.reserve(labels.size());
    for (const DimensionLabel& l : labels)
        plainTexts.push_back(ReportPlainText(l.memo->text, l.memo->html));
    firstPlaces.reserve(labels.size());
    for (const DimensionLabel& l : labels)
        firstPlaces.push_back({l.memo->left, l.memo->top});
    secondLineFrom = firstPlaces;
}

LabelPass::Texts::iterator LabelPass::TextOf(const ReportObject* memo)
{
    return std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == memo; });
}

size_t LabelPass::LabelOf(const ReportObject* text) const
{
    const auto at = std::find_if(labels.begin(), labels.end(), [&](const DimensionLabel& o) { return o.memo == text; });
    return size_t(at - labels.begin());
}

void LabelPass::DrawLeader(size_t owner, PagePoint a, PagePoint c)
{
    leaders.push_back({owner, a, c});
    page.drawLine(a, c);
}

void LabelPass::KeepLeaders(const std::function<bool(size_t owner)>& keep)
{
    std::vector<Leader> kept;
    for (const Leader& d : leaders)
        if (keep(d.owner))
            kept.push_back(d);
    objects.erase(objects.begin() + std::ptrdiff_t(leadersFrom), objects.end());
    leaders.clear();
    for (const Leader& d : kept)
        DrawLeader(d.owner, d.a, d.c);
}

size_t LabelPass::Placeless() const
{
    return size_t(std::count_if(settled.begin(), settled.end(), [](Settled s) { return s != Settled::Here; }));
}

LabelPass::State LabelPass::Saved() const
{
    State s{{objects.begin() + std::ptrdiff_t(leadersFrom), objects.end()}, leaders, texts, textMoved, settled, {}};
    s.places.reserve(labels.size());
    for (const DimensionLabel& l : labels)
        s.places.push_back({l.memo->left, l.memo->top});
    return s;
}

void LabelPass::Restore(const State& s)
{
    objects.erase(objects.begin() + std::ptrdiff_t(leadersFrom), objects.end());
    objects.insert(objects.end(), s.leaderObjects.begin(), s.leaderObjects.end());
    leaders = s.leaders;
    texts = s.texts;
    textMoved = s.textMoved;
    settled = s.settled;
    for (size_t k = 0; k < labels.size(); ++k) {
        labels[k].memo->left = s.places[k].first;
        labels[k].memo->top = s.places[k].second;
    }
}

}  // namespace labels
