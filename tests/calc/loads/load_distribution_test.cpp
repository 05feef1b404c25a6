#include "calc/loads/load_distribution.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "model/design_model.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Every restraint is a round fixing of 16 mm, in the centimetres of the positions.
constexpr double kRodArea = kPi * 1.6 * 1.6 / 4.0;
constexpr double kRodInertia = kPi * 1.6 * 1.6 * 1.6 * 1.6 / 64.0;
// Second moments of four equal restraints at the corners of the 400 x 200 rectangle below.
constexpr double kInertiaAboutVertical = 4.0 * kRodInertia + 4.0 * kRodArea * 200.0 * 200.0;
constexpr double kInertiaAboutHorizontal = 4.0 * kRodInertia + 4.0 * kRodArea * 100.0 * 100.0;

// Restraints at the corners of a 400 x 200 rectangle (lower-left, lower-right, upper-left,
// upper-right), all 20 cm long (facing 12 + insulation 20 - 12 at the sleeve); wind 1 kN/m² on
// 6 m² at the rectangle's centre.
class LoadDistribution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.Pi = kPi;
        m.Vors = 12.0f;
        m.Damm = 20.0f;
        const float x[5] = {0, 50, 450, 50, 450};
        const float y[5] = {0, 20, 20, 220, 220};
        for (int k = 1; k <= 4; ++k) {
            m.SleeveAbsX[k] = x[k];
            m.SleeveAbsY[k] = y[k];
            m.SleeveLayerThickness[k] = 12.0f;
        }
        m.GammaQ = 1.5f;
        m.Wdd = 1.0f;
        m.Wsd = -2.0f;
        m.ActivePart = 0;
        m.PartArea[0] = 60000.0f;
        m.PartCentroidX[0] = 250.0f;
        m.PartCentroidY[0] = 120.0f;
        m.PinLoadCount = 0;
        m.AddLoadVertCount = 0;
        m.AddLoadHorCount = 0;
        m.VXPresentLi = 0;
        m.VXPresentRe = 0;
        m.VXAbsXLi = 85.0f;
        m.VXAbsXRe = 415.0f;
        m.VXAbsYLi = 250.0f;
        m.VXAbsYRe = 250.0f;
        m.VXLoadPointOffsetLi = 0.0f;
        m.VXLoadPointOffsetRe = 0.0f;
        m.PanelWeightDesign = 20.0f;
        m.CentroidZ = 6.0f;
    }

    // Restraint k = 0..3 in the order lower-left, lower-right, upper-left, upper-right.
    float Share(int action, int k) const { return m.AnchorDesignForce[action][k / 2][1 + k % 2]; }
    double Sum(int action) const
    {
        double s = 0.0;
        for (int k = 0; k < 4; ++k)
            s += Share(action, k);
        return s;
    }

    DesignModel m{};
};

TEST_F(LoadDistribution, CentredLoadOnEqualRestraintsIsSharedEqually)
{
    DistributeLoadsToAnchors(m);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Share(1, k), 1.5 * 1.0 * 6.0 / 4.0, 1e-5);
        EXPECT_NEAR(Share(0, k), 1.5 * -2.0 * 6.0 / 4.0, 1e-5);
    }
}

TEST_F(LoadDistribution, StiffnessFollowsTheInverseLength)
{
    // Lengths 10, 10, 20, 20: the group centroid lies a third of the height above the lower row.
    m.SleeveLayerThickness[1] = 22.0f;
    m.SleeveLayerThickness[2] = 22.0f;
    m.PartCentroidY[0] = 20.0f + 200.0f / 3.0f;
    DistributeLoadsToAnchors(m);
    const double wind = 1.5 * 6.0;
    EXPECT_NEAR(Share(1, 0), wind / 3.0, 1e-4);
    EXPECT_NEAR(Share(1, 1), wind / 3.0, 1e-4);
    EXPECT_NEAR(Share(1, 2), wind / 6.0, 1e-4);
    EXPECT_NEAR(Share(1, 3), wind / 6.0, 1e-4);
    EXPECT_FLOAT_EQ(m.RestraintLength[0][1], 10.0f);
    EXPECT_FLOAT_EQ(m.RestraintLength[0][2], 10.0f);
    EXPECT_FLOAT_EQ(m.RestraintLength[1][1], 20.0f);
    EXPECT_FLOAT_EQ(m.RestraintLength[1][2], 20.0f);
}

