/*
 * Exercises CheckAnchorsByType on models that start from the reset defaults: the choice of the VX
 * type and its warning, the load point, the load combinations at each fixing position, and the
 * suction anchors and temperature forces that follow from them. A test writes forces and anchor
 * types into the model, runs the checks and reads the results back from the same model, while
 * messages and check boxes go through the fake forms. The last tests run the checks repeatedly on
 * one model and compare it byte by byte with a model run once, because results of an earlier run
 * must not leak into a later one.
 */
#include <cstring>
#include <string>
#include <vector>

#include "calc/checks/checks_fixture.h"

namespace {

// The tests compare the whole message list, so any change to the wording of the program's warning
// has to be made here too.
const std::string kGermanWarning = "Achtung! VX Laststufe ist überschritten.";
const std::string kEnglishWarning = "Attention! VX load level is exceeded.";

class LoadCasesTest : public CheckFixture
{
};

// The larger of the two vertical forces sets the type, and a higher choice on either side of the
// panel raises it.
TEST_F(LoadCasesTest, ChoosesVXTypeByGoverningForceAndPanelMinimum)
{
    struct Case
    {
        float forceLi;
        float forceRe;
        int typLi;
        int typRe;
        int expectedType;
        bool expectedWarning;
    };
    // The forces sit close to the limits: 11.72 kN still takes type 1 and 11.73 kN needs type 2;
    // 51.84 kN is carried by type 5 and 51.85 kN by none.
    const Case cases[] = {
        {11.72f, 0.0f, 0, 0, 1, false},
        {11.73f, 0.0f, 0, 0, 2, false},
        {0.0f, 15.11f, 0, 0, 2, false},   // the right anchor governs as well
        {21.51f, 3.0f, 0, 0, 3, false},
        {31.78f, 0.0f, 0, 0, 4, false},
        {51.84f, 0.0f, 0, 0, 5, false},
        {51.85f, 0.0f, 0, 0, 0, true},    // "Auto" keeps no type when every type is exceeded
        {51.85f, 0.0f, 4, 0, 4, true},    // the panel's choice stays
        {5.0f, 0.0f, 0, 3, 3, false},     // a chosen type above the computed one wins
        {20.0f, 0.0f, 1, 0, 3, false},    // one below it does not
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "F " << c.forceLi << " / " << c.forceRe << ", panel " << c.typLi << "/" << c.typRe);
        // Gives each case a new model. The fake forms are not renewed by it, which is why the
        // messages are set by hand in the next line.
        SetUp();
        // This entry must be gone afterwards even where no warning is due, which shows that the
        // run rebuilds the list instead of appending to it.
        forms.messages = {"left over from the last run"};
        m().VXForceVertLi = c.forceLi;
        m().VXForceVertRe = c.forceRe;
        m().VXTypLi = c.typLi;
        m().VXTypRe = c.typRe;
        CheckAnchorsByType(m());
        EXPECT_EQ(m().VXTypeUsed, c.expectedType);
        EXPECT_EQ(m().VXLoadLevelExceeded, c.expectedWarning ? 1 : 0);
        EXPECT_EQ(forms.messages, c.expectedWarning ? std::vector<std::string>{kGermanWarning} : std::vector<std::string>{});
    }
}

TEST_F(LoadCasesTest, WarnsInEnglishAndRunsTheGridChecksAfterTheWarning)
{
    m().Language = 1;
    m().VXForceVertLi = 60.0f;
    // The check adds its own message, so the order of the list shows that it runs after the
    // warning was written.
    SetAdditionalLoadGridCheck([this] { forms.AddMessage("grid row 2 incomplete"); });
    CheckAnchorsByType(m());
    // The lambda holds this test object, so it must be taken out before the object ends; otherwise
    // a later run could call into a destroyed fixture.
    SetAdditionalLoadGridCheck({});
    EXPECT_EQ(forms.messages, (std::vector<std::string>{kEnglishWarning, "grid row 2 incomplete"}));
}

