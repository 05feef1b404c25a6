#include "editor/ZEL_Schritt.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form2"));
}
