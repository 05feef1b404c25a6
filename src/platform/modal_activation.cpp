#include "platform/modal_activation.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

ModalActivationKeeper::ModalActivationKeeper(QWidget* owner) : QObject(owner)
{
    qApp->installEventFilter(this);
}

ModalActivationKeeper::~ModalActivationKeeper()
{
    qApp->removeEventFilter(this);
}

bool ModalActivationKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    if (event->type() == QEvent::Show) {
        // Without a window manager the program's window may never have been active at all; the
        // dialog then goes back to its owner.
        QWidget* active = QApplication::activeWindow();
        if (!active)
            active = qobject_cast<QWidget*>(parent());
        if (window->isModal() && active && active != window)
            returnTo_.insert(window, active);
        return false;
    }
    const QPointer<QWidget> target = returnTo_.take(window);
    if (!target)
        return false;
    // After the dialog's own hiding is done: a window manager may have activated a window by then,
    // or the program may have opened the next dialog, which keeps the activation.
    // A hidden window that the window system still reports as active (its deactivation is late on
    // a busy machine) keeps nothing: the owner is activated all the same.
    QTimer::singleShot(0, this, [target] {
        const QWidget* active = QApplication::activeWindow();
        if (!target || !target->isVisible() || (active && active->isVisible()))
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != target)
            return;
        target->activateWindow();
    });
    return false;
}
