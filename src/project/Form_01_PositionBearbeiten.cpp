#include "project/Form_01_PositionBearbeiten.h"

TForm01_PositionBearbeiten* Form01_PositionBearbeiten = nullptr;

TForm01_PositionBearbeiten::TForm01_PositionBearbeiten(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_PositionBearbeiten"));
}
