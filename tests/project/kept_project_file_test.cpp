// The project file stays a file that opens, holding the positions the list shows, whatever the user
// does on the main path: renaming the only position, the project data dialog, Save as of the start
// project and of a project whose file was damaged or taken away, removing the file's last position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "editor/ZEL_Form1.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project_session_fixture.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

const std::string NotReadableAgain = "keine Projektdatei, die sich wieder öffnen lässt";

class KeptProjectFileTest : public ProjectSessionTest
{
protected:
    // The positions as opening the file gives them ("name/pieces"); a file that does not open gives
    // the reason.
    static Strings Opened(const std::string& path)
    {
        std::vector<PositionEntry> entries;
        std::string error;
        if (!ReadPositionEntries(path, entries, &error))
            return {"(does not open) " + error};
        Strings rows;
        for (const PositionEntry& entry : entries)
            rows.push_back(entry.name + "/" + entry.pieces);
        return rows;
    }

    // The file opens and holds the positions of the list, in its order, each element under its name
    // (tag and "Name") and with the forms written into it.
    static void ExpectFileHoldsTheList(const std::string& path)
    {
        const Strings rows = ListRows();
        ASSERT_EQ(Opened(path), rows);
        Strings tagged;
        for (const std::string& row : rows) {
            const std::string name = row.substr(0, row.find('/'));
            tagged.push_back(name + "=" + name);
            EXPECT_FALSE(StoredLayerThickness(path, name).empty()) << name << " holds no forms";
        }
        EXPECT_EQ(FilePositions(path), tagged);
    }

    // Save as through the tool bar, its dialog answered once with `name` in the scratch folder.
    std::string SaveAs(const std::string& name)
    {
        const std::string path = scratch + name;
        ScopedFileDialogAnswerer dialogs({path, scratch + "Project.vx2"});
        ev::Click(*Window().SpBtn_SaveAs);
        EXPECT_EQ(dialogs.Count(), 1);
        return path;
    }

    static void SetThickness(const char* value) { Commit(Form1->Edit(4), QString::fromLatin1(value)); }

    // A new project at `path` of three saved positions: the one New names, "Giebel<n>" and
    // "Dach<n>" (on screen); their names, or nothing when the file does not hold them.
    Strings NewProjectOfThree(const std::string& path, const std::string& n)
    {
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjNew);
        }
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        // New starts with the start position; two more are added.
        const Strings names{Tree().StrGrid->Cell(0, 1).toStdString(), "Giebel" + n, "Dach" + n};
        SetThickness("14");
        Add(QString::fromStdString(names[1]));
        SetThickness("15");
        Add(QString::fromStdString(names[2]));
        ev::Click(*Window().SpBtn_Save);
        if (Opened(path) != Strings{names[0] + "/1", names[1] + "/1", names[2] + "/1"})
            return {};
        return names;
    }

    // A double click on the node, a name typed into the name dialog, OK.
    static void Rename(int node, const QString& name)
    {
        WhileModal([name] {
            Form01_PositionBearbeiten->E_PosNames->selectAll();
            ev::Type(name);
            ev::Click(*Form01_PositionBearbeiten->OkButton);
            if (Form01_PositionBearbeiten->isVisible())
                Form01_PositionBearbeiten->reject();
        });
        DoubleClickNode(node, 0);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // The remove image of the node, answered with OK.
    static void Remove(int node)
    {
        // A list of one position has no remove image: nothing opens.
        if (Tree().NodeHasRemoveImage(node))
            WhileModal([] {
                ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK);
                // A refused remove leaves the dialog open.
                if (Form01_PositionEntfernen->isVisible())
                    ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_Abrechen);
            });
        ClickNode(node, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    // The project data dialog from the tree's head, `user` acting in it.
    static void ProjectData(std::function<void(TForm01_Projektdaten&)> user)
    {
        WhileModal([user = std::move(user)] { user(*Form01_Projektdaten); });
        ClickHeader(2);
        ASSERT_TRUE(ev::ShowActive(Window()));
    }

    static QString TreeHead() { return Tree().VST_Form01->headerItem()->text(0); }

    static std::string StoredProjectName(const std::string& path, int position)
    {
        XmlDocument document;
        if (!document.Load(path))
            return "(no file)";
        return document.Root()
            .ChildAt(position - 1)
            .FirstChild("TForm01_Projektdaten")
            .FirstChild("TEdit")
            .FirstChild("E_Bauvorhaben")
            .FirstChild("Atributte")
            .AttributeText("Text");
    }

    std::string BoxTexts() const
    {
        std::string texts;
        for (const auto& box : boxes)
            texts += box.text + "\n---\n";
        return texts;
    }
};

