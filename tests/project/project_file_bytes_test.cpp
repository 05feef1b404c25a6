#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/core/atomic_file.h"
#include "platform/xml_document.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/position_loader.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_file.h"
#include "project_session_fixture.h"
#include "shell/hosted_forms.h"
#include "support/line_ends.h"

// What the program writes into a project file that it did not write itself: a position it changes
// takes the name the list shows and the file's line ends, and what stands between the positions
// stays, whatever command writes.

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

// A project file cut into its positions (tag and bytes, in file order) and the bytes between them,
// from before the first position to after the last.
struct FileParts
{
    std::vector<std::pair<std::string, std::string>> positions;
    Strings between;
};

FileParts PartsOf(const std::string& text)
{
    FileParts parts;
    const std::optional<XmlTextCut> cut = CutRootChildren(text);
    if (!cut)
        return parts;
    size_t from = 0;
    for (const auto& [offset, length] : cut->children) {
        parts.between.push_back(text.substr(from, offset - from));
        const std::string element = text.substr(offset, length);
        parts.positions.emplace_back(element.substr(1, element.find_first_of(" \t\r\n/>") - 1), element);
        from = offset + length;
    }
    parts.between.push_back(text.substr(from));
    return parts;
}

// What stands between the positions without the blanks: the notes, in file order.
std::string NotesOf(const FileParts& parts)
{
    std::string notes;
    for (const std::string& gap : parts.between)
        for (const char c : gap)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
                notes += c;
    return notes;
}

// The number of line breaks that are not CR LF and of those that are.
std::pair<size_t, size_t> LineEnds(const std::string& text)
{
    size_t lf = 0;
    size_t crlf = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            ++(i > 0 && text[i - 1] == '\r' ? crlf : lf);
    return {lf, crlf};
}

// Where two texts first differ, with a little of each from there; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    if (a == b)
        return {};
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return "at byte " + std::to_string(at) + ": \"" + a.substr(at, 60) + "\" against \"" + b.substr(at, 60) + "\"";
}

class ProjectFileBytesTest : public ProjectSessionTest
{
protected:
    void SetUp() override
    {
        ProjectSessionTest::SetUp();
        savedHosted_ = HostedForms();
        // F4's list reads the saved file; what it reads is all that matters here.
        HostedForms().PrintQuantityList = [this] {
            listed.clear();
            std::string error;
            ProjectFile::Instance().Document().ForEachPosition(
                ProjectFile::Instance().ProjectFilePath(),
                [this](const XmlElement& position) { listed.push_back(position.AttributeText("Name")); }, &error);
        };
        // A position as the program writes it, taken from a saved project.
        const std::string saved = scratch + "Vorlage.vx2";
        ScopedFileDialogAnswerer dialogs({saved});
        ev::Click(*Window().SpBtn_Save);
        const FileParts parts = PartsOf(ReadFile(saved));
        ASSERT_EQ(parts.positions.size(), 1u);
        ASSERT_EQ(parts.positions[0].first, "Position1");
        written_ = parts.positions[0].second;
    }

    void TearDown() override
    {
        HostedForms() = savedHosted_;
        ProjectSessionTest::TearDown();
    }

    // The written position under another name and number of pieces: its start tag and end tag.
    std::string PositionText(const std::string& name, const std::string& pieces) const
    {
        const std::string start = "<Position1 Name=\"Position1\" PosStk=\"1\"";
        const std::string end = "</Position1>";
        EXPECT_EQ(written_.rfind(start, 0), 0u);
        EXPECT_EQ(written_.size() - written_.rfind(end), end.size());
        return "<" + name + " Name=\"" + name + "\" PosStk=\"" + pieces + "\"" +
               written_.substr(start.size(), written_.size() - start.size() - end.size()) + "</" + name + ">";
    }

    // A file of these positions with `between` around them (one more than positions), opened
    // through the Open button; the last position is on screen.
    std::string OpenFileOf(const std::string& name, const std::vector<PositionEntry>& positions, const Strings& between,
                           bool crlf)
    {
        const std::string path = scratch + name;
        std::string text = between.front();
        for (size_t i = 0; i < positions.size(); ++i)
            text += PositionText(positions[i].name, positions[i].pieces) + between[i + 1];
        EXPECT_TRUE(WriteFileAtomically(path, crlf ? WithCrLf(text) : text, nullptr));
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        boxes.clear();
        return path;
    }

