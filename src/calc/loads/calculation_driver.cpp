#include "calc/loads/calculation_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "calc/buildable_parts.h"
#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/checks/failed_checks.h"
#include "calc/checks/overruled_choices.h"
#include "calc/form_access.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/input_check.h"
#include "calc/loads/design_dead_load.h"
#include "calc/loads/friction.h"
#include "calc/loads/load_balance.h"
#include "calc/loads/lever_rule.h"
#include "calc/loads/load_distribution.h"
#include "calc/loads/load_tables.h"
#include "calc/loads/wind_loads.h"
#include "model/design_model.h"
#include "model/design_model_tables.h"
#include "model/drawing_surface.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

namespace {

void Run(const std::function<void(DesignModel&)>& hook, DesignModel& m)
{
    if (hook)
        hook(m);
}

// Holds the single-span system for the plate system's first load pass and gives the chosen system
// back however the pass ends, so that an error inside it cannot leave the position switched.
class SingleSpanPass
{
public:
    explicit SingleSpanPass(DesignModel& m) : m_(m), saved_(m.BerArt) { m_.BerArt = 1; }
    ~SingleSpanPass() { m_.BerArt = saved_; }
    SingleSpanPass(const SingleSpanPass&) = delete;
    SingleSpanPass& operator=(const SingleSpanPass&) = delete;

private:
    DesignModel& m_;
    int saved_;
};

struct VXShares
{
    double left = 0.0;
    double right = 0.0;
};

// Split of a vertical load at abscissa x onto the VX anchors present.
VXShares ShareOntoVXAnchors(const DesignModel& m, double x)
{
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    if (left && right) {
        const LeverShares shares = LeverRule(m.VXAbsXLi, m.VXAbsXRe, x);
        return {shares.left, shares.right};
    }
    if (left)
        return {1.0, 0.0};
    if (right)
        return {0.0, 1.0};
    return {};
}

// Most passes of distribution and checks until the VX load point settles.
constexpr int kLoadPointPasses = 4;

// Most load passes until the type the checks choose is the one the brackets were worked out for.
constexpr int kBracketTypePasses = 3;

double Tangent(const DesignModel& m, double angleDegrees)
{
    return std::tan(angleDegrees * m.Pi / 180.0);
}

// Length of the force with the given horizontal and vertical components, rounded once when it is
// stored rather than after each step.
float Resultant(float horizontal, float vertical)
{
    const double h = horizontal;
    const double v = vertical;
    return static_cast<float>(std::sqrt(h * h + v * v));
}

// One pass of load distribution (single-span system) and anchor checks; true when the checks left
// the VX load point where the distribution found it.
bool DistributeAndCheck(DesignModel& m)
{
    const float offsetLeft = m.VXLoadPointOffsetLi;
    const float offsetRight = m.VXLoadPointOffsetRe;
    if (m.CornerPlateOn == 1)
        Run(CalcHooks().DistributeLoadsCornerPlate, m);
    else
        DistributeLoadsToAnchors(m);
    Run(CalcHooks().CheckAnchorsByType, m);
    return m.VXLoadPointOffsetLi == offsetLeft && m.VXLoadPointOffsetRe == offsetRight;
}

// Raises the anchor panel's least VX type to the given one for the passes that follow, and gives
// the panel's own choice back however they end.
class LeastVXTypeHold
{
public:
    LeastVXTypeHold(DesignModel& m, int type) : m_(m), saved_(m.VXTypLi) { m_.VXTypLi = std::max(m_.VXTypLi, type); }
    ~LeastVXTypeHold() { m_.VXTypLi = saved_; }
    LeastVXTypeHold(const LeastVXTypeHold&) = delete;
    LeastVXTypeHold& operator=(const LeastVXTypeHold&) = delete;

private:
    DesignModel& m_;
    int32_t saved_;
};

// The first force of the calculation that is no finite number, as "name = value" (an array's
// element with its flat index), or nothing. The input check holds off what it can foresee; a
// force that still overflows (a sliver of a panel, a load beyond the float range) must not reach
// the checks, the report or the parts list as a result.
std::optional<std::string> FirstNonFiniteForce(const DesignModel& m)
{
    std::optional<std::string> found;
    auto look = [&found](const char* name, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        using Element = std::remove_all_extents_t<Field>;
        const Element* values = reinterpret_cast<const Element*>(&field);
        const size_t count = sizeof(Field) / sizeof(Element);
        for (size_t i = 0; i < count && !found; ++i)
            if (!std::isfinite(values[i]))
                found = std::string(name) + (std::is_array_v<Field> ? "[" + std::to_string(i) + "]" : "") + " = " +
                        FormatGeneral(values[i]);
    };
    look("Wdd", m.Wdd);
    look("Wsd", m.Wsd);
    look("PanelWeightDesign", m.PanelWeightDesign);
    look("VXForceHorLi", m.VXForceHorLi);
    look("VXForceHorRe", m.VXForceHorRe);
    look("VXForceVertLi", m.VXForceVertLi);
    look("VXForceVertRe", m.VXForceVertRe);
    look("VXForceResLi", m.VXForceResLi);
    look("VXForceResRe", m.VXForceResRe);
    look("VXForceResTotalLi", m.VXForceResTotalLi);
    look("VXForceResTotalRe", m.VXForceResTotalRe);
    look("AnchorDesignForce", m.AnchorDesignForce);
    look("FEReaction", m.FEReaction);
    look("SuctionCaseForce", m.SuctionCaseForce);
    look("PressureCaseForce", m.PressureCaseForce);
    look("SuctionAnchorCaseForce", m.SuctionAnchorCaseForce);
    look("PinShearForce", m.PinShearForce);
    return found;
}

// The passes start from the brackets of the type a new position has, not from those of the type an
// earlier calculation chose. Near a type's limit the brackets of either type can hold with the
// forces they give, so the passes would settle where they started: the same inputs, typed into a
// new position, reopened from their file or calculated after other inputs, gave other forces and
// another type. A type chosen on the anchor panel is an input and still raises the type the
// checks take.
void StartFromNewPositionBrackets(DesignModel& m)
{
    if (m.VXPresentLi != 1 && m.VXPresentRe != 1)
        return;
    m.VXTypeUsed = kNewPositionVXType;
    if (BracketsNeedTheTypeInUse(m))
        ComputeBracketsForTypeInUse(m);
}

}  // namespace