// Renaming the only position moved it behind the root's end: the file had content after its root
// element, did not open again, and nothing was said. Both for a saved project and for the untitled
// project's working copy, whose Save as then failed.
class RenameOnlyPositionTest : public KeptProjectFileTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(RenameOnlyPositionTest, RenamingTheOnlyPositionKeepsTheFileOpenable)
{
    const bool saved = GetParam();
    const std::string path = saved ? SaveAs("R.vx2") : WorkingCopy();
    SetThickness("14");
    Rename(1, QStringLiteral("Wand"));

    EXPECT_EQ(ListRows(), Strings{"Wand/1"});
    EXPECT_EQ(Opened(path), Strings{"Wand/1"});
    EXPECT_EQ(FilePositions(path), Strings{"Wand=Wand"});
    EXPECT_EQ(StoredLayerThickness(path, "Wand"), "14,00");
    EXPECT_EQ(ReadFile(path).find("<KorvestaXmlFile>\n</KorvestaXmlFile>"), std::string::npos) << ReadFile(path);

    // What comes next goes on in a file that opens.
    SetThickness("15");
    if (saved) {
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(Opened(path), Strings{"Wand/1"});
        EXPECT_EQ(StoredLayerThickness(path, "Wand"), "15,00");
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        EXPECT_EQ(ListRows(), Strings{"Wand/1"});
        EXPECT_EQ(Form1->Edit(4)->Text(), QStringLiteral("15,00"));
    } else {
        const std::string copy = SaveAs("U.vx2");
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
        EXPECT_EQ(Opened(copy), Strings{"Wand/1"});
        EXPECT_EQ(StoredLayerThickness(copy, "Wand"), "15,00");
    }
    EXPECT_EQ(BoxTexts(), "");
}

INSTANTIATE_TEST_SUITE_P(Projects, RenameOnlyPositionTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("SavedProject") : std::string("WorkingCopy");
                         });

// A write whose new content would not read back as the project the list shows is refused like a
// write to a full disk: said, and the old file stays with the list as it holds it. A test's writer
// that went wrong cuts the content short or puts a position behind the root's end, as the rename of
// the only position did.
TEST_F(KeptProjectFileTest, AWriteThatWouldNotReadBackIsRefusedAndTheOldFileStays)
{
    const std::string path = SaveAs("H.vx2");
    Add(QStringLiteral("Giebel"));
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(ListRows(), (Strings{"Position1/1", "Giebel/1"}));
    const struct
    {
        const char* name;
        std::function<void(std::string&)> fault;
    } faults[] = {
        {"cut short", [](std::string& content) { content.resize(content.size() - 20); }},
        {"after the root", [](std::string& content) { content += "<Position9 Name=\"Position9\" PosStk=\"1\"/>\n"; }},
    };
    const struct
    {
        const char* name;
        std::function<void()> command;
    } commands[] = {
        {"save", [] { SetThickness("22"); ev::Click(*Window().SpBtn_Save); }},
        {"add", [] { Add(QStringLiteral("Neu")); }},
        {"rename", [] { Rename(1, QStringLiteral("Wand")); }},
        {"sort", [] { ClickHeader(0); }},
        {"remove", [] { Remove(1); }},
    };
    for (const auto& fault : faults) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(fault.name) + ", " + command.name);
            const std::string before = ReadFile(path);
            const Strings rows = ListRows();
            boxes.clear();
            ProjectTextFaultForTests() = fault.fault;
            command.command();
            ProjectTextFaultForTests() = nullptr;
            ASSERT_FALSE(boxes.empty());
            EXPECT_EQ(boxes.front().icon, MsgIcon::Error);
            EXPECT_NE(boxes.front().text.find("konnte nicht gespeichert werden; die Datei bleibt, wie sie war."),
                      std::string::npos)
                << BoxTexts();
            EXPECT_NE(boxes.front().text.find(path + ": Der neue Inhalt wäre " + NotReadableAgain), std::string::npos)
                << BoxTexts();
            EXPECT_TRUE(ReadFile(path) == before) << "the file was replaced";
            EXPECT_EQ(ListRows(), rows);
            EXPECT_EQ(Opened(path), rows);
            // The change the screen holds is written once the writer works again.
            boxes.clear();
            ev::Click(*Window().SpBtn_Save);
            EXPECT_EQ(BoxTexts(), "");
        }
    }
}