    // The file after a command: every position stands under the name and with the pieces of its row
    // of the list, as tag and as "Name"; every position but those in `rewritten` and the one on
    // screen (which the program writes whenever the user leaves it) is byte for byte the one of that
    // name in `before`.
    static void ExpectFileFollowsTheList(const FileParts& before, const FileParts& after, Strings rewritten)
    {
        rewritten.push_back(CurrentName());
        const Strings rows = ListRows();
        ASSERT_EQ(after.positions.size(), rows.size());
        std::map<std::string, std::string> old(before.positions.begin(), before.positions.end());
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [tag, bytes] = after.positions[i];
            SCOPED_TRACE(rows[i]);
            XmlDocument position;
            ASSERT_TRUE(position.Parse(bytes, tag));
            EXPECT_EQ(tag + "/" + position.Root().AttributeText("PosStk"), rows[i]);
            EXPECT_EQ(position.Root().AttributeText("Name"), tag);
            if (std::find(rewritten.begin(), rewritten.end(), tag) == rewritten.end()) {
                ASSERT_TRUE(old.contains(tag));
                EXPECT_EQ(FirstDifference(bytes, old[tag]), "");
            }
        }
    }

    // The commands as the user gives them.
    static std::string CurrentName() { return Tree().StrGrid->Cell(0, Window().CurrentPosition).toStdString(); }

    static void Save() { ev::Click(*Window().SpBtn_Save); }
    static void SwitchTo(int row) { ClickNode(row, 0); }
    static void SortByPieces() { ClickHeader(1); }
    static void Add()
    {
        WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
        ClickNode(0, 2);
    }
    static void Rename(int row, const char* name)
    {
        WhileModal([name] {
            Form01_PositionBearbeiten->E_PosNames->selectAll();
            ev::Type(QString::fromLatin1(name));
            ev::Click(*Form01_PositionBearbeiten->OkButton);
        });
        DoubleClickNode(row, 0);
    }
    static void Remove(int row)
    {
        WhileModal([] { ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK); });
        ClickNode(row, 2);
    }
public:
    static std::string ProjectFilePath() { return ProjectFile::Instance().ProjectFilePath(); }
    void SaveAs(const std::string& path)
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_SaveAs);
    }
protected:
    static void PressF4()
    {
        ASSERT_TRUE(ev::ShowActive(Window()));
        Window().E_FocusAus->setFocus();
        ev::Key(Qt::Key_F4);
    }

    Strings listed;

private:
    HostedFormSteps savedHosted_;
    std::string written_;
};

