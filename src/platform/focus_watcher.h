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

private:
    void FocusChanged(QWidget* old, QWidget* now);
    bool Contains(const QWidget* widget) const;

    QWidget& control_;
    bool inExit_ = false;
};
