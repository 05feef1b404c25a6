#include "calc/geometry/round_openings.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "calc/geometry/polygon_moments.h"
#include "calc/panel_setup.h"

namespace {

constexpr float kTol = 1e-3f;      // cm
constexpr double kAngleTol = 1e-3;  // degrees

PolygonPointList FacingPolyline(const DesignModel& m, int n)
{
    PolygonPointList points;
    for (int i = 0; i < 20; ++i) {
        PolygonPoint p;
        p.X = m.RoundOpeningFacingX[n][i];
        p.Y = m.RoundOpeningFacingY[n][i];
        points.push_back(p);
    }
    return points;
}

double Degrees(double radians)
{
    return radians * 45.0 / std::atan(1.0);
}

TEST(RoundOpenings, PartialArcClosesAlongItsChord)
{
    DesignModel m;
    SetUpPanel(m);
    AddRoundOpening(m, 250, 150, 100, 0, 180, 0, m.Vors);
    PolygonizeRoundOpenings(m);

    for (int i = 0; i <= 18; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(m.RoundOpeningFacingY[1][i], 150.0f - kTol);
        EXPECT_NEAR(std::hypot(m.RoundOpeningFacingX[1][i] - 250.0f, m.RoundOpeningFacingY[1][i] - 150.0f), 50.0, kTol);
    }
    EXPECT_NEAR(m.RoundOpeningFacingX[1][0], 300.0f, kTol);
    EXPECT_NEAR(m.RoundOpeningFacingX[1][18], 200.0f, kTol);
    EXPECT_EQ(m.RoundOpeningFacingX[1][19], m.RoundOpeningFacingX[1][18]);
    EXPECT_EQ(m.RoundOpeningFacingY[1][19], m.RoundOpeningFacingY[1][18]);
    EXPECT_EQ(m.RoundOpeningLoadBearingX[1][10], m.RoundOpeningFacingX[1][10]);
    // half an 18-step polygon of the circle: 18 triangles of angle 10 degrees
    EXPECT_NEAR(ComputePolygonMoments(FacingPolyline(m, 1)).area, 9.0 * 2500.0 * std::sin(m.Pi / 18.0), 0.01);
}

struct ClipCase
{
    const char* name;
    PanelShape shape;
    float cx, cy, diameter;
    double start, end;      // expected kept arc
    bool closesOnArcEnd;    // point 19 repeats point 18
    float closeX, closeY;   // else: the expected point 19
};

PanelShape Gabled()
{
    PanelShape s;
    s.gable = true;
    return s;
}

// the circle of diameter 100 whose centre lies 30 or 20 cm from an edge
const double kLeftEdgeAngle = Degrees(std::atan2(40.0, 30.0));            // 53.13
const double kCornerAngle = Degrees(std::atan2(std::sqrt(2100.0), 20.0));  // 66.42

const ClipCase clipCases[] = {
    {"inside the layer", {}, 250, 150, 60, 0.0, 360.0, true, 0, 0},
    {"across the left edge", {}, 30, 150, 100, kLeftEdgeAngle - 180.0, 180.0 - kLeftEdgeAngle, false, 0, 110},
    {"across the left edge and the bottom", {}, 20, 20, 100, kCornerAngle - 90.0, 180.0 - kCornerAngle, false, 0, 0},
    {"across the right edge", {}, 480, 150, 100, kCornerAngle, 360.0 - kCornerAngle, false, 500,
     150 - std::sqrt(2100.0f)},
    {"across a level top", {}, 250, 280, 100, 90.0 + kCornerAngle, 450.0 - kCornerAngle, true, 0, 0},
};

TEST(RoundOpenings, FullCircleIsCutToTheFacingLayer)
{
    for (const ClipCase& c : clipCases) {
        SCOPED_TRACE(c.name);
        DesignModel m;
        SetUpPanel(m, c.shape);
        AddRoundOpening(m, c.cx, c.cy, c.diameter, 0, 360, 0, m.Vors);
        m.RoundOpeningInFacing[1] = 1;
        m.ItemLoopIndex = 1;
        ClipRoundOpeningToFacingLayer(m);

        EXPECT_EQ(m.RoundOpeningInFacing[1], 1);
        EXPECT_NEAR(m.RoundOpeningCutStart[1], c.start, kAngleTol);
        EXPECT_NEAR(m.RoundOpeningCutEnd[1], c.end, kAngleTol);
        // the angles as typed stay for the dialogs and the file
        EXPECT_EQ(m.ARA[1], 0.0f);
        EXPECT_EQ(m.ARE[1], 360.0f);
        if (c.closesOnArcEnd) {
            EXPECT_EQ(m.RoundOpeningFacingX[1][19], m.RoundOpeningFacingX[1][18]);
            EXPECT_EQ(m.RoundOpeningFacingY[1][19], m.RoundOpeningFacingY[1][18]);
        } else {
            EXPECT_NEAR(m.RoundOpeningFacingX[1][19], c.closeX, kTol);
            EXPECT_NEAR(m.RoundOpeningFacingY[1][19], c.closeY, kTol);
        }
        // nothing of the cut polygon lies outside the layer
        for (int i = 0; i < 20; ++i) {
            EXPECT_GE(m.RoundOpeningFacingX[1][i], -kTol);
            EXPECT_LE(m.RoundOpeningFacingX[1][i], 500.0f + kTol);
            EXPECT_GE(m.RoundOpeningFacingY[1][i], -kTol);
            EXPECT_LE(m.RoundOpeningFacingY[1][i], 300.0f + kTol);
        }
    }
}

TEST(RoundOpenings, CircleOverTheGableClosesThroughTheGablePoint)
{
    DesignModel m;
    SetUpPanel(m, Gabled());
    AddRoundOpening(m, 250, 310, 80, 0, 360, 0, m.Vors);
    m.ItemLoopIndex = 1;
    ClipRoundOpeningToFacingLayer(m);

    EXPECT_NEAR(m.RoundOpeningFacingX[1][19], 250.0f, kTol);
    EXPECT_NEAR(m.RoundOpeningFacingY[1][19], 330.0f, kTol);
    // the arc starts on the left top line and ends on the right one
    const float slope = m.OutlineSlopes[0];
    EXPECT_NEAR(m.RoundOpeningFacingY[1][0], 300.0f + m.RoundOpeningFacingX[1][0] * slope, 0.01f);
    EXPECT_NEAR(m.RoundOpeningFacingY[1][18], 330.0f - (m.RoundOpeningFacingX[1][18] - 250.0f) * slope, 0.01f);
}

// Circles near a gable: the cut follows the roof line that really crosses the circle, and nothing
// of the cut polygon lies above the roof.
TEST(RoundOpenings, CircleUnderARoofStaysBelowIt)
{
    struct Case
    {
        const char* name;
        float gableX, gableHeight;
        float cx, cy, diameter;
        bool closesAtGable;
    };
    const Case cases[] = {
        // the centre lies right of the gable, yet only the steep left roof line crosses the circle
        {"centre right of the gable, cut by the left roof", 100, 80, 106, 304, 140, false},
        // the right roof line, extended left of the gable, meets the circle there: that is no cut
        {"below the left roof near the gable", 250, 30, 191, 278, 140, false},
        // the circle passes the left edge above the layer's top-left corner: no cut at that edge
        {"over the left edge above the corner, round the gable", 100, 80, 62, 348, 140, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelShape shape;
        shape.gable = true;
        shape.gableX = c.gableX;
        shape.gableHeight = c.gableHeight;
        DesignModel m;
        SetUpPanel(m, shape);
        AddRoundOpening(m, c.cx, c.cy, c.diameter, 0, 360, 0, m.Vors);
        m.ItemLoopIndex = 1;
        ClipRoundOpeningToFacingLayer(m);

        auto roofAt = [&](float x) {
            return x < c.gableX ? 300.0f + x * c.gableHeight / c.gableX
                                : 300.0f + c.gableHeight - (x - c.gableX) * c.gableHeight / (500.0f - c.gableX);
        };
        for (int i = 0; i < 20; ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(m.RoundOpeningFacingX[1][i], -kTol);
            EXPECT_LE(m.RoundOpeningFacingY[1][i], roofAt(m.RoundOpeningFacingX[1][i]) + 0.01f);
        }
        const bool atGable = std::fabs(m.RoundOpeningFacingX[1][19] - c.gableX) < kTol &&
                             std::fabs(m.RoundOpeningFacingY[1][19] - (300.0f + c.gableHeight)) < kTol;
        EXPECT_EQ(atGable, c.closesAtGable);
    }
}

TEST(RoundOpenings, LoadBearingCutClosesAtTheLayersOwnCorner)
{
    DesignModel m;
    SetUpPanel(m);
    // the load-bearing layer's top-left corner lies 30 cm below the facing layer's
    m.TSCornerCoords[3] = 270.0f;
    m.TSCornerCoords[5] = 270.0f;
    m.TSCornerCoords[7] = 270.0f;
    AddRoundOpening(m, 20, 260, 60, 0, 360, 0, m.Vors);
    m.ItemLoopIndex = 1;
    ClipRoundOpeningToFacingLayer(m);
    ClipRoundOpeningToLoadBearingLayer(m);

    EXPECT_NEAR(m.RoundOpeningFacingX[1][19], 0.0f, kTol);
    EXPECT_NEAR(m.RoundOpeningFacingY[1][19], 260.0f - std::sqrt(500.0f), kTol);
    EXPECT_NEAR(m.RoundOpeningLoadBearingX[1][19], 0.0f, kTol);
    EXPECT_NEAR(m.RoundOpeningLoadBearingY[1][19], 270.0f, kTol);
}

TEST(RoundOpenings, CircleWhollyOutsideTheLayerHasNoAreaInIt)
{
    DesignModel m;
    SetUpPanel(m);
    AddRoundOpening(m, -100, 150, 100, 0, 360, 0, m.Vors);
    m.ItemLoopIndex = 1;
    m.RoundOpeningInFacing[1] = 1;
    ClipRoundOpeningToFacingLayer(m);

    EXPECT_EQ(m.RoundOpeningInFacing[1], 0);
    const PolygonMoments moments = ComputePolygonMoments(FacingPolyline(m, 1));
    EXPECT_EQ(moments.area, 0.0);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(std::isnan(m.RoundOpeningFacingX[1][i]));
    }
}

TEST(RoundOpenings, SurroundRingHasEighteenSegmentsBetweenTheRadii)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 2.0f;
    m.Felb = 5.0f;
    AddRoundOpening(m, 250, 150, 100, 0, 360, 0, m.Vors);
    ClipRoundOpeningsToLayers(m);

