#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/canvas.h"
#include "model/element_polygon_arrays.h"
#include "model/mounting_parts.h"

// The design model: the complete state of the position being edited. Every subsystem reads and
// writes these fields by name; the main window derives from it. Field names are those under which
// the project file stores the values (or, where nothing is stored, the program's own names).
//
// Lengths are centimetres unless a comment says otherwise. Arrays keep slot 0 where the indices
// of the program start at 1, so `AX[1]` is the first rectangular opening and `BoltDiameter[1]`
// the first bolt size. Every field starts at 0/empty here; the real defaults come from
// ResetDesignModelDefaults (design_model_reset.h).

// Some neighbouring subsystems know a few fields under other names; they are the same fields:
//   ShowDimensions = ShowItemDimensions, OutlineReloadState = OutlineEditorReload,
//   ElementMaxHeight = ElementHeight,
//   AXdim/AYdim/AHdim/ALdim/AShow = AXShow/AYShow/AHShow/ALShow/AShowDims (ARXdim... and APXdim...,
//   VerXdim... alike), AInVS/AInTS = RectOpeningInFacing/RectOpeningInLoadBearing (ARInVS, APInVS
//   alike), ItemPenColors = OpeningColour, ReinforcementPenColors = ReinforcementColour,
//   PositionEditWidth/SizeEditWidth/DimensionEditHeight = EditWidthPosition/EditWidthSize/EditHeight,
//   PlanPenColor = LoadBearingPenColor, ItemEditFontColor = ItemNormalColour,
//   AnchorPenColor = AnchorDetailPenColor, OpeningEdgePenColor = ReportAccentColor,
//   PlanPenWidth = LoadBearingPenWidth, OutlinePenWidth = FacingLayerPenWidth,
//   AnchorPenWidth = AnchorDetailPenWidth, PlanBandHeight = BottomStripHeight,
//   FrontViewLeft/FrontViewRight/FrontViewBottom = ElevationLeft/ElevationRight/ElevationBottom,
//   OrdinalSuffixText = OrdinalSuffix, ClickPixelX/ClickPixelY = HitPointX/HitPointY,
//   PinSymbolWidth/PinSymbolLength(PinSymbolHeight)/PinPlanSymbolX/PinPlanSymbolY = LoadSymbolDims[0..3],
//   ConcreteFck = ConcreteStrengthFck, ConcreteFckCube = ConcreteCubeStrength,
//   SupportBoltLength = Type1ValueA, BracketDrawingAngle = VXSideAngle = DetailDrawingAngle,
//   VXPlateLength = VXHeadOffset = VXBracketConstA, VXRodBaseOffset = VXArmAllowance = VXBracketConstB,
//   VXPlateFootLength = VXBracketConstC, VXRodBaseDistance = VXBracketConstD,
//   VXResistanceFRk1 = VXCharResistance, VXLegLength = VXStirrupLength = StirrupLength,
//   VXLegBarDiameter = VXStirrupDiameter = StirrupDiameter, VXBarWidth = VXDrawDimA,
//   VXBarLength = VXDrawDimB, ExtraReinforcementOffset = ExtraBarEdgeCover = AnchorDetailOffsetY,
//   ExtraReinforcementWidth = ExtraBarSpacing = AnchorDetailLengthB, TQTypeUsed = TQDetailType,
//   TQBodyWidth/TQBodyHeight/TQFlangeWidth/TQLegOffset/TQLegLength = TQDimA..TQDimE.
// The calculation report names a few more: WallArea[0..1] = PartArea[0..1],
//   PartPointCount = PartOutlinePointCount, ActivePositionRow = SelectedPositionRow (of the project
//   tree), ReportCurrentPage = ReportPageRef, ReportRowHeight = ReportMemoHeight,
//   MarkerNumber = ReportItemCount (the last three kept by the report build).
// The calculation report and its drawings name the results of the load cases and checks so
// (levels there 0 bottom and 1 top, or 1 bottom and 2 top where they count from 1):
//   HorActionMinTop/HorActionMinBottom[p] = SuctionCaseForce[1/0][p],
//   HorActionMaxTop/HorActionMaxBottom[p] = PressureCaseForce[1/0][p],
//   SuctionCheckTop/SuctionCheckBottom[p] = SuctionAnchorCaseForce[1/0][p],
//   VXVertMinLi/VXHorMinLi/VXResMinLi (and Re) = VXForceVertCharLi/VXForceHorCharLi/VXForceResCharLi,
//   VXVertMaxLi/VXHorMaxLi/VXResMaxLi (and Re) = VXForceVertTotalLi/VXForceHorTotalLi/VXForceResTotalLi,
//   PinForceVertLi/PinForceHorLi/PinForceResLi (and Re, and the ...Char twins) =
//   VXLateralForceVertLi/... (the corner-plate shares; they count only while the plate is on),
//   SupportVertMinLi/SupportVertMaxLi (and Re) = LowerVertLoadCharLi/LowerVertLoadLi,
//   BrOffsetLi/BrOffsetRe ("br-Versatz") = VXLoadPointOffsetLi/VXLoadPointOffsetRe,
//   BoltKappa/BoltBucklingResistance/BoltBucklingRatio[c][l][p] =
//   SupportChi/SupportBucklingResistance/SupportBucklingRatio[c][l][p],
//   BoltStressArea[c] = ThreadStressArea at the thread row of rod class c (SupportThreadRow),
//   PunchingPresent/PunchingK1/PunchingAreaRef/PunchingResistance/PunchingRatio =
//   SupportConeCheckUsed/SupportConeK1/SupportConeA0/SupportConeResistance/SupportConeRatio,
//   PullOutPresent/PullOutPsiC/PullOutPsiUcrN/PullOutResistance/PullOutRatio =
//   SupportVariantCheckUsed/SupportPsiC/SupportPsiUcrN/SupportVariantResistance/SupportVariantRatio,
//   PullOutArea/PullOutPsiS/PullOutAreaRef of the pull-out check = SupportVariantAcN/
//   SupportVariantPsiSN/SupportVariantA0[l][c]; of the punching check = SupportAcN/SupportPsiSN/
//   SupportConeA0, ToothAnchorArea/Kappa/Resistance/Ratio Top/Bottom = RailArea/RailChi/
//   RailResistance/RailRatio[1/0], PinShearAction/PinRatio = PinShearForce/PinShearRatio,
//   ConcreteEdgeAlpha/Beta/Distance/Resistance/Ratio = PinEdgeAlpha/Beta/Distance/Resistance/Ratio.
// The elevation view names a few more: FrontOriginX/FrontOriginY = DrawOffsetX/DrawOffsetY,
//   ElementMaxHeight = ElementHeight, FacingPolyX/FacingPolyY/FacingPolyPenUp/FacingPolyCount =
//   VSDrawnOutlineX/VSDrawnOutlineY/VSDrawnOutlinePenUp/VSDrawnOutlineCount (LoadBearingPoly* =
//   TSDrawnOutline* alike), RevealQuadCount = SurroundSegmentCount, EdgeClipCounts[0..9] =
//   RectCutCountLoadBearingLeft, ...TopLeft, ...TopRight, ...Right, ...Bottom,
//   RectCutCountFacingLeft, ...TopLeft, ...TopRight, ...Right, ...Bottom.

// Number of slots of the item arrays: slots 1 to 10 hold items, slot 0 holds the proposal for a
// new item, slot 11 is spare.
constexpr int kItemSlots = 12;
constexpr int kMaxItems = 10;
// The facing layer's thickness, cm: the range the anchors and their checks are made for. Every box
// that takes it keeps to it.
constexpr float kFacingThicknessMin = 8.0f;
constexpr float kFacingThicknessMax = 30.0f;
// Points per polygonal opening (slots 0..21).
constexpr int kPolygonPointSlots = 22;
// Rows of the pin-load and additional-load tables (rows 1..20).
constexpr int kLoadRowSlots = 21;

