/*
 * Checks the plan, which shows the wall from above, and the load-bearing walls of the two vertical
 * sections by what they leave on a recording canvas. SetUp runs the first pass once and clears the
 * canvas, so a test can call a drawing function directly. A test that changes what the first pass
 * derives, such as the layer's left edge, has to run it and clear again. Loops over cases share
 * one model, so they reset the counts they use and clear the canvas before each drawing.
 */
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "calc/form_access_fake.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "platform/core/recording_canvas.h"
#include "view2d/drawing_pixels.h"
#include "view2d/first_pass.h"
#include "view2d/plan_view.h"
#include "view2d/section_walls.h"

namespace {

using Lines = std::vector<std::pair<CanvasPoint, CanvasPoint>>;

// Keeps the drawing order, so tests can address lines by index, and drops the pen; a test that
// needs the style reads the records itself.
Lines LinesOf(const RecordingCanvas& canvas)
{
    Lines lines;
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
        lines.push_back({r.points[0], r.points[1]});
    return lines;
}

class PlanView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpPanel(m);
        RunFirstPass(m, canvas);
        canvas.Clear();
    }

    FakeFormAccess forms;
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
    RecordingCanvas canvas{kTestImageWidth, kTestImageHeight};
};

TEST_F(PlanView, LoadBearingBandOfTheDefaultPanelRunsAcrossTheFrontViewWithOpenEnds)
{
    DrawPlanLoadBearing(m, canvas);
    const Lines lines = LinesOf(canvas);
    ASSERT_GE(lines.size(), 2u);
    // Pixel y grows downwards, so the band's side towards the facing layer lies below its inner
    // face by the thickness Bges.
    const int yb = Pixel(m.PlanInnerY + m.Bges * m.PlanScale);
    const int yi = Pixel(m.PlanInnerY);
    EXPECT_EQ(lines[0], (std::pair{CanvasPoint{m.ElevationLeft, yb}, CanvasPoint{m.ElevationRight, yb}}));
    // Drawn back from right to left with no upright line before it, which is what leaves the end
    // open.
    EXPECT_EQ(lines[1], (std::pair{CanvasPoint{m.ElevationRight, yi}, CanvasPoint{m.ElevationLeft, yi}}));
    // the plan band lies in the bottom band below the front view
    EXPECT_GT(yi, m.ElevationBottom);
    // The outer face keeps margin 6 free below it, the same margin that limits the length of the
    // load arrows drawn there.
    EXPECT_EQ(Pixel(m.PlanOuterY), m.DrawingFrameBottom - m.DrawingMargins[6]);
}

TEST_F(PlanView, DeepLeftReturnClosesTheBandAtTheLayersOwnEdge)
{
    m.CornerReturnLeft = 1.0f;
    m.Umbl = 40.0f;
    m.Vorl = 30.0f;
    // The return changes the layer's left edge, so the pass from SetUp is out of date and its
    // successor's records have to be cleared as well.
    RunFirstPass(m, canvas);
    canvas.Clear();
    DrawPlanLoadBearing(m, canvas);
    const Lines lines = LinesOf(canvas);
    const int x = Pixel(m.LoadBearingLeftX);
    // With the deep return the first line is the upright end of the band, where the default panel
    // begins with a horizontal one.
    EXPECT_EQ(lines[0], (std::pair{CanvasPoint{x, Pixel(m.PlanInnerY)},
                                   CanvasPoint{x, Pixel(m.PlanInnerY + m.Bges * m.PlanScale)}}));
}

