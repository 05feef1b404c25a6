/*
 * Runs the outline and anchor placement routines on one design model and compares the absolute
 * positions, layer thicknesses and bracket heights they write back into it. The fixture starts
 * from a plain element 500 wide, 300 high and 12 thick and adds edge distances; a test then
 * changes a few inputs and calls Place, or one of the height functions directly. Most results are
 * read from the model, while the last test also uses the form fake, which supplies check box
 * states and records written texts. Lengths are in cm, with y growing upwards from the bottom
 * edge.
 */
#include "calc/geometry/anchor_placement.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/form_access_fake.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/geometry_test_model.h"
#include "platform/core/number_text.h"

namespace {

class AnchorPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The expected form texts, such as "33,3", depend on this comma.
        SetDecimalSeparator(',');
        SetPlainElement(m);
        // X distances count from the nearer side edge, so 65 puts a left sleeve at x 65 and a
        // right one at 500 - 65 = 435. Y distances run inwards from the top or bottom edge.
        m.HulsObLiX = m.HulsObReX = m.HulsUnLiX = m.HulsUnReX = 65.0f;
        m.HulsObLiY = m.HulsObReY = m.HulsUnLiY = m.HulsUnReY = 15.0f;
        m.HulsMiOY = m.HulsMiUY = 15.0f;
        m.VXLiX = m.VXReX = 85.0f;
        m.VXLiY = m.VXReY = 23.0f;
        // Slots are used from 1. The tests expect each remaining pin thickness to be the layer
        // thickness less this 6.
        for (int i = 1; i <= 3; ++i)
            m.DornZ[i] = 6.0f;
        m.VerAnkTypUn[0] = 1;
        m.EckAbst = 200.0f;
        m.EckBoltUnX = m.EckBoltObX = 10.0f;
    }

    void Place()
    {
        // The outline has to be current before the positions, because an anchor's y is taken from
        // the edge above or below it.
        ComputeElementOutline(m);
        ComputeAnchorPositions(m);
    }

    // Switches the model to a polygon outline. The list must hold at least one point, since the
    // first one seeds the bounding box, and must fit the model's point arrays. Callers leave out a
    // repeated closing point. The box is stored as min x, min y, max x, max y.
    void SetOutlinePolygon(const std::vector<std::pair<float, float>>& points)
    {
        m.OutlinePolygonPointCount = static_cast<int32_t>(points.size());
        float minX = points[0].first, minY = points[0].second, maxX = minX, maxY = minY;
        for (size_t i = 0; i < points.size(); ++i)
        {
            m.OutlinePolygonX[i] = points[i].first;
            m.OutlinePolygonY[i] = points[i].second;
            minX = std::min(minX, points[i].first);
            maxX = std::max(maxX, points[i].first);
            minY = std::min(minY, points[i].second);
            maxY = std::max(maxY, points[i].second);
        }
        m.PolygonOutlineMode = 1;
        m.PolygonBoundingBox[0] = minX;
        m.PolygonBoundingBox[1] = minY;
        m.PolygonBoundingBox[2] = maxX;
        m.PolygonBoundingBox[3] = maxY;
    }

    FakeFormAccess forms;
    DesignModel m{};
};

TEST_F(AnchorPlacementTest, RectanglePointsFollowTheSlopedEdges)
{
    m.Ubor = 50.0f;  // top edge rises 0.1 per cm
    m.Ubur = 20.0f;  // bottom edge falls 0.04 per cm
    Place();

    struct Expected
    {
        const char* name;
        float x, y, actualX, actualY;
    };
    // The rows copy the model's results, so the table must be built after Place. Lower anchors add
    // their distance to the bottom edge and upper ones subtract it from the top edge: at x 435 the
    // top is 300 + 43.5 = 343.5, which puts the sleeve at 328.5.
    const Expected points[] = {
        {"lower left", 65, -2.6f + 15, m.SleeveAbsX[1], m.SleeveAbsY[1]},
        {"lower right", 435, -17.4f + 15, m.SleeveAbsX[2], m.SleeveAbsY[2]},
        {"upper left", 65, 306.5f - 15, m.SleeveAbsX[3], m.SleeveAbsY[3]},
        {"upper right", 435, 343.5f - 15, m.SleeveAbsX[4], m.SleeveAbsY[4]},
        {"VX left", 85, 308.5f - 23, m.VXAbsXLi, m.VXAbsYLi},
        {"VX right", 415, 341.5f - 23, m.VXAbsXRe, m.VXAbsYRe},
    };
    for (const Expected& p : points)
    {
        SCOPED_TRACE(p.name);
        EXPECT_NEAR(p.actualX, p.x, 1e-4);
        EXPECT_NEAR(p.actualY, p.y, 1e-4);
    }
}

