/*
 * Shares out the loads of a corner element over its eight anchors by the force method.
 * CornerPlateSystem reads geometry and lengths from the model once, builds six equilibrium
 * equations and solves two unit states for the redundant sleeves; its constructor must finish
 * before a load is distributed. Each load then becomes six components, goes through ForceMethod
 * and comes back as anchor forces, which are summed per action and written to the model by left
 * and right side. A singular system or a non-finite result clears the forces and records a
 * message. CornerPlateLoads builds the same kinds of load as plain sums without solving anything.
 */
#include "calc/loads/corner_plate_distribution.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_messages.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

constexpr int kLastCornerAction = kVertAddDesign;  // the temperature belongs to the FE model

constexpr int kLowerPinning = 2;  // VerAnkTypUn: a pin restraint
// A pinned lower middle fixing counts with this free length, cm.
constexpr float kPinnedRestraintLength = 2.0f;

// Below these relative sizes a pivot or the determinant of the force method counts as 0: the
// system then has no unique solution, and dividing by round-off would give forces of any size.
constexpr double kPivotTolerance = 1e-10;
constexpr double kDeterminantTolerance = 1e-12;

// Sleeve entries (SleeveAbsX/Y, SleeveLayerThickness) and their place in AnchorDesignForce and
// RestraintLength.
struct SleeveSlot
{
    // Level 0 is the lower row and 1 the upper; position 0 is the middle, 1 the left and 2 the
    // right side of the element.
    int level;
    int position;
};
// Sleeve entries count from 1, so entry 0 is only a filler. It holds the same slot as entry 5, the
// lower middle sleeve: looking up a VX anchor, whose sleeve entry is 0, would silently hit that
// sleeve. Callers therefore run over kSleeveAnchors or reject the VX anchors first.
constexpr SleeveSlot kSleeveSlots[7] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}, {0, 0}, {1, 0}};
constexpr int kLowerMiddleSleeve = 5;
constexpr int kUpperMiddleSleeve = 6;

// The sleeve entry of each sleeve anchor (index k - 1; 0 for the VX anchors), left and right corner.
constexpr int kSleeveOfAnchorLeft[8] = {1, 4, kUpperMiddleSleeve, kLowerMiddleSleeve, 0, 0, 3, 2};
// The mirror image of the left table: the outer sleeves swap sides and the middle ones stay.
// Anchor 1, near lower, is entry 1 and slot (0, 1) for a left corner, but entry 2 and slot (0, 2)
// for a right one.
constexpr int kSleeveOfAnchorRight[8] = {2, 3, kUpperMiddleSleeve, kLowerMiddleSleeve, 0, 0, 4, 1};
constexpr int kSleeveAnchors[6] = {0, 1, 2, 3, 6, 7};  // k - 1 of the sleeve anchors
constexpr int kNearVX = 4;                             // k - 1
constexpr int kFarVX = 5;

double Radians(const DesignModel& m, double degrees)
{
    return degrees * m.Pi / 180.0;
}

// Element x seen from the corner end.
struct CornerGeometry
{
    // Lengths in cm. The element's x runs over both legs laid flat; the return leg takes the first
    // eckAbst from the corner end.
    bool left;
    float lges;
    float eckAbst;
    float vors;

    float FromCornerEnd(float x) const { return left ? x : lges - x; }
    // A point exactly at eckAbst belongs to the main leg. The levers below differ by leg, so this
    // test has to come before choosing one.
    bool OnReturnLeg(float x) const { return FromCornerEnd(x) < eckAbst; }
    // Turns an x on the return leg into the z of the frame. With eckAbst 100 and vors 8, a point
    // 40 from the corner end has z = 100 - 8 - 40 = 52.
    float LeverZ(float x) const { return eckAbst - vors - FromCornerEnd(x); }
    // The same for the main leg: with eckAbst 100 and vors 8, a point 150 from the corner end has
    // x = 150 - 100 - 8 = 42. Points within vors of the edge get a negative lever.
    float LeverX(float x) const { return FromCornerEnd(x) - eckAbst - vors; }
};

CornerGeometry GeometryOf(const DesignModel& m)
{
    return {m.CornerPlateLeft == 1, m.Lges, m.EckAbst, m.Vors};
}

// Indexed by k - 1 and holding entries of SleeveAbsX/Y and SleeveLayerThickness, not slots;
// kSleeveSlots makes the second step to AnchorDesignForce and RestraintLength.
const int* SleevesOf(const DesignModel& m)
{
    return m.CornerPlateLeft == 1 ? kSleeveOfAnchorLeft : kSleeveOfAnchorRight;
}

// The pinned lower middle fixing is read from the lower anchorage of the corner's own side, so
// that a corner at the right end behaves as the mirror image of one at the left.
bool LowerMiddlePinned(const DesignModel& m)
{
    const int cornerSide = m.CornerPlateLeft == 1 ? 1 : 2;
    return m.VerAnkTypUn[cornerSide] == kLowerPinning;
}

