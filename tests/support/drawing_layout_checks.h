#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "model/design_model.h"
#include "platform/core/canvas.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing.h"
#include "report/report_drawing_frame.h"

// The checks of the report's two panel drawings (the overview on page 1, the turned one on the last
// page) as they are printed: each reports every object, text or number that breaks a rule of the
// layout as a test failure, and the counting below sorts those failures by kind over many panels.

namespace drawing_layout {

struct Box
{
    double left, top, right, bottom;
};

// Where the generated panels' test prints every failure (RDTQ_LAYOUT_VERBOSE), each text names
// its size too: which kind of text a count is made of.
inline bool ListEveryFailure()
{
    return std::getenv("RDTQ_LAYOUT_VERBOSE") != nullptr;
}

inline std::string Describe(const ReportObject& o)
{
    if (o.kind == ReportObjectKind::Memo)
        return "text \"" + ReportPlainText(o.text, o.html) + "\"" +
               (ListEveryFailure() ? " [size " + std::to_string(o.fontSize) + (o.bold ? " bold" : "") + "]" : "");
    return o.name;
}

// Where an object shows on the page: a text where its lines are, a line or shape its bounds.
inline Box Extent(const ReportObject& o)
{
    if (o.kind == ReportObjectKind::Memo) {
        const ReportRect r = MemoTextBox(o);
        return {r.left, r.top, r.left + r.width, r.top + r.height};
    }
    return {std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::max(o.left, o.left + o.width),
            std::max(o.top, o.top + o.height)};
}

// The drawing of a page (the objects on the page itself but the logo): every object inside its
// box; the number of objects outside.
inline int ExpectDrawingInsideItsBox(const ReportPage& page, const Box& box)
{
    constexpr double kTouch = 0.01;
    int outside = 0;
    for (const ReportObject& o : page.objects) {
        if (o.kind == ReportObjectKind::Picture)
            continue;
        if (o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html).empty())
            continue;
        const Box e = Extent(o);
        const bool inside = e.left >= box.left - kTouch && e.right <= box.right + kTouch && e.top >= box.top - kTouch &&
                            e.bottom <= box.bottom + kTouch;
        EXPECT_TRUE(inside) << Describe(o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                            << ") leaves the box (" << box.left << ", " << box.top << ")-(" << box.right << ", "
                            << box.bottom << ")";
        outside += inside ? 0 : 1;
    }
    return outside;
}

// No two texts of a page's drawing over each other.
inline void ExpectTextsApart(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    std::vector<std::pair<const ReportObject*, Box>> texts;
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            texts.push_back({&o, Extent(o)});
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box& a = texts[i].second;
            const Box& b = texts[j].second;
            const bool apart = a.right <= b.left + kTouch || b.right <= a.left + kTouch || a.bottom <= b.top + kTouch ||
                               b.bottom <= a.top + kTouch;
            EXPECT_TRUE(apart) << Describe(*texts[i].first) << " and " << Describe(*texts[j].first) << " overlap at ("
                               << a.left << ", " << a.top << ")";
        }
    }
}

// The drawing of a page checked against its box: every object inside, and no two texts over each
// other.
inline void ExpectDrawingKeepsItsBox(const ReportPage& page, const Box& box)
{
    ExpectDrawingInsideItsBox(page, box);
    ExpectTextsApart(page);
}

// Every text of a drawing reads from the bottom of the sheet or, turned by 90 degrees, from its
// right: on the turned drawing the height chains', the fixings' and the sections' numbers along
// the sheet printed upside down.
inline void ExpectTextsReadFromTheBottomOrTheRight(const ReportPage& page)
{
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Memo || ReportPlainText(o.text, o.html).empty())
            continue;
        EXPECT_TRUE(o.rotation == 0 || o.rotation == 90)
            << Describe(o) << " turned by " << o.rotation << " at (" << o.left << ", " << o.top << ")";
    }
}

// Whether the segment from (x1, y1) to (x2, y2) comes within `clear` of the box.
inline bool SegmentNear(const Box& b, double x1, double y1, double x2, double y2, double clear)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double from = 0.0, to = 1.0;  // the part of the segment between each pair of the grown box's sides
    auto keep = [&](double p, double q) {  // p * t <= q
        if (p == 0.0)
            return q >= 0.0;
        (p < 0.0 ? from : to) = p < 0.0 ? std::max(from, q / p) : std::min(to, q / p);
        return from <= to;
    };
    return keep(-dx, x1 - (b.left - clear)) && keep(dx, b.right + clear - x1) && keep(-dy, y1 - (b.top - clear)) &&
           keep(dy, b.bottom + clear - y1);
}

// A circle of a part's symbol as drawn: a fixing's ring, a bolt, the suction holder's eye.
struct Circle
{
    const ReportObject* shape;
    double cx, cy, r;
};

// The circles of the parts' symbols on a page: its ellipses but the markers' lime discs and the
// end discs of the dimension lines, each centred on its line's run (the rules of the dimensions
// weigh those).
inline std::vector<Circle> PartCircles(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    std::vector<Circle> circles;
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Shape || o.shape != ReportShapeKind::Ellipse || o.fillColor == clLime ||
            o.lineColor == clWhite)
            continue;
        const Box e = Extent(o);
        const double cx = (e.left + e.right) / 2.0, cy = (e.top + e.bottom) / 2.0;
        const bool endDisc =
            o.fillColor != clWhite && std::any_of(page.objects.begin(), page.objects.end(), [&](const ReportObject& line) {
                if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack ||
                    line.lineStyle != ReportLineStyle::Solid || (line.width != 0.0) == (line.height != 0.0))
                    return false;
                const Box b = Extent(line);
                return line.height == 0.0 ? std::fabs(cy - b.top) < kTouch && b.left - kTouch <= cx && cx <= b.right + kTouch
                                          : std::fabs(cx - b.left) < kTouch && b.top - kTouch <= cy && cy <= b.bottom + kTouch;
            });
        if (!endDisc)
            circles.push_back({&o, cx, cy, (e.right - e.left) / 2.0});
    }
    return circles;
}

// Whether a box comes within `clear` of a circle's disc (a negative `clear`: reaches that far
// into it): on its outline or inside it, a text stands on the part's symbol.
inline bool BoxNearCircle(const Box& b, const Circle& c, double clear)
{
    const double nx = std::clamp(c.cx, b.left, b.right), ny = std::clamp(c.cy, b.top, b.bottom);
    return std::hypot(nx - c.cx, ny - c.cy) < c.r + clear;
}

