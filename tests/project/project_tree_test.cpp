#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <cstring>
#include <map>

#include "anchors/Form_02_Anker.h"
#include "platform/core/atomic_file.h"
#include "platform/core/message_box_answerer.h"
#include "project/Form_01_PositionBearbeiten.h"
#include "project/Form_01_PositionEntfernen.h"
#include "project/Form_01_PositionHinzufugen.h"
#include "project/Form_01_Projektdaten.h"
#include "editor/ZEL_Aus_Anzahl.h"
#include "editor/ZEL_Form1.h"
#include "editor/ZEL_Rund_Aussparungen.h"
#include "platform/form_registry.h"
#include "project/position_loader.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "model_input_fields.h"
#include "project_session_fixture.h"
#include "support/small_disk.h"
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
            EXPECT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, position, nullptr));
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

    static std::string AddDialog() { return Form01_PositionHinzufugen->objectName().toStdString(); }
    static std::string RemoveDialog() { return Form01_PositionEntfernen->objectName().toStdString(); }

    // What the screen shows in that rectangle of the main window: the green add image, the red
    // remove image or neither.
    enum class Mark { None, Add, Remove };
    static Mark MarkIn(const QRect& inWindow)
    {
        const QImage image = Window().grab(inWindow).toImage();
        int green = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                green += c.green() > 110 && c.red() < 90 && c.blue() < 110;
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        if (green > 8 && green > red)
            return Mark::Add;
        return red > 8 ? Mark::Remove : Mark::None;
    }

    // Clicks at that point of the main window as the user does and confirms the dialog that comes
    // (the add and the remove dialog with OK, any other is cancelled); returns the dialog that
    // came by its name, empty for none.
    std::string ClickAndConfirm(QPoint inWindow)
    {
        dialogThatCame_ = nullptr;
        removeDialogNamed_.clear();
        WhileModal([this] {
            dialogThatCame_ = QApplication::activeModalWidget();
            if (dialogThatCame_ == Form01_PositionHinzufugen) {
                ev::Click(*Form01_PositionHinzufugen->OkButton);
            } else if (dialogThatCame_ == Form01_PositionEntfernen) {
                removeDialogNamed_ = Form01_PositionEntfernen->L_PositionEnt->text().toStdString();
                ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK);
            } else if (auto* dialog = qobject_cast<QDialog*>(dialogThatCame_.data())) {
                dialog->reject();
            }
        });
        ClickOnScreen(inWindow);
        QApplication::processEvents();
        return dialogThatCame_ ? dialogThatCame_->objectName().toStdString() : std::string();
    }

    // What the user must see in the tree at any time: the add row whole in sight at the height of
    // `addAt`, with its add image, reaching the add row when clicked; the position on screen chosen
    // and in sight; and each remove image in sight on the row of its own position, none on the add
    // row.
    static void ExpectAddRowAndCurrentInSight(const QRect& addAt)
    {
        const std::optional<QRect> add = CellOnScreen(0, 2);
        ASSERT_TRUE(add) << "the add row is out of sight";
        // The tree widens with the window; the row stays where it was.
        EXPECT_EQ(add->top(), addAt.top()) << "the add row has left its place";
        EXPECT_EQ(add->height(), addAt.height());
        const QHeaderView* header = Tree().VST_Form01->header();
        EXPECT_EQ(header->logicalIndexAt(header->mapFrom(&Window(), add->center()).x()), 2);
        EXPECT_EQ(NodeAt(add->center()), 0);
        EXPECT_EQ(MarkIn(*add), Mark::Add);
        const int current = Window().CurrentPosition;
        QTreeWidget* tree = Tree().VST_Form01;
        EXPECT_EQ(tree->currentItem(), tree->topLevelItem(current));
        EXPECT_TRUE(tree->topLevelItem(current) && tree->topLevelItem(current)->isSelected());
        EXPECT_TRUE(CellOnScreen(current, 0)) << "the position on screen, " << CurrentName() << ", is out of sight";
        const int positions = Tree().StrGrid->RowCount() - 1;
        int inSight = 0;
        for (int node = 1; node <= positions; ++node) {
            const std::optional<QRect> remove = CellOnScreen(node, 2);
            if (!remove)
                continue;
            ++inSight;
            EXPECT_FALSE(remove->intersects(*add)) << node;
            EXPECT_EQ(NodeAt(remove->center()), node);
            EXPECT_EQ(MarkIn(*remove), positions > 1 ? Mark::Remove : Mark::None) << node;
        }
        EXPECT_GE(inSight, std::min(positions, 3));
    }

    QPointer<QWidget> dialogThatCame_;
    std::string removeDialogNamed_;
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

// From the sixth position on, adding one scrolled the add row out of the tree: in its place stood
// the remove image of a position, and a click where the add command had been removed a position.
// The add row now stays under the captions, whatever the number of positions.
TEST_F(ProjectTreeTest, AddRowStaysInSightAndInPlaceWhilePositionsAreAddedOneByOne)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    const std::optional<QRect> add = CellOnScreen(0, 2);
    ASSERT_TRUE(add);
    ExpectAddRowAndCurrentInSight(*add);
    for (int count = 2; count <= 12; ++count) {
        SCOPED_TRACE("adding position " + std::to_string(count));
        ASSERT_EQ(ClickAndConfirm(add->center()), AddDialog());
        ASSERT_EQ(ListRows().size(), size_t(count));
        EXPECT_EQ(Window().CurrentPosition, count);
        EXPECT_EQ(CurrentName(), "Position" + std::to_string(count));
        ExpectAddRowAndCurrentInSight(*add);
    }
    EXPECT_EQ(FilePositions(path).size(), 12u);
    EXPECT_TRUE(boxes.empty());
}

