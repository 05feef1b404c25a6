/*
 * Follows the main window from construction through start-up to a project reset, and checks how it
 * handles the Enter key. The first show runs the start-up: hosted-form steps, settings, update
 * check and a command line project, with StartupComplete going from 0 to 1 at the end. Settings
 * files are therefore written before the window is built, and loaders and arguments are set before
 * show(). Results are read from the window's fields and caption, from recorded step names, from
 * the message boxes collected by the fixture and from the settings file on disk.
 */
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/controls.h"
#include "platform/core/ini_file.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/program_folder_fixture.h"

namespace {
using Strings = std::vector<std::string>;

// The caption without a project. The version macro must be a string literal, as it is joined to
// its neighbours at compile time. The trailing space belongs to the text, because a project path
// is appended directly to it.
const std::string GermanTitle = "Korvesta Panel Anker VX2 Bemessungsprogramm v" RDTQ_VERSION_TEXT ", Datei - ";

class MainWindowTest : public ProgramFolderTest
{
protected:
    // Wires every hosted-form step to a recorder of its name.
    void RecordSteps()
    {
        // Recording is started by the test itself. Called before show() it captures the start-up;
        // called afterwards, as in the reset test, it leaves those entries out.
        HostedFormSteps& steps = HostedForms();
        const auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        steps.AttachProjectTree = record("AttachProjectTree");
        steps.InitAnchorFormFromModel = record("InitAnchorFormFromModel");
        steps.LoadCornerPlateDialog = record("LoadCornerPlateDialog");
        steps.DockResultPanel = record("DockResultPanel");
        steps.EmbedPanelForm = record("EmbedPanelForm");
        steps.FocusLastProjectNode = record("FocusLastProjectNode");
        steps.ClearProjectTreeMark = record("ClearProjectTreeMark");
        steps.ClearAnchorFormMark = record("ClearAnchorFormMark");
        steps.ClearResultFormMark = record("ClearResultFormMark");
        steps.ClearPanelEditorMark = record("ClearPanelEditorMark");
    }

    Strings calls;
};

TEST_F(MainWindowTest, CaptionIsTheGermanTitle)
{
    // The window is not shown, so this caption has to come from the constructor.
    TForm00_Haupt window(nullptr);
    EXPECT_TRUE(window.windowTitle().startsWith("Korvesta Panel Anker VX2 Bemessungsprogramm v"));
}

TEST_F(MainWindowTest, StartUpRunsItsStepsInOrderAndEndsComplete)
{
    RecordSteps();
    TForm00_Haupt window(nullptr);
    EXPECT_FLOAT_EQ(window.SceneScale3D, 3.5f);
    // Construction leaves the start-up open; it is show() that runs it, and without deferral it
    // has finished when show() returns.
    EXPECT_EQ(window.StartupComplete, 0);
    window.show();

    // The four mark-clearing steps come first, the same four in the same order that ResetProject
    // runs. The tree is attached before its last node gets the focus, which is the final step.
    EXPECT_EQ(calls, (Strings{"ClearProjectTreeMark", "ClearAnchorFormMark", "ClearResultFormMark",
                              "ClearPanelEditorMark", "AttachProjectTree", "InitAnchorFormFromModel",
                              "LoadCornerPlateDialog", "DockResultPanel", "EmbedPanelForm",
                              "FocusLastProjectNode"}));
    EXPECT_EQ(window.StartupComplete, 1);
    EXPECT_EQ(window.PositionLoaded, 0);
    EXPECT_EQ(window.ProjectTitleStrings[2], "Project");
    // The stored title and the caption on screen are separate values and must agree.
    EXPECT_EQ(window.WindowTitle, GermanTitle);
    EXPECT_EQ(window.windowTitle().toStdString(), GermanTitle);
    EXPECT_FALSE(window.windowIcon().isNull());
    EXPECT_TRUE(window.isVisible());
    EXPECT_GE(window.geometry().top(), 0);  // on screen, not parked above it
    EXPECT_TRUE(boxes.empty());

    // Showing again does not run the start-up a second time.
    calls.clear();
    // Hiding and showing gives the window a second show event, which must find the start-up
    // already done.
    window.hide();
    window.show();
    EXPECT_TRUE(calls.empty());
}

TEST_F(MainWindowTest, StartUpResetsTheProjectFolderAndWritesTheSettings)
{
    // Both folders are foreign, but only the project folder is checked for existence here:
    // /elsewhere/ is expected to be missing and gets replaced, while /cad/ is kept as written.
    WriteSettingsFile("[Language]\nLanguage=1\n[Standard]\nHintEnab=0\n[SavePfad]\nPrj_Pfad=/elsewhere/\n"
                      "Dxf_Pfad=/cad/\n");
    int projectFileForgotten = 0;
    HostedForms().ForgetProjectFile = [&projectFileForgotten] { ++projectFileForgotten; };
    TForm00_Haupt window(nullptr);
    window.show();

    EXPECT_EQ(window.Language, 1);
    EXPECT_EQ(window.HintEnab, 0);
    EXPECT_EQ(window.Prj_Pfad, FolderText() + "Projects/");
    EXPECT_EQ(window.Dxf_Pfad, "/cad/");
    // The program starts without an open project file.
    EXPECT_GE(projectFileForgotten, 1);
    // Language=1 from the settings file selects the English caption, which has its own spacing
    // before the path.
    EXPECT_EQ(window.WindowTitle, "Korvesta Panel Anchor VX2 design program v" RDTQ_VERSION_TEXT ", file- ");

    // Reads the file again from disk, since the window's fields alone would not show that the
    // settings were written. The empty defaults make a missing entry fail the comparison.
    IniFile ini(SettingsPath().toStdString());
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("SavePfad", "Prj_Pfad", ""), FolderText() + "Projects/");
    EXPECT_EQ(ini.ReadString("SavePfad", "Dxf_Pfad", ""), "/cad/");
    EXPECT_EQ(ini.ReadString("Language", "Language", ""), "1");
}