// The shafts of the load arrows on a page: a line along x with the base line of a head, a third
// of its length, standing across it within its span, and the head's two sides running from the
// base line's ends to the shaft's end, its tip. (The upper support's suction holder draws a line
// with a cross a third as long, but no head.)
inline std::vector<const ReportObject*> LoadArrowShafts(const ReportPage& page)
{
    auto at = [](double x, double y, double px, double py) { return std::fabs(x - px) < 0.01 && std::fabs(y - py) < 0.01; };
    // a line from (x1, y1) to (x2, y2), drawn either way
    auto joins = [&](double x1, double y1, double x2, double y2) {
        return std::any_of(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
            const double ex = o.left + o.width, ey = o.top + o.height;
            return o.kind == ReportObjectKind::Line &&
                   ((at(o.left, o.top, x1, y1) && at(ex, ey, x2, y2)) || (at(o.left, o.top, x2, y2) && at(ex, ey, x1, y1)));
        });
    };
    std::vector<const ReportObject*> shafts;
    for (const ReportObject& shaft : page.objects) {
        if (shaft.kind != ReportObjectKind::Line || shaft.height != 0.0 || shaft.width == 0.0)
            continue;
        const double from = std::min(shaft.left, shaft.left + shaft.width), length = std::fabs(shaft.width);
        for (const ReportObject& base : page.objects) {
            if (base.kind != ReportObjectKind::Line || base.width != 0.0 ||
                std::fabs(std::fabs(base.height) - 0.33 * length) >= 0.01 || base.left < from || base.left > from + length ||
                std::fabs(base.top + base.height / 2.0 - shaft.top) >= 0.01)
                continue;
            const bool head = std::ranges::any_of(std::array{from, from + length}, [&](double tip) {
                return joins(base.left, base.top, tip, shaft.top) && joins(base.left, base.top + base.height, tip, shaft.top);
            });
            if (head) {
                shafts.push_back(&shaft);
                break;
            }
        }
    }
    return shafts;
}

// A dimension line as drawn: a solid black line along a page axis with an end disc near either
// end; the segment runs between the discs.
struct DimensionSegment
{
    bool alongX;      // the line runs along page x
    double at;        // its page coordinate across
    double from, to;  // the discs' centres along it
};

inline std::vector<DimensionSegment> DimensionSegments(const ReportPage& page)
{
    constexpr double kTouch = 0.01, kOverhang = 10.0;
    std::vector<DimensionSegment> segments;
    for (const ReportObject& line : page.objects) {
        if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack || line.lineStyle != ReportLineStyle::Solid ||
            (line.width != 0.0) == (line.height != 0.0))
            continue;
        const bool alongX = line.height == 0.0;
        const double at = alongX ? line.top : line.left;
        const double a = alongX ? std::min(line.left, line.left + line.width) : std::min(line.top, line.top + line.height);
        const double b = a + std::fabs(alongX ? line.width : line.height);
        // the discs on it; its own stand as far in from either end, by the overhang of every
        // dimension line (a short segment's line runs up to the discs of its neighbours)
        std::vector<double> discs;
        for (const ReportObject& disc : page.objects) {
            if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse)
                continue;
            const double cx = disc.left + disc.width / 2.0, cy = disc.top + disc.height / 2.0;
            const double across = alongX ? cy : cx, along = alongX ? cx : cy;
            if (std::fabs(across - at) > kTouch || along < a - kTouch || along > b + kTouch)
                continue;
            discs.push_back(along);
        }
        // (of two discs a millimetre apart at the far end, the one that stands in by the overhang
        // exactly: the other is the next segment's)
        std::optional<double> first, last;
        for (const double p : discs) {
            if (p - a > kOverhang || (first && p - a <= *first - a))
                continue;
            double mismatch = 0.05;
            for (const double q : discs)
                if (q - p > kTouch && std::fabs((b - q) - (p - a)) < mismatch) {
                    mismatch = std::fabs((b - q) - (p - a));
                    first = p;
                    last = q;
                }
        }
        if (first && last && *last - *first > kTouch)
            segments.push_back({alongX, at, *first, *last});
    }
    return segments;
}

// Whether a line along a page axis is one of the page's dimension lines (`dimensions`, see
// DimensionSegments): a segment runs along it between its end discs.
inline bool IsDimensionLine(const ReportObject& line, const std::vector<DimensionSegment>& dimensions)
{
    constexpr double kTouch = 0.01;
    const bool alongX = line.height == 0.0;
    const double at = alongX ? line.top : line.left;
    const double a = alongX ? std::min(line.left, line.left + line.width) : std::min(line.top, line.top + line.height);
    const double b = a + std::fabs(alongX ? line.width : line.height);
    return std::any_of(dimensions.begin(), dimensions.end(), [&](const DimensionSegment& d) {
        return d.alongX == alongX && std::fabs(d.at - at) < kTouch && d.from > a - kTouch && d.to < b + kTouch;
    });
}

// The arms of the VX anchors in the sections: each the drawing's one thick line, the bar, with the
// upper part that rises from the bar's end to the load-bearing layer, a slanted line at least a
// third as long as the bar that starts a little off the bar's end (the foot at the stem is shorter),
// and the stirrup, a thin line along the height at least as long as the bar from near its end,
// hanging on from it away from the bar (a fixing's line along the panel's edge that ends beside
// the bar's end on a low panel runs back across the bar's run, and is no part of the arm; nor is a
// dimension line whose end disc stands by the bar's end, as section B's height does where the
// bar sits at the facing layer's top on an editor's gable).
inline std::vector<const ReportObject*> AnchorArms(const ReportPage& page)
{
    std::vector<const ReportObject*> arms;
    const std::vector<DimensionSegment> dimensions = DimensionSegments(page);
    auto length = [](const ReportObject& o) { return std::hypot(o.width, o.height); };
    for (const ReportObject& bar : page.objects) {
        if (bar.kind != ReportObjectKind::Line || bar.penWidth < 3.0)
            continue;
        arms.push_back(&bar);
        const double reach = 0.2 * length(bar) + 1.5;
        const std::pair<double, double> barEnds[2] = {{bar.left, bar.top}, {bar.left + bar.width, bar.top + bar.height}};
        for (const ReportObject& o : page.objects) {
            // the thin stirrup hanging from the bar near its end runs straight along the height
            const bool stirrup = o.lineColor == clBlack && (o.width == 0.0) != (o.height == 0.0) && length(o) >= length(bar) &&
                                 o.kind == ReportObjectKind::Line && !IsDimensionLine(o, dimensions);
            if (o.kind != ReportObjectKind::Line || &o == &bar || ((o.width == 0.0 || o.height == 0.0) && !stirrup) ||
                length(o) < length(bar) / 3.0)
                continue;
            const std::pair<double, double> ends[2] = {{o.left, o.top}, {o.left + o.width, o.top + o.height}};
            for (int b = 0; b < 2; ++b)
                for (int k = 0; k < 2; ++k) {
                    const auto [bx, by] = barEnds[b];
                    const auto [ox, oy] = ends[k];
                    // from the bar's end the bar runs towards its other end; the stirrup runs on
                    const double run = (ends[1 - k].first - ox) * (bx - barEnds[1 - b].first) +
                                       (ends[1 - k].second - oy) * (by - barEnds[1 - b].second);
                    if (std::hypot(ox - bx, oy - by) < reach && !(stirrup && run < 0.0) &&
                        std::find(arms.begin(), arms.end(), &o) == arms.end())
                        arms.push_back(&o);
                }
        }
    }
    return arms;
}

