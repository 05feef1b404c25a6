#include "calc/loads/load_balance.h"

#include <algorithm>
#include <cmath>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"
#include "platform/core/number_text.h"

using namespace anchor_checks;

namespace {

// Forces are stored as floats and summed over a few terms; the plate model's solve holds the balance
// to a few parts in ten thousand. A sum that misses its load by more than this is no rounding.
constexpr double kRelativeTolerance = 1e-3;
constexpr double kAbsoluteTolerance = 0.005;  // kN, half the last digit the report prints

bool Balances(double sum, double load, double scale)
{
    return std::fabs(sum - load) <= kRelativeTolerance * std::max({std::fabs(load), std::fabs(sum), scale})
                                        + kAbsoluteTolerance;
}

std::string Number(const DesignModel& m, double value)
{
    return FormatFixed(value, m.NumberPrecision, m.NumberDigits);
}

bool German(const DesignModel& m)
{
    return m.Language == 0;
}

// A row of a load table that acted on the system the forces came from: on the panel, and in the
// plate model on a node of the facing layer.
bool RowActs(const DesignModel& m, PointLoadTable table, int row)
{
    if (!LoadRowOnPanel(m, table, row))
        return false;
    if (m.FESolved == 1 && table != PointLoadTable::VerticalLoads && row < kLoadRowSlots)
        return m.FELoadRowOffPlate[int(table)][row] == 0;
    return true;
}

void CheckDeadLoadShares(const DesignModel& m, std::vector<std::string>& lines)
{
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    if (!left && !right)
        return;
    // Characteristic values, as the report prints G_k and F_v,g,k.
    const double gamma = m.GammaG > 0.0f ? double(m.GammaG) : 1.0;
    const double weight = double(m.PanelWeightDesign) / gamma;
    const double shareLeft = left ? double(m.VXForceVertLi) / gamma : 0.0;
    const double shareRight = right ? double(m.VXForceVertRe) / gamma : 0.0;
    const bool de = German(m);
    for (int side : {kLeft, kRight}) {
        const bool present = side == kLeft ? left : right;
        const double share = side == kLeft ? shareLeft : shareRight;
        // An anchor under the centre of gravity carries the whole weight and its partner none: a
        // share of nothing is no pull. Only a share the report would print below zero is one.
        if (!present || share > -kAbsoluteTolerance)
            continue;
        std::string line = de ? "Eigengewicht: der VX-Anker " + AnchorPlaceName(m, side) + " erhielte F_v,g,k = "
                                    + Number(m, share) + " kN; ein VX-Anker trägt nur eine Last nach unten."
                              : "Dead load: the VX anchor " + AnchorPlaceName(m, side) + " would get F_v,g,k = "
                                    + Number(m, share) + " kN; a VX anchor carries only a load downwards.";
        if (left && right && m.CornerPlateOn != 1)
            line += de ? " Der Schwerpunkt (x = " + Number(m, m.CentroidX) + " cm) muss zwischen den VX-Ankern (x = "
                             + Number(m, m.VXAbsXLi) + " und " + Number(m, m.VXAbsXRe) + " cm) liegen."
                       : " The centre of gravity (x = " + Number(m, m.CentroidX) + " cm) must lie between the VX anchors (x = "
                             + Number(m, m.VXAbsXLi) + " and " + Number(m, m.VXAbsXRe) + " cm).";
        lines.push_back(line);
    }
    const double sum = shareLeft + shareRight;
    if (!Balances(sum, weight, std::fabs(shareLeft) + std::fabs(shareRight)))
        lines.push_back(de ? "Eigengewicht: die VX-Anker tragen F_v,g,k = " + Number(m, sum) + " kN, das Element wiegt G_k = "
                                 + Number(m, weight) + " kN."
                           : "Dead load: the VX anchors carry F_v,g,k = " + Number(m, sum) + " kN, the element weighs G_k = "
                                 + Number(m, weight) + " kN.");
}

struct LoadCase
{
    int action;
    const char* german;
    const char* english;
    double load = 0.0;
    double scale = 0.0;  // the sum of the loads' sizes, for the tolerance of loads that cancel
    void Add(double force)
    {
        load += force;
        scale += std::fabs(force);
    }
};

// The standard layouts put every load perpendicular to the panel onto the four restraints of the
// left and right places; what each case loads comes from the inputs, not from the distribution.
void CheckRestraintSums(const DesignModel& m, std::vector<std::string>& lines)
{
    // Forces the user typed for the fixings are the user's: they are not shared out of the loads.
    if (m.CornerPlateOn == 1 || ManualActionsApply())
        return;
    const bool plate = m.FESolved == 1;
    LoadCase cases[] = {
        {kWindSuction, "Windsog", "wind suction"},
        {kWindPressure, "Winddruck", "wind pressure"},
        {kDeadLoad, "Eigengewicht (horizontal)", "dead load (horizontal)"},
        {kHorAddDesign, "Zusatzlasten horizontal", "horizontal additional loads"},
        {kVertAddDesign, "Zusatzlasten vertikal", "vertical additional loads"},
    };
    // The plate model loads the whole element, the single-span system the part it stands for.
    const int part = std::clamp(int(m.ActivePart), 0, 5);
    const double area = plate ? double(m.ElementArea) : double(m.PartArea[part]) / 10000.0;
    cases[0].Add(double(m.GammaQ) * m.Wsd * area);
    cases[1].Add(double(m.GammaQ) * m.Wdd * area);
    for (int r = 1; r <= UsedLoadRows(m.PinLoadCount); ++r) {
        if (!RowActs(m, PointLoadTable::PinLoads, r))
            continue;
        cases[0].Add(m.PinLoad[5][r]);
        cases[1].Add(m.PinLoad[4][r]);
        cases[2].Add(m.PinLoad[3][r]);
    }
    if (m.VXPresentLi == 1)
        cases[2].Add(m.VXForceHorLi);
    if (m.VXPresentRe == 1)
        cases[2].Add(m.VXForceHorRe);
    for (int r = 1; r <= UsedLoadRows(m.AddLoadHorCount); ++r)
        if (RowActs(m, PointLoadTable::HorizontalLoads, r))
            cases[3].Add(double(m.AddLoadHor[3][r]) * m.AddLoadHor[4][r]);
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!RowActs(m, PointLoadTable::VerticalLoads, r))
            continue;
        if (m.VXPresentLi == 1)
            cases[4].Add(m.VXAddForceHorRowLi[r]);
        if (m.VXPresentRe == 1)
            cases[4].Add(m.VXAddForceHorRowRe[r]);
    }

    const bool de = German(m);
    for (const LoadCase& c : cases) {
        double sum = 0.0;
        double size = c.scale;
        for (int level : {kLower, kUpper})
            for (int p : {kLeft, kRight}) {
                sum += m.AnchorDesignForce[c.action][level][p];
                size += std::fabs(m.AnchorDesignForce[c.action][level][p]);
            }
        if (Balances(sum, c.load, size / 2.0))
            continue;
        lines.push_back(de ? std::string("Lastfall ") + c.german + ": die Befestigungen nehmen " + Number(m, sum)
                                 + " kN auf, die Last beträgt " + Number(m, c.load) + " kN."
                           : std::string("Load case ") + c.english + ": the fixings take " + Number(m, sum)
                                 + " kN, the load is " + Number(m, c.load) + " kN.");
    }
}

}  // namespace

std::vector<std::string> UnbalancedResults(const DesignModel& m)
{
    std::vector<std::string> lines;
    CheckDeadLoadShares(m, lines);
    CheckRestraintSums(m, lines);
    return lines;
}
