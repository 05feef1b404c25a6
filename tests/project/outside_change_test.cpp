#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>

#include <algorithm>
#include <ctime>
#include <chrono>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <utility>

#include "editor/ZEL_Form1.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"
#include "project_session_fixture.h"
#include "shell/hosted_forms.h"

// Another program (a colleague on the same share, a sync tool, a text editor) changes the project
// file while it is open. Every command that writes must put the position on screen under its own
// name into the file as it is now, keep every other position as the other program left it, and say
// that the file was changed; or refuse, say why and keep the position on screen.
namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;
using Elements = std::map<std::string, std::string>;

const char* const ChangedWord = "von einem anderen Programm geändert";

class OutsideChangeTest : public ProjectSessionTest
{
protected:
    void SetUp() override
    {
        ProjectSessionTest::SetUp();
        HostedForms().PrintQuantityList = [this] { ++printed; };
    }

    // A named project of positions P1 … P`count`, each written through the forms with its own panel
    // length 300 + its number; the last one is on screen.
    std::string OpenProject(int count)
    {
        // A file of its own each time: the project before may still be open.
        const std::string path = scratch + "Projekt" + std::to_string(++opened) + ".vx2";
        EXPECT_TRUE(CreateEmptyProjectFile(path, nullptr));
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(
                AppendPositionEntry(ProjectFile::Instance().Document(), path, {"P" + std::to_string(i), "1"}, nullptr));
        {
            // The project before may hold a position on screen that its file no longer has: the
            // user leaves it without saving.
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        for (int i = 1; i <= count; ++i) {
            ClickVisibleNode(i, 0);
            Commit(Form1->Edit(3), QString::number(300 + i));
        }
        ev::Click(*Window().SpBtn_Save);
        boxes.clear();
        return path;
    }

    // The user scrolls the tree to the node and clicks it.
    static void ScrollToNode(int node)
    {
        Tree().VST_Form01->scrollToItem(Tree().VST_Form01->topLevelItem(node));
        QApplication::processEvents();
    }

    static void ClickVisibleNode(int node, int column)
    {
        ScrollToNode(node);
        ClickNode(node, column);
    }

    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteInPlace(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // The position elements of a file's text by tag, byte for byte; empty when the text is no
    // project file or a tag stands twice.
    static Elements ElementsOf(const std::string& text)
    {
        Elements elements;
        std::vector<PositionEntry> positions;
        if (!ParsePositionEntries(text, "file", positions, nullptr))
            return {};
        const std::optional<XmlTextCut> cut = CutRootChildren(text);
        if (!cut)
            return {};
        for (const auto& [offset, length] : cut->children) {
            const std::string element = text.substr(offset, length);
            const std::string tag = element.substr(1, element.find_first_of(" />") - 1);
            if (!elements.emplace(tag, element).second)
                return {};
        }
        return elements;
    }

    static Strings NamesOf(const std::string& text)
    {
        Strings names;
        const std::optional<XmlTextCut> cut = CutRootChildren(text);
        for (const auto& [offset, length] : cut ? cut->children : std::vector<std::pair<size_t, size_t>>{})
            names.push_back(text.substr(offset + 1, text.find_first_of(" />", offset) - offset - 1));
        return names;
    }

    // The panel length stored in a position element, as the file holds it.
    static std::string StoredLength(const std::string& element)
    {
        XmlDocument document;
        if (!document.Parse(element, "element"))
            return "(unreadable)";
        return document.Root().FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte")
            .AttributeText("Text");
    }

    static std::string OnScreen() { return Tree().StrGrid->Cell(0, Window().CurrentPosition).toStdString(); }

    // The changes another program makes, on the file's text.
    static std::string Reversed(const std::string& text)
    {
        const XmlTextCut cut = *CutRootChildren(text);
        std::string result = text;
        size_t shift = 0;
        for (size_t i = 0; i < cut.children.size(); ++i) {
            const auto [offset, length] = cut.children[i];
            const auto [from, size] = cut.children[cut.children.size() - 1 - i];
            result.replace(offset + shift, length, text.substr(from, size));
            shift += size - length;
        }
        return result;
    }

    static std::string Inserted(const std::string& text, const std::string& before, const std::string& name)
    {
        std::string result = text;
        result.insert(result.find("<" + before + " "), "<" + name + " Name=\"" + name + "\" PosStk=\"7\"/>\n\t");
        return result;
    }

    static std::string Removed(const std::string& text, const std::string& name)
    {
        const std::string element = ElementsOf(text).at(name);
        std::string result = text;
        result.erase(result.find(element), element.size());
        return result;
    }

    // Another program changes two positions in place: `grown` gets the pieces `pieces` and grows
    // by eleven bytes, `shrunk` loses as many; the file keeps its size and inode, and its
    // modification time is set back. Gives the new text.
    static std::string ChangeInPlaceWithTimeSetBack(const std::string& path, const std::string& grown,
                                                    const std::string& pieces, const std::string& shrunk)
    {
        std::string text = ReadText(path);
        struct stat before {};
        EXPECT_EQ(::stat(path.c_str(), &before), 0);
        const Elements was = ElementsOf(text);
        const auto change = [&text, &was](const std::string& name, const std::string& from, const std::string& to) {
            const std::string element = was.at(name);
            std::string changed = element;
            changed.replace(changed.find(from), from.size(), to);
            text.replace(text.find(element), element.size(), changed);
        };
        change(grown, "PosStk=\"1\"", "PosStk=\"" + pieces + "\" X=\"123456\"");
        change(shrunk, " PosStk=\"1\"", "");
        WriteInPlace(path, text);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        struct stat after {};
        EXPECT_EQ(::stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        return text;
    }

    // F4 as the user presses it, from outside every input; the number of parts lists it printed.
    int PressF4()
    {
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F4);
        return std::exchange(printed, 0);
    }

    int printed = 0;
    int opened = 0;
};

// Count the boxes that told of the other program's change.
size_t ChangeNotes(const std::vector<MessageBoxRequest>& boxes)
{
    return size_t(std::count_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
        return box.text.find(ChangedWord) != std::string::npos && box.icon == MsgIcon::Warning;
    }));
}

