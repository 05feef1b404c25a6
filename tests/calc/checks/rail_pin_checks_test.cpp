#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "calc/checks/checks_fixture.h"

namespace {

// Straps at the lower left and right with a free length of (12 + 20 − 12) × 10 × 0.7 = 140 mm.
class RailTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        m().InsulationThicknessLeft = 20.0f;
        m().InsulationThicknessRight = 20.0f;
        m().VerAnkTypUn[1] = 3;
        m().VerAnkTypUn[2] = 3;
    }
};

TEST_F(RailTest, BucklingResistancesOfTheStrapsAt140mm)
{
    struct Case
    {
        int strapClass;
        float expectedArea;        // mm²
        float expectedChi;
        float expectedResistance;  // kN
    };
    const Case cases[] = {
        {1, 160.0f, 0.298726f, 10.5151f},
        {2, 200.0f, 0.414958f, 18.2581f},
        {3, 240.0f, 0.520667f, 27.4912f},
        {4, 320.0f, 0.677711f, 47.7108f},
    };
    m().PressureCaseForce[0][1] = 5.0f;
    CheckAnchorRail(m());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strapClass);
        EXPECT_NEAR(m().RailArea[0][c.strapClass], c.expectedArea, 1e-3);
        EXPECT_NEAR(m().RailChi[0][c.strapClass][1], c.expectedChi, 1e-5);
        EXPECT_NEAR(m().RailResistance[0][c.strapClass][1], c.expectedResistance, 1e-3);
        EXPECT_NEAR(m().RailRatio[0][c.strapClass][1], 5.0f / c.expectedResistance, 1e-4);
        EXPECT_EQ(m().RailRatio[0][c.strapClass][2], 0.0f);
    }
}

TEST_F(RailTest, FreeLengthBelowZeroBucklesLikeNoFreeLength)
{
    m().SleeveLayerThickness[1] = 40.0f;  // 12 + 20 − 40 = −8 cm
    m().PressureCaseForce[0][1] = 5.0f;
    CheckAnchorRail(m());
    EXPECT_EQ(m().RailChi[0][1][1], 1.0f);
    EXPECT_NEAR(m().RailRatio[0][1][1], 5.0f / (160.0f * 275.0f / 1.25f / 1000.0f), 1e-4);
    EXPECT_EQ(m().FixingClassType3Un, 1);
}

TEST_F(RailTest, ChoosesTheThinnestStrapPerLevel)
{
    struct Case
    {
        const char* name;
        float force;  // pressure case at the lower left, kN
        int rowChoice;
        int expectedLower;
    };
    const Case cases[] = {
        {"4 mm carries it", 10.0f, 1, 1},
        {"5 mm needed", 15.0f, 1, 2},
        {"tension loads no strap", -30.0f, 1, 1},
        {"row 3 chosen on the panel", 1.0f, 3, 3},
        {"too large even for 8 mm", 60.0f, 1, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().PressureCaseForce[0][1] = c.force;
        m().LowerType3Row[1] = c.rowChoice;
        m().PressureCaseForce[1][1] = 60.0f;  // upper supports, not rails: no effect
        CheckAnchorRail(m());
        EXPECT_EQ(m().FixingClassType3Un, c.expectedLower);
        EXPECT_EQ(m().FixingClassType2Ob, 1);
        EXPECT_EQ(m().RailRatio[1][1][1], 0.0f);
    }
}

// The upper straps stand beside the upper fixing points: a band under the lower ones (18 cm there,
// 14 cm free) leaves the upper straps their 20 cm, on which 4 mm fails at 15 kN and 5 mm carries it.
TEST_F(RailTest, UpperRailsTakeTheFreeLengthOfTheirOwnPlaces)
{
    m().VerAnkTypOb[1] = 2;
    m().VerAnkTypOb[2] = 2;
    m().SleeveLayerThickness[1] = 18.0f;
    m().SleeveLayerThickness[2] = 18.0f;
    m().PressureCaseForce[1][1] = 15.0f;
    m().PressureCaseForce[1][2] = 15.0f;
    CheckAnchorRail(m());
    EXPECT_EQ(m().FixingClassType2Ob, 2);
    for (int p : {1, 2}) {
        EXPECT_NEAR(m().RailChi[1][1][p], 0.298726f, 1e-5);
        EXPECT_NEAR(m().RailRatio[1][1][p], 15.0f / 10.5151f, 1e-4);
        EXPECT_NEAR(m().RailChi[1][2][p], 0.414958f, 1e-5);
    }
}

// Strap buckling by hand for a free length L (cm) and a thickness t (mm): L_cr = 0,7 L, i = 0,289 t,
// curve c; the reduction factor.
double HandStrapChi(double freeLength, double thickness)
{
    const double lambdaBar = std::max(0.7 * freeLength * 10.0, 0.0) / (0.289 * thickness)
                             / (std::numbers::pi * std::sqrt(170000.0 / 275.0));
    const double phi = 0.5 * (1.0 + 0.49 * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
    return std::min(1.0 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar)), 1.0);
}

