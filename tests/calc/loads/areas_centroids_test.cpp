/*
 * Checks weight, centre of gravity and loaded area of wall panels against values worked out by
 * hand or by a separate polygon clip. Tests fill a DesignModel through its inputs, run
 * Recalculate, which ends in the weights, and then in many cases ComputeLayerCentroids, which
 * works the same element out again from the polygon arrays the first step built. The two share
 * PanelWeight and the Centroid fields, so a check after the second call sees the second result.
 * Lengths are in cm, volumes in cm³ and weights in kN at 25 kN/m³, except where a test changes the
 * length unit.
 */
#include "calc/loads/areas_centroids.h"

#include <cmath>

#include <gtest/gtest.h>

#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/polygon_moments.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "calc/polygon_clip_check.h"
#include "platform/core/number_text.h"

namespace {

// 0.001 kN is 40 cm³ of concrete at 25 kN/m³, far less than the smallest strip or opening added
// below, so leaving one out fails the test.
constexpr double kWeightTol = 1e-3;  // kN
// Rounding to two decimals moves a value by up to 0.005, and the rest of the 0.006 leaves room for
// float error.
constexpr double kCentreTol = 0.006;  // cm: the centre is stored as shown with two decimals
constexpr double kAreaTol = 1e-4;     // m²

class AreasCentroids : public ::testing::Test
{
protected:
    // The tests run with a point as decimal separator whatever was set before, and TearDown puts
    // the old one back for the tests that follow.
    void SetUp() override { SetDecimalSeparator('.'); }
    void TearDown() override { SetDecimalSeparator(previousSeparator); }

    // The recalculation's steps up to the weights, for an element entered through its inputs.
    void Recalculate() { RebuildElementArrays(m); }

    // Compares the panel's own result fields. The corner element's totals and the per-part arrays
    // are separate fields, which the tests check by themselves.
    void ExpectWeightAndCentre(double weight, double x, double y, double z)
    {
        EXPECT_NEAR(m.PanelWeight, weight, kWeightTol);
        EXPECT_NEAR(m.CentroidX, x, kCentreTol);
        EXPECT_NEAR(m.CentroidY, y, kCentreTol);
        EXPECT_NEAR(m.CentroidZ, z, kCentreTol);
    }

