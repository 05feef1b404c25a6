#pragma once

#include <QTreeWidget>

class QPainter;

// The tree of the project's positions, whose first node is the add row. That row stands under the
// column captions and stays there while the positions scroll beneath it: the add command keeps
// its place however many positions there are, and no position's remove image ever comes to stand
// where the add image was. The row stays the tree's node 0 (hidden among the scrolling rows), so
// that a node's index is still its row in the position list, and a click on it reaches the tree's
// click signals as a click on node 0.
class ProjectTreeWidget : public QTreeWidget
{
public:
    explicit ProjectTreeWidget(QWidget* parent);

    // The strip under the captions that shows node 0, named "AddPositionRow".
    QWidget* AddRow() const { return addRow_; }

    // After the nodes were built: node 0 leaves the scrolling rows and the strip takes its height.
    void PinFirstNode();

    // Draws a cell of node 0 as the tree draws the cells of its rows.
    void PaintFirstNodeCell(QPainter& painter, const QRect& rect, int column) const;
    // A click (or double click) on a cell of the add row, passed on as the tree passes its own.
    void ClickFirstNode(int column, bool doubleClick);

private:
    QWidget* addRow_ = nullptr;
};
