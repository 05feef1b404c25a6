#pragma once

#include <QDialog>
#include <cstdint>

class EnterKeyFocusFilter;
class QPushButton;
class TEdit;
class TImage;
class TLabel;
class TPanel;
struct DesignModel;

// "3D Import": the layer thicknesses of an element taken over from a 3D import whose wall build-up
// breaks the design rules. Each thickness outside its limits is shown red; the user types corrected
// values, which go into the model as they are committed. "Übernehmen" (possible only when all three
// lie inside their limits) keeps them and gives the active part the new facing-layer thickness;
// "Beenden" puts back the three values found when the dialog came up.
class TDreiD_Import : public QDialog
{
    Q_OBJECT
public:
    explicit TDreiD_Import(QWidget* owner);

    // The dialog works on the main window's design model; tests give it a model of their own.
    void SetModel(DesignModel& model) { model_ = &model; }
    DesignModel& Model() const;

    TPanel* Panel1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;   // the contact's e-mail address, a link
    TLabel* Label10 = nullptr;
    TLabel* Label11 = nullptr;  // the contact's telephone number
    TEdit* Edit1 = nullptr;     // facing layer, cm
    TEdit* Edit2 = nullptr;     // insulation, cm
    TEdit* Edit3 = nullptr;     // load-bearing layer, cm
    TEdit* Edit4 = nullptr;     // focus sink behind the three edits, out of sight
    TImage* Image1 = nullptr;   // section of the wall with the target values
    QPushButton* BitBtn1 = nullptr;  // "Beenden"
    QPushButton* BitBtn2 = nullptr;  // "Übernehmen"

    // The model's values when the dialog came up; "Beenden" restores them.
    float SavedVors = 0.0f;
    float SavedDamm = 0.0f;
    float SavedBges = 0.0f;
    // 1 while the value of Edit1, Edit2, Edit3 lies inside its limits.
    int32_t VorsValid = 0;
    int32_t DammValid = 0;
    int32_t BgesValid = 0;
    // Set when Enter moved the focus on: an edit left that way with a value outside its limits takes
    // the focus back (and the facing layer explains why).
    int32_t LeftByEnter = 0;

    void FormActivate();
    void Edit1Exit();
    void Edit2Exit();
    void Edit3Exit();
    void Edit1Click();
    void Edit2Click();
    void Edit3Click();
    void Label9Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // The contact shown by Label9 and Label11.
    static const char* const kContactMail;
    static const char* const kContactPhone;

    // Esc and a close by the window manager end the dialog as "Beenden" does, so that no half-typed
    // value stays in the model without the user's "Übernehmen".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Layer;
    void CommitLayer(const Layer& layer);
    void ShowLayer(const Layer& layer);
    void SetValidLook(TEdit* edit, bool valid);
    void SetLinkHover(bool hover);
    void UpdateTakeOverButton();
    void FitToContents();
    const Layer& LayerOf(const TEdit* edit) const;

    DesignModel* model_ = nullptr;
    EnterKeyFocusFilter* keyPreview_ = nullptr;
};

extern TDreiD_Import* DreiD_Import;