// Over generated panels (facing, insulation at each side, the facing at each of the six fixing
// points, a corner plate at either side or none, forces): every place of either level is checked
// with the free length beside its own fixing point, and each level takes the thinnest strap that
// carries the forces of its own places.
TEST_F(RailTest, EveryPlaceOfEitherLevelTakesItsOwnFreeLength)
{
    const float facings[] = {8.0f, 12.0f, 20.0f};
    const float bands[] = {0.0f, 4.0f, 10.0f};  // thickening at a fixing point, cm
    int cases = 0;
    for (float facing : facings)
        for (int corner = 0; corner < 3; ++corner)  // none, left, right
            for (int k = 0; k < 27; ++k) {
                SetUp();
                const float bandAt[7] = {0.0f, bands[k % 3], bands[(k / 3) % 3], bands[(k / 9) % 3],
                                         bands[(k + 1) % 3], bands[(k / 3 + 2) % 3], bands[(k / 9 + 1) % 3]};
                m().Vors = facing;
                m().InsulationThicknessLeft = 14.0f + 2.0f * float(k % 4);
                m().InsulationThicknessRight = 24.0f - 2.0f * float(k % 5);
                m().CornerPlateOn = corner == 0 ? 0 : 1;
                m().CornerPlateLeft = corner == 1 ? 1 : 0;
                for (int i = 1; i <= 6; ++i)
                    m().SleeveLayerThickness[i] = facing + bandAt[i];
                for (int p = 0; p < 3; ++p) {
                    m().VerAnkTypUn[p] = 3;
                    m().VerAnkTypOb[p] = 2;
                    m().PressureCaseForce[0][p] = 1.0f + float((k + 3 * p) % 9) * 2.5f;
                    m().PressureCaseForce[1][p] = 1.0f + float((k + 5 * p + 4) % 9) * 2.5f;
                }
                SCOPED_TRACE("facing " + std::to_string(facing) + ", corner " + std::to_string(corner) + ", case "
                             + std::to_string(k));
                CheckAnchorRail(m());
                const int sleeve[2][3] = {{5, 1, 2}, {6, 3, 4}};
                for (int level : {0, 1}) {
                    int expected = 0;
                    for (int c = 1; c <= 4 && expected == 0; ++c) {
                        bool all = true;
                        for (int p = 0; p < 3; ++p) {
                            if (p == 0 && corner == 0)
                                continue;
                            const float insulation = p == 1   ? m().InsulationThicknessLeft
                                                     : p == 2 ? m().InsulationThicknessRight
                                                     : corner == 1 ? m().InsulationThicknessRight
                                                                   : m().InsulationThicknessLeft;
                            const double length = facing + insulation - m().SleeveLayerThickness[sleeve[level][p]];
                            const double chi = HandStrapChi(length, m().StrapThickness[c]);
                            EXPECT_NEAR(m().RailChi[level][c][p], chi, 2e-6) << "level " << level << " place " << p;
                            const double resistance = chi * 40.0 * m().StrapThickness[c] * 275.0 / 1.25 / 1000.0;
                            all = all && m().PressureCaseForce[level][p] / resistance <= 1.0;
                        }
                        if (all)
                            expected = c;
                    }
                    EXPECT_EQ(level == 0 ? m().FixingClassType3Un : m().FixingClassType2Ob, expected == 0 ? 4 : expected)
                        << "level " << level;
                }
                ++cases;
            }
    EXPECT_EQ(cases, 243);
}

