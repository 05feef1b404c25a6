#pragma once

// Plain user input for widget tests: events sent the way the window system delivers them.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>

namespace widget_events {

inline void Click(QWidget& widget, QPoint at = QPoint(-1, -1))
{
    if (at.x() < 0)
        at = widget.rect().center();
    const QPointF local(at);
    const QPointF global(widget.mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

// Turns the wheel over a point of a window by `notches` (up when positive), one event per notch,
// each to the widget under the point as the window system picks it: the innermost one that does
// not let the mouse through. Widgets that ignore it pass it on to their parents.
inline void Wheel(QWidget& window, QPoint at, int notches)
{
    QWidget* target = window.childAt(at);
    if (!target)
        target = &window;
    const QPointF local(target->mapFrom(&window, at));
    const QPointF global(window.mapToGlobal(at));
    for (int i = 0; i < std::abs(notches); ++i) {
        QWheelEvent wheel(local, global, QPoint(), QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
}

// Sends a key press and release to the widget that has the keyboard focus (as typing does).
inline void Key(int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(now, &release);
    }
}

// Sends the text's key presses and releases straight to `widget`, whether it has the focus or not
// (an edit of a form that is not shown), as typing reaches it.
inline void TypeTo(QWidget& widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(&widget, &release);
    }
}

inline void Enter()
{
    Key(Qt::Key_Return, QStringLiteral("\r"));
}

inline void Type(const QString& text)
{
    for (const QChar c : text)
        Key(c.toUpper().unicode(), QString(c));
}

// Runs `act` once, as soon as what the test waits for is up, for as long as this object lives. A
// fixed delay can run out on a busy machine while the command is still working towards the window
// (a calculation, a save), and a modal window that nobody closes then hangs the test; a delay of
// nothing runs at the first turn of the event loop, which may still be before the window.
class WhenShown
{
public:
    // As soon as `window` is shown.
    WhenShown(QWidget& window, std::function<void()> act)
        : WhenShown([&window] { return window.isVisible(); }, std::move(act))
    {
    }

    // As soon as `shown` holds.
    WhenShown(std::function<bool()> shown, std::function<void()> act)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, shown = std::move(shown), act = std::move(act)] {
            if (!shown())
                return;
            timer_.stop();
            act();
        });
        timer_.start();
    }

    // As soon as a modal dialog opened after this point is up (a dialog on top of one that is
    // already open counts, the open one itself does not); `act` gets the dialog.
    explicit WhenShown(std::function<void(QWidget&)> act)
        : WhenShown(
              [open = QPointer<QWidget>(QApplication::activeModalWidget())] {
                  QWidget* modal = QApplication::activeModalWidget();
                  return modal && modal != open && modal->isVisible();
              },
              [act = std::move(act)] { act(*QApplication::activeModalWidget()); })
    {
    }

    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

private:
    QTimer timer_;
};

// Handles events until `condition` holds, at most `limitMs` milliseconds (a limit for a fault, not
// a time the test counts on); says whether it holds.
inline bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);  // leaves the core to the work waited for
    }
    return true;
}

// Shows a top-level window and makes it the active one, so that focus moves work as for a user.
inline bool ShowActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    for (int i = 0; i < 50 && !window.isActiveWindow(); ++i)
        QApplication::processEvents();
    return window.isActiveWindow();
}

}  // namespace widget_events
