#include "platform/application.h"

#include "platform/core/exception_box.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    if (!RunHandler([&] { handled = QApplication::notify(receiver, event); }))
        return true;
    return handled;
}
