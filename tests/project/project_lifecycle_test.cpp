#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "anchors/Form_02_Anker.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/atomic_file.h"
#include "platform/core/ini_file.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project_session_fixture.h"
#include "shell/program_folder.h"
#include "support/small_disk.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

const std::string GermanTitle = "Korvesta Panel Anker VX2 Bemessungsprogramm v" RDTQ_VERSION_TEXT ", Datei - ";

// The names in a folder, hidden ones included.
std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

class ProjectLifecycleTest : public ProjectSessionTest
{
protected:
    // Saves the untitled project under `name` in the scratch folder through the Save button.
    std::string SaveUntitledAs(const std::string& name)
    {
        const std::string path = scratch + name;
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(dialogs.Count(), 1);
        return path;
    }

    static bool HasForms(const std::string& path, int position)
    {
        XmlDocument document;
        return document.Load(path) && document.Root().ChildAt(position - 1).FirstChild("TForm00_Haupt");
    }
};

TEST_F(ProjectLifecycleTest, StartUpCreatesTheWorkingCopyWithOnePositionInProjects)
{
    EXPECT_EQ(ProjectFile::Instance().NewProjectMode(), 1);
    EXPECT_EQ(ProjectFile::Instance().WorkingFilePath(), WorkingCopy());
    EXPECT_EQ(FilePositions(WorkingCopy()), Strings{"Position1=Position1"});
    EXPECT_EQ(Caption(), GermanTitle + FolderText() + "Projects/Project.vx2 - Position1");
    EXPECT_EQ(TreeRows(), (Strings{"Position hinzufügen/", "Position1/1"}));
    EXPECT_FALSE(Tree().NodeHasRemoveImage(1));
    EXPECT_EQ(Window().CurrentPosition, 1);
}

TEST_F(ProjectLifecycleTest, SaveOfTheUntitledProjectAsksForAFileAndContinuesOnIt)
{
    const std::string path = scratch + "Halle.vx2";
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_Save);

    ASSERT_EQ(dialogs.Count(), 1);
    const FileDialogRequest& request = dialogs.Requests()[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    EXPECT_EQ(request.title, "Projekt speichern unter...");
    EXPECT_EQ(request.folder, FolderText() + "Projects/");
    EXPECT_EQ(request.fileName, "Project.vx2");
    EXPECT_EQ(request.filter, "*.vx2|*.vx2");
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(ProjectFile::Instance().WorkingFilePath(), path);
    EXPECT_EQ(Window().Prj_Pfad, scratch);
    EXPECT_TRUE(HasForms(path, 1));
    EXPECT_EQ(FilePositions(path), Strings{"Position1=Position1"});
    EXPECT_EQ(Caption(), GermanTitle + path);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(WorkingCopy())));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectLifecycleTest, SaveOnANamedProjectShowsNoDialogAndRewritesThePosition)
{
    const std::string path = SaveUntitledAs("Halle.vx2");
    Window().Bede = 3.5f;
    ScopedFileDialogAnswerer dialogs;
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_NE(ReadFile(path).find("Bede=3,5"), std::string::npos);
}

TEST_F(ProjectLifecycleTest, CancelledDialogsChangeNothing)
{
    struct Case
    {
        const char* name;
        TSpeedButton* TForm00_Haupt::*button;
    };
    const Case cases[] = {
        {"new", &TForm00_Haupt::SpBtn_PrjNew},
        {"open", &TForm00_Haupt::SpBtn_PrjOpen},
        {"save", &TForm00_Haupt::SpBtn_Save},
        {"save as", &TForm00_Haupt::SpBtn_SaveAs},
    };
    const std::string workingCopy = ReadFile(WorkingCopy());
    const std::string caption = Caption();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedFileDialogAnswerer dialogs({std::nullopt});
        ev::Click(*(Window().*c.button));
        EXPECT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(ProjectFile::Instance().NewProjectMode(), 1);
        EXPECT_EQ(ProjectFileInUse(Window()), WorkingCopy());
        EXPECT_TRUE(ProjectFile::Instance().ProjectFilePath().empty());
        EXPECT_EQ(Caption(), caption);
        EXPECT_EQ(ReadFile(WorkingCopy()), workingCopy);
        EXPECT_TRUE(QDir(QString::fromStdString(scratch)).isEmpty());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectLifecycleTest, SaveAsOfTheUntitledProjectAsksOnceAndKeepsTheName)
{
    const std::string first = scratch + "Erste.vx2";
    ScopedFileDialogAnswerer dialogs({first, std::nullopt});
    ev::Click(*Window().SpBtn_SaveAs);
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), first);
    EXPECT_TRUE(HasForms(first, 1));
}

