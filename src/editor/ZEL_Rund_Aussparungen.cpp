#include "editor/ZEL_Rund_Aussparungen.h"

TForm17* Form17 = nullptr;

TForm17::TForm17(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form17"));
}
