// The main window's commands: the tool bar and its pop-up menus, the short-cut keys, the key table
// of the window and the close question.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>

#include "calc/calculation_messages.h"
#include "calc/form_access.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model_hooks.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "platform/core/exception_box.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/key_routing.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/hosted_forms.h"
#include "shell/program_folder.h"
#include "model/text_language.h"

namespace {
const char* const CloseCaption = "Korvesta-RDTQ";

// The maker's web pages and the folders of its document server.
const char* const HomePageAddress = "https://www.korvesta.com/";
const char* const ManualAddressGerman = "https://manuals.korvesta.com/kor-manual-de.htm";
const char* const ManualAddressEnglish = "https://manuals.korvesta.com/kor-manual-en.htm";
const char* const ApprovalGermanPath = "/dorm-et/Documents/ETA-16!0728_de.pdf";
const char* const ApprovalEnglishPath = "/dorm-et/Documents/ETA-16!0728_en.pdf";
// The menu item says ".dxf"; the server keeps the sections packed as a ZIP archive.
const char* const SectionDrawingsPath = "/dorm-et/CAD/RDTS-ETA-Querschnitte.zip";

void RunStep(const std::function<void()>& step)
{
    if (step)
        step();
}

// The position on screen into the project file; false when it was not saved.
bool SaveProjectFile()
{
    const auto& save = HostedForms().SaveProject;
    return !save || save();
}

int32_t Toggled(int32_t value)
{
    return value == 1 ? 0 : 1;
}
}  // namespace

// ---- Project commands ----------------------------------------------------------------------------

bool TForm00_Haupt::AnswerSaveQuestion(const std::function<bool()>& save)
{
    const MsgAnswer answer =
        ShowMessageBox(UiText[948], CloseCaption, MsgButtons::YesNoCancel, MsgIcon::Warning);
    // A save that did not happen (its dialog cancelled, the write failed) stops what was asked
    // for, so that nothing of the project is lost.
    if (answer == MsgAnswer::Yes)
        return save();
    return answer == MsgAnswer::No;
}

bool TForm00_Haupt::SaveSettingsAndProject()
{
    WriteSettings();
    return SaveProjectFile();
}

bool TForm00_Haupt::MayLeaveProject()
{
    const auto& changed = HostedForms().PositionOnScreenChanged;
    if (!changed || !changed())
        return true;
    // Yes before New or Open is the Save command.
    return AnswerSaveQuestion([this] { return SaveSettingsAndProject(); });
}

void TForm00_Haupt::SpBtn_PrjNewClick(QObject* /*sender*/)
{
    if (!MayLeaveProject())
        return;
    RunStep(HostedForms().ShowProjectColumnCaption);
    RunStep(HostedForms().NewProject);
}

void TForm00_Haupt::SpBtn_PrjOpenClick(QObject* /*sender*/)
{
    if (!MayLeaveProject())
        return;
    RunStep(HostedForms().OpenProject);
    RunStep(HostedForms().FocusLastProjectNode);
}

void TForm00_Haupt::SpBtn_SaveClick(QObject* /*sender*/)
{
    SaveSettingsAndProject();
}

void TForm00_Haupt::SpBtn_SaveAsClick(QObject* /*sender*/)
{
    WriteSettings();
    RunStep(HostedForms().SaveProjectAs);
}

// ---- Calculate, print and the quantity list ------------------------------------------------------

void TForm00_Haupt::SpBtn_CalcClick(QObject* /*sender*/)
{
    RunCalculation(*this);
}

void TForm00_Haupt::SetPrintEnabled(bool enabled)
{
    Print->setEnabled(enabled);
}

void TForm00_Haupt::SpBtn_PrintClick(QObject* sender)
{
    SetPrintEnabled(CalculationDone == 1);
    ShowPopupBelow(*PopupMenu_Print, *qobject_cast<QWidget*>(sender ? sender : SpBtn_Print));
}

