#include "calc/geometry/corner_split.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "calc/geometry/geometry_test_model.h"
#include "calc/geometry/point_lists.h"
#include "model/design_model.h"

namespace {

void ExpectPoints(const PolygonPointList& actual, const std::vector<XY>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i].X, expected[i].x, 1e-4);
        EXPECT_NEAR(actual[i].Y, expected[i].y, 1e-4);
    }
}

PolygonPointList Rectangle(float x, float y, float length, float height)
{
    return Points({{x, y}, {x + length, y}, {x + length, y + height}, {x, y + height}});
}

// A 500 x 300 facing layer (point list as the element outline leaves it) with its load-bearing
// layer alike, as the one-part arrays hold it before the corner split.
class CornerSplit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.Pi = 4.0 * std::atan(1.0);
        m.LengthUnit = 2;
        m.Betonwichte = 25.0f;
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = 1;
        m.EckAbst = 100.0f;
        m.Lges = 500.0f;
        m.Vors = 8.0f;
        m.Damm = 20.0f;
        m.DammEck = 20.0f;
        const XY outline[] = {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}};
        m.VSOutlineCount = 5;
        m.TSOutlineCount = 5;
        for (int i = 0; i < 5; ++i) {
            m.VSOutlineX[i + 1] = m.TSOutlineX[i + 1] = outline[i].x;
            m.VSOutlineY[i + 1] = m.TSOutlineY[i + 1] = outline[i].y;
        }
        SetOneEmptyPart(m);
    }

    void AddOpening(PolygonPointList points, float depth, float position = 0.0f)
    {
        AddPartOpening(m, std::move(points), depth, position);
    }

    void AddItem(PolygonPointList points, float thickness) { AddPartReinforcement(m, std::move(points), thickness); }

    DesignModel m;
};

TEST_F(CornerSplit, OutlineSplitsAtTheCornerIntoTwoLegs)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        float eckAbst;
        std::vector<XY> part0;
        std::vector<XY> part1;
        float origin0, origin1;
        float area0, area1;  // cm²
    };
    const Case cases[] = {
        {"plate at the left", 1, 100,
         {{0, 300}, {150, 300}, {400, 300}, {400, 0}, {0, 0}},
         {{0, 0}, {0, 300}, {100, 300}, {100, 0}},
         100, 0, 120000, 30000},
        {"plate at the right", 0, 100,
         {{0, 0}, {0, 300}, {250, 300}, {400, 300}, {400, 0}},
         {{0, 300}, {100, 300}, {100, 0}, {0, 0}},
         0, 400, 120000, 30000},
        // the cut misses the outline: the leg on the plate side is the whole outline, point 1 twice
        {"cut beyond the right end", 1, 600,
         {},
         {{0, 0}, {0, 300}, {250, 300}, {500, 300}, {500, 0}, {0, 0}},
         600, 0, 0, 150000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        m.EckAbst = c.eckAbst;
        SplitOutlineAtCut(m);
        EXPECT_EQ(m.PartCount, 2);
        ExpectPoints(m.PartOutlines[0], c.part0);
        ExpectPoints(m.PartOutlines[1], c.part1);
        EXPECT_EQ(m.PartOutlinePointCount[0], int32_t(c.part0.size()));
        EXPECT_EQ(m.PartOutlinePointCount[1], int32_t(c.part1.size()));
        EXPECT_FLOAT_EQ(m.PartOriginX[0], c.origin0);
        EXPECT_FLOAT_EQ(m.PartOriginX[1], c.origin1);
        EXPECT_FLOAT_EQ(m.PartFacingThickness[1], m.Vors);
        // the areas follow from the parts as stored
        EXPECT_NEAR(m.PartArea[0], c.area0, 1e-2);
        EXPECT_NEAR(m.PartArea[1], c.area1, 1e-2);
        EXPECT_EQ(m.PartOpeningCount[0], 0);
        EXPECT_EQ(m.PartOpeningCount[1], 0);
    }
}