TEST_F(LoadDistribution, EccentricLoadsFollowTheGroupFormula)
{
    // Equal restraints, rectangle 400 wide and 200 high: the principal axes are the rectangle's.
    const double iy = kInertiaAboutVertical;
    const double ix = kInertiaAboutHorizontal;
    struct Case
    {
        const char* name;
        float x, y;  // point of the wind force
    };
    const Case cases[] = {
        {"on the left edge", 50.0f, 120.0f},
        {"on the top edge", 250.0f, 220.0f},
        {"in a quarter", 150.0f, 70.0f},
        {"outside the group", 600.0f, -40.0f},
        {"eccentricity below the tolerance", 250.00005f, 120.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.PartCentroidX[0] = c.x;
        m.PartCentroidY[0] = c.y;
        DistributeLoadsToAnchors(m);
        const double n = 9.0;
        double ex = c.x - 250.0;
        double ey = c.y - 120.0;
        if (std::fabs(ex) < 1e-4)
            ex = 0.0;
        const double xs[4] = {-200, 200, -200, 200};
        const double ys[4] = {-100, -100, 100, 100};
        for (int k = 0; k < 4; ++k) {
            const double expected = n / 4.0 + kRodArea * n * (ex * xs[k] / iy + ey * ys[k] / ix);
            EXPECT_NEAR(Share(1, k), expected, 1e-4) << "restraint " << k;
        }
        EXPECT_NEAR(Sum(1), n, 1e-4);
    }
}

// The restraints' own bending is that of a fixing of 16 mm: beside forces at lever arms of a few
// centimetres it takes next to nothing, and the forces carry the moment of an eccentric load.
TEST_F(LoadDistribution, FixingsCloseTogetherCarryTheMomentByTheirForces)
{
    struct Case
    {
        const char* name;
        float spacing;  // cm between the lower and the upper fixings
        double least;   // the part of the moment the forces carry at least
    };
    const Case cases[] = {{"20 cm apart", 20.0f, 0.998}, {"10 cm apart", 10.0f, 0.993}, {"4 cm apart", 4.0f, 0.96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.SleeveAbsY[1] = m.SleeveAbsY[2] = 120.0f - c.spacing / 2.0f;
        m.SleeveAbsY[3] = m.SleeveAbsY[4] = 120.0f + c.spacing / 2.0f;
        m.PartCentroidY[0] = 170.0f;  // the wind 9 kN 50 cm above the group
        DistributeLoadsToAnchors(m);
        const double moment = 9.0 * 50.0;
        const double carried = (Share(1, 2) + Share(1, 3) - Share(1, 0) - Share(1, 1)) * c.spacing / 2.0;
        EXPECT_GE(carried, c.least * moment);
        EXPECT_LE(carried, moment * (1.0 + 1e-6));
        EXPECT_NEAR(Sum(1), 9.0, 1e-4);
    }
}

TEST_F(LoadDistribution, SkewGroupKeepsEquilibriumOfForces)
{
    m.SleeveAbsX[2] = 380.0f;
    m.SleeveAbsY[3] = 180.0f;
    m.SleeveAbsX[4] = 470.0f;
    m.SleeveLayerThickness[3] = 4.0f;
    m.PartCentroidX[0] = 180.0f;
    m.PartCentroidY[0] = 90.0f;
    m.PinLoadCount = 2;
    m.PinLoad[1][1] = 30.0f;
    m.PinLoad[2][1] = 200.0f;
    m.PinLoad[4][1] = 2.0f;
    m.PinLoad[1][2] = 400.0f;
    m.PinLoad[2][2] = 60.0f;
    m.PinLoad[4][2] = -0.5f;
    DistributeLoadsToAnchors(m);
    EXPECT_NEAR(Sum(1), 9.0 + 2.0 - 0.5, 1e-4);
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(std::isfinite(Share(1, k)));
}

// Every action's shares carry its loads: on a skew group of unequal restraints the forces add up
// to the loads and their moments about both axes match the loads' moments (with the moment M of
// the eccentric vertical loads about the horizontal axis), to the small part the restraints' own
// bending takes.
TEST_F(LoadDistribution, EveryActionCarriesItsLoadsOnASkewGroup)
{
    m.SleeveAbsX[2] = 380.0f;
    m.SleeveAbsY[2] = 40.0f;
    m.SleeveAbsY[3] = 180.0f;
    m.SleeveAbsX[4] = 470.0f;
    m.SleeveLayerThickness[2] = 6.0f;
    m.SleeveLayerThickness[3] = 4.0f;
    m.PartCentroidX[0] = 180.0f;
    m.PartCentroidY[0] = 90.0f;
    m.PinLoadCount = 1;
    const float pin[6] = {0, 300.0f, 150.0f, 0.4f, 2.0f, -1.5f};  // X, Y, dead, pressure, suction
    for (int c = 1; c <= 5; ++c)
        m.PinLoad[c][1] = pin[c];
    m.VXPresentLi = 1;
    m.VXPresentRe = 1;
    m.VXForceHorLi = 2.0f;
    m.VXForceHorRe = 3.5f;
    m.VXLoadPointOffsetLi = 9.0f;
    m.VXLoadPointOffsetRe = 11.0f;
    m.AddLoadVertCount = 1;
    m.AddLoadVert[2][1] = 3.0f;   // Z
    m.AddLoadVert[3][1] = 4.0f;   // Zv,k
    m.AddLoadVert[4][1] = 1.5f;
    m.VXAddForceHorRowLi[1] = 1.2f;
    m.VXAddForceHorRowRe[1] = 0.8f;
    m.AddLoadHorCount = 1;
    const float hor[5] = {0, 120.0f, 200.0f, 2.5f, 1.35f};  // X, Y, force, factor
    for (int c = 1; c <= 4; ++c)
        m.AddLoadHor[c][1] = hor[c];
    DistributeLoadsToAnchors(m);

    struct Load
    {
        double force, x, y;
    };
    struct Case
    {
        int action;
        std::vector<Load> loads;
        double moment;  // about the horizontal axis
    };
    const double wind = 1.5 * 6.0;
    const double leftY = 250.0 - 9.0;
    const double rightY = 250.0 - 11.0;
    const Case cases[] = {
        {0, {{-2.0 * wind, 180, 90}, {-1.5, 300, 150}}, 0.0},
        {1, {{wind, 180, 90}, {2.0, 300, 150}}, 0.0},
        {2, {{2.0, 85, leftY}, {3.5, 415, rightY}, {0.4, 300, 150}}, -(12.0 - 6.0) * 20.0},
        {3, {{2.5 * 1.35, 120, 200}}, 0.0},
        {4, {{2.5, 120, 200}}, 0.0},
        {5, {{1.2 / 1.5, 85, leftY}, {0.8 / 1.5, 415, rightY}}, -(12.0 - 3.0) * 4.0},
        {6, {{1.2, 85, leftY}, {0.8, 415, rightY}}, -(12.0 - 3.0) * 6.0},
    };
    const double xs[4] = {50, 380, 50, 470};
    const double ys[4] = {20, 40, 180, 220};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        double force = 0.0, aboutY = 0.0, aboutX = c.moment;
        for (const Load& l : c.loads) {
            force += l.force;
            aboutY += l.force * l.x;
            aboutX += l.force * l.y;
        }
        double shareForce = 0.0, shareAboutY = 0.0, shareAboutX = 0.0;
        for (int k = 0; k < 4; ++k) {
            shareForce += Share(c.action, k);
            shareAboutY += Share(c.action, k) * xs[k];
            shareAboutX += Share(c.action, k) * ys[k];
        }
        EXPECT_NEAR(shareForce, force, 1e-4);
        EXPECT_NEAR(shareAboutY, aboutY, 0.01 * std::fabs(aboutY) + 0.05);
        EXPECT_NEAR(shareAboutX, aboutX, 0.01 * std::fabs(aboutX) + 0.05);
    }
}

// Four restraints on a rectangle whose levels differ in length (a band under the lower fixings)
// have no product moment, but its sum keeps a rounding rest: the group's axes were then turned by
// whatever angle that rest gave, and the forces put the wind of a 950 x 445 panel 34 cm below its
// centroid (they took -4,75 kNm of -16,39 kNm). On rectangles of every size, with lengths that
// differ per level or per restraint, the forces carry the load's moments about both axes but for
// the part the restraints' own bending takes.
TEST_F(LoadDistribution, RectangularGroupsOfUnequalLengthsCarryTheMoments)
{
    struct Group
    {
        float x[4], y[4], length[4], loadX, loadY;
    };
    std::vector<Group> groups = {
        {{65, 885, 65, 885}, {0, 0, 430, 430}, {14, 14, 20, 20}, 480.49f, 224.47f},
        {{65, 406.25f, 65, 406.25f}, {0, 0, 292.12f, 292.12f}, {20, 20, 24.13f, 24.13f}, 211.05f, 40.35f},
    };
    std::mt19937 random(72);
    auto uniform = [&](double from, double to) {
        return float(from + (to - from) * double(random() - random.min()) / double(random.max() - random.min()));
    };
    for (int n = 0; n < 2000; ++n) {
        const float length = uniform(150, 1500), height = uniform(80, 500);
        const float left = uniform(5, 100), right = length - uniform(5, 100);
        const float low = uniform(0, 50), high = height - uniform(0, 50);
        const bool perLevel = n % 3 != 0;
        const float lower = uniform(2, 30), upper = uniform(2, 30);
        Group g{{left, right, left, right}, {low, low, high, high}, {}, uniform(0, length), uniform(0, height)};
        for (int k = 0; k < 4; ++k)
            g.length[k] = perLevel ? (k < 2 ? lower : upper) : uniform(2, 30);
        groups.push_back(g);
    }
    for (const Group& g : groups) {
        SCOPED_TRACE(::testing::Message() << "restraints at x " << g.x[0] << "/" << g.x[1] << ", y " << g.y[0] << "/"
                                          << g.y[2] << ", lengths " << g.length[0] << "/" << g.length[1] << "/"
                                          << g.length[2] << "/" << g.length[3] << ", load at " << g.loadX << ", "
                                          << g.loadY);
        double stiffness[4], weight = 0.0, xc = 0.0, yc = 0.0;
        for (int k = 0; k < 4; ++k) {
            m.SleeveAbsX[k + 1] = g.x[k];
            m.SleeveAbsY[k + 1] = g.y[k];
            m.SleeveLayerThickness[k + 1] = m.Vors + m.Damm - g.length[k];
            stiffness[k] = 1.0 / double(m.Vors + m.Damm - m.SleeveLayerThickness[k + 1]);
            weight += stiffness[k];
            xc += stiffness[k] * g.x[k];
            yc += stiffness[k] * g.y[k];
        }
        xc /= weight;
        yc /= weight;
        m.PartCentroidX[0] = g.loadX;
        m.PartCentroidY[0] = g.loadY;
        DistributeLoadsToAnchors(m);
        const double wind = 1.5 * 6.0;
        // Of the load's moments about the group's centroid the forces carry J (J + I0/A·Σf·1)⁻¹,
        // J the stiffness-weighted second moments of the restraints' places.
        double j[2][2] = {}, taken[2] = {}, sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            const double d[2] = {g.x[k] - xc, g.y[k] - yc};
            for (int a = 0; a < 2; ++a) {
                taken[a] += Share(1, k) * d[a];
                for (int b = 0; b < 2; ++b)
                    j[a][b] += stiffness[k] * d[a] * d[b];
            }
            sum += Share(1, k);
        }
        const double own = kRodInertia / kRodArea * weight;
        const double a = j[0][0] + own, d = j[1][1] + own, b = j[0][1], det = a * d - b * b;
        const double load[2] = {wind * (g.loadX - xc), wind * (g.loadY - yc)};
        const double solved[2] = {(d * load[0] - b * load[1]) / det, (a * load[1] - b * load[0]) / det};
        EXPECT_NEAR(sum, wind, 1e-4);
        EXPECT_NEAR(taken[0], j[0][0] * solved[0] + j[0][1] * solved[1], 1e-3 * wind * (std::fabs(g.x[1] - g.x[0]) + 1.0));
        EXPECT_NEAR(taken[1], j[1][0] * solved[0] + j[1][1] * solved[1], 1e-3 * wind * (std::fabs(g.y[2] - g.y[0]) + 1.0));
    }
}

