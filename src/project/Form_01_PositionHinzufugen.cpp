#include "project/Form_01_PositionHinzufugen.h"

TForm01_PositionHinzufugen* Form01_PositionHinzufugen = nullptr;

TForm01_PositionHinzufugen::TForm01_PositionHinzufugen(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_PositionHinzufugen"));
}
