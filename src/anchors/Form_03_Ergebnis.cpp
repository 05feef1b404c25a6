#include "anchors/Form_03_Ergebnis.h"

TForm03_Ergebnis* Form03_Ergebnis = nullptr;

TForm03_Ergebnis::TForm03_Ergebnis(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form03_Ergebnis"));
}

void TForm03_Ergebnis::DockResultPanel()
{
    // The result pages are docked with the anchor system input.
}