    ASSERT_EQ(m.SurroundSegmentCount, 18);
    for (int s = 1; s <= 18; ++s) {
        const float radii[4] = {50, 50, 55, 55};
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(std::hypot(m.SurroundSegmentX[s][c] - 250.0f, m.SurroundSegmentY[s][c] - 150.0f), radii[c], kTol);
        }
    }
}

// A circle the free outline cuts into several pieces keeps a ring segment along each of its arcs
// inside, 18 to an arc, and none along the stretches outside: over the notch (200 to 280, 60 deep)
// the circle X 240, Y 30, Ø 90 keeps the arcs beside both walls and the one above the notch's top.
TEST(RoundOpenings, ACircleInSeveralPiecesHasItsRingAlongEveryArcInside)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 2.0f;
    m.Felb = 5.0f;
    const float outline[][2] = {{0, 0},   {0, 270},   {380, 300}, {380, 240}, {500, 240},
                                {500, 0}, {280, 0},   {280, 60},  {200, 60},  {200, 0}};
    m.PolygonOutlineMode = 1;
    SetOutlinePolygon(m, outline);
    AddRoundOpening(m, 240, 30, 90, 0, 360, 0, m.Vors);
    ClipRoundOpeningsToLayers(m);

    ASSERT_EQ(RoundOpeningFacingPieces(m, 1).size(), 3u);
    ASSERT_EQ(m.SurroundSegmentCount, 3 * 18);
    for (int s = 1; s <= m.SurroundSegmentCount; ++s) {
        SCOPED_TRACE(s);
        // the inner corners lie on the circle, beside a wall or above the notch's top
        for (int c = 0; c < 2; ++c) {
            const float x = m.SurroundSegmentX[s][c];
            const float y = m.SurroundSegmentY[s][c];
            EXPECT_NEAR(std::hypot(x - 240.0f, y - 30.0f), 45.0f, kTol);
            EXPECT_TRUE(x <= 200.0f + kTol || x >= 280.0f - kTol || y >= 60.0f - kTol) << x << " / " << y;
        }
    }
}

