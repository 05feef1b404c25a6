#include "calc/loads/load_distribution.h"

#include <array>
#include <cmath>
#include <vector>

#include "calc/loads/anchor_actions.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"

namespace {


// Restraint k = 0..3 (lower-left, lower-right, upper-left, upper-right): its level and position in
// AnchorDesignForce and RestraintLength, and its entry in the sleeve arrays.
struct RestraintSlot
{
    int level;
    int position;
    int sleeve;
};
constexpr RestraintSlot kRestraints[4] = {{0, 1, 1}, {0, 2, 2}, {1, 1, 3}, {1, 2, 4}};

// Eccentricities below this count as none. cm.
constexpr double kEccentricityTolerance = 0.0001;

struct PointForce
{
    double force;  // kN, perpendicular to the panel
    double x;      // cm
    double y;      // cm
};

// The elastic restraint group: stiffness-weighted centroid and principal axes.
class RestraintGroup
{
public:
    explicit RestraintGroup(const DesignModel& m)
    {
        area_ = m.Pi * kRestraintDiameter * kRestraintDiameter / 4.0;
        ownInertia_ = m.Pi * std::pow(kRestraintDiameter, 4) / 64.0;

        double lengths[4];
        for (int k = 0; k < 4; ++k) {
            const RestraintSlot& slot = kRestraints[k];
            const float length = m.Vors + m.Damm - m.SleeveLayerThickness[slot.sleeve];
            lengths[k] = std::fmax(static_cast<double>(length), kShortestRestraintLength);
            x_[k] = m.SleeveAbsX[slot.sleeve];
            y_[k] = m.SleeveAbsY[slot.sleeve];
        }
        double shortest = lengths[0];
        for (int k = 1; k < 4; ++k)
            if (lengths[k] < shortest)
                shortest = lengths[k];
        for (int k = 0; k < 4; ++k)
            stiffness_[k] = shortest / lengths[k];

        weight_ = 0.0;
        double sumX = 0.0;
        double sumY = 0.0;
        for (int k = 0; k < 4; ++k) {
            weight_ += area_ * stiffness_[k];
            sumX += area_ * stiffness_[k] * x_[k];
            sumY += area_ * stiffness_[k] * y_[k];
        }
        xc_ = sumX / weight_;
        yc_ = sumY / weight_;

        double ix = 0.0;
        double iy = 0.0;
        double ixy = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double dx = x_[k] - xc_;
            const double dy = y_[k] - yc_;
            ix += ownInertia_ * stiffness_[k] + area_ * stiffness_[k] * dy * dy;
            iy += ownInertia_ * stiffness_[k] + area_ * stiffness_[k] * dx * dx;
            ixy += area_ * stiffness_[k] * dx * dy;
        }
        const double mean = (ix + iy) / 2.0;
        const double radius = 0.5 * std::sqrt((ix - iy) * (ix - iy) + 4.0 * ixy * ixy);
        i1_ = mean + radius;
        i2_ = mean - radius;

        // Slope m of the first principal axis; 1,000,000 stands for a vertical one. Four restraints
        // on a rectangle have no product moment, but its sum keeps a rounding rest, and I1 then
        // lies a rounding step beside Ix or Iy: taken at its word, that rest over that step turned
        // the axes by any angle, and the forces no longer held the load's moments (a quarter of
        // them on a banded panel whose lower restraints are shorter). A product moment within
        // rounding of the group's moments is none; otherwise the slope is taken from the larger of
        // I1 − Iy and I1 − Ix (the same slope, as Ixy² = (I1 − Ix)(I1 − Iy)), never from a
        // rounding step.
        constexpr double kVertical = 1000000.0;
        constexpr double kRoundingRest = 1e-12;
        double slope = 0.0;
        if (std::fabs(ixy) <= kRoundingRest * (ix + iy))
            slope = iy < ix ? 0.0 : kVertical;
        else if (i1_ - iy >= i1_ - ix)
            slope = -ixy / (i1_ - iy);
        else
            slope = (ix - i1_) / ixy;
        if (slope < kVertical) {
            cos_ = 1.0 / std::sqrt(slope * slope + 1.0);
            sin_ = slope * cos_;
        } else {
            cos_ = 0.0;
            sin_ = 1.0;
        }
    }

