#include "calc/geometry/round_openings.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/polygon_primitives.h"
#include "calc/geometry/polygon_self_crossing.h"

namespace {

double Radians(const DesignModel& m, double degrees)
{
    return degrees * m.Pi / 180.0;
}

double Degrees(const DesignModel& m, double radians)
{
    return radians * 180.0 / m.Pi;
}

using Polyline = float[39];

// Points 0..18 along the arc in 18 steps, point 19 a copy of point 18.
void ComputePolyline(const DesignModel& m, int n, const RoundOpeningArc& arc, Polyline& xs, Polyline& ys)
{
    const double r = m.ARD[n] / 2.0f;
    const double step = arc.sweep / kRoundArcSteps;
    double theta = arc.start;
    for (int i = 0; i <= kRoundArcSteps; ++i) {
        xs[i] = float(m.ARX[n] + r * std::cos(Radians(m, theta)));
        ys[i] = float(m.ARY[n] + r * std::sin(Radians(m, theta)));
        theta += step;
    }
    xs[kRoundArcSteps + 1] = xs[kRoundArcSteps];
    ys[kRoundArcSteps + 1] = ys[kRoundArcSteps];
}

// The polyline of the arc drawn (for a circle entered whole, what the outline kept of it).
void ComputePolyline(const DesignModel& m, int n, Polyline& xs, Polyline& ys)
{
    ComputePolyline(m, n, DrawnArcOfRoundOpening(m, n), xs, ys);
}

// Replaces the ring segments of opening n in the surround list by the 18 of each of its arcs, so
// that a redraw that cuts the openings again does not count a ring twice.
void LayRingSegments(DesignModel& m, int n)
{
    RemoveSurroundSegments(m, n);
    for (const RoundOpeningArc& arc : RoundOpeningArcs(m, n)) {
        const double step = arc.sweep / kRoundArcSteps;
        double theta = arc.start;
        for (int i = 0; i < kRoundArcSteps && m.SurroundSegmentCount < kMaxSurroundSegments; ++i) {
            const int s = ++m.SurroundSegmentCount;
            float x[4];
            float y[4];
            RoundOpeningRingSegment(m, n, theta, step, x, y);
            for (int c = 0; c < 4; ++c) {
                m.SurroundSegmentX[s][c] = x[c];
                m.SurroundSegmentY[s][c] = y[c];
            }
            m.SurroundSegmentOpening[s] = n;
            theta += step;
        }
    }
}

// A straight edge of the layer: y(x) = yAt + (x - xAt) * slope.
struct Line
{
    double xAt;
    double yAt;
    double slope;
    double At(double x) const { return yAt + (x - xAt) * slope; }
};

// The outline of a layer as the cut of a circle sees it.
struct Layer
{
    double left;
    double right;
    Line bottom;
    Line topLeft;
    Line topRight;  // falling to the right: its slope is minus the fall
    double topRightFall;
    bool gable;
    double gableX;
    double gablePointY;
    double topLeftCornerY;
    double topRightCornerY;
};

Layer FacingLayer(const DesignModel& m)
{
    Layer l{};
    l.left = 0.0;
    l.right = m.Lges;
    l.bottom = {0.0, 0.0, m.OutlineSlopes[1]};
    l.topLeft = {0.0, m.Holi, m.OutlineSlopes[0]};
    l.topRightFall = m.OutlineSlopes[2];
    l.topRight = {l.right, m.DerivedOutlineCoords[7], -l.topRightFall};
    l.gable = m.GableInVS == 1.0f;
    l.gableX = l.gable ? double(m.Fiabv) : l.right;
    l.gablePointY = double(m.Holi) + double(m.Fiabv) * double(m.OutlineSlopes[0]);
    l.topLeftCornerY = m.Holi;
    l.topRightCornerY = m.DerivedOutlineCoords[7];
    return l;
}

Layer LoadBearingLayer(const DesignModel& m)
{
    Layer l{};
    l.left = m.Ubli;
    l.right = double(m.Ubli) + double(m.LengthBetweenOverhangs);
    l.bottom = {0.0, 0.0, 0.0};
    l.topLeft = {l.left, m.TSCornerCoords[3], m.OutlineSlopes[4]};
    l.topRightFall = m.OutlineSlopes[6];
    l.topRight = {l.right, m.TSCornerCoords[7], -l.topRightFall};
    l.gable = m.GableInTS == 1.0f;
    l.gableX = l.gable ? double(m.TSCornerCoords[4]) : l.right;
    l.gablePointY = m.TSCornerCoords[5];
    l.topLeftCornerY = m.TSCornerCoords[3];
    l.topRightCornerY = m.TSCornerCoords[7];
    return l;
}

// How a straight edge meets the circle.
struct LineCut
{
    bool cuts = false;     // the edge passes through the circle
    bool misses = false;   // the whole circle lies beyond the edge, outside the layer
    double angle = 0.0;    // b: half the angle the chord subtends, degrees
    double incline = 0.0;  // atan of the edge's slope, degrees
};

// d is the distance of the centre from the edge, positive on the layer's side.
LineCut CutByDistance(const DesignModel& m, double d, double r, double incline)
{
    LineCut c;
    c.incline = incline;
    if (d <= -r) {
        c.misses = true;
    } else if (d < r) {
        c.cuts = true;
        c.angle = Degrees(m, std::atan2(std::sqrt(r * r - d * d), d));
    }
    return c;
}

LineCut CutByTopLine(const DesignModel& m, const Line& line, double slope, double cx, double cy, double r)
{
    const double incline = Degrees(m, std::atan(slope));
    const double d = (line.At(cx) - cy) * std::cos(Radians(m, incline));
    return CutByDistance(m, d, r, incline);
}

LineCut CutByBottomLine(const DesignModel& m, const Line& line, double cx, double cy, double r)
{
    const double incline = Degrees(m, std::atan(line.slope));
    const double d = (cy - line.At(cx)) * std::cos(Radians(m, incline));
    return CutByDistance(m, d, r, incline);
}

// Cuts opening n to the layer and writes its polyline into xs, ys. Returns false when the circle
// lies wholly outside the layer.
bool ClipToLayer(DesignModel& m, int n, const Layer& layer, Polyline& xs, Polyline& ys)
{
    const double cx = m.ARX[n];
    const double cy = m.ARY[n];
    const double r = m.ARD[n] / 2.0f;

    const LineCut bottom = CutByBottomLine(m, layer.bottom, cx, cy, r);
    const LineCut topLeft = CutByTopLine(m, layer.topLeft, layer.topLeft.slope, cx, cy, r);
    // The top-right line only bounds the layer right of the gable.
    LineCut topRight = CutByTopLine(m, layer.topRight, layer.topRightFall, cx, cy, r);
    topRight.incline = Degrees(m, std::atan(layer.topRightFall));
    const bool beyondLeft = cx + r <= layer.left;
    const bool beyondRight = cx - r >= layer.right;
    const bool beyondTop = cx < layer.gableX ? topLeft.misses : (layer.gable ? topRight.misses : topLeft.misses);
    if (bottom.misses || beyondLeft || beyondRight || beyondTop) {
        for (int i = 0; i < kRoundPolylinePoints; ++i) {
            xs[i] = float(cx);
            ys[i] = float(cy);
        }
        return false;
    }

    double start = 0.0;
    double end = 360.0;
    enum class Closing { EndOfArc, Point } closing = Closing::EndOfArc;
    double px = 0.0;
    double py = 0.0;
    auto closeAt = [&](double x, double y) {
        closing = Closing::Point;
        px = x;
        py = y;
    };

    // x of the circle's point at an angle in degrees
    auto xAt = [&](double degrees) { return cx + r * std::cos(Radians(m, degrees)); };
    // A line cuts the layer's part of the circle only where it bounds the layer: a cut of the top
    // or bottom line beyond a side edge, or of a roof line beyond the gable, lies outside the layer
    // and must not move the arc's ends there.
    const double topLeftEnd = 90.0 + topLeft.incline - topLeft.angle;  // its right-hand crossing
    const double topRightStart = 90.0 + topRight.angle - topRight.incline;  // its left-hand crossing
    const double bottomStart = bottom.angle + bottom.incline - 90.0;  // its right-hand crossing
    const double bottomEnd = 270.0 + bottom.incline - bottom.angle;   // its left-hand crossing

    // A side edge cuts the circle only where its chord meets the layer's side between the bottom
    // and the top corner; a circle that passes a side above or below the layer is cut by the other
    // edges alone.
    auto sideCuts = [&](double x, double topY) {
        const double dx = cx - x;
        if (std::fabs(dx) >= r) {
            return false;
        }
        const double h = std::sqrt(r * r - dx * dx);
        return cy - h < topY && cy + h > layer.bottom.At(x);
    };

    if (cx - r < layer.left && sideCuts(layer.left, layer.topLeftCornerY)) {
        const double dx = cx - layer.left;
        const double h = std::sqrt(r * r - dx * dx);
        const double a = Degrees(m, std::atan2(h, dx));
        start = a - 180.0;
        end = 180.0 - a;
        closeAt(layer.left, cy - h);
        if (topLeft.cuts && xAt(topLeftEnd) > layer.left) {
            end = topLeftEnd;
            closeAt(layer.left, layer.topLeftCornerY);
        }
        if (bottom.cuts && xAt(bottomStart) > layer.left) {
            start = bottomStart;
            closeAt(layer.left, layer.bottom.At(layer.left));
        }
    } else if (cx + r > layer.right && sideCuts(layer.right, layer.topRightCornerY)) {
        const double dx = layer.right - cx;
        const double h = std::sqrt(r * r - dx * dx);
        const double a = Degrees(m, std::atan2(h, dx));
        start = a;
        end = 360.0 - a;
        closeAt(layer.right, cy - h);
        if (topRight.cuts && xAt(topRightStart) < layer.right) {
            start = topRightStart;
            closeAt(layer.right, layer.topRightCornerY);
        }
        if (bottom.cuts && xAt(bottomEnd) < layer.right) {
            end = bottomEnd;
            closeAt(layer.right, layer.bottom.At(layer.right));
        }
    } else if (bottom.cuts) {
        start = bottomStart;
        end = bottomEnd;
        closing = Closing::EndOfArc;
    } else if (layer.gable) {
        // which roof line really crosses the circle: the left one left of the gable, the right one
        // right of it, whichever side of the gable the centre lies on
        const bool leftCuts = topLeft.cuts && xAt(90.0 + topLeft.incline + topLeft.angle) < layer.gableX;
        const bool rightCuts = topRight.cuts && xAt(90.0 - topRight.incline - topRight.angle) > layer.gableX;
        if (leftCuts && !rightCuts) {
            start = 90.0 + topLeft.incline + topLeft.angle;
            end = 450.0 + topLeft.incline - topLeft.angle;
        }
        if (rightCuts && !leftCuts) {
            start = 90.0 + topRight.angle - topRight.incline;
            end = 450.0 - topRight.angle - topRight.incline;
        }
        if (leftCuts && rightCuts) {
            start = 90.0 + topLeft.incline + topLeft.angle;
            end = 450.0 - topRight.angle - topRight.incline;
            closeAt(layer.gableX, layer.gablePointY);
        }
    } else if (topLeft.cuts) {
        start = 90.0 + topLeft.incline + topLeft.angle;
        end = 450.0 + topLeft.incline - topLeft.angle;
    }

    m.RoundOpeningCutStart[n] = float(start);
    m.RoundOpeningCutEnd[n] = float(end);
    ComputePolyline(m, n, xs, ys);
    if (closing == Closing::Point) {
        xs[kRoundArcSteps + 1] = float(px);
        ys[kRoundArcSteps + 1] = float(py);
    }
    return true;
}

// The arc whose extent the dimensions give: a circle entered whole stays whole.
RoundOpeningArc DimensionedArc(const DesignModel& m, int n)
{
    if (m.RoundOpeningFullCircle[n] == 1)
        return {0.0, 360.0};
    return DrawnArcOfRoundOpening(m, n);
}

// Whether the direction at `degrees` lies on the arc, its ends included.
bool OnArc(const RoundOpeningArc& arc, double degrees)
{
    if (arc.sweep >= 360.0)
        return true;
    double past = std::fmod(degrees - arc.start, 360.0);
    if (past < 0.0)
        past += 360.0;
    constexpr double kEndTolerance = 1e-9;  // degrees
    return past <= arc.sweep + kEndTolerance || past >= 360.0 - kEndTolerance;
}

// How far the dimensioned arc, closed by its chord, reaches from the centre each way (cm).
RoundOpeningBox ReachOfArc(const DesignModel& m, int n)
{
    const float r = m.ARD[n] / 2.0f;
    const RoundOpeningArc arc = DimensionedArc(m, n);
    // the directions in which the circle reaches farthest, as multiples of r along x and y
    float minX = 1.0f, maxX = -1.0f, minY = 1.0f, maxY = -1.0f;
    auto take = [&](float cx, float cy) {
        minX = std::min(minX, cx);
        maxX = std::max(maxX, cx);
        minY = std::min(minY, cy);
        maxY = std::max(maxY, cy);
    };
    const struct
    {
        double degrees;
        float cx, cy;
    } extremes[] = {{0.0, 1.0f, 0.0f}, {90.0, 0.0f, 1.0f}, {180.0, -1.0f, 0.0f}, {270.0, 0.0f, -1.0f}};
    for (const auto& e : extremes)
        if (OnArc(arc, e.degrees))
            take(e.cx, e.cy);
    if (arc.sweep < 360.0) {
        // the arc's ends, which its chord joins
        for (const double degrees : {arc.start, arc.start + arc.sweep})
            take(float(std::cos(Radians(m, degrees))), float(std::sin(Radians(m, degrees))));
    }
    return {minX * r, maxX * r, minY * r, maxY * r};
}

bool InsideOutline(DesignModel& m, const PolygonPointList& outline, double x, double y)
{
    IsInsideOutline(m, outline, int32_t(outline.size()), float(x), float(y));
    return m.HitResult == 1;
}

// Where the circle crosses an edge of the free outline: the angle of the circle (degrees, 0..360),
// the edge (from outline point `edge` to the next) and the place along it (0..1).
struct Crossing
{
    double angle;
    std::size_t edge;
    double t;
};

// An arc of the circle that lies inside the outline, counter-clockwise (degrees; end > start).
struct Run
{
    double start;
    double end;
};

bool SameAngle(double a, double b)
{
    const double apart = std::fmod(std::fabs(a - b), 360.0);
    return apart < 1e-6 || apart > 360.0 - 1e-6;
}

// A circle whose line the free outline crosses more than twice keeps every arc inside, and each
// piece runs from an arc's end along the outline (the inside on its left, through the corners on
// the way) to the next arc's start, until it is back at its first arc: a circle over a notch falls
// into several pieces, one bitten from two sides stays one piece with two arcs. The pieces and arcs
// go to the model's lists, the piece of the longest arc first; the polylines keep that arc alone,
// closed along its chord. Should the walk along the outline not come round (rounding at a corner
// on the circle), each arc is closed along its own chord.
bool KeepEveryPieceInside(DesignModel& m, int n, const PolygonPointList& outline, const std::vector<Crossing>& places,
                          const std::vector<Run>& runs, double start, double end, Polyline& xs, Polyline& ys)
{
    const double cx = m.ARX[n];
    const double cy = m.ARY[n];
    const double r = m.ARD[n] / 2.0f;
    const std::size_t count = outline.size();
    const std::size_t arcs = runs.size();
    const bool counterClockwise = ComputePolygonMoments(outline).area > 0.0;

    std::vector<int> startsRun(places.size(), -1);
    for (std::size_t p = 0; p < places.size(); ++p)
        for (std::size_t j = 0; j < arcs; ++j)
            if (SameAngle(places[p].angle, runs[j].start))
                startsRun[p] = int(j);

    std::vector<int> next(arcs, -1);
    std::vector<PolygonPointList> corners(arcs);
    bool walked = count >= 3;
    for (std::size_t j = 0; j < arcs && walked; ++j) {
        const auto from = std::find_if(places.begin(), places.end(),
                                       [&](const Crossing& c) { return SameAngle(c.angle, runs[j].end); });
        if (from == places.end()) {
            walked = false;
            break;
        }
        std::size_t edge = from->edge;
        double t = from->t;
        for (std::size_t guard = 0; guard <= count; ++guard) {
            // the nearest arc start ahead on this edge
            double nearest = 2.0;
            for (std::size_t p = 0; p < places.size(); ++p) {
                if (startsRun[p] < 0 || places[p].edge != edge)
                    continue;
                const double ahead = counterClockwise ? places[p].t - t : t - places[p].t;
                if (ahead >= 0.0 && ahead < nearest) {
                    nearest = ahead;
                    next[j] = startsRun[p];
                }
            }
            if (next[j] >= 0)
                break;
            const std::size_t corner = counterClockwise ? (edge + 1) % count : edge;
            const PolygonPoint& p = outline[corner];
            constexpr double kOnCircle = 1e-4;  // cm
            if (std::hypot(double(p.X) - cx, double(p.Y) - cy) > r + kOnCircle)
                break;  // the walk left the circle: it missed the next arc's start
            corners[j].push_back(p);
            edge = counterClockwise ? corner : (edge + count - 1) % count;
            t = counterClockwise ? 0.0 : 1.0;
        }
        walked = next[j] >= 0;
    }
    // every arc must be reached from exactly one other
    std::vector<int> reached(arcs, 0);
    for (std::size_t j = 0; j < arcs && walked; ++j)
        ++reached[std::size_t(next[j])];
    if (!walked || std::count(reached.begin(), reached.end(), 1) != std::ptrdiff_t(arcs)) {
        for (std::size_t j = 0; j < arcs; ++j) {
            next[j] = int(j);
            corners[j].clear();
        }
    }

    std::vector<std::size_t> order(arcs);
    for (std::size_t j = 0; j < arcs; ++j)
        order[j] = j;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return runs[a].end - runs[a].start > runs[b].end - runs[b].start;
    });
    std::vector<bool> taken(arcs, false);
    std::vector<PolygonPointList> pieces;
    std::vector<std::pair<float, float>> kept;
    for (const std::size_t first : order) {
        if (taken[first])
            continue;
        PolygonPointList piece;
        std::size_t j = first;
        while (!taken[j]) {
            taken[j] = true;
            kept.emplace_back(float(runs[j].start), float(runs[j].end));
            const double step = (runs[j].end - runs[j].start) / kRoundArcSteps;
            for (int i = 0; i <= kRoundArcSteps; ++i) {
                const double theta = Radians(m, runs[j].start + i * step);
                piece.push_back(PointAt(float(cx + r * std::cos(theta)), float(cy + r * std::sin(theta))));
            }
            piece.insert(piece.end(), corners[j].begin(), corners[j].end());
            j = std::size_t(next[j]);
        }
        pieces.push_back(std::move(piece));
    }

    m.RoundOpeningCutStart[n] = float(start);
    m.RoundOpeningCutEnd[n] = float(end);
    ComputePolyline(m, n, xs, ys);
    m.RoundOpeningClosingPoints[n] = 1;
    m.RoundOpeningCutPieces[n] = std::move(pieces);
    m.RoundOpeningCutArcs[n] = std::move(kept);
    return true;
}