TEST_F(LoadDistribution, PinLoadsJoinTheirColumnsAction)
{
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 250.0f;
    m.PinLoad[2][1] = 120.0f;
    m.PinLoad[3][1] = 0.8f;  // dead load
    m.PinLoad[4][1] = 1.0f;  // wind pressure
    m.PinLoad[5][1] = 3.0f;  // wind suction
    m.CentroidZ = 12.0f;     // no dead-load moment
    DistributeLoadsToAnchors(m);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(Share(1, k), (9.0 + 1.0) / 4.0, 1e-5);
        EXPECT_NEAR(Share(0, k), (-18.0 + 3.0) / 4.0, 1e-5);
        EXPECT_NEAR(Share(2, k), 0.8 / 4.0, 1e-5);
    }
}

TEST_F(LoadDistribution, DeadLoadFromVXComponentsAndEccentricity)
{
    struct Case
    {
        const char* name;
        int left, right;
        double horizontal;  // sum of the VX components taken
    };
    const Case cases[] = {
        {"both anchors", 1, 1, 2.0 + 3.0},
        {"only the right anchor", 0, 1, 3.0},
        {"only the left anchor", 1, 0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.VXPresentLi = static_cast<uint8_t>(c.left);
        m.VXPresentRe = static_cast<uint8_t>(c.right);
        m.VXForceHorLi = 2.0f;
        m.VXForceHorRe = 3.0f;
        m.VXLoadPointOffsetLi = 30.0f;
        m.VXLoadPointOffsetRe = 30.0f;
        DistributeLoadsToAnchors(m);
        EXPECT_NEAR(Sum(2), c.horizontal, 1e-4);
        // The eccentric weight (moment -(12 - 6) x 20 about the horizontal axis) loads the upper
        // row towards the panel and relieves the lower one; its shares sum to nothing.
        const double upper = Share(2, 2) + Share(2, 3);
        const double lower = Share(2, 0) + Share(2, 1);
        const double loadPointY = 250.0 - 30.0;  // the VX components act at the load points
        const double moment = -120.0 + c.horizontal * (loadPointY - 120.0);
        EXPECT_NEAR(upper - lower, 4.0 * kRodArea * 100.0 * moment / kInertiaAboutHorizontal, 1e-4);
    }
}

TEST_F(LoadDistribution, NoVXAnchorAndNoPinLoadLeavesDeadLoadAndVerticalLoadsAtZero)
{
    m.CentroidZ = 2.0f;
    m.AddLoadVertCount = 1;
    m.AddLoadVert[2][1] = 3.0f;
    m.AddLoadVert[3][1] = 5.0f;
    m.AddLoadVert[4][1] = 1.5f;
    for (int k = 0; k < 4; ++k)
        m.AnchorDesignForce[2][k / 2][1 + k % 2] = 7.0f;
    DistributeLoadsToAnchors(m);
    for (int action : {2, 5, 6})
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Share(action, k), 0.0f) << "action " << action << " restraint " << k;
}

