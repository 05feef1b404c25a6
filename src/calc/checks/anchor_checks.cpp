#include "calc/checks/anchor_checks.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "calc/checks/check_common.h"
#include "calc/form_access.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/corner_plate_distribution.h"
#include "model/design_model.h"
#include "model/text_language.h"

using namespace anchor_checks;

namespace {

// Design resistances of the VX types A..E at the standard mounting angle, kN: the governing
// vertical force picks the first type whose limit it does not exceed.
constexpr float kVXTypeLimitKN[kVXTypeCount] = {11.72f, 15.11f, 21.51f, 31.78f, 51.84f};

// Rated suction anchors 2,0 / 3,5 / 6,0 kN: the limits of the suction-anchor case, kN.
constexpr float kSuctionClass2BelowKN = -2.0f;
constexpr float kSuctionClass3BelowKN = -3.5f;
constexpr float kLargestSuctionAnchorKN = 6.0f;

// Manual actions: {action, table}; while the panel's check box is on, each action takes the
// left and right entries of its table.
constexpr std::pair<int, int> kManualActionTables[] = {{0, 9}, {1, 10}, {2, 11}, {3, 12}, {6, 13}, {4, 14}, {5, 15}};


std::function<void()>& AdditionalLoadGridCheck()
{
    static std::function<void()> check;
    return check;
}

float NegativePart(float x)
{
    return std::min(x, 0.0f);
}

float PositivePart(float x)
{
    return std::max(x, 0.0f);
}

// Friction relieves a tension (negative) value at a lower fixing, never past 0; a positive value
// is left alone.
float RelieveTension(float value, float friction)
{
    if (friction < 0.0f || value >= 0.0f)
        return value;
    return -value >= friction ? value + friction : 0.0f;
}

// In the pressure case friction relieves a compression as well, never past 0.
float RelieveTensionAndCompression(float value, float friction)
{
    if (friction < 0.0f)
        friction = 0.0f;
    if (value < 0.0f)
        return RelieveTension(value, friction);
    return value >= friction ? value - friction : 0.0f;
}

// Every result of the checks starts from a clean state on each run: the report prints only the
// places whose ratio is above 0, and a check that does not run this time must leave nothing from
// an earlier run behind.
void ClearCheckResults(DesignModel& m)
{
    auto zero = [](auto& field) { std::memset(&field, 0, sizeof field); };
    zero(m.SuctionCaseForce);
    zero(m.PressureCaseForce);
    zero(m.SuctionAnchorCaseForce);
    zero(m.NegativeForceUn);
    zero(m.NegativeForceOb);
    zero(m.SuctionAnchorClassUn);
    zero(m.SuctionAnchorClassOb);

    zero(m.SupportChi);
    zero(m.SupportBucklingResistance);
    zero(m.SupportBucklingRatio);
    zero(m.SupportBearingResistance);
    zero(m.SupportBearingRatio);
    m.SupportClassFailedUn = 0;
    m.SupportClassFailedOb = 0;
    m.FixingClassType1Un = 1;
    m.FixingClassType1Ob = 1;

    for (auto& level : m.SupportEdgeDistance)
        for (auto& position : level)
            std::fill(std::begin(position), std::end(position), 111.1f);
    zero(m.SupportVariantResistance);
    zero(m.SupportVariantRatio);
    zero(m.SupportVariantA0);
    zero(m.SupportVariantAcN);
    zero(m.SupportVariantPsiSN);
    zero(m.SupportConeResistance);
    zero(m.SupportConeRatio);
    zero(m.SupportConeEmbedment);
    zero(m.SupportConeBasicResistance);
    m.SupportConeA0 = 0.0f;
    zero(m.SupportAcN);
    zero(m.SupportPsiSN);
    m.SupportPsiC = 0.0f;
    m.SupportPsiUcrN = 0.0f;
    m.SupportPsiHsp = 0.0f;
    m.SupportConeK1 = 0.0f;
    m.SupportVariantCheckUsed = 0;
    m.SupportConeCheckUsed = 0;
    m.ChosenSupportVariant[1] = 1;
    m.ChosenSupportVariant[2] = 1;

    zero(m.RailArea);
    zero(m.RailChi);
    zero(m.RailResistance);
    zero(m.RailRatio);
    m.FixingClassType3Un = 1;
    m.FixingClassType2Ob = 1;

    for (int& c : m.FixingClassType2Un)
        c = 1;
    zero(m.PinClassFailed);
    zero(m.PinMomentResistance);
    zero(m.PinShearResistance);
    zero(m.PinLeverFactor);
    zero(m.PinShearForce);
    zero(m.PinShearRatio);
    zero(m.PinEdgeRatio);
    zero(m.PinEdgeAlpha);
    zero(m.PinEdgeBeta);
    zero(m.PinEdgeDistance);
    zero(m.PinEdgeResistance);
    zero(m.PinSteelRatioOfClass);
    zero(m.PinEdgeRatioOfClass);
    zero(m.PinPairSpacingUn);
}

void SumVXForces(DesignModel& m)
{
    auto share = [&m](float value) { return CornerPlateShare(m, value); };

    m.VXForceVertCharLi = m.VXForceVertLi / m.GammaG + share(m.VXLateralForceVertCharLi);
    m.VXForceVertCharRe = m.VXForceVertRe / m.GammaG + share(m.VXLateralForceVertCharRe);
    m.VXForceHorCharLi = m.VXForceHorLi / m.GammaG + share(m.VXLateralForceHorCharLi);
    m.VXForceHorCharRe = m.VXForceHorRe / m.GammaG + share(m.VXLateralForceHorCharRe);
    m.VXForceResCharLi = m.VXForceResLi / m.GammaG + share(m.VXLateralForceResCharLi);
    m.VXForceResCharRe = m.VXForceResRe / m.GammaG + share(m.VXLateralForceResCharRe);

    m.VXForceVertTotalLi = m.VXForceVertLi + m.VXAddForceVertLi + share(m.VXLateralForceVertLi);
    m.VXForceVertTotalRe = m.VXForceVertRe + m.VXAddForceVertRe + share(m.VXLateralForceVertRe);
    m.VXForceHorTotalLi = m.VXForceHorLi + m.VXAddForceHorLi + share(m.VXLateralForceHorLi);
    m.VXForceHorTotalRe = m.VXForceHorRe + m.VXAddForceHorRe + share(m.VXLateralForceHorRe);
    m.VXForceResTotalLi = m.VXForceResLi + m.VXAddForceResLi + share(m.VXLateralForceResLi);
    m.VXForceResTotalRe = m.VXForceResRe + m.VXAddForceResRe + share(m.VXLateralForceResRe);
}

void ChooseVXType(DesignModel& m)
{
    m.VXTypeUsed = 0;
    if (m.VXPresentLi != 1 && m.VXPresentRe != 1)
    {
        // Without a VX anchor no load level can be exceeded; a warning of an earlier run must not
        // come back when the message list is rebuilt later.
        m.VXLoadLevelExceeded = 0;
        return;
    }

    const float governing = std::max(m.VXForceVertTotalLi, m.VXForceVertTotalRe);
    for (int t = 0; t < kVXTypeCount; ++t)
    {
        if (governing <= kVXTypeLimitKN[t])
        {
            m.VXTypeUsed = t + 1;
            break;
        }
    }
    m.VXLoadLevelExceeded = governing > kVXTypeLimitKN[kVXTypeCount - 1] ? 1 : 0;
    CheckAdditionalLoads(m);

    // The panel's choice is a minimum; a choice outside the known types counts as the largest.
    const int chosen = std::clamp(std::max(m.VXTypLi, m.VXTypRe), 0, kVXTypeCount);
    m.VXTypeUsed = std::max(m.VXTypeUsed, chosen);
}

// Drop of the load point along a bracket inclined at the given angle over the given rise (cm). A
// bracket at 0° (the bracket geometry gives it for a reach of 0, as a reinforcement filling the
// insulation at the anchor makes it) has no inclined run to drop over and carries no horizontal
// component; its drop counts as 0, so that no infinity reaches the load distribution.
double DropAlongBracket(double rise, double angleDegrees, double toRadians)
{
    const double drop = rise / std::tan(angleDegrees * toRadians);
    return std::isfinite(drop) ? drop : 0.0;
}

}  // namespace

