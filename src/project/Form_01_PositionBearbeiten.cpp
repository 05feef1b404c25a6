/*
 * Fills the dialog from the focused row of the position list on each showing and, on OK, hands the
 * edited name and number of pieces to RenamePosition. FormActivate keeps the row number in row_,
 * and the OK handler uses it again, so the row must still mean the same position when OK is
 * clicked.
 */
#include "project/Form_01_PositionBearbeiten.h"

#include "platform/controls.h"
#include "platform/string_grid.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/position_commands.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "shell/Form_00_Haupt.h"

TForm01_PositionBearbeiten* Form01_PositionBearbeiten = nullptr;

TForm01_PositionBearbeiten::TForm01_PositionBearbeiten(QWidget* owner)
    : PositionNameDialog(owner, QStringLiteral("Form01_PositionBearbeiten"), "BitBtn_EditPosition_OK",
                         "BitBtn_EditPosition_Abrechen")
{
    setWindowTitle(QStringLiteral("Position bearbeiten"));
}

void TForm01_PositionBearbeiten::showEvent(QShowEvent* event)
{
    PositionNameDialog::showEvent(event);
    FormActivate();
}

void TForm01_PositionBearbeiten::FormActivate()
{
    row_ = Form01_Projektverwaltung->FocusedRow();
    TStringGrid* grid = ProjectFile::Instance().PositionList();
    E_PosNames->setFocus(Qt::OtherFocusReason);
    E_PosNames->setText(grid->Cell(0, row_));
    OldPositionName = E_PosNames->text();
    E_PosNames->selectAll();
    E_Stuckzahl->setText(grid->Cell(1, row_));
    ClearNameNote();
}

void TForm01_PositionBearbeiten::BitBtn_EditPosition_OKClick()
{
    const QString name = E_PosNames->text();
    const QString pieces = E_Stuckzahl->text();
    if (NameTaken(name, row_) || !IsValidPositionName(name.toStdString()) || pieces.isEmpty() ||
        !IsValidPieceCount(pieces.toStdString())) {
        Refuse("Korvesta-RDTS");
        return;
    }
    // Nothing changed: the file, the list and the position on screen stay as they are, its
    // calculation too.
    const TStringGrid* grid = ProjectFile::Instance().PositionList();
    // Both fields are compared as text, not as numbers: a count changed from 2 to 02 is a change,
    // if IsValidPieceCount lets it through.
    if (name == grid->Cell(0, row_) && pieces == grid->Cell(1, row_)) {
        accept();
        return;
    }
    // When the renaming reports false, the dialog is not accepted and the entries stay for another
    // try.
    if (RenamePosition(*Form00_Haupt, row_, name.toStdString(), pieces.toStdString()))
        accept();
}
