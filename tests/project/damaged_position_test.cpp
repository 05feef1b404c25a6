#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/memo.h"
#include "project/Form_01_Projektdaten.h"
#include "project/position_loader.h"
#include "project/position_writer.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_lifecycle.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"
#include "calc/refusal_listed.h"
#include "project_session_fixture.h"

// Positions of damaged files: whatever the file holds, the load ends at once, the position is not
// calculated, and the message list names every stored value or text the position does not use as
// written.

namespace {

std::string DataFile(const char* name)
{
    return std::string(RDTQ_TEST_DATA) + "/damaged_positions/" + name;
}

// The depth of the deepest element below `root` (the root is depth 1), walked without recursion.
int DeepestNesting(const XmlElement& root)
{
    int deepest = 0;
    std::vector<std::pair<XmlElement, int>> open = {{root, 1}};
    while (!open.empty()) {
        const auto [element, depth] = open.back();
        open.pop_back();
        deepest = std::max(deepest, depth);
        for (const XmlElement& child : element.Children())
            open.emplace_back(child, depth + 1);
    }
    return deepest;
}

class DamagedPositionTest : public ProjectSessionTest
{
protected:
    static std::string MessagesText()
    {
        std::string text;
        for (const std::string& line : Window().CalculationMessages)
            text += line + "\n";
        return text;
    }

    // A new project of one position "Pos1" whose only stored control is `control` of `kind` on
    // `form`: its "Atributte" element, for the test to fill.
    static XmlElement OneStoredControl(XmlDocument& document, const char* form, const char* kind, const char* control)
    {
        document.CreateNew("KorvestaXmlFile");
        XmlElement position = document.Root().AppendChild("Pos1");
        position.SetAttribute("Name", "Pos1");
        position.SetAttribute("PosStk", "1");
        return position.AppendChild(form).AppendChild(kind).AppendChild(control).AppendChild("Atributte");
    }

    // A project of three positions as the program writes them ("Position1", "Wand2", "Wand3").
    std::string ThreePositions(const std::string& name)
    {
        const std::string path = scratch + name;
        ScopedFileDialogAnswerer dialogs({path});
        widget_events::Click(*Window().SpBtn_SaveAs);
        EXPECT_TRUE(AppendPositionCopy(ProjectFile::Instance().Document(), path, 0, "Wand2", nullptr));
        EXPECT_TRUE(AppendPositionCopy(ProjectFile::Instance().Document(), path, 0, "Wand3", nullptr));
        ProjectFile::Instance().Document().ForgetFile();
        return path;
    }

    // The "Atributte" element of a control of the position at `index` (from 0), changed by `change`
    // and saved into the file as the program writes a position.
    static void ChangeStored(const std::string& path, int index, const char* form, const char* kind, const char* control,
                             const std::function<void(XmlElement&)>& change)
    {
        std::string error;
        XmlElement position = ProjectFile::Instance().Document().Position(path, index, &error);
        ASSERT_TRUE(position) << error;
        XmlElement attributes = position.FirstChild(form).FirstChild(kind).FirstChild(control).FirstChild("Atributte");
        ASSERT_TRUE(attributes);
        change(attributes);
        ASSERT_TRUE(ProjectFile::Instance().Document().SavePosition(path, index, &error)) << error;
        ProjectFile::Instance().Document().ForgetFile();
    }

