#include "view3d/ZEL_DreiD_Import_Korrektur.h"

TDreiD_Import* DreiD_Import = nullptr;

TDreiD_Import::TDreiD_Import(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("DreiD_Import"));
}
