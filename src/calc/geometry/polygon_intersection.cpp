#include "calc/geometry/polygon_intersection.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "calc/geometry/polygon_self_crossing.h"
#include "model/design_model.h"

namespace {

// A point lies on an edge, and two fragment ends meet, within this distance, cm.
constexpr double kOnEdge = 1e-6;
constexpr double kMeet = 1e-5;

struct Vec
{
    double x = 0.0;
    double y = 0.0;
};

Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
Vec operator*(double s, Vec a) { return {s * a.x, s * a.y}; }
double Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double Length(Vec a) { return std::hypot(a.x, a.y); }

using Ring = std::vector<Vec>;

// The polygon without repeated points, turned counter-clockwise; empty when it has no area.
Ring CounterClockwiseRing(const PolygonPointList& points)
{
    Ring ring;
    for (const PolygonPoint& p : points) {
        const Vec v{p.X, p.Y};
        if (ring.empty() || ring.back().x != v.x || ring.back().y != v.y)
            ring.push_back(v);
    }
    while (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y)
        ring.pop_back();
    if (ring.size() < 3)
        return {};
    double area = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        area += Cross(ring[i], ring[(i + 1) % ring.size()]);
    if (area == 0.0)
        return {};
    if (area < 0.0)
        std::reverse(ring.begin(), ring.end());
    return ring;
}

// Crossing number: true when p lies inside the ring (a point on an edge may go either way).
bool Inside(const Ring& ring, Vec p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Vec a = ring[j];
        const Vec b = ring[i];
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside;
}

// Where p lies on an edge of the ring: +1 on an edge running the way of `direction`, -1 on one
// running against it, 0 on none.
int OnEdgeSense(const Ring& ring, Vec p, Vec direction)
{
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec a = ring[i];
        const Vec d = ring[(i + 1) % ring.size()] - a;
        const double length = Length(d);
        const double t = Dot(p - a, d) / (length * length);
        if (t < 0.0 || t > 1.0 || std::fabs(Cross(d, p - a)) / length > kOnEdge)
            continue;
        if (std::fabs(Cross(d, direction)) > kOnEdge * Length(direction) * length)
            continue;  // crosses the edge rather than running along it
        return Dot(d, direction) > 0.0 ? 1 : -1;
    }
    return 0;
}

struct Fragment
{
    Vec a;
    Vec b;
    bool used = false;
};

// The pieces of the ring's edges that bound the intersection: inside the other ring, or along an
// edge of it running the same way when `keepShared` (so that a shared edge is taken once).
// `whole` turns false when an edge loses a piece.
void CollectFragments(const Ring& ring, const Ring& other, bool keepShared, std::vector<Fragment>& out, bool& whole)
{
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec a = ring[i];
        const Vec d = ring[(i + 1) % ring.size()] - a;
        const double dLength = Length(d);
        std::vector<double> cuts{0.0, 1.0};
        for (std::size_t j = 0; j < other.size(); ++j) {
            const Vec c = other[j];
            const Vec g = other[(j + 1) % other.size()] - c;
            const double gLength = Length(g);
            const Vec w = c - a;
            const double denominator = Cross(d, g);
            if (std::fabs(denominator) > 1e-12 * dLength * gLength) {
                const double t = Cross(w, g) / denominator;
                const double u = Cross(w, d) / denominator;
                constexpr double kEnd = 1e-9;
                if (t > -kEnd && t < 1.0 + kEnd && u > -kEnd && u < 1.0 + kEnd)
                    cuts.push_back(std::clamp(t, 0.0, 1.0));
            } else if (std::fabs(Cross(d, w)) <= kOnEdge * dLength) {
                // the same line: the other edge's ends cut this one
                for (const Vec q : {c, c + g}) {
                    const double t = Dot(q - a, d) / (dLength * dLength);
                    if (t > 0.0 && t < 1.0)
                        cuts.push_back(t);
                }
            }
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            if ((cuts[k + 1] - cuts[k]) * dLength < 1e-9)
                continue;
            const Vec from = a + cuts[k] * d;
            const Vec to = a + cuts[k + 1] * d;
            const Vec middle = 0.5 * (from + to);
            const int sense = OnEdgeSense(other, middle, d);
            const bool keep = sense != 0 ? keepShared && sense > 0 : Inside(other, middle);
            if (keep)
                out.push_back({from, to});
            else
                whole = false;
        }
    }
}

