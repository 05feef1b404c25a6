/*
 * Checks what ResetDesignModelDefaults leaves in a DesignModel, both on a fresh model and on one
 * that already held values. Expected numbers come from a table of field defaults and, for the
 * concrete and anchor tables, from formulas that recompute them independently. The last two tests
 * replace entries of the shared ModelHooks() with recording lambdas to see which values are
 * already set when the reset calls out. They save the hooks beforehand and restore them after the
 * reset, since the lambdas refer to local variables of the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"

namespace {

// The model is large; keep it off the stack.
std::unique_ptr<DesignModel> ResetModel()
{
    // Returned by pointer, so each test owns a separate model and changes made in one cannot reach
    // another.
    auto m = std::make_unique<DesignModel>();
    InitDrawingColours(*m);
    ResetDesignModelDefaults(*m);
    return m;
}

// One row of the defaults table. The reader is a plain function pointer, which works because the
// lambdas made by F capture nothing, and its float result lets fields of different arithmetic
// types share one table.
struct FloatCase
{
    const char* name;
    float (*read)(const DesignModel&);
    double expected;
};

// The field expression serves twice: as text for the failure message and as code in the reader. It
// must not contain a comma outside parentheses, since the preprocessor would split it there;
// square brackets do not protect it. The value has to be a constant, because braces reject an
// integer variable as a narrowing conversion to double.
#define F(expr, value) {#expr, [](const DesignModel& m) { return static_cast<float>(m.expr); }, value}

TEST(DesignModelReset, SetsTheDefaultsOtherSubsystemsRead)
{
    // Arrays are sampled at chosen indices, not checked in full. Some rows pin a boundary:
    // AddLoadHor[4][1] and AddLoadHor[4][20] are 1.5 while AddLoadHor[3][1] stays 0, so filling
    // the wrong row shows up.
    const FloatCase cases[] = {
        // geometry
        F(Holi, 300), F(Hoeh, 300), F(Lges, 500), F(LengthBetweenOverhangs, 500), F(Firs, 30),
        F(Fiab, 250), F(GableInTS, 0), F(Ubom, 30), F(Fiabv, 250), F(GableInVS, 0), F(Bges, 17.5),
        F(Damm, 20), F(Vors, 12), F(Ubli, 0), F(Ubre, 0), F(Ubur, 0), F(Ubor, 0), F(UbolTS, 0),
        F(UborTS, 0), F(Umbl, 49.5), F(Umbr, 49.5), F(Vorl, 12), F(Vorr, 12), F(Vovb, 12),
        F(Vovo, 20), F(Fell, 0), F(Felb, 8), F(Vuvb, 12), F(Vuvo, 8), F(DammEck, 20),
        F(InsulationThicknessLeft, 20), F(InsulationThicknessRight, 20), F(DetailBottom, 0),
        // settings
        F(NumberPrecision, 5), F(NumberDigits, 2), F(LengthUnit, 2), F(UnitFactor, 1.0),
        F(CalculationDone, 0), F(BerArt, 0), F(FE_StepFak, 1.0), F(FE_AsBew, 1.88), F(FE_DelT, 5.0),
        F(PartCount, 1), F(PanelEditorInitialised, 0), F(PolygonOutlineMode, 0),
        F(QuickInfoEnabled, 1), F(ShowItemDimensions, 1), F(Transparency3D, 1.0),
        F(FrontViewSide, 1), F(StepWidth, 10), F(OutlineEditorReload, 1),
        F(EditWidthPosition, 46), F(EditWidthSize, 46), F(EditHeight, 17), F(DimLineOverhang, 5),
        F(DimMarkSize, 2), F(DrawScaleX, 1.0), F(DetailDrawScale[4], 1.0),
        // anchors
        F(AnchorSystemChoice, 0), F(VXPresentLi, 1), F(VXPresentRe, 1), F(VXTypeUsed, 4),
        F(VXLiX, 85), F(VXReX, 85), F(ObTeilTyp1, 1), F(VXLayerThicknessLi, 12),
        F(VXLayerThicknessRe, 12), F(StandardMountingAngle, 25.0), F(MinHxBrDifference, 10),
        F(HulsObLiX, 65), F(HulsUnReX, 65), F(HulsObReY, 15), F(HulsUnLiY, 15), F(HulsMiOY, 15),
        F(HulsMiUY, 15), F(SleeveMinEdgeDistance, 8), F(SleeveMinZ, 4),
        F(SleeveLayerThickness[1], 12), F(SleeveLayerThickness[6], 12), F(DornZ[1], 6),
        F(DornZ[3], 6), F(VerAnkTypUn[0], 1), F(VerAnkTypOb[2], 1), F(LowerBoltRow[1], 1),
        F(UpperType2Row[2], 1), F(LowerPinSecondRow[1], 0), F(BoltSizeIndex, 2),
        F(PinSizeIndex, 1), F(ChosenSupportVariant[1], 1), F(ChosenSupportVariant[2], 1),
        F(CornerPlateOn, 0), F(CornerPlateLeft, 1), F(CornerBoltDistance, 10),
        F(EckBoltObX, 10), F(EckBoltUnX, 10), F(EckAbst, 200), F(TQLiX, 100), F(TQReX, 100),
        F(TQDetailType, 3), F(ReibKoef, 0), F(AuflagerTyp, 1),
        // loads and materials
        F(GammaG, 1.35), F(GammaQ, 1.5), F(Betonwichte, 25), F(BInd, 5), F(Bede, 3.5),
        F(IBew, 1), F(WZon, 2), F(GelKat, 1), F(BWLageH, 1000), F(GebHo, 7),
        F(PeakVelocityPressure, 1.2), F(SeiVer_hd, 2), F(BereichD, 1), F(BereichS, 1),
        F(AddLoadHor[4][1], 1.5), F(AddLoadHor[4][20], 1.5), F(AddLoadVert[4][20], 1.5),
        F(AddLoadHor[3][1], 0), F(PinLoad[5][20], 0),
        // item slot 0: proposals of the round and polygonal item dialogs
        F(ARD[0], 100), F(ARA[0], 0), F(ARE[0], 360), F(APX[0], 100), F(APY[0], 100),
        // item slots 1..10
        F(AXShow[1], 1), F(AShowDims[10], 1), F(ARXShow[1], 1), F(APXShow[10], 1),
        F(VerXShow[5], 1), F(ADicke[1], 12), F(ARDicke[10], 12), F(APDicke[5], 12),
        F(VerDicke[1], 10), F(VerLage[10], 12), F(RectOpeningInFacing[3], 1),
        F(RoundOpeningInLoadBearing[11], 1), F(RectOpeningShowValues, 1),
        F(ReinforcementShowValues, 1),
        // constant tables
        F(ConcreteStrengthFck[1], 12), F(ConcreteStrengthFck[5], 30), F(ConcreteStrengthFck[14], 90),
        F(ConcreteCubeStrength[5], 37), F(ConcreteCubeStrength[14], 105),
        F(ConcreteModulusEcm[1], 27000), F(ConcreteModulusEcm[5], 33000),
        F(ConcreteModulusEcm[14], 44000), F(ThreadStressArea[11], 84.3), F(ThreadStressArea[13], 157),
        F(ThreadStressArea[15], 245), F(ThreadWrenchSize[11], 18), F(ThreadWrenchSize[13], 24),
        F(ThreadWrenchSize[15], 30), F(ThreadCoreDiameter[28], 56.64), F(ModulusE, 170000),
        F(SteelModulusEs, 210000), F(StrengthF1, 400), F(StrengthF2, 275), F(StrengthFu, 700),
        F(SafetyFactorM, 1.25), F(SafetyFactorC, 1.5), F(ResistanceSafetyFactor, 1.1),
        F(FE_Nu, 0.2), F(Pi, 3.14159265), F(BoltDiameter[2], 1.6), F(PinDiameter[3], 2.0),
        F(AnchorageType2Length[3], 18), F(Type1ValueA[3][1], 9), F(Type1ValueB[2][3], 16.0),
        F(StrapWidth, 40), F(StrapThickness[4], 8),
        F(VXBracketConstA[7], 7.67), F(VXBracketConstB[1], 0.1), F(VXBracketConstD[3], 1.68),
        F(VXMinEdgeDistance[1], 11), F(VXMinEdgeDistance[5], 19), F(VXCharResistance[5], 85.8),
        F(StirrupDiameter[2], 6), F(StirrupLength[5], 50), F(VXDrawDimB[3], 18.2),
        F(AnchorSymbolDims[2], 14), F(TypeEPartLength, 75), F(DetailDrawingAngle, 28),
        F(UpperPartParams0[0], 1.25), F(UpperPartParams0[4], 4.0), F(UpperPartParams0[5], 0),
        F(UpperPartParams1[4], 1.99), F(UpperPartParams2[1], 3.75), F(UpperPartParams5[5], 1.6),
        F(TQDimA[3], 5.1), F(TQDimE[6], 60), F(BasicVelocityPressure[2], 0.39),
        F(CpeSuction1[1][1], -1.7), F(CpeSuction10[3][4], -0.3), F(CpePressure10[3][1], 0.7),
        F(LoadSymbolSize, 15), F(LoadSymbolDims[3], 5), F(RailLengthAddition2, 8),
        F(DrawingMargins[0], 60), F(DrawingMargins[7], 20), F(DrawingMargins[11], 50),
        F(OutlineDrawingMargins[0], 120), F(OutlineDrawingMargins[3], 90),
    };
    const auto m = ResetModel();
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The tolerance grows with the value because the readers return float: about 0.21 for
        // 210000, but 0.000001 for an expected 0. The added 1 keeps it above zero for fields that
        // must be 0.
        EXPECT_NEAR(c.read(*m), c.expected, 1e-6 * (1.0 + std::abs(c.expected)));
    }
    EXPECT_EQ(m->EditorPositionName, "W1");
    // These colours are compared with other fields of the same model, so a change of the palette
    // alone does not break the test.
    EXPECT_EQ(m->OpeningColour[0], m->ItemNormalColour);
    EXPECT_EQ(m->ReinforcementColour[11], m->OpeningPenColor);
}
#undef F

// The concrete tables read by class index: fck and fck,cube are the two numbers of the class
// name, and the mean modulus follows Ecm = 22 ((fck + 8) / 10)^0.3 GPa, rounded to whole GPa.
TEST(DesignModelReset, ConcreteTablesFollowTheClassNames)
{
    // The order of this list is the index into the model's tables, starting at 1. A class inserted
    // in the middle shifts all the later ones, so the tables must change with it.
    const struct
    {
        const char* name;
        float fck;
        float cube;
    } classes[] = {{"C12/15", 12, 15},  {"C16/20", 16, 20},  {"C20/25", 20, 25},  {"C25/30", 25, 30},
                   {"C30/37", 30, 37},  {"C35/45", 35, 45},  {"C40/50", 40, 50},  {"C45/55", 45, 55},
                   {"C50/60", 50, 60},  {"C55/67", 55, 67},  {"C60/75", 60, 75},  {"C70/85", 70, 85},
                   {"C80/95", 80, 95},  {"C90/105", 90, 105}};
    const auto m = ResetModel();
    int index = 1;
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m->ConcreteStrengthFck[index], c.fck);
        EXPECT_EQ(m->ConcreteCubeStrength[index], c.cube);
        // For C30/37, at index 5, this gives 3.8^0.3 = 1.493, times 22 = 32.84, rounded to 33. The
        // table holds the modulus in MPa, hence 33000. Such whole numbers are exact in float, so
        // the comparison needs no tolerance.
        const double ecmGpa = std::round(22.0 * std::pow((c.fck + 8.0) / 10.0, 0.3));
        EXPECT_EQ(m->ConcreteModulusEcm[index], ecmGpa * 1000.0);
        ++index;
    }
}

// The anchor checks choose the type by the design resistance at the standard angle:
// characteristic resistance x cos(25 degrees) / the concrete safety factor.
TEST(DesignModelReset, AnchorTypeResistancesGiveTheTypeLimits)
{
    // The leading 0 is a filler that lets the anchor type, 1 to 5, index the limits directly.
    const double limits_kN[] = {0, 11.72, 15.11, 21.51, 31.78, 51.84};
    const auto m = ResetModel();
    for (int type = 1; type <= 5; ++type) {
        SCOPED_TRACE(type);
        // Type 5 gives 85.8 x 0.9063 / 1.5 = 51.84. All the factors are read from the model, so a
        // wrong angle, pi or safety factor fails here just as a wrong resistance does. The
        // tolerance of 0.005 is half a unit in the last digit of the limits.
        const double design = m->VXCharResistance[type] *
                              std::cos(m->StandardMountingAngle * m->Pi / 180.0) / m->SafetyFactorC;
        EXPECT_NEAR(design, limits_kN[type], 0.005);
    }
}

// A reset on a model that held a position: counts, items and derived values start again, the
// angles of the round slots and the polygon points stay, results not listed keep their values.
TEST(DesignModelReset, ClearsThePositionButKeepsWhatThePreviousPositionLeft)
{
    // ResetModel() is not used here because the old values have to be in place before the reset
    // runs. They differ from what the reset should leave, or from zero where they must survive, so
    // both clearing and keeping can be told apart.
    auto m = std::make_unique<DesignModel>();
    m->RectOpeningCount = 3;
    m->AX[2] = 40.0f;
    m->ARA[3] = 45.0f;
    m->ARE[3] = 90.0f;
    m->PolygonPointCount[2] = 5;
    m->PolygonPointX[2][4] = 7.0f;
    m->PanelEditorInitialised = 1;
    m->CalculationDone = 1;
    // The high indices here and below catch a clearing loop that ends too early.
    m->RectOpeningDrawRecords[5][11][6] = 3.0f;
    m->EdgePieceCount = 4;
    m->TSDrawnOutlineX[62] = 2.0f;
    m->VSDrawnOutlineCount = 9;
    m->VSDrawnOutlineY[62] = 2.0f;
    m->OutlineSlopes[7] = 0.5f;
    m->CornerColumnVolume = 99.0f;
    // Differs from the default of 12, so a slot thickness filled from Vors before Vors itself is
    // reset would come out as 20 in the ADicke check below.
    m->Vors = 20.0f;
    m->Umbl = 1.0f;
    m->ElementArea = 12.5f;  // a result the reset does not list
    m->FEPossible = 1;

    ResetDesignModelDefaults(*m);

    EXPECT_EQ(m->RectOpeningCount, 0);
    EXPECT_EQ(m->AX[2], 0.0f);
    // Only the higher slots keep their angles; slot 0 receives 0 and 360 from the reset, as the
    // table of defaults checks.
    EXPECT_EQ(m->ARA[3], 45.0f);
    EXPECT_EQ(m->ARE[3], 90.0f);
    // Unlike RectOpeningCount, this count is kept, together with the point coordinates it belongs
    // to.
    EXPECT_EQ(m->PolygonPointCount[2], 5);
    EXPECT_EQ(m->PolygonPointX[2][4], 7.0f);
    EXPECT_EQ(m->PanelEditorInitialised, 0);
    EXPECT_EQ(m->CalculationDone, 0);
    EXPECT_EQ(m->RectOpeningDrawRecords[5][11][6], 0.0f);
    EXPECT_EQ(m->EdgePieceCount, 0);
    EXPECT_EQ(m->TSDrawnOutlineX[62], 0.0f);
    EXPECT_EQ(m->VSDrawnOutlineCount, 0);
    EXPECT_EQ(m->VSDrawnOutlineY[62], 0.0f);
    EXPECT_EQ(m->OutlineSlopes[7], 0.0f);
    EXPECT_EQ(m->CornerColumnVolume, 0.0f);
    EXPECT_EQ(m->Umbl, 49.5f);
    EXPECT_EQ(m->ADicke[1], 12.0f);
    EXPECT_EQ(m->ElementArea, 12.5f);
    EXPECT_EQ(m->FEPossible, 1);
}

// The bracket geometry turns its angles into radians with the model's pi: on a model fresh from
// its constructor (pi still 0) it must already see pi, else br and hx come out as NaN.
TEST(DesignModelReset, BracketGeometrySeesPiOnAFreshModel)
{
    DesignModelHooks saved = ModelHooks();
    std::vector<double> piSeen;
    // Records pi at the moment of the call instead of computing anything. Looking at the model
    // only after the reset could not tell whether pi was set before the geometry ran or after it.
    ModelHooks().ComputeBracketGeometry = [&](DesignModel& m, int, int) { piSeen.push_back(m.Pi); };
    auto m = std::make_unique<DesignModel>();
    ASSERT_EQ(m->Pi, 0.0);
    ResetDesignModelDefaults(*m);
    ModelHooks() = saved;

    // One call for each side. The size is asserted first because the lines below index both
    // entries.
    ASSERT_EQ(piSeen.size(), 2u);
    // Compared as double, which is stricter than the table of defaults, where pi passes through
    // float.
    EXPECT_DOUBLE_EQ(piSeen[0], 4.0 * std::atan(1.0));
    EXPECT_DOUBLE_EQ(piSeen[1], 4.0 * std::atan(1.0));
    EXPECT_DOUBLE_EQ(m->Pi, 4.0 * std::atan(1.0));
}

// The routines of other layers run in their order, and each sees what the steps before it set.
TEST(DesignModelReset, CallsTheHooksInOrderWithTheValuesTheyRead)
{
    // Each hook appends its name and the values it finds, so a single comparison covers the order,
    // the number of calls and the state at each call.
    std::vector<std::string> calls;
    DesignModelHooks saved = ModelHooks();
    ModelHooks().SetPanelEditorTexts = [&](DesignModel& m) {
        // The name is set by the test before the reset and must arrive here unchanged.
        calls.push_back("texts:" + m.EditorPositionName);
    };
    ModelHooks().InitArticleNumbers = [&](DesignModel& m) {
        // to_string writes six decimals, so 1.5 becomes 1.500000 and the first three characters
        // are kept. Were the additional loads filled only after this hook, the entry would not
        // read 1.5.
        calls.push_back("articles:" + std::to_string(m.AddLoadVert[4][20]).substr(0, 3));
    };
    ModelHooks().BuildArticleDescriptions = [&](DesignModel&) { calls.push_back("descriptions"); };
    ModelHooks().ComputeBracketGeometry = [&](DesignModel& m, int side, int mode) {
        // The bracket geometry reads the type tables, the type in use and the standard angle.
        calls.push_back("bracket" + std::to_string(side) + "/" + std::to_string(mode) + ":" +
                        std::to_string(m.VXTypeUsed) + ":" +
                        std::to_string(static_cast<int>(m.StandardMountingAngle)) + ":" +
                        std::to_string(std::lround(m.UpperPartParams4[5] * 100)));
        // Stands in for a result of the geometry. It is written during the reset, so a later step
        // that assigned a default to this field would be caught by the last check.
        m.MountingAngleLi = 30.0;
    };
    ModelHooks().SizePanelEditorEdits = [&](DesignModel& m) {
        calls.push_back("edits:" + std::to_string(m.EditWidthPosition) + "x" +
                        std::to_string(m.EditHeight));
    };

    auto m = std::make_unique<DesignModel>();
    m->EditorPositionName = "P7";
    ResetDesignModelDefaults(*m);
    ModelHooks() = saved;

    // The bracket entries read side/mode:type:angle:parameter, so bracket1/3:4:25:1755 is side 1
    // in mode 3 with type 4, 25 degrees and 17.55. The edits come last and need their width and
    // height set by then.
    const std::vector<std::string> expected = {
        "texts:P7", "articles:1.5", "descriptions", "bracket1/3:4:25:1755", "bracket2/3:4:25:1755",
        "edits:46x17"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(m->MountingAngleLi, 30.0);  // the reset does not overwrite what the geometry derived
}

}  // namespace