// Each place keeps the resistance of its own free length, which its utilisation is taken of: the
// left strap over 30 cm of insulation (210 mm), the right over 20 cm (140 mm), the middle of a
// corner plate at the left over the right one's, and a thicker facing at the right fixing point
// shortens its strap. Where the free lengths agree, so do the resistances.
TEST_F(RailTest, EachPlaceKeepsTheResistanceOfItsOwnFreeLength)
{
    struct Case
    {
        const char* name;
        float insulationLeft;  // cm
        float facingRight;     // facing layer at the right fixing point, cm
        float expectedLeft;    // buckling resistance of the 4 mm strap, kN
        float expectedRight;
    };
    const Case cases[] = {
        {"alike", 20.0f, 12.0f, 10.5151f, 10.5151f},
        {"thicker insulation at the left", 30.0f, 12.0f, 5.30496f, 10.5151f},
        {"thicker facing at the right", 20.0f, 22.0f, 10.5151f, 23.8554f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().CornerPlateOn = 1;
        m().CornerPlateLeft = 1;
        m().VerAnkTypUn[0] = 3;
        m().InsulationThicknessLeft = c.insulationLeft;
        m().SleeveLayerThickness[2] = c.facingRight;
        m().SleeveLayerThickness[5] = c.facingRight;
        m().PressureCaseForce[0][0] = 1.0f;
        m().PressureCaseForce[0][1] = 2.0f;
        m().PressureCaseForce[0][2] = 3.0f;
        CheckAnchorRail(m());
        const float expected[3] = {c.expectedRight, c.expectedLeft, c.expectedRight};
        for (int p = 0; p < 3; ++p)
        {
            SCOPED_TRACE(p);
            EXPECT_NEAR(m().RailResistance[0][1][p], expected[p], 1e-3);
            EXPECT_NEAR(m().RailRatio[0][1][p], m().PressureCaseForce[0][p] / m().RailResistance[0][1][p], 1e-6);
            EXPECT_NEAR(m().RailResistance[0][1][p], m().RailChi[0][1][p] * 160.0f * 275.0f / 1.25f / 1000.0f, 1e-4);
        }
    }
}

TEST_F(RailTest, CornerPlateOnTheLeftGivesTheMiddleTheRightInsulation)
{
    m().CornerPlateOn = 1;
    m().CornerPlateLeft = 1;
    m().InsulationThicknessRight = 30.0f;  // (12 + 30 − 12) × 7 = 210 mm
    m().VerAnkTypUn[0] = 3;
    CheckAnchorRail(m());
    const double lambdaBar = 210.0 / (0.289 * 4.0) / (std::numbers::pi * std::sqrt(170000.0 / 275.0));
    const double phi = 0.5 * (1.0 + 0.49 * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
    EXPECT_NEAR(m().RailChi[0][1][0], 1.0 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar)), 1e-5);
    EXPECT_NEAR(m().RailChi[0][1][1], 0.298726f, 1e-5);
}

// Pins at the lower left and right, pin 6 cm from the outer face.
class PinTest : public CheckFixture
{
protected:
    void SetUp() override
    {
        CheckFixture::SetUp();
        m().VerAnkTypUn[1] = 2;
        m().VerAnkTypUn[2] = 2;
        m().DornZ[1] = m().DornZ[2] = m().DornZ[3] = 6.0f;
        m().PinRemainingThickness[0] = m().PinRemainingThickness[1] = m().PinRemainingThickness[2] = 6.0f;
    }
};

TEST_F(PinTest, SteelResistancesOfThe16And20mmPins)
{
    CheckAnchorPin(m());
    struct Case
    {
        int pinClass;
        float expectedMoment;      // M0Rk,s, kN mm
        float expectedResistance;  // VRd,s, kN
    };
    const Case cases[] = {{1, 337.784f, 8.04248f}, {2, 659.734f, 15.0796f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pinClass);
        EXPECT_NEAR(m().PinMomentResistance[c.pinClass], c.expectedMoment, 1e-2);
        EXPECT_NEAR(m().PinShearResistance[c.pinClass], c.expectedResistance, 1e-4);
    }
    EXPECT_NEAR(m().PinLeverFactor[1], 2.0f / 48.0f, 1e-7);
}