// A click on a position's remove image, wherever the positions are scrolled, removes that
// position (once confirmed) and no other, and the add row stays in sight.
TEST_F(ProjectTreeTest, RemoveImageRemovesThePositionOfItsOwnRowAtAnyScroll)
{
    const std::optional<QRect> add = CellOnScreen(0, 2);
    ASSERT_TRUE(add);
    std::vector<PositionEntry> positions;
    for (int i = 1; i <= 12; ++i)
        positions.push_back({"Wand" + std::to_string(i), std::to_string(i)});
    const std::string path = OpenProjectOf(positions);
    struct Case
    {
        const char* name;
        int notches;  // turns of the wheel over the tree, up when positive
        bool lastInSight;  // the last position in sight, else the first one
    };
    const Case cases[] = {
        {"scrolled to the end, the last in sight", 0, true},
        {"scrolled to the end, the first in sight", 0, false},
        {"scrolled to the top, the first in sight", 30, false},
        {"scrolled to the top, the last in sight", 30, true},
        {"one notch up from the end, the first in sight", -30, false},
        {"one notch up from the end, the last in sight", -30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* viewport = Tree().VST_Form01->viewport();
        const QPoint overTree = viewport->mapTo(&Window(), viewport->rect().center());
        if (c.notches != 0)
            ev::Wheel(Window(), overTree, c.notches);
        if (c.notches < 0)
            ev::Wheel(Window(), overTree, 1);
        QApplication::processEvents();
        std::vector<int> inSight;
        for (int node = 1; node < Tree().StrGrid->RowCount(); ++node)
            if (CellOnScreen(node, 2))
                inSight.push_back(node);
        ASSERT_FALSE(inSight.empty());
        const int node = c.lastInSight ? inSight.back() : inSight.front();
        const std::string name = Tree().StrGrid->Cell(0, node).toStdString();
        Strings rest = ListRows();
        rest.erase(rest.begin() + (node - 1));

        ASSERT_EQ(ClickAndConfirm(CellOnScreen(node, 2)->center()), RemoveDialog());
        EXPECT_EQ(removeDialogNamed_, name);
        EXPECT_EQ(ListRows(), rest);
        Strings inFile;
        for (const std::string& row : rest)
            inFile.push_back(row.substr(0, row.find('/')) + "=" + row.substr(0, row.find('/')));
        EXPECT_EQ(FilePositions(path), inFile);
        ExpectAddRowAndCurrentInSight(*add);
    }
    EXPECT_TRUE(boxes.empty());
}

// Whatever the number of positions, the add row is in sight at its place and reaches the add
// dialog, and the position on screen is chosen and in sight: after opening, adding, sorting,
// switching, renaming, a language switch, the window made small and large, the panel folded and
// opened, removing and reopening.
TEST_F(ProjectTreeTest, AddRowAndThePositionOnScreenStayInSightWhateverTheUserDoes)
{
    const std::optional<QRect> add = CellOnScreen(0, 2);
    ASSERT_TRUE(add);
    const QSize startSize = Window().size();
    struct Step
    {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"add", [this] { ASSERT_EQ(ClickAndConfirm(CellOnScreen(0, 2)->center()), AddDialog()); }},
        {"sort by the names", [] { ClickHeader(0); }},
        {"sort by the pieces", [] { ClickHeader(1); }},
        {"switch to the first position in sight",
         [] {
             for (int node = 1; node < Tree().StrGrid->RowCount(); ++node)
                 if (const std::optional<QRect> cell = CellOnScreen(node, 0)) {
                     ClickOnScreen(cell->center());
                     ASSERT_EQ(Window().CurrentPosition, node);
                     return;
                 }
             FAIL() << "no position in sight";
         }},
        {"rename",
         [] {
             WhileModal([] {
                 Form01_PositionBearbeiten->E_PosNames->selectAll();
                 ev::Type(QStringLiteral("Umbenannt"));
                 ev::Click(*Form01_PositionBearbeiten->OkButton);
             });
             DoubleClickNode(Window().CurrentPosition, 0);
             ASSERT_EQ(CurrentName(), "Umbenannt");
         }},
        {"English", [] { Window().English1->trigger(); }},
        {"window small",
         [] {
             Window().resize(Window().minimumSize());
             QApplication::processEvents();
         }},
        {"window large",
         [] {
             Window().resize(1600, 1000);
             QApplication::processEvents();
         }},
        {"panel folded and opened",
         [startSize] {
             Window().resize(startSize);
             ev::Click(*Window().CategoryPanel1->Header());
             ASSERT_FALSE(Tree().VST_Form01->isVisible());
             ev::Click(*Window().CategoryPanel1->Header());
             QApplication::processEvents();
         }},
        {"remove the one on screen",
         [this] {
             if (Tree().StrGrid->RowCount() > 2) {
                 ASSERT_EQ(ClickAndConfirm(CellOnScreen(Window().CurrentPosition, 2)->center()), RemoveDialog());
             }
         }},
        {"reopen",
         [this] {
             ScopedFileDialogAnswerer dialogs({scratch + "Projekt.vx2"});
             ev::Click(*Window().SpBtn_PrjOpen);
         }},
    };
    for (const int count : {1, 5, 6, 20, 200}) {
        SCOPED_TRACE(std::to_string(count) + " positions");
        Window().Deutsch1->trigger();
        std::vector<PositionEntry> positions;
        for (int i = 1; i <= count; ++i)
            positions.push_back({"Wand" + std::to_string(i), std::to_string(count + 1 - i)});
        OpenProjectOf(positions);
        ASSERT_EQ(ListRows().size(), size_t(count));
        ExpectAddRowAndCurrentInSight(*add);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            step.run();
            ASSERT_TRUE(ev::ShowActive(Window()));
            QApplication::processEvents();
            ExpectAddRowAndCurrentInSight(*add);
        }
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        boxes.clear();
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

    // Rename the first: a name typed over the proposal; it keeps its place and is shown.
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
    EXPECT_EQ(ListRows(), (Strings{"Wand7/4", "Position2/1"}));
    EXPECT_EQ(FilePositions(path), (Strings{"Wand7=Wand7", "Position2=Position2"}));
    EXPECT_EQ(Window().CurrentPosition, 1);

    // Remove the second: the last one is shown, the remove image goes.
    WhileModal([] {
        EXPECT_EQ(Form01_PositionEntfernen->L_PositionEnt->text(), QStringLiteral("Position2"));
        ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK);
    });
    ClickNode(2, 2);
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

