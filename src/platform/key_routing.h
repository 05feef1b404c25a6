#pragma once

class QKeyEvent;
class QWidget;

// Which keys a window's key handler may act on, and the platform's virtual-key codes that the
// program's key tables are written in.

// The virtual-key code of a key press: letters 65..90, digits 48..57, keypad digits 96..105,
// F1..F12 112..123, Escape 27, arrows 37 (left) 38 (up) 39 (right) 40 (down), Delete 46;
// 0 for a key without a code in the tables.
int VirtualKeyCode(const QKeyEvent& key);

// An edit that only parks the input focus (no user ever types into it): keys that reach it are
// the window's.
void MarkFocusSink(QWidget& edit);
bool IsFocusSink(const QWidget& widget);

// True while `focus` is a control that uses typing keys itself: an edit, a memo, a grid or list,
// a spin box or a combo box (its entry search and arrows), unless it is a focus sink. Letter keys,
// keypad digits, Delete and the arrows pressed there belong to the control, not to the window.
bool FocusTakesTypingKeys(const QWidget* focus);

// Keys that a control can take for itself: letters, digits (main and keypad), Delete and arrows.
bool IsTypingKey(int virtualKey);
