#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "model/design_model.h"

using namespace anchor_checks;

namespace {

constexpr double kEffectiveLengthFactor = 0.7;
// Radius of gyration of a flat strap about its weak axis: t / sqrt(12).
constexpr double kGyrationPerThickness = 0.289;

bool IsRail(const DesignModel& m, int level, int p)
{
    if (!PositionInUse(m, p))
        return false;
    return level == kLower ? m.VerAnkTypUn[p] == kLowerTypeRail : m.VerAnkTypOb[p] == kUpperTypeRail;
}

int RowChoice(const DesignModel& m, int level, int p)
{
    return level == kLower ? m.LowerType3Row[p] : m.UpperType2Row[p];
}

// Free length of the strap at a place (mm): it spans the insulation and the facing layer beside
// its fixing point, which a band may thicken at one level and not at the other, so each place of
// each level takes its own.
double StrapFreeLength(const DesignModel& m, int level, int p)
{
    const float insulation = p == kLeft ? m.InsulationThicknessLeft
                             : p == kRight ? m.InsulationThicknessRight
                             // The middle of a corner plate stands on the side away from the plate.
                             : m.CornerPlateLeft == 1 ? m.InsulationThicknessRight : m.InsulationThicknessLeft;
    return (static_cast<double>(m.Vors) + insulation - m.SleeveLayerThickness[SleeveIndex(level, p)]) * 10.0
           * kEffectiveLengthFactor;
}

}  // namespace

void CheckAnchorRail(DesignModel& m)
{
    const double f2 = m.StrengthF2;
    const double lambda1 = std::numbers::pi * std::sqrt(m.ModulusE / f2);

    for (int l = kLower; l <= kUpper; ++l)
    {
        double length[3] = {};
        for (int p = 0; p < 3; ++p)
            length[p] = StrapFreeLength(m, l, p);
        double force[3] = {};
        for (int p = 0; p < 3; ++p)
            if (IsRail(m, l, p))
                force[p] = std::max(m.PressureCaseForce[l][p], 0.0f);

        int chosen = 0;
        for (int k = 1; k <= kStrapClassCount; ++k)
        {
            const double thickness = m.StrapThickness[k];
            const double area = m.StrapWidth * thickness;
            const double gyration = kGyrationPerThickness * thickness;
            m.RailArea[l][k] = static_cast<float>(area);
            bool allPass = true;
            for (int p = 0; p < 3; ++p)
            {
                if (!PositionInUse(m, p))
                    continue;
                const double lambdaBar = length[p] / gyration / lambda1;
                const double chi = BucklingReductionFactor(lambdaBar, kAlphaCurveC);
                const double resistance = chi * area * f2 / m.SafetyFactorM / 1000.0;
                const double ratio = force[p] == 0.0 ? 0.0 : force[p] / resistance;
                m.RailChi[l][k][p] = static_cast<float>(chi);
                m.RailRatio[l][k][p] = static_cast<float>(ratio);
                m.RailResistance[l][k][p] = static_cast<float>(resistance);
                if (!(ratio <= 1.0))
                    allPass = false;
            }
            if (chosen == 0 && allPass)
                chosen = k;
        }
        if (chosen == 0)
            chosen = kStrapClassCount;

        // The row chosen in the panel is a minimum.
        for (int p = 0; p < 3; ++p)
            if (IsRail(m, l, p))
                chosen = std::max(chosen, std::min(RowChoice(m, l, p), kStrapClassCount));

        if (l == kLower)
            m.FixingClassType3Un = chosen;
        else
            m.FixingClassType2Ob = chosen;
    }
}