CalculationHooks& CalcHooks()
{
    static CalculationHooks hooks;
    return hooks;
}

namespace {

void MarkPositionCalculated(DesignModel& m)
{
    m.CalculationDone = 1;
    Forms().SetEnabled("Form00_Haupt", "Print", true);
}

void RunCalculationSteps(DesignModel& m)
{
    // An input that is no number or lies outside its range would make forces of no meaning (or no
    // number at all): it is named in the message list and nothing is computed.
    StartCalculationMessages(m);
    if (!CheckInputsBeforeCalculation(m))
        return;
    // A sleeve depth that the inputs in another order would not give is said, and kept: the box
    // is the user's.
    RecordKeptUpperSleeveDepths(m);
    const CalculationHooks& hooks = CalcHooks();
    // Until the plate model stands, the forces are the single-span system's, which takes every row.
    m.FESolved = 0;
    m.FESkipReasons.clear();
    // A row whose point is not on the panel is taken by neither system; the list says so once.
    MarkLoadRowsOnPanel(m);
    RecordLoadRowsLeftOut(m);

    // The load pass of the single-span system, which the plate system takes as its first pass too.
    // The anchor panel holds the single-span system chosen while the corner plate is on; a
    // position that reaches here with the corner plate and the plate system still gets its loads
    // computed instead of being marked calculated on old results. The pass chooses the VX type,
    // whose constants the brackets' angles and widths were worked out with before: when it chose
    // another type, the brackets are worked out for that one and the pass runs again, so that the
    // forces belong to the brackets of the type reported, and a second calculation on the same
    // input gives the same result.
    const size_t inputLines = m.CalculationMessages.size();
    StartFromNewPositionBrackets(m);
    std::optional<LeastVXTypeHold> hold;
    int largestType = 0;
    for (int pass = 1;; ++pass) {
        {
            SingleSpanPass singleSpan(m);
            ComputeLoads(m);
        }
        if (!BracketsNeedTheTypeInUse(m) || hold)
            break;
        largestType = std::max(largestType, LoadPointVXType(m));
        if (pass == kBracketTypePasses) {
            // Near a type's limit the brackets of one type can give forces that choose the other
            // and back; the larger type holds, as its forces stay within its limit. It is held
            // as the least type for the last pass.
            hold.emplace(m, largestType);
            m.VXTypeUsed = std::max(m.VXTypeUsed, largestType);
        }
        // Lines of the pass with the other type's brackets are not this calculation's.
        m.CalculationMessages.resize(inputLines);
        ComputeBracketsForTypeInUse(m);
    }
    // Only now do the brackets belong to the type the loads chose: a bracket height or a rod of no
    // length ends the calculation here, before any part is listed.
    if (!CheckAnchorPartsAfterCalculation(m))
        return;

    if (m.CornerPlateOn == 0 && m.BerArt == 0) {
        Run(hooks.BuildFeMesh, m);
        if (m.FEPossible == 1) {
            Run(hooks.SolvePlateFe, m);
            Run(hooks.CheckAnchorsByType, m);
            if (!CheckWorkedOutAnchorsAfterPlateModel(m))
                return;
        }
    }
    hold.reset();

    if (const std::optional<std::string> force = FirstNonFiniteForce(m)) {
        RecordCalculationMessage(m, !InEnglish(m)
                                        ? "Die Berechnung ergibt keine endliche Kraft (" + *force +
                                              "); eine Eingabe passt nicht. Die Position bleibt unberechnet."
                                        : "The calculation gives no finite force (" + *force +
                                              "); an input does not fit. The position stays not calculated.");
        LeavePositionNotCalculated(m);
        return;
    }
    // Forces that do not carry the panel's loads to its anchors describe no panel that can be
    // built, however their checks come out: the list says where the balance fails, and nothing of
    // them is printed or ordered.
    if (const std::vector<std::string> unbalanced = UnbalancedResults(m); !unbalanced.empty()) {
        for (const std::string& line : unbalanced)
            RecordCalculationMessage(m, line);
        RecordCalculationMessage(m, !InEnglish(m)
                                        ? "Die Kräfte halten das Element nicht im Gleichgewicht; die Position bleibt "
                                          "unberechnet."
                                        : "The forces do not hold the element in balance; the position stays not "
                                          "calculated.");
        LeavePositionNotCalculated(m);
        return;
    }

    // A failed verification shows on screen, not only in red deep in the report.
    RecordFailedChecks(m);
    // So does a choice of the anchor panel that the checks took more than.
    RecordOverruledChoices(m);

    // Every run leaves the list showing its own lines, also one without a VX anchor, whose checks
    // do not rebuild it.
    CheckAdditionalLoads(m);
    Run(hooks.BuildQuantityList, m);
    EraseDrawingImage(m);
    Run(hooks.RecalcAndRedraw, m);
    // After the redraw, which clears the calculated state.
    MarkPositionCalculated(m);
}

}  // namespace

