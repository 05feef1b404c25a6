#include "platform/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>

#include "platform/core/exception_box.h"
#include "platform/enter_key_focus.h"
#include "platform/focus_watcher.h"

// The delegate tells the grid which editor is open and which writes come from the user.
class GridEditorDelegate : public QStyledItemDelegate
{
public:
    explicit GridEditorDelegate(TStringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        grid_.EditorCreated(editor);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QStyledItemDelegate::setModelData(editor, model, index);
        grid_.CellEditedByUser(index.row(), index.column());
    }

private:
    TStringGrid& grid_;
};

// The header row: drawn by the grid, then by the owner's drawing handler.
class GridHeaderView : public QHeaderView
{
public:
    explicit GridHeaderView(TStringGrid& grid) : QHeaderView(Qt::Horizontal, &grid), grid_(grid) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        painter->save();
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
        if (!grid_.OnDrawHeaderCell)
            return;
        painter->save();
        painter->setClipRect(rect);
        grid_.OnDrawHeaderCell(logicalIndex, *painter, rect);
        painter->restore();
    }

private:
    TStringGrid& grid_;
};

GridCellRef& GridCellRef::operator=(const QString& text)
{
    grid_.SetCell(col_, row_, text);
    return *this;
}

GridCellRef::operator QString() const
{
    return grid_.Cell(col_, row_);
}

TStringGrid::TStringGrid(QWidget* parent, const QString& name)
    : QTableWidget(parent), ControlProperties(static_cast<QObject&>(*this)), focus_(new FocusWatcher(*this))
{
    setObjectName(name);
    setItemDelegate(new GridEditorDelegate(*this));
    setHorizontalHeader(new GridHeaderView(*this));
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setMinimumSectionSize(1);
    SetColCount(5);
    SetRowCount(5);
    installEventFilter(this);
    EnterKeyFocusFilter::MarkOwnKeyDownStage(*this);
    focus_->onEnter = [this] {
        if (OnEnter)
            OnEnter();
    };
    focus_->onExit = [this] {
        CommitEditor();
        if (OnExit)
            OnExit();
    };
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { RunHandler(OnClick); });
}

TStringGrid::~TStringGrid()
{
    // No focus change during the widget's own teardown may reach the handlers, which go first.
    delete focus_;
}

QString TStringGrid::Cell(int col, int row) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return {};
    const QTableWidgetItem* cell = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return cell ? cell->text() : QString();
}