// The VX anchor on the return leg (near) and on the main leg (far).
struct VXAnchor
{
    float x;
    float y;
    float loadPointOffset;
    float layerThickness;
    double angleDegrees;
};

VXAnchor LeftVX(const DesignModel& m)
{
    return {m.VXAbsXLi, m.VXAbsYLi, m.VXLoadPointOffsetLi, m.VXLayerThicknessLi, m.MountingAngleLi};
}

VXAnchor RightVX(const DesignModel& m)
{
    return {m.VXAbsXRe, m.VXAbsYRe, m.VXLoadPointOffsetRe, m.VXLayerThicknessRe, m.MountingAngleRe};
}

// Near and far follow the corner, left and right follow the model's fields. The solution works
// with near and far throughout, and StoreBySide turns the results back.
VXAnchor NearVX(const DesignModel& m)
{
    return m.CornerPlateLeft == 1 ? LeftVX(m) : RightVX(m);
}

VXAnchor FarVX(const DesignModel& m)
{
    return m.CornerPlateLeft == 1 ? RightVX(m) : LeftVX(m);
}

bool Finite(double v)
{
    return std::isfinite(v);
}

template <typename Container>
bool AllFinite(const Container& values)
{
    return std::all_of(std::begin(values), std::end(values), [](auto v) { return Finite(static_cast<double>(v)); });
}

// Adding results of separate runs is valid because the system is linear: matrix, lengths and unit
// states do not depend on the load.
CornerAnchorForces Sum(const CornerAnchorForces& a, const CornerAnchorForces& b)
{
    CornerAnchorForces s{};
    for (std::size_t k = 0; k < s.size(); ++k)
        s[k] = a[k] + b[k];
    return s;
}

// The divisor takes a factor back out of a design force: 15 with factor 1.5 adds 10. A divisor of
// 0 adds nothing, which keeps infinities out of the sum.
void AddTo(CornerAnchorForces& sum, const CornerAnchorForces& add, float divisor = 1.0f)
{
    for (std::size_t k = 0; k < sum.size(); ++k)
        sum[k] += divisor != 0.0f ? add[k] / divisor : 0.0f;
}

}  // namespace

