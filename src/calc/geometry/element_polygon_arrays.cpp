/*
 * Collects the element's outline, openings and items from their separate records into the per-part
 * polygon tables of the model. All polygons go to part 0; further parts get empty lists. Each
 * builder fills local tables and moves them into the model at the end, so nothing of an earlier
 * run remains in them. `BuildElementPolygonArrays` has to run before `BuildItemPolygonArrays`,
 * because it sets the part offset from which the item positions are counted. With the standard
 * outline, the facing-layer point list must already be computed.
 */
#include "calc/geometry/element_polygon_arrays.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

#include "calc/geometry/facing_openings.h"
#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"

namespace {

constexpr int kMaxOutlinePolygonPoints = 101;
constexpr int kMaxVSOutlinePoint = 50;
// The drawn outline and the edge pieces are read from index 1, so the highest usable index is one
// less than the array size.
constexpr int kMaxDrawnOutlinePoint = int(std::extent_v<decltype(DesignModel::TSDrawnOutlineX)>) - 1;
constexpr int kMaxEdgePiece = int(std::extent_v<decltype(DesignModel::EdgePieceX)>) - 1;

constexpr int32_t kItemKindEdgePiece = 1;  // thicker edge piece or surround ring segment
constexpr int32_t kItemKindReinforcement = 2;

int PartsInArrays(const DesignModel& m)
{
    // At least one part always exists, so index 0 of every table sized by this is valid even when
    // `PartCount` is 0.
    return std::clamp(m.PartCount, 1, kElementPartSlots);
}

int Bounded(int count, int most)
{
    // Keeps a stored count within the fixed array it belongs to; a negative count becomes 0 and
    // its loop does not run.
    return std::clamp(count, 0, most);
}

// The editor's outline polygon, turned clockwise like the program's own outlines so that the
// openings always take volume away and the thickenings always add it. The first point stays first.
PolygonPointList EditorOutline(const DesignModel& m)
{
    PolygonPointList points;
    const int count = Bounded(m.OutlinePolygonPointCount, kMaxOutlinePolygonPoints);
    for (int i = 0; i < count; ++i) {
        points.push_back(PointAt(m.OutlinePolygonX[i], m.OutlinePolygonY[i]));
    }
    // A positive area means the points run counterclockwise. Reversing from the second point on
    // turns 0, 1, 2, 3 into 0, 3, 2, 1. Fewer than three points enclose nothing and stay as they
    // are.
    if (points.size() > 2 && ComputePolygonMoments(points).area > 0.0) {
        std::reverse(points.begin() + 1, points.end());
    }
    return points;
}

PolygonPointList FacingLayerOutline(const DesignModel& m)
{
    PolygonPointList points;
    // These lists start at index 1, unlike the editor's polygon, which starts at 0. Their corners
    // already run clockwise, so no turning is needed.
    const int count = Bounded(m.VSOutlineCount, kMaxVSOutlinePoint);
    for (int i = 1; i <= count; ++i) {
        points.push_back(PointAt(m.VSOutlineX[i], m.VSOutlineY[i]));
    }
    return points;
}

template <typename T>
std::vector<std::vector<T>> PerPartTable(int parts)
{
    return std::vector<std::vector<T>>(static_cast<std::size_t>(parts));
}

}  // namespace

void BuildElementPolygonArrays(DesignModel& m)
{
    const int parts = PartsInArrays(m);
    const int active = std::clamp(m.ActivePart, 0, kElementPartSlots - 1);
    // Only the active part's origin is reset; the origin of any other part keeps its value.
    m.PartOriginX[active] = 0.0f;
    m.PartOriginY[active] = 0.0f;
    // Must be set before the openings are added, since their positions are counted from it.
    m.PartOffsetZ[0] = 0.0f;
    m.PartFacingThickness[0] = m.Vors;

    PolygonList outlines(static_cast<std::size_t>(parts));
    outlines[0] = m.PolygonOutlineMode == 1 ? EditorOutline(m) : FacingLayerOutline(m);
    // Runs over all slots, not just the parts in use, so an unused slot reads 0. The sizes have to
    // be taken before the outlines are moved into the model.
    for (int i = 0; i < kElementPartSlots; ++i) {
        m.PartOutlinePointCount[i] = i < parts ? int32_t(outlines[static_cast<std::size_t>(i)].size()) : 0;
    }
    m.PartOutlines = std::move(outlines);

    const std::vector<FacingOpeningPiece> openings = FacingOpeningPieces(m);
    std::vector<PolygonList> openingOutlines(static_cast<std::size_t>(parts));
    auto openingPointCount = PerPartTable<int32_t>(parts);
    auto openingDepth = PerPartTable<float>(parts);
    auto openingPosition = PerPartTable<float>(parts);
    std::vector<PolygonList> throughOutlines(static_cast<std::size_t>(parts));
    auto throughPointCount = PerPartTable<int32_t>(parts);
    auto throughThickness = PerPartTable<float>(parts);
    auto throughOffsetZ = PerPartTable<float>(parts);

    // Set before the loop, which copies the first offset to each through opening. `Vors` 8 and
    // `Damm` 12 give -20; the corner value uses `DammEck` instead.
    m.LoadBearingOffsetZ = -(m.Vors + m.Damm);
    m.LoadBearingOffsetZCorner = -(m.Vors + m.DammEck);
    // One entry per piece, not per entered opening: an opening that was cut into two pieces
    // appears twice with the same depth and position, and the counts below include both.
    for (const FacingOpeningPiece& opening : openings) {
        openingOutlines[0].push_back(opening.points);
        openingPointCount[0].push_back(int32_t(opening.points.size()));
        openingDepth[0].push_back(opening.depth);
        openingPosition[0].push_back(m.PartOffsetZ[0] + opening.position);
        // An opening is through when its position plus depth is not less than `Vors`. With `Vors`
        // 8, position 0 and depth 8 is through, position 2 and depth 5 is not.
        if (opening.through) {
            // an opening through the facing layer cuts the load-bearing layer over its full thickness
            throughOutlines[0].push_back(opening.points);
            throughPointCount[0].push_back(int32_t(opening.points.size()));
            throughThickness[0].push_back(m.Bges);
            throughOffsetZ[0].push_back(m.LoadBearingOffsetZ);
        }
    }
    std::fill(std::begin(m.PartOpeningCount), std::end(m.PartOpeningCount), 0);
    std::fill(std::begin(m.LoadBearingOpeningCount), std::end(m.LoadBearingOpeningCount), 0);
    m.PartOpeningCount[0] = int32_t(openingOutlines[0].size());
    m.LoadBearingOpeningCount[0] = int32_t(throughOutlines[0].size());
    m.PartOpeningOutlines = std::move(openingOutlines);
    m.PartOpeningPointCount = std::move(openingPointCount);
    m.PartOpeningDepth = std::move(openingDepth);
    m.PartOpeningPosition = std::move(openingPosition);
    m.LoadBearingOpeningOutlines = std::move(throughOutlines);
    m.LoadBearingOpeningPointCount = std::move(throughPointCount);
    m.LoadBearingOpeningThickness = std::move(throughThickness);
    m.LoadBearingOpeningOffsetZ = std::move(throughOffsetZ);

    // Sized by its own count rather than by the number of parts. With no drawn points, entry 0 is
    // still there as an empty polygon.
    const int loadBearingOutlines = std::clamp(m.LoadBearingOutlineCount, 1, kElementPartSlots);
    PolygonList loadBearing(static_cast<std::size_t>(loadBearingOutlines));
    const int drawnCount = Bounded(m.TSDrawnOutlineCount, kMaxDrawnOutlinePoint);
    for (int i = 1; i <= drawnCount; ++i) {
        loadBearing[0].push_back(PointAt(m.TSDrawnOutlineX[i], m.TSDrawnOutlineY[i]));
    }
    std::fill(std::begin(m.LoadBearingOutlinePointCount), std::end(m.LoadBearingOutlinePointCount), 0);
    m.LoadBearingOutlinePointCount[0] = int32_t(loadBearing[0].size());
    m.LoadBearingOutline = std::move(loadBearing);
}

