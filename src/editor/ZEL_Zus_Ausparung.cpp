#include "editor/ZEL_Zus_Ausparung.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form13"));
}
