/*
 * Tests TStringGrid, where Cells[col][row] addresses row 0 as the horizontal header and row n as
 * the table's item row n - 1. The plain tests check addressing, row changes and selection on a
 * grid that is not shown. The GridEditing fixture puts a grid and an edit into an active window,
 * because cell editors, exit handlers and typed keys depend on real keyboard focus. Its handlers
 * append what they see to vectors, so a test can check how often a handler ran and which cell text
 * it found.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <vector>

#include "platform/controls.h"
#include "platform/string_grid.h"
#include "platform/widget_events.h"

using namespace widget_events;

namespace {
struct Edited
{
    int col;
    int row;
    QString text;
    // Lets one EXPECT_EQ compare column, row and text together.
    bool operator==(const Edited&) const = default;
};
}  // namespace

TEST(StringGrid, RowZeroIsTheHeaderAndColumnZeroAnOrdinaryCell)
{
    TStringGrid grid(nullptr, "Grid1_ZusLastVerstiftung");
    grid.SetColCount(6);
    grid.SetRowCount(2);
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.rowCount(), 1);  // one data row below the header

    grid.Cells[0][0] = QStringLiteral("Nr.");
    grid.Cells[1][0] = QStringLiteral("X [cm]");
    grid.Cells[0][1] = QStringLiteral("1");
    grid.Cells[5][1] = QStringLiteral("1,50");
    EXPECT_EQ(QString(grid.Cells[0][0]), QStringLiteral("Nr."));
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), QStringLiteral("X [cm]"));
    EXPECT_EQ(grid.Cell(0, 1), QStringLiteral("1"));
    // Cells takes the column first and counts the header as row 0, while QTableWidget::item takes
    // the row first and starts below the header: Cells[5][1] is item(0, 5).
    EXPECT_EQ(grid.item(0, 5)->text(), QStringLiteral("1,50"));
    EXPECT_EQ(QString(grid.Cells[2][0]), QString());  // a header without text shows none
    EXPECT_TRUE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.verticalHeader()->isHidden());

    // Copying one cell into another.
    grid.Cells[1][1] = grid.Cells[5][1];
    // Both sides of the assignment were cell accessors, so this shows that the text itself was
    // carried over.
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("1,50"));

    // Outside the grid: reads empty, writes nothing.
    grid.Cells[6][1] = QStringLiteral("x");
    grid.Cells[0][2] = QStringLiteral("x");
    // Valid columns are 0 to 5 and valid rows 0 to 1, so column 6 and row 2 are the first ones
    // past the end. The counts below show that writing there does not make the grid grow.
    EXPECT_EQ(grid.Cell(6, 1), QString());
    EXPECT_EQ(grid.Cell(0, 2), QString());
    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 2);
}

TEST(StringGrid, RowsComeAndGoBelowTheHeader)
{
    TStringGrid grid(nullptr, "Grid2_ZusLastHor");
    grid.SetColCount(5);
    grid.SetRowCount(4);
    // Each data row holds its own number, so the text tells which row moved: once row 2 is gone,
    // "3" stands in row 2.
    for (int row = 1; row <= 3; ++row)
        grid.Cells[0][row] = QString::number(row);
    grid.Cells[0][0] = QStringLiteral("Nr.");

    grid.DeleteRow(2);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(0, 2), QStringLiteral("3"));
    grid.DeleteRow(0);  // the header stays
    EXPECT_EQ(grid.RowCount(), 3);

    // The header counts as a row and cannot be removed, so asking for 0 rows leaves a count of 1
    // and the header text in place.
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(0, 0), QStringLiteral("Nr."));
    // Row 1 held "1" before the shrink; growing again must not bring that text back.
    grid.SetRowCount(2);
    EXPECT_EQ(grid.Cell(0, 1), QString());  // a fresh row is empty
}

TEST(StringGrid, SelectingARowMakesItsLastColumnCurrent)
{
    TStringGrid grid(nullptr, "Grid3_ZusLastVer");
    grid.SetColCount(5);
    grid.SetRowCount(4);
    grid.SelectRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 4);
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), 5);
    // The model has no index for the header, so grid row 2 shows up as model row 1 in all five
    // selected cells.
    for (const QModelIndex& index : selected)
        EXPECT_EQ(index.row(), 1);
    // Takes column then row, the reverse of QTableWidget::setCurrentCell.
    grid.SetCurrentCell(1, 3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 1);
}

// A form with a grid and an edit after it.
class GridEditing : public ::testing::Test
{
protected:
    // The window has to be active before the grid is given the focus, otherwise no widget of it
    // becomes the application's focus widget. The tests rely on the current cell being column 3,
    // row 1.
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        grid = new TStringGrid(&window, "Grid1_ZusLastVerstiftung");
        next = new TEdit(&window, "E_Next");
        layout->addWidget(grid);
        layout->addWidget(next);
        grid->SetColCount(6);
        grid->SetRowCount(3);
        // Reads the cell while the handler runs, so an entry with the typed text shows that the
        // commit reached the cell before the handler was called.
        grid->OnCellEdited = [this](int col, int row) { edited.push_back({col, row, grid->Cell(col, row)}); };
        grid->OnExit = [this] { exitSaw.push_back(grid->Cell(grid->Col(), grid->Row())); };
        ASSERT_TRUE(ShowActive(window));
        grid->setFocus();
        grid->SetCurrentCell(3, 1);
    }

    // Opens the editor of the current cell and puts a text into it, as typing would.
    QLineEdit* TypeIntoCurrentCell(const QString& text)
    {
        grid->editItem(grid->currentItem() ? grid->currentItem() : nullptr);
        // A cell that was never written may have no item, and the table opens no editor without
        // one, so an empty item is put in first. currentRow and currentColumn are the table's own
        // indexes, which is what setItem expects.
        if (!grid->IsEditing()) {
            grid->setItem(grid->currentRow(), grid->currentColumn(), new QTableWidgetItem);
            grid->editItem(grid->currentItem());
        }
        // An open cell editor holds the focus, so it is found there; the result is null when no
        // line edit has it, which callers must check. setText sends no key events and so passes by
        // OnKeyPress and OnKeyDown.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor)
            editor->setText(text);
        return editor;
    }

    // Declared before the window so that they outlive it: a cell editor still open when the window
    // goes commits its text to the handlers on the way out.
    std::vector<Edited> edited;
    std::vector<QString> exitSaw;
    QWidget window;
    TStringGrid* grid = nullptr;
    TEdit* next = nullptr;
};

TEST_F(GridEditing, WritesFromCodeRunNoEditHandler)
{
    grid->Cells[3][1] = QStringLiteral("5,00");
    // Goes past Cells straight to the table: item row 1 is grid row 2. This way of writing must
    // stay silent too.
    grid->setItem(1, 2, new QTableWidgetItem(QStringLiteral("7")));
    EXPECT_TRUE(edited.empty());
}

TEST_F(GridEditing, CommitEditorPutsTypedTextIntoCellAndRunsEditHandler)
{
    ASSERT_NE(TypeIntoCurrentCell(QStringLiteral("1.5")), nullptr);
    EXPECT_TRUE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(3, 1), QString());  // still in the editor
    grid->CommitEditor();
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_EQ(grid->Cell(3, 1), QStringLiteral("1.5"));
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], (Edited{3, 1, QStringLiteral("1.5")}));
    grid->CommitEditor();  // nothing open: nothing happens
    EXPECT_EQ(edited.size(), 1u);
}

TEST_F(GridEditing, EnterInEditorCommitsTheCell)
{
    ASSERT_NE(TypeIntoCurrentCell(QStringLiteral("12")), nullptr);
    Enter();
    QApplication::processEvents();  // the editor closes on Enter a moment later
    EXPECT_EQ(grid->Cell(3, 1), QStringLiteral("12"));
    // Exactly one entry: the commit on Enter and the later closing of the editor must not both
    // report the edit.
    ASSERT_EQ(edited.size(), 1u);
}

TEST_F(GridEditing, LeavingTheGridCommitsOpenEditorBeforeExitHandler)
{
    ASSERT_NE(TypeIntoCurrentCell(QStringLiteral("4,25")), nullptr);
    // The exit handler reads the current cell itself; if it ran before the commit, exitSaw would
    // hold an empty text.
    next->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(exitSaw.size(), 1u);
    EXPECT_EQ(exitSaw[0], QStringLiteral("4,25"));
}

TEST_F(GridEditing, SpeedButtonCommitsOpenEditorBeforeItsHandler)
{
    auto* button = new TSpeedButton(&window, "SpBtn_Calc");
    window.layout()->addWidget(button);
    button->show();
    std::vector<QString> clickSaw;
    button->OnClick = [&] { clickSaw.push_back(grid->Cell(3, 1)); };
    ASSERT_NE(TypeIntoCurrentCell(QStringLiteral("4,25")), nullptr);
    // The click runs the grid's exit handler and then OnClick, although the focus stays inside the
    // grid, as the last check shows.
    Click(*button);
    EXPECT_EQ(exitSaw, std::vector<QString>{QStringLiteral("4,25")});
    EXPECT_EQ(clickSaw, std::vector<QString>{QStringLiteral("4,25")});
    EXPECT_TRUE(grid->isAncestorOf(QApplication::focusWidget()) || grid->hasFocus());
}

TEST_F(GridEditing, WindowDeactivationIsNoExit)
{
    ASSERT_NE(TypeIntoCurrentCell(QStringLiteral("3")), nullptr);
    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    ASSERT_TRUE(ShowActive(other));
    otherEdit->setFocus();
    EXPECT_TRUE(exitSaw.empty());
}

TEST_F(GridEditing, KeyHandlersSeeKeysBeforeGridAndEditor)
{
    // The load tables let only digits, signs, separators, Backspace and Enter through.
    grid->OnKeyPress = [](QChar& c) {
        // The handler gets the character by reference; setting it to a null QChar discards the
        // key.
        if (!(c.isDigit() || QStringLiteral("+-,.\b\r").contains(c)))
            c = QChar();
    };
    std::vector<int> keysDown;
    grid->OnKeyDown = [&](int& key, Qt::KeyboardModifiers) { keysDown.push_back(key); };

    Type(QStringLiteral("1a"));  // the first key opens the editor
    ASSERT_TRUE(grid->IsEditing());
    Type(QStringLiteral("b,5"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1,5"));
    // One call for each of 1, a, b, comma and 5: OnKeyDown also sees the keys that OnKeyPress
    // discards, and sees each once whether the grid or the editor has the focus.
    EXPECT_EQ(keysDown.size(), 5u);

    // A handler that takes Enter keeps the editor from closing on it.
    grid->OnKeyDown = [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return)
            key = 0;
    };
    Enter();
    // Gives a delayed close the chance to happen, so that the check does not pass merely because
    // it came too early.
    QApplication::processEvents();
    EXPECT_TRUE(grid->IsEditing());
}