TEST_F(ProjectLifecycleTest, SaveAsMovesTheProjectToACopyAndKeepsTheOldFile)
{
    const std::string first = SaveUntitledAs("Erste.vx2");
    const std::string before = ReadFile(first);
    const std::string second = scratch + "Zweite.vx2";
    Window().Bede = 4.5f;
    ScopedFileDialogAnswerer dialogs({second});
    ev::Click(*Window().SpBtn_SaveAs);

    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Requests()[0].folder, scratch);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), second);
    EXPECT_EQ(ProjectFile::Instance().WorkingFilePath(), second);
    EXPECT_NE(ReadFile(second).find("Bede=4,5"), std::string::npos);
    // Save wrote the position into the old file first; it then stays as it was.
    EXPECT_NE(ReadFile(first).find("Bede=4,5"), std::string::npos);
    EXPECT_NE(ReadFile(first), before);
}

// The first Save of the untitled project onto a full disk: the new file took the copy of the
// working copy but not the position on screen written into it. The file was left holding the
// project without the edit, and the box said "die Datei bleibt, wie sie war" of a file that had not
// existed. No file is left now, the box says that none was made, and the work stays on screen; with
// room again, Save writes it. A file that the Save replaces on a full disk is put back as it was.
TEST_F(ProjectLifecycleTest, AFailedFirstSaveOnAFullDiskLeavesNoFileAndSaysNoneWasMade)
{
    SmallDisk disk(scratch + "disk", 4 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    Commit(Form1->Edit(4), QStringLiteral("17"));
    const size_t copy = ReadFile(WorkingCopy()).size();
    ASSERT_GT(copy, 0u);
    const std::string old = disk.Folder() + "Alt.vx2";
    ASSERT_TRUE(CreateEmptyProjectFile(old, nullptr));
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), old, {"Alt", "2"}, nullptr));
    const std::string oldBytes = ReadFile(old);

    struct Case
    {
        const char* what;
        std::string path;
        bool existed;
    };
    const Case cases[] = {{"a new file", disk.Folder() + "Halle.vx2", false}, {"a file replaced", old, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Room for the copy of the working copy, not for the position written into it as well.
        ASSERT_TRUE(disk.FillLeaving(copy + copy / 2));
        const std::set<std::string> namesBefore = NamesIn(disk.Folder());
        boxes.clear();
        {
            ScopedFileDialogAnswerer dialogs({c.path});
            ev::Click(*Window().SpBtn_Save);
        }
        ASSERT_EQ(boxes.size(), 1u);
        const std::string& box = boxes.back().text;
        EXPECT_NE(box.find("Auf dem Datenträger ist kein Platz mehr frei"), std::string::npos) << box;
        if (c.existed) {
            EXPECT_NE(box.find("die Datei bleibt, wie sie war"), std::string::npos) << box;
            // The box names the save under the new name, not a position's save.
            EXPECT_NE(box.find("Das Projekt konnte nicht unter dem neuen Namen gespeichert werden"), std::string::npos)
                << box;
            EXPECT_EQ(box.find("Die Position konnte nicht gespeichert werden"), std::string::npos) << box;
            EXPECT_TRUE(ReadFile(old) == oldBytes) << "the replaced file is not as it was";
        } else {
            EXPECT_NE(box.find("Das Projekt wurde nicht gespeichert; die Datei wurde nicht angelegt."),
                      std::string::npos)
                << box;
            EXPECT_EQ(box.find("bleibt, wie sie war"), std::string::npos) << box;
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(c.path)));
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(c.path + "_error.log")));
        }
        EXPECT_TRUE(IsUntitledProject(Window()));
        EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("17,00"));
        // Nor is a lock file or an error log of the new file left behind.
        EXPECT_EQ(NamesIn(disk.Folder()), namesBefore);
    }

    // With room again, Save writes the project with the work on screen.
    disk.Free();
    boxes.clear();
    const std::string path = cases[0].path;
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(StoredLayerThickness(path, "Position1"), "17,00");
}