// The position dialog (a double click on a position) wrote only half of what it showed: a new
// "Stückzahl" reached the file only at a later Save, switch or F4 (closing with "Nein" lost it, and
// the parts list counts by it), and every OK moved the position to the end of the list and the
// file, undoing a sort. OK now writes the name and the count together at once, and the position
// keeps its place.
TEST_F(ProjectTreeTest, ThePositionDialogWritesNameAndCountAtOnceAndKeepsThePlace)
{
    struct Case
    {
        const char* name;
        int row;
        const char* newName;  // nullptr: the name stays
        const char* pieces;   // nullptr: the count stays
        Strings rows;
    };
    const Case cases[] = {
        {"only the count", 2, nullptr, "3", {"Attika/1", "Dach/3", "Wand/2"}},
        {"name and count of the first", 1, "Giebel", "4", {"Giebel/4", "Dach/5", "Wand/2"}},
        {"only the name of the last", 3, "Zwerchhaus", nullptr, {"Attika/1", "Dach/5", "Zwerchhaus/2"}},
        {"the count of the last", 3, nullptr, "12", {"Attika/1", "Dach/5", "Wand/12"}},
        {"nothing", 2, nullptr, nullptr, {"Attika/1", "Dach/5", "Wand/2"}},
    };
    // Name and "PosStk" of each position element, in file order.
    const auto stored = [](const std::string& path) {
        Strings rows;
        XmlDocument document;
        if (document.Load(path))
            for (const XmlElement& position : document.Root().Children())
                rows.push_back(position.AttributeText("Name") + "/" + position.AttributeText("PosStk"));
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = OpenProjectOf({{"Wand", "2"}, {"Dach", "5"}, {"Attika", "1"}});
        // Sorted by name: list and file in the new order.
        ClickHeader(0);
        ASSERT_EQ(stored(path), (Strings{"Attika/1", "Dach/5", "Wand/2"}));
        WhileModal([&c] {
            TForm01_PositionBearbeiten& dialog = *Form01_PositionBearbeiten;
            if (c.newName) {
                dialog.E_PosNames->selectAll();
                ev::Type(QString::fromLatin1(c.newName));
            }
            if (c.pieces) {
                dialog.E_Stuckzahl->setFocus();
                dialog.E_Stuckzahl->selectAll();
                ev::Type(QString::fromLatin1(c.pieces));
            }
            ev::Click(*dialog.OkButton);
        });
        DoubleClickNode(c.row, 0);
        EXPECT_EQ(ListRows(), c.rows);
        EXPECT_EQ(Tree().NodeText(c.row, 1).toStdString(), c.rows[size_t(c.row - 1)].substr(c.rows[size_t(c.row - 1)].find('/') + 1));
        // In the file at once, without a Save: nothing is lost when the program is closed now.
        EXPECT_EQ(stored(path), c.rows);
        EXPECT_EQ(Window().CurrentPosition, c.row);
        const std::string name = c.rows[size_t(c.row - 1)].substr(0, c.rows[size_t(c.row - 1)].find('/'));
        EXPECT_EQ(CurrentName(), name);
        EXPECT_EQ(Caption(), Window().WindowTitle + path + " - " + name);
        // A switch afterwards writes nothing else into the list's order or counts.
        ClickNode(c.row == 1 ? 2 : 1, 0);
        EXPECT_EQ(stored(path), c.rows);
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
    }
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
        // The name field leaves the blank out (and says so): nothing is left.
        {"pasted blank", QStringLiteral(" "), QStringLiteral("1")},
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

// On a full disk an add, a rename, a remove or a sort that the file could not take was
// reported as done: the list and the tree changed, the file did not, and from then on row k wrote
// into whatever position stood k-th in the file (after a failed sort one click wrote one position's
// data and name over another's; after a failed add every click brought the same box). Each is now
// said, and the list, the tree and the screen stay as the file holds them; once there is room
// again, a switch writes the position left under its own name and the change goes through.
TEST_F(ProjectTreeTest, AddRenameRemoveOrSortThatTheDiskRefusesIsSaidAndOverwritesNoPosition)
{
    SmallDisk disk(scratch + "disk", 8 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Refusal();
    const std::string path = disk.Folder() + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    // The layer thickness that each position holds, by name.
    std::map<std::string, std::string> thickness = {{"Position1", "14,00"}, {"Wand", "15,00"}, {"Decke", "16,00"}};
    Commit(Form1->Edit(4), QStringLiteral("14"));
    for (const char* name : {"Wand", "Decke"}) {
        WhileModal([name] {
            Form01_PositionHinzufugen->E_PosNames->selectAll();
            ev::Type(QString::fromLatin1(name));
            ev::Click(*Form01_PositionHinzufugen->OkButton);
        });
        ClickNode(0, 2);
        ASSERT_TRUE(ev::ShowActive(Window()));
        Commit(Form1->Edit(4), QString::fromStdString(thickness[name].substr(0, 2)));
    }
    ev::Click(*Window().SpBtn_Save);
    ASSERT_EQ(Names(StoredPositions(path)), (Strings{"Position1", "Wand", "Decke"}));
    ASSERT_TRUE(boxes.empty());

    // Set while the disk is to fill up once a dialog is open: the press and the save before the
    // dialog have room, the change itself has none (as when another program fills the disk).
    bool fillInTheDialog = false;
    // Answers the dialog that comes up with `answer`; cancels it when it is still open then.
    const auto answering = [&disk, &fillInTheDialog](std::function<void()> answer) {
        WhileModal([&disk, &fillInTheDialog, answer] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            EXPECT_NE(dialog, nullptr);
            if (!dialog)
                return;
            if (fillInTheDialog) {
                EXPECT_TRUE(disk.Fill());
            }
            answer();
            if (dialog->isVisible())
                dialog->reject();
        });
    };
    const auto rowName = [](int row) { return Tree().StrGrid->Cell(0, row).toStdString(); };
    // Where the position that a change names takes its layer thickness from.
    enum Source { NoNewName, TheScreen, TheCurrentRow };
    struct Case
    {
        const char* name;
        bool fullBeforeThePress;  // else the disk fills up while the change's dialog is open
        std::function<std::string()> said;
        std::function<void()> change;
        const char* newName;
        Source source;
    };
    const Case cases[] = {
        {"add", false, [] { return std::string("Die neue Position \"Attika\" konnte nicht gespeichert werden"); },
         [&] {
             answering([] {
                 Form01_PositionHinzufugen->E_PosNames->selectAll();
                 ev::Type(QStringLiteral("Attika"));
                 ev::Click(*Form01_PositionHinzufugen->OkButton);
             });
             ClickNode(0, 2);
         },
         "Attika", TheScreen},
        {"rename", false,
         [&] { return "Der neue Name \"Giebel\" der Position \"" + CurrentName() + "\" konnte nicht gespeichert werden"; },
         [&] {
             answering([] {
                 Form01_PositionBearbeiten->E_PosNames->selectAll();
                 ev::Type(QStringLiteral("Giebel"));
                 ev::Click(*Form01_PositionBearbeiten->OkButton);
             });
             DoubleClickNode(Window().CurrentPosition, 0);
         },
         "Giebel", TheCurrentRow},
        {"remove", false,
         [&] { return "Das Entfernen der Position \"" + rowName(1) + "\" konnte nicht gespeichert werden"; },
         [&] {
             answering([] { ev::Click(*Form01_PositionEntfernen->BitBtn_PosEnt_OK); });
             ClickNode(1, 2);
         },
         nullptr, NoNewName},
        {"sort", true, [] { return std::string("Die neue Reihenfolge der Positionen konnte nicht gespeichert werden"); },
         [] { ClickHeader(0); }, nullptr, NoNewName},
    };
    int typed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The position on screen is changed, then the disk fills up.
        const std::string onScreen = CurrentName();
        const std::string value = std::to_string(++typed) + ",00";
        ASSERT_TRUE(ev::ShowActive(Window()));
        Commit(Form1->Edit(4), QString::number(typed));
        ASSERT_EQ(Form1->Edit(4)->Text().toStdString(), value);
        const auto before = StoredPositions(path);
        const Strings rows = ListRows();
        const Strings nodes = TreeRows();
        const int current = Window().CurrentPosition;
        const std::string caption = Caption();
        const std::string said = c.said();
        if (c.fullBeforeThePress) {
            ASSERT_TRUE(disk.Fill());
        }

        boxes.clear();
        fillInTheDialog = !c.fullBeforeThePress;
        c.change();
        fillInTheDialog = false;
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().icon, MsgIcon::Error);
        EXPECT_NE(boxes.back().text.find(said), std::string::npos) << boxes.back().text;
        EXPECT_NE(boxes.back().text.find("Auf dem Datenträger ist kein Platz mehr frei"), std::string::npos) << boxes.back().text;
        if (c.fullBeforeThePress)
            ExpectFileKeeps(path, before);
        else
            ExpectFileKeeps(path, before, onScreen, value);
        EXPECT_EQ(ListRows(), rows);
        EXPECT_EQ(TreeRows(), nodes);
        EXPECT_EQ(Window().CurrentPosition, current);
        EXPECT_EQ(Caption(), caption);
        EXPECT_EQ(Form1->Edit(4)->Text().toStdString(), value);

        // With room again, a switch writes the position left under its own name and nothing else.
        disk.Free();
        thickness[onScreen] = value;
        boxes.clear();
        const int other = current == 1 ? 2 : 1;
        const std::string shown = rowName(other);
        ClickNode(other, 0);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(CurrentName(), shown);
        EXPECT_EQ(Form1->Edit(4)->Text().toStdString(), thickness[shown]);
        ExpectFileKeeps(path, before, onScreen, value);

        // And the change goes through: the file and the list agree, each position holds its own.
        if (c.source != NoNewName)
            thickness[c.newName] = c.source == TheScreen ? Form1->Edit(4)->Text().toStdString() : thickness[CurrentName()];
        c.change();
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        Strings listed;
        for (const std::string& row : ListRows())
            listed.push_back(row.substr(0, row.find('/')));
        EXPECT_EQ(Names(StoredPositions(path)), listed);
        for (const std::string& name : listed)
            EXPECT_EQ(StoredLayerThickness(path, name), thickness[name]) << name;
    }
    // Reopened, every position is there once, under its own name, with its own layer thickness (the
    // renamed first position kept its place and was removed as the first).
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjOpen);
    EXPECT_EQ(ListRows(), (Strings{"Attika/1", "Decke/1", "Wand/1"}));
    EXPECT_EQ(Form1->Edit(4)->Text().toStdString(), thickness["Wand"]);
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

