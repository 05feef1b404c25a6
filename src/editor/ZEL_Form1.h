#pragma once

#include <QPoint>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class QImage;
class QPushButton;
class QMenu;
class QPainterCanvas;
class QToolButton;
class TCheckBox;
class TEdit;
class TImage;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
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
    // The commit of a geometry box when the user leaves it; a value that stays changes nothing.
    // `evenUnchanged`: a loaded position replays the commit to derive what follows from the value
    // it holds already.
    void GeometryEditExit(int number, bool evenUnchanged = false);
    void Edit3Exit() { GeometryEditExit(3, true); }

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
    // The "Maße einblenden" item of the kind's context menu.
    TMenuItem* ShowDimensionsItemOfKind(int kind) const;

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
    // Box `Edit<number>` (1..26) shows its model value in its own format.
    void ShowGeometryInEdit(int number);
    void ShowItemsInEdits();
    void EnableEditHints();
    void DisableEditHints();
    // Sizes of the dimension edits and check boxes from the model.
    void SizePanelEditorEdits();

    // The edit Edit<number> (1..160), or nullptr for a number the form has not.
    TEdit* Edit(int number) const;
    QPainterCanvas* ElevationCanvas() const;
    QWidget* ElevationWidget() const;  // Image_Standart
    const QImage& ElevationPicture() const;

    // Item edits commit through this hook, which the item editing installs; until then an item
    // edit's exit does nothing. The argument is the edit number (28..160).
    std::function<void(int)> ItemEditExit;
    // Selection end before an item command; ends every selection and move mode unless the item
    // selection installs a step of its own.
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

    // ---- Item selection on the elevation and the items' context menus (ZEL_Form1_selection.cpp)
    // A release of the mouse on the elevation: `button` is the released button, `held` the
    // buttons still down. A left click selects the item under the pointer.
    void Image_StandartMouseUp(Qt::MouseButton button, Qt::MouseButtons held, int x, int y);
    // Moving the pointer onto a border of the drawing ends the selection.
    void Image_StandartMouseMove(int x, int y);
    // The input edits (Edit1..Edit160 without Edit27, CheckBox3..5) while nothing is selected;
    // Edit2 only shows a computed value and stays disabled.
    void EnableInputEdits();
    void DisableInputEdits();
    // The selected item of a kind: its show flags from the kind's "Maße einblenden" state and its
    // values into its edits. Nothing selected changes nothing.
    void SelectRectOpening();
    void SelectRoundOpening();
    void SelectPolygonOpening();
    void SelectReinforcement();
    // The move-mode marks of the four menus off, their mode commands out of use, no menu pops up.
    void ResetMoveModeMenus();
    // Rectangular opening menu.
    void Aussparungverschieben1Click();
    void linkeundobereSeite1Click();
    void rechteunduntereSeite1Click();
    void Aussparungkorrigieren1Click();
    void Aussparunglschen1Click();
    void Funktionendeaktivieren2Click();
    void Masseeinblenden1Click();
    void SchrittderVerschiebung2Click();
    // Round opening menu.
    void Aussparungverschieben2Click();
    void Aussparungkorrigieren2Click();
    void Aussparunglschen2Click();
    void Funktionendeaktivieren3Click();
    void Maeeinblenden1Click();
    void SchrittderVerschiebung3Click();
    // Polygonal opening menu.
    void Aussparungverschieben3Click();
    void Aussparungkorrigieren3Click();
    void Aussparunglschen3Click();
    void Funktionendeaktivieren4Click();
    void Maeeinblenden2Click();
    void SchrittderVerschiebung4Click();
    // Reinforcement menu.
    void Verserstrkungverschieben1Click();
    void Verstaerkungkorrigieren1Click();
    void Verstrkunglschen1Click();
    void Funktiondeaktivieren1Click();
    void Maeeinblenden3Click();
    void SchrittderVerschiebung1Click();
    // The menu that a right click on the elevation opens (one of the four below, or none).
    TPopupMenu* Image_StandartPopupMenu = nullptr;
    // Shows an item dialog or the step dialog modally; tests answer the dialog here.
    std::function<void(QDialog&)> ShowModalDialog;

    TPopupMenu* PopupMenu1 = nullptr;  // reinforcement
    TPopupMenu* PopupMenu3 = nullptr;  // rectangular opening
    TPopupMenu* PopupMenu4 = nullptr;  // round opening
    TPopupMenu* PopupMenu5 = nullptr;  // polygonal opening
    TMenuItem* NumerAussparung = nullptr;
    TMenuItem* Aussparungverschieben1 = nullptr;
    TMenuItem* Aussparungkorrigieren1 = nullptr;
    TMenuItem* Aussparungsgrendern1 = nullptr;
    TMenuItem* linkeundobereSeite1 = nullptr;
    TMenuItem* rechteunduntereSeite1 = nullptr;
    TMenuItem* Aussparunglschen1 = nullptr;
    TMenuItem* Funktionendeaktivieren2 = nullptr;
    TMenuItem* Masseeinblenden1 = nullptr;
    TMenuItem* SchrittderVerschiebung2 = nullptr;
    TMenuItem* NumerAussparung1 = nullptr;
    TMenuItem* Aussparungverschieben2 = nullptr;
    TMenuItem* Aussparungkorrigieren2 = nullptr;
    TMenuItem* Aussparunglschen2 = nullptr;
    TMenuItem* Funktionendeaktivieren3 = nullptr;
    TMenuItem* Maeeinblenden1 = nullptr;
    TMenuItem* SchrittderVerschiebung3 = nullptr;
    TMenuItem* NumerAussparung2 = nullptr;
    TMenuItem* Aussparungverschieben3 = nullptr;
    TMenuItem* Aussparungkorrigieren3 = nullptr;
    TMenuItem* Aussparunglschen3 = nullptr;
    TMenuItem* Funktionendeaktivieren4 = nullptr;
    TMenuItem* Maeeinblenden2 = nullptr;
    TMenuItem* SchrittderVerschiebung4 = nullptr;
    TMenuItem* NummerVerstaerkung = nullptr;
    TMenuItem* Verserstrkungverschieben1 = nullptr;
    TMenuItem* Verstaerkungkorrigieren1 = nullptr;
    TMenuItem* Verstrkunglschen1 = nullptr;
    TMenuItem* Funktiondeaktivieren1 = nullptr;
    TMenuItem* Maeeinblenden3 = nullptr;
    TMenuItem* SchrittderVerschiebung1 = nullptr;

    // ---- The outline polygon editor in Panel_Pol (ZEL_Form1_outline.cpp)
    // The polygon itself is the model's OutlinePolygonPointCount, OutlinePolygonX/Y (cm).
    void SpBut_polClick();
    void SpBut_standartClick();
    // Takes the polygon as the element's outline (also the load's replay of a stored outline).
    void Button_Pol_OKClick();
    // The user's OK: with nothing changed, the editor closes as Cancel does and the position keeps
    // its calculation.
    void ConfirmOutlineEditor();
    // Cancel or Escape: the editor closes and the position is as it was before it opened.
    void Button_Pol_AbbrechenClick();
    void Image_PolMouseDown(Qt::MouseButtons held, int x, int y);
    void Image_PolMouseMove(Qt::MouseButtons held, int x, int y);
    void Funktionendeaktivieren1Click();
    void Polygonneu1Click();
    void PolygonSchlissen1Click();
    void letztenPolygonffnen1Click() {}
    void Punktverschieben1Click();
    void Punktneu1Click();
    void Punkteinfgen1Click();
    void Punktlschen1Click();
    void StringGrid_PolEnter();
    void StringGrid_PolExit();
    void StringGrid_PolClick();
    // Enter in the grid reads the polygon back.
    void StringGrid_PolKeyDown(int key);
    void Image_Pol_Paint_Clear();
    void Image_Polygon_zeichnen();
    void Image_Polygon_Achsen_zeichnen();
    void PolygonToGrid();
    // Reads the polygon from the grid's rows. A cell that holds no number is reported and leaves
    // the polygon as it was. False then.
    bool GridToPolygon();
    QPainterCanvas* OutlineCanvas() const;
    const QImage& OutlinePicture() const;

    ElevationImage* Image_Pol = nullptr;
    TLabel* Label_Pol = nullptr;
    TPanel* Panel_Grid = nullptr;
    QPushButton* Button_Pol_OK = nullptr;
    QPushButton* Button_Pol_Abbrechen = nullptr;
    TPopupMenu* PopupMenu_Pol = nullptr;
    TMenuItem* Funktionendeaktivieren1 = nullptr;
    TMenuItem* Polygonneu1 = nullptr;
    TMenuItem* PolygonSchlissen1 = nullptr;
    TMenuItem* letztenPolygonffnen1 = nullptr;
    TMenuItem* Punktverschieben1 = nullptr;
    TMenuItem* Punktneu1 = nullptr;
    TMenuItem* Punkteinfgen1 = nullptr;
    TMenuItem* Punktlschen1 = nullptr;
    // Editor state: the pixel of the point (0, 0), the point modes, the point under the pointer
    // (1-based, 0 none) and the rubber band of a new polygon.
    float OutlineOriginX = 0.0f;
    float OutlineOriginY = 0.0f;
    int32_t NewPolygonMode = 0;
    int32_t MovePointMode = 0;
    int32_t NewPointMode = 0;
    int32_t InsertOnEdgeMode = 0;
    int32_t DeletePointMode = 0;
    int32_t HoverPoint = 0;
    bool RubberBandOn = false;
    QPoint RubberBandStart;
    QPoint RubberBandEnd;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void BuildToolBar();
    void BuildMenu();
    void ResizeDrawing();
    void InstallHooks();
    void ToggleGable(bool loadBearing);
    // The facing layer's ridge (box 10) of a gable beyond the panel's length goes to the end, and
    // the message list says so.
    void KeepFacingRidgeOnThePanel();
    // A corner-return switch of either side: its flag, its width and the edit that shows it.
    void ToggleCornerReturn(bool on, float& flag, float& width, int editNumber);
    void ChooseColour(uint32_t& colour);
    // Item selection (ZEL_Form1_selection.cpp).
    struct SelectionKind  // the items of one kind's menu
    {
        TPopupMenu* menu = nullptr;
        TMenuItem* title = nullptr;
        TMenuItem* move = nullptr;
        TMenuItem* endMode = nullptr;
        TMenuItem* showDimensions = nullptr;
        TMenuItem* step = nullptr;
    };
    void BuildSelectionMenus();
    void InstallSelectionHooks();
    void ClearSelectionHooks();
    void ApplySelectionMode(int kind);
    void MoveCommand(int kind, int dragMode);
    void EndModeCommand(int kind);
    void CorrectCommand(int kind);
    void DeleteCommand(int kind);
    void ShowDimensionsCommand(int kind);
    void StepCommand(int kind);
    void RefreshSelected(int kind);
    void ShowModal(QDialog* dialog);
    // Outline editor (ZEL_Form1_outline.cpp).
    void BuildOutlineEditor();
    void SetOutlineModesOff();
    void MarkOutlinePoints(int px, int py, uint32_t nearColour);
    // A free outline leaves no corner plate, no corner return at the left and no bottom detail.
    void TakeFreeOutline();
    // Closes the editor and shows the panel again.
    void LeaveOutlineEditor();
    // The position as the editor found it, which Cancel restores.
    std::shared_ptr<const DesignModel> outlineEntry_;

    DesignModel* model_ = nullptr;
    std::array<TEdit*, 161> edits_{};
    EnterKeyFocusFilter* keyPreview_ = nullptr;
    // Rectangular, round, polygonal openings, reinforcements.
    std::array<SelectionKind, 4> selectionKinds_{};
};

extern TForm1* Form1;
