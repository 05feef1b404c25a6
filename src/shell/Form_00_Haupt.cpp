#include "shell/Form_00_Haupt.h"

TForm00_Haupt* Form00_Haupt = nullptr;

TForm00_Haupt::TForm00_Haupt(QWidget* owner)
    : QMainWindow(owner)
{
    setObjectName(QStringLiteral("Form00_Haupt"));
    setWindowTitle(QStringLiteral("Korvesta Panel Anker VX2 Bemessungsprogramm v" RDTQ_VERSION_TEXT
                                  ", Datei - "));
    resize(1280, 800);
}