// No text and no load arrow of a drawing comes within a unit of an anchor's arm: a pin beside the
// anchor printed its "V" and its load arrows on the arm, and the turned section B its depth under it;
// with the load tables full the stirrup ran through the "V".
inline void ExpectTextsAndLoadsClearOfTheAnchorArms(const ReportPage& page)
{
    std::vector<const ReportObject*> near = LoadArrowShafts(page);
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            near.push_back(&o);
    const std::vector<const ReportObject*> arms = AnchorArms(page);
    EXPECT_GE(arms.size(), 2u);
    for (const ReportObject* arm : arms) {
        for (const ReportObject* o : near) {
            // the load arrows point across the stirrup through the pin's place
            if (o->kind != ReportObjectKind::Memo && arm->penWidth < 3.0 && (arm->width == 0.0) != (arm->height == 0.0))
                continue;
            const Box e = Extent(*o);
            EXPECT_FALSE(SegmentNear(e, arm->left, arm->top, arm->left + arm->width, arm->top + arm->height,
                                     1.0 + arm->penWidth / 2.0))
                << Describe(*o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                << ") on the anchor's arm " << arm->name << " from (" << arm->left << ", " << arm->top << ")";
        }
    }
}

// The numbers of the dimensions ("hx=" and "br=" included): plain black texts of size 5 or 6; the
// titles, the load names, the legend and the numbers of the parts are bold or coloured.
inline bool IsDimensionLabel(const ReportObject& o)
{
    return o.kind == ReportObjectKind::Memo && !o.bold && o.fontColor == clBlack && (o.fontSize == 5 || o.fontSize == 6) &&
           !ReportPlainText(o.text, o.html).empty();
}

// Every number of a dimension keeps a unit clear of every line but its own dimension line: the
// solid black line it reads along, beside or just past its end, nearest to its middle (with the
// lines that continue it); that line may come close but not through it. Lines painted out in
// white do not show. The circles of the parts' symbols are lines too: a fixing's distance stood on
// the fixing's ring.
inline void ExpectLabelsClearOfLines(const ReportPage& page)
{
    constexpr double kClear = 1.0;
    constexpr double kTouch = 0.01;
    const std::vector<Circle> circles = PartCircles(page);
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const Box e = Extent(text);
        const bool readsAcross = text.rotation == 0 || text.rotation == 180;
        const double b0 = (readsAcross ? e.left : e.top) - kClear, b1 = (readsAcross ? e.right : e.bottom) + kClear;
        const double middle = readsAcross ? (e.top + e.bottom) / 2.0 : (e.left + e.right) / 2.0;
        // where a dimension line the text reads along lies across it, if it reaches the text
        auto alongAt = [&](const ReportObject& line, double& at) {
            if (line.lineStyle != ReportLineStyle::Solid || line.lineColor != clBlack ||
                (readsAcross ? line.height : line.width) != 0.0)
                return false;
            const double from = readsAcross ? std::min(line.left, line.left + line.width)
                                            : std::min(line.top, line.top + line.height);
            const double to = from + std::fabs(readsAcross ? line.width : line.height);
            at = readsAcross ? line.top : line.left;
            return from < b1 && b0 < to;
        };
        std::optional<double> own;
        for (const ReportObject& line : page.objects) {
            double at = 0.0;
            if (line.kind == ReportObjectKind::Line && alongAt(line, at) &&
                (!own || std::fabs(at - middle) < std::fabs(*own - middle)))
                own = at;
        }
        for (const ReportObject& line : page.objects) {
            if (line.kind != ReportObjectKind::Line || line.lineColor == clWhite)
                continue;
            double at = 0.0;
            const bool isOwn = own && alongAt(line, at) && std::fabs(at - *own) < kTouch;
            const double x2 = line.left + line.width, y2 = line.top + line.height;
            EXPECT_FALSE(SegmentNear(e, line.left, line.top, x2, y2, isOwn ? -kTouch : kClear - kTouch))
                << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                << ") meets " << line.name << " from (" << line.left << ", " << line.top << ") to (" << x2 << ", "
                << y2 << ")";
        }
        for (const Circle& c : circles)
            EXPECT_FALSE(BoxNearCircle(e, c, kClear - kTouch))
                << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                << ") meets the circle " << c.shape->name << " at (" << c.cx << ", " << c.cy << ") of radius " << c.r;
    }
}

// The numbered markers at the parts (lime discs, each with its number; the legend's aside) stand
// clear: no line runs through a disc, a leader from its rim aside, and no other text or disc lies
// on it. On the turned drawing two of them sat on the lines of the anchor symbols on nearly every
// panel.
inline void ExpectMarkersClear(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    const std::vector<Circle> circles = PartCircles(page);
    int markers = 0;
    for (auto disc = page.objects.begin(); disc != page.objects.end(); ++disc) {
        if (disc->kind != ReportObjectKind::Shape || disc->shape != ReportShapeKind::Ellipse || disc->fillColor != clLime)
            continue;
        const auto number = std::next(disc);
        // the legend's markers stand by their texts, in the legend's column
        if (number != page.objects.end() && std::next(number) != page.objects.end() && std::next(number)->text.starts_with("-  "))
            continue;
        ++markers;
        const Box e = Extent(*disc);
        const double r = (e.right - e.left) / 2.0, cx = (e.left + e.right) / 2.0, cy = (e.top + e.bottom) / 2.0;
        // a part's circle: its outline through the disc, or the disc inside it
        for (const Circle& c : circles)
            EXPECT_GT(std::hypot(c.cx - cx, c.cy - cy), c.r + r - 0.5)
                << "marker " << number->text << " at (" << cx << ", " << cy << ") on the circle " << c.shape->name << " at ("
                << c.cx << ", " << c.cy << ") of radius " << c.r;
        for (auto o = page.objects.begin(); o != page.objects.end(); ++o) {
            if (o == disc || o == number)
                continue;
            if (o->kind == ReportObjectKind::Line && o->lineColor != clWhite) {
                // the nearest point of the line to the disc's centre lies within the disc
                const double dx = o->width, dy = o->height, length2 = dx * dx + dy * dy;
                const double t = length2 > 0.0 ? std::clamp(((cx - o->left) * dx + (cy - o->top) * dy) / length2, 0.0, 1.0) : 0.0;
                const double d = std::hypot(o->left + t * dx - cx, o->top + t * dy - cy);
                EXPECT_GT(d, r - 0.5) << "marker " << number->text << " at (" << cx << ", " << cy << ") crossed by " << o->name
                                      << " from (" << o->left << ", " << o->top << ") to (" << o->left + dx << ", "
                                      << o->top + dy << ")";
            } else if ((o->kind == ReportObjectKind::Memo && !ReportPlainText(o->text, o->html).empty()) ||
                       (o->kind == ReportObjectKind::Shape && o->fillColor == clLime)) {
                const Box b = Extent(*o);
                EXPECT_FALSE(b.left < e.right - kTouch && e.left < b.right - kTouch && b.top < e.bottom - kTouch &&
                             e.top < b.bottom - kTouch)
                    << "marker " << number->text << " at (" << cx << ", " << cy << ") under " << Describe(*o);
            }
        }
    }
    (void)markers;
}

