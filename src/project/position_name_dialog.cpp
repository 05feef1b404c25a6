#include "project/position_name_dialog.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/string_grid.h"
#include "project/Form_01_Projektverwaltung.h"
#include "texts/form_text_members.h"

PositionNameDialog::PositionNameDialog(QWidget* owner, const QString& name, const char* okName, const char* cancelName)
    : QDialog(owner),
      DuplicateNameMessage(FormTextMember(name.toStdString(), "DuplicateNameText"))
{
    setObjectName(name);
    setModal(true);
    setFixedSize(341, 99);
    L_PosNames = new TLabel(this, QStringLiteral("L_PosNames"));
    L_PosNames->setGeometry(12, 10, 200, 16);
    E_PosNames = new TEdit(this, QStringLiteral("E_PosNames"));
    E_PosNames->setGeometry(12, 28, 220, 21);
    // A letter, then letters and digits: the name becomes the tag of the position's element.
    // The rule holds for pasted text as well as for typing.
    E_PosNames->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z][A-Za-z0-9]{0,63}")),
                                                             E_PosNames));
    L_Stuckzahl = new TLabel(this, QStringLiteral("L_Stuckzahl"));
    L_Stuckzahl->setGeometry(248, 10, 80, 16);
    E_Stuckzahl = new TEdit(this, QStringLiteral("E_Stuckzahl"));
    E_Stuckzahl->setGeometry(248, 28, 80, 21);
    E_Stuckzahl->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), E_Stuckzahl));
    OkButton = new QPushButton(StandardGlyph(QStyle::SP_DialogOkButton), QStringLiteral("OK"), this);
    OkButton->setObjectName(QString::fromLatin1(okName));
    OkButton->setGeometry(150, 64, 82, 25);
    OkButton->setAutoDefault(false);
    CancelButton = new QPushButton(StandardGlyph(QStyle::SP_DialogCancelButton), QStringLiteral("Abbrechen"), this);
    CancelButton->setObjectName(QString::fromLatin1(cancelName));
    CancelButton->setGeometry(246, 64, 82, 25);
    CancelButton->setAutoDefault(false);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void PositionNameDialog::keyPressEvent(QKeyEvent* event)
{
    // Enter moves on to the next control, as in the main window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PositionNameDialog::Refuse(const char* caption)
{
    E_PosNames->setFocus(Qt::OtherFocusReason);
    E_PosNames->selectAll();
    ShowMessageBox(DuplicateNameMessage, caption, MsgButtons::Ok, MsgIcon::Warning);
}

bool PositionNameDialog::NameTaken(const QString& name, int ownRow)
{
    TStringGrid* grid = Form01_Projektverwaltung->StrGrid;
    for (int row = 1; row < grid->RowCount(); ++row)
        if (row != ownRow && grid->Cell(0, row) == name)
            return true;
    return false;
}
