#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/polygon_moments.h"
#include "calc/polygon_clip_check.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The free outline with a sloped top, a lower step and a notch from below.
const PolygonPointList kSteppedOutline{ClipPoint(0, 0),   ClipPoint(0, 270),  ClipPoint(380, 300), ClipPoint(380, 240),
                                       ClipPoint(500, 240), ClipPoint(500, 0), ClipPoint(280, 0),   ClipPoint(280, 60),
                                       ClipPoint(200, 60),  ClipPoint(200, 0)};

// A rectangle turning clockwise, as the convex clip of the check wants it.
PolygonPointList Rectangle(double x, double y, double width, double height)
{
    return {ClipPoint(x, y), ClipPoint(x, y + height), ClipPoint(x + width, y + height), ClipPoint(x + width, y)};
}

PolygonMoments Sum(const PolygonList& pieces)
{
    PolygonMoments sum;
    for (const PolygonPointList& piece : pieces) {
        const PolygonMoments p = ComputePolygonMoments(piece);
        sum.area += std::fabs(p.area);
        const double sign = p.area < 0.0 ? -1.0 : 1.0;
        sum.momentX += sign * p.momentX;
        sum.momentY += sign * p.momentY;
    }
    return sum;
}

// The intersection of any outline with a convex item, measured independently: the outline cut to
// the item by the Sutherland-Hodgman check (its bridges along the item's edges have no area).
PolygonMoments IndependentMoments(const PolygonPointList& outline, const PolygonPointList& convexClockwiseItem)
{
    PolygonMoments p = ComputePolygonMoments(ClipToConvex(outline, convexClockwiseItem));
    if (p.area < 0.0) {
        p.area = -p.area;
        p.momentX = -p.momentX;
        p.momentY = -p.momentY;
    }
    return p;
}

bool InsideByCrossings(const PolygonPointList& ring, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double ax = ring[j].X, ay = ring[j].Y, bx = ring[i].X, by = ring[i].Y;
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay))
            inside = !inside;
    }
    return inside;
}

// The area inside both polygons by counting the middles of a fine grid's cells.
double GridArea(const PolygonPointList& a, const PolygonPointList& b, double cell)
{
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const PolygonPoint& p : a) {
        left = std::min(left, double(p.X));
        right = std::max(right, double(p.X));
        bottom = std::min(bottom, double(p.Y));
        top = std::max(top, double(p.Y));
    }
    int count = 0;
    for (double x = left + cell / 2.0; x < right; x += cell)
        for (double y = bottom + cell / 2.0; y < top; y += cell)
            if (InsideByCrossings(a, x, y) && InsideByCrossings(b, x, y))
                ++count;
    return count * cell * cell;
}

// A simple polygon around (cx, cy): one point in each of `points` equal sectors, with random radii;
// no two neighbours are half a turn apart, so that no edges cross. Turns clockwise when `clockwise`.
PolygonPointList StarPolygon(std::mt19937& random, double cx, double cy, double minRadius, double maxRadius, int points,
                             bool clockwise)
{
    std::uniform_real_distribution<double> within(0.0, 0.9);
    std::uniform_real_distribution<double> radius(minRadius, maxRadius);
    PolygonPointList polygon;
    for (int k = 0; k < points; ++k) {
        const double a = 2.0 * kPi * (k + within(random)) / points;
        const double r = radius(random);
        polygon.push_back(ClipPoint(std::round((cx + r * std::cos(a)) * 4.0) / 4.0,
                                    std::round((cy + r * std::sin(a)) * 4.0) / 4.0));
    }
    if (clockwise)
        std::reverse(polygon.begin(), polygon.end());
    return polygon;
}

double DistanceToRing(const PolygonPointList& ring, double x, double y)
{
    double best = 1e9;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const double ax = ring[i].X, ay = ring[i].Y;
        const double dx = ring[(i + 1) % ring.size()].X - ax, dy = ring[(i + 1) % ring.size()].Y - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(ax + t * dx - x, ay + t * dy - y));
    }
    return best;
}

bool InsideOrOn(const PolygonPointList& ring, double x, double y)
{
    return InsideByCrossings(ring, x, y) || DistanceToRing(ring, x, y) < 1e-3;
}

// Every piece turns counter-clockwise and lies in both polygons: the middle of each of its edges
// is inside or on the outline and the item.
void ExpectPiecesInside(const PolygonList& pieces, const PolygonPointList& outline, const PolygonPointList& item)
{
    for (const PolygonPointList& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        EXPECT_GT(std::fabs(ComputePolygonMoments(piece).area), 0.0);
        for (std::size_t i = 0; i < piece.size(); ++i) {
            const double x = (double(piece[i].X) + piece[(i + 1) % piece.size()].X) / 2.0;
            const double y = (double(piece[i].Y) + piece[(i + 1) % piece.size()].Y) / 2.0;
            EXPECT_TRUE(InsideOrOn(outline, x, y) && InsideOrOn(item, x, y)) << x << " / " << y;
        }
    }
}

struct Case
{
    const char* name;
    PolygonPointList item;  // clockwise
    double area;
    double centroidX;
    double centroidY;
    std::size_t pieces;
};

