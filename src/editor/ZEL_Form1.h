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
class EnterKeyFocusFilter;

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

    // Start of item input: the count dialog for the first item of a kind, else the kind's dialog.
    void SpBut_QudratWinClick() { StartItemInput(1); }
    void SpBut_KreisWinClick() { StartItemInput(2); }
    void SpBut_PolygonWinClick() { StartItemInput(3); }
    void SpBut_QudratWinGClick() { StartItemInput(4); }
    // kind: 1 rectangular opening, 2 round opening, 3 polygonal opening, 4 reinforcement.
    void StartItemInput(int kind);

    // Key preview of the form while it is a window of its own: Enter (13) is swallowed (the key
    // becomes 0) and the focus moves to the next control of the form; other keys pass.
    void FormKeyPress(char16_t& key);

    // The gable buttons and the corner-return and detail check boxes from the model.
    void SyncPanelEditorToggles();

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
    // Selection end before an item command; ends every selection and move mode unless the item
    // selection installs a step of its own.
    std::function<void()> CancelMoveModes;
    // Checks the "Maße einblenden" item of the kind's context menu (1..4) before its first item is
    // entered; empty until the item context menus exist.
    std::function<void(int)> CheckItemDimensionsMenuItem;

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
    EnterKeyFocusFilter* keyPreview_ = nullptr;
};

extern TForm1* Form1;