// Cuts opening n to the free outline as ClipToLayer cuts it to the standard one: where the
// circle's line leaves the outline once, the arc keeps the stretch inside and the polyline closes
// along the outline through every corner inside the circle, or along the chord when there is
// none; where it leaves more often, every piece inside is kept (KeepEveryPieceInside). Returns
// false when the circle lies wholly outside.
bool ClipToOutlinePolygon(DesignModel& m, int n, Polyline& xs, Polyline& ys)
{
    const double cx = m.ARX[n];
    const double cy = m.ARY[n];
    const double r = m.ARD[n] / 2.0f;
    const PolygonPointList outline = FreeOutlineEnteredPoints(m);
    const std::size_t count = outline.size();

    // where the circle crosses the outline's edges, as angles of the circle in degrees, with the
    // edge and the place along it
    std::vector<Crossing> crossingPlaces;
    for (std::size_t i = 0; i < count && r > 0.0; ++i) {
        const PolygonPoint& a = outline[i];
        const PolygonPoint& b = outline[(i + 1) % count];
        const double dx = double(b.X) - a.X;
        const double dy = double(b.Y) - a.Y;
        const double fx = double(a.X) - cx;
        const double fy = double(a.Y) - cy;
        const double qa = dx * dx + dy * dy;
        if (qa == 0.0)
            continue;
        const double qb = 2.0 * (fx * dx + fy * dy);
        const double qc = fx * fx + fy * fy - r * r;
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc < 0.0)
            continue;
        for (const double sign : {-1.0, 1.0}) {
            const double t = (-qb + sign * std::sqrt(disc)) / (2.0 * qa);
            if (t < 0.0 || t > 1.0)
                continue;
            double angle = Degrees(m, std::atan2(fy + t * dy, fx + t * dx));
            if (angle < 0.0)
                angle += 360.0;
            crossingPlaces.push_back({angle, i, t});
        }
    }
    std::sort(crossingPlaces.begin(), crossingPlaces.end(),
              [](const Crossing& a, const Crossing& b) { return a.angle < b.angle; });
    std::vector<double> crossings;
    for (const Crossing& c : crossingPlaces)
        crossings.push_back(c.angle);
    crossings.erase(std::unique(crossings.begin(), crossings.end(),
                                [](double a, double b) { return std::fabs(a - b) < 1e-6; }),
                    crossings.end());

    auto pointAt = [&](double degrees, double& x, double& y) {
        x = cx + r * std::cos(Radians(m, degrees));
        y = cy + r * std::sin(Radians(m, degrees));
    };
    double start = 0.0;
    double end = 360.0;
    std::vector<Run> runs;  // the arcs of the circle inside the outline
    if (crossings.size() < 2) {
        // no stretch of the circle's line leaves the outline: it lies wholly inside or outside
        double x = 0.0;
        double y = 0.0;
        pointAt(crossings.empty() ? 0.0 : crossings.front() + 180.0, x, y);
        if (r <= 0.0 || !InsideOutline(m, outline, x, y)) {
            for (int i = 0; i < kRoundPolylinePoints; ++i) {
                xs[i] = float(cx);
                ys[i] = float(cy);
            }
            return false;
        }
    } else {
        // the stretches between neighbouring crossings lie inside or outside as their middles do;
        // neighbouring inside stretches (a touch in between) are one
        const std::size_t k = crossings.size();
        std::vector<bool> inside(k);
        for (std::size_t i = 0; i < k; ++i) {
            const double from = crossings[i];
            const double to = i + 1 < k ? crossings[i + 1] : crossings[0] + 360.0;
            double x = 0.0;
            double y = 0.0;
            pointAt((from + to) / 2.0, x, y);
            inside[i] = InsideOutline(m, outline, x, y);
        }
        auto length = [&](std::size_t i) {
            return (i + 1 < k ? crossings[i + 1] : crossings[0] + 360.0) - crossings[i];
        };
        // a run of inside stretches starts after an outside one
        for (std::size_t i = 0; i < k; ++i) {
            if (!inside[i] || inside[(i + k - 1) % k])
                continue;
            double run = 0.0;
            for (std::size_t j = i; inside[j]; j = (j + 1) % k)
                run += length(j);
            runs.push_back({crossings[i], crossings[i] + run});
        }
        if (runs.empty()) {
            // no stretch outside: the outline only touches the circle
            start = 0.0;
            end = 360.0;
        } else {
            const auto longest = std::max_element(runs.begin(), runs.end(), [](const Run& a, const Run& b) {
                return a.end - a.start < b.end - b.start;
            });
            start = longest->start;
            end = longest->end;
        }
    }

    if (runs.size() > 1)
        return KeepEveryPieceInside(m, n, outline, crossingPlaces, runs, start, end, xs, ys);

    m.RoundOpeningCutStart[n] = float(start);
    m.RoundOpeningCutEnd[n] = float(end);
    ComputePolyline(m, n, xs, ys);
    m.RoundOpeningClosingPoints[n] = 1;
    if (end - start < 360.0) {
        // From the arc's end the piece follows the outline, the inside on its left, back to the
        // arc's start, through every corner on the way.
        auto placeOf = [&](double degrees) -> const Crossing* {
            const double wanted = std::fmod(degrees + 720.0, 360.0);
            for (const Crossing& c : crossingPlaces)
                if (std::fabs(c.angle - wanted) < 1e-6 || std::fabs(std::fabs(c.angle - wanted) - 360.0) < 1e-6)
                    return &c;
            return nullptr;
        };
        const Crossing* from = placeOf(end);
        const Crossing* to = placeOf(start);
        if (from && to && count >= 3) {
            const bool counterClockwise = ComputePolygonMoments(outline).area > 0.0;
            std::vector<PolygonPoint> corners;
            bool inCircle = true;
            std::size_t edge = from->edge;
            double t = from->t;
            for (std::size_t guard = 0; guard <= count; ++guard) {
                // reaches the arc's start on this edge before the next corner
                if (edge == to->edge && (counterClockwise ? to->t >= t : to->t <= t))
                    break;
                const std::size_t corner = counterClockwise ? (edge + 1) % count : edge;
                const PolygonPoint& p = outline[corner];
                inCircle = inCircle && std::hypot(double(p.X) - cx, double(p.Y) - cy) <= r + 1e-6;
                corners.push_back(p);
                edge = counterClockwise ? corner : (edge + count - 1) % count;
                t = counterClockwise ? 0.0 : 1.0;
            }
            const int slots = int(std::size(m.RoundOpeningFacingX[n])) - (kRoundArcSteps + 1);
            if (inCircle && !corners.empty() && int(corners.size()) <= slots && corners.size() <= count) {
                for (std::size_t c = 0; c < corners.size(); ++c) {
                    xs[kRoundArcSteps + 1 + int(c)] = corners[c].X;
                    ys[kRoundArcSteps + 1 + int(c)] = corners[c].Y;
                }
                m.RoundOpeningClosingPoints[n] = int32_t(corners.size());
                return true;
            }
            if (inCircle && corners.empty())
                return true;  // the arc's ends lie on one edge: the chord runs along it
        }
        int corners = 0;
        for (const PolygonPoint& p : outline) {
            if (std::hypot(double(p.X) - cx, double(p.Y) - cy) < r) {
                ++corners;
                xs[kRoundArcSteps + 1] = p.X;
                ys[kRoundArcSteps + 1] = p.Y;
            }
        }
        if (corners != 1) {
            xs[kRoundArcSteps + 1] = xs[kRoundArcSteps];
            ys[kRoundArcSteps + 1] = ys[kRoundArcSteps];
        }
    }
    return true;
}