TEST_F(AnchorPlacementTest, GableSplitsTheTopEdgeAtItsX)
{
    m.GableInVS = 1.0f;
    m.Fiabv = 100.0f;
    m.Ubom = 50.0f;  // left part rises 0.5 per cm, right part falls 50 / 400 per cm
    m.HulsObLiX = 100.0f;  // exactly at the gable: the left part of the edge
    m.HulsObReX = 100.0f;  // at x 400
    Place();
    EXPECT_NEAR(m.SleeveAbsY[3], 350.0f - 15.0f, 1e-4);
    // Falling from 350 at the gable, the edge at x 400 is 350 - 37.5 = 312.5, so the sleeve lies
    // at 297.5.
    EXPECT_NEAR(m.SleeveAbsY[4], 350.0f - 300.0f * 0.125f - 15.0f, 1e-4);
    EXPECT_NEAR(m.VXAbsYLi, 300.0f + 85.0f * 0.5f - 23.0f, 1e-4);
}

TEST_F(AnchorPlacementTest, EdgeBandsApplyUpToTheirHeightInclusive)
{
    // Each band is a thickness followed by its height from the edge: 15 thick over the top 20, and
    // 14 thick over the bottom 8. Beyond them the layer keeps its 12.
    m.Vovb = 15.0f;
    m.Vovo = 20.0f;
    m.Vuvb = 14.0f;
    m.Vuvo = 8.0f;
    m.HulsObLiY = 20.0f;  // equal to the band height
    m.HulsObReY = 20.5f;
    m.HulsUnLiY = 8.0f;
    m.HulsUnReY = 9.0f;
    m.HulsMiUY = 8.0f;
    m.HulsMiOY = 30.0f;
    m.VXLiY = 10.0f;
    m.VXReY = 25.0f;
    Place();

    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[3], 15.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[4], 12.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[1], 14.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[2], 12.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[5], 14.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[6], 12.0f);
    EXPECT_FLOAT_EQ(m.VXLayerThicknessLi, 15.0f);
    EXPECT_FLOAT_EQ(m.VXLayerThicknessRe, 12.0f);
    // Pins 1 and 2 follow lower sleeves 1 and 2, while pin 0 follows the lower middle sleeve in
    // slot 5.
    EXPECT_FLOAT_EQ(m.PinRemainingThickness[1], 14.0f - 6.0f);
    EXPECT_FLOAT_EQ(m.PinRemainingThickness[2], 12.0f - 6.0f);
    EXPECT_FLOAT_EQ(m.PinRemainingThickness[0], 14.0f - 6.0f);
}

TEST_F(AnchorPlacementTest, ReinforcementBorderCountsAndTheLaterOneWins)
{
    m.ReinforcementCount = 2;
    // First: its left and top borders pass through the left VX anchor (85, 277).
    m.VerX[1] = 85.0f;
    m.VerY[1] = 200.0f;
    m.VerL[1] = 100.0f;
    m.VerH[1] = 77.0f;
    m.VerLage[1] = 12.0f;
    m.VerDicke[1] = 5.0f;
    // Second: its top-right corner is the lower-left sleeve (65, 15).
    m.VerX[2] = 0.0f;
    m.VerY[2] = 0.0f;
    m.VerL[2] = 65.0f;
    m.VerH[2] = 15.0f;
    m.VerLage[2] = 12.0f;
    m.VerDicke[2] = 8.0f;
    Place();
    // The anchor is a corner of the first rectangle, which spans x 85 to 185 and y 200 to 277, and
    // this already counts as covered: 12 + 5 = 17.
    EXPECT_FLOAT_EQ(m.VXLayerThicknessLi, 17.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[1], 20.0f);
    EXPECT_FLOAT_EQ(m.PinRemainingThickness[1], 20.0f - 6.0f);
    EXPECT_FLOAT_EQ(m.VXLayerThicknessRe, 12.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[2], 12.0f);

    // Both now cover the left VX anchor: the one with the higher index decides.
    m.VerX[2] = 80.0f;
    m.VerY[2] = 270.0f;
    m.VerL[2] = 10.0f;
    m.VerH[2] = 10.0f;
    Place();
    // Overlapping rectangles do not add up: the result is 12 + 8 = 20, not 25. Sleeve 1 is no
    // longer covered and returns to 12, so a new pass keeps nothing from the last one.
    EXPECT_FLOAT_EQ(m.VXLayerThicknessLi, 20.0f);
    EXPECT_FLOAT_EQ(m.SleeveLayerThickness[1], 12.0f);
    EXPECT_FLOAT_EQ(m.PinRemainingThickness[1], 12.0f - 6.0f);
}

