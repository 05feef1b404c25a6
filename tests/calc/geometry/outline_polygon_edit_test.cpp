#include "calc/geometry/outline_polygon_edit.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/design_model.h"

namespace {

struct Cm
{
    float x;
    float y;
};

// The outline editor's drawing: the origin at pixel (180, 400), one pixel per centimetre.
class OutlinePolygonEdit : public ::testing::Test
{
protected:
    void SetOutline(const std::vector<Cm>& points)
    {
        m.OutlinePolygonPointCount = static_cast<int32_t>(points.size());
        for (size_t i = 0; i < points.size(); ++i) {
            m.OutlinePolygonX[i] = points[i].x;
            m.OutlinePolygonY[i] = points[i].y;
        }
    }

    std::vector<Cm> Outline() const
    {
        std::vector<Cm> points;
        for (int i = 0; i < m.OutlinePolygonPointCount; ++i)
            points.push_back({m.OutlinePolygonX[i], m.OutlinePolygonY[i]});
        return points;
    }

    void ExpectOutline(const std::vector<Cm>& expected) const
    {
        const std::vector<Cm> actual = Outline();
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "point " << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "point " << i;
        }
    }

    DesignModel m;
    const OutlineOrigin origin{180.0f, 400.0f};
    // 100 x 60, counter-clockwise from the origin: edges bottom, right, top, left.
    const std::vector<Cm> rectangle{{0, 0}, {100, 0}, {100, 60}, {0, 60}};
};

TEST_F(OutlinePolygonEdit, InsertingNextToTheNearestEdge)
{
    struct Case
    {
        const char* name;
        bool onEdge;  // "Punkt einfügen", else "Punkt neu"
        float px, py;
        std::vector<Cm> expected;
    };
    const Case cases[] = {
        // 30 px right of the middle of the left edge: down, up and left all meet at 30 px, and the
        // left edge, the last one, wins.
        {"new point 30 px inside the left edge", false, 210, 370, {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {30, 30}}},
        {"point on the left edge at the click's height", true, 210, 370,
         {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 30}}},
        // Close below the top edge: the up ray meets it first.
        {"new point under the top edge", false, 230, 345, {{0, 0}, {100, 0}, {100, 60}, {50, 55}, {0, 60}}},
        {"point on the top edge", true, 230, 345, {{0, 0}, {100, 0}, {100, 60}, {50, 60}, {0, 60}}},
        // Clicked exactly on an edge: the point goes onto that edge, not onto the one its rays
        // meet (the opposite edge), for each of the four edges.
        {"exactly on the bottom edge", true, 220, 400, {{0, 0}, {40, 0}, {100, 0}, {100, 60}, {0, 60}}},
        {"exactly on the top edge", true, 220, 340, {{0, 0}, {100, 0}, {100, 60}, {40, 60}, {0, 60}}},
        {"exactly on the left edge", true, 180, 380, {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 20}}},
        {"exactly on the right edge", true, 280, 380, {{0, 0}, {100, 0}, {100, 20}, {100, 60}, {0, 60}}},
        {"new point exactly on the bottom edge", false, 220, 400, {{0, 0}, {40, 0}, {100, 0}, {100, 60}, {0, 60}}},
        // Level with the top edge, outside to the right: the ray only touches the corners, which
        // are end points of their edges and do not count.
        {"level with the corners", true, 330, 340, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}},
        // Far beyond 1000 px on both axes: "Punkt neu" takes the nearest point, "Punkt einfügen"
        // does nothing.
        {"new point far away", false, 1500, -1000, {{0, 0}, {100, 0}, {100, 60}, {1320, 1400}, {0, 60}}},
        {"insert far away", true, 1500, -1000, {{0, 0}, {100, 0}, {100, 60}, {0, 60}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetOutline(rectangle);
        if (c.onEdge)
            InsertOutlinePointOnEdge(m, origin, c.px, c.py);
        else
            InsertOutlinePointAtPointer(m, origin, c.px, c.py);
        ExpectOutline(c.expected);
    }
}

TEST_F(OutlinePolygonEdit, AFullPolygonTakesNoMorePoints)
{
    std::vector<Cm> full;
    for (int i = 0; i < kOutlinePolygonSlots; ++i)
        full.push_back({float(i), float(i % 2)});
    SetOutline(full);
    EXPECT_FALSE(AppendOutlinePoint(m, origin, 200, 300));
    EXPECT_FALSE(InsertOutlinePointAtPointer(m, origin, 200, 300));
    EXPECT_FALSE(InsertOutlinePointOnEdge(m, origin, 200, 399.5f));
    EXPECT_EQ(m.OutlinePolygonPointCount, kOutlinePolygonSlots);
}

TEST_F(OutlinePolygonEdit, APointDraggedBelowTheOriginShiftsThePolygonBack)
{
    SetOutline(rectangle);
    MoveOutlinePoint(m, 1, origin, 160, 410);  // (-20, -10)
    MoveOutlineToOrigin(m);
    ExpectOutline({{0, 0}, {120, 10}, {120, 70}, {20, 70}});
    ComputeOutlineBoundingBox(m);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[0], 0.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[1], 0.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[2], 120.0f);
    EXPECT_FLOAT_EQ(m.PolygonBoundingBox[3], 70.0f);
}

TEST_F(OutlinePolygonEdit, DeletingAPointMovesTheFollowingOnesDown)
{
    SetOutline(rectangle);
    DeleteOutlinePoint(m, 2);
    ExpectOutline({{0, 0}, {100, 60}, {0, 60}});
    DeleteOutlinePoint(m, 0);
    DeleteOutlinePoint(m, 4);
    EXPECT_EQ(m.OutlinePolygonPointCount, 3);
}

TEST_F(OutlinePolygonEdit, TheElementOutlineIsLoadedAsItIs)
{
    m.PartOutlines.assign(1, {});
    for (const Cm& p : std::vector<Cm>{{5, 5}, {205, 5}, {205, 105}})
        m.PartOutlines[0].push_back(PolygonPoint{p.x, p.y, 0.0f, 0.0f});
    LoadOutlineFromElement(m);
    ExpectOutline({{5, 5}, {205, 5}, {205, 105}});
}

}  // namespace
