/*
 * Splits the element's weight and the vertical additional loads between two supports by the lever
 * rule, then multiplies each support's design load by a friction coefficient. Characteristic and
 * design sums run side by side, and the results go into the model and onto the form. The
 * coefficient is read from the model, so it must be set before the forces are computed; the lookup
 * by list index does not store it.
 */
#include "calc/loads/friction.h"

#include <iterator>

#include "calc/form_access.h"
#include "calc/loads/design_dead_load.h"
#include "calc/loads/lever_rule.h"
#include "calc/loads/load_tables.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

namespace {

// Friction coefficients µ of the pairings, in the order of the panel's list (dimensionless).
constexpr float kFrictionCoefficients[] = {0.0f, 0.65f, 0.35f, 0.72f, 0.15f, 0.35f};

}  // namespace

float FrictionCoefficientOfPairing(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= static_cast<int>(std::size(kFrictionCoefficients)))
        return 0.0f;
    return kFrictionCoefficients[itemIndex];
}

void ComputeFrictionForces(DesignModel& m)
{
    m.PanelWeightDesign = DesignDeadLoad(m);
    // A partial factor of 0 would make the characteristic weight undefined; the unfactored weight is
    // what it stands for.
    const double weightChar = m.GammaG != 0.0f ? m.PanelWeightDesign / m.GammaG
                                               : (m.CornerPlateOn == 1 ? m.CornerElementWeight : m.PanelWeight);

    const double xLeft = m.SleeveAbsX[1];
    const double xRight = m.SleeveAbsX[2];
    // With supports at 100 and 300 cm and the centroid at 150 cm, the left one takes 0.75 and the
    // right one 0.25. A centroid beyond a support makes the far share negative.
    const LeverShares weightShares = LeverRule(xLeft, xRight, m.CentroidX);
    double charLeft = weightChar * weightShares.left;
    double charRight = weightChar * weightShares.right;
    double designLeft = m.PanelWeightDesign * weightShares.left;
    double designRight = m.PanelWeightDesign * weightShares.right;

    MarkLoadRowsOnPanel(m);
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        // Column 3 holds the characteristic force and column 4 its partial factor: 10 kN with 1.35
        // and a left share of 0.75 adds 7.5 kN to charLeft and 10.125 kN to designLeft.
        const double force = m.AddLoadVert[3][r];
        const double factor = m.AddLoadVert[4][r];
        const LeverShares shares = LeverRule(xLeft, xRight, m.AddLoadVert[1][r]);
        charLeft += force * shares.left;
        charRight += force * shares.right;
        designLeft += force * factor * shares.left;
        designRight += force * factor * shares.right;
    }

    m.LowerVertLoadCharLi = static_cast<float>(charLeft);
    m.LowerVertLoadCharRe = static_cast<float>(charRight);
    m.LowerVertLoadLi = static_cast<float>(designLeft);
    m.LowerVertLoadRe = static_cast<float>(designRight);
    // Friction follows the design loads; the characteristic sums are only stored.
    m.ReibKraftLi = m.ReibKoef * m.LowerVertLoadLi;
    m.ReibKraftRe = m.ReibKoef * m.LowerVertLoadRe;

    Forms().SetText("Form02_Anker", "E_ReibKraftLi", FormatFixed(m.ReibKraftLi, m.NumberPrecision, m.NumberDigits));
    Forms().SetText("Form02_Anker", "E_ReibKraftRe", FormatFixed(m.ReibKraftRe, m.NumberPrecision, m.NumberDigits));
}
