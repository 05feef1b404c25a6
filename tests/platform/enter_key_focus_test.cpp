/*
 * Checks an event filter that turns a plain Enter into a move of the focus to the next control of
 * its window. The fixture builds the window, attaches the filter and focuses the first edit; the
 * tests then send keys, which name no target, and read QApplication::focusWidget() to see where
 * they led. A control that needs Enter for itself switches the filter's key preview off in OnEnter
 * and on again in OnExit. The tests at the end build their own windows, for docking and for a lone
 * edit.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/enter_key_focus.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace widget_events;

// A main window with a docked panel: two edits on the window, a panel with an edit, a disabled
// edit, a hidden edit and a label, and a last edit on the window.
class EnterKey : public ::testing::Test
{
protected:
    // Qt links widgets for tabbing in the order of their construction, so the order of the new
    // calls here decides where Enter goes, not the order in the layouts.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        first = new TEdit(&window, "E_WandDicke");
        second = new TEdit(&window, "E_Wandabstand");
        auto* panel = new TPanel(&window, "Panel_1");
        auto* panelLayout = new QVBoxLayout(panel);
        inPanel = new TEdit(panel, "E_Eckabstand");
        disabled = new TEdit(panel, "E_hx1_Li");
        disabled->setEnabled(false);
        hidden = new TEdit(panel, "E_Bauwerkstandort");
        panelLayout->addWidget(inPanel);
        panelLayout->addWidget(disabled);
        panelLayout->addWidget(hidden);
        panelLayout->addWidget(new QLabel(QStringLiteral("g(z) ="), panel));
        panelLayout->addWidget(new TSpeedButton(panel, "SpB_Eckplatte_Li"));
        last = new TEdit(&window, "E_Bauwerkhoehe");
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(panel),
                           static_cast<QWidget*>(last)})
            layout->addWidget(w);
        filter = new EnterKeyFocusFilter(window);
        // A fatal failure in SetUp makes googletest skip the test body, so no test reads the focus
        // of a window that never became active.
        ASSERT_TRUE(ShowActive(window));
        hidden->hide();
        first->setFocus(Qt::MouseFocusReason);
    }

    QWidget window;
    // Borrowed pointers: the edits are children of the window or of its panel, and the window's
    // destructor deletes them.
    TEdit* first = nullptr;
    TEdit* second = nullptr;
    TEdit* inPanel = nullptr;
    TEdit* disabled = nullptr;
    TEdit* hidden = nullptr;
    TEdit* last = nullptr;
    EnterKeyFocusFilter* filter = nullptr;
};

TEST_F(EnterKey, MovesForwardInTabOrderAcrossPanelsAndWrapsAround)
{
    // Five presses starting at first. The disabled edit, the hidden edit, the label and the speed
    // button all come after inPanel, yet the next stop is last; the final two entries show the way
    // starting over.
    const TEdit* expected[] = {second, inPanel, last, first, second};
    for (const TEdit* edit : expected) {
        Enter();
        EXPECT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    }
}

TEST_F(EnterKey, IsTakenFromTheControlAndOtherKeysPass)
{
    int returnPressed = 0;
    QObject::connect(first, &QLineEdit::returnPressed, [&] { ++returnPressed; });
    Enter();
    EXPECT_EQ(returnPressed, 0);
    first->setFocus();
    Key(Qt::Key_5, QStringLiteral("5"));
    EXPECT_EQ(first->text(), QStringLiteral("5"));
    EXPECT_EQ(QApplication::focusWidget(), first);
    // Enter with Ctrl held is left to the control: the line edit emits returnPressed, so the
    // counter goes from 0 to 1 and the focus stays.
    Key(Qt::Key_Return, QStringLiteral("\r"), Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), first);
    EXPECT_EQ(returnPressed, 1);
}

TEST_F(EnterKey, LeavingANumericEditByEnterCommitsIt)
{
    int commits = 0;
    // The move is an ordinary loss of focus, so work hung on OnExit runs for Enter too, and just
    // once.
    first->OnExit = [&] { ++commits; };
    Enter();
    EXPECT_EQ(commits, 1);
}

TEST_F(EnterKey, PreviewOffLetsTheControlTakeEnter)
{
    // A memo takes Enter as a line break while it has the focus.
    auto* memo = new TMemo(&window, "M_Oberteil_Li");
    window.layout()->addWidget(memo);
    memo->show();
    // Both handlers must be set before setFocus below, which already triggers OnEnter. Without the
    // OnExit half the preview would stay off, and the last Enter would not take the focus from
    // first to second.
    memo->OnEnter = [this] { filter->SetKeyPreview(false); };
    memo->OnExit = [this] { filter->SetKeyPreview(true); };
    memo->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("a"));
    Enter();
    Type(QStringLiteral("b"));
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), memo);
    first->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(filter->KeyPreview());
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(EnterKey, MemoKeyDownHandlerCanHandTheSameEnterToTheWindow)
{
    // A memo holds two lines: Enter in its first line breaks the line, Enter in its second line
    // switches the preview back on in the key-down handler, and the window moves the focus on.
    auto* memo = new TMemo(&window, "M_Oberteil_Li");
    window.layout()->addWidget(memo);
    memo->show();
    memo->OnEnter = [this] { filter->SetKeyPreview(false); };
    memo->OnExit = [this] { filter->SetKeyPreview(true); };
    // At the first Enter the memo holds one line, the preview stays off and the line is broken. At
    // the second it holds "a" and "b", so the count is 2 and the preview comes on while the key is
    // still under way; that same press moves the focus instead of adding a line.
    memo->OnKeyDown = [this, memo](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return && memo->Lines.Count() >= 2)
            filter->SetKeyPreview(true);
    };
    memo->setFocus(Qt::MouseFocusReason);
    Type(QStringLiteral("a"));
    Enter();
    Type(QStringLiteral("b"));
    Enter();
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nb"));
    EXPECT_NE(QApplication::focusWidget(), memo);
    EXPECT_TRUE(filter->KeyPreview());
}

TEST_F(EnterKey, GridCellEditorGetsEnterWhilePreviewIsOff)
{
    auto* grid = new TStringGrid(&window, "Grid1_ZusLastVerstiftung");
    window.layout()->addWidget(grid);
    grid->show();
    grid->SetColCount(3);
    grid->SetRowCount(2);
    grid->OnEnter = [this] { filter->SetKeyPreview(false); };
    grid->OnExit = [this] { filter->SetKeyPreview(true); };
    int enterSeen = 0;
    grid->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return) {
            ++enterSeen;
            // Commits first, while Col() and Row() still name the edited cell; then the current
            // cell goes from column 1 to 2, the last of the three.
            grid->CommitEditor();
            grid->SetCurrentCell(grid->Col() + 1, grid->Row());
        }
    };
    grid->setFocus(Qt::MouseFocusReason);
    grid->SetCurrentCell(1, 1);
    Type(QStringLiteral("7"));
    // Without an open editor the Enter would go to the grid itself and the case of the cell editor
    // would not be covered.
    ASSERT_TRUE(grid->IsEditing());
    Enter();
    QApplication::processEvents();
    EXPECT_EQ(enterSeen, 1);
    EXPECT_EQ(grid->Cell(1, 1), QStringLiteral("7"));
    EXPECT_EQ(grid->Col(), 2);
    // The focus may rest on the grid or on a widget inside it; both mean that Enter did not leave
    // the grid.
    EXPECT_TRUE(grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(EnterKey, WindowStepRunsFirstAndAnErrorInItKeepsTheFocus)
{
    std::vector<QWidget*> focusSeenByStep;
    // Records the focus at the time of the call: seeing first, not second, proves that the step
    // runs before the move.
    filter->beforeFocusMove = [&] { focusSeenByStep.push_back(QApplication::focusWidget()); };
    Enter();
    ASSERT_EQ(focusSeenByStep.size(), 1u);
    EXPECT_EQ(focusSeenByStep[0], first);
    EXPECT_EQ(QApplication::focusWidget(), second);

    // The exception does not come out of Enter(). It ends in one message box, which the answerer
    // deals with and counts, and the move is dropped.
    ScopedMessageBoxAnswerer answerer;
    filter->beforeFocusMove = [] { throw std::runtime_error("Panel"); };
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(answerer.Count(), 1);
}

TEST_F(EnterKey, KeysOfAnotherWindowAreNotTaken)
{
    QWidget dialog;
    auto* a = new QLineEdit(&dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(a);
    // Gives Enter somewhere to go, so an unchanged focus shows that the key was left alone.
    layout->addWidget(new QLineEdit(&dialog));
    int returnPressed = 0;
    QObject::connect(a, &QLineEdit::returnPressed, [&] { ++returnPressed; });
    ASSERT_TRUE(ShowActive(dialog));
    a->setFocus();
    Enter();
    EXPECT_EQ(returnPressed, 1);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

TEST(EnterKeyAlone, DockedFormTakesItsPlaceInTheTabOrder)
{
    // The main window has a left column (where a form gets docked) and a last edit after it.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* top = new TEdit(&window, "E_Top");
    auto* column = new TPanel(&window, "CategoryPanel2");
    auto* columnLayout = new QVBoxLayout(column);
    auto* bottom = new TEdit(&window, "E_FocusAus");
    layout->addWidget(top);
    layout->addWidget(column);
    layout->addWidget(bottom);
    EnterKeyFocusFilter filter(window);

    QWidget form;  // a form whose page is docked into the column
    auto* page = new TPanel(&form, "PageControl1");
    auto* first = new TEdit(page, "E_WandDicke");
    auto* second = new TEdit(page, "E_Wandabstand");
    // Takes the page and its edits out of the form. From here the window owns them, so the form,
    // destroyed first, no longer deletes them.
    page->setParent(column);
    columnLayout->addWidget(page);
    // Has to follow the docking: the page's edits were created after bottom, and only an order
    // taken from the widget tree puts them between top and bottom.
    SetTabOrderFromTree(window);

    ASSERT_TRUE(ShowActive(window));
    top->setFocus();
    const QWidget* expected[] = {first, second, bottom, top};
    for (const QWidget* w : expected) {
        Enter();
        EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
    }
}

TEST(EnterKeyAlone, NothingHappensWithoutAQualifyingControl)
{
    QWidget window;
    auto* only = new TEdit(&window, "E_FocusAus");
    new QLabel(QStringLiteral("Text"), &window);
    EnterKeyFocusFilter filter(window);
    ASSERT_TRUE(ShowActive(window));
    only->setFocus();
    int exits = 0;
    // The next control after a lone edit would be the edit itself; the count of 0 shows that it is
    // not left and entered again.
    only->OnExit = [&] { ++exits; };
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), only);
    EXPECT_EQ(exits, 0);
}
