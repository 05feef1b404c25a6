// The steps in which a label with no place yet looks again: closer to the lines, turned, further off.

#include "report/labels/clearance.h"
#include "report/labels/geometry.h"
#include "report/labels/place_search.h"
#include "report/labels/placement_steps.h"
#include "report/report_drawing_primitives.h"

namespace labels {

void LookCloser(LabelPass& pass, double widen)
{
    pass.lineClear = Keep(Kind::MarkNumber, Kind::Line);
    for (size_t k = 0; k < pass.labels.size(); ++k)
        if (pass.settled[k] != Settled::Here && pass.labels[k].mark)
            pass.settled[k] = SettleLabel(pass, k, widen, nullptr);
    pass.lineClear = Keep(Kind::Number, Kind::Line);
}

namespace {

// A memo of a mark's number turned a quarter from reading along x (`readsAcross`) or along y.
void TurnAQuarter(ReportObject& memo, bool readsAcross)
{
    const ReportTextSize size = MeasureDrawingText(memo.fontSize, memo.text);
    memo.rotation = readsAcross ? 90 : 0;
    memo.width = readsAcross ? size.height + 10.0f : size.width + 10.0f;
    memo.height = readsAcross ? size.width + 10.0f : size.height + 2.0f;
}

// The second line of a number of two lines set beside its first, as it stood before the turn: a
// line further across (below it, or right of it read upwards), starting where the first starts.
// Returns the box round both lines.
ReportRect SetSecondLine(const ReportObject& first, ReportObject& second, double gap)
{
    const ReportRect a = MemoTextBox(first), b = MemoTextBox(second);
    if (first.rotation == 90) {
        second.left += a.left + a.width + gap - b.left;
        second.top += a.top + a.height - (b.top + b.height);
    } else {
        second.left += a.left - b.left;
        second.top += a.top + a.height + gap - b.top;
    }
    return Around(a, MemoTextBox(second));
}

// Label k's number turned a quarter to read along its mark's other arm, set just off that arm past
// the centre on the side it stood; a number of two lines turns as one, its lines as far apart.
void TurnToTheOtherArm(LabelPass& pass, size_t k, LabelPass::Texts::iterator self)
{
    constexpr double kOffTheArm = 2.0, kPastTheCentre = 3.0;
    DimensionLabel& l = pass.labels[k];
    ReportObject& memo = *l.memo;
    const ReportRect wasBox = self->second;
    const bool readsAcross = ReadsAcross(l);
    // the cross's centre and the side of each arm the number stood on
    const double middle = (double(l.from) + double(l.to)) / 2.0, half = (double(l.to) - double(l.from)) / 2.0;
    const double cx = readsAcross ? middle : l.line, cy = readsAcross ? l.line : middle;
    const double sx = wasBox.left + wasBox.width / 2.0 >= cx ? 1.0 : -1.0;
    const double sy = wasBox.top + wasBox.height / 2.0 >= cy ? 1.0 : -1.0;
    // the gap between the lines of a number of two lines, across them
    double gap = 0.0;
    if (l.secondLine) {
        const ReportRect a = MemoTextBox(memo), b = MemoTextBox(*l.secondLine);
        gap = readsAcross ? b.top - (a.top + a.height) : b.left - (a.left + a.width);
        TurnAQuarter(*l.secondLine, readsAcross);
    }
    TurnAQuarter(memo, readsAcross);
    l.line = float(readsAcross ? cx : cy);
    l.from = float((readsAcross ? cy : cx) - half);
    l.to = float((readsAcross ? cy : cx) + half);
    l.rowGap = -1.0f;
    const ReportRect turned = l.secondLine ? SetSecondLine(memo, *l.secondLine, gap) : MemoTextBox(memo);
    const double gx = readsAcross ? kOffTheArm : kPastTheCentre, gy = readsAcross ? kPastTheCentre : kOffTheArm;
    const double dx = (sx > 0.0 ? cx + gx : cx - gx - turned.width) - turned.left;
    const double dy = (sy > 0.0 ? cy + gy : cy - gy - turned.height) - turned.top;
    memo.left += dx;
    memo.top += dy;
    if (l.secondLine) {
        l.secondLine->left += dx;
        l.secondLine->top += dy;
        pass.secondLineFrom[k] = {memo.left, memo.top};
    }
    const size_t at = size_t(self - pass.texts.begin());
    self->second = l.secondLine ? Around(MemoTextBox(memo), MemoTextBox(*l.secondLine)) : MemoTextBox(memo);
    pass.firstBoxes[at] = self->second;
}

}  // namespace

void LookTurned(LabelPass& pass, double widen)
{
    for (size_t k = 0; k < pass.labels.size(); ++k) {
        DimensionLabel& l = pass.labels[k];
        const auto self = pass.TextOf(l.memo);
        if (pass.settled[k] == Settled::Here || !l.mark || self == pass.texts.end())
            continue;
        ReportObject& memo = *l.memo;
        const ReportObject wasMemo = memo;
        const DimensionLabel was = l;
        const ReportObject wasSecond = l.secondLine ? *l.secondLine : ReportObject{};
        const std::pair<double, double> wasSecondFrom = pass.secondLineFrom[k];
        const ReportRect wasBox = self->second;
        TurnToTheOtherArm(pass, k, self);
        for (const double clear : {Keep(Kind::Number, Kind::Line), Keep(Kind::MarkNumber, Kind::Line)}) {
            pass.lineClear = clear;
            if (pass.settled[k] != Settled::Here)
                pass.settled[k] = SettleLabel(pass, k, widen, nullptr);
        }
        pass.lineClear = Keep(Kind::Number, Kind::Line);
        if (pass.settled[k] == Settled::Here)
            continue;
        const size_t at = size_t(self - pass.texts.begin());
        memo = wasMemo;
        l = was;
        if (l.secondLine)
            *l.secondLine = wasSecond;
        pass.secondLineFrom[k] = wasSecondFrom;
        self->second = wasBox;
        pass.firstBoxes[at] = wasBox;
    }
}

namespace {

// Label l's number moved along its line to start at `along`.
void MoveTo(LabelPass& pass, const DimensionLabel& l, double along)
{
    const bool readsAcross = ReadsAcross(l);
    const auto self = pass.TextOf(l.memo);
    if (self == pass.texts.end())
        return;
    double& at = readsAcross ? self->second.left : self->second.top;
    (readsAcross ? l.memo->left : l.memo->top) += float(along - at);
    at = along;
}

}  // namespace

void LookFurther(LabelPass& pass)
{
    std::vector<Settled>& settled = pass.settled;
    pass.toEnds = true;
    for (size_t k = 0; k < pass.labels.size(); ++k) {
        if (settled[k] == Settled::Here)
            continue;
        settled[k] = SettleLabel(pass, k, 2.0, nullptr);
        const DimensionLabel& l = pass.labels[k];
        const auto self = pass.TextOf(l.memo);
        if (settled[k] == Settled::Here || !l.aside || self == pass.texts.end())
            continue;
        const bool readsAcross = ReadsAcross(l);
        const double b0 = readsAcross ? self->second.left : self->second.top;
        const double length = readsAcross ? self->second.width : self->second.height;
        MoveTo(pass, l, double(l.from) + double(l.to) - (b0 + length));
        for (const double widen : {1.0, 2.0})
            if (settled[k] != Settled::Here)
                settled[k] = SettleLabel(pass, k, widen, nullptr);
        if (settled[k] != Settled::Here)
            MoveTo(pass, l, b0);
    }
}

}  // namespace labels