// Two positions of one name open under names of their own ("Pos1" and "Pos1b"), but the file kept
// the name twice: after a sort by pieces, the next open gave each the other's name. Every command
// that writes now stores the names the list shows, and the positions it does not write stay byte for
// byte.
TEST_F(ProjectFileBytesTest, NamesMadeUniqueOnOpeningAreStoredByEveryCommand)
{
    struct Case
    {
        const char* name;
        std::function<void(ProjectFileBytesTest&)> command;
        Strings rows;  // the list after the command
        Strings made;  // the positions the command makes
    };
    const Case cases[] = {
        {"save", [](auto&) { Save(); }, {"Pos1/5", "Wand/3", "Pos1b/1"}, {}},
        {"switch", [](auto&) { SwitchTo(2); }, {"Pos1/5", "Wand/3", "Pos1b/1"}, {}},
        {"switch to the first of the name", [](auto&) { SwitchTo(1); }, {"Pos1/5", "Wand/3", "Pos1b/1"}, {}},
        {"sort", [](auto&) { SortByPieces(); }, {"Pos1b/1", "Wand/3", "Pos1/5"}, {}},
        {"add", [](auto&) { Add(); }, {"Pos1/5", "Wand/3", "Pos1b/1", "Position4/1"}, {"Position4"}},
        {"rename", [](auto&) { Rename(2, "Halle"); }, {"Pos1/5", "Halle/3", "Pos1b/1"}, {"Halle"}},
        {"remove", [](auto&) { Remove(2); }, {"Pos1/5", "Pos1b/1"}, {}},
        {"save as", [copy = scratch + "Kopie.vx2"](auto& test) { test.SaveAs(copy); }, {"Pos1/5", "Wand/3", "Pos1b/1"}, {}},
        {"F4", [](auto&) { PressF4(); }, {"Pos1/5", "Wand/3", "Pos1b/1"}, {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OpenFileOf("Doppelt" + std::to_string(++number) + ".vx2",
                                            {{"Pos1", "5"}, {"Wand", "3"}, {"Pos1", "1"}},
                                            {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n\t", "\n\t",
                                             "\n\t", "\n</KorvestaXmlFile>\n"},
                                            false);
        ASSERT_EQ(ListRows(), (Strings{"Pos1/5", "Wand/3", "Pos1b/1"}));
        const FileParts before = PartsOf(ReadFile(path));
        Strings rewritten = c.made;
        rewritten.push_back("Pos1b");
        rewritten.push_back(CurrentName());

        listed.clear();
        c.command(*this);
        EXPECT_EQ(ListRows(), c.rows);
        const std::string target = ProjectFile::Instance().ProjectFilePath();
        ExpectFileFollowsTheList(before, PartsOf(ReadFile(target)), rewritten);
        if (std::string(c.name) == "F4") {
            EXPECT_EQ(listed, (Strings{"Pos1", "Wand", "Pos1b"}));
        }

        // Opened again, every position comes back under the name it had, with its own pieces.
        boxes.clear();
        ScopedFileDialogAnswerer dialogs({target});
        ev::Click(*Window().SpBtn_PrjOpen);
        EXPECT_EQ(ListRows(), c.rows);
        EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    }
}

// Notes, processing instructions and text between the positions vanished at the first add, rename,
// remove or sort, and a file with CR LF line ends got LF ones in every position the program wrote.
// Now what stands between the positions stays through every command, and what the program writes
// ends its lines as the file does.
TEST_F(ProjectFileBytesTest, NotesBetweenPositionsAndTheFilesLineEndsOutliveEveryCommand)
{
    const Strings between = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Projekt Meier -->\n<KorvestaXmlFile>\n\t<!-- Kopf -->\n\t",
        "\n\t<?notiz Zeile zwei?>\n\t",
        "\n\tText zwischen den Positionen\n\t",
        "\n\t<!-- vor Vierte -->\n\t",
        "\n\t<!-- Schluss -->\n</KorvestaXmlFile>\n<!-- Ende -->\n",
    };
    struct Step
    {
        const char* name;
        std::function<void(ProjectFileBytesTest&)> command;
        Strings made;   // the positions the command makes
        bool sameGaps;  // the bytes between the positions stay byte for byte
    };
    const Step steps[] = {
        {"save", [](auto&) { Save(); }, {}, true},
        {"switch", [](auto&) { SwitchTo(1); }, {}, true},
        {"add", [](auto&) { Add(); }, {"Position5"}, false},
        {"rename", [](auto&) { Rename(2, "Halle"); }, {"Halle"}, false},
        {"remove", [](auto&) { Remove(1); }, {}, false},
        {"sort", [](auto&) { SortByPieces(); }, {}, true},
        {"switch back", [](auto&) { SwitchTo(2); }, {}, true},
        {"save as", [](auto& test) { test.SaveAs(test.ProjectFilePath() + ".Kopie.vx2"); }, {}, true},
        {"F4", [](auto&) { PressF4(); }, {}, true},
    };
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "LF");
        std::string path = OpenFileOf(crlf ? "Zeilen.vx2" : "Notizen.vx2",
                                      {{"Erste", "4"}, {"Zweite", "3"}, {"Dritte", "2"}, {"Vierte", "1"}}, between, crlf);
        ASSERT_EQ(ListRows(), (Strings{"Erste/4", "Zweite/3", "Dritte/2", "Vierte/1"}));
        FileParts before = PartsOf(ReadFile(path));
        const std::string notes = NotesOf(before);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            Strings rewritten = step.made;
            rewritten.push_back(CurrentName());
            listed.clear();
            step.command(*this);
            path = ProjectFile::Instance().ProjectFilePath();
            const std::string text = ReadFile(path);
            const FileParts after = PartsOf(text);
            ExpectFileFollowsTheList(before, after, rewritten);
            EXPECT_EQ(NotesOf(after), notes);
            if (std::string(step.name) == "F4") {
                EXPECT_EQ(listed.size(), 4u);
            }
            if (step.sameGaps) {
                EXPECT_EQ(after.between, before.between);
            }
            const auto [lf, crlfs] = LineEnds(text);
            EXPECT_EQ(crlf ? lf : crlfs, 0u);
            EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
            before = after;
        }
        EXPECT_EQ(ListRows(), (Strings{"Vierte/1", "Position5/1", "Dritte/2", "Halle/3"}));
    }
}
}  // namespace
