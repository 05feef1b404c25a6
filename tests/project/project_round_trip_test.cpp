#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/xml_document.h"
#include "project/position_writer.h"
#include "project/project_document.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"
#include "platform/widget_events.h"
#include "project_forms_fixture.h"
#include "support/scratch_folder.h"

namespace {

class ProjectRoundTripTest : public ProjectFormsTest
{
protected:
    // Gives every stored control of every form a state of its own for the position: numbers are
    // typed with the locale's separator, texts as they are.
    static void FillForms(int position)
    {
        const QString sep(QChar::fromLatin1(DecimalSeparator()));
        Form00_Haupt->Bede = 2.5f + float(position);
        Form00_Haupt->WZon = position;
        Form00_Haupt->RectOpeningCount = position;
        Form00_Haupt->ReinforcementCount = 4 - position;
        int n = 0;
        for (QWidget* form : RegisteredForms()) {
            const QString formClass = FormClassName(form);
            for (ControlProperties* control : FormComponents(form)) {
                ++n;
                const bool on = (n + position) % 2 == 0;
                QObject* object = dynamic_cast<QObject*>(control);
                const QString kind = control->ClassName();
                if (kind == QLatin1String("TEdit")) {
                    auto* edit = static_cast<TEdit*>(object);
                    edit->setEnabled(true);
                    edit->clear();
                    if (HoldsNumberText(formClass, control->Name(), kind))
                        widget_events::TypeTo(*edit, QStringLiteral("%1%2%3").arg(n).arg(sep).arg(position));
                    else
                        widget_events::TypeTo(*edit, QStringLiteral("Text%1x%2").arg(n).arg(position));
                    edit->setEnabled(!on);
                } else if (kind == QLatin1String("TComboBox")) {
                    auto* combo = static_cast<TComboBox*>(object);
                    if (combo->Items.Count() < 3)
                        for (const char* entry : {"eins", "zwei", "drei"})
                            combo->Items.Add(QString::fromLatin1(entry));
                    combo->SetItemIndex(position - 1);
                } else if (kind == QLatin1String("TMenuItem")) {
                    static_cast<TMenuItem*>(object)->SetChecked(on);
                } else if (kind == QLatin1String("TCheckBox")) {
                    static_cast<TCheckBox*>(object)->setChecked(on);
                } else if (kind == QLatin1String("TRadioButton")) {
                    static_cast<TRadioButton*>(object)->setChecked(on);
                } else if (kind == QLatin1String("TSpeedButton")) {
                    auto* button = static_cast<TSpeedButton*>(object);
                    button->setVisible(!on);
                } else if (kind == QLatin1String("TMemo")) {
                    static_cast<TMemo*>(object)->SetText(QStringLiteral("Zeile %1\nPosition %2").arg(n).arg(position));
                } else if (kind == QLatin1String("TStringGrid") && control->Name() != QLatin1String("StrGrid")) {
                    auto* grid = static_cast<TStringGrid*>(object);
                    if (grid->ColCount() < 3)
                        grid->SetColCount(3);
                    grid->SetRowCount(11 + position);
                    for (int c = 1; c < grid->ColCount(); ++c)
                        for (int r = 1; r < grid->RowCount(); ++r)
                            grid->SetCell(c, r, QStringLiteral("%1%2%3").arg(c * 10 + r).arg(sep).arg(position));
                }
            }
        }
    }

    // Three positions written one after the other, as the user fills and leaves them.
    std::string WriteThreePositions(const std::string& path)
    {
        for (int position = 1; position <= 3; ++position) {
            FillForms(position);
            const std::string name = "Position" + std::to_string(position);
            std::string error;
            EXPECT_TRUE(WritePositionToFile(*Form00_Haupt, path, path + "_error.log",
                                            {position, name, std::to_string(position)}, &error))
                << error;
        }
        return ReadFile(path);
    }

    std::string NewProject(const char* name)
    {
        const std::string path = FolderText() + name;
        EXPECT_TRUE(CreateEmptyProjectFile(path, nullptr));
        for (int position = 1; position <= 3; ++position)
            EXPECT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path,
                                            {"Position" + std::to_string(position), "1"}, nullptr));
        return path;
    }
};