TEST_F(PinTest, SteelResistanceOfThe20mmPinAgreesWithAHandCheck)
{
    // One 20 mm pin, worked out by hand: W = π d³ / 32, M0Rk,s = 1.2 W fu, lever arm 20 + 20 + d/2,
    // VRk,s = 2 M0Rk,s / la, γMs = fu / fy with fu 700 and fy 400 N/mm².
    const double d = 20.0;
    const double w = std::numbers::pi * d * d * d / 32.0;  // mm³
    const double moment = 1.2 * w * 700.0 / 1000.0;         // kN mm
    const double shear = 2.0 * moment / (40.0 + d / 2.0) / (700.0 / 400.0);  // kN

    m().VerAnkBereichUn[1] = 2;
    CheckAnchorPin(m());
    EXPECT_NEAR(m().PinMomentResistance[2], moment, 1e-3);
    EXPECT_NEAR(m().PinShearResistance[2], shear, 1e-4);
    EXPECT_NEAR(m().PinLeverFactor[1], 2.0 / 50.0, 1e-7);
}

TEST_F(PinTest, ConcreteEdgeResistancesAt60mm)
{
    struct Case
    {
        const char* name;
        float vors;  // cm
        int panelChoice;
        float expectedBeta;
        float expectedResistance;  // V0Rk,c / γMc, kN
    };
    const Case cases[] = {
        {"16 mm, facing layer 12 cm", 12.0f, 0, 0.0767704f, 7.23368f},
        {"16 mm, facing layer 11.9 cm", 11.9f, 0, 0.0767704f, 6.02807f},
        {"20 mm chosen on the panel", 12.0f, 2, 0.0802742f, 7.52460f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().Vors = c.vors;
        m().VerAnkBereichUn[2] = c.panelChoice;
        m().PressureCaseForce[0][1] = 2.0f;
        CheckAnchorPin(m());
        EXPECT_EQ(m().FixingClassType2Un[1], c.panelChoice == 0 ? 1 : 2);
        EXPECT_NEAR(m().PinEdgeDistance[1], 60.0f, 1e-4);
        EXPECT_NEAR(m().PinEdgeAlpha[1], 0.109545f, 1e-6);
        EXPECT_NEAR(m().PinEdgeBeta[1], c.expectedBeta, 1e-6);
        EXPECT_NEAR(m().PinEdgeResistance[1], c.expectedResistance, 1e-4);
        EXPECT_NEAR(m().PinEdgeRatio[1], 2.0f / c.expectedResistance, 1e-5);
        EXPECT_NEAR(m().PinPairSpacingUn[1], 30.0f, 1e-6);
    }
}

TEST_F(PinTest, ChoosesThePinClassPerPosition)
{
    struct Case
    {
        const char* name;
        float pressure;  // kN, lower left
        float suction;   // kN, lower left
        int expectedClass;
        int expectedFailed;
        float expectedShearRatio;
        float expectedEdgeRatio;
    };
    const Case cases[] = {
        {"one 16 mm pin", 5.0f, 0.0f, 1, 0, 5.0f / 8.04248f, 5.0f / 7.23368f},
        {"suction governs", 1.0f, -5.0f, 1, 0, 5.0f / 8.04248f, 5.0f / 7.23368f},
        {"negative pressure passes; the idle suction case governs", -40.0f, 0.0f, 1, 0, 0.0f, 0.0f},
        {"steel needs 20 mm, edge needs two", 10.0f, 0.0f, 3, 0, 10.0f / 15.0796f / 2.0f, 10.0f / 7.52460f / 2.0f},
        {"edge alone needs two pins", 7.6f, 0.0f, 3, 0, 7.6f / 15.0796f / 2.0f, 7.6f / 7.52460f / 2.0f},
        {"two pins fail at the edge", 20.0f, 0.0f, 3, 1, 20.0f / 15.0796f / 2.0f, 20.0f / 7.52460f / 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().PressureCaseForce[0][1] = c.pressure;
        m().SuctionCaseForce[0][1] = c.suction;
        CheckAnchorPin(m());
        EXPECT_EQ(m().FixingClassType2Un[1], c.expectedClass);
        EXPECT_EQ(m().PinClassFailed[1], c.expectedFailed);
        EXPECT_EQ(m().FixingClassType2Un[2], 1);
        EXPECT_EQ(m().PinSizeIndex, c.expectedClass);
        EXPECT_NEAR(m().PinShearRatio[1], c.expectedShearRatio, 1e-4);
        EXPECT_NEAR(m().PinEdgeRatio[1], c.expectedEdgeRatio, 1e-4);
        if (c.expectedFailed == 1)
        {
            EXPECT_GT(m().PinEdgeRatio[1], 1.0f);
        }
    }
}

TEST_F(PinTest, BothCasesFailingAtTheEdgeMoveTheClassOneStepPerPass)
{
    // 7.4 kN in both cases: one 16 mm pin carries the steel but not the edge (1.02), one 20 mm pin
    // carries both (0.98), so two pins are not needed.
    m().PressureCaseForce[0][1] = 7.4f;
    m().SuctionCaseForce[0][1] = -7.4f;
    CheckAnchorPin(m());
    EXPECT_EQ(m().FixingClassType2Un[1], 2);
    EXPECT_EQ(m().PinClassFailed[1], 0);
    EXPECT_NEAR(m().PinEdgeRatio[1], 7.4f / 7.52460f, 1e-4);
}

TEST_F(PinTest, MiddlePinFailingInSteelStillLeavesTheEdgeCheckOfTheOthers)
{
    // Corner plate: the middle pin fails in steel, the left one carries the steel with 16 mm
    // (7.4 / 8.04) but not the concrete edge (7.4 / 7.23); the edge check of the left and right
    // pins runs all the same and gives the left one a 20 mm pin.
    m().CornerPlateOn = 1;
    m().VerAnkTypUn[0] = 2;
    m().PressureCaseForce[0][0] = 100.0f;
    m().PressureCaseForce[0][1] = 7.4f;
    CheckAnchorPin(m());
    EXPECT_EQ(m().PinClassFailed[0], 1);
    EXPECT_EQ(m().FixingClassType2Un[1], 2);
    EXPECT_EQ(m().PinClassFailed[1], 0);
    EXPECT_NEAR(m().PinEdgeRatio[1], 7.4f / 7.52460f, 1e-4);
    EXPECT_EQ(m().FixingClassType2Un[2], 1);
    EXPECT_EQ(m().PinSizeIndex, 2);
}

TEST_F(PinTest, SteelFailureTakesTwoPinsMarkedAsFailing)
{
    m().PressureCaseForce[0][2] = 40.0f;  // half of it is still above the 20 mm pin's 15.08 kN
    CheckAnchorPin(m());
    EXPECT_EQ(m().FixingClassType2Un[2], 3);
    EXPECT_EQ(m().PinClassFailed[2], 1);
    EXPECT_GT(m().PinShearRatio[2], 1.0f);
    EXPECT_EQ(m().PinSizeIndex, 3);
}

TEST_F(PinTest, MiddlePositionPlaysNoPartWithoutTheCornerPlate)
{
    m().VerAnkTypUn[0] = 2;
    m().PressureCaseForce[0][0] = 100.0f;
    m().FixingClassType2Un[0] = 1;
    CheckAnchorPin(m());
    EXPECT_EQ(m().FixingClassType2Un[0], 1);
    EXPECT_EQ(m().PinClassFailed[0], 0);
    EXPECT_EQ(m().PinShearRatio[0], 0.0f);
    EXPECT_EQ(m().PinSizeIndex, 1);

    m().CornerPlateOn = 1;
    CheckAnchorPin(m());
    EXPECT_EQ(m().FixingClassType2Un[0], 3);
    EXPECT_EQ(m().PinClassFailed[0], 1);
}

}  // namespace