// An outline with corner points on the cut at its top and at its bottom: the walk changes leg at
// the first of them and must change back at the second, not carry the rest of the outline into
// the other leg.
TEST_F(CornerSplit, OutlineWithCornerPointsOnTheCutAtTopAndBottom)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        std::vector<XY> outline;
        float area0, area1;           // after the split at the cut, cm²
        float finalArea0, finalArea1; // the legs of the final arrays, less the corner strip
        double volume;                // the corner column between the outline's hits of the cut, cm³
    };
    const Case cases[] = {
        {"plate at the left", 1, {{0, 0}, {0, 300}, {100, 300}, {500, 300}, {500, 0}, {100, 0}},
         120000, 30000, 120000, 27600, 19200},
        {"plate at the right", 0, {{0, 0}, {0, 300}, {400, 300}, {500, 300}, {500, 0}, {400, 0}},
         120000, 30000, 120000, 27600, 19200},
        {"plate at the left, a notch on the cut", 1,
         {{0, 0}, {0, 300}, {100, 300}, {100, 200}, {500, 200}, {500, 0}, {100, 0}}, 80000, 30000, 80000, 27600, 19200},
    };
    // area of a closed point list, shoelace
    auto area = [](const PolygonPointList& p) {
        double twice = 0.0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            const PolygonPoint& a = p[i];
            const PolygonPoint& b = p[(i + 1) % p.size()];
            twice += double(a.X) * b.Y - double(b.X) * a.Y;
        }
        return std::fabs(twice) / 2.0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        m.VSOutlineCount = m.TSOutlineCount = int32_t(c.outline.size());
        for (std::size_t i = 0; i < c.outline.size(); ++i) {
            m.VSOutlineX[i + 1] = m.TSOutlineX[i + 1] = c.outline[i].x;
            m.VSOutlineY[i + 1] = m.TSOutlineY[i + 1] = c.outline[i].y;
        }
        SplitOutlineAtCut(m);
        EXPECT_NEAR(area(m.PartOutlines[0]), c.area0, 1e-2);
        EXPECT_NEAR(area(m.PartOutlines[1]), c.area1, 1e-2);
        EXPECT_NEAR(m.PartArea[0], c.area0, 1e-2);
        EXPECT_NEAR(m.PartArea[1], c.area1, 1e-2);
        SplitOutlineAndOpenings(m);
        EXPECT_NEAR(area(m.PartOutlines[0]), c.finalArea0, 1e-2);
        EXPECT_NEAR(area(m.PartOutlines[1]), c.finalArea1, 1e-2);
        EXPECT_NEAR(m.CornerColumnVolume, c.volume, 1e-2);
        // every point of a leg lies on its side of the leg's cut
        const float cutA = c.plateLeft == 1 ? 100.0f : 400.0f;
        for (const PolygonPoint& p : m.PartOutlines[0])
            EXPECT_TRUE(c.plateLeft == 1 ? p.X >= cutA : p.X <= cutA) << p.X << " " << p.Y;
    }
}

// An opening whose top and bottom corners lie on the cut is split into its two halves.
TEST_F(CornerSplit, OpeningWithCornersOnTheCutSplitsIntoHalves)
{
    AddOpening(Points({{50, 150}, {100, 50}, {150, 150}, {100, 250}}), 8);
    SplitOutlineAtCut(m);
    ASSERT_EQ(m.PartOpeningCount[0], 1);
    ASSERT_EQ(m.PartOpeningCount[1], 1);
    ExpectPoints(m.PartOpeningOutlines[1][0], {{100, 50}, {100, 250}, {50, 150}});
    ExpectPoints(m.PartOpeningOutlines[0][0], {{0, 50}, {50, 150}, {0, 250}});
    EXPECT_NEAR(m.PartArea[0], 120000.0 - 5000.0, 1e-2);
    EXPECT_NEAR(m.PartArea[1], 30000.0 - 5000.0, 1e-2);

    SetUp();
    AddOpening(Points({{50, 150}, {100, 50}, {150, 150}, {100, 250}}), 8);
    SplitOutlineAndOpenings(m);
    ASSERT_EQ(m.PartOpeningCount[0], 1);
    ExpectPoints(m.PartOpeningOutlines[0][0], {{100, 50}, {150, 150}, {100, 250}});
    // the opening takes the corner column away between its two corners on the cut
    EXPECT_NEAR(m.CornerColumnVolume, 19200.0 - 200.0 * 8 * 8, 1e-2);
}

