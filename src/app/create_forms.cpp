/*
 * Builds the program's windows, ties them to code that reaches them through hooks, and takes them
 * down again. CreateForms sets the hooks that the main window's creation needs, makes each form
 * through Create, which stores it in its global pointer and in the list of CreatedForms, and then
 * fills the steps of HostedForms and PanelHooks. Those steps look up the global pointers when they
 * run, so they are usable only between CreateForms and DestroyForms. The 3D viewer stands apart
 * from the forms: it is made on demand inside the main window's scene area and found there again.
 */
#include "app/create_forms.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <QUrl>

#include "anchors/Form_02_Anker.h"
#include "anchors/Form_03_Ergebnis.h"
#include "anchors/Form_Hint.h"
#include "anchors/Form_ProgressBar.h"
#include "anchors/ZEL_Form5.h"
#include "anchors/anchor_panel_hooks.h"
#include "articles/Form_EinbauMontageteile.h"
#include "articles/article_catalogue.h"
#include "articles/parts_list_report.h"
#include "articles/quantity_list.h"
#include "calc/calculation_messages.h"
#include "calc/loads/calculation_driver.h"
#include "calc/items/item_edits.h"
#include "editor/VEck_Verstaerkungen.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Polygon_Aussparungen.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "editor/ZEL_Schritt.h"
#include "editor/ZEL_Zus_Ausparung.h"
#include "model/design_model_hooks.h"
#include "model/item_records.h"
#include "platform/controls.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_write_lock.h"
#include "platform/form_registry.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/model_restore.h"
#include "project/position_writer.h"
#include "project/project_file.h"
#include "project/project_lifecycle.h"
#include "view3d/scene_resources.h"
#include "report/Form_Seitenansiht.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Uber.h"
#include "shell/Form_Update.h"
#include "shell/Form_Video_Laden.h"
#include "shell/ZEL_Option.h"
#include "shell/hosted_forms.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/elevation.h"
#include "view3d/ZEL_DreiD_Import_Korrektur.h"
#include "view3d/panel_scene.h"
#include "platform/scene_viewer.h"
#include "model/text_language.h"

