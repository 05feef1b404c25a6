#include "shell/Form_00_Haupt.h"

#include <QTimer>
#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QListWidget>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

#include "calc/geometry/bracket_geometry.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/wind_loads.h"
#include "platform/core/exception_box.h"
#include "platform/core/ini_file.h"
#include "platform/core/message_box.h"
#include "platform/modal_activation.h"
#include "platform/controls.h"
#include "platform/enter_key_focus.h"
#include "platform/key_routing.h"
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
    Q_INIT_RESOURCE(shell_glyphs);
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

void SetGlyph(QAbstractButton& button, const char* resource)
{
    const QString path = QStringLiteral(":/rdtq/glyphs/%1.png").arg(QString::fromLatin1(resource));
    if (QFile::exists(path)) {
        button.setIcon(QIcon(path));
        button.setText(QString());
    } else {
        button.setIcon(QIcon());
        button.setText(QString::fromLatin1(resource).left(4));
    }
}

void SetGlyph(QAction& item, const char* resource)
{
    const QString path = QStringLiteral(":/rdtq/glyphs/%1.png").arg(QString::fromLatin1(resource));
    item.setIcon(QFile::exists(path) ? QIcon(path) : QIcon());
}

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
    // The window previews the keys and the wheel of all its controls and of the forms placed in it.
    qApp->installEventFilter(this);
    // After a box or a dialog the window takes the keys again, with or without a window manager.
    new ModalActivationKeeper(this);
    FormCreate(this);
}

TForm00_Haupt::~TForm00_Haupt()
{
    qApp->removeEventFilter(this);
    SetFormAccess(nullptr);
}

void TForm00_Haupt::BuildComposition()
{
    setMinimumSize(1024, 768);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form00_Haupt_Client"));
    setCentralWidget(central);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    Panel_SpBtn = new TPanel(central, QStringLiteral("Panel_SpBtn"));
    Panel_SpBtn->setFixedHeight(50);
    Panel_SpBtn->setFrameShape(QFrame::StyledPanel);
    BuildToolBar();
    outer->addWidget(Panel_SpBtn);

    auto* body = new QHBoxLayout();
    body->setSpacing(2);
    outer->addLayout(body, 1);

    // The left column scrolls, so that its tall panels never force the window beyond the screen.
    groupScroll_ = new QScrollArea(central);
    groupScroll_->setObjectName(QStringLiteral("Panel_Group_Scroll"));
    groupScroll_->setWidgetResizable(true);
    groupScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    groupScroll_->setFixedWidth(ColumnWidthAtStart);
    Panel_Group = new TPanel(groupScroll_, QStringLiteral("Panel_Group"));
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
    BitBtn_VX2 = new TBitBtn(CategoryPanel2_1->Content(), QStringLiteral("BitBtn_VX2"));
    BitBtn_TQ = new TBitBtn(CategoryPanel2_1->Content(), QStringLiteral("BitBtn_TQ"));
    BitBtn_VX2->setText(QStringLiteral("VX2"));
    BitBtn_TQ->setText(QStringLiteral("TQ"));
    CategoryPanel2_1->Content()->layout()->addWidget(BitBtn_VX2);
    CategoryPanel2_1->Content()->layout()->addWidget(BitBtn_TQ);
    BitBtn_VX2->OnClick = [this] { BitBtn_VX2Click(BitBtn_VX2); };
    BitBtn_TQ->OnClick = [this] { BitBtn_TQClick(BitBtn_TQ); };
    groupScroll_->setWidget(Panel_Group);
    body->addWidget(groupScroll_);

    // The cover over the left column, shown while a position is restored.
    Panel_Group_Blink_Aus = new TPanel(central, QStringLiteral("Panel_Group_Blink_Aus"));
    Panel_Group_Blink_Aus->setAutoFillBackground(true);
    Panel_Group_Blink_Aus->hide();

    auto* right = new QVBoxLayout();
    right->setSpacing(2);
    body->addLayout(right, 1);
    auto* pages = new QHBoxLayout();
    pages->setSpacing(2);
    right->addLayout(pages, 1);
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
    Build3DPage();
    PageControl1->addTab(TabSheet1, QStringLiteral("2D"));
    PageControl1->addTab(TabSheet3, QStringLiteral("3D"));
    pages->addWidget(PageControl1, 1);

    Panel_Zoom = new TPanel(central, QStringLiteral("Panel_Zoom"));
    auto* zoom = new QVBoxLayout(Panel_Zoom);
    zoom->setContentsMargins(2, 2, 2, 2);
    const auto zoomButton = [this, zoom](const char* name) {
        auto* button = new TSpeedButton(Panel_Zoom, QString::fromLatin1(name));
        button->setFixedSize(40, 40);
        zoom->addWidget(button);
        return button;
    };
    SpBtn_ZoomIn = zoomButton("SpBtn_ZoomIn");
    SpBtn_ZoomOut = zoomButton("SpBtn_ZoomOut");
    SpBtn_Dxf = zoomButton("SpBtn_Dxf");
    SpBtn_Drei = zoomButton("SpBtn_Drei");
    SpBtn_Einz = zoomButton("SpBtn_Einz");
    zoom->addStretch(1);
    SpBtn_Dxf->OnClick = [this] { SpBtn_DxfClick(SpBtn_Dxf); };
    Panel_Zoom->setFixedWidth(48);
    Panel_Zoom->hide();
    pages->addWidget(Panel_Zoom);

    Panel_Meldung = new TPanel(central, QStringLiteral("Panel_Meldung"));
    auto* messages = new QVBoxLayout(Panel_Meldung);
    messages->setContentsMargins(0, 0, 0, 0);
    LB_Feler_Meldungen = new QListWidget(Panel_Meldung);
    LB_Feler_Meldungen->setObjectName(QStringLiteral("LB_Feler_Meldungen"));
    LB_Feler_Meldungen->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Four rows of its bold text: a refused input with a wrapped line and a failed check or two
    // stand in full without scrolling; more lines scroll.
    QFont bold = LB_Feler_Meldungen->font();
    bold.setBold(true);
    LB_Feler_Meldungen->setFixedHeight(4 * QFontMetrics(bold).lineSpacing() + 2 * LB_Feler_Meldungen->frameWidth() + 4);
    // A long line wraps at the list's width instead of running out of sight to the right.
    LB_Feler_Meldungen->setWordWrap(true);
    LB_Feler_Meldungen->setResizeMode(QListView::Adjust);
    LB_Feler_Meldungen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    messages->addWidget(LB_Feler_Meldungen);
    right->addWidget(Panel_Meldung);

    BuildMenus();
    WireCategoryPanels();
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RunHandler([this] { PageControl1Change(PageControl1); }); });
}

