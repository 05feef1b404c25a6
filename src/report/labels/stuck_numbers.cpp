// The numbers of a chain's first row that stand on their own end marks' ticks (see
// SetStuckNumbersAcross): each looks beside its ticks in its row, then lifted off them, and where
// neither holds it, across its line (a pins' number on its own side, further off).

#include "report/labels/chain_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "report/labels/candidates.h"
#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/spread_along.h"

namespace labels {

namespace {

constexpr double kClear = Keep(Kind::Number, Kind::Line);

// One chain's numbers on their ticks, with what else stands on the page (see SetStuckNumbersAcross).
class StuckNumbers
{
public:
    StuckNumbers(std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, const std::vector<size_t>& firstRow,
                 double tickReach, const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                 const std::vector<ReportRect>& lines, const std::vector<ReportRect>& titles, const PageBox* room,
                 std::vector<PageBox>* pastTheRoom)
        : labels_(labels), chain_(chain), firstRow_(firstRow), tickReach_(tickReach), others_(others), texts_(texts),
          lines_(lines), titles_(titles), room_(room), pastTheRoom_(pastTheRoom), readsAcross_(ReadsAcross(labels[chain.front()]))
    {
    }

    // The numbers of the first row on their ticks with no room beside them.
    std::vector<size_t> Stuck();
    // A pins' number that keeps to its side of the line: its second row there, else across, else
    // where only a title or the room's edge is in its way.
    void SetPinsNumber(size_t k);

private:
    double Along(const ReportRect& r) const { return readsAcross_ ? r.left : r.top; }
    double LengthOf(const ReportRect& r) const { return readsAcross_ ? r.width : r.height; }
    bool AtAnEnd(double at) const;
    bool OthersTick(const DimensionLabel& l, const ReportRect& r, const ReportRect& t, double clear) const;
    bool OnATick(const DimensionLabel& l, const ReportRect& r, double othersClear) const;
    bool FreeAt(size_t k, const ReportRect& box, double start, ReportRect& beside) const;
    bool RoomBeside(size_t k, const ReportRect& box, bool& roomAtAll);
    bool RoomLifted(size_t k, const ReportRect& box);
    bool Serves(size_t k, const ReportRect& there, bool past = false, bool beyondTheRoom = false) const;
    bool OutsideTheRoom(const ReportRect& t) const;

