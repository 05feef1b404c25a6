#include "anchors/Form_ProgressBar.h"

TFormProgressBar* FormProgressBar = nullptr;

TFormProgressBar::TFormProgressBar(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("FormProgressBar"));
}