TEST_F(ProjectRoundTripTest, ThreePositionsWrittenReadBackAndWrittenAgainGiveTheSameFileUnderEitherLocale)
{
    std::string files[2];
    const char separators[] = {',', '.'};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(separators[i]);
        SetDecimalSeparator(separators[i]);
        const std::string path = NewProject(i == 0 ? "Komma.vx2" : "Punkt.vx2");
        const std::string written = WriteThreePositions(path);

        // Read back: the file parses as a project of three positions and writes out unchanged.
        std::vector<PositionEntry> positions;
        std::string error;
        ASSERT_TRUE(ReadPositionEntries(path, positions, &error)) << error;
        ASSERT_EQ(positions.size(), 3u);
        EXPECT_EQ(positions[2].name, "Position3");
        EXPECT_EQ(positions[2].pieces, "3");
        XmlDocument document;
        ASSERT_TRUE(document.Load(path));
        EXPECT_EQ(document.Text(), written);

        // Written again with the same states: not a byte changes.
        EXPECT_EQ(WriteThreePositions(path), written);
        files[i] = written;
    }
    // The file does not depend on the locale it was written under.
    EXPECT_EQ(files[0], files[1]);
    EXPECT_NE(files[0].find("Cells112"), std::string::npos);
    EXPECT_NE(files[0].find("Bede=5,5"), std::string::npos);
}

// Repeated names of a file become names of their own, within what a name may be, and each change
// is told; the first position keeps its name.
TEST(PositionEntries, RepeatedNamesAreMadeUniqueAndTold)
{
    const std::string longest(64, 'W');
    struct Case
    {
        std::vector<std::string> stored;
        std::vector<std::string> now;
        std::vector<std::string> told;  // "number: stored > now"
    };
    const Case cases[] = {
        {{"A", "B"}, {"A", "B"}, {}},
        {{"A", "A", "A"}, {"A", "Ab", "Ac"}, {"2: A > Ab", "3: A > Ac"}},
        {{"A", "A", "Ab"}, {"A", "Ac", "Ab"}, {"2: A > Ac"}},
        {{longest, longest}, {longest, longest.substr(0, 63) + "b"}, {"2: " + longest + " > " + longest.substr(0, 63) + "b"}},
    };
    for (const Case& c : cases) {
        std::string text = "<KorvestaXmlFile>";
        for (const std::string& name : c.stored)
            text += "<" + name + " Name=\"" + name + "\" PosStk=\"1\"/>";
        text += "</KorvestaXmlFile>";
        std::vector<PositionEntry> positions;
        std::vector<PositionRename> renamed;
        std::string error;
        ASSERT_TRUE(ParsePositionEntries(text, "p.vx2", positions, &error, nullptr, &renamed)) << error;
        std::vector<std::string> now, told;
        for (const PositionEntry& position : positions) {
            now.push_back(position.name);
            EXPECT_TRUE(IsValidPositionName(position.name)) << position.name;
        }
        for (const PositionRename& rename : renamed)
            told.push_back(std::to_string(rename.number) + ": " + rename.stored + " > " + rename.now);
        EXPECT_EQ(now, c.now);
        EXPECT_EQ(told, c.told);
    }
}

}  // namespace