// Items at the stepped outline's edges, with their areas worked out by hand.
TEST(PolygonIntersection, ItemsAtTheEdgesOfASteppedOutlineKeepThePieceInside)
{
    const Case cases[] = {
        {"through the step's edge", Rectangle(445, 200, 50, 80), 2000.0, 470.0, 220.0, 1},
        {"on the bottom edge", Rectangle(20, 0, 100, 50), 5000.0, 70.0, 25.0, 1},
        {"over the notch", Rectangle(150, 0, 200, 30), 3600.0, (1500.0 * 175.0 + 2100.0 * 315.0) / 3600.0, 15.0, 2},
        {"past the right edge", Rectangle(470, 100, 50, 50), 1500.0, 485.0, 125.0, 1},
        {"wholly outside", Rectangle(400, 250, 50, 40), 0.0, 0.0, 0.0, 0},
        {"round the whole outline", Rectangle(-10, -10, 520, 320), 0.0, 0.0, 0.0, 1},
        {"along the step's two edges", Rectangle(380, 240, 120, 60), 0.0, 0.0, 0.0, 0},
    };
    const PolygonMoments whole = ComputePolygonMoments(kSteppedOutline);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PolygonList pieces = IntersectPolygons(c.item, kSteppedOutline);
        EXPECT_EQ(pieces.size(), c.pieces);
        const PolygonMoments sum = Sum(pieces);
        const double area = std::string(c.name) == "round the whole outline" ? std::fabs(whole.area) : c.area;
        EXPECT_NEAR(sum.area, area, 1e-6);
        if (c.area > 0.0) {
            EXPECT_NEAR(sum.CentroidX(), c.centroidX, 1e-6);
            EXPECT_NEAR(sum.CentroidY(), c.centroidY, 1e-6);
        }
        ExpectPiecesInside(pieces, kSteppedOutline, c.item);
    }
}

TEST(PolygonIntersection, AnItemWhollyInsideComesBackAsEntered)
{
    const PolygonPointList item = Rectangle(20, 80, 100, 50);
    const PolygonList pieces = IntersectPolygons(item, kSteppedOutline);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].size(), item.size());
    for (std::size_t i = 0; i < item.size(); ++i) {
        EXPECT_EQ(pieces[0][i].X, item[i].X);
        EXPECT_EQ(pieces[0][i].Y, item[i].Y);
    }
}

// Random convex items (rectangles and convex polygons) on random star-shaped outlines: the area and
// centroid taken are those of the intersection measured by the independent clip.
TEST(PolygonIntersection, TheAreaTakenIsTheIntersectionForManyConvexItemsOnRandomOutlines)
{
    std::mt19937 random(65);
    std::uniform_real_distribution<double> position(-100.0, 500.0);
    std::uniform_real_distribution<double> size(5.0, 250.0);
    for (int trial = 0; trial < 400; ++trial) {
        SCOPED_TRACE(trial);
        const PolygonPointList outline =
            trial % 4 == 0 ? kSteppedOutline : StarPolygon(random, 200.0, 150.0, 40.0, 260.0, 5 + trial % 17, trial % 2 == 0);
        PolygonPointList item;
        if (trial % 3 == 0) {
            // a regular polygon, clockwise
            const double r = size(random) / 2.0;
            const double cx = position(random), cy = position(random) * 0.6;
            const int corners = 3 + trial % 9;
            for (int k = 0; k < corners; ++k) {
                const double a = -2.0 * kPi * k / corners;
                item.push_back(ClipPoint(cx + r * std::cos(a), cy + r * std::sin(a)));
            }
        } else {
            item = Rectangle(std::round(position(random)), std::round(position(random) * 0.6), std::round(size(random)),
                             std::round(size(random)));
        }
        const PolygonList pieces = IntersectPolygons(item, outline);
        const PolygonMoments sum = Sum(pieces);
        const PolygonMoments expected = IndependentMoments(outline, item);
        EXPECT_NEAR(sum.area, expected.area, 1e-6 * std::max(1.0, expected.area) + 1e-3);
        if (expected.area > 1.0) {
            EXPECT_NEAR(sum.CentroidX(), expected.CentroidX(), 1e-4);
            EXPECT_NEAR(sum.CentroidY(), expected.CentroidY(), 1e-4);
        }
        ExpectPiecesInside(pieces, outline, item);
    }
}

// Non-convex items (random star polygons, as a polygonal opening may be) on random outlines: the
// area taken is the intersection's by a fine grid count.
TEST(PolygonIntersection, TheAreaTakenIsTheIntersectionForManyNonConvexItems)
{
    std::mt19937 random(6565);
    std::uniform_real_distribution<double> centre(0.0, 400.0);
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        const PolygonPointList outline =
            trial % 3 == 0 ? kSteppedOutline : StarPolygon(random, 200.0, 150.0, 50.0, 250.0, 6 + trial % 11, trial % 2 == 1);
        const PolygonPointList item =
            StarPolygon(random, centre(random), centre(random) * 0.7, 10.0, 120.0, 5 + trial % 13, trial % 2 == 0);
        const PolygonList pieces = IntersectPolygons(item, outline);
        const double cell = 0.5;
        const double grid = GridArea(item, outline, cell);
        // the grid misses at most a cell along the boundaries
        double perimeter = 0.0;
        for (const PolygonPointList* p : {&item, &outline})
            for (std::size_t i = 0; i < p->size(); ++i)
                perimeter += std::hypot((*p)[(i + 1) % p->size()].X - (*p)[i].X, (*p)[(i + 1) % p->size()].Y - (*p)[i].Y);
        EXPECT_NEAR(Sum(pieces).area, grid, perimeter * cell * 0.5 + 1.0);
    }
}

}  // namespace
