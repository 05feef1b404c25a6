/*
 * Checks the point and segment tests that answer through the shared DesignModel instead of
 * returning a value. A test fills the model's outlines and their separate point counts through the
 * fixture's setters, calls a function, then reads HitResult and, for segment crossings, HitPointX
 * and HitPointY as well. Several tables preload HitResult with 7, a value no case expects, so an
 * answer left over from the case before cannot pass as a new one. The ray tests place points so
 * that a ray meets a corner exactly or nearly so, where plain counting of crossings is ambiguous.
 */
#include "calc/geometry/polygon_primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "calc/geometry/geometry_test_model.h"

namespace {

struct Point
{
    float x;
    float y;
};

// GoogleTest builds a new fixture for each test, so outlines never carry over between tests.
// Within one test they stay until a setter replaces them.
class PolygonPrimitivesTest : public ::testing::Test
{
protected:
    // The ray tests compute their angles from m.Pi, so it has to be set before a test body runs.
    void SetUp() override { m.Pi = 4.0 * std::atan(1.0); }

    // Replaces one part's outline and leaves the other parts alone. The point count lives in its
    // own array, so list and count must be written together.
    void SetPartOutline(int part, const std::vector<Point>& points)
    {
        // Grows the list only when the index is not there yet: with one entry, part 1 resizes it
        // to two and part 0 keeps its points.
        if (static_cast<int>(m.PartOutlines.size()) <= part)
            m.PartOutlines.resize(part + 1);
        // A second call for the same part, as in the vertex test, would otherwise append its
        // points to the first outline.
        m.PartOutlines[part].clear();
        for (const Point& p : points)
            m.PartOutlines[part].push_back({p.x, p.y, 0.0f, 0.0f});
        m.PartOutlinePointCount[part] = static_cast<int32_t>(points.size());
    }

    // The argument is the whole set of openings: the lists are rebuilt with a single entry 0, so
    // openings from an earlier call are gone. An empty argument leaves a count of 0.
    void SetOpenings(const std::vector<std::vector<Point>>& outlines)
    {
        m.PartOpeningOutlines.assign(1, {});
        m.PartOpeningPointCount.assign(1, {});
        for (const auto& outline : outlines)
        {
            m.PartOpeningOutlines[0].emplace_back();
            for (const Point& p : outline)
                m.PartOpeningOutlines[0].back().push_back({p.x, p.y, 0.0f, 0.0f});
            m.PartOpeningPointCount[0].push_back(static_cast<int32_t>(outline.size()));
        }
        m.PartOpeningCount[0] = static_cast<int32_t>(outlines.size());
    }

    // Same layout as SetOpenings, but in the item arrays, which the test of IsInsideOpeningsBack
    // relies on.
    void SetItems(const std::vector<std::vector<Point>>& outlines)
    {
        m.ItemOutlines.assign(1, {});
        m.ItemOutlinePointCount.assign(1, {});
        for (const auto& outline : outlines)
        {
            m.ItemOutlines[0].emplace_back();
            for (const Point& p : outline)
                m.ItemOutlines[0].back().push_back({p.x, p.y, 0.0f, 0.0f});
            m.ItemOutlinePointCount[0].push_back(static_cast<int32_t>(outline.size()));
        }
        m.ItemOutlineCount[0] = static_cast<int32_t>(outlines.size());
    }

    // Corners run from the lower left through the lower right: Square(10, 10, 20) gives (10, 10),
    // (30, 10), (30, 30), (10, 30).
    static std::vector<Point> Square(float left, float bottom, float size)
    {
        return {{left, bottom}, {left + size, bottom}, {left + size, bottom + size}, {left, bottom + size}};
    }

