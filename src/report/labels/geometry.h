#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"

// The geometry every step of the label placement weighs its places by: how a number's box stands
// to its own dimension line and to the others, and how a line or a leader meets a box. The small
// ones are inline, as the search asks them for every place it weighs.

namespace labels {

// Boxes and lines that only touch, up to rounding, do not meet.
constexpr double kTouch = 0.01;

// Whether box a, widened along its line of text by `clear` on either side, covers box b; boxes
// that only touch, up to rounding, do not.
inline bool Covers(ReportRect a, const ReportRect& b, bool readsAcross, double clear)
{
    (readsAcross ? a.left : a.top) -= clear;
    (readsAcross ? a.width : a.height) += 2.0 * clear;
    return a.left + a.width - b.left > kTouch && b.left + b.width - a.left > kTouch &&
           a.top + a.height - b.top > kTouch && b.top + b.height - a.top > kTouch;
}

// Whether a label reads along the page's x axis.
inline bool ReadsAcross(const DimensionLabel& l)
{
    return l.memo->rotation == 0 || l.memo->rotation == 180;
}

// How far the box stands off the label's dimension line across it (0 where the line runs through it).
inline double GapToLine(const DimensionLabel& l, const ReportRect& box)
{
    const bool readsAcross = ReadsAcross(l);
    const double a0 = readsAcross ? box.top : box.left, a1 = a0 + (readsAcross ? box.height : box.width);
    return l.line < a0 ? a0 - l.line : l.line > a1 ? l.line - a1 : 0.0;
}

// Whether a number over its segment, `gap` off its line, stands off its first row (`rowGap` off
// it, where it first stood) and is tied to its segment by a leader: more than half a row further
// off than that row, or further than any number reads as its line's untied (FarthestUntiedGap,
// less a touch for rounding), however far off its first row stood: a number of a crowded chain
// set into the row across its line, clear of its ticks, starts further off than most.
inline bool OffItsFirstRow(double gap, double rowGap, double row)
{
    return gap > rowGap + row / 2.0 || gap > FarthestUntiedGap(row) - kTouch;
}

// Whether another dimension line, o's, runs along the box of l's label at least as near to its
// middle as l's own line: there the number reads as one of the other line's.
inline bool NearerLine(const DimensionLabel& l, const DimensionLabel& o, const ReportRect& box)
{
    const bool readsAcross = ReadsAcross(l);
    if (o.memo == l.memo || ReadsAcross(o) != readsAcross || std::fabs(o.line - l.line) < kTouch)
        return false;
    const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
    if (!(o.from < b1 && b0 < o.to))
        return false;
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    return std::fabs(middle - o.line) <= std::fabs(middle - l.line);
}

// The side of its line a label stands on, across its line of text: +1 towards larger page
// coordinates; a label astride its line goes towards the top of its text.
inline double SideOf(const DimensionLabel& l, const ReportRect& box)
{
    const bool readsAcross = ReadsAcross(l);
    const double middle = readsAcross ? box.top + box.height / 2.0 : box.left + box.width / 2.0;
    if (middle != l.line)
        return middle > l.line ? 1.0 : -1.0;
    return l.memo->rotation == 180 || l.memo->rotation == 270 ? 1.0 : -1.0;
}


// A box by its edges (page units).
struct Extent
{
    double left, top, right, bottom;
};

inline Extent ExtentOf(const ReportRect& r)
{
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

// The box round two boxes.
inline ReportRect Around(const ReportRect& a, const ReportRect& b)
{
    const double left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left, std::max(a.top + a.height, b.top + b.height) - top};
}

inline Extent Grown(const Extent& e, double by)
{
    return {e.left - by, e.top - by, e.right + by, e.bottom + by};
}

// Whether std::hypot(x, y) < r, worked out by the root only where its bounds leave it open: it is
// no less than the larger of |x| and |y| and no more than their sum (with a margin far above
// the rounding of either), and the search asks it of rings and leaders far more often than not
// plainly.
inline bool HypotBelow(double x, double y, double r)
{
    constexpr double kMargin = 1e-9;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == ax && ay == ay && r > 0.0) {
        if (std::max(ax, ay) >= r * (1.0 + kMargin))
            return false;
        if ((ax + ay) * (1.0 + kMargin) < r)
            return true;
    }
    return std::hypot(x, y) < r;
}

// Whether std::hypot(x, y) > r, the same way.
inline bool HypotAbove(double x, double y, double r)
{
    constexpr double kMargin = 1e-9;
    const double ax = std::fabs(x), ay = std::fabs(y);
    if (ax == ax && ay == ay && r > 0.0) {
        if (std::max(ax, ay) > r * (1.0 + kMargin))
            return true;
        if ((ax + ay) * (1.0 + kMargin) <= r)
            return false;
    }
    return std::hypot(x, y) > r;
}