CornerPlateSystem::CornerPlateSystem(const DesignModel& m)
{
    const CornerGeometry g = GeometryOf(m);
    const int* sleeves = SleevesOf(m);
    const VXAnchor nearVX = NearVX(m);
    const VXAnchor farVX = FarVX(m);

    // Lengths: the near anchors cross the insulation of the return wall.
    for (int k : kSleeveAnchors) {
        // Free length is facing layer plus insulation less the sleeve's layer thickness: 8 + 12 -
        // 4 = 16 cm.
        const int sleeve = sleeves[k];
        const bool nearSide = k == 0 || k == 6;
        const float insulation = nearSide ? m.DammEck : m.Damm;
        length_[std::size_t(k)] = m.Vors + insulation - m.SleeveLayerThickness[sleeve];
    }
    // Has to follow the loop, which has just given anchor 4 its ordinary length. The short length
    // makes this anchor stiff in the force method, so it changes how the redundants share the
    // load.
    if (LowerMiddlePinned(m))
        length_[3] = kPinnedRestraintLength;
    const double nearAngle = Radians(m, nearVX.angleDegrees);
    const double farAngle = Radians(m, farVX.angleDegrees);
    // The mounting angle is measured from the vertical, so the depth to cross is divided by its
    // sine: 16 cm at 45 degrees gives about 22.6 cm. At 0 degrees the length is not finite, and
    // the check at the end of the constructor rejects the system.
    length_[kNearVX] = static_cast<float>((m.Vors + m.DammEck - nearVX.layerThickness) / std::sin(nearAngle));
    length_[kFarVX] = static_cast<float>((m.Vors + m.Damm - farVX.layerThickness) / std::sin(farAngle));

    // Takes the anchor number 1 to 8, not the index. It must not be called for 5 or 6, whose entry
    // 0 is no sleeve; their positions come from nearVX and farVX.
    auto sleeveX = [&](int k) { return m.SleeveAbsX[sleeves[k - 1]]; };
    auto sleeveY = [&](int k) { return static_cast<double>(m.SleeveAbsY[sleeves[k - 1]]); };
    const double z1 = g.LeverZ(sleeveX(1));
    const double z7 = g.LeverZ(sleeveX(7));
    const double z5 = g.LeverZ(nearVX.x);
    const double x2 = g.LeverX(sleeveX(2));
    const double x3 = g.LeverX(sleeveX(3));
    const double x4 = g.LeverX(sleeveX(4));
    const double x8 = g.LeverX(sleeveX(8));
    const double x6 = g.LeverX(farVX.x);
    const double y1 = sleeveY(1);
    const double y2 = sleeveY(2);
    const double y3 = sleeveY(3);
    const double y4 = sleeveY(4);
    const double y7 = sleeveY(7);
    const double y8 = sleeveY(8);
    // the horizontal component of a VX anchor acts at its load point, below the anchor
    const double yh5 = static_cast<double>(nearVX.y) - nearVX.loadPointOffset;
    const double yh6 = static_cast<double>(farVX.y) - farVX.loadPointOffset;
    const double tN = std::tan(nearAngle);
    const double tF = std::tan(farAngle);
    // The cosine of the mounting angle, taken from its tangent. It converts between the vertical
    // force, which is the unknown of the equations, and the axial force, which the results hold.
    cosNear_ = 1.0 / std::sqrt(1.0 + tN * tN);
    cosFar_ = 1.0 / std::sqrt(1.0 + tF * tF);

    // Unknowns F1, F2, F3, F4 (sleeves) and V5, V6 (vertical forces of the VX anchors).
    matrix_ = {{
        {1.0, 0.0, 0.0, 0.0, -tN, 0.0},               // forces along x
        {0.0, 1.0, 1.0, 1.0, 0.0, -tF},               // forces along z
        {0.0, y2, y3, y4, z5, -yh6 * tF},             // moments about the x axis
        {z1, -x2, -x3, -x4, -z5 * tN, x6 * tF},       // moments about the vertical axis
        {0.0, 0.0, 0.0, 0.0, 1.0, 1.0},               // vertical forces
        {y1, 0.0, 0.0, 0.0, -yh5 * tN, x6},           // moments about the z axis
    }};

    // The columns anchors 7 and 8 would have in the matrix, with rows in the same order. Anchor 7
    // pulls along x on the return leg, anchor 8 along z on the main leg. The sign convention must
    // match the matrix and the load builders, or equilibrium is lost.
    redundant7_ = {1.0, 0.0, 0.0, z7, 0.0, y7};
    redundant8_ = {0.0, 1.0, y8, -x8, 0.0, 0.0};
    std::array<double, 6> b1{};
    std::array<double, 6> b2{};
    for (std::size_t row = 0; row < 6; ++row) {
        // Unit state: the redundant carries 1 and the other six must balance it, so its column
        // moves to the right-hand side with the opposite sign.
        b1[row] = -redundant7_[row];
        b2[row] = -redundant8_[row];
    }
    std::array<double, 6> u1{};
    std::array<double, 6> u2{};
    // Leaving here keeps usable_ false, so ForceMethod returns zeros and never divides by the
    // unset determinant.
    if (!SolveSixBySix(b1, u1) || !SolveSixBySix(b2, u2))
        return;
    for (std::size_t k = 0; k < 6; ++k) {
        p1_[k] = static_cast<float>(u1[k]);
        p2_[k] = static_cast<float>(u2[k]);
    }
    // The redundant's own unit force. The other redundant stays 0 in this state, which is why the
    // final force of anchor 7 equals the first redundant and that of anchor 8 the second.
    p1_[6] = 1.0f;
    p2_[7] = 1.0f;
    // The solver gave vertical forces; the flexibilities need axial ones. At 45 degrees a vertical
    // force of 10 becomes about 14.14.
    p1_[kNearVX] = static_cast<float>(p1_[kNearVX] / cosNear_);
    p1_[kFarVX] = static_cast<float>(p1_[kFarVX] / cosFar_);
    p2_[kNearVX] = static_cast<float>(p2_[kNearVX] / cosNear_);
    p2_[kFarVX] = static_cast<float>(p2_[kFarVX] / cosFar_);

    // The section is the same for every anchor; it cancels out of the redundants.
    const double area = m.Pi * kRestraintDiameter * kRestraintDiameter / 4.0;
    for (std::size_t k = 0; k < 8; ++k) {
        // Flexibility of each anchor as length over area. The elastic modulus is left out because
        // a value common to all anchors cancels in the redundants just as the area does.
        weight_[k] = length_[k] / area;
        delta11_ += double(p1_[k]) * p1_[k] * weight_[k];
        delta22_ += double(p2_[k]) * p2_[k] * weight_[k];
        delta12_ += double(p1_[k]) * p2_[k] * weight_[k];
    }
    // With flexibilities 4 and 2 and coupling 1 the determinant is 4 * 2 - 1 = 7. The check below
    // compares it with the product 8, not with a fixed number, so the scale of lengths and area
    // has no influence.
    det_ = delta11_ * delta22_ - delta12_ * delta12_;

    usable_ = AllFinite(p1_) && AllFinite(p2_) && AllFinite(weight_) && Finite(det_) &&
              std::fabs(det_) > kDeterminantTolerance * std::fabs(delta11_ * delta22_);
}

