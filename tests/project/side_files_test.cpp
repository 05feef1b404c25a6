#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <QListWidget>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "articles/parts_list_fixture.h"
#include "calc/fe/plate_fe.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "project/project_file.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "report/Form_Seitenansiht.h"
#include "shell/program_folder.h"
#include "support/file_watch.h"

// Every file the program opens beside the project file, driven through the commands that open it:
// whatever stands at its name that is not a regular file of the program (a link to the project or
// to another user's file, a link to nowhere, a fifo, a folder, a file nobody may read) is refused
// with its reason or replaced, never followed and never waited for; no other file changes.
namespace {
namespace ev = widget_events;
namespace fs = std::filesystem;

bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

enum class Planted { LinkToProject, LinkToOthersFile, DanglingLink, Fifo, Folder, UnreadableFile };
constexpr Planted kPlanted[] = {Planted::LinkToProject, Planted::LinkToOthersFile, Planted::DanglingLink,
                                Planted::Fifo,          Planted::Folder,           Planted::UnreadableFile};

const char* NameOf(Planted planted)
{
    switch (planted) {
    case Planted::LinkToProject: return "a link to the project file";
    case Planted::LinkToOthersFile: return "a link to another user's file";
    case Planted::DanglingLink: return "a link to nowhere";
    case Planted::Fifo: return "a fifo";
    case Planted::Folder: return "a folder";
    case Planted::UnreadableFile: return "a file nobody may read";
    }
    return "?";
}

// The command that opens a side file, and the name of that file.
enum class Command { Save, SwitchPosition, Calculate, ExportPdf, PartsList, SaveWithStaleSaves };

struct Row
{
    const char* file;
    Command command;
};

class SideFilesTest : public PartsListTest, public ::testing::WithParamInterface<Row>
{
protected:
    void SetUp() override
    {
        PartsListTest::SetUp();
        // A project of two positions, each written through the forms, the second on screen.
        project = scratch + "p.vx2";
        ASSERT_TRUE(CreateEmptyProjectFile(project, nullptr));
        for (const char* name : {"P1", "P2"})
            ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), project, {name, "1"}, nullptr));
        ASSERT_EQ(::chmod(project.c_str(), 0664), 0);
        {
            ScopedFileDialogAnswerer dialogs({project});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), project);
        for (int i = 1; i <= 2; ++i) {
            ClickNode(i, 0);
            Commit(Form1->Edit(3), QString::number(300 + i));
        }
        ev::Click(*Window().SpBtn_Save);
        // Another user's file, in a folder of its own, with its own mode.
        const std::string home = scratch + "home/";
        ASSERT_TRUE(fs::create_directories(home));
        notes = home + "notes.txt";
        ASSERT_TRUE(WriteFileAtomically(notes, "the other user's notes\n"));
        ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(notes.c_str(), 65534, 65534), 0);
        }
        nowhere = scratch + "nowhere";
        boxes.clear();
    }

    std::string SideFile(const Row& row) const
    {
        const std::string name = row.file;
        if (name == "lock")
            return LockFilePath(project);
        if (name == "error log")
            return ErrorLogPath(project);
        if (name == "temporary file")
            return scratch + ".p.vx2.Ab12Cd";
        if (name == "results file")
            return scratch + "Ber-Ergebnisse.txt";
        if (name == "PDF")
            return scratch + "Liste.pdf";
        if (name == "parts database")
            return scratch + "cache/DBTempMont.tmp";
        return SettingsFilePath().toStdString();
    }

    void Plant(Planted planted, const std::string& path)
    {
        fs::remove_all(path);
        fs::create_directories(fs::path(path).parent_path());
        switch (planted) {
        case Planted::LinkToProject: ASSERT_EQ(::symlink(project.c_str(), path.c_str()), 0); break;
        case Planted::LinkToOthersFile: ASSERT_EQ(::symlink(notes.c_str(), path.c_str()), 0); break;
        case Planted::DanglingLink: ASSERT_EQ(::symlink(nowhere.c_str(), path.c_str()), 0); break;
        case Planted::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
        case Planted::Folder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
        case Planted::UnreadableFile:
            ASSERT_TRUE(WriteFileAtomically(path, "[secret]\n"));
            ASSERT_EQ(::chmod(path.c_str(), 0), 0);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            }
            break;
        }
        // A temporary file that a killed save left an hour ago.
        const timeval old[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
        ::lutimes(path.c_str(), old);
    }

    // Runs the command as the user gives it; `pdf` receives the PDF dialog's answer. A Save or a
    // switch writes a new panel length, kept in `typed`.
    void Run(Command command, const std::string& pdf)
    {
        switch (command) {
        case Command::Save:
        case Command::SaveWithStaleSaves:
            typed = QString::number(++length);
            Commit(Form1->Edit(3), typed);
            ev::Click(*Window().SpBtn_Save);
            break;
        case Command::SwitchPosition:
            typed = QString::number(++length);
            Commit(Form1->Edit(3), typed);
            ClickNode(1, 0);
            break;
        case Command::Calculate:
            CalcHooks().BuildFeMesh = ::BuildFeMesh;
            ev::Click(*Window().SpBtn_Calc);
            break;
        case Command::ExportPdf:
        case Command::PartsList: {
            const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest&) {
                return std::optional<std::string>(pdf);
            });
            const ev::WhenShown inThePreview(*Form_FR, [&] {
                if (command == Command::ExportPdf)
                    Form_FR->SpBtn_PDFClick();
                ev::Click(*Form_FR->SpBtn_ListExit);
            });
            ev::ShowActive(*Form00_Haupt);
            Window().E_FocusAus->setFocus();
            ev::Key(Qt::Key_F4);
            SetFileDialogHandler(previous);
            break;
        }
        }
    }

    // Every box and message line shown since `boxes` was cleared.
    std::string Said() const
    {
        std::string said;
        for (const MessageBoxRequest& box : boxes)
            said += box.text + "\n";
        for (int i = 0; i < Window().LB_Feler_Meldungen->count(); ++i)
            said += Window().LB_Feler_Meldungen->item(i)->text().toStdString() + "\n";
        return said;
    }

    std::string project;
    std::string notes;
    std::string nowhere;
    int length = 440;
    QString typed;
};

