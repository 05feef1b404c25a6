/*
 * Fills the application's forms through widgets and the members of Form00_Haupt, writes positions
 * with WritePositionToFile, and compares the resulting project file and error log with exact
 * expected content. The fixture creates a project file that already holds one position entry; a
 * test sets form state, calls Write for a row, then reads the file from disk through a separate
 * XmlDocument or as raw bytes. The forms are shared state, so a write stores what they hold at
 * that moment. A row must already exist in the file before it can be written, which is why tests
 * with a second position append its entry first.
 */
#include "project/position_writer.h"

#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <filesystem>

#include "model/mounting_parts.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "platform/widget_events.h"
#include "project_forms_fixture.h"

namespace {

class PositionWriterTest : public ProjectFormsTest
{
protected:
    // The base class sets up first because the steps below use its folder and the forms. A failed
    // ASSERT here makes GoogleTest skip the test body, so a test doesn't run on a half-made
    // project file.
    void SetUp() override
    {
        ProjectFormsTest::SetUp();
        path = FolderText() + "Haus.vx2";
        logPath = path + "_error.log";
        ASSERT_TRUE(CreateEmptyProjectFile(path, nullptr));
        // Gives row 1 something to be written into: the entry has only a name and a number of
        // pieces, and the first Write fills in the rest.
        ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position1", "1"}, nullptr));
    }

    // Rows count from 1. The result and the message are kept apart so that a test can write
    // ASSERT_TRUE(Write(1)) << lastError: GoogleTest evaluates the condition first, so the
    // streamed text belongs to that same call. The local string starts empty, so the message of an
    // earlier failure isn't carried over.
    bool Write(int row, const std::string& name = "Position1", const std::string& pieces = "1")
    {
        std::string error;
        const bool written = WritePositionToFile(*Form00_Haupt, path, logPath, {row, name, pieces}, &error);
        lastError = error;
        return written;
    }

    // The "Atributte" element of a control of a written position.
    XmlElement Attributes(XmlDocument& document, int row, const char* formClass, const char* className,
                          const char* control)
    {
        // The file is loaded again on every call, so the caller sees what is on disk now. This has
        // to be EXPECT_TRUE, because ASSERT_TRUE returns without a value and can't be used in a
        // function that returns an element. The caller provides the document, which therefore
        // outlives the returned element.
        EXPECT_TRUE(document.Load(path));
        // Row 1 is child 0 of the root. Below the position the path runs form class, control
        // class, control name, for example TForm1, TEdit, Edit45.
        return document.Root().ChildAt(row - 1).FirstChild(formClass).FirstChild(className).FirstChild(control).FirstChild(
            "Atributte");
    }