    std::vector<DimensionLabel>& labels_;
    const std::vector<size_t>& chain_;
    const std::vector<size_t>& firstRow_;
    const double tickReach_;
    const std::vector<DimensionLabel>& others_;
    const std::vector<ReportRect>& texts_;
    const std::vector<ReportRect>& lines_;
    const std::vector<ReportRect>& titles_;
    const PageBox* room_;
    std::vector<PageBox>* pastTheRoom_;
    const bool readsAcross_;
    // where the numbers of the row that found room beside their ticks stand
    std::vector<ReportRect> taken_;
};

bool StuckNumbers::AtAnEnd(double at) const
{
    return std::any_of(chain_.begin(), chain_.end(), [&](size_t j) {
        return std::fabs(at - labels_[j].from) < kTouch || std::fabs(at - labels_[j].to) < kTouch;
    });
}

// Whether a tick `t` of another dimension line's end mark reaches within `clear` of the number at `r`.
bool StuckNumbers::OthersTick(const DimensionLabel& l, const ReportRect& r, const ReportRect& t, double clear) const
{
    const double at = Along(t), c0 = readsAcross_ ? t.top : t.left, c1 = c0 + (readsAcross_ ? t.height : t.width);
    const double b0 = Along(r), b1 = b0 + LengthOf(r);
    const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + (readsAcross_ ? r.height : r.width);
    if (!(LengthOf(t) < kTouch && b0 - clear < at && at < b1 + clear && a0 - clear < c1 && c0 < a1 + clear))
        return false;
    return std::any_of(others_.begin(), others_.end(), [&](const DimensionLabel& o) {
        return ReadsAcross(o) == readsAcross_ && std::fabs(o.line - l.line) >= kTouch && c0 <= o.line && o.line <= c1 &&
               (std::fabs(at - o.from) < kTouch || std::fabs(at - o.to) < kTouch);
    });
}

// Whether a number of the row at `r` comes within a unit of an end mark's tick of the chain, or
// within `othersClear` of another dimension line's: a number stands on one within a unit, and a
// place beside its segment is room for it only as far from one as the label pass keeps.
bool StuckNumbers::OnATick(const DimensionLabel& l, const ReportRect& r, double othersClear) const
{
    const double b0 = Along(r), b1 = b0 + LengthOf(r);
    if (lines_.empty()) {
        // the ticks reach at least half their length across the line on either side
        return GapToLine(l, r) < tickReach_ / 2.0 + kClear && std::any_of(chain_.begin(), chain_.end(), [&](size_t j) {
                   const double from = labels_[j].from, to = labels_[j].to;
                   return (b0 - kClear < from && from < b1 + kClear) || (b0 - kClear < to && to < b1 + kClear);
               });
    }
    const double a0 = readsAcross_ ? r.top : r.left, a1 = a0 + (readsAcross_ ? r.height : r.width);
    return std::any_of(lines_.begin(), lines_.end(), [&](const ReportRect& t) {
        const double at = Along(t), c0 = readsAcross_ ? t.top : t.left, c1 = c0 + (readsAcross_ ? t.height : t.width);
        return (LengthOf(t) < kTouch && b0 - kClear < at && at < b1 + kClear && a0 - kClear < c1 && c0 < a1 + kClear &&
                c0 <= l.line && l.line <= c1 && AtAnEnd(at)) ||
               OthersTick(l, r, t, othersClear);
    });
}

// Whether number k, set to start at `start`, stands there clear of the ticks and of the row's other
// numbers (a pins' number also of the page's other texts).
bool StuckNumbers::FreeAt(size_t k, const ReportRect& box, double start, ReportRect& beside) const
{
    const DimensionLabel& l = labels_[k];
    const double row = readsAcross_ ? box.height : box.width;
    beside = box;
    (readsAcross_ ? beside.left : beside.top) = start;
    auto covers = [&](const ReportRect& r) { return Covers(beside, r, readsAcross_, row * kTextsApartRows); };
    return !OnATick(l, beside, kOthersTickClear) && std::none_of(taken_.begin(), taken_.end(), covers) &&
           std::none_of(firstRow_.begin(), firstRow_.end(),
                        [&](size_t j) { return j != k && covers(MemoTextBox(*labels_[j].memo)); }) &&
           !(l.farSideOnly && std::any_of(texts_.begin(), texts_.end(), covers));
}

// Room beside either tick in its row, the nearer first, as the label pass looks; one taken by a
// number before it is none, nor, for a pins' number, one another text of the page stands on (the
// drawing's title beside the chain's start, which moves clear only of the numbers where they
// stand: it would stay on its ticks, with no place across its line to look for).
bool StuckNumbers::RoomBeside(size_t k, const ReportRect& box, bool& roomAtAll)
{
    const DimensionLabel& l = labels_[k];
    const double length = LengthOf(box);
    double places[2] = {double(l.from) - kClear - length - kTouch, double(l.to) + kClear + kTouch};
    if (std::fabs(places[1] - Along(box)) < std::fabs(places[0] - Along(box)))
        std::swap(places[0], places[1]);
    for (const double start : places) {
        ReportRect beside;
        roomAtAll |= FreeAt(k, box, start, beside);
        // The label pass looks for it whole units along from where it stands: the place is the
        // first of those past the tick, else a room narrower than a unit more than the number,
        // between its tick and the next number or tick, looks free here and holds no place there,
        // and the number stays on its tick. (A pins' number is weighed where it would stand: with
        // no room there, the rules below set it.)
        const double at = l.farSideOnly ? start : CandidateGrid::StepTo(Along(box), start, start < double(l.from));
        if (FreeAt(k, box, at, beside)) {
            taken_.push_back(beside);
            return true;
        }
    }
    return false;
}

// Where the room beside is too narrow for those steps, it stays all the same where the label pass
// lifts it off its line on its side, just past the reach of its ticks, over its segment or a few
// whole units along (no further than it is long), tied to it: where that place is clear of the
// page's lines and texts, of another dimension's ticks and of the other numbers and no other line
// runs nearer to it (a fixing's number of its value may stand over it there).
bool StuckNumbers::RoomLifted(size_t k, const ReportRect& box)
{
    const DimensionLabel& l = labels_[k];
    const double row = readsAcross_ ? box.height : box.width, length = LengthOf(box);
    const double side = SideOf(l, box);
    const double reach = OwnTicksReach(l, lines_, side).first;
    const double up = side * std::max(0.0, reach + kClear + kTouch - GapToLine(l, box));
    auto clearThere = [&](int t) {
        ReportRect lifted = box;
        (readsAcross_ ? lifted.top : lifted.left) += up;
        (readsAcross_ ? lifted.left : lifted.top) += double(t);
        auto covers = [&](const ReportRect& r) { return Covers(lifted, r, readsAcross_, row * kTextsApartRows); };
        auto onANumber = [&](const DimensionLabel& o) { return o.memo != l.memo && covers(MemoTextBox(*o.memo)); };
        auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, lifted); };
        if (OnATick(l, lifted, kOthersTickClear) ||
            std::any_of(lines_.begin(), lines_.end(), [&](const ReportRect& r) { return Covers(lifted, r, readsAcross_, kClear); }) ||
            std::any_of(texts_.begin(), texts_.end(), covers) || std::any_of(taken_.begin(), taken_.end(), covers) ||
            std::any_of(labels_.begin(), labels_.end(), onANumber) || std::any_of(others_.begin(), others_.end(), onANumber) ||
            std::any_of(labels_.begin(), labels_.end(), nearer) || std::any_of(others_.begin(), others_.end(), nearer))
            return false;
        taken_.push_back(lifted);
        return true;
    };
    return CandidateGrid::StepsAlong(int(std::floor(length)), clearThere);
}

