/*
 * Brings a design model back to the state of a new position and holds the program's single set of
 * hooks. One long routine assigns plain defaults, copies constant tables into the model and calls
 * the installed hooks at the points where the values they need are ready. Its order matters,
 * because later steps derive values from the layer thicknesses set early on and the bracket
 * geometry works on tables copied before it. Small helpers do the filling, copying and hook calls,
 * and two further routines clear the counters and remembered sleeve depths that the reset also
 * covers.
 */
#include "model/design_model_reset.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "model/design_model.h"
#include "model/design_model_hooks.h"
#include "model/design_model_tables.h"
#include "model/numeric_input.h"
#include "model/typed_distances.h"

// Every caller gets a reference to the same object, so a hook assigned through it is seen by later
// resets.
DesignModelHooks& ModelHooks()
{
    // A local static is built on the first call, so code that installs hooks during start-up
    // cannot meet a set that is not yet constructed.
    static DesignModelHooks hooks;
    return hooks;
}

namespace {

// Copies a constant table into the model field of the same shape.
template <typename T, typename U>
void CopyTable(T& field, const U& table)
{
    // Element type and total byte size are compared at compile time, so a table that gains an
    // entry or changes from float to double stops the build instead of overrunning the field or
    // filling it with misread bytes. The raw copy below relies on both checks and on elements that
    // are plain values.
    static_assert(std::is_same_v<std::remove_all_extents_t<T>, std::remove_all_extents_t<U>>);
    static_assert(sizeof(T) == sizeof(U), "model field and table differ in shape");
    std::memcpy(&field, &table, sizeof(T));
}

// The array length is deduced, so the whole array is filled, slot 0 included, even where other
// loops here start at slot 1. The cast lets a literal such as 0 fill a float array. It takes
// one-dimensional arrays; the edge piece arrays are cleared with memset instead.
template <typename T, int N, typename V>
void Fill(T (&array)[N], V value)
{
    std::fill(array, array + N, static_cast<T>(value));
}

// Calling an empty std::function throws std::bad_function_call. The test turns a hook that no
// layer has installed into a no-op, so the reset runs through without the upper layers.
void CallHook(const std::function<void(DesignModel&)>& hook, DesignModel& m)
{
    if (hook)
        hook(m);
}

// Empties the lists of openings and reinforcements and gives their slots starting values. Vors and
// Damm must already hold their new values, since the thicknesses are copied from them here: with
// the defaults 12 and 20, an opening gets 12 and a reinforcement 20 / 2 = 10. The normal item
// colour and the opening pen colour are read from the model as they stand.
void ResetItemArrays(DesignModel& m)
{
    m.RectOpeningCount = 0;
    m.RoundOpeningCount = 0;
    m.PolygonOpeningCount = 0;
    m.ReinforcementCount = 0;
    m.ItemDragMode = 0;
    m.ItemKindToAdd = 0;
    ResetRectCutCounters(m);

    // Rectangular openings are reset from slot 0 on, unlike the round and polygon ones below,
    // whose slot 0 is handled apart.
    for (int i = 0; i < kItemSlots; ++i) {
        m.AX[i] = 0.0f;
        m.AY[i] = 0.0f;
        m.AL[i] = 0.0f;
        m.AH[i] = 0.0f;
        m.ALage[i] = 0.0f;
        m.AXShow[i] = 1.0f;
        m.AYShow[i] = 1.0f;
        m.AHShow[i] = 1.0f;
        m.ALShow[i] = 1.0f;
        m.AShowDims[i] = 1.0f;
        m.RectOpeningInFacing[i] = 1;
        m.RectOpeningInLoadBearing[i] = 1;
        m.ADicke[i] = m.Vors;
        m.OpeningColour[i] = m.ItemNormalColour;
    }
    // The sizeof covers the whole member array, and zero bytes stand for zero in its plain
    // records.
    std::memset(m.RectOpeningDrawRecords, 0, sizeof(m.RectOpeningDrawRecords));

    // Round slot 0 is the proposal for a new opening; the angles of slots 1..11 are kept.
    for (int i = 1; i < kItemSlots; ++i) {
        m.ARX[i] = 0.0f;
        m.ARY[i] = 0.0f;
        m.ARD[i] = 0.0f;
        m.ARLage[i] = 0.0f;
        m.ARXShow[i] = 1.0f;
        m.ARYShow[i] = 1.0f;
        m.ARDShow[i] = 1.0f;
        m.ARShowDims[i] = 1.0f;
        m.RoundOpeningInFacing[i] = 1;
        m.RoundOpeningInLoadBearing[i] = 1;
        m.ARDicke[i] = m.Vors;
    }
    // Only these three values of the proposal are renewed, with angles 0 to 360 giving the full
    // circle; its position, flags and thickness stay as they were.
    m.ARD[0] = 100.0f;
    m.ARA[0] = 0.0f;
    m.ARE[0] = 360.0f;

    // Polygon slot 0 is the proposal for a new opening; the points are kept.
    for (int i = 1; i < kItemSlots; ++i) {
        m.APX[i] = 0.0f;
        m.APY[i] = 0.0f;
        m.APLage[i] = 0.0f;
        m.APXShow[i] = 1.0f;
        m.APYShow[i] = 1.0f;
        m.APShowDims[i] = 1.0f;
        m.PolygonOpeningInFacing[i] = 1;
        m.PolygonOpeningInLoadBearing[i] = 1;
        m.APDicke[i] = m.Vors;
    }
    m.APX[0] = 100.0f;
    m.APY[0] = 100.0f;

    for (int i = 0; i < kItemSlots; ++i) {
        m.VerX[i] = 0.0f;
        m.VerY[i] = 0.0f;
        m.VerL[i] = 0.0f;
        m.VerH[i] = 0.0f;
        m.VerXShow[i] = 1.0f;
        m.VerYShow[i] = 1.0f;
        m.VerHShow[i] = 1.0f;
        m.VerLShow[i] = 1.0f;
        m.VerShowDims[i] = 1.0f;
        m.VerLage[i] = m.Vors;
        m.VerDicke[i] = m.Damm / 2.0f;
        m.ReinforcementColour[i] = m.OpeningPenColor;
    }

    m.RectOpeningShowValues = 1;
    m.RoundOpeningShowValues = 1;
    m.PolygonOpeningShowValues = 1;
    m.ReinforcementShowValues = 1;
}

// Sets the counts of the drawn outlines and edge pieces to zero and also wipes the stored
// coordinates and pen flags, so nothing of the position before remains behind a count of zero.
void ClearIntermediateLists(DesignModel& m)
{
    m.TSDrawnOutlineCount = 0;
    Fill(m.TSDrawnOutlineX, 0);
    Fill(m.TSDrawnOutlineY, 0);
    m.VSDrawnOutlineCount = 0;
    Fill(m.VSDrawnOutlineX, 0);
    Fill(m.VSDrawnOutlineY, 0);
    m.EdgePieceCount = 0;
    std::memset(m.EdgePieceX, 0, sizeof(m.EdgePieceX));
    std::memset(m.EdgePieceY, 0, sizeof(m.EdgePieceY));
    std::memset(m.EdgePieceThickness, 0, sizeof(m.EdgePieceThickness));
    std::memset(m.EdgePiecePenUp, 0, sizeof(m.EdgePiecePenUp));
    Fill(m.TSDrawnOutlinePenUp, 0);
    Fill(m.VSDrawnOutlinePenUp, 0);
}

}  // namespace

