#include "editor/ZEL_Aus_Anzahl.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form4"));
}
