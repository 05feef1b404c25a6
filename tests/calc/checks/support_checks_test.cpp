#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "calc/checks/checks_fixture.h"

namespace {

class SupportSteelTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                m().RestraintLength[l][p] = 20.0f;
    }
};

TEST_F(SupportSteelTest, BucklingResistancesOfTheRodSizes)
{
    struct Case
    {
        int rodClass;
        float freeLength;  // cm
        float expectedChi;
        float expectedResistance;  // kN
    };
    const Case cases[] = {
        {1, 0.0f, 1.0f, 30.6545f},   {1, 20.0f, 0.380897f, 11.6762f},
        {2, 0.0f, 1.0f, 57.0909f},   {2, 20.0f, 0.568735f, 32.4696f},
        {3, 0.0f, 1.0f, 89.0909f},   {3, 20.0f, 0.686549f, 61.1653f},
    };
    // A force that no rod carries, so that every size is evaluated.
    m().PressureCaseForce[0][1] = 500.0f;
    m().RestraintLength[0][1] = 0.0f;
    m().RestraintLength[0][2] = 20.0f;
    CheckAnchorType1Steel(m());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "class " << c.rodClass << ", free length " << c.freeLength);
        const int p = c.freeLength == 0.0f ? 1 : 2;
        EXPECT_NEAR(m().SupportChi[c.rodClass][0][p], c.expectedChi, 1e-5);
        EXPECT_NEAR(m().SupportBucklingResistance[c.rodClass][0][p], c.expectedResistance, 1e-3);
    }
}

TEST_F(SupportSteelTest, BucklingResistanceOfM16AgreesWithAHandCheck)
{
    // Flexural buckling of an M16 rod over 20 cm, worked out by hand: core 13.55 mm, stress area
    // 157 mm², E 170000 and fy 400 N/mm², partial factor 1.1, buckling curve c.
    const double pi = std::numbers::pi;
    const double r = 13.55 / 2.0;
    const double i = std::sqrt(pi * std::pow(r, 4) / 4.0 / 157.0);
    const double lambdaBar = 200.0 / i / (pi * std::sqrt(170000.0 / 400.0));
    const double phi = 0.5 * (1.0 + 0.49 * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
    const double chi = 1.0 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar));
    const double resistance = chi * 157.0 * 400.0 / 1.1 / 1000.0;  // kN

    m().PressureCaseForce[0][1] = 500.0f;
    CheckAnchorType1Steel(m());
    EXPECT_NEAR(m().SupportChi[2][0][1], chi, 1e-5);
    EXPECT_NEAR(m().SupportBucklingResistance[2][0][1], resistance, 1e-3);
}

TEST_F(SupportSteelTest, FreeLengthBelowZeroBucklesLikeNoFreeLength)
{
    // A reinforcement at the sleeve thicker than facing layer and insulation together.
    m().PressureCaseForce[0][1] = 5.0f;
    m().RestraintLength[0][1] = -20.0f;
    CheckAnchorType1Steel(m());
    EXPECT_EQ(m().SupportChi[1][0][1], 1.0f);
    EXPECT_NEAR(m().SupportBucklingResistance[1][0][1], 30.6545f, 1e-3);
    EXPECT_NEAR(m().SupportBucklingRatio[1][0][1], 5.0f / 30.6545f, 1e-4);
    EXPECT_EQ(m().FixingClassType1Un, 1);
    EXPECT_EQ(m().SupportClassFailedUn, 0);
}

TEST_F(SupportSteelTest, BearingResistancesUnderTheNutForC30_37)
{
    m().PressureCaseForce[0][1] = 500.0f;
    CheckAnchorType1Steel(m());
    const float expected[] = {0.0f, 12.9779f, 23.0719f, 36.0498f};  // kN for M12, M16, M20
    for (int c = 1; c <= 3; ++c)
    {
        EXPECT_NEAR(m().SupportBearingResistance[c], expected[c], 1e-3) << "class " << c;
        EXPECT_NEAR(m().SupportBearingRatio[c][0][1], 500.0f / expected[c], 1e-3) << "class " << c;
    }
}