bool ClipToLayerInUse(DesignModel& m, int n, const Layer& layer, Polyline& xs, Polyline& ys)
{
    m.RoundOpeningCutPieces[n].clear();
    m.RoundOpeningCutArcs[n].clear();
    return m.PolygonOutlineMode == 1 ? ClipToOutlinePolygon(m, n, xs, ys) : ClipToLayer(m, n, layer, xs, ys);
}

// A circle entered whole that an outline cut: the calculation takes only the piece inside.
bool CutFullCircle(const DesignModel& m, int n)
{
    const RoundOpeningArc arc = DrawnArcOfRoundOpening(m, n);
    return m.RoundOpeningFullCircle[n] == 1 && m.RoundOpeningInFacing[n] == 1 && arc.sweep < 360.0;
}

// The box of that piece: its arc, the circle's extreme points the arc passes, and the point that
// closes it along the cut; or the box of all its pieces.
RoundOpeningBox KeptPieceBox(const DesignModel& m, int n)
{
    const double r = m.ARD[n] / 2.0f;
    const double cx = m.ARX[n];
    const double cy = m.ARY[n];
    const float closingX = m.RoundOpeningFacingX[n][kRoundArcSteps + 1];
    const float closingY = m.RoundOpeningFacingY[n][kRoundArcSteps + 1];
    RoundOpeningBox box{closingX, closingX, closingY, closingY};
    auto take = [&box](double x, double y) {
        box.left = std::min(box.left, float(x));
        box.right = std::max(box.right, float(x));
        box.bottom = std::min(box.bottom, float(y));
        box.top = std::max(box.top, float(y));
    };
    // several pieces: their points (arcs' ends and outline corners among them), and below the
    // circle's extreme points on each arc
    const std::vector<PolygonPointList>& pieces = m.RoundOpeningCutPieces[n];
    if (!pieces.empty())
        box = {pieces[0][0].X, pieces[0][0].X, pieces[0][0].Y, pieces[0][0].Y};
    for (const PolygonPointList& piece : pieces)
        for (const PolygonPoint& p : piece)
            take(p.X, p.Y);
    for (const RoundOpeningArc& kept : RoundOpeningArcs(m, n)) {
        const double from = kept.start;
        const double to = kept.start + kept.sweep;
        for (const double angle : {from, to})
            take(cx + r * std::cos(Radians(m, angle)), cy + r * std::sin(Radians(m, angle)));
        for (double quarter = std::ceil(from / 90.0) * 90.0; quarter <= to; quarter += 90.0) {
            const int q = ((int(std::lround(quarter / 90.0)) % 4) + 4) % 4;
            const double dx[4] = {r, 0.0, -r, 0.0};
            const double dy[4] = {0.0, r, 0.0, -r};
            take(cx + dx[q], cy + dy[q]);
        }
    }
    return box;
}

}  // namespace