// The open and save dialogs start where the last file was chosen: a project folder of the settings
// that exists stays; one that is gone gives "Projects" (above).
TEST_F(MainWindowTest, StartUpKeepsTheProjectFolderOfTheSettingsWhereItExists)
{
    // The folder must exist before the window starts, or it would be replaced by Projects. The
    // trailing slash is part of the stored value and is compared with it.
    const std::string elsewhere = FolderText() + "Elsewhere/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
    WriteSettingsFile(QByteArray("[Language]\nLanguage=0\n[SavePfad]\nPrj_Pfad=") + elsewhere.c_str() + "\n");
    TForm00_Haupt window(nullptr);
    window.show();

    EXPECT_EQ(window.Prj_Pfad, elsewhere);
    IniFile ini(SettingsPath().toStdString());
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("SavePfad", "Prj_Pfad", ""), elsewhere);
}

TEST_F(MainWindowTest, CommandLineOpensTheLastArgumentWithItsCapitalsKept)
{
    std::vector<std::string> opened;
    // Returning true reports the file as read, and that is what lets the caption name it.
    HostedForms().OpenCommandLineProject = [&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    TForm00_Haupt window(nullptr);
    // Two arguments with mixed capitals and a space: the first must be passed over, the second
    // must reach the loader and the caption letter for letter.
    window.CommandLineArguments = {QStringLiteral("/tmp/erstes.vx2"), QStringLiteral("/Projekte/Halle B/Wand_OST.vx2")};
    window.show();

    EXPECT_EQ(opened, (Strings{"/Projekte/Halle B/Wand_OST.vx2"}));
    EXPECT_EQ(window.windowTitle().toStdString(), GermanTitle + "/Projekte/Halle B/Wand_OST.vx2");
    EXPECT_EQ(window.StartupComplete, 1);
}

TEST_F(MainWindowTest, FailedUpdateCheckStillOpensTheCommandLineProject)
{
    class OfflineWindow : public TForm00_Haupt
    {
    public:
        using TForm00_Haupt::TForm00_Haupt;
        // Stands in for a check without a network connection. The exception must end inside the
        // window's start-up, with its text shown in a message box, and must not leave show().
        void CheckForUpdateSilently() override { throw std::runtime_error("Verbindung zum Server fehlgeschlagen"); }
    };
    std::vector<std::string> opened;
    HostedForms().OpenCommandLineProject = [&opened](const std::string& path) {
        opened.push_back(path);
        return true;
    };
    OfflineWindow window(nullptr);
    window.CommandLineArguments = {QStringLiteral("/Projekte/Wand.vx2")};
    window.show();

    // Asserted and not just expected, because the next line reads the first box and would run past
    // an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Verbindung zum Server fehlgeschlagen");
    EXPECT_EQ(opened, (Strings{"/Projekte/Wand.vx2"}));
    EXPECT_EQ(window.windowTitle().toStdString(), GermanTitle + "/Projekte/Wand.vx2");
    // The error costs one message box only: the project is open and the start-up still ends as
    // complete.
    EXPECT_EQ(window.StartupComplete, 1);
}

// The started program's update check probes the network, which may take seconds: the window must
// have painted before that, and the command line's project still opens after the check.
TEST_F(MainWindowTest, WindowPaintsBeforeTheUpdateCheckProbes)
{
    class ProbingWindow : public TForm00_Haupt
    {
    public:
        using TForm00_Haupt::TForm00_Haupt;
        // Must be set before show(), as painting and the update check both write through it
        // without a test for null.
        Strings* events = nullptr;
        void CheckForUpdateSilently() override { events->push_back("update check"); }

    protected:
        void paintEvent(QPaintEvent* event) override
        {
            // Folds a run of paints into one entry, since their number varies. Paint, paint,
            // update check, open project is stored as paint, update check, open project. The empty
            // test comes first because back() needs an element.
            if (events->empty() || events->back() != "paint")
                events->push_back("paint");
            TForm00_Haupt::paintEvent(event);
        }
    };
    Strings events;
    HostedForms().OpenCommandLineProject = [&events](const std::string&) {
        events.push_back("open project");
        return true;
    };
    ProbingWindow window(nullptr);
    window.events = &events;
    window.CommandLineArguments = {QStringLiteral("/Projekte/Wand.vx2")};
    // Has to be called before show(): it moves the rest of the start-up behind the first paint, so
    // StartupComplete is still 0 when show() returns.
    window.FinishStartupAfterFirstPaint();
    window.show();
    EXPECT_EQ(window.StartupComplete, 0);
    // Waits on the condition, as the remaining start-up needs time to run after show() has
    // returned.
    ASSERT_TRUE(widget_events::WaitFor([&window] { return window.StartupComplete == 1; }));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "paint");
    const auto check = std::find(events.begin(), events.end(), "update check");
    ASSERT_NE(check, events.end());
    // The check must run once only, although the window may paint again later.
    EXPECT_EQ(std::count(events.begin(), events.end(), "update check"), 1);
    EXPECT_EQ(std::find(events.begin(), events.end(), "open project") - check, 1);
    EXPECT_EQ(window.windowTitle().toStdString(), GermanTitle + "/Projekte/Wand.vx2");
}