TEST_F(LoadDistribution, VerticalAdditionalLoadsDesignAndCharacteristic)
{
    m.VXPresentLi = 0;
    m.VXPresentRe = 1;
    m.VXAbsYRe = 120.0f;  // load point at the group's height: only the moments turn
    m.AddLoadVertCount = 2;
    for (int r = 1; r <= 2; ++r) {
        m.AddLoadVert[2][r] = 4.0f;           // Z
        m.AddLoadVert[3][r] = 2.0f;           // Zv,k
        m.VXAddForceHorRowLi[r] = 5.0f;       // ignored: no left anchor
        m.VXAddForceHorRowRe[r] = 0.5f * r;
    }
    m.AddLoadVert[4][1] = 1.5f;
    m.AddLoadVert[4][2] = 1.35f;
    DistributeLoadsToAnchors(m);
    EXPECT_NEAR(Sum(6), 0.5 + 1.0, 1e-4);
    EXPECT_NEAR(Sum(5), 0.5 / 1.5 + 1.0 / 1.35, 1e-4);
    // The moments -(12 - 4) x 2 x factor push the lower row and pull the upper one.
    const double moments = -8.0 * 2.0 * 1.5 - 8.0 * 2.0 * 1.35;
    const double upper = Share(6, 2) + Share(6, 3);
    const double lower = Share(6, 0) + Share(6, 1);
    EXPECT_NEAR(upper - lower, 4.0 * kRodArea * 100.0 * moments / kInertiaAboutHorizontal, 1e-4);
    EXPECT_GT(lower, upper);
}

