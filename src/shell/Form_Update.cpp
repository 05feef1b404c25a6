#include "shell/Form_Update.h"

TFormUpdate* FormUpdate = nullptr;

TFormUpdate::TFormUpdate(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormUpdate"));
}