TEST_F(MainWindowTest, CommandLineFileThatCannotBeOpenedIsNeitherKeptNorTouched)
{
    // A loader that refuses the file, and no loader at all: either way the file was not read, so
    // the working copy stays in charge and the caption does not name the file.
    struct Case
    {
        const char* name;
        std::function<bool(const std::string&)> loader;
    };
    // The second loader is an empty std::function. Calling one throws std::bad_function_call, so
    // the window has to test it first and treat it like a refusal.
    const Case cases[] = {
        {"loader refuses", [](const std::string&) { return false; }},
        {"no loader", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostedForms().OpenCommandLineProject = c.loader;
        TForm00_Haupt window(nullptr);
        window.CommandLineArguments = {QStringLiteral("/broken.vx2")};
        window.show();

        EXPECT_EQ(window.windowTitle().toStdString(), GermanTitle);
        // A project that was not opened does not hold up the start-up, which still completes.
        EXPECT_EQ(window.StartupComplete, 1);
    }
}

TEST_F(MainWindowTest, ResetProjectResetsTheProjectStateAndThePlacingMarks)
{
    TForm00_Haupt window(nullptr);
    window.show();
    // Recording begins after the start-up, so the list shows only what ResetProject calls.
    RecordSteps();
    // The values set from here on differ from the defaults, so each check below can only pass if
    // the reset wrote the field, or, for Language and Prj_Pfad, left it alone.
    window.ProjectTitleStrings[2] = "Halle";
    window.Pi = 3.0;
    window.CategoryPanel1->SetExpandedHeight(10);
    window.CategoryPanel2->SetExpandedHeight(10);
    window.CategoryPanel3->SetExpandedHeight(10);
    window.GammaG = 2.0f;
    window.QuickInfoEnabled = 0;
    window.Language = 1;
    window.Prj_Pfad = "/chosen/in/a/dialog/";
    ASSERT_EQ(window.StartupComplete, 1);

    window.ResetProject();

    EXPECT_EQ(calls, (Strings{"ClearProjectTreeMark", "ClearAnchorFormMark", "ClearResultFormMark",
                              "ClearPanelEditorMark"}));
    EXPECT_EQ(window.ProjectTitleStrings[2], "Project");
    EXPECT_EQ(window.CategoryPanel1->ExpandedHeight(), 160);
    EXPECT_EQ(window.CategoryPanel2->ExpandedHeight(), 654);
    EXPECT_EQ(window.CategoryPanel3->ExpandedHeight(), 650);
    // The reset takes the flag back from 1 to 0; the assertion before the call makes sure it
    // really was 1.
    EXPECT_EQ(window.StartupComplete, 0);
    // Four times the arctangent of 1 is pi, so the 3.0 set above must have been replaced by the
    // computed value.
    EXPECT_DOUBLE_EQ(window.Pi, 4.0 * std::atan(1.0));
    EXPECT_FLOAT_EQ(window.GammaG, 1.35f);
    EXPECT_EQ(window.QuickInfoEnabled, 1);
    // The settings are not the project's: a new project keeps them.
    EXPECT_EQ(window.Language, 1);
    EXPECT_EQ(window.Prj_Pfad, "/chosen/in/a/dialog/");
}

TEST_F(MainWindowTest, EnterMovesTheFocusToTheNextControlAndIsConsumed)
{
    TForm00_Haupt window(nullptr);
    // The layout and both edits get the panel as parent, so the window deletes them and the test
    // must not.
    auto* layout = new QVBoxLayout(window.Panel_ZELForm);
    auto* first = new QLineEdit(window.Panel_ZELForm);
    auto* second = new QLineEdit(window.Panel_ZELForm);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    first->setFocus();
    // Asks the window for its focus child and not the application, which works even when the
    // window is not the active one.
    ASSERT_EQ(window.focusWidget(), first);
    int returnsSeen = 0;
    // Counts whether the edit itself sees the key. A count of 0 at the end shows that the window
    // took Enter before the edit could react to it.
    QObject::connect(first, &QLineEdit::returnPressed, [&returnsSeen] { ++returnsSeen; });

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(first, &enter);

    EXPECT_EQ(window.focusWidget(), second);
    EXPECT_EQ(returnsSeen, 0);
}

TEST_F(MainWindowTest, EnterOpensTheProjectPanelWhenOnlyTheResultPanelIsOpen)
{
    TForm00_Haupt window(nullptr);
    // Opening the result panel folds the other three (the column's coupling).
    window.CategoryPanel3->Collapse();
    // Folding the panel first makes this a real change from folded to open; without a change the
    // coupling might not run and the other panels could stay open.
    window.CategoryPanel3->Expand();
    ASSERT_TRUE(window.CategoryPanel1->Collapsed());
    ASSERT_TRUE(window.CategoryPanel2->Collapsed());
    char16_t key = 13;
    // The handler takes the key by reference and sets it to 0 to mark it as used. Here 13, the
    // Enter key, becomes 0 and the project panel opens.
    window.FormKeyPress(&window, key);
    EXPECT_EQ(key, 0);
    EXPECT_FALSE(window.CategoryPanel1->Collapsed());

    char16_t other = 'a';
    // Enter has just opened this panel, so it is folded again; only a wrong reaction to the letter
    // could open it now.
    window.CategoryPanel1->Collapse();
    window.FormKeyPress(&window, other);
    // A key the handler does not use must come back unchanged, or typed text would lose
    // characters.
    EXPECT_EQ(other, u'a');
    EXPECT_TRUE(window.CategoryPanel1->Collapsed());
}
}  // namespace
