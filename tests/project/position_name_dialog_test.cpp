#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>

#include <string>
#include <vector>

#include "platform/report_kit.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/project_document.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"
#include "project_session_fixture.h"
#include "report/Form_Seitenansiht.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

class PositionNameDialogTest : public ProjectSessionTest
{
protected:
    // The untitled project saved as "Halle.vx2" in the scratch folder.
    std::string SaveAsHalle()
    {
        const std::string path = scratch + "Halle.vx2";
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
        return path;
    }

    // Types or pastes into the add dialog's name field over the proposal; the field's text and
    // the dialog's note on what it left out, then Abbrechen.
    static std::pair<QString, QString> EnteredInTheAddDialog(const QString& text, bool paste)
    {
        std::pair<QString, QString> shown;
        WhileModal([&] {
            TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
            dialog.E_PosNames->selectAll();
            if (paste) {
                QApplication::clipboard()->setText(text);
                ev::Key(Qt::Key_V, QString(), Qt::ControlModifier);
            } else {
                ev::Type(text);
            }
            const QLabel* note = dialog.findChild<QLabel*>(QStringLiteral("NameNote"));
            shown = {dialog.E_PosNames->text(), note && note->isVisible() ? note->text() : QString()};
            ev::Click(*dialog.CancelButton);
        });
        ClickNode(0, 2);
        return shown;
    }

    // Every text of the report as F3 builds it for the position on screen, its header included.
    static std::vector<std::string> ReportTexts()
    {
        Form_FR->BuildCalculationReportHeadless();
        std::vector<std::string> texts;
        for (const ReportPage& page : Form_FR->frxReport1.pages)
            for (const ReportBand& band : page.bands)
                for (const ReportObject& memo : band.objects)
                    if (memo.kind == ReportObjectKind::Memo)
                        texts.push_back(ReportPlainText(memo.text, memo.html));
        return texts;
    }
};

// "A2FensterTür" became "A2FensterTr" in the tree, the file, the window title and the report, without
// a word: the name field took no umlaut. Letters with umlauts and ß are letters of a position name;
// the names keep them through the add and the edit dialog, the file (where they are element names),
// its reopening, the window title and the report.
TEST_F(PositionNameDialogTest, NamesKeepUmlautsAndSharpSInTreeFileTitleAndReport)
{
    const std::string path = SaveAsHalle();
    WhileModal([] {
        TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
        dialog.E_PosNames->selectAll();
        ev::Type(QStringLiteral("A2FensterTür"));
        EXPECT_EQ(dialog.E_PosNames->text(), QStringLiteral("A2FensterTür"));
        const QLabel* note = dialog.findChild<QLabel*>(QStringLiteral("NameNote"));
        EXPECT_TRUE(note && !note->isVisible());
        ev::Click(*dialog.OkButton);
    });
    ClickNode(0, 2);
    EXPECT_EQ(ListRows(), (Strings{"Position1/1", "A2FensterTür/1"}));
    EXPECT_EQ(Tree().NodeText(2, 0), QStringLiteral("A2FensterTür"));
    EXPECT_EQ(FilePositions(path), (Strings{"Position1=Position1", "A2FensterTür=A2FensterTür"}));
    EXPECT_NE(ReadFile(path).find("<A2FensterTür Name=\"A2FensterTür\""), std::string::npos);
    EXPECT_EQ(Caption(), Window().WindowTitle + path + " - A2FensterTür");

    // The first position renamed through its dialog, with capitals and ß.
    WhileModal([] {
        TForm01_PositionBearbeiten& dialog = *Form01_PositionBearbeiten;
        dialog.E_PosNames->selectAll();
        ev::Type(QStringLiteral("ÄußereÖffnungÜber"));
        ev::Click(*dialog.OkButton);
    });
    DoubleClickNode(1, 0);
    EXPECT_EQ(Names(StoredPositions(path)), (Strings{"ÄußereÖffnungÜber", "A2FensterTür"}));

    // Reopened, the file gives the same names; the report of the position on screen prints its name.
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjOpen);
    EXPECT_EQ(ListRows(), (Strings{"ÄußereÖffnungÜber/1", "A2FensterTür/1"}));
    ClickNode(2, 0);
    EXPECT_EQ(Caption(), Window().WindowTitle + path + " - A2FensterTür");
    Calculate();
    bool printed = false;
    for (const std::string& text : ReportTexts())
        printed = printed || text.find("A2FensterTür") != std::string::npos;
    EXPECT_TRUE(printed);
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

