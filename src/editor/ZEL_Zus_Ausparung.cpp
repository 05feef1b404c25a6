/*
 * Creates the rectangular-opening dialog, adding only the window title to RectItemDialog.
 */
#include "editor/ZEL_Zus_Ausparung.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* owner)
    : RectItemDialog(owner, QStringLiteral("Form13"), false)
{
    setWindowTitle(QStringLiteral("Rechteckige Öffnung"));
}