// A project name of 238 bytes and more could not be saved (the file system takes 255: the names of
// the lock file, the error log and the temporary files went past that) and the box blamed the
// folder. Every name the file system takes is saved, changed, saved again and opened; a longer
// one is refused naming the limit, and nothing is left beside it.
TEST_F(ProjectLifecycleTest, ANameAsLongAsTheFileSystemTakesIsSaved)
{
    const size_t max = size_t(::pathconf(scratch.c_str(), _PC_NAME_MAX));
    ASSERT_GT(max, 20u);
    for (const size_t length : {size_t(238), max}) {
        SCOPED_TRACE(length);
        const std::string path = scratch + std::string(length - 4, 'L') + ".vx2";
        boxes.clear();
        {
            // The untitled project asks for its file at Save; the named one is moved by Save as.
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(IsUntitledProject(Window()) ? *Window().SpBtn_Save : *Window().SpBtn_SaveAs);
            EXPECT_EQ(dialogs.Count(), 1);
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        Commit(Form1->Edit(4), QStringLiteral("19"));
        ev::Click(*Window().SpBtn_Save);
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_EQ(StoredLayerThickness(path, "Position1"), "19,00");
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(ErrorLogPath(path))));
        for (const std::string& entry : NamesIn(scratch))
            EXPECT_LE(entry.size(), max) << entry;
        {
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("19,00"));
    }
    Commit(Form1->Edit(4), QStringLiteral("21"));
    ev::Click(*Window().SpBtn_Save);
    const std::set<std::string> before = NamesIn(scratch);
    const std::string tooLong = scratch + std::string(max + 1 - 4, 'L') + ".vx2";
    boxes.clear();
    {
        ScopedFileDialogAnswerer dialogs({tooLong});
        ev::Click(*Window().SpBtn_SaveAs);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("höchstens " + std::to_string(max) + " Bytes"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(NamesIn(scratch), before);
    EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("21,00"));
}

// With the project's disk full, Save failed and Save as stopped at that failure, so the work on
// screen could not be saved anywhere; a click on another position then brought that one onto the
// screen and the work was gone. Save as now writes the whole project to the new place: the other
// positions as the old file holds them, the position on screen as it stands.
TEST_F(ProjectLifecycleTest, SaveAsRescuesTheWorkWhenTheProjectsDiskIsFull)
{
    SmallDisk disk(scratch + "disk", 8 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    const std::string path = disk.Folder() + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    // Three positions of their own layer thickness, each added through the tree.
    Commit(Form1->Edit(4), QStringLiteral("14"));
    for (const char* thickness : {"15", "16"}) {
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
        Commit(Form1->Edit(4), QString::fromLatin1(thickness));
    }
    ev::Click(*Window().SpBtn_Save);
    const auto saved = StoredPositions(path);
    ASSERT_EQ(Names(saved), (Strings{"Position1", "Position2", "Position3"}));
    ASSERT_EQ(StoredLayerThickness(path, "Position1"), "14,00");
    ASSERT_EQ(StoredLayerThickness(path, "Position3"), "16,00");
    const std::string before = ReadFile(path);
    ASSERT_TRUE(boxes.empty());

    ASSERT_TRUE(disk.Fill());
    Commit(Form1->Edit(4), QStringLiteral("17"));
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.back().text.find("Die Position konnte nicht gespeichert werden"), std::string::npos) << boxes.back().text;
    EXPECT_NE(boxes.back().text.find("Auf dem Datenträger ist kein Platz mehr frei"), std::string::npos) << boxes.back().text;
    EXPECT_TRUE(ReadFile(path) == before) << "the file on the full disk has changed";

    // A click on another position says the same and keeps the work on screen.
    ClickNode(1, 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Window().CurrentPosition, 3);
    EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("17,00"));
    EXPECT_EQ(Tree().FocusedRow(), 3);
    EXPECT_TRUE(ReadFile(path) == before) << "the file on the full disk has changed";

    // A new place that takes the copy of the file but not the position on screen written into it:
    // said, and the project stays where it was, with the work on screen.
    SmallDisk tight(scratch + "tight", before.size() + before.size() / 2);
    ASSERT_TRUE(tight.Mounted()) << tight.Refusal();
    const std::string cramped = tight.Folder() + "Knapp.vx2";
    {
        ScopedFileDialogAnswerer dialogs({cramped});
        ev::Click(*Window().SpBtn_SaveAs);
        EXPECT_EQ(dialogs.Count(), 1);
    }
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_NE(boxes.back().text.find(cramped), std::string::npos) << boxes.back().text;
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(ProjectFileInUse(Window()), path);
    EXPECT_EQ(Window().CurrentPosition, 3);
    EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("17,00"));
    EXPECT_TRUE(ReadFile(path) == before) << "the file on the full disk has changed";

    const std::string rescue = scratch + "Rettung.vx2";
    {
        ScopedFileDialogAnswerer dialogs({rescue});
        ev::Click(*Window().SpBtn_SaveAs);
        EXPECT_EQ(dialogs.Count(), 1);
    }
    EXPECT_EQ(boxes.size(), 5u);
    ExpectFileKeeps(rescue, saved, "Position3", "17,00");
    EXPECT_TRUE(ReadFile(path) == before) << "the file on the full disk has changed";
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), rescue);
    EXPECT_EQ(ProjectFileInUse(Window()), rescue);
    EXPECT_EQ(Caption(), GermanTitle + rescue);

    // The project goes on in the new place; the full disk's file stays as it was.
    disk.Free();
    ClickNode(1, 0);
    EXPECT_EQ(boxes.size(), 5u);
    EXPECT_EQ(Window().CurrentPosition, 1);
    EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("14,00"));
    ExpectFileKeeps(rescue, saved, "Position3", "17,00");
    EXPECT_TRUE(ReadFile(path) == before) << "the file on the full disk has changed";
}