// Another program reordered the file, put a position before the one on screen or took one away
// between two commands. Save, a switch, F4, add, sort and Save as wrote the position on screen by
// its number into the new file: over another position's content and under the wrong name, without
// a word.
TEST_F(OutsideChangeTest, AFileChangedByAnotherProgramIsWrittenByNameNotByNumber)
{
    enum class Change { Reverse, InsertBefore, RemoveAnother };
    enum class Command { Save, Switch, F4, Add, Sort, SaveAs };
    const struct
    {
        const char* name;
        Change change;
    } changes[] = {{"reversed", Change::Reverse}, {"inserted before", Change::InsertBefore},
                   {"removed another", Change::RemoveAnother}};
    const Command commands[] = {Command::Save, Command::Switch, Command::F4,
                                Command::Add,  Command::Sort,   Command::SaveAs};
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        std::string path = OpenProject(8);
        int step = 0;
        for (const Command command : commands) {
            ++step;
            SCOPED_TRACE("step " + std::to_string(step));
            const std::string typed = std::to_string(500 + step);
            Commit(Form1->Edit(3), QString::fromStdString(typed));
            const std::string mine = OnScreen();
            boxes.clear();

            std::string text = ReadText(path);
            if (change.change == Change::Reverse) {
                text = Reversed(text);
            } else if (change.change == Change::InsertBefore) {
                text = Inserted(text, mine, "Fremd" + std::to_string(step));
            } else {
                Strings names = NamesOf(text);
                names.erase(std::find(names.begin(), names.end(), mine));
                text = Removed(text, names.front());
            }
            WriteInPlace(path, text);
            const Elements theirs = ElementsOf(text);
            ASSERT_FALSE(theirs.empty());

            std::string added;
            std::string shownNext;
            switch (command) {
            case Command::Save:
                ev::Click(*Window().SpBtn_Save);
                break;
            case Command::Switch: {
                // The first row whose position still stands in the file.
                int row = 1;
                while (!theirs.contains(Tree().StrGrid->Cell(0, row).toStdString()) ||
                       Tree().StrGrid->Cell(0, row).toStdString() == mine)
                    ++row;
                shownNext = Tree().StrGrid->Cell(0, row).toStdString();
                ClickVisibleNode(row, 0);
                break;
            }
            case Command::F4:
                EXPECT_EQ(PressF4(), 1);
                break;
            case Command::Add:
                added = "Neu" + std::to_string(step);
                ScrollToNode(0);
                WhileModal([&added] {
                    TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
                    dialog.E_PosNames->selectAll();
                    ev::Type(QString::fromStdString(added));
                    ev::Click(*dialog.OkButton);
                    // A refused name keeps the dialog open; the user gives up then.
                    if (dialog.isVisible())
                        ev::Click(*dialog.CancelButton);
                });
                ClickNode(0, 2);
                // Back in the main window after the dialog, as on the screen.
                ASSERT_TRUE(ev::ShowActive(Window()));
                break;
            case Command::Sort:
                ClickHeader(0);
                break;
            case Command::SaveAs: {
                path = scratch + "Kopie" + std::to_string(step) + ".vx2";
                ScopedFileDialogAnswerer dialogs({path});
                ev::Click(*Window().SpBtn_SaveAs);
                break;
            }
            }

            const std::string written = ReadText(path);
            const Elements now = ElementsOf(written);
            ASSERT_FALSE(now.empty()) << written.substr(0, 2000);
            for (const auto& [name, element] : theirs)
                if (name != mine) {
                    ASSERT_TRUE(now.contains(name)) << name;
                    EXPECT_EQ(now.at(name), element) << name;
                }
            ASSERT_TRUE(now.contains(mine));
            EXPECT_EQ(StoredLength(now.at(mine)), typed + ",00");
            EXPECT_EQ(now.size(), theirs.size() + (added.empty() ? 0 : 1));
            if (!added.empty()) {
                ASSERT_TRUE(now.contains(added));
                EXPECT_EQ(StoredLength(now.at(added)), typed + ",00");
                EXPECT_EQ(OnScreen(), added);
            }
            if (!shownNext.empty()) {
                EXPECT_EQ(OnScreen(), shownNext);
                EXPECT_EQ(Form1->Edit(3)->text().toStdString(), StoredLength(theirs.at(shownNext)));
            }
            EXPECT_EQ(ChangeNotes(boxes), 1u);
            for (const MessageBoxRequest& box : boxes)
                EXPECT_EQ(box.icon, MsgIcon::Warning) << box.text;
        }
    }
}

// The position on screen was removed by another program, or another program put a second position
// of its name into the file: no place in the file is its own. Each command refuses, says why, and
// leaves the other program's file as it is and the user's work on screen.
TEST_F(OutsideChangeTest, APositionGoneOrDoubledInTheChangedFileIsRefusedAndKeptOnScreen)
{
    enum class Command { Save, Switch, F4, Add, Sort };
    const struct
    {
        const char* name;
        bool doubled;
        const char* reason;
    } changes[] = {{"removed", false, "steht nicht mehr in der Datei"}, {"doubled", true, "steht mehrmals in der Datei"}};
    const struct
    {
        const char* name;
        Command command;
    } commands[] = {{"save", Command::Save}, {"switch", Command::Switch}, {"F4", Command::F4}, {"add", Command::Add},
                    {"sort", Command::Sort}};
    for (const auto& change : changes)
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(change.name) + ", " + command.name);
            const std::string path = OpenProject(3);
            Commit(Form1->Edit(3), QStringLiteral("777"));
            const std::string mine = OnScreen();
            std::string text = ReadText(path);
            if (change.doubled) {
                const std::string element = ElementsOf(text).at(mine);
                text.insert(text.find("<P1 "), element + "\n\t");
            } else {
                text = Removed(text, mine);
            }
            WriteInPlace(path, text);
            const Strings rows = ListRows();
            boxes.clear();

            switch (command.command) {
            case Command::Save:
                ev::Click(*Window().SpBtn_Save);
                break;
            case Command::Switch:
                ClickVisibleNode(1, 0);
                break;
            case Command::F4:
                Window().E_FocusAus->setFocus();
                ev::Key(Qt::Key_F4);
                break;
            case Command::Add:
                // The dialog must not come up; should it, it is answered.
                ScrollToNode(0);
                WhileModal([] {
                    if (QApplication::activeModalWidget() == Form01_PositionHinzufugen)
                        ev::Click(*Form01_PositionHinzufugen->OkButton);
                    if (Form01_PositionHinzufugen->isVisible())
                        ev::Click(*Form01_PositionHinzufugen->CancelButton);
                });
                ClickNode(0, 2);
                break;
            case Command::Sort:
                ClickHeader(0);
                break;
            }

            EXPECT_EQ(ReadText(path), text);
            EXPECT_EQ(printed, 0);
            ASSERT_FALSE(boxes.empty());
            EXPECT_NE(boxes[0].text.find("\"" + mine + "\" " + change.reason), std::string::npos) << boxes[0].text;
            EXPECT_NE(boxes[0].text.find("von einem anderen Programm geändert"), std::string::npos);
            EXPECT_EQ(OnScreen(), mine);
            EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("777,00"));
            EXPECT_EQ(ListRows(), rows);
        }
}

// The position on screen was taken out of the file by another program: Save and a switch refuse
// it, and Save as is where the work is saved: the new file holds the other program's positions as
// they stand and the position on screen under its name, and the project goes on there.
TEST_F(OutsideChangeTest, APositionAnotherProgramRemovedIsSavedBySaveAs)
{
    const std::string path = OpenProject(3);
    Commit(Form1->Edit(3), QStringLiteral("777"));
    const std::string text = Removed(ReadText(path), "P3");
    WriteInPlace(path, text);
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(ReadText(path), text);

    const std::string copy = scratch + "Rettung.vx2";
    {
        ScopedFileDialogAnswerer dialogs({copy});
        ev::Click(*Window().SpBtn_SaveAs);
    }
    EXPECT_EQ(ReadText(path), text);
    const Elements theirs = ElementsOf(text);
    const Elements now = ElementsOf(ReadText(copy));
    ASSERT_EQ(now.size(), 3u);
    for (const char* name : {"P1", "P2"})
        EXPECT_EQ(now.at(name), theirs.at(name)) << name;
    EXPECT_EQ(StoredLength(now.at("P3")), "777,00");
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
    EXPECT_EQ(OnScreen(), "P3");
}