void MarkPositionNotCalculated(DesignModel& m)
{
    m.CalculationDone = 0;
    Forms().SetEnabled("Form00_Haupt", "Print", false);
}

CalculatedStateKept::CalculatedStateKept(DesignModel& m) : model_(m), calculated_(m.CalculationDone == 1) {}

CalculatedStateKept::~CalculatedStateKept()
{
    if (calculated_ && model_.CalculationDone != 1)
        MarkPositionCalculated(model_);
}

void RunCalculation(DesignModel& m)
{
    // A step that stops on an error (memory for a large mesh, a broken table) leaves results half
    // overwritten: they must not stand as calculated, and the list says why, beside the error box.
    try {
        RunCalculationSteps(m);
    } catch (const std::exception& error) {
        RecordCalculationMessage(m, !InEnglish(m) ? std::string("Die Berechnung ist abgebrochen: ") + error.what()
                                                    : std::string("The calculation stopped: ") + error.what());
        EndWithoutCalculating(m);
        throw;
    } catch (...) {
        RecordCalculationMessage(m, !InEnglish(m) ? "Die Berechnung ist abgebrochen." : "The calculation stopped.");
        EndWithoutCalculating(m);
        throw;
    }
}

void ComputeLoads(DesignModel& m)
{
    ComputeWindPressureCoefficients(m);
    ReportUndefinedVelocityPressure(m);
    ComputePanelActions(m);
}

