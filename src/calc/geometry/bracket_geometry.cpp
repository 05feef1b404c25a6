#include "calc/geometry/bracket_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/outline_edges.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

constexpr const char* kAnchorForm = "Form02_Anker";

// The degree sign of the angle labels.
constexpr const char* kDegreeSign = "\xC2\xBA";

// Fixed additions to the threaded-rod length, cm: thread reserve beyond the nuts.
constexpr double kRodLengthAddition_cm = 4.0;

// Only the selected entry matters: the first entry selects the first upper part, anything else
// (also no selection) the other one.
bool FirstUpperPartChosen(const char* comboBox)
{
    return Forms().ItemIndex(kAnchorForm, comboBox) == 0;
}

// The mounting angle from a tangent given as a ratio. Where the ratio has no value (a zero
// divisor, which the inputs allow), the angle keeps what it held so that no infinity reaches the
// loads and the checks downstream.
void SetAngleFromRatio(const DesignModel& m, double& angle, double numerator, double denominator)
{
    if (denominator == 0.0)
        return;
    const double degrees = std::atan(numerator / denominator) * 180.0 / m.Pi;
    if (std::isfinite(degrees))
        angle = degrees;
}

struct BracketSide
{
    const char* upperPartCombo;
    const char* brEdit;
    const char* hxEdit;
    const char* angleLabel;
    float* upperPartOffset;
    float absoluteX;
    float layerThickness;
    float& topEdgeStep;
    float& reach;
    double& angle;
    float& br;
    float& hx;
    float& hxMinusBr;
    float& rodLength;
};

}  // namespace

