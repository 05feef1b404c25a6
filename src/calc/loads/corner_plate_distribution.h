#pragma once

#include <array>

struct DesignModel;

// The corner element hangs on eight anchors: the near (return-leg) and far lower and upper
// sleeves, the lower and upper middle sleeves of the corner plate and the two VX anchors. Six of
// them carry the loads by equilibrium, the near upper and the far lower sleeve are the two
// redundants of the force method.
//
// Frame: x along the main leg, z along the return leg, y upwards, origin at the inner corner of
// the facing layer.

// Forces of the eight anchors, index k - 1 for anchor k: 1 near lower sleeve, 2 far upper, 3 upper
// middle, 4 lower middle, 5 near VX, 6 far VX (axial forces), 7 near upper, 8 far lower sleeve.
using CornerAnchorForces = std::array<float, 8>;

// The statical system of one run: equilibrium matrix, redundant vectors, weights and
// flexibilities, built from the design model.
class CornerPlateSystem
{
public:
    explicit CornerPlateSystem(const DesignModel& m);

    // False when the equilibrium system is singular or the force method has no determinant; the
    // distribution routines then give no forces.
    bool Usable() const { return usable_; }

    // Solves the equilibrium system for the right-hand side b, which it consumes, into u. The
    // matrix stays as it is. False when a pivot stays 0 after the row exchange.
    bool SolveSixBySix(std::array<double, 6>& b, std::array<double, 6>& u) const;

    // A force along x at the given height and z-lever (perpendicular to the return leg).
    CornerAnchorForces DistributeReturnLegForce(float height, float lever, float force) const;
    // A force along z at the given height and x-lever (perpendicular to the main leg).
    CornerAnchorForces DistributeMainLegForce(float height, float lever, float force) const;
    // A vertical force at the given levers.
    CornerAnchorForces DistributeVerticalForce(float leverX, float leverZ, float force) const;

    // What anchor k (1..8) holds of the six components of a load (forces along x, along z, moments
    // about the x axis, about the vertical axis, vertical forces, moments about the z axis; moments in
    // kN·cm) per kN of its force: of its vertical force for the VX anchors, of its force for the
    // sleeves. The loads a set of forces holds is the sum of these columns times the forces.
    std::array<double, 6> Column(int k) const;

    // Free length of anchor k (1..8), cm.
    float Length(int k) const { return length_[k - 1]; }
    double MatrixEntry(int row, int column) const { return matrix_[row - 1][column - 1]; }

private:
    CornerAnchorForces ForceMethod(std::array<double, 6> b) const;

    std::array<std::array<double, 6>, 6> matrix_{};
    std::array<double, 6> redundant7_{};
    std::array<double, 6> redundant8_{};
    std::array<float, 8> length_{};
    std::array<double, 8> weight_{};
    std::array<float, 8> p1_{};
    std::array<float, 8> p2_{};
    double cosNear_ = 1.0;
    double cosFar_ = 1.0;
    double delta11_ = 0.0;
    double delta12_ = 0.0;
    double delta22_ = 0.0;
    double det_ = 0.0;
    bool usable_ = false;
};

// A load on the corner element as its six equilibrium components, in the order of Column.
using CornerLoad = std::array<double, 6>;

// The design loads of each load case of the corner-plate layout, as the distribution shares them
// out: the wind on both legs with the pin loads of its column, the dead load with those of theirs,
// the horizontal and the vertical additional loads, and the characteristic values of the last two.
struct CornerPlateCaseLoads
{
    CornerLoad windSuction{};
    CornerLoad windPressure{};
    CornerLoad deadLoad{};
    CornerLoad horizontal{};
    CornerLoad vertical{};
    CornerLoad horizontalChar{};
    CornerLoad verticalChar{};
};
CornerPlateCaseLoads CornerPlateLoads(const DesignModel& m);

// The AnchorDesignForce slot (level, position) of sleeve anchor k (1..4, 7, 8), or false for the VX
// anchors 5 and 6.
bool CornerSleeveSlot(const DesignModel& m, int k, int& level, int& position);

// Corner-plate layout of the load distribution (with `CornerPlateOn` = 1): distributes the dead
// load, the wind on both legs, the pin loads and the additional loads onto the eight anchors and
// writes `AnchorDesignForce` actions 0 to 6 at the six sleeve positions, `RestraintLength`, the
// dead-load and additional-load forces of the VX anchors and their lateral forces. A system that
// cannot be solved is reported in the message list and leaves all these forces at 0.
void DistributeCornerPlateLoads(DesignModel& m);

// The message-list line for a corner-plate system that cannot be solved.
const char* CornerPlateSystemSingularText(int language);
