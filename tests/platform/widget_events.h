#pragma once

// Plain user input for widget tests: events sent the way the window system delivers them.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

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