void ComputeBracketGeometry(DesignModel& m, int32_t side, int32_t mode)
{
    BracketSide sides[2] = {
        {"CB_OberteilTypLi", "E_br1_Li", "E_hx1_Li", "L_Montagewinkel_Li", m.UpperPartOffsetLi, m.VXAbsXLi,
         m.VXLayerThicknessLi, m.VXTopEdgeStepLi, m.BracketReachLi, m.MountingAngleLi, m.VXLiY, m.hxWert1,
         m.HxMinusBrLi, m.ThreadedRodLengthLi},
        {"CB_OberteilTypRe", "E_br2_Re", "E_hx2_Re", "L_Montagewinkel_Re", m.UpperPartOffsetRe, m.VXAbsXRe,
         m.VXLayerThicknessRe, m.VXTopEdgeStepRe, m.BracketReachRe, m.MountingAngleRe, m.VXReY, m.hxWert2,
         m.HxMinusBrRe, m.ThreadedRodLengthRight},
    };
    const float insulation[2] = {m.InsulationThicknessLeft, m.InsulationThicknessRight};
    const float loadBearingTopLeftY = m.DerivedOutlineCoords[3] - m.UbolTS;

    // The offset tables start with type A in slot 0, the side's offsets with type A in slot 1.
    for (int s = 0; s < 2; ++s)
    {
        const bool first = FirstUpperPartChosen(sides[s].upperPartCombo);
        for (int type = 1; type <= 7; ++type)
            sides[s].upperPartOffset[type] = first ? m.UpperPartParams0[type - 1] : m.UpperPartParams1[type - 1];
    }
    for (BracketSide& s : sides)
        s.topEdgeStep = static_cast<float>(LoadBearingTopEdgeAt(m, s.absoluteX, loadBearingTopLeftY) -
                                           FacingTopEdgeInUseAt(m, s.absoluteX));
    for (int s = 0; s < 2; ++s)
        sides[s].reach = static_cast<float>(static_cast<double>(insulation[s]) + m.Vors - sides[s].layerThickness);

    // The type the load point and the checks take, also when the force is beyond every type.
    const int32_t type = LoadPointVXType(m);
    const double constA = m.VXBracketConstA[type];
    const double constB = m.VXBracketConstB[type];
    const double constD = m.VXBracketConstD[type];

    if (side == 1 || side == 2)
    {
        BracketSide& s = sides[side - 1];
        const double upperPart = s.upperPartOffset[type];
        const double reach = s.reach;
        const double step = s.topEdgeStep;
        if (mode == 1)
        {
            if (m.AttikaPresent != 0)
            {
                SetAngleFromRatio(m, s.angle, reach - constD, step + s.br + constA + constB);
                s.hxMinusBr = s.topEdgeStep;
                s.hx = s.br + s.topEdgeStep;
            }
        }
        else if (mode == 2)
        {
            if (m.AttikaPresent == 0)
            {
                SetAngleFromRatio(m, s.angle, reach - constD, constA + constB + s.hx - upperPart);
                s.hxMinusBr = s.hx - s.br;
            }
        }
        else if (mode == 3 || mode == 4)
        {
            // br fixes the depth at which the bracket meets the facing layer, and so the layer
            // thickness it spans (an upper band reaches down to Vovo). Derived from the width it
            // had before, a width either side of the band's depth gave the other width next time:
            // the width is worked out once through the full layer, and the thickness at that depth
            // gives the width that stands.
            const auto standardBracket = [&](double layerReach)
            {
                s.angle = m.StandardMountingAngle;
                const double tangent = std::tan(s.angle * m.Pi / 180.0);
                const float run = static_cast<float>(layerReach / tangent);
                const float deduction = static_cast<float>(constD / tangent);
                if (mode == 3 && m.AttikaPresent == 0)
                {
                    const double rest = run + upperPart - (deduction + constB) - constA - m.MinHxBrDifference;
                    if (rest < 0.0)
                    {
                        s.br = 0.0f;
                        SetAngleFromRatio(m, s.angle, layerReach, deduction + constB + constA + m.MinHxBrDifference);
                        s.hxMinusBr = m.MinHxBrDifference;
                        s.hx = m.MinHxBrDifference;
                    }
                    else
                    {
                        const double whole = std::trunc(rest);
                        s.br = static_cast<float>(whole);
                        s.hxMinusBr = static_cast<float>(m.MinHxBrDifference + (rest - whole));
                        s.hx = s.br + s.hxMinusBr;
                    }
                }
                else
                {
                    double rest = run - (deduction + constB) - constA - step;
                    if (rest < 0.0)
                    {
                        rest = 0.0;
                        SetAngleFromRatio(m, s.angle, layerReach, deduction + constB + constA + step);
                    }
                    s.br = static_cast<float>(rest);
                    s.hxMinusBr = s.topEdgeStep;
                    s.hx = s.br + s.topEdgeStep;
                }
            };
            // The br worked out keeps the anchor and its load point on the element: on an element
            // lower than the bracket at the standard angle needs, the bracket stands steeper, as it
            // does with the largest br that fits typed.
            const auto keepOnTheElement = [&]
            {
                const bool free = m.PolygonOutlineMode == 1;
                const double top = free ? (side == 1 ? m.EdgeYAtVXLi : m.EdgeYAtVXRe) : FacingTopEdgeAt(m, s.absoluteX);
                const double bottom = free ? double(m.PolygonBoundingBox[1]) : FacingBottomEdgeAt(m, s.absoluteX);
                const double tangent = std::tan(s.angle * m.Pi / 180.0);
                if (!(tangent > 0.0) || !(top > bottom))
                    return;
                const double drop = constA + constB + (constD + s.layerThickness - m.Vors) / tangent;
                const double most = std::floor(10.0 * (top - bottom - drop)) / 10.0;
                // No br fits at all: the check before Calculate says the element is too low.
                if (!(s.br > most) || most < m.VXMinBracketWidth[type])
                    return;
                s.br = static_cast<float>(most);
                s.layerThickness = FacingThicknessAtVXAnchor(m, side, s.br);
                s.reach = static_cast<float>(static_cast<double>(insulation[side - 1]) + m.Vors - s.layerThickness);
                if (mode == 3 && m.AttikaPresent == 0)
                {
                    s.hxMinusBr = m.MinHxBrDifference;
                    s.hx = s.br + s.hxMinusBr;
                    SetAngleFromRatio(m, s.angle, s.reach - constD, constA + constB + s.hx - upperPart);
                }
                else
                {
                    SetAngleFromRatio(m, s.angle, s.reach - constD, step + s.br + constA + constB);
                    s.hxMinusBr = s.topEdgeStep;
                    s.hx = s.br + s.topEdgeStep;
                }
            };
            standardBracket(insulation[side - 1]);
            s.layerThickness = FacingThicknessAtVXAnchor(m, side, s.br);
            s.reach = static_cast<float>(static_cast<double>(insulation[side - 1]) + m.Vors - s.layerThickness);
            standardBracket(s.reach);
            keepOnTheElement();
            Forms().SetText(kAnchorForm, s.brEdit, FormatFixed(s.br, m.NumberPrecision, m.NumberDigits - 1));
            Forms().SetText(kAnchorForm, s.hxEdit, FormatFixed(s.hx, m.NumberPrecision, m.NumberDigits - 1));
        }
    }

    for (const BracketSide& s : sides)
        Forms().SetText(kAnchorForm, s.angleLabel, FormatFixed(s.angle, m.NumberPrecision, m.NumberDigits) + kDegreeSign);

    for (BracketSide& s : sides)
    {
        const double sine = std::sin(s.angle * m.Pi / 180.0);
        // An angle of 0 leaves no rod length to compute; the previous one stays.
        if (sine == 0.0)
            continue;
        const double slantRun = (static_cast<double>(m.Vors) + s.reach - s.layerThickness) / sine;
        const double upperPartDeduction =
            FirstUpperPartChosen(s.upperPartCombo) ? m.UpperPartParams3[type] : m.UpperPartParams4[type];
        const double length = slantRun - constD / sine - m.UpperPartParams2[type] - upperPartDeduction +
                              3.0 * m.UpperPartParams5[type] + kRodLengthAddition_cm;
        const double millimetres = std::trunc(10.0 * length);
        if (std::isfinite(millimetres))
            s.rodLength = static_cast<float>(millimetres);
    }
    m.BracketVXType = type;
    // The side's bracket now stands as this mode worked it out; a mode that left it alone (hx given
    // with a parapet) leaves the mode that did. Mode 1 keeps the br that stands, which is only the
    // user's where the br was given (ComputeBracketFromGivenWidth): a standard bracket whose anchor
    // moved stays a standard one, worked out again for the type a calculation chooses.
    const bool worked = mode == 0 || mode == 3 || mode == 4 || (mode == 2 && m.AttikaPresent == 0);
    if (worked && side == 1)
        m.BracketModeLi = mode;
    else if (worked && side == 2)
        m.BracketModeRe = mode;
    // The anchor's point and layer thickness follow the new width.
    if ((side == 1 || side == 2) && (mode == 3 || mode == 4))
        ComputeAnchorPositions(m);
}