// The same guard against a damaged piece handed to the writer of the position list.
TEST_F(KeptProjectFileTest, ADamagedPieceOfANewPositionListIsRefused)
{
    const std::string path = SaveAs("H.vx2");
    Add(QStringLiteral("Giebel"));
    const std::string before = ReadFile(path);
    const struct
    {
        const char* name;
        std::vector<ProjectDocument::Piece> pieces;
    } cases[] = {
        {"unclosed", {{0, "", "Position1"}, {-1, "<Neu Name=\"Neu\" PosStk=\"1\">", ""}}},
        {"two in one", {{1, "", "Giebel"}, {-1, "<Neu Name=\"Neu\"/><Alt Name=\"Alt\"/>", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        bool unplaced = false;
        EXPECT_FALSE(ProjectFile::Instance().Document().RewritePositions(path, c.pieces, &error, unplaced));
        EXPECT_FALSE(unplaced);
        EXPECT_NE(error.find(path + ": Der neue Inhalt wäre " + NotReadableAgain), std::string::npos) << error;
        EXPECT_TRUE(ReadFile(path) == before) << "the file was replaced";
        EXPECT_EQ(Opened(path), (Strings{"Position1/1", "Giebel/1"}));
    }
}

// The project's name typed into the project data dialog is stored with every position. Opened
// again, the tree's head showed the placeholder, the dialog copied it into the name, and
// "Abbrechen" left it there for the report and the next write.
TEST_F(KeptProjectFileTest, TheProjectsNameSurvivesReopeningAndCancel)
{
    const std::string path = SaveAs("P.vx2");
    ProjectData([](TForm01_Projektdaten& dialog) {
        EXPECT_EQ(dialog.E_Bauvorhaben->text(), QStringLiteral("Bauvorhaben"));
        dialog.E_Bauvorhaben->selectAll();
        ev::Type(QStringLiteral("Halle Nord"));
        ev::Click(*dialog.BitBtn_Projktdaten_OK);
    });
    EXPECT_EQ(TreeHead(), QStringLiteral("Halle Nord"));
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(StoredProjectName(path, 1), "Halle Nord");

    // Another project: no name, the placeholder in the head; a cancelled dialog stores none.
    const std::string other = scratch + "Anderes.vx2";
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({other});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    EXPECT_EQ(TreeHead(), QStringLiteral("Bauvorhaben"));
    ProjectData([](TForm01_Projektdaten& dialog) {
        EXPECT_EQ(dialog.E_Bauvorhaben->text(), QStringLiteral("Bauvorhaben"));
        ev::Click(*dialog.BitBtn_Projktdaten_Abrechen);
    });
    EXPECT_EQ(Form01_Projektdaten->E_Bauvorhaben->text(), QString());
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(StoredProjectName(other, 1), "");

    // Opened again, the head and the dialog show the stored name; "Abbrechen" changes nothing.
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(TreeHead(), QStringLiteral("Halle Nord"));
    ProjectData([](TForm01_Projektdaten& dialog) {
        EXPECT_EQ(dialog.E_Bauvorhaben->text(), QStringLiteral("Halle Nord"));
        dialog.E_Bauvorhaben->selectAll();
        ev::Type(QStringLiteral("Halle Süd"));
        ev::Click(*dialog.BitBtn_Projktdaten_Abrechen);
    });
    EXPECT_EQ(TreeHead(), QStringLiteral("Halle Nord"));
    EXPECT_EQ(Form01_Projektdaten->E_Bauvorhaben->text(), QStringLiteral("Halle Nord"));
    Add(QStringLiteral("Giebel"));
    ClickNode(1, 0);
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(Opened(path), (Strings{"Position1/1", "Giebel/1"}));
    EXPECT_EQ(StoredProjectName(path, 1), "Halle Nord");
    EXPECT_EQ(StoredProjectName(path, 2), "Halle Nord");
    EXPECT_EQ(BoxTexts(), "");
}

// Save as on the start project asked twice: the second dialog proposed "Project.vx2", and the
// project went on there, leaving the file first chosen behind.
TEST_F(KeptProjectFileTest, SaveAsOfTheStartProjectAsksOnce)
{
    const std::string path = scratch + "T.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path, scratch + "Project.vx2"});
        ev::Click(*Window().SpBtn_SaveAs);
        ASSERT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(dialogs.Requests()[0].kind, FileDialogKind::Save);
        EXPECT_EQ(dialogs.Requests()[0].title, "Projekt speichern unter...");
    }
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(scratch + "Project.vx2")));
    EXPECT_EQ(Opened(path), Strings{"Position1/1"});
    SetThickness("16");
    {
        ScopedFileDialogAnswerer dialogs;
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(dialogs.Count(), 0);
    }
    EXPECT_EQ(StoredLayerThickness(path, "Position1"), "16,00");

    // An opened project's Save as shows a save dialog too.
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    const std::string copy = scratch + "Kopie.vx2";
    ScopedFileDialogAnswerer dialogs({copy});
    ev::Click(*Window().SpBtn_SaveAs);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Requests()[0].kind, FileDialogKind::Save);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
    EXPECT_EQ(Opened(copy), Strings{"Position1/1"});
    EXPECT_EQ(BoxTexts(), "");
}