namespace {
class ProjectItemsTest : public ProjectTreeTest
{
};

void SetEdit(const char* form, const QString& name, float value)
{
    auto* edit = dynamic_cast<TEdit*>(FindFormComponent(FindFormByClassName(QString::fromLatin1(form)), name));
    ASSERT_NE(edit, nullptr) << name.toStdString();
    edit->SetText(QString::fromStdString(FormatGeneral(value)));
}

const float kPolygonShape[4][2] = {{0, 0}, {0, 25.5f}, {30, 25.5f}, {30, 0}};

// Items of every kind, with arcs, depths and a polygon shape other than a new item's, entered
// into the model and the editor's edits.
void EnterItemsOfEveryKind()
{
    DesignModel& m = *Form00_Haupt;
    m.RectOpeningCount = 2;
    m.RoundOpeningCount = 1;
    m.PolygonOpeningCount = 1;
    m.ReinforcementCount = 1;
    const float rect[2][4] = {{40, 30, 50, 60}, {120, 200, 40, 30}};
    for (int i = 1; i <= 2; ++i) {
        m.AY[i] = rect[i - 1][0];
        m.AX[i] = rect[i - 1][1];
        m.AH[i] = rect[i - 1][2];
        m.AL[i] = rect[i - 1][3];
        m.ALage[i] = 1.5f * float(i);
        m.ADicke[i] = 4.25f;
        for (int a = 0; a < 4; ++a)
            SetEdit("TForm1", QStringLiteral("Edit%1").arg(28 + (i - 1) * 4 + a), rect[i - 1][a]);
    }
    m.ARY[1] = 100;
    m.ARX[1] = 150;
    m.ARD[1] = 20;
    m.ARA[1] = 30;
    m.ARE[1] = 210;
    m.RoundOpeningFullCircle[1] = 0;
    m.ARLage[1] = 2;
    m.ARDicke[1] = 3.5f;
    SetEdit("TForm1", QStringLiteral("Edit71"), 100);
    SetEdit("TForm1", QStringLiteral("Edit72"), 150);
    SetEdit("TForm1", QStringLiteral("Edit73"), 20);
    m.APY[1] = 80;
    m.APX[1] = 300;
    SetEdit("TForm1", QStringLiteral("Edit101"), 80);
    SetEdit("TForm1", QStringLiteral("Edit102"), 300);
    m.APLage[1] = 1;
    m.APDicke[1] = 6;
    m.PolygonPointCount[1] = 4;
    const float(&points)[4][2] = kPolygonShape;
    for (int p = 0; p < 4; ++p) {
        m.PolygonPointX[1][p + 1] = points[p][0];
        m.PolygonPointY[1][p + 1] = points[p][1];
    }
    m.VerY[1] = 20;
    m.VerX[1] = 20;
    m.VerH[1] = 30;
    m.VerL[1] = 40;
    m.VerLage[1] = 7;
    m.VerDicke[1] = 2.25f;
    for (int a = 0; a < 4; ++a)
        SetEdit("TForm1", QStringLiteral("Edit%1").arg(121 + a), (a < 2 ? 20.0f : a == 2 ? 30.0f : 40.0f));
}

TEST_F(ProjectItemsTest, ArcsDepthsAndPolygonShapesComeBackAsSaved)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    EnterItemsOfEveryKind();
    DesignModel& m = Window();
    const float(&points)[4][2] = kPolygonShape;
    ev::Click(*Window().SpBtn_Save);
    const DesignModel saved = m;

