/*
 * Types values into the edit boxes of openings and reinforcements, or presses the arrow keys on a
 * selected item, and checks what ends up in the model. CommitItemEdit reads a text, limits the
 * number to the panel, stores it and returns the text for the box; the nudge functions move or
 * resize the selected item according to ItemDragMode. Both report a change through the redraw
 * hook, which here only counts. Separator and hooks are shared by the whole process, so the
 * fixture saves or resets them around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"

namespace {

// A level panel 500 long and 300 high (no overhangs) as the last redraw left it, with the point
// as decimal separator, recorded message boxes and a counted redraw.
class ItemEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedSeparator_ = DecimalSeparator();
        // The inputs and expected texts below are written with a point, so the separator must be
        // fixed before any number is read or formatted.
        SetDecimalSeparator('.');
        savedRedraw_ = CalcHooks().RecalcAndRedraw;
        // As the redraw only counts, it computes nothing. Any change a test sees in the model
        // therefore comes from the edit itself, and the element height has to be set by hand
        // below.
        CalcHooks().RecalcAndRedraw = [this](DesignModel&) { ++redraws_; };
        SetUpPanel(m);
        m.ElementHeight = 300.0f;
        // The distance of one nudge: an opening at x 5 moves to 15 or, before the limit applies,
        // to -5.
        m.StepWidth = 10.0f;
    }
    void TearDown() override
    {
        SetDecimalSeparator(savedSeparator_);
        CalcHooks().RecalcAndRedraw = savedRedraw_;
        // The item hooks may hold references to local variables of a test, so they must not
        // survive it.
        ItemHooks() = ItemEditorHooks{};
    }

    void Reshape(const PanelShape& shape)
    {
        SetUpPanel(m, shape);
        // Set again because SetUpPanel builds the panel anew; the clamps need both values to match
        // the new shape.
        m.ElementHeight = 300.0f;
        m.StepWidth = 10.0f;
    }

    void SetRect(int k, float x, float y, float l, float h)
    {
        // The count only grows, so filling slot 1 does not drop openings in higher slots.
        m.RectOpeningCount = std::max(m.RectOpeningCount, k);
        m.AX[k] = x;
        m.AY[k] = y;
        m.AL[k] = l;
        m.AH[k] = h;
    }

    void SetRound(int k, float x, float y, float d, float start, float end)
    {
        m.RoundOpeningCount = std::max(m.RoundOpeningCount, k);
        m.ARX[k] = x;
        m.ARY[k] = y;
        m.ARD[k] = d;
        m.ARA[k] = start;
        m.ARE[k] = end;
        // The angles are written directly, so the flag must be set along with them: the clamps
        // leave a full circle alone and hold an arc inside.
        m.RoundOpeningFullCircle[k] = end - start >= 360.0f ? 1 : 0;
    }

    // Polygon 1: the square (0, 0), (0, 80), (100, 80), (100, 0) at (x, y).
    void SetSquarePolygon(float x, float y)
    {
        m.PolygonOpeningCount = 1;
        m.APX[1] = x;
        m.APY[1] = y;
        m.PolygonPointCount[1] = 4;
        const float px[] = {0, 0, 100, 100};
        const float py[] = {0, 80, 80, 0};
        for (int j = 1; j <= 4; ++j) {
            m.PolygonPointX[1][j] = px[j - 1];
            m.PolygonPointY[1][j] = py[j - 1];
        }
    }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    // Must stay below model_, because the reference is bound to the object that model_ creates.
    DesignModel& m = *model_;
    // Stands in for the user while the fixture lives, so a refusal does not wait for a click, and
    // counts the boxes shown.
    ScopedMessageBoxAnswerer boxes_;
    int redraws_ = 0;

private:
    char savedSeparator_ = ',';
    std::function<void(DesignModel&)> savedRedraw_;
};

TEST_F(ItemEditTest, RectangularOpeningBoxesClampIntoTheElement)
{
    struct Case
    {
        const char* name;
        float ubli, ubre, ubur;
        ItemValue value;
        float x, y, l, h;  // opening 1 before the input
        const char* input;
        float stored;
    };
    // The room is the panel minus the item: y at most 300 - 100 = 200, x at most 500 - 100 = 400.
    // Negative overhangs widen it, to -20 on the left or to 500 + 15 - 100 = 415 on the right. An
    // opening 350 high does not fit into 300; its upper limit is -50 and its lower limit 0, and
    // -50 wins because the upper limit is applied last.
    const Case cases[] = {
        {"y above the room", 0, 0, 0, ItemValue::RectY, 0, 0, 100, 100, "250", 200},
        {"y below the bottom", 0, 0, 0, ItemValue::RectY, 0, 0, 100, 100, "-20", 0},
        {"y down to a sloped bottom", 0, 0, 20, ItemValue::RectY, 0, 0, 100, 100, "-50", -20},
        {"x beyond the length", 0, 0, 0, ItemValue::RectX, 0, 0, 100, 100, "450", 400},
        {"x left of the element", 0, 0, 0, ItemValue::RectX, 0, 0, 100, 100, "-10", 0},
        {"x into a negative left overhang", -20, 0, 0, ItemValue::RectX, 0, 0, 100, 100, "-30", -20},
        {"x into a negative right overhang", 0, -15, 0, ItemValue::RectX, 0, 0, 100, 100, "450", 415},
        {"height above the room", 0, 0, 0, ItemValue::RectHeight, 0, 50, 100, 100, "400", 250},
        {"length beyond the room", 0, 0, 0, ItemValue::RectLength, 100, 0, 100, 100, "450", 400},
        {"the upper bound wins", 0, 0, 0, ItemValue::RectY, 0, 0, 100, 350, "0", -50},
        {"star keeps the typed number", 0, 0, 0, ItemValue::RectX, 0, 0, 100, 100, "120*", 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelShape shape;
        shape.drop = c.ubur;
        Reshape(shape);
        // Written after Reshape, which sets up the panel again and would otherwise have the last
        // word on the overhangs.
        m.Ubli = c.ubli;
        m.Ubre = c.ubre;
        SetRect(1, c.x, c.y, c.l, c.h);
        const ItemEditCommit result = CommitItemEdit(m, c.value, 1, c.input);
        const float stored = c.value == ItemValue::RectY ? m.AY[1]
                           : c.value == ItemValue::RectX ? m.AX[1]
                           : c.value == ItemValue::RectHeight ? m.AH[1]
                                                              : m.AL[1];
        EXPECT_FLOAT_EQ(stored, c.stored);
        // Positions are shown with 6 significant digits and sizes with 5, both with two decimals.
        // The returned text must show the limited value, not the typed one.
        EXPECT_EQ(result.Text, FormatFixed(c.stored, c.value == ItemValue::RectY || c.value == ItemValue::RectX ? 6 : 5, 2));
    }
}

TEST_F(ItemEditTest, StarHidesTheBoxAndEmptyInputKeepsTheValue)
{
    SetRect(1, 0, 0, 100, 100);
    CommitItemEdit(m, ItemValue::RectX, 1, "120*");
    // The star only switches the display of the box off; the number typed with it is stored as
    // usual.
    EXPECT_EQ(m.AXShow[1], 0.0f);
    EXPECT_EQ(m.AX[1], 120.0f);

    const ItemEditCommit kept = CommitItemEdit(m, ItemValue::RectLength, 1, "");
    EXPECT_EQ(m.AL[1], 100.0f);
    EXPECT_EQ(kept.Text, "100.00");
    // The value that stays changes nothing, so nothing is drawn again.
    EXPECT_EQ(redraws_, 1);
}

TEST_F(ItemEditTest, UnchangedPolygonPositionIsStillMovedInside)
{
    SetSquarePolygon(450, 0);
    // The box already counts as shown, so the empty text changes neither the number nor the flag.
    // A rectangle would be left as it is here, but the polygon is still checked and moved from 450
    // to 500 - 100 = 400.
    m.APXShow[1] = 1.0f;
    CommitItemEdit(m, ItemValue::PolygonX, 1, "");
    EXPECT_EQ(m.APX[1], 400.0f);
}

TEST_F(ItemEditTest, PolygonReferencePointKeepsThePolygonInside)
{
    struct Case
    {
        ItemValue value;
        const char* input;
        float apx, apy;
    };
    // The limits come from the extent of the points, 100 wide and 80 high: x at most 400 and y at
    // most 300 - 80 = 220.
    const Case cases[] = {
        {ItemValue::PolygonX, "450", 400, 0},
        {ItemValue::PolygonX, "-30", 0, 0},
        {ItemValue::PolygonY, "250", 0, 220},
        {ItemValue::PolygonY, "-10", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SetSquarePolygon(0, 0);
        CommitItemEdit(m, c.value, 1, c.input);
        EXPECT_EQ(m.APX[1], c.apx);
        EXPECT_EQ(m.APY[1], c.apy);
        EXPECT_EQ(m.PolygonPointX[1][3], 100.0f);  // the points keep their offsets
        EXPECT_EQ(m.PolygonPointY[1][3], 80.0f);
        // ClampAxis is shared state in the model, so the limiting has to leave it at 0 or the next
        // edit would start from a leftover value.
        EXPECT_EQ(m.ClampAxis, 0);
    }
}

TEST_F(ItemEditTest, RoundOpeningClampsAnArcAndLeavesAFullCircle)
{
    struct Case
    {
        const char* name;
        float x, y, d, start, end;
        ItemValue value;
        const char* input;
        float arx, ary, ard;
    };
    // The arc from 0 to 180 degrees is the upper half, reaching 50 to each side and 50 upwards.
    // Its centre therefore stays between 50 and 450 and at most at y 250. At y 250 only a radius
    // of 50 fits below the top, so a typed diameter of 150 falls back to 100. Full circles keep
    // any position, even wholly outside.
    const Case cases[] = {
        {"half circle beyond the right edge", 250, 150, 100, 0, 180, ItemValue::RoundX, "480", 450, 150, 100},
        {"half circle left of the element", 250, 150, 100, 0, 180, ItemValue::RoundX, "-20", 50, 150, 100},
        {"half circle above the top", 250, 150, 100, 0, 180, ItemValue::RoundY, "280", 250, 250, 100},
        {"half circle diameter to the top", 250, 250, 100, 0, 180, ItemValue::RoundDiameter, "150", 250, 250, 100},
        {"full circle is not clamped", 250, 150, 100, 0, 360, ItemValue::RoundX, "480", 480, 150, 100},
        {"full circle wholly outside", 250, 150, 100, 0, 360, ItemValue::RoundX, "900", 900, 150, 100},
        {"star and number on a full circle", 250, 150, 100, 0, 360, ItemValue::RoundY, "*12", 250, 12, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRound(1, c.x, c.y, c.d, c.start, c.end);
        CommitItemEdit(m, c.value, 1, c.input);
        EXPECT_NEAR(m.ARX[1], c.arx, 1e-3);
        EXPECT_NEAR(m.ARY[1], c.ary, 1e-3);
        EXPECT_NEAR(m.ARD[1], c.ard, 1e-3);
    }
    // Left by the last case, where the star stands before the number: its place in the text does
    // not matter.
    EXPECT_EQ(m.ARYShow[1], 0.0f);
}

TEST_F(ItemEditTest, RoundOpeningTextsUseTheirPrecision)
{
    SetRound(1, 250, 150, 100, 0, 360);
    // Five significant digits turn 1234.56 into 1234.6, shown as 1234.60; a position has six and
    // keeps its last digit. The circle is full, so neither number is limited to the panel, while
    // the reinforcement is held at 500.
    EXPECT_EQ(CommitItemEdit(m, ItemValue::RoundDiameter, 1, "1234.56").Text, "1234.60");
    EXPECT_EQ(CommitItemEdit(m, ItemValue::RoundX, 1, "1234.56").Text, "1234.56");
    EXPECT_EQ(CommitItemEdit(m, ItemValue::ReinforcementX, 1, "1234.56").Text, "500.00");
}

TEST_F(ItemEditTest, ReinforcementBoxesClampTheCornerAndRecomputeTheAnchors)
{
    struct Case
    {
        ItemValue value;
        const char* input;
        float verX, verY;
    };
    // Only the corner is held on the panel, not the far side: at x 500 a reinforcement 50 long
    // lies wholly beyond the edge. The arrow keys are stricter and keep its whole length inside.
    const Case cases[] = {
        {ItemValue::ReinforcementY, "-20", 100, 0},
        {ItemValue::ReinforcementY, "350", 100, 300},
        {ItemValue::ReinforcementX, "600", 500, 100},
        {ItemValue::ReinforcementX, "-5", 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        m.ReinforcementCount = 1;
        m.VerX[1] = m.VerY[1] = 100.0f;
        m.VerL[1] = m.VerH[1] = 50.0f;
        CommitItemEdit(m, c.value, 1, c.input);
        EXPECT_EQ(m.VerX[1], c.verX);
        EXPECT_EQ(m.VerY[1], c.verY);
    }
}

TEST_F(ItemEditTest, ReinforcementOverAnAnchorThickensTheFacingLayerThere)
{
    // The thickness to compare with is taken while no reinforcement exists, so a later difference
    // can only come from the one added below.
    ComputeAnchorPositions(m);
    const float before = m.VXLayerThicknessLi;
    m.ReinforcementCount = 1;
    m.VerX[1] = 0.0f;
    m.VerY[1] = 0.0f;
    m.VerL[1] = 100.0f;
    m.VerH[1] = 10.0f;
    m.VerLage[1] = m.Vors;
    m.VerDicke[1] = 10.0f;
    // Raises the strip from 10 to the full panel height. The commit itself must compute the
    // anchors again, since the redraw is only a counter here.
    CommitItemEdit(m, ItemValue::ReinforcementHeight, 1, "300");
    EXPECT_EQ(m.VerH[1], 300.0f);
    EXPECT_NE(m.VXLayerThicknessLi, before);
}

TEST_F(ItemEditTest, NegativeOrZeroSizeIsRefusedAndTheOldValueKept)
{
    struct Case
    {
        ItemValue value;
        const char* input;
    };
    const Case cases[] = {
        {ItemValue::RectHeight, "-5"}, {ItemValue::RectLength, "0"}, {ItemValue::RoundDiameter, "-10"},
        {ItemValue::ReinforcementHeight, "-10"}, {ItemValue::ReinforcementLength, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SetRect(1, 100, 50, 100, 100);
        SetRound(1, 250, 150, 100, 0, 360);
        m.ReinforcementCount = 1;
        m.VerX[1] = m.VerY[1] = 100.0f;
        m.VerL[1] = m.VerH[1] = 50.0f;
        // Emptied for each case, so the count of 1 means one box for this refusal and not a sum
        // over the table.
        boxes_.Clear();
        const ItemEditCommit result = CommitItemEdit(m, c.value, 1, c.input);
        EXPECT_TRUE(result.Refused);
        EXPECT_EQ(boxes_.Count(), 1);
        // All sizes are checked in every case, so a refusal may touch neither the edited value nor
        // that of another item.
        EXPECT_EQ(m.AH[1], 100.0f);
        EXPECT_EQ(m.AL[1], 100.0f);
        EXPECT_EQ(m.ARD[1], 100.0f);
        EXPECT_EQ(m.VerH[1], 50.0f);
        EXPECT_EQ(m.VerL[1], 50.0f);
    }
}

TEST_F(ItemEditTest, TextThatIsNoNumberStopsBeforeTheStore)
{
    SetRect(1, 100, 50, 100, 100);
    const ItemEditCommit result = CommitItemEdit(m, ItemValue::RectX, 1, "5-");
    // A text that cannot be read ends with its own status before the limits, the store and the
    // redraw, unlike a readable number that is refused for its size.
    EXPECT_EQ(result.Status, CommitStatus::ConversionError);
    EXPECT_EQ(m.AX[1], 100.0f);
    EXPECT_EQ(redraws_, 0);
}

TEST_F(ItemEditTest, TopLineSwitchesAtTheLoadBearingGableDistance)
{
    // A gable 50 high over a facing gable at 250 while the load-bearing gable lies at 100: between
    // the two the clamps read the right-hand slope, 20 cm above the facing layer's real top edge.
    PanelShape shape;
    shape.gable = true;
    shape.gableX = 250.0f;
    shape.gableHeight = 50.0f;
    Reshape(shape);
    // The slope rises 50 over 250, so x 200 gives 300 + 40 = 340. With Fiab at 100 the same x lies
    // right of the switch and is measured from the other end: 300 + 50 * 300 / 250 = 360. At x 50
    // the left slope still applies and gives 310.
    EXPECT_NEAR(TopAt(m, 200.0f), 340.0f, 1e-3);
    m.Fiab = 100.0f;
    EXPECT_NEAR(TopAt(m, 200.0f), 360.0f, 1e-3);
    EXPECT_NEAR(TopAt(m, 50.0f), 310.0f, 1e-3);
    EXPECT_NEAR(BottomAt(m, 250.0f), 0.0f, 1e-6);
}

TEST_F(ItemEditTest, NudgesMoveTheSelectedItem)
{
    struct Case
    {
        const char* name;
        int mode;
        void (*key)(DesignModel&);
        float ubli;
        float ax, al;  // after the key
    };
    // Mode 1 moves the whole opening, mode 2 its left edge and mode 3 its right edge. Moving the
    // left edge right takes from the length what x gains (15 and 90), so the right edge stays at
    // 105. At the limit x becomes 0 and the length stays 100 instead of growing.
    const Case cases[] = {
        {"move left to the edge", 1, NudgeSelectionLeft, 0, 0, 100},
        {"move left to a negative overhang", 1, NudgeSelectionLeft, -20, -5, 100},
        {"left edge at the limit keeps the length", 2, NudgeSelectionLeft, 0, 0, 100},
        {"right edge shrinks", 3, NudgeSelectionLeft, 0, 5, 90},
        {"move right", 1, NudgeSelectionRight, 0, 15, 100},
        {"left edge moves right", 2, NudgeSelectionRight, 0, 15, 90},
        {"right edge moves right", 3, NudgeSelectionRight, 0, 5, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.Ubli = c.ubli;
        SetRect(1, 5, 50, 100, 100);
        m.SelectedRectOpening = 1;
        m.ItemDragMode = c.mode;
        c.key(m);
        EXPECT_EQ(m.AX[1], c.ax);
        EXPECT_EQ(m.AL[1], c.al);
    }
}

TEST_F(ItemEditTest, NudgesKeepSizesAboveZeroAndTheItemInside)
{
    struct Case
    {
        const char* name;
        int mode;
        void (*key)(DesignModel&);
        float ay, ah;  // after the key
    };
    // Opening at y 280, 10 high and 10 long at x 0.
    const Case cases[] = {
        {"up to the top", 1, NudgeSelectionUp, 290, 10},
        {"top edge up to the top", 2, NudgeSelectionUp, 280, 20},
        {"bottom edge up would leave no height", 3, NudgeSelectionUp, 280, 10},
        {"top edge down would leave no height", 2, NudgeSelectionDown, 280, 10},
        {"bottom edge down", 3, NudgeSelectionDown, 270, 20},
        {"move down", 1, NudgeSelectionDown, 270, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRect(1, 0, 280, 10, 10);
        m.SelectedRectOpening = 1;
        m.ItemDragMode = c.mode;
        c.key(m);
        EXPECT_EQ(m.AY[1], c.ay);
        EXPECT_EQ(m.AH[1], c.ah);
    }
    // Shrinking by the left key stops before the length reaches 0.
    SetRect(1, 0, 0, 10, 10);
    m.ItemDragMode = 3;
    NudgeSelectionLeft(m);
    // A step of 10 would use up the whole length, so the key changes nothing.
    EXPECT_EQ(m.AL[1], 10.0f);
}

TEST_F(ItemEditTest, NudgesOfRoundPolygonalOpeningsAndReinforcements)
{
    std::vector<std::string> selected;
    ItemHooks().SelectRoundOpening = [&](DesignModel&) { selected.push_back("round"); };
    ItemHooks().SelectPolygonOpening = [&](DesignModel&) { selected.push_back("polygon"); };
    ItemHooks().SelectReinforcement = [&](DesignModel&) { selected.push_back("reinforcement"); };

    // An arc moves only in mode 1 and stays inside; a full circle moves without a check.
    SetRound(1, 55, 150, 100, 0, 180);
    m.SelectedRoundOpening = 1;
    m.ItemDragMode = 2;
    NudgeSelectionLeft(m);
    EXPECT_EQ(m.ARX[1], 55.0f);
    // The key is handled even though the arc does not move in mode 2: the opening is selected
    // again and a redraw follows.
    EXPECT_EQ(redraws_, 1);
    m.ItemDragMode = 1;
    NudgeSelectionLeft(m);
    // 55 - 10 = 45 would put the left end of the arc at -5, so the centre goes back to one radius,
    // 50. The full circle below stays at 45.
    EXPECT_NEAR(m.ARX[1], 50.0f, 1e-3);
    SetRound(1, 55, 150, 100, 0, 360);
    NudgeSelectionLeft(m);
    EXPECT_EQ(m.ARX[1], 45.0f);
    // Ended before the polygon is selected, so that the next key press finds a single selected
    // item.
    m.SelectedRoundOpening = 0;

    // A polygon with positive offsets moved to -3 comes back to 0.
    SetSquarePolygon(7, 0);
    m.SelectedPolygonOpening = 1;
    NudgeSelectionLeft(m);
    EXPECT_EQ(m.APX[1], 0.0f);
    NudgeSelectionUp(m);
    EXPECT_EQ(m.APY[1], 10.0f);
    m.SelectedPolygonOpening = 0;

    m.ReinforcementCount = 1;
    m.VerX[1] = 495.0f;
    m.VerY[1] = 5.0f;
    m.VerL[1] = m.VerH[1] = 50.0f;
    m.SelectedReinforcement = 1;
    m.ItemDragMode = 3;  // reinforcements move in every mode
    NudgeSelectionRight(m);
    // 505 is past the edge, and the reinforcement is brought back until its whole length of 50
    // fits: 500 - 50 = 450.
    EXPECT_EQ(m.VerX[1], 450.0f);
    NudgeSelectionDown(m);
    EXPECT_EQ(m.VerY[1], 0.0f);
    // One entry for each key press, in order: three on round openings, including the one that
    // moved nothing, then two on the polygon and two on the reinforcement.
    EXPECT_EQ(selected, (std::vector<std::string>{"round", "round", "round", "polygon", "polygon",
                                                   "reinforcement", "reinforcement"}));
}

TEST_F(ItemEditTest, NothingSelectedNudgesNothing)
{
    SetRect(1, 5, 50, 100, 100);
    NudgeSelectionLeft(m);
    EXPECT_EQ(m.AX[1], 5.0f);
    // Without a selection the key ends before the redraw, not just before the move.
    EXPECT_EQ(redraws_, 0);
}

TEST_F(ItemEditTest, CancelMoveModesEndsSelectionsAndRedraws)
{
    int enabled = 0;
    ItemHooks().EnableInputEdits = [&](DesignModel&) { ++enabled; };
    m.ItemDragMode = 2;
    // Two kinds of item are selected at once, with different indices, so the test shows that each
    // selection is ended and recoloured in its own slot.
    m.SelectedRectOpening = 2;
    m.SelectedReinforcement = 3;
    m.OpeningColour[2] = 0x00FF00;
    m.ReinforcementColour[3] = 0x00FF00;
    CancelMoveModes(m);
    EXPECT_EQ(m.ItemDragMode, 0);
    EXPECT_EQ(m.SelectedRectOpening, 0);
    EXPECT_EQ(m.SelectedReinforcement, 0);
    // The colour has to be restored through the selected index, so it must happen before that
    // index is cleared. Openings and reinforcements go back to different colours.
    EXPECT_EQ(m.OpeningColour[2], m.ItemNormalColour);
    EXPECT_EQ(m.ReinforcementColour[3], m.OpeningPenColor);
    EXPECT_EQ(enabled, 1);
    // One redraw and one enabling of the edits cover both selections.
    EXPECT_EQ(redraws_, 1);
}

TEST_F(ItemEditTest, TogglesFollowTheModel)
{
    m.GableInTS = 1.0f;
    m.GableInVS = 0.0f;
    m.CornerReturnRight = 1.0f;
    m.DetailBottom = 1.0f;
    // The switches are stored as floats, and 1 reads as on. CornerReturnLeft is not set here and
    // shows that its neighbour on the right does not switch it on.
    const PanelEditorToggles t = PanelEditorTogglesOf(m);
    EXPECT_TRUE(t.GableInTS);
    EXPECT_FALSE(t.GableInVS);
    EXPECT_FALSE(t.CornerReturnLeft);
    EXPECT_TRUE(t.CornerReturnRight);
    EXPECT_TRUE(t.DetailBottom);
}

}  // namespace
