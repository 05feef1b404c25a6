#include "shell/Form_00_Haupt.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "calc/geometry/bracket_geometry.h"
#include "calc/loads/calculation_driver.h"
#include "platform/core/exception_box.h"
#include "platform/core/ini_file.h"
#include "platform/core/message_box.h"
#include "platform/controls.h"
#include "platform/enter_key_focus.h"
#include "shell/category_panel.h"
#include "shell/hosted_forms.h"
#include "model/design_model_hooks.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"
#include "shell/program_folder.h"
#include "shell/widget_form_access.h"
#include "texts/panel_editor_texts.h"
#include "texts/text_entry.h"

// The program's own pictures (icon, logo) are compiled into the shell library.
static void InitShellResources()
{
    Q_INIT_RESOURCE(shell_resources);
}

TForm00_Haupt* Form00_Haupt = nullptr;

namespace {
const char* const MessageCaption = "Korvesta";

void RunStep(const std::function<void()>& step)
{
    if (step)
        step();
}

std::string Utf8(const QString& text)
{
    return text.toStdString();
}
}  // namespace

TForm00_Haupt::TForm00_Haupt(QWidget* owner)
    : QMainWindow(owner)
{
    InitShellResources();
    setObjectName(QStringLiteral("Form00_Haupt"));
    // The caption of the form description; the start-up sets it from the language texts.
    setWindowTitle(QStringLiteral("Korvesta Panel Anker VX2 Bemessungsprogramm v" RDTQ_VERSION_TEXT ", Datei - "));
    BuildComposition();
    // The calculation reaches the forms' controls and the message list through this window, and
    // the model reset lays out the brackets with the geometry's routine.
    formAccess_ = std::make_unique<WidgetFormAccess>(LB_Feler_Meldungen);
    SetFormAccess(formAccess_.get());
    ModelHooks().ComputeBracketGeometry = ComputeBracketGeometry;
    ModelHooks().SetPanelEditorTexts = SetPanelEditorTexts;
    // The window sees the Enter key of every control placed in it before the control does.
    enterKeyFilter_ = new EnterKeyFocusFilter(*this);
    enterKeyFilter_->beforeFocusMove = [this] { ExpandProjectPanelIfOnlyResultsOpen(); };
    FormCreate(this);
}

TForm00_Haupt::~TForm00_Haupt()
{
    SetFormAccess(nullptr);
}

void TForm00_Haupt::SpBtn_CalcClick(QObject* /*sender*/)
{
    RunCalculation(*this);
}