int RoundOpeningPolylinePoints(const DesignModel& m, int n)
{
    const int most = int(std::size(m.RoundOpeningFacingX[n]));
    return std::clamp(kRoundArcSteps + 1 + std::max(1, int(m.RoundOpeningClosingPoints[n])), kRoundPolylinePoints, most);
}

PolygonPointList RoundOpeningFacingOutline(const DesignModel& m, int n)
{
    PolygonPointList points;
    for (int i = 0; i < RoundOpeningPolylinePoints(m, n); ++i)
        points.push_back(PointAt(m.RoundOpeningFacingX[n][i], m.RoundOpeningFacingY[n][i]));
    return points;
}

PolygonPointList RoundOpeningAsEntered(const DesignModel& m, int n)
{
    Polyline xs{};
    Polyline ys{};
    ComputePolyline(m, n, {m.ARA[n], std::fabs(double(m.ARE[n]) - double(m.ARA[n]))}, xs, ys);
    PolygonPointList points;
    for (int i = 0; i < kRoundPolylinePoints; ++i)
        points.push_back(PointAt(xs[i], ys[i]));
    return points;
}

PolygonList RoundOpeningFacingPieces(const DesignModel& m, int n)
{
    if (!m.RoundOpeningCutPieces[n].empty())
        return m.RoundOpeningCutPieces[n];
    return {RoundOpeningFacingOutline(m, n)};
}

