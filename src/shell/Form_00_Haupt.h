#pragma once

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>

#include "model/design_model.h"

class CategoryPanel;
class EnterKeyFocusFilter;
class QListWidget;
class QScrollArea;
class TEdit;
class TImage;
class TPageControl;
class TPanel;
class TTabSheet;
class WidgetFormAccess;

// The main window. Its fields are the design model of the current position.
class TForm00_Haupt : public QMainWindow, public DesignModel
{
    Q_OBJECT
public:
    explicit TForm00_Haupt(QWidget* owner);
    ~TForm00_Haupt() override;

    // Start-up and shell state.
    // Language and Pi belong to the design model.
    // [0] the open project file, [2] the project name, [3] and [4] the caption's texts before and
    // after the version number.
    std::string ProjectTitleStrings[5];
    std::string& ProjectFilePath = ProjectTitleStrings[0];
    std::string WindowTitle;
    std::string WorkingFilePath;
    int32_t FocusedPosition = 0;
    std::string LastPositionName;
    uint8_t PositionLoaded = 0;
    uint8_t StartupComplete = 0;
    float SceneScale3D = 0.0f;

    // The arguments after the program name; the last one is the project file to open.
    QStringList CommandLineArguments;

    // Components that the start-up and other forms reach by name.
    TPanel* Panel_SpBtn = nullptr;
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

    // Calculate: loads, FE plate model, anchor checks, quantity list, redraw.
    void SpBtn_CalcClick(QObject* sender);

    void FormCreate(QObject* sender);
    void FormShow(QObject* sender);
    void FormKeyPress(QObject* sender, char16_t& key);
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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildComposition();
    void ApplyLanguageTexts();
    void ApplyWindowTexts(int32_t language);
    void ShowLanguageFlag();
    void OpenCommandLineProject();
    void ExpandProjectPanelIfOnlyResultsOpen();

    EnterKeyFocusFilter* enterKeyFilter_ = nullptr;  // child of the window
    std::unique_ptr<WidgetFormAccess> formAccess_;   // the calculation's way into the forms
    bool shown_ = false;
    // The start-up tries to write the settings up to three times; a place where they cannot be
    // written is reported once, until a write succeeds again.
    bool settingsWriteFailureShown_ = false;
};

extern TForm00_Haupt* Form00_Haupt;