// The number of a marker: the red text drawn right after its lime disc.
inline bool IsMarkerNumber(const ReportPage& page, const ReportObject& o)
{
    if (o.kind != ReportObjectKind::Memo || o.fontColor != clRed)
        return false;
    for (auto at = page.objects.begin(); at != page.objects.end(); ++at)
        if (&*at == &o)
            return at != page.objects.begin() && std::prev(at)->kind == ReportObjectKind::Shape &&
                   std::prev(at)->fillColor == clLime;
    return false;
}

// The texts of a page's drawing that `pick` chooses which a visible line or a part's circle comes
// within `clear` of (a negative `clear`: which it runs through), each reported as `what`; returns
// how many.
inline int ExpectTextsKeepClearOfLines(const ReportPage& page, const std::function<bool(const ReportObject&)>& pick,
                                double clear, const char* what)
{
    int met = 0;
    const std::vector<Circle> circles = PartCircles(page);
    for (const ReportObject& text : page.objects) {
        if (text.kind != ReportObjectKind::Memo || ReportPlainText(text.text, text.html).empty() || !pick(text))
            continue;
        const Box e = Extent(text);
        const auto circle = std::find_if(circles.begin(), circles.end(), [&](const Circle& c) { return BoxNearCircle(e, c, clear); });
        if (circle != circles.end()) {
            ADD_FAILURE() << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                          << ") " << what << " the circle " << circle->shape->name << " at (" << circle->cx << ", "
                          << circle->cy << ") of radius " << circle->r;
            ++met;
            continue;
        }
        for (const ReportObject& line : page.objects) {
            if (line.kind != ReportObjectKind::Line || line.lineColor == clWhite)
                continue;
            const double x2 = line.left + line.width, y2 = line.top + line.height;
            if (!SegmentNear(e, line.left, line.top, x2, y2, clear))
                continue;
            ADD_FAILURE() << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                          << ") " << what << " " << line.name << " from (" << line.left << ", " << line.top << ") to ("
                          << x2 << ", " << y2 << ")";
            ++met;
            break;
        }
    }
    return met;
}

// No line of a drawing runs through a text: a section letter crossed by a fixing's dimension line,
// a chain through the title, ticks through the legend. The markers' numbers stand in their discs,
// which ExpectMarkersClear keeps clear. Returns how many texts a line crosses.
inline int ExpectTextsClearOfLines(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    return ExpectTextsKeepClearOfLines(
        page, [&](const ReportObject& text) { return !IsMarkerNumber(page, text); }, -kTouch, "crossed by");
}

// The titles of a drawing ("Vorderansicht", "Schnitt A", "Schnitt B") and its section letters, the
// bold texts of size 9, stand a unit clear of every line: the sections' lines touched their titles.
// Returns how many titles a line touches.
inline int ExpectTitlesClearOfLines(const ReportPage& page)
{
    constexpr double kClear = 1.0, kTouch = 0.01;
    return ExpectTextsKeepClearOfLines(
        page, [](const ReportObject& text) { return text.bold && text.fontSize == 9; }, kClear - kTouch,
        "a title touched by");
}

// The labels of the opening chains: size 6 with one decimal.
inline bool IsOpeningChainLabel(const ReportObject& o)
{
    const size_t comma = o.text.find(',');
    return o.kind == ReportObjectKind::Memo && o.fontSize == 6 && comma != std::string::npos && o.text.size() - comma == 2;
}