    ASSERT_TRUE(LoadPosition(Window(), 1));

    EXPECT_EQ(m.RectOpeningCount, 2);
    EXPECT_EQ(m.RoundOpeningCount, 1);
    EXPECT_EQ(m.PolygonOpeningCount, 1);
    EXPECT_EQ(m.ReinforcementCount, 1);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(m.AY[i], saved.AY[i]);
        EXPECT_FLOAT_EQ(m.AX[i], saved.AX[i]);
        EXPECT_FLOAT_EQ(m.AH[i], saved.AH[i]);
        EXPECT_FLOAT_EQ(m.AL[i], saved.AL[i]);
        EXPECT_FLOAT_EQ(m.ALage[i], saved.ALage[i]);
        EXPECT_FLOAT_EQ(m.ADicke[i], saved.ADicke[i]);
    }
    EXPECT_FLOAT_EQ(m.ARA[1], 30);
    EXPECT_FLOAT_EQ(m.ARE[1], 210);
    EXPECT_EQ(m.RoundOpeningFullCircle[1], 0);
    EXPECT_FLOAT_EQ(m.ARLage[1], 2);
    EXPECT_FLOAT_EQ(m.ARDicke[1], 3.5f);
    EXPECT_FLOAT_EQ(m.APLage[1], 1);
    EXPECT_FLOAT_EQ(m.APDicke[1], 6);
    ASSERT_EQ(m.PolygonPointCount[1], 4);
    for (int p = 0; p < 4; ++p) {
        EXPECT_FLOAT_EQ(m.PolygonPointX[1][p + 1], points[p][0]);
        EXPECT_FLOAT_EQ(m.PolygonPointY[1][p + 1], points[p][1]);
    }
    EXPECT_FLOAT_EQ(m.VerLage[1], 7);
    EXPECT_FLOAT_EQ(m.VerDicke[1], 2.25f);
    EXPECT_FLOAT_EQ(m.VerL[1], 40);
}

