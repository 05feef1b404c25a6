#pragma once

// Plain user input for widget tests: events sent the way the window system delivers them.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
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

inline void Enter()
{
    Key(Qt::Key_Return, QStringLiteral("\r"));
}

inline void Type(const QString& text)
{
    for (const QChar c : text)
        Key(c.toUpper().unicode(), QString(c));
}

// Runs `act` once, as soon as `window` is shown, for as long as this object lives. A fixed delay
// can run out on a busy machine while the command is still working towards the window, and a
// modal window that nobody closes then hangs the test.
class WhenShown
{
public:
    WhenShown(QWidget& window, std::function<void()> act)
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this, &window, act = std::move(act)] {
            if (!window.isVisible())
                return;
            timer_.stop();
            act();
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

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
