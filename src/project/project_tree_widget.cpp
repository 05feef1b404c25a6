#include "project/project_tree_widget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int CaptionHeight = 24;  // px, the line of the column captions

// Node 0 of the tree, drawn cell by cell under the captions at the columns' places.
class AddRowStrip : public QWidget
{
public:
    AddRowStrip(ProjectTreeWidget* tree, QWidget* parent)
        : QWidget(parent), tree_(tree)
    {
        setObjectName(QStringLiteral("AddPositionRow"));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        // The tree's rows stand on white.
        painter.fillRect(rect(), Qt::white);
        const QHeaderView* header = tree_->header();
        for (int column = 0; column < header->count(); ++column)
            if (!header->isSectionHidden(column))
                tree_->PaintFirstNodeCell(
                    painter, QRect(header->sectionViewportPosition(column), 0, header->sectionSize(column), height()),
                    column);
    }

    // A click is a press and a release on the same cell, with the left button, as on the tree's rows.
    void mousePressEvent(QMouseEvent* event) override
    {
        pressedColumn_ = event->button() == Qt::LeftButton ? ColumnAt(event->position().toPoint()) : -1;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const int column = pressedColumn_;
        pressedColumn_ = -1;
        if (event->button() == Qt::LeftButton && column >= 0 && column == ColumnAt(event->position().toPoint()))
            tree_->ClickFirstNode(column, false);
    }

    // The release that follows a double click is no further click.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        pressedColumn_ = -1;
        const int column = ColumnAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && column >= 0)
            tree_->ClickFirstNode(column, true);
    }

private:
    int ColumnAt(QPoint at) const { return rect().contains(at) ? tree_->header()->logicalIndexAt(at.x()) : -1; }

    ProjectTreeWidget* tree_;
    int pressedColumn_ = -1;
};

// The column captions, one row taller: the add row stands in the lower part, the captions are
// drawn in the upper one.
class CaptionsAndAddRow : public QHeaderView
{
public:
    explicit CaptionsAndAddRow(QWidget* tree)
        : QHeaderView(Qt::Horizontal, tree)
    {
        // As the tree's own header.
        setSectionsMovable(true);
        setStretchLastSection(true);
        setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        setFixedHeight(CaptionHeight);
    }

    QWidget* addRow = nullptr;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const QRect caption(rect.x(), rect.y(), rect.width(), std::min(rect.height(), CaptionHeight));
        QHeaderView::paintSection(painter, caption, logicalIndex);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QHeaderView::resizeEvent(event);
        if (addRow) {
            addRow->setGeometry(0, CaptionHeight, width(), std::max(0, height() - CaptionHeight));
            addRow->raise();
        }
    }
};
}  // namespace

ProjectTreeWidget::ProjectTreeWidget(QWidget* parent)
    : QTreeWidget(parent)
{
    auto* captions = new CaptionsAndAddRow(this);
    setHeader(captions);
    addRow_ = new AddRowStrip(this, captions);
    captions->addRow = addRow_;
    // The strip follows the columns and the nodes' texts and images.
    const auto repaint = [this] { addRow_->update(); };
    connect(captions, &QHeaderView::sectionResized, addRow_, repaint);
    connect(captions, &QHeaderView::sectionMoved, addRow_, repaint);
    connect(captions, &QHeaderView::geometriesChanged, addRow_, repaint);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, addRow_, repaint);
    connect(model(), &QAbstractItemModel::dataChanged, addRow_, repaint);
    connect(model(), &QAbstractItemModel::rowsInserted, addRow_, repaint);
    connect(model(), &QAbstractItemModel::rowsRemoved, addRow_, repaint);
    connect(model(), &QAbstractItemModel::modelReset, addRow_, repaint);
}

void ProjectTreeWidget::PinFirstNode()
{
    QTreeWidgetItem* first = topLevelItem(0);
    int rowHeight = 0;
    if (first) {
        first->setHidden(true);
        rowHeight = std::max(0, indexRowSizeHint(indexFromItem(first)));
    }
    const int headerHeight = CaptionHeight + rowHeight;
    if (header()->minimumHeight() != headerHeight || header()->maximumHeight() != headerHeight) {
        header()->setFixedHeight(headerHeight);
        updateGeometries();
    }
    addRow_->update();
}

void ProjectTreeWidget::PaintFirstNodeCell(QPainter& painter, const QRect& rect, int column) const
{
    const QModelIndex index = model()->index(0, column);
    QAbstractItemDelegate* delegate = index.isValid() ? itemDelegateForIndex(index) : nullptr;
    if (!delegate)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = rect;
    delegate->paint(&painter, option, index);
}

void ProjectTreeWidget::ClickFirstNode(int column, bool doubleClick)
{
    QTreeWidgetItem* first = topLevelItem(0);
    if (!first)
        return;
    if (doubleClick)
        emit itemDoubleClicked(first, column);
    else
        emit itemClicked(first, column);
}
