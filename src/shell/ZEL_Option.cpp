#include "shell/ZEL_Option.h"

TZELOption* ZELOption = nullptr;

TZELOption::TZELOption(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("ZELOption"));
}
