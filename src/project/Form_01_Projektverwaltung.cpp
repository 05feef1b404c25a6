#include "project/Form_01_Projektverwaltung.h"

TForm01_Projektverwaltung* Form01_Projektverwaltung = nullptr;

TForm01_Projektverwaltung::TForm01_Projektverwaltung(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form01_Projektverwaltung"));
}

void TForm01_Projektverwaltung::AttachProjectTree()
{
    // The project tree is built and docked with the project files.
}

void TForm01_Projektverwaltung::FocusLastNode()
{
}
