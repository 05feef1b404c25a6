// The parts' numbered markers (a lime disc with its number) moved clear of what the drawing holds
// (see KeepMarkersClear).

#include "report/labels/label_engine.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "report/labels/candidates.h"
#include "report/labels/clearance.h"
#include "report/labels/geometry.h"

namespace labels {

namespace {

constexpr double kClear = Keep(Kind::Marker, Kind::Line);
constexpr double kLeaderClear = Keep(Kind::Leader, Kind::Marker);

// One marker, the disc at objects[disc] and its number after it, and what stands about it.
class Marker
{
public:
    Marker(std::deque<ReportObject>& objects, size_t from, size_t disc);
    bool ClearAt(double dx, double dy) const;
    // where the leader from (ax, ay) towards the marker's place ends: at the place, or where it
    // meets a text that covers the place
    PagePoint LeaderEnd(double ax, double ay) const;
    const Extent home;
    const double size, cx, cy;

private:
    // what stands within reach of its places: lines, the other texts and shapes
    struct Obstacle
    {
        const ReportObject* o;
        Extent e;
        bool line;
    };
    bool CoversPlace(const ReportObject* o) const;

    std::vector<Obstacle> near_;
    // A text that covers where the marker was set or stands within the leader's clearance of it (a
    // number its label pass left there): the leader points to it and ends at its edge, rather than
    // never finding a way past it, a unit short of it as from every other text.
    std::vector<std::pair<const ReportObject*, Extent>> covering_;
};

Marker::Marker(std::deque<ReportObject>& objects, size_t from, size_t disc)
    : home(Bounds(objects[disc])), size(home.right - home.left), cx((home.left + home.right) / 2.0),
      cy((home.top + home.bottom) / 2.0)
{
    const size_t numberAt = disc + 1;
    const double reach = 10.0 * size;
    const Extent region = Grown(home, reach + kClear + 0.5);
    for (size_t k = from; k < objects.size(); ++k) {
        if (k == disc || k == numberAt)
            continue;
        const ReportObject& o = objects[k];
        Extent e;
        bool line = false;
        if (Visible(o)) {
            e = Bounds(o);
            line = true;
        } else if (o.kind == ReportObjectKind::Memo) {
            if (ReportPlainText(o.text, o.html).empty())
                continue;
            e = ExtentOf(MemoTextBox(o));
        } else if ((o.kind == ReportObjectKind::Shape && o.shape == ReportShapeKind::Ellipse && o.lineColor != clWhite) ||
                   IsPinLoadBox(o)) {
            e = Bounds(o);
        } else {
            continue;
        }
        if (Overlap(Grown(e, 0.02), region))
            near_.push_back({&o, e, line});
    }
    for (const Obstacle& n : near_)
        if (n.o->kind == ReportObjectKind::Memo && n.o->fontColor != clRed) {
            const Extent c = Grown(n.e, kClear);
            if (c.left < cx && cx < c.right && c.top < cy && cy < c.bottom)
                covering_.push_back({n.o, c});
        }
}

PagePoint Marker::LeaderEnd(double ax, double ay) const
{
    double end = 1.0;
    for (const auto& [text, g] : covering_) {
        double from = 0.0, to = 1.0;
        const double dx = cx - ax, dy = cy - ay;
        auto clip = [&](double p, double q) {
            if (p == 0.0)
                return q >= 0.0;
            (p < 0.0 ? from : to) = p < 0.0 ? std::max(from, q / p) : std::min(to, q / p);
            return from <= to;
        };
        if (clip(-dx, ax - g.left) && clip(dx, g.right - ax) && clip(-dy, ay - g.top) && clip(dy, g.bottom - ay))
            end = std::min(end, from);
    }
    return PagePoint{float(ax + end * (cx - ax)), float(ay + end * (cy - ay))};
}

bool Marker::CoversPlace(const ReportObject* o) const
{
    return std::any_of(covering_.begin(), covering_.end(), [&](const auto& c) { return c.first == o; });
}

// Whether the marker moved by (dx, dy) stands a unit clear of everything about it, with its leader
// from the disc's rim back to where it was set running through no text but the numbers of other
// markers, which may stand where this one stood, through no other marker but one standing there, and
// through no pin load's box but one over where it was set.
bool Marker::ClearAt(double dx, double dy) const
{
    const Extent e = Grown({home.left + dx, home.top + dy, home.right + dx, home.bottom + dy}, kClear);
    const bool moved = dx != 0.0 || dy != 0.0;
    const double d = std::hypot(dx, dy);
    const double ax = cx + dx - dx / std::max(d, 1e-9) * (size / 2.0 + kLeaderClear);
    const double ay = cy + dy - dy / std::max(d, 1e-9) * (size / 2.0 + kLeaderClear);
    const PagePoint end = LeaderEnd(ax, ay);
    // what lies wholly beside the box a leader spans, by more than its clearance, it cannot meet
    // (LineMeets stays a touch inside the boxes it weighs)
    const Extent leaders = Grown({std::min({ax, double(end.x), cx}), std::min({ay, double(end.y), cy}),
                                  std::max({ax, double(end.x), cx}), std::max({ay, double(end.y), cy})},
                                 std::max({kClear, kLeaderClear, Keep(Kind::Leader, Kind::Box)}));
    for (const Obstacle& n : near_) {
        if (n.line ? !Beside(n.e, e) && LineMeets(*n.o, e) : Overlap(n.e, e))
            return false;
        if (!moved || Beside(n.e, leaders))
            continue;
        if (moved && n.o->kind == ReportObjectKind::Memo && n.o->fontColor != clRed && !CoversPlace(n.o) &&
            LineMeets(ax, ay, end.x - ax, end.y - ay, Grown(n.e, kClear)))
            return false;
        if (moved && n.o->kind == ReportObjectKind::Shape && n.o->fillColor == clLime && !Overlap(n.e, home) &&
            LineMeets(ax, ay, cx - ax, cy - ay, Grown(n.e, kLeaderClear)))
            return false;
        // a leader under a pin load's box is hidden, one over it reads as the box's edge
        if (moved && IsPinLoadBox(*n.o) && !Overlap(n.e, home) &&
            LineMeets(ax, ay, cx - ax, cy - ay, Grown(n.e, Keep(Kind::Leader, Kind::Box))))
            return false;
    }
    return true;
}

}  // namespace

void KeepMarkersClear(const MarkersPage& page)
{
    std::deque<ReportObject>& objects = page.objects;
    for (size_t i = page.from; i + 1 < page.to; ++i) {
        ReportObject& disc = objects[i];
        if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse || disc.fillColor != clLime ||
            objects[i + 1].kind != ReportObjectKind::Memo)
            continue;
        const Marker marker(objects, page.from, i);
        if (marker.ClearAt(0.0, 0.0))
            continue;
        // the nearest clear place, ring by ring
        std::optional<std::pair<double, double>> found;
        RingsAround(10.0 * marker.size, [&](double dx, double dy) {
            if (!marker.ClearAt(dx, dy))
                return false;
            found = std::pair{dx, dy};
            return true;
        });
        if (!found)
            continue;
        const auto [dx, dy] = *found;
        disc.left += dx;
        disc.top += dy;
        objects[i + 1].left += dx;
        objects[i + 1].top += dy;
        // a marker moved off its place is tied to it where it moved further than its own size
        if (std::hypot(dx, dy) > marker.size / 2.0) {
            const double d = std::hypot(dx, dy);
            const PagePoint a{float(marker.cx + dx - dx / d * (marker.size / 2.0 + kLeaderClear)),
                              float(marker.cy + dy - dy / d * (marker.size / 2.0 + kLeaderClear))};
            page.drawLine(a, marker.LeaderEnd(a.x, a.y));
        }
    }
}

}  // namespace labels