// Another program changed positions in place so that the file kept its size, and set the file's
// time back: the next write put the position at the byte places remembered from the reading and
// cut the file, which then no longer opened.
TEST_F(OutsideChangeTest, AFileChangedInPlaceWithItsTimeSetBackIsNotCutByRememberedPlaces)
{
    enum class Command { Save, Switch, F4, Add, Sort, SaveAs };
    const struct
    {
        const char* name;
        Command command;
    } commands[] = {{"save", Command::Save}, {"switch", Command::Switch}, {"F4", Command::F4},
                    {"add", Command::Add},   {"sort", Command::Sort},     {"save as", Command::SaveAs}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        std::string path = OpenProject(5);
        ClickVisibleNode(3, 0);
        ASSERT_EQ(OnScreen(), "P3");
        Commit(Form1->Edit(3), QStringLiteral("888"));

        // One position before the one on screen grows by eleven bytes, one after it shrinks by as
        // many: the file keeps its size, and every remembered place between them is off.
        const Elements theirs = ElementsOf(ChangeInPlaceWithTimeSetBack(path, "P2", "1", "P4"));
        boxes.clear();

        std::string added;
        switch (command.command) {
        case Command::Save:
            ev::Click(*Window().SpBtn_Save);
            break;
        case Command::Switch:
            ClickVisibleNode(1, 0);
            EXPECT_EQ(OnScreen(), "P1");
            break;
        case Command::F4:
            EXPECT_EQ(PressF4(), 1);
            break;
        case Command::Add:
            added = "Neu";
            ScrollToNode(0);
            WhileModal([] {
                Form01_PositionHinzufugen->E_PosNames->selectAll();
                ev::Type(QStringLiteral("Neu"));
                ev::Click(*Form01_PositionHinzufugen->OkButton);
                if (Form01_PositionHinzufugen->isVisible())
                    ev::Click(*Form01_PositionHinzufugen->CancelButton);
            });
            ClickNode(0, 2);
            ASSERT_TRUE(ev::ShowActive(Window()));
            break;
        case Command::Sort:
            ClickHeader(0);
            break;
        case Command::SaveAs: {
            path = scratch + "Kopie.vx2";
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_SaveAs);
            break;
        }
        }

        const std::string written = ReadText(path);
        const Elements now = ElementsOf(written);
        ASSERT_FALSE(now.empty()) << written.substr(0, 2000);
        for (const char* name : {"P1", "P2", "P4", "P5"})
            EXPECT_EQ(now.at(name), theirs.at(name)) << name;
        EXPECT_EQ(StoredLength(now.at("P3")), "888,00");
        if (!added.empty()) {
            EXPECT_EQ(StoredLength(now.at(added)), "888,00");
        }
        EXPECT_EQ(now.size(), theirs.size() + (added.empty() ? 0 : 1));
        EXPECT_EQ(ChangeNotes(boxes), 1u);
    }
}

// Another program changed two positions after the one on screen in place, keeping the file's size,
// and set the file's modification time back. The switch took the file for the one it had read:
// the next position was read at its remembered place, cut short, and could not be loaded. The
// file's change time, which no program can set back, tells it apart; each position loads as the
// other program left it.
TEST_F(OutsideChangeTest, ALoadAfterAChangeInPlaceWithItsTimeSetBackReadsTheFileAsItIsNow)
{
    const std::string path = OpenProject(5);
    ClickVisibleNode(3, 0);
    ASSERT_EQ(OnScreen(), "P3");
    ChangeInPlaceWithTimeSetBack(path, "P4", "4", "P5");
    boxes.clear();

    for (const int row : {4, 5}) {
        SCOPED_TRACE(row);
        ClickVisibleNode(row, 0);
        const std::string name = "P" + std::to_string(row);
        EXPECT_EQ(OnScreen(), name);
        EXPECT_EQ(Form1->Edit(3)->text().toStdString(), std::to_string(300 + row) + ",00");
    }
    for (const MessageBoxRequest& box : boxes)
        EXPECT_EQ(box.icon, MsgIcon::Warning) << box.text;
    EXPECT_EQ(ChangeNotes(boxes), 1u);
}

// A file that stores a name twice: the list shows the second as "P1b" and tells them apart by
// their order. A write failed (the file was read-only for a moment), which forgot what had been
// read; then another program swapped the two. The next Save took the file as unchanged and wrote
// the user's "P1b" over the other "P1". It is refused, naming the doubled name, and the work stays
// on screen.
TEST_F(OutsideChangeTest, ANameStoredTwiceIsRefusedAfterAFailedWriteWhenTheFileChangedSince)
{
    const std::string path = scratch + "Doppelt.vx2";
    WriteInPlace(path, "<?xml version=\"1.0\"?>\n<KorvestaXmlFile>\n\t<P3 Name=\"P3\" PosStk=\"3\"/>\n"
                       "\t<P1 Name=\"P1\" PosStk=\"1\"/>\n\t<P1 Name=\"P1\" PosStk=\"2\"/>\n</KorvestaXmlFile>\n");
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    ASSERT_EQ(ListRows(), (Strings{"P3/3", "P1/1", "P1b/2"}));
    ASSERT_EQ(OnScreen(), "P1b");
    Commit(Form1->Edit(3), QStringLiteral("777"));

    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ASSERT_EQ(boxes.size(), 1u);

    std::string text = ReadText(path);
    const std::string first = "\t<P1 Name=\"P1\" PosStk=\"1\"/>\n";
    const std::string second = "\t<P1 Name=\"P1\" PosStk=\"2\"/>\n";
    ASSERT_NE(text.find(first + second), std::string::npos) << text;
    text.replace(text.find(first + second), first.size() + second.size(), second + first);
    WriteInPlace(path, text);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);

    EXPECT_EQ(ReadText(path), text);
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes[0].text.find("\"P1\" steht mehrmals in der Datei"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(ChangedWord), std::string::npos) << boxes[0].text;
    EXPECT_EQ(OnScreen(), "P1b");
    EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("777,00"));
}

// Something changed the project file's change time alone: its permissions (chmod), its owner set
// again, a second name for it (a backup tool's hard link), its times set to what they were. Save, a
// switch, a load and F4 then raised the "changed by another program" box, although the file held
// what it had held. The file's bytes are compared now: no box, and every command writes and reads
// as before. Bytes changed in place with the times set back are still told (the tests above).
TEST_F(OutsideChangeTest, AChangeOfTheChangeTimeAloneRaisesNoBox)
{
    const std::string path = OpenProject(3);
    const std::string second = path + ".bak";
    struct Case
    {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"permissions", [&] { EXPECT_EQ(::chmod(path.c_str(), 0664), 0); }},
        {"owner set again", [&] { EXPECT_EQ(::chown(path.c_str(), ::geteuid(), ::getegid()), 0); }},
        {"a second name",
         [&] {
             ::unlink(second.c_str());
             EXPECT_EQ(::link(path.c_str(), second.c_str()), 0);
         }},
        {"times set to what they were",
         [&] {
             struct stat info {};
             ASSERT_EQ(::stat(path.c_str(), &info), 0);
             const timespec times[2] = {info.st_atim, info.st_mtim};
             EXPECT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
         }},
    };
    int length = 400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change, and a check that it moved the change time alone.
        const auto change = [&] {
            struct stat before {};
            ASSERT_EQ(::stat(path.c_str(), &before), 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            c.change();
            struct stat after {};
            ASSERT_EQ(::stat(path.c_str(), &after), 0);
            ASSERT_EQ(after.st_ino, before.st_ino);
            ASSERT_EQ(after.st_size, before.st_size);
            ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            ASSERT_TRUE(after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec);
        };
        const auto stored = [&](const char* name) { return StoredLength(ElementsOf(ReadText(path)).at(name)); };
        boxes.clear();

        const QString saved = QString::number(++length);
        Commit(Form1->Edit(3), saved);
        change();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(stored("P3"), saved.toStdString() + ",00");

        const QString switched = QString::number(++length);
        Commit(Form1->Edit(3), switched);
        change();
        ClickVisibleNode(1, 0);
        EXPECT_EQ(OnScreen(), "P1");
        EXPECT_EQ(stored("P3"), switched.toStdString() + ",00");
        change();
        ClickVisibleNode(3, 0);
        EXPECT_EQ(OnScreen(), "P3");
        EXPECT_EQ(Form1->Edit(3)->text().toStdString(), switched.toStdString() + ",00");

        change();
        EXPECT_EQ(PressF4(), 1);
        EXPECT_EQ(ChangeNotes(boxes), 0u);
        for (const MessageBoxRequest& box : boxes)
            ADD_FAILURE() << box.text;
    }
}