    // A copy of the fixture in the scratch folder, since a loaded project may be written back.
    std::string Open(const std::string& source)
    {
        XmlDocument document;
        EXPECT_TRUE(document.Load(source));
        const std::string path = scratch + "Damaged.vx2";
        EXPECT_TRUE(document.Save(path));
        EXPECT_TRUE(OpenPositionList(Window(), path));
        return path;
    }
};

// The length edit's key filter and limit ran over the stored text ("1e3" became 13 cm), a text
// that is no number kept the default, counts outside their range became 0 openings, a wind list
// choice outside its list calculated without wind: each is named with the stored text.
TEST_F(DamagedPositionTest, ValueChangedOnLoadIsNamedWithItsStoredText)
{
    struct Case
    {
        const char* file;
        std::vector<std::string> named;  // fragments one line of the message list holds together
    };
    const Case cases[] = {
        {"length_12abc.vx2", {"Länge der Tragschicht", "\"12abc\""}},
        {"length_negative.vx2", {"Länge der Tragschicht", "\"-500,00\""}},
        {"length_too_long.vx2", {"Länge der Tragschicht", "\"2000,00\""}},
        {"length_nan.vx2", {"Länge der Tragschicht", "\"NaN\""}},
        {"openings_3.vx2", {"Anzahl der rechteckigen Öffnungen", "\"3\""}},
        {"openings_1000000000.vx2", {"Anzahl der rechteckigen Öffnungen", "\"1000000000\""}},
        {"wind_zone_minus_3.vx2", {"\"Windzone\" = -3"}},
        {"terrain_category_9.vx2", {"\"Geländekategorie\" = 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Open(DataFile(c.file));
        const std::vector<std::string>& lines = Window().CalculationMessages;
        const bool named = std::any_of(lines.begin(), lines.end(), [&c](const std::string& line) {
            return std::all_of(c.named.begin(), c.named.end(),
                               [&line](const std::string& part) { return line.find(part) != std::string::npos; });
        });
        EXPECT_TRUE(named) << MessagesText();
        EXPECT_EQ(Window().CalculationDone, 0);
    }
    // "1e3" is no number the length box reads as typed: the position keeps the stored value as the
    // file's number, 1000 cm, not the 13 cm the box's filter made of it.
    Open(DataFile("length_1e3.vx2"));
    EXPECT_FLOAT_EQ(Window().Lges, 1000.0f);
    EXPECT_EQ(Window().CalculationDone, 0);
}

// A panel 2.1E-41 cm long loaded without a word, and F3 printed "Länge l = 2.1E-41 cm" with
// every force 0: a length or height below what a box takes is named on loading and at Calculate,
// and the position is never calculated.
TEST_F(DamagedPositionTest, LengthBelowWhatABoxTakesIsRefusedOnLoadAndAtCalculate)
{
    struct Case
    {
        const char* edit;
        const char* field;
        const char* stored;
    };
    const Case cases[] = {
        {"Edit3", "Lges", "2,1E-41"},
        {"Edit3", "Lges", "0,0000000000000000000000000000000000000000209"},
        {"Edit1", "Holi", "0,001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.stored);
        XmlDocument document;
        XmlElement attributes = OneStoredControl(document, "TForm1", "TEdit", c.edit);
        attributes.SetAttribute("Variable", c.field);
        attributes.SetAttribute("Enabled", "True");
        attributes.SetAttribute("Visible", "True");
        attributes.SetAttribute("Text", c.stored);
        const std::string path = scratch + "Sliver.vx2";
        ASSERT_TRUE(document.Save(path));
        boxes.clear();
        ASSERT_TRUE(OpenPositionList(Window(), path));
        const auto named = [&c] { return RefusalListed(Window(), Window().CalculationMessages, c.field); };
        EXPECT_TRUE(named()) << MessagesText();

        ASSERT_TRUE(widget_events::ShowActive(Window()));
        widget_events::Click(*Window().SpBtn_Calc);
        EXPECT_EQ(Window().CalculationDone, 0);
        EXPECT_FALSE(Window().Print->isEnabled());
        EXPECT_TRUE(named()) << MessagesText();
        EXPECT_NE(MessagesText().find("Es wurde nicht gerechnet"), std::string::npos) << MessagesText();
    }
}

// A memo line of a million characters froze the window on load: every stored text is cut to what
// its control holds, and the cut is named.
TEST_F(DamagedPositionTest, LongTextsAreCutOnLoadAndNamed)
{
    struct Case
    {
        const char* form;
        const char* kind;
        const char* control;
        const char* attribute;
        std::function<QString()> shown;
    };
    const Case cases[] = {
        {"TForm02_Anker", "TMemo", "M_Oberteil_Li", "Line0", [] { return Form02_Anker->M_Oberteil_Li->Text(); }},
        {"TForm01_Projektdaten", "TMemo", "M_BuroFirma", "Line0", [] { return Form01_Projektdaten->M_BuroFirma->Text(); }},
        {"TForm01_Projektdaten", "TEdit", "E_Bauvorhaben", "Text",
         [] { return Form01_Projektdaten->E_Bauvorhaben->Text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        XmlDocument document;
        XmlElement attributes = OneStoredControl(document, c.form, c.kind, c.control);
        attributes.SetAttribute("LineCount", "1");
        attributes.SetAttribute(c.attribute, std::string(1000000, 'w'));
        const std::string path = scratch + "Long.vx2";
        ASSERT_TRUE(document.Save(path));
        ASSERT_TRUE(OpenPositionList(Window(), path));
        EXPECT_LE(c.shown().size(), 255);
        EXPECT_GT(c.shown().size(), 0);
        EXPECT_NE(MessagesText().find(std::string(c.control) + ", " + c.attribute + " hat 1000000 Zeichen"),
                  std::string::npos)
            << MessagesText();
    }
}

// A position name of a megabyte froze the refusal box for minutes: a message quotes a short part of
// it and says how long it is.
TEST_F(DamagedPositionTest, LongInvalidPositionNameIsQuotedShortInTheRefusal)
{
    const std::string name = "1" + std::string(1000000, 'x');
    const std::string path = scratch + "LongName.vx2";
    XmlDocument document;
    document.CreateNew("KorvestaXmlFile");
    XmlElement position = document.Root().AppendChild("Pos1");
    position.SetAttribute("Name", name);
    position.SetAttribute("PosStk", "1");
    ASSERT_TRUE(document.Save(path));
    boxes.clear();
    EXPECT_FALSE(OpenPositionList(Window(), path));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_LT(boxes[0].text.size(), 600u);
    EXPECT_NE(boxes[0].text.find("1xxxxxxxxx"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("1000001 Zeichen"), std::string::npos) << boxes[0].text;
}

// A position with 200 000 nested unknown elements (1,4 MB) made the open print the position with a
// tab per level, without end and eating all memory: nothing below the depth of a project file is
// kept or printed, the dropped elements are named, and the position's inputs load.
TEST_F(DamagedPositionTest, DeeplyNestedElementsAreDroppedAndNamedOnOpen)
{
    struct Case
    {
        const char* inside;   // the element whose end tag the nesting is put before
        const char* tag;      // the nested element
        const char* named;    // the outermost dropped element
    };
    const Case cases[] = {
        {"</Offnung>", "x", "Position1/Offnung/x/x/x/x"},
        {"</TEdit>", "TEdit", "Position1/TForm1/TEdit/TEdit/TEdit/TEdit"},
    };
    constexpr int kLevels = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        const std::string path = scratch + "Deep.vx2";
        ASSERT_TRUE(CreateEmptyProjectFile(path, nullptr));
        ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position1", "1"}, nullptr));
        Form01_Projektdaten->E_Bauvorhaben->SetText(QStringLiteral("Haus am See"));
        ASSERT_TRUE(WritePositionToFile(Window(), path, path + "_error.log", {1, "Position1", "1"}));
        std::string text = ReadFile(path);
        // The TEdit class element of the panel form, or the only "Offnung".
        const size_t after = std::string(c.inside) == "</TEdit>" ? text.find("<TForm1>") : 0;
        const size_t end = text.find(c.inside, after);
        ASSERT_NE(end, std::string::npos);
        std::string nesting;
        for (int i = 0; i < kLevels; ++i)
            nesting += std::string("<") + c.tag + ">";
        for (int i = 0; i < kLevels; ++i)
            nesting += std::string("</") + c.tag + ">";
        text.insert(end, nesting);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        Form01_Projektdaten->E_Bauvorhaben->SetText(QString());

        boxes.clear();
        ASSERT_TRUE(OpenPositionList(Window(), path));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
        EXPECT_NE(boxes[0].text.find(c.named), std::string::npos) << boxes[0].text;
        EXPECT_EQ(Form01_Projektdaten->E_Bauvorhaben->Text(), QStringLiteral("Haus am See"));

        // Changed and saved, the position keeps its inputs and the file no nesting below its own.
        Form01_Projektdaten->E_Bauvorhaben->SetText(QStringLiteral("Haus am Berg"));
        ASSERT_TRUE(WriteCurrentPosition(Window()));
        XmlDocument saved;
        ASSERT_TRUE(saved.Load(path));
        EXPECT_LE(DeepestNesting(saved.Root()), ProjectFileDepth);
        EXPECT_EQ(saved.Root()
                      .ChildAt(0)
                      .FirstChild("TForm01_Projektdaten")
                      .FirstChild("TEdit")
                      .FirstChild("E_Bauvorhaben")
                      .FirstChild("Atributte")
                      .AttributeText("Text"),
                  "Haus am Berg");
    }
}

// In a file with a document type declaration the whole file was parsed and written anew: a save of
// the position on screen rewrote the others ("&d;" became "&amp;d;") and dropped the declaration.
// The declaration and the positions not on screen stay byte for byte.
TEST_F(DamagedPositionTest, AFileWithADocumentTypeKeepsThePositionsNotOnScreen)
{
    std::string text = ReadFile(ThreePositions("Typ.vx2"));
    for (const char* tag : {"<Wand2 Name=\"Wand2\" PosStk=\"1\"", "<Wand3 Name=\"Wand3\" PosStk=\"1\""}) {
        const size_t at = text.find(tag);
        ASSERT_NE(at, std::string::npos) << tag;
        text.insert(at + std::string(tag).size(), " Bemerkung=\"&d;\"");
    }
    const std::string declaration = "<!DOCTYPE KorvestaXmlFile [\n<!ENTITY d \"Halle ]> Nord\">\n]>\n";
    text.insert(text.find("<KorvestaXmlFile"), declaration);
    const std::string path = scratch + "Typ2.vx2";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    const auto before = StoredPositions(path);
    ASSERT_EQ(before.size(), 3u);
    {
        ScopedFileDialogAnswerer dialogs({path});
        widget_events::Click(*Window().SpBtn_PrjOpen);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);

    Commit(Form1->Edit(3), QStringLiteral("640"));
    widget_events::Click(*Window().SpBtn_Save);
    const std::string saved = ReadFile(path);
    const size_t third = text.find(before[2].second);
    EXPECT_EQ(saved.substr(0, third), text.substr(0, third)) << "the declaration or a position not on screen changed";
    const auto after = StoredPositions(path);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(after[2].second.find("Bemerkung=\"&amp;d;\""), std::string::npos);
}

// Damaged values of the position on screen went into the next save without a word: the wind
// suction stored as -1e308 became -0,70, a memo whose "LineCount" was -inf lost its lines, a grid's
// "ColCount" 65536 became 6. Opened, each is named in the message list with the value the position
// takes (a memo keeps the lines it stores); changed and saved, the file holds what was named, and
// the positions not on screen stay byte for byte.
TEST_F(DamagedPositionTest, DamagedValuesOfThePositionOnScreenAreNamedAndSavedAsUsed)
{
    struct Case
    {
        const char* name;
        const char* form;
        const char* kind;
        const char* control;
        std::vector<std::pair<const char*, const char*>> stored;
        const char* named;                                       // a line of the message list
        std::vector<std::pair<const char*, const char*>> saved;  // the attributes afterwards
    };
    const Case cases[] = {
        {"derived value out of range", "TForm02_Anker", "TEdit", "E_Windsog", {{"Text", "-1e308"}},
         "Beim Laden geändert: Windsog ist als \"-1e308\" gespeichert; verwendet: -0,70.", {{"Text", "-0,70"}}},
        {"line count that is no count", "TForm02_Anker", "TMemo", "M_Oberteil_Li",
         {{"LineCount", "-inf"}, {"Line0", "Anker 1"}, {"Line1", "Anker 2"}},
         "Beim Laden geändert: TForm02_Anker.M_Oberteil_Li, LineCount ist als \"-inf\" gespeichert; verwendet: 2.",
         {{"LineCount", "2"}, {"Line0", "Anker 1"}, {"Line1", "Anker 2"}}},
        {"more lines counted than stored", "TForm02_Anker", "TMemo", "M_Oberteil_Li",
         {{"LineCount", "5"}, {"Line0", "Anker 1"}},
         "Beim Laden geändert: TForm02_Anker.M_Oberteil_Li, LineCount ist als \"5\" gespeichert; verwendet: 1.",
         {{"LineCount", "1"}, {"Line0", "Anker 1"}}},
        {"column count", "TForm02_Anker", "TStringGrid", "Grid1_ZusLastVerstiftung", {{"ColCount", "65536"}},
         "Beim Laden geändert: TForm02_Anker.Grid1_ZusLastVerstiftung, ColCount ist als \"65536\" gespeichert; "
         "verwendet: 6.",
         {{"ColCount", "6"}}},
        {"row count", "TForm02_Anker", "TStringGrid", "Grid2_ZusLastHor", {{"RowCount", "1e9"}},
         "Beim Laden geändert: TForm02_Anker.Grid2_ZusLastHor, RowCount ist als \"1e9\" gespeichert; verwendet: 2.",
         {{"RowCount", "2"}}},
        {"index of a list", "TForm02_Anker", "TComboBox", "CB_GKategorie", {{"Index", "2147483648"}},
         "Beim Laden geändert: TForm02_Anker.CB_GKategorie, Index ist als \"2147483648\" gespeichert; verwendet: -1.",
         {}},
        {"flag", "TForm1", "TEdit", "Edit4", {{"Enabled", "Trte"}},
         "Beim Laden geändert: TForm1.Edit4, Enabled ist als \"Trte\" gespeichert; verwendet: False.", {}},
    };
    const std::string project = ReadFile(ThreePositions("Werte.vx2"));
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch + "Wert" + std::to_string(++number) + ".vx2";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << project;
        ChangeStored(path, 2, c.form, c.kind, c.control, [&c](XmlElement& attributes) {
            for (const auto& [name, value] : c.stored)
                attributes.SetAttribute(name, value);
        });
        const auto before = StoredPositions(path);
        {
            ScopedFileDialogAnswerer dialogs({path});
            widget_events::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        const std::vector<std::string>& lines = Window().CalculationMessages;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.named), lines.end()) << MessagesText();

        Commit(Form1->Edit(3), QStringLiteral("640"));
        widget_events::Click(*Window().SpBtn_Save);
        const auto after = StoredPositions(path);
        ASSERT_EQ(after.size(), 3u);
        EXPECT_TRUE(after[0] == before[0] && after[1] == before[1]) << "a position not on screen changed";
        XmlDocument position;
        ASSERT_TRUE(position.Parse(after[2].second, path));
        const XmlElement saved =
            position.Root().FirstChild(c.form).FirstChild(c.kind).FirstChild(c.control).FirstChild("Atributte");
        for (const auto& [name, value] : c.saved)
            EXPECT_EQ(saved.AttributeText(name), value) << name;
    }
}

}  // namespace