// A reinforcement count beyond the items the editor holds (a damaged file) reads no slot past
// them: a rectangle left in the spare slot covers the left VX anchor but must not thicken it.
TEST_F(AnchorPlacementTest, ReinforcementCountBeyondTheItemsIsIgnoredPastThem)
{
    m.VerX[kMaxItems + 1] = 0.0f;
    m.VerY[kMaxItems + 1] = 0.0f;
    m.VerL[kMaxItems + 1] = 500.0f;
    m.VerH[kMaxItems + 1] = 300.0f;
    m.VerLage[kMaxItems + 1] = 12.0f;
    m.VerDicke[kMaxItems + 1] = 9.0f;
    // One past the last item, far past it, and negative.
    const int32_t counts[] = {kMaxItems + 1, 100000, -3};
    for (int32_t count : counts)
    {
        SCOPED_TRACE(count);
        m.ReinforcementCount = count;
        Place();
        EXPECT_FLOAT_EQ(m.VXLayerThicknessLi, 12.0f);
        EXPECT_FLOAT_EQ(m.SleeveLayerThickness[1], 12.0f);
        EXPECT_FLOAT_EQ(m.PinRemainingThickness[1], 12.0f - 6.0f);
    }
}

TEST_F(AnchorPlacementTest, CornerPlatePointsAtEitherEnd)
{
    m.CornerPlateOn = 1;
    m.Ubur = 20.0f;
    struct Case
    {
        const char* name;
        int32_t left;
        int32_t lowerType;
        float lowerX, lowerY, upperX;
    };
    // lower x: 200 + (12 + 20 with a support) + 10; upper x: 200 + 12 + 20 + 10
    const Case cases[] = {
        {"left end, support", 1, 1, 242, -242 * 0.04f + 15, 242},
        {"left end, other anchorage", 1, 2, 210, -210 * 0.04f, 242},
        {"right end, support", 0, 1, 258, -258 * 0.04f + 15, 258},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m.CornerPlateLeft = c.left;
        m.VerAnkTypUn[0] = c.lowerType;
        Place();
        EXPECT_NEAR(m.SleeveAbsX[5], c.lowerX, 1e-4);
        EXPECT_NEAR(m.SleeveAbsY[5], c.lowerY, 1e-4);
        EXPECT_NEAR(m.SleeveAbsX[6], c.upperX, 1e-4);
        EXPECT_NEAR(m.SleeveAbsY[6], 300.0f - 15.0f, 1e-4);
    }
}