TEST_F(LoadDistribution, HorizontalAdditionalLoadsDesignAndCharacteristic)
{
    m.AddLoadHorCount = 2;
    m.AddLoadHor[1][1] = 250.0f;
    m.AddLoadHor[2][1] = 120.0f;
    m.AddLoadHor[3][1] = 4.0f;
    m.AddLoadHor[4][1] = 1.35f;
    m.AddLoadHor[1][2] = 50.0f;
    m.AddLoadHor[2][2] = 20.0f;
    m.AddLoadHor[3][2] = 2.0f;
    m.AddLoadHor[4][2] = 1.5f;
    DistributeLoadsToAnchors(m);
    EXPECT_NEAR(Sum(3), 4.0 * 1.35 + 2.0 * 1.5, 1e-4);
    EXPECT_NEAR(Sum(4), 4.0 + 2.0, 1e-4);
    for (int k = 1; k < 4; ++k)
        EXPECT_GT(Share(3, 0), Share(3, k));

    // A row of factor 0 has no design share; its load is in the characteristic twin all the same,
    // shared as the other rows are.
    const float twinWithFactor[4] = {Share(4, 0), Share(4, 1), Share(4, 2), Share(4, 3)};
    m.AddLoadHor[4][2] = 0.0f;
    DistributeLoadsToAnchors(m);
    EXPECT_NEAR(Sum(3), 4.0 * 1.35, 1e-4);
    EXPECT_NEAR(Sum(4), 4.0 + 2.0, 1e-4);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Share(4, k), twinWithFactor[k], 1e-5) << "restraint " << k;
}