std::vector<size_t> StuckNumbers::Stuck()
{
    std::vector<size_t> stuck;
    for (const size_t k : firstRow_) {
        const DimensionLabel& l = labels_[k];
        const ReportRect box = MemoTextBox(*l.memo);
        if (!OnATick(l, box, kClear))
            continue;
        bool roomAtAll = false;
        const bool room = RoomBeside(k, box, roomAtAll) || (roomAtAll && !lines_.empty() && RoomLifted(k, box));
        if (!room)
            stuck.push_back(k);
    }
    return stuck;
}

// The edges of the drawing's room are the lines that lie wholly outside it.
bool StuckNumbers::OutsideTheRoom(const ReportRect& t) const
{
    return room_ && (t.left + t.width <= room_->left || room_->right <= t.left || t.top + t.height <= room_->top ||
                     room_->bottom <= t.top);
}

// Whether pins' number k may stand at `there`: no other line as near, on no other number (the
// chain's numbers off their first row, and the numbers of the other dimensions), text or line.
// `past`: a title of the drawing in the way does not count, as it moves clear of the numbers once
// they stand; `beyondTheRoom`: nor the edges of the drawing's room.
bool StuckNumbers::Serves(size_t k, const ReportRect& there, bool past, bool beyondTheRoom) const
{
    const DimensionLabel& l = labels_[k];
    const ReportRect box = MemoTextBox(*l.memo);
    const double row = readsAcross_ ? box.height : box.width, side = SideOf(l, box);
    auto nearer = [&](const DimensionLabel& o) { return NearerLine(l, o, there); };
    auto covers = [&](const ReportRect& r) {
        return Covers(there, r, readsAcross_, row * kTextsApartRows) &&
               !(past && std::any_of(titles_.begin(), titles_.end(), [&](const ReportRect& t) {
                     return t.left == r.left && t.top == r.top && t.width == r.width && t.height == r.height;
                 }));
    };
    auto onANumber = [&](const DimensionLabel& o) {
        const ReportRect r = MemoTextBox(*o.memo);
        const bool ofTheChain = std::any_of(chain_.begin(), chain_.end(), [&](size_t j) { return labels_[j].memo == o.memo; });
        return o.memo != l.memo && (!ofTheChain || OffItsFirstRow(GapToLine(o, r), o.rowGap, row) || SideOf(o, r) != side) && covers(r);
    };
    return std::none_of(labels_.begin(), labels_.end(), nearer) && std::none_of(others_.begin(), others_.end(), nearer) &&
           std::none_of(labels_.begin(), labels_.end(), onANumber) && std::none_of(others_.begin(), others_.end(), onANumber) &&
           std::none_of(texts_.begin(), texts_.end(), covers) && std::none_of(lines_.begin(), lines_.end(), [&](const ReportRect& t) {
               return !(beyondTheRoom && OutsideTheRoom(t)) && Covers(there, t, readsAcross_, kClear);
           });
}