TEST_F(LoadCasesTest, WithoutVXAnchorsNeitherChoosesATypeNorRebuildsTheMessagesNorKeepsAnOldWarning)
{
    m().VXForceVertLi = 60.0f;
    CheckAnchorsByType(m());
    // Fatal on purpose: if the first run had not raised the mark, finding it at 0 later would
    // prove nothing.
    ASSERT_EQ(m().VXLoadLevelExceeded, 1);

    m().VXPresentLi = 0;
    m().VXPresentRe = 0;
    // Without VX anchors the run must leave the list alone, so this entry stays until
    // CheckAdditionalLoads rebuilds the list below.
    forms.messages = {"kept"};
    CheckAnchorsByType(m());
    EXPECT_EQ(m().VXTypeUsed, 0);
    EXPECT_EQ(forms.messages, std::vector<std::string>{"kept"});
    // A later rebuild of the list (by the panel's grid edits) shows no warning of the earlier run.
    EXPECT_EQ(m().VXLoadLevelExceeded, 0);
    CheckAdditionalLoads(m());
    EXPECT_TRUE(forms.messages.empty());
}

TEST_F(LoadCasesTest, SumsVXForcesWithCornerSharesOnlyWhileTheCornerPlateIsOn)
{
    m().VXForceVertLi = 13.5f;
    m().VXAddForceVertLi = 2.0f;
    m().VXLateralForceVertLi = 4.0f;
    m().VXLateralForceVertCharLi = 3.0f;
    CheckAnchorsByType(m());
    // Characteristic value: 13.5 / 1.35 = 10. The total is 13.5 + 2.0 = 15.5, and the lateral
    // shares of 4.0 and 3.0 are still left out.
    EXPECT_NEAR(m().VXForceVertCharLi, 10.0f, 1e-4);
    EXPECT_NEAR(m().VXForceVertTotalLi, 15.5f, 1e-4);

    m().CornerPlateOn = 1;
    CheckAnchorsByType(m());
    // With the plate on, the shares join in: 10 + 3 = 13 and 15.5 + 4 = 19.5.
    EXPECT_NEAR(m().VXForceVertCharLi, 13.0f, 1e-4);
    EXPECT_NEAR(m().VXForceVertTotalLi, 19.5f, 1e-4);
    // The type follows the total of 19.5 kN. The 13.5 kN alone would take type 2, which the first
    // test finds at both 11.73 and 15.11 kN.
    EXPECT_EQ(m().VXTypeUsed, 3);
}