void TForm00_Haupt::BuildComposition()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form00_Haupt_Client"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    Panel_SpBtn = new TPanel(central, QStringLiteral("Panel_SpBtn"));
    Panel_SpBtn->setFixedHeight(50);
    auto* toolBar = new QHBoxLayout(Panel_SpBtn);
    toolBar->setContentsMargins(4, 4, 4, 4);
    E_FocusAus = new TEdit(Panel_SpBtn, QStringLiteral("E_FocusAus"));
    E_FocusAus->setFixedSize(1, 1);  // only parks the input focus
    Image_Logo = new TImage(Panel_SpBtn, QStringLiteral("Image_Logo"));
    Image_Logo->setFixedSize(199, 42);
    toolBar->addWidget(E_FocusAus);
    toolBar->addStretch(1);
    toolBar->addWidget(Image_Logo);
    outer->addWidget(Panel_SpBtn);

    auto* body = new QHBoxLayout();
    body->setSpacing(2);
    outer->addLayout(body, 1);

    // The left column scrolls, so that its tall panels never force the window beyond the screen.
    auto* groupScroll = new QScrollArea(central);
    groupScroll->setWidgetResizable(true);
    groupScroll->setFixedWidth(350);
    Panel_Group = new TPanel(groupScroll, QStringLiteral("Panel_Group"));
    auto* group = new QVBoxLayout(Panel_Group);
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(1);
    CategoryPanel1 = new CategoryPanel(QStringLiteral("CategoryPanel1"), Panel_Group);
    CategoryPanel2_1 = new CategoryPanel(QStringLiteral("CategoryPanel2_1"), Panel_Group);
    CategoryPanel2 = new CategoryPanel(QStringLiteral("CategoryPanel2"), Panel_Group);
    CategoryPanel3 = new CategoryPanel(QStringLiteral("CategoryPanel3"), Panel_Group);
    CategoryPanel2_1->hide();
    CategoryPanel3->hide();
    for (CategoryPanel* panel : {CategoryPanel1, CategoryPanel2_1, CategoryPanel2, CategoryPanel3})
        group->addWidget(panel);
    group->addStretch(1);
    groupScroll->setWidget(Panel_Group);
    body->addWidget(groupScroll);

    Panel_Group_Blink_Aus = new TPanel(central, QStringLiteral("Panel_Group_Blink_Aus"));
    Panel_Group_Blink_Aus->hide();

    auto* right = new QVBoxLayout();
    body->addLayout(right, 1);
    PageControl1 = new TPageControl(central, QStringLiteral("PageControl1"));
    TabSheet1 = new TTabSheet(nullptr, QStringLiteral("TabSheet1"));
    auto* page2d = new QVBoxLayout(TabSheet1);
    page2d->setContentsMargins(0, 0, 0, 0);
    ScrollBox1 = new QScrollArea(TabSheet1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    Panel_ZELForm = new TPanel(nullptr, QStringLiteral("Panel_ZELForm"));
    ScrollBox1->setWidget(Panel_ZELForm);
    page2d->addWidget(ScrollBox1);
    TabSheet3 = new TTabSheet(nullptr, QStringLiteral("TabSheet3"));
    auto* page3d = new QVBoxLayout(TabSheet3);
    page3d->setContentsMargins(0, 0, 0, 0);
    Panel_3D = new TPanel(TabSheet3, QStringLiteral("Panel_3D"));
    page3d->addWidget(Panel_3D);
    PageControl1->addTab(TabSheet1, QStringLiteral("2D"));
    PageControl1->addTab(TabSheet3, QStringLiteral("3D"));
    right->addWidget(PageControl1, 1);

    Panel_Meldung = new TPanel(central, QStringLiteral("Panel_Meldung"));
    auto* messages = new QVBoxLayout(Panel_Meldung);
    messages->setContentsMargins(0, 0, 0, 0);
    LB_Feler_Meldungen = new QListWidget(Panel_Meldung);
    LB_Feler_Meldungen->setObjectName(QStringLiteral("LB_Feler_Meldungen"));
    LB_Feler_Meldungen->setFixedHeight(50);
    LB_Feler_Meldungen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    messages->addWidget(LB_Feler_Meldungen);
    right->addWidget(Panel_Meldung);
}

void TForm00_Haupt::FormCreate(QObject* /*sender*/)
{
    SceneScale3D = 3.5f;
    ApplyVisualStyle();
    // The settings start from their defaults, so that a key missing from an existing file keeps
    // its default instead of an empty folder.
    ResetSettingsDefaults();
    if (!QFileInfo::exists(SettingsFilePath())) {
        WriteDefaultSettings();
        ReadSettings();
    }
}

void TForm00_Haupt::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    FormShow(this);
}