TEST_F(ProjectItemsTest, CountsAndRowsBeyondTheFormsLoadWithinTheirBounds)
{
    const std::string path = scratch + "Gross.vx2";
    const std::string text =
        "<KorvestaXmlFile><P Name=\"P\" PosStk=\"1\"><Offnung><Qudrat Count=\"99\"/><Kreis Count=\"-4\"/>"
        "<Poly Count=\"11\" Punkte1=\"500\"/><Verst Count=\"x\"/></Offnung>"
        "<TForm02_Anker><TStringGrid><Grid2_ZusLastHor><Atributte ColCount=\"5\" RowCount=\"5000\"/>"
        "</Grid2_ZusLastHor></TStringGrid><TMemo><M_Oberteil_Li><Atributte LineCount=\"99999\" Line0=\"a\"/>"
        "</M_Oberteil_Li></TMemo></TForm02_Anker></P></KorvestaXmlFile>";
    ASSERT_TRUE(WriteFileAtomically(path, text));
    ScopedFileDialogAnswerer dialogs({path});
    ev::Click(*Window().SpBtn_PrjOpen);

    const DesignModel& m = Window();
    // Openings of no size may be dropped by the redraw; none is ever more than the forms hold.
    EXPECT_LE(m.RectOpeningCount, kMaxItems);
    EXPECT_EQ(m.RoundOpeningCount, 0);
    EXPECT_LE(m.PolygonOpeningCount, kMaxItems);
    EXPECT_EQ(m.ReinforcementCount, 0);
    EXPECT_LE(m.PolygonPointCount[1], kPolygonPointSlots);
    EXPECT_LE(Form02_Anker->Grid2_ZusLastHor->RowCount(), 21);
    EXPECT_EQ(Form02_Anker->M_Oberteil_Li->Lines.Count(), 1);
    EXPECT_EQ(ListRows(), Strings{"P/1"});
}

}  // namespace

namespace {
// Every input the file carries comes back: the items, the parapet with its load-bearing gable,
// both TQ lengths, both VX distances, two full load tables and the manually given actions, after
// another position with other values was on screen.
TEST_F(ProjectItemsTest, TheLoadedModelEqualsTheSavedOneFieldByField)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    EnterItemsOfEveryKind();
    ShowAnchorPanel();
    TForm02_Anker& anchors = *Form02_Anker;
    anchors.ChB_TSAttika->SetCheckedAndClick(true);
    Commit(anchors.E_Lli_TQ, QStringLiteral("22"));
    Commit(anchors.E_Lre_TQ, QStringLiteral("31"));
    Commit(anchors.E_VXLiX, QStringLiteral("35"));
    Commit(anchors.E_VXReX, QStringLiteral("55"));
    for (int table : {1, 2}) {
        TStringGrid& grid = *anchors.LoadGrids[table];
        grid.SetRowCount(21);
        for (int row = 1; row <= 20; ++row)
            for (int col = 1; col < grid.ColCount(); ++col)
                grid.SetCell(col, row, QString::number(table * 100 + row * 10 + col) + QStringLiteral(",5"));
        anchors.LoadGridExit(table);
    }
    anchors.ChB_manuelle_Angabe->SetCheckedAndClick(true);
    for (int g = 0; g < TForm02_Anker::kManualGridCount; ++g) {
        TStringGrid& grid = *anchors.ManualGrids[g];
        for (int row = 1; row < grid.RowCount(); ++row)
            for (int col = 1; col <= 4; ++col)
                grid.SetCell(col, row, QString::number(g + 1) + QStringLiteral(",") + QString::number(row + col));
        anchors.ManualGridExit(g);
    }
    ev::Click(*Window().SpBtn_Save);
    const DesignModel saved = Window();
    ASSERT_EQ(saved.AttikaPresent, 1);
    ASSERT_EQ(saved.AddLoadHorCount, 20);
    ASSERT_EQ(saved.AddLoadVertCount, 20);
    ASSERT_NE(saved.AnchorDesignForce[9][0][1], 0.0f);
    ASSERT_FLOAT_EQ(saved.TQReX, 31.0f);

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    ShowAnchorPanel();
    Commit(anchors.E_VXReX, QStringLiteral("70"));
    Commit(anchors.E_Lre_TQ, QStringLiteral("12"));
    ev::Click(*anchors.ChB_TSAttika);
    anchors.ChB_manuelle_Angabe->SetCheckedAndClick(false);
    ASSERT_EQ(Window().AttikaPresent, 0);
    ClickNode(1, 0);

    EXPECT_EQ(model_input_fields::DifferingFields(saved, Window()), Strings{});
    EXPECT_TRUE(anchors.ChB_TSAttika->Checked());
    EXPECT_TRUE(anchors.ChB_manuelle_Angabe->Checked());
}
}  // namespace

namespace {
// Ticking the parapet shows the load-bearing gable switch as the gable is; a position with a
// parapet and no gable in the load-bearing layer comes back without one.
TEST_F(ProjectTreeTest, AParapetWithoutALoadBearingGableComesBackWithoutOne)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    ShowAnchorPanel();
    ev::Click(*Form02_Anker->ChB_TSAttika);
    ASSERT_EQ(Window().AttikaPresent, 1);
    ASSERT_FLOAT_EQ(Window().GableInTS, 0.0f);
    EXPECT_FALSE(Form1->SpBut_TS->Down());
    const float outline = Window().Hoeh;

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    ClickNode(1, 0);

