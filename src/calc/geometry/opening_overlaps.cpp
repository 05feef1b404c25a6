#include "calc/geometry/opening_overlaps.h"

#include <algorithm>
#include <cmath>

#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "model/design_model.h"

namespace {

// Closer than this (cm) counts as on an edge: openings typed to a common edge touch.
constexpr double kTouch = 1e-3;

struct P
{
    double x = 0.0;
    double y = 0.0;
};

P operator-(P a, P b)
{
    return {a.x - b.x, a.y - b.y};
}

double Cross(P a, P b)
{
    return a.x * b.y - a.y * b.x;
}

double Dot(P a, P b)
{
    return a.x * b.x + a.y * b.y;
}

// The outline without repeated points and without a closing copy of its first point.
std::vector<P> Cleaned(const PolygonPointList& outline)
{
    std::vector<P> points;
    for (const PolygonPoint& q : outline) {
        const P p{q.X, q.Y};
        if (points.empty() || std::hypot(p.x - points.back().x, p.y - points.back().y) > kTouch)
            points.push_back(p);
    }
    while (points.size() > 1 && std::hypot(points.front().x - points.back().x, points.front().y - points.back().y) <= kTouch)
        points.pop_back();
    return points;
}

double DistanceToSegment(P p, P a, P b)
{
    const P ab = b - a;
    const double length2 = Dot(ab, ab);
    const double t = length2 > 0.0 ? std::clamp(Dot(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const P nearest{a.x + t * ab.x, a.y + t * ab.y};
    return std::hypot(p.x - nearest.x, p.y - nearest.y);
}

enum class Place { Inside, Outside, OnEdge };

Place Locate(P p, const std::vector<P>& poly)
{
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const P a = poly[j];
        const P b = poly[i];
        if (DistanceToSegment(p, a, b) <= kTouch)
            return Place::OnEdge;
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside ? Place::Inside : Place::Outside;
}

// Walks the edges of `a`, cut wherever an edge of `b` meets them, and tells where the middle of
// each piece lies: a piece inside `b` means the insides overlap; a crossing of two edges in their
// middles as well. `allOnEdge` stays true while every piece runs along an edge of `b`.
bool PieceInside(const std::vector<P>& a, const std::vector<P>& b, bool& allOnEdge)
{
    allOnEdge = true;
    for (size_t i = 0; i < a.size(); ++i) {
        const P p0 = a[i];
        const P p1 = a[(i + 1) % a.size()];
        const P d = p1 - p0;
        const double length = std::sqrt(Dot(d, d));
        if (length <= kTouch)
            continue;
        std::vector<double> cuts{0.0, 1.0};
        for (size_t j = 0; j < b.size(); ++j) {
            const P q0 = b[j];
            const P q1 = b[(j + 1) % b.size()];
            const P e = q1 - q0;
            // A corner of `b` on this edge cuts it.
            for (P q : {q0, q1})
                if (DistanceToSegment(q, p0, p1) <= kTouch)
                    cuts.push_back(std::clamp(Dot(q - p0, d) / Dot(d, d), 0.0, 1.0));
            const double denominator = Cross(d, e);
            if (std::fabs(denominator) <= 1e-12 * length * std::sqrt(Dot(e, e)))
                continue;
            const double t = Cross(q0 - p0, e) / denominator;
            const double u = Cross(q0 - p0, d) / denominator;
            const double tSlack = kTouch / length;
            const double uSlack = kTouch / std::sqrt(Dot(e, e));
            if (t > tSlack && t < 1.0 - tSlack && u > uSlack && u < 1.0 - uSlack)
                return true;  // the edges cross in their middles
            if (t >= -tSlack && t <= 1.0 + tSlack && u >= -uSlack && u <= 1.0 + uSlack)
                cuts.push_back(std::clamp(t, 0.0, 1.0));
        }
        std::sort(cuts.begin(), cuts.end());
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            if ((cuts[k + 1] - cuts[k]) * length <= kTouch)
                continue;
            const double t = (cuts[k] + cuts[k + 1]) / 2.0;
            const Place place = Locate({p0.x + t * d.x, p0.y + t * d.y}, b);
            if (place == Place::Inside)
                return true;
            if (place == Place::Outside)
                allOnEdge = false;
        }
    }
    return false;
}

struct FacingOpening
{
    ItemKind kind;
    int number;
    PolygonPointList outline;
};

// The facing outlines the calculation takes away from the layer: the rectangles as cut to the
// layer, the polylines of the round openings and the points of the polygonal ones.
std::vector<FacingOpening> FacingOpenings(const DesignModel& m)
{
    std::vector<FacingOpening> openings;
    const auto& xs = m.RectOpeningDrawRecords[0];
    const auto& ys = m.RectOpeningDrawRecords[1];
    for (int n = 1; n <= std::clamp(m.RectOpeningCount, 0, kMaxItems); ++n) {
        if (m.RectOpeningInFacing[n] != 1)
            continue;
        PolygonPointList outline;
        for (int k = 0; k <= 5; ++k)
            outline.push_back(PointAt(xs[n][k], ys[n][k]));
        openings.push_back({ItemKind::RectOpening, n, outline});
    }
    for (int n = 1; n <= std::clamp(m.RoundOpeningCount, 0, kMaxItems); ++n) {
        if (m.RoundOpeningInFacing[n] != 1)
            continue;
        for (PolygonPointList& piece : RoundOpeningFacingPieces(m, n))
            openings.push_back({ItemKind::RoundOpening, n, std::move(piece)});
    }
    for (int n = 1; n <= std::clamp(m.PolygonOpeningCount, 0, kMaxItems); ++n) {
        if (m.PolygonOpeningInFacing[n] != 1)
            continue;
        PolygonPointList outline;
        for (int k = 1; k <= std::clamp(m.PolygonPointCount[n], 0, kPolygonPointSlots - 1); ++k)
            outline.push_back(PointAt(m.APX[n] + m.PolygonPointX[n][k], m.APY[n] + m.PolygonPointY[n][k]));
        openings.push_back({ItemKind::PolygonOpening, n, outline});
    }
    return openings;
}

}  // namespace

OutlinePlace PlaceInOutline(const PolygonPointList& outline, double x, double y)
{
    const std::vector<P> points = Cleaned(outline);
    if (points.size() < 2)
        return OutlinePlace::Outside;
    switch (Locate({x, y}, points)) {
    case Place::Inside:
        return OutlinePlace::Inside;
    case Place::OnEdge:
        return OutlinePlace::OnEdge;
    case Place::Outside:
        break;
    }
    return OutlinePlace::Outside;
}

bool OutlinesOverlap(const PolygonPointList& outlineA, const PolygonPointList& outlineB)
{
    const std::vector<P> a = Cleaned(outlineA);
    const std::vector<P> b = Cleaned(outlineB);
    if (a.size() < 3 || b.size() < 3 || std::fabs(ComputePolygonMoments(outlineA).area) <= kTouch * kTouch ||
        std::fabs(ComputePolygonMoments(outlineB).area) <= kTouch * kTouch)
        return false;
    auto box = [](const std::vector<P>& poly) {
        P low = poly.front();
        P high = poly.front();
        for (P p : poly) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
        return std::pair{low, high};
    };
    const auto [lowA, highA] = box(a);
    const auto [lowB, highB] = box(b);
    if (std::min(highA.x, highB.x) - std::max(lowA.x, lowB.x) <= kTouch ||
        std::min(highA.y, highB.y) - std::max(lowA.y, lowB.y) <= kTouch)
        return false;
    bool aAlongB = false;
    bool bAlongA = false;
    if (PieceInside(a, b, aAlongB) || PieceInside(b, a, bAlongA))
        return true;
    // No piece of either outline inside the other: the insides are apart, unless both outlines
    // run along each other all the way round (the same opening twice).
    return aAlongB && bAlongA;
}

std::vector<OpeningOverlap> OverlappingOpenings(const DesignModel& m)
{
    const std::vector<FacingOpening> openings = FacingOpenings(m);
    std::vector<OpeningOverlap> overlaps;
    for (size_t i = 0; i < openings.size(); ++i)
        for (size_t j = i + 1; j < openings.size(); ++j)
            if ((openings[i].kind != openings[j].kind || openings[i].number != openings[j].number) &&
                OutlinesOverlap(openings[i].outline, openings[j].outline))
                overlaps.push_back({openings[i].kind, openings[i].number, openings[j].kind, openings[j].number});
    return overlaps;
}