// Two copies of the program work on one project file: the program under test, and another copy,
// a process of its own that changes the file through the program's file layer.
class TwoCopiesTest : public OutsideChangeTest
{
protected:
    // The other copy's command (see project_copy_helper.cpp), started now; Finish waits for it.
    void Start(const std::string& path, const QStringList& arguments)
    {
        other.start(QStringLiteral(RDTQ_COPY_HELPER), QStringList{QString::fromStdString(path)} + arguments);
        ASSERT_TRUE(other.waitForStarted());
    }
    // The other copy's last line; `loaded` receives what a set read first.
    std::string Finish(std::string* loaded = nullptr)
    {
        EXPECT_TRUE(other.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(other.readAllStandardOutput()).trimmed().split('\n');
        if (loaded && lines.size() > 1 && lines.front().startsWith(QStringLiteral("loaded ")))
            *loaded = lines.front().mid(7).toStdString();
        return lines.back().toStdString();
    }
    std::string Other(const std::string& path, const QStringList& arguments)
    {
        Start(path, arguments);
        return Finish();
    }

    // Every position of the file by name with its panel length, as the file holds it now.
    static std::map<std::string, std::string> Lengths(const std::string& path)
    {
        std::map<std::string, std::string> lengths;
        for (const auto& [name, element] : ElementsOf(ReadText(path)))
            lengths[name] = StoredLength(element);
        return lengths;
    }

    static std::string Shown() { return Form1->Edit(3)->text().toStdString(); }

    QProcess other;
};

// Save said "saved" when the file did not hold the position on screen: the project file deleted
// (no file afterwards, only the general box on another program's change), or an older copy put
// back by a backup tool after the user saved (the file kept the old panel length while the screen
// and a report showed the new one), or another copy that overwrote the position after its user
// answered Ja. Save now leaves the file holding the position on screen, asks (naming the position
// on screen) when the file's version changed since it was loaded or saved, or refuses and points
// to Save as when the file is gone.
TEST_F(TwoCopiesTest, SaveSaysWhenTheFileDoesNotHoldThePositionOnScreen)
{
    const char* const general = "was das andere Programm an anderen Positionen geändert hat";
    // (a) The project file deleted; nothing changed on screen.
    {
        const std::string path = OpenProject(6);
        ASSERT_EQ(OnScreen(), "P6");
        ASSERT_TRUE(std::filesystem::remove(path));
        ScopedMessageBoxAnswerer answers;
        ev::Click(*Window().SpBtn_Save);
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(answers.Count(), 1);
        const MessageBoxRequest& said = answers.Requests()[0];
        EXPECT_EQ(said.icon, MsgIcon::Error);
        EXPECT_NE(said.text.find("Das Projekt wurde nicht gespeichert"), std::string::npos) << said.text;
        EXPECT_NE(said.text.find("\"P6\""), std::string::npos) << said.text;
        EXPECT_NE(said.text.find("\"Speichern unter\""), std::string::npos) << said.text;
        EXPECT_EQ(said.text.find(general), std::string::npos) << said.text;
        // Save as is the rescue: the new file holds the position on screen.
        const std::string copy = scratch + "Gerettet.vx2";
        ScopedFileDialogAnswerer dialogs({copy});
        ScopedMessageBoxAnswerer rescue;
        ev::Click(*Window().SpBtn_SaveAs);
        EXPECT_EQ(Lengths(copy), (std::map<std::string, std::string>{{"P6", "306,00"}}));
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
        ASSERT_EQ(rescue.Count(), 1);
        EXPECT_EQ(rescue.Requests()[0].icon, MsgIcon::Warning);
        EXPECT_NE(rescue.Requests()[0].text.find("Das Projekt wurde in der neuen Datei gespeichert"), std::string::npos)
            << rescue.Requests()[0].text;
    }
    // (b) A backup tool puts back the copy from before the user's save; (c) another copy of the
    // program writes the position after its user chose to overwrite. Nein keeps the file's version
    // and says so; Ja writes the screen's.
    struct Case
    {
        const char* name;
        bool otherCopy;
    };
    for (const Case& c : {Case{"older copy put back", false}, Case{"another copy overwrote", true}}) {
        SCOPED_TRACE(c.name);
        const std::string path = OpenProject(3);
        const std::string before = ReadText(path);
        Commit(Form1->Edit(3), QStringLiteral("903"));
        ev::Click(*Window().SpBtn_Save);
        ASSERT_EQ(Lengths(path).at("P3"), "903,00");
        ASSERT_TRUE(boxes.empty());
        std::string theirs = "303,00";
        if (c.otherCopy) {
            EXPECT_EQ(Other(path, {"set", "P3", "700"}), "saved");
            theirs = "700,00";
        } else {
            std::string error;
            ASSERT_TRUE(WriteFileAtomically(path, before, &error)) << error;
        }
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ev::Click(*Window().SpBtn_Save);
            EXPECT_EQ(Lengths(path).at("P3"), theirs);
            EXPECT_EQ(Shown(), "903,00");
            ASSERT_EQ(answers.Count(), 2);
            EXPECT_EQ(answers.Requests()[0].buttons, MsgButtons::YesNo);
            EXPECT_NE(answers.Requests()[0].text.find("Position \"P3\""), std::string::npos)
                << answers.Requests()[0].text;
            EXPECT_EQ(answers.Requests()[0].text.find(general), std::string::npos) << answers.Requests()[0].text;
            EXPECT_NE(answers.Last().text.find("\"P3\" wurde nicht gespeichert"), std::string::npos)
                << answers.Last().text;
        }
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::Yes});
            ev::Click(*Window().SpBtn_Save);
            EXPECT_EQ(answers.Count(), 1);
            EXPECT_EQ(Lengths(path), (std::map<std::string, std::string>{{"P1", "301,00"}, {"P2", "302,00"},
                                                                          {"P3", "903,00"}}));
        }
        // Saved, the next Save asks nothing.
        ScopedMessageBoxAnswerer answers;
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(answers.Count(), 0);
    }
}