// The opening chains stand inside the overall chains (the length below the element, the heights
// beside it), and so do their labels: a label beyond an overall line reads as one of its numbers.
// The page box within the overall chains of a drawing placed by `frame`, open above the element.
// On page 1 the overall height lines run `out` further out left [0] and right [1] (page units),
// where the drawing moved them out (ReportDrawingState::OverallHeightLineOut).
inline Box InsideTheOverallChains(const DesignModel& m, const DrawingFrame& frame, const ChainLevels& levels,
                                  const float* out = nullptr)
{
    const PagePoint a = ToPage(m, frame, -levels.HeightChainLevel[0], -levels.LengthChainLevel[0]);
    const PagePoint c = ToPage(m, frame, m.Lges + levels.HeightChainLevel[0], 10000.0f);
    Box inside{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
    if (out) {
        inside.left -= out[0];
        inside.right += out[1];
    }
    return inside;
}

inline void ExpectOpeningLabelsInside(const ReportPage& page, const Box& inside)
{
    for (const ReportObject& o : page.objects) {
        if (!IsOpeningChainLabel(o))
            continue;
        const Box e = Extent(o);
        EXPECT_TRUE(e.left > inside.left && e.right < inside.right && e.top > inside.top && e.bottom < inside.bottom)
            << Describe(o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
            << ") stands beyond the overall chains (" << inside.left << ", " << inside.top << ")-(" << inside.right
            << ", " << inside.bottom << ")";
    }
}

inline Box Grow(const Box& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

inline bool Overlap(const Box& a, const Box& b)
{
    constexpr double kTouch = 0.01;
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.top < b.bottom - kTouch && b.top < a.bottom - kTouch;
}

// The panel of a drawing placed by `frame` on the page: its outline's box.
inline Box PanelBox(const DesignModel& m, const DrawingFrame& frame)
{
    const PagePoint a = ToPage(m, frame, 0.0f, 0.0f);
    const PagePoint c = ToPage(m, frame, m.Lges, std::max(m.ElementHeight, m.ElementHeightMax));
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The sections of a drawing: the boxes of the facing and the load-bearing layer's lines outside
// the panel, on either side of it (left and right in the overview, above and below when turned).
inline std::vector<Box> SectionBoxes(const ReportPage& page, const DesignModel& m, const Box& panel, bool turned)
{
    std::optional<Box> sides[2];
    const Box near = Grow(panel, 2.0);
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Line || (o.lineColor != m.FacingLayerPenColor && o.lineColor != m.LoadBearingPenColor))
            continue;
        const Box e = Extent(o);
        if (Overlap(Grow(e, 0.1), near))
            continue;
        const int side = (turned ? e.bottom <= near.top : e.right <= near.left) ? 0 : 1;
        std::optional<Box>& box = sides[side];
        box = box ? Box{std::min(box->left, e.left), std::min(box->top, e.top), std::max(box->right, e.right),
                        std::max(box->bottom, e.bottom)}
                  : e;
    }
    std::vector<Box> boxes;
    for (const auto& box : sides)
        if (box)
            boxes.push_back(*box);
    return boxes;
}

// The number a label prints and its count of decimals that carry the value; nothing for a text
// that is not a plain number. The number format keeps five figures and fills the decimals past
// them with zeros: "1047,40" is 1047,44 to a tenth.
inline std::optional<std::pair<double, int>> NumberOf(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789,") != std::string::npos)
        return std::nullopt;
    constexpr int kFigures = 5;
    const size_t comma = text.find(',');
    std::string dotted = text;
    if (comma != std::string::npos)
        dotted[comma] = '.';
    const std::string whole = text.substr(0, comma);
    const int wholeFigures = whole == "0" ? 0 : int(whole.size());
    const int decimals = comma == std::string::npos ? 0 : int(text.size() - comma - 1);
    return std::pair{std::stod(dotted), std::min(decimals, std::max(0, kFigures - wholeFigures))};
}

// The segment a number's leader runs to: a black line from within reach of the number's box to a
// segment of its value, other than that segment's own line; null where there is none. `leader`
// receives the line.
inline const DimensionSegment* LeaderTo(const ReportPage& page, const Box& e, const std::vector<DimensionSegment>& segments,
                                 const std::function<bool(const DimensionSegment&)>& itsValue,
                                 const ReportObject** leader = nullptr)
{
    constexpr double kTouch = 0.01, kLeaderReach = 2.5;
    for (const ReportObject& line : page.objects) {
        if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack)
            continue;
        const PagePoint ends[2] = {{float(line.left), float(line.top)},
                                   {float(line.left + line.width), float(line.top + line.height)}};
        for (int k = 0; k < 2; ++k) {
            const PagePoint p = ends[k], q = ends[1 - k];
            if (!SegmentNear(e, p.x, p.y, p.x, p.y, kLeaderReach) || SegmentNear(e, q.x, q.y, q.x, q.y, kLeaderReach))
                continue;
            for (const DimensionSegment& d : segments) {
                const double across = d.alongX ? q.y : q.x, along = d.alongX ? q.x : q.y;
                if (itsValue(d) && std::fabs(across - d.at) < kTouch && along > d.from - kTouch && along < d.to + kTouch &&
                    !(std::fabs((d.alongX ? line.height : line.width)) < kTouch && std::fabs(across - d.at) < kTouch &&
                      std::fabs((d.alongX ? line.top : line.left) - d.at) < kTouch)) {
                    if (leader)
                        *leader = &line;
                    return &d;
                }
            }
        }
    }
    return nullptr;
}

// Every number of a dimension outside the panel and the sections (the chains, the pins' chain,
// the fixings' distances beside the panel) reads as its own segment's: a segment of its value lies
// at it, beside it along its line of text or just past its end, or a leader runs from it to one;
// no other dimension line along it is nearer to it than its own; it stands outside the panel and
// every section; it keeps two units clear of the end marks of every other dimension line ("140,0"
// stood a unit beside the end mark of the fixing's "65,0" and read as touching it); and one set
// further off its line than a first row (more than its own height and
// a unit) has a leader. The number read the corner plate's split chain, the pins' numbers stood on
// it, and the height chain's numbers stood in the panel, beyond the overall line and in section A.
inline void ExpectNumbersAtTheirOwnChains(const ReportPage& page, const DesignModel& m, const DrawingFrame& frame, bool turned)
{
    constexpr double kTouch = 0.01, kReach = 8.0, kMark = 12.0, kMarkClear = 2.0;
    const std::vector<DimensionSegment> segments = DimensionSegments(page);
    const Box panel = PanelBox(m, frame);
    const std::vector<Box> sections = SectionBoxes(page, m, panel, turned);
    ASSERT_EQ(sections.size(), 2u);
    auto segmentBox = [](const DimensionSegment& d) {
        return d.alongX ? Box{d.from, d.at, d.to, d.at} : Box{d.at, d.from, d.at, d.to};
    };
    auto within = [](const Box& inner, const Box& outer) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
    };
    // Each number with the segment it is taken for: the one its leader runs to, else a segment of
    // its value beside it. Each segment carries one number: where two numbers of one value stand
    // beside both its segments (a fixing's "30,0" set past the end of its short segment, over the
    // openings' chain's "30,0" over its own), the number nearer a segment across takes it, and the
    // other the next of its value where that one runs within a row of it; one whose segments the
    // others all took, or whose next runs further off, takes the nearest.
    struct Number
    {
        const ReportObject* text;
        Box e;
        bool alongX;
        double b0, b1, a0, a1;
        std::function<bool(const DimensionSegment&)> itsValue;
        const DimensionSegment* own = nullptr;
        bool led = false;
    };
    std::vector<Number> numbers;
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const auto number = NumberOf(ReportPlainText(text.text, text.html));
        if (!number)
            continue;
        const Box e = Extent(text);
        const bool alongX = text.rotation == 0 || text.rotation == 180;
        const double tolerance = 0.6 * std::pow(10.0, -number->second);
        const double value = number->first;
        auto itsValue = [alongX, tolerance, value, scale = double(frame.DrawingScale)](const DimensionSegment& d) {
            return d.alongX == alongX && std::fabs((d.to - d.from) / scale - value) <= tolerance;
        };
        const DimensionSegment* led = LeaderTo(page, e, segments, itsValue);
        numbers.push_back({&text, e, alongX, alongX ? e.left : e.top, alongX ? e.right : e.bottom, alongX ? e.top : e.left,
                           alongX ? e.bottom : e.right, itsValue, led, led != nullptr});
    }
    auto sameSegment = [](const DimensionSegment& a, const DimensionSegment& b) {
        return a.alongX == b.alongX && std::fabs(a.at - b.at) < kTouch && std::fabs(a.from - b.from) < kTouch &&
               std::fabs(a.to - b.to) < kTouch;
    };
    std::vector<const DimensionSegment*> taken;
    for (const Number& n : numbers)
        if (n.own)
            taken.push_back(n.own);
    std::vector<std::tuple<double, size_t, size_t>> pairs;  // how far across, the number, the segment
    for (size_t i = 0; i < numbers.size(); ++i) {
        const Number& n = numbers[i];
        if (n.own)
            continue;
        for (size_t j = 0; j < segments.size(); ++j) {
            const DimensionSegment& d = segments[j];
            const double gap = d.at < n.a0 ? n.a0 - d.at : d.at > n.a1 ? d.at - n.a1 : 0.0;
            if (n.itsValue(d) && d.from - kReach < n.b1 && n.b0 < d.to + kReach && gap <= n.a1 - n.a0 + 1.0)
                pairs.emplace_back(std::fabs(d.at - (n.a0 + n.a1) / 2.0), i, j);
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    for (const auto& [across, i, j] : pairs) {
        const DimensionSegment& d = segments[j];
        if (numbers[i].own || std::any_of(taken.begin(), taken.end(), [&](const DimensionSegment* t) { return sameSegment(*t, d); }))
            continue;
        numbers[i].own = &d;
        taken.push_back(&d);
    }
    int checked = 0;
    for (const Number& n : numbers) {
        const ReportObject& text = *n.text;
        const Box e = n.e;
        const bool alongX = n.alongX;
        const double b0 = n.b0, b1 = n.b1, a0 = n.a0, a1 = n.a1;
        const double middle = (a0 + a1) / 2.0, row = a1 - a0;
        const DimensionSegment* own = n.own;
        const bool led = n.led;
        if (!own) {
            for (const DimensionSegment& d : segments)
                if (n.itsValue(d) && d.from - kReach < b1 && b0 < d.to + kReach &&
                    (!own || std::fabs(d.at - middle) < std::fabs(own->at - middle)))
                    own = &d;
        }
        const Box ownBox = segmentBox(own ? *own : DimensionSegment{});
        // the numbers of the sections and of the dimensions in the panel are not the chains'
        if (own && (within(ownBox, Grow(panel, 1.0)) ||
                    std::any_of(sections.begin(), sections.end(), [&](const Box& s) { return within(ownBox, Grow(s, 1.0)); })))
            continue;
        SCOPED_TRACE(Describe(text) + " at (" + std::to_string(e.left) + ", " + std::to_string(e.top) + ")");
        ++checked;
        if (!own) {
            ADD_FAILURE() << "no segment of its value at it and no leader to one";
            continue;
        }
        for (const DimensionSegment& d : segments) {
            if (d.alongX != alongX || std::fabs(d.at - own->at) < kTouch || !(d.from < b1 && b0 < d.to))
                continue;
            EXPECT_LT(std::fabs(own->at - middle), std::fabs(d.at - middle))
                << "the dimension line at " << d.at << " from " << d.from << " to " << d.to
                << " runs nearer to it than its own at " << own->at;
        }
        // the end marks of the other dimension lines along it: short lines across them at their
        // discs; beside one the number reads as touching it
        for (const ReportObject& mark : page.objects) {
            if (mark.kind != ReportObjectKind::Line || mark.lineColor != clBlack ||
                (alongX ? mark.width : mark.height) != 0.0 || std::fabs(alongX ? mark.height : mark.width) > kMark)
                continue;
            const double at = alongX ? mark.left : mark.top;
            const double from = alongX ? std::min(mark.top, mark.top + mark.height) : std::min(mark.left, mark.left + mark.width);
            const double to = from + std::fabs(alongX ? mark.height : mark.width);
            const bool othersEnd = std::any_of(segments.begin(), segments.end(), [&](const DimensionSegment& d) {
                return d.alongX == alongX && std::fabs(d.at - own->at) >= kTouch && from <= d.at && d.at <= to &&
                       (std::fabs(at - d.from) < kTouch || std::fabs(at - d.to) < kTouch);
            });
            const double x2 = mark.left + mark.width, y2 = mark.top + mark.height;
            EXPECT_FALSE(othersEnd && SegmentNear(e, mark.left, mark.top, x2, y2, kMarkClear - kTouch))
                << "beside the end mark " << mark.name << " from (" << mark.left << ", " << mark.top << ") to (" << x2
                << ", " << y2 << ") of another dimension line; its own taken at " << own->at << " from " << own->from
                << " to " << own->to;
        }
        EXPECT_FALSE(Overlap(e, panel)) << "in the panel (" << panel.left << ", " << panel.top << ")-(" << panel.right
                                        << ", " << panel.bottom << ")";
        for (const Box& s : sections)
            EXPECT_FALSE(Overlap(e, s)) << "in the section (" << s.left << ", " << s.top << ")-(" << s.right << ", "
                                        << s.bottom << ")";
        const double gap = own->at < a0 ? a0 - own->at : own->at > a1 ? own->at - a1 : 0.0;
        if (!led) {
            EXPECT_LE(gap, FarthestUntiedGap(row)) << "set off its line at " << own->at << " into a second row without a leader";
            EXPECT_TRUE(own->from - kReach < b1 && b0 < own->to + kReach) << "away from its segment without a leader";
        }
    }
    EXPECT_GT(checked, 5);
}

// The numbers of the dimensions that a leader ties to their segments, each with its leader.
inline std::vector<std::pair<const ReportObject*, const ReportObject*>> NumbersWithLeaders(const ReportPage& page,
                                                                                         const DrawingFrame& frame)
{
    const std::vector<DimensionSegment> segments = DimensionSegments(page);
    std::vector<std::pair<const ReportObject*, const ReportObject*>> leaders;  // the number, its leader
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const auto number = NumberOf(ReportPlainText(text.text, text.html));
        if (!number)
            continue;
        const bool alongX = text.rotation == 0 || text.rotation == 180;
        const double tolerance = 0.6 * std::pow(10.0, -number->second);
        auto itsValue = [&](const DimensionSegment& d) {
            return d.alongX == alongX && std::fabs((d.to - d.from) / frame.DrawingScale - number->first) <= tolerance;
        };
        const ReportObject* leader = nullptr;
        if (LeaderTo(page, Extent(text), segments, itsValue, &leader))
            leaders.push_back({&text, leader});
    }
    return leaders;
}

