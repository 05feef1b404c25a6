/*
 * Drives the five item dialogs of the editor through real focus, key and click events and checks
 * the design model, the shown texts and the order of the editor's steps. A shared fixture builds
 * the panel, makes the dialogs, hands them all one model and records calls of the redraw, show and
 * layout hooks in a list. A test sets the item kind, count and dialog mode in the model first,
 * because a dialog reads them when it is shown. Tests that call exec() prepare their answers
 * beforehand, since exec() returns only after the dialog closes. A derived fixture adds two
 * polygonal openings and helpers for the point grid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/items/item_edits.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {

// The five item dialogs on a level panel 500 long and 300 high, with the point as decimal
// separator, recorded message boxes and the editor's steps counted.
class ItemDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The separator and the redraw hook are process-wide, so their old values are kept here
        // and put back in TearDown; otherwise later tests would parse numbers differently or call
        // into a destroyed fixture.
        savedSeparator_ = DecimalSeparator();
        SetDecimalSeparator('.');
        savedRedraw_ = CalcHooks().RecalcAndRedraw;
        CalcHooks().RecalcAndRedraw = [this](DesignModel&) { steps_.push_back("redraw"); };
        ItemHooks().ShowItemsInEdits = [this](DesignModel&) { steps_.push_back("show items"); };
        // The step text carries the value ShowItemDimensions has at the moment of the call, so
        // "layout 1" proves that the dimensions were switched on before the layout was refreshed,
        // not just at some time.
        ItemHooks().RefreshItemEditLayout = [this](DesignModel& model) {
            steps_.push_back("layout " + std::to_string(model.ShowItemDimensions));
        };
        SetUpPanel(m);
        m.Hoeh = 300.0f;
        // Starts at 0 so that a 1 found after a dialog can only come from the dialog's own work.
        m.ShowItemDimensions = 0;
        m.UiText[2896] = ".  Öffnung";

        // The dialogs are also published through the global form pointers, because one dialog can
        // open another, as "Details" in the count dialog does with the opening dialog.
        Form4 = count_ = new TForm4(nullptr);
        Form13 = rect_ = new TForm13(nullptr);
        Form3 = reinforcement_ = new TForm3(nullptr);
        Form17 = round_ = new TForm17(nullptr);
        Form18 = polygon_ = new TForm18(nullptr);
        for (ItemDialog* dialog : std::initializer_list<ItemDialog*>{count_, rect_, reinforcement_, round_, polygon_})
            dialog->SetModel(m);
    }
    void TearDown() override
    {
        // The dialogs are deleted while the model and the hooks still exist, as they work on both;
        // the global pointers are cleared afterwards so that none is left dangling.
        for (QDialog* dialog : std::initializer_list<QDialog*>{count_, rect_, reinforcement_, round_, polygon_})
            delete dialog;
        Form4 = nullptr;
        Form13 = nullptr;
        Form3 = nullptr;
        Form17 = nullptr;
        Form18 = nullptr;
        SetDecimalSeparator(savedSeparator_);
        CalcHooks().RecalcAndRedraw = savedRedraw_;
        // The item hooks were not saved in SetUp, so they go back to empty ones, which also drops
        // the lambdas that captured this fixture.
        ItemHooks() = ItemEditorHooks{};
    }

    // Types into the edit that has the focus, replacing its text, and leaves it with Enter.
    static void TypeAndEnter(const QString& text)
    {
        // Only the selection depends on a line edit having the focus; the text is typed in either
        // case, so a caller has to put the focus in the right box first.
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            edit->selectAll();
        Type(text);
        Enter();
    }

    // A click into an edit: the window system gives it the focus, the edit selects its text.
    static void ClickInto(TEdit* edit)
    {
        edit->setFocus(Qt::MouseFocusReason);
        Click(*edit);
    }

    static QString Focused()
    {
        // With no focused widget the name is empty, so a wrong focus shows up as a failed
        // comparison and not as a null access.
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    // Bound to the object model_ owns, so model_ has to stay declared before it: members are
    // initialised in the order of their declaration.
    DesignModel& m = *model_;
    ScopedMessageBoxAnswerer boxes_;
    // Steps in the order they happened; tests compare the whole list, so an extra, missing or
    // swapped call fails.
    std::vector<std::string> steps_;
    TForm4* count_ = nullptr;
    TForm13* rect_ = nullptr;
    TForm3* reinforcement_ = nullptr;
    TForm17* round_ = nullptr;
    TForm18* polygon_ = nullptr;

private:
    char savedSeparator_ = ',';
    std::function<void(DesignModel&)> savedRedraw_;
};

// The typed text is cut to a whole number and then held within 1 to 10: "7.9" gives 7, "3,5" gives
// 3 although the point is the separator, "-5" gives 1 and "99" gives 10. The box starts at "1" on
// each showing, even though the model still holds the count from the case before.
TEST_F(ItemDialogTest, CountDialogCommitsAClampedCountOnEnter)
{
    struct Case
    {
        const char* typed;
        const char* shown;
        int count;
    };
    const Case cases[] = {{"7.9", "7", 7}, {"3,5", "3", 3}, {"0", "1", 1}, {"-5", "1", 1}, {"15", "10", 10}, {"99", "10", 10}};
    m.ItemKindToAdd = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(ShowActive(*count_));
        EXPECT_TRUE(count_->isModal());
        EXPECT_EQ(count_->Edit27->Text(), "1");
        EXPECT_EQ(Focused(), "Edit27");
        TypeAndEnter(c.typed);
        EXPECT_EQ(count_->Edit27->Text(), c.shown);
        EXPECT_EQ(m.RoundOpeningCount, c.count);
        EXPECT_EQ(Focused(), "BitBtn1");  // Enter moved the focus on
        // Closes the dialog without OK so that the next case can show it afresh.
        count_->done(QDialog::Rejected);
    }
}

// Kinds 1 and 3 use the wording for openings and kind 4 the one for reinforcements. Kind and
// language are set before the dialog is shown, which is when the texts are expected to follow
// them.
TEST_F(ItemDialogTest, CountDialogTextsFollowTheKindAndLanguage)
{
    struct Case
    {
        int kind;
        int language;
        const char* caption;
        const char* label;
    };
    const Case cases[] = {
        {1, 0, "Öffnungen eingeben", "Anzahl der Öffnungen:"},
        {4, 0, "Verstärkungen eingeben", "Anzahl der Verstärkungen:"},
        {3, 1, "Input openings", "Number of openings:"},
        {4, 1, "Input Reinforcements", "Number of Reinforcements:"},
    };
    for (const Case& c : cases) {
        m.ItemKindToAdd = c.kind;
        m.Language = c.language;
        ASSERT_TRUE(ShowActive(*count_));
        EXPECT_EQ(count_->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(count_->Label1->text(), QString::fromUtf8(c.label));
        count_->done(QDialog::Rejected);
    }
}

TEST_F(ItemDialogTest, CountDialogOkPlacesTheOpeningsAndShowsTheBoxes)
{
    m.ItemKindToAdd = 2;
    int result = -1;
    // Has to exist before exec(): the lambda runs once the dialog is up and its click on OK is
    // what lets exec() return.
    const WhenShown answerTheDialog(*count_, [&] {
        ShowActive(*count_);
        TypeAndEnter("3");
        Click(*count_->BitBtn1);
    });
    result = count_->exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(m.RoundOpeningCount, 3);
    // Three openings divide the length of 500 into four equal parts of 125, so the centres lie at
    // 125, 250 and 375.
    EXPECT_EQ(m.ARX[3], 375.0f);
    EXPECT_EQ(m.ShowItemDimensions, 1);
    EXPECT_EQ(steps_, (std::vector<std::string>{"show items", "redraw", "layout 1"}));
}

TEST_F(ItemDialogTest, CountDialogCanBeCancelledWithoutCreatingItems)
{
    m.ItemKindToAdd = 1;
    const WhenShown answerTheDialog(*count_, [&] {
        ShowActive(*count_);
        TypeAndEnter("4");
        Key(Qt::Key_Escape);
    });
    // The 4 was left with Enter, which commits a count, yet after Escape the model holds no
    // opening and no hook has run.
    EXPECT_EQ(count_->exec(), QDialog::Rejected);
    EXPECT_EQ(m.RectOpeningCount, 0);
    EXPECT_TRUE(steps_.empty());
}

TEST_F(ItemDialogTest, CountDialogDetailsFillsInWithTheKindsDialog)
{
    // Kind 1 makes "Details" open the rectangular opening dialog. The reinforcement with its
    // visible box is there only to show that boxes of another kind get hidden.
    m.ItemKindToAdd = 1;
    m.ReinforcementCount = 1;
    m.VerXShow[1] = 1.0f;
    int detailsMode = -1;
    const WhenShown answerTheDialog(*count_, [&] {
        ShowActive(*count_);
        TypeAndEnter("3");
        // The inner answer is set up before the click on "Details", as that click brings up the
        // second dialog while the first is still open.
        const WhenShown answerTheDetails(*rect_, [&] {
            ShowActive(*rect_);
            // Read while the dialog is open, because the mode is back at 0 once it has closed.
            detailsMode = m.ItemDialogMode;
            EXPECT_TRUE(rect_->isVisible());
            // In fill-in mode the index is the number of openings to fill, not the next free slot
            // as when appending.
            EXPECT_EQ(rect_->AusInd, 3);
            ClickInto(rect_->Edit4);
            TypeAndEnter("50");
            ClickInto(rect_->Edit2);
            TypeAndEnter("10");
            Click(*rect_->BitBtn1);
        });
        Click(*count_->BitBtn2);
    });
    EXPECT_EQ(count_->exec(), QDialog::Accepted);
    EXPECT_EQ(detailsMode, 4);
    EXPECT_EQ(m.VerXShow[1], 0.0f);  // the other kinds' boxes were hidden meanwhile
    EXPECT_EQ(m.RectOpeningCount, 3);
    // With a first x of 10 and a length of 50 the openings start 210 apart, which leaves 160
    // between neighbours; the last one ends at 480, inside the panel length of 500.
    EXPECT_EQ(m.AX[1], 10.0f);
    EXPECT_EQ(m.AX[2], 220.0f);
    EXPECT_EQ(m.AX[3], 430.0f);
    EXPECT_EQ(m.ItemDialogMode, 0);
    EXPECT_EQ(m.AXShow[3], 1.0f);
}

// "Abbruch" in the fill-in dialog that "Details" opened takes nothing back: the evenly placed
// openings stay as they are, with the count the user typed.
TEST_F(ItemDialogTest, CountDialogDetailsThenAbbruchKeepsTheEvenlyPlacedOpenings)
{
    m.ItemKindToAdd = 1;
    const WhenShown answerTheDialog(*count_, [&] {
        ShowActive(*count_);
        TypeAndEnter("2");
        // Closes the inner dialog with "Abbruch" without typing, so the sizes and positions
        // checked below come from the even placement alone.
        const WhenShown answerTheDetails(*rect_, [&] {
            ShowActive(*rect_);
            Click(*rect_->BitBtn2);
        });
        Click(*count_->BitBtn2);
    });
    count_->exec();
    EXPECT_EQ(m.RectOpeningCount, 2);
    EXPECT_EQ(m.ItemDialogCancelled, 1);
    EXPECT_EQ(m.ItemDialogMode, 0);
    EXPECT_GT(m.AL[1], 0.0f);
    EXPECT_EQ(m.AL[2], m.AL[1]);
    EXPECT_LT(m.AX[1], m.AX[2]);
}

// In mode 0 the dialog works on the slot after the last opening, here 2. A value is written to
// that slot as soon as its edit is left, so AX[2] is 30 before OK is clicked, and focus starts at
// Edit2 and goes on to Edit1.
TEST_F(ItemDialogTest, RectangularOpeningDialogAppendsAnOpening)
{
    m.RectOpeningCount = 1;
    m.ItemDialogMode = 0;
    ASSERT_TRUE(ShowActive(*rect_));
    EXPECT_EQ(rect_->AusInd, 2);
    EXPECT_EQ(Focused(), "Edit2");
    const char* proposals[] = {"0.00", "0.00", "101.00", "101.00", "0.00", "12.00"};
    TEdit* edits[] = {rect_->Edit1, rect_->Edit2, rect_->Edit3, rect_->Edit4, rect_->Edit5, rect_->Edit6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(edits[i]->Text(), proposals[i]) << i;
    EXPECT_EQ(rect_->Label5->text(), "cm");

    TypeAndEnter("30");
    EXPECT_EQ(Focused(), "Edit1");
    EXPECT_EQ(m.AX[2], 30.0f);
    TypeAndEnter("40");
    Click(*rect_->BitBtn1);
    EXPECT_FALSE(rect_->isVisible());
    EXPECT_EQ(rect_->result(), QDialog::Accepted);
    EXPECT_EQ(m.RectOpeningCount, 2);
    EXPECT_EQ(m.AX[2], 30.0f);
    EXPECT_EQ(m.AY[2], 40.0f);
    EXPECT_EQ(m.AH[2], 101.0f);
    EXPECT_EQ(m.ADicke[2], 12.0f);
    EXPECT_EQ(m.AShowDims[2], 1.0f);
    EXPECT_EQ(m.AXShow[1], 1.0f);
    // Here the redraw comes before the items are shown, the reverse of the count dialog's OK, so
    // the two expected lists are not interchangeable.
    EXPECT_EQ(steps_, (std::vector<std::string>{"redraw", "show items", "layout 1"}));
}

// Position and thickness together may not exceed the layer's 12. A position of 15 is cut to 12 and
// leaves a thickness of 0; a position of 6 leaves 6, so a typed 8 becomes 6.
TEST_F(ItemDialogTest, OpeningDepthStaysWithinTheFacingLayer)
{
    ASSERT_TRUE(ShowActive(*rect_));
    ClickInto(rect_->Edit5);
    TypeAndEnter("15");
    EXPECT_EQ(rect_->Edit5->Text(), "12.00");
    EXPECT_EQ(rect_->Edit6->Text(), "0.00");
    ClickInto(rect_->Edit5);
    TypeAndEnter("6");
    ClickInto(rect_->Edit6);
    TypeAndEnter("8");
    EXPECT_EQ(rect_->Edit6->Text(), "6.00");
    EXPECT_EQ(m.ADicke[1], 6.0f);
}

// Mode 1 edits the selected opening in place. The 80 goes into the model when Enter leaves the
// edit, so Escape has nothing to restore: the dialog reports a cancel while the new height stays.
TEST_F(ItemDialogTest, AbbruchKeepsWhatWasCommittedInCorrectionMode)
{
    m.RectOpeningCount = 1;
    m.AH[1] = 100.0f;
    m.AL[1] = 100.0f;
    m.SelectedRectOpening = 1;
    m.ItemDialogMode = 1;
    const WhenShown answerTheDialog(*rect_, [&] {
        ShowActive(*rect_);
        EXPECT_EQ(rect_->Edit3->Text(), "100.00");
        ClickInto(rect_->Edit3);
        TypeAndEnter("80");
        Key(Qt::Key_Escape);
    });
    EXPECT_EQ(rect_->exec(), QDialog::Rejected);
    EXPECT_EQ(m.AH[1], 80.0f);
    EXPECT_EQ(m.ItemDialogCancelled, 1);
    EXPECT_EQ(m.ItemDialogMode, 0);
    // Cancelling still redraws and refreshes the layout, but the item edits are not shown anew as
    // they are after OK.
    EXPECT_EQ(steps_, (std::vector<std::string>{"redraw", "layout 1"}));
}

TEST_F(ItemDialogTest, NegativeOrZeroSizeInADialogIsRefused)
{
    struct Case
    {
        ItemDialog* dialog;
        TEdit* edit;
        const char* shown;
    };
    // The round dialog proposes the last opening's diameter, so opening 1 gets 80 and the value to
    // fall back to is known; the new opening is slot 2.
    m.RoundOpeningCount = 1;
    m.ARD[1] = 80.0f;
    const Case cases[] = {
        {rect_, rect_->Edit3, "101.00"}, {rect_, rect_->Edit4, "101.00"},
        {reinforcement_, reinforcement_->Edit3, "50.00"}, {round_, round_->Edit3, "80.00"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(ShowActive(*c.dialog));
        // Cleared for each dialog, so the expected two boxes are one for "-5" and one for "0".
        boxes_.Clear();
        for (const char* typed : {"-5", "0"}) {
            SCOPED_TRACE(typed);
            ClickInto(c.edit);
            TypeAndEnter(typed);
            EXPECT_EQ(c.edit->Text(), c.shown);  // the previous value comes back
        }
        EXPECT_EQ(boxes_.Count(), 2);
        c.dialog->done(QDialog::Rejected);
    }
    // Nothing typed was stored: a slot holds its reset 0 or the proposal that the focus passed.
    for (float size : {m.AH[1], m.AL[1], m.VerH[1], m.ARD[2]})
        EXPECT_TRUE(size == 0.0f || size == 101.0f || size == 50.0f || size == 80.0f) << size;
}

// Three openings of length 200 need 600 on a panel of 500, so the gap would be negative. One
// message appears, and dialog and mode 4 both stay, which lets the user correct the length and try
// again.
TEST_F(ItemDialogTest, FillInWithANegativeGapIsRefusedWithAMessage)
{
    m.RectOpeningCount = 3;
    m.ItemDialogMode = 4;
    ASSERT_TRUE(ShowActive(*rect_));
    ClickInto(rect_->Edit4);
    TypeAndEnter("200");
    Click(*rect_->BitBtn1);
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_TRUE(rect_->isVisible());
    EXPECT_EQ(m.ItemDialogMode, 4);
}

TEST_F(ItemDialogTest, ReinforcementDialogProposalsAndDepthRules)
{
    ASSERT_TRUE(ShowActive(*reinforcement_));
    EXPECT_EQ(reinforcement_->VerInd, 1);
    EXPECT_EQ(reinforcement_->Edit1->Text(), "150.00");
    EXPECT_EQ(reinforcement_->Edit2->Text(), "250.00");
    EXPECT_EQ(reinforcement_->Edit5->Text(), "12.00");
    EXPECT_EQ(reinforcement_->Edit6->Text(), "10.00");
    struct Case
    {
        const char* lage;
        const char* shownLage;
        const char* shownDicke;
    };
    // Positions above 0 are raised to 12, so 5 gives 12, while 0 and negative ones are kept. A
    // position of -3 turns the thickness into 3, and the following 0 leaves that 3 unchanged. The
    // cases therefore build on one another and their order matters.
    const Case cases[] = {{"5", "12.00", "10.00"}, {"-3", "-3.00", "3.00"}, {"0", "0.00", "3.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lage);
        ClickInto(reinforcement_->Edit5);
        TypeAndEnter(c.lage);
        EXPECT_EQ(reinforcement_->Edit5->Text(), c.shownLage);
        EXPECT_EQ(reinforcement_->Edit6->Text(), c.shownDicke);
    }
    // While the position is negative its amount is the thickness.
    ClickInto(reinforcement_->Edit5);
    TypeAndEnter("-3");
    ClickInto(reinforcement_->Edit6);
    TypeAndEnter("7");
    EXPECT_EQ(reinforcement_->Edit6->Text(), "3.00");
}

// Closing by the frame gives the same result as a rejected dialog, but this dialog reports it in
// its own cancel field. The existing reinforcement survives and the mode returns to 0.
TEST_F(ItemDialogTest, ClosingTheReinforcementDialogByItsFrameActsAsAbbruch)
{
    m.ReinforcementCount = 1;
    m.ItemDialogMode = 0;
    const WhenShown answerTheDialog(*reinforcement_, [&] {
        ShowActive(*reinforcement_);
        reinforcement_->close();
    });
    EXPECT_EQ(reinforcement_->exec(), QDialog::Rejected);
    EXPECT_EQ(m.ReinforcementDialogCancelled, 1);
    EXPECT_EQ(m.ReinforcementCount, 1);
    EXPECT_EQ(m.ItemDialogMode, 0);
    EXPECT_EQ(steps_, (std::vector<std::string>{"redraw", "layout 1"}));
}

TEST_F(ItemDialogTest, RoundOpeningDialogProposesFromTheLastOpening)
{
    m.RoundOpeningCount = 1;
    m.ARD[1] = 80.0f;
    m.ARA[1] = 0.0f;
    m.ARE[1] = 180.0f;
    m.ARLage[1] = 2.0f;
    m.ARDicke[1] = 10.0f;
    ASSERT_TRUE(ShowActive(*round_));
    EXPECT_EQ(round_->AusInd, 2);
    // The two positions are proposed as 0, while diameter, angles, depth position and thickness
    // are copied from opening 1.
    const char* proposals[] = {"0.00", "0.00", "80.00", "0.00", "180.00", "2.00", "10.00"};
    TEdit* edits[] = {round_->Edit1, round_->Edit2, round_->Edit3, round_->Edit4, round_->Edit5, round_->Edit6, round_->Edit7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(edits[i]->Text(), proposals[i]) << i;
    EXPECT_EQ(round_->Edit4->Hint(), "Zeichnenrichtung gegen den Uhrzeiger");

    struct Case
    {
        const char* start;
        const char* end;
        int full;
    };
    // An arc counts as a full circle when end minus start reaches 360: from 30 to 390 it does,
    // from 0 to 359 it is one degree short.
    const Case cases[] = {{"30", "390", 1}, {"0", "359", 0}};
    for (const Case& c : cases) {
        ClickInto(round_->Edit4);
        TypeAndEnter(c.start);
        ClickInto(round_->Edit5);
        TypeAndEnter(c.end);
        ClickInto(round_->Edit2);
        TypeAndEnter("250");
        ClickInto(round_->Edit1);
        TypeAndEnter("150");
        Click(*round_->BitBtn1);
        EXPECT_EQ(m.RoundOpeningFullCircle[m.RoundOpeningCount], c.full) << c.start;
        // Shown again for the next case, which then appends a further opening. The showing after
        // the last case adds nothing, so the count ends at 3: one given opening and two confirmed
        // ones.
        ASSERT_TRUE(ShowActive(*round_));
    }
    EXPECT_EQ(m.RoundOpeningCount, 3);
    EXPECT_EQ(m.ARX[3], 250.0f);
    round_->done(QDialog::Rejected);
}

// In fill-in mode the proposals come from slot 0, here a diameter of 100. With a first centre of
// 60 and a diameter of 50 the centres lie 185 apart, at 60, 245 and 430, and an angle range up to
// 360 makes each a full circle.
TEST_F(ItemDialogTest, RoundOpeningFillInSpacesTheCentres)
{
    m.RoundOpeningCount = 3;
    m.ARD[0] = 100.0f;
    m.ARE[0] = 360.0f;
    m.ItemDialogMode = 4;
    ASSERT_TRUE(ShowActive(*round_));
    EXPECT_EQ(round_->Edit3->Text(), "100.00");
    EXPECT_EQ(round_->Edit7->Text(), "12.00");
    ClickInto(round_->Edit3);
    TypeAndEnter("50");
    ClickInto(round_->Edit2);
    TypeAndEnter("60");
    Click(*round_->BitBtn1);
    EXPECT_EQ(m.ARX[1], 60.0f);
    EXPECT_EQ(m.ARX[2], 245.0f);
    EXPECT_EQ(m.ARX[3], 430.0f);
    EXPECT_EQ(m.RoundOpeningFullCircle[2], 1);
}

// Two polygonal openings, the second a square.
class PolygonDialogTest : public ItemDialogTest
{
protected:
    void SetUp() override
    {
        // Runs first because it creates the dialogs and sets up the panel that the openings below
        // are added to.
        ItemDialogTest::SetUp();
        m.PolygonOpeningCount = 2;
        m.APX[2] = 40.0f;
        m.APY[2] = 50.0f;
        m.APLage[2] = 1.0f;
        m.APDicke[2] = 11.0f;
        m.PolygonPointCount[2] = 4;
        const float px[] = {0, 0, 30, 30};
        const float py[] = {0, 30, 30, 0};
        for (int j = 1; j <= 4; ++j) {
            // The model counts points from 1 and the arrays from 0, hence j - 1.
            m.PolygonPointX[2][j] = px[j - 1];
            m.PolygonPointY[2][j] = py[j - 1];
        }
    }

    // Writes the points straight into the cells, without key events. Old points are blanked first,
    // so a shorter list leaves none of them behind, and rows are added where the list needs them.
    // Row 0 holds the headings, so point i goes to row i + 1.
    void SetPoints(const std::vector<std::pair<const char*, const char*>>& points)
    {
        TStringGrid& grid = *polygon_->StringGrid1;
        for (int r = 1; r < grid.RowCount(); ++r)
            grid.Cells[1][r] = grid.Cells[2][r] = QString();
        for (size_t i = 0; i < points.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            if (r >= grid.RowCount())
                grid.SetRowCount(r + 1);
            grid.Cells[1][r] = QString::fromLatin1(points[i].first);
            grid.Cells[2][r] = QString::fromLatin1(points[i].second);
        }
    }

    // A key typed in the grid, as the user presses one after filling a cell.
    void KeyInGrid()
    {
        polygon_->StringGrid1->setFocus();
        Key(Qt::Key_Right);
    }
};

TEST_F(PolygonDialogTest, HeadingAndRowLabelsInGermanAndEnglish)
{
    struct Case
    {
        int language;
        const char* word;
        const char* heading;
        const char* pointHeader;
    };
    const Case cases[] = {{0, ".  Öffnung", "3.  Öffnung", "   Punkt"}, {1, " opening", "3rd opening", "   Point"}};
    for (const Case& c : cases) {
        m.Language = c.language;
        m.UiText[2896] = c.word;
        // Showing the dialog adds an opening at once, so the count is set to 2 again in each pass
        // to get the heading for the third.
        m.PolygonOpeningCount = 2;
        ASSERT_TRUE(ShowActive(*polygon_));
        EXPECT_EQ(polygon_->Label1->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(polygon_->StringGrid1->Cell(0, 0), c.pointHeader);
        EXPECT_EQ(polygon_->StringGrid1->Cell(1, 0), "   x [cm]");
        EXPECT_EQ(polygon_->StringGrid1->Cell(2, 0), "   y [cm]");
        EXPECT_EQ(polygon_->StringGrid1->Cell(0, 1), "      1");
        polygon_->done(QDialog::Rejected);
    }
    // Labels up to 10 are indented by six spaces and from 11 on by five, so 10 still has the
    // indent of the single digits.
    EXPECT_EQ(TForm18::RowLabel(10), "      10");
    EXPECT_EQ(TForm18::RowLabel(11), "     11");
}

// Unlike the round dialog, this one raises the count from 2 to 3 when it is shown and fills the
// new opening from the last one. "Abbruch" therefore has to lower the count again.
TEST_F(PolygonDialogTest, AppendShowsTheLastPolygonAndAbbruchTakesTheNewOneBack)
{
    ASSERT_TRUE(ShowActive(*polygon_));
    EXPECT_EQ(m.PolygonOpeningCount, 3);
    EXPECT_EQ(polygon_->AusInd, 3);
    EXPECT_EQ(polygon_->Edit1->Text(), "40.00");
    EXPECT_EQ(polygon_->Edit4->Text(), "11.00");
    EXPECT_EQ(polygon_->StringGrid1->Cell(1, 3), "30.00");
    EXPECT_TRUE(polygon_->StringGrid1->Cell(1, 5).isEmpty());
    EXPECT_FALSE(polygon_->SpeedButton3->isEnabled());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(polygon_->isVisible());
    EXPECT_EQ(m.PolygonOpeningCount, 2);
    EXPECT_EQ(m.ItemDialogCancelled, 1);
    EXPECT_TRUE(polygon_->SpeedButton3->isEnabled());
}

TEST_F(PolygonDialogTest, NewPolygonButtonThenOkGivesTwoOpenings)
{
    ASSERT_TRUE(ShowActive(*polygon_));
    ClickInto(polygon_->Edit1);
    TypeAndEnter("-15");  // the reference point takes the amount
    EXPECT_EQ(polygon_->Edit1->Text(), "15.00");
    SetPoints({{"0", "0"}, {"20", "40"}, {"40", "0"}});
    // Stores the triangle as opening 3 and starts opening 4 in the same dialog; OK then stores
    // only the current one, the square.
    Click(*polygon_->SpeedButton1);
    EXPECT_EQ(m.PolygonOpeningCount, 4);
    EXPECT_EQ(polygon_->Label1->text(), QString::fromUtf8("4.  Öffnung"));
    EXPECT_EQ(polygon_->StringGrid1->Cell(1, 1), "0");
    SetPoints({{"0", "0"}, {"0", "10"}, {"10", "10"}, {"10", "0"}});
    Click(*polygon_->BitBtn1);
    EXPECT_FALSE(polygon_->isVisible());
    EXPECT_EQ(m.PolygonOpeningCount, 4);
    EXPECT_EQ(m.PolygonPointCount[3], 3);
    EXPECT_EQ(m.PolygonPointY[3][2], 40.0f);
    EXPECT_EQ(m.PolygonPointCount[4], 4);
    EXPECT_EQ(m.APX[3], 15.0f);
    EXPECT_EQ(m.APX[4], 15.0f);  // the square starts with the triangle's reference point
    EXPECT_EQ(m.APDicke[4], 11.0f);
    EXPECT_EQ(m.ShowItemDimensions, 1);
}

TEST_F(PolygonDialogTest, OkWithFewerThanThreePointsIsRefusedWithAMessage)
{
    ASSERT_TRUE(ShowActive(*polygon_));
    SetPoints({{"0", "0"}, {"20", "40"}});
    Click(*polygon_->BitBtn1);
    EXPECT_EQ(boxes_.Count(), 1);
    EXPECT_TRUE(polygon_->isVisible());
    EXPECT_EQ(m.PolygonOpeningCount, 3);
    // "Abbruch" is still possible after the refusal and removes the unfinished opening.
    Click(*polygon_->BitBtn2);
    EXPECT_EQ(m.PolygonOpeningCount, 2);
}

TEST_F(PolygonDialogTest, FillInPutsThePointsIntoEveryPolygon)
{
    m.PolygonOpeningCount = 3;
    // Slot 0 supplies the proposals in fill-in mode, so Edit1 shows 100 and not the last opening's
    // 40.
    m.APX[0] = m.APY[0] = 100.0f;
    m.ItemDialogMode = 4;
    ASSERT_TRUE(ShowActive(*polygon_));
    EXPECT_EQ(polygon_->Edit1->Text(), "100.00");
    // The number of polygons is fixed before fill-in starts, so adding another one is disabled.
    EXPECT_FALSE(polygon_->SpeedButton1->isEnabled());
    ClickInto(polygon_->Edit1);
    TypeAndEnter("40");
    SetPoints({{"0", "0"}, {"0", "10"}, {"10", "10"}, {"10", "0"}});
    Click(*polygon_->BitBtn1);
    EXPECT_EQ(m.APX[1], 40.0f);
    EXPECT_EQ(m.APX[2], 187.0f);
    EXPECT_EQ(m.APX[3], 337.0f);
    EXPECT_EQ(m.PolygonPointCount[3], 4);
    EXPECT_EQ(m.ItemDialogMode, 0);
}

// In fill-in mode "Abbruch" removes all three polygons, whereas in append mode it takes back just
// the new one, and the rectangular dialog's fill-in keeps its openings.
TEST_F(PolygonDialogTest, FillInAbbruchDropsThePlacedPolygons)
{
    m.PolygonOpeningCount = 3;
    m.ItemDialogMode = 4;
    ASSERT_TRUE(ShowActive(*polygon_));
    Click(*polygon_->BitBtn2);
    EXPECT_EQ(m.PolygonOpeningCount, 0);
}

TEST_F(PolygonDialogTest, GridGrowsByOneRowUpToTwentyPoints)
{
    // Without points to show the grid keeps its starting size of 8 rows, the heading and seven
    // points.
    m.PolygonPointCount[2] = 0;
    ASSERT_TRUE(ShowActive(*polygon_));
    TStringGrid& grid = *polygon_->StringGrid1;
    EXPECT_EQ(grid.RowCount(), 8);
    EXPECT_EQ(grid.width(), 198);
    grid.Cells[1][7] = "5";
    grid.Cells[2][7] = "6";
    KeyInGrid();
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.width(), 218);
    EXPECT_EQ(grid.Cell(0, 8), "      8");
    // Starting from 9 rows, twelve of the eighteen passes fill up the grid; the rest refill its
    // last row and try to go past the limit.
    for (int r = 8; r <= 25; ++r) {
        grid.Cells[1][grid.RowCount() - 1] = "1";
        grid.Cells[2][grid.RowCount() - 1] = "1";
        KeyInGrid();
    }
    EXPECT_EQ(grid.RowCount(), TForm18::kMaxGridRows);  // no 21st point row
}

TEST_F(PolygonDialogTest, CopiedRowIsInsertedBelowTheCurrentRow)
{
    m.PolygonPointCount[2] = 6;
    for (int j = 1; j <= 6; ++j) {
        m.PolygonPointX[2][j] = static_cast<float>(j);
        m.PolygonPointY[2][j] = static_cast<float>(10 * j);
    }
    ASSERT_TRUE(ShowActive(*polygon_));
    TStringGrid& grid = *polygon_->StringGrid1;
    // Copies point 2 (2, 20) and inserts it below row 4. It becomes row 5, the former points 5 and
    // 6 move to rows 6 and 7, and the row labels are extended to 7.
    grid.SetCurrentCell(1, 2);
    polygon_->Zeilekopieren1->trigger();
    grid.SetCurrentCell(1, 4);
    polygon_->Zeileeinfgen1->trigger();
    EXPECT_EQ(grid.Cell(1, 5), "2.00");
    EXPECT_EQ(grid.Cell(2, 5), "20.00");
    EXPECT_EQ(grid.Cell(1, 6), "5.00");
    EXPECT_EQ(grid.Cell(1, 7), "6.00");
    EXPECT_EQ(grid.Cell(0, 7), "      7");

    // Without a copied row a (0, 0) point comes in; deleting removes the current row.
    polygon_->RowCopied = 0;
    grid.SetCurrentCell(1, 1);
    polygon_->Zeileeinfgen1->trigger();
    EXPECT_EQ(grid.Cell(1, 2), "0");
    EXPECT_EQ(grid.Cell(1, 3), "2.00");
    grid.SetCurrentCell(1, 2);
    polygon_->Zeilelschen1->trigger();
    EXPECT_EQ(grid.Cell(1, 2), "2.00");
    EXPECT_EQ(grid.Cell(0, 2), "      2");
}

// The same rule as for rectangular openings: 14 is cut to the layer's 12, no thickness is left,
// and the value goes to slot 3, the opening added on showing.
TEST_F(PolygonDialogTest, DepthPositionTakesTheAmountAndStaysInTheFacingLayer)
{
    ASSERT_TRUE(ShowActive(*polygon_));
    ClickInto(polygon_->Edit3);
    TypeAndEnter("14");
    EXPECT_EQ(polygon_->Edit3->Text(), "12.00");
    EXPECT_EQ(polygon_->Edit4->Text(), "0.00");
    EXPECT_EQ(m.APLage[3], 12.0f);
}

}  // namespace
