#include "report/Form_Seitenansiht.h"

TForm_FR* Form_FR = nullptr;

TForm_FR::TForm_FR(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form_FR"));
}