    std::string path;
    // Write reads this member at the time of the call, so a test can point the log elsewhere
    // between two writes.
    std::string logPath;
    std::string lastError;
};

// SetUp stored one piece and this write passes three, so PosStk="3" shows that the write replaces
// the number in the existing entry.
TEST_F(PositionWriterTest, ANewPositionGetsAllItsChildrenInFileOrder)
{
    ASSERT_TRUE(Write(1, "Position1", "3")) << lastError;
    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement position = document.Root().ChildAt(0);
    EXPECT_EQ(position.Name(), "Position1");
    EXPECT_EQ(position.Attributes(), (std::vector<std::pair<std::string, std::string>>{{"Name", "Position1"}, {"PosStk", "3"}}));

    const std::vector<XmlElement> children = position.Children();
    // The order counts as well as the names: two elements for openings and mounting parts come
    // first, then the elements of the forms.
    const char* const expected[] = {"Offnung", "Einbau_Montageteile", "TForm00_Haupt", "TForm01_Projektverwaltung",
                                    "TForm02_Anker", "TFormHint", "TFormProgressBar", "TFormUber", "TForm01_Projektdaten",
                                    "TForm01_PositionBearbeiten", "TForm01_PositionHinzufugen",
                                    "TForm01_PositionEntfernen", "TFormUpdate", "TForm_VideoLaden", "TForm03_Ergebnis",
                                    "TForm_FR", "TForm4", "TDreiD_Import", "TForm1", "TForm18", "TForm17", "TForm2",
                                    "TForm13", "TForm3", "TForm5", "TZELOption", "TForm_Einbau_Montageteile"};
    // Must stop the test on a mismatch, as the loop below uses the index of one list to read the
    // other.
    ASSERT_EQ(children.size(), std::size(expected));
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i].Name(), expected[i]);

    const std::vector<XmlElement> counts = children[0].Children();
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[0].Name(), "Qudrat");
    EXPECT_EQ(counts[1].Name(), "Kreis");
    EXPECT_EQ(counts[2].Name(), "Poly");
    EXPECT_EQ(counts[3].Name(), "Verst");
    EXPECT_EQ(counts[0].AttributeText("Count"), "0");

    const std::vector<XmlElement> parts = children[1].Children();
    ASSERT_EQ(parts.size(), size_t(kMountingPartCount));
    EXPECT_EQ(parts.front().Name(), "ObteilLi");
    EXPECT_EQ(parts.back().Name(), "ZALascheReUn");
    // A part that was never filled still gets its three attributes: empty texts for the first two
    // and a zero for the third.
    EXPECT_EQ(parts.back().Attributes(),
              (std::vector<std::pair<std::string, std::string>>{{"EBT1", ""}, {"EBT2", ""}, {"EBT3", "0"}}));

    // Forms without a stored control are empty elements; the others hold their class elements.
    EXPECT_EQ(position.FirstChild("TFormHint").ChildCount(), 0);
    EXPECT_EQ(position.FirstChild("TForm01_Projektverwaltung").FirstChild("TStringGrid").FirstChild("StrGrid").Name(),
              "StrGrid");
}

// Writes once with known form state, then checks single attributes from a table. Variable holds
// either the name of a bound value, such as AX[5], or the control's own name where the table
// expects none, as for Edit27.
TEST_F(PositionWriterTest, ControlsCarryTheirTagsAndState)
{
    // 3.5 and 0.25 are exact in binary floating point, so the expected texts 3,5 and 0,25 don't
    // depend on rounding.
    Form00_Haupt->Bede = 3.5f;
    Form00_Haupt->ReibKoef = 0.25f;
    Form00_Haupt->WZon = 3;
    Form00_Haupt->ObTeilTyp1 = 2;
    // One control is disabled and another hidden, so that the two states can be told apart: the
    // hidden Edit86 must still be stored as enabled.
    Find<TEdit>("TForm1", "Edit45")->setEnabled(false);
    Find<TEdit>("TForm1", "Edit86")->hide();
    ASSERT_TRUE(Write(1)) << lastError;

    struct Case
    {
        const char* form;
        const char* className;
        const char* control;
        const char* attribute;
        const char* value;
    };
    const Case cases[] = {
        {"TForm1", "TEdit", "Edit45", "Variable", "AX[5]"},
        {"TForm1", "TEdit", "Edit45", "Enabled", "False"},
        {"TForm1", "TEdit", "Edit86", "Variable", "ARY[6]"},
        {"TForm1", "TEdit", "Edit86", "Visible", "False"},
        {"TForm1", "TEdit", "Edit86", "Enabled", "True"},
        {"TForm1", "TEdit", "Edit135", "Variable", "VerH[4]"},
        {"TForm1", "TEdit", "Edit27", "Variable", "Edit27"},
        {"TForm13", "TEdit", "Edit1", "Variable", "AY[AusInd]"},
        {"TForm3", "TEdit", "Edit3", "Variable", "VerH[VerInd]"},
        {"TForm02_Anker", "TEdit", "E_HulsHuLiZ", "Variable", "DornZ[1]"},
        {"TForm02_Anker", "TComboBox", "CB_Betondeckung", "Variable", "Bede=3,5"},
        {"TForm02_Anker", "TComboBox", "CB_Reibung", "Variable2", "ReibKoef=0,25"},
        {"TForm02_Anker", "TComboBox", "CB_Windzone", "Variable", "WZon=3"},
        {"TForm02_Anker", "TComboBox", "CB_OberteilTypRe", "Variable", "ObTeilTyp2=2"},
        {"TForm5", "TComboBox", "CB_VerankTypMitteOb", "Index", "-1"},
        {"TForm00_Haupt", "TSpeedButton", "SpBtn_Save", "Down", "False"},
        {"TForm01_Projektdaten", "TMemo", "M_BuroFirma", "LineCount", "0"},
        {"TForm01_Projektverwaltung", "TStringGrid", "StrGrid", "ColCount", "2"},
    };
    XmlDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " " + c.attribute);
        const XmlElement attributes = Attributes(document, 1, c.form, c.className, c.control);
        // Stops at a wrong path, so that a missing element is reported as missing and not as a
        // wrong attribute value.
        ASSERT_FALSE(attributes.IsNull());
        EXPECT_EQ(attributes.AttributeText(c.attribute), c.value);
    }
    // The attributes of each class, in their order.
    EXPECT_EQ(Attributes(document, 1, "TForm1", "TEdit", "Edit45").Attributes().size(), 4u);
    // Index 3 of four attributes: the text is the last one of an edit field.
    EXPECT_EQ(Attributes(document, 1, "TForm1", "TEdit", "Edit45").Attributes()[3].first, "Text");
    EXPECT_EQ(Attributes(document, 1, "TForm02_Anker", "TComboBox", "CB_Windzone").Attributes()[4].first, "Index");
}