// The system's logical-font record from which rotated fonts are made (height and width in logical
// units, escapement and orientation in tenths of a degree).
struct LogicalFontRecord
{
    int32_t Height = 0;
    int32_t Width = 0;
    int32_t Escapement = 0;
    int32_t Orientation = 0;
    int32_t Weight = 0;  // 0 = the system's default weight
    uint8_t Italic = 0;
    uint8_t Underline = 0;
    uint8_t StrikeOut = 0;
    uint8_t CharSet = 0;
    uint8_t OutPrecision = 0;
    uint8_t ClipPrecision = 0;
    uint8_t Quality = 0;
    uint8_t PitchAndFamily = 0;
    std::string FaceName;
};

// Text slots addressed by number (the numbers run far apart, up to about 91000); every slot starts
// empty. Reading a slot that was never written gives an empty text.
class TextSlots
{
public:
    std::string& operator[](int32_t slot) { return slots_[slot]; }
    const std::string& operator[](int32_t slot) const
    {
        static const std::string empty;
        const auto found = slots_.find(slot);
        return found == slots_.end() ? empty : found->second;
    }
    void Clear() { slots_.clear(); }

private:
    std::map<int32_t, std::string> slots_;
};

// A line that the calculation words in German and English, so that the message list and the
// report can each take the one of their language.
struct GermanEnglishText
{
    std::string german;
    std::string english;
    // 0 German; every other language reads the English line.
    const std::string& In(int32_t language) const { return language == 0 ? german : english; }
    bool operator==(const GermanEnglishText&) const = default;
};

// One plate element of the FE mesh (cm).
struct FeElementRecord
{
    double Width = 0.0;
    double Height = 0.0;
    double Thickness = 0.0;
};

// A point of the regular FE grid (cm).
struct FeGridPoint
{
    float X = 0.0f;
    float Y = 0.0f;
};

struct DesignModel
{
    // ---- Language and general constants --------------------------------------------------------
    int32_t Language = 0;  // 0 German, 1 English, 2 Chinese
    // The language of the report's texts (ReportTexts and the lists they name): 0 German, 1 English.
    // Chinese has no report texts and keeps those of the language before it; every text without a
    // Chinese text of its own follows it (TextLanguage, model/text_language.h).
    int32_t ReportLanguage = 0;
    // Settings file values.
    int32_t HintEnab = 0;  // tool hints on (1) or off (0); kept for the settings file
    std::string Dxf_Pfad;  // folders, each ending with '/'
    std::string Pdf_Pfad;
    std::string Prj_Pfad;
    std::string Update_Pfad;
    double Pi = 0.0;       // the model's pi, used to turn degrees into radians

    // ---- Group 1: calculation and display settings ---------------------------------------------
    int32_t NumberPrecision = 0;   // precision of the fixed-point number texts
    int32_t NumberDigits = 0;      // decimals of the same texts
    int32_t LengthUnit = 0;        // 1 mm, 2 cm, 3 m, 4 inch, 5 foot, 6 yard
    int32_t CalculationDone = 0;   // 1 after a complete calculation
    int32_t BerArt = 0;            // 0 FE plate model, 1 single-span system
    // The system the panel had when the corner plate was ticked on, which unticking gives back;
    // -1 when the plate was not ticked on here (a position loaded with it on).
    int32_t BerArtBeforeCornerPlate = -1;
    int32_t FEGridFactorOn = 0;
    float FE_StepFak = 0.0f;       // FE grid factor
    int32_t FEReinforcementOn = 0;
    float FE_AsBew = 0.0f;         // cm²/m
    double FE_DelT = 0.0;          // °C
    int32_t ShowItemDimensions = 0;
    int32_t QuickInfoEnabled = 0;
    int32_t PolygonOutlineMode = 0;
    int32_t Import3DMode = 0;
    int32_t MultiPartMode = 0;
    int32_t ActivePart = 0;
    // The layer-thickness correction of a 3D import: 1 when the user took the values over, 0 when
    // the dialog ended with the values it found.
    int32_t ImportCorrectionAccepted = 0;
    int32_t PartCount = 0;
    int32_t PanelEditorInitialised = 0;
    uint8_t PositionLoaded = 0;  // 1 once a project position has been read back into the forms
    std::string EditorPositionName;
    float Transparency3D = 0.0f;
    // Overlay switches (0 or 1) of the drawing of a multi-part element: the part outlines of the
    // facing layer, the load-bearing layer and the insulation as dotted lines.
    int32_t FacingLayerOverlay = 0;
    int32_t BearingLayerOverlay = 0;
    int32_t InsulationOverlay = 0;
    int32_t PartOutlinesIn3D = 0;
    int32_t LoadBearingOutlineIn3D = 0;
    int32_t FrontViewSide = 0;

    // ---- Group 2: panel geometry (cm) ------------------------------------------------------------
    float Holi = 0.0f;
    float Hoeh = 0.0f;
    float Lges = 0.0f;
    float LengthBetweenOverhangs = 0.0f;
    float Firs = 0.0f;
    float Fiab = 0.0f;
    float GableInTS = 0.0f;  // 1.0 = gable of the load-bearing layer on
    float Ubom = 0.0f;
    float Fiabv = 0.0f;
    float GableInVS = 0.0f;  // 1.0 = gable of the facing layer on
    float Bges = 0.0f;       // load-bearing layer thickness
    float Damm = 0.0f;       // insulation thickness
    float Vors = 0.0f;       // facing layer thickness
    float Ubli = 0.0f;
    float Ubre = 0.0f;
    float Ubur = 0.0f;
    float Ubor = 0.0f;
    float UbolTS = 0.0f;
    float UborTS = 0.0f;
    float CornerReturnLeft = 0.0f;   // 1.0 = on
    float CornerReturnRight = 0.0f;  // 1.0 = on
    float Umbl = 0.0f;
    float Umbr = 0.0f;
    float Vorl = 0.0f;
    float Vorr = 0.0f;
    float Vovb = 0.0f;
    float Vovo = 0.0f;
    float Fell = 0.0f;
    float Felb = 0.0f;
    float Vuvb = 0.0f;
    float Vuvo = 0.0f;
    float DetailBottom = 0.0f;  // 1.0 = "Detail unten" on
    float OutlineSlopes[8] = {};
    float DammEck = 0.0f;
    float InsulationThicknessLeft = 0.0f;
    float InsulationThicknessRight = 0.0f;
    float SecondBottomOverhang = 0.0f;  // second bottom overhang of the facing layer
    float ElementHeightMax = 0.0f;      // greatest height of the element
    // Bounding box of the outline editor's polygon: xmin, ymin, xmax, ymax.
    float PolygonBoundingBox[4] = {};

    // ---- Group 3: item arrays (slots 0..11, items in 1..10) -------------------------------------
    int32_t ItemDragMode = 0;   // 0 none, 1 move, 2 left/top edge, 3 right/bottom edge
    int32_t ItemKindToAdd = 0;  // 1 rectangular, 2 round, 3 polygonal opening, 4 reinforcement
    int32_t ItemDialogMode = 0;  // next item dialog: 0 append, 1 correct the selection, 4 fill in
    int32_t ItemDialogCancelled = 0;           // an opening dialog ended with "Abbruch"
    int32_t ReinforcementDialogCancelled = 0;  // the reinforcement dialog ended with "Abbruch"

