/*
 * Builds the rectangular-reinforcement dialog on RectItemDialog, adding a German title and Tahoma
 * at 11 pixels.
 */
#include "editor/VEck_Verstaerkungen.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner)
    : RectItemDialog(owner, QStringLiteral("Form3"), true)
{
    setWindowTitle(QStringLiteral("Rechteckige Verstärkung"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
}