    // Shares of a load group (forces perpendicular to the panel and a moment about the horizontal
    // axis) at the four restraints. A group whose forces sum to 0 has no resultant to place; it is
    // shared by its moments alone (the limit of the same formula), so a couple of pin loads still
    // reaches the restraints and an empty group gives nothing.
    std::array<double, 4> Share(const std::vector<PointForce>& forces, double moment) const
    {
        double total = 0.0;
        double momentX = 0.0;
        double momentY = 0.0;
        for (const PointForce& f : forces) {
            total += f.force;
            momentX += f.force * f.x;
            momentY += f.force * f.y;
        }
        // total·ey and total·ex, the resultant's moments about the group centroid.
        double totalEy = 0.0;
        double totalEx = 0.0;
        if (total != 0.0) {
            double ey = yc_ - momentY / total;
            double ex = xc_ - momentX / total;
            if (std::fabs(ey) < kEccentricityTolerance)
                ey = 0.0;
            if (std::fabs(ex) < kEccentricityTolerance)
                ex = 0.0;
            totalEy = total * ey;
            totalEx = total * ex;
        } else {
            totalEy = -momentY;
            totalEx = -momentX;
        }
        const double t1 = (-moment * cos_ + (totalEy * cos_ - totalEx * sin_)) / i1_;
        const double t2 = (moment * sin_ - (totalEy * sin_ + totalEx * cos_)) / i2_;

        std::array<double, 4> shares{};
        for (int k = 0; k < 4; ++k) {
            const double dx = x_[k] - xc_;
            const double dy = y_[k] - yc_;
            shares[k] = (total / weight_ + t2 * (dx * cos_ + dy * sin_) + t1 * (dx * sin_ - dy * cos_)) * area_ * stiffness_[k];
        }
        return shares;
    }

private:
    double area_ = 0.0;
    double ownInertia_ = 0.0;
    double x_[4] = {};
    double y_[4] = {};
    double stiffness_[4] = {};
    double weight_ = 0.0;
    double xc_ = 0.0;
    double yc_ = 0.0;
    double i1_ = 0.0;
    double i2_ = 0.0;
    double cos_ = 1.0;
    double sin_ = 0.0;
};

float& Force(DesignModel& m, int action, int restraint)
{
    return m.AnchorDesignForce[action][kRestraints[restraint].level][kRestraints[restraint].position];
}

void Store(DesignModel& m, int action, const std::array<double, 4>& shares)
{
    for (int k = 0; k < 4; ++k)
        Force(m, action, k) = static_cast<float>(shares[k]);
}

// Adds a row's design shares to one action and its characteristic shares to the action's twin.
void AddShares(DesignModel& m, int designAction, int charAction, const std::array<double, 4>& design,
               const std::array<double, 4>& characteristic)
{
    for (int k = 0; k < 4; ++k) {
        Force(m, designAction, k) = static_cast<float>(Force(m, designAction, k) + design[k]);
        Force(m, charAction, k) = static_cast<float>(Force(m, charAction, k) + characteristic[k]);
    }
}

std::array<double, 4> Divided(std::array<double, 4> shares, double factor)
{
    for (double& share : shares)
        share /= factor;
    return shares;
}

// Wind force on the active part at its centroid, followed by the pin loads of the given column.
std::vector<PointForce> WindGroup(const DesignModel& m, float windLoad, int pinColumn)
{
    const int part = (m.ActivePart >= 0 && m.ActivePart < 6) ? m.ActivePart : 0;
    std::vector<PointForce> group;
    group.push_back({static_cast<double>(m.GammaQ) * windLoad * m.PartArea[part] / 10000.0,
                     m.PartCentroidX[part], m.PartCentroidY[part]});
    for (int r = 1; r <= UsedLoadRows(m.PinLoadCount); ++r)
        if (LoadRowOnPanel(m, PointLoadTable::PinLoads, r))
            group.push_back({m.PinLoad[pinColumn][r], m.PinLoad[1][r], m.PinLoad[2][r]});
    return group;
}

}  // namespace