// A free outline cuts a circle as the standard outline of the same shape does: the same arc, the
// same closing point, and a circle wholly outside it flagged outside both layers.
TEST(RoundOpenings, AFreeOutlineCutsAsTheStandardOutlineOfTheSameShape)
{
    struct Case
    {
        const char* name;
        PanelShape shape;
        float cx, cy, diameter;
    };
    PanelShape gable;
    gable.gable = true;
    const Case cases[] = {
        {"left edge", {}, 30, 150, 100},
        {"bottom-left corner", {}, 0, 0, 100},
        {"top-right corner", {}, 480, 290, 80},
        {"top edge", {}, 250, 290, 60},
        {"inside", {}, 250, 150, 100},
        {"outside", {}, -100, 150, 50},
        {"gable corner", gable, 0, 0, 100},
        {"under the right roof", gable, 400, 300, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel standard;
        SetUpPanel(standard, c.shape);
        AddRoundOpening(standard, c.cx, c.cy, c.diameter, 0, 360, 0, standard.Vors);
        ClipRoundOpeningsToLayers(standard);

        DesignModel free;
        SetUpPanel(free, c.shape);
        free.Fell = 0.0f;
        // the standard outline, corner by corner, as the outline editor takes it over
        const float xs[] = {0.0f, free.Lges, free.Lges, c.shape.gableX, 0.0f};
        const float ys[] = {0.0f, 0.0f, free.DerivedOutlineCoords[7], free.DerivedOutlineCoords[5], free.Holi};
        const int corners = c.shape.gable ? 5 : 4;
        free.OutlinePolygonPointCount = corners;
        for (int i = 0, k = 0; i < 5; ++i) {
            if (i == 3 && !c.shape.gable)
                continue;
            free.OutlinePolygonX[k] = xs[i];
            free.OutlinePolygonY[k] = ys[i];
            ++k;
        }
        free.PolygonOutlineMode = 1;
        AddRoundOpening(free, c.cx, c.cy, c.diameter, 0, 360, 0, free.Vors);
        ClipRoundOpeningsToLayers(free);

        EXPECT_EQ(free.RoundOpeningInFacing[1], standard.RoundOpeningInFacing[1]);
        EXPECT_EQ(free.RoundOpeningInLoadBearing[1], standard.RoundOpeningInLoadBearing[1]);
        if (standard.RoundOpeningInFacing[1] == 0)
            continue;
        // the same arc, possibly a turn apart
        const double turn = 360.0 * std::round((double(standard.RoundOpeningCutStart[1]) - free.RoundOpeningCutStart[1]) / 360.0);
        EXPECT_NEAR(free.RoundOpeningCutStart[1] + turn, standard.RoundOpeningCutStart[1], kAngleTol);
        EXPECT_NEAR(free.RoundOpeningCutEnd[1] + turn, standard.RoundOpeningCutEnd[1], kAngleTol);
        for (int i = 0; i <= 18; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(free.RoundOpeningFacingX[1][i], standard.RoundOpeningFacingX[1][i], kTol);
            EXPECT_NEAR(free.RoundOpeningFacingY[1][i], standard.RoundOpeningFacingY[1][i], kTol);
        }
        // the closing point: an outline corner, or either end of the chord (no area either way)
        const PolygonMoments freeHole = ComputePolygonMoments(FacingPolyline(free, 1));
        const PolygonMoments standardHole = ComputePolygonMoments(FacingPolyline(standard, 1));
        EXPECT_NEAR(freeHole.area, standardHole.area, 0.01);
        EXPECT_NEAR(freeHole.CentroidX(), standardHole.CentroidX(), kTol);
        EXPECT_NEAR(freeHole.CentroidY(), standardHole.CentroidY(), kTol);
    }
}

TEST(RoundOpenings, NoSurroundWithoutItsThickness)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 0.0f;
    AddRoundOpening(m, 250, 150, 100, 0, 360, 0, m.Vors);
    ClipRoundOpeningsToLayers(m);
    PolygonizeRoundOpenings(m);
    EXPECT_EQ(m.SurroundSegmentCount, 0);
}

