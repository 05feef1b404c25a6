/*
 * Exercises the item slots of a DesignModel: removing items, clearing flags, resetting records and
 * adapting opening depths. An item is spread over parallel arrays at one index, counted from 1;
 * slot 0 holds templates, and a count per kind tells which slots are in use. The fixture resets
 * the model before each test, and its add helpers raise the count and fill the new slot, so a test
 * builds items, calls a function and reads the arrays at the same index. The depth test uses no
 * fixture and makes its own model for each case.
 */
#include <memory>

#include <gtest/gtest.h>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/item_records.h"

namespace {

class ItemRecords : public ::testing::Test
{
protected:
    void SetUp() override { ResetDesignModelDefaults(m); }

    void AddRect(float x, float show)
    {
        // Raised before use, so the first item lands in slot 1 and the template in slot 0 stays as
        // it is.
        const int k = ++m.RectOpeningCount;
        m.AX[k] = x;
        // The other values derive from x, which lets a test recognise a whole item by one number:
        // x = 20 gives 20, 21, 22, 23 and a thickness of 2.
        m.AY[k] = x + 1.0f;
        m.AL[k] = x + 2.0f;
        m.AH[k] = x + 3.0f;
        m.ALage[k] = 1.0f;
        m.ADicke[k] = x / 10.0f;
        m.AShowDims[k] = show;
    }

