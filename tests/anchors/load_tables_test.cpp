#include "anchors/anchor_panel_fixture.h"

#include <QListWidget>
#include <QPushButton>

#include "anchors/ZEL_Form5.h"
#include "calc/checks/anchor_checks.h"
#include "platform/string_grid.h"

namespace {

using namespace widget_events;

// The anchor panel on its page of other loads, with the German warning texts.
class LoadTablesTest : public AnchorPanelTest
{
protected:
    void SetUp() override
    {
        AnchorPanelTest::SetUp();
        DesignModel& m = Model();
        m.UiText[90765] = "Alle Zusatzlasten aus Verstiftung dürfen nicht gleich 0 sein";
        m.UiText[90766] = "Zusatzlast horizontal (Bezug X/Y: links/Unterkante Platte) kann nicht gleich 0 sein";
        m.UiText[90767] = "Zusatzlast vertikal (Bezug X/Z: links/Vorderkante Platte) kann nicht gleich 0 sein";
        m.UiText[90768] = "Achtung! VX Laststufe ist überschritten.";
        panel->PageControl1->setCurrentWidget(panel->TS_andereLasten);
        QApplication::processEvents();
    }

    TStringGrid* Grid(int table) { return panel->LoadGrids[table]; }
    TBitBtn* Button(int table, int which) { return panel->LoadGridButtons[table][which]; }

    // Clicks on a cell as the user does. The window system gives the grid the focus on the press
    // (an event sent by a test is not spontaneous, so the application would not).
    static void ClickCell(TStringGrid* grid, int col, int row)
    {
        QTableWidgetItem* item = grid->item(row - 1, col);
        ASSERT_NE(item, nullptr);
        grid->scrollToItem(item);
        grid->setFocus(Qt::MouseFocusReason);
        Click(*grid->viewport(), grid->visualItemRect(item).center());
    }

    // Clicks on the cell, types over it and presses Enter.
    void TypeIntoCell(TStringGrid* grid, int col, int row, const QString& text)
    {
        ClickCell(grid, col, row);
        redrawsBeforeCommit = redraws;
        Type(text);
        Enter();
        QApplication::processEvents();
    }

    // Fills a row of the table with the texts, column 1 on (comma texts, in the test's separator).
    void FillRow(int table, int row, std::initializer_list<const char*> texts)
    {
        int col = 1;
        for (const char* text : texts)
            TypeIntoCell(Grid(table), col++, row, Local(text));
    }

    void ClickButton(int table, int which)
    {
        Click(*Button(table, which));
        QApplication::processEvents();
    }

    // Picks a row by its number, which enables the row buttons.
    void PickRow(int table, int row) { ClickCell(Grid(table), 0, row); }
    // Picks the last row and adds one after it.
    void AddRow(int table)
    {
        PickRow(table, Grid(table)->RowCount() - 1);
        ClickButton(table, 0);
    }