    DesignModel m{};
};

struct IntersectCase
{
    const char* name;
    // Decides how a touch at an end point is reported: 0 in mode 0, 2 in mode 1. A crossing inside
    // both segments gives 1 in either mode.
    int mode;
    float ax, ay, bx, by, cx, cy, dx, dy;
    int result;
    // Independent of the result: lines that meet beyond the segments give result 0 but still write
    // the point. For y = x and y = 3 - x that is (1.5, 1.5). When false, hitX and hitY are not
    // read.
    bool pointWritten;
    float hitX, hitY;
};

TEST_F(PolygonPrimitivesTest, IntersectSegments)
{
    const IntersectCase cases[] = {
        {"crossing at the middles", 0, 0, 0, 10, 10, 0, 10, 10, 0, 1, true, 5, 5},
        {"same crossing with both segments given right to left", 0, 10, 10, 0, 0, 10, 0, 0, 10, 1, true, 5, 5},
        {"crossing in mode 1", 1, 0, 0, 10, 10, 0, 10, 10, 0, 1, true, 5, 5},
        {"meeting at an end point, mode 0", 0, 0, 0, 10, 10, 10, 10, 20, 0, 0, true, 10, 10},
        {"meeting at an end point, mode 1", 1, 0, 0, 10, 10, 10, 10, 20, 0, 2, true, 10, 10},
        {"end of one inside the other, mode 0", 0, 0, 0, 10, 0, 5, 0, 5, 10, 0, true, 5, 0},
        {"end of one inside the other, mode 1", 1, 0, 0, 10, 0, 5, 0, 5, 10, 2, true, 5, 0},
        {"horizontal against vertical", 0, 0, 3, 10, 3, 4, -5, 4, 5, 1, true, 4, 3},
        {"vertical against horizontal", 0, 4, -5, 4, 5, 0, 3, 10, 3, 1, true, 4, 3},
        {"nearly horizontal counts as horizontal", 0, 0, 3, 10, 3.00005f, 4, -5, 4, 5, 1, true, 4, 3},
        {"lines cross beyond the segments", 0, 0, 0, 1, 1, 3, 0, 4, -1, 0, true, 1.5f, 1.5f},
        {"crossing beyond the vertical segment's end", 0, 0, 0, 10, 10, 4, -5, 4, 2, 0, true, 4, 4},
        {"parallel", 0, 0, 0, 10, 10, 0, 1, 10, 11, 0, false, 0, 0},
        {"collinear and overlapping", 1, 0, 0, 10, 0, 5, 0, 15, 0, 0, false, 0, 0},
        {"both vertical", 1, 2, 0, 2, 10, 2, 5, 2, 20, 0, false, 0, 0},
        {"vertical against the slope marker 1.111", 0, 5, -100, 5, 100, 0, 0, 1000, 1111, 0, false, 0, 0},
        {"zero-length segment on the other, mode 0", 0, 5, 5, 5, 5, 0, 0, 10, 10, 0, true, 5, 5},
        {"zero-length segment on the other, mode 1", 1, 5, 5, 5, 5, 0, 0, 10, 10, 2, true, 5, 5},
    };
    for (const IntersectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.HitResult = 7;
        // Marker values that no case expects as a hit point, so an unwanted write shows up.
        m.HitPointX = -77.0f;
        m.HitPointY = -88.0f;
        IntersectSegments(m, c.mode, c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy);
        EXPECT_EQ(m.HitResult, c.result);
        if (c.pointWritten)
        {
            EXPECT_NEAR(m.HitPointX, c.hitX, 1e-4);
            EXPECT_NEAR(m.HitPointY, c.hitY, 1e-4);
        }
        else
        {
            // Exact comparison is right here, since the markers are whole numbers that a float
            // holds exactly and nothing may have touched them.
            EXPECT_EQ(m.HitPointX, -77.0f);
            EXPECT_EQ(m.HitPointY, -88.0f);
        }
    }
}

struct OnSegmentCase
{
    const char* name;
    float px, py, x1, y1, x2, y2;
    // 0 is off the segment, 1 is between its ends, 2 is on an end point.
    int result;
};

// The last three cases pin rounding to three decimals before the comparison: 10.0004 becomes
// 10.000 and is the end point, while 10.0006 becomes 10.001 and lies past it.
TEST_F(PolygonPrimitivesTest, IsOnSegment)
{
    const OnSegmentCase cases[] = {
        {"inside a horizontal segment", 5, 0, 0, 0, 10, 0, 1},
        {"inside a descending segment", 5, 5, 0, 10, 10, 0, 1},
        {"inside an ascending segment", 5, 5, 0, 0, 10, 10, 1},
        {"off the line", 5, 0.01f, 0, 0, 10, 0, 0},
        {"on the line beyond the end", 12, 0, 0, 0, 10, 0, 0},
        {"on an end point", 10, 0, 0, 0, 10, 0, 2},
        {"rounds to an end point", 10.0004f, 0.0003f, 0, 0, 10, 0, 2},
        {"rounds past the end", 10.0006f, 0, 0, 0, 10, 0, 0},
        {"rounds onto a vertical line", 3.0004f, 4, 3, 0, 3, 10, 1},
    };
    for (const OnSegmentCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.HitResult = 7;
        IsOnSegment(m, c.px, c.py, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(m.HitResult, c.result);
    }
}

// Shared by the part, opening, item and pixel tests. The coordinates are in the units of the
// function called, which are pixels for HitTestPart.
struct InsideCase
{
    const char* name;
    float px, py;
    int result;
};

TEST_F(PolygonPrimitivesTest, IsInsidePolygonCountsTheOutlineAsInside)
{
    // An L-shaped part: a 100 x 100 square without its top-right quarter.
    SetPartOutline(0, {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}});
    // A second part shows that the index selects the outline: (25, 25) is inside part 0 but must
    // give 0 for part 1.
    SetPartOutline(1, Square(200, 0, 100));
    const InsideCase cases[] = {
        {"inside", 25, 25, 1},
        {"inside the upper arm", 25, 75, 1},
        {"in the missing quarter", 75, 75, 0},
        {"far outside", 150, 50, 0},
        {"on an edge", 100, 25, 1},
        {"on the inner corner", 50, 50, 1},
        {"on an outer corner", 0, 0, 1},
        {"within the tolerance of an edge", 100.0004f, 25, 1},
        {"just beyond the tolerance of an edge", 100.001f, 25, 0},
        {"just inside the edge", 99.999f, 25, 1},
    };
    for (const InsideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.HitResult = 7;
        IsInsidePolygon(m, 0, c.px, c.py);
        EXPECT_EQ(m.HitResult, c.result);
    }
    IsInsidePolygon(m, 1, 250, 50);
    EXPECT_EQ(m.HitResult, 1);
    IsInsidePolygon(m, 1, 25, 25);
    EXPECT_EQ(m.HitResult, 0);
}

// The first ray leaves the triangle exactly through a vertex: two touches, no decision; the next
// direction decides. Counting the vertex as two full crossings would call the point outside.
TEST_F(PolygonPrimitivesTest, RayThroughAVertexTriesTheNextDirection)
{
    const double angle = 13.13 * m.Pi / 180.0;
    // Lies 40 units from the tested point (50, 50) along the first ray, at about (88.95, 59.09),
    // so the ray meets the vertex and not the inside of an edge.
    const Point apex{static_cast<float>(50.0 + 40.0 * std::cos(angle)), static_cast<float>(50.0 + 40.0 * std::sin(angle))};
    SetPartOutline(0, {{0, 0}, apex, {0, 100}});
    IsInsidePolygon(m, 0, 50, 50);
    EXPECT_EQ(m.HitResult, 1);

    // A triangle below the first ray that only touches it with its apex: a point outside stays
    // outside. Half a crossing per touch alone would call it inside.
    const Point touchApex{static_cast<float>(10.0 + 60.0 * std::cos(angle)), static_cast<float>(10.0 + 60.0 * std::sin(angle))};
    // The apex is at about (68.4, 23.6) and the base 40 below it, so the first ray from (10, 10)
    // meets the triangle at the apex alone.
    SetPartOutline(0, {touchApex, {touchApex.x + 30, touchApex.y - 40}, {touchApex.x - 30, touchApex.y - 40}});
    IsInsidePolygon(m, 0, 10, 10);
    EXPECT_EQ(m.HitResult, 0);
}

// The first ray from a point far below and left of a window grazes its lower-left corner: rounding
// lets the vertical edge see the corner and the bottom edge miss it, and the ray leaves through the
// right edge. A touch seen by one edge alone decides nothing; counted as half a crossing it put the
// point inside the window (and a plate element a metre away into a recess).
TEST_F(PolygonPrimitivesTest, RayGrazingACornerSeenByOneEdgeOnlyTriesTheNextDirection)
{
    const std::vector<Point> window{{467, 127.5f}, {467, 161}, {377, 161}, {377, 127.5f}};
    // From x = 153.21 the ray rises about 52.2 on its way to x = 377, which takes it from 75.3 to
    // 127.5, the height of the window's lower edge.
    const float px = static_cast<float>(141.428574 + 23.5714 / 2);
    const float py = 75.3f;
    // Repeats the first ray against the window's left edge alone. Mode 1 is needed, since mode 0
    // would report the touch as 0, like a miss.
    IntersectSegments(m, 1, px, py, static_cast<float>(px + 2000.0 * std::cos(13.13 * m.Pi / 180.0)),
                      static_cast<float>(py + 2000.0 * std::sin(13.13 * m.Pi / 180.0)), 377, 161, 377, 127.5f);
    // Guards the setup: if the ray stopped touching the corner, the checks below could pass
    // without exercising the case.
    ASSERT_EQ(m.HitResult, 2) << "the first ray no longer grazes the corner";

    // The same window goes through all three entry points, as a passed outline, as an opening and
    // as a part, and each must call the point outside.
    IsInsideOutline(m, PolygonPointList{{467, 127.5f, 0, 0}, {467, 161, 0, 0}, {377, 161, 0, 0}, {377, 127.5f, 0, 0}}, 4, px, py);
    EXPECT_EQ(m.HitResult, 0);
    SetOpenings({window});
    IsInsideOpeningsFront(m, px, py);
    EXPECT_EQ(m.HitResult, 0);
    SetPartOutline(0, window);
    IsInsidePolygon(m, 0, px, py);
    EXPECT_EQ(m.HitResult, 0);
}

// Unlike a part's outline, an opening's edge counts as outside. The point (130, 130) lies in both
// the 100 to 150 and the 120 to 170 square and gives 0, so overlapping openings do not add up to
// inside.
TEST_F(PolygonPrimitivesTest, OpeningsCountTheirEdgesAsOutsideAndOverlapsAsOutside)
{
    SetOpenings({Square(10, 10, 20), Square(100, 100, 50), Square(120, 120, 50)});
    const InsideCase cases[] = {
        {"inside the first opening", 20, 20, 1},
        {"outside every opening", 60, 60, 0},
        {"on an opening's edge", 30, 20, 0},
        {"inside only the second", 110, 110, 1},
        {"inside two overlapping openings", 130, 130, 0},
    };
    for (const InsideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.HitResult = 7;
        IsInsideOpeningsFront(m, c.px, c.py);
        EXPECT_EQ(m.HitResult, c.result);
    }
    // The outlines stay in place and only the count drops to 0. The point (20, 20), inside a
    // moment ago, must now be outside, so the count governs what is searched.
    m.PartOpeningCount[0] = 0;
    IsInsideOpeningsFront(m, 20, 20);
    EXPECT_EQ(m.HitResult, 0);
}

TEST_F(PolygonPrimitivesTest, ItemsAreTestedLikeOpenings)
{
    SetItems({Square(50, 60, 30)});
    // With no openings set, a result of 1 can only come from the item.
    SetOpenings({});
    const InsideCase cases[] = {
        {"inside the item", 60, 70, 1},
        {"on the item's edge", 50, 70, 0},
        {"outside", 10, 10, 0},
    };
    for (const InsideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.HitResult = 7;
        IsInsideOpeningsBack(m, c.px, c.py);
        EXPECT_EQ(m.HitResult, c.result);
    }
}

// Pixel y grows downwards, so the mapping is x = 10 + 2 * X and y = 300 - 2 * Y: pixel (12, 298)
// is the point (1, 1) of the part.
TEST_F(PolygonPrimitivesTest, HitTestPartMapsTheOutlineToPixels)
{
    // 100 x 100 cm drawn at 2 pixels per cm from pixel (10, 300): pixels x 10..210, y 100..300.
    SetPartOutline(0, Square(0, 0, 100));
    m.PartsViewScaleX = 2.0f;
    m.PartsViewScaleY = 2.0f;
    m.PartsViewOffsetX = 10.0f;
    m.PartsViewOffsetY = 300.0f;
    const InsideCase cases[] = {
        {"inside", 110, 200, 1},
        {"near a corner inside", 12, 298, 1},
        {"right of the part", 250, 200, 0},
        {"above the part", 110, 50, 0},
        {"on a vertex", 210, 100, 1},
        {"on an edge", 110, 300, 1},
    };
    for (const InsideCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Has to be cleared for each case, because a miss does not write the result and the hit
        // before would remain.
        m.HitResult = 0;
        HitTestPart(m, 0, 4, c.px, c.py);
        EXPECT_EQ(m.HitResult, c.result);
    }
    m.HitResult = 5;
    HitTestPart(m, 0, 4, 250, 200);
    EXPECT_EQ(m.HitResult, 5) << "a miss leaves the result alone";
}

}  // namespace