namespace {
// One list for the whole program, made on the first call. CreateForms fills it in creation order
// and DestroyForms walks it backwards. The forms are made without a parent, so this list is what
// keeps track of what must be deleted.
std::vector<QWidget*>& CreatedForms()
{
    static std::vector<QWidget*> forms;
    return forms;
}

// The form's class follows from the type of the global pointer passed in. The pointer is set only
// once the constructor has returned, so a constructor that reads its own global does not find the
// new form there yet. If the constructor throws, neither the pointer nor the list takes the form,
// and DestroyForms frees just those made before it.
template <typename Form>
void Create(Form*& instance)
{
    instance = new Form(nullptr);
    CreatedForms().push_back(instance);
    // Registered before any form is docked into another, so each keeps its own controls.
    RegisterForm(instance);
}

// No step captures anything: the global form pointers are read at the moment the step runs. Where
// a step calls a form directly it does not test the pointer, so the steps must not be called
// before the forms exist or after DestroyForms.
void WireHostedForms()
{
    HostedFormSteps& steps = HostedForms();
    steps.AttachProjectTree = [] { Form01_Projektverwaltung->AttachProjectTree(); };
    steps.InitAnchorFormFromModel = [] { Form02_Anker->InitAnchorFormFromModel(); };
    steps.FillParapetAnchorOptionLists = [] { Form02_Anker->FillParapetAnchorOptionLists(); };
    steps.FillSystemAndAnchorageTypeLists = [] { Form02_Anker->FillSystemAndAnchorageTypeLists(); };
    steps.FillWindLists = [] { Form02_Anker->FillWindLists(); };
    steps.LoadCornerPlateDialog = [] { Form5->LoadCornerPlateDialog(); };
    steps.DockResultPanel = [] { Form03_Ergebnis->DockResultPanel(); };
    steps.EmbedPanelForm = [] { Form1->EmbedPanelForm(); };
    steps.FocusLastProjectNode = [] { Form01_Projektverwaltung->FocusLastNode(); };
    steps.RefreshProjectTreeTexts = [] { Form01_Projektverwaltung->RefreshProjectTreeTexts(); };
    steps.ShowProjectColumnCaption = [] { Form01_Projektverwaltung->ShowProjectColumnCaption(); };
    steps.CreateWorkingCopy = [] { CreateWorkingCopy(*Form00_Haupt); };
    // The mode decides which file the parts list reads: the working file at 1, the project file
    // otherwise. The former project's mode is therefore dropped before the new project begins;
    // opening a project does the same.
    steps.NewProject = [] {
        ProjectFile::Instance().SetNewProjectMode(0);
        NewProject(*Form00_Haupt);
    };
    steps.OpenProject = [] {
        ProjectFile::Instance().SetNewProjectMode(0);
        OpenProject(*Form00_Haupt);
    };
    steps.SaveProject = [] { return SaveProject(*Form00_Haupt); };
    steps.SaveProjectAs = [] { SaveProjectAs(*Form00_Haupt); };
    steps.PositionOnScreenChanged = [] { return PositionOnScreenChanged(*Form00_Haupt); };
    steps.ProjectSaved = [] { return ProjectSaved(*Form00_Haupt); };
    steps.StoredCalculationHolds = [] { return StoredCalculationHolds(*Form00_Haupt); };
    steps.DeleteWorkingCopies = [] {
        DeleteWorkingCopies();
        NoteProjectClosed();
    };
    steps.OpenCommandLineProject = [](const std::string& path) { return OpenCommandLineProject(*Form00_Haupt, path); };
    steps.ForgetProjectFile = [] { ProjectFile::Instance().SetProjectFilePath({}); };
    steps.ClearProjectTreeMark = [] { Form01_Projektverwaltung->Placed = 0; };
    steps.ClearAnchorFormMark = [] { Form02_Anker->Placed = 0; };
    steps.ClearResultFormMark = [] { Form03_Ergebnis->Placed = 0; };
    steps.ClearPanelEditorMark = [] { Form1->Placed = 0; };
    // Escape and the arrow keys on the editor's selected item.
    steps.CancelMoveModes = [] { CancelMoveModes(*Form00_Haupt); };
    steps.NudgeSelectionLeft = [] { NudgeSelectionLeft(*Form00_Haupt); };
    steps.NudgeSelectionUp = [] { NudgeSelectionUp(*Form00_Haupt); };
    steps.NudgeSelectionRight = [] { NudgeSelectionRight(*Form00_Haupt); };
    steps.NudgeSelectionDown = [] { NudgeSelectionDown(*Form00_Haupt); };
    steps.DeleteSelectedRectOpening = [] { Form1->Aussparunglschen1Click(); };
    steps.DeleteSelectedRoundOpening = [] { Form1->Aussparunglschen2Click(); };
    steps.DeleteSelectedPolygonOpening = [] { Form1->Aussparunglschen3Click(); };
    steps.DeleteSelectedReinforcement = [] { Form1->Verstrkunglschen1Click(); };
    steps.SwitchCornerPlateOff = [] { Form02_Anker->ChB_Eckplatte->SetCheckedAndClick(false); };
    // The quantity list: the database from the saved project, then the print of the whole list.
    steps.PrintQuantityList = [] {
        // The form is not shown for this: FormShow is called as an ordinary method that reads the
        // project and fills the list. It returns false after its own error box, and then no
        // preview opens.
        if (Form_Einbau_Montageteile->FormShow())
            Form_Einbau_Montageteile->BitBtnDruckenClick();
    };
    steps.ShowPrintPreview = [] {
        // The state is set before exec, which returns only when the preview is closed; code after
        // a call of this step waits until then.
        Form_FR->setWindowState(Qt::WindowMaximized);
        Form_FR->exec();
    };
    steps.ShowOptionsDialog = [] { ZELOption->exec(); };
    steps.ShowAboutBox = [] { FormUber->exec(); };
    steps.ShowUpdateDialog = [] { FormUpdate->exec(); };
    // A result of 0 becomes true here, every other value false.
    steps.CheckInternetConnection = [] { return Form00_Haupt->CheckInternetConnection() == 0; };
    steps.FetchDocument = [](const std::string& serverPath) { return Form00_Haupt->FetchDocument(serverPath); };
    steps.OpenWithDesktop = [](const std::string& address) {
        QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
    };
    // The 3D page: the layers are rebuilt from a fresh recalculation in centimetres.
    steps.BuildPanelScene = [] {
        // The result is not needed: the layers go into PanelScene even without a viewer, which is
        // only told of the change at the end.
        EnsurePanelSceneViewer();
        // The main window is itself the model, so the precision, digits and unit set here are
        // those the rest of the program works with; this step does not put them back.
        DesignModel& m = *Form00_Haupt;
        m.NumberPrecision = 5;
        m.NumberDigits = 2;
        m.LengthUnit = 2;
        {
            // The scene shows the inputs as they are.
            const CalculatedStateKept kept(m);
            // The inner block ends right after this call, so the guard covers the recalculation
            // alone and is gone before the layers are built from the model.
            RecalcAndRedraw(m);
        }
        BuildPanelLayers(m, PanelScene(), PanelSceneObjects());
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->SceneChanged();
    };
    steps.FreeSceneObjects = [] {
        FreeSceneObjects(PanelScene(), PanelSceneObjects());
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->SceneChanged();
    };
    steps.FreeConcreteTextures = [] {
        // Textures are let go in two places: in the scene, which exists without a viewer, and then
        // in the viewer if one has been made.
        FreeConcreteTextures(PanelScene());
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->FreeTextures();
    };
    // Without a viewer nothing is lost: the scale stays in the main window, and
    // EnsurePanelSceneViewer applies it to the viewer it makes.
    steps.ApplySceneScale = [] {
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->SetScale(Form00_Haupt->SceneScale3D);
    };
    // Without a viewer the movement is dropped; unlike the scale, the angles are not noted here
    // for a later one.
    steps.OrbitSceneCamera = [](double pitch, double turn) {
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->Orbit(pitch, turn);
    };
    steps.SetSceneCameraView = [](double pitch, double turn) {
        if (SceneViewer* viewer = PanelSceneViewer())
            viewer->SetView(pitch, turn);
    };
    // The anchor panel hides and shows the panel editor's dimension edits around its corner-plate box.
    PanelHooks().ApplyShowDimensionsToItems = [] { ApplyShowDimensionsToItems(*Form00_Haupt); };
    PanelHooks().LayoutDimensionEdits = [] { LayoutDimensionEdits(*Form00_Haupt); };
}

}  // namespace