TEST_F(PlanView, SectionMarkAStandsAtTheUpperSleeveWithoutALeftAnchor)
{
    m.VXPresentLi = 0;
    // The sleeve and the anchor get different positions, 70 and 120, so a mark placed at the
    // anchor would not be found.
    m.HulsObLiX = 70.0f;
    m.VXLiX = 120.0f;
    DrawPlanLoadBearing(m, canvas);
    const int x = Pixel(FrontPixelX(m, 70.0f));
    bool found = false;
    // Each dash-dot line at this x overwrites the result, so the last one has to run from the
    // front view's bottom to the frame's bottom.
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::LineTo))
        if (r.pen.style == PenStyle::DashDot && r.points[0].x == x && r.points[1].x == x)
            found = r.points[0].y == m.ElevationBottom && r.points[1].y == m.DrawingFrameBottom;
    EXPECT_TRUE(found);
    const std::vector<CanvasRecord> texts = canvas.RecordsOf(CanvasOp::TextOut);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[1].text, "B");
}

TEST_F(PlanView, OpeningThroughTheTopShowsSolidOneBelowItDashed)
{
    struct Case
    {
        const char* name;
        float y;
        float height;
        PenStyle style;
    };
    // The panel is 300 high: 200 + 150 = 350 passes its top, 100 + 100 = 200 stays below it.
    const Case cases[] = {
        {"cuts the top edge", 200.0f, 150.0f, PenStyle::Solid},
        {"below the top edge", 100.0f, 100.0f, PenStyle::Dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding appends to the list, so without the reset the first case's opening would still be
        // entry 1.
        m.RectOpeningCount = 0;
        AddRectOpening(m, 100.0f, c.y, 80.0f, c.height, 0.0f, 12.0f);
        canvas.Clear();
        DrawPlanFacing(m, canvas);
        const std::vector<CanvasRecord> rects = canvas.RecordsOf(CanvasOp::Rectangle);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].pen.style, c.style);
        // Measured from the outer face because the opening starts at depth 0.
        EXPECT_EQ(rects[0].points[0], (CanvasPoint{Pixel(FrontPixelX(m, 100.0f)), Pixel(m.PlanOuterY)}));
    }
}

// Seen from above, a reinforcement was drawn at its full length even where the outline in use cut
// it: the plan shows the stretches of the wall its pieces cover, as the elevation draws them and the
// calculation takes them; one wholly on the panel stays as typed.
TEST_F(PlanView, AReinforcementIsDrawnAsTheOutlineInUseCutsIt)
{
    struct Case
    {
        const char* name;
        bool freeOutline;
        float x, y, length, height;
        std::vector<std::pair<float, float>> stretches;  // cm along the wall
    };
    // A piece from 470 to 520 is cut at 500. In the notch, heights 20 to 40 lose 200 to 280 and
    // leave two stretches. From 50 to 70 the upper 10 cm pass over the notch's top at 60, so the
    // whole length is covered from above. The last piece, 210 to 270 and 10 to 30 high, leaves
    // nothing.
    const Case cases[] = {
        {"wholly on the standard panel", false, 400.0f, 100.0f, 50.0f, 50.0f, {{400.0f, 450.0f}}},
        {"20 cm past the standard panel's right edge", false, 470.0f, 100.0f, 50.0f, 50.0f, {{470.0f, 500.0f}}},
        {"past the free outline's right edge", true, 470.0f, 100.0f, 50.0f, 50.0f, {{470.0f, 500.0f}}},
        {"across the free outline's notch", true, 180.0f, 20.0f, 120.0f, 20.0f, {{180.0f, 200.0f}, {280.0f, 300.0f}}},
        {"over the notch's top", true, 180.0f, 50.0f, 120.0f, 20.0f, {{180.0f, 300.0f}}},
        {"wholly in the notch", true, 210.0f, 10.0f, 60.0f, 20.0f, {}},
    };
    // a sloped top, a lower step on the right and a notch from below (200 to 280, 60 deep)
    const float outline[][2] = {{0, 0},   {0, 270},   {380, 300}, {380, 240}, {500, 240},
                                {500, 0}, {280, 0},   {280, 60},  {200, 60},  {200, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The free outline is stored in all cases; the mode decides whether it or the standard
        // panel does the cutting.
        m.PolygonOutlineMode = c.freeOutline ? 1 : 0;
        SetOutlinePolygon(m, outline);
        m.ReinforcementCount = 0;
        AddReinforcement(m, c.x, c.y, c.length, c.height, 2.0f, 10.0f);
        canvas.Clear();
        DrawPlanFacing(m, canvas);
        std::vector<std::pair<int, int>> drawn;
        // Picks out the reinforcement among the other rectangles by its depth: it starts 2 cm
        // behind the outer face and, being 10 thick, ends at 12.
        for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::Rectangle))
            if (r.points[0].y == Pixel(m.PlanOuterY - 2.0f * m.PlanScale) &&
                r.points[1].y == Pixel(m.PlanOuterY - 12.0f * m.PlanScale))
                drawn.emplace_back(r.points[0].x, r.points[1].x);
        std::vector<std::pair<int, int>> expected;
        for (const auto& [from, to] : c.stretches)
            expected.emplace_back(Pixel(FrontPixelX(m, from)), Pixel(FrontPixelX(m, to)));
        // Comparing whole vectors also checks the number and order of the pieces, and that a piece
        // wholly in the notch draws nothing.
        EXPECT_EQ(drawn, expected);
    }
}

