#include "shell/Form_Video_Laden.h"

TForm_VideoLaden* Form_VideoLaden = nullptr;

TForm_VideoLaden::TForm_VideoLaden(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form_VideoLaden"));
}