    // rectangular openings
    int32_t RectOpeningCount = 0;
    int32_t SelectedRectOpening = 0;
    float AX[kItemSlots] = {};
    float AY[kItemSlots] = {};
    float AL[kItemSlots] = {};
    float AH[kItemSlots] = {};
    float ALage[kItemSlots] = {};
    float ADicke[kItemSlots] = {};
    float AXShow[kItemSlots] = {};
    float AYShow[kItemSlots] = {};
    float AHShow[kItemSlots] = {};
    float ALShow[kItemSlots] = {};
    float AShowDims[kItemSlots] = {};
    int32_t RectOpeningInFacing[kItemSlots] = {};
    int32_t RectOpeningInLoadBearing[kItemSlots] = {};
    // six blocks (facing/load-bearing drawing records) of 12 records with 7 floats each
    float RectOpeningDrawRecords[6][kItemSlots][7] = {};
    int32_t RectCutCountFacingLeft = 0;
    int32_t RectCutCountFacingTopLeft = 0;
    int32_t RectCutCountFacingTopRight = 0;
    int32_t RectCutCountFacingRight = 0;
    int32_t RectCutCountFacingBottom = 0;
    int32_t RectCutCountLoadBearingLeft = 0;
    int32_t RectCutCountLoadBearingTopLeft = 0;
    int32_t RectCutCountLoadBearingTopRight = 0;
    int32_t RectCutCountLoadBearingRight = 0;
    int32_t RectCutCountLoadBearingBottom = 0;

    // round openings
    int32_t RoundOpeningCount = 0;
    int32_t SelectedRoundOpening = 0;
    float ARX[kItemSlots] = {};
    float ARY[kItemSlots] = {};
    float ARD[kItemSlots] = {};
    float ARA[kItemSlots] = {};  // start angle, degrees
    float ARE[kItemSlots] = {};  // end angle, degrees
    float ARLage[kItemSlots] = {};
    float ARDicke[kItemSlots] = {};
    float ARXShow[kItemSlots] = {};
    float ARYShow[kItemSlots] = {};
    float ARDShow[kItemSlots] = {};
    float ARShowDims[kItemSlots] = {};
    int32_t RoundOpeningInFacing[kItemSlots] = {};
    int32_t RoundOpeningInLoadBearing[kItemSlots] = {};
    int32_t RoundOpeningFullCircle[kItemSlots] = {};  // 1 = end - start angle >= 360
    // The arc of a circle entered whole that the outline in use keeps, degrees, made again at each
    // redraw; ARA and ARE keep the angles the user typed.
    float RoundOpeningCutStart[kItemSlots] = {};
    float RoundOpeningCutEnd[kItemSlots] = {};
    // Points after the arc (slots 19, 20, ...) that close a round opening's polylines along the
    // outline; 0 and 1 both mean slot 19 alone.
    int32_t RoundOpeningClosingPoints[kItemSlots] = {};
    // A circle entered whole that a free outline crosses more than twice can keep several arcs, in
    // one piece or in several (a circle over a notch). Then these hold every piece inside the
    // outline (cm, counter-clockwise) and every arc kept (start and end, degrees), made again at
    // each redraw, and RoundOpeningCutStart/End the longest arc; both are empty while the
    // polylines describe the one piece and its arc.
    std::vector<PolygonPointList> RoundOpeningCutPieces[kItemSlots];
    std::vector<std::pair<float, float>> RoundOpeningCutArcs[kItemSlots];

    // polygonal openings
    int32_t PolygonOpeningCount = 0;
    int32_t SelectedPolygonOpening = 0;
    float APX[kItemSlots] = {};
    float APY[kItemSlots] = {};
    float APLage[kItemSlots] = {};
    float APDicke[kItemSlots] = {};
    float PolygonPointX[kItemSlots][kPolygonPointSlots] = {};  // offsets from APX
    float PolygonPointY[kItemSlots][kPolygonPointSlots] = {};  // offsets from APY
    int32_t PolygonPointCount[kItemSlots] = {};
    float APXShow[kItemSlots] = {};
    float APYShow[kItemSlots] = {};
    float APShowDims[kItemSlots] = {};
    int32_t PolygonOpeningInFacing[kItemSlots] = {};
    int32_t PolygonOpeningInLoadBearing[kItemSlots] = {};

    // rectangular reinforcements
    int32_t ReinforcementCount = 0;
    int32_t SelectedReinforcement = 0;
    float VerX[kItemSlots] = {};
    float VerY[kItemSlots] = {};
    float VerL[kItemSlots] = {};
    float VerH[kItemSlots] = {};
    float VerLage[kItemSlots] = {};
    float VerDicke[kItemSlots] = {};
    float VerXShow[kItemSlots] = {};
    float VerYShow[kItemSlots] = {};
    float VerHShow[kItemSlots] = {};
    float VerLShow[kItemSlots] = {};
    float VerShowDims[kItemSlots] = {};
    // Corners 1..4 of each reinforcement as the front view last drew it: (VerX, VerY), (VerX, VerY +
    // VerH), (VerX + VerL, VerY + VerH), (VerX + VerL, VerY).
    float ReinforcementCornerX[kItemSlots][5] = {};
    float ReinforcementCornerY[kItemSlots][5] = {};

    TColor OpeningColour[kItemSlots] = {};
    TColor ReinforcementColour[kItemSlots] = {};
    int32_t RectOpeningShowValues = 0;
    int32_t RoundOpeningShowValues = 0;
    int32_t PolygonOpeningShowValues = 0;
    int32_t ReinforcementShowValues = 0;

    // ---- Group 4: anchor system and anchors ------------------------------------------------------
    int32_t AnchorSystemChoice = 0;  // 0 VX2, 1 TQ
    uint8_t VXPresentLi = 0;
    uint8_t VXPresentRe = 0;
    int32_t VXTypLi = 0;  // 0 = automatic
    int32_t VXTypRe = 0;
    int32_t VXTypeUsed = 0;  // 1..5 = types A..E
    float VXLiX = 0.0f;
    float VXReX = 0.0f;
    float VXLiY = 0.0f;  // bracket width br, left (edit E_br1_Li)
    float VXReY = 0.0f;  // bracket width br, right (edit E_br2_Re)
    int32_t ObTeilTyp1 = 0;
    float VXLayerThicknessLi = 0.0f;
    float VXLayerThicknessRe = 0.0f;
    double StandardMountingAngle = 0.0;  // degrees
    float MinHxBrDifference = 0.0f;
    float HulsObLiX = 0.0f;
    float HulsObReX = 0.0f;
    float HulsUnLiX = 0.0f;
    float HulsUnReX = 0.0f;
    float HulsObLiY = 0.0f;
    float HulsObReY = 0.0f;
    // The upper side sleeves' depths as the program last raised them under a parapet, [0] left and
    // [1] right, and the depth each box held before that raise; 0 while the box holds the depth
    // given. Not saved: a file's depth counts as given.
    float RaisedUpperSleeveDepth[2] = {};
    float UpperSleeveDepthBeforeRaise[2] = {};
    float HulsUnLiY = 0.0f;
    float HulsUnReY = 0.0f;
    float HulsMiOY = 0.0f;
    float HulsMiUY = 0.0f;
    float SleeveMinEdgeDistance = 0.0f;
    // Which side distances the user typed into their boxes, [0] left and [1] right, per VX anchor
    // (l1), upper (l2) and lower fixing (l3), and whether the corner distance is typed: 1 typed, 0
    // placed by the program (its start value, or where it moved it). Only what the program placed
    // follows the panel; the project file keeps the marks with the boxes.
    int32_t TypedSideDistance[2][3] = {};
    int32_t TypedCornerDistance = 0;
    float SleeveMinZ = 0.0f;
    float SleeveLayerThickness[7] = {};  // [1..6]
    float DornZ[4] = {};                 // [1..3]
    int32_t VerAnkTypUn[3] = {};         // [position] 1 support with bolt, 2 pin, 3 rail
    int32_t VerAnkTypOb[3] = {};         // [position] 1 support with bolt, 2 rail
    int32_t LowerBoltRow[3] = {};
    int32_t UpperBoltRow[3] = {};
    int32_t UpperType2Row[3] = {};
    int32_t LowerType3Row[3] = {};
    int32_t LowerPinSecondRow[3] = {};
    int32_t BoltSizeIndex = 0;
    int32_t PinSizeIndex = 0;
    int32_t ChosenSupportVariant[3] = {};  // [1..2] left, right
    int32_t CornerPlateOn = 0;
    int32_t CornerPlateLeft = 0;
    float CornerBoltDistance = 0.0f;
    float EckBoltObX = 0.0f;
    float EckBoltUnX = 0.0f;
    float EckAbst = 0.0f;
    int32_t TQTypVor[3] = {};  // [1..2]
    int32_t TQAusf[3] = {};
    int32_t TQArt[3] = {};
    int32_t TQLang[3] = {};
    float TQLiX = 0.0f;
    float TQReX = 0.0f;
    // Where the TQ anchors stand (cm) and the room above and below them, as the drawing found it.
    float TQAbsXLi = 0.0f;
    float TQAbsXRe = 0.0f;
    float TQAbsYLi = 0.0f;
    float TQAbsYRe = 0.0f;
    float TQRoomAboveLi = 0.0f;
    float TQRoomAboveRe = 0.0f;
    float TQRoomBelowLi = 0.0f;
    float TQRoomBelowRe = 0.0f;
    int32_t AttikaPresent = 0;
    int32_t AttikaDetailLeft = 0;
    int32_t AttikaDetailRight = 0;
    float ReibKoef = 0.0f;
    int32_t AuflagerTyp = 0;