// The leaders of the numbers of the dimensions are short (no longer than a few text heights, so
// that the eye follows one from its number to its segment) and keep apart: none crosses another
// or runs within half a unit of it, where two would merge into one stroke.
inline void ExpectLeadersShortAndApart(const ReportPage& page, const DrawingFrame& frame)
{
    constexpr double kLongest = 40.0, kApart = 0.5;
    const std::vector<std::pair<const ReportObject*, const ReportObject*>> leaders = NumbersWithLeaders(page, frame);
    // the least distance between two segments that do not cross
    auto distance = [](const ReportObject& a, const ReportObject& b) {
        auto toSegment = [](double px, double py, const ReportObject& o) {
            const double dx = o.width, dy = o.height, length2 = dx * dx + dy * dy;
            const double t = length2 > 0.0 ? std::clamp(((px - o.left) * dx + (py - o.top) * dy) / length2, 0.0, 1.0) : 0.0;
            return std::hypot(o.left + t * dx - px, o.top + t * dy - py);
        };
        return std::min({toSegment(a.left, a.top, b), toSegment(a.left + a.width, a.top + a.height, b),
                         toSegment(b.left, b.top, a), toSegment(b.left + b.width, b.top + b.height, a)});
    };
    auto crosses = [](const ReportObject& a, const ReportObject& b) {
        auto turn = [](double x1, double y1, double x2, double y2, double x3, double y3) {
            return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
        };
        const double ax2 = a.left + a.width, ay2 = a.top + a.height, bx2 = b.left + b.width, by2 = b.top + b.height;
        const double d1 = turn(a.left, a.top, ax2, ay2, b.left, b.top), d2 = turn(a.left, a.top, ax2, ay2, bx2, by2);
        const double d3 = turn(b.left, b.top, bx2, by2, a.left, a.top), d4 = turn(b.left, b.top, bx2, by2, ax2, ay2);
        return (d1 > 0.0) != (d2 > 0.0) && (d3 > 0.0) != (d4 > 0.0);
    };
    for (size_t i = 0; i < leaders.size(); ++i) {
        const ReportObject& a = *leaders[i].second;
        EXPECT_LE(std::hypot(a.width, a.height), kLongest)
            << "the leader of " << Describe(*leaders[i].first) << " from (" << a.left << ", " << a.top << ") is long";
        for (size_t j = i + 1; j < leaders.size(); ++j) {
            const ReportObject& b = *leaders[j].second;
            if (&a == &b)
                continue;
            EXPECT_FALSE(crosses(a, b) || distance(a, b) < kApart)
                << "the leaders of " << Describe(*leaders[i].first) << " and " << Describe(*leaders[j].first)
                << " cross or merge at (" << a.left << ", " << a.top << ")";
        }
    }
}

// The pin loads' boxes of a drawing: the dotted rectangles, grey in the front view, white in the
// sections. Both are filled: what lies under one is hidden, what lies over one reads on its fill
// and its dotted edge.
inline std::vector<const ReportObject*> PinLoadBoxes(const ReportPage& page)
{
    std::vector<const ReportObject*> boxes;
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Rectangle && o.lineStyle == ReportLineStyle::Dot)
            boxes.push_back(&o);
    return boxes;
}

