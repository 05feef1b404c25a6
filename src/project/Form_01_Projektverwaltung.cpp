#include "project/Form_01_Projektverwaltung.h"

#include "platform/string_grid.h"

TForm01_Projektverwaltung* Form01_Projektverwaltung = nullptr;

TForm01_Projektverwaltung::TForm01_Projektverwaltung(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form01_Projektverwaltung"));
    StrGrid = new TStringGrid(this, QStringLiteral("StrGrid"));
    StrGrid->SetColCount(2);
    StrGrid->SetRowCount(2);
    StrGrid->hide();
}

void TForm01_Projektverwaltung::AttachProjectTree()
{
}

void TForm01_Projektverwaltung::FocusLastNode()
{
}
