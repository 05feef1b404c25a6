/*
 * Tests the main window's tool bar, keys, menus and close sequence by driving the real widgets
 * with clicks and key presses. What the window would hand on to other forms or to the calculation
 * goes to hooks that append a name to calls, so comparing that list checks both which steps ran
 * and in what order. The hooks are installed before the window is built and the window is shown
 * before a test body starts. Tests that loop over a table reuse one window, so each row first
 * resets the state it depends on.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/form_access.h"
#include "calc/loads/calculation_driver.h"
#include "platform/controls.h"
#include "platform/core/message_box_answerer.h"
#include "platform/core/number_text.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"

namespace {
using Strings = std::vector<std::string>;
namespace ev = widget_events;

// The main window started as the program starts it, with a stand-in for the embedded panel editor
// (an item edit and the focus sink Edit27) and every command hook recording its name.
class MainWindowCommandsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The calculation hooks are shared by the whole process, so the old set is kept here and
        // put back in TearDown. The replacements capture this fixture and must not outlive it.
        savedCalcHooks_ = CalcHooks();
        // The calculation itself is tested elsewhere; here only its end state matters.
        CalcHooks().BuildFeMesh = [](DesignModel& m) { m.FEPossible = 0; };
        // Besides recording its name, this step leaves the model uncalculated and Print disabled.
        // Tests that expect F3 to do nothing after an overlay key depend on that.
        CalcHooks().RecalcAndRedraw = [this](DesignModel& m) {
            calls.push_back("RecalcAndRedraw");
            m.CalculationDone = 0;
            Forms().SetEnabled("Form00_Haupt", "Print", false);
        };
        HostedFormSteps& steps = HostedForms();
        // The inner lambda copies the name pointer. That stays valid after SetUp returns because
        // the names passed in are string literals.
        const auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        // EmbedEditor goes through window, which is null until make_unique has returned. This step
        // may therefore run when the window is shown, but not from inside its constructor.
        steps.EmbedPanelForm = [this] { EmbedEditor(); };
        steps.ShowPrintPreview = record("ShowPrintPreview");
        steps.PrintQuantityList = record("PrintQuantityList");
        steps.CancelMoveModes = record("CancelMoveModes");
        steps.DeleteSelectedRectOpening = record("DeleteSelectedRectOpening");
        steps.DeleteSelectedRoundOpening = record("DeleteSelectedRoundOpening");
        steps.DeleteSelectedPolygonOpening = record("DeleteSelectedPolygonOpening");
        steps.DeleteSelectedReinforcement = record("DeleteSelectedReinforcement");
        steps.NudgeSelectionLeft = record("NudgeSelectionLeft");
        steps.NudgeSelectionUp = record("NudgeSelectionUp");
        steps.NudgeSelectionRight = record("NudgeSelectionRight");
        steps.NudgeSelectionDown = record("NudgeSelectionDown");
        // saveSucceeds is read when the step runs, not when it is installed, so a test can change
        // it at any time before its click or key. False stands for a save that did not happen.
        steps.SaveProject = [this] {
            calls.push_back("SaveProject");
            return saveSucceeds;
        };
        steps.DeleteWorkingCopies = record("DeleteWorkingCopies");
        window = std::make_unique<TForm00_Haupt>(nullptr);
        // The redraw is a stand-in here: the area and weight that the real one works out for the
        // default panel, which the check before Calculate asks for.
        window->ElementArea = 15.0f;
        window->PanelWeight = 26.25f;
        // and its centre of gravity, between the VX anchors that carry it
        window->CentroidX = 250.0f;
        ASSERT_TRUE(ev::ShowActive(*window));
        // Building and showing the window may already have run recorded steps or raised boxes.
        // Dropping them here lets a test compare calls with exactly what it caused itself.
        calls.clear();
        boxes.clear();
    }

    void TearDown() override
    {
        // The window goes first, while the replaced hooks are still installed, so nothing it does
        // while closing down reaches the restored calculation hooks.
        window.reset();
        CalcHooks() = savedCalcHooks_;
        ProgramFolderTest::TearDown();
    }

    void EmbedEditor()
    {
        // A second call must not add another layout and another Edit27 to the same panel, so it
        // returns once the edits exist.
        if (itemEdit)
            return;
        auto* layout = new QVBoxLayout(window->Panel_ZELForm);
        itemEdit = new TEdit(window->Panel_ZELForm, QStringLiteral("Edit41"));
        edit27 = new TEdit(window->Panel_ZELForm, QStringLiteral("Edit27"));
        layout->addWidget(itemEdit);
        layout->addWidget(edit27);
    }

    // Parks the focus where the panel handlers park it, so that the next keys are the window's.
    void FocusOutsideInputs() { window->E_FocusAus->setFocus(); }

    std::unique_ptr<TForm00_Haupt> window;
    // Both edits belong to their Qt parent, Panel_ZELForm, and are deleted with it. The pointers
    // here own nothing and are not valid after TearDown has reset the window.
    TEdit* itemEdit = nullptr;
    TEdit* edit27 = nullptr;
    Strings calls;
    bool saveSucceeds = true;

private:
    CalculationHooks savedCalcHooks_;
};

TEST_F(MainWindowCommandsTest, ToolBarHoldsItsFifteenButtonsFromLeftToRight)
{
    const char* const expected[] = {"SpBtn_PrjNew", "SpBtn_PrjOpen", "SpBtn_Save",   "SpBtn_SaveAs", "SpBtn_Calc",
                                    "SpBtn_Print",  "SpBtn_Doc",     "SpBtn_Cad",    "SpBtn_Option", "SpBtn_Lng",
                                    "SpBtn_Update", "SpBtn_Info",    "SpBtn_Help",   "SpBtn_WWW",    "SpBtn_Exit"};
    // Starts at -1 so that a first button at x 0 would still count as lying to the right of it.
    int previousRight = -1;
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        auto* button = window->Panel_SpBtn->findChild<TSpeedButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->size(), QSize(40, 40));
        EXPECT_GT(button->x(), previousRight);
        EXPECT_FALSE(button->toolTip().isEmpty());
        // This is the last pixel column the button covers: a button 40 wide at x 5 ends at 44, so
        // the next one has to start at 45 or later. Overlapping buttons therefore fail as well as
        // swapped ones.
        previousRight = button->x() + button->width() - 1;
    }
    EXPECT_EQ(window->Panel_SpBtn->height(), 50);
    // After the loop previousRight belongs to SpBtn_Exit, the last name in the list.
    EXPECT_GT(window->Image_Logo->x(), previousRight);
}

TEST_F(MainWindowCommandsTest, CalculateEnablesPrintAndAnOverlayKeyDisablesItAgain)
{
    EXPECT_FALSE(window->Print->isEnabled());
    // F3 before any calculation does nothing.
    FocusOutsideInputs();
    ev::Key(Qt::Key_F3);
    EXPECT_EQ(calls, Strings{});

    ev::Click(*window->SpBtn_Calc);
    EXPECT_EQ(window->CalculationDone, 1);
    EXPECT_TRUE(window->Print->isEnabled());

    calls.clear();
    FocusOutsideInputs();
    ev::Key(Qt::Key_F3);
    EXPECT_EQ(calls, Strings{"ShowPrintPreview"});
    EXPECT_TRUE(window->Print->isEnabled());

    calls.clear();
    // The overlay key runs RecalcAndRedraw, which sets CalculationDone back to 0 and disables
    // Print. The F3 that follows must then record nothing, although the same key opened the
    // preview a moment ago.
    ev::Key(Qt::Key_T, QStringLiteral("t"));
    EXPECT_EQ(window->BearingLayerOverlay, 1);
    EXPECT_EQ(calls, Strings{"RecalcAndRedraw"});
    EXPECT_EQ(window->CalculationDone, 0);
    EXPECT_FALSE(window->Print->isEnabled());
    calls.clear();
    ev::Key(Qt::Key_F3);
    EXPECT_EQ(calls, Strings{});
}

TEST_F(MainWindowCommandsTest, PrintItemIsReachedByNameAndGreyedInThePopUpUntilACalculation)
{
    // No calculation has run in this test, so the item is enabled by name only. Opening the pop-up
    // has to overrule that and disable it again.
    Forms().SetEnabled("Form00_Haupt", "Print", true);
    EXPECT_TRUE(window->Print->isEnabled());
    // The pop-up shows the item as the calculated state says.
    ev::Click(*window->SpBtn_Print);
    EXPECT_TRUE(window->PopupMenu_Print->isVisible());
    EXPECT_FALSE(window->Print->isEnabled());
    // An open Qt pop-up grabs mouse and keyboard, so it is closed before the test ends.
    window->PopupMenu_Print->hide();
}

TEST_F(MainWindowCommandsTest, OverlayKeysFollowTheLanguage)
{
    struct Case
    {
        int32_t language;
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t DesignModel::*overlay;  // nullptr: no switch changes
    };
    // Language 0 uses S, T and V, language 1 uses I, B and F or the keypad digits 9, 2 and 6. Rows
    // with nullptr press a key that belongs to another language, or the right digit without the
    // keypad modifier, and expect no overlay to change.
    const Case cases[] = {
        {0, Qt::Key_S, Qt::NoModifier, &DesignModel::InsulationOverlay},
        {0, Qt::Key_F5, Qt::NoModifier, &DesignModel::BearingLayerOverlay},
        {0, Qt::Key_T, Qt::NoModifier, &DesignModel::BearingLayerOverlay},
        {0, Qt::Key_F7, Qt::NoModifier, &DesignModel::FacingLayerOverlay},
        {0, Qt::Key_V, Qt::NoModifier, &DesignModel::FacingLayerOverlay},
        {0, Qt::Key_I, Qt::NoModifier, nullptr},
        {1, Qt::Key_I, Qt::NoModifier, &DesignModel::InsulationOverlay},
        {1, Qt::Key_9, Qt::KeypadModifier, &DesignModel::InsulationOverlay},
        {1, Qt::Key_B, Qt::NoModifier, &DesignModel::BearingLayerOverlay},
        {1, Qt::Key_2, Qt::KeypadModifier, &DesignModel::BearingLayerOverlay},
        {1, Qt::Key_F, Qt::NoModifier, &DesignModel::FacingLayerOverlay},
        {1, Qt::Key_6, Qt::KeypadModifier, &DesignModel::FacingLayerOverlay},
        {1, Qt::Key_9, Qt::NoModifier, nullptr},  // the main row's 9 is no keypad key
        {1, Qt::Key_T, Qt::NoModifier, nullptr},
        {2, Qt::Key_T, Qt::NoModifier, nullptr},
        {2, Qt::Key_I, Qt::NoModifier, nullptr},
    };
    int32_t DesignModel::*const all[] = {&DesignModel::InsulationOverlay, &DesignModel::BearingLayerOverlay,
                                         &DesignModel::FacingLayerOverlay};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " key " << c.key);
        window->Language = c.language;
        // The window is itself a DesignModel, so the member pointers of the table can be applied
        // through this reference.
        DesignModel& model = *window;
        for (auto field : all)
            model.*field = 0;
        FocusOutsideInputs();
        ev::Key(c.key, QString(), c.modifiers);
        // All three overlays are compared, not just the expected one, so a key that switches the
        // wrong one or two at once fails. With nullptr in the row no field matches and all three
        // have to stay 0.
        for (auto field : all)
            EXPECT_EQ(model.*field, field == c.overlay ? 1 : 0);
        // A second press switches it off again.
        if (c.overlay) {
            // The focus is not parked again before this press, so the first press must have left
            // the keys with the window.
            ev::Key(c.key, QString(), c.modifiers);
            EXPECT_EQ(model.*c.overlay, 0);
        }
    }
}

TEST_F(MainWindowCommandsTest, KeysTypedIntoAnEditNeverToggleDeleteOrMove)
{
    // With an opening selected, Delete and the arrows would have something to act on if they
    // reached the window. Language 0 is chosen because T, S and V are all overlay keys there.
    window->SelectedRectOpening = 2;
    window->Language = 0;
    itemEdit->setFocus();
    // The edit ends up with "TS": after typing TSV the caret is at the end, Left moves it before
    // the V, and Delete removes the V. Up changes nothing in a single-line edit.
    ev::Type(QStringLiteral("TSV"));
    ev::Key(Qt::Key_Left);
    ev::Key(Qt::Key_Delete);
    ev::Key(Qt::Key_Up);

    EXPECT_EQ(itemEdit->text(), "TS");  // the keys went to the edit
    EXPECT_EQ(window->BearingLayerOverlay, 0);
    EXPECT_EQ(window->InsulationOverlay, 0);
    EXPECT_EQ(window->FacingLayerOverlay, 0);
    EXPECT_EQ(window->SelectedRectOpening, 2);
    EXPECT_EQ(calls, Strings{});
    EXPECT_EQ(QApplication::focusWidget(), itemEdit);

    // Function keys are no typing: F5 in the edit still switches its overlay.
    ev::Key(Qt::Key_F5);
    EXPECT_EQ(window->BearingLayerOverlay, 1);
}

TEST_F(MainWindowCommandsTest, DeleteRemovesEachSelectedKindAndParksTheFocus)
{
    struct Case
    {
        // Zero means that nothing of that kind is selected. The rows use 1, 2 and 3 as selections,
        // and the step is expected once per kind whatever the number.
        int32_t rect, round, polygon, reinforcement;
        Strings expected;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {}},
        {1, 0, 0, 0, {"DeleteSelectedRectOpening"}},
        {0, 3, 0, 2, {"DeleteSelectedRoundOpening", "DeleteSelectedReinforcement"}},
        {1, 1, 1, 1,
         {"DeleteSelectedRectOpening", "DeleteSelectedRoundOpening", "DeleteSelectedPolygonOpening",
          "DeleteSelectedReinforcement"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        // The recording steps do not clear a selection as a real deletion might, so each row sets
        // all four fields anew.
        window->SelectedRectOpening = c.rect;
        window->SelectedRoundOpening = c.round;
        window->SelectedPolygonOpening = c.polygon;
        window->SelectedReinforcement = c.reinforcement;
        calls.clear();
        FocusOutsideInputs();
        ev::Key(Qt::Key_Delete);
        EXPECT_EQ(calls, c.expected);
        // Checked for the first row too: Delete moves the focus to Edit27 even when nothing is
        // selected.
        EXPECT_EQ(QApplication::focusWidget(), edit27);
    }
}

TEST_F(MainWindowCommandsTest, ArrowsNudgeAndEscapeEndsTheMoveModesFromTheFocusSink)
{
    // One selected opening is enough for Escape to run CancelMoveModes and for each arrow to nudge
    // once. The second half clears it to show that Escape then runs no step.
    window->SelectedRoundOpening = 1;
    FocusOutsideInputs();
    ev::Key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), edit27);
    // Edit27 only parks the focus: arrows pressed there are the window's.
    ev::Key(Qt::Key_Left);
    ev::Key(Qt::Key_Up);
    ev::Key(Qt::Key_Right);
    ev::Key(Qt::Key_Down);
    EXPECT_EQ(calls, (Strings{"CancelMoveModes", "NudgeSelectionLeft", "NudgeSelectionUp", "NudgeSelectionRight",
                              "NudgeSelectionDown"}));

    // Nothing selected: Escape only parks the focus.
    calls.clear();
    window->SelectedRoundOpening = 0;
    FocusOutsideInputs();
    ev::Key(Qt::Key_Escape);
    EXPECT_EQ(calls, Strings{});
    EXPECT_EQ(QApplication::focusWidget(), edit27);
}

TEST_F(MainWindowCommandsTest, QuantityListCalculatesSavesAndPrints)
{
    FocusOutsideInputs();
    ev::Key(Qt::Key_F4);
    // The order matters: the panel is recalculated and the project saved before the list is
    // printed. The two tests after this one break the chain at the calculation and at the save.
    EXPECT_EQ(calls, (Strings{"RecalcAndRedraw", "SaveProject", "PrintQuantityList"}));
    EXPECT_EQ(window->InsulationOverlay, 0);  // F4 is the list's, not the overlay's
    // RecalcAndRedraw sets CalculationDone to 0 in this fixture, so the 1 must have been set after
    // that step.
    EXPECT_EQ(window->CalculationDone, 1);
}

TEST_F(MainWindowCommandsTest, QuantityListIsNotPrintedFromOldResultsWhenItsCalculationRefusesAnInput)
{
    // Preset to 1 so that the test shows the old result being dropped. The negative Lges makes the
    // new calculation refuse its input, and with that neither the redraw, the save nor the print
    // may run.
    window->CalculationDone = 1;  // an earlier calculation
    window->Lges = -1.0f;
    FocusOutsideInputs();
    ev::Key(Qt::Key_F4);
    EXPECT_EQ(calls, Strings{});
    EXPECT_EQ(window->CalculationDone, 0);
    EXPECT_FALSE(window->Print->isEnabled());
}

TEST_F(MainWindowCommandsTest, QuantityListOfAProjectThatWasNotSavedIsNotPrinted)
{
    saveSucceeds = false;
    FocusOutsideInputs();
    ev::Key(Qt::Key_F4);
    // SaveProject was tried and returned false, which ends the sequence before PrintQuantityList.
    EXPECT_EQ(calls, (Strings{"RecalcAndRedraw", "SaveProject"}));
}

TEST_F(MainWindowCommandsTest, CloseQuestionAnswers)
{
    struct Case
    {
        const char* name;
        MsgAnswer answer;
        bool saveSucceeds;
        bool closes;
        Strings expected;
    };
    const Case cases[] = {
        {"yes", MsgAnswer::Yes, true, true, {"SaveProject", "DeleteWorkingCopies"}},
        {"no", MsgAnswer::No, true, true, {"DeleteWorkingCopies"}},
        {"cancel", MsgAnswer::Cancel, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A row that closes hides the window, so it is shown again for the next one. Steps
        // recorded by showing it are removed by the calls.clear() further down.
        ASSERT_TRUE(ev::ShowActive(*window));
        window->Language = 0;
        window->UiText[948] = "Soll das bearbeitete Projekt gespeichert werden ?";
        const QString workingCopy = QString::fromStdString(window->Prj_Pfad + window->ProjectTitleStrings[2] + ".vx2~");
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(window->Prj_Pfad)));
        {
            // The block closes the file before the click, so its content is written and no open
            // handle is left when the window deals with the working copy.
            QFile file(workingCopy);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<KorvestaXmlFile/>");
        }
        // An earlier row that closed has written this file. Removing it makes its existence after
        // the click proof that this very row wrote it.
        QFile::remove(SettingsPath());
        saveSucceeds = c.saveSucceeds;
        calls.clear();
        // The answer has to be in place before the click, because the question comes up while the
        // click is being handled.
        ScopedMessageBoxAnswerer answerer({c.answer});

        ev::Click(*window->SpBtn_Exit);

        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.Last().text, "Soll das bearbeitete Projekt gespeichert werden ?");
        EXPECT_EQ(answerer.Last().caption, "Korvesta-RDTQ");
        EXPECT_EQ(answerer.Last().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(answerer.Last().icon, MsgIcon::Warning);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // DeleteWorkingCopies only records its name here, so the disappearance of this file is not
        // that step's doing. On Cancel the file has to survive.
        EXPECT_EQ(QFile::exists(workingCopy), !c.closes);
        EXPECT_EQ(QFile::exists(SettingsPath()), c.closes);
    }
}

TEST_F(MainWindowCommandsTest, YesWithACancelledSaveKeepsTheProgramOpenAndTheWorkingCopy)
{
    window->UiText[948] = "Soll das bearbeitete Projekt gespeichert werden ?";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(window->Prj_Pfad)));
    const QString workingCopy = QString::fromStdString(window->Prj_Pfad + window->ProjectTitleStrings[2] + ".vx2~");
    QFile file(workingCopy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<KorvestaXmlFile/>");
    file.close();
    saveSucceeds = false;  // the user cancels the save dialog of the untitled project
    ScopedMessageBoxAnswerer answerer({MsgAnswer::Yes});

    ev::Click(*window->SpBtn_Exit);

    EXPECT_EQ(answerer.Count(), 1);
    // A save that returns false stops the closing at once: DeleteWorkingCopies is not recorded,
    // and the working copy still holds the user's unsaved state.
    EXPECT_EQ(calls, Strings{"SaveProject"});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QFile::exists(workingCopy));
}

// Yes to the save question of New and Open is the Save command, which writes the settings file
// before the project; it used to save the project alone.
TEST_F(MainWindowCommandsTest, NewAndOpenAnsweredYesWriteTheSettingsBeforeSaving)
{
    struct Case
    {
        const char* name;
        TSpeedButton* TForm00_Haupt::*button;
        MsgAnswer answer;
        bool saveSucceeds;
        Strings expected;
    };
    const Case cases[] = {
        {"new, yes", &TForm00_Haupt::SpBtn_PrjNew, MsgAnswer::Yes, true,
         {"settings written", "SaveProject", "NewProject"}},
        {"open, yes", &TForm00_Haupt::SpBtn_PrjOpen, MsgAnswer::Yes, true,
         {"settings written", "SaveProject", "OpenProject"}},
        {"open, yes, the save dialog cancelled", &TForm00_Haupt::SpBtn_PrjOpen, MsgAnswer::Yes, false,
         {"settings written", "SaveProject"}},
        {"new, no", &TForm00_Haupt::SpBtn_PrjNew, MsgAnswer::No, true, {"NewProject"}},
        {"open, cancel", &TForm00_Haupt::SpBtn_PrjOpen, MsgAnswer::Cancel, true, {}},
    };
    HostedFormSteps& steps = HostedForms();
    steps.PositionOnScreenChanged = [] { return true; };
    // Replaces the fixture's step with one that looks for the settings file at the moment of
    // saving. That puts the order into calls: "settings written" comes before "SaveProject" only
    // if the file was already there.
    steps.SaveProject = [this] {
        if (QFile::exists(SettingsPath()))
            calls.push_back("settings written");
        calls.push_back("SaveProject");
        return saveSucceeds;
    };
    steps.NewProject = [this] { calls.push_back("NewProject"); };
    steps.OpenProject = [this] { calls.push_back("OpenProject"); };
    window->UiText[948] = "Soll das bearbeitete Projekt gespeichert werden ?";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the file written by one row would make the next row report "settings
        // written" whatever it did.
        QFile::remove(SettingsPath());
        saveSucceeds = c.saveSucceeds;
        calls.clear();
        ScopedMessageBoxAnswerer answerer({c.answer});

        ev::Click(*((*window).*c.button));

        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.Last().caption, "Korvesta-RDTQ");
        // With the save dialog cancelled the settings are already written but OpenProject is
        // missing, so the current project is not replaced. After No the project step runs
        // directly.
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MainWindowCommandsTest, DrawingExportSaysItIsNotAvailable)
{
    window->Language = 0;
    // click() emits the button's signal without a mouse event, so the button need not be visible,
    // but a disabled one would ignore it.
    window->SpBtn_Dxf->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Der Zeichnungsexport (DXF) ist nicht verfügbar.");
    // The folder may be missing or empty; either way the command has left no file behind.
    EXPECT_TRUE(QDir(QString::fromStdString(window->Dxf_Pfad)).isEmpty() ||
                !QDir(QString::fromStdString(window->Dxf_Pfad)).exists());
}
}  // namespace

namespace {
TEST_F(MainWindowCommandsTest, DocumentLinksFetchWithTheSettingsAccountAndOpenTheLocalFile)
{
    struct Case
    {
        const char* name;
        TMenuItem* TForm00_Haupt::*item;
        bool online;
        std::string fetched;  // what the network hands back
        Strings expected;
    };
    const Case cases[] = {
        {"German approval", &TForm00_Haupt::Pdf1, true, "/tmp/dl/ETA-16!0728_de.pdf",
         {"fetch /dorm-et/Documents/ETA-16!0728_de.pdf", "open file:///tmp/dl/ETA-16!0728_de.pdf"}},
        {"English approval", &TForm00_Haupt::Pdf2, true, "/tmp/dl/ETA-16!0728_en.pdf",
         {"fetch /dorm-et/Documents/ETA-16!0728_en.pdf", "open file:///tmp/dl/ETA-16!0728_en.pdf"}},
        {"section drawings", &TForm00_Haupt::Dxf1, true, "/tmp/dl/RDTS-ETA-Querschnitte.zip",
         {"fetch /dorm-et/CAD/RDTS-ETA-Querschnitte.zip", "open file:///tmp/dl/RDTS-ETA-Querschnitte.zip"}},
        {"fetch failed", &TForm00_Haupt::Pdf1, true, "", {"fetch /dorm-et/Documents/ETA-16!0728_de.pdf"}},
        {"offline", &TForm00_Haupt::Pdf1, false, "/tmp/dl/x.pdf", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        HostedFormSteps& steps = HostedForms();
        // The steps refer to the current row, so they are installed again on each pass and must
        // not be called once the table is gone.
        steps.CheckInternetConnection = [&c] { return c.online; };
        steps.FetchDocument = [this, &c](const std::string& path) {
            calls.push_back("fetch " + path);
            return c.fetched;
        };
        steps.OpenWithDesktop = [this](const std::string& address) { calls.push_back("open " + address); };
        ((*window).*c.item)->trigger();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(MainWindowCommandsTest, ManualAndHomePageOpenOnlyOnline)
{
    struct Case
    {
        const char* name;
        int32_t language;
        bool online;
        TSpeedButton* TForm00_Haupt::*button;
        Strings expected;
    };
    // Language 2 opens nothing even while online, whereas the home page row does not vary by
    // language. Each offline row repeats a row that opens an address online, so only the check can
    // make the difference.
    const Case cases[] = {
        {"German manual", 0, true, &TForm00_Haupt::SpBtn_Help, {"open https://manuals.korvesta.com/kor-manual-de.htm"}},
        {"English manual", 1, true, &TForm00_Haupt::SpBtn_Help, {"open https://manuals.korvesta.com/kor-manual-en.htm"}},
        {"no Chinese manual", 2, true, &TForm00_Haupt::SpBtn_Help, {}},
        {"manual offline", 0, false, &TForm00_Haupt::SpBtn_Help, {}},
        {"home page", 0, true, &TForm00_Haupt::SpBtn_WWW, {"open https://www.korvesta.com/"}},
        {"home page offline", 0, false, &TForm00_Haupt::SpBtn_WWW, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        window->Language = c.language;
        HostedForms().CheckInternetConnection = [&c] { return c.online; };
        HostedForms().OpenWithDesktop = [this](const std::string& address) { calls.push_back("open " + address); };
        ev::Click(*((*window).*c.button));
        EXPECT_EQ(calls, c.expected);
    }
    // The logo is the home page's link too.
    calls.clear();
    // The last row left the check answering offline, so it is switched back before the logo is
    // clicked.
    HostedForms().CheckInternetConnection = [] { return true; };
    ev::Click(*window->Image_Logo);
    EXPECT_EQ(calls, Strings{"open https://www.korvesta.com/"});
}

TEST_F(MainWindowCommandsTest, AnchorSystemButtonsSetTheirModelDefaults)
{
    // Stand-ins for the controls of the editor and the anchor panel that the buttons set.
    QWidget editor;
    // The window is never handed these widgets, so it can reach them only through their object
    // names. The names of both parents and of the controls inside them must match what the buttons
    // look up.
    editor.setObjectName(QStringLiteral("Form1"));
    auto* edit1 = new TEdit(&editor, QStringLiteral("Edit1"));
    auto* edit11 = new TEdit(&editor, QStringLiteral("Edit11"));
    auto* edit14 = new TEdit(&editor, QStringLiteral("Edit14"));
    QWidget anchors;
    anchors.setObjectName(QStringLiteral("Form02_Anker"));
    auto* pages = new TPageControl(&anchors, QStringLiteral("PageControl1"));
    // The sheets are created without a parent because the page control takes ownership of them in
    // addTab.
    pages->addTab(new TTabSheet(nullptr, QStringLiteral("TS_Anker")), QStringLiteral("Anker"));
    pages->addTab(new TTabSheet(nullptr, QStringLiteral("TS_Tragsystem")), QStringLiteral("Tragsystem"));
    auto* parapet = new TGroupBox(&anchors, QStringLiteral("GB_Bruestungsanker"));
    window->NumberPrecision = 5;
    window->NumberDigits = 2;

    // Starts on the page that BitBtn_TQ hides, so the current page has to move back to index 0.
    pages->setCurrentIndex(1);
    window->BitBtn_TQ->click();
    EXPECT_EQ(window->AnchorSystemChoice, 1);
    EXPECT_FLOAT_EQ(window->Holi, 100.0f);
    EXPECT_EQ(window->AttikaPresent, 1);
    EXPECT_FLOAT_EQ(window->UbolTS, 50.0f);
    EXPECT_FLOAT_EQ(window->UborTS, 50.0f);
    // Edit1 is formatted with 6, one more than NumberPrecision, while Edit11 and Edit14 use the 5
    // itself. The two decimals come from NumberDigits.
    EXPECT_EQ(edit1->text().toStdString(), FormatFixed(100.0, 6, 2));
    EXPECT_EQ(edit11->text().toStdString(), FormatFixed(50.0, 5, 2));
    EXPECT_EQ(edit14->text().toStdString(), FormatFixed(50.0, 5, 2));
    EXPECT_TRUE(window->BitBtn_VX2->isEnabled());
    EXPECT_FALSE(window->BitBtn_TQ->isEnabled());
    // isHidden() is asked instead of isVisible() because the parent is never shown, and
    // isVisible() would be false whatever the button did.
    EXPECT_FALSE(parapet->isHidden());
    EXPECT_FALSE(pages->isTabVisible(1));
    EXPECT_EQ(pages->currentIndex(), 0);

    // Going back has to undo each part of the first choice: the values and texts, the group box,
    // the hidden page and which of the two buttons can be pressed.
    window->BitBtn_VX2->click();
    EXPECT_EQ(window->AnchorSystemChoice, 0);
    EXPECT_FLOAT_EQ(window->Holi, 300.0f);
    EXPECT_EQ(window->AttikaPresent, 0);
    EXPECT_FLOAT_EQ(window->UbolTS, 0.0f);
    EXPECT_EQ(edit1->text().toStdString(), FormatFixed(300.0, 6, 2));
    EXPECT_EQ(edit14->text().toStdString(), FormatFixed(0.0, 5, 2));
    EXPECT_FALSE(window->BitBtn_VX2->isEnabled());
    EXPECT_TRUE(window->BitBtn_TQ->isEnabled());
    EXPECT_TRUE(parapet->isHidden());
    EXPECT_TRUE(pages->isTabVisible(1));
    // Neither button redraws.
    EXPECT_EQ(calls, Strings{});
}
}  // namespace
