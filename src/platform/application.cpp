/*
 * Sets the decimal separator once at start-up and runs Qt's event delivery inside RunHandler.
 */
#include "platform/application.h"

#include <QLocale>

#include "platform/core/exception_box.h"
#include "platform/core/number_text.h"

char DecimalSeparatorOf(const QLocale& locale)
{
    // The bounds admit only visible ASCII, so the cast to char loses nothing.
    const QString separator = locale.decimalPoint();
    if (separator.size() == 1 && separator[0].unicode() > 0x20 && separator[0].unicode() < 0x7F)
        return static_cast<char>(separator[0].unicode());
    return '.';
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Numbers are shown and read as the user's locale writes them (25,00 on a German system).
    SetDecimalSeparator(DecimalSeparatorOf(QLocale::system()));
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    // When RunHandler returns false, the event is reported as handled, whatever the receiver had
    // done.
    if (!RunHandler([&] { handled = QApplication::notify(receiver, event); }))
        return true;
    return handled;
}