// Save as of a project whose file another program cut short, deleted or moved: it copied the file
// that could not be read, then failed, naming the new file; the work on screen could not be saved
// anywhere. Now the new file holds the position on screen and what the old file still has.
TEST_F(KeptProjectFileTest, SaveAsWritesWhatCanBeReadWhenTheFileIsDamagedOrGone)
{
    enum class Damage { CutShort, Deleted, Moved };
    const struct
    {
        const char* name;
        Damage damage;
    } cases[] = {{"cut short", Damage::CutShort}, {"deleted", Damage::Deleted}, {"moved", Damage::Moved}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(++number);
        const std::string path = scratch + "H" + n + ".vx2";
        const Strings names = NewProjectOfThree(path, n);
        ASSERT_EQ(names.size(), 3u);
        const std::string& first = names[0];
        const std::string& gable = names[1];
        const std::string& roof = names[2];
        Strings rescued{roof + "/1"};
        std::string lost = first + ", " + gable;
        std::string reason = path + ": Die Datei oder der Ordner ist nicht vorhanden";
        switch (c.damage) {
        case Damage::CutShort: {
            // Cut in the middle of the second position.
            const auto stored = StoredPositions(path);
            const std::string text = ReadFile(path);
            const size_t cut = text.find(stored[1].second) + stored[1].second.size() / 2;
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, cut);
            rescued = {first + "/1", roof + "/1"};
            lost = gable;
            reason = path + ": ";
            break;
        }
        case Damage::Deleted:
            ASSERT_TRUE(QFile::remove(QString::fromStdString(path)));
            break;
        case Damage::Moved:
            ASSERT_TRUE(QFile::rename(QString::fromStdString(path), QString::fromStdString(path + ".weg")));
            break;
        }
        SetThickness("17");
        boxes.clear();

        const std::string copy = SaveAs("G" + n + ".vx2");
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
        EXPECT_EQ(Opened(copy), rescued);
        EXPECT_EQ(StoredLayerThickness(copy, roof), "17,00");
        if (c.damage == Damage::CutShort) {
            EXPECT_EQ(StoredLayerThickness(copy, first), "14,00");
        }
        EXPECT_EQ(ListRows(), rescued);
        EXPECT_EQ(Tree().NodeText(Window().CurrentPosition, 0).toStdString(), roof);
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().icon, MsgIcon::Warning);
        const std::string said = boxes.back().text;
        EXPECT_NE(said.find("Nicht gerettet werden konnten: " + lost + "."), std::string::npos) << said;
        EXPECT_NE(said.find(reason), std::string::npos) << said;
        EXPECT_EQ(said.find(copy), std::string::npos) << said;

        // The project goes on in the new file.
        boxes.clear();
        SetThickness("18");
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(StoredLayerThickness(copy, roof), "18,00");
        EXPECT_EQ(BoxTexts(), "");
    }
}