// The user works on one copy while the other saves, adds and sorts. A switch wrote the position on
// screen whether or not the user had changed it, over what the other copy had saved there; a
// position both had changed was written without a word. Now a position is written only when it
// was changed here; one changed on both sides is refused with its name unless the user chooses to
// overwrite; every other change of either copy is in the file, checked by name and value after
// each step.
TEST_F(TwoCopiesTest, EditSaveSwitchAddAndSortOfTwoCopiesKeepEachOthersWork)
{
    const std::string path = OpenProject(3);
    std::map<std::string, std::string> file = {{"P1", "301,00"}, {"P2", "302,00"}, {"P3", "303,00"}};
    ASSERT_EQ(Lengths(path), file);
    const auto otherSets = [&](const char* name, const char* length) {
        EXPECT_EQ(Other(path, {"set", name, length}), "saved");
        file[name] = std::string(length) + ",00";
    };
    const auto add = [](const char* name) {
        ScrollToNode(0);
        WhileModal([name] {
            Form01_PositionHinzufugen->E_PosNames->selectAll();
            ev::Type(QString::fromLatin1(name));
            ev::Click(*Form01_PositionHinzufugen->OkButton);
            if (Form01_PositionHinzufugen->isVisible())
                ev::Click(*Form01_PositionHinzufugen->CancelButton);
        });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    };
    const auto row = [](const std::string& name) {
        for (int r = 1; r < Tree().StrGrid->RowCount(); ++r)
            if (Tree().StrGrid->Cell(0, r).toStdString() == name)
                return r;
        return -1;
    };

    // Only the other copy changed the position on screen: a switch leaves its version, and the
    // next load shows it.
    otherSets("P3", "905");
    ClickVisibleNode(row("P1"), 0);
    EXPECT_EQ(Lengths(path), file);
    ClickVisibleNode(row("P3"), 0);
    EXPECT_EQ(Shown(), "905,00");

    // Both changed it: Save refuses, naming the position, and the user's work stays on screen;
    // the second time the user chooses to overwrite.
    Commit(Form1->Edit(3), QStringLiteral("555"));
    otherSets("P3", "906");
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(Lengths(path), file);
        EXPECT_EQ(Shown(), "555,00");
        ASSERT_GE(answers.Count(), 2);
        EXPECT_EQ(answers.Requests()[0].buttons, MsgButtons::YesNo);
        EXPECT_NE(answers.Requests()[0].text.find("\"P3\""), std::string::npos) << answers.Requests()[0].text;
        EXPECT_NE(answers.Last().text.find("\"P3\" wurde nicht gespeichert"), std::string::npos)
            << answers.Last().text;
    }
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::Yes});
        ev::Click(*Window().SpBtn_Save);
        file["P3"] = "555,00";
        EXPECT_EQ(Lengths(path), file);
    }
    // A switch refuses the same way and keeps the position on screen.
    Commit(Form1->Edit(3), QStringLiteral("556"));
    otherSets("P3", "907");
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ClickVisibleNode(row("P2"), 0);
        EXPECT_EQ(OnScreen(), "P3");
        EXPECT_EQ(Shown(), "556,00");
        EXPECT_EQ(Lengths(path), file);
        EXPECT_GE(answers.Count(), 2);
    }
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::Yes});
        ClickVisibleNode(row("P2"), 0);
        file["P3"] = "556,00";
        EXPECT_EQ(OnScreen(), "P2");
        EXPECT_EQ(Lengths(path), file);
    }

    // Each changes another position, adds and sorts: both copies' work is in the file.
    Commit(Form1->Edit(3), QStringLiteral("557"));
    otherSets("P1", "908");
    ev::Click(*Window().SpBtn_Save);
    file["P2"] = "557,00";
    EXPECT_EQ(Lengths(path), file);

    EXPECT_EQ(Other(path, {"add", "Fremd"}), "saved");
    file["Fremd"] = file["P1"];
    Commit(Form1->Edit(3), QStringLiteral("558"));
    ClickVisibleNode(row("P1"), 0);
    file["P2"] = "558,00";
    EXPECT_EQ(Lengths(path), file);
    EXPECT_EQ(Shown(), "908,00");

    EXPECT_EQ(Other(path, {"reverse"}), "saved");
    Commit(Form1->Edit(3), QStringLiteral("559"));
    add("Neu");
    file["P1"] = "559,00";
    file["Neu"] = "559,00";
    EXPECT_EQ(Lengths(path), file);
    EXPECT_EQ(OnScreen(), "Neu");

    otherSets("P2", "909");
    ClickHeader(0);
    EXPECT_EQ(Lengths(path), file);
    ClickVisibleNode(row("P2"), 0);
    EXPECT_EQ(Shown(), "909,00");
    EXPECT_EQ(Lengths(path), file);
}

// The other copy saves while this one saves, 0, 10 and 50 ms apart, holding the file's lock for a
// while. Without a lock each copy read the file, and the one that replaced it second dropped the
// other's change although both said they had saved. With the lock, whatever the order: positions
// changed on one side each are both in the file; a position changed on both sides holds one
// version, and the copy whose version is not in the file says so.
TEST_F(TwoCopiesTest, OverlappingSavesOfTwoCopiesLoseNothingUnsaid)
{
    for (const int delay : {0, 10, 50}) {
        SCOPED_TRACE(delay);
        const std::string path = OpenProject(3);
        const std::string mine = std::to_string(600 + delay);
        const std::string theirs = std::to_string(700 + delay);

        // Different positions.
        Commit(Form1->Edit(3), QString::fromStdString(mine));
        Start(path, {"set", "P1", QString::fromStdString(theirs), "0", "30"});
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(Finish(), "saved");
        EXPECT_EQ(Lengths(path), (std::map<std::string, std::string>{
                                     {"P1", theirs + ",00"}, {"P2", "302,00"}, {"P3", mine + ",00"}}));
        for (const MessageBoxRequest& box : boxes)
            EXPECT_EQ(box.icon, MsgIcon::Warning) << box.text;

        // The same position.
        ClickVisibleNode(2, 0);
        ASSERT_EQ(OnScreen(), "P2");
        Commit(Form1->Edit(3), QString::fromStdString(mine));
        Start(path, {"set", "P2", QString::fromStdString(theirs), "20", "10"});
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ev::Click(*Window().SpBtn_Save);
        std::string loaded;
        const std::string said = Finish(&loaded);
        const std::string stored = Lengths(path).at("P2");
        if (stored == mine + ",00") {
            // This copy saved first; the other had read the position before and is refused.
            EXPECT_EQ(said, "refused P2");
        } else {
            EXPECT_EQ(stored, theirs + ",00");
            EXPECT_EQ(said, "saved");
            // Unless the other copy read this copy's version before it changed it, this copy's
            // version was refused, and said so.
            if (loaded != mine + ",00") {
                ASSERT_GE(answers.Count(), 1);
                EXPECT_NE(answers.Last().text.find("\"P2\" wurde nicht gespeichert"), std::string::npos)
                    << answers.Last().text;
            }
        }
        EXPECT_EQ(Lengths(path).at("P1"), theirs + ",00");
        EXPECT_EQ(Lengths(path).at("P3"), mine + ",00");
    }
}

// Two other copies save two positions at once, again and again, while each reads the file that the
// other replaces. A position read while the other replaced the file was taken for a change by
// another program, and the save failed. Each save must be done, and the file holds both.
TEST_F(TwoCopiesTest, TwoCopiesSavingAtOnceBothSave)
{
    const std::string path = OpenProject(2);
    QProcess second;
    for (int round = 1; round <= 20; ++round) {
        SCOPED_TRACE(round);
        const QString first = QString::number(700 + round);
        const QString last = QString::number(800 + round);
        Start(path, {"set", "P1", first, "0", "2"});
        second.start(QStringLiteral(RDTQ_COPY_HELPER), {QString::fromStdString(path), "set", "P2", last, "0", "2"});
        ASSERT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(second.readAllStandardOutput()).trimmed().split('\n').back(), "saved");
        EXPECT_EQ(Finish(), "saved");
        EXPECT_EQ(Lengths(path), (std::map<std::string, std::string>{{"P1", first.toStdString() + ",00"},
                                                                     {"P2", last.toStdString() + ",00"}}));
    }
}

// F4 reads every position of the file one after the other, each on its own. Another copy that saved
// during that walk replaced the file, and the rest of the walk failed as changed by another program:
// no parts list. The walk reads one state of the file to its end.
TEST_F(TwoCopiesTest, AWalkOverThePositionsReadsOneStateWhileAnotherCopySaves)
{
    const std::string path = OpenProject(3);
    std::vector<std::string> seen;
    std::string error;
    const bool walked = ProjectFile::Instance().Document().ForEachPosition(
        path,
        [&](const XmlElement& position) {
            if (seen.empty()) {
                EXPECT_EQ(Other(path, {"set", "P2", "999"}), "saved");
            }
            XmlDocument copy;
            copy.CreateNew(ProjectRootName);
            seen.push_back(copy.ChildText(copy.Root().AppendCopy(position)));
        },
        &error);
    ASSERT_TRUE(walked) << error;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(StoredLength(seen[1]), "302,00");
    EXPECT_EQ(StoredLength(ElementsOf(ReadText(path)).at("P2")), "999,00");
}

