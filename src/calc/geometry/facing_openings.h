#pragma once

#include <optional>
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

// The opening a point of the elevation (cm) stands in: inside one of its pieces or on an edge of
// one, where it has no concrete on one side; none where the point stands clear of every opening.
struct OpeningAtPoint
{
    ItemKind kind = ItemKind::RectOpening;
    int number = 0;
};
std::optional<OpeningAtPoint> FacingOpeningAt(const std::vector<FacingOpeningPiece>& openings, double x, double y);

// Where a point of the elevation lies on the facing layer: on it, off its outline, or in one of
// its openings.
enum class FacingPointPlace
{
    OnPanel = 0,
    OffPanel = 1,
    InOpening = 2,
};

// The place of (px, py): inside or on the outline of part 0 (on a corner element, within the
// element's extent), and in an opening where it stands inside one or on its edge with no concrete
// right beside it; on an opening's edge beside concrete it stands on the panel. Leaves HitResult
// as it found it.
FacingPointPlace PlaceOnFacing(DesignModel& m, float px, float py);