void StuckNumbers::SetPinsNumber(size_t k)
{
    DimensionLabel& l = labels_[k];
    const ReportRect box = MemoTextBox(*l.memo);
    const double row = readsAcross_ ? box.height : box.width, side = SideOf(l, box);
    const auto [reach, reachAcross] = OwnTicksReach(l, lines_, side);
    if (lines_.empty())
        return;
    // just clear of them, else a row further off, tied straight across
    const double gap = GapToLine(l, box);
    for (const double off : {side * (reach + kClear + kTouch - gap), side * (row + kRowSpace)}) {
        ReportRect there = box;
        (readsAcross_ ? there.top : there.left) += off;
        if (off * side > 0.0 && Serves(k, there)) {
            (readsAcross_ ? l.memo->top : l.memo->left) += off;
            return;
        }
    }
    // Where its side holds no room for it (the page's header, a title beside the chain), it
    // stands across its line just clear of the ticks there, over its segment, as a draughtsman
    // sets a number too long for its segment below its line: where no other line is as near to it
    // there and no text or line stands in its way, slid along by half units as far as it still
    // spans its segment (or stays within it) to keep clear of them.
    const double length = LengthOf(box), span = double(l.to) - double(l.from);
    const double middle = (double(l.from) + double(l.to)) / 2.0 - length / 2.0;
    const double slide = std::fabs(length - span) / 2.0;
    constexpr double kStep = 0.5;
    for (double t = 0.0; t <= slide + kTouch; t += kStep) {
        for (const double way : {1.0, -1.0}) {
            ReportRect there = box;
            (readsAcross_ ? there.top : there.left) -= side * (gap + row + reachAcross + kClear + kTouch);
            (readsAcross_ ? there.left : there.top) = middle + way * std::min(t, slide);
            if (Serves(k, there)) {
                l.memo->left += there.left - box.left;
                l.memo->top += there.top - box.top;
                return;
            }
            if (t == 0.0)
                break;
        }
    }
    // Where only the drawing's title stands in its way just clear of its ticks on its side, it
    // stands there all the same: the title moves clear of it (on the turned drawing the title
    // stands beside the pins' chain, and across the line another dimension's number).
    ReportRect there = box;
    (readsAcross_ ? there.top : there.left) += side * (reach + kClear + kTouch - gap);
    if (reach + kClear + kTouch > gap && Serves(k, there, true)) {
        (readsAcross_ ? l.memo->top : l.memo->left) += side * (reach + kClear + kTouch - gap);
        return;
    }
    // Where only the edge of the drawing's room is in its way there (the page header right above
    // the topmost chain), the drawing is drawn smaller by what it lacks, which brings that place
    // into the room: over its own segment the number reads as its own, where set beside it in the
    // row it reads as the next segment's second number.
    if (pastTheRoom_ && reach + kClear + kTouch > gap && Serves(k, there, true, true))
        pastTheRoom_->push_back(
            {float(there.left), float(there.top), float(there.left + there.width), float(there.top + there.height)});
}

}  // namespace