bool CornerPlateSystem::SolveSixBySix(std::array<double, 6>& b, std::array<double, 6>& u) const
{
    // Elimination runs on a copy, because the same matrix serves the later load cases and Column.
    // Only b is overwritten.
    std::array<std::array<double, 6>, 6> a = matrix_;
    double largest = 0.0;
    for (const auto& row : a)
        for (double v : row)
            largest = std::max(largest, std::fabs(v));
    // The matrix mixes entries of 1 with levers in cm, so the limit follows the largest entry: 300
    // gives 3e-8.
    const double tiny = kPivotTolerance * largest;

    for (int k = 0; k < 5; ++k) {
        // A zero pivot is ordinary here. If the far upper and upper middle sleeves sit at the same
        // height, say 250, eliminating the second column leaves 250 - 250 = 0 in the third pivot
        // although the system is solvable; the exchange brings in the moment row about the
        // vertical axis.
        if (a[k][k] == 0.0) {
            int best = k;
            for (int i = k; i < 6; ++i)
                if (std::fabs(a[i][k]) > std::fabs(a[best][k]))
                    best = i;
            if (best > k) {
                // Columns left of k are already eliminated in both rows, so the swap can start at
                // k. The right-hand side has to move with its row.
                for (int j = k; j < 6; ++j)
                    std::swap(a[k][j], a[best][j]);
                std::swap(b[k], b[best]);
            }
        }
        // Written as a negated comparison so that a pivot that is not a number also fails; such a
        // value compares false with anything.
        if (!(std::fabs(a[k][k]) > tiny))
            return false;
        for (int i = k + 1; i < 6; ++i) {
            const double f = -a[i][k] / a[k][k];
            b[i] += f * b[k];
            for (int j = k; j < 6; ++j)
                a[i][j] += f * a[k][j];
        }
    }
    if (!(std::fabs(a[5][5]) > tiny))
        return false;
    u[5] = b[5] / a[5][5];
    // Back substitution from the last unknown upwards. The divisors are the pivots that passed the
    // check above.
    for (int i = 4; i >= 0; --i) {
        double s = b[i];
        for (int j = i + 1; j < 6; ++j)
            s -= a[i][j] * u[j];
        u[i] = s / a[i][i];
    }
    return true;
}

// Takes b by value because the solver overwrites it. The result is the equilibrium state of the
// load plus the two unit states scaled so that deformation at both redundants closes. An unusable
// system gives eight zeros, so callers have to ask Usable to tell that from a load of 0.
CornerAnchorForces CornerPlateSystem::ForceMethod(std::array<double, 6> b) const
{
    CornerAnchorForces r{};
    std::array<double, 6> u{};
    if (!usable_ || !SolveSixBySix(b, u))
        return r;
    CornerAnchorForces p0{};
    for (std::size_t k = 0; k < 6; ++k)
        p0[k] = static_cast<float>(u[k]);
    // vertical forces of the VX anchors to their axial forces
    p0[kNearVX] = static_cast<float>(p0[kNearVX] / cosNear_);
    // Must happen before the sums below: p1_ and p2_ already hold axial forces, and mixing in
    // vertical ones would falsify the compatibility conditions.
    p0[kFarVX] = static_cast<float>(p0[kFarVX] / cosFar_);

    double delta10 = 0.0;
    double delta20 = 0.0;
    for (std::size_t k = 0; k < 8; ++k) {
        delta10 += double(p0[k]) * p1_[k] * weight_[k];
        delta20 += double(p0[k]) * p2_[k] * weight_[k];
    }
    // Solves delta11 * x1 + delta12 * x2 = -delta10 and its twin for delta20. With delta11 4,
    // delta22 2, delta12 1, delta10 -7 and delta20 0 the determinant is 7, x1 = 14 / 7 = 2 and x2
    // = -7 / 7 = -1; check: 4 * 2 - 1 = 7 and 2 - 2 = 0.
    const double x1 = -(delta10 * delta22_ - delta20 * delta12_) / det_;
    const double x2 = -(delta20 * delta11_ - delta10 * delta12_) / det_;
    for (std::size_t k = 0; k < 8; ++k)
        r[k] = static_cast<float>(p0[k] + x1 * p1_[k] + x2 * p2_[k]);
    return r;
}

namespace {

// These three builders fix the component order and signs that the matrix rows expect: force x,
// force z, moment about x, moment about the vertical, vertical force, moment about z. A force on
// the return leg acts along x, so it gives no moment about the x axis.
CornerLoad ReturnLegLoad(float height, float lever, float force)
{
    const double f = force;
    return {f, 0.0, 0.0, f * lever, 0.0, f * height};
}

CornerLoad MainLegLoad(float height, float lever, float force)
{
    const double f = force;
    return {0.0, f, f * height, -f * lever, 0.0, 0.0};
}

CornerLoad VerticalLoad(float leverX, float leverZ, float force)
{
    const double f = force;
    return {0.0, 0.0, f * leverZ, 0.0, f, f * leverX};
}

}  // namespace

CornerAnchorForces CornerPlateSystem::DistributeReturnLegForce(float height, float lever, float force) const
{
    return ForceMethod(ReturnLegLoad(height, lever, force));
}

CornerAnchorForces CornerPlateSystem::DistributeMainLegForce(float height, float lever, float force) const
{
    return ForceMethod(MainLegLoad(height, lever, force));
}