std::vector<RoundOpeningArc> RoundOpeningArcs(const DesignModel& m, int n)
{
    std::vector<RoundOpeningArc> arcs;
    for (const auto& [start, end] : m.RoundOpeningCutArcs[n])
        arcs.push_back({start, double(end) - double(start)});
    if (arcs.empty())
        arcs.push_back(DrawnArcOfRoundOpening(m, n));
    return arcs;
}

RoundOpeningArc DrawnArcOfRoundOpening(const DesignModel& m, int n)
{
    // a circle entered whole is drawn and weighed as the outline in use cut it at the last redraw
    if (m.RoundOpeningFullCircle[n] == 1 && m.RoundOpeningCutEnd[n] > m.RoundOpeningCutStart[n])
        return {m.RoundOpeningCutStart[n], double(m.RoundOpeningCutEnd[n]) - double(m.RoundOpeningCutStart[n])};
    return {m.ARA[n], std::fabs(double(m.ARE[n]) - double(m.ARA[n]))};
}

RoundOpeningBox RoundOpeningExtent(const DesignModel& m, int n)
{
    if (CutFullCircle(m, n))
        return KeptPieceBox(m, n);
    const RoundOpeningBox reach = ReachOfArc(m, n);
    return {m.ARX[n] + reach.left, m.ARX[n] + reach.right, m.ARY[n] + reach.bottom, m.ARY[n] + reach.top};
}

