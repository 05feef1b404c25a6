#pragma once

#include "project/position_name_dialog.h"

// The dialog that renames a position and changes its number of pieces.
class TForm01_PositionBearbeiten : public PositionNameDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionBearbeiten(QWidget* owner);

    QString OldPositionName;

    void FormActivate();
    // Refuses an empty name, one that is no position name or the name of another position, and an
    // empty number of pieces; the position's own name is accepted.
    void BitBtn_EditPosition_OKClick();

protected:
    void showEvent(QShowEvent* event) override;
    void OkClick() override { BitBtn_EditPosition_OKClick(); }

private:
    int row_ = 0;
};

extern TForm01_PositionBearbeiten* Form01_PositionBearbeiten;
