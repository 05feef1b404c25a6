/*
 * The tests shape a panel in a model, run the drawing pass on a recording canvas and check either
 * the point list left in the model or the strokes kept by the canvas. Fields and openings have to
 * be set before the pass, which builds the outline from them. Two tests skip the pass and call the
 * polygon drawer or the list directly.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "platform/core/recording_canvas.h"
#include "view2d/drawing_pixels.h"
#include "view2d/facing_outline.h"
#include "view2d/first_pass.h"
#include "view2d/outline_points.h"

namespace {

class FacingOutline : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpPanel(m);
        m.Lges = 500.0f;
        m.Holi = 300.0f;
    }
    // The pass empties the list before filling it, so a further call on a changed model gives a
    // fresh list, not a longer one.
    std::vector<ListPoint> BuiltList()
    {
        RunFirstPass(m, canvas);
        return FacingPoints(m);
    }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    // Refers to *model, so model must stay declared above it: members are initialised in order of
    // declaration.
    DesignModel& m = *model;
    RecordingCanvas canvas{kTestImageWidth, kTestImageHeight};
};

TEST_F(FacingOutline, RectangleRunsRoundWithTheBottomRightCornerRepeatedAsAJump)
{
    // The list starts at the bottom left and climbs the left edge first; kUp as third value marks
    // a point reached without drawing.
    const std::vector<ListPoint> expected = {{0, 0}, {0, 300}, {500, 300}, {500, 0}, {500, 0, kUp}, {0, 0}};
    EXPECT_EQ(BuiltList(), expected);
}

TEST_F(FacingOutline, GableAddsTheRidgeBetweenTheTopCorners)
{
    m.GableInVS = 1.0f;
    m.Fiabv = 250.0f;
    m.Ubom = 50.0f;
    // The ridge stands at x = 250 (Fiabv) and at height 300 + 50 = 350 (Holi + Ubom).
    const std::vector<ListPoint> expected = {{0, 0},   {0, 300},         {250, 350}, {500, 300},
                                             {500, 0}, {500, 0, kUp}, {0, 0}};
    EXPECT_EQ(BuiltList(), expected);
}

TEST_F(FacingOutline, OpeningAtTheLeftEdgeLeavesTheEdgeOpenOnlyWhenItGoesThrough)
{
    struct Case
    {
        const char* name;
        float depth;
        float penAtNotchEnd;
    };
    const Case cases[] = {
        {"through the facing layer", 12.0f, kUp},
        {"recess", 6.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPanel(m);
        // Spans x from -20 to 60 and heights from 100 to 200, so it crosses the left edge and
        // splits it at 100 and 200.
        AddRectOpening(m, -20.0f, 100.0f, 80.0f, 100.0f, 0.0f, c.depth);
        const std::vector<ListPoint> expected = {{0, 0},   {0, 100},      {0, 200, c.penAtNotchEnd}, {0, 300}, {500, 300},
                                                 {500, 0}, {500, 0, kUp}, {0, 0}};
        EXPECT_EQ(BuiltList(), expected);
    }
}

TEST_F(FacingOutline, TwoOpeningsAtTheLeftEdgeFollowItemOrderNotHeight)
{
    AddRectOpening(m, 0.0f, 200.0f, 50.0f, 50.0f, 0.0f, 12.0f);
    AddRectOpening(m, 0.0f, 50.0f, 50.0f, 50.0f, 0.0f, 12.0f);
    const std::vector<ListPoint> list = BuiltList();
    ASSERT_GE(list.size(), 5u);
    // The first opening covers heights 200 to 250, the second 50 to 100. Sorting by height would
    // put a point of the second one here.
    EXPECT_EQ(list[1], (ListPoint{0, 200}));
    EXPECT_EQ(list[2], (ListPoint{0, 250, kUp}));
    EXPECT_EQ(list[3], (ListPoint{0, 100, kUp}));
}

TEST_F(FacingOutline, CornerPlateCutStandsAtItsDistanceFromTheBottomToTheTopEdge)
{
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = 1;
    m.EckAbst = 80.0f;
    RunFirstPass(m, canvas);
    // The pass has already drawn this outline; without clearing, the cut would be recorded twice
    // and the count of one would fail.
    canvas.Clear();
    DrawFacingOutline(m, canvas);
    const int x = Pixel(FrontPixelX(m, 80.0f));
    std::vector<CanvasRecord> cuts;
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
        if (r.pen.style == PenStyle::DashDot)
            cuts.push_back(r);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].points[0], (CanvasPoint{x, Pixel(FrontPixelY(m, 0.0f))}));
    EXPECT_EQ(cuts[0].points[1], (CanvasPoint{x, Pixel(FrontPixelY(m, 300.0f))}));
}

TEST_F(FacingOutline, ThroughOpeningIsNotDrawnAcrossTheEdge)
{
    AddRectOpening(m, -20.0f, 100.0f, 80.0f, 100.0f, 0.0f, 12.0f);
    RunFirstPass(m, canvas);
    canvas.Clear();
    DrawFacingOutline(m, canvas);
    const int x0 = Pixel(FrontPixelX(m, 0.0f));
    const int y100 = Pixel(FrontPixelY(m, 100.0f));
    const int y200 = Pixel(FrontPixelY(m, 200.0f));
    bool drawnAcross = false;
    bool drawnBelow = false;
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo)) {
        if (r.points[0].x == x0 && r.points[1].x == x0 && r.points[0].y == y100 && r.points[1].y == y200)
            drawnAcross = true;
        // Proves that the edge was drawn up to the opening, so an empty canvas cannot satisfy the
        // test.
        if (r.points[1] == (CanvasPoint{x0, y100}))
            drawnBelow = true;
    }
    EXPECT_FALSE(drawnAcross);
    EXPECT_TRUE(drawnBelow);
}

TEST_F(FacingOutline, PolygonPartWithoutStyleCodeDrawsSolid)
{
    m.PolygonOutlineMode = 1;
    m.PartCount = 1;
    m.PartOutlines = PolygonList(1);
    m.PartOutlines[0] = {{0, 0}, {0, 200}, {300, 200}, {300, 0}};
    m.PartOutlinePointCount[0] = 4;
    m.PolygonBoundingBox[2] = 300.0f;
    m.PolygonBoundingBox[3] = 200.0f;
    ComputeDrawingArea(m, kTestImageWidth, kTestImageHeight);
    m.DrawScaleX = m.DrawScaleY = 1.0f;
    m.DrawOffsetX = 300.0f;
    m.DrawOffsetY = 500.0f;
    DrawPolygonOutline(m, canvas);
    const std::vector<CanvasRecord> lines = canvas.RecordsOf(CanvasOp::LineTo);
    ASSERT_GE(lines.size(), 4u);
    // Looks at the last four lines, one for each side. The assertion above also keeps the unsigned
    // subtraction from wrapping round.
    for (size_t k = lines.size() - 4; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].pen.style, PenStyle::Solid);
        EXPECT_EQ(lines[k].pen.color, m.FacingLayerPenColor);
    }
    // the height text reads upwards, left of its dimension line
    const std::vector<CanvasRecord> texts = canvas.RecordsOf(CanvasOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.orientation, 899);
    EXPECT_LT(texts[0].points[0].x, m.ElevationLeft + 20);
    EXPECT_EQ(texts[1].font.orientation, 0);
}

TEST_F(FacingOutline, ListRefusesPointsBeyondItsLastSlot)
{
    OutlineList list = FacingOutlineList(m);
    list.Clear();
    for (int k = 0; k < 70; ++k)
        list.Append(static_cast<float>(k), 1.0f);
    EXPECT_EQ(m.VSDrawnOutlineCount, 62);
    // Slots count from 1, so value k lands in slot k + 1. The eight points after 61 are dropped,
    // not written over the last slot.
    EXPECT_EQ(m.VSDrawnOutlineX[62], 61.0f);
}

}  // namespace