TEST_F(LoadCasesTest, LoadPointOffsetAt25DegreesByType)
{
    struct Case
    {
        int type;
        float expectedOffset;  // cm: 7.67 + 0.1 + D / tan 25°
    };
    // Worked back from the formula, D is (10.7723 - 7.77) × tan 25° = 1.4 cm for type 1 and 1.8 cm
    // for type 4.
    const Case cases[] = {{1, 10.7723f}, {4, 11.6301f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // No forces act here, so the panel's choice alone decides the type. It is made at the left
        // only, yet both sides get the offset of that type.
        m().VXTypLi = c.type;
        CheckAnchorsByType(m());
        EXPECT_EQ(m().VXTypeUsed, c.type);
        EXPECT_NEAR(m().VXLoadPointOffsetLi, c.expectedOffset, 1e-3);
        EXPECT_NEAR(m().VXLoadPointOffsetRe, c.expectedOffset, 1e-3);
    }
}

TEST_F(LoadCasesTest, BracketAtZeroDegreesKeepsAFiniteLoadPoint)
{
    // A reach of 0 at the left anchor lays its bracket flat; the right one stays at 25°.
    m().VXTypLi = 1;
    // D / tan 0° would be a division by zero. The expected 7.77 cm is the fixed part 7.67 + 0.1
    // with the bracket term left out.
    m().MountingAngleLi = 0.0;
    CheckAnchorsByType(m());
    EXPECT_NEAR(m().VXLoadPointOffsetLi, 7.77f, 1e-5);
    EXPECT_NEAR(m().VXLoadPointOffsetRe, 10.7723f, 1e-3);
}

TEST_F(LoadCasesTest, ExceededLoadLevelKeepsTheLoadPointOfTheLargestType)
{
    m().VXForceVertLi = 60.0f;
    CheckAnchorsByType(m());
    ASSERT_EQ(m().VXTypeUsed, 0);
    // Although no type is kept, the offset is still taken with D = 2.1 cm: 7.77 + 2.1 / 0.4663 =
    // 12.27 cm.
    EXPECT_NEAR(m().VXLoadPointOffsetLi, 7.77f + 2.1f / std::tan(25.0 * m().Pi / 180.0), 1e-3);
}

TEST_F(LoadCasesTest, FrictionRelievesTheLowerCombinationsNeverPastZero)
{
    struct Case
    {
        const char* name;
        float suction;   // wind suction action, kN
        float pressure;  // wind pressure action, kN
        float friction;  // kN
        float expectedS;
        float expectedP;
        float expectedZ;  // 1.2 × suction / 1.5 before friction
    };
    // Friction pulls a force towards zero and stops there. In the first row S is -1.0 + 0.4 =
    // -0.6, and Z is 1.2 × -1.0 / 1.5 + 0.4 = -0.4. A positive suction case is not touched, in S
    // or in Z.
    const Case cases[] = {
        {"tension larger than friction", -1.0f, 0.0f, 0.4f, -0.6f, 0.0f, -0.4f},
        {"tension smaller than friction", -1.0f, 0.0f, 1.5f, 0.0f, 0.0f, 0.0f},
        {"positive suction case stays", 1.0f, 0.0f, 5.0f, 1.0f, 0.0f, 0.8f},
        {"compression lowered", 0.0f, 2.0f, 0.5f, 0.0f, 1.5f, 0.0f},
        {"compression smaller than friction", 0.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f},
        {"negative pressure case raised", 0.0f, -1.0f, 0.4f, 0.0f, -0.6f, 0.0f},
        {"negative friction counts as none", -1.0f, 2.0f, -0.5f, -1.0f, 2.0f, -0.8f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Position 1 is the left and 2 the right lower fixing. Both are tried because each must
        // take the friction of its own side.
        for (int p : {1, 2})
        {
            SetUp();
            Action(0, 0, p) = c.suction;
            Action(1, 0, p) = c.pressure;
            (p == 1 ? m().ReibKraftLi : m().ReibKraftRe) = c.friction;
            (p == 1 ? m().ReibKraftRe : m().ReibKraftLi) = 100.0f;  // the other side's friction plays no part
            CheckAnchorsByType(m());
            EXPECT_NEAR(m().SuctionCaseForce[0][p], c.expectedS, 1e-5);
            EXPECT_NEAR(m().PressureCaseForce[0][p], c.expectedP, 1e-5);
            EXPECT_NEAR(m().SuctionAnchorCaseForce[0][p], c.expectedZ, 1e-5);
        }
    }
}

TEST_F(LoadCasesTest, UpperAndMiddlePositionsTakeNoFriction)
{
    // The plate is switched on so that the middle position takes part at all. If the friction of 1
    // kN were applied to these places, the pressure case would drop from 2.0 to 1.0.
    m().CornerPlateOn = 1;
    m().ReibKraftLi = m().ReibKraftRe = 1.0f;
    Action(1, 1, 1) = 2.0f;
    Action(1, 0, 0) = 2.0f;
    CheckAnchorsByType(m());
    EXPECT_NEAR(m().PressureCaseForce[1][1], 2.0f, 1e-6);
    EXPECT_NEAR(m().PressureCaseForce[0][0], 2.0f, 1e-6);
}

TEST_F(LoadCasesTest, CombinesActionsWithTheirSignedParts)
{
    // S = G/γG + Ws + min(Zh,0) + min(Zv,0); P = G + Wd + max(Zh,0) + max(Zv,0);
    // Z = G/γG + 1.2 (Ws/γQ + min(Zh,k,0) + min(Zv,k,0))
    Action(2, 1) = 2.7f;
    // Only the unfavourable sign of an additional load counts: the -0.5 enters S but not P, the
    // 0.25 enters P but not S, and the 0.4 is left out of Z. The results are S = -1.5, P = 4.45
    // and, with -3.0 / 1.5 = -2.0, Z = 2.0 - 2.64 = -0.64.
    Action(0, 1) = -3.0f;
    Action(1, 1) = 1.5f;
    Action(3, 1) = -0.5f;
    Action(6, 1) = 0.25f;
    Action(4, 1) = -0.2f;
    Action(5, 1) = 0.4f;
    CheckAnchorsByType(m());
    EXPECT_NEAR(m().SuctionCaseForce[1][1], 2.0f - 3.0f - 0.5f, 1e-5);
    EXPECT_NEAR(m().PressureCaseForce[1][1], 2.7f + 1.5f + 0.25f, 1e-5);
    EXPECT_NEAR(m().SuctionAnchorCaseForce[1][1], 2.0f + 1.2f * (-2.0f - 0.2f), 1e-5);
}

TEST_F(LoadCasesTest, SuctionAnchorClassesByTheSuctionAnchorCase)
{
    struct Case
    {
        float z;
        int expectedFlag;
        int expectedClass;
    };
    // A limit belongs to the lower class: -2.0 is still class 1 and -3.5 still class 2. At exactly
    // 0 no suction anchor is needed.
    const Case cases[] = {{0.0f, 0, 0}, {-0.1f, 1, 1}, {-2.0f, 1, 1}, {-2.01f, 1, 2}, {-3.5f, 1, 2}, {-3.51f, 1, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.z);
        SetUp();
        m().GammaG = 1.0f;  // Z is then the dead-load action itself
        Action(2, 1, 2) = c.z;
        CheckAnchorsByType(m());
        EXPECT_EQ(m().NegativeForceOb[2], c.expectedFlag);
        EXPECT_EQ(m().SuctionAnchorClassOb[2], c.expectedClass);
        // The load acts at the upper level only, so the lower mark of the same position must stay
        // clear.
        EXPECT_EQ(m().NegativeForceUn[2], 0);
    }
}

TEST_F(LoadCasesTest, MiddleSuctionAnchorsOnlyWithTheCornerPlate)
{
    Action(0, 0, 0) = -5.0f;
    CheckAnchorsByType(m());
    EXPECT_EQ(m().NegativeForceUn[0], 0);
    // Compared exactly, since the unused middle position should hold a plain zero and not a small
    // computed force.
    EXPECT_EQ(m().SuctionAnchorCaseForce[0][0], 0.0f);

    m().CornerPlateOn = 1;
    CheckAnchorsByType(m());
    EXPECT_EQ(m().NegativeForceUn[0], 1);
    // Z is 1.2 × -5.0 / 1.5 = -4.0, which lies beyond -3.5 and so gives class 3.
    EXPECT_EQ(m().SuctionAnchorClassUn[0], 3);
}

TEST_F(LoadCasesTest, TakesTemperatureForcesForOneOrAllFourRestrainedCorners)
{
    struct Case
    {
        const char* name;
        int lowerTypeLi, lowerTypeRe, upperTypeLi, upperTypeRe;
        bool suctionEverywhere;
        bool vxPresent;
        bool expectedTaken;
    };
    // The number of restrained corners decides: one or four take the temperature forces, two or
    // three do not. Lower types 2 and 3 and upper type 2 count as restrained, as does a corner
    // with a suction anchor. Without VX anchors the forces are taken even though no corner is
    // restrained.
    const Case cases[] = {
        {"none restrained", 1, 1, 1, 1, false, true, false},
        {"one pinned corner", 2, 1, 1, 1, false, true, true},
        {"two restrained corners", 2, 3, 1, 1, false, true, false},
        {"three restrained corners", 2, 3, 2, 1, false, true, false},
        {"four restrained corners", 2, 3, 2, 2, false, true, true},
        {"suction anchors at all four corners", 1, 1, 1, 1, true, true, true},
        {"no VX anchor", 1, 1, 1, 1, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        m().VerAnkTypUn[1] = c.lowerTypeLi;
        m().VerAnkTypUn[2] = c.lowerTypeRe;
        m().VerAnkTypOb[1] = c.upperTypeLi;
        m().VerAnkTypOb[2] = c.upperTypeRe;
        m().VXPresentLi = m().VXPresentRe = c.vxPresent ? 1 : 0;
        for (int l = 0; l < 2; ++l)
            for (int p = 1; p <= 2; ++p)
            {
                Action(7, l, p) = 0.5f * (l + 1) * p;
                // A suction of -1.0 makes Z = -0.8, which is enough to call for a suction anchor
                // at that corner.
                Action(0, l, p) = c.suctionEverywhere ? -1.0f : 0.0f;
            }
        Action(8, 1, 2) = 9.0f;  // an old value must not survive
        // Action 7 holds the temperature forces on offer and action 8 those that count. The run
        // must write action 8 in either case, as a copy or as zero.
        CheckAnchorsByType(m());
        for (int l = 0; l < 2; ++l)
            for (int p = 1; p <= 2; ++p)
                EXPECT_EQ(Action(8, l, p), c.expectedTaken ? Action(7, l, p) : 0.0f) << "level " << l << " position " << p;
    }
}

TEST_F(LoadCasesTest, ManualActionsReplaceTheComputedOnesWhileTheirBoxIsChecked)
{
    // The manual tables have no common distance from the actions they replace: 9 feeds 0, while 13
    // feeds 6.
    Action(9, 0, 1) = -4.0f;  // manual table of the wind suction
    Action(13, 1, 2) = 3.0f;  // manual table of the vertical additional loads (design)
    Action(0, 0, 1) = -1.0f;

    CheckAnchorsByType(m());
    EXPECT_NEAR(m().SuctionCaseForce[0][1], -1.0f, 1e-6);

    forms.checked[FakeFormAccess::Key("Form02_Anker", "ChB_manuelle_Angabe")] = true;
    CheckAnchorsByType(m());
    // The manual value is written over the computed action itself, so the earlier -1.0 is no
    // longer in the model after this run.
    EXPECT_EQ(Action(0, 0, 1), -4.0f);
    EXPECT_EQ(Action(6, 1, 2), 3.0f);
    EXPECT_NEAR(m().SuctionCaseForce[0][1], -4.0f, 1e-6);
    EXPECT_NEAR(m().PressureCaseForce[1][2], 3.0f, 1e-6);
}

// Byte-wise comparison of every result the checks write.
void ExpectSameCheckResults(const DesignModel& a, const DesignModel& b)
{
// Takes the whole array of a field at once, so a failure names the field but not the element. It
// needs the two models to be called a and b.
#define RDTQ_EXPECT_SAME(field) EXPECT_EQ(std::memcmp(&a.field, &b.field, sizeof a.field), 0) << #field
    RDTQ_EXPECT_SAME(VXTypeUsed);
    RDTQ_EXPECT_SAME(VXLoadPointOffsetLi);
    RDTQ_EXPECT_SAME(VXUpperPartLevelRe);
    RDTQ_EXPECT_SAME(AnchorDesignForce);
    RDTQ_EXPECT_SAME(SuctionCaseForce);
    RDTQ_EXPECT_SAME(PressureCaseForce);
    RDTQ_EXPECT_SAME(SuctionAnchorCaseForce);
    RDTQ_EXPECT_SAME(NegativeForceUn);
    RDTQ_EXPECT_SAME(NegativeForceOb);
    RDTQ_EXPECT_SAME(SuctionAnchorClassUn);
    RDTQ_EXPECT_SAME(SuctionAnchorClassOb);
    RDTQ_EXPECT_SAME(SupportChi);
    RDTQ_EXPECT_SAME(SupportBucklingResistance);
    RDTQ_EXPECT_SAME(SupportBucklingRatio);
    RDTQ_EXPECT_SAME(SupportBearingRatio);
    RDTQ_EXPECT_SAME(FixingClassType1Un);
    RDTQ_EXPECT_SAME(FixingClassType1Ob);
    RDTQ_EXPECT_SAME(SupportClassFailedUn);
    RDTQ_EXPECT_SAME(BoltSizeIndex);
    RDTQ_EXPECT_SAME(SupportEdgeDistance);
    RDTQ_EXPECT_SAME(SupportVariantResistance);
    RDTQ_EXPECT_SAME(SupportVariantRatio);
    RDTQ_EXPECT_SAME(SupportConeResistance);
    RDTQ_EXPECT_SAME(SupportConeRatio);
    RDTQ_EXPECT_SAME(SupportAcN);
    RDTQ_EXPECT_SAME(SupportPsiSN);
    RDTQ_EXPECT_SAME(SupportVariantCheckUsed);
    RDTQ_EXPECT_SAME(SupportConeCheckUsed);
    RDTQ_EXPECT_SAME(ChosenSupportVariant);
    RDTQ_EXPECT_SAME(RailChi);
    RDTQ_EXPECT_SAME(RailRatio);
    RDTQ_EXPECT_SAME(RailResistance);
    RDTQ_EXPECT_SAME(FixingClassType2Ob);
    RDTQ_EXPECT_SAME(FixingClassType3Un);
    RDTQ_EXPECT_SAME(FixingClassType2Un);
    RDTQ_EXPECT_SAME(PinClassFailed);
    RDTQ_EXPECT_SAME(PinShearRatio);
    RDTQ_EXPECT_SAME(PinShearResistance);
    RDTQ_EXPECT_SAME(PinEdgeRatio);
    RDTQ_EXPECT_SAME(PinEdgeResistance);
    RDTQ_EXPECT_SAME(PinPairSpacingUn);
#undef RDTQ_EXPECT_SAME
}

// A panel with supports at the top, a pin and a rail at the bottom, wind and dead load.
void SetMixedAnchorage(DesignModel& m)
{
    m.VerAnkTypUn[1] = 2;
    m.VerAnkTypUn[2] = 3;
    m.VerAnkTypOb[1] = 1;
    m.VerAnkTypOb[2] = 1;
    m.PinRemainingThickness[1] = m.PinRemainingThickness[2] = 6.0f;
    m.RestraintLength[1][1] = m.RestraintLength[1][2] = 20.0f;
    m.SleeveAbsX[3] = 65.0f;
    m.SleeveAbsY[3] = 285.0f;
    m.VXForceVertLi = 14.0f;
    for (int l = 0; l < 2; ++l)
        for (int p = 1; p <= 2; ++p)
        {
            // These loads give S = 1 / 1.35 - 3 = -2.26, P = 1 + 6 = 7 and Z = 0.74 - 2.4 = -1.66
            // kN before friction. The middle position is left as it was.
            m.AnchorDesignForce[0][l][p] = -3.0f;
            m.AnchorDesignForce[1][l][p] = 6.0f;
            m.AnchorDesignForce[2][l][p] = 1.0f;
            m.AnchorDesignForce[7][l][p] = 0.7f;
        }
}

TEST_F(LoadCasesTest, SecondRunGivesTheResultsOfASingleRun)
{
    SetMixedAnchorage(m());
    // Copied before any run, so both models start from the same input. A check that added to its
    // own input would show up as a difference after the second run.
    DesignModel once = m();
    CheckAnchorsByType(once);
    CheckAnchorsByType(m());
    CheckAnchorsByType(m());
    ExpectSameCheckResults(m(), once);
}

TEST_F(LoadCasesTest, RunAfterOtherAnchoragesLeavesNothingOfThemBehind)
{
    // First run: large forces at pins and rails everywhere, so that every pin and rail result and
    // the failing marks are written.
    SetMixedAnchorage(m());
    // The copy has to be taken before the changes below, as it stands for a panel that never had
    // the other anchorage.
    DesignModel fresh = m();
    m().VerAnkTypUn[0] = 2;
    m().CornerPlateOn = 1;
    m().VerAnkTypOb[1] = 2;
    for (int p = 0; p < 3; ++p)
        Action(1, 0, p) = Action(1, 1, p) = 80.0f;
    CheckAnchorsByType(m());
    // Makes sure that the first run really left a failing mark behind; without one the comparison
    // at the end could pass for no reason.
    ASSERT_EQ(m().PinClassFailed[1], 1);

    // Second run on the mixed panel: the same as a fresh single run.
    SetMixedAnchorage(m());
    // SetMixedAnchorage sets neither this type nor the corner plate. Any further input changed for
    // the first run must be put back here too, or the models would differ by their input.
    m().VerAnkTypUn[0] = 1;
    m().CornerPlateOn = 0;
    m().VerAnkTypOb[1] = 1;
    // The middle position goes back to zero by hand, because SetMixedAnchorage writes only
    // positions 1 and 2.
    for (int p = 0; p < 3; ++p)
        Action(1, 0, p) = Action(1, 1, p) = p == 0 ? 0.0f : 6.0f;
    CheckAnchorsByType(m());
    CheckAnchorsByType(fresh);
    ExpectSameCheckResults(m(), fresh);
}

}  // namespace
