#include "calc/geometry/facing_openings.h"

#include <algorithm>

#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "model/design_model.h"

namespace {

constexpr int kMaxPolygonOpeningPoint = kPolygonPointSlots - 1;

int Bounded(int count, int most)
{
    return std::clamp(count, 0, most);
}

bool ReachesThrough(const DesignModel& m, float position, float depth)
{
    return !(position + depth < m.Vors);
}

// The facing record of a rectangular opening without its repeated points.
PolygonPointList RectOpeningOutline(const DesignModel& m, int n)
{
    const float* xs = m.RectOpeningDrawRecords[0][n];
    const float* ys = m.RectOpeningDrawRecords[1][n];
    PolygonPointList points{PointAt(xs[0], ys[0])};
    for (int k = 1; k <= 4; ++k) {
        const PolygonPoint& last = points.back();
        if (xs[k] != last.X || ys[k] != last.Y) {
            points.push_back(PointAt(xs[k], ys[k]));
        }
    }
    if (xs[5] != xs[0] || ys[5] != ys[0]) {
        points.push_back(PointAt(xs[5], ys[5]));
    }
    return points;
}

// A rectangular opening as entered, in panel coordinates.
PolygonPointList EnteredRectangle(const DesignModel& m, int n)
{
    const float right = m.AX[n] + m.AL[n];
    const float top = m.AY[n] + m.AH[n];
    return {PointAt(m.AX[n], m.AY[n]), PointAt(right, m.AY[n]), PointAt(right, top), PointAt(m.AX[n], top)};
}

}  // namespace

std::vector<FacingOpeningPiece> FacingOpeningPieces(const DesignModel& m)
{
    std::vector<FacingOpeningPiece> openings;
    auto add = [&openings, &m](ItemKind kind, int number, PolygonPointList points, float position, float depth) {
        openings.push_back({kind, number, std::move(points), position, depth, ReachesThrough(m, position, depth)});
    };
    auto addPieces = [&add, &m](ItemKind kind, int number, const PolygonPointList& item, float position, float depth) {
        for (PolygonPointList& piece : ItemPiecesInOutline(m, item))
            add(kind, number, std::move(piece), position, depth);
    };
    const int rectCount = Bounded(m.RectOpeningCount, kMaxItems);
    for (int n = 1; n <= rectCount; ++n) {
        // the standard outline's edges cut the record already; a free outline cuts the rectangle
        if (m.PolygonOutlineMode == 1) {
            addPieces(ItemKind::RectOpening, n, EnteredRectangle(m, n), m.ALage[n], m.ADicke[n]);
            continue;
        }
        add(ItemKind::RectOpening, n, RectOpeningOutline(m, n), m.ALage[n], m.ADicke[n]);
    }
    const int roundCount = Bounded(m.RoundOpeningCount, kMaxItems);
    for (int n = 1; n <= roundCount; ++n) {
        for (PolygonPointList& points : RoundOpeningFacingPieces(m, n)) {
            std::reverse(points.begin(), points.end());
            add(ItemKind::RoundOpening, n, std::move(points), m.ARLage[n], m.ARDicke[n]);
        }
    }
    const int polygonCount = Bounded(m.PolygonOpeningCount, kMaxItems);
    for (int n = 1; n <= polygonCount; ++n) {
        PolygonPointList points;
        const int pointCount = Bounded(m.PolygonPointCount[n], kMaxPolygonOpeningPoint);
        for (int i = 1; i <= pointCount; ++i) {
            points.push_back(PointAt(m.APX[n] + m.PolygonPointX[n][i], m.APY[n] + m.PolygonPointY[n][i]));
        }
        addPieces(ItemKind::PolygonOpening, n, points, m.APLage[n], m.APDicke[n]);
    }
    for (FacingOpeningPiece& opening : openings) {
        std::reverse(opening.points.begin(), opening.points.end());
    }
    return openings;
}
