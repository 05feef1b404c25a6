#include "project/Form_01_PositionEntfernen.h"

TForm01_PositionEntfernen* Form01_PositionEntfernen = nullptr;

TForm01_PositionEntfernen::TForm01_PositionEntfernen(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_PositionEntfernen"));
}
