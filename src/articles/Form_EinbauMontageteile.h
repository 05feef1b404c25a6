#pragma once

#include <QWidget>

// The mounting-parts form: builds the list of a position or of the project for printing.
class TForm_Einbau_Montageteile : public QWidget
{
    Q_OBJECT
public:
    explicit TForm_Einbau_Montageteile(QWidget* owner);
};

extern TForm_Einbau_Montageteile* Form_Einbau_Montageteile;