void SetStuckNumbersAcross(std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain,
                           const std::vector<size_t>& firstRow, std::vector<size_t> acrossRow, double tickReach,
                           const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& texts,
                           const std::vector<ReportRect>& lines, const std::vector<ReportRect>& titles,
                           const PageBox* room, std::vector<PageBox>* pastTheRoom)
{
    if (chain.empty())
        return;
    StuckNumbers numbers(labels, chain, firstRow, tickReach, others, texts, lines, titles, room, pastTheRoom);
    // one at a time, each where the row across then still reads
    for (const size_t k : numbers.Stuck()) {
        if (labels[k].farSideOnly) {
            numbers.SetPinsNumber(k);
            continue;
        }
        const std::optional<double> shift = AcrossShift(labels, labels[k], MemoTextBox(*labels[k].memo), tickReach, others, lines);
        if (shift && SpreadAcrossRow(labels, acrossRow, k, *shift, others, lines))
            acrossRow.push_back(k);
    }
}

bool SpreadAcrossRow(std::vector<DimensionLabel>& labels, std::vector<size_t> acrossRow, size_t k, double shift,
                     const std::vector<DimensionLabel>& others, const std::vector<ReportRect>& lines)
{
    const bool readsAcross = ReadsAcross(labels[k]);
    acrossRow.push_back(k);
    auto centre = [&](size_t j) { return (labels[j].from + labels[j].to) / 2.0; };
    std::sort(acrossRow.begin(), acrossRow.end(), [&](size_t a, size_t b) { return centre(a) < centre(b); });
    std::vector<ReportRect> boxes;
    for (const size_t j : acrossRow) {
        ReportRect box = MemoTextBox(*labels[j].memo);
        if (j == k)
            (readsAcross ? box.top : box.left) += shift;
        boxes.push_back(box);
    }
    constexpr double kNone = std::numeric_limits<double>::infinity();
    const std::vector<double> starts = SpreadAlong(labels, acrossRow, -kNone, kNone);
    for (size_t n = 0; n < acrossRow.size(); ++n) {
        const DimensionLabel& l = labels[acrossRow[n]];
        ReportRect& box = boxes[n];
        (readsAcross ? box.left : box.top) = starts[n];
        const double length = readsAcross ? box.width : box.height, row = readsAcross ? box.height : box.width;
        const double side = SideOf(l, box), gap = GapToLine(l, box);
        ReportRect clear = box;
        const double clearGap = GapClearOfOwnTicksEnds(l, box, gap, OwnTicksReach(l, lines, side).first);
        (readsAcross ? clear.top : clear.left) += side * (clearGap - gap);
        if (AcrossServes(labels, l, clear, others) && !OnAnotherDimensionsNumber(labels, others, clear, readsAcross, row))
            box = clear;
        // beside its segment no further than its leader reaches at once, nor on the number of
        // another dimension
        if (!(double(l.from) - 2.0 * row < starts[n] + length && starts[n] < double(l.to) + 2.0 * row) ||
            !AcrossServes(labels, l, box, others) || OnAnotherDimensionsNumber(labels, others, box, readsAcross, row))
            return false;
    }
    for (size_t n = 0; n < acrossRow.size(); ++n) {
        DimensionLabel& l = labels[acrossRow[n]];
        const ReportRect box = MemoTextBox(*l.memo);
        l.memo->left += boxes[n].left - box.left;
        l.memo->top += boxes[n].top - box.top;
        l.rowGap = static_cast<float>(GapToLine(l, boxes[n]));
        // further beside its segment than half a row it is tied to it (see KeepLabelsClearOfLines)
        const double b0 = readsAcross ? boxes[n].left : boxes[n].top, row = readsAcross ? boxes[n].height : boxes[n].width;
        const double length = readsAcross ? boxes[n].width : boxes[n].height;
        l.spread |= !(double(l.from) - row / 2.0 < b0 + length && b0 < double(l.to) + row / 2.0);
    }
    return true;
}

}  // namespace labels