void TForm00_Haupt::Action_F3_ClickExecute(QObject* /*sender*/)
{
    // A position that came from the file with a calculation of its inputs as they stand is
    // calculated; only its results are not in hand yet. The same inputs give the same results.
    const auto& holds = HostedForms().StoredCalculationHolds;
    if (!Print->isEnabled() && holds && holds())
        SpBtn_CalcClick(this);
    if (Print->isEnabled()) {
        PrintClick(Print);
        return;
    }
    // The report shows calculated results only; a key that does nothing would leave the user guessing.
    RecordCalculationMessage(*this, !InEnglish(*this)
                                        ? "Drucken (F3): die Position ist nicht berechnet. Bitte zuerst rechnen "
                                          "(Schaltfläche „Berechnen“), dann F3."
                                        : "Print (F3): the position is not calculated. Please calculate first "
                                          "(button \"Calculate\"), then F3.");
}

void TForm00_Haupt::PrintClick(QObject* /*sender*/)
{
    ComputeDrawingArea(*this, Panel_ZELForm->width(), Panel_ZELForm->height());
    RunStep(HostedForms().ShowPrintPreview);
    CalculationDone = 1;
    SetPrintEnabled(true);
}

void TForm00_Haupt::EinbauMontageteile1Click(QObject* /*sender*/)
{
    // Only this calculation's parts may reach the list: an input the calculation refused (it
    // names it in the message list) leaves the position uncalculated and stops here.
    CalculationDone = 0;
    SetPrintEnabled(false);
    SpBtn_CalcClick(this);
    if (CalculationDone != 1)
        return;
    // The list is built from the saved project file: without a save there is no list to print.
    if (!SaveProjectFile())
        return;
    RunStep(HostedForms().PrintQuantityList);
}

void TForm00_Haupt::Mengenliste_F4Execute(QObject* sender)
{
    EinbauMontageteile1Click(sender);
}

// ---- Pop-up menus, dialogs and the language ------------------------------------------------------

void TForm00_Haupt::ShowPopupBelow(QMenu& menu, const QWidget& button)
{
    // Below the button, a little to the right of its left edge.
    menu.popup(button.mapToGlobal(QPoint(8, button.height() + 4)));
}

void TForm00_Haupt::SpBtn_DocClick(QObject* /*sender*/)
{
    ShowPopupBelow(*PopupMenu_Doc, *SpBtn_Doc);
}

void TForm00_Haupt::SpBtn_CadClick(QObject* /*sender*/)
{
    ShowPopupBelow(*PopupMenu_Cad, *SpBtn_Cad);
}

void TForm00_Haupt::SpBtn_LngClick(QObject* /*sender*/)
{
    ShowPopupBelow(*PopupMenu_Lng, *SpBtn_Lng);
}

void TForm00_Haupt::SpBtn_OptionClick(QObject* /*sender*/)
{
    RunStep(HostedForms().ShowOptionsDialog);
}

void TForm00_Haupt::SpBtn_InfoClick(QObject* /*sender*/)
{
    RunStep(HostedForms().ShowAboutBox);
}

// ---- Online commands -----------------------------------------------------------------------------

namespace {
// Offline (or without a network at all) the check has told the user, and the command stops.
bool Online()
{
    const auto& check = HostedForms().CheckInternetConnection;
    return check && check();
}
}  // namespace

void TForm00_Haupt::OpenOnlineAddress(const std::string& address)
{
    if (!Online())
        return;
    if (const auto& open = HostedForms().OpenWithDesktop)
        open(address);
}

void TForm00_Haupt::OpenServerDocument(const std::string& serverPath)
{
    // The document account stays with the network layer: the file is fetched with it and the
    // local copy opened, so that no password ends up in an address, a log or another program.
    if (!Online())
        return;
    const auto& fetch = HostedForms().FetchDocument;
    if (!fetch)
        return;
    const std::string local = fetch(serverPath);
    if (local.empty())
        return;
    if (const auto& open = HostedForms().OpenWithDesktop)
        open(QUrl::fromLocalFile(QString::fromStdString(local)).toString().toStdString());
}

void TForm00_Haupt::SpBtn_UpdateClick(QObject* /*sender*/)
{
    if (Online())
        RunStep(HostedForms().ShowUpdateDialog);
}

