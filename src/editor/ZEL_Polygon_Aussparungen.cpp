#include "editor/ZEL_Polygon_Aussparungen.h"

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form18"));
}
