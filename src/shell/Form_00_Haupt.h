#pragma once

#include <QMainWindow>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/design_model.h"

class CategoryPanel;
class EnterKeyFocusFilter;
class QKeyEvent;
class QListWidget;
class QMenu;
class QScrollArea;
class QWheelEvent;
class TAction;
class TBitBtn;
class TEdit;
class TImage;
class TMenuItem;
class TPageControl;
class TPanel;
class TSpeedButton;
class TTabSheet;
class WidgetFormAccess;

// The screen as the window's layout sees it: the whole screen and the task bar's rectangle
// (left, top, right, bottom with the right and bottom edges outside the bar; all 0 for none).
struct ScreenArea
{
    int width = 0;
    int height = 0;
    int barLeft = 0;
    int barTop = 0;
    int barRight = 0;
    int barBottom = 0;
};

// Fits a window beside the task bar: left, right, top or bottom bar; any other bar (hidden,
// undocked, none) leaves `current` as it is.
QRect FitBesideTaskBar(const ScreenArea& area, const QRect& current);

// The main window. Its fields are the design model of the current position.
class TForm00_Haupt : public QMainWindow, public DesignModel
{
    Q_OBJECT
public:
    explicit TForm00_Haupt(QWidget* owner);
    ~TForm00_Haupt() override;

    // Start-up and shell state.
    // Language and Pi belong to the design model.
    // [2] the project name, [3] and [4] the caption's texts before and after the version number.
    // The files that hold the project (ProjectFilePath, WorkingFilePath, NewProjectMode) have their
    // owner above the shell, the open project's state (src/project).
    std::string ProjectTitleStrings[5];
    std::string WindowTitle;
    std::string& ProjectName = ProjectTitleStrings[2];
    // Row of the position list whose position the forms show: the target of every write.
    int32_t CurrentPosition = 0;
    int32_t FocusedPosition = 0;
    std::string LastPositionName;
    uint8_t PositionLoaded = 0;
    uint8_t StartupComplete = 0;
    float SceneScale3D = 0.0f;

    // Layout state.
    float PreviousClientWidth = 0.0f;  // client width at the last paint
    float CurrentClientWidth = 0.0f;   // client width at the last resize
    int32_t LastMouseX = 0;            // last mouse position over the scene viewer
    int32_t LastMouseY = 0;
    int32_t FrontViewFlipped = 0;

    // The arguments after the program name; the last one is the project file to open.
    QStringList CommandLineArguments;

    // Components that the start-up and other forms reach by name.
    TPanel* Panel_SpBtn = nullptr;
    TSpeedButton* SpBtn_PrjNew = nullptr;
    TSpeedButton* SpBtn_PrjOpen = nullptr;
    TSpeedButton* SpBtn_Save = nullptr;
    TSpeedButton* SpBtn_SaveAs = nullptr;
    TSpeedButton* SpBtn_Calc = nullptr;
    TSpeedButton* SpBtn_Print = nullptr;
    TSpeedButton* SpBtn_Doc = nullptr;
    TSpeedButton* SpBtn_Cad = nullptr;
    TSpeedButton* SpBtn_Option = nullptr;
    TSpeedButton* SpBtn_Lng = nullptr;
    TSpeedButton* SpBtn_Update = nullptr;
    TSpeedButton* SpBtn_Info = nullptr;
    TSpeedButton* SpBtn_Help = nullptr;
    TSpeedButton* SpBtn_WWW = nullptr;
    TSpeedButton* SpBtn_Exit = nullptr;
    TImage* Image_Logo = nullptr;
    TEdit* E_FocusAus = nullptr;
    TPanel* Panel_Group = nullptr;
    CategoryPanel* CategoryPanel1 = nullptr;
    CategoryPanel* CategoryPanel2_1 = nullptr;
    CategoryPanel* CategoryPanel2 = nullptr;
    CategoryPanel* CategoryPanel3 = nullptr;
    TPanel* Panel_Group_Blink_Aus = nullptr;
    TPanel* Panel_Meldung = nullptr;
    QListWidget* LB_Feler_Meldungen = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    TPanel* Panel_ZELForm = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TPanel* Panel_3D = nullptr;
    QWidget* GLSceneViewer1 = nullptr;  // the 3D view draws here
    TPanel* ToolBar1 = nullptr;         // the 3D page's tool bar
    TSpeedButton* SpBut_Vorn = nullptr;
    TSpeedButton* SpBut_Oben = nullptr;
    TSpeedButton* SpBut_Seit = nullptr;
    TSpeedButton* SpBut_Transporent = nullptr;
    TSpeedButton* SpBut_2D = nullptr;
    TPanel* Panel_Zoom = nullptr;  // hidden
    TSpeedButton* SpBtn_ZoomIn = nullptr;
    TSpeedButton* SpBtn_ZoomOut = nullptr;
    TSpeedButton* SpBtn_Dxf = nullptr;
    TSpeedButton* SpBtn_Drei = nullptr;
    TSpeedButton* SpBtn_Einz = nullptr;
    // The anchor-system buttons; their panel CategoryPanel2_1 is never shown.
    TBitBtn* BitBtn_VX2 = nullptr;
    TBitBtn* BitBtn_TQ = nullptr;