    // ---- Group 5: loads and materials ------------------------------------------------------------
    float GammaG = 0.0f;
    float GammaQ = 0.0f;
    float Betonwichte = 0.0f;  // kN/m³
    int32_t BInd = 0;          // concrete class 1..14 = C12/15..C90/105
    float Bede = 0.0f;         // concrete cover
    int32_t IBew = 0;
    int32_t WindCB = 0;
    int32_t WZon = 0;  // wind zone 1..4
    int32_t GelKat = 0;
    int32_t BWLage = 0;
    float BWLageH = 0.0f;  // m above sea level
    float GebHo = 0.0f;    // building height, m
    float PeakVelocityPressure = 0.0f;  // kN/m²
    int32_t SeiVer_hd = 0;  // 1 h/d = 5, 2 h/d = 1, 3 h/d <= 0.25
    int32_t BereichD = 0;
    int32_t BereichS = 0;
    int32_t PinLoadCount = 0;
    int32_t AddLoadHorCount = 0;
    int32_t AddLoadVertCount = 0;
    float PinLoad[6][kLoadRowSlots] = {};     // [column 1..5][row 1..20]
    float AddLoadHor[5][kLoadRowSlots] = {};  // [column 1..4][row 1..20]
    float AddLoadVert[5][kLoadRowSlots] = {}; // [column 1..4][row 1..20]

    // ---- Group 6: display and editor state -------------------------------------------------------
    int32_t DimLineOverhang = 0;  // px
    int32_t DimMarkSize = 0;      // px
    int32_t DrawingMargins[12] = {};        // px
    int32_t OutlineDrawingMargins[4] = {};  // px
    float DrawScaleX = 0.0f;  // px per cm
    float DrawScaleY = 0.0f;
    // Pixel of the element's x = 0 and y = 0: a point is drawn at
    // (x * DrawScaleX + DrawOffsetX, DrawOffsetY - y * DrawScaleY).
    float DrawOffsetX = 0.0f;
    float DrawOffsetY = 0.0f;
    float DetailDrawScale[5] = {};
    float StepWidth = 0.0f;  // cm per key press
    int32_t LoadBearingPenWidth = 0;
    int32_t FacingLayerPenWidth = 0;
    int32_t ItemPenWidth = 0;
    int32_t AnchorDetailPenWidth = 0;
    int32_t EditWidthPosition = 0;  // px
    int32_t EditWidthSize = 0;      // px
    int32_t EditHeight = 0;         // px
    // Belongs to the outline polygon editor; kept here so that the reset can set it.
    int32_t OutlineEditorReload = 0;

    // ---- Group 7: derived values and results -----------------------------------------------------
    float DerivedOutlineCoords[10] = {};  // facing-layer corners (x, y): BL, TL, gable, TR, BR
    float TSCornerCoords[10] = {};  // load-bearing layer corners, same order
    float ElementHeight = 0.0f;     // overall height as the last drawing computed it
    float VXAbsXLi = 0.0f;
    float VXAbsYLi = 0.0f;
    float VXAbsXRe = 0.0f;
    float VXAbsYRe = 0.0f;
    float PlacedHxLi = 0.0f;
    float PlacedHxRe = 0.0f;
    double MountingAngleLi = 0.0;  // degrees
    double MountingAngleRe = 0.0;
    float hxWert1 = 0.0f;
    float hxWert2 = 0.0f;
    float CentroidX = 0.0f;
    float CentroidY = 0.0f;
    float ElementArea = 0.0f;  // m²
    float Wdd = 0.0f;          // kN/m²
    float Wsd = 0.0f;          // kN/m²
    float PanelWeightDesign = 0.0f;  // kN
    float ReibKraftLi = 0.0f;        // kN
    float ReibKraftRe = 0.0f;
    float VXForceHorLi = 0.0f;  // kN
    float VXForceHorRe = 0.0f;
    float VXForceVertLi = 0.0f;
    float VXForceVertRe = 0.0f;
    float VXForceResLi = 0.0f;
    float VXForceResRe = 0.0f;
    // [action 0..15][level 0 lower, 1 upper, 2 spare][position 0 middle, 1 left, 2 right], kN
    float AnchorDesignForce[16][3][3] = {};
    int32_t FixingClassType1Un = 0;
    int32_t FixingClassType1Ob = 0;
    int32_t FixingClassType2Un[3] = {};
    int32_t FixingClassType2Ob = 0;
    int32_t FixingClassType3Un = 0;
    int32_t NegativeForceUn[3] = {};
    int32_t NegativeForceOb[3] = {};
    int32_t FEPossible = 0;
    float CornerColumnVolume = 0.0f;  // cm³
    float CentroidZ = 0.0f;
    float CornerCentroidX = 0.0f;  // centre of gravity with the corner return
    float CornerCentroidY = 0.0f;
    float CornerCentroidZ = 0.0f;
    float WindPressureWall[2] = {};  // kN/m², [0] element, [1] corner return
    float WindSuctionWall[2] = {};   // kN/m²
    float WallArea[2] = {};          // cm²
    // fixing points: 1 lower left, 2 lower right, 3 upper left, 4 upper right, 5 lower middle,
    // 6 upper middle
    float SleeveAbsX[7] = {};
    float SleeveAbsY[7] = {};
    // VX anchor forces from the vertical additional loads, kN
    float VXAddForceVertLi = 0.0f;
    float VXAddForceVertRe = 0.0f;
    float VXAddForceHorLi = 0.0f;
    float VXAddForceHorRe = 0.0f;
    float VXAddForceResLi = 0.0f;
    float VXAddForceResRe = 0.0f;
    // spacing of the second pin of a class-3 pinning, cm: written by the pin check, drawn by the
    // elevation, the report drawings and the 3D view
    float PinPairSpacingUn[3] = {};

