#include "calc/geometry/polygon_self_crossing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <random>
#include <utility>

namespace {

PolygonPointList Points(std::initializer_list<std::pair<float, float>> corners)
{
    PolygonPointList points;
    for (const auto& [x, y] : corners)
        points.push_back(PointAt(x, y));
    return points;
}

// Edges that cross or touch are found and named as the user counts the points: a point on an edge
// it does not belong to and edges along each other count; a point near an edge, a point on a
// straight run of its own edges, a point typed twice and the closing edge's meeting with the first
// do not.
TEST(PolygonSelfCrossing, CrossingEdgesAreNamedByTheirPoints)
{
    struct Case
    {
        const char* name;
        PolygonPointList points;
        int first;  // 0: no crossing
        int second;
    };
    const Case cases[] = {
        {"square", Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 0, 0},
        {"bow tie", Points({{0, 0}, {100, 100}, {100, 0}, {0, 100}}), 1, 3},
        {"concave L", Points({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}), 0, 0},
        {"corner on an edge", Points({{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}}), 1, 3},
        {"corner near an edge", Points({{0, 0}, {100, 0}, {100, 100}, {50, 0.01f}, {0, 100}}), 0, 0},
        {"over the closing edge", Points({{0, 0}, {100, 0}, {0, 100}, {100, 100}}), 2, 4},
        {"triangle", Points({{0, 0}, {100, 0}, {50, 80}}), 0, 0},
        {"figure eight of the free outline", Points({{0, 0}, {500, 300}, {500, 0}, {250, 150}, {0, 300}}), 1, 3},
        {"figure eight pulled apart", Points({{0, 0}, {500, 300}, {500, 0}, {250, 140}, {0, 300}}), 1, 4},
        {"figure eight opening", Points({{0, 0}, {100, 100}, {100, 0}, {50, 50}, {0, 100}}), 1, 3},
        {"two lobes meeting at a shared corner", Points({{0, 0}, {100, 100}, {200, 0}, {200, 200}, {100, 100}, {0, 200}}),
         1, 4},
        {"edges along each other",
         Points({{0, 0}, {300, 0}, {300, 100}, {200, 100}, {200, 0}, {100, 0}, {100, 100}, {0, 100}}), 1, 4},
        {"an edge turning straight back", Points({{0, 0}, {100, 0}, {50, 0}, {50, 100}}), 1, 2},
        {"the closing edge turning back", Points({{100, 0}, {50, 0}, {50, 100}, {0, 0}}), 1, 4},
        {"flat triangle", Points({{0, 0}, {100, 0}, {50, 0}}), 1, 2},
        {"point on a straight run", Points({{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}), 0, 0},
        {"point typed twice", Points({{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}}), 0, 0},
        {"first point typed again at the end", Points({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), 0, 0},
        {"crossing after a point typed twice", Points({{0, 0}, {100, 100}, {100, 100}, {100, 0}, {0, 100}}), 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto crossing = FindSelfCrossing(c.points);
        if (c.first == 0) {
            EXPECT_FALSE(crossing.has_value());
            continue;
        }
        ASSERT_TRUE(crossing.has_value());
        EXPECT_EQ(crossing->first, c.first);
        EXPECT_EQ(crossing->second, c.second);
    }
    const CrossingEdges lobe{4, 6, 6};
    EXPECT_EQ(PolygonOpeningCrossingLine(true, 1, lobe), "Die polygonale Öffnung 1 kreuzt sich selbst: Kanten 4–5 und 6–1.");
    EXPECT_EQ(PolygonOpeningCrossingLine(false, 2, lobe), "Polygonal opening 2 crosses itself: edges 4–5 and 6–1.");
    EXPECT_EQ(OutlineCrossingLine(true, CrossingEdges{1, 4, 5}), "Die Elementkontur kreuzt sich selbst: Kanten 1–2 und 4–5.");
}

// Star-shaped polygons of 4 to 12 points with even coordinates have no crossing, also with a point
// added amid an edge or typed twice; moving any point onto the middle of an edge that does not end
// in it always makes one.
TEST(PolygonSelfCrossing, APointMovedOntoAnotherEdgeIsAlwaysFound)
{
    std::mt19937 random(62);
    int touching = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int n = 4 + round % 9;
        std::uniform_real_distribution<double> jitter(-0.25, 0.25);
        std::uniform_int_distribution<int> radius(40, 100);
        PolygonPointList star;
        for (int i = 0; i < n; ++i) {
            const double angle = 2.0 * 3.14159265358979 * (i + jitter(random)) / n;
            const double r = radius(random);
            star.push_back(PointAt(2.0f * std::round(float(r * std::cos(angle))),
                                   2.0f * std::round(float(r * std::sin(angle)))));
        }
        ASSERT_FALSE(FindSelfCrossing(star).has_value());

        const int e = round % n;  // edge e + 1 runs from point e + 1 to the next
        const PolygonPoint& a = star[size_t(e)];
        const PolygonPoint& b = star[size_t((e + 1) % n)];
        const PolygonPoint middle = PointAt((a.X + b.X) / 2.0f, (a.Y + b.Y) / 2.0f);
        PolygonPointList straight = star;
        straight.insert(straight.begin() + e + 1, middle);
        EXPECT_FALSE(FindSelfCrossing(straight).has_value());
        PolygonPointList twice = star;
        twice.insert(twice.begin() + e, star[size_t(e)]);
        EXPECT_FALSE(FindSelfCrossing(twice).has_value());

        for (int v = 0; v < n; ++v) {
            if (v == e || v == (e + 1) % n)
                continue;
            PolygonPointList moved = star;
            moved[size_t(v)] = middle;
            EXPECT_TRUE(FindSelfCrossing(moved).has_value()) << "point " << v + 1 << " on edge " << e + 1;
            ++touching;
        }
    }
    EXPECT_GT(touching, 2000);
}

}  // namespace