CornerAnchorForces CornerPlateSystem::DistributeVerticalForce(float leverX, float leverZ, float force) const
{
    return ForceMethod(VerticalLoad(leverX, leverZ, force));
}

std::array<double, 6> CornerPlateSystem::Column(int k) const
{
    std::array<double, 6> column{};
    if (k >= 1 && k <= 6) {
        for (std::size_t row = 0; row < 6; ++row)
            column[row] = matrix_[row][std::size_t(k - 1)];
    } else if (k == 7 || k == 8) {
        // The redundants' columns, which their unit states move to the right-hand side.
        column = k == 7 ? redundant7_ : redundant8_;
    }
    return column;
}

const char* CornerPlateSystemSingularText(int language)
{
    return language == 1
               ? "Attention! The anchors of the corner plate form no stable system; the loads were not distributed."
               : "Achtung! Die Anker der Eckplatte bilden kein stabiles System; die Lasten wurden nicht verteilt.";
}

namespace {

struct VXSums
{
    float nearDesign = 0.0f;
    float farDesign = 0.0f;
    float nearChar = 0.0f;
    float farChar = 0.0f;

    // Collects the VX forces of several loads, design and characteristic side by side. The divisor
    // is the partial factor contained in the design force: 4.5 with 1.5 adds 3. With a factor of 0
    // the characteristic sums stay as they were.
    void Add(const CornerAnchorForces& design, float charDivisor)
    {
        nearDesign += design[kNearVX];
        farDesign += design[kFarVX];
        if (charDivisor != 0.0f) {
            nearChar += design[kNearVX] / charDivisor;
            farChar += design[kFarVX] / charDivisor;
        }
    }
};

// A horizontal force (pin load, horizontal additional load) at an element point: perpendicular
// to the leg the point lies on.
CornerAnchorForces DistributeAtPoint(const CornerPlateSystem& s, const CornerGeometry& g, float x, float y, float force)
{
    if (g.OnReturnLeg(x))
        return s.DistributeReturnLegForce(y, g.LeverZ(x), force);
    return s.DistributeMainLegForce(y, g.LeverX(x), force);
}

// The load side of DistributeAtPoint. Both must choose the leg by the same test, otherwise the
// loads reported and the forces distributed would belong to different levers.
CornerLoad LoadAtPoint(const CornerGeometry& g, float x, float y, float force)
{
    return g.OnReturnLeg(x) ? ReturnLegLoad(y, g.LeverZ(x), force) : MainLegLoad(y, g.LeverX(x), force);
}

// The dead load at the centre of gravity of the corner element.
struct DeadLoadPlace
{
    float leverX;
    float leverZ;
};

DeadLoadPlace DeadLoadPlaceOf(const DesignModel& m)
{
    // The centroid's x is counted from the left edge of the main leg. That edge is at the corner
    // for a left plate, and at the far end for a right one, where the lever has to be turned
    // round: 400 - 100 - 150 - 8 = 142.
    const float leverX = m.CornerPlateLeft == 1 ? m.CornerCentroidX - m.Vors : m.Lges - m.EckAbst - m.CornerCentroidX - m.Vors;
    return {leverX, m.CornerCentroidZ - m.Vors};
}

// The wind on both legs; pressure on one leg comes with suction on the other.
struct WindOnLegs
{
    float mainHeight;
    float mainLever;
    float mainForce;
    float returnHeight;
    float returnLever;
    float returnForce;
};

WindOnLegs WindCase(const DesignModel& m, bool pressureOnMainLeg)
{
    // Areas are in cm², so 10000 brings them to m²: 1.5 * 0.8 * 30000 / 10000 = 3.6. The sign of
    // the force is that of the wind load.
    auto windForce = [&m](float load, int part) { return m.GammaQ * load * m.PartArea[part] / 10000.0f; };
    const bool left = m.CornerPlateLeft == 1;
    const float x0 = m.PartCentroidX[0];
    const float x1 = m.PartCentroidX[1];
    // Part centroids are counted from the left edge of their own leg; index 0 is the main leg and
    // 1 the return leg. With eckAbst 100, vors 8 and a centroid at 50, a corner on either side
    // gives the lever 42.
    const float returnLever = left ? m.EckAbst - m.Vors - x1 : x1 - m.Vors;
    const float mainLever = left ? x0 - m.Vors : m.Lges - m.EckAbst - m.Vors - x0;
    const float mainLoad = pressureOnMainLeg ? m.WindPressureWall[0] : m.WindSuctionWall[0];
    const float returnLoad = pressureOnMainLeg ? m.WindSuctionWall[1] : m.WindPressureWall[1];
    return {m.PartCentroidY[0], mainLever, windForce(mainLoad, 0), m.PartCentroidY[1], returnLever, windForce(returnLoad, 1)};
}

// A vertical additional load, with its depth Z as the lever across the leg it stands on.
DeadLoadPlace VerticalRowPlace(const DesignModel& m, const CornerGeometry& g, int r)
{
    const float x = m.AddLoadVert[1][r];
    const float depthLever = m.AddLoadVert[2][r] - m.Vors;
    // The depth runs across the leg, so it takes the x-lever on the return leg and the z-lever on
    // the main leg; the position along the leg takes the other one.
    return g.OnReturnLeg(x) ? DeadLoadPlace{depthLever, g.LeverZ(x)} : DeadLoadPlace{g.LeverX(x), depthLever};
}

void Accumulate(CornerLoad& sum, const CornerLoad& add)
{
    for (std::size_t i = 0; i < sum.size(); ++i)
        sum[i] += add[i];
}

// Writes the six sleeve forces and leaves out the VX forces, which have fields of their own and go
// through StoreVXForce.
void StoreAction(DesignModel& m, int action, const CornerAnchorForces& forces)
{
    const int* sleeves = SleevesOf(m);
    for (int k : kSleeveAnchors) {
        const SleeveSlot& slot = kSleeveSlots[sleeves[k]];
        m.AnchorDesignForce[action][slot.level][slot.position] = forces[std::size_t(k)];
    }
}

// Splits an axial VX force into the model's resultant, horizontal and vertical fields.
void StoreVXForce(const DesignModel& m, float axial, double angleDegrees, float& res, float& hor, float& vert)
{
    // The angle is from the vertical, so the sine gives the horizontal part: an axial 10 at 30
    // degrees splits into 5 horizontal and 8.66 vertical.
    const double angle = Radians(m, angleDegrees);
    res = axial;
    hor = static_cast<float>(std::sin(angle) * axial);
    vert = static_cast<float>(std::cos(angle) * axial);
}

void StoreBySide(DesignModel& m, float nearValue, float farValue, float& left, float& right)
{
    left = m.CornerPlateLeft == 1 ? nearValue : farValue;
    right = m.CornerPlateLeft == 1 ? farValue : nearValue;
}

// Every force this layout writes, so that a failed run leaves no value of an earlier one.
void ClearCornerPlateResults(DesignModel& m)
{
    for (int a = 0; a <= kLastCornerAction; ++a)
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                m.AnchorDesignForce[a][l][p] = 0.0f;
    m.VXForceResLi = m.VXForceResRe = m.VXForceHorLi = m.VXForceHorRe = m.VXForceVertLi = m.VXForceVertRe = 0.0f;
    m.VXAddForceResLi = m.VXAddForceResRe = m.VXAddForceHorLi = m.VXAddForceHorRe = 0.0f;
    m.VXAddForceVertLi = m.VXAddForceVertRe = 0.0f;
    m.VXLateralForceResLi = m.VXLateralForceResRe = m.VXLateralForceVertLi = m.VXLateralForceVertRe = 0.0f;
    m.VXLateralForceHorLi = m.VXLateralForceHorRe = 0.0f;
    m.VXLateralForceResCharLi = m.VXLateralForceResCharRe = m.VXLateralForceVertCharLi = 0.0f;
    m.VXLateralForceVertCharRe = m.VXLateralForceHorCharLi = m.VXLateralForceHorCharRe = 0.0f;
}

// Catches forces that are infinite or not a number although the system itself was solvable, for
// instance from extreme input loads. The list has to cover the same fields as
// ClearCornerPlateResults.
bool CornerPlateResultsFinite(const DesignModel& m)
{
    for (int a = 0; a <= kLastCornerAction; ++a)
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                if (!Finite(m.AnchorDesignForce[a][l][p]))
                    return false;
    const float vx[] = {m.VXForceResLi, m.VXForceResRe, m.VXForceHorLi, m.VXForceHorRe, m.VXForceVertLi,
                        m.VXForceVertRe, m.VXAddForceResLi, m.VXAddForceResRe, m.VXAddForceHorLi,
                        m.VXAddForceHorRe, m.VXAddForceVertLi, m.VXAddForceVertRe, m.VXLateralForceResLi,
                        m.VXLateralForceResRe, m.VXLateralForceVertLi, m.VXLateralForceVertRe,
                        m.VXLateralForceHorLi, m.VXLateralForceHorRe, m.VXLateralForceResCharLi,
                        m.VXLateralForceResCharRe, m.VXLateralForceVertCharLi, m.VXLateralForceVertCharRe,
                        m.VXLateralForceHorCharLi, m.VXLateralForceHorCharRe};
    return AllFinite(vx);
}

void ReportUnsolvable(DesignModel& m)
{
    // Clearing comes first because this also runs after a complete distribution whose results
    // turned out not finite. RestraintLength is not touched: the lengths do not depend on the
    // solution.
    ClearCornerPlateResults(m);
    m.CornerPlateSystemSingular = 1;
    RecordCalculationMessage(m, CornerPlateSystemSingularText(TextLanguage(m)));
}

void DistributeOnSystem(DesignModel& m, const CornerPlateSystem& s)
{
    const CornerGeometry g = GeometryOf(m);

    const DeadLoadPlace deadPlace = DeadLoadPlaceOf(m);
    const CornerAnchorForces dead = s.DistributeVerticalForce(deadPlace.leverX, deadPlace.leverZ, m.PanelWeightDesign);

    auto distributeWind = [&s](const WindOnLegs& w) {
        // Both legs are loaded at the same time, so their two results add up to one wind case.
        return Sum(s.DistributeMainLegForce(w.mainHeight, w.mainLever, w.mainForce),
                   s.DistributeReturnLegForce(w.returnHeight, w.returnLever, w.returnForce));
    };
    const CornerAnchorForces pressureCase = distributeWind(WindCase(m, true));
    const CornerAnchorForces suctionCase = distributeWind(WindCase(m, false));

    VXSums lateral;
    // The lateral VX sums take in both wind cases together, while AnchorDesignForce keeps pressure
    // and suction in separate actions.
    lateral.Add(pressureCase, m.GammaQ);
    lateral.Add(suctionCase, m.GammaQ);

    // Pin loads, columns 3 (dead load), 4 (wind pressure) and 5 (wind suction).
    CornerAnchorForces pins[3] = {};
    for (int r = 1; r <= UsedLoadRows(m.PinLoadCount); ++r)
        for (int c = 0; c < 3 && LoadRowOnPanel(m, PointLoadTable::PinLoads, r); ++c)
            AddTo(pins[c], DistributeAtPoint(s, g, m.PinLoad[1][r], m.PinLoad[2][r], m.PinLoad[3 + c][r]));
    // Each pin column is divided by the factor of its own kind of load, the permanent factor for
    // column 3 and the variable one for 4 and 5.
    lateral.Add(pins[0], m.GammaG);
    lateral.Add(pins[1], m.GammaQ);
    lateral.Add(pins[2], m.GammaQ);

    // The sleeves get the dead load with its pin loads, but the VX dead-load fields below take
    // dead alone. The pin share of the VX anchors is already in lateral and would otherwise count
    // twice.
    const CornerAnchorForces deadSum = Sum(dead, pins[0]);
    StoreAction(m, kDeadLoad, deadSum);
    StoreAction(m, kWindPressure, Sum(pressureCase, pins[1]));
    StoreAction(m, kWindSuction, Sum(suctionCase, pins[2]));

    float resLi = 0.0f;
    float resRe = 0.0f;
    // resLi and resRe are reused for each group of VX results, so each StoreBySide must be
    // followed by its own two StoreVXForce calls before the next one.
    StoreBySide(m, dead[kNearVX], dead[kFarVX], resLi, resRe);
    StoreVXForce(m, resLi, m.MountingAngleLi, m.VXForceResLi, m.VXForceHorLi, m.VXForceVertLi);
    StoreVXForce(m, resRe, m.MountingAngleRe, m.VXForceResRe, m.VXForceHorRe, m.VXForceVertRe);

    // Horizontal additional loads.
    CornerAnchorForces horDesign{};
    CornerAnchorForces horChar{};
    for (int r = 1; r <= UsedLoadRows(m.AddLoadHorCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, r))
            continue;
        // The characteristic twin distributes the characteristic force itself, also where a factor
        // of 0 leaves the row no design force.
        const float force = m.AddLoadHor[3][r];
        const float factor = m.AddLoadHor[4][r];
        AddTo(horDesign, DistributeAtPoint(s, g, m.AddLoadHor[1][r], m.AddLoadHor[2][r], force * factor));
        AddTo(horChar, DistributeAtPoint(s, g, m.AddLoadHor[1][r], m.AddLoadHor[2][r], force));
    }
    // Added directly instead of through Add, because each row has its own factor and the
    // characteristic forces were distributed separately.
    lateral.nearDesign += horDesign[kNearVX];
    lateral.farDesign += horDesign[kFarVX];
    lateral.nearChar += horChar[kNearVX];
    lateral.farChar += horChar[kFarVX];
    StoreAction(m, kHorAddDesign, horDesign);
    StoreAction(m, kHorAddChar, horChar);

