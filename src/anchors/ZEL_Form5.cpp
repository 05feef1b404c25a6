#include "anchors/ZEL_Form5.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Form5"));
}

void TForm5::LoadCornerPlateDialog()
{
    // The dialog's controls are filled from the model with the anchor system input.
}
