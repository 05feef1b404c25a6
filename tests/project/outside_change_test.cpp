#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <utility>

#include "editor/ZEL_Form1.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_file_format.h"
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
            EXPECT_TRUE(AppendPositionEntry(path, {"P" + std::to_string(i), "1"}, nullptr));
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
    EXPECT_EQ(Window().ProjectFilePath, copy);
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
        std::string text = ReadText(path);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const Elements was = ElementsOf(text);
        const auto change = [&text, &was](const std::string& name, const std::string& from, const std::string& to) {
            const std::string element = was.at(name);
            std::string changed = element;
            changed.replace(changed.find(from), from.size(), to);
            text.replace(text.find(element), element.size(), changed);
        };
        change("P2", "PosStk=\"1\"", "PosStk=\"1\" X=\"123456\"");
        change("P4", " PosStk=\"1\"", "");
        WriteInPlace(path, text);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_ino, before.st_ino);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        const Elements theirs = ElementsOf(text);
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
}  // namespace
