/*
 * Checks how openings and reinforcements are placed on a panel: spread evenly, filled in from a
 * start position and a size, or limited in depth to the facing layer. The tests set a count in the
 * model, call one function and read the item slots, which are numbered from 1. Most expected
 * positions are whole centimetres because the placement drops the fraction. The display hook is
 * replaced by a counter, so no form is needed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/panel_setup.h"

namespace {

// The level panel 500 long and 300 high: the even placement's bound is 300.
class ItemDistributionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpPanel(m);
        m.Hoeh = 300.0f;
        ItemHooks().ShowItemsInEdits = [this](DesignModel&) { ++shown_; };
    }
    // The hooks outlive the fixture and the counting one holds its this pointer, so they must be
    // reset before the fixture is destroyed.
    void TearDown() override { ItemHooks() = ItemEditorHooks{}; }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    // Bound to *model_, so it must be declared after it: members are initialised in the order of
    // their declaration.
    DesignModel& m = *model_;
    int shown_ = 0;
};

TEST_F(ItemDistributionTest, RectanglesAndReinforcementsShareTheEvenPlacement)
{
    struct Case
    {
        const char* name;
        float ubli;
        int count;
        float s, x1, x2, y;
    };
    // With two openings the bound of 300 gives a step of 150, a length of 75 (half a step) and a
    // first x of 37.5, stored as 37; the second is 187.5, stored as 187. Height and y are both a
    // third of the bound, 100. An overhang of 300 leaves 200 of the length, which is now the
    // smaller bound: step 100, length 50, x 25 and 125, y 66.
    const Case cases[] = {
        {"two openings", 0, 2, 75, 37, 187, 100},
        {"one opening", 0, 1, 150, 75, 0, 100},
        {"left overhang shortens the room", 300, 2, 50, 25, 125, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Ubli = c.ubli;
        // The outline has to follow the changed overhang before the items are placed by it.
        ComputeElementOutline(m);
        m.RectOpeningCount = m.ReinforcementCount = c.count;
        DistributeRectOpenings(m);
        DistributeReinforcements(m);
        EXPECT_EQ(m.AL[1], c.s);
        EXPECT_EQ(m.AX[1], c.x1);
        EXPECT_EQ(m.AY[1], c.y);
        EXPECT_EQ(m.AH[1], c.y);
        EXPECT_EQ(m.ALage[1], 0.0f);
        EXPECT_EQ(m.ADicke[1], m.Vors);
        EXPECT_EQ(m.VerL[1], c.s);
        EXPECT_EQ(m.VerX[1], c.x1);
        EXPECT_EQ(m.VerY[1], c.y);
        EXPECT_EQ(m.VerLage[1], 12.0f);
        EXPECT_EQ(m.VerDicke[1], 10.0f);
        if (c.count > 1) {
            EXPECT_EQ(m.AX[2], c.x2);
            EXPECT_EQ(m.VerX[2], c.x2);
        }
    }
    // Three cases with two placements each, and every placement refreshes the display once.
    EXPECT_EQ(shown_, 6);
}

TEST_F(ItemDistributionTest, RoundOpeningsAreFullCirclesWithoutHalfStep)
{
    m.RoundOpeningCount = 3;
    DistributeRoundOpenings(m);
    // The centres are 150 apart, twice the diameter, and the first lies a whole diameter from the
    // left edge; rectangles start at half their length.
    const float xs[] = {75, 225, 375};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m.ARD[i], 75.0f);
        EXPECT_EQ(m.ARX[i], xs[i - 1]);
        EXPECT_EQ(m.ARY[i], 150.0f);
        EXPECT_EQ(m.ARA[i], 0.0f);
        EXPECT_EQ(m.ARE[i], 360.0f);
        EXPECT_EQ(m.RoundOpeningFullCircle[i], 1);
        // polygonised: point 0 of the facing polyline on the circle at angle 0
        EXPECT_NEAR(m.RoundOpeningFacingX[i][0], xs[i - 1] + 37.5f, 1e-3);
    }
}

TEST_F(ItemDistributionTest, PolygonsGetTheCutRectangle)
{
    m.PolygonOpeningCount = 1;
    DistributePolygonOpenings(m);
    EXPECT_EQ(m.APX[1], 75.0f);
    EXPECT_EQ(m.APY[1], 100.0f);
    ASSERT_EQ(m.PolygonPointCount[1], 6);
    // Offsets from APX and APY, not panel coordinates. The rectangle is 150 by 100; its upper
    // corners are cut from 80 upwards and at a quarter of the width, 37.5 and 112.5, stored as 37
    // and 112.
    const float px[] = {0, 0, 37, 112, 150, 150};
    const float py[] = {0, 80, 100, 100, 80, 0};
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(m.PolygonPointX[1][j], px[j - 1]) << j;
        EXPECT_EQ(m.PolygonPointY[1][j], py[j - 1]) << j;
    }
}

TEST_F(ItemDistributionTest, FillInSpacesTheItemsAlongTheElement)
{
    m.RectOpeningCount = 3;
    RectFillIn rect;
    rect.X = 10.0f;
    rect.Length = 50.0f;
    rect.Height = 40.0f;
    rect.Y = 20.0f;
    ASSERT_TRUE(FillInRectOpenings(m, rect));
    EXPECT_EQ(m.AX[1], 10.0f);
    // From 500 go the start of 10, the three lengths of 50 and 20 kept free at the end. The
    // remaining 320 make two gaps of 160, so the step is 210.
    EXPECT_EQ(m.AX[2], 220.0f);
    EXPECT_EQ(m.AX[3], 430.0f);
    EXPECT_EQ(m.AX[3] + m.AL[3], 480.0f);
    EXPECT_EQ(m.AShowDims[3], 1.0f);

    m.RoundOpeningCount = 3;
    RoundFillIn round;
    round.X = 60.0f;
    round.Diameter = 50.0f;
    round.EndAngle = 360.0f;
    ASSERT_TRUE(FillInRoundOpenings(m, round));
    // The same rule applied to centres: 500 - 60 - 150 - 20 leaves 270, two gaps of 135 and a step
    // of 185.
    EXPECT_EQ(m.ARX[2], 245.0f);
    EXPECT_EQ(m.ARX[3], 430.0f);
    EXPECT_EQ(m.RoundOpeningFullCircle[3], 1);

    // A single item ignores the gap.
    m.ReinforcementCount = 1;
    // 480 + 50 runs past the end of the panel, yet one item has no neighbour to keep a gap to and
    // is accepted.
    rect.X = 480.0f;
    ASSERT_TRUE(FillInReinforcements(m, rect));
    EXPECT_EQ(m.VerX[1], 480.0f);

    m.PolygonOpeningCount = 3;
    FillInPolygonOpenings(m, 40.0f, 30.0f, 0.0f, 12.0f);
    EXPECT_EQ(m.APX[1], 40.0f);
    EXPECT_EQ(m.APX[2], 187.0f);
    EXPECT_EQ(m.APX[3], 337.0f);
    EXPECT_EQ(m.APY[3], 30.0f);
}

TEST_F(ItemDistributionTest, FillInWithANegativeGapIsRefused)
{
    m.RectOpeningCount = 3;
    m.AX[2] = 7.0f;
    RectFillIn rect;
    rect.X = 10.0f;
    rect.Length = 200.0f;  // 600 cm of openings in 500
    // The gap must be checked before anything is written: AX[2] keeps its 7, so a refusal leaves
    // no half-moved row.
    EXPECT_FALSE(FillInRectOpenings(m, rect));
    EXPECT_EQ(m.AX[2], 7.0f);
    m.RoundOpeningCount = 2;
    RoundFillIn round;
    round.X = 300.0f;
    // The two circles alone would just fill the 200 left after 300; the 20 kept free at the end
    // makes the gap negative.
    round.Diameter = 100.0f;
    EXPECT_FALSE(FillInRoundOpenings(m, round));
}

TEST_F(ItemDistributionTest, DepthRules)
{
    // Vors 12
    const Depth fromLage = OpeningDepthFromLage(m, 15.0f);
    EXPECT_EQ(fromLage.Lage, 12.0f);
    EXPECT_EQ(fromLage.Dicke, 0.0f);
    EXPECT_EQ(OpeningDickeWithin(m, 6.0f, 8.0f), 6.0f);
    EXPECT_EQ(OpeningDickeWithin(m, 10.0f, 5.0f), 2.0f);
    EXPECT_EQ(OpeningDickeWithin(m, 2.0f, 5.0f), 5.0f);

    struct ReinforcementCase
    {
        float lage, dicke;
        float storedLage, storedDicke;
    };
    // Any position above 0 becomes the layer thickness of 12, whether it was 5 or 20. Zero and
    // negative ones stay, and a negative one fixes the thickness to its amount: -3 gives 3.
    const ReinforcementCase cases[] = {
        {5, 10, 12, 10}, {20, 10, 12, 10}, {0, 10, 0, 10}, {-3, 10, -3, 3}, {12, 4, 12, 4},
    };
    for (const ReinforcementCase& c : cases) {
        SCOPED_TRACE(c.lage);
        const Depth d = ReinforcementDepthFromLage(m, c.lage, c.dicke);
        EXPECT_EQ(d.Lage, c.storedLage);
        EXPECT_EQ(d.Dicke, c.storedDicke);
    }
    EXPECT_EQ(ReinforcementDickeOf(-3.0f, 8.0f), 3.0f);  // fixed while the position is negative
    EXPECT_EQ(ReinforcementDickeOf(12.0f, -8.0f), 8.0f);
}

TEST_F(ItemDistributionTest, FullCircleRule)
{
    struct Case
    {
        float start, end;
        int full;
    };
    // The difference between the angles decides, so 30 to 390 is full. The results alternate in
    // one slot, which shows that the rule clears the flag as well as setting it.
    const Case cases[] = {{30, 390, 1}, {0, 359, 0}, {0, 360, 1}, {0, 180, 0}};
    for (const Case& c : cases) {
        m.ARA[1] = c.start;
        m.ARE[1] = c.end;
        ApplyFullCircleRule(m, 1);
        EXPECT_EQ(m.RoundOpeningFullCircle[1], c.full) << c.start << ".." << c.end;
    }
}

}  // namespace
