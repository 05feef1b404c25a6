/*
 * Translates Qt key presses into the virtual-key numbers of the key tables and decides whether the
 * focused widget keeps typing keys for itself. The focus sink mark is stored on the widget as a
 * dynamic property, which the focus check reads back.
 */
#include "platform/key_routing.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace {
constexpr const char* kFocusSink = "rdtqFocusSink";
}

int VirtualKeyCode(const QKeyEvent& key)
{
    const int code = key.key();
    const bool keypad = key.modifiers() & Qt::KeypadModifier;
    // The keypad modifier separates the two rows: 5 on the main row gives 53, on the keypad 96 + 5
    // = 101.
    if (code >= Qt::Key_0 && code <= Qt::Key_9)
        return keypad ? 96 + (code - Qt::Key_0) : code;
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return code;  // the same codes as the capitals
    if (code >= Qt::Key_F1 && code <= Qt::Key_F12)
        return 112 + (code - Qt::Key_F1);
    switch (code) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

void MarkFocusSink(QWidget& edit)
{
    edit.setProperty(kFocusSink, true);
}

bool IsFocusSink(const QWidget& widget)
{
    // A widget that was never marked has no such property, and the invalid variant reads as false.
    return widget.property(kFocusSink).toBool();
}

bool FocusTakesTypingKeys(const QWidget* focus)
{
    if (!focus || IsFocusSink(*focus))
        return false;
    // A grid's cell editor or a combo box's line edit sits inside its control; either way the
    // keys are the control's.
    for (const QWidget* widget = focus; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        // The nearest enclosing control of these types decides, so a sink mark on it also covers
        // focus on a child inside it. The window itself is not tested.
        if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
            qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
            qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget))
            return !IsFocusSink(*widget);
    }
    return false;
}

bool IsTypingKey(int virtualKey)
{
    // Takes virtual-key codes, not Qt ones. Escape (27), F1 to F12 (112 to 123) and 0 fall outside
    // the ranges.
    return (virtualKey >= 48 && virtualKey <= 57) || (virtualKey >= 65 && virtualKey <= 90) ||
           (virtualKey >= 96 && virtualKey <= 105) || virtualKey == 46 || (virtualKey >= 37 && virtualKey <= 40);
}
