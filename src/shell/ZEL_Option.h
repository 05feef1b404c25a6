#pragma once

#include <QDialog>

struct DesignModel;
class EnterKeyFocusFilter;
class QPushButton;
class TCheckBox;
class TEdit;
class TLabel;
class TPanel;

// The FE options dialog: the grid factor that refines the FE mesh, the reinforcement taken into the
// FE model, and the temperature difference of the temperature load case. It writes straight into
// the design model, where the next calculation reads the values; nothing is recalculated here.
// Its controls keep the state of their last use; loading a position restores them with the other
// bound controls.
class TZELOption : public QDialog
{
    Q_OBJECT
public:
    explicit TZELOption(QWidget* owner);

    // The dialog works on the main window's design model; tests give it a model of their own.
    void SetModel(DesignModel& model) { model_ = &model; }

    TPanel* P_ZELOption = nullptr;
    TCheckBox* ChB_Raster = nullptr;
    TEdit* E_FE_Step = nullptr;
    TCheckBox* ChB_FE_Bew = nullptr;
    TEdit* E_FE_Bew = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* L_FE_Tem_Dif = nullptr;
    TEdit* E_FE_Tem_Dif = nullptr;
    TLabel* Label2 = nullptr;
    QPushButton* BBt_ZELOption = nullptr;

    void ChB_RasterClick();
    void ChB_FE_BewClick();
    void E_FE_StepExit();
    void E_FE_BewExit();
    void E_FE_Tem_DifExit();
    void BBt_ZELOptionClick();

protected:
    // Opening shows the options the next calculation will use, also after a new project or a
    // position loaded while the dialog was closed.
    void showEvent(QShowEvent* event) override;

private:
    DesignModel& Model() const;

    EnterKeyFocusFilter* keyPreview_ = nullptr;
    DesignModel* model_ = nullptr;
};

extern TZELOption* ZELOption;