void ComputeBracketFromGivenWidth(DesignModel& m, int32_t side)
{
    ComputeBracketGeometry(m, side, 1);
    // Without a parapet mode 1 leaves the bracket alone.
    if (m.AttikaPresent != 0)
        (side == 1 ? m.BracketModeLi : m.BracketModeRe) = 1;
}

bool BracketsNeedTheTypeInUse(const DesignModel& m)
{
    const bool anchor = m.VXPresentLi == 1 || m.VXPresentRe == 1;
    return anchor && m.BracketVXType != 0 && m.BracketVXType != LoadPointVXType(m);
}

void ComputeBracketsForTypeInUse(DesignModel& m)
{
    // Read both first: the call for one side records its own mode.
    const int32_t left = m.BracketModeLi;
    const int32_t right = m.BracketModeRe;
    ComputeBracketGeometry(m, 1, left);
    ComputeBracketGeometry(m, 2, right);
    // The heights the user did not give take the type's deduction, as the next redraw would.
    RefreshDefaultBracketHeights(m);
}

namespace {

// Text slots of the kept-depth lines, filled by the language tables.
constexpr int kRaisedDepthKeptSlot = 5320;  // "%1: %2 cm wurden für eine frühere Kontur ermittelt …"
constexpr int kGivenDepthKeptSlot = 5321;   // "%1: %2 cm bleiben stehen; …"
constexpr int kUpperSleeveBoxSlot = 5322;   // + 0 left, + 1 right: the box's name

// One upper side sleeve: where it sits, how it is anchored and the box of its depth.
struct UpperSleeve
{
    float x;
    int32_t anchoringType;
    float& depth;
    const char* edit;
};

std::array<UpperSleeve, 2> UpperSleeves(DesignModel& m)
{
    return {{{m.SleeveAbsX[3], m.VerAnkTypOb[1], m.HulsObLiY, "E_HulsHoLi"},
             {m.SleeveAbsX[4], m.VerAnkTypOb[2], m.HulsObReY, "E_HulsHoRe"}}};
}

// The least depth a parapet asks of an upper sleeve: below the load-bearing layer's top edge, and
// for a support anchorage the least edge distance below it (a rail sits right at it).
float DepthUnderParapet(DesignModel& m, const UpperSleeve& s)
{
    // The layer's true top-left corner: the drawing pass moves TSCornerCoords' corner to the edge
    // of its picture, and this routine also runs without the outline being recomputed first.
    const float loadBearingTopLeftY = m.DerivedOutlineCoords[3] - m.UbolTS;
    double step = LoadBearingTopEdgeAt(m, s.x, loadBearingTopLeftY) - FacingTopEdgeInUseAt(m, s.x);
    if (step > 0.0)
        step = 0.0;
    const double clearance = s.anchoringType == 1 ? m.SleeveMinEdgeDistance : 0.0;
    return static_cast<float>(std::fabs(step) + clearance);
}

std::string ShownDepth(const DesignModel& m, float depth)
{
    return FormatFixed(depth, m.NumberPrecision, m.NumberDigits);
}

}  // namespace