void TForm00_Haupt::SpBtn_HelpClick(QObject* /*sender*/)
{
    if (!Online())
        return;
    const auto& open = HostedForms().OpenWithDesktop;
    if (!open)
        return;
    if (Language == 0)
        open(ManualAddressGerman);
    else if (Language == 1)
        open(ManualAddressEnglish);
}

void TForm00_Haupt::SpBtn_WWWClick(QObject* /*sender*/)
{
    OpenOnlineAddress(HomePageAddress);
}

void TForm00_Haupt::Image_LogoClick(QObject* /*sender*/)
{
    OpenOnlineAddress(HomePageAddress);
}

void TForm00_Haupt::Pdf1Click(QObject* /*sender*/)
{
    OpenServerDocument(ApprovalGermanPath);
}

void TForm00_Haupt::Pdf2Click(QObject* /*sender*/)
{
    OpenServerDocument(ApprovalEnglishPath);
}

void TForm00_Haupt::Dxf1Click(QObject* /*sender*/)
{
    OpenServerDocument(SectionDrawingsPath);
}

void TForm00_Haupt::SpBtn_DxfClick(QObject* /*sender*/)
{
    // There is no drawing export: say so rather than ask for a file that is never written.
    ShowMessageBox(InEnglish(*this) ? "The drawing export (DXF) is not available." : "Der Zeichnungsexport (DXF) ist nicht verfügbar.",
                   CloseCaption, MsgButtons::Ok, MsgIcon::Information);
}

// ---- Anchor system -------------------------------------------------------------------------------

void TForm00_Haupt::BitBtn_VX2Click(QObject* /*sender*/)
{
    ChooseAnchorSystem(0);
}

void TForm00_Haupt::BitBtn_TQClick(QObject* /*sender*/)
{
    ChooseAnchorSystem(1);
}

void TForm00_Haupt::ChooseAnchorSystem(int32_t choice)
{
    const bool tq = choice == 1;
    AnchorSystemChoice = choice;
    BitBtn_VX2->setEnabled(tq);
    BitBtn_TQ->setEnabled(!tq);
    FormAccess& forms = Forms();
    forms.SetVisible("Form02_Anker", "GB_Bruestungsanker", tq);
    Holi = tq ? 100.0f : 300.0f;
    forms.SetText("Form1", "Edit1", FormatFixed(Holi, NumberPrecision + 1, NumberDigits));
    AttikaPresent = tq ? 1 : 0;
    UbolTS = tq ? 50.0f : 0.0f;
    UborTS = tq ? 50.0f : 0.0f;
    forms.SetText("Form1", "Edit11", FormatFixed(UbolTS, NumberPrecision, NumberDigits));
    forms.SetText("Form1", "Edit14", FormatFixed(UborTS, NumberPrecision, NumberDigits));
    forms.SetItemIndex("Form02_Anker", "PageControl1", 0);
    forms.SetVisible("Form02_Anker", "TS_Tragsystem", !tq);
}

// ---- Keys ----------------------------------------------------------------------------------------

void TForm00_Haupt::HandlePreviewKey(QWidget& target, QKeyEvent& key)
{
    int code = VirtualKeyCode(key);
    if (code == 0)
        return;
    // Letters, digits, Delete and arrows typed into an input are the input's own: "T" typed into
    // an edit must not toggle an overlay, nor Delete in an anchor edit delete the selected opening.
    if (IsTypingKey(code) && FocusTakesTypingKeys(&target))
        return;
    RunHandler([this, &target, &code, &key] { FormKeyDown(&target, code, key.modifiers()); });
}