namespace {
// The positions are cut out of the text before the parser sees them; where the cut and the parser
// would read a text differently (found by fuzzing), the parser's reading counts, and a text that
// goes on after the root is refused by name.
TEST(ProjectFileScanTest, TheParsersReadingCountsAndContentAfterTheRootIsRefused)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* refusal;  // a part of the message; empty when the file is read
        size_t positions;
    };
    const Case cases[] = {
        {"plain", "<?xml version=\"1.0\"?>\n<KorvestaXmlFile>\n\t<A Name=\"A\" PosStk=\"1\"/>\n\t<B Name=\"B\" PosStk=\"2\"/>\n</KorvestaXmlFile>\n",
         "", 2},
        {"declaration the parser ends early",
         "<?xml versing=\"utf-8\" X=\"1\"/><D/>?><KorvestaXmlFile><A Name=\"A\" PosStk=\"1\"/></KorvestaXmlFile>",
         "keine Projektdatei", 0},
        {"a second root", "<KorvestaXmlFile><A Name=\"A\" PosStk=\"1\"/></KorvestaXmlFile>x<KorvestaXmlFile/>",
         "Nach dem Ende des Projekts folgt ab Zeile 1, Spalte 60 weiterer Inhalt", 0},
        {"a broken position", "<KorvestaXmlFile><A Name=\"A\" PosStk=\"1\"><B></A></KorvestaXmlFile>", "Zeile 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PositionEntry> positions;
        std::string error;
        const bool read = ParsePositionEntries(c.text, "Haus.vx2", positions, &error);
        EXPECT_EQ(read, std::string(c.refusal).empty()) << error;
        EXPECT_EQ(positions.size(), c.positions);
        if (!read) {
            EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
        }
    }
}
}  // namespace

namespace {
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Adding, renaming, removing and sorting positions parsed and printed the whole project file, a
// gigabyte of memory for a project of 2 000 positions: they now put the position elements into
// their new order as the file holds them, and the rest of the file stays as it stands.
TEST(PositionListChangeTest, ChangesOfTheListLeaveTheFileAroundThePositionsAsItStands)
{
    struct Case
    {
        const char* name;
        std::function<bool(const std::string&, std::string*)> change;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"add a copy",
         [](const std::string& p, std::string* e) {
             return AppendPositionCopy(ProjectFile::Instance().Document(), p, 1, "D", e);
         },
         {"A", "B", "C", "D"}},
        {"rename",
         [](const std::string& p, std::string* e) {
             return RenamePositionInPlace(ProjectFile::Instance().Document(), p, 0, "E", "1", e);
         },
         {"E", "B", "C"}},
        {"remove",
         [](const std::string& p, std::string* e) {
             return RemovePositionAt(ProjectFile::Instance().Document(), p, 1, e);
         },
         {"A", "C"}},
        {"sort",
         [](const std::string& p, std::string* e) {
             return ReorderPositionElements(ProjectFile::Instance().Document(), p, {2, 0, 1}, e);
         },
         {"C", "A", "B"}},
        {"add an empty one",
         [](const std::string& p, std::string* e) {
             return AppendPositionEntry(ProjectFile::Instance().Document(), p, {"F", "7"}, e);
         },
         {"A", "B", "C", "F"}},
    };
    const std::string folder = ScratchFolder("rdtq-list-change");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "Haus.vx2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        document.CreateNew(ProjectRootName);
        for (const char* name : {"A", "B", "C"}) {
            XmlElement position = document.Root().AppendChild(name);
            position.SetAttribute("Name", name);
            position.SetAttribute("PosStk", "1");
            position.AppendChild("Offnung").AppendChild("Qudrat").SetAttribute("Count", name);
        }
        const std::string written = document.Text();
        const std::string note = "<!-- Bauherr: Meier -->\n";
        const size_t root = written.find("<KorvestaXmlFile>");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << written.substr(0, root) + note + written.substr(root) + note;

        std::string error;
        ASSERT_TRUE(c.change(path, &error)) << error;
        const std::string changed = FileText(path);
        // The notes before and after the root stay; the rest is the file as the XML layer writes it.
        ASSERT_EQ(changed.substr(root, note.size()), note);
        ASSERT_GE(changed.size(), note.size());
        ASSERT_EQ(changed.substr(changed.size() - note.size()), note);
        std::string bare = changed;
        bare.erase(bare.size() - note.size());
        bare.erase(root, note.size());
        XmlDocument reread;
        ASSERT_TRUE(reread.Load(path)) << changed;
        EXPECT_EQ(reread.Text(), bare);
        std::vector<std::string> names;
        for (const XmlElement& position : reread.Root().Children())
            names.push_back(position.AttributeText("Name"));
        EXPECT_EQ(names, c.names);
    }
    std::filesystem::remove_all(folder);
}
}  // namespace