TEST(RoundOpenings, RedrawDoesNotAddAFullCircleRingTwice)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 2.0f;
    for (int n = 0; n < kMaxItems; ++n) {
        AddRoundOpening(m, 30.0f + 45.0f * float(n), 150, 40, 0, 360, 0, m.Vors);
    }
    // the recalculation empties the list once and draws twice; the editor polygonises in between
    m.SurroundSegmentCount = 0;
    ClipRoundOpeningsToLayers(m);
    PolygonizeRoundOpenings(m);
    ClipRoundOpeningsToLayers(m);

    EXPECT_EQ(m.SurroundSegmentCount, kMaxItems * 18);
    int perOpening[kItemSlots] = {};
    for (int s = 1; s <= m.SurroundSegmentCount; ++s) {
        ++perOpening[m.SurroundSegmentOpening[s]];
    }
    for (int n = 1; n <= kMaxItems; ++n) {
        EXPECT_EQ(perOpening[n], 18) << "opening " << n;
    }
}

TEST(RoundOpenings, SurroundListNeverExceedsItsBound)
{
    DesignModel m;
    SetUpPanel(m);
    m.Fell = 2.0f;
    AddRoundOpening(m, 250, 150, 40, 0, 360, 0, m.Vors);
    // a list already full of other openings' rings takes nothing more
    m.SurroundSegmentCount = kMaxSurroundSegments;
    for (int s = 1; s <= kMaxSurroundSegments; ++s) {
        m.SurroundSegmentOpening[s] = 5;
    }
    m.ItemLoopIndex = 1;
    PolygonizeRoundOpeningFacing(m);
    EXPECT_EQ(m.SurroundSegmentCount, kMaxSurroundSegments);
}

}  // namespace