void ComputePanelActions(DesignModel& m)
{
    MarkLoadRowsOnPanel(m);
    m.PanelWeightDesign = DesignDeadLoad(m);

    const double tanLeft = Tangent(m, m.MountingAngleLi);
    const double tanRight = Tangent(m, m.MountingAngleRe);

    const VXShares dead = ShareOntoVXAnchors(m, m.CentroidX);
    m.VXForceVertLi = static_cast<float>(m.PanelWeightDesign * dead.left);
    m.VXForceVertRe = static_cast<float>(m.PanelWeightDesign * dead.right);
    m.VXForceHorLi = static_cast<float>(tanLeft * m.VXForceVertLi);
    m.VXForceHorRe = static_cast<float>(tanRight * m.VXForceVertRe);
    m.VXForceResLi = Resultant(m.VXForceHorLi, m.VXForceVertLi);
    m.VXForceResRe = Resultant(m.VXForceHorRe, m.VXForceVertRe);

    m.VXAddForceVertLi = m.VXAddForceVertRe = 0.0f;
    m.VXAddForceHorLi = m.VXAddForceHorRe = 0.0f;
    m.VXAddForceResLi = m.VXAddForceResRe = 0.0f;
    // Rows a previous calculation had and this one has not must not keep their shares.
    for (float* row : {m.VXAddForceVertRowLi, m.VXAddForceVertRowRe, m.VXAddForceHorRowLi, m.VXAddForceHorRowRe,
                       m.VXAddForceResRowLi, m.VXAddForceResRowRe})
        std::fill_n(row, kLoadRowSlots, 0.0f);
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const double design = static_cast<double>(m.AddLoadVert[3][r]) * m.AddLoadVert[4][r];
        const VXShares shares = ShareOntoVXAnchors(m, m.AddLoadVert[1][r]);
        const float vertLeft = static_cast<float>(design * shares.left);
        const float vertRight = static_cast<float>(design * shares.right);
        const float horLeft = static_cast<float>(tanLeft * vertLeft);
        const float horRight = static_cast<float>(tanRight * vertRight);
        // A load pulling upwards gives a negative resultant.
        const float magnitudeLeft = Resultant(horLeft, vertLeft);
        const float resLeft = vertLeft < 0.0f ? -magnitudeLeft : magnitudeLeft;
        const float magnitudeRight = Resultant(horRight, vertRight);
        const float resRight = vertRight < 0.0f ? -magnitudeRight : magnitudeRight;

        m.VXAddForceVertRowLi[r] = vertLeft;
        m.VXAddForceVertRowRe[r] = vertRight;
        m.VXAddForceHorRowLi[r] = horLeft;
        m.VXAddForceHorRowRe[r] = horRight;
        m.VXAddForceResRowLi[r] = resLeft;
        m.VXAddForceResRowRe[r] = resRight;
        m.VXAddForceVertLi += vertLeft;
        m.VXAddForceVertRe += vertRight;
        m.VXAddForceHorLi += horLeft;
        m.VXAddForceHorRe += horRight;
        m.VXAddForceResLi += resLeft;
        m.VXAddForceResRe += resRight;
    }

    if (m.VXPresentLi == 1 || m.VXPresentRe == 1) {
        m.ReibKraftLi = 0.0f;
        m.ReibKraftRe = 0.0f;
    } else {
        ComputeFrictionForces(m);
    }

    if (m.BerArt != 1) {
        Run(CalcHooks().CheckAnchorsByType, m);
        return;
    }

    // The distribution puts the horizontal force of a VX anchor at its load point, whose drop the
    // anchor checks derive from the VX type they choose after it. Taken as the checks of the last
    // calculation left it (or 0 in a new position), the first calculation would distribute with
    // another load point than the second one on the same input. So distribution and checks run
    // again while the checks move the load point: the forces belong to the type the checks report.
    // Without the corner plate the type does not depend on the load point and the second pass is
    // the last; with it a few passes settle the lateral shares. Near a type's limit both types can
    // hold with their own load points; every calculation starts where a new position starts, so
    // that the type does not depend on what was calculated before.
    m.VXLoadPointOffsetLi = 0.0f;
    m.VXLoadPointOffsetRe = 0.0f;
    int largestType = 0;
    for (int pass = 1; pass <= kLoadPointPasses; ++pass) {
        if (DistributeAndCheck(m))
            return;
        largestType = std::max(largestType, LoadPointVXType(m));
    }
    // The load point has not settled: near a type's limit the forces of one type's load point can
    // choose the other type and those of the other's choose the first again. Neither answer holds;
    // the larger type does hold, as its forces stay within its limit. Hold it as the least type for
    // the last passes, so that the reported type is the one the forces were distributed with.
    const LeastVXTypeHold hold(m, largestType);
    for (int pass = 1; pass <= 2; ++pass)
        if (DistributeAndCheck(m))
            return;
}