TEST_F(SupportSteelTest, ChoosesTheSmallestRodPerLevel)
{
    struct Case
    {
        const char* name;
        float force;       // pressure case at the lower left, kN
        float freeLength;  // cm
        int panelChoice;   // 0 "Bolt auto", 1..3 M12..M20
        int expectedClass;
        int expectedFailed;
    };
    const Case cases[] = {
        {"M12 buckles only above 11.68 kN", 11.0f, 20.0f, 0, 1, 0},
        {"M12 buckling fails", 12.0f, 20.0f, 0, 2, 0},
        {"bearing governs a short rod", 13.5f, 0.0f, 0, 2, 0},
        {"M16 chosen on the panel", 1.0f, 20.0f, 2, 2, 0},
        {"M12 chosen below the computed size", 20.0f, 20.0f, 1, 2, 0},
        {"too large for M20: largest rod, failing", 70.0f, 20.0f, 0, 3, 1},
        // A smaller rod chosen would fail by more: the level takes M20, which the message list names.
        {"too large for M20 with M12 chosen", 70.0f, 20.0f, 1, 3, 1},
        {"too large for M20 with M16 chosen", 70.0f, 20.0f, 2, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().PressureCaseForce[0][1] = c.force;
        m().RestraintLength[0][1] = c.freeLength;
        m().VerAnkBereichUn[1] = c.panelChoice;
        CheckAnchorType1Steel(m());
        EXPECT_EQ(m().FixingClassType1Un, c.expectedClass);
        EXPECT_EQ(m().SupportClassFailedUn, c.expectedFailed);
        EXPECT_EQ(m().FixingClassType1Ob, 1);
        EXPECT_EQ(m().SupportClassFailedOb, 0);
        EXPECT_EQ(m().BoltSizeIndex, c.expectedClass);
    }
}

// A rod chosen on the panel above the first one that passes is the rod the level takes: its
// buckling values are worked out, at both levels, whichever level stops the search first.
TEST_F(SupportSteelTest, RodChosenAboveTheFirstPassingOneHasItsOwnValues)
{
    struct Case
    {
        const char* name;
        int lowerChoice;
        int upperChoice;
    };
    const Case cases[] = {
        {"M20 below, nothing above", 3, 0},
        {"M16 below, nothing above", 2, 0},
        {"nothing below, M20 above", 0, 3},
        {"M16 below, M20 above", 2, 3},
    };
    // Resistances of the rods over 20 cm (see BucklingResistancesOfTheRodSizes).
    const float resistance[] = {0.0f, 11.6762f, 32.4696f, 61.1653f};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().PressureCaseForce[0][1] = 1.0f;
        m().PressureCaseForce[1][2] = 2.0f;
        m().VerAnkBereichUn[1] = c.lowerChoice;
        m().VerAnkBereichOb[2] = c.upperChoice;
        CheckAnchorType1Steel(m());
        const int lower = std::max(c.lowerChoice, 1);
        const int upper = std::max(c.upperChoice, 1);
        ASSERT_EQ(m().FixingClassType1Un, lower);
        ASSERT_EQ(m().FixingClassType1Ob, upper);
        EXPECT_NEAR(m().SupportBucklingResistance[lower][0][1], resistance[lower], 1e-3);
        EXPECT_NEAR(m().SupportBucklingRatio[lower][0][1], 1.0f / resistance[lower], 1e-5);
        EXPECT_NEAR(m().SupportBucklingResistance[upper][1][2], resistance[upper], 1e-3);
        EXPECT_NEAR(m().SupportBucklingRatio[upper][1][2], 2.0f / resistance[upper], 1e-5);
        EXPECT_GT(m().SupportChi[lower][0][1], 0.0f);
        EXPECT_GT(m().SupportChi[upper][1][2], 0.0f);
        EXPECT_EQ(m().SupportClassFailedUn, 0);
        EXPECT_EQ(m().SupportClassFailedOb, 0);
    }
}

TEST_F(SupportSteelTest, FailingLevelShowsARatioAboveOneAtItsClass)
{
    m().PressureCaseForce[1][2] = 70.0f;
    CheckAnchorType1Steel(m());
    ASSERT_EQ(m().FixingClassType1Ob, 3);
    EXPECT_EQ(m().SupportClassFailedOb, 1);
    EXPECT_GT(m().SupportBearingRatio[3][1][2], 1.0f);
    EXPECT_GT(m().SupportBucklingRatio[3][1][2], 1.0f);
}