// Another copy holds the file's lock and does not let go (a write on a slow share): Save waits
// briefly, then says so and writes nothing; the work stays on screen and is saved once the lock
// is free.
TEST_F(TwoCopiesTest, ASaveWhileAnotherCopyHoldsTheLockWaitsThenSaysSo)
{
    const std::string path = OpenProject(2);
    const std::chrono::milliseconds wait = std::exchange(LockWait(), std::chrono::milliseconds(50));
    Commit(Form1->Edit(3), QStringLiteral("444"));
    const std::string before = ReadText(path);
    const int lock = ::open(LockFilePath(path).c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(ReadText(path), before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("konnte nicht gespeichert werden"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("Ein anderes Programm schreibt die Datei gerade"), std::string::npos)
        << boxes[0].text;
    EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("444,00"));
    ::close(lock);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Lengths(path).at("P2"), "444,00");
    LockWait() = wait;
}

// Opening a project that another copy has open says who has it open and since when, as far as the
// lock file beside it tells; a line left by a copy of this machine that has ended is not named.
TEST_F(TwoCopiesTest, OpeningAProjectAnotherCopyHasOpenSaysWhoAndSinceWhen)
{
    const std::string path = scratch + "Geteilt.vx2";
    ASSERT_TRUE(CreateEmptyProjectFile(path, nullptr));
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"P1", "1"}, nullptr));
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    // A process of this machine that has ended: a child that is waited for.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    const long long endedId = ended.processId();
    // The other computer's copy noted the project two hours ago (a line of another computer that
    // has not reported for days has expired).
    const time_t since = ::time(nullptr) - 7200;
    tm local {};
    ASSERT_NE(::localtime_r(&since, &local), nullptr);
    char sinceText[32];
    std::strftime(sinceText, sizeof sinceText, "%d.%m.%Y %H:%M", &local);
    WriteInPlace(LockFilePath(path), "kollege\tanderer-rechner\t4242\t" + std::to_string(since) + "\nalt\t" +
                                         std::string(host) + "\t" + std::to_string(endedId ? endedId : 999999999) +
                                         "\t" + std::to_string(since - 6000) + "\n");
    boxes.clear();
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    const auto shown = std::find_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
        return box.text.find("auch in einer anderen Kopie des Programms geöffnet") != std::string::npos;
    });
    ASSERT_NE(shown, boxes.end());
    EXPECT_NE(shown->text.find("kollege auf anderer-rechner, seit " + std::string(sinceText) +
                               " (zuletzt gemeldet vor 2 Stunden;"),
              std::string::npos)
        << shown->text;
    EXPECT_EQ(shown->text.find("alt auf"), std::string::npos) << shown->text;
    // This copy is named there now, for the next one that opens the project.
    const std::string lines = ReadText(LockFilePath(path));
    EXPECT_NE(lines.find("kollege\tanderer-rechner\t4242"), std::string::npos) << lines;
    // Its process is named with the time it started, so that a later program of its number is
    // not taken for it.
    EXPECT_NE(lines.find(std::string(host) + "\t" + std::to_string(::getpid()) + ":"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("alt\t"), std::string::npos) << lines;
}
}  // namespace

// Another copy's Save as puts its project (Position1 … Position20) into the file this copy has open
// (P1 … P5, P5 changed on screen), and that copy saves a change of it afterwards. Its save noted the
// file as saved by a copy of the program, and this copy took that for a save of its own project:
// its Save as wrote the other project's positions with P5 as its own (P1 … P4 in no file) and said
// the position could not be saved; Save said only that another program changed the file. The
// file's lineage keeps the identity the Save as began there, whatever saves follow: the file is
// another project, Save as carries this project as it was read here, with P5 as on screen.
TEST_F(TwoCopiesTest, AnotherCopysSaveAsOntoTheProjectFollowedByItsSavesIsStillAnotherProject)
{
    struct Case
    {
        int saves;    // the other copy's saves after its Save as
        bool saveAs;  // this copy saves as, or saves
    };
    const Case cases[] = {{0, true}, {1, true}, {3, true}, {1, false}, {2, false}};
    // The other copy's project: each position's tag and "Name" from P<n> to Position<n>.
    const std::string theirs = scratch + "Ihres.vx2";
    const std::regex name("(</?|Name=\")P([0-9]+)([ >/\"])");
    WriteInPlace(theirs, std::regex_replace(ReadText(OpenProject(20)), name, "$1Position$2$3"));
    ASSERT_TRUE(ElementsOf(ReadText(theirs)).contains("Position20"));
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("saves " + std::to_string(c.saves) + (c.saveAs ? ", Save as" : ", Save"));
        ++round;
        const std::string path = OpenProject(5);
        const std::string mine = ReadText(path);
        Commit(Form1->Edit(3), QStringLiteral("555"));
        ASSERT_EQ(Other(path, {"saveas", QString::fromStdString(theirs)}), "saved");
        for (int i = 0; i < c.saves; ++i)
            ASSERT_EQ(Other(path, {"set", "Position" + QString::number(i + 1), QString::number(900 + i)}), "saved");
        const std::string replaced = ReadText(path);
        ASSERT_TRUE(ElementsOf(replaced).contains("Position20"));
        const std::string saved = scratch + "Gerettet" + std::to_string(round) + ".vx2";
        std::vector<MessageBoxRequest> said;
        {
            ScopedMessageBoxAnswerer answers({c.saveAs ? MsgAnswer::Yes : MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({saved});
            ev::Click(*(c.saveAs ? Window().SpBtn_SaveAs : Window().SpBtn_Save));
            said = answers.Requests();
        }
        for (const MessageBoxRequest& box : said)
            EXPECT_EQ(box.text.find("konnte nicht gespeichert werden"), std::string::npos) << box.text;
        EXPECT_EQ(ReadText(path), replaced) << "the other copy's project was written into";
        if (!c.saveAs) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].text.find("enthält jetzt ein anderes Projekt"), std::string::npos) << said[0].text;
            EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
            EXPECT_EQ(Shown(), "555,00");
            continue;
        }
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), saved);
        const Elements now = ElementsOf(ReadText(saved));
        EXPECT_EQ(NamesOf(ReadText(saved)), (Strings{"P1", "P2", "P3", "P4", "P5"}));
        const Elements known = ElementsOf(mine);
        for (int i = 1; i <= 4; ++i) {
            const std::string name = "P" + std::to_string(i);
            ASSERT_TRUE(now.contains(name)) << name;
            EXPECT_EQ(now.at(name), known.at(name)) << name;
        }
        ASSERT_TRUE(now.contains("P5"));
        EXPECT_EQ(StoredLength(now.at("P5")), "555,00");
    }
}