    // Intermediate lists emptied by the reset. The drawn outlines hold points 1..62.
    int32_t TSDrawnOutlineCount = 0;
    float TSDrawnOutlineX[63] = {};
    float TSDrawnOutlineY[63] = {};
    int32_t VSDrawnOutlineCount = 0;
    float VSDrawnOutlineX[63] = {};
    float VSDrawnOutlineY[63] = {};
    // -1 where the segment that ends at the point is not drawn.
    float TSDrawnOutlinePenUp[63] = {};
    float VSDrawnOutlinePenUp[63] = {};
    // Thicker edge pieces of the facing layer: piece m has the corners [m][0..3] (bottom-left,
    // top-left, top-right, bottom-right) and the thickness EdgePieceThickness[m][0], the zone's
    // extra thickness beyond Vors. EdgePiecePenUp[m][k] is -1 where the side from corner k to the
    // next one (the last back to the first) is no hidden edge and stays undrawn.
    int32_t EdgePieceCount = 0;
    float EdgePieceX[22][22] = {};
    float EdgePieceY[22][22] = {};
    float EdgePieceThickness[22][22] = {};
    float EdgePiecePenUp[22][22] = {};


    // ---- Scratch cells (set by a caller right before a call, read right after it) ---------------
    std::string NormalizedText;
    std::string FilterWorkText;
    std::string SanitisedInputText;
    float SanitisedInputLength = 0.0f;  // 0 = no usable input
    float InputHasStar = 0.0f;          // 1.0 = the input held "*"
    float UnitFactor = 0.0f;            // cm per display length unit
    int32_t ItemLoopIndex = 0;
    int32_t HitResult = 0;
    float HitPointX = 0.0f;
    float HitPointY = 0.0f;
    int32_t ClampAxis = 0;       // round: 1 ARY, 2 ARX, 3 ARD; polygonal: 1 APY, 2 APX
    int32_t ClampItemIndex = 0;  // item 1..10 the clamp works on
    float ClampPointCount = 0.0f;  // points of the polygon the polygon clamp works on

    // ---- Drawing surface ---------------------------------------------------------------------------
    TColor LoadBearingPenColor = 0;
    TColor FacingLayerPenColor = 0;
    TColor ItemNormalColour = 0;
    TColor OpeningPenColor = 0;
    TColor ReportAccentColor = 0;
    TColor AnchorDetailPenColor = 0;
    TColor BackgroundPenColor = 0;
    int32_t DrawingWidth = 0;  // px
    int32_t DrawingHeight = 0;
    int32_t DrawingFrameLeft = 0;
    int32_t DrawingFrameTop = 0;
    int32_t DrawingFrameRight = 0;
    int32_t DrawingFrameBottom = 0;
    int32_t DrawingTopMargin = 0;
    int32_t DrawingBottomMargin = 0;
    int32_t SideColumnWidth = 0;
    int32_t BottomStripHeight = 0;
    int32_t ElevationLeft = 0;
    int32_t ElevationRight = 0;
    int32_t ElevationBottom = 0;
    LogicalFontRecord RotatedFontRecord;
    // The report's panel drawings: page position of the model origin of the drawing made last,
    // and the extent of the whole drawing with its margins and sections (cm), which the page kit
    // reads for the picture of page 1; SideViewAllowance is the room beside the front view for one
    // section (cm).
    float DrawingOriginX = 0.0f;
    float DrawingOriginY = 0.0f;
    float DrawingExtentX = 0.0f;
    float DrawingExtentY = 0.0f;
    float SideViewAllowance = 0.0f;
    std::string OrdinalText;
    std::string OrdinalSuffix;

    // ---- Elevation view: dimension edits, view transform, sections ------------------------------
    // Show flag of each geometry control: [1..26] Edit1..Edit26, [29..31] CheckBox3..CheckBox5;
    // 1 shown, 0 hidden (an edit committed with "*" clears its own).
    int32_t GeometryDim[34] = {};
    // Front view (pixels unless cm): base line, the load-bearing layer's left edge, and how far the
    // element reaches right of that edge (cm); the margins as floats for the 3D view.
    float FrontBaseY = 0.0f;
    float LoadBearingLeftX = 0.0f;
    float ElementRightOffset = 0.0f;  // cm
    float FrontMarginLeft = 0.0f;
    float FrontMarginBottom = 0.0f;
    // Plan view and the two side sections (pixels; scales in pixels per cm).
    float PlanScale = 0.0f;
    float PlanOuterY = 0.0f;
    float PlanInnerY = 0.0f;
    float SideScale = 0.0f;
    float SideHeightScale = 0.0f;
    float SectionAInnerX = 0.0f;
    float SectionAOuterX = 0.0f;
    float SectionBInnerX = 0.0f;
    float SectionBOuterX = 0.0f;
    float SectionATopY = 0.0f;
    float SectionBTopY = 0.0f;
    float SectionABottomY = 0.0f;
    float SectionBBottomY = 0.0f;
    float SectionATopEdgeY = 0.0f;
    float SectionBTopEdgeY = 0.0f;
    // Edge heights of the facing layer at the anchors and sleeves (cm, element y).
    float TopEdgeAtAnchorLi = 0.0f;
    float TopEdgeAtAnchorRe = 0.0f;
    float TopEdgeAtSleeveLi = 0.0f;
    float TopEdgeAtSleeveRe = 0.0f;
    float TopEdgeStepLi = 0.0f;
    float TopEdgeStepRe = 0.0f;
    float BottomEdgeAtSleeveLi = 0.0f;
    float BottomEdgeAtSleeveRe = 0.0f;
    // Openings cut by the vertical section line of each side section, bottom to top, entries
    // 1..count. Bottom and top are kept in three copies that the edge details rework.
    int32_t SectionAOpeningCount = 0;
    float SectionAOpeningBottomY[11] = {};  // px
    float SectionAOpeningTopY[11] = {};     // px
    float SectionAOpeningX1[11] = {};       // cm
    float SectionAOpeningX2[11] = {};
    float SectionAOpeningLayer[11] = {};    // depth where the opening begins, cm
    float SectionAOpeningDepth[11] = {};    // cm
    int32_t SectionAOpeningCut[11] = {};    // 1 cut by the section line, 2 not
    int32_t SectionAOpeningAtEdge[11] = {};
    float SectionAOpeningBottom[3][11] = {};  // cm
    float SectionAOpeningTop[3][11] = {};
    int32_t SectionBOpeningCount = 0;
    float SectionBOpeningBottomY[11] = {};
    float SectionBOpeningTopY[11] = {};
    float SectionBOpeningX1[11] = {};
    float SectionBOpeningX2[11] = {};
    float SectionBOpeningLayer[11] = {};
    float SectionBOpeningDepth[11] = {};
    int32_t SectionBOpeningCut[11] = {};
    int32_t SectionBOpeningAtEdge[11] = {};
    float SectionBOpeningBottom[3][11] = {};
    float SectionBOpeningTop[3][11] = {};

    // ---- Constant tables (filled by the reset; see design_model_tables.h) ------------------------
    // materials and safety, N/mm²
    float ConcreteStrengthFck[15] = {};   // [BInd 1..14]
    float ConcreteCubeStrength[15] = {};  // [BInd 1..14]
    float ConcreteModulusEcm[15] = {};    // [BInd 1..14]
    float ModulusE = 0.0f;
    float SteelModulusEs = 0.0f;
    float StrengthF1 = 0.0f;
    float StrengthF2 = 0.0f;
    float StrengthFu = 0.0f;
    float SafetyFactorM = 0.0f;
    float SafetyFactorC = 0.0f;
    float ResistanceSafetyFactor = 0.0f;
    double FE_Nu = 0.0;  // Poisson's ratio of the concrete

