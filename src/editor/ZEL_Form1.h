#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QImage;
class QMenu;
class QPainterCanvas;
class QToolButton;
class TCheckBox;
class TEdit;
class TImage;
class TLabel;
class TMenuItem;
class TPanel;
class TSpeedButton;
class TStringGrid;
struct DesignModel;

// The image that carries the elevation drawing: the drawing passes paint on its canvas, and the
// widget shows what they painted.
class ElevationImage;

// The panel input form: the element's dimensions and items, edited in place over the elevation.
// It is never a window of its own; EmbedPanelForm docks it into the main window's 2D page.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* owner);
    ~TForm1() override;

    uint8_t Placed = 0;  // set by the embedding into the main window, cleared by the project reset

    // The design model the form edits (the main window's, or a test's).
    DesignModel& Model() const;
    void SetModel(DesignModel* model);

    void EmbedPanelForm();

    // Geometry edits Edit1..Edit26: commit on leaving the edit.
    void GeometryEditExit(int number);
    void Edit3Exit() { GeometryEditExit(3); }

    // Corner returns, bottom detail, gables.
    void CheckBox3Click();
    void CheckBox4Click();
    void CheckBox5Click();
    void SpBut_TSClick();
    void SpBut_VSClick();

    // Menu commands.
    void alleMaesichtbar1Click();
    void QuickInfo1Click();
    void VorsatzschichtVS1Click();
    void AussparunginVS1Click();
    void Beenden1Click();

    // View-state helpers: font colours, values into the edits, hints.
    void ApplyEditFontColours();
    void ShowGeometryInEdits();
    void ShowItemsInEdits();
    void EnableEditHints();
    void DisableEditHints();
    // Sizes of the dimension edits and check boxes from the model.
    void SizePanelEditorEdits();

    // The edit Edit<number> (1..160), or nullptr for a number the form has not.
    TEdit* Edit(int number) const;
    QPainterCanvas* ElevationCanvas() const;
    const QImage& ElevationPicture() const;

    // Item edits commit through this hook, which the item editing installs; until then an item
    // edit's exit does nothing. The argument is the edit number (28..160).
    std::function<void(int)> ItemEditExit;
    // Selection end before an item command (installed by the item selection).
    std::function<void()> CancelMoveModes;

    TPanel* Panel_Standart = nullptr;
    ElevationImage* Image_Standart = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label9 = nullptr;
    TCheckBox* CheckBox3 = nullptr;
    TCheckBox* CheckBox4 = nullptr;
    TCheckBox* CheckBox5 = nullptr;
    TStringGrid* StringGrid_Pol_Laden = nullptr;
    TPanel* Panel_Pol = nullptr;
    TStringGrid* StringGrid_Pol = nullptr;
    TPanel* ToolBar1 = nullptr;
    TSpeedButton* SpBut_standart = nullptr;
    TSpeedButton* SpBut_pol = nullptr;
    TSpeedButton* SpBut_TS = nullptr;
    TSpeedButton* SpBut_VS = nullptr;
    TSpeedButton* SpBut_QudratWin = nullptr;
    TSpeedButton* SpBut_KreisWin = nullptr;
    TSpeedButton* SpBut_PolygonWin = nullptr;
    TSpeedButton* SpBut_QudratWinG = nullptr;
    TSpeedButton* SpBut_3D = nullptr;
    QToolButton* MenuButton = nullptr;
    QMenu* MainMenu1 = nullptr;
    TMenuItem* Beenden1 = nullptr;
    TMenuItem* alleMaesichtbar1 = nullptr;
    TMenuItem* QuickInfo1 = nullptr;
    TMenuItem* Stiftfarben1 = nullptr;
    TMenuItem* VorsatzschichtVS1 = nullptr;
    TMenuItem* AussparunginVS1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildToolBar();
    void BuildMenu();
    void ResizeDrawing();
    void InstallHooks();
    void ToggleGable(bool loadBearing);
    void ChooseColour(uint32_t& colour);

    DesignModel* model_ = nullptr;
    std::array<TEdit*, 161> edits_{};
};

extern TForm1* Form1;