void TForm00_Haupt::BuildToolBar()
{
    auto* toolBar = new QHBoxLayout(Panel_SpBtn);
    toolBar->setContentsMargins(4, 4, 4, 4);
    toolBar->setSpacing(2);
    const auto button = [this, toolBar](TSpeedButton*& target, const char* name, void (TForm00_Haupt::*handler)(QObject*)) {
        target = new TSpeedButton(Panel_SpBtn, QString::fromLatin1(name));
        target->setFixedSize(40, 40);
        target->setIconSize(QSize(32, 32));
        TSpeedButton* self = target;
        target->OnClick = [this, self, handler] { (this->*handler)(self); };
        toolBar->addWidget(target);
    };
    button(SpBtn_PrjNew, "SpBtn_PrjNew", &TForm00_Haupt::SpBtn_PrjNewClick);
    button(SpBtn_PrjOpen, "SpBtn_PrjOpen", &TForm00_Haupt::SpBtn_PrjOpenClick);
    button(SpBtn_Save, "SpBtn_Save", &TForm00_Haupt::SpBtn_SaveClick);
    button(SpBtn_SaveAs, "SpBtn_SaveAs", &TForm00_Haupt::SpBtn_SaveAsClick);
    button(SpBtn_Calc, "SpBtn_Calc", &TForm00_Haupt::SpBtn_CalcClick);
    button(SpBtn_Print, "SpBtn_Print", &TForm00_Haupt::SpBtn_PrintClick);
    button(SpBtn_Doc, "SpBtn_Doc", &TForm00_Haupt::SpBtn_DocClick);
    button(SpBtn_Cad, "SpBtn_Cad", &TForm00_Haupt::SpBtn_CadClick);
    button(SpBtn_Option, "SpBtn_Option", &TForm00_Haupt::SpBtn_OptionClick);
    button(SpBtn_Lng, "SpBtn_Lng", &TForm00_Haupt::SpBtn_LngClick);
    button(SpBtn_Update, "SpBtn_Update", &TForm00_Haupt::SpBtn_UpdateClick);
    button(SpBtn_Info, "SpBtn_Info", &TForm00_Haupt::SpBtn_InfoClick);
    button(SpBtn_Help, "SpBtn_Help", &TForm00_Haupt::SpBtn_HelpClick);
    button(SpBtn_WWW, "SpBtn_WWW", &TForm00_Haupt::SpBtn_WWWClick);
    button(SpBtn_Exit, "SpBtn_Exit", &TForm00_Haupt::SpBtn_ExitClick);

    E_FocusAus = new TEdit(Panel_SpBtn, QStringLiteral("E_FocusAus"));
    E_FocusAus->setFixedSize(1, 1);  // only parks the input focus
    MarkFocusSink(*E_FocusAus);
    Image_Logo = new TImage(Panel_SpBtn, QStringLiteral("Image_Logo"));
    Image_Logo->setFixedSize(199, 42);
    Image_Logo->setCursor(Qt::PointingHandCursor);  // the logo links to the home page
    toolBar->addWidget(E_FocusAus);
    toolBar->addStretch(1);
    toolBar->addWidget(Image_Logo);
}