float CornerPlateShare(const DesignModel& m, float share)
{
    return m.CornerPlateOn == 1 ? share : 0.0f;
}

int LoadPointVXType(const DesignModel& m)
{
    // With no type in use (the force exceeds every type and the panel says "Auto") the geometry
    // of the largest type stands in, so that the load distribution keeps a sensible load point.
    return m.VXTypeUsed >= 1 && m.VXTypeUsed <= kVXTypeCount ? m.VXTypeUsed : kVXTypeCount;
}

void CheckVXAnchors(DesignModel& m)
{
    const float resistance = m.VXCharResistance[LoadPointVXType(m)];
    auto designResistance = [&](double angle) {
        return static_cast<float>(std::cos(angle * m.Pi / 180.0) * resistance / m.SafetyFactorC);
    };
    m.VXDesignResistanceLi = designResistance(m.MountingAngleLi);
    m.VXDesignResistanceRe = designResistance(m.MountingAngleRe);
    m.VXUtilisationLi = static_cast<float>(double(m.VXForceVertTotalLi) / m.VXDesignResistanceLi);
    m.VXUtilisationRe = static_cast<float>(double(m.VXForceVertTotalRe) / m.VXDesignResistanceRe);
}

namespace {

void ComputeVXGeometry(DesignModel& m)
{
    const int t = LoadPointVXType(m);
    const double toRadians = m.Pi / 180.0;
    const double base = static_cast<double>(m.VXBracketConstA[t]) + m.VXBracketConstB[t];
    m.VXLoadPointOffsetLi = static_cast<float>(
        base + DropAlongBracket(static_cast<double>(m.VXBracketConstD[t]) + m.VXLayerThicknessLi - m.Vors, m.MountingAngleLi, toRadians));
    m.VXLoadPointOffsetRe = static_cast<float>(
        base + DropAlongBracket(static_cast<double>(m.VXBracketConstD[t]) + m.VXLayerThicknessRe - m.Vors, m.MountingAngleRe, toRadians));
    m.VXUpperPartLevelLi = m.VXAbsYLi + m.hxWert1 - m.UpperPartOffsetLi[t];
    m.VXUpperPartLevelRe = m.VXAbsYRe + m.hxWert2 - m.UpperPartOffsetRe[t];
}

void ApplyManualActions(DesignModel& m)
{
    if (!ManualActionsApply())
        return;
    for (const auto& [action, table] : kManualActionTables)
        for (int l = kLower; l <= kUpper; ++l)
            for (int p = kLeft; p <= kRight; ++p)
                m.AnchorDesignForce[action][l][p] = m.AnchorDesignForce[table][l][p];
}

void FormCombinations(DesignModel& m)
{
    for (int l = kLower; l <= kUpper; ++l)
    {
        for (int p = 0; p < 3; ++p)
        {
            if (!PositionInUse(m, p))
                continue;
            auto A = [&](int action) { return m.AnchorDesignForce[action][l][p]; };
            float suction = A(kDeadLoad) / m.GammaG + A(kWindSuction) + NegativePart(A(kHorAddDesign))
                + NegativePart(A(kVertAddDesign));
            float pressure = A(kDeadLoad) + A(kWindPressure) + PositivePart(A(kHorAddDesign))
                + PositivePart(A(kVertAddDesign));
            float suctionAnchor = A(kDeadLoad) / m.GammaG
                + 1.2f * (A(kWindSuction) / m.GammaQ + NegativePart(A(kHorAddChar)) + NegativePart(A(kVertAddChar)));

            if (l == kLower && p != kMiddle)
            {
                const float friction = p == kLeft ? m.ReibKraftLi : m.ReibKraftRe;
                suction = RelieveTension(suction, friction);
                suctionAnchor = RelieveTension(suctionAnchor, friction);
                pressure = RelieveTensionAndCompression(pressure, friction);
            }
            m.SuctionCaseForce[l][p] = suction;
            m.PressureCaseForce[l][p] = pressure;
            m.SuctionAnchorCaseForce[l][p] = suctionAnchor;
        }
    }
}

void ChooseSuctionAnchors(DesignModel& m)
{
    for (int l = kLower; l <= kUpper; ++l)
    {
        int* flags = l == kLower ? m.NegativeForceUn : m.NegativeForceOb;
        int* classes = l == kLower ? m.SuctionAnchorClassUn : m.SuctionAnchorClassOb;
        for (int p = 0; p < 3; ++p)
        {
            const float z = m.SuctionAnchorCaseForce[l][p];
            if (!PositionInUse(m, p) || !(z < 0.0f))
                continue;
            flags[p] = 1;
            classes[p] = z < kSuctionClass3BelowKN ? 3 : z < kSuctionClass2BelowKN ? 2 : 1;
        }
    }
}

// The temperature forces of the FE model count only where the restraints leave the facing layer
// no freedom to move: a single restrained corner or all four.
void TakeTemperatureShare(DesignModel& m)
{
    int restrained = 0;
    restrained += (m.NegativeForceUn[kLeft] == 1 || m.VerAnkTypUn[kLeft] > 1) ? 1 : 0;
    restrained += (m.NegativeForceUn[kRight] == 1 || m.VerAnkTypUn[kRight] > 1) ? 1 : 0;
    restrained += (m.NegativeForceOb[kLeft] == 1 || m.VerAnkTypOb[kLeft] == kUpperTypeRail) ? 1 : 0;
    restrained += (m.NegativeForceOb[kRight] == 1 || m.VerAnkTypOb[kRight] == kUpperTypeRail) ? 1 : 0;
    if (restrained == 4)
        restrained = 1;
    if (m.NegativeForceUn[kLeft] == 1 && m.NegativeForceUn[kRight] == 1 && m.NegativeForceOb[kLeft] == 1
        && m.NegativeForceOb[kRight] == 1)
        restrained = 1;
    if (m.VXPresentLi != 1 && m.VXPresentRe != 1)
        restrained = 1;

    for (int l = kLower; l <= kUpper; ++l)
        for (int p = kLeft; p <= kRight; ++p)
            m.AnchorDesignForce[kTemperatureTaken][l][p] =
                restrained == 1 ? m.AnchorDesignForce[kTemperature][l][p] : 0.0f;
}

bool AnyPosition(const int (&types)[3], int type)
{
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

}  // namespace

float LargestSuctionAnchorRating()
{
    return kLargestSuctionAnchorKN;
}

float LargestVXTypeLimit()
{
    return kVXTypeLimitKN[kVXTypeCount - 1];
}

float VXTypeLimit(int type)
{
    return kVXTypeLimitKN[std::clamp(type, 1, kVXTypeCount) - 1];
}

const char* VXLoadLevelExceededText(int language)
{
    return language == 1 ? "Attention! VX load level is exceeded." : "Achtung! VX Laststufe ist überschritten.";
}

void SetAdditionalLoadGridCheck(std::function<void()> check)
{
    AdditionalLoadGridCheck() = std::move(check);
}

void CheckAdditionalLoads(DesignModel& m)
{
    Forms().ClearMessages();
    for (const std::string& line : m.CalculationMessages)
        Forms().AddMessage(line);
    if (m.VXLoadLevelExceeded == 1)
        Forms().AddMessage(VXLoadLevelExceededText(TextLanguage(m)));
    if (AdditionalLoadGridCheck())
        AdditionalLoadGridCheck()();
}

bool ManualActionsApply()
{
    return Forms().Checked("Form02_Anker", "ChB_manuelle_Angabe");
}

void CheckAnchorsByType(DesignModel& m)
{
    ClearCheckResults(m);
    SumVXForces(m);
    ChooseVXType(m);
    CheckVXAnchors(m);
    ComputeVXGeometry(m);
    ApplyManualActions(m);
    FormCombinations(m);
    ChooseSuctionAnchors(m);
    TakeTemperatureShare(m);

    // The middle entries count here whatever the corner plate says; the checks themselves take
    // the middle positions only with the corner plate.
    if (AnyPosition(m.VerAnkTypUn, kTypeSupport) || AnyPosition(m.VerAnkTypOb, kTypeSupport))
    {
        CheckAnchorType1Steel(m);
        CheckAnchorType1(m);
    }
    if (AnyPosition(m.VerAnkTypOb, kUpperTypeRail) || AnyPosition(m.VerAnkTypUn, kLowerTypeRail))
        CheckAnchorRail(m);
    if (AnyPosition(m.VerAnkTypUn, kLowerTypePin))
        CheckAnchorPin(m);
}
