#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

// Gives the activation back to the window that was active when a modal dialog or message box came
// up, once it closes. A window manager does that; without one (a bare X server, the offscreen
// platform) no window is active after the dialog, and the keys of the program's window (F3, F4,
// Enter) reach nothing until the user clicks into it.
class ModalActivationKeeper : public QObject
{
public:
    // Watches every window of the application while it lives. A dialog that comes up while no
    // window is active goes back to `owner` (the program's main window).
    explicit ModalActivationKeeper(QWidget* owner);
    ~ModalActivationKeeper() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QPointer<QWidget>> returnTo_;
};