// A blank, a hyphen, a digit at the start: the name field dropped them without a word, and a pasted
// name lost its umlauts the same way. What the field leaves out is said in the dialog, the rest is
// taken.
TEST_F(PositionNameDialogTest, WhatTheNameFieldLeavesOutIsSaid)
{
    struct Case
    {
        const char* name;
        QString entered;
        bool paste;
        QString taken;
        std::vector<QString> said;  // parts of the note; none when nothing was left out
    };
    const Case cases[] = {
        {"umlauts typed", QStringLiteral("A2FensterTür"), false, QStringLiteral("A2FensterTür"), {}},
        {"umlauts pasted", QStringLiteral("MaßÄnderung"), true, QStringLiteral("MaßÄnderung"), {}},
        {"blank typed", QStringLiteral("Wand 2"), false, QStringLiteral("Wand2"), {QStringLiteral("Leerzeichen")}},
        {"blank and hyphen pasted", QStringLiteral("A2 Fenster-Tür"), true, QStringLiteral("A2FensterTür"),
         {QStringLiteral("Leerzeichen"), QStringLiteral("\"-\"")}},
        {"digit at the start", QStringLiteral("1Öl"), false, QStringLiteral("Öl"), {QStringLiteral("\"1\"")}},
        {"other letters and signs", QStringLiteral("Café.3"), false, QStringLiteral("Caf3"),
         {QStringLiteral("\"é\""), QStringLiteral("\".\"")}},
    };
    SaveAsHalle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [taken, note] = EnteredInTheAddDialog(c.entered, c.paste);
        EXPECT_EQ(taken, c.taken);
        if (c.said.empty()) {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
            continue;
        }
        EXPECT_TRUE(note.startsWith(QStringLiteral("Nicht übernommen: "))) << note.toStdString();
        for (const QString& part : c.said)
            EXPECT_TRUE(note.contains(part)) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("ä, ö, ü und ß"))) << note.toStdString();
    }
    EXPECT_EQ(ListRows(), Strings{"Position1/1"});
}

// Names of every letter a position may have, up to the longest, go into the file as element names
// and come back as they were; a second of a name gets a letter of its own without cutting an umlaut
// in two.
TEST_F(PositionNameDialogTest, NamesOfEveryAllowedLetterComeBackFromTheFile)
{
    const std::string letters = "AZazÄÖÜäöüß";
    std::vector<std::string> characters;
    for (size_t i = 0; i < letters.size(); i += characters.back().size())
        characters.push_back(letters.substr(i, (static_cast<unsigned char>(letters[i]) & 0x80) ? 2 : 1));
    Strings names;
    for (size_t first = 0; first < characters.size(); ++first) {
        std::string name = characters[first];
        for (size_t k = 0; k < characters.size(); ++k)
            name += characters[(first + k) % characters.size()] + std::to_string(k % 10);
        names.push_back(name);
    }
    // The longest name, of two-byte letters only: 64 characters, 128 bytes.
    std::string longest;
    for (int i = 0; i < 64; ++i)
        longest += "ü";
    names.push_back(longest);
    for (const std::string& name : names)
        EXPECT_TRUE(IsValidPositionName(name)) << name;
    EXPECT_FALSE(IsValidPositionName(longest + "a"));
    EXPECT_FALSE(IsValidPositionName("1Ä"));
    EXPECT_FALSE(IsValidPositionName("Tür 2"));
    EXPECT_FALSE(IsValidPositionName("Caf\xC3\xA9"));

    const std::string path = scratch + "Umlaute.vx2";
    ASSERT_TRUE(CreateEmptyProjectFile(path, nullptr));
    for (const std::string& name : names)
        ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {name, "1"}, nullptr)) << name;
    ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Zweite", "1"}, nullptr));
    // A second position of the longest name: the file's reader gives it a name of its own.
    std::string text = ReadFile(path);
    const std::string second = "<Zweite Name=\"Zweite\"";
    text.replace(text.find(second), second.size(), "<" + longest + " Name=\"" + longest + "\"");
    std::string error;
    std::vector<PositionEntry> read;
    std::vector<PositionRename> renamed;
    ASSERT_TRUE(ParsePositionEntries(text, path, read, &error, nullptr, &renamed)) << error;
    ASSERT_EQ(read.size(), names.size() + 1);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(read[i].name, names[i]);
    ASSERT_EQ(renamed.size(), 1u);
    EXPECT_TRUE(IsValidPositionName(renamed[0].now)) << renamed[0].now;
    EXPECT_EQ(renamed[0].now, longest.substr(0, 63 * 2) + "b");
}
}  // namespace
