/*
 * Checks how the load-bearing layer's outline is derived and how its edges are drawn. The two list
 * tests stop after RunFirstPass and read the points straight from the model. The drawing tests go
 * through DrawnEdges, which runs the passes, empties the recording canvas and then draws the
 * edges, so the returned lines come from that last step. Expected pixels are computed from the
 * model's own fields and therefore have to be read after the drawing, not before it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/panel_setup.h"
#include "platform/core/recording_canvas.h"
#include "view2d/drawing_pixels.h"
#include "view2d/first_pass.h"
#include "view2d/load_bearing_edges.h"
#include "view2d/outline_points.h"

namespace {

class LoadBearingEdges : public ::testing::Test
{
protected:
    void SetUp() override { SetUpPanel(m); }

    // The load-bearing layer's lines of one drawing of its edges.
    std::vector<CanvasRecord> DrawnEdges()
    {
        // The order matters: the edges are drawn from what the two passes put into the model, and
        // clearing after them drops whatever they recorded. The solid pen is the starting state,
        // so a dotted line in the result was switched by the edge drawing itself.
        RunFirstPass(m, canvas);
        ComputeElementOutline(m);
        canvas.Clear();
        canvas.Pen = {m.LoadBearingPenColor, m.LoadBearingPenWidth, PenStyle::Solid};
        DrawLoadBearingEdges(m, canvas);
        return canvas.RecordsOf(CanvasOp::LineTo);
    }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    // Bound to *model, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    DesignModel& m = *model;
    RecordingCanvas canvas{kTestImageWidth, kTestImageHeight};
};

TEST_F(LoadBearingEdges, PlainPanelCornersBecomeTheLayerWidenedByTheMargins)
{
    // On the 500 x 300 cm panel the sides become 0 - 60 = -60 and 500 + 60 = 560, the bottom 0 -
    // 40 = -40 and the top 300 + 100 = 400. The point at 250 is the middle of the top edge.
    RunFirstPass(m, canvas);
    // 60 cm left and right, 40 cm below, 100 cm above the highest point
    const std::vector<ListPoint> expected = {{-60, -40}, {-60, 400}, {250, 400}, {560, 400}, {560, -40}};
    EXPECT_EQ(LoadBearingPoints(m), expected);
    // The same five points as x, y pairs counted from 0, whereas the outline arrays below count
    // from 1, so their entry 5 is the bottom right corner.
    const float corners[10] = {-60, -40, -60, 400, 250, 400, 560, 400, 560, -40};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m.TSCornerCoords[i], corners[i]) << i;
    EXPECT_EQ(m.TSOutlineCount, 5);
    EXPECT_EQ(m.TSOutlineX[5], 560.0f);
    EXPECT_EQ(m.TSOutlineY[5], -40.0f);
}

TEST_F(LoadBearingEdges, CoveredLayerIsARectangleInsideTheFrontView)
{
    const std::vector<CanvasRecord> lines = DrawnEdges();
    // Five points joined by four lines: the path starts at the bottom left, ends at the bottom
    // right and leaves the bottom itself open.
    ASSERT_EQ(lines.size(), 4u);
    const int left = m.ElevationLeft + 3;
    const int right = m.ElevationRight - 3;
    const int top = m.DrawingFrameTop + 3;
    EXPECT_EQ(lines[0].points[0], (CanvasPoint{left, m.ElevationBottom}));
    EXPECT_EQ(lines[0].points[1], (CanvasPoint{left, top}));
    EXPECT_EQ(lines[3].points[1], (CanvasPoint{right, m.ElevationBottom}));
    for (const CanvasRecord& r : lines)
        EXPECT_EQ(r.pen.style, PenStyle::Solid);
}

TEST_F(LoadBearingEdges, ExposedEdgeIsDottedWhereTheFacingLayerCoversIt)
{
    struct Case
    {
        const char* name;
        float ubli;
        PenStyle along;
    };
    const Case cases[] = {
        {"facing layer overhangs the layer", 10.0f, PenStyle::Dot},
        {"edges flush", 0.0f, PenStyle::Solid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The model is shared by both cases and the first drawing has already changed it, so each
        // case starts again from the panel's set-up.
        SetUpPanel(m);
        m.CornerReturnLeft = 1.0f;
        m.Umbl = 40.0f;
        m.Vorl = 30.0f;
        m.Damm = 20.0f;  // with Vors 12: 32 < 40, the return exposes the layer
        m.Ubli = c.ubli;
        const std::vector<CanvasRecord> lines = DrawnEdges();
        const int x = Pixel(m.LoadBearingLeftX);
        // Height of the facing layer's top Ubli in from its left end: 10 times the slope plus 300
        // in the first case, exactly 300 in the second.
        const int facingTop = Pixel(FrontPixelY(m, m.Ubli * m.OutlineSlopes[0] + 300.0f));
        bool found = false;
        for (const CanvasRecord& r : lines) {
            // A line ending at this point is the stretch of the left edge behind the facing layer.
            // The found flag keeps the test from passing when no line matches.
            if (r.points[1] == (CanvasPoint{x, facingTop})) {
                found = true;
                EXPECT_EQ(r.pen.style, c.along);
                EXPECT_EQ(r.points[0].x, x);
            }
        }
        EXPECT_TRUE(found);
        // from the bottom of the front view up
        EXPECT_EQ(lines[0].points[0].y, m.ElevationBottom);
    }
}

TEST_F(LoadBearingEdges, ParapetWithLowerLayerTopDrawsItDottedAndDimensionsTheStep)
{
    m.AttikaPresent = 1;
    // Lowers the layer's top by 10 cm, from 300 to 290, which is the height of the corner looked
    // for below.
    m.UbolTS = 10.0f;
    const std::vector<CanvasRecord> lines = DrawnEdges();
    // the top left of the ridge, from the layer's top-left corner on
    const CanvasPoint corner{Pixel(m.LoadBearingLeftX), Pixel(FrontPixelY(m, 290.0f))};
    bool dottedTop = false;
    for (const CanvasRecord& r : lines)
        if (r.points[0] == corner && r.pen.style == PenStyle::Dot)
            dottedTop = true;
    EXPECT_TRUE(dottedTop);
    // the vertical dimension of 10 cm, 40 pixels right of the layer's left edge
    const int ex = Pixel(m.LoadBearingLeftX + 40);
    bool dimension = false;
    // Both ends share the x and differ in y, so a horizontal line or a single point there does not
    // count as the dimension.
    for (const CanvasRecord& r : lines)
        if (r.points[0].x == ex && r.points[1].x == ex && r.points[0].y != r.points[1].y)
            dimension = true;
    EXPECT_TRUE(dimension);
}

TEST_F(LoadBearingEdges, OpeningAtTheLayerEdgeLeavesANotchInTheList)
{
    // Spans x from -20 to 60 and y from 100 to 200, so it crosses the layer's left edge at x = 0.
    AddRectOpening(m, -20.0f, 100.0f, 80.0f, 100.0f, 0.0f, 6.0f);
    m.CornerReturnLeft = 1.0f;  // the layer's left edge stays at x = 0
    m.Umbl = 12.0f;
    m.Vorl = 20.0f;
    RunFirstPass(m, canvas);
    const std::vector<ListPoint> list = LoadBearingPoints(m);
    // Four entries are read by index below, so a shorter list has to stop the test here.
    ASSERT_GE(list.size(), 4u);
    EXPECT_EQ(list[0], (ListPoint{0, -40}));
    EXPECT_EQ(list[1], (ListPoint{0, 100}));
    // every notch in the load-bearing layer is open, whatever the opening's depth
    EXPECT_EQ(list[2], (ListPoint{0, 200, kUp}));
    // The pen is down again from 200 up to the layer's top at 300 + 100 = 400; the skipped stretch
    // is 100 to 200.
    EXPECT_EQ(list[3], (ListPoint{0, 400}));
}

}  // namespace