    // Vertical additional loads, with their depth Z as the lever across the leg they stand on.
    CornerAnchorForces vertDesign{};
    CornerAnchorForces vertChar{};
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const float factor = m.AddLoadVert[4][r];
        const float force = m.AddLoadVert[3][r] * factor;
        const DeadLoadPlace place = VerticalRowPlace(m, g, r);
        const CornerAnchorForces row = s.DistributeVerticalForce(place.leverX, place.leverZ, force);
        AddTo(vertDesign, row);
        AddTo(vertChar, row, factor);
    }
    StoreBySide(m, vertDesign[kNearVX], vertDesign[kFarVX], resLi, resRe);
    StoreVXForce(m, resLi, m.MountingAngleLi, m.VXAddForceResLi, m.VXAddForceHorLi, m.VXAddForceVertLi);
    StoreVXForce(m, resRe, m.MountingAngleRe, m.VXAddForceResRe, m.VXAddForceHorRe, m.VXAddForceVertRe);
    StoreAction(m, kVertAddDesign, vertDesign);
    StoreAction(m, kVertAddChar, vertChar);

    // Lateral forces of the VX anchors from wind, pin loads and horizontal additional loads.
    StoreBySide(m, lateral.nearDesign, lateral.farDesign, resLi, resRe);
    StoreVXForce(m, resLi, m.MountingAngleLi, m.VXLateralForceResLi, m.VXLateralForceHorLi, m.VXLateralForceVertLi);
    StoreVXForce(m, resRe, m.MountingAngleRe, m.VXLateralForceResRe, m.VXLateralForceHorRe, m.VXLateralForceVertRe);
    StoreBySide(m, lateral.nearChar, lateral.farChar, resLi, resRe);
    StoreVXForce(m, resLi, m.MountingAngleLi, m.VXLateralForceResCharLi, m.VXLateralForceHorCharLi,
                 m.VXLateralForceVertCharLi);
    StoreVXForce(m, resRe, m.MountingAngleRe, m.VXLateralForceResCharRe, m.VXLateralForceHorCharRe,
                 m.VXLateralForceVertCharRe);
}

}  // namespace