// A whole circle over the free outline's notch (X 240, Y 30, Ø 90) falls into three pieces: beside
// the notch's walls (195 to 200 and 280 to 285) and above its top (206,5 to 273,5). Seen from
// above, each is drawn where it lies, not only the piece of the longest arc.
TEST_F(PlanView, ARoundOpeningInSeveralPiecesIsDrawnPieceByPiece)
{
    const float outline[][2] = {{0, 0},   {0, 270},   {380, 300}, {380, 240}, {500, 240},
                                {500, 0}, {280, 0},   {280, 60},  {200, 60},  {200, 0}};
    m.PolygonOutlineMode = 1;
    SetOutlinePolygon(m, outline);
    AddRoundOpening(m, 240.0f, 30.0f, 90.0f, 0.0f, 360.0f, 0.0f, 12.0f);
    // Has to follow both the outline and the opening, since it cuts the one by the other, and
    // precede the drawing of the pieces.
    ClipRoundOpeningsToLayers(m);
    canvas.Clear();
    DrawPlanFacing(m, canvas);
    std::vector<std::pair<float, float>> drawn;
    // The pieces lie below the panel's top edge and are therefore dashed, which separates them
    // from solid rectangles.
    for (const CanvasRecord& r : canvas.RecordsOf(CanvasOp::Rectangle))
        if (r.pen.style == PenStyle::Dash)
            drawn.emplace_back(float(r.points[0].x), float(r.points[1].x));
    // The notch's top at 60 is 30 above the centre, so half the chord is sqrt(2025 - 900) = 33.54
    // and the piece starts at 206.46. Its other end is mirrored about 240: 480 - 206.46 = 273.54.
    const float beside = 240.0f - std::sqrt(45.0f * 45.0f - 30.0f * 30.0f);
    const std::pair<float, float> expected[] = {{195.0f, 200.0f}, {beside, 480.0f - beside}, {280.0f, 285.0f}};
    // The loop indexes the expected array by the drawn pieces, so the counts have to agree first.
    ASSERT_EQ(drawn.size(), std::size(expected));
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        // Recorded points are whole pixels while the expected position is not rounded, hence the
        // tolerance of one pixel.
        EXPECT_NEAR(drawn[k].first, FrontPixelX(m, expected[k].first), 1.0f) << k;
        EXPECT_NEAR(drawn[k].second, FrontPixelX(m, expected[k].second), 1.0f) << k;
    }
}