    EXPECT_EQ(Window().AttikaPresent, 1);
    EXPECT_FLOAT_EQ(Window().GableInTS, 0.0f);
    EXPECT_FALSE(Form1->SpBut_TS->Down());
    EXPECT_FLOAT_EQ(Window().Hoeh, outline);
}
}  // namespace

namespace {
// A round opening typed into its dialogs (the count, then the details) with an arc, a depth
// position and a depth of its own comes back as typed, and the whole model with it.
TEST_F(ProjectTreeTest, ARoundOpeningTypedIntoItsDialogComesBackFieldByField)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    AddRoundOpening({"100", "150", "40", "30", "210", "2", "3,5"});
    const DesignModel& m = Window();
    ASSERT_EQ(m.RoundOpeningCount, 1);
    ASSERT_FLOAT_EQ(m.ARA[1], 30.0f);
    ASSERT_FLOAT_EQ(m.ARE[1], 210.0f);
    ASSERT_FLOAT_EQ(m.ARDicke[1], 3.5f);
    ev::Click(*Window().SpBtn_Save);
    const DesignModel saved = m;

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    // The new position starts as a copy; it gets a length of its own.
    Commit(Form1->Edit(3), QStringLiteral("500"));
    ASSERT_FLOAT_EQ(m.Lges, 500.0f);
    ClickNode(1, 0);

    EXPECT_EQ(model_input_fields::DifferingFields(saved, m), Strings{});
    EXPECT_FLOAT_EQ(m.ARX[1], 150.0f);
    EXPECT_FLOAT_EQ(m.ARLage[1], 2.0f);
}
}  // namespace

namespace {
class UsersRoadTest : public ProjectTreeTest
{
protected:
    struct Snapshot
    {
        float length, height, vertMaxLeft, vertMaxRight, horMaxLeft;
        int32_t counts[4], concrete;
        std::vector<float> items;
        std::vector<int32_t> parts;
        bool operator==(const Snapshot&) const = default;
    };

    static Snapshot Take()
    {
        const DesignModel& m = Window();
        Snapshot s{m.Lges, m.Holi, m.VXForceVertTotalLi, m.VXForceVertTotalRe, m.VXForceHorTotalLi,
                   {m.RectOpeningCount, m.RoundOpeningCount, m.PolygonOpeningCount, m.ReinforcementCount},
                   m.BInd, {}, {}};
        for (int i = 1; i <= kMaxItems; ++i)
            for (float v : {m.AX[i], m.AY[i], m.AH[i], m.AL[i], m.ARX[i], m.ARY[i], m.ARD[i], m.APX[i], m.APY[i],
                            m.VerX[i], m.VerY[i], m.VerH[i], m.VerL[i]})
                s.items.push_back(v);
        for (const MountingPartEntry& part : m.MountingParts)
            s.parts.push_back(part.EBT3);
        return s;
    }

};

TEST_F(UsersRoadTest, TheFirstPositionComesBackAfterNewAndOpen)
{
    {
        ScopedFileDialogAnswerer dialogs({scratch + "Weg.vx2"});
        ev::Click(*Window().SpBtn_PrjNew);
    }
    Commit(Form1->Edit(3), QStringLiteral("640"));
    Commit(Form1->Edit(1), QStringLiteral("280"));
    for (TSpeedButton* button : {Form1->SpBut_QudratWin, Form1->SpBut_KreisWin, Form1->SpBut_PolygonWin,
                                 Form1->SpBut_QudratWinG})
        AddOneItem(button);
    // The first item of each kind comes at the same place; openings over each other are not
    // calculated, so the round and the polygonal one are moved beside the rectangular one.
    Commit(Form1->Edit(72), QStringLiteral("320"));
    Commit(Form1->Edit(102), QStringLiteral("460"));
    ShowAnchorPanel();
    Choose(Form02_Anker->CB_Betongute, 5);
    Calculate();
    ASSERT_EQ(Window().CalculationDone, 1);
    const Snapshot first = Take();
    ASSERT_FLOAT_EQ(first.length, 640.0f);
    ASSERT_EQ(first.counts[0] + first.counts[1] + first.counts[2] + first.counts[3], 4);

    const std::string path = scratch + "Weg2.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_SaveAs);
    }
    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    Commit(Form1->Edit(3), QStringLiteral("500"));
    ASSERT_FLOAT_EQ(Window().Lges, 500.0f);

    ClickNode(1, 0);
    EXPECT_EQ(Window().CalculationDone, 0);
    Calculate();
    EXPECT_EQ(Take(), first);

    {
        // The load shows the brackets as the file holds them, and the calculation works them out
        // for the type it chose as the first one did: nothing differs from the file, and leaving
        // the project asks nothing.
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({scratch + "Leer.vx2"});
        ev::Click(*Window().SpBtn_PrjNew);
        EXPECT_EQ(answers.Count(), 0);
    }
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    EXPECT_EQ(ListRows(), (Strings{"Position1/1", "Position2/1"}));
    EXPECT_FLOAT_EQ(Window().Lges, 500.0f);
    ClickNode(1, 0);
    Calculate();
    EXPECT_EQ(Take(), first);
    EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("640,00"));
}
}  // namespace

namespace {
TEST_F(ProjectTreeTest, RightAnchorDistanceSurvivesThePresenceReplayAndAFullLoadTableComesBack)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    ShowAnchorPanel();
    TForm02_Anker& anchors = *Form02_Anker;
    Commit(anchors.E_VXLiX, QStringLiteral("35"));
    Commit(anchors.E_VXReX, QStringLiteral("55"));
    TStringGrid& grid = *anchors.Grid2_ZusLastHor;
    grid.SetRowCount(21);
    for (int row = 1; row <= 20; ++row)
        for (int col = 1; col < grid.ColCount(); ++col)
            grid.SetCell(col, row, QString::number(row * 10 + col) + QStringLiteral(",5"));
    anchors.LoadGridExit(1);
    const DesignModel saved = Window();
    ASSERT_FLOAT_EQ(saved.VXLiX, 35.0f);
    ASSERT_FLOAT_EQ(saved.VXReX, 55.0f);

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    Commit(anchors.E_VXReX, QStringLiteral("70"));
    ClickNode(1, 0);