TEST_F(AnchorPlacementTest, PolygonOutlineEdgeSearch)
{
    // A house: walls 200 high, ridge at (200, 300).
    SetOutlinePolygon({{0, 0}, {400, 0}, {400, 200}, {200, 300}, {0, 200}});
    // Right distances count from the polygon's right side at 400, not from the plain element's
    // 500, so this gives x 200.
    m.HulsObReX = 200.0f;  // the upper-right sleeve sits under the ridge vertex
    m.VXLiX = -50.0f;      // outside the polygon
    // Marker values, which must survive because no edge lies at x -50.
    m.VXAbsYLi = 999.0f;
    m.EdgeYAtVXLi = 888.0f;
    Place();

    EXPECT_FLOAT_EQ(m.SleeveAbsX[3], 65.0f);
    EXPECT_NEAR(m.EdgeYAtSleeve[3], 232.5f, 1e-4);
    EXPECT_NEAR(m.SleeveAbsY[3], 217.5f, 1e-4);
    EXPECT_NEAR(m.EdgeYAtSleeve[1], 0.0f, 1e-4);
    EXPECT_NEAR(m.SleeveAbsY[1], 15.0f, 1e-4);
    EXPECT_FLOAT_EQ(m.SleeveAbsX[2], 335.0f);
    // The outline passes across the line at the ridge vertex: the sleeve hangs below the ridge,
    // not below the bottom edge.
    EXPECT_NEAR(m.EdgeYAtSleeve[4], 300.0f, 1e-4);
    EXPECT_NEAR(m.SleeveAbsY[4], 285.0f, 1e-4);
    // No edge found: the previous y stays.
    EXPECT_FLOAT_EQ(m.VXAbsXLi, -50.0f);
    EXPECT_FLOAT_EQ(m.VXAbsYLi, 999.0f);
    EXPECT_FLOAT_EQ(m.EdgeYAtVXLi, 888.0f);
    // The right VX anchor is at x 400 - 85 = 315, where the roof has risen 85 * 0.5 above the
    // wall: 242.5.
    EXPECT_NEAR(m.EdgeYAtVXRe, 200.0f + 85.0f * 0.5f, 1e-4);
}

TEST_F(AnchorPlacementTest, PolygonEdgesBeyondTheSearchLineAreNotFound)
{
    SetOutlinePolygon({{0, 0}, {400, 0}, {400, 1200}, {0, 1200}});
    Place();
    // The search does not reach the top edge at 1200, so the bottom edge at 0 is the one found,
    // and the upper sleeve is hung 15 below that.
    EXPECT_NEAR(m.EdgeYAtSleeve[3], 0.0f, 1e-4);
    EXPECT_NEAR(m.SleeveAbsY[3], -15.0f, 1e-4);
}

TEST_F(AnchorPlacementTest, PlacedHxCopiesTheBracketHeights)
{
    m.hxWert1 = 31.5f;
    m.hxWert2 = 28.25f;
    Place();
    EXPECT_FLOAT_EQ(m.PlacedHxLi, 31.5f);
    EXPECT_FLOAT_EQ(m.PlacedHxRe, 28.25f);
}

TEST_F(AnchorPlacementTest, AnchorHeightHxByType)
{
    struct Case
    {
        int32_t type;
        float expected;
    };
    // Types 1 and 2 share a height, type 3 is 0.8 lower, and types 4 and 5 are 1.1 higher. Type 0
    // gets the same value as type 1.
    const Case cases[] = {{1, 33.2901f}, {2, 33.2901f}, {3, 32.4901f}, {4, 34.3901f}, {5, 34.3901f}, {0, 33.2901f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        m.VXTypeUsed = c.type;
        EXPECT_NEAR(ComputeAnchorHeightHx(m, 25.0, 20.0f), c.expected, 1e-3);
    }
}

TEST_F(AnchorPlacementTest, DefaultBracketHeightsRespectTheCheckBoxesAndTheParapet)
{
    m.VXTypeUsed = 1;
    m.VXReY = 40.0f;
    m.VXTopEdgeStepRe = -5.0f;
    // An unticked box lets the default replace the height and its text; a ticked one keeps the
    // entered value and leaves the text unwritten.
    forms.checked["Form02_Anker.ChB_hx1_Li"] = false;
    forms.checked["Form02_Anker.ChB_hx2_Re"] = true;
    m.hxWert2 = 11.0f;
    RefreshDefaultBracketHeights(m);
    EXPECT_NEAR(m.hxWert1, 33.2901f, 1e-3);
    EXPECT_EQ(forms.Text("Form02_Anker", "E_hx1_Li"), "33,3");
    EXPECT_FLOAT_EQ(m.hxWert2, 11.0f);
    EXPECT_EQ(forms.texts.count("Form02_Anker.E_hx2_Re"), 0u);

    m.AttikaPresent = 1;
    forms.checked["Form02_Anker.ChB_hx2_Re"] = false;
    RefreshDefaultBracketHeights(m);
    // With a parapet the height is the anchor's depth plus the top edge step: 40 - 5 = 35.
    EXPECT_FLOAT_EQ(m.hxWert2, 35.0f);
    EXPECT_EQ(forms.Text("Form02_Anker", "E_hx2_Re"), "35,0");
}

}  // namespace