// No text and no marker of a drawing lies on a pin load's box: a centre of gravity's "58,93" read
// "8,93" with its first digit under the grey box, the legend's markers stood under them on the
// turned drawing. A marker's number counts with its disc. Returns how many.
inline int ExpectTextsClearOfPinLoadBoxes(const ReportPage& page)
{
    int met = 0;
    const std::vector<const ReportObject*> boxes = PinLoadBoxes(page);
    for (const ReportObject* box : boxes) {
        const Box b = Extent(*box);
        bool drawnYet = false;
        for (auto at = page.objects.begin(); at != page.objects.end(); ++at) {
            const ReportObject& o = *at;
            if (&o == box) {
                drawnYet = true;
                continue;
            }
            const bool marker = o.kind == ReportObjectKind::Shape && o.fillColor == clLime;
            const bool text = o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty();
            const Box e = Extent(o);
            if ((!marker && !text) || !Overlap(e, b) || (text && IsMarkerNumber(page, o)))
                continue;
            const auto number = std::next(at);
            const std::string what =
                marker ? "marker " + (number != page.objects.end() ? number->text : std::string()) : Describe(o);
            ADD_FAILURE() << what << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom << ") "
                          << (drawnYet ? "drawn over" : "hidden under") << " the "
                          << (box->fillColor == clWhite ? "white" : "grey") << " pin-load box " << box->name << " at ("
                          << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
            ++met;
        }
    }
    return met;
}

// No number's leader runs through a pin load's box: under it the leader breaks off, over it it
// reads as one of the box's edges. Returns how many.
inline int ExpectLeadersClearOfPinLoadBoxes(const ReportPage& page, const DrawingFrame& frame)
{
    int met = 0;
    const std::vector<const ReportObject*> boxes = PinLoadBoxes(page);
    if (boxes.empty())
        return 0;
    for (const auto& [number, leader] : NumbersWithLeaders(page, frame))
        for (const ReportObject* box : boxes) {
            const Box b = Extent(*box);
            const ReportObject& l = *leader;
            if (SegmentNear(b, l.left, l.top, l.left + l.width, l.top + l.height, -0.01)) {
                ADD_FAILURE() << "the leader of " << Describe(*number) << " from (" << l.left << ", " << l.top
                              << ") runs through the pin-load box " << box->name << " at (" << b.left << ", " << b.top
                              << ")-(" << b.right << ", " << b.bottom << ")";
                ++met;
            }
        }
    return met;
}

// The note that stands in place of an openings' chain, whole or shortened, in either language of
// the report.
inline bool IsOpeningsTableNote(const std::string& text)
{
    return text == "Maße: Tabelle Öffnungen" || text == "Sizes: table Openings" || text == "Maße: Tabelle" ||
           text == "Sizes: table";
}
inline bool IsShortOpeningsTableNote(const std::string& text)
{
    return text == "Maße: Tabelle" || text == "Sizes: table";
}

// The openings' chains of a drawing that gave way to the note on the openings' table, each
// reported with the number of the panel's openings; returns how many.
inline int ExpectOpeningChainsDrawn(const ReportPage& page, int openings)
{
    int notes = 0;
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Memo || !IsOpeningsTableNote(ReportPlainText(o.text, o.html)))
            continue;
        ADD_FAILURE() << "an openings' chain of " << openings << " openings gives way to the note " << Describe(o);
        ++notes;
    }
    return notes;
}

// Every note in place of an openings' chain names its table: "Maße: Tabelle" does not say which.
inline int ExpectOpeningsTableNotesNameTheirTable(const ReportPage& page)
{
    int unnamed = 0;
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Memo || !IsShortOpeningsTableNote(ReportPlainText(o.text, o.html)))
            continue;
        const Box e = Extent(o);
        ADD_FAILURE() << Describe(o) << " at (" << e.left << ", " << e.top << ") names no table";
        ++unnamed;
    }
    return unnamed;
}

// The openings a panel has, of every kind.
inline int OpeningCount(const DesignModel& m)
{
    return std::max(0, m.RectOpeningCount) + std::max(0, m.RoundOpeningCount) + std::max(0, m.PolygonOpeningCount);
}

// The class of a panel by its openings, for the counts of the notes on the openings' table.
inline std::string OpeningsBucket(int openings)
{
    if (openings == 0)
        return "no openings";
    if (openings <= 3)
        return "1-3 openings";
    if (openings <= 6)
        return "4-6 openings";
    if (openings <= 9)
        return "7-9 openings";
    if (openings <= 12)
        return "10-12 openings";
    return "13 or more openings";
}

// The centre of gravity's two numbers (plain texts of size 4, x before y) read as one label of two
// lines: the x above the y (turned, left of it), a unit or two apart across their lines and
// starting together along them, each half a unit clear of the cross's dash-dotted arms. On the
// turned drawing of a 600 x 300 panel with three openings "313,55" stood on an arm, and the two
// lines 0,4 apart and 4 units staggered. The label reads as its texts are turned: on either
// drawing one with no clear place turns a quarter to read along the cross's other arm. Returns
// how many rules a drawing breaks; none where the centre has no numbers (a corner element).
inline int ExpectCentreOfGravityLabelTogether(const ReportPage& page, const DesignModel& m, const DrawingFrame& frame)
{
    const PagePoint centre = ToPage(m, frame, m.CentroidX, m.CentroidY);
    constexpr double kTouch = 0.01, kLeastGap = 1.0, kMostGap = 3.0, kStagger = 1.0, kArmClear = 0.5;
    const std::string tx = FormatFixed(m.CentroidX, m.NumberPrecision, m.NumberDigits);
    const std::string ty = FormatFixed(m.CentroidY, m.NumberPrecision, m.NumberDigits);
    const ReportObject* x = nullptr;
    const ReportObject* y = nullptr;
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Memo || o.fontSize != 4 || o.bold)
            continue;
        const std::string text = ReportPlainText(o.text, o.html);
        if (!x && text == tx)
            x = &o;
        else if (!y && text == ty)
            y = &o;
    }
    if (!x || !y)
        return 0;
    const bool turned = x->rotation == 90 || x->rotation == 270;
    int broken = 0;
    const Box a = Extent(*x), b = Extent(*y);
    // across their lines: page y on page 1, page x when turned; along them the start
    const double gap = turned ? b.left - a.right : b.top - a.bottom;
    const double stagger = turned ? std::fabs(a.bottom - b.bottom) : std::fabs(a.left - b.left);
    if (gap < kLeastGap - kTouch || gap > kMostGap + kTouch || stagger > kStagger + kTouch) {
        ADD_FAILURE() << "the centre of gravity's lines " << Describe(*x) << " and " << Describe(*y) << " stand " << gap
                      << " apart across and " << stagger << " staggered along";
        ++broken;
    }
    for (const ReportObject* number : {x, y}) {
        const Box e = Extent(*number);
        for (const ReportObject& arm : page.objects) {
            if (arm.kind != ReportObjectKind::Line || arm.lineStyle != ReportLineStyle::DashDot ||
                std::hypot(arm.left - centre.x, arm.top - centre.y) > kTouch)
                continue;
            if (SegmentNear(e, arm.left, arm.top, arm.left + arm.width, arm.top + arm.height, kArmClear - kTouch)) {
                ADD_FAILURE() << "the centre of gravity's " << Describe(*number) << " at (" << e.left << ", " << e.top
                              << ")-(" << e.right << ", " << e.bottom << ") on its cross's arm " << arm.name;
                ++broken;
                break;
            }
        }
    }
    return broken;
}