    void AddRound(float x, float start, float end)
    {
        const int k = ++m.RoundOpeningCount;
        m.ARX[k] = x;
        m.ARD[k] = 40.0f;
        m.ARA[k] = start;
        m.ARE[k] = end;
        // The flag is stored beside the angles, so it has to move with them when slots shift.
        m.RoundOpeningFullCircle[k] = IsFullCircle(start, end) ? 1 : 0;
        m.RoundOpeningFacingX[k][3] = x + 0.5f;  // a point of its polyline
    }

    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    // Must stay below model: members are initialised in the order of declaration, and this
    // reference is bound to the object model owns.
    DesignModel& m = *model;
};

TEST_F(ItemRecords, RemovingAnItemMovesTheLaterOnesDownWithAllTheirValues)
{
    AddRect(10.0f, 1.0f);
    AddRect(20.0f, 0.0f);
    AddRect(30.0f, 1.0f);
    m.SelectedRectOpening = 3;
    RemoveItem(m, ItemKind::RectOpening, 1);

    ASSERT_EQ(m.RectOpeningCount, 2);
    struct Case
    {
        int k;
        float x;
        float flags;
    };
    // The old items 2 and 3 now sit in slots 1 and 2. Their show flags differ, so flags left
    // behind in the old slots would be noticed.
    for (const Case& c : {Case{1, 20.0f, 0.0f}, Case{2, 30.0f, 1.0f}}) {
        SCOPED_TRACE(c.k);
        EXPECT_FLOAT_EQ(m.AX[c.k], c.x);
        EXPECT_FLOAT_EQ(m.AY[c.k], c.x + 1.0f);
        EXPECT_FLOAT_EQ(m.AL[c.k], c.x + 2.0f);
        EXPECT_FLOAT_EQ(m.AH[c.k], c.x + 3.0f);
        EXPECT_FLOAT_EQ(m.ADicke[c.k], c.x / 10.0f);
        for (float flag : {m.AXShow[c.k], m.AYShow[c.k], m.AHShow[c.k], m.ALShow[c.k]})
            EXPECT_FLOAT_EQ(flag, c.flags);
    }
    EXPECT_EQ(m.SelectedRectOpening, 2);  // the selection follows its item
}

TEST_F(ItemRecords, RemovingTheOnlyItemLeavesNoItemAndNoSelection)
{
    AddRect(10.0f, 1.0f);
    m.SelectedRectOpening = 1;
    RemoveItem(m, ItemKind::RectOpening, 1);
    EXPECT_EQ(m.RectOpeningCount, 0);
    // Selections count from 1 like the slots, so 0 stands for no selection.
    EXPECT_EQ(m.SelectedRectOpening, 0);
}

TEST_F(ItemRecords, AHalfArcMovingIntoTheSlotOfAFullCircleStaysAnArcWithItsPolyline)
{
    AddRound(100.0f, 0.0f, 360.0f);
    // The arc differs from the circle before it in end angle, flag and polyline; after the removal
    // slot 1 must hold 180, 0 and 200.5, with nothing left of the circle.
    AddRound(200.0f, 0.0f, 180.0f);
    RemoveItem(m, ItemKind::RoundOpening, 1);
    ASSERT_EQ(m.RoundOpeningCount, 1);
    EXPECT_FLOAT_EQ(m.ARX[1], 200.0f);
    EXPECT_FLOAT_EQ(m.ARE[1], 180.0f);
    EXPECT_EQ(m.RoundOpeningFullCircle[1], 0);
    EXPECT_FLOAT_EQ(m.RoundOpeningFacingX[1][3], 200.5f);
}

TEST_F(ItemRecords, AnArcOfAtLeast360DegreesIsAFullCircle)
{
    struct Case
    {
        float start;
        float end;
        bool full;
    };
    // What counts is the span, not the end angle: 30 to 390 spans 360 and is full, while 0 to 359
    // falls one degree short.
    const Case cases[] = {{0, 360, true}, {30, 390, true}, {0, 359, false}, {90, 180, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsFullCircle(c.start, c.end), c.full) << c.start << " to " << c.end;
}

TEST_F(ItemRecords, FreeSlotsShowNoBoxes)
{
    AddRect(10.0f, 1.0f);
    m.RoundOpeningCount = 0;
    ClearFreeSlotFlags(m);
    EXPECT_FLOAT_EQ(m.AXShow[1], 1.0f);
    // Slot 1 is in use and keeps its flag; the free slots start right after the count, and
    // kItemSlots is the exclusive end.
    for (int k = 2; k < kItemSlots; ++k) {
        EXPECT_FLOAT_EQ(m.AXShow[k], 0.0f) << k;
        EXPECT_FLOAT_EQ(m.ALShow[k], 0.0f) << k;
    }
}

TEST_F(ItemRecords, TheResetKeepsTheTemplatesOfSlotZero)
{
    EXPECT_FLOAT_EQ(m.ARD[0], 100.0f);
    EXPECT_FLOAT_EQ(m.ARE[0], 360.0f);
    EXPECT_FLOAT_EQ(m.APX[0], 100.0f);
    EXPECT_FLOAT_EQ(m.APY[0], 100.0f);
    EXPECT_EQ(m.RectOpeningCount + m.RoundOpeningCount + m.PolygonOpeningCount + m.ReinforcementCount, 0);

    // Set before the resets, which carry the 12 into both VerLage[1] and ARDicke[1].
    m.Vors = 12.0f;
    m.Damm = 20.0f;
    for (ItemKind kind : {ItemKind::RoundOpening, ItemKind::PolygonOpening, ItemKind::Reinforcement})
        ResetItemRecords(m, kind);
    EXPECT_FLOAT_EQ(m.ARD[0], 100.0f);  // the first items of a kind leave the templates alone
    EXPECT_FLOAT_EQ(m.APX[0], 100.0f);
    EXPECT_FLOAT_EQ(m.VerLage[1], 12.0f);
    EXPECT_FLOAT_EQ(m.VerDicke[1], 10.0f);
    EXPECT_FLOAT_EQ(m.ARDicke[1], 12.0f);
    EXPECT_FLOAT_EQ(m.VerXShow[1], 1.0f);
}

}  // namespace

namespace {
// Depths of rectangular, round and polygonal openings as the facing layer changes: a through
// opening follows, a shallower recess keeps its depth while it fits and is held inside a thinner
// layer; a commit of the same thickness (a load replayed) keeps what is stored.
TEST(OpeningDepths, FollowTheFacingThroughOrKeepTheirRecessDepth)
{
    struct Case
    {
        const char* name;
        float from, to;
        float position, depth;
        float expected;
    };
    // Worked through for the recess from behind: it starts at 5 and would end at 5 + 6 = 11,
    // beyond the new thickness of 8, so 8 - 5 = 3 remains. The last row holds 12 in a layer of 8
    // and still keeps it, because the thickness did not change.
    const Case cases[] = {
        {"through opening, thicker", 7.0f, 16.0f, 0.0f, 7.0f, 16.0f},
        {"through opening, thinner", 16.0f, 8.0f, 0.0f, 16.0f, 8.0f},
        {"shallow recess, thicker", 7.0f, 16.0f, 0.0f, 3.0f, 3.0f},
        {"deep recess, thinner", 16.0f, 8.0f, 0.0f, 10.0f, 8.0f},
        {"recess from behind, thinner", 16.0f, 8.0f, 5.0f, 6.0f, 3.0f},
        {"same thickness keeps a stored depth", 8.0f, 8.0f, 0.0f, 12.0f, 12.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel m;
        ResetDesignModelDefaults(m);
        m.RectOpeningCount = m.RoundOpeningCount = m.PolygonOpeningCount = 1;
        m.ALage[1] = m.ARLage[1] = m.APLage[1] = c.position;
        m.ADicke[1] = m.ARDicke[1] = m.APDicke[1] = c.depth;
        // The model already carries the new thickness when the function runs; the old one reaches
        // it only as the argument.
        m.Vors = c.to;
        OpeningDepthsFollowFacing(m, c.from);
        EXPECT_FLOAT_EQ(m.ADicke[1], c.expected);
        EXPECT_FLOAT_EQ(m.ARDicke[1], c.expected);
        EXPECT_FLOAT_EQ(m.APDicke[1], c.expected);
    }
}
}  // namespace