// The file format is fixed to the comma while the user's separator varies. With the point active,
// 12.5 typed by the user must be stored as 12,5, in an edit field, a grid cell and a bound value
// alike.
TEST_F(PositionWriterTest, NumbersAreStoredWithTheCommaUnderEitherLocale)
{
    for (const char separator : {',', '.'}) {
        SCOPED_TRACE(separator);
        SetDecimalSeparator(separator);
        const QString local = separator == ',' ? QStringLiteral("12,5") : QStringLiteral("12.5");
        TEdit* edit = Find<TEdit>("TForm02_Anker", "E_WandDicke");
        // Typing adds to what is there, so the text of the previous round has to go first. The
        // number is typed, not set, so that it passes through the field's key handling.
        edit->clear();
        widget_events::TypeTo(*edit, local);
        auto* grid = Find<TStringGrid>("TForm02_Anker", "Grid1_ZusLastVerstiftung");
        grid->SetColCount(6);
        // Thirteen rows make 12 the last valid row index, which is the cell set below.
        grid->SetRowCount(13);
        grid->SetCell(1, 12, local);
        TEdit* name = Find<TEdit>("TForm01_Projektdaten", "E_Bauteil");
        name->setText(QStringLiteral("Wand 2.5"));
        Form00_Haupt->Bede = 3.5f;
        ASSERT_TRUE(Write(1)) << lastError;

        XmlDocument document;
        EXPECT_EQ(Attributes(document, 1, "TForm02_Anker", "TEdit", "E_WandDicke").AttributeText("Text"), "12,5");
        // The attribute name is the column followed directly by the row: column 1, row 12 gives
        // Cells112.
        EXPECT_EQ(Attributes(document, 1, "TForm02_Anker", "TStringGrid", "Grid1_ZusLastVerstiftung").AttributeText("Cells112"),
                  "12,5");
        EXPECT_EQ(Attributes(document, 1, "TForm02_Anker", "TComboBox", "CB_Betondeckung").AttributeText("Variable"),
                  "Bede=3,5");
        // A free text stays as typed.
        EXPECT_EQ(Attributes(document, 1, "TForm01_Projektdaten", "TEdit", "E_Bauteil").AttributeText("Text"), "Wand 2.5");
    }
}