TEST_F(CornerSplit, OpeningsGoToTheirLegOrAreSplitAtTheCut)
{
    // corner plate at the left: left of x = 100 is part 1, right of it part 0 (stored from 100)
    AddOpening(Rectangle(20, 50, 40, 100), 8);                            // left
    AddOpening(Points({{80, 50}, {80, 250}, {120, 250}, {120, 50}}), 8);  // crossing, first edge not
    AddOpening(Points({{80, 50}, {120, 50}, {120, 250}, {80, 250}}), 4);  // first edge crosses
    AddOpening(Points({{100, 10}, {100, 40}}), 8);                        // on the cut: left
    AddOpening(Rectangle(300, 50, 50, 50), 8, 2);                         // right
    SplitOutlineAtCut(m);

    ASSERT_EQ(m.PartOpeningCount[1], 4);
    ASSERT_EQ(m.PartOpeningCount[0], 3);
    ExpectPoints(m.PartOpeningOutlines[1][0], {{20, 50}, {60, 50}, {60, 150}, {20, 150}});
    ExpectPoints(m.PartOpeningOutlines[1][1], {{80, 250}, {100, 250}, {100, 50}, {80, 50}});
    ExpectPoints(m.PartOpeningOutlines[0][0], {{0, 250}, {20, 250}, {20, 50}, {0, 50}});
    ExpectPoints(m.PartOpeningOutlines[1][2], {{100, 50}, {100, 250}, {80, 250}, {80, 50}});
    ExpectPoints(m.PartOpeningOutlines[0][1], {{0, 50}, {20, 50}, {20, 250}, {0, 250}});
    ExpectPoints(m.PartOpeningOutlines[1][3], {{100, 10}, {100, 40}});
    ExpectPoints(m.PartOpeningOutlines[0][2], {{200, 50}, {250, 50}, {250, 100}, {200, 100}});
    // each piece keeps its opening's depth and position
    EXPECT_FLOAT_EQ(m.PartOpeningDepth[1][2], 4.0f);
    EXPECT_FLOAT_EQ(m.PartOpeningDepth[0][1], 4.0f);
    EXPECT_FLOAT_EQ(m.PartOpeningPosition[0][2], 2.0f);
    EXPECT_EQ(m.PartOpeningPointCount[1][3], 2);
    // of the openings in part 0 only the through one from the face takes area: 20 x 200
    EXPECT_NEAR(m.PartArea[0], 120000.0 - 4000.0, 1e-2);
}

// A point 1 exactly on the cut starts the walk on the left while the legs are split for the
// areas, and on the right in the final arrays. The opening leaves point 1 to the left: on the
// left the walk just goes on and point 1 closes both pieces; on the right it changes list at
// point 1 at once, so point 1 heads and closes both pieces. Either way each leg gets the piece on
// its own side, the left one keeping the edge's end point (80, 150).
TEST_F(CornerSplit, PointOneOnTheCutCountsLeftForTheAreasAndRightForTheFinalArrays)
{
    const PolygonPointList opening = Points({{100, 50}, {80, 150}, {120, 250}, {120, 50}});

    AddOpening(opening, 8);
    SplitOutlineAtCut(m);
    ASSERT_EQ(m.PartOpeningCount[0], 1);
    ExpectPoints(m.PartOpeningOutlines[0][0], {{0, 200}, {20, 250}, {20, 50}, {0, 50}});
    ExpectPoints(m.PartOpeningOutlines[1][0], {{80, 150}, {100, 200}, {100, 50}});

    SetUp();
    AddOpening(opening, 8);
    SplitOutlineAndOpenings(m);
    ASSERT_EQ(m.PartOpeningCount[0], 1);
    ExpectPoints(m.PartOpeningOutlines[0][0], {{100, 50}, {100, 200}, {120, 250}, {120, 50}, {100, 50}});
    ASSERT_EQ(m.PartOpeningCount[1], 1);
    ExpectPoints(m.PartOpeningOutlines[1][0], {{92, 90}, {80, 150}, {92, 180}});
}

