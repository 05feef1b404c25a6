#pragma once

#include <vector>

#include "model/element_polygon_arrays.h"
#include "model/item_records.h"

struct DesignModel;

// The openings of the facing layer as the calculation takes them away from it, in element
// coordinates (cm): each rectangular opening as its facing record cuts it to the layer, each round
// one as the pieces of its facing polyline, each polygonal one cut to a free outline in use; in the
// order of the items, rectangular, round, then polygonal ones.
struct FacingOpeningPiece
{
    ItemKind kind = ItemKind::RectOpening;
    int number = 0;  // the item's number, 1..10
    PolygonPointList points;
    float position = 0.0f;  // depth at which it begins, from the outer face
    float depth = 0.0f;
    bool through = false;  // it reaches through the facing layer
};

std::vector<FacingOpeningPiece> FacingOpeningPieces(const DesignModel& m);
