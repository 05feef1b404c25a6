#include "anchors/Form_02_Anker.h"

TForm02_Anker* Form02_Anker = nullptr;

TForm02_Anker::TForm02_Anker(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form02_Anker"));
}

void TForm02_Anker::InitAnchorFormFromModel()
{
    // The anchor panel is filled and docked with the anchor system input.
}