// Whether the line passes through the box; a line that only touches it, up to rounding, does not.
inline bool LineMeets(double x, double y, double dx, double dy, const Extent& box)
{
    double from = 0.0, to = 1.0;
    auto clip = [&](double p, double q) {
        if (p == 0.0)
            return q > 0.0;
        const double t = q / p;
        if (p < 0.0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from < to;
    };
    return clip(-dx, x - (box.left + kTouch)) && clip(dx, box.right - kTouch - x) && clip(-dy, y - (box.top + kTouch)) &&
           clip(dy, box.bottom - kTouch - y);
}

inline bool LineMeets(const ReportObject& line, const Extent& box)
{
    return LineMeets(line.left, line.top, line.width, line.height, box);
}

// Whether the line from a to c and the line object cross each other.
inline bool Cross(PagePoint a, PagePoint c, const ReportObject& line)
{
    const double px = line.left, py = line.top, qx = line.left + line.width, qy = line.top + line.height;
    auto turn = [](double x1, double y1, double x2, double y2, double x3, double y3) {
        return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
    };
    const double d1 = turn(px, py, qx, qy, a.x, a.y), d2 = turn(px, py, qx, qy, c.x, c.y);
    const double d3 = turn(a.x, a.y, c.x, c.y, px, py), d4 = turn(a.x, a.y, c.x, c.y, qx, qy);
    return ((d1 > 0.0) != (d2 > 0.0)) && ((d3 > 0.0) != (d4 > 0.0)) && d1 != 0.0 && d2 != 0.0 && d3 != 0.0 && d4 != 0.0;
}

// The least distance between the line from a to c and the line object, where they do not cross.
inline double Apart(PagePoint a, PagePoint c, const ReportObject& line)
{
    auto toSegment = [](double px, double py, double x, double y, double dx, double dy) {
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0 ? std::clamp(((px - x) * dx + (py - y) * dy) / length2, 0.0, 1.0) : 0.0;
        return std::hypot(x + t * dx - px, y + t * dy - py);
    };
    const double dx = c.x - a.x, dy = c.y - a.y;
    return std::min({toSegment(a.x, a.y, line.left, line.top, line.width, line.height),
                     toSegment(c.x, c.y, line.left, line.top, line.width, line.height),
                     toSegment(line.left, line.top, a.x, a.y, dx, dy),
                     toSegment(line.left + line.width, line.top + line.height, a.x, a.y, dx, dy)});
}

// Whether the line from a to c and the line object run the same way, as a line merges with one
// it runs along.
inline bool Along(PagePoint a, PagePoint c, const ReportObject& line)
{
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double length = std::hypot(dx, dy) * std::hypot(line.width, line.height);
    return length > 0.0 && std::fabs(dx * line.height - dy * line.width) < 0.05 * length;
}

// Whether the object is a pin load's dotted box: filled, what lies under it is hidden, and what lies
// over it reads on its fill and dotted edge.
inline bool IsPinLoadBox(const ReportObject& o)
{
    return o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Rectangle && o.lineStyle == ReportLineStyle::Dot;
}

// The bounds of an object, whichever way its width and height run.
inline Extent Bounds(const ReportObject& o)
{
    return {std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::max(o.left, o.left + o.width),
            std::max(o.top, o.top + o.height)};
}

// Whether two boxes overlap by more than touching.
inline bool Overlap(const Extent& a, const Extent& b)
{
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.top < b.bottom - kTouch && b.top < a.bottom - kTouch;
}

// Whether box a lies wholly beside box b, apart along x or y (not where an edge is not a number).
// A line whose bounds lie beside a box does not meet it (LineMeets weighs a touch inside the box).
inline bool Beside(const Extent& a, const Extent& b)
{
    return a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
}

// Whether the object is a line that shows on the page (not painted out in white).
inline bool Visible(const ReportObject& o)
{
    return o.kind == ReportObjectKind::Line && o.lineColor != clWhite;
}

// The numbers of each chain: those on one line that read the same way, in the labels' order.
std::vector<std::vector<size_t>> ChainsOf(const std::vector<DimensionLabel>& labels);

// Whether two numbers of a chain cover each other by more than half a row.
bool ChainIsCrowded(const std::vector<DimensionLabel>& labels, const std::vector<size_t>& chain, bool readsAcross);

// How far the ticks of a number's own end marks (among `lines`) reach across its line on `side`,
// and on the other side.
std::pair<double, double> OwnTicksReach(const DimensionLabel& l, const std::vector<ReportRect>& lines, double side);

}  // namespace labels
