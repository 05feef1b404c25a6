#include "anchors/Form_Hint.h"

TFormHint* FormHint = nullptr;

TFormHint::TFormHint(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("FormHint"));
}
