#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/edge_distance.h"
#include "model/design_model.h"

using namespace anchor_checks;

namespace {

// Rows of the thread tables for the rod size classes 1..3 = M12, M16, M20.
constexpr int kThreadRowOfClass[] = {0, 11, 13, 15};
constexpr int kVariantCount = 3;

constexpr double kPi = std::numbers::pi;
constexpr double kConeK1 = 7.2;
constexpr double kPsiUcrN = 1.0;
constexpr double kPsiCLimit = 3.0;

double Utilisation(double force, double resistance)
{
    if (force == 0.0)
        return 0.0;
    if (resistance <= 0.0)
        return force > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    return force / resistance;
}

bool IsSupport(const DesignModel& m, int level, int p)
{
    return PositionInUse(m, p) && AnchoringType(m, level, p) == kTypeSupport;
}

// The rod size class of a level, 1..3; the steel check never leaves 0 behind.
int RodClass(const DesignModel& m, int level)
{
    const int c = level == kLower ? m.FixingClassType1Un : m.FixingClassType1Ob;
    return std::clamp(c, 1, kLargestRodClass);
}

// Projected areas of EN 1992-4 for a reference spacing scr,N (cm) and the four edge distances of a
// position (cm).
struct ProjectedArea
{
    double acN = 0.0;    // mm²
    double a0cN = 0.0;   // mm²
    double psiS = 0.0;
    double ratio = 0.0;  // Ac,N / A0c,N, at most 1
};

ProjectedArea ComputeProjectedArea(double scrN, const float (&distance)[5])
{
    const double ccrN = scrN / 2.0;
    double c[5] = {};
    double cMin = ccrN;
    for (int d = 1; d <= 4; ++d)
    {
        c[d] = std::min(static_cast<double>(distance[d]), ccrN);
        cMin = std::min(cMin, c[d]);
    }
    ProjectedArea area;
    if (!(ccrN > 0.0))
    {
        // No cone depth (a facing layer of 1 cm or less): no projected area, so no resistance,
        // rather than 0/0 in the ratios.
        area.psiS = 1.0;
        return area;
    }
    area.acN = (c[1] * c[2] + c[2] * c[3] + c[3] * c[4] + c[1] * c[4]) * 100.0;
    area.a0cN = scrN * scrN * 100.0;
    area.psiS = std::min(0.7 + 0.3 * cMin / ccrN, 1.0);
    area.ratio = std::min(area.acN / area.a0cN, 1.0);
    return area;
}

void MeasureSupportEdgeDistances(DesignModel& m)
{
    const std::vector<EdgeOutline> outlines = CollectEdgeOutlines(m);
    for (int l = kLower; l <= kUpper; ++l)
    {
        for (int p = 0; p < 3; ++p)
        {
            if (!IsSupport(m, l, p))
                continue;
            const int k = SleeveIndex(l, p);
            MeasureEdgeDistances(m, outlines, m.SleeveAbsX[k], m.SleeveAbsY[k], m.SupportEdgeDistance[l][p]);
        }
    }
}

// Chooses the variant of the tabulated characteristic values for the tension of the suction case.
void CheckSupportVariants(DesignModel& m, double psiC)
{
    for (int l : {kUpper, kLower})
    {
        const int c = RodClass(m, l);
        int chosen = kVariantCount;
        for (int v = 1; v <= kVariantCount; ++v)
        {
            const double scrN = 3.0 * m.Type1ValueA[c][v];
            bool allPass = true;
            for (int p = 0; p < 3; ++p)
            {
                if (!PositionInUse(m, p))
                    continue;
                const double force = IsSupport(m, l, p) ? std::fabs(std::min(m.SuctionCaseForce[l][p], 0.0f)) : 0.0;
                const ProjectedArea area = ComputeProjectedArea(scrN, m.SupportEdgeDistance[l][p]);
                const double resistance = kPsiUcrN * psiC * m.Type1ValueB[c][v] * area.ratio * area.psiS;
                const double utilisation = Utilisation(force, resistance);
                m.SupportVariantA0[l][c] = static_cast<float>(area.a0cN);
                m.SupportVariantAcN[l][p][c] = static_cast<float>(area.acN);
                m.SupportVariantPsiSN[l][p][c] = static_cast<float>(area.psiS);
                m.SupportVariantResistance[l][p][c] = static_cast<float>(resistance);
                m.SupportVariantRatio[l][p][c] = static_cast<float>(utilisation);
                if (utilisation > 0.0)
                    m.SupportVariantCheckUsed = 1;
                if (!(utilisation <= 1.0))
                    allPass = false;
            }
            if (allPass)
            {
                chosen = v;
                break;
            }
        }
        m.ChosenSupportVariant[l == kLower ? 1 : 2] = chosen;
    }
}

// Concrete cone of the support in the facing layer under the compression of the pressure case.
void CheckSupportCones(DesignModel& m, double fckCube)
{
    const double vors = m.Vors;
    const double scrN = std::max(3.0 * (vors - 1.0), 0.0);
    // Up to 2 cm the power is 1 or more, so the cap holds; below 1 cm the base would turn negative.
    const double psiHsp = vors <= 2.0 ? 1.0 : std::min(std::pow(vors / (2.0 * (vors - 1.0)), 2.0 / 3.0), 1.0);
    m.SupportPsiHsp = static_cast<float>(psiHsp);
    m.SupportConeK1 = static_cast<float>(kConeK1);
    m.SupportConeA0 = static_cast<float>(scrN * scrN * 100.0);

    for (int l : {kUpper, kLower})
    {
        const int c = RodClass(m, l);
        const double wrenchSize = m.ThreadWrenchSize[SupportThreadRow(c)];
        for (int p = 0; p < 3; ++p)
        {
            if (!PositionInUse(m, p))
                continue;
            const double force = IsSupport(m, l, p) ? std::max(m.PressureCaseForce[l][p], 0.0f) : 0.0;
            const double thickness = m.SleeveLayerThickness[SleeveIndex(l, p)];
            const double hef = std::max((thickness - 1.0) * 10.0 + 0.5 * wrenchSize / 1.5, 0.0);
            const double basic = kConeK1 * std::sqrt(fckCube) * std::pow(hef, 1.5) / 1000.0;
            const ProjectedArea area = ComputeProjectedArea(scrN, m.SupportEdgeDistance[l][p]);
            const double resistance = basic * area.ratio * area.psiS * psiHsp * kPsiUcrN / m.SafetyFactorC;
            const double utilisation = Utilisation(force, resistance);
            m.SupportConeEmbedment[l][p][c] = static_cast<float>(hef);
            m.SupportConeBasicResistance[l][p][c] = static_cast<float>(basic);
            m.SupportAcN[l][p][c] = static_cast<float>(area.acN);
            m.SupportPsiSN[l][p][c] = static_cast<float>(area.psiS);
            m.SupportConeResistance[l][p][c] = static_cast<float>(resistance);
            m.SupportConeRatio[l][p][c] = static_cast<float>(utilisation);
            if (utilisation > 0.0)
                m.SupportConeCheckUsed = 1;
        }
    }
}

}  // namespace