namespace {
// A write cuts the file by where its positions stood when it was read. Another program that
// changed the file in place after that moved every position behind its change: the write put its
// position between bytes that no longer belonged there and left a broken file. It is refused now,
// the other program's file stays, and the next write takes the file as it is.
TEST(PositionSaveTest, AFileChangedInPlaceSinceItWasReadIsNotCutByOldPlaces)
{
    const std::string folder = ScratchFolder("rdtq-changed-in-place");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "Haus.vx2";
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    for (const char* name : {"A", "B"}) {
        XmlElement position = document.Root().AppendChild(name);
        position.SetAttribute("Name", name);
        position.SetAttribute("PosStk", "1");
    }
    ASSERT_TRUE(document.Save(path));

    std::string error;
    XmlElement position = ProjectFile::Instance().Document().Position(path, 1, &error);
    ASSERT_TRUE(position) << error;
    position.SetAttribute("PosStk", "5");
    // Another program writes the file anew in place (same file), with a longer first position.
    document.Root().ChildAt(0).SetAttribute("PosStk", "1000");
    const std::string outside = document.Text();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << outside;

    EXPECT_FALSE(ProjectFile::Instance().Document().SavePosition(path, 1, &error));
    EXPECT_EQ(FileText(path), outside);

    position = ProjectFile::Instance().Document().Position(path, 1, &error);
    ASSERT_TRUE(position) << error;
    position.SetAttribute("PosStk", "5");
    ASSERT_TRUE(ProjectFile::Instance().Document().SavePosition(path, 1, &error)) << error;
    XmlDocument reread;
    ASSERT_TRUE(reread.Load(path)) << FileText(path);
    EXPECT_EQ(reread.Root().ChildAt(0).AttributeText("PosStk"), "1000");
    EXPECT_EQ(reread.Root().ChildAt(1).AttributeText("PosStk"), "5");
    ProjectFile::Instance().Document().Forget();
    std::filesystem::remove_all(folder);
}
}  // namespace

namespace {
// A position cut out of a file that its declaration says is Latin-1 was parsed alone, without the
// declaration, as UTF-8: every letter beyond ASCII came out as a byte that is no character. The
// file is read whole then, and written in UTF-8 with a declaration that says so.
TEST(PositionSaveTest, AFileInLatin1KeepsItsLettersThroughReadAndWrite)
{
    const std::string folder = ScratchFolder("rdtq-latin1");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "Haus.vx2";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<KorvestaXmlFile>\n"
           "\t<A Name=\"A\" PosStk=\"1\" Bauherr=\"M\xFCller\" />\n\t<B Name=\"B\" PosStk=\"1\" />\n</KorvestaXmlFile>\n";
    const std::string mueller = "M\xC3\xBCller";

    std::vector<PositionEntry> positions;
    std::string error;
    ASSERT_TRUE(ProjectFile::Instance().Document().ReadEntries(path, positions, &error)) << error;
    ASSERT_EQ(positions.size(), 2u);
    XmlElement position = ProjectFile::Instance().Document().Position(path, 0, &error);
    ASSERT_TRUE(position) << error;
    EXPECT_EQ(position.AttributeText("Bauherr"), mueller);
    position.SetAttribute("PosStk", "4");
    ASSERT_TRUE(ProjectFile::Instance().Document().SavePosition(path, 0, &error)) << error;

    ProjectFile::Instance().Document().Forget();
    position = ProjectFile::Instance().Document().Position(path, 0, &error);
    ASSERT_TRUE(position) << error;
    EXPECT_EQ(position.AttributeText("Bauherr"), mueller);
    EXPECT_EQ(position.AttributeText("PosStk"), "4");
    XmlDocument reread;
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.Root().ChildAt(0).AttributeText("Bauherr"), mueller);
    EXPECT_EQ(FileText(path).rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>", 0), 0u) << FileText(path);
    ProjectFile::Instance().Document().Forget();
    std::filesystem::remove_all(folder);
}
}  // namespace
