#pragma once

#include "project/position_name_dialog.h"

// The dialog that adds a position: its name and number of pieces.
class TForm01_PositionHinzufugen : public PositionNameDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionHinzufugen(QWidget* owner);

    void FormActivate();
    // Refuses a name that exists, that is no position name, or an empty number of pieces.
    void BitBtn_PosHin_OKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void OkClick() override { BitBtn_PosHin_OKClick(); }
};

extern TForm01_PositionHinzufugen* Form01_PositionHinzufugen;
