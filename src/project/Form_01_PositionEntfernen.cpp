/*
 * Builds a modal dialog that names the focused position and asks whether to remove it. Each
 * showing runs FormActivate, which stores the row and shows its name; OK passes that same row to
 * RemovePosition, while the other button only rejects.
 */
#include "project/Form_01_PositionEntfernen.h"

#include <QPushButton>
#include <QStyle>

#include "platform/controls.h"
#include "platform/string_grid.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/position_commands.h"
#include "project/project_file.h"
#include "shell/Form_00_Haupt.h"

TForm01_PositionEntfernen* Form01_PositionEntfernen = nullptr;

TForm01_PositionEntfernen::TForm01_PositionEntfernen(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_PositionEntfernen"));
    setWindowTitle(QStringLiteral("Position Entfernen"));
    setModal(true);
    // The controls have fixed pixel places and no layout, so the size is fixed too: the labels end
    // at 8 + 325 = 333, which leaves 8 pixels on the right as on the left.
    setFixedSize(341, 99);
    L_PositionEnt = new TLabel(this, QStringLiteral("L_PositionEnt"));
    L_PositionEnt->setGeometry(8, 8, 325, 18);
    L_PositionEnt->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the bold one must be set back on the label to take effect.
    QFont bold = L_PositionEnt->font();
    bold.setBold(true);
    L_PositionEnt->setFont(bold);
    L_Entfernen = new TLabel(this, QStringLiteral("L_Entfernen"));
    L_Entfernen->setText(QStringLiteral("Wollen Sie die Position entfernen ?"));
    L_Entfernen->setGeometry(8, 28, 325, 30);
    L_Entfernen->setAlignment(Qt::AlignCenter);
    L_Entfernen->setWordWrap(true);
    BitBtn_PosEnt_OK = new QPushButton(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    BitBtn_PosEnt_OK->setObjectName(QStringLiteral("BitBtn_PosEnt_OK"));
    BitBtn_PosEnt_OK->setGeometry(150, 64, 82, 25);
    BitBtn_PosEnt_Abrechen =
        new QPushButton(StandardGlyph(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    BitBtn_PosEnt_Abrechen->setObjectName(QStringLiteral("BitBtn_PosEnt_Abrechen"));
    BitBtn_PosEnt_Abrechen->setGeometry(246, 64, 82, 25);
    connect(BitBtn_PosEnt_OK, &QPushButton::clicked, this, [this] { BitBtn_PosEnt_OKClick(); });
    connect(BitBtn_PosEnt_Abrechen, &QPushButton::clicked, this, &QDialog::reject);
}

void TForm01_PositionEntfernen::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TForm01_PositionEntfernen::FormActivate()
{
    row_ = Form01_Projektverwaltung->FocusedRow();
    L_PositionEnt->setText(ProjectFile::Instance().PositionList()->Cell(0, row_));
    // The cancelling button gets the focus, so that a hasty Enter or space does not remove the
    // position.
    BitBtn_PosEnt_Abrechen->setFocus(Qt::OtherFocusReason);
}

void TForm01_PositionEntfernen::BitBtn_PosEnt_OKClick()
{
    // A removal that reports false leaves the dialog open.
    if (RemovePosition(*Form00_Haupt, row_))
        accept();
}