// Three memo lines are written first and then one. The second write updates LineCount and Line0
// but removes nothing, so Line1 and Line2 remain with their old text. LineCount therefore decides
// how many lines are valid, not the number of Line attributes present.
TEST_F(PositionWriterTest, LaterWritesUpdateInPlaceAndKeepWhatTheyNoLongerWrite)
{
    auto* memo = Find<TMemo>("TForm01_Projektdaten", "M_BuroFirma");
    memo->SetText(QStringLiteral("Büro\nStraße 1\nStadt"));
    ASSERT_TRUE(Write(1)) << lastError;
    memo->SetText(QStringLiteral("Neu"));
    ASSERT_TRUE(Write(1)) << lastError;

    XmlDocument document;
    const XmlElement attributes = Attributes(document, 1, "TForm01_Projektdaten", "TMemo", "M_BuroFirma");
    EXPECT_EQ(attributes.Attributes(), (std::vector<std::pair<std::string, std::string>>{{"Variable", "M_BuroFirma"},
                                                                                         {"Enabled", "True"},
                                                                                         {"Visible", "True"},
                                                                                         {"LineCount", "1"},
                                                                                         {"Line0", "Neu"},
                                                                                         {"Line1", "Straße 1"},
                                                                                         {"Line2", "Stadt"}}));
}

// Compares raw bytes, so reordered attributes or changed white space would fail too. The equal log
// shows that a write replaces the log's content and doesn't append to it.
TEST_F(PositionWriterTest, WritingAgainWithoutAChangeGivesTheSameFileAndLog)
{
    ASSERT_TRUE(Write(1)) << lastError;
    const std::string file = ReadFile(path);
    const std::string log = ReadFile(logPath);
    ASSERT_TRUE(Write(1)) << lastError;
    EXPECT_EQ(ReadFile(path), file);
    EXPECT_EQ(ReadFile(logPath), log);
}

TEST_F(PositionWriterTest, ARowBeyondTheFileFailsAndChangesNeitherFileNorLog)
{
    // With two entries in the file, row 3 is the first one beyond its end.
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position2", "1"}, nullptr));
    ASSERT_TRUE(Write(1)) << lastError;
    const std::string file = ReadFile(path);
    const std::string log = ReadFile(logPath);
    EXPECT_FALSE(Write(3, "Position3"));
    EXPECT_NE(lastError.find("Haus.vx2"), std::string::npos) << lastError;
    // The message has to name both the file and the missing row.
    EXPECT_NE(lastError.find("keine Position 3"), std::string::npos) << lastError;
    EXPECT_EQ(ReadFile(path), file);
    EXPECT_EQ(ReadFile(logPath), log);
}

TEST_F(PositionWriterTest, AFileChangedByAnotherWriterIsReadAgain)
{
    ASSERT_TRUE(Write(1)) << lastError;
    // Another routine adds a position: the next write must see it and keep it.
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position2", "4"}, nullptr));
    Find<TEdit>("TForm1", "Edit2")->setText(QStringLiteral("250,00"));
    ASSERT_TRUE(Write(2, "Position2", "4")) << lastError;
    // Writing row 1 after row 2 checks that the second position, with its four pieces, survives a
    // write of its neighbour.
    ASSERT_TRUE(Write(1)) << lastError;
    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    ASSERT_EQ(document.Root().ChildCount(), 2);
    EXPECT_EQ(document.Root().ChildAt(1).AttributeText("PosStk"), "4");
    // The file is exactly the document's text, also after writes that changed one position.
    EXPECT_EQ(document.Text(), ReadFile(path));
}

