/*
 * Checks the outline, opening and item arrays that BuildElementPolygonArrays leaves in a
 * DesignModel against coordinates worked out by hand. A test starts from SetUpPanel, adds
 * openings, reinforcements or edge pieces as its case needs, rebuilds the arrays and compares
 * counts, points, thicknesses and positions. Mostly the rebuild goes through Recalculate, because
 * the arrays take over what the clipping steps produced; the editor outline test calls the builder
 * directly. Running Recalculate twice on one model shows that no entries of an earlier run
 * survive.
 */
#include "calc/geometry/element_polygon_arrays.h"

#include <gtest/gtest.h>

#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"

namespace {

constexpr float kTol = 1e-3f;  // cm

struct XY
{
    float x;
    float y;
};

// Compares index by index, so the same polygon begun at another corner fails. The size check comes
// first because it guards the indexing; as an ASSERT it leaves only this helper, and the calling
// test goes on.
void ExpectPoints(const PolygonPointList& actual, std::initializer_list<XY> expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    std::size_t i = 0;
    for (const XY& p : expected) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].X, p.x, kTol);
        EXPECT_NEAR(actual[i].Y, p.y, kTol);
        ++i;
    }
}

// The recalculation's order: the drawing cuts the openings and collects the items, then the arrays.
void Recalculate(DesignModel& m)
{
    // Two tests recalculate the same model again, so the count has to start from zero before the
    // clipping.
    m.SurroundSegmentCount = 0;
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    BuildItemPolygonArrays(m);
    BuildElementPolygonArrays(m);
}

TEST(ElementPolygonArrays, ElementWithoutOpenings)
{
    DesignModel m;
    SetUpPanel(m);
    Recalculate(m);

    ASSERT_EQ(m.PartOutlines.size(), 1u);
    EXPECT_EQ(m.PartOutlinePointCount[0], 5);
    // Clockwise from the bottom left. The middle point of the top edge stays in although it lies
    // on a straight line, hence five points for a rectangle.
    ExpectPoints(m.PartOutlines[0], {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}});
    EXPECT_EQ(m.PartOpeningCount[0], 0);
    EXPECT_EQ(m.LoadBearingOpeningCount[0], 0);
    EXPECT_EQ(m.LoadBearingOutlinePointCount[0], 5);
    ExpectPoints(m.LoadBearingOutline[0], {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}});
    EXPECT_FLOAT_EQ(m.PartFacingThickness[0], 12.0f);
    EXPECT_FLOAT_EQ(m.LoadBearingOffsetZ, -32.0f);
    EXPECT_FLOAT_EQ(m.LoadBearingOffsetZCorner, -32.0f);
}

TEST(ElementPolygonArrays, PanelWithOpeningsAndReinforcements)
{
    DesignModel m;
    SetUpPanel(m);
    AddRectOpening(m, 10, 20, 100, 50, 0, 4);    // a recess: stays out of the load-bearing list
    AddRectOpening(m, 300, 100, 60, 80, 0, 12);  // through the facing layer
    AddRectOpening(m, 600, 100, 60, 80, 0, 12);  // outside the element: a single point
    // Centre 200/200 and diameter 60, so the first circle point is expected at x = 200 + 30 = 230.
    AddRoundOpening(m, 200, 200, 60, 0, 360, 0, 12);
    m.PolygonOpeningCount = 1;
    // The polygon opening and its points count from 1, and the points are relative to this
    // position: 40/30 becomes 140/80.
    m.APX[1] = 100;
    m.APY[1] = 50;
    m.APLage[1] = 2;
    // 2 + 10 = 12 cm, the thickness of the facing layer.
    m.APDicke[1] = 10;  // reaches the back face: through
    m.PolygonPointCount[1] = 3;
    m.PolygonPointX[1][1] = 0;
    m.PolygonPointY[1][1] = 0;
    m.PolygonPointX[1][2] = 40;
    m.PolygonPointY[1][2] = 0;
    m.PolygonPointX[1][3] = 40;
    m.PolygonPointY[1][3] = 30;
    AddReinforcement(m, 50, 60, 200, 30, 12, 10);
    Recalculate(m);

    // Order of collection: rectangles at 0 to 2, the circle at 3, the polygon at 4. The rectangle
    // outside the element keeps its place, so the later indices don't shift.
    ASSERT_EQ(m.PartOpeningCount[0], 5);
    ASSERT_EQ(m.PartOpeningOutlines[0].size(), 5u);
    ExpectPoints(m.PartOpeningOutlines[0][0], {{110, 20}, {110, 70}, {10, 70}, {10, 20}});
    EXPECT_EQ(m.PartOpeningPointCount[0][2], 1);
    EXPECT_EQ(m.PartOpeningPointCount[0][3], 20);
    // The points come out in the reverse of the order entered.
    ExpectPoints(m.PartOpeningOutlines[0][4], {{140, 80}, {140, 50}, {100, 50}});
    EXPECT_FLOAT_EQ(m.PartOpeningDepth[0][0], 4.0f);
    EXPECT_FLOAT_EQ(m.PartOpeningPosition[0][4], 2.0f);

    // the full circle keeps polyline order, closing on itself
    const PolygonPointList& circle = m.PartOpeningOutlines[0][3];
    EXPECT_NEAR(circle[0].X, 230.0f, kTol);
    EXPECT_NEAR(circle[18].X, circle[0].X, kTol);
    EXPECT_NEAR(circle[18].Y, circle[0].Y, kTol);
    // 18 segments need 19 points to close the circle; the last one is then repeated, which makes
    // 20.
    EXPECT_EQ(circle[19].X, circle[18].X);
    EXPECT_GT(ComputePolygonMoments(circle).area, 0.0);  // counter-clockwise, against the outline

    // through openings only, in collection order, over the load-bearing thickness
    ASSERT_EQ(m.LoadBearingOpeningCount[0], 4);
    EXPECT_EQ(m.LoadBearingOpeningPointCount[0][0], 4);
    EXPECT_NEAR(m.LoadBearingOpeningOutlines[0][0][0].X, 360.0f, kTol);
    EXPECT_EQ(m.LoadBearingOpeningPointCount[0][2], 20);
    EXPECT_EQ(m.LoadBearingOpeningPointCount[0][3], 3);
    EXPECT_FLOAT_EQ(m.LoadBearingOpeningThickness[0][0], 17.5f);
    EXPECT_FLOAT_EQ(m.LoadBearingOpeningOffsetZ[0][3], -32.0f);

    ASSERT_EQ(m.ItemOutlineCount[0], 1);
    // 50 + 200 = 250 and 60 + 30 = 90, from the bottom left corner.
    ExpectPoints(m.ItemOutlines[0][0], {{50, 60}, {250, 60}, {250, 90}, {50, 90}});
    EXPECT_EQ(m.ItemKind[0][0], 2);
    EXPECT_EQ(m.ItemOutlinePointCount[0][0], 4);
    EXPECT_FLOAT_EQ(m.ItemThickness[0][0], 10.0f);
    EXPECT_FLOAT_EQ(m.ItemPosition[0][0], 12.0f);
}

