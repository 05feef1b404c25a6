/*
 * Runs the main window in a Qt event loop and returns that loop's exit code.
 */
#include <QApplication>

#include "shell/Form_00_Haupt.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Form00_Haupt = new TForm00_Haupt(nullptr);
    Form00_Haupt->show();
    const int result = app.exec();
    delete Form00_Haupt;
    Form00_Haupt = nullptr;
    return result;
}
