#include <memory>

#include <gtest/gtest.h>

#include "calc/geometry/rect_opening_clipping.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "view2d/item_prepass.h"

namespace {

// The default 500 x 300 cm panel with a reveal of 2.7 cm, the left anchor's section line at 100 cm
// and the right one's at 400 cm.
class ItemPrePass : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetDesignModelDefaults(m);
        SetUpPanel(m);
        m.Felb = 2.7f;
        m.VXAbsXLi = 100.0f;
        m.VXAbsXRe = 400.0f;
        m.PartCount = 0;  // no part outlines: every cut opening counts as at the edge
    }

    void AddPolygon(float x, float y, std::initializer_list<std::pair<float, float>> points)
    {
        AddPolygonOpening(m, x, y, points, 3.0f, 5.0f);
    }

    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
};

TEST_F(ItemPrePass, AnOpeningOutsideBothLayersLeavesTheModelAndTheNextMovesDown)
{
    AddRectOpening(m, 50.0f, 50.0f, 40.0f, 40.0f, 0.0f, m.Vors);
    AddRectOpening(m, -100.0f, 50.0f, 50.0f, 40.0f, 0.0f, m.Vors);
    AddRectOpening(m, 300.0f, 60.0f, 30.0f, 20.0f, 0.0f, m.Vors);
    RunItemPrePass(m);
    EXPECT_EQ(m.RectOpeningCount, 2);
    EXPECT_FLOAT_EQ(m.AX[1], 50.0f);
    EXPECT_FLOAT_EQ(m.AX[2], 300.0f);
    EXPECT_FLOAT_EQ(m.AH[2], 20.0f);
}