bool Meet(Vec a, Vec b)
{
    return std::fabs(a.x - b.x) <= kMeet && std::fabs(a.y - b.y) <= kMeet;
}

// Joins the fragments end to start into closed rings. Where two pieces touch at a point, the
// ring turns most to the left, which keeps each piece's boundary to itself.
std::vector<Ring> ChainFragments(std::vector<Fragment>& fragments)
{
    std::vector<Ring> rings;
    for (Fragment& first : fragments) {
        if (first.used)
            continue;
        first.used = true;
        Ring ring{first.a};
        Fragment* current = &first;
        while (!Meet(current->b, first.a)) {
            const Vec in = current->b - current->a;
            Fragment* next = nullptr;
            double bestTurn = -10.0;
            for (Fragment& f : fragments) {
                if (f.used || !Meet(f.a, current->b))
                    continue;
                const Vec out = f.b - f.a;
                const double turn = std::atan2(Cross(in, out), Dot(in, out));
                if (turn > bestTurn) {
                    bestTurn = turn;
                    next = &f;
                }
            }
            if (!next)
                break;
            next->used = true;
            ring.push_back(next->a);
            current = next;
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

// Drops points on a straight run between their neighbours; splitting an edge left them there.
Ring WithoutStraightPoints(const Ring& ring)
{
    Ring out = ring;
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            const Vec before = out[(i + out.size() - 1) % out.size()];
            const Vec here = out[i];
            const Vec after = out[(i + 1) % out.size()];
            const Vec in = here - before;
            const Vec onward = after - here;
            const bool repeated = Length(in) <= kMeet;
            const bool straight =
                std::fabs(Cross(in, onward)) <= kOnEdge * Length(in + onward) && Dot(in, onward) >= 0.0;
            if (repeated || straight) {
                out.erase(out.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
    return out;
}

}  // namespace

PolygonList IntersectPolygons(const PolygonPointList& subject, const PolygonPointList& clip)
{
    const Ring a = CounterClockwiseRing(subject);
    const Ring b = CounterClockwiseRing(clip);
    if (a.empty() || b.empty())
        return {};
    std::vector<Fragment> fragments;
    bool subjectWhole = true;
    CollectFragments(a, b, true, fragments, subjectWhole);
    const std::size_t fromSubject = fragments.size();
    bool clipUnused = true;
    CollectFragments(b, a, false, fragments, clipUnused);
    // every edge of the subject inside and none of the clip's through it: nothing is cut away
    if (subjectWhole && fragments.size() == fromSubject)
        return {subject};

    PolygonList pieces;
    for (const Ring& ring : ChainFragments(fragments)) {
        const Ring piece = WithoutStraightPoints(ring);
        if (piece.size() < 3)
            continue;
        double area = 0.0;
        for (std::size_t i = 0; i < piece.size(); ++i)
            area += Cross(piece[i], piece[(i + 1) % piece.size()]);
        if (area <= 1e-9)
            continue;
        PolygonPointList points;
        for (const Vec& v : piece)
            points.push_back(PointAt(float(v.x), float(v.y)));
        pieces.push_back(std::move(points));
    }
    return pieces;
}

PolygonPointList FacingOutlineInUse(const DesignModel& m)
{
    if (m.PolygonOutlineMode == 1)
        return FreeOutlineEnteredPoints(m);
    PolygonPointList points;
    const int count = std::clamp(m.VSOutlineCount, 0, int(std::size(m.VSOutlineX)) - 1);
    for (int i = 1; i <= count; ++i)
        points.push_back(PointAt(m.VSOutlineX[i], m.VSOutlineY[i]));
    return points;
}

PolygonList ItemPiecesInOutline(const DesignModel& m, const PolygonPointList& item)
{
    return IntersectPolygons(item, FacingOutlineInUse(m));
}
