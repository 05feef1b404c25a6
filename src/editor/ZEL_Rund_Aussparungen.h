#pragma once

#include <cstdint>

#include "editor/item_dialog.h"

class QPushButton;
class TEdit;
class TGroupBox;
class TLabel;

// The round-opening dialog of the panel editor: centre, diameter, start and end angle
// (counter-clockwise) and depth of one round opening or arc. ItemDialogMode at opening: 0 appends
// an opening, 1 corrects the selected one, 4 fills in the openings the count dialog placed.
class TForm17 : public ItemDialog
{
    Q_OBJECT
public:
    explicit TForm17(QWidget* owner);

    TGroupBox* GroupBox1 = nullptr;
    TEdit* Edit1 = nullptr;  // centre y
    TEdit* Edit2 = nullptr;  // centre x
    TEdit* Edit3 = nullptr;  // diameter
    TEdit* Edit4 = nullptr;  // start angle
    TEdit* Edit5 = nullptr;  // end angle
    TEdit* Edit6 = nullptr;  // depth position
    TEdit* Edit7 = nullptr;  // depth extent
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // "Abbruch"

    int32_t AusInd = 0;  // the opening the edits commit into

    bool Edit1Exit();
    bool Edit2Exit();
    bool Edit3Exit();
    bool Edit4Exit();
    bool Edit5Exit();
    void Edit6Exit();
    void Edit7Exit();
    void BitBtn1Click();
    void BitBtn2Click();

    void FormActivate() override;

protected:
    void CancelClick() override { BitBtn2Click(); }
    void FormClose() override;

private:
    int Slot() const;
    void ReadEditsInto(int k);
};

extern TForm17* Form17;
