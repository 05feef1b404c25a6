#include "shell/Form_Uber.h"

TFormUber* FormUber = nullptr;

TFormUber::TFormUber(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("FormUber"));
}