    // metric threads, rows 1..28
    float ThreadStressArea[29] = {};    // mm²
    float ThreadCoreDiameter[29] = {};  // mm
    float ThreadWrenchSize[29] = {};    // mm

    // bolts, pins and anchorage cross-sections
    float BoltDiameter[4] = {};          // cm, [size 1..3]
    float PinDiameter[4] = {};           // cm, [size 1..3]
    float AnchorageType2Length[4] = {};  // cm, [size class 1..3]
    float Type1ValueA[4][4] = {};        // [size class 1..3][variant 1..3]
    float Type1ValueB[4][4] = {};        // [size class 1..3][variant 1..3]
    float StrapWidth = 0.0f;             // mm
    float StrapThickness[5] = {};        // mm, [size class 1..4]

    // anchor types A..E
    float VXBracketConstA[8] = {};  // [1..7]
    float VXBracketConstB[8] = {};  // [1..7]
    float VXBracketConstC[8] = {};  // [1..7]
    float VXBracketConstD[6] = {};  // [type 1..5]
    float VXMinEdgeDistance[6] = {};  // cm
    float VXMinBracketWidth[6] = {};
    float VXCharResistance[6] = {};  // kN
    float StirrupLength[6] = {};     // cm
    float StirrupDiameter[6] = {};   // mm
    float VXDrawDimA[6] = {};        // cm
    float VXDrawDimB[6] = {};        // cm
    float AnchorSymbolDims[5] = {};  // cm, [0..4]
    float TypeEPartLength = 0.0f;    // cm
    float TypeEPartSize = 0.0f;
    float AnchorDetailOffsetY = 0.0f;  // cm
    float AnchorDetailLengthB = 0.0f;  // cm
    double DetailDrawingAngle = 0.0;   // degrees

    // bracket constants, cm
    float UpperPartParams0[7] = {};  // [type-1 0..4], slots 5, 6 stay 0
    float UpperPartParams1[7] = {};  // [type-1 0..4], slots 5, 6 stay 0
    float UpperPartParams2[6] = {};  // [type 1..5]
    float UpperPartParams3[6] = {};
    float UpperPartParams4[6] = {};
    float UpperPartParams5[6] = {};

    // parapet-anchor types 1..6, cm
    int32_t TQDetailType = 0;
    float TQDimA[7] = {};
    float TQDimB[7] = {};
    float TQDimC[7] = {};
    float TQDimD[7] = {};
    float TQDimE[7] = {};

    // wind
    float BasicVelocityPressure[5] = {};  // kN/m², [WZon 1..4]
    float CpeSuction1[4][5] = {};         // [SeiVer_hd 1..3][BereichS 1..4]
    float CpeSuction10[4][5] = {};
    float CpePressure1[4][2] = {};        // [SeiVer_hd 1..3][BereichD 1]
    float CpePressure10[4][2] = {};

    // quantity-list and drawing constants, cm
    float ScrewLengthAddition = 0.0f;
    float RailLengthAddition1 = 0.0f;
    float RailLengthAddition2 = 0.0f;
    float LoadSymbolSize = 0.0f;
    float LoadSymbolDims[4] = {};

    // ---- Finite-element plate model of the facing layer -----------------------------------------
    // Mesh (from BuildFeMesh/ClassifyFeMesh to the end of the FE run that reads it).
    double FEGridStepX = 0.0;
    double FEGridStepY = 0.0;
    std::vector<std::vector<FeGridPoint>> FENodeGrid;  // [row 0..ny][column 0..nx]
    int32_t FELineCountX = 0;  // divisions, then mesh lines (nodes per row)
    int32_t FELineCountY = 0;  // divisions, then node rows
    std::vector<std::vector<int32_t>> FENodeState;  // [row 1..NY][column 1..NX]: 0 in, 1 opening, 2 item, 3 out
    int32_t FEHasVoidNodes = 0;
    int32_t FEElementCount = 0;
    std::vector<FeElementRecord> FEElements;  // [1..FEElementCount]
    int32_t FEAnchorPointCount = 0;
    int32_t FEAnchorNodeCol[5] = {};  // [fixing point 1..4]
    int32_t FEAnchorNodeRow[5] = {};
    int32_t FEAnchorSlot[5] = {};     // [position 1..4] -> fixing point
    int32_t FEVXPointCount = 0;
    float FEVXPointX[3] = {};  // [1..2]
    float FEVXPointY[3] = {};
    int32_t FEVXNodeCol[3] = {};
    int32_t FEVXNodeRow[3] = {};
    int32_t FEHorLoadNodeCol[kLoadRowSlots] = {};  // [row 1..20]
    int32_t FEHorLoadNodeRow[kLoadRowSlots] = {};
    int32_t FEPinLoadNodeCol[kLoadRowSlots] = {};
    int32_t FEPinLoadNodeRow[kLoadRowSlots] = {};
    // Rows of the pin-load [0] and horizontal-load [1] tables that lie on the panel and yet found
    // no node of the facing layer: the plate model leaves them out as well.
    int32_t FELoadRowOffPlate[2][kLoadRowSlots] = {};
    // The mesh lines the nodes stand on ([1..NX], [1..NY]; slot 0 unused), kept with the results so
    // that the balance check finds where the model put each load.
    std::vector<float> FEMeshLineX;
    std::vector<float> FEMeshLineY;
    // Where the point of each row of the pin-load [0], horizontal-load [1] and vertical-load [2]
    // tables lies (LoadRowPlace: 0 on the panel, 1 off it, 2 in an opening). A row not on the panel
    // is taken by neither static system; the load passes mark it (MarkLoadRowsOnPanel).
    int32_t LoadRowOffPanel[3][kLoadRowSlots] = {};
    // 1 when the anchor forces of the last calculation are the plate model's; 0 when those of the
    // single-span system stand (chosen, with the corner plate, or because the plate model was not
    // solved).
    int32_t FESolved = 0;
    // The lines of the message list that say why the last calculation did not solve the plate
    // model it was asked for, in German and in English: the report prints them in its own language.
    std::vector<GermanEnglishText> FESkipReasons;
    // Run results.
    double FECurvatureMatrix[4][13] = {};  // [curvature 1..3][dof 1..12], scratch
    float FEPlateArea = 0.0f;              // cm²
    double FEPlateCentroidX = 0.0;         // cm, centroid of the elements that carry the wind
    double FEPlateCentroidY = 0.0;
    double PlateRigidity = 0.0;            // kN·cm
    int32_t FEDofCount = 0;
    double FESupportStiffness[5] = {};     // kN/cm, [fixing point 1..4]
    int32_t FEAnchorDof[5] = {};
    double FEThermalExpansion = 0.0;       // 1/K
    double FEThermalMoment = 0.0;          // kN·cm/cm
    float FEReaction[5] = {};              // kN, [support 1..4]
    float FEReactionSum = 0.0f;            // kN
    float FEPinReaction[3][2][3] = {};     // kN, [pin case][level][position 1..2]
    // Filled by other subsystems, read by the FE run.
    float VXAddForceHorRowLi[kLoadRowSlots] = {};   // kN, design share per vertical-load row
    float VXAddForceHorRowRe[kLoadRowSlots] = {};
    float VXAddForceVertRowLi[kLoadRowSlots] = {};
    float VXAddForceVertRowRe[kLoadRowSlots] = {};
    float RestraintLength[2][3] = {};               // cm, [level 0 lower, 1 upper][position 0..2]
    TextSlots UiText;                               // texts of the current language, by slot number
    // Further texts of the current language, read by index: the words of the article descriptions,
    // the report's texts, the part-category captions and headings of the parts list. The last three
    // belong to the print preview; they live here so that the article catalogue and the quantity
    // list reach them without a window. Each starts empty until a language setter writes it.
    std::string ArticleWord[18];
    std::string ReportTexts[114];
    std::string PartCategoryTexts[15];
    std::string PartsListHeadingTexts[5];
    // The article catalogue: fixed designations and descriptions in the current language, slots 1
    // to ArticleCount (slot 0 unused).
    int32_t ArticleCount = 0;
    std::string ArticleNumber[76];
    std::string ArticleDescription[76];
    // Ends the panel editor's caption: the part number that the editor's 3D-import selection chose.
    std::string ActivePositionText;