void TForm00_Haupt::BuildMenus()
{
    const auto item = [this](QMenu* menu, TMenuItem*& target, const char* name, void (TForm00_Haupt::*handler)(QObject*)) {
        target = new TMenuItem(menu, QString::fromLatin1(name));
        TMenuItem* self = target;
        target->OnClick = [this, self, handler] { (this->*handler)(self); };
        menu->addAction(target);
    };
    PopupMenu_Lng = new QMenu(this);
    PopupMenu_Lng->setObjectName(QStringLiteral("PopupMenu_Lng"));
    item(PopupMenu_Lng, Deutsch1, "Deutsch1", &TForm00_Haupt::Deutsch1Click);
    item(PopupMenu_Lng, English1, "English1", &TForm00_Haupt::English1Click);
    item(PopupMenu_Lng, Chinesisch1, "Chinesisch1", &TForm00_Haupt::Chinesisch1Click);
    Deutsch1->setText(QStringLiteral("Deutsch"));
    English1->setText(QStringLiteral("English"));
    Chinesisch1->setText(QStringLiteral("中文"));

    PopupMenu_Print = new QMenu(this);
    PopupMenu_Print->setObjectName(QStringLiteral("PopupMenu_Print"));
    item(PopupMenu_Print, Print, "Print", &TForm00_Haupt::Action_F3_ClickExecute);
    item(PopupMenu_Print, EinbauMontageteile1, "EinbauMontageteile1", &TForm00_Haupt::EinbauMontageteile1Click);
    Print->setText(QStringLiteral("Drucken"));
    EinbauMontageteile1->setText(QStringLiteral("Mengenliste"));
    // The menu shows the keys; in the window they belong to the actions below, so each key has
    // one owner there.
    for (TMenuItem* shown : {Print, EinbauMontageteile1}) {
        shown->setShortcut(QKeySequence(shown == Print ? Qt::Key_F3 : Qt::Key_F4));
        shown->setShortcutContext(Qt::WidgetShortcut);
    }

    PopupMenu_Cad = new QMenu(this);
    PopupMenu_Cad->setObjectName(QStringLiteral("PopupMenu_Cad"));
    item(PopupMenu_Cad, Dxf1, "Dxf1", &TForm00_Haupt::Dxf1Click);
    Dxf1->setText(QStringLiteral("RDTS-ETA-Querschnitte.dxf"));

    PopupMenu_Doc = new QMenu(this);
    PopupMenu_Doc->setObjectName(QStringLiteral("PopupMenu_Doc"));
    item(PopupMenu_Doc, Pdf1, "Pdf1", &TForm00_Haupt::Pdf1Click);
    item(PopupMenu_Doc, Pdf2, "Pdf2", &TForm00_Haupt::Pdf2Click);
    Pdf1->setText(QStringLiteral("ETA-16!0728_de.pdf"));
    Pdf2->setText(QStringLiteral("ETA-16!0728_en.pdf"));

    Action_F3_Click = new TAction(this, QStringLiteral("Action_F3_Click"));
    Action_F3_Click->setShortcut(QKeySequence(Qt::Key_F3));
    Action_F3_Click->OnClick = [this] { Action_F3_ClickExecute(Action_F3_Click); };
    Mengenliste_F4 = new TAction(this, QStringLiteral("Mengenliste_F4"));
    Mengenliste_F4->setShortcut(QKeySequence(Qt::Key_F4));
    Mengenliste_F4->OnClick = [this] { Mengenliste_F4Execute(Mengenliste_F4); };
    addAction(Action_F3_Click);
    addAction(Mengenliste_F4);

    // Printing waits for a calculation.
    SetPrintEnabled(false);
}