TEST_P(SideFilesTest, WhatIsNotARegularFileAtItsNameIsRefusedOrReplacedAndNothingElseChanges)
{
    const Row& row = GetParam();
    const std::string side = SideFile(row);
    const std::string pdf = scratch + "Liste.pdf";
    for (const Planted planted : kPlanted) {
        const std::string what = std::string(row.file) + " over " + NameOf(planted);
        SCOPED_TRACE(what);
        Plant(planted, side);
        ClickNode(2, 0);
        const FileSnapshot projectBefore = SnapshotOf(project);
        const FileSnapshot notesBefore = SnapshotOf(notes);
        const FileSnapshot sideBefore = SnapshotOf(side);
        const std::vector<std::pair<std::string, std::string>> positions = StoredPositions(project);
        boxes.clear();
        {
            const Watchdog watchdog(what);
            Run(row.command, pdf);
        }
        const std::string said = Said();
        const FileSnapshot sideAfter = SnapshotOf(side);
        const bool unchanged = sideAfter == sideBefore;
        // Refused: what stood there stays, and the reason names the file. Replaced: a regular file
        // of the program stands there now. Either way nothing is followed.
        EXPECT_TRUE(unchanged || IsRegularFile(side)) << said;
        const bool regular = planted == Planted::UnreadableFile && ::geteuid() == 0;
        if (unchanged && !regular && row.command != Command::SaveWithStaleSaves) {
            EXPECT_NE(said.find(side + ": "), std::string::npos) << said;
        }
        EXPECT_EQ(SnapshotOf(notes), notesBefore);
        EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
        // The project file is the project: as it was, or with the change saved; never another file.
        const FileSnapshot projectAfter = SnapshotOf(project);
        EXPECT_EQ(projectAfter.mode, projectBefore.mode);
        const auto now = StoredPositions(project);
        ASSERT_EQ(Names(now), Names(positions)) << said;
        EXPECT_TRUE(IsRegularFile(project));
        // A refused save keeps the work on screen.
        if (row.command == Command::Save && unchanged && !regular) {
            EXPECT_EQ(Form1->Edit(3)->text(), typed + ",00");
        }
        fs::remove_all(side);
        if (row.command == Command::SwitchPosition || row.command == Command::Save) {
            // The work on screen goes into the file once the name is free again.
            boxes.clear();
            ClickNode(2, 0);
            ev::Click(*Window().SpBtn_Save);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileBesideTheProject, SideFilesTest,
                         ::testing::Values(Row{"lock", Command::Save}, Row{"error log", Command::Save},
                                           Row{"error log", Command::SwitchPosition},
                                           Row{"temporary file", Command::SaveWithStaleSaves},
                                           Row{"results file", Command::Calculate}, Row{"PDF", Command::ExportPdf},
                                           Row{"parts database", Command::PartsList},
                                           Row{"settings", Command::Save}),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             std::string name = std::string(info.param.file) + "_" + std::to_string(info.index);
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

// After a project was opened, the plate model's results file went into the project folder of the
// settings (the program's "Projects"), not beside the project. It goes beside the project in use,
// whichever was opened last.
TEST_F(SideFilesTest, TheResultsFileGoesBesideTheProjectInUse)
{
    CalcHooks().BuildFeMesh = ::BuildFeMesh;
    const std::string other = scratch + "b/q.vx2";
    ASSERT_TRUE(fs::create_directories(scratch + "b"));
    fs::copy_file(project, other);
    const std::string settingsFolder = FolderText() + "Projects/Ber-Ergebnisse.txt";
    struct Case
    {
        std::string opened;
        std::string results;
    };
    const Case cases[] = {{project, scratch + "Ber-Ergebnisse.txt"}, {other, scratch + "b/Ber-Ergebnisse.txt"},
                          {project, scratch + "Ber-Ergebnisse.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        {
            // A question whether to save the calculated position first is answered No.
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({c.opened});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), c.opened);
        fs::remove(scratch + "Ber-Ergebnisse.txt");
        fs::remove(scratch + "b/Ber-Ergebnisse.txt");
        ev::Click(*Window().SpBtn_Calc);
        EXPECT_TRUE(IsRegularFile(c.results)) << Said();
        EXPECT_GT(fs::file_size(c.results), 0u);
        EXPECT_FALSE(fs::exists(settingsFolder));
    }
}

// A fifo or a folder in place of the project file, or an opened ".vx2" that is a fifo: the program
// hung in a blocking open, and the unsaved edit died with it. Save, a switch of position and Open
// refuse at once, name Save as where the work can go, and keep the edit on screen.
TEST_F(SideFilesTest, AFifoOrAFolderInPlaceOfTheProjectFileIsRefusedAtOnceNamingSaveAs)
{
    struct Case
    {
        const char* what;
        bool fifo;
        Command command;
    };
    const Case cases[] = {{"Save over a fifo", true, Command::Save},
                          {"a switch over a fifo", true, Command::SwitchPosition},
                          {"Save over a folder", false, Command::Save},
                          {"a switch over a folder", false, Command::SwitchPosition}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClickNode(2, 0);
        fs::remove_all(project);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(project.c_str(), 0666), 0);
        else
            ASSERT_TRUE(fs::create_directory(project));
        boxes.clear();
        {
            const Watchdog watchdog(c.what);
            Run(c.command, std::string());
        }
        const std::string said = Said();
        EXPECT_NE(said.find("Speichern unter"), std::string::npos) << said;
        EXPECT_NE(said.find(project + ": "), std::string::npos) << said;
        EXPECT_EQ(Form1->Edit(3)->text(), typed + ",00");
        fs::remove_all(project);
    }

    // Open of a ".vx2" that is a fifo.
    const std::string fifo = scratch + "fifo.vx2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::string said;
    {
        const Watchdog watchdog("Open of a fifo");
        // The project on screen is not saved first.
        ScopedMessageBoxAnswerer answers({MsgAnswer::No, MsgAnswer::Ok});
        ScopedFileDialogAnswerer dialogs({fifo});
        ev::Click(*Window().SpBtn_PrjOpen);
        for (const MessageBoxRequest& box : answers.Requests())
            said += box.text + "\n";
    }
    EXPECT_NE(said.find(fifo + ": "), std::string::npos) << said;
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), project);
}
}  // namespace