namespace {

constexpr double kTwoPi = 6.283185307179586;

bool InsideRing(const std::vector<std::pair<double, double>>& ring, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const auto [ax, ay] = ring[j];
        const auto [bx, by] = ring[i];
        if ((ay > y) != (by > y) && x < ax + (y - ay) * (bx - ax) / (by - ay))
            inside = !inside;
    }
    return inside;
}

// Whole circles on random free outlines (one point in each of 5 to 11 equal sectors about the
// middle, so that no edges cross): the opening takes every piece of the circle inside the outline,
// through every outline corner in it, however often the circle's line crosses the outline; their
// area is the part's by a fine grid count, less the 18 circular segments each kept arc's steps cut
// off, and they are as many as the grid's pieces.
TEST(RoundOpenings, AWholeCircleOnAFreeOutlineTakesEveryPieceInsideForManyRandomCases)
{
    std::mt19937 random(6505);
    std::uniform_real_distribution<double> within(0.0, 0.9);
    std::uniform_real_distribution<double> radius(60.0, 220.0);
    std::uniform_real_distribution<double> place(0.0, 400.0);
    std::uniform_real_distribution<double> diameter(30.0, 160.0);
    int pieces = 0;
    int withCorners = 0;
    int crossedOften = 0;
    int severalPieces = 0;
    // and panels 500 wide with a stepped top (2 to 5 heights of 150 to 300) and 1 to 4 notches
    // from below (10 to 60 wide, 20 to 120 deep), over whose notches and steps circles fall apart
    std::mt19937 stepped(6565);
    auto uniform = [&stepped](double from, double to) { return std::uniform_real_distribution<double>(from, to)(stepped); };
    for (int trial = 0; trial < 600; ++trial) {
        SCOPED_TRACE(trial);
        DesignModel m;
        SetUpPanel(m);
        m.Fell = 0.0f;
        std::vector<std::pair<double, double>> ring;
        double cx = 0.0, cy = 0.0, d = 0.0;
        if (trial < 300) {
            const int corners = 5 + trial % 7;
            for (int k = 0; k < corners; ++k) {
                const double a = kTwoPi * (k + within(random)) / corners;
                const double r = radius(random);
                ring.emplace_back(std::round(200.0 + r * std::cos(a)), std::round(150.0 + r * std::sin(a)));
            }
            cx = std::round(place(random));
            cy = std::round(place(random) * 0.75);
            d = std::round(diameter(random));
        } else {
            const int steps = 2 + trial % 4;
            ring.emplace_back(0.0, 0.0);
            for (int k = 0; k < steps; ++k) {
                const double height = std::round(uniform(150.0, 300.0));
                ring.emplace_back(std::round(500.0 * k / steps), height);
                ring.emplace_back(std::round(500.0 * (k + 1) / steps), height);
            }
            const int notches = 1 + trial % 4;
            for (int k = notches - 1; k >= 0; --k) {
                // one notch in each of `notches` equal stretches of the bottom, right to left
                const double from = 500.0 * k / notches, to = 500.0 * (k + 1) / notches;
                const double width = std::round(uniform(10.0, std::min(60.0, to - from - 20.0)));
                const double left = std::round(uniform(from + 10.0, to - 10.0 - width));
                const double depth = std::round(uniform(20.0, 120.0));
                if (k == notches - 1)
                    ring.emplace_back(500.0, 0.0);
                ring.emplace_back(left + width, 0.0);
                ring.emplace_back(left + width, depth);
                ring.emplace_back(left, depth);
                ring.emplace_back(left, 0.0);
            }
            cx = std::round(uniform(0.0, 500.0));
            cy = std::round(uniform(0.0, 300.0));
            d = std::round(uniform(30.0, 160.0));
        }
        if (trial % 2 == 1)
            std::reverse(ring.begin(), ring.end());
        const int corners = int(ring.size());
        m.OutlinePolygonPointCount = corners;
        for (int k = 0; k < corners; ++k) {
            m.OutlinePolygonX[k] = float(ring[std::size_t(k)].first);
            m.OutlinePolygonY[k] = float(ring[std::size_t(k)].second);
        }
        m.PolygonOutlineMode = 1;
        const double r = d / 2.0;
        AddRoundOpening(m, float(cx), float(cy), float(d), 0, 360, 0, m.Vors);
        ClipRoundOpeningsToLayers(m);
        EXPECT_EQ(m.ARA[1], 0.0f);
        EXPECT_EQ(m.ARE[1], 360.0f);

        // the part inside by a grid count, and whether it is one piece (cells joined by sides)
        constexpr double kCell = 0.5;
        const int cells = int(std::ceil(d / kCell));
        std::vector<char> in(std::size_t(cells * cells), 0);
        int count = 0;
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                const double x = cx - r + (i + 0.5) * kCell, y = cy - r + (j + 0.5) * kCell;
                if (std::hypot(x - cx, y - cy) < r && InsideRing(ring, x, y)) {
                    in[std::size_t(i * cells + j)] = 1;
                    ++count;
                }
            }
        int parts = 0;
        std::vector<char> seen(in.size(), 0);
        for (std::size_t s = 0; s < in.size(); ++s) {
            if (!in[s] || seen[s])
                continue;
            ++parts;
            std::vector<std::size_t> stack{s};
            seen[s] = 1;
            while (!stack.empty()) {
                const std::size_t c = stack.back();
                stack.pop_back();
                const int i = int(c) / cells, j = int(c) % cells;
                const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    const int ni = i + di[k], nj = j + dj[k];
                    if (ni < 0 || nj < 0 || ni >= cells || nj >= cells)
                        continue;
                    const std::size_t nc = std::size_t(ni * cells + nj);
                    if (in[nc] && !seen[nc]) {
                        seen[nc] = 1;
                        stack.push_back(nc);
                    }
                }
            }
        }
        // how often the circle's line leaves and enters the outline
        int changes = 0;
        constexpr int kSamples = 3600;
        bool last = InsideRing(ring, cx + r, cy);
        for (int k = 1; k <= kSamples; ++k) {
            const double a = kTwoPi * k / kSamples;
            const bool now = InsideRing(ring, cx + r * std::cos(a), cy + r * std::sin(a));
            changes += now != last ? 1 : 0;
            last = now;
        }
        if (count * kCell * kCell < 50.0)
            continue;
        ++pieces;
        ASSERT_EQ(m.RoundOpeningInFacing[1], 1);
        double segments = 0.0;
        for (const RoundOpeningArc& arc : RoundOpeningArcs(m, 1)) {
            const double step = arc.sweep / 18.0 * kTwoPi / 360.0;
            segments += 18.0 * r * r / 2.0 * (step - std::sin(step));
        }
        const double expected = count * kCell * kCell - segments;
        if (m.RoundOpeningClosingPoints[1] > 1)
            ++withCorners;
        const PolygonList taken = RoundOpeningFacingPieces(m, 1);
        double area = 0.0;
        double boundary = 0.0;
        for (const PolygonPointList& piece : taken) {
            area += std::fabs(ComputePolygonMoments(piece).area);
            for (std::size_t k = 0; k < piece.size(); ++k)
                boundary += std::hypot(piece[(k + 1) % piece.size()].X - piece[k].X,
                                       piece[(k + 1) % piece.size()].Y - piece[k].Y);
        }
        // the grid misses at most half a cell along the boundary
        EXPECT_NEAR(area, expected, boundary * kCell + 2.0) << "circle " << cx << " / " << cy << " Ø " << d;
        if (changes > 2) {
            ++crossedOften;
            EXPECT_EQ(int(taken.size()), parts) << "circle " << cx << " / " << cy << " Ø " << d;
            severalPieces += parts > 1 ? 1 : 0;
        }
    }
    // the cases hold pieces, pieces with several outline corners in them, circles the outline
    // crosses more than twice and circles cut into several pieces
    EXPECT_GT(pieces, 100);
    EXPECT_GT(withCorners, 5);
    EXPECT_GT(crossedOften, 20);
    EXPECT_GT(severalPieces, 10);
}

}  // namespace
