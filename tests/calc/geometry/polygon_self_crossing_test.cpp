#include "calc/geometry/polygon_self_crossing.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

PolygonPointList Points(std::initializer_list<std::pair<float, float>> corners)
{
    PolygonPointList points;
    for (const auto& [x, y] : corners)
        points.push_back(PointAt(x, y));
    return points;
}

// Edges that cross are found and named as the user counts the points; edges that only touch, a
// point on another edge and the closing edge's meeting with the first are no crossing.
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
        {"corner on an edge", Points({{0, 0}, {100, 0}, {100, 100}, {50, 0}, {0, 100}}), 0, 0},
        {"over the closing edge", Points({{0, 0}, {100, 0}, {0, 100}, {100, 100}}), 2, 4},
        {"triangle", Points({{0, 0}, {100, 0}, {50, 80}}), 0, 0},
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

}  // namespace