bool RoundOpeningCrossing(const DesignModel& m, int n, float x, float& lowOffset, float& highOffset)
{
    const RoundOpeningBox reach = ReachOfArc(m, n);
    lowOffset = reach.bottom;
    highOffset = reach.top;
    if (x <= m.ARX[n] + reach.left || m.ARX[n] + reach.right <= x)
        return false;
    const float r = m.ARD[n] / 2.0f;
    const float dx = x - m.ARX[n];
    const float h = std::sqrt(r * r - dx * dx);
    const RoundOpeningArc arc = DimensionedArc(m, n);
    float low = 0.0f, high = 0.0f;
    bool any = false;
    auto take = [&](float y) {
        low = any ? std::min(low, y) : y;
        high = any ? std::max(high, y) : y;
        any = true;
    };
    // the circle's two points on the line, where they lie on the arc
    const double upper = Degrees(m, std::atan2(double(h), double(dx)));
    if (OnArc(arc, upper))
        take(h);
    if (OnArc(arc, -upper))
        take(-h);
    if (arc.sweep < 360.0) {
        // the chord between the arc's ends, where it crosses the line
        const double endDegrees = arc.start + arc.sweep;
        const double x1 = r * std::cos(Radians(m, arc.start)), y1 = r * std::sin(Radians(m, arc.start));
        const double x2 = r * std::cos(Radians(m, endDegrees)), y2 = r * std::sin(Radians(m, endDegrees));
        if (std::min(x1, x2) <= dx && dx <= std::max(x1, x2) && x1 != x2)
            take(float(y1 + (dx - x1) * (y2 - y1) / (x2 - x1)));
    }
    if (!any)
        return false;
    lowOffset = low;
    highOffset = high;
    return true;
}