void TStringGrid::SetCell(int col, int row, const QString& text)
{
    if (col < 0 || col >= columnCount() || row < 0 || row > rowCount())
        return;
    if (row == 0) {
        if (QTableWidgetItem* header = horizontalHeaderItem(col))
            header->setText(text);
        else
            setHorizontalHeaderItem(col, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* cell = item(row - 1, col))
        cell->setText(text);
    else
        setItem(row - 1, col, new QTableWidgetItem(text));
}

void TStringGrid::SetRowCount(int rows)
{
    setRowCount(std::max(rows, 1) - 1);
}

void TStringGrid::SetColCount(int cols)
{
    setColumnCount(std::max(cols, 1));
    AddHeaderItems();
}

void TStringGrid::AddHeaderItems()
{
    // Without an item of its own a header shows the column's number; row 0 starts empty.
    for (int col = 0; col < columnCount(); ++col) {
        if (!horizontalHeaderItem(col))
            setHorizontalHeaderItem(col, new QTableWidgetItem);
    }
}

void TStringGrid::SetColWidth(int col, int width)
{
    setColumnWidth(col, width);
}

void TStringGrid::SetRowHeight(int row, int height)
{
    if (row == 0)
        horizontalHeader()->setFixedHeight(height);
    else
        setRowHeight(row - 1, height);
}

void TStringGrid::SetDefaultRowHeight(int height)
{
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::DeleteRow(int row)
{
    if (row >= 1 && row <= rowCount())
        removeRow(row - 1);
}

int TStringGrid::Row() const
{
    const int row = currentRow();
    return row < 0 ? -1 : row + 1;
}

int TStringGrid::Col() const
{
    return currentColumn();
}

void TStringGrid::SetCurrentCell(int col, int row)
{
    if (row >= 1 && row <= rowCount() && col >= 0 && col < columnCount())
        setCurrentCell(row - 1, col);
}

void TStringGrid::SelectRow(int row)
{
    if (row < 1 || row > rowCount() || columnCount() == 0)
        return;
    const int last = columnCount() - 1;
    setCurrentCell(row - 1, last, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(model()->index(row - 1, 0), model()->index(row - 1, last)),
                             QItemSelectionModel::ClearAndSelect);
}

void TStringGrid::CommitEditor()
{
    if (!editor_)
        return;
    QWidget* editor = editor_;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TStringGrid::EditorCreated(QWidget* editor)
{
    editor_ = editor;
    // A key dropped on the grid itself, before the typing opened this editor, belongs to its text.
    if (!droppedBeforeEditor_ || droppedCol_ != Col() || droppedRow_ != Row())
        dropped_.clear();
    droppedBeforeEditor_ = false;
    droppedCol_ = Col();
    droppedRow_ = Row();
    editedText_.clear();
    // The user is editing a cell: the grid's commit is pending until its exit handler has run.
    focus_->MarkEdited();
    EnterKeyFocusFilter::MarkOwnKeyDownStage(*editor);
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool editing = QTableWidget::edit(index, trigger, event);
    // Installed after the delegate's own filter, so the owner's key handlers see a key before the
    // delegate commits or closes the editor on it.
    if (editor_)
        editor_->installEventFilter(this);
    return editing;
}

void TStringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor == editor_)
        editor_ = nullptr;
    QTableWidget::closeEditor(editor, hint);
}

void TStringGrid::CellEditedByUser(int tableRow, int col)
{
    const int row = tableRow + 1;
    if (col == droppedCol_ && row == droppedRow_)
        editedText_ = Cell(col, row);
    RunHandler([&] {
        if (OnCellEdited)
            OnCellEdited(col, row);
    });
}

bool TStringGrid::FilterKey(QKeyEvent& event)
{
    int key = event.key();
    if (OnKeyDown) {
        RunHandler([&] { OnKeyDown(key, event.modifiers()); });
        if (key == 0)
            return true;
    }
    if (EnterKeyFocusFilter::PreviewCharacter(*this, event))
        return true;
    if (OnKeyPress && !event.text().isEmpty()) {
        QChar character = event.text().front();
        RunHandler([&] { OnKeyPress(character); });
        if (character.isNull()) {
            NoteDroppedKey(event.text().front());
            return true;
        }
    }
    return false;
}

void TStringGrid::NoteDroppedKey(QChar character)
{
    if (!character.isPrint())
        return;
    if (droppedCol_ != Col() || droppedRow_ != Row()) {
        dropped_.clear();
        droppedCol_ = Col();
        droppedRow_ = Row();
    }
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    // Typing on the grid opens an editor whose text the key replaces: it stands at the start.
    if (!line) {
        if (!droppedBeforeEditor_)
            dropped_.clear();
        droppedBeforeEditor_ = true;
    }
    dropped_.push_back({line ? line->cursorPosition() : 0, character});
}

QString TStringGrid::TypedText(int col, int row) const
{
    QString text = Cell(col, row);
    if (editor_ || dropped_.empty() || col != droppedCol_ || row != droppedRow_ || text != editedText_)
        return text;
    // Each position counts the characters the cell kept; the dropped keys put back before it
    // (at or before that position) move it on.
    std::vector<int> placed;
    for (const DroppedKey& key : dropped_) {
        const int position = std::clamp(key.position, 0, static_cast<int>(text.size()) - static_cast<int>(placed.size()));
        const int before = static_cast<int>(std::count_if(placed.begin(), placed.end(), [position](int p) { return p <= position; }));
        text.insert(position + before, key.character);
        placed.push_back(position);
    }
    return text;
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        if (watched == this && QApplication::focusWidget() == this)
            return FilterKey(static_cast<QKeyEvent&>(*event));
        if (editor_ && watched == editor_) {
            // When the handlers closed the editor (committed, moved on), the key ends with them;
            // it must not reach the grid as a second key.
            const bool taken = FilterKey(static_cast<QKeyEvent&>(*event));
            return taken || editor_ != watched;
        }
    }
    return QTableWidget::eventFilter(watched, event);
}