// Looks for an existing viewer first, so repeated calls never give the scene area a second viewer
// or layout. The result is null while the main window or its scene area is missing, and callers
// have to expect that.
SceneViewer* EnsurePanelSceneViewer()
{
    if (SceneViewer* viewer = PanelSceneViewer())
        return viewer;
    if (!Form00_Haupt || !Form00_Haupt->GLSceneViewer1)
        return nullptr;
    // Made when the 3D page is first entered: an OpenGL viewer in the window would make the
    // start-up load the graphics driver and compose every paint of the window through it, long
    // before anyone asks for the scene. The viewer fills the scene area; its mouse goes on to that
    // area.
    QWidget* area = Form00_Haupt->GLSceneViewer1;
    auto* sceneLayout = new QVBoxLayout(area);
    sceneLayout->setContentsMargins(0, 0, 0, 0);
    auto* viewer = new SceneViewer(area, PanelScene());
    viewer->SetScale(Form00_Haupt->SceneScale3D);
    // The layout makes the viewer a child of the scene area. That lets PanelSceneViewer find it
    // and has Qt delete it together with the area.
    sceneLayout->addWidget(viewer);
    viewer->show();
    return viewer;
}

// The viewer is looked up among the area's children on each call instead of being held in a
// pointer of its own, so no such pointer can outlive the area. Once DestroyForms has cleared the
// main window's pointer, the answer is null.
SceneViewer* PanelSceneViewer()
{
    if (!Form00_Haupt || !Form00_Haupt->GLSceneViewer1)
        return nullptr;
    return Form00_Haupt->GLSceneViewer1->findChild<SceneViewer*>();
}