// This copy's Save as puts its project (P1 … P5) into a new file, and before it looks at that file
// again another copy's Save as puts a project there: its own (Position1 … Position20), or one of the
// same positions as this one's, byte for byte. What this copy knew of its project was forgotten
// with the file it left, and the first look at the new file took whatever stood there for this
// project: Save wrote P5 into the other project without a word, and a Save as carried the other
// project's positions with P5 into the rescue (positions of two projects in one file). The file
// holds another project: Save says so and writes nothing there, Save as carries this project.
TEST_F(TwoCopiesTest, AnotherCopysSaveAsRightAfterThisCopysSaveAsIsAnotherProject)
{
    const std::string theirs = scratch + "Ihres.vx2";
    const std::regex name("(</?|Name=\")P([0-9]+)([ >/\"])");
    WriteInPlace(theirs, std::regex_replace(ReadText(OpenProject(20)), name, "$1Position$2$3"));
    ASSERT_TRUE(ElementsOf(ReadText(theirs)).contains("Position20"));
    struct Case
    {
        bool samePositions;  // the other copy's project holds the same positions, byte for byte
        bool saveAs;         // this copy saves as, or saves
    };
    int round = 0;
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(std::string(c.samePositions ? "the same positions" : "another project's positions") +
                     (c.saveAs ? ", Save as" : ", Save"));
        ++round;
        OpenProject(5);
        const std::string moved = scratch + "Neu" + std::to_string(round) + ".vx2";
        {
            ScopedMessageBoxAnswerer answers;
            ScopedFileDialogAnswerer dialogs({moved});
            ev::Click(*Window().SpBtn_SaveAs);
            ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), moved);
        }
        const std::string mine = ReadText(moved);
        std::string source = theirs;
        if (c.samePositions) {
            source = scratch + "Gleich" + std::to_string(round) + ".vx2";
            WriteInPlace(source, mine);
        }
        ASSERT_EQ(Other(moved, {"saveas", QString::fromStdString(source)}), "saved");
        const std::string replaced = ReadText(moved);
        Commit(Form1->Edit(3), QStringLiteral("555"));
        const std::string rescue = scratch + "Gerettet" + std::to_string(round) + ".vx2";
        std::vector<MessageBoxRequest> said;
        {
            ScopedMessageBoxAnswerer answers({c.saveAs ? MsgAnswer::Yes : MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({rescue});
            ev::Click(*(c.saveAs ? Window().SpBtn_SaveAs : Window().SpBtn_Save));
            said = answers.Requests();
        }
        EXPECT_EQ(ReadText(moved), replaced) << "the other copy's project was written into";
        if (!c.saveAs) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_NE(said[0].text.find("enthält jetzt ein anderes Projekt"), std::string::npos) << said[0].text;
            EXPECT_EQ(Shown(), "555,00");
            continue;
        }
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), rescue);
        EXPECT_EQ(NamesOf(ReadText(rescue)), (Strings{"P1", "P2", "P3", "P4", "P5"}));
        const Elements now = ElementsOf(ReadText(rescue));
        const Elements known = ElementsOf(mine);
        for (int i = 1; i <= 4; ++i) {
            const std::string position = "P" + std::to_string(i);
            ASSERT_TRUE(now.contains(position)) << position;
            EXPECT_EQ(now.at(position), known.at(position)) << position;
        }
        ASSERT_TRUE(now.contains("P5"));
        EXPECT_EQ(StoredLength(now.at("P5")), "555,00");
    }
}

// What two copies of the program tell their users about each other, in English and Chinese: the
// reasons of the file layer (a position another copy changed, a file that holds another project now)
// came in German inside the English and Chinese boxes, and the boxes of a project another copy has
// open, of Save as onto it and of a file that holds another project came in German to a Chinese
// user, with the Chinese line of who has it open inside.
TEST_F(TwoCopiesTest, WhatTwoCopiesTellEachOtherIsInTheLanguageChosen)
{
    struct Case
    {
        void (TForm00_Haupt::*choose)(QObject*);
        const char* changed;   // the reason: another copy changed the position
        const char* openToo;   // the box on opening a project another copy has open
        const char* replace;   // the question of Save as onto it
        const char* another;   // the box when the file holds another project
    };
    const Case cases[] = {
        {&TForm00_Haupt::English1Click, "The position \"P3\" was changed in the file by another program",
         "this project is open in another copy of the program too", "this project is open in another copy",
         "The file holds another project now"},
        {&TForm00_Haupt::Chinesisch1Click, "位置“P3”已在文件中被其他程序修改", "此项目也已在本程序的另一个副本中打开",
         "此项目已在本程序的另一个副本中打开", "该文件现在包含另一个项目"},
    };
    const auto germanIn = [](const std::vector<MessageBoxRequest>& said) {
        std::string found;
        for (const MessageBoxRequest& box : said)
            for (const char* word : {"Datei", "Position \"P", "Projekt ", "wurde", "geändert", "Kopie"})
                if (box.text.find(word) != std::string::npos)
                    found += box.text + "\n";
        return found;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changed);
        (Window().*c.choose)(nullptr);
        const std::string path = OpenProject(3);
        Commit(Form1->Edit(3), QStringLiteral("555"));
        ASSERT_EQ(Other(path, {"set", "P3", "700"}), "saved");
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ev::Click(*Window().SpBtn_Save);
            ASSERT_GE(answers.Count(), 1);
            EXPECT_NE(answers.Requests()[0].text.find(c.changed), std::string::npos) << answers.Requests()[0].text;
            EXPECT_EQ(germanIn(answers.Requests()), "");
        }
        // Another copy has the file open: opening it says so, and a Save as onto it from another
        // project asks.
        Start(path, {"open", "5000"});
        ASSERT_TRUE(other.waitForReadyRead(10000));
        const std::string mine = scratch + "Meins" + std::to_string(int(c.choose == &TForm00_Haupt::English1Click)) + ".vx2";
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({mine});
            ev::Click(*Window().SpBtn_SaveAs);
        }
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
            ASSERT_GE(answers.Count(), 1);
            EXPECT_NE(answers.Last().text.find(c.openToo), std::string::npos) << answers.Last().text;
            EXPECT_EQ(germanIn(answers.Requests()), "");
        }
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer opened({mine});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No, MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_SaveAs);
            ASSERT_GE(answers.Count(), 1);
            EXPECT_NE(answers.Last().text.find(c.replace), std::string::npos) << answers.Last().text;
            EXPECT_EQ(germanIn(answers.Requests()), "");
        }
        other.kill();
        other.waitForFinished();
        // Another project put in the file's place by another copy's Save as.
        ASSERT_EQ(Other(mine, {"saveas", QString::fromStdString(path)}), "saved");
        Commit(Form1->Edit(3), QStringLiteral("556"));
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ev::Click(*Window().SpBtn_Save);
            ASSERT_GE(answers.Count(), 1);
            EXPECT_NE(answers.Last().text.find(c.another), std::string::npos) << answers.Last().text;
            EXPECT_EQ(germanIn(answers.Requests()), "");
        }
    }
    Window().Deutsch1Click(nullptr);
}

// Another copy of the program saves every position of the project while this one waits: that is
// still the project (each save is noted beside the file under its lock), and the position changed
// on both sides is asked about; a project put in the file's place is not.
TEST_F(TwoCopiesTest, AnotherCopySavingEveryPositionIsStillTheProject)
{
    const std::string path = OpenProject(3);
    for (const char* name : {"P1", "P2", "P3"})
        EXPECT_EQ(Other(path, {"set", name, "700"}), "saved");
    Commit(Form1->Edit(3), QStringLiteral("903"));
    ScopedMessageBoxAnswerer answers({MsgAnswer::Yes});
    ev::Click(*Window().SpBtn_Save);
    ASSERT_GE(answers.Count(), 1);
    EXPECT_NE(answers.Requests()[0].text.find("Position \"P3\""), std::string::npos) << answers.Requests()[0].text;
    for (const MessageBoxRequest& box : answers.Requests())
        EXPECT_EQ(box.text.find("anderes Projekt"), std::string::npos) << box.text;
    EXPECT_EQ(Lengths(path), (std::map<std::string, std::string>{{"P1", "700,00"}, {"P2", "700,00"}, {"P3", "903,00"}}));
}

