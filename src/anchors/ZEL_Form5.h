#pragma once

#include <QDialog>
#include <memory>

#include "anchors/corner_plate_sketch.h"

class EnterKeyFocusFilter;
class QMenu;
class QPainterCanvas;
class QPushButton;
class TComboBox;
class TEdit;
class TMemo;
class TMenuItem;
struct DesignModel;
struct NumericEditFormat;

// The corner-plate dialog: insulation at the corner, positions and types of the upper and lower
// middle fixing, their row details and fixing means, set against a dimensioned sketch of the
// corner. Every input goes into the model at once; the element is recomputed when it closes.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    // The dialog edits the main window's design model, or `model` when one is given (tests).
    explicit TForm5(QWidget* owner, DesignModel* model = nullptr);
    ~TForm5() override;

    // Client size of the dialog and the window frame around it (pixels).
    static constexpr int kClientWidth = 586;
    static constexpr int kClientHeight = 445;
    static constexpr int kFrameWidth = 14;
    static constexpr int kFrameHeight = 35;

    float SketchMarginLeft = 50.0f;
    float SketchMarginRight = 50.0f;
    float SketchMarginTop = 50.0f;
    float SketchMarginBottom = 30.0f;
    float SketchAreaWidth = 0.0f;
    float SketchAreaHeight = 0.0f;

    TEdit* E_DammEck;
    TEdit* E_EckBoltOb;
    TEdit* E_EckBoltUn;
    TEdit* E_BoltOben;
    TEdit* E_BoltUnten;
    TEdit* E_BoltUntenZ;
    TComboBox* CB_VerankTypMitteOb;
    TComboBox* CB_VerankTypMitteUn;
    TComboBox* CB_VerankBerechMitteOb;
    TComboBox* CB_VerankBerechMitteUn;
    TMemo* M_Befest_Mi_Ob;
    TMemo* M_Befest_Mi_Un;
    QMenu* PopupMenu1;  // rows of the lower fixing
    QMenu* PopupMenu2;  // rows of the upper fixing
    TMenuItem* ZeileOb[4];
    TMenuItem* ZeileUn[4];
    QPushButton* BitBtn1;

    void LoadCornerPlateDialog();
    void FillCornerPlateFixingChoices();
    void SetupCornerPlateRowMenus();

    // Opens the dialog for the corner at the left (1) or right (0) end of the element and, once it
    // has closed, recalculates and redraws (the side buttons of the anchor panel call it).
    void OpenForCorner(int cornerPlateLeft);

    void E_DammEckExit();
    void E_EckBoltObExit();
    void E_EckBoltUnExit();
    void E_BoltObenExit();
    void E_BoltUntenExit();
    void E_BoltUntenZExit();
    void E_EckBoltObClick();
    void E_EckBoltUnClick();
    void CB_VerankTypMitteObChange();
    void CB_VerankTypMitteUnChange();
    void CB_VerankBerechMitteObChange();
    void CB_VerankBerechMitteUnChange();
    void ZeileObClick(int row);  // row 1..4
    void ZeileUnClick(int row);

    // The closing steps, run by every way of closing: the corner side's insulation, then the
    // element outline, anchor positions and both brackets.
    void FormClose();

    // The sketch's frame from the form's outer size and margins, and the layout last applied.
    CornerPlateSketchFrame SketchFrame() const;
    const CornerPlateSketchLayout& SketchLayout() const { return layout_; }
    // Places the edits and lists on the sketch and repaints; runs before painting, never in it.
    void LayoutSketch();
    QPainterCanvas& SketchCanvas() { return *canvas_; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DesignModel& Model() const;
    // Commits the edit's text into `field` with the dialog's format; false when the text is no
    // number (the conversion box was shown and nothing changed).
    bool CommitEdit(TEdit& edit, float& field, const NumericEditFormat& format);
    void SetupRowMenu(TMenuItem* const* items, int type, bool upper);
    void ChooseRow(TMenuItem* const* items, int row, bool upper);
    void LimitMemo(TMemo& memo);

    DesignModel* model_;
    std::unique_ptr<QPainterCanvas> canvas_;
    EnterKeyFocusFilter* keyPreview_;
    CornerPlateSketchLayout layout_;
    bool closing_ = false;
};

extern TForm5* Form5;
