#include <gtest/gtest.h>

#include <QPushButton>

#include "anchors/Form_02_Anker.h"
#include "platform/core/atomic_file.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "project/position_loader.h"
#include "project/project_file_format.h"
#include "project_session_fixture.h"
#include "shell/category_panel.h"

namespace {
namespace ev = widget_events;
using Strings = std::vector<std::string>;

class ProjectTreeTest : public ProjectSessionTest
{
protected:
    // A named project of these positions (name, pieces), opened through the Open button; the last
    // position is on screen.
    std::string OpenProjectOf(const std::vector<PositionEntry>& positions)
    {
        const std::string path = scratch + "Projekt.vx2";
        EXPECT_TRUE(CreateEmptyProjectFile(path, nullptr));
        for (const PositionEntry& position : positions)
            EXPECT_TRUE(AppendPositionEntry(path, position, nullptr));
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        return path;
    }

    static std::string CurrentName()
    {
        return Tree().StrGrid->Cell(0, Window().CurrentPosition).toStdString();
    }

    static void ShowAnchorPanel()
    {
        Window().CategoryPanel2->Expand();
        QApplication::processEvents();
    }
};

TEST_F(ProjectTreeTest, HeaderClicksSortTheListAndTheFileTogether)
{
    struct Case
    {
        const char* name;
        int column;
        std::vector<PositionEntry> positions;
        Strings sorted;
    };
    const Case cases[] = {
        {"names bytewise", 0, {{"b", "1"}, {"C", "1"}, {"a", "1"}}, {"C/1", "a/1", "b/1"}},
        {"pieces as numbers", 1, {{"Zehn", "10"}, {"Neun", "9"}, {"Zwei", "2"}}, {"Zwei/2", "Neun/9", "Zehn/10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OpenProjectOf(c.positions);
        const std::string onScreen = CurrentName();
        ClickHeader(c.column);

        EXPECT_EQ(ListRows(), c.sorted);
        Strings inFile;
        for (const std::string& row : c.sorted)
            inFile.push_back(row.substr(0, row.find('/')) + "=" + row.substr(0, row.find('/')));
        EXPECT_EQ(FilePositions(path), inFile);
        // The position on screen stays the one that the next write stores.
        EXPECT_EQ(CurrentName(), onScreen);
        EXPECT_EQ(Tree().NodeText(Window().CurrentPosition, 0).toStdString(), onScreen);
        EXPECT_TRUE(boxes.empty());
    }
}

TEST_F(ProjectTreeTest, ProjectDataDialogNamesTheProjectAndKeepsTheOfficeAndThePositionOnScreen)
{
    OpenProjectOf({{"Erste", "1"}, {"Zweite", "1"}});
    ClickNode(1, 0);
    ASSERT_EQ(Window().CurrentPosition, 1);
    Form01_Projektdaten->M_BuroFirma->SetText(QStringLiteral("Ingenieurbüro Nord\nHafenstraße 3"));
    WhileModal([] {
        TForm01_Projektdaten& dialog = *Form01_Projektdaten;
        EXPECT_EQ(dialog.E_Bauvorhaben->text(), QStringLiteral("Bauvorhaben"));
        EXPECT_EQ(dialog.M_BuroFirma->Text(), QStringLiteral("Ingenieurbüro Nord\nHafenstraße 3"));
        EXPECT_EQ(QApplication::focusWidget(), dialog.E_Bauvorhaben);
        ev::Type(QStringLiteral("Halle Ost"));
        ev::Click(*dialog.BitBtn_Projktdaten_OK);
    });
    ClickHeader(2);

    EXPECT_EQ(Tree().VST_Form01->headerItem()->text(0), QStringLiteral("Halle Ost"));
    EXPECT_EQ(Window().CurrentPosition, 1);
    EXPECT_EQ(CurrentName(), "Erste");
}

TEST_F(ProjectTreeTest, AddRenameAndRemoveKeepTreeListAndFileInStep)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    // Add: the proposed name, one piece.
    WhileModal([] {
        TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
        EXPECT_EQ(dialog.E_PosNames->text(), QStringLiteral("Position2"));
        EXPECT_EQ(dialog.E_Stuckzahl->text(), QStringLiteral("1"));
        ev::Click(*dialog.OkButton);
    });
    ClickNode(0, 2);
    EXPECT_EQ(ListRows(), (Strings{"Position1/1", "Position2/1"}));
    EXPECT_EQ(FilePositions(path), (Strings{"Position1=Position1", "Position2=Position2"}));
    EXPECT_EQ(Window().CurrentPosition, 2);
    EXPECT_TRUE(Tree().NodeHasRemoveImage(1));

    // Rename the first: a name typed over the proposal; it moves to the end and is shown.
    WhileModal([] {
        TForm01_PositionBearbeiten& dialog = *Form01_PositionBearbeiten;
        EXPECT_EQ(dialog.E_PosNames->text(), QStringLiteral("Position1"));
        dialog.E_PosNames->selectAll();
        ev::Type(QStringLiteral("Wand7"));
        dialog.E_Stuckzahl->setFocus();
        dialog.E_Stuckzahl->selectAll();
        ev::Type(QStringLiteral("4"));
        ev::Click(*dialog.OkButton);
    });
    DoubleClickNode(1, 0);
    EXPECT_EQ(ListRows(), (Strings{"Position2/1", "Wand7/4"}));
    EXPECT_EQ(FilePositions(path), (Strings{"Position2=Position2", "Wand7=Wand7"}));
    EXPECT_EQ(Window().CurrentPosition, 2);

    // Remove the first: the last one is shown, the remove image goes.
    WhileModal([] {
        EXPECT_EQ(Form01_PositionEntfernen->L_PositionEnt->text(), QStringLiteral("Position2"));
        ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK);
    });
    ClickNode(1, 2);
    EXPECT_EQ(ListRows(), Strings{"Wand7/4"});
    EXPECT_EQ(FilePositions(path), Strings{"Wand7=Wand7"});
    EXPECT_EQ(Window().CurrentPosition, 1);
    EXPECT_FALSE(Tree().NodeHasRemoveImage(1));

    // Reopened, the file gives the same list.
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjOpen);
    EXPECT_EQ(ListRows(), Strings{"Wand7/4"});
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ProjectTreeTest, RefusedNamesKeepTheDialogOpenAndChangeNothing)
{
    struct Case
    {
        const char* name;
        QString typedName;
        QString pieces;
    };
    const Case cases[] = {
        {"existing", QStringLiteral("Position1"), QStringLiteral("1")},
        {"empty", QString(), QStringLiteral("1")},
        {"no pieces", QStringLiteral("Neu"), QString()},
        {"pasted blank", QStringLiteral("Wand 2"), QStringLiteral("1")},
    };
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    const std::string before = ReadFile(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedMessageBoxAnswerer answerer;
        bool stayedOpen = false;
        WhileModal([&] {
            TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
            // Set as pasted text would be, past the keyboard rules.
            dialog.E_PosNames->setText(c.typedName);
            dialog.E_Stuckzahl->setText(c.pieces);
            ev::Click(*dialog.OkButton);
            stayedOpen = dialog.isVisible();
            ev::Click(*dialog.CancelButton);
        });
        ClickNode(0, 2);
        EXPECT_TRUE(stayedOpen);
        ASSERT_GE(answerer.Count(), 1);
        EXPECT_EQ(answerer.Requests()[0].text, "Positionsbezeichnung bereits vorhanden !");
        EXPECT_EQ(ListRows(), Strings{"Position1/1"});
        EXPECT_EQ(FilePositions(path), Strings{"Position1=Position1"});
    }
}

