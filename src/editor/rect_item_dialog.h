#pragma once

#include <cstdint>

#include "editor/item_dialog.h"

class QPushButton;
class TEdit;
class TGroupBox;
class TLabel;

// The dialog of one rectangular item: the rectangular opening (TForm13) and the rectangular
// reinforcement (TForm3) share layout and flow. ItemDialogMode at opening: 0 appends an item,
// 1 corrects the selected one, 4 fills in the items the count dialog placed.
class RectItemDialog : public ItemDialog
{
    Q_OBJECT
public:
    RectItemDialog(QWidget* owner, const QString& name, bool reinforcement);

    TGroupBox* GroupBox1 = nullptr;
    TEdit* Edit1 = nullptr;  // y of the bottom edge
    TEdit* Edit2 = nullptr;  // x of the left edge
    TEdit* Edit3 = nullptr;  // height
    TEdit* Edit4 = nullptr;  // length
    TEdit* Edit5 = nullptr;  // depth position
    TEdit* Edit6 = nullptr;  // depth extent (thickness of a reinforcement)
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
    TLabel* Label11 = nullptr;
    TLabel* Label12 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // "Abbruch"

    // The slot the edits commit into.
    int32_t Index = 0;

    bool Edit1Exit();
    bool Edit2Exit();
    bool Edit3Exit();
    bool Edit4Exit();
    void Edit5Exit();
    void Edit6Exit();
    void BitBtn1Click();
    void BitBtn2Click();

    void FormActivate() override;

protected:
    void CancelClick() override { BitBtn2Click(); }
    void FormClose() override;

private:
    // The model arrays of the dialog's kind.
    struct Arrays
    {
        float* y;
        float* x;
        float* height;
        float* length;
        float* lage;
        float* dicke;
        float* show;
        float* yDim;
        float* xDim;
        float* heightDim;
        float* lengthDim;
        int32_t* count;
        int32_t* selected;
        int32_t* cancelled;
    };
    Arrays Kind() const;
    void ShowSlot(int k);
    void ReadEditsInto(int k);
    int SafeIndex() const;

    bool reinforcement_;
};
