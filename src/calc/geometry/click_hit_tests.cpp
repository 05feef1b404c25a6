/*
 * Finds which drawn item lies under a click by comparing pixels with pixels. FindClickedItem
 * stores the click in the model and runs one test per kind; each test converts its outlines from
 * cm and leaves its answer in HitResult. Rectangles are compared by their borders, the other
 * shapes by counting the edges that a ray from the click meets. HitPointX, HitPointY and HitResult
 * also carry the results of IntersectSegments, so they hold a click only for the duration of a
 * test.
 */
#include "calc/geometry/click_hit_tests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/geometry/round_openings.h"
#include "model/design_model.h"

namespace {

constexpr double kOnEdgeTolerance = 0.001;  // degrees

// A negative count becomes 0, so the 1-based loops do not run; a count that is too large stops at
// the last index given.
int32_t Bounded(int32_t count, int32_t most)
{
    return std::clamp(count, int32_t{0}, most);
}

float PixelX(const DesignModel& m, float x)
{
    return x * m.DrawScaleX + m.DrawOffsetX;
}

float PixelY(const DesignModel& m, float y)
{
    return m.DrawOffsetY - y * m.DrawScaleY;
}

// Pixel rows grow downwards, so top is the smaller number: y 100, height 50, scale 2 and offset
// 400 give bottom 200 and top 100. Needs positive scales and sizes.
bool RectangleContainsClick(const DesignModel& m, float x, float y, float width, float height)
{
    const float left = x * m.DrawScaleX + m.DrawOffsetX;
    const float right = m.DrawOffsetX + m.DrawScaleX * (x + width);
    const float bottom = m.DrawOffsetY - y * m.DrawScaleY;
    const float top = m.DrawOffsetY - m.DrawScaleY * (y + height);
    return m.HitPointX >= left && m.HitPointX <= right && m.HitPointY <= bottom && m.HitPointY >= top;
}

struct Pixel
{
    float x;
    float y;
};

// atan2 gives negative angles for half of the directions; these move up by a full turn, so -90
// becomes 270.
double DegreesOf(const DesignModel& m, double deltaX, double deltaY)
{
    double angle = std::atan2(deltaY, deltaX) * (180.0 / m.Pi);
    if (angle < 0.0)
        angle += 360.0;
    return angle;
}

// Counts the edges a ray from the click crosses; the ray points at the middle of the first edge.
// A click on a vertex or on an edge counts as inside.
bool PolygonContainsClick(const DesignModel& m, const std::vector<Pixel>& points)
{
    const size_t count = points.size();
    if (count == 0)
        return false;
    const double clickX = m.HitPointX;
    const double clickY = m.HitPointY;
    int crossings = 0;
    double reference = 0.0;
    for (size_t j = 0; j < count; ++j)
    {
        const Pixel& p0 = points[j];
        const Pixel& p1 = points[(j + 1) % count];
        const double d0x = static_cast<double>(p0.x) - clickX;
        const double d0y = static_cast<double>(p0.y) - clickY;
        const double d1x = static_cast<double>(p1.x) - clickX;
        const double d1y = static_cast<double>(p1.y) - clickY;
        // A click on a corner has no direction to it, so this is settled before any angle is
        // taken.
        if ((d0x == 0.0 && d0y == 0.0) || (d1x == 0.0 && d1y == 0.0))
            return true;
        double a0 = DegreesOf(m, d0x, d0y);
        double a1 = DegreesOf(m, d1x, d1y);
        // The edge passes the zero direction. Raising the smaller angle keeps the span short: 350
        // and 10 become 350 and 370.
        if (std::fabs(a0 - a1) > 180.0)
        {
            if (a0 < a1)
                a0 += 360.0;
            else
                a1 += 360.0;
        }
        if (j == 0)
            reference = (a0 + a1) / 2.0;
        // Seen from a click on the edge, its two ends lie in opposite directions.
        if (std::fabs(std::fabs(a0 - a1) - 180.0) < kOnEdgeTolerance)
            return true;
        const double low = std::min(a0, a1);
        const double high = std::max(a0, a1);
        double direction = reference;
        // Brings the ray into the range of a raised edge: 10 becomes 370 and falls within 350 to
        // 370.
        if ((low > 360.0 || high > 360.0) && reference < 180.0)
            direction += 360.0;
        // The upper end is left out so that a corner shared by edges 20 to 40 and 40 to 70 counts
        // once for a ray at 40.
        if (low <= direction && direction < high)
            ++crossings;
        // An edge seen end-on spans no angle; adding two leaves odd or even unchanged.
        if (a0 == a1)
            crossings += 2;
    }
    return crossings % 2 == 1;
}

}  // namespace