TEST_F(ItemPrePass, SidesOnTheFacingEdgeAreMarkedAndTheOthersCarryTheTruncatedReveal)
{
    struct Case
    {
        const char* name;
        float x;
        float detailBottom;
        float marks[7];  // sides 1..6
        int leftCuts;
    };
    const Case cases[] = {
        {"at the left edge", 0.0f, 0.0f, {0, -1, -1, 2, 2, 0, -1}, 1},
        {"at the left edge with the bottom detail", 0.0f, 1.0f, {0, -1, -1, 2, 2, 2, -1}, 1},
        {"inside", 100.0f, 0.0f, {0, 2, 2, 2, 2, 0, 0}, 0},
        {"inside with the bottom detail", 100.0f, 1.0f, {0, 2, 2, 2, 2, 2, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.RectOpeningCount = 0;
        m.DetailBottom = c.detailBottom;
        AddRectOpening(m, c.x, 50.0f, 40.0f, 60.0f, 0.0f, m.Vors);
        RunItemPrePass(m);
        ASSERT_EQ(m.RectOpeningCount, 1);
        for (int side = 1; side <= 6; ++side)
            EXPECT_FLOAT_EQ(RectOpeningFacingDimMark(m)[1][side], c.marks[side]) << "side " << side;
        EXPECT_EQ(m.RectCutCountFacingLeft, c.leftCuts);
    }
}

TEST_F(ItemPrePass, AReinforcementAboveTheElementGoesWithTheStandardOutlineOnly)
{
    struct Case
    {
        int outlineMode;
        int kept;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
        m.ReinforcementCount = 0;
        m.PolygonOutlineMode = c.outlineMode;
        AddReinforcement(m, 100.0f, 350.0f, 50.0f, 30.0f, m.Vors, 6.0f);
        AddReinforcement(m, 200.0f, 100.0f, 50.0f, 30.0f, m.Vors, 6.0f);
        RunItemPrePass(m);
        EXPECT_EQ(m.ReinforcementCount, c.kept) << "outline mode " << c.outlineMode;
        EXPECT_FLOAT_EQ(m.VerX[1], c.kept == 1 ? 200.0f : 100.0f);
    }
}

TEST_F(ItemPrePass, SectionListsTakeTheExtentAlongTheSectionLineSortedFromBottomToTop)
{
    AddRectOpening(m, 60.0f, 120.0f, 80.0f, 40.0f, 1.0f, 11.0f);  // cut by the left line
    AddRectOpening(m, 10.0f, 120.0f, 30.0f, 40.0f, 0.0f, 12.0f);  // same bottom, not cut
    AddRoundOpening(m, 120.0f, 150.0f, 50.0f, 0.0f, 360.0f, 2.0f, 10.0f);
    AddPolygon(200.0f, 20.0f, {{0, 0}, {0, 30}, {30, 30}, {30, 0}});  // the left line misses it
    BuildSectionOpeningLists(m);

    ASSERT_EQ(m.SectionAOpeningCount, 4);
    struct Entry
    {
        float bottom, top, x1, x2, layer, depth;
        int cut;
    };
    const Entry expected[] = {
        {20.0f, 50.0f, 200.0f, 230.0f, 3.0f, 5.0f, 2},  // a missed polygon: its lowest and highest point
        {120.0f, 160.0f, 60.0f, 140.0f, 1.0f, 11.0f, 1},
        {120.0f, 160.0f, 10.0f, 40.0f, 0.0f, 12.0f, 2},
        {135.0f, 165.0f, 95.0f, 145.0f, 2.0f, 10.0f, 1},  // R 25, 20 cm off the line: 15 up and down
    };
    // The missed polygon is the lowest; the equal bottoms keep their list order.
    const int order[] = {0, 1, 2, 3};
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        const Entry& e = expected[order[slot - 1]];
        EXPECT_FLOAT_EQ(m.SectionAOpeningBottom[0][slot], e.bottom);
        EXPECT_FLOAT_EQ(m.SectionAOpeningTop[2][slot], e.top);
        EXPECT_FLOAT_EQ(m.SectionAOpeningX1[slot], e.x1);
        EXPECT_FLOAT_EQ(m.SectionAOpeningX2[slot], e.x2);
        EXPECT_FLOAT_EQ(m.SectionAOpeningLayer[slot], e.layer);
        EXPECT_FLOAT_EQ(m.SectionAOpeningDepth[slot], e.depth);
        EXPECT_EQ(m.SectionAOpeningCut[slot], e.cut);
        EXPECT_FLOAT_EQ(m.SectionAOpeningBottomY[slot], m.DrawOffsetY - e.bottom * m.SideHeightScale);
    }
    EXPECT_EQ(m.SectionBOpeningCount, 0);
}

TEST_F(ItemPrePass, ASectionListKeepsItsTenLowestOpenings)
{
    for (int i = 0; i < 10; ++i)
        AddRectOpening(m, 5.0f + 10.0f * i, 20.0f * (i + 1), 8.0f, 10.0f, 0.0f, m.Vors);
    AddRoundOpening(m, 50.0f, 10.0f, 10.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    AddRoundOpening(m, 60.0f, 5.0f, 6.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    BuildSectionOpeningLists(m);
    ASSERT_EQ(m.SectionAOpeningCount, 10);
    EXPECT_FLOAT_EQ(m.SectionAOpeningBottom[0][1], 2.0f);
    EXPECT_FLOAT_EQ(m.SectionAOpeningBottom[0][2], 5.0f);
    EXPECT_FLOAT_EQ(m.SectionAOpeningBottom[0][10], 160.0f);
}

// A polygonal opening that the section line misses kept the start values of the search for its
// crossings, +1000 and -1000 cm, and both sections (on screen and in the report) drew it there.
TEST_F(ItemPrePass, PolygonTheSectionMissesKeptHeightsOfPlusMinus1000)
{
    struct Case
    {
        const char* name;
        float x;  // of the polygon's reference point; the right section line is at 400
        float bottom, top;
        int cut;
    };
    const Case cases[] = {
        {"missed: its lowest and highest point", 420.0f, 50.0f, 90.0f, 2},
        {"crossed: where the line crosses it", 385.0f, 50.0f, 70.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.PolygonOpeningCount = 0;
        AddPolygon(c.x, 50.0f, {{0, 0}, {60, 0}, {30, 40}});  // a triangle, its tip 30 cm along
        BuildSectionOpeningLists(m);
        ASSERT_EQ(m.SectionBOpeningCount, 1);
        EXPECT_EQ(m.SectionBOpeningCut[1], c.cut);
        EXPECT_FLOAT_EQ(m.SectionBOpeningBottom[0][1], c.bottom);
        EXPECT_FLOAT_EQ(m.SectionBOpeningTop[0][1], c.top);
        EXPECT_FLOAT_EQ(m.SectionBOpeningBottomY[1], m.DrawOffsetY - c.bottom * m.SideHeightScale);
        EXPECT_FLOAT_EQ(m.SectionBOpeningTopY[1], m.DrawOffsetY - c.top * m.SideHeightScale);
    }
}

}  // namespace
