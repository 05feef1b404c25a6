#include "articles/Form_EinbauMontageteile.h"

TForm_Einbau_Montageteile* Form_Einbau_Montageteile = nullptr;

TForm_Einbau_Montageteile::TForm_Einbau_Montageteile(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("Form_Einbau_Montageteile"));
}
