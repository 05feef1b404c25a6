#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Enter and exit events of a control as the program needs them: the exit handler runs when the
// focus really moves from the control (or anything inside it, such as a grid's cell editor) to
// another control of the same window. It does not run when the window loses the activation (another
// window, a message box or a dialog comes up) or when a pop-up opens, since the user has not left
// the control then. While the exit handler runs, further focus changes do not run it again, so an
// error box that the handler shows cannot make it re-enter itself.
//
// Speed buttons and menu items never take the focus, so clicking one does not leave the control
// either; they call CommitPendingExit first, so that their handler works on what the user has typed
// rather than on the value the model held before.
class FocusWatcher : public QObject
{
    Q_OBJECT
public:
    // The watcher becomes a child of the control and lives as long as it does.
    explicit FocusWatcher(QWidget& control);

    std::function<void()> onEnter;
    std::function<void()> onExit;

    // True while the exit handler runs.
    bool InExitHandler() const { return inExit_; }

    // The control calls this when the user changes its content: from then on its exit handler is
    // pending until a run of it succeeds.
    void MarkEdited() { pending_ = true; }
    bool ExitPending() const { return pending_; }

    // Runs the pending exit handler of the control that has the focus in `window` (nothing for
    // none) without moving the focus, under the same guard as a real focus move. Returns false when
    // the handler failed (it threw, or it showed an error box): the caller then stops, since the user
    // must correct the input first. Returns true when nothing was pending or the handler runs already.
    //
    // Only a control the user changed since its exit handler last succeeded commits here, so a
    // second click without new typing commits nothing again: a value that a button's handler has
    // put into the model is not overwritten by the older text of the edit. A failed commit stays
    // pending, so each further click shows the error again until the input is corrected. A real
    // focus move runs the exit handler every time, as before.
    static bool CommitPendingExit(QWidget* window);

    // The control whose exit handler runs now (the innermost one), or nullptr: a commit can tell
    // the user's leaving of a box from a value that the program commits on its own.
    static QWidget* ExitingControl();

private:
    void FocusChanged(QWidget* old, QWidget* now);
    bool Contains(const QWidget* widget) const;
    // Runs the exit handler under the guard; true when it succeeded (which ends the pending state).
    bool RunExit();

    QWidget& control_;
    bool inExit_ = false;
    bool pending_ = false;
};
