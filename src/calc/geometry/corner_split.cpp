#include "calc/geometry/corner_split.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <vector>

#include "calc/geometry/polygon_primitives.h"
#include "calc/loads/areas_centroids.h"

namespace {

constexpr int kMaxOutlinePoint = 50;  // the facing and load-bearing point lists hold points 1..50

// Which list of the walk is current.
constexpr int kFirstList = 0;
constexpr int kSecondList = 1;

void RecordHit(VerticalSplit& split, float y)
{
    if (split.hits == 0)
        split.firstHitY = y;
    split.lastHitY = y;
    ++split.hits;
}

bool SamePoint(float x, float y, const PolygonPoint& p)
{
    constexpr float kTolerance = 0.0001f;  // cm, as the intersection itself
    return std::fabs(x - p.X) < kTolerance && std::fabs(y - p.Y) < kTolerance;
}

// Where a point lies against the cut: -1 left, 1 right, 0 on it (within the intersection's
// tolerance).
int SideOfPoint(const PolygonPoint& p, float cutX)
{
    constexpr float kTolerance = 0.0001f;  // cm, as the intersection itself
    if (std::fabs(p.X - cutX) < kTolerance)
        return 0;
    return p.X < cutX ? -1 : 1;
}

// The side of the nearest point off the cut before (step -1) or after (step 1) point `index`;
// 0 when every other point lies on the cut.
int SideBeyond(const PolygonPointList& polygon, std::size_t index, int step, float cutX)
{
    const std::size_t count = polygon.size();
    for (std::size_t k = 1; k < count; ++k) {
        const std::size_t other = step > 0 ? (index + k) % count : (index + count - k) % count;
        const int side = SideOfPoint(polygon[other], cutX);
        if (side != 0)
            return side;
    }
    return 0;
}

// Walks the edges of a closed polygon (point 1 to 2, ..., the last back to point 1) against the
// cut line and deals the points out to two lists, changing list wherever the polygon passes to
// the other side. A corner point on the cut is met as the end of one edge and the start of the
// next: it counts once, at the end, and changes list only when the points off the cut before and
// after it lie on different sides; a corner that only touches the cut stays in its list, and a
// run of points along the cut counts as one. A piece whose point 1 lies on the cut and whose
// first points off the cut lie on the side other than the walk's first list changes list at
// point 1 at once, so that nothing of the polygon lands on the wrong side.
void Walk(DesignModel& m, const PolygonPointList& polygon, float cutX, bool outline, int startList,
          PolygonPointList lists[2], VerticalSplit& split)
{
    const std::size_t count = polygon.size();
    int current = startList;
    if (outline && count > 0)
        lists[kFirstList].push_back(polygon[0]);
    if (!outline && count > 0 && SideOfPoint(polygon[0], cutX) == 0) {
        const int firstSide = SideBeyond(polygon, 0, 1, cutX);
        const int startSide = startList == 0 ? -1 : 1;
        if (firstSide != 0 && firstSide != startSide) {
            lists[current].push_back(polygon[0]);
            current = 1 - current;
            lists[current].push_back(polygon[0]);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t end = (i + 1) % count;
        const PolygonPoint& from = polygon[i];
        const PolygonPoint& to = polygon[end];
        const bool closing = i + 1 == count;
        IntersectSegments(m, 1, from.X, from.Y, to.X, to.Y, cutX, kCutLineBottomY, cutX, kCutLineTopY);
        int32_t hit = m.HitResult;
        if (hit == 2) {
            if (SamePoint(m.HitPointX, m.HitPointY, from))
                hit = 0;  // dealt with as the end of the edge before, or as point 1
            else if (SamePoint(m.HitPointX, m.HitPointY, to))
                hit = SideBeyond(polygon, end, -1, cutX) == SideBeyond(polygon, end, 1, cutX) ? 0 : 2;
            else
                hit = 1;  // the edge passes an end of the cut line: a crossing like any other
        }
        if (hit == 0) {
            lists[current].push_back(to);
            continue;
        }
        const bool atCorner = hit == 2;
        const PolygonPoint crossing = PointAt(m.HitPointX, m.HitPointY);
        RecordHit(split, m.HitPointY);
        lists[current].push_back(crossing);
        current = 1 - current;
        // An outline's first list already starts with point 1.
        if (outline && closing && current == kFirstList) {
            if (!atCorner)
                lists[current].push_back(crossing);
            continue;
        }
        lists[current].push_back(crossing);
        if (!atCorner)
            lists[current].push_back(to);
    }
}

bool AnyLeftOf(const PolygonPointList& points, float cutX)
{
    return std::any_of(points.begin(), points.end(), [cutX](const PolygonPoint& p) { return p.X < cutX; });
}

enum class Side
{
    Left,
    Right,
    Crossing
};

// All points at most the cut: left; all at least the cut: right (a polygon on the cut is left).
Side SideOf(const PolygonPointList& points, float cutX)
{
    std::size_t atMost = 0;
    std::size_t atLeast = 0;
    for (const PolygonPoint& p : points) {
        if (p.X <= cutX)
            ++atMost;
        if (p.X >= cutX)
            ++atLeast;
    }
    if (atMost == points.size())
        return Side::Left;
    if (atLeast == points.size())
        return Side::Right;
    return Side::Crossing;
}

PolygonPointList ShiftedX(const PolygonPointList& points, float originX)
{
    PolygonPointList shifted = points;
    for (PolygonPoint& p : shifted)
        p.X -= originX;
    return shifted;
}

PolygonPointList PointList(const float* xs, const float* ys, int count)
{
    PolygonPointList points;
    count = std::clamp(count, 0, kMaxOutlinePoint);
    for (int i = 1; i <= count; ++i)
        points.push_back(PointAt(xs[i], ys[i]));
    return points;
}

// The polygons of part 0 of one kind with their per-polygon values, bounded by what the tables
// really hold.
struct PolygonEntry
{
    PolygonPointList points;
    float value1 = 0.0f;  // depth, thickness or kind
    float value2 = 0.0f;  // position or offset
    int32_t kind = 0;
};

template <typename T>
T TableValue(const std::vector<std::vector<T>>& table, std::size_t polygon)
{
    if (table.empty() || polygon >= table[0].size())
        return T{};
    return table[0][polygon];
}

std::size_t PartZeroCount(int32_t count, const std::vector<PolygonList>& outlines)
{
    if (count <= 0 || outlines.empty())
        return 0;
    return std::min(std::size_t(count), outlines[0].size());
}

// The polygons of one kind for the two parts, with their per-polygon values. They grow with
// what falls into a part, so a part takes any number of openings and items.
struct TwoPartTables
{
    std::vector<PolygonList> outlines = std::vector<PolygonList>(2);
    std::vector<std::vector<int32_t>> pointCounts = std::vector<std::vector<int32_t>>(2);
    std::vector<std::vector<float>> values1 = std::vector<std::vector<float>>(2);
    std::vector<std::vector<float>> values2 = std::vector<std::vector<float>>(2);
    std::vector<std::vector<int32_t>> kinds = std::vector<std::vector<int32_t>>(2);
    // Heights at which a part-0 entry's polygon met cut A, ascending; -1 for none.
    std::vector<float> lowHitY;
    std::vector<float> highHitY;

    void Add(int part, PolygonPointList points, const PolygonEntry& from)
    {
        const std::size_t p = std::size_t(part);
        pointCounts[p].push_back(int32_t(points.size()));
        outlines[p].push_back(std::move(points));
        values1[p].push_back(from.value1);
        values2[p].push_back(from.value2);
        kinds[p].push_back(from.kind);
    }
    int32_t Count(int part) const { return int32_t(outlines[std::size_t(part)].size()); }
};

void StoreOrigins(DesignModel& m, float origin0, float origin1)
{
    m.PartOriginX[0] = origin0;
    m.PartOriginX[1] = origin1;
}

void SetTwoParts(DesignModel& m, PolygonPointList part0, PolygonPointList part1)
{
    m.PartCount = 2;
    std::fill(std::begin(m.PartOutlinePointCount), std::end(m.PartOutlinePointCount), 0);
    m.PartOutlinePointCount[0] = int32_t(part0.size());
    m.PartOutlinePointCount[1] = int32_t(part1.size());
    PolygonList outlines(2);
    outlines[0] = std::move(part0);
    outlines[1] = std::move(part1);
    m.PartOutlines = std::move(outlines);
    for (int part = 0; part < 2; ++part) {
        m.PartOffsetZ[part] = 0.0f;
        m.PartFacingThickness[part] = m.Vors;
    }
}

void StoreFacingOpenings(DesignModel& m, TwoPartTables&& t)
{
    std::fill(std::begin(m.PartOpeningCount), std::end(m.PartOpeningCount), 0);
    m.PartOpeningCount[0] = t.Count(0);
    m.PartOpeningCount[1] = t.Count(1);
    m.PartOpeningOutlines = std::move(t.outlines);
    m.PartOpeningPointCount = std::move(t.pointCounts);
    m.PartOpeningDepth = std::move(t.values1);
    m.PartOpeningPosition = std::move(t.values2);
}

std::vector<PolygonEntry> FacingOpeningsOfPartZero(const DesignModel& m)
{
    std::vector<PolygonEntry> entries;
    const std::size_t count = PartZeroCount(m.PartOpeningCount[0], m.PartOpeningOutlines);
    for (std::size_t k = 0; k < count; ++k)
        entries.push_back({m.PartOpeningOutlines[0][k], TableValue(m.PartOpeningDepth, k),
                           TableValue(m.PartOpeningPosition, k), 0});
    return entries;
}

std::vector<PolygonEntry> LoadBearingOpeningsOfPartZero(const DesignModel& m)
{
    std::vector<PolygonEntry> entries;
    const std::size_t count = PartZeroCount(m.LoadBearingOpeningCount[0], m.LoadBearingOpeningOutlines);
    for (std::size_t k = 0; k < count; ++k)
        entries.push_back({m.LoadBearingOpeningOutlines[0][k], TableValue(m.LoadBearingOpeningThickness, k),
                           TableValue(m.LoadBearingOpeningOffsetZ, k), 0});
    return entries;
}

std::vector<PolygonEntry> ItemsOfPartZero(const DesignModel& m)
{
    std::vector<PolygonEntry> entries;
    const std::size_t count = PartZeroCount(m.ItemOutlineCount[0], m.ItemOutlines);
    for (std::size_t k = 0; k < count; ++k)
        entries.push_back({m.ItemOutlines[0][k], TableValue(m.ItemThickness, k), TableValue(m.ItemPosition, k),
                           TableValue(m.ItemKind, k)});
    return entries;
}

// ---- Two-part arrays ------------------------------------------------------------------------

struct Cuts
{
    float a;  // the cut of part 0, the leg away from the corner plate
    float b;  // the cut of part 1, the leg on the corner plate's side
};

struct CornerFrame
{
    bool plateLeft;
    Cuts facing;       // the facing layer with its openings and items
    Cuts loadBearing;  // the load-bearing layer with the openings through it
};

CornerFrame FrameOf(const DesignModel& m)
{
    CornerFrame f{};
    f.plateLeft = m.CornerPlateLeft == 1;
    // The load-bearing layer turns the corner as the facing layer does: the leg away from the
    // plate runs through to the return wall's outer face of the layer, the leg on the plate's
    // side stops against the inner face of the other leg's layer, so that the corner of the wall
    // stands once and the legs close on it. An opening through the wall is cut out of each leg's
    // layer where that layer is, at the same lines: each leg's hole then stands within its layer
    // and in line with the leg's hole through the facing layer.
    if (f.plateLeft) {
        f.facing = {m.EckAbst, m.EckAbst - m.Vors};
        f.loadBearing = {m.EckAbst + m.Vors + m.DammEck, m.EckAbst - m.Vors - m.Damm - m.Bges};
    } else {
        f.facing = {m.Lges - m.EckAbst, m.Lges - m.EckAbst + m.Vors};
        f.loadBearing = {m.Lges - m.EckAbst - m.Vors - m.DammEck, m.Lges - m.EckAbst + m.Vors + m.Damm + m.Bges};
    }
    return f;
}

// The piece of an outline away from the plate (cut A) or on its side (cut B).
PolygonPointList OutlineLeg(DesignModel& m, const PolygonPointList& outline, float cutX, bool plateSide,
                            bool plateLeft, VerticalSplit* heights = nullptr)
{
    VerticalSplit split = SplitOutlineVertically(m, outline, cutX);
    if (heights)
        *heights = split;
    const bool wantLeft = plateSide == plateLeft;
    return wantLeft ? split.left : split.right;
}

float Ascending(float a, float b, bool low)
{
    return low ? std::min(a, b) : std::max(a, b);
}

// Deals the polygons of one kind out to the two legs: at cut A every polygon not on the plate
// side goes whole to part 0 and every crossing one gives its piece away from the plate; at cut B
// the same on the plate side for part 1. Point 1 of a crossing polygon counts as left only when
// it lies strictly left of the cut.
TwoPartTables DealToLegs(DesignModel& m, const std::vector<PolygonEntry>& entries, const Cuts& cuts, bool plateLeft,
                         std::vector<int>* crossedAtA = nullptr)
{
    TwoPartTables t;
    for (const PolygonEntry& e : entries) {
        const Side side = SideOf(e.points, cuts.a);
        const bool awayFromPlate = plateLeft ? side == Side::Right : side == Side::Left;
        if (awayFromPlate) {
            t.Add(0, e.points, e);
            t.lowHitY.push_back(-1.0f);
            t.highHitY.push_back(-1.0f);
            if (crossedAtA)
                crossedAtA->push_back(0);
        } else if (side == Side::Crossing) {
            const bool pointOneLeft = e.points[0].X < cuts.a;
            const VerticalSplit split = SplitPieceVertically(m, e.points, cuts.a, pointOneLeft);
            t.Add(0, plateLeft ? split.right : split.left, e);
            t.lowHitY.push_back(Ascending(split.firstHitY, split.lastHitY, true));
            t.highHitY.push_back(Ascending(split.firstHitY, split.lastHitY, false));
            if (crossedAtA)
                crossedAtA->push_back(split.hits > 0 ? 1 : 0);
        }
    }
    for (const PolygonEntry& e : entries) {
        const Side side = SideOf(e.points, cuts.b);
        const bool onPlateSide = plateLeft ? side == Side::Left : side == Side::Right;
        if (onPlateSide) {
            t.Add(1, e.points, e);
        } else if (side == Side::Crossing) {
            const bool pointOneLeft = e.points[0].X < cuts.b;
            const VerticalSplit split = SplitPieceVertically(m, e.points, cuts.b, pointOneLeft);
            t.Add(1, plateLeft ? split.left : split.right, e);
        }
    }
    return t;
}

// The strip of a crossing polygon that lies in the corner column, a height between its two hits
// of cut A; -1 marks a missing hit.
float CornerStripHeight(float low, float high)
{
    if (low == -1.0f || high == -1.0f)
        return 0.0f;
    return std::fabs(high - low);
}

bool AllOnCut(const PolygonPointList& piece, std::initializer_list<std::size_t> indices, float cutX)
{
    return std::all_of(indices.begin(), indices.end(), [&](std::size_t i) { return piece[i].X == cutX; });
}

// The part-0 piece of an item that ran into the corner loses the strip that the corner column and
// the item's own thickness take there: its two points on the cut edge move into the leg, at most
// as far as the piece reaches. The points are found by their place in the piece; where that place
// does not hold the cut edge (a reinforcement cut for a corner plate at the right comes out with
// its cut edge first), the points on the cut are moved instead, so that both corners lose the
// same strip.
void MoveCutEdgeIntoLeg(PolygonPointList& piece, float cutX, float shortening, bool plateLeft)
{
    if (piece.size() < 4)
        return;
    const float x0 = piece[0].X;
    const float x1 = piece[1].X;
    const float x2 = piece[2].X;
    std::size_t first = 0;
    std::size_t second = 0;
    float shift = 0.0f;
    if (plateLeft) {
        first = 0;
        second = x0 != x1 ? 3 : 1;
        shift = shortening;
        if (x0 + shift > x2)
            shift = x2 - x0;
    } else {
        first = x0 != x1 ? 1 : 2;
        second = x0 != x1 ? 2 : 3;
        shift = -shortening;
        if (x2 + shift < x0)
            shift = x0 - x2;
    }
    if (AllOnCut(piece, {first, second}, cutX)) {
        piece[first].X += shift;
        piece[second].X += shift;
        return;
    }

    // The nearest point inside the leg limits the move, so the piece never turns inside out.
    bool anyInside = false;
    float limit = 0.0f;
    for (const PolygonPoint& p : piece) {
        if (p.X == cutX)
            continue;
        if (!anyInside || (plateLeft ? p.X < limit : p.X > limit))
            limit = p.X;
        anyInside = true;
    }
    if (!anyInside)
        return;
    shift = plateLeft ? std::min(shortening, limit - cutX) : std::max(-shortening, limit - cutX);
    for (PolygonPoint& p : piece)
        if (p.X == cutX)
            p.X += shift;
}

// The items of the one-part arrays dealt to the legs. The main leg's piece of an item that runs
// into the corner stops behind the return leg's piece, which runs on to the main leg's facing layer.
TwoPartTables ItemsDealtToLegs(DesignModel& m, const CornerFrame& f)
{
    std::vector<int> crossedAtA;
    TwoPartTables t = DealToLegs(m, ItemsOfPartZero(m), f.facing, f.plateLeft, &crossedAtA);
    for (std::size_t k = 0; k < crossedAtA.size(); ++k)
        if (crossedAtA[k] == 1)
            MoveCutEdgeIntoLeg(t.outlines[0][k], f.facing.a, m.Vors + t.values1[0][k], f.plateLeft);
    return t;
}

}  // namespace

VerticalSplit SplitOutlineVertically(DesignModel& m, const PolygonPointList& outline, float cutX)
{
    VerticalSplit split;
    PolygonPointList lists[2];
    Walk(m, outline, cutX, true, kFirstList, lists, split);
    if (AnyLeftOf(lists[kFirstList], cutX)) {
        split.left = std::move(lists[kFirstList]);
        split.right = std::move(lists[kSecondList]);
    } else {
        split.left = std::move(lists[kSecondList]);
        split.right = std::move(lists[kFirstList]);
    }
    return split;
}

VerticalSplit SplitPieceVertically(DesignModel& m, const PolygonPointList& polygon, float cutX, bool pointOneLeft)
{
    // list 0 is the left side's, list 1 the right side's
    VerticalSplit split;
    PolygonPointList lists[2];
    Walk(m, polygon, cutX, false, pointOneLeft ? 0 : 1, lists, split);
    split.left = std::move(lists[0]);
    split.right = std::move(lists[1]);
    return split;
}

void SplitOutlineAtCut(DesignModel& m)
{
    const bool plateLeft = m.CornerPlateLeft == 1;
    const float cutX = plateLeft ? m.EckAbst : m.Lges - m.EckAbst;

    const VerticalSplit outline = SplitOutlineVertically(m, PointList(m.VSOutlineX, m.VSOutlineY, m.VSOutlineCount), cutX);
    // part 0 is the leg away from the corner plate; the part right of the cut counts from the cut
    const float origin0 = plateLeft ? cutX : 0.0f;
    const float origin1 = plateLeft ? 0.0f : cutX;
    const PolygonPointList& part0 = plateLeft ? outline.right : outline.left;
    const PolygonPointList& part1 = plateLeft ? outline.left : outline.right;
    SetTwoParts(m, ShiftedX(part0, origin0), ShiftedX(part1, origin1));
    StoreOrigins(m, origin0, origin1);

    const std::vector<PolygonEntry> openings = FacingOpeningsOfPartZero(m);
    TwoPartTables t;
    const int leftPart = plateLeft ? 1 : 0;
    const int rightPart = 1 - leftPart;
    const float origins[2] = {origin0, origin1};
    for (const PolygonEntry& e : openings) {
        const Side side = SideOf(e.points, cutX);
        if (side == Side::Left) {
            t.Add(leftPart, ShiftedX(e.points, origins[leftPart]), e);
        } else if (side == Side::Right) {
            t.Add(rightPart, ShiftedX(e.points, origins[rightPart]), e);
        } else {
            // Here a point 1 on the cut counts as left.
            const VerticalSplit split = SplitPieceVertically(m, e.points, cutX, e.points[0].X <= cutX);
            t.Add(leftPart, ShiftedX(split.left, origins[leftPart]), e);
            t.Add(rightPart, ShiftedX(split.right, origins[rightPart]), e);
        }
    }
    StoreFacingOpenings(m, std::move(t));

    ComputePartCentroids(m);
}

void SplitOutlineAndOpenings(DesignModel& m)
{
    const CornerFrame f = FrameOf(m);

    const PolygonPointList facing = PointList(m.VSOutlineX, m.VSOutlineY, m.VSOutlineCount);
    VerticalSplit outlineAtA;
    PolygonPointList part0 = OutlineLeg(m, facing, f.facing.a, false, f.plateLeft, &outlineAtA);
    PolygonPointList part1 = OutlineLeg(m, facing, f.facing.b, true, f.plateLeft);
    SetTwoParts(m, std::move(part0), std::move(part1));

    const float outlineLow = Ascending(outlineAtA.firstHitY, outlineAtA.lastHitY, true);
    const float outlineHigh = Ascending(outlineAtA.firstHitY, outlineAtA.lastHitY, false);
    float columnVolume = m.Vors * std::fabs(outlineHigh - outlineLow) * m.Vors;

    const PolygonPointList loadBearing = PointList(m.TSOutlineX, m.TSOutlineY, m.TSOutlineCount);
    PolygonPointList loadBearing0 = OutlineLeg(m, loadBearing, f.loadBearing.a, false, f.plateLeft);
    PolygonPointList loadBearing1 = OutlineLeg(m, loadBearing, f.loadBearing.b, true, f.plateLeft);
    m.LoadBearingOutlineCount = 2;
    std::fill(std::begin(m.LoadBearingOutlinePointCount), std::end(m.LoadBearingOutlinePointCount), 0);
    m.LoadBearingOutlinePointCount[0] = int32_t(loadBearing0.size());
    m.LoadBearingOutlinePointCount[1] = int32_t(loadBearing1.size());
    PolygonList loadBearingOutlines(2);
    loadBearingOutlines[0] = std::move(loadBearing0);
    loadBearingOutlines[1] = std::move(loadBearing1);
    m.LoadBearingOutline = std::move(loadBearingOutlines);
    m.LoadBearingOffsetZ = -(m.Vors + m.Damm);
    m.LoadBearingOffsetZCorner = -(m.Vors + m.DammEck);

    // Facing-layer openings: an opening in the corner column takes its concrete away.
    {
        TwoPartTables t = DealToLegs(m, FacingOpeningsOfPartZero(m), f.facing, f.plateLeft);
        for (std::size_t k = 0; k < t.lowHitY.size(); ++k)
            columnVolume -= CornerStripHeight(t.lowHitY[k], t.highHitY[k]) * t.values1[0][k] * m.Vors;
        StoreFacingOpenings(m, std::move(t));
    }

    {
        TwoPartTables t = DealToLegs(m, LoadBearingOpeningsOfPartZero(m), f.loadBearing, f.plateLeft);
        // The return leg's layer lies behind the corner's insulation, not the wall's: its holes go
        // with it, or their walls would stand in the insulation.
        for (float& offsetZ : t.values2[1])
            offsetZ += m.LoadBearingOffsetZCorner - m.LoadBearingOffsetZ;
        std::fill(std::begin(m.LoadBearingOpeningCount), std::end(m.LoadBearingOpeningCount), 0);
        m.LoadBearingOpeningCount[0] = t.Count(0);
        m.LoadBearingOpeningCount[1] = t.Count(1);
        m.LoadBearingOpeningOutlines = std::move(t.outlines);
        m.LoadBearingOpeningPointCount = std::move(t.pointCounts);
        m.LoadBearingOpeningThickness = std::move(t.values1);
        m.LoadBearingOpeningOffsetZ = std::move(t.values2);
    }

    // Items: a thickening in the corner column adds its concrete there.
    {
        TwoPartTables t = ItemsDealtToLegs(m, f);
        for (std::size_t k = 0; k < t.lowHitY.size(); ++k)
            columnVolume += CornerStripHeight(t.lowHitY[k], t.highHitY[k]) * t.values1[0][k] * m.Vors;
        std::fill(std::begin(m.ItemOutlineCount), std::end(m.ItemOutlineCount), 0);
        m.ItemOutlineCount[0] = t.Count(0);
        m.ItemOutlineCount[1] = t.Count(1);
        m.ItemOutlines = std::move(t.outlines);
        m.ItemOutlinePointCount = std::move(t.pointCounts);
        m.ItemThickness = std::move(t.values1);
        m.ItemPosition = std::move(t.values2);
        m.ItemKind = std::move(t.kinds);
    }
    m.CornerColumnVolume = columnVolume;

    auto bottomY = [&m](float x) { return m.DerivedOutlineCoords[1] + x * m.OutlineSlopes[1]; };
    if (f.plateLeft) {
        const float x0 = m.EckAbst - m.Vors;
        m.PartOriginX[0] = x0;
        m.PartOriginY[0] = bottomY(x0);
        m.PartOriginX[1] = 0.0f;
        m.PartOriginY[1] = 0.0f;
    } else {
        const float x1 = m.Lges - m.EckAbst + m.Vors;
        m.PartOriginX[0] = 0.0f;
        m.PartOriginY[0] = 0.0f;
        m.PartOriginX[1] = x1;
        m.PartOriginY[1] = bottomY(x1);
    }

    ComputeLayerCentroids(m);
}

CornerLegItems ItemsOfCornerLegs(DesignModel& m)
{
    TwoPartTables t = ItemsDealtToLegs(m, FrameOf(m));
    CornerLegItems items;
    items.ItemOutlines = std::move(t.outlines);
    items.ItemThickness = std::move(t.values1);
    items.ItemPosition = std::move(t.values2);
    items.ItemKind = std::move(t.kinds);
    return items;
}
