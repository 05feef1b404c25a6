/*
 * Checks the QMessageBox side of ShowMessageBox: how a request becomes a box, which answer a
 * pressed button or a dismissal gives, and what a box raised by a failing exit handler does to the
 * focus. A box from CreateMessageBox can be inspected without being shown. A shown box blocks its
 * caller, so the button press has to be queued with PressWhenShown before the call that opens the
 * box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/widget_events.h"
#include "platform/widget_message_box.h"

using namespace widget_events;

namespace {
// Installs the QMessageBox handler for one test and takes it away again.
class WidgetBoxes
{
public:
    WidgetBoxes() { InstallWidgetMessageBoxHandler(); }
    // Runs even when an ASSERT leaves the test early, so the handler does not stay installed for
    // later tests.
    ~WidgetBoxes() { SetMessageBoxHandler(nullptr); }
};

// Presses a button of the next modal box as soon as it is up.
void PressWhenShown(QMessageBox::StandardButton button, int* boxesSeen = nullptr)
{
    // The timer fires at the next turn of the event loop, which is the box's own loop when the
    // caller opens the box straight away. If no message box is up by then, nothing is pressed or
    // counted. The pointer is copied, so the counter must live until the timer has fired.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (boxesSeen)
            ++*boxesSeen;
        // NoButton stands for a dismissal: reject() closes the box without a click on any button.
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
}
}  // namespace

TEST(WidgetMessageBox, BoxShowsCaptionTextButtonsAndIcon)
{
    struct Case
    {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButtons expectedButtons;
        QMessageBox::Icon expectedIcon;
        QMessageBox::StandardButton expectedDefault;
    };
    // The default is the affirmative button in each case, Ok or Yes, whatever the icon.
    const Case cases[] = {
        {MsgButtons::Ok, MsgIcon::None, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok},
        {MsgButtons::OkCancel, MsgIcon::Information, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information,
         QMessageBox::Ok},
        {MsgButtons::YesNo, MsgIcon::Warning, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning,
         QMessageBox::Yes},
        {MsgButtons::YesNoCancel, MsgIcon::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::Yes},
        {MsgButtons::Ok, MsgIcon::Error, QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok},
    };
    for (const Case& c : cases) {
        // Packs both enum values into one number, so that a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + static_cast<int>(c.icon));
        const MessageBoxRequest request{"Neu starten kann die Anwendung nicht", "Korvesta", c.buttons, c.icon};
        const auto box = CreateMessageBox(request, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Korvesta"));
        EXPECT_EQ(box->text(), QStringLiteral("Neu starten kann die Anwendung nicht"));
        EXPECT_EQ(box->standardButtons(), c.expectedButtons);
        EXPECT_EQ(box->icon(), c.expectedIcon);
        // standardButton turns the button widget back into its enum value for the comparison.
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.expectedDefault);
    }
}

TEST(WidgetMessageBox, ShownBoxAnswersWithTheButtonPressed)
{
    struct Case
    {
        MsgButtons buttons;
        QMessageBox::StandardButton press;  // NoButton: Escape / window close
        MsgAnswer expected;
    };
    // A dismissal answers Cancel where the box has that button, No for YesNo, and Ok when Ok is
    // the only button.
    const Case cases[] = {
        {MsgButtons::Ok, QMessageBox::Ok, MsgAnswer::Ok},
        {MsgButtons::OkCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
        {MsgButtons::YesNo, QMessageBox::No, MsgAnswer::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes, MsgAnswer::Yes},
        {MsgButtons::YesNoCancel, QMessageBox::NoButton, MsgAnswer::Cancel},
        {MsgButtons::YesNo, QMessageBox::NoButton, MsgAnswer::No},
        {MsgButtons::Ok, QMessageBox::NoButton, MsgAnswer::Ok},
    };
    WidgetBoxes boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons) * 100 + static_cast<int>(c.press));
        int shown = 0;
        PressWhenShown(c.press, &shown);
        EXPECT_EQ(ShowMessageBox("Projekt speichern?", "Korvesta", c.buttons, MsgIcon::Question), c.expected);
        // Shows that the answer came from a box that was really up, and that it was asked once.
        EXPECT_EQ(shown, 1);
    }
}

TEST(WidgetMessageBox, EditsErrorBoxDoesNotRunItsExitAgain)
{
    // A real box takes the focus and gives it back when it closes; the failing exit handler of the
    // edit that the user left runs once, and the control the user went to keeps the focus.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit1 = new TEdit(&window, "E_WandDicke");
    auto* edit2 = new TEdit(&window, "E_Wandabstand");
    layout->addWidget(edit1);
    layout->addWidget(edit2);
    WidgetBoxes boxes;
    ASSERT_TRUE(ShowActive(window));
    edit1->setFocus(Qt::MouseFocusReason);
    int exits = 0;
    int shown = 0;
    edit1->OnExit = [&] {
        ++exits;
        // The press must be queued before the throw, because the box for the exception appears
        // only after this handler has been left.
        PressWhenShown(QMessageBox::Ok, &shown);
        throw std::runtime_error("'1-2' ist kein gültiger Gleitkommawert");
    };
    edit2->setFocus(Qt::MouseFocusReason);
    // Leaves time for the box, its button press and a possible second exit caused by the focus
    // coming back; that second exit would raise exits to 2.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // The window system gives the window its activation back when the box has gone.
    ASSERT_TRUE(ShowActive(window));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(QApplication::focusWidget(), edit2);
}
