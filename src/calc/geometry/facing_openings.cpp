#include "calc/geometry/facing_openings.h"

#include <algorithm>
#include <utility>

#include "calc/geometry/opening_overlaps.h"
#include "calc/geometry/polygon_intersection.h"
#include "calc/geometry/polygon_primitives.h"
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

// How far beside a point the concrete around it is looked for, cm: beyond the thousandth of a
// centimetre within which a point counts as on an edge, and far below any strip of a panel.
constexpr float kBeside = 0.01f;
// The eight directions around a point.
constexpr std::pair<float, float> kAround[] = {{1.0f, 0.0f},  {1.0f, 1.0f},   {0.0f, 1.0f},  {-1.0f, 1.0f},
                                               {-1.0f, 0.0f}, {-1.0f, -1.0f}, {0.0f, -1.0f}, {1.0f, -1.0f}};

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

std::optional<OpeningAtPoint> FacingOpeningAt(const std::vector<FacingOpeningPiece>& openings, double x, double y)
{
    for (const FacingOpeningPiece& opening : openings)
        if (PlaceInOutline(opening.points, x, y) != OutlinePlace::Outside)
            return OpeningAtPoint{opening.kind, opening.number};
    return std::nullopt;
}

FacingPointPlace PlaceOnFacing(DesignModel& m, float px, float py)
{
    const int32_t saved = m.HitResult;
    auto onOutline = [&m](float x, float y) {
        if (m.CornerPlateOn == 1) {
            // The legs of a corner element are stored apart, each from its own origin, and the strip
            // of the corner belongs to neither: the element's extent is the panel.
            const float* box = m.ElementBoundingBox;
            return x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3];
        }
        IsInsidePolygon(m, 0, x, y);
        return m.HitResult == 1;
    };
    FacingPointPlace place = FacingPointPlace::OffPanel;
    if (onOutline(px, py)) {
        place = FacingPointPlace::OnPanel;
        const std::vector<FacingOpeningPiece> openings = FacingOpeningPieces(m);
        if (FacingOpeningAt(openings, px, py)) {
            // In an opening or on its edge: a point on the edge stands on the concrete beside it
            // (a window's head), one with no concrete on any side (the panel's edge through a
            // window, the common edge of two openings) stands on nothing.
            place = FacingPointPlace::InOpening;
            for (const auto& [dx, dy] : kAround) {
                const float x = px + kBeside * dx, y = py + kBeside * dy;
                if (onOutline(x, y) && !FacingOpeningAt(openings, x, y)) {
                    place = FacingPointPlace::OnPanel;
                    break;
                }
            }
        }
    }
    m.HitResult = saved;
    return place;
}