std::vector<QWidget*> CreateForms()
{
    // This drops the pointers without deleting the forms, so DestroyForms has to run between two
    // calls of CreateForms.
    CreatedForms().clear();
    // The model reset of the main window's creation fills the article catalogue.
    ModelHooks().InitArticleNumbers = InitArticleNumbers;
    ModelHooks().BuildArticleDescriptions = BuildArticleDescriptions;
    // A box the user leaves says in the message list what it read from the typing and what it used.
    ModelHooks().LeftBoxCaption = [](const DesignModel& m, const std::string& input) {
        return LeftEditCaption(input, InEnglish(m));
    };
    ModelHooks().AddMessageLine = RecordCalculationMessage;
    // The plate model's results file goes beside the file that holds the project.
    ModelHooks().WorkingFilePath = [] { return ProjectFile::Instance().WorkingFilePath(); };
    CalcHooks().BuildQuantityList = BuildQuantityList;
    // The main window comes first: its creation reads or writes the settings file.
    Create(Form00_Haupt);
    Create(Form01_Projektverwaltung);
    Create(Form02_Anker);
    Create(FormHint);
    Create(FormProgressBar);
    Create(FormUber);
    Create(Form01_Projektdaten);
    Create(Form01_PositionBearbeiten);
    Create(Form01_PositionHinzufugen);
    Create(Form01_PositionEntfernen);
    Create(FormUpdate);
    Create(Form_VideoLaden);
    Create(Form03_Ergebnis);
    Create(Form_FR);
    Create(Form4);
    Create(DreiD_Import);
    Create(Form1);
    Create(Form18);
    Create(Form17);
    Create(Form2);
    Create(Form13);
    Create(Form3);
    Create(Form5);
    Create(ZELOption);
    Create(Form_Einbau_Montageteile);
    WireHostedForms();
    // A save that waits for another copy's write shows the wait.
    SetLockWaitNote([](const LockWaitState& wait) {
        // Without a progress form there is nobody to ask, and the answer is true, as it is for a
        // finished wait. Otherwise ShowWait gives the answer.
        if (!FormProgressBar)
            return true;
        if (wait.over) {
            FormProgressBar->EndWait();
            return true;
        }
        const std::string seconds = std::to_string(wait.waited.count() / 1000);
        return FormProgressBar->ShowWait(
            QString::fromStdString(FileTextOf(FileText::WaitingForOther, {wait.path, seconds})),
            QString::fromStdString(FileTextOf(FileText::CancelWait)));
    });
    // The print preview serves the parts list while the mounting-parts form's print mode is on.
    Form_FR->PartsList.PrintFlagSet = [] { return Form_Einbau_Montageteile->PartsListPrintFlag != 0; };
    Form_FR->PartsList.BuildPartsListReport = [](ReportBuild& build) { BuildPartsListReport(build); };
    Form_FR->PartsList.LeavePartsList = [] { Form_Einbau_Montageteile->LeavePartsList(); };
    // The caller gets a copy of the list. The forms still belong to CreatedForms and must not be
    // deleted through the copy.
    return CreatedForms();
}

// The steps and hooks emptied here go before the forms, so that a destructor that asks one of them
// finds nothing instead of a call into a form already freed. It also serves after a creation that
// stopped halfway, since the loop deletes whatever the list holds.
void DestroyForms()
{
    FreeSceneObjects(PanelScene(), PanelSceneObjects());
    HostedForms() = HostedFormSteps{};
    PanelHooks() = AnchorPanelHooks{};
    ClearFormRegistry();
    ItemHooks() = ItemEditorHooks{};
    ModelHooks().LeftBoxCaption = nullptr;
    ModelHooks().AddMessageLine = nullptr;
    ModelHooks().WorkingFilePath = nullptr;
    SetLockWaitNote(nullptr);
    std::vector<QWidget*>& forms = CreatedForms();
    // The main window was made first and so goes last. A form docked into it is deleted earlier
    // and leaves its parent's child list; in the other order Qt would delete it with the main
    // window and this loop a second time.
    for (auto form = forms.rbegin(); form != forms.rend(); ++form)
        delete *form;
    forms.clear();
    // The project went with the main window: a window made anew starts without a file.
    ProjectFile::Instance().ForgetFiles();
    // Code such as PanelSceneViewer tests for null to learn whether the window exists, so a
    // pointer to a deleted form must not remain.
    Form00_Haupt = nullptr;
    Form01_Projektverwaltung = nullptr;
    Form02_Anker = nullptr;
    FormHint = nullptr;
    FormProgressBar = nullptr;
    FormUber = nullptr;
    Form01_Projektdaten = nullptr;
    Form01_PositionBearbeiten = nullptr;
    Form01_PositionHinzufugen = nullptr;
    Form01_PositionEntfernen = nullptr;
    FormUpdate = nullptr;
    Form_VideoLaden = nullptr;
    Form03_Ergebnis = nullptr;
    Form_FR = nullptr;
    Form4 = nullptr;
    DreiD_Import = nullptr;
    Form1 = nullptr;
    Form18 = nullptr;
    Form17 = nullptr;
    Form2 = nullptr;
    Form13 = nullptr;
    Form3 = nullptr;
    Form5 = nullptr;
    ZELOption = nullptr;
    Form_Einbau_Montageteile = nullptr;
}
