#pragma once

#include "editor/item_dialog.h"

class QPushButton;
class TEdit;
class TGroupBox;
class TLabel;

// The count dialog of the panel editor's items: how many items of the kind ItemKindToAdd to place
// evenly over the element ("OK"), or to place and then fill in with the kind's dialog ("Details").
class TForm4 : public ItemDialog
{
    Q_OBJECT
public:
    explicit TForm4(QWidget* owner);

    TGroupBox* GroupBox1 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* Edit27 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Details

    void FormShow();
    void Edit27Exit();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void FormActivate() override;
    // Esc: the dialog ends without items of the kind.
    void CancelClick() override;

private:
    int32_t* CountOfKind() const;
};

extern TForm4* Form4;