    // Read while the fixture is constructed, which is before SetUp changes the separator; reading
    // it later would save the point instead.
    char previousSeparator = DecimalSeparator();
    DesignModel m;
};

TEST_F(AreasCentroids, PlainPanel)
{
    PanelShape shape;
    shape.length = 300.0f;
    shape.heightLeft = 200.0f;
    shape.facing = 8.0f;
    SetUpPanel(m, shape);
    Recalculate();

    ExpectWeightAndCentre(12.0, 150.0, 100.0, 4.0);  // 300 × 200 × 8 = 480 000 cm³ at 25 kN/m³
    EXPECT_NEAR(m.ElementArea, 6.0, kAreaTol);
    EXPECT_FLOAT_EQ(m.VolumeFactor, 1000000.0f);
    EXPECT_NEAR(m.PartArea[0], 60000.0, 1e-3);
    EXPECT_NEAR(m.PartCentroidX[0], 150.0, 1e-3);
    EXPECT_NEAR(m.PartCentroidY[0], 100.0, 1e-3);

    // the same element over the polygon arrays
    ComputeLayerCentroids(m);
    // With a single part, the part, the panel and the corner element must all come to the same 12
    // kN. The corner fields are filled here although no corner plate is set.
    EXPECT_NEAR(m.PartWeight[0], 12.0, kWeightTol);
    ExpectWeightAndCentre(12.0, 150.0, 100.0, 4.0);
    EXPECT_NEAR(m.CornerElementWeight, 12.0, kWeightTol);
    EXPECT_NEAR(m.CornerCentroidX, 150.0, 1e-3);
}

// 500 × 300 × 12 = 1 800 000 cm³ (45 kN) at (250, 150, 6); 15 m².
TEST_F(AreasCentroids, PanelWithARectangularOpening)
{
    // Position is the distance from the face at which the opening starts, and depth is how far it
    // goes from there. The loaded area drops by 0.5 m² as soon as the opening breaks the face,
    // even if it is 4 deep; a recess starting at 8 leaves the full 15 m².
    struct Case
    {
        const char* name;
        float position;
        float depth;
        double weight;
        double z;
        double area;  // m²
    };
    // opening 100 × 50 with its centre at (150, 125): 5000 cm²
    const Case cases[] = {
        {"through", 0, 12, 43.5, 6.0, 14.5},
        {"from the face, 4 deep", 0, 4, 44.5, 10.76e6 / 1.78e6, 14.5},
        {"recess behind the face", 8, 4, 44.5, 10.6e6 / 1.78e6, 15.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh model for each case, since AddRectOpening adds to the openings already there and
        // those of the case before would be deducted too.
        m = DesignModel{};
        SetUpPanel(m);
        AddRectOpening(m, 100, 100, 100, 50, c.position, c.depth);
        Recalculate();

        const double removed = 5000.0 * c.depth;
        const double volume = 1.8e6 - removed;
        // The centre is the slab's moment less the opening's, over the volume left. For the
        // opening right through, 60 000 cm³ go: x = (450e6 - 9e6) / 1.74e6 = 253.45, so the centre
        // moves away from the hole.
        ExpectWeightAndCentre(c.weight, (1.8e6 * 250.0 - removed * 150.0) / volume,
                              (1.8e6 * 150.0 - removed * 125.0) / volume, c.z);
        EXPECT_NEAR(m.ElementArea, c.area, kAreaTol);

        ComputeLayerCentroids(m);
        EXPECT_NEAR(m.PartWeight[0], c.weight, kWeightTol);
        // The part's centre is held to 1e-4, tighter than two decimals allow, because it is not
        // rounded like CentroidZ.
        EXPECT_NEAR(m.PartGravityCentreZ[0], c.z, 1e-4);
    }
}

// Weight, centre and loaded area of panels whose rectangular openings are cut by the layer's edges,
// against the layer and the openings cut by an independent polygon clip: the facing layer as a slab
// of Vors, each opening taken out over its depth from the face.
TEST_F(AreasCentroids, CutOpeningsAgainstAnIndependentClip)
{
    // Lower left corner, size and depth from the face. The two openings of a case must not
    // overlap, because the expected values deduct them one after the other and would count a
    // shared area twice.
    struct Opening
    {
        float x, y, width, height, depth;
    };
    struct Case
    {
        const char* name;
        PanelShape shape;
        Opening openings[2];
    };
    // Fields not named here keep the defaults of PanelShape, so the cases differ just in length,
    // slopes and gable.
    auto shape = [](float length, float rise, float drop, bool gable) {
        PanelShape s;
        s.length = length;
        s.rise = rise;
        s.drop = drop;
        s.gable = gable;
        return s;
    };
    const Case cases[] = {
        {"under the gable, both roof lines in the opening", shape(500, 0, 0, true),
         {{150, 250, 200, 70, 12}, {20, 20, 60, 60, 4}}},
        {"under the gable point, reaching past the ridge", shape(500, 0, 0, true),
         {{200, 240, 100, 120, 12}, {400, 100, 60, 60, 12}}},
        {"under a rising top and across the right edge", shape(400, 40, 0, false),
         {{100, 250, 100, 80, 12}, {350, 320, 100, 40, 12}}},
        {"across a falling bottom and the left edge", shape(500, 0, 50, false),
         {{100, -30, 100, 80, 12}, {-20, 100, 100, 50, 6}}},
        {"across a rising bottom", shape(500, 0, -100, false), {{100, 10, 100, 20, 12}, {300, 40, 150, 60, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m = DesignModel{};
        SetUpPanel(m, c.shape);
        const double t = m.Vors;
        const PolygonPointList layer = LayerPolygon(m.DerivedOutlineCoords);
        const PolygonMoments slab = ComputePolygonMoments(layer);
        // The outline runs clockwise and its signed area and moments come out negative, hence the
        // minus signs here and on the cuts below. The opening's corners are listed clockwise as
        // well, to give the same sign.
        double volume = -slab.area * t;
        double sx = -slab.momentX * t;
        double sy = -slab.momentY * t;
        double sz = volume * t / 2.0;
        double face = -slab.area;
        for (const Opening& o : c.openings) {
            AddRectOpening(m, o.x, o.y, o.width, o.height, 0.0f, o.depth);
            const PolygonMoments cut = ComputePolygonMoments(ClipToConvex(
                {ClipPoint(o.x, o.y), ClipPoint(o.x, o.y + o.height), ClipPoint(o.x + o.width, o.y + o.height),
                 ClipPoint(o.x + o.width, o.y)},
                layer));
            // Each cut is a prism from the face inwards, so its centre lies at half its depth: 60
            // × 60 × 4 takes 14 400 cm³ from the volume and 28 800 from the z moment. The face
            // loses the cut's area whatever the depth.
            volume -= -cut.area * o.depth;
            sx -= -cut.momentX * o.depth;
            sy -= -cut.momentY * o.depth;
            sz -= -cut.area * o.depth * o.depth / 2.0;
            face -= -cut.area;
        }
        Recalculate();

        ExpectWeightAndCentre(volume * 25.0 / 1e6, sx / volume, sy / volume, sz / volume);
        EXPECT_NEAR(m.ElementArea, face / 10000.0, kAreaTol);
    }
}

// PartArea, in cm², follows a stricter rule than ElementArea: an opening from the face that stops
// inside the layer does not reduce it. Of three openings of 5000 cm² one counts, leaving 145 000.
TEST_F(AreasCentroids, PartAreaLosesOnlyOpeningsThroughFromTheFace)
{
    SetUpPanel(m);
    AddRectOpening(m, 100, 100, 100, 50, 0, 12);  // through
    AddRectOpening(m, 300, 100, 100, 50, 0, 4);   // from the face, not through
    AddRectOpening(m, 300, 200, 100, 50, 8, 4);   // from behind
    Recalculate();
    EXPECT_NEAR(m.PartArea[0], 150000.0 - 5000.0, 1e-2);
    EXPECT_NEAR(m.PartCentroidX[0], (150000.0 * 250.0 - 5000.0 * 150.0) / 145000.0, 1e-3);
}

TEST_F(AreasCentroids, ReinforcementAddsVolumeInBothCalculations)
{
    SetUpPanel(m);
    // The block spans x 50 to 250 and y 60 to 90, so its centre is (150, 75). It starts at 12,
    // where the layer ends, and is 10 thick, which puts its centre at z = 17.
    AddReinforcement(m, 50, 60, 200, 30, 12, 10);  // 6000 cm² × 10 = 60 000 cm³ behind the layer
    Recalculate();
    const double volume = 1.86e6;
    const double x = (1.8e6 * 250.0 + 60000.0 * 150.0) / volume;
    const double y = (1.8e6 * 150.0 + 60000.0 * 75.0) / volume;
    const double z = (1.8e6 * 6.0 + 60000.0 * 17.0) / volume;
    ExpectWeightAndCentre(46.5, x, y, z);

    ComputeLayerCentroids(m);
    ExpectWeightAndCentre(46.5, x, y, z);
}

TEST_F(AreasCentroids, SurroundsOfRectangularOpenings)
{
    struct Case
    {
        const char* name;
        float detailBottom;
        double surround;  // cm³
    };
    // opening 100 × 50 inside the element, surround 8 wide and 5 thick: left 50, top 100, right 50,
    // and with the bottom detail the bottom 100
    const Case cases[] = {
        {"sides and top", 0.0f, 8.0 * 200.0 * 5.0},
        {"with the bottom detail", 1.0f, 8.0 * 300.0 * 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m = DesignModel{};
        SetUpPanel(m);
        // Fell is the thickness of the surround and Felb its width. Sides and top add 8 × 200 × 5
        // = 8000 cm³, or 0.2 kN.
        m.Fell = 5.0f;
        m.Felb = 8.0f;
        m.DetailBottom = c.detailBottom;
        AddRectOpening(m, 100, 100, 100, 50, 0, 12);
        Recalculate();
        EXPECT_NEAR(m.PanelWeight, (1.8e6 - 60000.0 + c.surround) * 25.0 / 1e6, kWeightTol);
    }

    // an edge on the element's edge gets no strip: the opening cut at the left edge loses the left one
    m = DesignModel{};
    SetUpPanel(m);
    m.Fell = 5.0f;
    m.Felb = 8.0f;
    // The opening runs from x = -20 to 80, so 80 of its width lie in the panel. The top strip is
    // 80 long and the right one 50, which adds 8 × 130 × 5 = 5200 cm³ and gives 43.93 kN.
    AddRectOpening(m, -20, 100, 100, 50, 0, 12);
    Recalculate();
    EXPECT_NEAR(m.PanelWeight, (1.8e6 - 80.0 * 50.0 * 12.0 + 8.0 * (80.0 + 50.0) * 5.0) * 25.0 / 1e6, kWeightTol);

    // without the surround's thickness nothing is added
    m.Fell = 0.0f;
    // Recalculating the same model must rebuild the strips from the inputs; strips left over from
    // the run before would show up in the weight.
    Recalculate();
    EXPECT_NEAR(m.PanelWeight, (1.8e6 - 80.0 * 50.0 * 12.0) * 25.0 / 1e6, kWeightTol);
}

TEST_F(AreasCentroids, RoundOpeningAndItsRing)
{
    SetUpPanel(m);
    AddRoundOpening(m, 250, 150, 100, 0, 360, 0, 12);
    Recalculate();
    // the opening as an 18-step polygon of radius 50
    const double hole = 9.0 * 2500.0 * std::sin(m.Pi / 9.0);
    // The 18-sided polygon has about 7695 cm², against 7854 for the true circle. That difference
    // is worth some 0.05 kN over 12 cm, so the exact circle would miss the tolerance.
    EXPECT_NEAR(m.PanelWeight, (1.8e6 - hole * 12.0) * 25.0 / 1e6, kWeightTol);
    EXPECT_NEAR(m.ElementArea, (150000.0 - hole) / 10000.0, kAreaTol);
    // The weight is already checked above, so passing the panel's own value leaves the centre as
    // the thing tested: a hole in the middle must not move it.
    ExpectWeightAndCentre(m.PanelWeight, 250.0, 150.0, 6.0);

    m.Fell = 2.0f;
    m.Felb = 5.0f;
    Recalculate();
    // The ring lies between 18-sided polygons of radius 50 and 55, about 1616 cm², and 2 thick.
    const double ring = 9.0 * (55.0 * 55.0 - 2500.0) * std::sin(m.Pi / 9.0);
    EXPECT_NEAR(m.PanelWeight, (1.8e6 - hole * 12.0 + ring * 2.0) * 25.0 / 1e6, kWeightTol);

    // the layer calculation counts the ring once, as the item arrays hold it once
    ComputeLayerCentroids(m);
    EXPECT_NEAR(m.PanelWeight, (1.8e6 - hole * 12.0 + ring * 2.0) * 25.0 / 1e6, kWeightTol);
}

TEST_F(AreasCentroids, PolygonalOpeningSurroundLiesOutsideWhicheverWayItTurns)
{
    const float squares[2][4][2] = {
        {{0, 0}, {40, 0}, {40, 40}, {0, 40}},  // counter-clockwise
        {{0, 0}, {0, 40}, {40, 40}, {40, 0}},  // clockwise
    };
    for (const auto& square : squares) {
        m = DesignModel{};
        SetUpPanel(m);
        m.Fell = 2.0f;
        m.Felb = 5.0f;
        m.PolygonOpeningCount = 1;
        m.PolygonOpeningInFacing[1] = 1;
        // The polygon's points are relative to this position, so the square from 0 to 40 has its
        // centre at x = 220.
        m.APX[1] = 200;
        m.APY[1] = 100;
        m.APDicke[1] = 12;
        m.PolygonPointCount[1] = 4;
        for (int i = 0; i < 4; ++i) {
            // The model counts polygon openings and their points from 1, hence the shift. The
            // editor outline used in the tests below counts from 0.
            m.PolygonPointX[1][i + 1] = square[i][0];
            m.PolygonPointY[1][i + 1] = square[i][1];
        }
        Recalculate();
        // four strips 40 × 5 outside the square, 2 thick; the corners stay open
        EXPECT_NEAR(m.PanelWeight, (1.8e6 - 1600.0 * 12.0 + 4.0 * 200.0 * 2.0) * 25.0 / 1e6, kWeightTol);
        // opening and strips both centred at x = 220
        const double volume = 1.8e6 - 1600.0 * 12.0 + 1600.0;
        EXPECT_NEAR(m.CentroidX, (1.8e6 * 250.0 - (1600.0 * 12.0 - 1600.0) * 220.0) / volume, kCentreTol);
    }
}

// An outline turning the other way has the opposite signed area. The openings must still be
// deducted from it and not added: 45 - 1.5 = 43.5 kN.
TEST_F(AreasCentroids, CounterClockwiseEditorOutlineStillLosesItsOpenings)
{
    SetUpPanel(m);
    m.PolygonOutlineMode = 1;
    m.OutlinePolygonPointCount = 4;
    const float xs[4] = {0, 500, 500, 0};
    const float ys[4] = {0, 0, 300, 300};
    for (int i = 0; i < 4; ++i) {
        m.OutlinePolygonX[i] = xs[i];
        m.OutlinePolygonY[i] = ys[i];
    }
    AddRectOpening(m, 100, 100, 100, 50, 0, 12);
    Recalculate();
    ComputeLayerCentroids(m);
    EXPECT_NEAR(m.PanelWeight, 43.5, kWeightTol);
    EXPECT_NEAR(m.CentroidX, (1.8e6 * 250.0 - 60000.0 * 150.0) / 1.74e6, kCentreTol);
}

// The loaded area of an element with a polygon outline is its own, 15 m² less a 0.5 m² opening
// through the facing layer, whatever area an earlier element left.
TEST_F(AreasCentroids, PolygonOutlineElementMeasuresItsLoadedArea)
{
    SetUpPanel(m);
    m.PolygonOutlineMode = 1;
    m.OutlinePolygonPointCount = 4;
    const float xs[4] = {0, 0, 500, 500};
    const float ys[4] = {0, 300, 300, 0};
    for (int i = 0; i < 4; ++i) {
        m.OutlinePolygonX[i] = xs[i];
        m.OutlinePolygonY[i] = ys[i];
    }
    AddRectOpening(m, 100, 100, 100, 50, 0, 12);
    m.SurroundSegmentCount = 0;
    // The steps are called one by one here, so that a stale area can be planted between them. The
    // openings are cut to the layers before the item and element arrays are built, and the
    // centroids come last.
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    BuildItemPolygonArrays(m);
    m.PartCount = 1;
    BuildElementPolygonArrays(m);
    ComputePartCentroids(m);
    // A wrong value on purpose: if ComputeLayerCentroids did not measure the area itself, this 2
    // m² would remain.
    m.ElementArea = 2.0f;
    ComputeLayerCentroids(m);
    EXPECT_NEAR(m.ElementArea, 14.5, kAreaTol);
}

TEST_F(AreasCentroids, VolumeFactorFollowsTheLengthUnit)
{
    struct Case
    {
        int lengthUnit;
        float factor;
    };
    // The factor is the number of cubic length units in a cubic metre. The dimensions stay the
    // same numbers, so 1.8e6 weighs 45 kN with unit 2 but 4.5e7 kN with unit 3.
    const Case cases[] = {{1, 1e9f}, {2, 1e6f}, {3, 1.0f}, {4, 61023.38f}, {5, 35.313377f}, {6, 1.3079029f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthUnit);
        SetUpPanel(m);
        m.LengthUnit = c.lengthUnit;
        Recalculate();
        EXPECT_FLOAT_EQ(m.VolumeFactor, c.factor);
        // The tolerance scales with the expected weight, one part in a million, as the weights
        // differ by many powers of ten.
        EXPECT_NEAR(m.PanelWeight, 1.8e6 * 25.0 / c.factor, 1e-6 * 1.8e6 * 25.0 / c.factor);
    }
    // an unknown unit keeps the last factor
    m.LengthUnit = 9;
    // The factor still expected is the one from unit 6, the last case of the loop, so this check
    // depends on the order of the cases.
    Recalculate();
    EXPECT_FLOAT_EQ(m.VolumeFactor, 1.3079029f);
}

TEST_F(AreasCentroids, NoVolumeKeepsThePreviousCentre)
{
    SetUpPanel(m);
    Recalculate();
    ComputeLayerCentroids(m);
    // With no thickness left the volume is 0, and dividing a moment by it would give NaN. The
    // centre from the first run, (250, 150, 6), has to stay instead.
    m.Vors = 0.0f;
    m.PartFacingThickness[0] = 0.0f;
    Recalculate();
    EXPECT_EQ(m.PanelWeight, 0.0f);
    EXPECT_FLOAT_EQ(m.CentroidX, 250.0f);
    EXPECT_FLOAT_EQ(m.CentroidZ, 6.0f);
    EXPECT_FLOAT_EQ(m.PartCentroidX[0], 250.0f);

    ComputeLayerCentroids(m);
    EXPECT_EQ(m.PartWeight[0], 0.0f);
    // The part and corner centres are checked for NaN alone, while the panel's centre must keep
    // its old value.
    EXPECT_FALSE(std::isnan(m.PartGravityCentreX[0]));
    EXPECT_FALSE(std::isnan(m.CornerCentroidX));
    EXPECT_FLOAT_EQ(m.CentroidY, 150.0f);
}

TEST_F(AreasCentroids, SelectedPartKeepsItsWeightUnscaled)
{
    SetUpPanel(m);
    m.PartCount = 2;
    m.PartWeight[1] = 5.52f;
    m.PartGravityCentreX[1] = 46.004f;
    m.PartGravityCentreY[1] = 150.0f;
    m.PartGravityCentreZ[1] = 4.0f;
    m.ActivePart = 1;
    // The part's values are entered by hand and no calculation runs. ActivePart counts from 0, so
    // 1 picks the second part; its weight is taken over as it is and its centre 46.004 becomes
    // 46.0.
    RoundSelectedPartValues(m);
    EXPECT_FLOAT_EQ(m.PanelWeight, 5.52f);
    EXPECT_FLOAT_EQ(m.CentroidX, 46.0f);  // stored as shown
    EXPECT_FLOAT_EQ(m.CentroidZ, 4.0f);
}

TEST_F(AreasCentroids, CornerElementCentreInTheMainLegsFrame)
{
    PanelShape shape;
    shape.facing = 8.0f;
    SetUpPanel(m, shape);
    m.CornerPlateOn = 1;
    m.EckAbst = 100.0f;
    m.PartCount = 2;
    // A leg over the full height of 300, its corners in clockwise order like the layer outlines
    // above.
    auto rectangle = [](float left, float right) {
        PolygonPointList points;
        const float xs[4] = {left, left, right, right};
        const float ys[4] = {0, 300, 300, 0};
        for (int i = 0; i < 4; ++i) {
            PolygonPoint p;
            p.X = xs[i];
            p.Y = ys[i];
            points.push_back(p);
        }
        return points;
    };
    // part 0 the leg right of the corner, part 1 the return leg on the corner plate's side
    m.PartOutlines = {rectangle(100, 500), rectangle(0, 92)};
    for (int i = 0; i < 2; ++i) {
        m.PartFacingThickness[i] = 8.0f;
        m.PartOffsetZ[i] = 0.0f;
    }
    // The return leg ends at 92 because the main leg's 8 cm thickness fills the rest up to the
    // corner at 100.
    const double w0 = 400.0 * 300.0 * 8.0 * 25.0 / 1e6;  // 24 kN at x 300
    const double w1 = 92.0 * 300.0 * 8.0 * 25.0 / 1e6;   // 5.52 kN at x 46, z 4

    struct Case
    {
        int left;
        double x;
        double z;
    };
    // The return leg stands at a right angle to the main one, so its half thickness 4 counts along
    // x and its length along z. With the corner on the left, x runs from the corner: (200 × 24 + 4
    // × 5.52) / 29.52 = 163.35 and z = 13.35. On the right the corner is at 400 and the return
    // leg's z turns negative, giving x = 317.95 and z = -62.94.
    const Case cases[] = {
        {1, ((300.0 - 100.0) * w0 + 4.0 * w1) / (w0 + w1), (4.0 * w0 + (100.0 - 46.0) * w1) / (w0 + w1)},
        {0, (300.0 * w0 + (400.0 - 4.0) * w1) / (w0 + w1), (4.0 * w0 + (46.0 - 400.0) * w1) / (w0 + w1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        m.CornerPlateLeft = c.left;
        ComputeLayerCentroids(m);
        EXPECT_NEAR(m.CornerElementWeight, w0 + w1, kWeightTol);
        EXPECT_NEAR(m.CornerCentroidX, c.x, 1e-3);
        EXPECT_NEAR(m.CornerCentroidY, 150.0, 1e-3);
        EXPECT_NEAR(m.CornerCentroidZ, c.z, 1e-3);
        // the active part is the main leg
        EXPECT_NEAR(m.PanelWeight, w0, kWeightTol);
        // The panel's centre stays in the outline's own coordinates, 300, while CornerCentroidX is
        // measured from the corner when that is on the left.
        EXPECT_NEAR(m.CentroidX, 300.0, kCentreTol);
    }
}

}  // namespace