    QStringList Messages()
    {
        QStringList lines;
        for (int i = 0; i < Window().LB_Feler_Meldungen->count(); ++i)
            lines << Window().LB_Feler_Meldungen->item(i)->text();
        return lines;
    }
};

INSTANTIATE_TEST_SUITE_P(Separators, LoadTablesTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

TEST_P(LoadTablesTest, StartUpShowsOneRowOfTheModelWithTheButtonsEnabled)
{
    const char* expected[3][5] = {{"0,00", "0,00", "0,00", "0,00", "0,00"},
                                  {"0,00", "0,00", "0,00", "1,50", ""},
                                  {"0,00", "0,00", "0,00", "1,50", ""}};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(Grid(t)->RowCount(), 2);
        EXPECT_EQ(Grid(t)->Cell(0, 1), QStringLiteral("1"));
        for (int c = 1; c < Grid(t)->ColCount(); ++c)
            EXPECT_EQ(Grid(t)->Cell(c, 1), Local(expected[t][c - 1]));
        for (int b = 0; b < 3; ++b)
            EXPECT_TRUE(Button(t, b)->isEnabled());
    }
}

TEST_P(LoadTablesTest, CellCommitsUnderTheLocaleAndWritesTheModel)
{
    struct Case
    {
        const char* typed;
        const char* shown;  // comma form
        float stored;
    };
    const Case cases[] = {
        {"1.5", "1,50", 1.5f}, {"1,5", "1,50", 1.5f}, {"-", "0,00", 0.0f},     {"+", "0,00", 0.0f},
        {".5", "0,50", 0.5f},  {"-2,25", "-2,25", -2.25f}, {"1a2b", "0,00", 0.0f}, {"3.456", "3,46", 3.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const float before = Model().AddLoadHor[3][1];
        TypeIntoCell(Grid(1), 3, 1, QString::fromUtf8(c.typed));
        EXPECT_EQ(Grid(1)->Cell(3, 1), Local(c.shown));
        EXPECT_FLOAT_EQ(Model().AddLoadHor[3][1], c.stored);
        EXPECT_EQ(Model().AddLoadHorCount, c.stored != 0.0f ? 1 : 0);
        // The element is redrawn only while a row is complete, and only for a load that changed.
        EXPECT_EQ(redraws - redrawsBeforeCommit, c.stored != 0.0f && c.stored != before ? 1 : 0);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_P(LoadTablesTest, CellThatIsNoNumberShowsTheConversionBoxAndChangesNothing)
{
    FillRow(1, 1, {"10", "20", "5"});
    const QStringList messages = Messages();
    redraws = 0;
    TypeIntoCell(Grid(1), 3, 1, QStringLiteral("1-2"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "'1-2' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(Grid(1)->Cell(3, 1), QStringLiteral("1-2"));
    EXPECT_FLOAT_EQ(Model().AddLoadHor[3][1], 5.0f);
    EXPECT_EQ(Model().AddLoadHorCount, 1);
    EXPECT_EQ(Messages(), messages);
    EXPECT_EQ(redraws, 0);
    // The cell stops every change of its table until it is corrected.
    PickRow(1, 1);
    ClickButton(1, 2);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Grid(1)->Cell(1, 1), Local("10,00"));
    TypeIntoCell(Grid(1), 3, 1, QStringLiteral("2"));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(Model().AddLoadHor[3][1], 2.0f);
}

TEST_P(LoadTablesTest, EnterMovesToTheNextColumnAndFromTheLastToTheFirst)
{
    struct Case
    {
        int table;
        int col;
        int next;
    };
    const Case cases[] = {{0, 1, 2}, {0, 4, 5}, {0, 5, 1}, {1, 3, 4}, {1, 4, 1}, {2, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table * 10 + c.col);
        TypeIntoCell(Grid(c.table), c.col, 1, QStringLiteral("1"));
        EXPECT_EQ(Grid(c.table)->Col(), c.next);
        EXPECT_EQ(Grid(c.table)->Row(), 1);
    }
}

TEST_P(LoadTablesTest, KeysStayInTheTableAndLeavingItSelectsItsLastRow)
{
    AddRow(0);
    AddRow(0);
    ClickCell(Grid(0), 2, 1);
    // The main window's Enter handling does not see the keys typed into a cell.
    EXPECT_FALSE(Window().KeyPreview());
    Type(Local("12,5"));
    // Clicking into another table leaves this one: the typing is committed and the selection
    // goes to the last row.
    ClickCell(Grid(1), 1, 1);
    EXPECT_FLOAT_EQ(Model().PinLoad[2][1], 12.5f);
    EXPECT_EQ(Grid(0)->Cell(2, 1), Local("12,50"));
    EXPECT_EQ(Grid(0)->Row(), 3);
    EXPECT_EQ(Grid(0)->Col(), 5);
    EXPECT_FALSE(Window().KeyPreview());
    Window().E_FocusAus->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(Window().KeyPreview());
}

TEST_P(LoadTablesTest, AddingTheTwentiethRowDisablesAddUntilARowNumberIsClicked)
{
    for (int n = 2; n <= 20; ++n)
        ClickButton(0, 0);
    EXPECT_EQ(Grid(0)->RowCount(), 21);
    EXPECT_EQ(Grid(0)->Cell(0, 20), QStringLiteral("20"));
    EXPECT_EQ(Grid(0)->Row(), 20);
    EXPECT_FALSE(Button(0, 0)->isEnabled());
    ClickButton(0, 1);
    EXPECT_EQ(Grid(0)->RowCount(), 20);
    EXPECT_FALSE(Button(0, 0)->isEnabled());
    // A click into a data cell disables all three; a row number enables them again.
    ClickCell(Grid(0), 2, 3);
    for (int b = 0; b < 3; ++b)
        EXPECT_FALSE(Button(0, b)->isEnabled());
    PickRow(0, 3);
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(Button(0, b)->isEnabled());
}

TEST_P(LoadTablesTest, RemovingTheOnlyRowLeavesAFreshRow)
{
    FillRow(2, 1, {"10", "20", "5", "1,35"});
    EXPECT_EQ(Model().AddLoadVertCount, 1);
    PickRow(2, 1);
    ClickButton(2, 1);
    EXPECT_EQ(Grid(2)->RowCount(), 2);
    const char* fresh[] = {"1", "0,00", "0,00", "0,00", "1,50"};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Grid(2)->Cell(c, 1), Local(fresh[c]));
    EXPECT_EQ(Model().AddLoadVertCount, 0);
}

// The report printed the results of loads that were no longer in the table: a change that took a
// table's last complete row left the position calculated, as it does not redraw.
TEST_P(LoadTablesTest, GoneLastLoadLeavesThePositionNotCalculated)
{
    struct Case
    {
        const char* name;
        int table;
        std::initializer_list<const char*> row;
        bool remove;  // the row button, else its load typed to 0
        bool calculated;
    };
    const Case cases[] = {
        {"vertical load typed to 0", 2, {"10", "20", "5", "1,35"}, false, false},
        {"vertical row removed", 2, {"10", "20", "5", "1,35"}, true, false},
        {"horizontal row removed", 1, {"10", "20", "5", "1,5"}, true, false},
        {"row without a load typed to 0", 2, {"10", "20", "0", "1,35"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillRow(c.table, 1, c.row);
        Model().CalculationDone = 1;
        Window().Print->setEnabled(true);
        if (c.remove) {
            PickRow(c.table, 1);
            ClickButton(c.table, 1);
        } else {
            TypeIntoCell(Grid(c.table), 3, 1, QStringLiteral("0"));
        }
        EXPECT_EQ(c.table == 1 ? Model().AddLoadHorCount : Model().AddLoadVertCount, 0);
        EXPECT_EQ(Model().CalculationDone, c.calculated ? 1 : 0);
        EXPECT_EQ(Window().Print->isEnabled(), c.calculated);
    }
}

TEST_P(LoadTablesTest, ClearingFiveRowsLeavesOneFreshRowAndResetsTheSlots)
{
    for (int r = 1; r <= 5; ++r) {
        if (r > 1)
            AddRow(1);
        FillRow(1, r, {"10", "20", "5", "1,2"});
        PickRow(1, r);
    }
    EXPECT_EQ(Model().AddLoadHorCount, 5);
    ClickButton(1, 2);
    EXPECT_EQ(Grid(1)->RowCount(), 2);
    EXPECT_EQ(Grid(1)->Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Model().AddLoadHorCount, 0);
    for (int r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_FLOAT_EQ(Model().AddLoadHor[1][r], 0.0f);
        EXPECT_FLOAT_EQ(Model().AddLoadHor[3][r], 0.0f);
        EXPECT_FLOAT_EQ(Model().AddLoadHor[4][r], 1.5f);
    }
    // Clearing redraws even a table without a complete row.
    redraws = 0;
    ClickButton(1, 2);
    EXPECT_EQ(redraws, 1);
}

// The calculation reads slots 1 to the count: with an empty middle row it must still see both
// complete rows, not the empty one.
TEST_P(LoadTablesTest, ReadersSeeEveryCompleteRowWhenAMiddleRowIsEmpty)
{
    FillRow(0, 1, {"10", "20", "1"});
    AddRow(0);
    AddRow(0);
    FillRow(0, 3, {"30", "40", "0", "2"});
    DesignModel& m = Model();
    EXPECT_EQ(m.PinLoadCount, 2);
    EXPECT_FLOAT_EQ(m.PinLoad[1][1], 10.0f);
    EXPECT_FLOAT_EQ(m.PinLoad[3][1], 1.0f);
    EXPECT_FLOAT_EQ(m.PinLoad[1][2], 30.0f);
    EXPECT_FLOAT_EQ(m.PinLoad[4][2], 2.0f);
    // The table still shows its empty middle row.
    EXPECT_EQ(Grid(0)->RowCount(), 4);
    EXPECT_EQ(Grid(0)->Cell(1, 2), Local("0,00"));
}

TEST_P(LoadTablesTest, RemovedMiddleRowThenAddedRowShowsTheFormerLastRow)
{
    FillRow(1, 1, {"1", "1", "1"});
    AddRow(1);
    FillRow(1, 2, {"2", "2", "2"});
    PickRow(1, 2);
    AddRow(1);
    FillRow(1, 3, {"3", "3", "3"});
    PickRow(1, 2);
    ClickButton(1, 1);
    EXPECT_EQ(Grid(1)->RowCount(), 3);
    EXPECT_EQ(Grid(1)->Cell(1, 2), Local("3,00"));
    EXPECT_EQ(Grid(1)->Cell(0, 2), QStringLiteral("2"));
    AddRow(1);
    EXPECT_EQ(Grid(1)->Cell(1, 3), Local("3,00"));
    EXPECT_EQ(Grid(1)->Cell(0, 3), QStringLiteral("3"));
}

TEST_P(LoadTablesTest, MessageListHoldsTheLoadLevelThenEveryIncompleteRowInTableOrder)
{
    // Grid1: X 0 with no force is no warning, X 10 with no force is one.
    FillRow(0, 1, {"0"});
    AddRow(0);
    FillRow(0, 2, {"10"});
    // Grid2: complete at X 0, Y 0; then a row without its load.
    FillRow(1, 1, {"0", "0", "5", "1,5"});
    AddRow(1);
    FillRow(1, 2, {"5"});
    // Grid3: two incomplete rows.
    FillRow(2, 1, {"5", "0", "0"});
    AddRow(2);
    FillRow(2, 2, {"0", "7", "3", "0"});
    Model().VXLoadLevelExceeded = 1;
    CheckAdditionalLoads(Model());
    const DesignModel& m = Model();
    const QStringList expected = {
        QString::fromStdString(m.UiText[90768]), QString::fromStdString(m.UiText[90765]),
        QString::fromStdString(m.UiText[90766]), QString::fromStdString(m.UiText[90767]),
        QString::fromStdString(m.UiText[90767]),
    };
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(m.AddLoadHorCount, 1);
}

TEST_P(LoadTablesTest, ClearingTheRowsOfATableRemovesItsWarnings)
{
    FillRow(0, 1, {"10"});
    EXPECT_EQ(Messages(), QStringList{QString::fromStdString(Model().UiText[90765])});
    PickRow(0, 1);
    ClickButton(0, 2);
    EXPECT_TRUE(Messages().isEmpty());
}

// A project file can hold more rows than the model keeps: the table keeps 20 and says so.
TEST_P(LoadTablesTest, TableFromAFileWithMoreThanTwentyRowsKeepsTwentyAndSaysSo)
{
    TStringGrid* grid = Grid(1);
    grid->SetRowCount(26);
    for (int r = 1; r <= 25; ++r) {
        grid->SetCell(0, r, QString::number(r));
        for (int c = 1; c <= 4; ++c)
            grid->SetCell(c, r, Local(c == 3 ? "2,00" : "1,50"));
    }
    panel->Grid2_ZusLastHorExit();
    EXPECT_EQ(grid->RowCount(), 21);
    EXPECT_EQ(Model().AddLoadHorCount, 20);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_FALSE(Button(1, 0)->isEnabled());
    // Leaving a table puts its selection on its last row.
    EXPECT_EQ(grid->Row(), 20);
}

// ---- Manual actions ---------------------------------------------------------------------------

class ManualActionsTest : public LoadTablesTest
{
protected:
    void CheckManualBox(bool on)
    {
        panel->ChB_manuelle_Angabe->setEnabled(true);
        panel->ChB_manuelle_Angabe->setVisible(true);
        panel->ChB_manuelle_Angabe->SetCheckedAndClick(on);
        QApplication::processEvents();
    }
    // Manual block b, level, position.
    float Block(int b, int level, int position) { return Model().AnchorDesignForce[9 + b][level][position]; }
};

INSTANTIATE_TEST_SUITE_P(Separators, ManualActionsTest, ::testing::Values(',', '.'),
                         [](const auto& info) { return info.param == ',' ? "Comma" : "Point"; });

TEST_P(ManualActionsTest, CheckBoxShowsItsPageAndClearingItShowsTheFirst)
{
    QTabWidget* pages = panel->PageControl1;
    const int page = pages->indexOf(panel->TS_manuelleAngabe);
    CheckManualBox(true);
    EXPECT_TRUE(pages->isTabVisible(page));
    EXPECT_EQ(pages->currentIndex(), page);
    // No complete horizontal load: its grid is disabled.
    EXPECT_FALSE(panel->ma_Grid2->isEnabled());
    CheckManualBox(false);
    EXPECT_FALSE(pages->isTabVisible(page));
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_P(ManualActionsTest, FillingShowsTheComputedActionsAndSumsInRowOne)
{
    DesignModel& m = Model();
    m.AnchorDesignForce[2][0][1] = 4.25f;  // self-weight, lower left
    m.AnchorDesignForce[3][1][2] = 7.5f;   // horizontal sums, upper right
    m.AnchorDesignForce[2][0][0] = 99.0f;  // the middle anchor is never shown
    AddRow(1);
    CheckManualBox(true);
    EXPECT_EQ(panel->Edit_Grid1->Cell(3, 1), Local("4,25"));
    EXPECT_EQ(panel->ma_Grid2->RowCount(), 3);
    EXPECT_EQ(panel->ma_Grid2->Cell(2, 1), Local("7,50"));
    EXPECT_EQ(panel->ma_Grid2->Cell(2, 2), Local("0,00"));
    EXPECT_EQ(panel->ma_Grid2->Cell(0, 2), QStringLiteral("2"));
    // Filling writes cells only.
    EXPECT_FLOAT_EQ(Block(2, 0, 1), 0.0f);
}

TEST_P(ManualActionsTest, TypedValueLandsInItsBlockLevelAndPosition)
{
    struct Case
    {
        int grid;
        int col;
        int block;
        int level;
        int position;
    };
    const Case cases[] = {{0, 3, 2, 0, 1}, {0, 1, 2, 1, 1}, {1, 2, 1, 1, 2}, {2, 4, 0, 0, 2}};
    CheckManualBox(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid * 10 + c.col);
        TypeIntoCell(panel->ManualGrids[c.grid], c.col, 1, Local("2,5"));
        EXPECT_FLOAT_EQ(Block(c.block, c.level, c.position), 2.5f);
        EXPECT_FLOAT_EQ(Model().AnchorDesignForce[9 + c.block][c.level][0], 0.0f);
    }
    EXPECT_EQ(redraws, 0);
}

TEST_P(ManualActionsTest, HorizontalSumsDivideEachRowByItsPartialFactor)
{
    FillRow(1, 1, {"10", "0", "4", "1,5"});
    AddRow(1);
    FillRow(1, 2, {"20", "0", "4", "1"});
    CheckManualBox(true);
    ASSERT_TRUE(panel->ma_Grid2->isEnabled());
    TypeIntoCell(panel->ma_Grid2, 1, 1, QStringLiteral("2"));
    TypeIntoCell(panel->ma_Grid2, 1, 2, QStringLiteral("3"));
    EXPECT_FLOAT_EQ(Block(3, 1, 1), 5.0f);
    EXPECT_NEAR(Block(5, 1, 1), 2.0 / 1.5 + 3.0 / 1.0, 1e-5);
    EXPECT_NEAR(Block(5, 1, 1), 4.3333, 1e-4);
}

// A load row without its partial factor cannot divide a typed action: the commit is refused and
// says why, where it used to store an infinite action.
TEST_P(ManualActionsTest, PartialFactorOfZeroIsRefusedAndKeepsTheBlocks)
{
    FillRow(2, 1, {"10", "0", "4", "1,5"});
    AddRow(2);
    FillRow(2, 2, {"20", "0", "4", "0"});
    CheckManualBox(true);
    TypeIntoCell(panel->ma_Grid3, 2, 1, QStringLiteral("2"));
    EXPECT_FLOAT_EQ(Block(4, 1, 2), 2.0f);
    EXPECT_NEAR(Block(6, 1, 2), 2.0 / 1.5, 1e-5);
    TypeIntoCell(panel->ma_Grid3, 2, 2, QStringLiteral("3"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    EXPECT_FLOAT_EQ(Block(4, 1, 2), 2.0f);
    EXPECT_NEAR(Block(6, 1, 2), 2.0 / 1.5, 1e-5);
}

// Rows added to the load table after the filling have no cells in the manual grid: the commit
// reads the rows both grids have.
TEST_P(ManualActionsTest, CommitReadsOnlyTheRowsTheManualGridHas)
{
    FillRow(1, 1, {"10", "0", "4", "2"});
    CheckManualBox(true);
    panel->PageControl1->setCurrentWidget(panel->TS_andereLasten);
    AddRow(1);
    FillRow(1, 2, {"20", "0", "4", "0"});
    panel->PageControl1->setCurrentWidget(panel->TS_manuelleAngabe);
    TypeIntoCell(panel->ma_Grid2, 4, 1, QStringLiteral("6"));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FLOAT_EQ(Block(3, 0, 2), 6.0f);
    EXPECT_FLOAT_EQ(Block(5, 0, 2), 3.0f);
}

// ---- Corner-plate side buttons ----------------------------------------------------------------

TEST_P(LoadTablesTest, SideButtonsOpenTheCornerPlateDialogForTheirCorner)
{
    TForm5 dialog(nullptr, &Model());
    Form5 = &dialog;
    dialog.LoadCornerPlateDialog();
    panel->PageControl1->setCurrentWidget(panel->TS_Allgemein);
    Click(*panel->ChB_Eckplatte);
    ASSERT_TRUE(panel->SpB_Eckplatte_Re->isEnabled());
    struct Case
    {
        TSpeedButton* button;
        int left;
        const char* leftCaption;
        const char* rightCaption;
        float insulationLeft;
        float insulationRight;
    };
    const Case cases[] = {
        {panel->SpB_Eckplatte_Re, 0, "", "_____|", 20.0f, 26.0f},
        {panel->SpB_Eckplatte_Li, 1, "|_____", "", 26.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        redraws = 0;
        bool shown = false;
        // The dialog is modal: the user types the insulation at the corner and presses OK.
        const WhenShown answerTheDialog(dialog, [&] {
            shown = ShowActive(dialog);
            dialog.E_DammEck->setFocus();
            dialog.E_DammEck->selectAll();
            Type(Local("26"));
            Click(*dialog.BitBtn1);
        });
        Click(*c.button);
        EXPECT_TRUE(shown);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(Model().CornerPlateLeft, c.left);
        EXPECT_TRUE(c.button->Down());
        EXPECT_EQ(panel->SpB_Eckplatte_Li->text(), QString::fromUtf8(c.leftCaption));
        EXPECT_EQ(panel->SpB_Eckplatte_Re->text(), QString::fromUtf8(c.rightCaption));
        EXPECT_FLOAT_EQ(Model().DammEck, 26.0f);
        EXPECT_FLOAT_EQ(Model().InsulationThicknessLeft, c.insulationLeft);
        EXPECT_FLOAT_EQ(Model().InsulationThicknessRight, c.insulationRight);
        EXPECT_GE(redraws, 1);
    }
    Form5 = nullptr;
}

}  // namespace
