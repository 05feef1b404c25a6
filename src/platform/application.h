#pragma once

#include <QApplication>

// The program's application object: an exception that escapes the handling of an event (a slot, an
// event handler of a widget) is shown in the exception box, and the program goes on with the next
// event instead of ending.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