void TForm00_Haupt::Build3DPage()
{
    auto* page3d = new QVBoxLayout(TabSheet3);
    page3d->setContentsMargins(0, 0, 0, 0);
    Panel_3D = new TPanel(TabSheet3, QStringLiteral("Panel_3D"));
    page3d->addWidget(Panel_3D);
    auto* layout = new QVBoxLayout(Panel_3D);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ToolBar1 = new TPanel(Panel_3D, QStringLiteral("ToolBar1"));
    auto* bar = new QHBoxLayout(ToolBar1);
    bar->setContentsMargins(2, 2, 2, 2);
    bar->setSpacing(2);
    const auto button = [this, bar](const char* name) {
        auto* target = new TSpeedButton(ToolBar1, QString::fromLatin1(name));
        target->setFixedSize(32, 32);
        target->setIconSize(QSize(24, 24));
        bar->addWidget(target);
        return target;
    };
    SpBut_Vorn = button("SpBut_Vorn");
    SpBut_Oben = button("SpBut_Oben");
    SpBut_Seit = button("SpBut_Seit");
    auto* separator = new QFrame(ToolBar1);
    separator->setFrameShape(QFrame::VLine);
    bar->addWidget(separator);
    SpBut_Transporent = button("SpBut_Transporent");
    SpBut_2D = button("SpBut_2D");
    bar->addStretch(1);
    SpBut_Transporent->OnClick = [this] { SpBut_TransporentClick(SpBut_Transporent); };
    SpBut_2D->OnClick = [this] { SpBut_2DClick(SpBut_2D); };
    SpBut_Vorn->OnClick = [this] { SpBut_VornClick(SpBut_Vorn); };
    SpBut_Oben->OnClick = [this] { SpBut_ObenClick(SpBut_Oben); };
    SpBut_Seit->OnClick = [this] { SpBut_SeitClick(SpBut_Seit); };
    layout->addWidget(ToolBar1);
    GLSceneViewer1 = new QWidget(Panel_3D);
    GLSceneViewer1->setObjectName(QStringLiteral("GLSceneViewer1"));
    layout->addWidget(GLSceneViewer1, 1);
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

    // A settings file that could not be written at creation gets a second attempt; whatever
    // its outcome, the window is set up in full from the values in hand.
    if (!QFileInfo::exists(SettingsFilePath()))
        WriteDefaultSettings();
    ReadSettings();
    LoadIconAndLogo();
    ApplyLanguageTexts();
    // The splash names the program in the language the settings chose.
    StartSplash();

    ResetProject();
    ArrangeMainWindow();
    // The open and save dialogs start where the last file was chosen, as the settings keep it; a
    // folder that is gone gives the program's own "Projects".
    if (Prj_Pfad.empty() || !QFileInfo(QString::fromStdString(Prj_Pfad)).isDir())
        Prj_Pfad = Utf8(WorkingFolderBase() + QStringLiteral("Projects/"));
    RunStep(HostedForms().ForgetProjectFile);
    WriteSettings();

    const HostedFormSteps& forms = HostedForms();
    RunStep(forms.AttachProjectTree);
    RunStep(forms.InitAnchorFormFromModel);
    RunStep(forms.LoadCornerPlateDialog);
    RunStep(forms.DockResultPanel);
    RunStep(forms.EmbedPanelForm);
    // The wind values follow the element's area, which the first drawing has just worked out.
    ComputeWindPressureCoefficients(*this);
    RunStep(forms.FocusLastProjectNode);

    CreateWorkingCopy();

    // The update check's probe may wait for the network: the started program paints its window
    // first, and the rest of the start-up follows right after that paint.
    startupRestPending_ = true;
    if (!finishStartupAfterFirstPaint_) {
        FinishStartup();
        return;
    }
    update();
    // A window that never paints (started minimised) still finishes its start-up.
    QTimer::singleShot(kLongestWaitForFirstPaintMs, this, [this] { FinishStartup(); });
}

void TForm00_Haupt::FinishStartupAfterFirstPaint()
{
    finishStartupAfterFirstPaint_ = true;
}

void TForm00_Haupt::FinishStartup()
{
    if (!startupRestPending_)
        return;
    startupRestPending_ = false;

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
    const QString previousCaption = windowTitle();
    // The path stays as given: on a file system that tells capitals apart, a lower-cased path
    // would name another file.
    std::string path;
    for (const QString& argument : CommandLineArguments)
        path = Utf8(argument);
    setWindowTitle(QString());
    setWindowTitle(QString::fromStdString(WindowTitle + path));

    // Without a loader the file is not read either, and must not take the working copy's place.
    const auto& open = HostedForms().OpenCommandLineProject;
    if (!open || !open(path)) {
        // The unreadable file stays untouched: the program goes on with its working copy.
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

bool TForm00_Haupt::KeyPreview() const
{
    return enterKeyFilter_->KeyPreview();
}

void TForm00_Haupt::SetKeyPreview(bool on)
{
    enterKeyFilter_->SetKeyPreview(on);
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
    Update_Pfad = Utf8(DefaultUpdateFolder());
    RunStep(HostedForms().ForgetProjectFile);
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