    // Pop-up menus of the tool bar and the window's short-cut actions.
    QMenu* PopupMenu_Lng = nullptr;
    TMenuItem* Deutsch1 = nullptr;
    TMenuItem* English1 = nullptr;
    TMenuItem* Chinesisch1 = nullptr;
    QMenu* PopupMenu_Print = nullptr;
    TMenuItem* Print = nullptr;  // enabled exactly while CalculationDone is 1
    TMenuItem* EinbauMontageteile1 = nullptr;
    QMenu* PopupMenu_Cad = nullptr;
    TMenuItem* Dxf1 = nullptr;
    QMenu* PopupMenu_Doc = nullptr;
    TMenuItem* Pdf1 = nullptr;
    TMenuItem* Pdf2 = nullptr;
    TAction* Action_F3_Click = nullptr;  // F3
    TAction* Mengenliste_F4 = nullptr;     // F4

    // ---- Commands of the tool bar, its menus and keys ----
    void SpBtn_PrjNewClick(QObject* sender);
    void SpBtn_PrjOpenClick(QObject* sender);
    void SpBtn_SaveClick(QObject* sender);
    void SpBtn_SaveAsClick(QObject* sender);
    // Calculate: loads, FE plate model, anchor checks, quantity list, redraw.
    void SpBtn_CalcClick(QObject* sender);
    void SpBtn_PrintClick(QObject* sender);
    void Action_F3_ClickExecute(QObject* sender);
    void PrintClick(QObject* sender);
    void EinbauMontageteile1Click(QObject* sender);
    void Mengenliste_F4Execute(QObject* sender);
    void SpBtn_DocClick(QObject* sender);
    void SpBtn_CadClick(QObject* sender);
    void SpBtn_OptionClick(QObject* sender);
    void SpBtn_LngClick(QObject* sender);
    void SpBtn_UpdateClick(QObject* sender);
    void SpBtn_InfoClick(QObject* sender);
    void SpBtn_HelpClick(QObject* sender);
    void SpBtn_WWWClick(QObject* sender);
    void Image_LogoClick(QObject* sender);
    void Pdf1Click(QObject* sender);
    void Pdf2Click(QObject* sender);
    void Dxf1Click(QObject* sender);
    void SpBtn_DxfClick(QObject* sender);
    void BitBtn_VX2Click(QObject* sender);
    void BitBtn_TQClick(QObject* sender);
    void SpBtn_ExitClick(QObject* sender);
    // The window's key table (virtual-key codes); the key is never consumed.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    // The close question; returns true when the window may close.
    bool FormClose(QObject* sender);
    // Asks whether the edited project is to be saved: Yes runs `save`, No goes on without it.
    // False when the user cancelled or the save did not happen.
    bool AnswerSaveQuestion(const std::function<bool()>& save);
    // The Save command: the settings file first, then the position on screen. False when the
    // position was not saved.
    bool SaveSettingsAndProject();
    // Before New and Open: asks the save question when the position on screen has changed since
    // it was last written. False when the command is to stop.
    bool MayLeaveProject();

    // ---- Layout and view switching ----
    void FormResize(QObject* sender);
    void FormPaint(QObject* sender);
    void CategoryPanel1Expand(QObject* sender);
    void CategoryPanel1Collapse(QObject* sender);
    void CategoryPanel2_1Expand(QObject* sender);
    void CategoryPanel2_1Collapse(QObject* sender);
    void CategoryPanel2Expand(QObject* sender);
    void CategoryPanel2Collapse(QObject* sender);
    void CategoryPanel3Expand(QObject* sender);
    void PageControl1Change(QObject* sender);
    void SpBut_2DClick(QObject* sender);
    void SpBut_TransporentClick(QObject* sender);
    void SpBut_VornClick(QObject* sender);
    void SpBut_ObenClick(QObject* sender);
    void SpBut_SeitClick(QObject* sender);
    void GLSceneViewer1MouseDown(QObject* sender, int x, int y);
    void GLSceneViewer1MouseMove(QObject* sender, Qt::MouseButtons buttons, int x, int y);
    void FormMouseWheelDown(QObject* sender);
    void FormMouseWheelUp(QObject* sender);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    // The started program asks for this before it shows the window: the start-up's update check
    // and the command line's project then follow the window's first paint instead of holding it.
    void FinishStartupAfterFirstPaint();
    void FormKeyPress(QObject* sender, char16_t& key);
    // The window's preview of the Enter key (on at start); memos and grids that need Enter for
    // themselves switch it off while they have the focus.
    bool KeyPreview() const;
    void SetKeyPreview(bool on);
    void ResetProject();
    void LoadIconAndLogo();
    void ArrangeMainWindow();

