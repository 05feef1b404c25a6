// Boxes kept in a grid of cells by where they stand (see BoxIndex).

#include "report/labels/box_index.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace labels {

BoxIndex::BoxIndex(std::vector<Extent> boxes, int mostCells, double leastCell) : boxes_(std::move(boxes))
{
    // the grid spans the boxes whose edges are finite; the others land on its edge cells
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    bool any = false;
    for (const Extent& e : boxes_) {
        if (!std::isfinite(e.left) || !std::isfinite(e.top) || !std::isfinite(e.right) || !std::isfinite(e.bottom))
            continue;
        left = any ? std::min(left, e.left) : e.left;
        top = any ? std::min(top, e.top) : e.top;
        right = any ? std::max(right, e.right) : e.right;
        bottom = any ? std::max(bottom, e.bottom) : e.bottom;
        any = true;
    }
    cell_ = std::max({leastCell, (right - left) / mostCells, (bottom - top) / mostCells});
    originX_ = left;
    originY_ = top;
    columns_ = std::clamp(int(std::floor((right - left) / cell_)) + 1, 1, mostCells + 1);
    rows_ = std::clamp(int(std::floor((bottom - top) / cell_)) + 1, 1, mostCells + 1);
    // each box's cells, counted, then listed cell by cell
    const size_t cells = size_t(columns_) * size_t(rows_);
    std::vector<int> spans(4 * boxes_.size());
    cellFrom_.assign(cells + 1, 0);
    for (size_t k = 0; k < boxes_.size(); ++k) {
        if (HasNaN(boxes_[k])) {
            anywhere_.push_back(unsigned(k));
            continue;
        }
        int* c = &spans[4 * k];
        CellsOf(boxes_[k], c[0], c[1], c[2], c[3]);
        for (int y = c[1]; y <= c[3]; ++y)
            for (int x = c[0]; x <= c[2]; ++x)
                ++cellFrom_[size_t(y) * size_t(columns_) + size_t(x) + 1];
    }
    for (size_t c = 0; c < cells; ++c)
        cellFrom_[c + 1] += cellFrom_[c];
    cellBoxes_.resize(cellFrom_[cells]);
    std::vector<unsigned> next(cellFrom_.begin(), cellFrom_.end() - 1);
    for (size_t k = 0; k < boxes_.size(); ++k) {
        if (HasNaN(boxes_[k]))
            continue;
        const int* c = &spans[4 * k];
        for (int y = c[1]; y <= c[3]; ++y)
            for (int x = c[0]; x <= c[2]; ++x)
                cellBoxes_[next[size_t(y) * size_t(columns_) + size_t(x)]++] = unsigned(k);
    }
    seen_.assign(boxes_.size(), 0);
}

// The cells from x0, y0 to x1, y1 that a box without an edge not a number covers, worked out in
// doubles and clamped to the grid before they become cells: a box past the grid, or reaching to
// infinity, lands on its edge cells. (The cell of a coordinate never falls as the coordinate
// grows, so boxes that overlap, edges included, share a cell.)
void BoxIndex::CellsOf(const Extent& e, int& x0, int& y0, int& x1, int& y1) const
{
    auto cellAt = [&](double at, double origin, int cells) {
        return int(std::clamp(std::floor((at - origin) / cell_), 0.0, double(cells - 1)));
    };
    x0 = cellAt(e.left, originX_, columns_);
    x1 = cellAt(e.right, originX_, columns_);
    y0 = cellAt(e.top, originY_, rows_);
    y1 = cellAt(e.bottom, originY_, rows_);
}

unsigned BoxIndex::NextQuery() const
{
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        query_ = 1;
    }
    return query_;
}

}  // namespace labels
