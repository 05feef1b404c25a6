#pragma once

#include <vector>

#include <QPointer>
#include <QTableWidget>
#include <functional>

#include "platform/control_properties.h"

class FocusWatcher;
class QPainter;
class TStringGrid;

// Reference to one cell: `grid.Cells[col][row] = "1,50"` writes it, `QString text =
// grid.Cells[col][row]` reads it. A cell outside the grid reads as empty; writing it is ignored.
class GridCellRef
{
public:
    GridCellRef(TStringGrid& grid, int col, int row) : grid_(grid), col_(col), row_(row) {}
    GridCellRef& operator=(const QString& text);
    GridCellRef& operator=(const GridCellRef& other) { return *this = QString(other); }
    operator QString() const;

private:
    TStringGrid& grid_;
    int col_;
    int row_;
};

class GridColumnRef
{
public:
    GridColumnRef(TStringGrid& grid, int col) : grid_(grid), col_(col) {}
    GridCellRef operator[](int row) const { return GridCellRef(grid_, col_, row); }

private:
    TStringGrid& grid_;
    int col_;
};

class GridCells
{
public:
    explicit GridCells(TStringGrid& grid) : grid_(grid) {}
    GridCells(const GridCells&) = delete;
    GridCells& operator=(const GridCells&) = delete;
    GridColumnRef operator[](int col) const { return GridColumnRef(grid_, col); }

private:
    TStringGrid& grid_;
};

// String grid in the forms' coordinates: row 0 is the fixed header row (it does not scroll and is
// not edited), rows 1 to RowCount - 1 are the data rows, and column 0 is an ordinary cell (there is
// no fixed column). Cells are edited in place.
class TStringGrid : public QTableWidget, public ControlProperties
{
    Q_OBJECT
public:
    TStringGrid(QWidget* parent, const QString& name);
    ~TStringGrid() override;
    QString ClassName() const override { return QStringLiteral("TStringGrid"); }

    GridCells Cells{*this};
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);

    // Rows including the header row; at least 1 (the header alone).
    int RowCount() const { return rowCount() + 1; }
    void SetRowCount(int rows);
    int ColCount() const { return columnCount(); }
    void SetColCount(int cols);
    void SetColWidth(int col, int width);
    // Row 0 sets the header's height.
    void SetRowHeight(int row, int height);
    void SetDefaultRowHeight(int height);

    // Removes a data row (row >= 1); the rows below move up.
    void DeleteRow(int row);

    // The current cell; row -1 / col -1 when there is none.
    int Row() const;
    int Col() const;
    void SetCurrentCell(int col, int row);
    // Selects the whole data row, column 0 to the last; the last column becomes the current cell.
    void SelectRow(int row);

    // Writes an open cell editor's text into its cell and closes the editor; nothing when no cell
    // is being edited. The owner's commit routine calls it first, so it sees what the user typed.
    void CommitEditor();
    bool IsEditing() const { return editor_ != nullptr; }
    // The cell's text as the user typed it: the characters that OnKeyPress dropped while the cell
    // was last edited are put back where they were typed ("13" typed as "1e3"). The cell's own
    // text when it has been written since, or is being edited, or nothing was dropped.
    QString TypedText(int col, int row) const;

    // The user finished editing a cell (the text is in the cell). Not run for writes from code.
    std::function<void(int col, int row)> OnCellEdited;
    // The focus moved into the grid or on from it to another control of the window (FocusWatcher
    // rules); an open cell editor is committed before OnExit runs.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    // A mouse click on a cell.
    std::function<void()> OnClick;
    // Keys typed in the grid or in its cell editor, before the grid or editor handles them. Setting
    // the key to 0, or the character to a null character, drops the key.
    std::function<void(int& key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    std::function<void(QChar& character)> OnKeyPress;
    // Draws over a header cell after the grid has drawn it (the owner's own column headers, such as
    // texts with subscripts). The painter is restored afterwards.
    std::function<void(int col, QPainter& painter, const QRect& cell)> OnDrawHeaderCell;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class GridEditorDelegate;
    void EditorCreated(QWidget* editor);
    void CellEditedByUser(int tableRow, int col);
    // True when the key must not reach the grid or editor.
    bool FilterKey(QKeyEvent& event);
    void AddHeaderItems();

    // A character that OnKeyPress dropped, at the cursor position of the cell's text it was typed at.
    struct DroppedKey
    {
        int position;
        QChar character;
    };
    void NoteDroppedKey(QChar character);

    FocusWatcher* focus_;
    QPointer<QWidget> editor_;
    // The keys dropped in the cell (droppedCol_, droppedRow_) since its editor opened, and the text
    // that editor left in it.
    std::vector<DroppedKey> dropped_;
    int droppedCol_ = -1;
    int droppedRow_ = -1;
    bool droppedBeforeEditor_ = false;
    QString editedText_;
};