    // ---- Element outline, polygon primitives, anchor placement and bracket geometry --------------
    // Outline results beside DerivedOutlineCoords and TSCornerCoords.
    float MaxTopY = 0.0f;                // highest y of the facing layer's top corners and gable
    float ElementBoundingBox[4] = {};    // xmin, ymin, xmax, ymax
    double TopLeftEdgeAngle = 0.0;       // radians
    double TopRightEdgeAngle = 0.0;      // radians
    double BottomEdgeAngle = 0.0;        // radians
    int32_t TSOutlineCount = 0;          // load-bearing layer's point list, points 1..count
    float TSOutlineX[51] = {};
    float TSOutlineY[51] = {};
    // Anchor placement: facing-layer thickness left beside the pins ([0] middle lower fixing,
    // [1] lower left, [2] lower right) and, in the polygon outline mode, the edge heights found at
    // the fixing points ([1..4] as SleeveAbsY).
    float PinRemainingThickness[3] = {};
    float EdgeYAtSleeve[5] = {};
    float EdgeYAtVXLi = 0.0f;
    float EdgeYAtVXRe = 0.0f;
    // Bracket geometry of both VX anchors.
    float UpperPartOffsetLi[8] = {};     // [type 1..7], cm
    float UpperPartOffsetRe[8] = {};
    float VXTopEdgeStepLi = 0.0f;        // load-bearing minus facing top edge at the anchor, cm
    float VXTopEdgeStepRe = 0.0f;
    float BracketReachLi = 0.0f;         // cm
    float BracketReachRe = 0.0f;
    float HxMinusBrLi = 0.0f;            // cm
    float HxMinusBrRe = 0.0f;
    float ThreadedRodLengthLi = 0.0f;    // whole mm
    float ThreadedRodLengthRight = 0.0f; // whole mm
    // The VX type whose constants the brackets were last worked out with (0: not worked out yet),
    // and the mode in which each side's bracket was last worked out (what the user gave last: br,
    // hx, or the standard bracket), so that a calculation choosing another type can work both
    // brackets out again for it in the same way.
    int32_t BracketVXType = 0;
    int32_t BracketModeLi = 3;
    int32_t BracketModeRe = 3;
    // Pixel mapping of the multi-part drawing, set by the elevation view each time it draws:
    // u = x * PartsViewScaleX + PartsViewOffsetX, v = PartsViewOffsetY - y * PartsViewScaleY.
    float PartsViewScaleX = 0.0f;
    float PartsViewScaleY = 0.0f;
    float PartsViewOffsetX = 0.0f;
    float PartsViewOffsetY = 0.0f;

    // ---- Element geometry II: opening clipping, round openings, polygon arrays, areas and centroids
    // Facing-layer point list of the element outline.
    int32_t VSOutlineCount = 0;
    float VSOutlineX[51] = {};      // [1..50]
    float VSOutlineY[51] = {};
    // The outline the user draws in the polygon editor: points 0..count-1 in cm, the last joins
    // the first. Held here so that the calculation reads it without the editor form.
    int32_t OutlinePolygonPointCount = 0;  // at most 101
    float OutlinePolygonX[101] = {};
    float OutlinePolygonY[101] = {};

    // Round openings: their polylines per layer (points 0..19).
    float RoundOpeningFacingX[kItemSlots][39] = {};
    float RoundOpeningFacingY[kItemSlots][39] = {};
    float RoundOpeningLoadBearingX[kItemSlots][39] = {};
    float RoundOpeningLoadBearingY[kItemSlots][39] = {};
    // Ring segments of the surround of round openings: segment m = 1..count, corners 0..3.
    int32_t SurroundSegmentCount = 0;
    float SurroundSegmentX[361][5] = {};
    float SurroundSegmentY[361][5] = {};
    int32_t SurroundSegmentOpening[361] = {};  // round opening the segment belongs to

    // Element polygon arrays, replaced whole by every recalculation: [part][polygon][point], with
    // the per-polygon values in tables [part][polygon] of the same shape.
    PolygonList PartOutlines;                                    // [part]
    int32_t PartOutlinePointCount[kElementPartSlots] = {};
    float PartOriginX[kElementPartSlots] = {};
    float PartOriginY[kElementPartSlots] = {};
    float PartOffsetZ[kElementPartSlots] = {};
    float PartFacingThickness[kElementPartSlots] = {};
    int32_t PartOpeningCount[kElementPartSlots] = {};
    std::vector<PolygonList> PartOpeningOutlines;                // [part][opening]
    std::vector<std::vector<int32_t>> PartOpeningPointCount;     // [part][opening]
    std::vector<std::vector<float>> PartOpeningDepth;            // [part][opening], cm
    std::vector<std::vector<float>> PartOpeningPosition;         // [part][opening], cm from the face
    float LoadBearingOffsetZ = 0.0f;        // -(Vors + Damm)
    float LoadBearingOffsetZCorner = 0.0f;  // -(Vors + DammEck)
    int32_t LoadBearingOutlineCount = 0;
    int32_t LoadBearingOutlinePointCount[kElementPartSlots] = {};
    PolygonList LoadBearingOutline;                              // [outline]
    int32_t LoadBearingOpeningCount[kElementPartSlots] = {};
    std::vector<PolygonList> LoadBearingOpeningOutlines;         // [part][opening]
    std::vector<std::vector<int32_t>> LoadBearingOpeningPointCount;
    std::vector<std::vector<float>> LoadBearingOpeningThickness;
    std::vector<std::vector<float>> LoadBearingOpeningOffsetZ;
    int32_t ItemOutlineCount[kElementPartSlots] = {};
    std::vector<PolygonList> ItemOutlines;                       // [part][item]
    std::vector<std::vector<int32_t>> ItemOutlinePointCount;
    std::vector<std::vector<int32_t>> ItemKind;                  // 2 reinforcement, 1 edge piece or ring
    std::vector<std::vector<float>> ItemThickness;
    std::vector<std::vector<float>> ItemPosition;

    // Areas, weights and centres of gravity.
    float PartArea[10] = {};          // cm²
    float PartCentroidX[6] = {};      // cm
    float PartCentroidY[6] = {};
    float PanelWeight = 0.0f;         // kN
    float VolumeFactor = 0.0f;        // cubed length unit per m³
    float PartWeight[6] = {};         // kN
    float PartGravityCentreX[6] = {};
    float PartGravityCentreY[6] = {};
    float PartGravityCentreZ[6] = {};
    float CornerElementWeight = 0.0f;  // kN