TEST_F(LoadDistribution, MiddleEntriesAndTemperatureUntouchedOrCleared)
{
    for (int a = 0; a < 16; ++a)
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                m.AnchorDesignForce[a][l][p] = 99.0f;
    m.RestraintLength[0][0] = 77.0f;
    m.RestraintLength[1][0] = 78.0f;
    DistributeLoadsToAnchors(m);
    for (int a = 0; a < 16; ++a)
        for (int l = 0; l < 2; ++l)
            EXPECT_EQ(m.AnchorDesignForce[a][l][0], 99.0f) << "action " << a;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(Share(7, k), 0.0f);
        EXPECT_EQ(Share(8, k), 99.0f);  // the checks' own action
        EXPECT_EQ(Share(3, k), 0.0f);
    }
    EXPECT_EQ(m.RestraintLength[0][0], 77.0f);
    EXPECT_EQ(m.RestraintLength[1][0], 78.0f);
}

TEST_F(LoadDistribution, LoadsWithoutResultantStayFinite)
{
    // No wind, a couple of pin loads, a zero horizontal row and a row with factor 0.
    m.Wdd = 0.0f;
    m.Wsd = 0.0f;
    m.PinLoadCount = 2;
    m.PinLoad[1][1] = 50.0f;
    m.PinLoad[2][1] = 120.0f;
    m.PinLoad[4][1] = 1.0f;
    m.PinLoad[1][2] = 450.0f;
    m.PinLoad[2][2] = 120.0f;
    m.PinLoad[4][2] = -1.0f;
    m.AddLoadHorCount = 2;
    m.AddLoadHor[4][1] = 1.5f;
    m.AddLoadHor[3][2] = 3.0f;
    m.AddLoadHor[4][2] = 0.0f;
    DistributeLoadsToAnchors(m);
    for (int a = 0; a <= 7; ++a)
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(std::isfinite(Share(a, k))) << "action " << a << " restraint " << k;
    // The couple pushes the left restraints and pulls the right ones.
    EXPECT_NEAR(Sum(1), 0.0, 1e-5);
    EXPECT_GT(Share(1, 0), 0.0f);
    EXPECT_LT(Share(1, 1), 0.0f);
    EXPECT_NEAR(Share(0, 0), 0.0, 1e-6);
    EXPECT_NEAR(Sum(3), 0.0, 1e-6);
}

TEST_F(LoadDistribution, RestraintWithoutFreeLengthCountsAsVeryShort)
{
    m.SleeveLayerThickness[1] = 32.0f;  // no free length left
    m.SleeveLayerThickness[2] = 40.0f;  // negative free length
    DistributeLoadsToAnchors(m);
    EXPECT_FLOAT_EQ(m.RestraintLength[0][1], 0.0f);
    EXPECT_FLOAT_EQ(m.RestraintLength[0][2], -8.0f);
    float shares[4];
    for (int k = 0; k < 4; ++k) {
        shares[k] = Share(1, k);
        EXPECT_TRUE(std::isfinite(shares[k]));
    }
    EXPECT_NEAR(Sum(1), 9.0, 1e-4);

    // The same as restraints of 1 mm.
    m.SleeveLayerThickness[1] = 31.9f;
    m.SleeveLayerThickness[2] = 31.9f;
    DistributeLoadsToAnchors(m);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(Share(1, k), shares[k], 1e-3) << "restraint " << k;
}

}  // namespace
