/*
 * Turns edge distances of sleeves and VX anchors into absolute positions in the model, and derives
 * the layer thickness at each point. ComputeAnchorPositions fixes x first because the edge
 * searches need it, then y, then the thickness from edge bands, and last the reinforcements, which
 * need both coordinates. SecondPinX and FacingThicknessAtVXAnchor read those stored positions, so
 * they depend on an earlier run. The hx values are computed separately and copied during
 * placement.
 */
#include "calc/geometry/anchor_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/form_access.h"
#include "calc/geometry/outline_edges.h"
#include "calc/geometry/polygon_primitives.h"
#include "calc/geometry/side_distances.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

namespace {

// The vertical test line of the edge search reaches this far up and down, cm.
constexpr float kEdgeSearchReach = 1000.0f;

// hx deduction per VX anchor type, cm: type 3 (C), types 4 and 5 (D, E), all others.
constexpr float kHxDeductionTypeC_cm = 10.4f;
constexpr float kHxDeductionTypesDE_cm = 8.5f;
constexpr float kHxDeductionOther_cm = 9.6f;

// Lower points sit above the bottom edge, the search runs downwards from +1000.
void PlaceLowerPoint(DesignModel& m, float x, float height, float& y,
                     float& edgeY)
{
    // With the polygon outline, y is assigned only when the search finds an edge, so a miss keeps
    // the previous y. The rectangle branch always sets y and leaves edgeY untouched.
    if (m.PolygonOutlineMode == 1)
    {
        if (FindOutlinePolygonEdge(m, x, kEdgeSearchReach, edgeY))
            y = edgeY + height;
    }
    else
    {
        y = static_cast<float>(FacingBottomEdgeAt(m, x) + height);
    }
}

// Upper points sit below the top edge, the search runs upwards from -1000.
void PlaceUpperPoint(DesignModel& m, float x, float depth, float& y,
                     float& edgeY)
{
    if (m.PolygonOutlineMode == 1)
    {
        if (FindOutlinePolygonEdge(m, x, -kEdgeSearchReach, edgeY))
            y = edgeY - depth;
    }
    else
    {
        // Y grows upwards, so depth is subtracted: a top edge at 300 and a depth of 25 give 275.
        y = static_cast<float>(FacingTopEdgeAt(m, x) - depth);
    }
}

float UpperBandThickness(const DesignModel& m, float depth)
{
    // The limit belongs to the band: with Vovo 20, a depth of 20 still takes Vovb, while 20.1
    // takes Vors.
    return depth <= m.Vovo ? m.Vovb : m.Vors;
}

float LowerBandThickness(const DesignModel& m, float height)
{
    return height <= m.Vuvo ? m.Vuvb : m.Vors;
}

}  // namespace

CornerFixingDistances CornerPlateFixingDistances(const DesignModel& m)
{
    // Only type 1 moves the lower fixing out by Vors and DammEck; the upper one always includes
    // them. With EckAbst 2, Vors 8, DammEck 10, EckBoltUnX 15 and EckBoltObX 12, lower is 35 for
    // type 1 and 17 otherwise, and upper is 32.
    const double lowerOffset = m.VerAnkTypUn[0] == 1 ? static_cast<double>(m.Vors) + m.DammEck : 0.0;
    return {m.EckAbst + lowerOffset + m.EckBoltUnX, static_cast<double>(m.EckAbst) + m.Vors + m.DammEck + m.EckBoltObX};
}

bool HasSecondPin(const DesignModel& m, int place)
{
    constexpr int kPinType = 2;
    constexpr int kTwoPins = 3;  // the pin check's largest class
    // Place 0 is the corner plate's fixing and counts only while the plate is on. Any place
    // outside 0 to 2 ends the test here, before it can index the arrays below.
    const bool inUse = place == 1 || place == 2 || (place == 0 && m.CornerPlateOn == 1);
    return inUse && m.VerAnkTypUn[place] == kPinType && m.FixingClassType2Un[place] == kTwoPins;
}

double SecondPinX(const DesignModel& m, int place)
{
    // The corner fixing is place 0 in the pin arrays but slot 5 among the sleeves. The second pin
    // lies on the side away from the fixing's own panel end: place 2 at x 380 with spacing 12
    // gives 368.
    const int sleeve = place == 0 ? 5 : place;
    const bool towardsTheRight = place == 1 || (place == 0 && m.CornerPlateLeft == 1);
    return double(m.SleeveAbsX[sleeve]) + (towardsTheRight ? 1.0 : -1.0) * m.PinPairSpacingUn[place];
}