    // Settings file.
    void ResetSettingsDefaults();
    bool WriteSettings();
    bool WriteDefaultSettings();
    void ReadSettings();

    // Steps whose subsystems are built by later work; until then they do nothing but what the
    // start-up needs of them (see pending_steps.cpp).
    void StartSplash();
    void ApplyVisualStyle();
    // Language texts (language_texts.cpp): the setters of the main window's texts, the items of
    // the language menu, and the start-up's choice of texts.
    void SetTextsGerman();
    void SetTextsEnglish();
    void SetTextsChinese();
    void Deutsch1Click(QObject* sender);
    void English1Click(QObject* sender);
    void Chinesisch1Click(QObject* sender);
    void SwitchLanguage(int32_t language);
    void CreateWorkingCopy();
    // Virtual so that tests can stand in for the network.
    virtual void CheckForUpdateSilently();
    // The screen and its task bar; virtual so that tests can stand in for a screen.
    virtual ScreenArea CurrentScreenArea() const;

    // Checks the internet connection (which tells the user when there is none), then hands the
    // address to the desktop.
    void OpenOnlineAddress(const std::string& address);

    // Probes the internet through the installed network: 0 when a connection can be made, 1 when
    // not, after the offline box has told the user (without a network the computer is offline).
    uint8_t CheckInternetConnection();
    // Downloads a file of the document server with the document account into the documents folder
    // and returns the local path; an empty path when it failed, after the user has been told why.
    std::string FetchDocument(const std::string& serverPath);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildComposition();
    void BuildToolBar();
    void BuildMenus();
    void Build3DPage();
    void WireCategoryPanels();
    void PlaceColumn(int columnWidth);
    void ShowPopupBelow(QMenu& menu, const QWidget& button);
    void SetPrintEnabled(bool enabled);
    void RedrawAfterOverlaySwitch();
    void ChooseAnchorSystem(int32_t choice);
    void OpenServerDocument(const std::string& serverPath);
    void ParkFocusInEditor();
    void ParkFocusAfterPanelChange();
    void HandlePreviewKey(QWidget& target, QKeyEvent& key);
    void HandleWindowWheel(QWheelEvent& wheel);
    // True while the 3D page is the page shown.
    bool SceneShown() const;
    void ApplyLanguageTexts();
    void ApplyWindowTexts(int32_t language);
    void ShowLanguageFlag();
    void OpenCommandLineProject();
    void ExpandProjectPanelIfOnlyResultsOpen();

    // Widths of the left column: at the first layout, and from the first resize on.
    static constexpr int ColumnWidthAtStart = 350;
    static constexpr int ColumnWidthAfterResize = 390;

    QScrollArea* groupScroll_ = nullptr;             // holds Panel_Group
    // The size ArrangeMainWindow gave the window, until the window system reports it arrived.
    std::optional<QSize> arrangedSize_;
    EnterKeyFocusFilter* enterKeyFilter_ = nullptr;  // child of the window
    std::unique_ptr<WidgetFormAccess> formAccess_;   // the calculation's way into the forms
    bool shown_ = false;
    void FinishStartup();
    static constexpr int kLongestWaitForFirstPaintMs = 1000;
    bool finishStartupAfterFirstPaint_ = false;
    bool startupRestPending_ = false;  // the update check and the command line's project
    // The start-up tries to write the settings up to three times; a place where they cannot be
    // written is reported once, until a write succeeds again.
    bool settingsWriteFailureShown_ = false;
};

extern TForm00_Haupt* Form00_Haupt;

class QAbstractButton;
class QAction;
// Puts the program's glyph of that resource name onto a button or menu item.
void SetGlyph(QAbstractButton& button, const char* resource);
void SetGlyph(QAction& item, const char* resource);