int SupportThreadRow(int rodClass)
{
    return kThreadRowOfClass[std::clamp(rodClass, 1, kLargestRodClass)];
}

double NutBearingConcreteStrength(const DesignModel& m)
{
    return kConcreteAlphaCc * m.ConcreteStrengthFck[ConcreteClass(m)] / kConcreteGammaC;
}

double NutBearingArea(const DesignModel& m, int rodClass)
{
    const double s = m.ThreadWrenchSize[SupportThreadRow(rodClass)];
    return kPi * s * s / 4.0;
}

void CheckAnchorType1Steel(DesignModel& m)
{
    const double f1 = m.StrengthF1;
    const double lambda1 = kPi * std::sqrt(m.ModulusE / f1);
    const double fcd = NutBearingConcreteStrength(m);

    double force[2][3] = {};
    for (int l = kLower; l <= kUpper; ++l)
        for (int p = 0; p < 3; ++p)
            if (IsSupport(m, l, p))
                force[l][p] = std::max(m.PressureCaseForce[l][p], 0.0f);

    // The panel's choice is a minimum per level ("Bolt auto" = 0 asks for nothing).
    int minimum[2] = {0, 0};
    for (int l = kLower; l <= kUpper; ++l)
        for (int p = 0; p < 3; ++p)
            if (IsSupport(m, l, p))
                minimum[l] = std::max(minimum[l], std::min(AnchoringChoice(m, l, p), kLargestRodClass));

    // The rod sizes are worked out from the smallest up to the one each level takes: its first
    // passing size or the panel's choice, whichever is larger, so that the report, the message
    // list and the quantities read the values of the rod that is built.
    int levelClass[2] = {0, 0};
    auto computedFor = [&](int l, int c) { return levelClass[l] != 0 && c >= minimum[l]; };
    for (int c = 1; c <= kLargestRodClass; ++c)
    {
        const int row = SupportThreadRow(c);
        const double area = m.ThreadStressArea[row];
        const double r = m.ThreadCoreDiameter[row] / 2.0;
        const double inertia = kPi * r * r * r * r / 4.0;
        const double gyration = std::sqrt(inertia / area);
        const double bearing = kNutBearingFactor * fcd * NutBearingArea(m, c) / 1000.0;
        m.SupportBearingResistance[c] = static_cast<float>(bearing);

        bool passes[2] = {true, true};
        for (int l = kLower; l <= kUpper; ++l)
        {
            for (int p = 0; p < 3; ++p)
            {
                if (!PositionInUse(m, p))
                    continue;
                const double length = 10.0 * m.RestraintLength[l][p];
                const double lambdaBar = length / gyration / lambda1;
                const double chi = BucklingReductionFactor(lambdaBar, kAlphaCurveC);
                const double resistance = chi * area * f1 / m.ResistanceSafetyFactor / 1000.0;
                const double bucklingRatio = Utilisation(force[l][p], resistance);
                const double bearingRatio = Utilisation(force[l][p], bearing);
                m.SupportChi[c][l][p] = static_cast<float>(chi);
                m.SupportBucklingResistance[c][l][p] = static_cast<float>(resistance);
                m.SupportBucklingRatio[c][l][p] = static_cast<float>(bucklingRatio);
                m.SupportBearingRatio[c][l][p] = static_cast<float>(bearingRatio);
                if (!(bucklingRatio <= 1.0 && bearingRatio <= 1.0))
                    passes[l] = false;
            }
            if (levelClass[l] == 0 && passes[l])
                levelClass[l] = c;
        }
        if (computedFor(kLower, c) && computedFor(kUpper, c))
            break;
    }

    for (int l = kLower; l <= kUpper; ++l)
    {
        // When no rod passes, the level takes the largest rod, whatever the panel asks for, and is
        // marked as failing: the report prints its ratios above 1, the message list names it, the
        // quantities order it, and every later reader of the class (springs, drawings) finds a
        // real rod size. A smaller rod chosen on the panel would fail by more.
        const int failed = levelClass[l] == 0 ? 1 : 0;
        const int c = failed == 1 ? kLargestRodClass : std::max(levelClass[l], minimum[l]);
        if (l == kLower)
        {
            m.FixingClassType1Un = c;
            m.SupportClassFailedUn = failed;
        }
        else
        {
            m.FixingClassType1Ob = c;
            m.SupportClassFailedOb = failed;
        }
    }
    m.BoltSizeIndex = std::max(m.FixingClassType1Ob, m.FixingClassType1Un);
}

// The variant loop leaves the chosen variant's values in the result arrays: it stops at the first
// variant that passes, and runs through to the last one, which it then chooses, when none does.
double ChosenVariantBasicResistance(const DesignModel& m, int level)
{
    const int v = std::clamp(static_cast<int>(m.ChosenSupportVariant[level == kLower ? 1 : 2]), 1, kVariantCount);
    return m.Type1ValueB[RodClass(m, level)][v];
}

void CheckAnchorType1(DesignModel& m)
{
    MeasureSupportEdgeDistances(m);

    // Both strengths come from the concrete table by the same class, so that they always belong
    // to the same concrete.
    const int concrete = ConcreteClass(m);
    const double psiC = std::min(m.ConcreteStrengthFck[concrete] / 20.0, kPsiCLimit);
    m.SupportPsiC = static_cast<float>(psiC);
    m.SupportPsiUcrN = static_cast<float>(kPsiUcrN);

    CheckSupportVariants(m, psiC);
    CheckSupportCones(m, m.ConcreteCubeStrength[concrete]);
}