TEST_F(PositionWriterTest, AFailedWriteLeavesTheOldFileAndSaysSo)
{
    ASSERT_TRUE(Write(1)) << lastError;
    const std::string file = ReadFile(path);
    // Without a changed value the old and the new file would be identical, and the comparison at
    // the end couldn't show whether the file had been replaced.
    Find<TEdit>("TForm1", "Edit1")->setText(QStringLiteral("999"));
    // The folder doesn't exist, so the log can't be created. The project file must stay as it was
    // even though its own path is writable.
    logPath = FolderText() + "missing-folder/Haus.vx2_error.log";
    EXPECT_FALSE(Write(1));
    EXPECT_NE(lastError.find("missing-folder"), std::string::npos) << lastError;
    EXPECT_EQ(ReadFile(path), file);
}

// Unbound controls don't make the write fail: it returns true, lists them in the log and sets
// BindingErrorFlag.
TEST_F(PositionWriterTest, TheErrorLogListsTheUnboundControlsOfTheResultPanel)
{
    ASSERT_TRUE(Write(1)) << lastError;
    const std::string log = ReadFile(logPath);
    ASSERT_FALSE(log.empty());
    // A line names the form, the control and its class; the result panel's lists are ComboBox1..6.
    // (Its controls are not yet created in the order that puts ComboBox1 first.)
    EXPECT_EQ(log.rfind("Form03_Ergebnis->", 0), 0u) << log;
    EXPECT_NE(log.find("Form03_Ergebnis->ComboBox1\tTComboBox\r\n"), std::string::npos) << log;
    // One line for every stored control of the result panel, and for nothing else.
    int stored = 0;
    // Derives the expected number of lines from the form itself. The class names in the list
    // differ, so a control adds at most 1, and controls of other classes, such as labels, add
    // nothing.
    for (ControlProperties* control : FormComponents(FindFormByClassName(QStringLiteral("TForm03_Ergebnis")))) {
        const QString kind = control->ClassName();
        for (const char* storedClass : {"TEdit", "TComboBox", "TMenuItem", "TCheckBox", "TRadioButton", "TSpeedButton",
                                        "TMemo", "TStringGrid"})
            stored += kind == QLatin1String(storedClass) ? 1 : 0;
    }
    size_t lines = 0;
    // Counts line ends; the step of 2 moves past the CR LF just found, so the same one isn't found
    // again.
    for (size_t at = 0; (at = log.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, size_t(stored));
    // Moves from one line start to the next. The last line also ends in CR LF, so the final step
    // lands on the size of the log and ends the loop. 17 is the length of the prefix
    // "Form03_Ergebnis->".
    for (size_t at = 0; at < log.size(); at = log.find("\r\n", at) + 2)
        EXPECT_EQ(log.compare(at, 17, "Form03_Ergebnis->"), 0) << log.substr(at, log.find("\r\n", at) - at);
    EXPECT_EQ(Form00_Haupt->BindingErrorFlag, 1);
}

// MountingPartsCurrent decides where the parts come from. At 1 the write stores
// Form00_Haupt->MountingParts; at 0 it leaves the parts already in the file alone, because those
// in memory may belong to another position.
TEST_F(PositionWriterTest, PositionWrittenBeforeItsCalculationKeepsItsStoredMountingParts)
{
    Form00_Haupt->MountingParts[0] = {"410-100", "Oberteil links", 2};
    Form00_Haupt->MountingPartsCurrent = 1;
    ASSERT_TRUE(Write(1)) << lastError;

    // Another position was calculated, then this one shown again without a calculation.
    Form00_Haupt->MountingParts[0] = {"999-999", "fremd", 7};
    Form00_Haupt->MountingPartsCurrent = 0;
    ASSERT_TRUE(Write(1)) << lastError;
    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement part = document.Root().ChildAt(0).FirstChild("Einbau_Montageteile").FirstChild("ObteilLi");
    EXPECT_EQ(part.AttributeText("EBT1"), "410-100");
    EXPECT_EQ(part.AttributeText("EBT3"), "2");

    // A calculation makes the parts the position's own again.
    Form00_Haupt->MountingPartsCurrent = 1;
    ASSERT_TRUE(Write(1)) << lastError;
    ASSERT_TRUE(document.Load(path));
    EXPECT_EQ(document.Root().ChildAt(0).FirstChild("Einbau_Montageteile").FirstChild("ObteilLi").AttributeText("EBT1"),
              "999-999");
}

TEST_F(PositionWriterTest, PartsWithoutArticleNumberAreStoredWithAnEmptyOne)
{
    // Fills every slot with the same article number, so an empty EBT1 can only come from the
    // writer and not from an unset entry. DornMi is checked as the counterpart that keeps its
    // number.
    for (MountingPartEntry& entry : Form00_Haupt->MountingParts)
        entry = {"A1", "B", 1};
    Form00_Haupt->MountingPartsCurrent = 1;
    ASSERT_TRUE(Write(1)) << lastError;
    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement parts = document.Root().ChildAt(0).FirstChild("Einbau_Montageteile");
    for (const char* name : {"ZusBewLi", "ZusBewZusLi", "ZusBewRe", "ZusBewZusRe", "BefOTeilLi", "BefOTeilRe"})
        EXPECT_EQ(parts.FirstChild(name).AttributeText("EBT1"), "") << name;
    EXPECT_EQ(parts.FirstChild("DornMi").AttributeText("EBT1"), "A1");
}

}  // namespace