// A new project starts with the start position, whatever the project before held: not with its
// first position's name and number of pieces.
TEST_F(ProjectLifecycleTest, NewStartsAFileWithTheStartPositionOnly)
{
    Tree().StrGrid->SetCell(0, 1, QStringLiteral("PAplain"));
    Tree().StrGrid->SetCell(1, 1, QStringLiteral("3"));
    const std::string path = scratch + "Neu.vx2";
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjNew);

    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Requests()[0].title, "Neues Projekt");
    EXPECT_EQ(ProjectFile::Instance().NewProjectMode(), 0);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(ProjectFileInUse(Window()), path);
    EXPECT_EQ(FilePositions(path), Strings{"Position1=Position1"});
    EXPECT_EQ(ListRows(), Strings{"Position1/1"});
    EXPECT_EQ(Caption(), GermanTitle + path + " - Position1");
    EXPECT_EQ(Window().CurrentPosition, 1);
    // Its first write fills the position.
    ev::Click(*Window().SpBtn_Save);
    EXPECT_TRUE(HasForms(path, 1));
}

// New project onto a full disk, onto a file of its own name or onto another project: the box says
// why, the project in hand stays as it was, a replaced file keeps every byte, and no new file, lock file or error
// log is left behind.
TEST_F(ProjectLifecycleTest, ANewProjectOnAFullDiskLeavesEveryFileAndTheProjectInHand)
{
    SmallDisk disk(scratch + "disk", 4 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    Commit(Form1->Edit(4), QStringLiteral("17"));
    const std::string old = disk.Folder() + "Alt.vx2";
    ASSERT_TRUE(CreateEmptyProjectFile(old, nullptr));
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), old, {"Alt", "2"}, nullptr));
    const std::string oldBytes = ReadFile(old);
    for (const std::string& path : {disk.Folder() + "Neu.vx2", old}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(disk.FillLeaving(256));
        const std::set<std::string> namesBefore = NamesIn(disk.Folder());
        // Not saved before: the new project is to replace the project in hand.
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        {
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjNew);
        }
        ASSERT_EQ(answers.Count(), 2);
        EXPECT_NE(answers.Last().text.find("Das neue Projekt kann nicht angelegt werden."), std::string::npos)
            << answers.Last().text;
        EXPECT_NE(answers.Last().text.find("Auf dem Datenträger ist kein Platz mehr frei"), std::string::npos)
            << answers.Last().text;
        EXPECT_EQ(ReadFile(old), oldBytes) << "the replaced file is not as it was";
        EXPECT_EQ(NamesIn(disk.Folder()), namesBefore);
        EXPECT_TRUE(IsUntitledProject(Window()));
        EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("17,00"));
        disk.Free();
    }
}