// Uses the same places, row limits and panel test as DistributeOnSystem, so a new kind of load has
// to be entered in both. It needs no solvable system and reads no anchor forces.
CornerPlateCaseLoads CornerPlateLoads(const DesignModel& m)
{
    const CornerGeometry g = GeometryOf(m);
    CornerPlateCaseLoads loads;
    const DeadLoadPlace deadPlace = DeadLoadPlaceOf(m);
    loads.deadLoad = VerticalLoad(deadPlace.leverX, deadPlace.leverZ, m.PanelWeightDesign);
    for (bool pressure : {true, false}) {
        const WindOnLegs w = WindCase(m, pressure);
        CornerLoad& load = pressure ? loads.windPressure : loads.windSuction;
        load = MainLegLoad(w.mainHeight, w.mainLever, w.mainForce);
        Accumulate(load, ReturnLegLoad(w.returnHeight, w.returnLever, w.returnForce));
    }
    for (int r = 1; r <= UsedLoadRows(m.PinLoadCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::PinLoads, r))
            continue;
        const float x = m.PinLoad[1][r];
        const float y = m.PinLoad[2][r];
        Accumulate(loads.deadLoad, LoadAtPoint(g, x, y, m.PinLoad[3][r]));
        Accumulate(loads.windPressure, LoadAtPoint(g, x, y, m.PinLoad[4][r]));
        Accumulate(loads.windSuction, LoadAtPoint(g, x, y, m.PinLoad[5][r]));
    }
    for (int r = 1; r <= UsedLoadRows(m.AddLoadHorCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, r))
            continue;
        const float x = m.AddLoadHor[1][r];
        const float y = m.AddLoadHor[2][r];
        Accumulate(loads.horizontal, LoadAtPoint(g, x, y, m.AddLoadHor[3][r] * m.AddLoadHor[4][r]));
        Accumulate(loads.horizontalChar, LoadAtPoint(g, x, y, m.AddLoadHor[3][r]));
    }
    for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
            continue;
        const DeadLoadPlace place = VerticalRowPlace(m, g, r);
        Accumulate(loads.vertical, VerticalLoad(place.leverX, place.leverZ, m.AddLoadVert[3][r] * m.AddLoadVert[4][r]));
        Accumulate(loads.verticalChar, VerticalLoad(place.leverX, place.leverZ, m.AddLoadVert[3][r]));
    }
    return loads;
}