TEST_F(PlanView, HorizontalLoadPointsAwayFromTheWallWhenNegative)
{
    struct Case
    {
        const char* name;
        float load;
        int tipOffset;  // pixels below the load point
    };
    m.LoadSymbolSize = 15.0f;
    // The arrow's length in pixels, limited to margin 6. It is also how far below the wall's outer
    // face the tip lies when the load is negative.
    const float length = std::min(15.0f * m.PlanScale, static_cast<float>(m.DrawingMargins[6]));
    const Case cases[] = {
        {"towards the wall", 2.0f, 0},
        {"away from the wall", -2.0f, Pixel(length)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.AddLoadHorCount = 1;
        m.AddLoadHor[1][1] = 200.0f;
        // Entry 3 of a row is the load, whose sign turns the arrow; entry 1 is its position along
        // the wall.
        m.AddLoadHor[3][1] = c.load;
        canvas.Clear();
        DrawPlanFacing(m, canvas);
        const std::vector<CanvasRecord> moves = canvas.RecordsOf(CanvasOp::MoveTo);
        // the arrow head starts at its tip
        const int x = Pixel(FrontPixelX(m, 200.0f));
        const int tipY = Pixel(m.PlanOuterY + c.tipOffset);
        bool tip = false;
        for (const CanvasRecord& r : moves)
            if (r.points[0] == (CanvasPoint{x, tipY}))
                tip = true;
        EXPECT_TRUE(tip);
        // The load's label is the last text of the plan, so other texts may come before it.
        EXPECT_EQ(canvas.RecordsOf(CanvasOp::TextOut).back().text, "Zh1");
    }
}

TEST_F(PlanView, LoadArrowIsCutToTheBottomMargin)
{
    m.LoadSymbolSize = 15.0f;
    m.DrawingMargins[6] = 30;
    DrawLoadArrow(m, canvas, 2, 1, 3.0f, 100.0f, 100.0f);
    const std::vector<CanvasRecord> lines = canvas.RecordsOf(CanvasOp::LineTo);
    ASSERT_FALSE(lines.empty());
    // The arrow starts at y = 100 and is held to the 30 pixels of the margin, so its shaft ends at
    // 130.
    EXPECT_EQ(lines[0].points[1], (CanvasPoint{100, 130}));
    canvas.Clear();
    // The same load with 1 instead of 2 as third argument draws nothing at all; the canvas was
    // cleared just before to show it.
    DrawLoadArrow(m, canvas, 1, 1, 3.0f, 100.0f, 100.0f);
    EXPECT_TRUE(canvas.Records().empty());
}

TEST_F(PlanView, SectionWallsReachTheFrameTopWithoutAParapet)
{
    struct Case
    {
        const char* name;
        int parapet;
    };
    const Case cases[] = {{"no parapet", 0}, {"parapet", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Switched without a new first pass, so the section positions are still those from SetUp
        // and the flag alone moves the wall's top.
        m.AttikaPresent = c.parapet;
        canvas.Clear();
        DrawSectionALoadBearing(m, canvas);
        DrawSectionBLoadBearing(m, canvas);
        const Lines lines = LinesOf(canvas);
        // Three lines for each section: 0 to 2 belong to A, 3 to 5 to B.
        ASSERT_EQ(lines.size(), 6u);
        const int topA = c.parapet ? Pixel(m.SectionATopY) : m.DrawingFrameTop;
        const int topB = c.parapet ? Pixel(m.SectionBTopY) : m.DrawingFrameTop;
        const int ax = Pixel(m.SectionAInnerX);
        const int bx = Pixel(m.SectionBInnerX);
        EXPECT_EQ(lines[0], (std::pair{CanvasPoint{ax, m.ElevationBottom}, CanvasPoint{ax, topA}}));
        EXPECT_EQ(lines[1].second, (CanvasPoint{Pixel(m.SectionAInnerX - m.Bges * m.SideScale), topA}));
        EXPECT_EQ(lines[3], (std::pair{CanvasPoint{bx, m.ElevationBottom}, CanvasPoint{bx, topB}}));
        // The sections mirror each other: A's wall extends from its inner face to the left, B's to
        // the right.
        EXPECT_EQ(lines[4].second, (CanvasPoint{Pixel(m.SectionBInnerX + m.Bges * m.SideScale), topB}));
        // section A lies in the left column, section B in the right one
        EXPECT_LT(ax, m.ElevationLeft);
        EXPECT_GT(bx, m.ElevationRight);
    }
}

}  // namespace