TEST_F(CornerSplit, TwoPartArraysLeaveTheCornerStripToNeitherLeg)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        std::vector<XY> part0;
        std::vector<XY> part1;
        std::vector<XY> loadBearing0;
        std::vector<XY> loadBearing1;
        float origin0X, origin1X;
    };
    const Case cases[] = {
        {"plate at the left", 1,
         {{100, 300}, {250, 300}, {500, 300}, {500, 0}, {100, 0}},
         {{0, 0}, {0, 300}, {92, 300}, {92, 0}},
         {{128, 300}, {250, 300}, {500, 300}, {500, 0}, {128, 0}},
         {{0, 0}, {0, 300}, {72, 300}, {72, 0}},
         92, 0},
        {"plate at the right", 0,
         {{0, 0}, {0, 300}, {250, 300}, {400, 300}, {400, 0}},
         {{408, 300}, {500, 300}, {500, 0}, {408, 0}},
         {{0, 0}, {0, 300}, {250, 300}, {372, 300}, {372, 0}},
         {{428, 300}, {500, 300}, {500, 0}, {428, 0}},
         0, 408},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        m.DerivedOutlineCoords[1] = 10.0f;  // a bottom edge at y = 10 + 0.5 x
        m.OutlineSlopes[1] = 0.5f;
        SplitOutlineAndOpenings(m);
        EXPECT_EQ(m.PartCount, 2);
        ExpectPoints(m.PartOutlines[0], c.part0);
        ExpectPoints(m.PartOutlines[1], c.part1);
        EXPECT_EQ(m.LoadBearingOutlineCount, 2);
        ExpectPoints(m.LoadBearingOutline[0], c.loadBearing0);
        ExpectPoints(m.LoadBearingOutline[1], c.loadBearing1);
        EXPECT_FLOAT_EQ(m.LoadBearingOffsetZ, -28.0f);
        EXPECT_FLOAT_EQ(m.LoadBearingOffsetZCorner, -28.0f);
        EXPECT_FLOAT_EQ(m.PartOriginX[0], c.origin0X);
        EXPECT_FLOAT_EQ(m.PartOriginX[1], c.origin1X);
        const float originX = c.plateLeft == 1 ? c.origin0X : c.origin1X;
        EXPECT_FLOAT_EQ(m.PartOriginY[c.plateLeft == 1 ? 0 : 1], 10.0f + 0.5f * originX);
        EXPECT_FLOAT_EQ(m.PartOriginY[c.plateLeft == 1 ? 1 : 0], 0.0f);
        // Vors x height of the cut x Vors
        EXPECT_NEAR(m.CornerColumnVolume, 19200.0, 1e-2);
        // nothing to deal out: no entries in either leg
        for (int part = 0; part < 2; ++part) {
            EXPECT_EQ(m.PartOpeningCount[part], 0);
            EXPECT_EQ(m.LoadBearingOpeningCount[part], 0);
            EXPECT_EQ(m.ItemOutlineCount[part], 0);
        }
        // the weights of the two legs: 408 or 92 cm long, 300 high, 8 thick, 25 kN/m³
        EXPECT_NEAR(m.PartWeight[0], 400 * 300 * 8 * 25e-6, 1e-3);
        EXPECT_NEAR(m.PartWeight[1], 92 * 300 * 8 * 25e-6, 1e-3);
    }
}