TEST_F(ProjectTreeTest, NameFieldTakesALetterFirstThenLettersAndDigits)
{
    WhileModal([] {
        TForm01_PositionHinzufugen& dialog = *Form01_PositionHinzufugen;
        dialog.E_PosNames->clear();
        ev::Type(QStringLiteral("1a1.b-"));
        EXPECT_EQ(dialog.E_PosNames->text(), QStringLiteral("a1b"));
        dialog.E_Stuckzahl->setFocus();
        dialog.E_Stuckzahl->clear();
        ev::Type(QStringLiteral("1.5x"));
        EXPECT_EQ(dialog.E_Stuckzahl->text(), QStringLiteral("15"));
        ev::Click(*dialog.CancelButton);
    });
    Form01_PositionHinzufugen->exec();
}

TEST_F(ProjectTreeTest, SwitchingPositionsWritesTheOneLeftAndBringsTheOtherBack)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    ShowAnchorPanel();
    TForm02_Anker& anchors = *Form02_Anker;
    Commit(anchors.E_Betonwichte, QStringLiteral("24"));
    Choose(anchors.CB_Windzone, 2);
    ASSERT_FLOAT_EQ(Window().Betonwichte, 24.0f);
    const int firstZone = Window().WZon;

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    Commit(anchors.E_Betonwichte, QStringLiteral("26"));
    Choose(anchors.CB_Windzone, 3);
    ASSERT_FLOAT_EQ(Window().Betonwichte, 26.0f);
    const int secondZone = Window().WZon;
    ASSERT_NE(firstZone, secondZone);

    ClickNode(1, 0);
    EXPECT_EQ(Window().CurrentPosition, 1);
    EXPECT_FLOAT_EQ(Window().Betonwichte, 24.0f);
    EXPECT_EQ(anchors.E_Betonwichte->text(), QStringLiteral("24,00"));
    EXPECT_EQ(Window().WZon, firstZone);
    EXPECT_EQ(anchors.CB_Windzone->ItemIndex(), 2);
    EXPECT_EQ(Caption(), Window().WindowTitle + path + " - Position1");

    ClickNode(2, 0);
    EXPECT_FLOAT_EQ(Window().Betonwichte, 26.0f);
    EXPECT_EQ(Window().WZon, secondZone);
    EXPECT_EQ(anchors.CB_Windzone->ItemIndex(), 3);
}

TEST_F(ProjectTreeTest, AFailedLoadKeepsThePositionOnScreen)
{
    const std::string path = OpenProjectOf({{"Erste", "1"}, {"Zweite", "1"}});
    Window().Betonwichte = 23.0f;
    // Someone else cut the file down to one position.
    ASSERT_TRUE(WriteFileAtomically(path, "<KorvestaXmlFile><Erste Name=\"Erste\" PosStk=\"1\"/></KorvestaXmlFile>"));
    ScopedMessageBoxAnswerer answerer;
    ASSERT_EQ(Window().CurrentPosition, 2);
    EXPECT_FALSE(LoadPosition(Window(), 3));
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_NE(answerer.Last().text.find(path), std::string::npos);
    EXPECT_EQ(Window().CurrentPosition, 2);
    EXPECT_FLOAT_EQ(Window().Betonwichte, 23.0f);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Window().Panel_Group_Blink_Aus->isVisible());
}

}  // namespace