// The project file emptied or cut short while it was open: Save refused the changed position with
// "Die Position konnte nicht gespeichert werden; die Datei bleibt, wie sie war" and, unlike a missing
// file, did not say that Save as takes the project into a new file. It says so now, naming the
// file and where it stops reading, leaves the file as it is, and Save as rescues the positions that
// still read whole with the one on screen.
TEST_F(KeptProjectFileTest, SaveOfAFileEmptiedOrCutWhileOpenOffersSaveAs)
{
    enum class Damage { Emptied, CutInAPosition, CutInTheEndTag, ZeroedEnd };
    const struct
    {
        const char* name;
        Damage damage;
    } cases[] = {{"emptied", Damage::Emptied},
                 {"cut in a position", Damage::CutInAPosition},
                 {"cut in the root's end tag", Damage::CutInTheEndTag},
                 {"end zeroed", Damage::ZeroedEnd}};
    const std::string offer = "Mit \"Speichern unter\" wird das Projekt in eine neue Datei gespeichert";
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string n = std::to_string(++number);
        const std::string path = scratch + "E" + n + ".vx2";
        const Strings names = NewProjectOfThree(path, n);
        ASSERT_EQ(names.size(), 3u);
        const std::string& first = names[0];
        const std::string& gable = names[1];
        const std::string& roof = names[2];
        const std::string text = ReadFile(path);
        const auto stored = StoredPositions(path);
        std::string damaged;
        Strings rescued{roof + "/1"};
        switch (c.damage) {
        case Damage::Emptied:
            break;
        case Damage::CutInAPosition:
            damaged = text.substr(0, text.find(stored[1].second) + stored[1].second.size() / 2);
            rescued = {first + "/1", roof + "/1"};
            break;
        case Damage::CutInTheEndTag:
            damaged = text.substr(0, text.rfind("</") + 5);
            rescued = {first + "/1", gable + "/1", roof + "/1"};
            break;
        case Damage::ZeroedEnd:
            damaged = text;
            std::fill(damaged.begin() + std::ptrdiff_t(text.find(stored[2].second)), damaged.end(), '\0');
            rescued = {first + "/1", gable + "/1", roof + "/1"};
            break;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << damaged;
        SetThickness("17");
        boxes.clear();

        ev::Click(*Window().SpBtn_Save);
        ASSERT_EQ(boxes.size(), 1u) << BoxTexts();
        EXPECT_NE(boxes[0].text.find(offer), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(path + ": "), std::string::npos) << boxes[0].text;
        EXPECT_EQ(ReadFile(path), damaged);

        boxes.clear();
        const std::string copy = SaveAs("F" + n + ".vx2");
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), copy);
        EXPECT_EQ(Opened(copy), rescued);
        EXPECT_EQ(StoredLayerThickness(copy, roof), "17,00");
        EXPECT_EQ(ListRows(), rescued);
        EXPECT_EQ(ReadFile(path), damaged);
    }
}

// Removing a position that is the last one the file holds (another program took the others out)
// wrote an empty root, and the file no longer opened: it is refused as the list's only one is.
TEST_F(KeptProjectFileTest, RemovingTheLastPositionTheFileHoldsIsRefused)
{
    const std::string path = SaveAs("H.vx2");
    Add(QStringLiteral("Giebel"));
    ev::Click(*Window().SpBtn_Save);
    const auto stored = StoredPositions(path);
    ASSERT_EQ(Names(stored), (Strings{"Position1", "Giebel"}));
    // Another program writes the file anew with the second position only; the next write says so.
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n  <!-- Notiz -->\n  "
            << stored[1].second << "\n</KorvestaXmlFile>\n";
    }
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(boxes.size(), 1u) << BoxTexts();
    boxes.clear();
    Remove(2);

    EXPECT_EQ(Opened(path), Strings{"Giebel/1"});
    EXPECT_NE(ReadFile(path).find("<!-- Notiz -->"), std::string::npos);
    EXPECT_NE(BoxTexts().find("Das Entfernen der Position \"Giebel\" konnte nicht gespeichert werden"),
              std::string::npos)
        << BoxTexts();
    EXPECT_NE(BoxTexts().find("eine Projektdatei ohne Position lässt sich nicht öffnen"), std::string::npos)
        << BoxTexts();
}