// The failures of the checks over panels, by kind, with the first of each.
struct Counts
{
    std::map<std::string, int> count;
    std::map<std::string, std::string> first;
    // how many panels had something, whether a failure or not (a note on the openings' table)
    std::map<std::string, int> panels;
};

// Runs a check, catching the failures it reports, and counts each under the first category whose
// words its message holds (`kinds`: words, category), else under `category`.
inline int Count(Counts& counts, const std::string& category, const std::function<void()>& check,
                 const std::vector<std::pair<std::string, std::string>>& kinds = {})
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        check();
    }
    for (int k = 0; k < results.size(); ++k) {
        const std::string message = results.GetTestPartResult(k).message();
        std::string kind = category;
        for (const auto& [words, name] : kinds)
            if (message.find(words) != std::string::npos) {
                kind = name;
                break;
            }
        // RDTQ_LAYOUT_VERBOSE, where set, prints every failure with its category
        if (ListEveryFailure())
            std::printf("  [%s] %s\n", kind.c_str(), message.substr(0, 600).c_str());
        if (counts.count[kind]++ == 0)
            counts.first[kind] = message;
    }
    return results.size();
}

// Counts every rule over both drawings of a built report into `counts`: the turned drawing first,
// whose frame is the last the report placed, then page 1's, placed again as the report placed it
// (which moves the model's drawing origin). `name` names the panel in the verbose listing.
inline void CountDrawings(const ReportDocument& document, const ReportBuild& build, DesignModel& m,
                          const std::string& name, Counts& counts)
{
    const ChainLevels& levels = build.Drawing.Levels;
    DrawingFrame frame = build.Drawing.Frame;
    const std::vector<std::pair<std::string, std::string>> chainKinds = {
        {"nearer to it than its own", "numbers nearer another chain"},
        {"in the panel", "numbers in the panel"},
        {"in the section", "numbers in a section"},
        {"end mark", "numbers beside another end mark"},
        {"checked", "drawings with few numbers"},
    };
    const int openings = OpeningCount(m);
    const std::string bucket = OpeningsBucket(openings);
    int notes = 0, boxed = 0;
    for (const bool first : {false, true}) {
        if (ListEveryFailure())
            std::printf(" %s %s\n", name.c_str(), first ? "page 1" : "turned");
        const ReportPage& page = first ? document.pages.front() : document.pages.back();
        if (first)
            PlaceOverviewAsDrawn(m, frame, build);
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
        double bottom = footer ? footer->top : page.PrintableHeight();
        if (first)
            if (const ReportBand* content = page.Band(ReportBandKind::Content))
                for (const ReportObject& o : content->objects)
                    if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
                        bottom = std::min(bottom, content->top + MemoTextBox(o).top);
        const double top = header ? header->top + header->height : 0.0;
        Count(counts, "objects in the header or footer or off the printable area", [&] {
            ExpectDrawingInsideItsBox(page, {0.0, top, page.PrintableWidth(), footer ? footer->top : page.PrintableHeight()});
        });
        Count(counts, "objects off the drawing's box",
              [&] { ExpectDrawingInsideItsBox(page, {0.0, top, page.PrintableWidth(), bottom}); });
        Count(counts, "texts over texts", [&] { ExpectTextsApart(page); });
        Count(counts, "texts crossed by a line", [&] { ExpectTextsClearOfLines(page); });
        Count(counts, "titles touched by a line", [&] { ExpectTitlesClearOfLines(page); });
        Count(counts, "texts or loads on an anchor's arm", [&] { ExpectTextsAndLoadsClearOfTheAnchorArms(page); });
        Count(counts, "numbers on lines", [&] { ExpectLabelsClearOfLines(page); });
        Count(counts, "numbers past the overall line",
              [&] {
                  const float* out = first ? build.Drawing.OverallHeightLineOut : nullptr;
                  ExpectOpeningLabelsInside(page, InsideTheOverallChains(m, frame, levels, out));
              });
        Count(counts, "numbers away from their segment without a leader",
              [&] { ExpectNumbersAtTheirOwnChains(page, m, frame, !first); }, chainKinds);
        Count(counts, "leaders long", [&] { ExpectLeadersShortAndApart(page, frame); },
              {{"cross or merge", "leaders crossing or merging"}});
        if (!first) {
            Count(counts, "texts turned upside down", [&] { ExpectTextsReadFromTheBottomOrTheRight(page); });
            Count(counts, "markers on lines or texts", [&] { ExpectMarkersClear(page); });
        }
        boxed += Count(counts, "texts or markers under a pin-load box", [&] { ExpectTextsClearOfPinLoadBoxes(page); },
                       {{"drawn over", "texts or markers over a pin-load box"}});
        boxed += Count(counts, "leaders through a pin-load box", [&] { ExpectLeadersClearOfPinLoadBoxes(page, frame); });
        notes += Count(counts, "openings' chains given way to the note, " + bucket,
                       [&] { ExpectOpeningChainsDrawn(page, openings); });
        Count(counts, "notes on the openings' table naming no table", [&] { ExpectOpeningsTableNotesNameTheirTable(page); });
        Count(counts, "centre of gravity's lines apart or staggered", [&] { ExpectCentreOfGravityLabelTogether(page, m, frame); },
              {{"on its cross's arm", "centre of gravity's numbers on its cross"}});
    }
    ++counts.panels["panels, " + bucket];
    if (notes > 0)
        ++counts.panels["panels with the note, " + bucket];
    if (boxed > 0)
        ++counts.panels["panels with a text, leader or marker on a pin-load box"];
}

// Adds one panel's counts to the total and prints them on one line after its name, where it has any.
inline void AddPanelCounts(const std::string& name, const Counts& here, Counts& counts)
{
    std::string line;
    for (const auto& [kind, n] : here.panels)
        counts.panels[kind] += n;
    for (const auto& [kind, n] : here.count) {
        counts.count[kind] += n;
        if (!counts.first.count(kind))
            counts.first[kind] = name + ": " + here.first.at(kind);
        line += " " + kind + " " + std::to_string(n) + ";";
    }
    if (!line.empty())
        std::printf("%s:%s\n", name.c_str(), line.c_str());
}

// Prints the total of each kind with its first case, and the panels counted; those of `held` must
// be 0.
inline void ExpectHeldCountsZero(const Counts& counts, const std::set<std::string>& held)
{
    for (const auto& [kind, n] : counts.panels)
        std::printf("%-58s %4d\n", kind.c_str(), n);
    for (const auto& [kind, n] : counts.count) {
        std::printf("%-58s %4d   first: %s\n", kind.c_str(), n, counts.first.at(kind).substr(0, 400).c_str());
        if (held.count(kind)) {
            EXPECT_EQ(n, 0) << kind << "; the first: " << counts.first.at(kind);
        }
    }
}

}  // namespace drawing_layout