// The open dialog follows the last file chosen: opened in another folder, the next Open starts
// there, and so does the program's next start (the settings keep it).
TEST_F(ProjectLifecycleTest, TheOpenDialogStartsInTheFolderOfTheLastFileChosen)
{
    const std::string folder = scratch + "Anderswo/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string path = folder + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    const std::string other = scratch + "Zweite.vx2";
    {
        ScopedFileDialogAnswerer dialogs({other});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Requests()[0].folder, scratch);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    {
        ScopedFileDialogAnswerer dialogs;
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Requests()[0].folder, folder);
    }
    Window().WriteSettings();
    IniFile ini(SettingsFilePath().toStdString());
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("SavePfad", "Prj_Pfad", ""), folder);
}

TEST_F(ProjectLifecycleTest, AFailedSaveLeavesTheOldFileAndSaysSo)
{
    const std::string path = SaveUntitledAs("Halle.vx2");
    const std::string before = ReadFile(path);
    // A disk that takes no more than a few bytes per file: the new text cannot be written.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Window().Bede = 4.5f;
    ScopedMessageBoxAnswerer answerer;
    ev::Click(*Window().SpBtn_Save);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousSignal);

    // The settings file cannot be written either; the last box is the project's.
    ASSERT_GE(answerer.Count(), 1);
    EXPECT_EQ(answerer.Last().icon, MsgIcon::Error);
    EXPECT_NE(answerer.Last().text.find(path), std::string::npos) << answerer.Last().text;
    EXPECT_EQ(ReadFile(path), before);
}

// The reason the file layer gives for a failed write reaches the box in the language chosen in the
// menu: it came in German whatever the language, and the system's own reasons in English.
TEST_F(ProjectLifecycleTest, TheFileLayersReasonComesInTheLanguageChosenInTheMenu)
{
    const std::string path = SaveUntitledAs("Halle.vx2");
    const std::string before = ReadFile(path);
    struct Case
    {
        void (TForm00_Haupt::*choose)(QObject*);
        const char* reason;
        const char* notSaid;
    };
    const Case cases[] = {
        {&TForm00_Haupt::English1Click, "the file is too large", "Die Datei ist zu groß"},
        {&TForm00_Haupt::Chinesisch1Click, "文件过大", "Die Datei ist zu groß"},
        {&TForm00_Haupt::Deutsch1Click, "Die Datei ist zu groß", "File too large"},
    };
    float width = 4.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        (Window().*c.choose)(nullptr);
        // A disk that takes no more than a few bytes per file: the new text cannot be written.
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 64;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        Window().Bede = width;
        width += 1.0f;
        ScopedMessageBoxAnswerer answerer;
        ev::Click(*Window().SpBtn_Save);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousSignal);
        ASSERT_GE(answerer.Count(), 1);
        const std::string box = answerer.Last().text;
        EXPECT_NE(box.find(path + (c.choose == &TForm00_Haupt::Chinesisch1Click ? "：" : ": ") + c.reason),
                  std::string::npos)
            << box;
        EXPECT_EQ(box.find(c.notSaid), std::string::npos) << box;
        EXPECT_EQ(ReadFile(path), before);
    }
}

TEST_F(ProjectLifecycleTest, SaveIntoAFolderOfTheUserKeepsItsOwnTildeFiles)
{
    const std::string foreign = scratch + "Entwurf.vx2~";
    ASSERT_TRUE(WriteFileAtomically(foreign, "<KorvestaXmlFile/>"));
    SaveUntitledAs("Halle.vx2");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(foreign)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(WorkingCopy())));
}