void TForm00_Haupt::FormShow(QObject* /*sender*/)
{
    PositionLoaded = 0;
    StartSplash();

    // A settings file that could not be written at creation gets a second attempt; whatever
    // its outcome, the window is set up in full from the values in hand.
    if (!QFileInfo::exists(SettingsFilePath()))
        WriteDefaultSettings();
    ReadSettings();
    LoadIconAndLogo();
    ApplyLanguageTexts();

    ResetProject();
    ArrangeMainWindow();
    Prj_Pfad = Utf8(WorkingFolderBase() + QStringLiteral("Projects/"));
    ProjectFilePath.clear();
    WriteSettings();

    const HostedFormSteps& forms = HostedForms();
    RunStep(forms.AttachProjectTree);
    RunStep(forms.InitAnchorFormFromModel);
    RunStep(forms.LoadCornerPlateDialog);
    RunStep(forms.DockResultPanel);
    RunStep(forms.EmbedPanelForm);
    RunStep(forms.FocusLastProjectNode);

    CreateWorkingCopy();

    // A failed update check must never cost the user the project named on the command line.
    try {
        CheckForUpdateSilently();
    } catch (...) {
        ShowExceptionBox(std::current_exception());
    }

    OpenCommandLineProject();
    StartupComplete = 1;
}

void TForm00_Haupt::OpenCommandLineProject()
{
    if (CommandLineArguments.isEmpty())
        return;
    const std::string previousWorkingFile = WorkingFilePath;
    const QString previousCaption = windowTitle();
    // The path stays as given: on a file system that tells capitals apart, a lower-cased path
    // would name another file.
    for (const QString& argument : CommandLineArguments)
        WorkingFilePath = Utf8(argument);
    setWindowTitle(QString());
    setWindowTitle(QString::fromStdString(WindowTitle + WorkingFilePath));

    // Without a loader the file is not read either, and must not take the working copy's place.
    const auto& open = HostedForms().OpenCommandLineProject;
    if (open && open(WorkingFilePath)) {
        ProjectFilePath = WorkingFilePath;
    } else {
        // The unreadable file stays untouched: the program goes on with its working copy.
        WorkingFilePath = previousWorkingFile;
        setWindowTitle(previousCaption);
    }
}

void TForm00_Haupt::ResetProject()
{
    const HostedFormSteps& forms = HostedForms();
    ProjectTitleStrings[2] = "Project";
    CategoryPanel1->SetExpandedHeight(160);
    RunStep(forms.ClearProjectTreeMark);
    CategoryPanel2->SetExpandedHeight(654);
    RunStep(forms.ClearAnchorFormMark);
    CategoryPanel3->SetExpandedHeight(650);
    RunStep(forms.ClearResultFormMark);
    RunStep(forms.ClearPanelEditorMark);
    StartupComplete = 0;
    Pi = 4.0 * std::atan(1.0);
    InitDrawingColours(*this);
    ResetDesignModelDefaults(*this);
}

void TForm00_Haupt::FormKeyPress(QObject* /*sender*/, char16_t& key)
{
    if (key != 13)
        return;
    key = 0;
    ExpandProjectPanelIfOnlyResultsOpen();
    enterKeyFilter_->FocusNextControl();
}

void TForm00_Haupt::ExpandProjectPanelIfOnlyResultsOpen()
{
    if (CategoryPanel1->Collapsed() && CategoryPanel2_1->Collapsed() && CategoryPanel2->Collapsed() &&
        !CategoryPanel3->Collapsed())
        CategoryPanel1->Expand();
}

void TForm00_Haupt::LoadIconAndLogo()
{
    setWindowIcon(QIcon(QStringLiteral(":/rdtq/Korvesta_Icon.png")));
    Image_Logo->setPixmap(QPixmap(QStringLiteral(":/rdtq/Korvesta_Logo.png")));
}

