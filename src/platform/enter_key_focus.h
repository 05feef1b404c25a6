#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

// Key preview of a window for the Enter key: Enter pressed in any control of the window is taken
// away from the control and moves the focus to the next control in the window's tab order
// (forward, tab stops that can take the focus only, across panels and docked forms, wrapping
// around from the last control to the first). Other keys pass unchanged. A control that needs
// Enter itself (a grid cell, a memo's line break) switches the preview off while it has the focus.
class EnterKeyFocusFilter : public QObject
{
    Q_OBJECT
public:
    // The filter becomes a child of the window and watches the keys of all its controls.
    explicit EnterKeyFocusFilter(QWidget& window);
    ~EnterKeyFocusFilter() override;

    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on) { keyPreview_ = on; }

    // The window's own step, run before the focus moves (the main window expands a panel there).
    // An exception from it is shown by the exception box, and the focus then stays.
    std::function<void()> beforeFocusMove;

    // Moves the focus as Enter does; returns false when no control qualifies.
    bool FocusNextControl();

    // Controls with a key-down handler of their own (memo, grid and its cell editor) get the key
    // first: the preview takes the character only after that handler, which may switch the preview
    // on or off for this very key. Such a control marks itself with MarkOwnKeyDownStage and calls
    // PreviewCharacter after its handler; true means the window took the key.
    static void MarkOwnKeyDownStage(QWidget& control);
    static bool PreviewCharacter(QWidget& target, QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool TakeKey(QWidget& target, QKeyEvent& key);

    QPointer<QWidget> window_;
    bool keyPreview_ = true;
};

// Puts the window's tab order (Tab and Enter alike) in the order of its widget tree: depth first,
// each container's children in the order they were added. Qt appends the controls of a form that
// is docked into the window at the end of the tab order; after docking, this puts them where they
// stand in the window.
void SetTabOrderFromTree(QWidget& window);
