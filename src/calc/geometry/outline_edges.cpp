#include "calc/geometry/outline_edges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/geometry/outline_polygon_edit.h"
#include "calc/geometry/polygon_primitives.h"
#include "model/design_model.h"

namespace {

// The vertical test line of the edge search reaches this far up and down, cm.
constexpr float kEdgeSearchReach = 1000.0f;

}  // namespace

double FacingTopEdgeAt(const DesignModel& m, float x)
{
    if (m.GableInVS == 1.0f && x > m.Fiabv)
        return m.DerivedOutlineCoords[5] - (static_cast<double>(x) - m.Fiabv) * m.OutlineSlopes[2];
    return m.DerivedOutlineCoords[3] + static_cast<double>(x) * m.OutlineSlopes[0];
}

double FacingBottomEdgeAt(const DesignModel& m, float x)
{
    return m.DerivedOutlineCoords[1] + static_cast<double>(x) * m.OutlineSlopes[1];
}

double LoadBearingTopEdgeAt(const DesignModel& m, float x, float topLeftY)
{
    if (m.GableInTS == 1.0f && x > m.TSCornerCoords[4])
        return m.TSCornerCoords[5] - (static_cast<double>(x) - m.TSCornerCoords[4]) * m.OutlineSlopes[6];
    return (static_cast<double>(x) - m.Ubli) * m.OutlineSlopes[4] + topLeftY;
}

bool FindOutlinePolygonEdge(DesignModel& m, float x, float startY, float& edgeY)
{
    const int32_t count = std::clamp(m.OutlinePolygonPointCount, int32_t{0}, int32_t{kOutlinePolygonSlots});
    double best = 0.0;
    bool found = false;
    for (int32_t i = 0; i < count; ++i)
    {
        const int32_t next = (i + 1) % count;
        IntersectSegments(m, 0, x, startY, x, -startY, m.OutlinePolygonX[i], m.OutlinePolygonY[i],
                          m.OutlinePolygonX[next], m.OutlinePolygonY[next]);
        if (m.HitResult <= 0)
            continue;
        const double distance = std::fabs(static_cast<double>(m.HitPointY) - startY);
        if (distance > best)
        {
            best = distance;
            edgeY = m.HitPointY;
            found = true;
        }
    }
    // A line through a vertex touches the two edges that meet there only at their end points. Where
    // the outline passes across the line at that vertex (its neighbours on either side, or one on
    // the line), the vertex is the edge's crossing: else a fixing under the ridge of a gable would
    // be measured from the bottom edge and placed below the panel.
    const double low = std::min(startY, -startY);
    const double high = std::max(startY, -startY);
    for (int32_t i = 0; i < count; ++i)
    {
        if (m.OutlinePolygonX[i] != x)
            continue;
        const float before = m.OutlinePolygonX[(i + count - 1) % count];
        const float after = m.OutlinePolygonX[(i + 1) % count];
        const bool across = (before < x && after > x) || (before > x && after < x) || before == x || after == x;
        const double y = m.OutlinePolygonY[i];
        if (!across || y < low || y > high)
            continue;
        const double distance = std::fabs(y - startY);
        if (distance > best)
        {
            best = distance;
            edgeY = m.OutlinePolygonY[i];
            found = true;
        }
    }
    return found;
}

double FacingTopEdgeInUseAt(DesignModel& m, float x)
{
    float edgeY = 0.0f;
    if (m.PolygonOutlineMode == 1 && FindOutlinePolygonEdge(m, x, -kEdgeSearchReach, edgeY))
        return edgeY;
    return FacingTopEdgeAt(m, x);
}
