/*
 * Proposes a name and a piece count whenever the dialog is shown, and on OK checks both and passes
 * them to AddPosition. Input that fails a check goes to Refuse and adds nothing.
 */
#include "project/Form_01_PositionHinzufugen.h"

#include "platform/controls.h"
#include "platform/string_grid.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/position_commands.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "shell/Form_00_Haupt.h"

TForm01_PositionHinzufugen* Form01_PositionHinzufugen = nullptr;

TForm01_PositionHinzufugen::TForm01_PositionHinzufugen(QWidget* owner)
    : PositionNameDialog(owner, QStringLiteral("Form01_PositionHinzufugen"), "BitBtn_PosHin_OK",
                         "BitBtn_PosHin_Abrechen")
{
    setWindowTitle(QStringLiteral("Position Hinzufügen"));
}

void TForm01_PositionHinzufugen::showEvent(QShowEvent* event)
{
    PositionNameDialog::showEvent(event);
    FormActivate();
}

void TForm01_PositionHinzufugen::FormActivate()
{
    E_PosNames->setFocus(Qt::OtherFocusReason);
    // The row count includes the header row, so it is already the next position's number: with two
    // positions RowCount() is 3 and the proposal ends in 3.
    E_PosNames->setText(QString::fromStdString(Form01_Projektverwaltung->PositionWord) +
                        QString::number(ProjectFile::Instance().PositionList()->RowCount()));
    E_PosNames->selectAll();
    E_Stuckzahl->setText(QStringLiteral("1"));
    ClearNameNote();
}

void TForm01_PositionHinzufugen::BitBtn_PosHin_OKClick()
{
    const QString name = E_PosNames->text();
    const QString pieces = E_Stuckzahl->text();
    if (NameTaken(name, 0) || !IsValidPositionName(name.toStdString()) || pieces.isEmpty() ||
        !IsValidPieceCount(pieces.toStdString())) {
        Refuse("Korvesta");
        return;
    }
    // When AddPosition returns false the dialog stays open and the typed name and count are kept.
    if (AddPosition(*Form00_Haupt, name.toStdString(), pieces.toStdString()))
        accept();
}