    const DesignModel& m = Window();
    EXPECT_FLOAT_EQ(m.VXLiX, 35.0f);
    EXPECT_FLOAT_EQ(m.VXReX, 55.0f);
    EXPECT_EQ(m.AddLoadHorCount, saved.AddLoadHorCount);
    for (int row = 1; row <= 20; ++row)
        for (int col = 1; col <= 4; ++col)
            EXPECT_FLOAT_EQ(m.AddLoadHor[col][row], saved.AddLoadHor[col][row]) << col << "," << row;
}

TEST_F(ProjectTreeTest, ALanguageSwitchKeepsThePositionNamesOfTheFile)
{
    OpenProjectOf({{"Erste", "1"}, {"Zweite", "1"}});
    ClickNode(1, 0);
    Window().English1Click(nullptr);
    EXPECT_EQ(ListRows(), (Strings{"Erste/1", "Zweite/1"}));
    EXPECT_EQ(Tree().NodeText(0, 0), QStringLiteral("Add position"));
    EXPECT_EQ(CurrentName(), "Erste");
}
}  // namespace

namespace {
TEST_F(ProjectTreeTest, AFreeOutlineComesBackThroughTheOutlineEditor)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    // The user opens the outline editor, types five points into its grid and applies them.
    ev::Click(*Form1->SpBut_pol);
    ASSERT_TRUE(Form1->SpBut_pol->Down());
    TStringGrid& grid = *Form1->StringGrid_Pol;
    const float points[5][2] = {{0, 0}, {0, 250}, {200, 320}, {400, 250}, {400, 0}};
    grid.SetRowCount(6);
    for (int p = 0; p < 5; ++p) {
        grid.SetCell(0, p + 1, QString::number(p + 1));
        grid.SetCell(1, p + 1, QString::number(points[p][0]));
        grid.SetCell(2, p + 1, QString::number(points[p][1]));
    }
    Form1->StringGrid_PolKeyDown(Qt::Key_Return);
    ev::Click(*Form1->Button_Pol_OK);
    ASSERT_EQ(Window().OutlinePolygonPointCount, 5);
    const DesignModel saved = Window();

    WhileModal([] { ev::Click(*Form01_PositionHinzufugen->OkButton); });
    ClickNode(0, 2);
    ASSERT_TRUE(ev::ShowActive(Window()));
    ClickNode(1, 0);

    const DesignModel& m = Window();
    ASSERT_EQ(m.OutlinePolygonPointCount, 5);
    for (int p = 0; p < 5; ++p) {
        EXPECT_FLOAT_EQ(m.OutlinePolygonX[p], saved.OutlinePolygonX[p]) << p;
        EXPECT_FLOAT_EQ(m.OutlinePolygonY[p], saved.OutlinePolygonY[p]) << p;
    }
    EXPECT_TRUE(Form1->SpBut_pol->Down());
    EXPECT_FALSE(Form1->Panel_Pol->isVisible());
}
}  // namespace

namespace {
TEST_F(ProjectTreeTest, ProjectDataFieldsKeepTheirLimits)
{
    WhileModal([] {
        TForm01_Projektdaten& dialog = *Form01_Projektdaten;
        dialog.E_Bauteil->setFocus();
        dialog.E_Bauteil->clear();
        ev::Type(QString(41, QLatin1Char('x')));
        EXPECT_EQ(dialog.E_Bauteil->text().size(), 40);
        dialog.M_BuroFirma->setFocus();
        dialog.M_BuroFirma->clear();
        ev::Type(QStringLiteral("a"));
        for (int line = 2; line <= 5; ++line) {
            ev::Key(Qt::Key_Return, QStringLiteral("\r"));
            ev::Type(QString::number(line));
        }
        // The fifth line goes at the next key.
        ev::Type(QStringLiteral("z"));
        EXPECT_EQ(dialog.M_BuroFirma->Lines.Count(), 4);
        ev::Click(*dialog.BitBtn_Projktdaten_Abrechen);
    });
    ClickHeader(2);
    EXPECT_EQ(Tree().VST_Form01->headerItem()->text(0), QStringLiteral("Bauvorhaben"));
}

TEST_F(ProjectTreeTest, ItemDialogEditsNeverOverwriteTheItemsOfTheEditor)
{
    const std::string path = scratch + "Halle.vx2";
    {
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_Save);
    }
    DesignModel& m = Window();
    m.RectOpeningCount = 1;
    m.AY[1] = 40;
    Form1->Edit(28)->setText(QStringLiteral("40"));
    // The rectangular-opening dialog still shows what it showed for another opening.
    auto* dialogEdit = dynamic_cast<TEdit*>(FindFormComponent(FindFormByClassName(QStringLiteral("TForm13")),
                                                              QStringLiteral("Edit1")));
    ASSERT_NE(dialogEdit, nullptr);
    dialogEdit->setText(QStringLiteral("999"));
    ev::Click(*Window().SpBtn_Save);
    ASSERT_TRUE(LoadPosition(Window(), 1));
    EXPECT_FLOAT_EQ(m.AY[0], 0.0f);
    EXPECT_FLOAT_EQ(m.AY[1], 40.0f);
}
}  // namespace