void DistributeLoadsToAnchors(DesignModel& m)
{
    for (int k = 0; k < 4; ++k) {
        const RestraintSlot& slot = kRestraints[k];
        m.RestraintLength[slot.level][slot.position] = m.Vors + m.Damm - m.SleeveLayerThickness[slot.sleeve];
    }
    for (int action = 0; action <= kTemperature; ++action)
        for (int k = 0; k < 4; ++k)
            Force(m, action, k) = 0.0f;

    const RestraintGroup group(m);

    Store(m, kWindPressure, group.Share(WindGroup(m, m.Wdd, 4), 0.0));
    Store(m, kWindSuction, group.Share(WindGroup(m, m.Wsd, 5), 0.0));

    // The horizontal component of a VX anchor's force acts at its load point, below the anchor.
    const bool leftVX = m.VXPresentLi == 1;
    const bool rightVX = m.VXPresentRe == 1;
    const double leftLoadPointY = m.VXAbsYLi - m.VXLoadPointOffsetLi;
    const double rightLoadPointY = m.VXAbsYRe - m.VXLoadPointOffsetRe;

    const int pinRows = UsedLoadRows(m.PinLoadCount);
    if (leftVX || rightVX || pinRows > 0) {
        std::vector<PointForce> deadLoad;
        if (leftVX)
            deadLoad.push_back({m.VXForceHorLi, m.VXAbsXLi, leftLoadPointY});
        if (rightVX)
            deadLoad.push_back({m.VXForceHorRe, m.VXAbsXRe, rightLoadPointY});
        for (int r = 1; r <= pinRows; ++r)
            if (LoadRowOnPanel(m, PointLoadTable::PinLoads, r))
                deadLoad.push_back({m.PinLoad[3][r], m.PinLoad[1][r], m.PinLoad[2][r]});
        const double moment = -static_cast<double>(m.Vors - m.CentroidZ) * m.PanelWeightDesign;
        Store(m, kDeadLoad, group.Share(deadLoad, moment));
    }

    if (leftVX || rightVX) {
        for (int k = 0; k < 4; ++k)
            Force(m, kVertAddDesign, k) = 0.0f;
        for (int r = 1; r <= UsedLoadRows(m.AddLoadVertCount); ++r) {
            if (!LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r))
                continue;
            const double factor = m.AddLoadVert[4][r];
            const double design = static_cast<double>(m.AddLoadVert[3][r]) * factor;
            std::vector<PointForce> row;
            if (leftVX)
                row.push_back({m.VXAddForceHorRowLi[r], m.VXAbsXLi, leftLoadPointY});
            if (rightVX)
                row.push_back({m.VXAddForceHorRowRe[r], m.VXAbsXRe, rightLoadPointY});
            const double moment = -static_cast<double>(m.Vors - m.AddLoadVert[2][r]) * design;
            // The input check lets no factor of 0 through for this table.
            const std::array<double, 4> shares = group.Share(row, moment);
            AddShares(m, kVertAddDesign, kVertAddChar, shares, Divided(shares, factor));
        }
    }

    for (int r = 1; r <= UsedLoadRows(m.AddLoadHorCount); ++r) {
        if (!LoadRowOnPanel(m, PointLoadTable::HorizontalLoads, r))
            continue;
        // The characteristic twin shares the characteristic force itself, also where a factor of 0
        // leaves the row no design share: the load is there all the same, as the plate model takes it.
        const double force = m.AddLoadHor[3][r];
        const double factor = m.AddLoadHor[4][r];
        const std::vector<PointForce> design = {{force * factor, m.AddLoadHor[1][r], m.AddLoadHor[2][r]}};
        const std::vector<PointForce> characteristic = {{force, m.AddLoadHor[1][r], m.AddLoadHor[2][r]}};
        AddShares(m, kHorAddDesign, kHorAddChar, group.Share(design, 0.0), group.Share(characteristic, 0.0));
    }
}