void ComputeSleeveHeights(DesignModel& m)
{
    std::array<UpperSleeve, 2> sides = UpperSleeves(m);
    for (size_t k = 0; k < sides.size(); ++k)
    {
        UpperSleeve& s = sides[k];
        const float need = DepthUnderParapet(m, s);
        if (m.AttikaPresent == 1 && s.depth < need)
        {
            // A depth raised before and not given since keeps the depth given before that raise.
            if (m.RaisedUpperSleeveDepth[k] == 0.0f || s.depth != m.RaisedUpperSleeveDepth[k])
                m.UpperSleeveDepthBeforeRaise[k] = s.depth;
            s.depth = need;
            m.RaisedUpperSleeveDepth[k] = need;
            Forms().SetText(kAnchorForm, s.edit, ShownDepth(m, s.depth));
        }
    }
}

std::vector<std::string> KeptUpperSleeveDepthLines(DesignModel& m)
{
    std::vector<std::string> lines;
    std::array<UpperSleeve, 2> sides = UpperSleeves(m);
    for (size_t k = 0; k < sides.size(); ++k)
    {
        const UpperSleeve& s = sides[k];
        const bool raised = m.RaisedUpperSleeveDepth[k] != 0.0f && s.depth == m.RaisedUpperSleeveDepth[k];
        const float given = raised ? m.UpperSleeveDepthBeforeRaise[k] : s.depth;
        // What the inputs give when they are entered in any order: the depth given, raised under a
        // parapet to what the outline in use asks.
        const float gives = m.AttikaPresent == 1 ? std::max(given, DepthUnderParapet(m, s)) : given;
        const std::string kept = ShownDepth(m, s.depth);
        const std::string wanted = ShownDepth(m, gives);
        if (kept == wanted)
            continue;
        const std::string& named = m.UiText[kUpperSleeveBoxSlot + static_cast<int>(k)];
        const char* german = k == 0 ? "Verankerung oben, ho links" : "Verankerung oben, ho rechts";
        const char* english = k == 0 ? "Anchoring on top, ho left" : "Anchoring on top, ho right";
        const std::string box = !named.empty() ? named : !InEnglish(m) ? german : english;
        lines.push_back(FilledTextSlot(m, raised ? kRaisedDepthKeptSlot : kGivenDepthKeptSlot, {box, kept, wanted}));
    }
    return lines;
}

void RecordKeptUpperSleeveDepths(DesignModel& m)
{
    for (const std::string& line : KeptUpperSleeveDepthLines(m))
        RecordCalculationMessage(m, line);
}
