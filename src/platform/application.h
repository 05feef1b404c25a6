#pragma once

#include <QApplication>

class QLocale;

// The decimal separator of numbers under a locale, as the number texts take it: a single character,
// '.' when the locale's separator is none (a separator beyond ASCII, which the texts cannot carry).
char DecimalSeparatorOf(const QLocale& locale);

// The program's application object: it takes the decimal separator of the numbers from the system
// locale once at start-up; an exception that escapes the handling of an event (a slot, an
// event handler of a widget) is shown in the exception box, and the program goes on with the next
// event instead of ending.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