// Overwrites the model in place, so a field not assigned here keeps its old value, for example the
// polygon points and the angles of round slots 1 to 11. The hooks run in the middle of the work:
// the text hook is called before any value is reset and still sees the previous position, while
// the later ones see whatever the steps above them have set. A new hook call therefore has to come
// after the fields it reads.
void ResetDesignModelDefaults(DesignModel& m)
{
    DesignModelHooks& hooks = ModelHooks();

    // 1. Texts of the panel editor in the current language.
    CallHook(hooks.SetPanelEditorTexts, m);

    // 2. Calculation and display settings, then the layers; the derived thicknesses follow Damm.
    m.NumberPrecision = 5;
    m.NumberDigits = 2;
    m.LengthUnit = 2;
    SetLengthUnitFactor(m);
    m.CalculationDone = 0;
    m.CalculationMessages.clear();
    m.BerArt = 0;
    m.BerArtBeforeCornerPlate = -1;
    m.FEGridFactorOn = 0;
    m.FE_StepFak = 1.0f;
    m.FEReinforcementOn = 0;
    m.FE_AsBew = 1.88f;
    m.FE_DelT = 5.0;
    m.ShowItemDimensions = 1;
    m.PanelEditorInitialised = 0;
    m.Holi = 300.0f;
    m.Hoeh = 300.0f;
    m.Lges = 500.0f;
    m.Firs = 30.0f;
    m.Fiab = 250.0f;
    m.GableInTS = 0.0f;
    m.Bges = 17.5f;
    m.Damm = 20.0f;
    // These three are copies taken at this moment, 20 each. A later change of Damm does not reach
    // them by itself.
    m.DammEck = m.Damm;
    m.InsulationThicknessRight = m.Damm;
    m.InsulationThicknessLeft = m.Damm;
    // Has to be set before the steps below that copy it, among them the sleeve layers, the corner
    // values and the item thicknesses; moved further down, they would take the thickness of the
    // position before.
    m.Vors = 12.0f;

    // 3. Parapet flags, strap, friction, editor and 3D state, margins and scales.
    m.AttikaPresent = 0;
    m.AttikaDetailLeft = 0;
    m.AttikaDetailRight = 0;
    m.StrapWidth = kStrapWidth;
    CopyTable(m.StrapThickness, kStrapThickness);
    m.ReibKoef = 0.0f;
    m.AuflagerTyp = 1;
    m.OutlineEditorReload = 1;
    m.PartOutlinesIn3D = 1;
    m.LoadBearingOutlineIn3D = 1;
    m.FrontViewSide = 1;
    m.EditorPositionName = "W1";
    m.DimLineOverhang = 5;
    m.DimMarkSize = 2;
    m.Bede = 3.5f;
    m.IBew = 1;
    m.QuickInfoEnabled = 1;
    m.Import3DMode = 0;
    m.MultiPartMode = 0;
    m.ActivePart = 0;
    m.PolygonOutlineMode = 0;
    m.Transparency3D = 1.0f;
    m.PartCount = 1;
    CopyTable(m.DrawingMargins, kDrawingMargins);
    CopyTable(m.OutlineDrawingMargins, kOutlineDrawingMargins);
    m.DrawScaleX = 1.0f;
    m.DrawScaleY = 1.0f;
    Fill(m.DetailDrawScale, 1.0f);

    // 4. Anchor choices, corner plate, row choices, factors, load symbols and load tables.
    Fill(m.TQTypVor, 0);
    Fill(m.TQAusf, 0);
    Fill(m.TQArt, 0);
    Fill(m.TQLang, 0);
    m.TQLiX = 100.0f;
    m.TQReX = 100.0f;
    m.AnchorSystemChoice = 0;
    m.VXPresentLi = 1;
    m.VXPresentRe = 1;
    m.VXTypLi = 0;
    m.VXTypRe = 0;
    m.VXTypeUsed = kNewPositionVXType;
    m.ObTeilTyp1 = 1;
    m.CornerPlateOn = 0;
    m.CornerPlateLeft = 1;
    m.CornerBoltDistance = 10.0f;
    // Both bolt distances start from the value set just above, so they come out as 10.
    m.EckBoltObX = m.CornerBoltDistance;
    m.EckBoltUnX = m.CornerBoltDistance;
    m.EckAbst = kStartCornerDistance;
    Fill(m.LowerBoltRow, 1);
    Fill(m.UpperBoltRow, 1);
    Fill(m.UpperType2Row, 1);
    Fill(m.LowerType3Row, 1);
    Fill(m.LowerPinSecondRow, 0);
    m.GammaG = 1.35f;
    m.GammaQ = 1.5f;
    m.Betonwichte = 25.0f;
    m.LoadSymbolSize = kLoadSymbolSize;
    CopyTable(m.LoadSymbolDims, kLoadSymbolDims);
    m.PinLoadCount = 0;
    m.AddLoadHorCount = 0;
    m.AddLoadVertCount = 0;
    // Load rows count from 1 to 20 and row 0 is left alone. The first index is the column and the
    // second the row, so the inner loops clear one row across its columns.
    for (int row = 1; row <= 20; ++row) {
        for (auto& column : m.PinLoad)
            column[row] = 0.0f;
        for (auto& column : m.AddLoadHor)
            column[row] = 0.0f;
        for (auto& column : m.AddLoadVert)
            column[row] = 0.0f;
        // Must follow the clearing loops, which also set column 4 to zero. An unused row thus
        // already carries the factor 1.5 when a load is entered in it.
        m.AddLoadHor[4][row] = 1.5f;   // partial factor of the row
        m.AddLoadVert[4][row] = 1.5f;
    }

    // 5. Article tables. The mounting parts of the position before belong to that position: a new
    // or loaded position starts without any, so that its write never takes another's parts.
    m.ArticleCount = 75;
    // The numbers are set up before the descriptions are built, and the article count is in place
    // before either hook runs.
    CallHook(hooks.InitArticleNumbers, m);
    CallHook(hooks.BuildArticleDescriptions, m);
    m.MountingParts = {};
    m.MountingPartsCurrent = 0;
    // Each of the six fixings starts with an empty text but a count of 1, not 0.
    for (int k = 0; k < 6; ++k) {
        m.FixingText[k].clear();
        m.FixingCount[k] = 1;
    }
    m.MortarSleeveArticle.clear();

    // 6. Sleeves, anchorage choices and the anchor-type tables the bracket geometry reads.
    m.AnchorDetailPenWidth = 1;
    m.HulsObLiX = kStartFixingDistance;
    m.HulsObReX = kStartFixingDistance;
    m.HulsUnLiX = kStartFixingDistance;
    m.HulsUnReX = kStartFixingDistance;
    m.HulsObLiY = 15.0f;
    m.HulsObReY = 15.0f;
    // Drops the depths remembered from the position before, so that they cannot be applied to the
    // fresh upper sleeve depths of 15 set above.
    ForgetRaisedUpperSleeveDepths(m);
    m.HulsUnLiY = 15.0f;
    m.HulsUnReY = 15.0f;
    m.HulsMiOY = 15.0f;
    m.HulsMiUY = 15.0f;
    m.SleeveMinEdgeDistance = 8.0f;
    ForgetTypedDistances(m);
    m.SleeveMinZ = 4.0f;
    m.MinHxBrDifference = 10.0f;
    m.ScrewLengthAddition = kScrewLengthAddition;
    m.RailLengthAddition1 = kRailLengthAddition1;
    m.RailLengthAddition2 = kRailLengthAddition2;
    Fill(m.VerAnkTypUn, 1);
    Fill(m.VerAnkTypOb, 1);
    m.BoltSizeIndex = 2;
    m.PinSizeIndex = 1;
    m.ChosenSupportVariant[1] = 1;
    m.ChosenSupportVariant[2] = 1;
    // Slots are numbered from 1 here and slot 0 is not touched. With Vors at 12 the six layers
    // become 12, and the three DornZ values below become 12 / 2 = 6.
    for (int i = 1; i <= 6; ++i)
        m.SleeveLayerThickness[i] = m.Vors;
    for (int i = 1; i <= 3; ++i)
        m.DornZ[i] = m.Vors / 2.0f;
    CopyTable(m.BoltDiameter, kBoltDiameter);
    CopyTable(m.PinDiameter, kPinDiameter);
    CopyTable(m.AnchorageType2Length, kAnchorageType2Length);
    CopyTable(m.Type1ValueA, kType1ValueA);
    CopyTable(m.Type1ValueB, kType1ValueB);
    CopyTable(m.VXBracketConstA, kVXBracketConstA);
    CopyTable(m.VXBracketConstB, kVXBracketConstB);
    CopyTable(m.VXBracketConstC, kVXBracketConstC);
    CopyTable(m.VXBracketConstD, kVXBracketConstD);
    CopyTable(m.VXMinEdgeDistance, kVXMinEdgeDistance);
    CopyTable(m.VXMinBracketWidth, kVXMinBracketWidth);
    CopyTable(m.VXCharResistance, kVXCharResistance);
    CopyTable(m.StirrupLength, kStirrupLength);
    CopyTable(m.StirrupDiameter, kStirrupDiameter);
    CopyTable(m.VXDrawDimA, kVXDrawDimA);
    CopyTable(m.VXDrawDimB, kVXDrawDimB);
    CopyTable(m.AnchorSymbolDims, kAnchorSymbolDims);
    m.TypeEPartLength = kTypeEPartLength;
    m.TypeEPartSize = kTypeEPartSize;
    m.AnchorDetailOffsetY = kAnchorDetailOffsetY;
    m.AnchorDetailLengthB = kAnchorDetailLengthB;
    m.DetailDrawingAngle = kDetailDrawingAngle;
    m.StandardMountingAngle = 25.0;
    m.VXLayerThicknessLi = m.Vors;
    m.VXLayerThicknessRe = m.Vors;
    m.VXLiX = kStartVXDistance;
    m.VXReX = kStartVXDistance;
    CopyTable(m.UpperPartParams0, kUpperPartParams0);
    CopyTable(m.UpperPartParams1, kUpperPartParams1);
    CopyTable(m.UpperPartParams2, kUpperPartParams2);
    CopyTable(m.UpperPartParams3, kUpperPartParams3);
    CopyTable(m.UpperPartParams4, kUpperPartParams4);
    CopyTable(m.UpperPartParams5, kUpperPartParams5);

    // 7. Bracket widths, heights and mounting angles of both sides. They turn degrees into
    // radians with the model's pi, which a model fresh from its constructor does not hold yet.
    m.Pi = kPi;
    // The type and the two modes are set before the geometry is computed, and mode 3 matches the
    // argument passed in both calls below.
    m.BracketVXType = 0;
    m.BracketModeLi = 3;
    m.BracketModeRe = 3;
    // This hook also takes side and mode, so CallHook does not fit and the test for an empty hook
    // is made here, once for both sides. With no hook installed the bracket geometry keeps the
    // values it had.
    if (hooks.ComputeBracketGeometry) {
        hooks.ComputeBracketGeometry(m, 1, 3);
        hooks.ComputeBracketGeometry(m, 2, 3);
    }

    // 8. Parapet-anchor tables, material and safety constants, concrete and thread tables.
    m.TQDetailType = kTQDetailType;
    CopyTable(m.TQDimA, kTQDimA);
    CopyTable(m.TQDimB, kTQDimB);
    CopyTable(m.TQDimC, kTQDimC);
    CopyTable(m.TQDimD, kTQDimD);
    CopyTable(m.TQDimE, kTQDimE);
    m.FE_Nu = kFE_Nu;
    m.ModulusE = kModulusE;
    m.SteelModulusEs = kSteelModulusEs;
    m.StrengthF1 = kStrengthF1;
    m.StrengthF2 = kStrengthF2;
    m.StrengthFu = kStrengthFu;
    m.SafetyFactorM = kSafetyFactorM;
    m.SafetyFactorC = kSafetyFactorC;
    m.ResistanceSafetyFactor = kResistanceSafetyFactor;
    m.BInd = 5;
    CopyTable(m.ConcreteStrengthFck, kConcreteStrengthFck);
    CopyTable(m.ConcreteCubeStrength, kConcreteCubeStrength);
    CopyTable(m.ConcreteModulusEcm, kConcreteModulusEcm);
    CopyTable(m.ThreadStressArea, kThreadStressArea);
    CopyTable(m.ThreadCoreDiameter, kThreadCoreDiameter);
    CopyTable(m.ThreadWrenchSize, kThreadWrenchSize);

    // 9. Wind inputs and the pressure-coefficient tables.
    m.WindCB = 0;
    m.WZon = 2;
    m.GelKat = 1;
    m.BWLage = 0;
    m.BWLageH = 1000.0f;
    m.GebHo = 7.0f;
    m.PeakVelocityPressure = 1.2f;
    m.SeiVer_hd = 2;
    m.BereichD = 1;
    m.BereichS = 1;
    CopyTable(m.BasicVelocityPressure, kBasicVelocityPressure);
    CopyTable(m.CpeSuction1, kCpeSuction1);
    CopyTable(m.CpeSuction10, kCpeSuction10);
    CopyTable(m.CpePressure1, kCpePressure1);
    CopyTable(m.CpePressure10, kCpePressure10);

    // 10. Overhangs, facing-layer gable, corner returns, details, items and intermediate lists.
    m.Ubli = 0.0f;
    m.Ubre = 0.0f;
    m.Ubur = 0.0f;
    m.Ubor = 0.0f;
    m.UbolTS = 0.0f;
    m.UborTS = 0.0f;
    m.Ubom = 30.0f;
    m.Fiabv = 250.0f;
    m.GableInVS = 0.0f;
    // Sum of the three layers, 12 + 20 + 17.5 = 49.5 with the defaults, and the same on the right.
    m.Umbl = m.Vors + m.Damm + m.Bges;
    m.Umbr = m.Vors + m.Damm + m.Bges;
    m.Vorl = m.Vors;
    m.Vorr = m.Vors;
    // Equals the full length of 500, in keeping with the overhangs set to zero above.
    m.LengthBetweenOverhangs = m.Lges;
    m.Vovb = m.Vors;
    m.Vovo = 20.0f;
    m.Fell = 0.0f;
    m.Felb = 8.0f;
    m.Vuvb = m.Vors;
    m.Vuvo = 8.0f;
    m.CornerReturnLeft = 0.0f;
    m.CornerReturnRight = 0.0f;
    m.DetailBottom = 0.0f;
    Fill(m.OutlineSlopes, 0);
    m.CornerColumnVolume = 0.0f;
    m.StepWidth = 10.0f;
    // Comes this late without harm, but not before step 2, because it copies Vors and halves Damm.
    ResetItemArrays(m);
    ClearIntermediateLists(m);

    // 11. Pen widths and the sizes of the panel editor's dimension edits.
    m.LoadBearingPenWidth = 1;
    m.FacingLayerPenWidth = 1;
    m.ItemPenWidth = 1;
    m.EditWidthPosition = 46;
    m.EditWidthSize = 46;
    m.EditHeight = 17;
    // Runs after the three edit sizes above, since the hook reads them to size the boxes.
    CallHook(hooks.SizePanelEditorEdits, m);
}

// Zeroes five counters for the facing layer and the matching five for the load-bearing layer. It
// has no part in the other item data, so it can be called apart from a full reset; a counter added
// for a new edge has to be cleared here too.
void ResetRectCutCounters(DesignModel& m)
{
    m.RectCutCountFacingLeft = 0;
    m.RectCutCountFacingTopLeft = 0;
    m.RectCutCountFacingTopRight = 0;
    m.RectCutCountFacingRight = 0;
    m.RectCutCountFacingBottom = 0;
    m.RectCutCountLoadBearingLeft = 0;
    m.RectCutCountLoadBearingTopLeft = 0;
    m.RectCutCountLoadBearingTopRight = 0;
    m.RectCutCountLoadBearingRight = 0;
    m.RectCutCountLoadBearingBottom = 0;
}

// Clears both arrays together, so a raised depth never stays behind without the depth it replaced,
// nor the other way round.
void ForgetRaisedUpperSleeveDepths(DesignModel& m)
{
    Fill(m.RaisedUpperSleeveDepth, 0.0f);
    Fill(m.UpperSleeveDepthBeforeRaise, 0.0f);
}