void TForm00_Haupt::FormKeyDown(QObject* /*sender*/, int& key, Qt::KeyboardModifiers /*shift*/)
{
    struct OverlayKey
    {
        int32_t language;
        int codes[2];
        int32_t DesignModel::*overlay;
    };
    static constexpr OverlayKey overlayKeys[] = {
        {0, {115, 83}, &DesignModel::InsulationOverlay},   // F4, S
        {0, {116, 84}, &DesignModel::BearingLayerOverlay}, // F5, T
        {0, {118, 86}, &DesignModel::FacingLayerOverlay},  // F7, V
        {1, {105, 73}, &DesignModel::InsulationOverlay},   // keypad 9, I
        {1, {98, 66}, &DesignModel::BearingLayerOverlay},  // keypad 2, B
        {1, {102, 70}, &DesignModel::FacingLayerOverlay},  // keypad 6, F
    };
    for (const OverlayKey& entry : overlayKeys) {
        if (entry.language == Language && (key == entry.codes[0] || key == entry.codes[1])) {
            DesignModel& model = *this;
            model.*entry.overlay = Toggled(model.*entry.overlay);
            RedrawAfterOverlaySwitch();
        }
    }

    const HostedFormSteps& steps = HostedForms();
    switch (key) {
    case 46:  // Delete
        if (SelectedRectOpening != 0)
            RunStep(steps.DeleteSelectedRectOpening);
        if (SelectedRoundOpening != 0)
            RunStep(steps.DeleteSelectedRoundOpening);
        if (SelectedPolygonOpening != 0)
            RunStep(steps.DeleteSelectedPolygonOpening);
        if (SelectedReinforcement != 0)
            RunStep(steps.DeleteSelectedReinforcement);
        ParkFocusInEditor();
        break;
    case 27:  // Escape
        if (SelectedRectOpening != 0 || SelectedRoundOpening != 0 || SelectedPolygonOpening != 0 ||
            SelectedReinforcement != 0)
            RunStep(steps.CancelMoveModes);
        ParkFocusInEditor();
        break;
    case 37:
        RunStep(steps.NudgeSelectionLeft);
        break;
    case 38:
        RunStep(steps.NudgeSelectionUp);
        break;
    case 39:
        RunStep(steps.NudgeSelectionRight);
        break;
    case 40:
        RunStep(steps.NudgeSelectionDown);
        break;
    default:
        break;
    }
}

void TForm00_Haupt::RedrawAfterOverlaySwitch()
{
    if (const auto& redraw = CalcHooks().RecalcAndRedraw)
        redraw(*this);
    // The redraw ends with the calculated state cleared; also where no drawing is wired yet.
    CalculationDone = 0;
    SetPrintEnabled(false);
}

void TForm00_Haupt::ParkFocusInEditor()
{
    // Edit27 sits outside the editor's visible area and only parks the focus.
    if (auto* sink = Panel_ZELForm->findChild<QWidget*>(QStringLiteral("Edit27"))) {
        MarkFocusSink(*sink);
        sink->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Closing -------------------------------------------------------------------------------------

void TForm00_Haupt::SpBtn_ExitClick(QObject* /*sender*/)
{
    close();
}

void TForm00_Haupt::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    const bool ran = RunHandler([this, &mayClose] { mayClose = FormClose(this); });
    if (ran && mayClose)
        event->accept();
    else
        event->ignore();
}

bool TForm00_Haupt::FormClose(QObject* /*sender*/)
{
    // A save that did not happen keeps the program open with the working copy.
    // On closing the settings are written after the save, whatever the answer.
    // A project whose file holds what the screen shows has nothing to save: no question after a
    // Save with nothing changed since.
    const auto& saved = HostedForms().ProjectSaved;
    const bool goOn = (saved && saved()) || AnswerSaveQuestion(SaveProjectFile);
    // Whatever the answer, the anchor panel shows its first page again.
    Forms().SetItemIndex("Form02_Anker", "PageControl1", 0);
    if (!goOn)
        return false;
    WriteSettings();
    // The working copy lies in the program's "Projects" folder, whatever folder the project moved
    // to; a file of that name in a folder of the user's is none of the program's business.
    QFile::remove(WorkingFolderBase() + QStringLiteral("Projects/") + QString::fromStdString(ProjectTitleStrings[2]) +
                  QStringLiteral(".vx2~"));
    RunStep(HostedForms().DeleteWorkingCopies);
    return true;
}
