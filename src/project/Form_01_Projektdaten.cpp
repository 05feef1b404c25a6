#include "project/Form_01_Projektdaten.h"

TForm01_Projektdaten* Form01_Projektdaten = nullptr;

TForm01_Projektdaten::TForm01_Projektdaten(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form01_Projektdaten"));
}