TEST_F(ProjectLifecycleTest, ClosingDeletesTheWorkingCopyAndNotTheUsersFile)
{
    const std::string path = SaveUntitledAs("Halle.vx2");
    // A file of the working copy's name in the user's project folder is the user's.
    const std::string foreign = scratch + "Project.vx2~";
    ASSERT_TRUE(WriteFileAtomically(foreign, "<KorvestaXmlFile/>"));
    ASSERT_TRUE(WriteFileAtomically(WorkingCopy(), "<KorvestaXmlFile/>"));
    ScopedMessageBoxAnswerer answerer({MsgAnswer::No});
    Window().close();
    EXPECT_TRUE(QFile::exists(QString::fromStdString(foreign)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(WorkingCopy())));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
}

TEST_F(ProjectLifecycleTest, TheProjectsFolderIsCreatedWhenMissing)
{
    QDir(QString::fromStdString(FolderText() + "Projects")).removeRecursively();
    CreateWorkingCopy(Window());
    EXPECT_EQ(FilePositions(WorkingCopy()), Strings{"Position1=Position1"});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectLifecycleTest, OpenShowsThePositionsOfTheFileAndTheLastOne)
{
    const std::string path = SaveUntitledAs("Halle.vx2");
    for (const char* name : {"Zwei", "Drei"})
        ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {name, "2"}, nullptr));
    const std::string other = scratch + "Andere.vx2";
    {
        ScopedFileDialogAnswerer dialogs({other});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjOpen);

    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Requests()[0].kind, FileDialogKind::Open);
    EXPECT_EQ(dialogs.Requests()[0].folder, scratch);
    EXPECT_EQ(ListRows(), (Strings{"Position1/1", "Zwei/2", "Drei/2"}));
    EXPECT_EQ(TreeRows(), (Strings{"Position hinzufügen/", "Position1/1", "Zwei/2", "Drei/2"}));
    EXPECT_TRUE(Tree().NodeHasRemoveImage(1));
    EXPECT_EQ(Window().FocusedPosition, 3);
    EXPECT_EQ(Window().CurrentPosition, 3);
    EXPECT_EQ(Window().LastPositionName, "Drei");
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(ProjectFileInUse(Window()), path);
    EXPECT_EQ(Window().PositionLoaded, 1);
    EXPECT_EQ(Caption(), GermanTitle + path + " - Drei");
    EXPECT_TRUE(boxes.empty());
}

// 40 killed saves left 16 hidden temporary files beside the project, never removed. Opening and
// saving the project remove those of its file, its error log and its lineage record that no
// running program holds; another program's running save, files of other projects, the lock file
// that every write of the project holds and the lineage record stay.
TEST_F(ProjectLifecycleTest, StaleTemporaryFilesOfKilledSavesGoOnOpenAndSave)
{
    const std::string path = SaveUntitledAs("Haus.vx2");
    const auto plant = [this](const char* name, bool old) {
        const std::string file = scratch + name;
        { std::ofstream(file) << "part of a save"; }
        if (old)
            std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        return file;
    };
    const auto hidden = [this] {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch))
            if (entry.path().filename().string().starts_with("."))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    // Another program's save in progress holds its file locked.
    const int held = ::open(plant(".Haus.vx2.Held01", true).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    plant(".Haus.vx2.young1", false);
    plant(".Other.vx2.Ab12Cd", true);

    plant(".Haus.vx2.Ab12Cd", true);
    plant(".Haus.vx2_error.log.Ab12Cd", true);
    plant("..Haus.vx2.lineage.Ab12Cd", true);
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(dialogs.Count(), 1);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(hidden(), (Strings{".Haus.vx2.Held01", ".Haus.vx2.lineage", ".Haus.vx2.lock", ".Haus.vx2.young1",
                                 ".Other.vx2.Ab12Cd"}));

    plant(".Haus.vx2.Cd34Ef", true);
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(hidden(), (Strings{".Haus.vx2.Held01", ".Haus.vx2.lineage", ".Haus.vx2.lock", ".Haus.vx2.young1",
                                 ".Other.vx2.Ab12Cd"}));
    EXPECT_TRUE(boxes.empty());
    ::close(held);
}

