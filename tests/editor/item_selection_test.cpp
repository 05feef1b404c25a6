/*
 * Drives the real panel editor with synthetic mouse events and checks how a click on the elevation
 * selects an item, which drag mode and popup menu follow, and what the menu commands do to the
 * selected item. The fixture writes the items straight into the design model, shows the editor and
 * lets it lay out and paint before a test turns centimetres into pixels. The tests then send
 * events to the elevation widget or its menu and read the outcome from the model's Selected
 * fields, ItemDragMode and the state of the edits. Form and test share one model, so each step
 * starts from what the step before left there.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "calc/form_access_fake.h"
#include "calc/geometry/round_openings.h"
#include "editor/ZEL_Form1.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/item_records.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {

// The real panel editor over the default 500 x 300 panel with items of every kind:
// rectangular openings 1 (40..80 x 40..80), 2 and 3 overlapping (140..200 and 160..220 at
// 40..100), 4 inside reinforcement 1 (300..400 x 40..140); a round opening at (100, 200); a
// square polygonal opening at 420..460 x 40..80.
class ItemSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The separator is shared by the whole process, and a test below compares a box text with
        // "160.00", so it is set here whatever an earlier test left.
        SetDecimalSeparator('.');
        form = new TForm1(&window);
        form->SetModel(&m);
        ResetDesignModelDefaults(m);
        for (ItemKind kind : {ItemKind::RectOpening, ItemKind::RoundOpening, ItemKind::PolygonOpening,
                              ItemKind::Reinforcement})
            ResetItemRecords(m, kind);
        struct Rect { float x, y, l, h; };
        const Rect openings[] = {{40, 40, 40, 40}, {140, 40, 60, 60}, {160, 40, 60, 60}, {320, 60, 30, 30}};
        m.RectOpeningCount = 4;
        // Item slots count from 1 and the local table from 0: slot 3 takes openings[2], the one at
        // x 160.
        for (int k = 1; k <= 4; ++k) {
            m.AX[k] = openings[k - 1].x;
            m.AY[k] = openings[k - 1].y;
            m.AL[k] = openings[k - 1].l;
            m.AH[k] = openings[k - 1].h;
            m.AShowDims[k] = 1.0f;
        }
        m.ReinforcementCount = 1;
        m.VerX[1] = 300;
        m.VerY[1] = 40;
        m.VerL[1] = 100;
        m.VerH[1] = 100;
        m.VerShowDims[1] = 1.0f;
        m.RoundOpeningCount = 1;
        m.ARX[1] = 100;
        m.ARY[1] = 200;
        m.ARD[1] = 40;
        m.ARA[1] = 0;
        m.ARE[1] = 360;
        m.RoundOpeningFullCircle[1] = 1;
        m.ARShowDims[1] = 1.0f;
        // Called once the round opening's fields are filled, as it is handed nothing but the model
        // to work from.
        PolygonizeRoundOpenings(m);
        m.PolygonOpeningCount = 1;
        m.APX[1] = 420;
        m.APY[1] = 40;
        m.PolygonPointCount[1] = 4;
        const float square[4][2] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
        // The points are offsets from the opening's own position: point 3 is (40, 40) and so lies
        // at 420 + 40, 40 + 40, which is (460, 80).
        for (int j = 1; j <= 4; ++j) {
            m.PolygonPointX[1][j] = square[j - 1][0];
            m.PolygonPointY[1][j] = square[j - 1][1];
        }
        m.APShowDims[1] = 1.0f;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(form);
        // A fixed size, set before the window is shown, keeps the scale of the drawing from
        // depending on the size hints of the widgets.
        window.resize(1038, 647);
        // A fatal failure in SetUp skips the test body, so no test sends mouse events to a window
        // that never became active.
        ASSERT_TRUE(ShowActive(window));
        form->EmbedPanelForm();
        // Delivers the pending layout and paint events before a test reads the draw scale and
        // offsets through Pixel.
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // A popup menu is a top-level window that grabs the mouse while it is open. One left open
        // by a failed test would disturb the next test, so the menus are hidden before the fixture
        // goes away.
        for (QWidget* popup : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(popup))
                popup->hide();
    }

    // The pixel of the elevation where the point (x, y) in cm is drawn.
    QPoint Pixel(float x, float y) const
    {
        // Heights grow upwards in the model and downwards on the screen, so y is subtracted from
        // its offset while x is added. With a scale of 1.5 and an x offset of 50, for example, x =
        // 60 gives pixel 140. The cast drops the fraction, so a point on the very edge of an item
        // can land a pixel beside it.
        return QPoint(int(x * m.DrawScaleX + m.DrawOffsetX), int(m.DrawOffsetY - y * m.DrawScaleY));
    }

    // A press and release of `button` on the elevation, with `held` down all the while.
    void MouseClick(QPoint at, Qt::MouseButton button, Qt::MouseButtons held = {})
    {
        QWidget& image = *form->ElevationWidget();
        const QPointF local(at);
        const QPointF global(image.mapToGlobal(at));
        // Qt reports in the buttons of a press the pressed button as well, but in those of a
        // release just the ones still down. The two events therefore differ: a right click with
        // the left button held sends both buttons on the press and the left one alone on the
        // release.
        QMouseEvent press(QEvent::MouseButtonPress, local, global, button, held | button, Qt::NoModifier);
        QApplication::sendEvent(&image, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, held, Qt::NoModifier);
        QApplication::sendEvent(&image, &release);
        QApplication::processEvents();
    }

    // A move with no button down, which is a hover and not a drag.
    void MouseMove(QPoint at)
    {
        QWidget& image = *form->ElevationWidget();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(image.mapToGlobal(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&image, &move);
        QApplication::processEvents();
    }

    // Opens the attached menu by a right click at `at` and chooses `item` in it with the mouse.
    void ChooseFromMenu(QPoint at, TMenuItem* item, QMenu* within = nullptr)
    {
        MouseClick(at, Qt::RightButton);
        QMenu* menu = form->Image_StandartPopupMenu;
        // A selection made before the call attaches the menu. An ASSERT in a helper returns from
        // the helper alone, so after a failure here the test body still runs on with nothing
        // chosen.
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->isVisible());
        if (within) {
            // A submenu opens from its item in the menu, then the item is chosen there.
            menu->setActiveAction(within->menuAction());
            // The submenu is opened directly at the right edge of its item, so the test does not
            // wait for the delay Qt applies to a resting pointer.
            within->popup(menu->mapToGlobal(menu->actionGeometry(within->menuAction()).topRight()));
            QApplication::processEvents();
            menu = within;
        }
        // The geometry is in the coordinates of the menu that holds the item, which is why `menu`
        // has to point to the submenu by now.
        const QPoint point = menu->actionGeometry(item).center();
        // QMenu triggers an action on the release, and only if the press went to the same menu, so
        // both events are needed.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), QPointF(menu->mapToGlobal(point)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), QPointF(menu->mapToGlobal(point)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &release);
        QApplication::processEvents();
    }

    // Counts the kinds that have a selection, not the item numbers: 0 means none, so
    // SelectedRectOpening = 3 on its own gives 1. A test can thus tell that selecting one kind has
    // cleared the others.
    int SelectedCount() const
    {
        return (m.SelectedRectOpening != 0) + (m.SelectedRoundOpening != 0) + (m.SelectedPolygonOpening != 0) +
               (m.SelectedReinforcement != 0);
    }

    // Members are destroyed in reverse order. The window goes before the model and the form
    // access, and it deletes the form as its child, so the form does not outlive the model it
    // points to.
    FakeFormAccess forms;
    DesignModel m;
    QWidget window;
    TForm1* form = nullptr;
};

TEST_F(ItemSelection, AClickSelectsTheItemUnderThePointer)
{
    struct Case
    {
        const char* name;
        float x, y;  // cm
        Qt::MouseButton button;
        Qt::MouseButtons held;
        int32_t DesignModel::*selected;  // nullptr: nothing selected
        int expected;
    };
    // Two cases settle which item wins. The point (335, 75) lies in opening 4 (320..350 x 60..90)
    // and in reinforcement 1 (300..400 x 40..140), and the reinforcement is taken. The point (180,
    // 70) lies in openings 2 and 3, and the higher number is taken.
    const Case cases[] = {
        {"plain rectangular opening", 60, 60, Qt::LeftButton, {}, &DesignModel::SelectedRectOpening, 1},
        {"opening inside a reinforcement", 335, 75, Qt::LeftButton, {}, &DesignModel::SelectedReinforcement, 1},
        {"overlapping openings", 180, 70, Qt::LeftButton, {}, &DesignModel::SelectedRectOpening, 3},
        {"polygon near its vertex", 459.5f, 79.5f, Qt::LeftButton, {}, &DesignModel::SelectedPolygonOpening, 1},
        {"round opening", 100, 200, Qt::LeftButton, {}, &DesignModel::SelectedRoundOpening, 1},
        {"right release while the left is held", 60, 60, Qt::RightButton, Qt::LeftButton,
         &DesignModel::SelectedRectOpening, 1},
        {"middle button", 60, 60, Qt::MiddleButton, {}, nullptr, 0},
        {"right button alone", 60, 60, Qt::RightButton, {}, nullptr, 0},
        {"empty space", 250, 200, Qt::LeftButton, {}, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the selection of the case before. A click on empty space keeps a selection, so the
        // cases that expect none would otherwise still see the old one.
        form->CancelMoveModes();
        MouseClick(Pixel(c.x, c.y), c.button, c.held);
        if (!c.selected) {
            EXPECT_EQ(SelectedCount(), 0);
            EXPECT_EQ(m.ItemDragMode, 0);
            EXPECT_TRUE(form->Edit(1)->isEnabled());
            continue;
        }
        EXPECT_EQ(m.*c.selected, c.expected);
        EXPECT_EQ(SelectedCount(), 1);
        EXPECT_EQ(m.ItemDragMode, 1);
        // A selection locks the dimension edits and the detail check box, so the geometry cannot
        // be typed over while an item is being moved.
        EXPECT_FALSE(form->Edit(1)->isEnabled());
        EXPECT_FALSE(form->CheckBox5->isEnabled());
        ASSERT_NE(form->Image_StandartPopupMenu, nullptr);
        EXPECT_TRUE(form->Image_StandartPopupMenu->AutoPopup());
        // The redraw paints a selected reinforcement green (the openings share their colours, which
        // each kind's drawer sets right before it draws).
        if (c.selected == &DesignModel::SelectedReinforcement) {
            EXPECT_EQ(m.ReinforcementColour[c.expected], clGreen);
        }
    }
}

TEST_F(ItemSelection, AClickOnEmptySpaceKeepsTheSelection)
{
    MouseClick(Pixel(60, 60), Qt::LeftButton);
    ASSERT_EQ(m.SelectedRectOpening, 1);
    // The point (250, 200) is clear of the items. With nothing selected such a click selects
    // nothing, and here it does not end a selection either.
    MouseClick(Pixel(250, 200), Qt::LeftButton);
    EXPECT_EQ(m.SelectedRectOpening, 1);
    EXPECT_EQ(m.ItemDragMode, 1);
}

TEST_F(ItemSelection, TheMenuTitleNamesTheItemByItsOrdinal)
{
    struct Case
    {
        int32_t language;
        const char* suffix;
        const char* title;
    };
    // Language 0 puts the digit in front of the suffix and language 1 an ordinal word, "third" for
    // opening 3. The suffix brings its own separator, a point or a space.
    const Case cases[] = {
        {0, ". rechteckige Öffnung", "3. rechteckige Öffnung"},
        {1, " rectangular opening", "third rectangular opening"},
    };
    for (const Case& c : cases) {
        m.Language = c.language;
        m.UiText[2885] = c.suffix;
        // The second turn clicks the opening that is already selected, so the title has to be
        // built anew by that click and not just when the selection changes.
        MouseClick(Pixel(180, 70), Qt::LeftButton);
        EXPECT_EQ(form->NumerAussparung->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(form->Image_StandartPopupMenu, form->PopupMenu3);
    }
}

TEST_F(ItemSelection, DeletingOpeningTwoOfFourFromItsMenuMovesTheOthersDown)
{
    // Opening 3 is the only one with its dimensions off, so the flag can be followed as it moves
    // to slot 2.
    m.AShowDims[3] = 0.0f;
    m.ALShow[4] = 0.0f;  // hidden by a "*" input; shows again after the delete
    // x = 150 is inside opening 2 (140..200) but left of opening 3, which begins at 160, so the
    // overlap does not decide the selection.
    MouseClick(Pixel(150, 50), Qt::LeftButton);
    ASSERT_EQ(m.SelectedRectOpening, 2);
    ChooseFromMenu(Pixel(150, 50), form->Aussparunglschen1);

    EXPECT_EQ(m.RectOpeningCount, 3);
    // Slots 1 to 4 held 40, 140, 160 and 320. With 140 gone, slot 2 takes 160 and slot 3 takes
    // 320.
    const float expectedX[] = {40, 160, 320};
    for (int k = 1; k <= 3; ++k)
        EXPECT_FLOAT_EQ(m.AX[k], expectedX[k - 1]) << "opening " << k;
    EXPECT_FLOAT_EQ(m.AShowDims[2], 0.0f);
    // The flags of single boxes come out equal to the flag of their item and not to what the old
    // slot held: 0 in slot 2, whose dimensions are off, and 1 in slot 3, although slot 4 held 0
    // for the length.
    EXPECT_FLOAT_EQ(m.AXShow[2], 0.0f);
    EXPECT_FLOAT_EQ(m.ALShow[3], 1.0f);
    EXPECT_EQ(m.SelectedRectOpening, 0);
    EXPECT_EQ(m.ItemDragMode, 0);
    EXPECT_TRUE(form->Edit(1)->isEnabled());
    EXPECT_FALSE(form->PopupMenu3->AutoPopup());
    // The boxes of opening 2 show what was opening 3.
    EXPECT_EQ(form->Edit(33)->text(), QStringLiteral("160.00"));
}

TEST_F(ItemSelection, ResizeCommandsSwitchTheDragModeAndTheirMarks)
{
    MouseClick(Pixel(60, 60), Qt::LeftButton);
    // The command sits in a submenu, so that menu is passed along. Drag mode 1 moves the item and
    // is what a selection starts with; this command replaces it by 2.
    ChooseFromMenu(Pixel(60, 60), form->linkeundobereSeite1, form->Aussparungsgrendern1->menu());
    EXPECT_EQ(m.ItemDragMode, 2);
    EXPECT_TRUE(form->linkeundobereSeite1->Checked());
    EXPECT_TRUE(form->linkeundobereSeite1->Default());
    EXPECT_FALSE(form->Aussparungverschieben1->Checked());
    EXPECT_TRUE(form->Funktionendeaktivieren2->isEnabled());

    // Going back to moving has to take both marks, checked and default, off the resize command, or
    // the menu would show two modes at once.
    form->Aussparungverschieben1Click();
    EXPECT_EQ(m.ItemDragMode, 1);
    EXPECT_TRUE(form->Aussparungverschieben1->Checked());
    EXPECT_FALSE(form->linkeundobereSeite1->Checked());
    EXPECT_FALSE(form->linkeundobereSeite1->Default());
}

TEST_F(ItemSelection, EndingTheModeFreesTheEditsAndOnlyItsOwnKind)
{
    MouseClick(Pixel(100, 200), Qt::LeftButton);
    ASSERT_EQ(m.SelectedRoundOpening, 1);
    ChooseFromMenu(Pixel(100, 200), form->Funktionendeaktivieren3);
    EXPECT_EQ(m.SelectedRoundOpening, 0);
    EXPECT_EQ(m.ItemDragMode, 0);
    EXPECT_TRUE(form->Edit(1)->isEnabled());
    // Edit 2 stays disabled after the mode has ended: freeing the edits does not mean that each of
    // them becomes enabled.
    EXPECT_FALSE(form->Edit(2)->isEnabled());
    EXPECT_FALSE(form->Funktionendeaktivieren3->isEnabled());
    EXPECT_FALSE(form->Aussparungverschieben2->Checked());
    // The menu stays attached, but its commands find no item and change nothing.
    const float slot0 = m.ARD[0];
    // With nothing selected the item index is 0, and slot 0 exists. A command that did not check
    // for this would delete or change the template there.
    form->Aussparunglschen2Click();
    form->Maeeinblenden1Click();
    EXPECT_EQ(m.RoundOpeningCount, 1);
    EXPECT_EQ(m.ARD[0], slot0);
    EXPECT_EQ(m.RoundOpeningShowValues, 1);
}

// Slot 0 of the round and polygonal openings holds the dialogs' templates of new openings.
TEST_F(ItemSelection, MenuCommandsWithNothingSelectedLeaveSlotZeroAlone)
{
    // Values chosen to be noticed: 0.5 is neither of the two states of a show flag, so setting the
    // flag on or off would overwrite it.
    m.ARD[0] = 77.0f;
    m.ARXShow[0] = 0.5f;
    m.APX[0] = 12.0f;
    const int editsBefore = form->Edit(71)->text().size();
    // The handlers run directly through member pointers, with no menu in between. The list mixes
    // commands for round and for polygonal openings.
    for (auto command : {&TForm1::Aussparungverschieben2Click, &TForm1::Aussparungkorrigieren2Click,
                         &TForm1::Aussparunglschen2Click, &TForm1::Funktionendeaktivieren3Click,
                         &TForm1::Maeeinblenden1Click, &TForm1::Aussparunglschen3Click,
                         &TForm1::Funktionendeaktivieren4Click, &TForm1::Maeeinblenden2Click})
        (form->*command)();
    EXPECT_FLOAT_EQ(m.ARD[0], 77.0f);
    EXPECT_FLOAT_EQ(m.ARXShow[0], 0.5f);
    EXPECT_FLOAT_EQ(m.APX[0], 12.0f);
    EXPECT_EQ(m.RoundOpeningCount, 1);
    EXPECT_EQ(m.PolygonOpeningCount, 1);
    EXPECT_EQ(m.ItemDragMode, 0);
    EXPECT_TRUE(form->Edit(1)->isEnabled());
    EXPECT_EQ(form->Edit(71)->text().size(), editsBefore);
}

TEST_F(ItemSelection, ShowDimensionsHidesAndShowsTheSelectedItemsEdits)
{
    m.ARYShow[1] = 0.0f;  // hidden before by a "*" input
    MouseClick(Pixel(100, 200), Qt::LeftButton);
    ChooseFromMenu(Pixel(100, 200), form->Maeeinblenden1);
    EXPECT_EQ(m.RoundOpeningShowValues, 0);
    EXPECT_FALSE(form->Maeeinblenden1->Checked());
    EXPECT_FLOAT_EQ(m.ARShowDims[1], 0.0f);
    for (float flag : {m.ARXShow[1], m.ARYShow[1], m.ARDShow[1]})
        EXPECT_FLOAT_EQ(flag, 0.0f);
    // The same command now shows the boxes again. It sets all three flags to 1, also the one that
    // was 0 before the first run, so a box hidden on its own does not stay hidden.
    ChooseFromMenu(Pixel(100, 200), form->Maeeinblenden1);
    EXPECT_EQ(m.RoundOpeningShowValues, 1);
    EXPECT_TRUE(form->Maeeinblenden1->Checked());
    for (float flag : {m.ARXShow[1], m.ARYShow[1], m.ARDShow[1]})
        EXPECT_FLOAT_EQ(flag, 1.0f);
}

TEST_F(ItemSelection, MovingThePointerToABorderOfTheDrawingEndsTheSelection)
{
    MouseClick(Pixel(60, 60), Qt::LeftButton);
    MouseMove(Pixel(250, 200));
    EXPECT_EQ(m.SelectedRectOpening, 1);
    // A raw widget pixel, 5 px from the left edge, and not a point in centimetres. The move before
    // it stayed inside the drawing and kept the selection, so it is the place that ends it and not
    // the moving.
    MouseMove(QPoint(5, 300));
    EXPECT_EQ(m.SelectedRectOpening, 0);
    EXPECT_EQ(m.ItemDragMode, 0);
    EXPECT_TRUE(form->Edit(1)->isEnabled());
}

}  // namespace
