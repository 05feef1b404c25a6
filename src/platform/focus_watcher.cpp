#include "platform/focus_watcher.h"

#include <QApplication>
#include <QWidget>

#include "platform/core/exception_box.h"
#include "platform/core/message_box.h"

namespace {
QWidget*& Exiting()
{
    static QWidget* control = nullptr;
    return control;
}
}  // namespace

QWidget* FocusWatcher::ExitingControl()
{
    return Exiting();
}

FocusWatcher::FocusWatcher(QWidget& control) : QObject(&control), control_(control)
{
    connect(qApp, &QApplication::focusChanged, this, &FocusWatcher::FocusChanged);
}

bool FocusWatcher::Contains(const QWidget* widget) const
{
    return widget && (widget == &control_ || control_.isAncestorOf(widget));
}

bool FocusWatcher::RunExit()
{
    inExit_ = true;
    struct Reset
    {
        bool& flag;
        QWidget* outer;
        ~Reset()
        {
            flag = false;
            Exiting() = outer;
        }
    } reset{inExit_, Exiting()};
    Exiting() = &control_;
    // The error box of a failing handler opens inside the guard.
    const unsigned errorBoxes = ErrorBoxCount();
    const bool succeeded = RunHandler(onExit) && ErrorBoxCount() == errorBoxes;
    if (succeeded)
        pending_ = false;
    return succeeded;
}

void FocusWatcher::FocusChanged(QWidget* old, QWidget* now)
{
    // Only a move between two controls of this window counts; a focus that goes to or comes from
    // another window (a box, a dialog, a pop-up) or to nothing is an activation change.
    if (!old || !now || old->window() != control_.window() || now->window() != control_.window())
        return;
    if (Contains(old) && !Contains(now)) {
        if (inExit_ || !onExit)
            return;
        RunExit();
    } else if (!Contains(old) && Contains(now)) {
        RunHandler(onEnter);
    }
}

bool FocusWatcher::CommitPendingExit(QWidget* window)
{
    // The watched control is the focus widget itself or holds it (a grid holds its cell editor).
    for (QWidget* widget = window ? window->focusWidget() : nullptr; widget;
         widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        auto* watcher = widget->findChild<FocusWatcher*>(QString(), Qt::FindDirectChildrenOnly);
        if (!watcher)
            continue;
        if (watcher->inExit_ || !watcher->pending_ || !watcher->onExit)
            return true;
        return watcher->RunExit();
    }
    return true;
}