void BuildItemPolygonArrays(DesignModel& m)
{
    const int parts = PartsInArrays(m);
    std::vector<PolygonList> outlines(static_cast<std::size_t>(parts));
    auto pointCount = PerPartTable<int32_t>(parts);
    auto kind = PerPartTable<int32_t>(parts);
    auto thickness = PerPartTable<float>(parts);
    auto position = PerPartTable<float>(parts);
    // One call appends to all five tables, so the same index describes the same item in each. The
    // point count is taken first because the points are moved away on the next line.
    auto add = [&](PolygonPointList points, int32_t itemKind, float itemThickness, float itemPosition) {
        pointCount[0].push_back(int32_t(points.size()));
        outlines[0].push_back(std::move(points));
        kind[0].push_back(itemKind);
        thickness[0].push_back(itemThickness);
        position[0].push_back(m.PartOffsetZ[0] + itemPosition);
    };

    const int reinforcements = Bounded(m.ReinforcementCount, kMaxItems);
    for (int k = 1; k <= reinforcements; ++k) {
        const float x = m.VerX[k];
        const float y = m.VerY[k];
        const PolygonPointList corners{PointAt(x, y), PointAt(x + m.VerL[k], y), PointAt(x + m.VerL[k], y + m.VerH[k]),
                                       PointAt(x, y + m.VerH[k])};
        // Each piece that comes back becomes an item of its own with the thickness and position of
        // its reinforcement, so item indices do not match reinforcement numbers.
        for (PolygonPointList& piece : ItemPiecesInOutline(m, corners))
            add(std::move(piece), kItemKindReinforcement, m.VerDicke[k], m.VerLage[k]);
    }
    const int edgePieces = Bounded(m.EdgePieceCount, kMaxEdgePiece);
    for (int p = 1; p <= edgePieces; ++p) {
        PolygonPointList points;
        for (int c = 0; c < 4; ++c) {
            points.push_back(PointAt(m.EdgePieceX[p][c], m.EdgePieceY[p][c]));
        }
        // Edge pieces and ring segments go in with their stored corners, not cut to the outline as
        // reinforcements are. They begin at depth `Vors`, and an edge piece takes its thickness
        // from the first entry of its row.
        add(std::move(points), kItemKindEdgePiece, m.EdgePieceThickness[p][0], m.Vors);
    }
    const int segments = Bounded(m.SurroundSegmentCount, kMaxSurroundSegments);
    for (int s = 1; s <= segments; ++s) {
        PolygonPointList points;
        for (int c = 0; c < 4; ++c) {
            points.push_back(PointAt(m.SurroundSegmentX[s][c], m.SurroundSegmentY[s][c]));
        }
        // All segments share the thickness `Fell` and the kind of the edge pieces, so in these
        // tables the kind alone does not tell the two apart.
        add(std::move(points), kItemKindEdgePiece, m.Fell, m.Vors);
    }

    // Clears the counts of all slots, so a part without items does not keep an old count.
    std::fill(std::begin(m.ItemOutlineCount), std::end(m.ItemOutlineCount), 0);
    m.ItemOutlineCount[0] = int32_t(outlines[0].size());
    m.ItemOutlines = std::move(outlines);
    m.ItemOutlinePointCount = std::move(pointCount);
    m.ItemKind = std::move(kind);
    m.ItemThickness = std::move(thickness);
    m.ItemPosition = std::move(position);
}