void ComputeAnchorPositions(DesignModel& m)
{
    // Side points, measured from the left or the right edge.
    const PanelEnds ends = SideDistanceEnds(m);
    const float leftX = ends.left;
    const float rightX = ends.right;
    m.SleeveAbsX[1] = leftX + m.HulsUnLiX;
    m.SleeveAbsX[2] = rightX - m.HulsUnReX;
    m.SleeveAbsX[3] = leftX + m.HulsObLiX;
    m.SleeveAbsX[4] = rightX - m.HulsObReX;
    m.VXAbsXLi = leftX + m.VXLiX;
    m.VXAbsXRe = rightX - m.VXReX;

    // The corner plate is never on with the polygon outline, so its points follow the rectangle.
    if (m.CornerPlateOn == 1)
    {
        // Slot 5 takes the lower and slot 6 the upper corner fixing, measured inwards from the
        // plate's side. While the plate is off, neither position is written.
        const CornerFixingDistances corner = CornerPlateFixingDistances(m);
        const double left = m.DerivedOutlineCoords[0];
        const double right = static_cast<double>(m.DerivedOutlineCoords[0]) + m.Lges;
        m.SleeveAbsX[5] = static_cast<float>(m.CornerPlateLeft == 1 ? left + corner.lower : right - corner.lower);
        m.SleeveAbsX[6] = static_cast<float>(m.CornerPlateLeft == 1 ? left + corner.upper : right - corner.upper);
    }

    PlaceLowerPoint(m, m.SleeveAbsX[1], m.HulsUnLiY, m.SleeveAbsY[1], m.EdgeYAtSleeve[1]);
    PlaceLowerPoint(m, m.SleeveAbsX[2], m.HulsUnReY, m.SleeveAbsY[2], m.EdgeYAtSleeve[2]);
    if (m.CornerPlateOn == 1)
    {
        // Types other than 1 sit directly on the bottom edge, hence height 0.
        const float height = m.VerAnkTypUn[0] == 1 ? m.HulsMiUY : 0.0f;
        m.SleeveAbsY[5] = static_cast<float>(FacingBottomEdgeAt(m, m.SleeveAbsX[5]) + height);
    }

    PlaceUpperPoint(m, m.SleeveAbsX[3], m.HulsObLiY, m.SleeveAbsY[3], m.EdgeYAtSleeve[3]);
    PlaceUpperPoint(m, m.SleeveAbsX[4], m.HulsObReY, m.SleeveAbsY[4], m.EdgeYAtSleeve[4]);
    if (m.CornerPlateOn == 1)
        m.SleeveAbsY[6] = static_cast<float>(FacingTopEdgeAt(m, m.SleeveAbsX[6]) - m.HulsMiOY);
    PlaceUpperPoint(m, m.VXAbsXLi, m.VXLiY, m.VXAbsYLi, m.EdgeYAtVXLi);
    PlaceUpperPoint(m, m.VXAbsXRe, m.VXReY, m.VXAbsYRe, m.EdgeYAtVXRe);

    // Facing-layer thickness from the edge bands, whether or not the corner plate is on.
    m.SleeveLayerThickness[1] = LowerBandThickness(m, m.HulsUnLiY);
    m.SleeveLayerThickness[2] = LowerBandThickness(m, m.HulsUnReY);
    m.SleeveLayerThickness[3] = UpperBandThickness(m, m.HulsObLiY);
    m.SleeveLayerThickness[4] = UpperBandThickness(m, m.HulsObReY);
    m.SleeveLayerThickness[5] = LowerBandThickness(m, m.HulsMiUY);
    m.SleeveLayerThickness[6] = UpperBandThickness(m, m.HulsMiOY);
    m.VXLayerThicknessLi = UpperBandThickness(m, m.VXLiY);
    m.VXLayerThicknessRe = UpperBandThickness(m, m.VXReY);
    // What remains is the layer less DornZ: 8 less 5 leaves 3. The corner fixing uses slot 0 here,
    // but sleeve slot 5 and DornZ slot 3.
    m.PinRemainingThickness[1] = m.SleeveLayerThickness[1] - m.DornZ[1];
    m.PinRemainingThickness[2] = m.SleeveLayerThickness[2] - m.DornZ[2];
    m.PinRemainingThickness[0] = m.SleeveLayerThickness[5] - m.DornZ[3];

    // Reinforcements thicken the layer; a later one overrides an earlier one.
    struct FixingPoint
    {
        float x;
        float y;
        float* thickness;
        int pinIndex;   // slot of PinRemainingThickness for the three lower fixings, else -1
        int dornIndex;  // slot of DornZ belonging to that fixing
    };
    // The table copies x and y but points at the thickness fields, so it must be built after all
    // positions are final.
    const FixingPoint points[] = {
        {m.VXAbsXLi, m.VXAbsYLi, &m.VXLayerThicknessLi, -1, 0},
        {m.VXAbsXRe, m.VXAbsYRe, &m.VXLayerThicknessRe, -1, 0},
        {m.SleeveAbsX[1], m.SleeveAbsY[1], &m.SleeveLayerThickness[1], 1, 1},
        {m.SleeveAbsX[2], m.SleeveAbsY[2], &m.SleeveLayerThickness[2], 2, 2},
        {m.SleeveAbsX[3], m.SleeveAbsY[3], &m.SleeveLayerThickness[3], -1, 0},
        {m.SleeveAbsX[4], m.SleeveAbsY[4], &m.SleeveLayerThickness[4], -1, 0},
        {m.SleeveAbsX[5], m.SleeveAbsY[5], &m.SleeveLayerThickness[5], 0, 3},
        {m.SleeveAbsX[6], m.SleeveAbsY[6], &m.SleeveLayerThickness[6], -1, 0},
    };
    // The editor holds at most kMaxItems reinforcements; a larger count (a damaged file) must not
    // read past them, nor count slots that no drawing shows.
    const int32_t reinforcements = std::clamp(m.ReinforcementCount, int32_t{0}, int32_t{kMaxItems});
    // Items count from 1, so the last index equals the count.
    for (int32_t i = 1; i <= reinforcements; ++i)
    {
        const float right = m.VerX[i] + m.VerL[i];
        const float top = m.VerY[i] + m.VerH[i];
        for (const FixingPoint& point : points)
        {
            // Borders count as inside: a point exactly on a reinforcement's edge takes its
            // thickness.
            if (point.x < m.VerX[i] || point.x > right || point.y < m.VerY[i] || point.y > top)
                continue;
            *point.thickness = m.VerLage[i] + m.VerDicke[i];
            // The remainder computed earlier used the band thickness and must follow the new
            // value. VerLage 3 plus VerDicke 12 gives 15, replacing the band value, and DornZ 5
            // then leaves 10.
            if (point.pinIndex >= 0)
                m.PinRemainingThickness[point.pinIndex] = *point.thickness - m.DornZ[point.dornIndex];
        }
    }

    m.PlacedHxLi = m.hxWert1;
    m.PlacedHxRe = m.hxWert2;
}

