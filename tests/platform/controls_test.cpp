/*
 * Drives the form controls through focus moves, clicks, keys, wheel steps and setters, and counts
 * the handler runs that follow. The rule behind most tests is when a handler may run: an edit
 * commits through its exit handler when the focus goes to another control, or just before a click
 * handler when typing is still pending. Choices made in code mostly stay silent. Tests that need
 * the focus activate their window first, because a Qt widget gets the focus only in an active
 * window. Errors thrown by handlers end in message boxes, which a scoped answerer records.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace widget_events;

// --- Control properties --------------------------------------------------------------------------

TEST(ControlProperties, EveryControlCarriesNameTagsHintAndClassName)
{
    struct Case
    {
        const char* className;
        // Returns a QObject because the menu item is an action and not a widget; it is the one
        // entry that takes the QAction branch of the tool tip check.
        std::function<QObject*(QWidget*, const QString&)> make;
    };
    const Case cases[] = {
        {"TEdit", [](QWidget* p, const QString& n) { return new TEdit(p, n); }},
        {"TComboBox", [](QWidget* p, const QString& n) { return new TComboBox(p, n); }},
        {"TCheckBox", [](QWidget* p, const QString& n) { return new TCheckBox(p, n); }},
        {"TRadioButton", [](QWidget* p, const QString& n) { return new TRadioButton(p, n); }},
        {"TSpeedButton", [](QWidget* p, const QString& n) { return new TSpeedButton(p, n); }},
        {"TMenuItem", [](QWidget* p, const QString& n) { return new TMenuItem(p, n); }},
        {"TStringGrid", [](QWidget* p, const QString& n) { return new TStringGrid(p, n); }},
        {"TMemo", [](QWidget* p, const QString& n) { return new TMemo(p, n); }},
        {"TLabel", [](QWidget* p, const QString& n) { return new TLabel(p, n); }},
        {"TPanel", [](QWidget* p, const QString& n) { return new TPanel(p, n); }},
        {"TImage", [](QWidget* p, const QString& n) { return new TImage(p, n); }},
        {"TGroupBox", [](QWidget* p, const QString& n) { return new TGroupBox(p, n); }},
        {"TTabSheet", [](QWidget* p, const QString& n) { return new TTabSheet(p, n); }},
        {"TPageControl", [](QWidget* p, const QString& n) { return new TPageControl(p, n); }},
    };
    QWidget form;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        QObject* object = c.make(&form, QStringLiteral("Control_1"));
        ControlProperties* control = AsControl(object);
        // Stops the test here, because every check below goes through this pointer.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->ClassName(), QString::fromLatin1(c.className));
        EXPECT_EQ(object->objectName(), QStringLiteral("Control_1"));
        EXPECT_EQ(control->Name(), QStringLiteral("Control_1"));
        // Untagged until the binding runs.
        EXPECT_EQ(control->ImeName(), QString());
        EXPECT_EQ(control->HelpContext(), 0);
        EXPECT_EQ(control->Tag(), 0);

        control->SetImeName(QStringLiteral("WZon=1"));
        control->SetHelpContext(77);
        control->SetTag(3);
        control->SetHint(QStringLiteral("ReibKoef=0,35"));
        EXPECT_EQ(control->ImeName(), QStringLiteral("WZon=1"));
        EXPECT_EQ(control->HelpContext(), 77);
        EXPECT_EQ(control->Tag(), 3);
        EXPECT_EQ(control->Hint(), QStringLiteral("ReibKoef=0,35"));
        // Widgets and actions each have their own toolTip() without a common base, so the kind of
        // object picks the cast. The check makes sure that a hint reaches Qt's tool tip and is not
        // merely stored.
        const QString toolTip = object->isWidgetType() ? static_cast<QWidget*>(object)->toolTip()
                                                       : static_cast<QAction*>(object)->toolTip();
        EXPECT_EQ(toolTip, QStringLiteral("ReibKoef=0,35"));
    }
    // A plain QWidget has no control properties, so the lookup must give null instead of a pointer
    // to something else.
    EXPECT_EQ(AsControl(&form), nullptr);
}

TEST(ControlProperties, EnabledAndVisibleAreTheControlsOwnFlags)
{
    QWidget form;  // never shown
    auto* panel = new TPanel(&form, "Panel_1");
    auto* edit = new TEdit(panel, "E_Eckabstand");
    auto* item = new TMenuItem(&form, "Standardeinstellungen1");
    // As the form is never shown, isVisible() is false for every widget on it. The flag must still
    // be true: it tells whether the control itself was hidden, not whether it can be seen.
    EXPECT_TRUE(edit->VisibleFlag());
    EXPECT_TRUE(edit->EnabledFlag());

    panel->setEnabled(false);
    panel->hide();
    // Qt's isEnabled() takes the parents into account and turns false with the panel, while the
    // edit's own flag stays true. Code that saves or restores a control's state needs the flag, or
    // a disabled panel would spread to all its children.
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(edit->EnabledFlag());
    EXPECT_TRUE(edit->VisibleFlag());
    EXPECT_FALSE(panel->EnabledFlag());
    EXPECT_FALSE(panel->VisibleFlag());

    edit->setEnabled(false);
    edit->hide();
    // Turning the parent on again does not bring back a child that was disabled and hidden by
    // itself, so both flags of the edit remain false.
    panel->setEnabled(true);
    panel->show();
    EXPECT_FALSE(edit->EnabledFlag());
    EXPECT_FALSE(edit->VisibleFlag());
    edit->setVisible(true);
    EXPECT_TRUE(edit->VisibleFlag());

    item->setVisible(false);
    item->setEnabled(false);
    EXPECT_FALSE(item->VisibleFlag());
    EXPECT_FALSE(item->EnabledFlag());
}

// --- TEdit ---------------------------------------------------------------------------------------

// A window with three edits in a row and a count of the exits of the first one.
class EditExit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        edit1 = new TEdit(&window, "Edit1");
        edit2 = new TEdit(&window, "Edit2");
        edit3 = new TEdit(&window, "Edit3");
        layout->addWidget(edit1);
        layout->addWidget(edit2);
        layout->addWidget(edit3);
        edit1->OnExit = [this] { ++exits; };
        // A fatal failure in SetUp keeps the test body from running, so no test counts exits in a
        // window that never became active. Every test starts with the focus in edit1 and no exit
        // counted.
        ASSERT_TRUE(ShowActive(window));
        edit1->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(edit1->hasFocus());
    }

    QWidget window;
    // The window is the parent of the edits and deletes them with itself.
    TEdit* edit1 = nullptr;
    TEdit* edit2 = nullptr;
    TEdit* edit3 = nullptr;
    int exits = 0;
};

TEST_F(EditExit, CommitsWhenFocusMovesToAnotherControl)
{
    edit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 1);
    edit3->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);  // only when leaving the edit itself
    // Entering the edit counts nothing; only the leaving in the next line raises the count from 1
    // to 2. The mouse reason above and the other reason here both count, as the focus goes to
    // another control of the window.
    edit1->setFocus(Qt::TabFocusReason);
    edit3->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(exits, 2);
}

TEST_F(EditExit, DoesNotCommitWhenWindowIsDeactivated)
{
    QWidget other;
    auto* otherEdit = new TEdit(&other, "Other");
    // Activating another window also takes the focus away from edit1, and Qt reports that as a
    // focus loss. It must not count as an exit, since the user may come back and go on typing.
    ASSERT_TRUE(ShowActive(other));
    otherEdit->setFocus();
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_EQ(exits, 0);

    // Coming back returns the focus to the edit without an exit; leaving it then commits.
    ASSERT_TRUE(ShowActive(window));
    EXPECT_TRUE(edit1->hasFocus());
    EXPECT_EQ(exits, 0);
    edit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 1);
}

TEST_F(EditExit, DoesNotCommitWhenPopupMenuOpens)
{
    QMenu menu(&window);
    menu.addAction(QStringLiteral("Standard-Einstellungen laden"));
    // popup() returns at once, unlike exec(), so the test can go on and close the menu itself. The
    // events are processed both after opening and after closing, so that the focus changes of each
    // step have arrived before the count is checked.
    menu.popup(window.mapToGlobal(QPoint(5, 5)));
    QApplication::processEvents();
    menu.close();
    QApplication::processEvents();
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(edit1->hasFocus());
}

TEST_F(EditExit, DoesNotCommitWhenFocusIsClearedWithoutDestination)
{
    // Here the focus goes nowhere, so there is no control that the user moved on to and nothing to
    // commit for.
    edit1->clearFocus();
    EXPECT_EQ(exits, 0);
}

TEST_F(EditExit, NeverReentersWhileItsOwnErrorBoxIsOpen)
{
    // While the box is up, the window system moves the focus around (the box takes it, gives it
    // back, the user clicks); none of that may run the failing handler a second time.
    ScopedMessageBoxAnswerer answerer;
    // Runs while the box is open. The focus goes edit1, edit3, edit1, edit2 and so leaves edit1
    // two more times, yet the count must stay at 1.
    answerer.SetWhileOpen([this](const MessageBoxRequest&) {
        edit1->setFocus(Qt::OtherFocusReason);
        edit3->setFocus(Qt::MouseFocusReason);
        edit1->setFocus(Qt::OtherFocusReason);
        edit2->setFocus(Qt::MouseFocusReason);
    });
    edit1->OnExit = [this] {
        ++exits;
        EXPECT_TRUE(edit1->InExitHandler());
        // The edit catches what its handler throws and shows the exception's text in the box.
        throw std::runtime_error("'1,2,3' ist kein gültiger Gleitkommawert");
    };
    edit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.Last().text, "'1,2,3' ist kein gültiger Gleitkommawert");
    // The handler ended by an exception, so the mark that it is running must be taken back on that
    // path too, or the edit would count as busy for good.
    EXPECT_FALSE(edit1->InExitHandler());

    // Once the box is closed the edit works as before.
    edit1->setFocus(Qt::MouseFocusReason);
    edit2->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(exits, 2);
}

TEST_F(EditExit, ClickOnSpeedButtonLeavesTheFocusInTheEdit)
{
    auto* button = new TSpeedButton(&window, "SpBtn_Calc");
    window.layout()->addWidget(button);
    button->show();
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    Click(*button);
    EXPECT_EQ(clicks, 1);
    // A speed button does not take the focus, so clicking it is no exit. Typed input would
    // therefore not reach the model before the click handler, which is why a click commits pending
    // typing itself. Nothing was typed here, so the count stays 0.
    EXPECT_TRUE(edit1->hasFocus());
    EXPECT_EQ(exits, 0);
}

// A number edit that commits into a model value, a Calculate button, a button of a group and a
// menu item; each click records the model value its handler saw.
class ClickCommitsTypedInput : public EditExit
{
protected:
    void SetUp() override
    {
        // Must come first: it makes the window, its layout and edit1, which the lines below use.
        // The exit handler set further down replaces the base's counter and therefore counts the
        // exits itself.
        EditExit::SetUp();
        calc = new TSpeedButton(&window, "SpBtn_Calc");
        grouped = new TSpeedButton(&window, "SpB_Eckplatte_Li");
        window.layout()->addWidget(calc);
        window.layout()->addWidget(grouped);
        grouped->SetGroupIndex(1);
        // With this, a single button in a group changes between down and up on every click, so a
        // click that went through can be told from one that was stopped. The auto-check of the
        // menu item below serves the same end.
        grouped->SetAllowAllUp(true);
        menuItem = new TMenuItem(&window, "Berechnen1");
        menuItem->SetAutoCheck(true);
        calc->show();
        grouped->show();
        edit1->setText(QStringLiteral("25,00"));
        // The conversion of the program's number edits: a bad number is reported in an error box,
        // the model keeps its value and the edit keeps the typing.
        edit1->OnExit = [this] {
            ++exits;
            bool ok = false;
            const double value = QString(edit1->Text()).replace(u',', u'.').toDouble(&ok);
            if (!ok) {
                ShowMessageBox("'" + edit1->Text().toStdString() + "' ist kein gültiger Gleitkommawert", "Fehler",
                               MsgButtons::Ok, MsgIcon::Error);
                // The refusal ends with a normal return and not with an exception. A click must be
                // stopped all the same, as the tests of refused input check.
                return;
            }
            model = value;
        };
        // Records the model at the moment the handler runs, so the list shows whether the commit
        // came before the handler or after it.
        for (auto* button : {calc, grouped})
            button->OnClick = [this] { seen.push_back(model); };
        menuItem->OnClick = [this] { seen.push_back(model); };
    }

    void Retype(const QString& text)
    {
        // With the whole text selected, the typed keys replace it instead of being inserted. The
        // text goes in as key input and not through a setter, because only typing makes a commit
        // pending. The keys go to the focused control, so edit1 must have the focus.
        edit1->selectAll();
        Type(text);
    }

    struct Trigger
    {
        const char* name;
        // Takes the fixture as an argument because the table is static and is shared by all tests,
        // while each test gets a fixture object of its own. A captured pointer would outlive its
        // fixture.
        std::function<void(ClickCommitsTypedInput&)> act;
    };
    static const std::vector<Trigger>& Triggers()
    {
        static const std::vector<Trigger> triggers = {
            {"mouse click on speed button", [](ClickCommitsTypedInput& t) { Click(*t.calc); }},
            {"click() in code", [](ClickCommitsTypedInput& t) { t.calc->click(); }},
            {"speed button of a group", [](ClickCommitsTypedInput& t) { Click(*t.grouped); }},
            {"menu item or its shortcut", [](ClickCommitsTypedInput& t) { t.menuItem->trigger(); }},
        };
        return triggers;
    }

    TSpeedButton* calc = nullptr;
    TSpeedButton* grouped = nullptr;
    TMenuItem* menuItem = nullptr;
    double model = 25.0;
    std::vector<double> seen;
};

TEST_F(ClickCommitsTypedInput, TypedValueIsCommittedOnceBeforeTheHandlerAndFocusStays)
{
    for (const Trigger& trigger : Triggers()) {
        SCOPED_TRACE(trigger.name);
        // One fixture serves all the triggers, so the counters start afresh for each. The model is
        // not reset: after the first round it still holds 8.0.
        exits = 0;
        seen.clear();
        Retype(QStringLiteral("12,5"));
        EXPECT_EQ(exits, 0);  // typing alone commits nothing
        // The commit must come first. It sets the model to 12.5, and the handler then records
        // 12.5. In the other order the handler would see the old value, 25.0 in the first round
        // and 8.0 in the later ones.
        trigger.act(*this);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(seen, std::vector<double>{12.5});
        EXPECT_TRUE(edit1->hasFocus());

        // Nothing typed since: no second commit, so a value the handler put into the model stays.
        model = 30.0;
        trigger.act(*this);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(seen, (std::vector<double>{12.5, 30.0}));

        // New typing commits again.
        Retype(QStringLiteral("8"));
        trigger.act(*this);
        EXPECT_EQ(exits, 2);
        EXPECT_EQ(seen.back(), 8.0);
    }
}

TEST_F(ClickCommitsTypedInput, OnlyTheUsersTypingMakesACommitPending)
{
    // Text written in code comes from the model.
    edit1->SetText(QStringLiteral("40"));
    calc->click();
    // The edit shows 40 while the model still holds 25.0. The handler ran with that value, which
    // is the first entry of the list checked below.
    EXPECT_EQ(exits, 0);

    // A real focus move has committed already.
    Retype(QStringLiteral("14"));
    edit2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 1);
    edit1->setFocus(Qt::TabFocusReason);
    calc->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(seen, (std::vector<double>{25.0, 14.0}));

    // Typing into another edit of the window does not commit this one.
    edit2->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(exits, 2);  // the real exit still runs on every focus move
    Type(QStringLiteral("3"));
    calc->click();
    EXPECT_EQ(exits, 2);
}

TEST_F(ClickCommitsTypedInput, RefusedInputStopsTheHandlerUntilCorrected)
{
    for (const Trigger& trigger : Triggers()) {
        SCOPED_TRACE(trigger.name);
        ScopedMessageBoxAnswerer answerer;
        exits = 0;
        seen.clear();
        // Each round ends with a click that goes through and may turn the button or the item over.
        // In the last round the group button is already down, so the state is compared with the
        // one before the click and not with a fixed value.
        const bool groupWasDown = grouped->Down();
        const bool itemWasChecked = menuItem->Checked();
        Retype(QStringLiteral("1,2,3"));
        trigger.act(*this);
        EXPECT_EQ(exits, 1);
        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.Last().text, "'1,2,3' ist kein gültiger Gleitkommawert");
        EXPECT_TRUE(seen.empty());
        // A stopped click must leave no trace. A button or menu item that changed although its
        // handler did not run would show a state the program never took on.
        EXPECT_EQ(grouped->Down(), groupWasDown);
        EXPECT_EQ(menuItem->Checked(), itemWasChecked);
        EXPECT_TRUE(edit1->hasFocus());

        // The edit still shows the refused text: every click says so again.
        trigger.act(*this);
        EXPECT_EQ(exits, 2);
        EXPECT_EQ(answerer.Count(), 2);
        EXPECT_TRUE(seen.empty());

        Retype(QStringLiteral("9"));
        trigger.act(*this);
        // The corrected text commits as the third exit and brings no further box, so the count of
        // boxes stays at 2 and the handler sees 9.0.
        EXPECT_EQ(exits, 3);
        EXPECT_EQ(answerer.Count(), 2);
        EXPECT_EQ(seen, std::vector<double>{9.0});
    }
}

TEST_F(ClickCommitsTypedInput, FailingExitHandlerStopsTheHandler)
{
    ScopedMessageBoxAnswerer answerer;
    edit1->OnExit = [this] {
        ++exits;
        throw std::runtime_error("kaputt");
    };
    Retype(QStringLiteral("5"));
    calc->click();
    EXPECT_EQ(exits, 1);
    ASSERT_EQ(answerer.Count(), 1);
    // A thrown error is shown under this caption, whereas a handler that reports a bad number
    // itself chooses its own, here "Fehler".
    EXPECT_EQ(answerer.Last().caption, "Korvesta");
    EXPECT_TRUE(seen.empty());
}

TEST_F(ClickCommitsTypedInput, ClickFromInsideTheExitHandlerDoesNotReenterIt)
{
    edit1->OnExit = [this] {
        ++exits;
        model = 5.0;
        calc->click();  // a handler that presses a button in code
    };
    Retype(QStringLiteral("5"));
    calc->click();
    EXPECT_EQ(exits, 1);
    // The inner click finds the exit handler running, commits nothing and records 5.0 at once.
    // When the handler returns, the outer click records 5.0 as well: two entries for one exit.
    EXPECT_EQ(seen, (std::vector<double>{5.0, 5.0}));
}

TEST_F(EditExit, ClickSelectsWholeText)
{
    struct Case
    {
        const char* name;
        bool selectAllOnClick;
        bool handlerSelects;
        bool expectAllSelected;
    };
    const Case cases[] = {
        {"plain edit keeps the click's cursor", false, false, false},
        {"numeric edit selects on click", true, false, true},
        {"click handler selects", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edit2->setText(QStringLiteral("25,00"));
        // Each round starts without a selection, so what is selected afterwards comes from the
        // click.
        edit2->deselect();
        edit2->SetSelectAllOnClick(c.selectAllOnClick);
        int clicks = 0;
        edit2->OnClick = [&] {
            ++clicks;
            if (c.handlerSelects) {
                edit2->setFocus();
                // The handler's selection must outlast the click: if the edit placed its cursor
                // after running the handler, the selection would be lost again.
                edit2->SelectAll();
            }
        };
        Click(*edit2);
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(edit2->selectedText(), c.expectAllSelected ? QStringLiteral("25,00") : QString());
    }
}

// --- TCheckBox, TRadioButton ---------------------------------------------------------------------

TEST(CheckBox, ClickHandlerRunsOnUserClickAndOnExplicitSetterWhenStateChanges)
{
    struct Case
    {
        const char* name;
        bool initial;
        std::function<void(TCheckBox&)> act;
        int expectedRuns;
        bool expectedChecked;
    };
    const Case cases[] = {
        {"setter checks", false, [](TCheckBox& b) { b.SetCheckedAndClick(true); }, 1, true},
        {"setter unchecks", true, [](TCheckBox& b) { b.SetCheckedAndClick(false); }, 1, false},
        {"setter without change", true, [](TCheckBox& b) { b.SetCheckedAndClick(true); }, 0, true},
        {"silent setter", false, [](TCheckBox& b) { b.setChecked(true); }, 0, true},
        {"user click", false, [](TCheckBox& b) { Click(b, QPoint(8, 10)); }, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckBox box(nullptr, "ChB_Eckplatte");
        box.setText(QStringLiteral("Eckplatte [cm]"));
        // The box is never shown or laid out, so it gets its size by hand; the user click at (8,
        // 10) then falls inside it.
        box.resize(120, 20);
        // Done before the handler is set, so bringing the box into its first state is not counted
        // as a run.
        box.setChecked(c.initial);
        int runs = 0;
        // Starts as the opposite of the expected state, so a handler that saw the old state fails
        // the check below.
        bool seen = !c.expectedChecked;
        box.OnClick = [&] {
            ++runs;
            seen = box.Checked();  // the handler sees the new state
        };
        c.act(box);
        EXPECT_EQ(runs, c.expectedRuns);
        EXPECT_EQ(box.Checked(), c.expectedChecked);
        if (c.expectedRuns > 0) {
            EXPECT_EQ(seen, c.expectedChecked);
        }
    }
}

TEST(CheckBox, HandlerThatRefusesTheStateSettlesWithoutLooping)
{
    // The corner-plate box cannot be checked in polygon mode: its handler unchecks it again.
    TCheckBox box(nullptr, "ChB_Eckplatte");
    int runs = 0;
    box.OnClick = [&] {
        ++runs;
        // The first call checks the box and runs the handler, run 1. This call unchecks it and
        // runs the handler again, run 2. Its call then changes nothing and runs no handler, which
        // ends the chain.
        box.SetCheckedAndClick(false);
    };
    box.SetCheckedAndClick(true);
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(runs, 2);
}

TEST(RadioButton, ClickHandlerRunsOnlyWhenButtonBecomesChecked)
{
    QWidget form;
    auto* project = new TRadioButton(&form, "RB_Projektweise");
    auto* position = new TRadioButton(&form, "RB_Positionsweise");
    int projectRuns = 0;
    int positionRuns = 0;
    project->OnClick = [&] { ++projectRuns; };
    position->OnClick = [&] { ++positionRuns; };
    project->SetCheckedAndClick(true);
    position->SetCheckedAndClick(true);
    EXPECT_FALSE(project->Checked());  // auto-exclusive siblings
    // The first button was unchecked by its sibling, which is no click on it, so its count stays
    // at 1.
    EXPECT_EQ(projectRuns, 1);
    EXPECT_EQ(positionRuns, 1);
    position->SetCheckedAndClick(true);
    EXPECT_EQ(positionRuns, 1);

    // The user's click: on the checked button nothing, on the other one its handler.
    position->click();
    EXPECT_EQ(positionRuns, 1);
    project->click();
    EXPECT_TRUE(project->Checked());
    EXPECT_EQ(projectRuns, 2);
}

// --- TComboBox -----------------------------------------------------------------------------------

TEST(ComboBox, FillingAndSelectingInCodeRunsNoChangeHandler)
{
    TComboBox box(nullptr, "CB_Betongute");
    int changes = 0;
    box.OnChange = [&] { ++changes; };
    for (const char* text : {"C12/15", "C16/20", "C20/25", "C25/30", "C30/37"})
        box.Items.Add(QString::fromLatin1(text));
    // A plain QComboBox selects entry 0 as soon as the first one is added to an empty box. Here
    // the index must stay -1, so that a box without a choice can be told from one with its first
    // entry chosen.
    EXPECT_EQ(box.ItemIndex(), -1);  // filling selects nothing
    EXPECT_EQ(box.Text(), QString());
    box.SetItemIndex(4);
    EXPECT_EQ(box.Text(), QStringLiteral("C30/37"));
    box.Items.Clear();
    box.Items.Add(QStringLiteral("mind. Q188A"));
    box.SetItemIndex(0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.Items.Count(), 1);
    EXPECT_EQ(box.Items[0], QStringLiteral("mind. Q188A"));
}

TEST(ComboBox, UserChoiceRunsChangeHandlerWithTheNewIndex)
{
    QWidget window;
    auto* box = new TComboBox(&window, "CB_Windzone");
    box->Items.Add(QStringLiteral(" Windzone 1"));
    box->Items.Add(QStringLiteral(" Windzone 2"));
    box->SetItemIndex(0);
    std::vector<int> seen;
    // Reads the index inside the handler, so the test also shows that the box already has its new
    // entry when the handler runs.
    box->OnChange = [&] { seen.push_back(box->ItemIndex()); };
    ASSERT_TRUE(ShowActive(window));
    box->setFocus();
    Key(Qt::Key_Down);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], 1);
    EXPECT_EQ(box->Text(), QStringLiteral(" Windzone 2"));
}

// A user who opens the list and takes the entry shown keeps the value: nothing has changed, so no
// handler runs (and a calculated position stays calculated). Another entry runs it.
TEST(ComboBox, ChoosingTheEntryShownAgainRunsNoHandler)
{
    QWidget window;
    auto* box = new TComboBox(&window, "CB_Betongute");
    for (const char* text : {"C20/25", "C25/30", "C30/37"})
        box->Items.Add(QString::fromLatin1(text));
    box->SetItemIndex(1);
    int changes = 0;
    int selects = 0;
    box->OnChange = [&] { ++changes; };
    ASSERT_TRUE(ShowActive(window));
    // The list opens on the entry shown; the arrow keys move in it and Enter takes the entry.
    const auto chooseEntry = [box, &window](int index) {
        box->setFocus();
        static_cast<QComboBox*>(box)->showPopup();
        QAbstractItemView* list = box->view();
        // This only moves the mark in the open list. The box takes the entry when the list gets
        // the Return key, which is sent straight to it because the list is what handles keys while
        // it is open.
        list->setCurrentIndex(list->model()->index(index, 0));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(list, &press);
        QApplication::processEvents();
        // The closed list gives the activation back to the window.
        ASSERT_TRUE(ShowActive(window));
    };
    chooseEntry(1);
    EXPECT_FALSE(box->view()->isVisible());
    EXPECT_EQ(box->ItemIndex(), 1);
    // Qt reports an activated entry even when it is the one already chosen, so the control must
    // tell a repeat from a change itself. Taking entry 1 again runs nothing; going from 1 to 2
    // runs the handler once.
    EXPECT_EQ(changes, 0);
    chooseEntry(2);
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);

    box->OnSelect = [&] { ++selects; };
    chooseEntry(2);
    EXPECT_EQ(selects, 0);
    box->setFocus();
    Key(Qt::Key_Up);
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(selects, 1);
    // The key went from entry 2 to 1 and ran the select handler alone. The change handler is still
    // set, but its count stays at 1.
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, WheelChangesTheChoiceOnlyWhileTheBoxHasTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new TEdit(&window, "E_WandDicke");
    auto* box = new TComboBox(&window, "CB_Betondeckung");
    layout->addWidget(other);
    layout->addWidget(box);
    for (const char* text : {"2,0", "2,5", "3,0", "3,5"})
        box->Items.Add(QString::fromLatin1(text));
    // Starts on the last entry, since a wheel step upwards goes to the entry before and needs room
    // there: 3 becomes 2.
    box->SetItemIndex(3);
    int changes = 0;
    box->OnChange = [&] { ++changes; };
    ASSERT_TRUE(ShowActive(window));
    other->setFocus();

    const auto wheel = [box] {
        const QPointF at(box->rect().center());
        // An angle of 120 is one notch of a usual mouse wheel, turned away from the user.
        QWheelEvent event(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };
    wheel();
    // The event reaches the box in both cases; the focus alone decides. Otherwise scrolling over a
    // form would change values unnoticed.
    EXPECT_EQ(box->ItemIndex(), 3);
    EXPECT_EQ(changes, 0);

    box->setFocus();
    wheel();
    EXPECT_EQ(box->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(ComboBox, SelectHandlerTakesThePlaceOfChangeHandler)
{
    TComboBox box(nullptr, "CB_Windlasten");
    box.Items.Add(QStringLiteral(" lt. DIN EN 1991-1-4"));
    box.Items.Add(QStringLiteral(" benutzerdefiniert"));
    int changes = 0;
    int selects = 0;
    box.OnChange = [&] { ++changes; };
    box.OnSelect = [&] { ++selects; };
    // Emitting Qt's signal by hand stands for a user's choice and needs no window or open list.
    emit box.activated(1);
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(changes, 0);
}

TEST(ComboBox, ErrorInChangeHandlerIsShownOnceAndProgramGoesOn)
{
    ScopedMessageBoxAnswerer answerer;
    TComboBox box(nullptr, "CB_Reibung");
    box.Items.Add(QStringLiteral("ohne Eigengewichteinwirkung"));
    box.Items.Add(QStringLiteral("Beton - Stahl µ = 0,35"));
    int runs = 0;
    box.OnChange = [&] {
        ++runs;
        throw std::runtime_error("kaputt");
    };
    emit box.activated(1);
    emit box.activated(0);
    EXPECT_EQ(runs, 2);
    // Both choices ran the handler and each error gave one box. The exception has to be caught in
    // the control, because Qt does not support exceptions that pass through its signals.
    ASSERT_EQ(answerer.Count(), 2);
    EXPECT_EQ(answerer.Last().caption, "Korvesta");
    EXPECT_EQ(answerer.Last().text, "kaputt");
}

// --- TSpeedButton --------------------------------------------------------------------------------

TEST(SpeedButton, GroupKeepsAtMostOneButtonDown)
{
    QWidget bar;
    auto* left = new TSpeedButton(&bar, "SpB_Eckplatte_Li");
    auto* right = new TSpeedButton(&bar, "SpB_Eckplatte_Re");
    auto* plain = new TSpeedButton(&bar, "SpBtn_Calc");
    left->SetGroupIndex(1);
    right->SetGroupIndex(1);
    left->SetDown(true);
    int clicks = 0;
    right->OnClick = [&] { ++clicks; };
    left->OnClick = [&] { ++clicks; };

    right->click();
    EXPECT_TRUE(right->Down());
    EXPECT_FALSE(left->Down());
    EXPECT_EQ(clicks, 1);

    // Without AllowAllUp the down button stays down when clicked again; the click still counts.
    right->click();
    EXPECT_TRUE(right->Down());
    EXPECT_EQ(clicks, 2);
    right->SetDown(false);
    // Releasing the button in code follows the same rule as a click: without AllowAllUp the group
    // keeps its button down.
    EXPECT_TRUE(right->Down());

    right->SetAllowAllUp(true);
    right->click();
    EXPECT_FALSE(right->Down());

    // In code, no handler runs.
    left->SetDown(true);
    // The three counted clicks are those on the right button: one that pressed it, one that left
    // it down and one that released it.
    EXPECT_EQ(clicks, 3);

    // A button without a group never stays down.
    int plainClicks = 0;
    plain->OnClick = [&] { ++plainClicks; };
    plain->click();
    // Pressing it in code is ignored as well, since only a button of a group can stay down.
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
    EXPECT_EQ(plainClicks, 1);
}

// --- TMenuItem -----------------------------------------------------------------------------------

TEST(MenuItem, ClickRunsHandlerAndLeavesCheckMarkToTheHandler)
{
    TMenuItem item(nullptr, "QuickInfo1");
    item.SetChecked(true);
    int clicks = 0;
    item.OnClick = [&] { ++clicks; };
    item.trigger();
    EXPECT_EQ(clicks, 1);
    // Without auto-check a click leaves the mark as it was. With it, the trigger further down
    // turns the mark from off to on and still runs the handler once, so the count goes from 1 to
    // 2.
    EXPECT_TRUE(item.Checked());
    item.SetChecked(false);
    EXPECT_EQ(clicks, 1);

    item.SetAutoCheck(true);
    item.trigger();
    EXPECT_TRUE(item.Checked());
    EXPECT_EQ(clicks, 2);
}

// A standard glyph draws what the style's own icon draws, at every size a button asks for, and a
// button carrying it paints it.
TEST(StandardGlyph, DrawsTheStylesIcon)
{
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton, QStyle::SP_TrashIcon, QStyle::SP_FileIcon}) {
        SCOPED_TRACE(int(which));
        const QIcon glyph = StandardGlyph(which);
        const QIcon own = QApplication::style()->standardIcon(which);
        // Checked first, because two empty icons would give equal images and pass the comparisons
        // below.
        EXPECT_FALSE(glyph.isNull());
        for (const int size : {16, 24, 32}) {
            EXPECT_EQ(glyph.actualSize(QSize(size, size)), own.actualSize(QSize(size, size)));
            EXPECT_EQ(glyph.pixmap(size).toImage(), own.pixmap(size).toImage());
        }
    }
    QPushButton plain(QStringLiteral("OK"));
    QPushButton withGlyph(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    QPushButton withOwn(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("OK"));
    // All three get the same size, so the grabbed pictures can differ only through the icon.
    for (QPushButton* button : {&plain, &withGlyph, &withOwn})
        button->resize(90, 28);
    EXPECT_EQ(withGlyph.grab().toImage(), withOwn.grab().toImage());
    // Without this check the comparison above would also pass if neither button painted its icon.
    EXPECT_NE(withGlyph.grab().toImage(), plain.grab().toImage());
}