bool CornerSleeveSlot(const DesignModel& m, int k, int& level, int& position)
{
    // On false, level and position keep the caller's values. The VX anchors must be refused here
    // because their table entry 0 would name the lower middle sleeve.
    if (k < 1 || k > 8 || k == kNearVX + 1 || k == kFarVX + 1)
        return false;
    const SleeveSlot& slot = kSleeveSlots[SleevesOf(m)[k - 1]];
    level = slot.level;
    position = slot.position;
    return true;
}

void DistributeCornerPlateLoads(DesignModel& m)
{
    const CornerPlateSystem s(m);
    const int* sleeves = SleevesOf(m);
    for (int k : kSleeveAnchors) {
        const SleeveSlot& slot = kSleeveSlots[sleeves[k]];
        // Stored before the check for a usable system, so the free lengths are current even when
        // no forces could be found. The index counts from 0 and Length from 1.
        m.RestraintLength[slot.level][slot.position] = s.Length(k + 1);
    }
    // Reset on each run, otherwise a failure of an earlier input would stay reported;
    // ReportUnsolvable sets it again.
    m.CornerPlateSystemSingular = 0;
    if (!s.Usable()) {
        ReportUnsolvable(m);
        return;
    }
    DistributeOnSystem(m, s);
    if (!CornerPlateResultsFinite(m))
        ReportUnsolvable(m);
}