// Every position stores the project's position list. A project of a hundred thousand positions
// must be written without searching the stored cells once for each cell (which took minutes): the
// list is written in its order, with its numbers of pieces, and written again in place.
TEST_F(PositionWriterTest, AListOfManyPositionsIsWrittenWithoutSearchingPerCell)
{
    constexpr int kPositions = 300000;
    TStringGrid* list = Find<TStringGrid>("TForm01_Projektverwaltung", "StrGrid");
    ASSERT_NE(list, nullptr);
    // Row 0 is not a position, so the list needs one row more than there are positions.
    list->SetRowCount(kPositions + 1);
    for (int r = 1; r <= kPositions; ++r) {
        list->SetCell(0, r, QStringLiteral("P%1").arg(r));
        // The remainders run from 0 to 6, so the 9 set later in the last row can't be mistaken for
        // an original value.
        list->SetCell(1, r, QString::number(r % 7));
    }
    ASSERT_TRUE(Write(1)) << lastError;
    // The first write creates the cell attributes and the second finds them present, so both paths
    // run at full size. Only the last cell changes, the farthest one for a search from the front.
    list->SetCell(1, kPositions, QStringLiteral("9"));
    ASSERT_TRUE(Write(1)) << lastError;

    XmlDocument document;
    const std::vector<std::pair<std::string, std::string>> cells =
        Attributes(document, 1, "TForm01_Projektverwaltung", "TStringGrid", "StrGrid").Attributes();
    // Two attributes for the grid's size and one for each position: neither the name column nor
    // row 0 is stored.
    ASSERT_EQ(cells.size(), size_t(kPositions) + 2);
    EXPECT_EQ(cells[0], (std::pair<std::string, std::string>{"ColCount", "2"}));
    EXPECT_EQ(cells[1], (std::pair<std::string, std::string>{"RowCount", std::to_string(kPositions + 1)}));
    for (const int r : {1, 2, 12, 99999, kPositions - 1}) {
        SCOPED_TRACE(r);
        // The two size attributes shift the cells by one against their row: row 12 is at index 13,
        // is named Cells112 and holds 12 % 7 = 5.
        EXPECT_EQ(cells[size_t(r) + 1], (std::pair<std::string, std::string>{"Cells1" + std::to_string(r),
                                                                             std::to_string(r % 7)}));
    }
    EXPECT_EQ(cells.back(), (std::pair<std::string, std::string>{"Cells1" + std::to_string(kPositions), "9"}));
}