// The load-bearing layer turns the corner once: the main leg's runs to the return wall's outer
// face of the layer (corner 100 + facing 8 + corner insulation 20), the return leg's stops against
// the main leg's inner face of it (100 - facing 8 - insulation 20 - the layer's 15). The return
// leg's had stopped at the main leg's outer face, so that both legs held the corner.
TEST_F(CornerSplit, TheReturnLegsLoadBearingLayerStopsAgainstTheMainLegsInnerFace)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        std::vector<XY> loadBearing0;
        std::vector<XY> loadBearing1;
    };
    const Case cases[] = {
        {"plate at the left", 1, {{128, 300}, {250, 300}, {500, 300}, {500, 0}, {128, 0}},
         {{0, 0}, {0, 300}, {57, 300}, {57, 0}}},
        {"plate at the right", 0, {{0, 0}, {0, 300}, {250, 300}, {372, 300}, {372, 0}},
         {{443, 300}, {500, 300}, {500, 0}, {443, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        m.Bges = 15.0f;
        SplitOutlineAndOpenings(m);
        ASSERT_EQ(m.LoadBearingOutlineCount, 2);
        ExpectPoints(m.LoadBearingOutline[0], c.loadBearing0);
        ExpectPoints(m.LoadBearingOutline[1], c.loadBearing1);
    }
}

// The elevation's last pass builds the whole element's items again, which the report lists; the
// 3D page deals them to the legs itself, as the two-part arrays deal them, and leaves them whole.
TEST_F(CornerSplit, TheLegsItemsAreDealtAsTheTwoPartArraysDealThemAndTheArraysKeepThemWhole)
{
    for (const int plateLeft : {1, 0}) {
        SCOPED_TRACE(plateLeft == 1 ? "plate at the left" : "plate at the right");
        SetUp();
        m.CornerPlateLeft = plateLeft;
        const float x = plateLeft == 1 ? 50.0f : 350.0f;  // across the cut at 100 or 400
        AddItem(Rectangle(x, 100, 100, 50), 4);
        AddItem(Rectangle(200, 20, 60, 30), 3);

        const CornerLegItems legs = ItemsOfCornerLegs(m);
        ASSERT_EQ(m.ItemOutlineCount[0], 2);
        EXPECT_EQ(m.ItemOutlines.size(), 1u);  // still the one part of the whole element
        ExpectPoints(m.ItemOutlines[0][0], {{x, 100}, {x + 100, 100}, {x + 100, 150}, {x, 150}});

        SplitOutlineAndOpenings(m);
        ASSERT_EQ(legs.ItemOutlines.size(), 2u);
        for (int part = 0; part < 2; ++part) {
            SCOPED_TRACE(part);
            ASSERT_EQ(int(legs.ItemOutlines[part].size()), m.ItemOutlineCount[part]);
            for (std::size_t k = 0; k < legs.ItemOutlines[part].size(); ++k) {
                const PolygonPointList& dealt = legs.ItemOutlines[part][k];
                std::vector<XY> expected;
                for (const PolygonPoint& p : m.ItemOutlines[part][k])
                    expected.push_back({p.X, p.Y});
                ExpectPoints(dealt, expected);
                EXPECT_FLOAT_EQ(legs.ItemThickness[part][k], m.ItemThickness[part][k]);
                EXPECT_FLOAT_EQ(legs.ItemPosition[part][k], m.ItemPosition[part][k]);
                EXPECT_EQ(legs.ItemKind[part][k], m.ItemKind[part][k]);
            }
        }
        // The piece away from the plate starts behind the other leg's piece: facing 8 + item 4
        // from the corner.
        float nearest = plateLeft == 1 ? 1e9f : -1e9f;
        for (const PolygonPoint& p : legs.ItemOutlines[0][0])
            nearest = plateLeft == 1 ? std::min(nearest, p.X) : std::max(nearest, p.X);
        EXPECT_FLOAT_EQ(nearest, plateLeft == 1 ? 112.0f : 388.0f);
    }
}

TEST_F(CornerSplit, CornerColumnVolumeLosesOpeningsAndGainsItemsAtTheCorner)
{
    struct Case
    {
        const char* name;
        PolygonPointList opening;  // empty for none
        float depth;
        PolygonPointList item;     // empty for none
        float thickness;
        double volume;  // cm³
    };
    const Case cases[] = {
        {"no opening", {}, 0, {}, 0, 19200},
        {"through opening across the cut", Rectangle(60, 50, 80, 200), 8, {}, 0, 19200 - 12800},
        {"half-deep opening across the cut", Rectangle(60, 50, 80, 200), 4, {}, 0, 19200 - 6400},
        {"opening beside the cut", Rectangle(200, 50, 80, 200), 8, {}, 0, 19200},
        {"reinforcement across the cut", {}, 0, Rectangle(50, 100, 100, 50), 4, 19200 + 50 * 4 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (!c.opening.empty())
            AddOpening(c.opening, c.depth);
        if (!c.item.empty())
            AddItem(c.item, c.thickness);
        SplitOutlineAndOpenings(m);
        EXPECT_NEAR(m.CornerColumnVolume, c.volume, 1e-2);
    }
}

TEST_F(CornerSplit, OpeningInTheCornerStripBelongsToNeitherLeg)
{
    AddOpening(Rectangle(93, 50, 5, 100), 8);  // between cut B (92) and cut A (100)
    AddOpening(Rectangle(40, 50, 20, 100), 8);
    SplitOutlineAndOpenings(m);
    EXPECT_EQ(m.PartOpeningCount[0], 0);
    ASSERT_EQ(m.PartOpeningCount[1], 1);
    ExpectPoints(m.PartOpeningOutlines[1][0], {{40, 50}, {60, 50}, {60, 150}, {40, 150}});
}

// A reinforcement running into the corner loses, in the main leg, the strip that the corner
// column and its own thickness take: Vors + thickness = 12 cm, or all of it when it reaches less
// far into the leg. Both corners lose the same strip.
TEST_F(CornerSplit, ReinforcementAcrossTheCornerIsShortenedInTheMainLeg)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        PolygonPointList item;
        std::vector<XY> part0;
        std::vector<XY> part1;
    };
    const Case cases[] = {
        {"plate at the left", 1, Rectangle(50, 100, 100, 50),
         {{112, 100}, {150, 100}, {150, 150}, {112, 150}},
         {{92, 100}, {92, 150}, {50, 150}, {50, 100}}},
        {"plate at the left, 5 cm into the leg", 1, Rectangle(50, 100, 55, 50),
         {{105, 100}, {105, 100}, {105, 150}, {105, 150}},
         {{92, 100}, {92, 150}, {50, 150}, {50, 100}}},
        {"plate at the right", 0, Rectangle(350, 100, 100, 50),
         {{388, 100}, {388, 150}, {350, 150}, {350, 100}},
         {{408, 100}, {450, 100}, {450, 150}, {408, 150}}},
        {"plate at the right, 5 cm into the leg", 0, Rectangle(395, 100, 55, 50),
         {{395, 100}, {395, 150}, {395, 150}, {395, 100}},
         {{408, 100}, {450, 100}, {450, 150}, {408, 150}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        AddItem(c.item, 4);
        SplitOutlineAndOpenings(m);
        ASSERT_EQ(m.ItemOutlineCount[0], 1);
        ASSERT_EQ(m.ItemOutlineCount[1], 1);
        ExpectPoints(m.ItemOutlines[0][0], c.part0);
        ExpectPoints(m.ItemOutlines[1][0], c.part1);
        EXPECT_FLOAT_EQ(m.ItemThickness[0][0], 4.0f);
        EXPECT_EQ(m.ItemKind[1][0], 2);
        EXPECT_NEAR(m.CornerColumnVolume, 19200 + 50 * 4 * 8, 1e-2);
    }
}

// The per-part tables grow with what falls into one leg: a surround of many ring segments or
// many openings in one leg are all kept.
TEST_F(CornerSplit, ManyItemsAndOpeningsInOneLegAreAllKept)
{
    constexpr int kItems = 400;
    constexpr int kOpenings = 60;
    for (int i = 0; i < kItems; ++i)
        AddItem(Rectangle(150.0f + 0.5f * i, 10, 0.5f, 5), 2);
    for (int i = 0; i < kOpenings; ++i)
        AddOpening(Rectangle(150.0f + 5.0f * i, 200, 4, 4), 8);
    SplitOutlineAndOpenings(m);
    EXPECT_EQ(m.ItemOutlineCount[0], kItems);
    EXPECT_EQ(m.ItemOutlineCount[1], 0);
    ASSERT_EQ(m.ItemOutlines[0].size(), std::size_t(kItems));
    ExpectPoints(m.ItemOutlines[0][kItems - 1], {{349.5, 10}, {350, 10}, {350, 15}, {349.5, 15}});
    EXPECT_EQ(m.PartOpeningCount[0], kOpenings);
    ASSERT_EQ(m.PartOpeningOutlines[0].size(), std::size_t(kOpenings));
    EXPECT_EQ(m.PartOpeningPointCount[0][kOpenings - 1], 4);
}

// An opening through the wall across the corner is cut out of each leg's load-bearing layer where
// that layer is: the main leg's piece starts at the return wall's outer face of the layer (corner
// 100 + facing 8 + corner insulation 24), the return leg's stops at the main leg's inner face of it
// (100 - facing 8 - insulation 20 - the layer's 15), and the return leg's piece lies behind the
// corner insulation. The pieces had been cut at the corner and at 100 - 8 - 24: the main leg's
// reached in front of its layer into the insulation, the return leg's past its layer's end, both at
// the wall's depth.
TEST_F(CornerSplit, LoadBearingOpeningsAreCutWhereEachLegsLayerIs)
{
    struct Box
    {
        float x0, x1, y0, y1;
    };
    struct Case
    {
        const char* name;
        int plateLeft;
        float openingX;
        Box piece0, piece1;
    };
    const Case cases[] = {
        {"plate at the left", 1, 30, {132, 180, 50, 150}, {30, 57, 50, 150}},
        {"plate at the right", 0, 320, {320, 368, 50, 150}, {443, 470, 50, 150}},
    };
    const auto boxOf = [](const PolygonPointList& points) {
        Box b{1e9f, -1e9f, 1e9f, -1e9f};
        for (const PolygonPoint& p : points) {
            b.x0 = std::min(b.x0, p.X);
            b.x1 = std::max(b.x1, p.X);
            b.y0 = std::min(b.y0, p.Y);
            b.y1 = std::max(b.y1, p.Y);
        }
        return b;
    };
    const auto expectBox = [&](const PolygonPointList& points, const Box& expected) {
        EXPECT_EQ(points.size(), 4u);
        const Box b = boxOf(points);
        EXPECT_NEAR(b.x0, expected.x0, 1e-4);
        EXPECT_NEAR(b.x1, expected.x1, 1e-4);
        EXPECT_NEAR(b.y0, expected.y0, 1e-4);
        EXPECT_NEAR(b.y1, expected.y1, 1e-4);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateLeft = c.plateLeft;
        m.DammEck = 24.0f;
        m.Bges = 15.0f;
        m.LoadBearingOpeningOutlines = std::vector<PolygonList>(1);
        m.LoadBearingOpeningOutlines[0].push_back(Rectangle(c.openingX, 50, 150, 100));
        m.LoadBearingOpeningPointCount = {{4}};
        m.LoadBearingOpeningThickness = {{15.0f}};
        m.LoadBearingOpeningOffsetZ = {{-28.0f}};
        m.LoadBearingOpeningCount[0] = 1;
        SplitOutlineAndOpenings(m);
        ASSERT_EQ(m.LoadBearingOpeningCount[0], 1);
        ASSERT_EQ(m.LoadBearingOpeningCount[1], 1);
        expectBox(m.LoadBearingOpeningOutlines[0][0], c.piece0);
        expectBox(m.LoadBearingOpeningOutlines[1][0], c.piece1);
        for (int part = 0; part < 2; ++part)
            EXPECT_FLOAT_EQ(m.LoadBearingOpeningThickness[part][0], 15.0f) << part;
        EXPECT_FLOAT_EQ(m.LoadBearingOpeningOffsetZ[0][0], m.LoadBearingOffsetZ);
        EXPECT_FLOAT_EQ(m.LoadBearingOpeningOffsetZ[0][0], -28.0f);
        EXPECT_FLOAT_EQ(m.LoadBearingOpeningOffsetZ[1][0], m.LoadBearingOffsetZCorner);
        EXPECT_FLOAT_EQ(m.LoadBearingOpeningOffsetZ[1][0], -32.0f);
    }
}

}  // namespace