void RoundOpeningRingSegment(const DesignModel& m, int n, double theta, double step, float (&x)[4], float (&y)[4])
{
    const double r = m.ARD[n] / 2.0f;
    const double outer = r + m.Felb;
    const double radius[4] = {r, r, outer, outer};
    const double angle[4] = {theta, theta + step, theta + step, theta};
    for (int c = 0; c < 4; ++c) {
        x[c] = float(m.ARX[n] + radius[c] * std::cos(Radians(m, angle[c])));
        y[c] = float(m.ARY[n] + radius[c] * std::sin(Radians(m, angle[c])));
    }
}

void PolygonizeRoundOpeningFacing(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    ComputePolyline(m, n, m.RoundOpeningFacingX[n], m.RoundOpeningFacingY[n]);
    m.RoundOpeningClosingPoints[n] = 1;
    m.RoundOpeningCutPieces[n].clear();
    m.RoundOpeningCutArcs[n].clear();
    if (m.Fell != 0.0f) {
        LayRingSegments(m, n);
    }
}

void PolygonizeRoundOpeningLoadBearing(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    ComputePolyline(m, n, m.RoundOpeningLoadBearingX[n], m.RoundOpeningLoadBearingY[n]);
}

void PolygonizeRoundOpenings(DesignModel& m)
{
    const int count = std::min(m.RoundOpeningCount, kMaxItems);
    for (int n = 1; n <= count; ++n) {
        m.ItemLoopIndex = n;
        PolygonizeRoundOpeningFacing(m);
        PolygonizeRoundOpeningLoadBearing(m);
    }
}