void HitTestRectOpening(DesignModel& m)
{
    const int32_t count = Bounded(m.RectOpeningCount, kMaxItems);
    for (int32_t i = 1; i <= count; ++i)
    {
        if (RectangleContainsClick(m, m.AX[i], m.AY[i], m.AL[i], m.AH[i]))
            m.HitResult = i;
    }
}

void HitTestReinforcement(DesignModel& m)
{
    const int32_t count = Bounded(m.ReinforcementCount, kMaxItems);
    for (int32_t i = 1; i <= count; ++i)
    {
        if (RectangleContainsClick(m, m.VerX[i], m.VerY[i], m.VerL[i], m.VerH[i]))
            m.HitResult = i;
    }
}

void HitTestRoundOpening(DesignModel& m)
{
    const int32_t count = Bounded(m.RoundOpeningCount, kMaxItems);
    std::vector<Pixel> points;
    for (int32_t n = 1; n <= count; ++n)
    {
        // A hit in one piece is enough to select the whole opening.
        for (const PolygonPointList& piece : RoundOpeningFacingPieces(m, n)) {
            points.clear();
            for (const PolygonPoint& p : piece)
                points.push_back({PixelX(m, p.X), PixelY(m, p.Y)});
            if (PolygonContainsClick(m, points))
                m.HitResult = n;
        }
    }
}

void HitTestPolygonOpening(DesignModel& m)
{
    const int32_t count = Bounded(m.PolygonOpeningCount, kMaxItems);
    std::vector<Pixel> points;
    for (int32_t n = 1; n <= count; ++n)
    {
        points.clear();
        // Slot 0 stays unused, so the last valid index is one less than the number of slots.
        const int32_t pointCount = Bounded(m.PolygonPointCount[n], kPolygonPointSlots - 1);
        for (int32_t i = 1; i <= pointCount; ++i)
            points.push_back({PixelX(m, m.APX[n] + m.PolygonPointX[n][i]), PixelY(m, m.APY[n] + m.PolygonPointY[n][i])});
        if (PolygonContainsClick(m, points))
            m.HitResult = n;
    }
}

ClickedItem FindClickedItem(DesignModel& m, float clickX, float clickY)
{
    struct KindTest
    {
        ClickedItemKind kind;
        int32_t count;
        void (*test)(DesignModel&);
    };
    const KindTest tests[] = {
        {ClickedItemKind::RectOpening, m.RectOpeningCount, HitTestRectOpening},
        {ClickedItemKind::RoundOpening, m.RoundOpeningCount, HitTestRoundOpening},
        {ClickedItemKind::PolygonOpening, m.PolygonOpeningCount, HitTestPolygonOpening},
        {ClickedItemKind::Reinforcement, m.ReinforcementCount, HitTestReinforcement},
    };
    ClickedItem clicked;
    for (const KindTest& t : tests)
    {
        if (t.count <= 0)
            continue;
        // Without this reset, a hit on rectangular opening 3 would be reported again as round
        // opening 3 when the round test misses.
        m.HitResult = 0;
        m.HitPointX = clickX;
        m.HitPointY = clickY;
        t.test(m);
        if (m.HitResult > 0)
            clicked = {t.kind, m.HitResult};
    }
    // Use this value rather than HitResult, which holds only the outcome of the last test run.
    return clicked;
}