namespace {
// Another project in the file's place: the project file replaced by one of another project
// (same position names, other values everywhere), written into the same file, or a link to it
// re-pointed to another folder's project. Save of a change asked only about the position on
// screen and wrote it into the other project on "Ja"; the next click loaded the other project's
// values without a word. The file is now said to hold another project, with Save as offered;
// nothing is written into it and nothing loaded from it; Save as carries the project as it was
// read or written here, with the change on screen, into a new file.
class AnotherProjectTest : public OutsideChangeTest
{
protected:
    // The text of another project of the same position names: the panel lengths drawn from `random`.
    static std::string OtherProjectText(const std::string& path, std::mt19937& random)
    {
        XmlDocument document;
        EXPECT_TRUE(document.Load(path));
        std::uniform_int_distribution<int> length(600, 999);
        for (XmlElement position : document.Root().Children())
            position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte").SetAttribute(
                "Text", std::to_string(length(random)) + ",00");
        return document.Text();
    }

    static std::string Shown() { return Form1->Edit(3)->text().toStdString(); }

    static std::vector<MessageBoxRequest> AnotherProjectBoxes(const std::vector<MessageBoxRequest>& shown)
    {
        std::vector<MessageBoxRequest> said;
        for (const MessageBoxRequest& box : shown)
            if (box.text.find("enthält jetzt ein anderes Projekt") != std::string::npos)
                said.push_back(box);
        return said;
    }
};

TEST_F(AnotherProjectTest, AFileThatHoldsAnotherProjectNowIsSaidSoAndNothingGoesIntoIt)
{
    enum class Put { Replaced, WrittenInPlace, LinkRepointed };
    std::mt19937 random(69);
    for (const Put put : {Put::Replaced, Put::WrittenInPlace, Put::LinkRepointed}) {
        SCOPED_TRACE(int(put));
        const std::string opened = OpenProject(20);
        std::string path = opened;
        if (put == Put::LinkRepointed) {
            // The project is opened through a link into a folder of its own.
            const std::string folder = scratch + "A" + std::to_string(opened.size()) + std::to_string(int(put)) + "/";
            std::filesystem::create_directories(folder);
            std::filesystem::rename(opened, folder + "Projekt.vx2");
            ASSERT_EQ(::symlink((folder + "Projekt.vx2").c_str(), opened.c_str()), 0);
            path = opened;
        }
        const std::string mine = ReadText(path);
        const Elements known = ElementsOf(mine);
        const std::string other = OtherProjectText(path, random);
        ASSERT_EQ(NamesOf(other), NamesOf(mine));
        switch (put) {
        case Put::Replaced:
            ASSERT_TRUE(WriteFileAtomically(path, other, nullptr));
            break;
        case Put::WrittenInPlace:
            WriteInPlace(path, other);
            break;
        case Put::LinkRepointed: {
            const std::string elsewhere = scratch + "B" + std::to_string(int(put)) + "/Projekt.vx2";
            std::filesystem::create_directories(std::filesystem::path(elsewhere).parent_path());
            std::ofstream(elsewhere, std::ios::binary) << other;
            ASSERT_EQ(::unlink(path.c_str()), 0);
            ASSERT_EQ(::symlink(elsewhere.c_str(), path.c_str()), 0);
            break;
        }
        }
        // A click on another position loads nothing of the other project.
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ClickVisibleNode(5, 0);
            ASSERT_EQ(answers.Count(), 1);
            const MessageBoxRequest& said = answers.Requests()[0];
            EXPECT_NE(said.text.find("Die Position \"P5\" wurde nicht geladen"), std::string::npos) << said.text;
            EXPECT_NE(said.text.find("enthält jetzt ein anderes Projekt"), std::string::npos) << said.text;
            EXPECT_NE(said.text.find("\"Speichern unter\""), std::string::npos) << said.text;
        }
        EXPECT_EQ(OnScreen(), "P20");
        EXPECT_EQ(Shown(), "320,00");
        EXPECT_EQ(ReadText(path), other);

        // Save of a change: told, Save as offered and declined; the other project stays as it is.
        Commit(Form1->Edit(3), QStringLiteral("777"));
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ev::Click(*Window().SpBtn_Save);
            ASSERT_EQ(answers.Count(), 1);
            const MessageBoxRequest& said = answers.Requests()[0];
            EXPECT_EQ(said.buttons, MsgButtons::YesNo);
            EXPECT_NE(said.text.find("Die Position \"P20\" wurde nicht gespeichert"), std::string::npos) << said.text;
            EXPECT_NE(said.text.find("enthält jetzt ein anderes Projekt"), std::string::npos) << said.text;
            EXPECT_NE(said.text.find("\"Speichern unter\""), std::string::npos) << said.text;
            EXPECT_EQ(said.text.find("Soll Ihre Fassung"), std::string::npos) << said.text;
        }
        EXPECT_EQ(ReadText(path), other);
        EXPECT_EQ(Shown(), "777,00");

        // Yes: Save as carries this project into a new file, the change on screen with it.
        const std::string saved = scratch + "Gerettet" + std::to_string(int(put)) + ".vx2";
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::Yes});
            ScopedFileDialogAnswerer dialogs({saved});
            ev::Click(*Window().SpBtn_Save);
        }
        EXPECT_EQ(ReadText(path), other);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), saved);
        const Elements now = ElementsOf(ReadText(saved));
        ASSERT_TRUE(now.contains("P20"));
        EXPECT_EQ(StoredLength(now.at("P20")), "777,00");
        if (put == Put::WrittenInPlace) {
            // The file written in place keeps nothing of the project read here: what is on screen is
            // saved, and the positions lost are named.
            EXPECT_EQ(now.size(), 1u);
        } else {
            ASSERT_EQ(now.size(), 20u);
            for (int i = 1; i < 20; ++i)
                EXPECT_EQ(now.at("P" + std::to_string(i)), known.at("P" + std::to_string(i))) << i;
        }
        // The new file is the project's: Save writes there without a word.
        Commit(Form1->Edit(3), QStringLiteral("778"));
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_TRUE(AnotherProjectBoxes(boxes).empty());
        EXPECT_EQ(StoredLength(ElementsOf(ReadText(saved)).at("P20")), "778,00");
    }
}

// Another copy of the program changes positions one at a time and keeps the others: however many
// positions another program changed, as long as one stands as it was read or written here, the
// file is still the project (the position on screen is asked about when it changed on both
// sides); only when none does is it another project.
TEST_F(AnotherProjectTest, TheFileIsAnotherProjectOnlyWhenNoPositionStandsAsKnown)
{
    std::mt19937 random(6969);
    std::vector<int> counts = {1, 19, 20};
    std::uniform_int_distribution<int> some(2, 18);
    for (int i = 0; i < 4; ++i)
        counts.push_back(some(random));
    for (const int changed : counts) {
        SCOPED_TRACE(changed);
        const std::string path = OpenProject(20);
        std::vector<std::string> names;
        for (int i = 1; i <= 20; ++i)
            names.push_back("P" + std::to_string(i));
        std::shuffle(names.begin(), names.end(), random);
        names.resize(size_t(changed));
        // The other program's change: the chosen positions get other lengths, in place.
        XmlDocument document;
        ASSERT_TRUE(document.Load(path));
        for (XmlElement position : document.Root().Children())
            if (std::find(names.begin(), names.end(), position.AttributeText("Name")) != names.end())
                position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte")
                    .SetAttribute("Text", "9" + position.AttributeText("Name").substr(1) + ",00");
        WriteInPlace(path, document.Text());
        Commit(Form1->Edit(3), QStringLiteral("555"));
        ScopedMessageBoxAnswerer answers({MsgAnswer::No, MsgAnswer::No});
        ev::Click(*Window().SpBtn_Save);
        const bool another = !AnotherProjectBoxes(answers.Requests()).empty();
        EXPECT_EQ(another, changed == 20);
        if (!another && std::find(names.begin(), names.end(), "P20") == names.end()) {
            EXPECT_EQ(StoredLength(ElementsOf(ReadText(path)).at("P20")), "555,00");
        }
        EXPECT_EQ(Shown(), "555,00");
    }
}
}  // namespace