// Every command of the position list, on saved projects of one, two and three positions and on the
// untitled project's working copy: the file opens afterwards and holds every position of the list
// under its name.
enum class ListCommand { Add, RenameFirst, RenameLast, RemoveFirst, Sort, Save, Switch };

struct ListCase
{
    bool saved;
    int positions;
    ListCommand command;
};

class ListCommandTest : public KeptProjectFileTest, public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(ListCommandTest, TheFileOpensAndHoldsEveryPositionOfTheList)
{
    const ListCase& c = GetParam();
    if (c.saved)
        SaveAs("L.vx2");
    const char* const added[] = {"Giebel", "Attika"};
    for (int i = 1; i < c.positions; ++i) {
        Add(QString::fromLatin1(added[i - 1]));
        SetThickness(i == 1 ? "15" : "16");
    }
    ExpectFileHoldsTheList(ProjectFileInUse(Window()));
    const int last = Tree().StrGrid->RowCount() - 1;
    boxes.clear();

    switch (c.command) {
    case ListCommand::Add: {
        // Adding saves the project first: the untitled one asks for its file once.
        ScopedFileDialogAnswerer dialogs({scratch + "A.vx2"});
        Add(QStringLiteral("Neu"));
        EXPECT_EQ(dialogs.Count(), c.saved ? 0 : 1);
        EXPECT_EQ(ListRows().back(), "Neu/1");
        break;
    }
    case ListCommand::RenameFirst:
        Rename(1, QStringLiteral("Wand"));
        EXPECT_EQ(ListRows().front(), "Wand/1");
        break;
    case ListCommand::RenameLast:
        Rename(last, QStringLiteral("Wand"));
        EXPECT_EQ(ListRows().back(), "Wand/1");
        break;
    case ListCommand::RemoveFirst:
        Remove(1);
        EXPECT_EQ(int(ListRows().size()), std::max(1, c.positions - 1));
        break;
    case ListCommand::Sort:
        ClickHeader(0);
        break;
    case ListCommand::Save: {
        ScopedFileDialogAnswerer dialogs({scratch + "S.vx2"});
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), c.saved ? scratch + "L.vx2" : scratch + "S.vx2");
        break;
    }
    case ListCommand::Switch:
        ClickNode(1, 0);
        EXPECT_EQ(Window().CurrentPosition, 1);
        break;
    }
    ExpectFileHoldsTheList(ProjectFileInUse(Window()));
    EXPECT_EQ(BoxTexts(), "");
}

std::vector<ListCase> AllListCases()
{
    std::vector<ListCase> cases;
    // A second position is added through Save, so the untitled project's working copy holds one.
    for (const int positions : {0, 1, 2, 3})
        for (const ListCommand command : {ListCommand::Add, ListCommand::RenameFirst, ListCommand::RenameLast,
                                          ListCommand::RemoveFirst, ListCommand::Sort, ListCommand::Save,
                                          ListCommand::Switch})
            cases.push_back({positions > 0, std::max(1, positions), command});
    return cases;
}

std::string ListCaseName(const ::testing::TestParamInfo<ListCase>& info)
{
    const char* const commands[] = {"Add", "RenameFirst", "RenameLast", "RemoveFirst", "Sort", "Save", "Switch"};
    return std::string(info.param.saved ? "Saved" : "Untitled") + std::to_string(info.param.positions) + "_" +
           commands[int(info.param.command)];
}

INSTANTIATE_TEST_SUITE_P(Projects, ListCommandTest, ::testing::ValuesIn(AllListCases()), ListCaseName);
}  // namespace
