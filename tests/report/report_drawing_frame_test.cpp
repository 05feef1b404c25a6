/*
 * Checks the geometry worked out before a panel drawing is drawn: its scale and origin on the
 * page, the edge chains of its openings, the positions of its pins and the joint of a corner
 * plate. Each test fills a DesignModel by hand, runs one computing function on it and compares
 * what that left behind, so no report is built. A placement writes to two objects, scale and top
 * into the DrawingFrame but origin and extents into the model, so ToPage needs the pair from one
 * and the same placement. The model's opening and pin arrays and the chains count from 1, while
 * EdgesOfOpening and the points of a part's outline count from 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "calc/geometry/element_outline.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "report/report_drawing_frame.h"

namespace {

std::unique_ptr<DesignModel> DefaultPanel()
{
    auto m = std::make_unique<DesignModel>();
    // The reset comes first: the outline is computed from the sizes it fills in.
    ResetDesignModelDefaults(*m);
    ComputeElementOutline(*m);
    // the VX anchors where the calculation sets them, 23 cm below the top edge: their distances
    // stand in the panel and take no room below it
    m->VXAbsYLi = m->VXAbsYRe = 277.0f;
    return m;
}

// Places a drawing in the room the report gives it on an A4 page (794 x 1123 units).
DrawingFrame Place(DesignModel& m, DrawingOrientation orientation)
{
    DrawingFrame frame;
    // The room is given as length by height of the drawing. Unturned that is 754 across and 400
    // down; turned, the panel's length runs up the page, so the long side, 1023, comes first.
    if (orientation == DrawingOrientation::Overview)
        PlaceDrawing(m, frame, orientation, 754, 400);
    else
        PlaceDrawing(m, frame, orientation, 1023, 754);
    return frame;
}

// The scale is the smaller of the two ratios of room to extent. For the overview 754 / 1049 =
// 0.719 is below 400 / 490 = 0.816, so the length decides; with the polygon 800 high 400 / 990 =
// 0.404 is the smaller. Turned, the default panel takes 1023 / 1049 = 0.975, and the high polygon
// 504 / 890 = 0.566.
TEST(DrawingFrame, ScaleAndOriginOfTheDefaultPanel)
{
    // Default panel 500 x 300, layers 12 + 20 + 17.5: room for one section 149.5 cm, extent
    // 1049 x 490 cm.
    struct Case
    {
        const char* name;
        DrawingOrientation orientation;
        // Only a negative value widens the room before the panel: -10 turns the 269.5 cm left of
        // the origin into 279.5, +10 leaves them as they are.
        float ubli;
        bool polygon;
        float scale, originX, originY;
    };
    const Case cases[] = {
        {"overview, limited by the length", DrawingOrientation::Overview, 0.0f, false, 754.0f / 1049.0f,
         269.5f * 754.0f / 1049.0f, 470.0f - 100.0f * 754.0f / 1049.0f},
        {"overview, left overhang -10", DrawingOrientation::Overview, -10.0f, false, 754.0f / 1049.0f,
         279.5f * 754.0f / 1049.0f, 470.0f - 100.0f * 754.0f / 1049.0f},
        {"overview, left overhang +10 moves nothing", DrawingOrientation::Overview, 10.0f, false, 754.0f / 1049.0f,
         269.5f * 754.0f / 1049.0f, 470.0f - 100.0f * 754.0f / 1049.0f},
        // at this scale the margin left the height chains' numbers in section A, which stands at
        // a fixed place on the page: the panel starts after it and the chains' room
        {"overview, polygon 800 high: limited by the height", DrawingOrientation::Overview, 0.0f, true,
         400.0f / 990.0f, 149.8125f, 470.0f - 100.0f * 400.0f / 990.0f},
        {"rotated", DrawingOrientation::Rotated, 0.0f, false, 1023.0f / 1049.0f, 504.0f,
         1023.0f - 239.5f * 1023.0f / 1049.0f},
        {"rotated, left overhang -10", DrawingOrientation::Rotated, -10.0f, false, 1023.0f / 1049.0f, 504.0f,
         1023.0f - 249.5f * 1023.0f / 1049.0f},
        // origin x does not follow the scale; the 800 cm and the 90 above them share the 504 left
        // of it (754 / 990 put the panel's top 105 beyond the sheet's edge)
        {"rotated, polygon 800 high: origin x does not follow the scale", DrawingOrientation::Rotated, 0.0f, true,
         504.0f / 890.0f, 504.0f, 1023.0f - 239.5f * 504.0f / 890.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that the polygon mode and the overhangs of one case cannot
        // reach the next.
        auto m = DefaultPanel();
        m->Ubli = c.ubli;
        if (c.polygon) {
            m->PolygonOutlineMode = 1;
            // the overhang fields must not count in the polygon mode
            m->Ubur = 50.0f;
            // The height is the difference of the two entries, 820 - 20 = 800, and not the upper
            // one. With the 190 cm that the default panel also has above its 300, the extent
            // becomes 990.
            m->PolygonBoundingBox[1] = 20.0f;
            m->PolygonBoundingBox[3] = 820.0f;
        }
        const DrawingFrame frame = Place(*m, c.orientation);
        EXPECT_NEAR(m->SideViewAllowance, 149.5f, 1e-4);
        EXPECT_NEAR(m->DrawingExtentX, 1049.0f, 1e-3);
        EXPECT_NEAR(m->DrawingExtentY, c.polygon ? 990.0f : 490.0f, 1e-3);
        EXPECT_NEAR(frame.DrawingScale, c.scale, 1e-5);
        EXPECT_NEAR(m->DrawingOriginX, c.originX, 1e-3);
        EXPECT_NEAR(m->DrawingOriginY, c.originY, 1e-3);
        EXPECT_EQ(frame.DrawingTop, c.orientation == DrawingOrientation::Overview ? 70.0f : 10.0f);
    }
}

TEST(DrawingFrame, RotatedDrawingIsTheOverviewTurnedAnticlockwise)
{
    auto m = DefaultPanel();
    const DrawingFrame frame = Place(*m, DrawingOrientation::Rotated);
    const float s = frame.DrawingScale;
    // Both points go through the same placement and only their difference is compared, so the test
    // holds wherever the origin lies.
    const PagePoint origin = ToPage(*m, frame, 0.0f, 0.0f);
    const PagePoint corner = ToPage(*m, frame, 100.0f, 50.0f);
    // along the length goes up the page, up the height goes left
    EXPECT_NEAR(corner.x, origin.x - 50.0f * s, 1e-3);
    EXPECT_NEAR(corner.y, origin.y - 100.0f * s, 1e-3);
    // TurnOffset takes an offset in page units, y downwards, and does not scale it: (3, 5) becomes
    // (5, -3). It is the same quarter turn as above, where 100 along and 50 up are (100, -50) on
    // an unturned page and (-50, -100) on the turned one, times the scale.
    const PagePoint turned = TurnOffset(frame, 3.0f, 5.0f);
    EXPECT_EQ(turned.x, 5.0f);
    EXPECT_EQ(turned.y, -3.0f);
}

void AddRect(DesignModel& m, float x, float y, float l, float h)
{
    // The count is raised before it is used as the index, so the first opening lands in entry 1.
    // Nothing here checks the arrays' size; the tests add ten rectangles at most.
    const int n = ++m.RectOpeningCount;
    m.AX[n] = x;
    m.AY[n] = y;
    m.AL[n] = l;
    m.AH[n] = h;
}

// A round opening through the facing layer, a full circle unless start and end angle say less.
void AddRound(DesignModel& m, float cx, float cy, float d, float start = 0.0f, float end = 360.0f)
{
    AddRoundOpening(m, cx, cy, d, start, end, 0.0f, m.Vors);
}

// Joins the entries 1 to count with blanks. The cast cuts off the decimals instead of rounding, so
// an edge at 325.98 reads "325" in the expected texts.
std::string Chain(const OpeningEdgeList& list, int count)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? " " : "") + std::to_string(static_cast<int>(list[i]));
    return text;
}

// Both chains hold each distinct edge once, in ascending order. An arc counts with its real reach:
// from 30 to 90 degrees on radius 30 about (300, 150) it runs from x 300 to 300 + 30 cos 30 =
// 325.98 and from y 165 to 180. A start angle above the end angle, 270 to 90, passes through 0.
TEST(CollectOpeningEdges, CollectsSortsAndReducesTheEdges)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*setUp)(DesignModel&);
        const char* chainX;
        const char* chainY;
    };
    const Case cases[] = {
        {"no opening: one entry 0", [](DesignModel&) {}, "0", "0"},
        {"one rectangle", [](DesignModel& m) { AddRect(m, 100, 80, 50, 120); }, "100 150", "80 200"},
        {"a shared edge is kept once",
         [](DesignModel& m) {
             AddRect(m, 100, 80, 50, 120);
             AddRect(m, 150, 80, 50, 60);
         },
         "100 150 200", "80 140 200"},
        {"round, diameter 60 at (300, 150)", [](DesignModel& m) { AddRound(m, 300, 150, 60); }, "270 330", "120 180"},
        {"its upper half, 0 to 180 degrees", [](DesignModel& m) { AddRound(m, 300, 150, 60, 0, 180); }, "270 330",
         "150 180"},
        {"its lower half, 180 to 360 degrees", [](DesignModel& m) { AddRound(m, 300, 150, 60, 180, 360); }, "270 330",
         "120 150"},
        {"its right half, 270 to 90 degrees anticlockwise", [](DesignModel& m) { AddRound(m, 300, 150, 60, 270, 90); },
         "300 330", "120 180"},
        {"a sixth, 30 to 90 degrees: the chord's end at 30 degrees",
         [](DesignModel& m) { AddRound(m, 300, 150, 60, 30, 90); }, "300 325", "165 180"},
        {"a full circle cut along a chord at a layer edge: the piece the calculation takes",
         [](DesignModel& m) {
             AddRound(m, 300, 150, 60);
             // The arc from -30 to 210 degrees still passes 0 and 180, so x keeps the full 270 to
             // 330. Its lowest points are the chord's ends at 150 - 30 sin 30 = 135. The outline
             // has to be made again after the angles change.
             m.ARA[1] = -30.0f;
             m.ARE[1] = 210.0f;
             PolygonizeRoundOpenings(m);
         },
         "270 330", "135 180"},
        {"polygon (0,0) (40,0) (20,30) at (500, 100)",
         [](DesignModel& m) {
             m.PolygonOpeningCount = 1;
             // The points are offsets from this position. Only the offsets other than 0 are set
             // below; the rest rely on the model starting with zeros.
             m.APX[1] = 500;
             m.APY[1] = 100;
             m.PolygonPointCount[1] = 3;
             m.PolygonPointX[1][2] = 40;
             m.PolygonPointX[1][3] = 20;
             m.PolygonPointY[1][3] = 30;
         },
         "500 540", "100 130"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = DefaultPanel();
        c.setUp(*m);
        OpeningEdges edges;
        CollectOpeningEdges(*m, edges);
        EXPECT_EQ(Chain(edges.EdgeChainX, edges.EdgeChainCountX), c.chainX);
        EXPECT_EQ(Chain(edges.EdgeChainY, edges.EdgeChainCountY), c.chainY);
    }
}

TEST(CollectOpeningEdges, KeepsCollectionOrderRectanglesThenRoundOnes)
{
    auto m = std::make_unique<DesignModel>();
    // The round opening is added first on purpose: the rectangle still has to come out as opening
    // 0.
    AddRound(*m, 200, 150, 30);
    AddRect(*m, 300, 80, 100, 120);
    OpeningEdges edges;
    CollectOpeningEdges(*m, edges);
    ASSERT_EQ(edges.OpeningCount, 2);
    const OpeningExtent rect = EdgesOfOpening(edges, 0);
    const OpeningExtent round = EdgesOfOpening(edges, 1);
    EXPECT_EQ(rect.left, 300.0f);
    EXPECT_EQ(rect.top, 200.0f);
    EXPECT_EQ(round.left, 185.0f);
    EXPECT_EQ(round.bottom, 135.0f);
    // SortedEdgesX holds two edges per opening, so two openings fill entries 1 to 4.
    EXPECT_EQ(Chain(edges.SortedEdgesX, 4), "185 215 300 400");
}

TEST(CollectOpeningEdges, SixteenOpeningsKeepEveryEdge)
{
    // All edges along x differ, so none is merged and 16 openings give 32 entries. The last round
    // opening has its centre at (600, 450) and radius 5, hence the right edge 605 and the top 455.
    auto m = std::make_unique<DesignModel>();
    for (int i = 0; i < 10; ++i)
        AddRect(*m, 20.0f * i, 10.0f * i, 10, 5);
    for (int i = 0; i < 6; ++i)
        AddRound(*m, 500.0f + 20.0f * i, 400.0f + 10.0f * i, 10);
    OpeningEdges edges;
    CollectOpeningEdges(*m, edges);
    EXPECT_EQ(edges.OpeningCount, 16);
    EXPECT_EQ(edges.EdgeChainCountX, 32);
    EXPECT_EQ(edges.EdgeChainX[32], 605.0f);
    EXPECT_EQ(EdgesOfOpening(edges, 15).top, 455.0f);
}

TEST(CollectOpeningEdges, SixtyEdgesOfThirtyOpeningsFitTheLists)
{
    // Ten openings of each kind, again without a shared x edge: 30 openings, 60 edges. The
    // polygons are collected last, so opening 29 is the tenth of them, from 2300 to 2310.
    auto m = std::make_unique<DesignModel>();
    for (int i = 0; i < 10; ++i) {
        AddRect(*m, 30.0f * i, 0, 10, 10);
        AddRound(*m, 1000.0f + 30.0f * i, 0, 10);
    }
    m->PolygonOpeningCount = 10;
    for (int i = 1; i <= 10; ++i) {
        m->APX[i] = 2000.0f + 30.0f * i;
        m->PolygonPointCount[i] = 3;
        m->PolygonPointX[i][2] = 10;
        m->PolygonPointY[i][3] = 10;
    }
    OpeningEdges edges;
    CollectOpeningEdges(*m, edges);
    EXPECT_EQ(edges.OpeningCount, 30);
    EXPECT_EQ(edges.EdgeChainCountX, 60);
    EXPECT_EQ(edges.SortedEdgesX[60], 2310.0f);
    EXPECT_EQ(EdgesOfOpening(edges, 29).right, 2310.0f);
}

TEST(CollectOpeningEdges, EdgesBeyondTheSortSentinelKeepTheirPlace)
{
    auto m = std::make_unique<DesignModel>();
    // The far opening is entered before the near one, so its edges come out last only if values
    // this large are really sorted.
    AddRect(*m, 120000, 0, 500, 10);
    AddRect(*m, 100, 0, 50, 10);
    OpeningEdges edges;
    CollectOpeningEdges(*m, edges);
    EXPECT_EQ(Chain(edges.EdgeChainX, edges.EdgeChainCountX), "100 150 120000 120500");
}

// Both ends of the panel count as on it: pins at 0 and at 600 are kept, those at -20 and 650 are
// dropped, and pins at one x share a mark.
TEST(PinMarks, SortsDistinctPinPositions)
{
    struct Case
    {
        const char* name;
        std::vector<float> xs;
        const char* marks;
    };
    // On a panel 600 long, whose chain dimensions only what lies on it.
    const Case cases[] = {
        {"two pins at one x", {100, 100, 300}, "100 300"},
        {"entered descending", {400, 250, 0}, "0 250 400"},
        {"beyond either end", {650, 100, -20, 600}, "100 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<DesignModel>();
        // The length has to be set, since it decides which pins lie on the panel.
        m->Lges = 600;
        m->PinLoadCount = static_cast<int32_t>(c.xs.size());
        for (size_t r = 0; r < c.xs.size(); ++r)
            m->PinLoad[1][r + 1] = c.xs[r];
        PinMarks marks;
        ComputePinMarks(*m, marks);
        std::string text;
        for (int i = 1; i <= marks.PinMarkCount; ++i)
            text += (i > 1 ? " " : "") + std::to_string(static_cast<int>(marks.PinMarkX[i]));
        EXPECT_EQ(text, c.marks);
    }
}

TEST(PinMarks, PinPositionsBeyondTheSortSentinelKeepTheirPlace)
{
    auto m = std::make_unique<DesignModel>();
    // Longer than the farthest pin, so that no position is dropped and only the sorting is tested.
    m->Lges = 12500;
    m->PinLoadCount = 3;
    m->PinLoad[1][1] = 12000;
    m->PinLoad[1][2] = 50;
    m->PinLoad[1][3] = 10000;
    PinMarks marks;
    ComputePinMarks(*m, marks);
    ASSERT_EQ(marks.PinMarkCount, 3);
    EXPECT_EQ(marks.PinMarkX[1], 50.0f);
    EXPECT_EQ(marks.PinMarkX[2], 10000.0f);
    EXPECT_EQ(marks.PinMarkX[3], 12000.0f);
}

// The joint is the plate's edge that faces the rest of the panel: x 30 for a plate from 0 to 30, x
// 470 for one from 470 to 500. The shift is the facing layer's 12 cm, positive for a plate on the
// left and negative for one on the right.
TEST(CornerJoint, FindsTheJointOnThePlatesSide)
{
    struct Case
    {
        const char* name;
        int left;
        std::vector<PolygonPoint> part1;
        float x, shift;
        int from, to;
    };
    const Case cases[] = {
        {"left", 1, {{0, 0}, {30, 0}, {30, 300}, {0, 300}}, 30, 12, 1, 2},
        {"right", 0, {{500, 0}, {470, 0}, {470, 300}, {500, 300}}, 470, -12, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<DesignModel>();
        m->Vors = 12;
        m->Lges = 500;
        m->CornerPlateLeft = c.left;
        // Part 1 stands in entry 1, behind an empty entry 0. Its number of points is kept apart
        // from the vector and has to be set along with it.
        m->PartOutlines = {{}, c.part1};
        m->PartOutlinePointCount[1] = static_cast<int32_t>(c.part1.size());
        CornerJoint joint;
        ComputeCornerJoint(*m, joint);
        EXPECT_EQ(joint.CornerJointX, c.x);
        EXPECT_EQ(joint.CornerJointShift, c.shift);
        EXPECT_EQ(joint.CornerJointFrom, c.from);
        EXPECT_EQ(joint.CornerJointTo, c.to);
    }
}

TEST(CornerJoint, JointAtTheLastPointRunsToTheFirst)
{
    auto m = std::make_unique<DesignModel>();
    m->Vors = 12;
    m->CornerPlateLeft = 1;
    // Only the last point, index 2, lies at the joint's x of 30. It has no successor in the list,
    // so the end index wraps round to 0 instead of becoming 3.
    m->PartOutlines = {{}, {{0, 0}, {0, 300}, {30, 150}}};
    m->PartOutlinePointCount[1] = 3;
    CornerJoint joint;
    ComputeCornerJoint(*m, joint);
    EXPECT_EQ(joint.CornerJointFrom, 2);
    EXPECT_EQ(joint.CornerJointTo, 0);
}

}  // namespace
