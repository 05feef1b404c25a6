#include "editor/ZEL_Form1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form1"));
}

void TForm1::EmbedPanelForm()
{
    // The panel editor is embedded with the panel element editor.
}