TEST_F(SupportSteelTest, PositionsOfOtherTypesAndTheMiddleWithoutCornerPlateCarryNothing)
{
    m().VerAnkTypUn[1] = 2;          // pinned: not a support
    m().PressureCaseForce[0][1] = 50.0f;
    m().PressureCaseForce[0][0] = 50.0f;  // middle, corner plate off
    m().PressureCaseForce[0][2] = -5.0f;  // tension does not load the rod
    CheckAnchorType1Steel(m());
    EXPECT_EQ(m().FixingClassType1Un, 1);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(m().SupportBucklingRatio[1][0][p], 0.0f) << p;

    m().CornerPlateOn = 1;
    CheckAnchorType1Steel(m());
    EXPECT_EQ(m().FixingClassType1Un, 3);
}

// Concrete checks of supports on a 500 × 300 cm element.
class SupportConcreteTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        m().PartCount = 1;
        SetOutline({{0, 0}, {0, 300}, {500, 300}, {500, 0}});
        // Fixings far from every edge unless a test moves them.
        const float points[7][2] = {{}, {100, 150}, {400, 150}, {100, 250}, {400, 250}, {250, 50}, {250, 250}};
        for (int k = 1; k <= 6; ++k)
        {
            m().SleeveAbsX[k] = points[k][0];
            m().SleeveAbsY[k] = points[k][1];
        }
        m().FixingClassType1Un = 1;
        m().FixingClassType1Ob = 2;
    }

    void SetOutline(std::initializer_list<std::pair<float, float>> points)
    {
        PolygonPointList outline;
        for (auto [x, y] : points)
            outline.push_back({x, y, 0.0f, 0.0f});
        m().PartOutlines = {outline};
        m().PartOutlinePointCount[0] = static_cast<int>(outline.size());
    }

    void AddOpening(float x, float y, float width, float height)
    {
        m().PartOpeningOutlines.resize(1);
        m().PartOpeningPointCount.resize(1);
        m().PartOpeningOutlines[0].push_back(
            {{x + width, y, 0, 0}, {x + width, y + height, 0, 0}, {x, y + height, 0, 0}, {x, y, 0, 0}});
        m().PartOpeningPointCount[0].push_back(4);
        ++m().PartOpeningCount[0];
    }
};

TEST_F(SupportConcreteTest, MeasuresEdgeDistancesToOutlineAndOpenings)
{
    m().SleeveAbsX[1] = 15.0f;
    AddOpening(30.0f, 140.0f, 30.0f, 20.0f);  // nearer than the right edge
    CheckAnchorType1(m());
    const float* d = m().SupportEdgeDistance[0][1];
    EXPECT_NEAR(d[1], 15.0f, 1e-4);
    EXPECT_NEAR(d[2], 150.0f, 1e-4);
    EXPECT_NEAR(d[3], 15.0f, 1e-4);
    EXPECT_NEAR(d[4], 150.0f, 1e-4);

    m().VerAnkTypUn[2] = 2;  // not a support: its distances are not measured
    CheckAnchorsByType(m());
    EXPECT_EQ(m().SupportEdgeDistance[0][2][1], 111.1f);
}

TEST_F(SupportConcreteTest, OpeningsOfTheCornerPlateLegAreEdgesAsWell)
{
    // A corner element split into the leg away from the corner plate (part 0, x 100..500) and the
    // leg on its side (part 1, x 0..92); the opening of part 1 lies 15 cm right of the fixing.
    m().CornerPlateOn = 1;
    m().PartCount = 2;
    PolygonPointList leg0 = {{100, 0, 0, 0}, {100, 300, 0, 0}, {500, 300, 0, 0}, {500, 0, 0, 0}};
    PolygonPointList leg1 = {{0, 0, 0, 0}, {0, 300, 0, 0}, {92, 300, 0, 0}, {92, 0, 0, 0}};
    m().PartOutlines = {leg0, leg1};
    m().PartOutlinePointCount[0] = m().PartOutlinePointCount[1] = 4;
    m().PartOpeningOutlines = {{}, {{{60, 140, 0, 0}, {60, 160, 0, 0}, {30, 160, 0, 0}, {30, 140, 0, 0}}}};
    m().PartOpeningPointCount = {{}, {4}};
    m().PartOpeningCount[1] = 1;
    m().SleeveAbsX[1] = 15.0f;
    CheckAnchorType1(m());
    const float* d = m().SupportEdgeDistance[0][1];
    EXPECT_NEAR(d[1], 15.0f, 1e-4);
    EXPECT_NEAR(d[3], 15.0f, 1e-4);
}

