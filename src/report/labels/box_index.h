#pragma once

#include <cstddef>
#include <vector>

#include "report/labels/geometry.h"

// Boxes kept in a grid of cells by where they stand, so that a search asks only for those about a
// place instead of weighing every one: the page's lines about a label (LabelPass), the lines near
// a label that its places and leaders are weighed against (PlaceSearch). The index only narrows
// the boxes down; the caller weighs each box it is handed by its own test, as it weighed every
// box before, so that what it finds does not change. A box whose cells do not meet a region's
// cannot overlap the region, its edges included; one with an edge not a number is handed to every
// query, as is every box to a region with an edge not a number.

namespace labels {

class BoxIndex
{
public:
    BoxIndex() = default;
    // `mostCells`: at most that many cells each way; `leastCell`: no cell smaller (page units).
    BoxIndex(std::vector<Extent> boxes, int mostCells, double leastCell);

    // Hands `visit` each box (by its place in the list given) whose cells meet those of `region`,
    // once, in no particular order, until `visit` returns true; returns whether one did.
    template <class Visit>
    bool Any(const Extent& region, Visit&& visit) const;

    size_t Size() const { return boxes_.size(); }
    const Extent& Box(size_t k) const { return boxes_[k]; }

private:
    void CellsOf(const Extent& e, int& x0, int& y0, int& x1, int& y1) const;
    unsigned NextQuery() const;

    std::vector<Extent> boxes_;
    // the grid: cells of cell_ units from (originX_, originY_), each listing its boxes
    double originX_ = 0.0, originY_ = 0.0, cell_ = 1.0;
    int columns_ = 1, rows_ = 1;
    // cell c lists the boxes cellBoxes_[cellFrom_[c] .. cellFrom_[c + 1])
    std::vector<unsigned> cellFrom_, cellBoxes_;
    // the boxes with an edge not a number, handed to every query
    std::vector<unsigned> anywhere_;
    // which query last handed a box over, so that a box in several cells is handed over once
    mutable std::vector<unsigned> seen_;
    mutable unsigned query_ = 0;
};

inline bool HasNaN(const Extent& e)
{
    return e.left != e.left || e.top != e.top || e.right != e.right || e.bottom != e.bottom;
}

template <class Visit>
bool BoxIndex::Any(const Extent& region, Visit&& visit) const
{
    if (boxes_.empty())
        return false;
    if (HasNaN(region)) {
        for (size_t k = 0; k < boxes_.size(); ++k)
            if (visit(k))
                return true;
        return false;
    }
    const unsigned query = NextQuery();
    for (const unsigned k : anywhere_)
        if (visit(size_t(k)))
            return true;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CellsOf(region, x0, y0, x1, y1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (unsigned i = cellFrom_[size_t(y) * size_t(columns_) + size_t(x)],
                          end = cellFrom_[size_t(y) * size_t(columns_) + size_t(x) + 1];
                 i < end; ++i) {
                const unsigned k = cellBoxes_[i];
                if (seen_[k] == query)
                    continue;
                seen_[k] = query;
                if (visit(size_t(k)))
                    return true;
            }
    return false;
}

}  // namespace labels