// A project of thousands of positions was held in memory whole, twice (document and text), and the
// first write after each open printed the whole file anew. A write now puts its position in place
// and leaves every other byte of the file as it stands, a note beside the positions included.
TEST_F(PositionWriterTest, AWriteLeavesTheRestOfTheFileByteForByte)
{
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position2", "1"}, nullptr));
    ASSERT_TRUE(Write(1)) << lastError;
    ASSERT_TRUE(Write(2, "Position2")) << lastError;
    // Another program adds notes beside the positions.
    std::string text = ReadFile(path);
    // The space after the name makes this match the start tag only, and not a longer name that
    // begins the same way.
    const size_t second = text.find("<Position2 ");
    ASSERT_NE(second, std::string::npos);
    text.insert(second, "<!-- Bauherr: Meier -->\n\t");
    text += "<!-- Ende -->\n";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the next write. Binary mode keeps the line ends as they are.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // Searched again because the inserted note has moved the start tag. start and end enclose the
    // position from its start tag to just past its end tag.
    const size_t start = text.find("<Position2 ");
    const size_t end = text.find("</Position2>") + std::string("</Position2>").size();

    Find<TEdit>("TForm1", "Edit2")->setText(QStringLiteral("275,00"));
    // The number of pieces and one field change, so the position may change its length. That is
    // why its end is searched again in the new text, while its start must be unchanged.
    ASSERT_TRUE(Write(2, "Position2", "6")) << lastError;

    const std::string written = ReadFile(path);
    EXPECT_EQ(written.substr(0, start), text.substr(0, start));
    const size_t newEnd = written.find("</Position2>") + std::string("</Position2>").size();
    EXPECT_EQ(written.substr(newEnd), text.substr(end));
    XmlDocument document;
    ASSERT_TRUE(document.Load(path));
    const XmlElement position = document.Root().ChildAt(1);
    EXPECT_EQ(position.AttributeText("PosStk"), "6");
    EXPECT_EQ(position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit2").FirstChild("Atributte").AttributeText(
                  "Text"),
              "275,00");
    // The position itself is written as the XML layer writes a whole file.
    XmlDocument alone;
    // Puts a copy of the position directly under a new root, at the same depth as in the project
    // file, so that its indentation can be compared byte for byte.
    alone.CreateNew(ProjectRootName);
    alone.Root().AppendCopy(position);
    const std::string aloneText = alone.Text();
    const size_t aloneStart = aloneText.find("<Position2 ");
    const size_t aloneEnd = aloneText.find("</Position2>") + std::string("</Position2>").size();
    EXPECT_EQ(written.substr(start, newEnd - start), aloneText.substr(aloneStart, aloneEnd - aloneStart));
}

// A file in another encoding than UTF-8 cannot be cut into its positions as it stands: it is read
// whole, and the first write gives it as the XML layer writes it, in UTF-8.
TEST_F(PositionWriterTest, AFileInAnotherEncodingIsReadWholeAndWrittenInUtf8)
{
    ASSERT_TRUE(Write(1)) << lastError;
    XmlDocument original;
    ASSERT_TRUE(original.Load(path));
    const QString text = QString::fromStdString(original.Text());
    // Byte order mark of UTF-16 little endian. The low byte of a code unit follows first, so P
    // (U+0050) becomes 50 00.
    std::string utf16("\xFF\xFE", 2);
    // QChar is a UTF-16 code unit, so a character beyond the basic plane passes through as its two
    // surrogates without special handling.
    for (const QChar c : text) {
        utf16.push_back(char(c.unicode() & 0xFF));
        utf16.push_back(char(c.unicode() >> 8));
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << utf16;

    std::vector<PositionEntry> positions;
    std::string error;
    // Reading the list of positions must cope with the encoding as well, before any write has
    // turned the file back into UTF-8.
    ASSERT_TRUE(ReadPositionEntries(path, positions, &error)) << error;
    ASSERT_EQ(positions.size(), 1u);
    EXPECT_EQ(positions[0].name, "Position1");
    ASSERT_TRUE(Write(1)) << lastError;
    // The forms haven't changed since the first write, so the only difference allowed is the
    // encoding, and the result must equal the text of the original document.
    EXPECT_EQ(ReadFile(path), original.Text());
}