// A test line that only touches an edge at its end point has not met that edge.
TEST_F(SupportConcreteTest, TestLineThroughAnOpeningCornerMissesTheOpening)
{
    struct Case
    {
        const char* name;
        float openingBottom;  // cm; the fixing lies at y = 150, 30 cm left of the opening
        float expectedRight;  // cm
    };
    const Case cases[] = {
        {"corner level with the fixing", 150.0f, 400.0f},
        {"left side crossed above its corner", 145.0f, 30.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m().PartOpeningOutlines.clear();
        m().PartOpeningPointCount.clear();
        m().PartOpeningCount[0] = 0;
        AddOpening(130.0f, c.openingBottom, 30.0f, 20.0f);
        CheckAnchorType1(m());
        EXPECT_NEAR(m().SupportEdgeDistance[0][1][3], c.expectedRight, 1e-4);
    }
}

TEST_F(SupportConcreteTest, VariantCheckFarFromAndNearAnEdge)
{
    struct Case
    {
        const char* name;
        float x;  // cm from the left edge
        float expectedAcN;  // mm²
        float expectedPsiS;
        float expectedResistance;  // kN: ψc 1.5 × N0Rd 6.4 × area ratio × ψs
    };
    // M12, variant 1: embedment 6 cm, scr,N 18 cm, ccr,N 9 cm, A0c,N 32400 mm².
    const Case cases[] = {
        {"far from the edge", 15.0f, 32400.0f, 1.0f, 9.6f},
        {"4.5 cm from the edge", 4.5f, 24300.0f, 0.85f, 6.12f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().SleeveAbsX[1] = c.x;
        m().SuctionCaseForce[0][1] = -1.0f;
        CheckAnchorType1(m());
        EXPECT_EQ(m().ChosenSupportVariant[1], 1);
        EXPECT_NEAR(m().SupportVariantA0[0][1], 32400.0f, 1e-2);
        EXPECT_NEAR(m().SupportPsiC, 1.5f, 1e-6);
        EXPECT_NEAR(m().SupportVariantResistance[0][1][1], c.expectedResistance, 1e-4);
        EXPECT_NEAR(m().SupportVariantRatio[0][1][1], 1.0f / c.expectedResistance, 1e-5);
        EXPECT_EQ(m().SupportVariantCheckUsed, 1);
    }
    // The cone check writes the projected area after the variant check: its spacing is
    // 3 × (12 − 1) = 33 cm, so 4.5 cm from the edge gives (4.5·16.5 + 16.5² + 16.5² + 4.5·16.5) × 100.
    EXPECT_NEAR(m().SupportAcN[0][1][1], 69300.0f, 1e-1);
    EXPECT_NEAR(m().SupportPsiSN[0][1][1], 0.7 + 0.3 * 4.5 / 16.5, 1e-5);
}

// The pull-out rows of the report print the projected areas and the edge factor beside the
// resistance of the chosen variant: those must be the values that resistance was computed with,
// per level, not those the cone check or the other level wrote later.
TEST_F(SupportConcreteTest, PullOutValuesAreThoseOfTheChosenVariantPerLevel)
{
    m().FixingClassType1Ob = 1;  // both levels M12, so that a per-class value would be shared
    m().SleeveAbsX[1] = 4.5f;    // lower left near the edge: a later variant
    m().SuctionCaseForce[0][1] = -6.5f;
    m().SuctionCaseForce[1][1] = -1.0f;  // upper left far from the edges: variant 1
    m().PressureCaseForce[0][1] = 2.0f;  // the cone check runs after the variants
    CheckAnchorType1(m());
    ASSERT_GT(m().ChosenSupportVariant[1], 1);
    ASSERT_EQ(m().ChosenSupportVariant[2], 1);
    ASSERT_EQ(m().SupportConeCheckUsed, 1);
    for (int level : {0, 1})
    {
        SCOPED_TRACE(level);
        const int variant = m().ChosenSupportVariant[level == 0 ? 1 : 2];
        const double acN = m().SupportVariantAcN[level][1][1];
        const double a0 = m().SupportVariantA0[level][1];
        const double psiS = m().SupportVariantPsiSN[level][1][1];
        const double scrN = 3.0 * m().Type1ValueA[1][variant];
        EXPECT_NEAR(a0, scrN * scrN * 100.0, 1e-2);
        const double expected = m().SupportPsiC * m().Type1ValueB[1][variant] * std::min(acN / a0, 1.0) * psiS;
        EXPECT_NEAR(m().SupportVariantResistance[level][1][1], expected, 1e-4);
    }
    EXPECT_NE(m().SupportVariantAcN[0][1][1], m().SupportAcN[0][1][1]);
}

TEST_F(SupportConcreteTest, ChoosesTheFirstVariantThatCarriesTheTension)
{
    struct Case
    {
        float tension;  // kN
        int expectedVariant;
    };
    // 15 cm from the edge: variant 1 carries 9.6 kN, variant 2 10.05 kN, variant 3 10.8 kN.
    const Case cases[] = {{0.0f, 1}, {9.5f, 1}, {10.0f, 2}, {10.5f, 3}, {11.0f, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tension);
        SetUp();
        m().SleeveAbsX[1] = 15.0f;
        m().SuctionCaseForce[0][1] = -c.tension;
        m().SuctionCaseForce[0][2] = 3.0f;  // compression does not count here
        CheckAnchorType1(m());
        EXPECT_EQ(m().ChosenSupportVariant[1], c.expectedVariant);
        EXPECT_EQ(m().ChosenSupportVariant[2], 1);
        EXPECT_EQ(m().SupportVariantCheckUsed, c.tension > 0.0f ? 1 : 0);
    }
}

TEST_F(SupportConcreteTest, CapsThePsiCOfHighStrengthConcrete)
{
    m().BInd = 14;  // C90/105
    m().SuctionCaseForce[1][1] = -1.0f;
    CheckAnchorType1(m());
    EXPECT_NEAR(m().SupportPsiC, 3.0f, 1e-6);
}

TEST_F(SupportConcreteTest, ConeCheckOfM12AndM16FarFromEdges)
{
    struct Case
    {
        int level;  // lower M12, upper M16
        float expectedHef;        // mm
        float expectedBasic;      // N0Rk,c, kN
        float expectedResistance; // NRd,c, kN
    };
    const Case cases[] = {{0, 116.0f, 54.7168f, 24.3520f}, {1, 118.0f, 56.1379f, 24.9845f}};
    for (const Case& c : cases)
        m().PressureCaseForce[c.level][1] = 10.0f;
    CheckAnchorType1(m());
    EXPECT_NEAR(m().SupportPsiHsp, 0.667584f, 1e-5);
    EXPECT_NEAR(m().SupportConeA0, 108900.0f, 1e-1);
    EXPECT_EQ(m().SupportConeCheckUsed, 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        const int rodClass = c.level == 0 ? 1 : 2;
        EXPECT_NEAR(m().SupportConeEmbedment[c.level][1][rodClass], c.expectedHef, 1e-4);
        EXPECT_NEAR(m().SupportConeBasicResistance[c.level][1][rodClass], c.expectedBasic, 1e-3);
        EXPECT_NEAR(m().SupportConeResistance[c.level][1][rodClass], c.expectedResistance, 1e-3);
        EXPECT_NEAR(m().SupportConeRatio[c.level][1][rodClass], 10.0f / c.expectedResistance, 1e-4);
    }
}

TEST_F(SupportConcreteTest, ConeCheckUnusedWithoutCompression)
{
    m().PressureCaseForce[0][1] = -4.0f;
    CheckAnchorType1(m());
    EXPECT_EQ(m().SupportConeCheckUsed, 0);
    EXPECT_EQ(m().SupportConeRatio[0][1][1], 0.0f);
}

TEST_F(SupportConcreteTest, ThinFacingLayerLowersPsiHsp)
{
    m().Vors = 7.0f;
    CheckAnchorType1(m());
    EXPECT_NEAR(m().SupportPsiHsp, 0.698143f, 1e-5);
}

TEST_F(SupportConcreteTest, FacingLayerOfOneCentimetreOrLessHasNoConeResistanceAndNoNaN)
{
    for (float vors : {1.0f, 0.5f})
    {
        SCOPED_TRACE(vors);
        m().Vors = vors;
        m().PressureCaseForce[0][1] = 10.0f;
        CheckAnchorType1(m());
        EXPECT_EQ(m().SupportPsiHsp, 1.0f);
        EXPECT_EQ(m().SupportConeA0, 0.0f);
        EXPECT_EQ(m().SupportConeResistance[0][1][1], 0.0f);
        EXPECT_EQ(m().SupportPsiSN[0][1][1], 1.0f);
        EXPECT_TRUE(std::isinf(m().SupportConeRatio[0][1][1]));
    }
}

}  // namespace