void TForm00_Haupt::ArrangeMainWindow()
{
    WindowTitle = ProjectTitleStrings[3] + RDTQ_VERSION_TEXT + ProjectTitleStrings[4];
    setWindowTitle(QString::fromStdString(WindowTitle));
    // The window fills the screen beside the task bar and stays in view (also where no window
    // manager honours the maximised state).
    if (const QScreen* area = screen())
        setGeometry(area->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
}

// ---- Settings file --------------------------------------------------------------------------

namespace {
void ReportSettingsProblem(const std::string& text)
{
    ShowMessageBox(text, MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
}
}  // namespace

void TForm00_Haupt::ResetSettingsDefaults()
{
    const QString base = WorkingFolderBase();
    Language = 0;
    HintEnab = 1;
    Dxf_Pfad = Utf8(base + QStringLiteral("Dxf/"));
    Pdf_Pfad = Utf8(base + QStringLiteral("Pdf/"));
    Prj_Pfad = Utf8(base + QStringLiteral("Projects/"));
    Update_Pfad = Utf8(base + QStringLiteral("Update/"));
    ProjectFilePath.clear();
}

bool TForm00_Haupt::WriteSettings()
{
    const std::string path = Utf8(SettingsFilePath());
    IniFile ini(path);
    std::string error;
    // What the file holds besides our sections stays. A file that cannot be read is replaced, or
    // no setting could ever be saved again; the file layer first keeps it as "<name>.bak", and
    // when it cannot do that, nothing is written.
    const bool readable = ini.Load(&error);
    ini.EraseSection("Language");
    ini.WriteInteger("Language", "Language", Language);
    ini.EraseSection("Standard");
    ini.WriteInteger("Standard", "HintEnab", HintEnab);
    ini.EraseSection("SavePfad");
    ini.WriteString("SavePfad", "Dxf_Pfad", Dxf_Pfad);
    ini.WriteString("SavePfad", "Pdf_Pfad", Pdf_Pfad);
    ini.WriteString("SavePfad", "Prj_Pfad", Prj_Pfad);
    ini.WriteString("SavePfad", "Update_Pfad", Update_Pfad);
    if (!ini.Save(&error)) {
        if (!settingsWriteFailureShown_) {
            ReportSettingsProblem("Die Einstellungsdatei \"" + path +
                                  "\" kann nicht geschrieben werden; die Einstellungen gelten nur bis zum Programmende.\n" +
                                  error);
        }
        settingsWriteFailureShown_ = true;
        return false;
    }
    settingsWriteFailureShown_ = false;
    if (!readable) {
        ReportSettingsProblem("Die unlesbare Einstellungsdatei \"" + path + "\" wurde neu geschrieben; die alte Datei ist als \"" +
                              path + ".bak\" aufbewahrt.");
    }
    return true;
}

bool TForm00_Haupt::WriteDefaultSettings()
{
    ResetSettingsDefaults();
    return WriteSettings();
}

void TForm00_Haupt::ReadSettings()
{
    const std::string path = Utf8(SettingsFilePath());
    if (!QFileInfo::exists(QString::fromStdString(path)))
        return;
    IniFile ini(path);
    std::string error;
    if (!ini.Load(&error)) {
        ReportSettingsProblem("Die Einstellungsdatei \"" + path +
                              "\" kann nicht gelesen werden; es gelten die bisherigen Einstellungen.\n" + error);
        return;
    }
    if (!ini.SectionExists("Language") && !ini.SectionExists("Standard") && !ini.SectionExists("SavePfad") &&
        QFileInfo(QString::fromStdString(path)).size() > 0) {
        ReportSettingsProblem("Die Einstellungsdatei \"" + path +
                              "\" ist beschädigt; es gelten die bisherigen Einstellungen.");
    }
    Language = ini.ReadInteger("Language", "Language", Language);
    // A language the program does not know would leave every text empty: German instead, and the
    // start-up writes the corrected value back.
    if (!IsKnownLanguage(Language))
        Language = LanguageGerman;
    HintEnab = ini.ReadInteger("Standard", "HintEnab", HintEnab);
    const auto readFolder = [&ini](const char* key, const std::string& current) {
        return Utf8(WithTrailingSeparator(QString::fromStdString(ini.ReadString("SavePfad", key, current))));
    };
    Dxf_Pfad = readFolder("Dxf_Pfad", Dxf_Pfad);
    Pdf_Pfad = readFolder("Pdf_Pfad", Pdf_Pfad);
    Prj_Pfad = readFolder("Prj_Pfad", Prj_Pfad);
    Update_Pfad = readFolder("Update_Pfad", Update_Pfad);
}