void ClipRoundOpeningToFacingLayer(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    const bool inside =
        ClipToLayerInUse(m, n, FacingLayer(m), m.RoundOpeningFacingX[n], m.RoundOpeningFacingY[n]);
    if (!inside) {
        m.RoundOpeningInFacing[n] = 0;
        RemoveSurroundSegments(m, n);
        return;
    }
    if (m.Fell != 0.0f) {
        LayRingSegments(m, n);
    }
}

void ClipRoundOpeningToLoadBearingLayer(DesignModel& m)
{
    const int n = m.ItemLoopIndex;
    const bool inside =
        ClipToLayerInUse(m, n, LoadBearingLayer(m), m.RoundOpeningLoadBearingX[n], m.RoundOpeningLoadBearingY[n]);
    if (!inside) {
        m.RoundOpeningInLoadBearing[n] = 0;
    }
}

void ClipRoundOpeningsToLayers(DesignModel& m)
{
    const int count = std::min(m.RoundOpeningCount, kMaxItems);
    for (int n = 1; n <= count; ++n) {
        m.RoundOpeningInFacing[n] = 1;
        m.RoundOpeningInLoadBearing[n] = 1;
        m.RoundOpeningClosingPoints[n] = 1;
        m.RoundOpeningCutPieces[n].clear();
        m.RoundOpeningCutArcs[n].clear();
        if (m.RoundOpeningFullCircle[n] == 1) {
            // each redraw cuts the circle as typed again, wherever it stands now
            m.RoundOpeningCutStart[n] = m.ARA[n];
            m.RoundOpeningCutEnd[n] = m.ARE[n];
            m.ItemLoopIndex = n;
            ClipRoundOpeningToFacingLayer(m);
            ClipRoundOpeningToLoadBearingLayer(m);
        } else {
            // An arc is drawn from its values as they stand, as a whole circle is cut again: an
            // arc whose values were set without the dialog's own step had no outline at all, in the
            // elevation and in the report, though the calculation took it.
            ComputePolyline(m, n, m.RoundOpeningFacingX[n], m.RoundOpeningFacingY[n]);
            ComputePolyline(m, n, m.RoundOpeningLoadBearingX[n], m.RoundOpeningLoadBearingY[n]);
        }
    }
}

void RemoveSurroundSegments(DesignModel& m, int key)
{
    int kept = 0;
    const int count = std::clamp(m.SurroundSegmentCount, 0, kMaxSurroundSegments);
    for (int s = 1; s <= count; ++s) {
        if (m.SurroundSegmentOpening[s] == key) {
            continue;
        }
        ++kept;
        if (kept != s) {
            for (int c = 0; c < 5; ++c) {
                m.SurroundSegmentX[kept][c] = m.SurroundSegmentX[s][c];
                m.SurroundSegmentY[kept][c] = m.SurroundSegmentY[s][c];
            }
            m.SurroundSegmentOpening[kept] = m.SurroundSegmentOpening[s];
        }
    }
    m.SurroundSegmentCount = kept;
}

bool AppendSurroundSegment(DesignModel& m, int key, const float (&x)[4], const float (&y)[4])
{
    if (m.SurroundSegmentCount < 0 || m.SurroundSegmentCount >= kMaxSurroundSegments) {
        return false;
    }
    const int s = ++m.SurroundSegmentCount;
    for (int c = 0; c < 4; ++c) {
        m.SurroundSegmentX[s][c] = x[c];
        m.SurroundSegmentY[s][c] = y[c];
    }
    m.SurroundSegmentOpening[s] = key;
    return true;
}
