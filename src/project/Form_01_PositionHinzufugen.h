#pragma once

#include <QDialog>

// The dialog that adds a position.
class TForm01_PositionHinzufugen : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionHinzufugen(QWidget* owner);
};

extern TForm01_PositionHinzufugen* Form01_PositionHinzufugen;