TEST(ElementPolygonArrays, ItemsInOrderReinforcementsEdgePiecesRings)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 3.0f;
    m.Felb = 5.0f;
    AddReinforcement(m, 50, 60, 200, 30, 12, 10);
    m.EdgePieceCount = 1;
    const float px[4] = {0, 0, 12, 12};
    const float py[4] = {0, 300, 300, 0};
    for (int c = 0; c < 4; ++c) {
        // Edge pieces count from 1, their corners from 0.
        m.EdgePieceX[1][c] = px[c];
        m.EdgePieceY[1][c] = py[c];
    }
    m.EdgePieceThickness[1][0] = 37.5f;
    AddRoundOpening(m, 250, 150, 60, 0, 360, 0, 12);
    Recalculate(m);

    // One reinforcement, one edge piece, then one ring piece per circle segment, so the rings take
    // indices 2 to 19.
    ASSERT_EQ(m.ItemOutlineCount[0], 1 + 1 + 18);
    EXPECT_EQ(m.ItemKind[0][0], 2);
    EXPECT_EQ(m.ItemKind[0][1], 1);
    EXPECT_FLOAT_EQ(m.ItemThickness[0][1], 37.5f);
    EXPECT_FLOAT_EQ(m.ItemPosition[0][1], 12.0f);
    ExpectPoints(m.ItemOutlines[0][1], {{0, 0}, {0, 300}, {12, 300}, {12, 0}});
    EXPECT_EQ(m.ItemKind[0][19], 1);
    EXPECT_FLOAT_EQ(m.ItemThickness[0][19], 3.0f);

    // without the surround's thickness no ring is an item
    m.Fell = 0.0f;
    // Felb is still 5, so Fell alone decides here.
    Recalculate(m);
    EXPECT_EQ(m.ItemOutlineCount[0], 2);
    EXPECT_EQ(m.ItemOutlines[0].size(), 2u);
}

TEST(ElementPolygonArrays, RebuildReplacesTheArraysWhole)
{
    DesignModel m;
    SetUpPanel(m);
    AddRectOpening(m, 10, 20, 100, 50, 0, 12);
    AddRectOpening(m, 300, 100, 60, 80, 0, 12);
    AddReinforcement(m, 50, 60, 200, 30, 12, 10);
    Recalculate(m);
    ASSERT_EQ(m.PartOpeningCount[0], 2);

    // Only the counts are cleared; the entries themselves stay in the model, so the rebuild must
    // go by the counts.
    m.RectOpeningCount = 0;
    m.ReinforcementCount = 0;
    Recalculate(m);
    EXPECT_EQ(m.PartOpeningCount[0], 0);
    EXPECT_TRUE(m.PartOpeningOutlines[0].empty());
    EXPECT_EQ(m.LoadBearingOpeningCount[0], 0);
    EXPECT_TRUE(m.LoadBearingOpeningOutlines[0].empty());
    EXPECT_EQ(m.ItemOutlineCount[0], 0);
    EXPECT_TRUE(m.ItemOutlines[0].empty());
}

TEST(ElementPolygonArrays, EditorOutlineTurnsClockwise)
{
    struct Case
    {
        const char* name;
        XY points[4];
    };
    const Case cases[] = {
        {"entered clockwise", {{0, 0}, {0, 300}, {500, 300}, {500, 0}}},
        {"entered counter-clockwise", {{0, 0}, {500, 0}, {500, 300}, {0, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel m;
        SetUpPanel(m);
        // Takes the outline from the editor's points, hence four points and no middle point on the
        // top edge.
        m.PolygonOutlineMode = 1;
        m.OutlinePolygonPointCount = 4;
        for (int i = 0; i < 4; ++i) {
            m.OutlinePolygonX[i] = c.points[i].x;
            m.OutlinePolygonY[i] = c.points[i].y;
        }
        BuildElementPolygonArrays(m);
        EXPECT_EQ(m.PartOutlinePointCount[0], 4);
        // Both cases give the same result: turning the outline keeps the first point and reverses
        // the rest.
        ExpectPoints(m.PartOutlines[0], {{0, 0}, {0, 300}, {500, 300}, {500, 0}});
        // the editor's own points stay as entered
        EXPECT_EQ(m.OutlinePolygonX[1], c.points[1].x);
    }
}

}  // namespace