    // ---- Loads: wind, panel actions, friction and load distribution -----------------------------
    // The wind loads of the two legs of a corner element (PartWindPressure, PartWindSuction) are
    // WindPressureWall and WindSuctionWall above.
    // VX anchor shares of each vertical additional-load row, design, kN, [row 1..20]
    float VXAddForceResRowLi[kLoadRowSlots] = {};
    float VXAddForceResRowRe[kLoadRowSlots] = {};
    // vertical loads on the lower fixings without VX anchors, kN
    float LowerVertLoadCharLi = 0.0f;
    float LowerVertLoadCharRe = 0.0f;
    float LowerVertLoadLi = 0.0f;
    float LowerVertLoadRe = 0.0f;
    // ---- Anchor checks (load cases, supports, rails, pins) ----------------------------------------
    // Read by the checks; written by the load distribution, the corner-plate distribution, the
    // bracket geometry, the anchor placement, the element polygon arrays and the anchor panel.
    float VXLateralForceResLi = 0.0f;  // corner-plate shares at the VX anchors, design, kN
    float VXLateralForceResRe = 0.0f;
    float VXLateralForceVertLi = 0.0f;
    float VXLateralForceVertRe = 0.0f;
    float VXLateralForceHorLi = 0.0f;
    float VXLateralForceHorRe = 0.0f;
    float VXLateralForceResCharLi = 0.0f;  // the same, characteristic, kN
    float VXLateralForceResCharRe = 0.0f;
    float VXLateralForceVertCharLi = 0.0f;
    float VXLateralForceVertCharRe = 0.0f;
    float VXLateralForceHorCharLi = 0.0f;
    float VXLateralForceHorCharRe = 0.0f;

    int32_t VerAnkBereichUn[3] = {};       // panel choice within the anchoring type, [position]
    int32_t VerAnkBereichOb[3] = {};
    // Results of the load cases.
    float VXForceVertCharLi = 0.0f;  // kN
    float VXForceVertCharRe = 0.0f;
    float VXForceHorCharLi = 0.0f;
    float VXForceHorCharRe = 0.0f;
    float VXForceResCharLi = 0.0f;
    float VXForceResCharRe = 0.0f;
    float VXForceVertTotalLi = 0.0f;  // kN
    float VXForceVertTotalRe = 0.0f;
    float VXForceHorTotalLi = 0.0f;
    float VXForceHorTotalRe = 0.0f;
    float VXForceResTotalLi = 0.0f;
    float VXForceResTotalRe = 0.0f;
    int32_t VXLoadLevelExceeded = 0;
    // Vertical capacity of each VX anchor: the design resistance V_Rd of the type in use at the
    // anchor's mounting angle (kN) and the utilisation F_v,d / V_Rd, which report and message
    // list print.
    float VXDesignResistanceLi = 0.0f;
    float VXDesignResistanceRe = 0.0f;
    float VXUtilisationLi = 0.0f;
    float VXUtilisationRe = 0.0f;
    // The problem lines the last calculation raised, in the order they arose; the message list is
    // rebuilt from them (calc/calculation_messages.h).
    std::vector<std::string> CalculationMessages;
    float VXLoadPointOffsetLi = 0.0f;  // cm
    float VXLoadPointOffsetRe = 0.0f;
    float VXUpperPartLevelLi = 0.0f;  // cm
    float VXUpperPartLevelRe = 0.0f;
    float SuctionCaseForce[2][3] = {};        // kN, [level][position]
    float PressureCaseForce[2][3] = {};
    float SuctionAnchorCaseForce[2][3] = {};
    int32_t SuctionAnchorClassUn[3] = {};     // 1, 2, 3 = rated 2,0 / 3,5 / 6,0 kN
    int32_t SuctionAnchorClassOb[3] = {};

    // Supports: rod buckling and bearing, [class 1..3][level][position].
    float SupportChi[4][2][3] = {};
    float SupportBucklingResistance[4][2][3] = {};  // kN
    float SupportBucklingRatio[4][2][3] = {};
    float SupportBearingResistance[4] = {};         // kN, [class]
    float SupportBearingRatio[4][2][3] = {};
    int32_t SupportClassFailedUn = 0;  // 1 when no rod size passes at the level
    int32_t SupportClassFailedOb = 0;
    // Supports: concrete checks, [level][position][class 1..3].
    float SupportEdgeDistance[2][3][5] = {};  // cm, [level][position][direction 1 left, 2 up, 3 right, 4 down]
    float SupportVariantResistance[2][3][4] = {};  // kN
    float SupportVariantRatio[2][3][4] = {};
    // The projected areas and edge factor of the chosen variant, which its resistance was
    // computed with; the cone check keeps its own below.
    float SupportVariantA0[2][4] = {};  // mm², [level][class]
    float SupportVariantAcN[2][3][4] = {};  // mm²
    float SupportVariantPsiSN[2][3][4] = {};
    float SupportConeResistance[2][3][4] = {};  // kN
    float SupportConeRatio[2][3][4] = {};
    float SupportConeEmbedment[2][3][4] = {};        // hef, mm
    float SupportConeBasicResistance[2][3][4] = {};  // N0Rk,c, kN
    float SupportConeA0 = 0.0f;  // mm²
    float SupportAcN[2][3][4] = {};  // mm², of the cone check
    float SupportPsiSN[2][3][4] = {};  // of the cone check
    float SupportPsiC = 0.0f;
    float SupportPsiUcrN = 0.0f;
    float SupportPsiHsp = 0.0f;
    float SupportConeK1 = 0.0f;
    int32_t SupportVariantCheckUsed = 0;
    int32_t SupportConeCheckUsed = 0;

    // Rails, [level 0 lower, 1 upper][strap class 1..4][position].
    float RailArea[2][5] = {};        // mm²
    float RailChi[2][5][3] = {};
    float RailResistance[2][5][3] = {};  // kN, each place with its own free length
    float RailRatio[2][5][3] = {};

    // Pins, [position] or [class 1..3].
    int32_t PinClassFailed[3] = {};      // 1 when no pin class passes at the position
    // The pin class each position would take from its own choice alone, without the larger choice
    // of another position (0 when none passes): what an overruled choice is measured by.
    int32_t PinClassOnItsOwn[3] = {};
    float PinMomentResistance[4] = {};   // kN mm
    float PinShearResistance[4] = {};    // kN
    float PinLeverFactor[3] = {};        // 1/mm
    float PinShearForce[3] = {};         // kN
    float PinShearRatio[3] = {};
    float PinEdgeRatio[3] = {};
    float PinEdgeAlpha[3] = {};
    float PinEdgeBeta[3] = {};
    float PinEdgeDistance[3] = {};       // mm
    float PinEdgeResistance[3] = {};     // kN
    // Every class's utilisations at each pinned position, [class 1..3][position], the larger of the
    // pressure and the suction case: what passed a smaller pin over.
    float PinSteelRatioOfClass[4][3] = {};
    float PinEdgeRatioOfClass[4][3] = {};

    // ---- Corner element: outline split and corner-plate load distribution ------------------------
    // 1 when the last corner-plate distribution found no stable system of anchors (its forces are
    // then 0).
    int32_t CornerPlateSystemSingular = 0;

    // ---- Project file --------------------------------------------------------------------------
    // The mounting parts of the position, as the last quantity list built them.
    std::array<MountingPartEntry, kMountingPartCount> MountingParts{};
    // 1 while MountingParts belong to the position on screen: set when the quantity list is built,
    // cleared when a position is loaded. A position written while it is 0 keeps the parts that its
    // file element holds, instead of taking those of a position calculated before.
    uint8_t MountingPartsCurrent = 0;
    // The fixing means of the six fastening places, each memo joined to one line, with its number
    // of lines (at least 1): [0] top left, [1] top middle, [2] top right, [3] bottom left,
    // [4] bottom middle, [5] bottom right. Built with the mounting parts; the report prints them.
    std::string FixingText[6];
    int32_t FixingCount[6] = {1, 1, 1, 1, 1, 1};
    // The designation of the mortar sleeve that the report prints.
    std::string MortarSleeveArticle;
    // 1 when the last write of a position found a stored control without binding.
    uint8_t BindingErrorFlag = 0;
};
