#pragma once

#include "editor/item_dialog.h"

class QPushButton;
class TEdit;
class TGroupBox;
class TLabel;

// The shift-step dialog of the panel editor: the distance in cm by which the selected item moves per
// step in the move modes. It is left only through "OK".
class TForm2 : public ItemDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget* owner);

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK

    void Edit1Click();
    // Stores the typed step and closes. A step of 0 or below would not move the item or would move
    // it backwards: it is refused with a message and the dialog stays open on the previous step.
    void BitBtn1Click();

protected:
    void FormActivate() override;
    // There is no cancel: Esc leaves the dialog open.
    void CancelClick() override {}
};

extern TForm2* Form2;