// Answers what the thickness would be at another depth. The height is worked out in local copies,
// so the anchor's stored position stays; they start from the stored values because a failed edge
// search leaves y unchanged. Side 1 is left, any other value right.
float FacingThicknessAtVXAnchor(DesignModel& m, int side, float depth)
{
    const float x = side == 1 ? m.VXAbsXLi : m.VXAbsXRe;
    float y = side == 1 ? m.VXAbsYLi : m.VXAbsYRe;
    float edgeY = side == 1 ? m.EdgeYAtVXLi : m.EdgeYAtVXRe;
    PlaceUpperPoint(m, x, depth, y, edgeY);
    float thickness = UpperBandThickness(m, depth);
    const int32_t reinforcements = std::clamp(m.ReinforcementCount, int32_t{0}, int32_t{kMaxItems});
    // Same rule as in ComputeAnchorPositions, inclusive borders and last match wins; keep both
    // loops in step.
    for (int32_t i = 1; i <= reinforcements; ++i)
    {
        if (x < m.VerX[i] || x > m.VerX[i] + m.VerL[i] || y < m.VerY[i] || y > m.VerY[i] + m.VerH[i])
            continue;
        thickness = m.VerLage[i] + m.VerDicke[i];
    }
    return thickness;
}

float ComputeAnchorHeightHx(const DesignModel& m, double angle, float insulation)
{
    float deduction = kHxDeductionOther_cm;
    if (m.VXTypeUsed == 3)
        deduction = kHxDeductionTypeC_cm;
    else if (m.VXTypeUsed == 4 || m.VXTypeUsed == 5)
        deduction = kHxDeductionTypesDE_cm;
    // The angle is in degrees and its tangent must not be zero. At 45 degrees, insulation 14 gives
    // a run of 14, so hx is 3.6 for type 3, 5.5 for types 4 and 5, and 4.4 otherwise. The result
    // is not clamped: insulation 8 gives -1.6 in the last case.
    const float run = static_cast<float>(insulation / std::tan(angle * m.Pi / 180.0));
    return run - deduction;
}

void RefreshDefaultBracketHeights(DesignModel& m)
{
    // The hx member is a reference, so assigning it writes straight into the model; the other
    // numbers are copies.
    struct Side
    {
        const char* checkBox;
        const char* edit;
        float insulation;
        float br;
        float step;
        float& hx;
    };
    Side sides[] = {
        {"ChB_hx1_Li", "E_hx1_Li", m.InsulationThicknessLeft, m.VXLiY, m.VXTopEdgeStepLi, m.hxWert1},
        {"ChB_hx2_Re", "E_hx2_Re", m.InsulationThicknessRight, m.VXReY, m.VXTopEdgeStepRe, m.hxWert2},
    };
    for (Side& side : sides)
    {
        // A ticked box keeps that side's hx as it is, in the model and in the edit.
        if (Forms().Checked("Form02_Anker", side.checkBox))
            continue;
        // With an attika the angle plays no part: a VXLiY of 20 and a step of 5 give 25.
        side.hx = m.AttikaPresent == 0 ? ComputeAnchorHeightHx(m, m.StandardMountingAngle, side.insulation)
                                       : side.br + side.step;
        Forms().SetText("Form02_Anker", side.edit, FormatFixed(side.hx, m.NumberPrecision, m.NumberDigits - 1));
    }
}
