/*
 * Declares the confirmation dialog, which keeps the row it showed so that OK removes that one.
 */
#pragma once

#include <QDialog>

class QPushButton;
class TLabel;

// The dialog that removes a position, after asking.
class TForm01_PositionEntfernen : public QDialog
{
    Q_OBJECT
public:
    explicit TForm01_PositionEntfernen(QWidget* owner);

    TLabel* L_PositionEnt = nullptr;
    TLabel* L_Entfernen = nullptr;
    QPushButton* BitBtn_PosEnt_OK = nullptr;
    QPushButton* BitBtn_PosEnt_Abrechen = nullptr;

    void FormActivate();
    void BitBtn_PosEnt_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // FormActivate sets this on each showing; the 0 only stands until then.
    int row_ = 0;
};

extern TForm01_PositionEntfernen* Form01_PositionEntfernen;