TEST_F(ProjectLifecycleTest, ADamagedFileIsNamedWithTheReasonAndNothingChanges)
{
    struct Case
    {
        const char* name;
        const char* content;
        const char* reason;
    };
    const Case cases[] = {
        {"no xml", "Das ist kein XML", "Zeile"},
        {"cut off", "<?xml version=\"1.0\"?><KorvestaXmlFile><Pos1 Name=\"Pos1\"", "Zeile"},
        {"other root", "<Projekt><Pos1 Name=\"Pos1\" PosStk=\"1\"/></Projekt>", "keine Projektdatei"},
        {"no position", "<KorvestaXmlFile/>", "keine Position"},
        {"bad name", "<KorvestaXmlFile><P Name=\"../x\" PosStk=\"1\"/></KorvestaXmlFile>", "keinen gültigen Namen"},
        {"bad pieces", "<KorvestaXmlFile><P Name=\"P\" PosStk=\"-3\"/></KorvestaXmlFile>", "Stückzahl"},
    };
    const std::string workingCopy = ReadFile(WorkingCopy());
    const std::string caption = Caption();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch + "Kaputt.vx2";
        ASSERT_TRUE(WriteFileAtomically(path, c.content));
        ScopedMessageBoxAnswerer answerer;
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);

        ASSERT_EQ(answerer.Count(), 1);
        EXPECT_EQ(answerer.Last().icon, MsgIcon::Error);
        EXPECT_NE(answerer.Last().text.find(path), std::string::npos) << answerer.Last().text;
        EXPECT_NE(answerer.Last().text.find(c.reason), std::string::npos) << answerer.Last().text;
        EXPECT_EQ(ReadFile(path), c.content);
        EXPECT_EQ(Caption(), caption);
        EXPECT_EQ(ProjectFileInUse(Window()), WorkingCopy());
        EXPECT_EQ(ListRows(), Strings{"Position1/1"});
        EXPECT_EQ(ReadFile(WorkingCopy()), workingCopy);
    }
}

// The layer thicknesses show in two places: the editor's boxes on the drawing with two decimals,
// the anchor panel's with one. Each took the other's text, so that after loading a position (whose
// replay commits the anchor panel's box) the drawing's boxes showed one decimal fewer than after
// typing into them.
TEST_F(ProjectLifecycleTest, LayerThicknessBoxesShowTheSameDecimalsAfterLoadingAsAfterTyping)
{
    const auto texts = [] {
        return Strings{Form1->Edit(4)->Text().toStdString(), Form1->Edit(5)->Text().toStdString(),
                       Form1->Edit(21)->Text().toStdString(), Form1->Edit(25)->Text().toStdString(),
                       Form02_Anker->E_WandDicke->Text().toStdString(),
                       Form02_Anker->E_Wandabstand->Text().toStdString()};
    };
    const std::string path = scratch + "Halle.vx2";
    struct Case
    {
        const char* name;
        std::function<void()> step;
        Strings shown;  // Edit4, Edit5, Edit21, Edit25, E_WandDicke, E_Wandabstand
    };
    const Case cases[] = {
        {"typed into the drawing's boxes",
         [] {
             Commit(Form1->Edit(4), QStringLiteral("14"));
             Commit(Form1->Edit(5), QStringLiteral("18"));
         },
         {"14,00", "18,00", "14,00", "14,00", "14,0", "18,0"}},
        {"typed into the anchor panel",
         [] {
             Commit(Form02_Anker->E_WandDicke, QStringLiteral("15"));
             Commit(Form02_Anker->E_Wandabstand, QStringLiteral("19"));
         },
         {"15,00", "19,00", "15,00", "15,00", "15,0", "19,0"}},
        {"a new project",
         [this] {
             SaveUntitledAs("Halle.vx2");
             ScopedFileDialogAnswerer dialogs({scratch + "Andere.vx2"});
             ev::Click(*Window().SpBtn_PrjNew);
         },
         {"12,00", "20,00", "12,00", "12,00", "12,0", "20,0"}},
        {"the saved position loaded",
         [path] {
             ScopedFileDialogAnswerer dialogs({path});
             ev::Click(*Window().SpBtn_PrjOpen);
         },
         {"15,00", "19,00", "15,00", "15,00", "15,0", "19,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        EXPECT_EQ(texts(), c.shown);
    }
}

}  // namespace
