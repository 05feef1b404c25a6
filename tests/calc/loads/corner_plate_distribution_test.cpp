#include "calc/loads/corner_plate_distribution.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access_fake.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/bracket_geometry.h"
#include "calc/geometry/corner_split.h"
#include "calc/geometry/element_outline.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/geometry_test_model.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/loads/areas_centroids.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sleeve entries: 1 lower left, 2 lower right, 3 upper left, 4 upper right, 5 lower middle, 6 upper
// middle.
struct Sleeve
{
    float x, y, layerThickness;
};

// A corner element with the corner plate at the left: main leg 400 cm, return leg 100 cm, 300 cm
// high, facing layer 8 cm, insulation 20 cm (16 cm at the return wall), both VX anchors at 25°.
void SetLeftCorner(DesignModel& m)
{
    m.Pi = kPi;
    m.Language = 0;
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = 1;
    m.Lges = 500.0f;
    m.EckAbst = 100.0f;
    m.Vors = 8.0f;
    m.Damm = 20.0f;
    m.DammEck = 16.0f;
    m.GammaG = 1.35f;
    m.GammaQ = 1.5f;
    const Sleeve sleeves[7] = {{0, 0, 0},       {30, 20, 8},    {470, 20, 8},  {30, 280, 9},
                               {470, 280, 10},  {160, 25, 8},   {180, 270, 8}};
    for (int i = 1; i <= 6; ++i) {
        m.SleeveAbsX[i] = sleeves[i].x;
        m.SleeveAbsY[i] = sleeves[i].y;
        m.SleeveLayerThickness[i] = sleeves[i].layerThickness;
    }
    for (int p = 0; p < 3; ++p)
        m.VerAnkTypUn[p] = 1;
    m.VXPresentLi = m.VXPresentRe = 1;
    m.VXAbsXLi = 50.0f;
    m.VXAbsYLi = 200.0f;
    m.VXAbsXRe = 380.0f;
    m.VXAbsYRe = 210.0f;
    m.VXLoadPointOffsetLi = 6.0f;
    m.VXLoadPointOffsetRe = 4.0f;
    m.VXLayerThicknessLi = 8.0f;
    m.VXLayerThicknessRe = 8.0f;
    m.MountingAngleLi = 25.0;
    m.MountingAngleRe = 30.0;
    m.PanelWeightDesign = 40.0f;
    m.CornerCentroidX = 140.0f;  // from the corner, along the main leg
    m.CornerCentroidZ = 18.0f;
    m.PartArea[0] = 120000.0f;
    m.PartArea[1] = 30000.0f;
    m.PartCentroidX[0] = 200.0f;  // from the cut
    m.PartCentroidX[1] = 50.0f;   // from the left end
    m.PartCentroidY[0] = 150.0f;
    m.PartCentroidY[1] = 150.0f;
    m.WindPressureWall[0] = m.WindPressureWall[1] = 0.0f;
    m.WindSuctionWall[0] = m.WindSuctionWall[1] = 0.0f;
    m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 0;
}

// The same element with the corner at the right end: every x mirrored about the element's
// middle, left and right inputs exchanged.
void Mirror(const DesignModel& left, DesignModel& right)
{
    right = left;
    right.CornerPlateLeft = 0;
    const float l = left.Lges;
    const int mirrored[7] = {0, 2, 1, 4, 3, 5, 6};
    for (int i = 1; i <= 6; ++i) {
        right.SleeveAbsX[i] = l - left.SleeveAbsX[mirrored[i]];
        right.SleeveAbsY[i] = left.SleeveAbsY[mirrored[i]];
        right.SleeveLayerThickness[i] = left.SleeveLayerThickness[mirrored[i]];
    }
    std::swap(right.VerAnkTypUn[1], right.VerAnkTypUn[2]);
    right.VXAbsXLi = l - left.VXAbsXRe;
    right.VXAbsXRe = l - left.VXAbsXLi;
    std::swap(right.VXAbsYLi, right.VXAbsYRe);
    std::swap(right.VXLoadPointOffsetLi, right.VXLoadPointOffsetRe);
    std::swap(right.VXLayerThicknessLi, right.VXLayerThicknessRe);
    std::swap(right.MountingAngleLi, right.MountingAngleRe);
    // the centre of gravity and the part centroids as the areas leave them for a right corner
    right.CornerCentroidX = l - left.EckAbst - left.CornerCentroidX;
    right.PartCentroidX[0] = l - left.EckAbst - left.PartCentroidX[0];
    right.PartCentroidX[1] = left.EckAbst - left.PartCentroidX[1];
    for (int r = 1; r <= 20; ++r) {
        right.PinLoad[1][r] = l - left.PinLoad[1][r];
        right.AddLoadHor[1][r] = l - left.AddLoadHor[1][r];
        right.AddLoadVert[1][r] = l - left.AddLoadVert[1][r];
    }
}

void AddPinLoad(DesignModel& m, float x, float y, float dead, float pressure, float suction)
{
    const int r = ++m.PinLoadCount;
    m.PinLoad[1][r] = x;
    m.PinLoad[2][r] = y;
    m.PinLoad[3][r] = dead;
    m.PinLoad[4][r] = pressure;
    m.PinLoad[5][r] = suction;
}

void AddHorizontalLoad(DesignModel& m, float x, float y, float force, float factor)
{
    const int r = ++m.AddLoadHorCount;
    m.AddLoadHor[1][r] = x;
    m.AddLoadHor[2][r] = y;
    m.AddLoadHor[3][r] = force;
    m.AddLoadHor[4][r] = factor;
}

void AddVerticalLoad(DesignModel& m, float x, float z, float force, float factor)
{
    const int r = ++m.AddLoadVertCount;
    m.AddLoadVert[1][r] = x;
    m.AddLoadVert[2][r] = z;
    m.AddLoadVert[3][r] = force;
    m.AddLoadVert[4][r] = factor;
}

class CornerPlateDistribution : public ::testing::Test
{
protected:
    void SetUp() override { SetLeftCorner(m); }

    FakeFormAccess forms;
    DesignModel m;
};

TEST_F(CornerPlateDistribution, DeadLoadOnlyHangsOnTheVXAnchors)
{
    DistributeCornerPlateLoads(m);
    EXPECT_EQ(m.CornerPlateSystemSingular, 0);
    EXPECT_TRUE(forms.messages.empty());
    EXPECT_NEAR(m.VXForceVertLi + m.VXForceVertRe, 40.0, 1e-3);
    // the horizontal component of an axial force at 25° (left) and 30° (right)
    EXPECT_NEAR(m.VXForceHorLi, std::tan(25.0 * kPi / 180.0) * m.VXForceVertLi, 1e-3);
    EXPECT_NEAR(m.VXForceHorRe, std::tan(30.0 * kPi / 180.0) * m.VXForceVertRe, 1e-3);
    EXPECT_GT(m.VXForceVertLi, 0.0f);
    EXPECT_GT(m.VXForceVertRe, 0.0f);
    for (int a = 0; a <= 6; ++a) {
        if (a == 2)
            continue;
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                EXPECT_EQ(m.AnchorDesignForce[a][l][p], 0.0f) << a << " " << l << " " << p;
    }
    EXPECT_EQ(m.VXAddForceResLi, 0.0f);
    EXPECT_EQ(m.VXLateralForceResLi, 0.0f);
    EXPECT_EQ(m.VXLateralForceResCharRe, 0.0f);
    // the restraints hold the horizontal components: along x the near sleeves, along z the others
    const float alongX = m.AnchorDesignForce[2][0][1] + m.AnchorDesignForce[2][1][1];
    EXPECT_NEAR(alongX, m.VXForceHorLi, 1e-3);
    const float alongZ = m.AnchorDesignForce[2][0][2] + m.AnchorDesignForce[2][1][2] + m.AnchorDesignForce[2][0][0] +
                         m.AnchorDesignForce[2][1][0];
    EXPECT_NEAR(alongZ, m.VXForceHorRe, 1e-3);
}

// Every load leaves the eight anchor forces in equilibrium with it (six equations of the
// spatial system, the two redundant anchors included). With the upper sleeves on one level the
// elimination meets a pivot of 0 and takes the next row.
TEST_F(CornerPlateDistribution, AnchorForcesBalanceEachLoad)
{
    for (const float upperMiddleY : {270.0f, 280.0f}) {
        SCOPED_TRACE(upperMiddleY);
        m.SleeveAbsY[6] = upperMiddleY;
        const CornerPlateSystem s(m);
        ASSERT_TRUE(s.Usable());
        // levers of the redundant anchors 7 (upper left, along x) and 8 (lower right, along z)
        const double z7 = 100 - 8 - 30;
        const double y7 = 280;
        const double x8 = 470 - 100 - 8;
        const double y8 = 20;
        const double cosNear = std::cos(25.0 * kPi / 180.0);
        const double cosFar = std::cos(30.0 * kPi / 180.0);

        struct Case
        {
            const char* name;
            int kind;  // 0 along x (return leg), 1 along z (main leg), 2 vertical
            float a, b, force;
            std::array<double, 6> load;
        };
        const Case cases[] = {
            {"return leg", 0, 150, 42, 3.0f, {3.0, 0, 0, 3.0 * 42, 0, 3.0 * 150}},
            {"main leg", 1, 120, 230, -5.0f, {0, -5.0, -5.0 * 120, 5.0 * 230, 0, 0}},
            {"vertical", 2, 132, 10, 40.0f, {0, 0, 40.0 * 10, 0, 40.0, 40.0 * 132}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const CornerAnchorForces r = c.kind == 0   ? s.DistributeReturnLegForce(c.a, c.b, c.force)
                                         : c.kind == 1 ? s.DistributeMainLegForce(c.a, c.b, c.force)
                                                       : s.DistributeVerticalForce(c.a, c.b, c.force);
            const double u[6] = {r[0], r[1], r[2], r[3], r[4] * cosNear, r[5] * cosFar};
            const double redundant7[6] = {1, 0, 0, z7, 0, y7};
            const double redundant8[6] = {0, 1, y8, -x8, 0, 0};
            for (int i = 0; i < 6; ++i) {
                double sum = redundant7[i] * r[6] + redundant8[i] * r[7];
                for (int j = 0; j < 6; ++j)
                    sum += s.MatrixEntry(i + 1, j + 1) * u[j];
                EXPECT_NEAR(sum, c.load[std::size_t(i)], 2e-3 * (1.0 + std::fabs(c.load[std::size_t(i)]))) << "row " << i + 1;
            }
        }
    }
}

// The forces that one whole run stores for an action (the six sleeves read from their slots, the
// two VX anchors from their vertical forces) balance that action's loads, worked out here from the
// inputs by hand. Each case loads the element with one kind of load only, so that the VX fields
// hold that action alone; both corners, with the mirrored inputs of a right corner.
TEST_F(CornerPlateDistribution, StoredForcesOfEachActionBalanceItsLoads)
{
    // hand levers of SetLeftCorner (and of its mirror image), cm: near levers z from the return
    // wall, far levers x from the main wall, both less Vors
    const double z1 = 100 - 8 - 30, z7 = z1, z5 = 100 - 8 - 50;
    const double x2 = 470 - 108, x3 = 180 - 108, x4 = 160 - 108, x8 = 470 - 108, x6 = 380 - 108;
    const double y1 = 20, y2 = 280, y3 = 270, y4 = 25, y7 = 280, y8 = 20;
    const double yh5 = 200 - 6, yh6 = 210 - 4;
    const double tN = std::tan(25.0 * kPi / 180.0), tF = std::tan(30.0 * kPi / 180.0);

    enum Vx
    {
        kDead,
        kVertAdd,
        kLateral,
        kLateralChar
    };
    struct Case
    {
        const char* name;
        void (*loads)(DesignModel&);
        int action;
        Vx vx;
        std::array<double, 6> load;  // right-hand side of the six equations
    };
    const double windMain = 1.5 * 0.6 * 12.0;    // GammaQ * w * PartArea[0] / 10000, kN
    const double windReturn = 1.5 * -1.1 * 3.0;  // on the return leg
    const Case cases[] = {
        {"dead load", [](DesignModel&) {}, 2, kDead, {0, 0, 40.0 * 10, 0, 40.0, 40.0 * 132}},
        {"main-leg wind pressure", [](DesignModel& m) { m.PanelWeightDesign = 0; m.WindPressureWall[0] = 0.6f; }, 1,
         kLateral, {0, windMain, windMain * 150, -windMain * 192, 0, 0}},
        {"return-leg wind suction in the pressure case",
         [](DesignModel& m) { m.PanelWeightDesign = 0; m.WindSuctionWall[1] = -1.1f; }, 1, kLateral,
         {windReturn, 0, 0, windReturn * 42, 0, windReturn * 150}},
        {"main-leg wind suction", [](DesignModel& m) { m.PanelWeightDesign = 0; m.WindSuctionWall[0] = 0.6f; }, 0,
         kLateral, {0, windMain, windMain * 150, -windMain * 192, 0, 0}},
        {"return-leg wind pressure in the suction case",
         [](DesignModel& m) { m.PanelWeightDesign = 0; m.WindPressureWall[1] = -1.1f; }, 0, kLateral,
         {windReturn, 0, 0, windReturn * 42, 0, windReturn * 150}},
        {"dead-load pin on the return leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddPinLoad(m, 40, 120, 0.5f, 0, 0); }, 2, kLateral,
         {0.5, 0, 0, 0.5 * 52, 0, 0.5 * 120}},
        {"pressure pin on the main leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddPinLoad(m, 300, 60, 0, 1.2f, 0); }, 1, kLateral,
         {0, 1.2, 1.2 * 60, -1.2 * 192, 0, 0}},
        {"suction pin on the main leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddPinLoad(m, 300, 60, 0, 0, -1.4f); }, 0, kLateral,
         {0, -1.4, -1.4 * 60, 1.4 * 192, 0, 0}},
        {"horizontal load on the return leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddHorizontalLoad(m, 60, 200, 2.0f, 1.5f); }, 3, kLateral,
         {3.0, 0, 0, 3.0 * 32, 0, 3.0 * 200}},
        {"horizontal load on the main leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddHorizontalLoad(m, 250, 100, -1.0f, 1.35f); }, 3, kLateral,
         {0, -1.35, -1.35 * 100, 1.35 * 142, 0, 0}},
        // The characteristic twin carries the load as typed, whatever the row's factor.
        {"horizontal load on the main leg, characteristic",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddHorizontalLoad(m, 250, 100, -1.0f, 1.35f); }, 4, kLateralChar,
         {0, -1.0, -1.0 * 100, 1.0 * 142, 0, 0}},
        {"horizontal load of factor 0 on the return leg, characteristic",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddHorizontalLoad(m, 60, 200, 2.0f, 0.0f); }, 4, kLateralChar,
         {2.0, 0, 0, 2.0 * 32, 0, 2.0 * 200}},
        {"vertical load on the return leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddVerticalLoad(m, 70, 30, 3.0f, 1.35f); }, 6, kVertAdd,
         {0, 0, 4.05 * 22, 0, 4.05, 4.05 * 22}},
        {"vertical load on the main leg",
         [](DesignModel& m) { m.PanelWeightDesign = 0; AddVerticalLoad(m, 320, 14, 1.5f, 1.5f); }, 6, kVertAdd,
         {0, 0, 2.25 * 6, 0, 2.25, 2.25 * 212}},
    };
    for (const Case& c : cases) {
        for (const int plateLeft : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (plateLeft == 1 ? ", left corner" : ", right corner"));
            DesignModel left;
            SetLeftCorner(left);
            c.loads(left);
            DesignModel model;
            if (plateLeft == 1)
                model = left;
            else
                Mirror(left, model);
            DistributeCornerPlateLoads(model);
            ASSERT_EQ(model.CornerPlateSystemSingular, 0);
            const auto& f = model.AnchorDesignForce[c.action];
            const int nearSide = plateLeft == 1 ? 1 : 2;
            const int farSide = 3 - nearSide;
            const double f1 = f[0][nearSide], f7 = f[1][nearSide], f2 = f[1][farSide], f8 = f[0][farSide];
            const double f3 = f[1][0], f4 = f[0][0];
            const float vertLi = c.vx == kDead          ? model.VXForceVertLi
                                 : c.vx == kVertAdd     ? model.VXAddForceVertLi
                                 : c.vx == kLateralChar ? model.VXLateralForceVertCharLi
                                                        : model.VXLateralForceVertLi;
            const float vertRe = c.vx == kDead          ? model.VXForceVertRe
                                 : c.vx == kVertAdd     ? model.VXAddForceVertRe
                                 : c.vx == kLateralChar ? model.VXLateralForceVertCharRe
                                                        : model.VXLateralForceVertRe;
            const double v5 = plateLeft == 1 ? vertLi : vertRe;
            const double v6 = plateLeft == 1 ? vertRe : vertLi;
            const double sums[6] = {
                f1 + f7 - tN * v5,
                f2 + f3 + f4 + f8 - tF * v6,
                y2 * f2 + y3 * f3 + y4 * f4 + y8 * f8 + z5 * v5 - yh6 * tF * v6,
                z1 * f1 + z7 * f7 - x2 * f2 - x3 * f3 - x4 * f4 - x8 * f8 - z5 * tN * v5 + x6 * tF * v6,
                v5 + v6,
                y1 * f1 + y7 * f7 - yh5 * tN * v5 + x6 * v6,
            };
            for (int i = 0; i < 6; ++i) {
                const double expected = c.load[std::size_t(i)];
                EXPECT_NEAR(sums[i], expected, 2e-3 * (1.0 + std::fabs(expected))) << "equation " << i + 1;
            }
        }
    }
}

// The horizontal and vertical shares of a VX force are the 64-bit sine and cosine of the mounting
// angle times the axial force, rounded once to a 32-bit float.
TEST_F(CornerPlateDistribution, VXSharesAreRoundedOnceFromTheExactProduct)
{
    m.WindPressureWall[0] = 0.6f;
    m.WindSuctionWall[1] = -1.1f;
    AddPinLoad(m, 40, 120, 0.5f, 1.2f, -0.9f);
    AddHorizontalLoad(m, 250, 100, -1.0f, 1.35f);
    AddVerticalLoad(m, 70, 30, 3.0f, 1.35f);
    AddVerticalLoad(m, 320, 14, 1.5f, 1.5f);
    DistributeCornerPlateLoads(m);
    struct Case
    {
        const char* name;
        float res, hor, vert;
        double angle;  // degrees
    };
    const Case cases[] = {
        {"dead load left", m.VXForceResLi, m.VXForceHorLi, m.VXForceVertLi, m.MountingAngleLi},
        {"dead load right", m.VXForceResRe, m.VXForceHorRe, m.VXForceVertRe, m.MountingAngleRe},
        {"vertical additional left", m.VXAddForceResLi, m.VXAddForceHorLi, m.VXAddForceVertLi, m.MountingAngleLi},
        {"vertical additional right", m.VXAddForceResRe, m.VXAddForceHorRe, m.VXAddForceVertRe, m.MountingAngleRe},
        {"lateral left", m.VXLateralForceResLi, m.VXLateralForceHorLi, m.VXLateralForceVertLi, m.MountingAngleLi},
        {"lateral right", m.VXLateralForceResRe, m.VXLateralForceHorRe, m.VXLateralForceVertRe, m.MountingAngleRe},
        {"lateral characteristic left", m.VXLateralForceResCharLi, m.VXLateralForceHorCharLi,
         m.VXLateralForceVertCharLi, m.MountingAngleLi},
        {"lateral characteristic right", m.VXLateralForceResCharRe, m.VXLateralForceHorCharRe,
         m.VXLateralForceVertCharRe, m.MountingAngleRe},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double angle = c.angle * kPi / 180.0;
        EXPECT_NE(c.res, 0.0f);
        EXPECT_EQ(c.hor, static_cast<float>(std::sin(angle) * c.res));
        EXPECT_EQ(c.vert, static_cast<float>(std::cos(angle) * c.res));
    }
}

void ExpectMirrored(const DesignModel& left, const DesignModel& right)
{
    for (int a = 0; a <= 6; ++a)
        for (int l = 0; l < 2; ++l) {
            SCOPED_TRACE("action " + std::to_string(a) + " level " + std::to_string(l));
            EXPECT_NEAR(left.AnchorDesignForce[a][l][0], right.AnchorDesignForce[a][l][0], 1e-3);
            EXPECT_NEAR(left.AnchorDesignForce[a][l][1], right.AnchorDesignForce[a][l][2], 1e-3);
            EXPECT_NEAR(left.AnchorDesignForce[a][l][2], right.AnchorDesignForce[a][l][1], 1e-3);
        }
    for (int l = 0; l < 2; ++l) {
        EXPECT_NEAR(left.RestraintLength[l][0], right.RestraintLength[l][0], 1e-5);
        EXPECT_NEAR(left.RestraintLength[l][1], right.RestraintLength[l][2], 1e-5);
    }
    EXPECT_NEAR(left.VXForceResLi, right.VXForceResRe, 1e-3);
    EXPECT_NEAR(left.VXForceVertRe, right.VXForceVertLi, 1e-3);
    EXPECT_NEAR(left.VXAddForceHorLi, right.VXAddForceHorRe, 1e-3);
    EXPECT_NEAR(left.VXAddForceResRe, right.VXAddForceResLi, 1e-3);
    EXPECT_NEAR(left.VXLateralForceResLi, right.VXLateralForceResRe, 1e-3);
    EXPECT_NEAR(left.VXLateralForceVertCharRe, right.VXLateralForceVertCharLi, 1e-3);
    EXPECT_NEAR(left.VXLateralForceHorLi, right.VXLateralForceHorRe, 1e-3);
}

TEST_F(CornerPlateDistribution, MirroredCornersGiveMirroredForces)
{
    struct Case
    {
        const char* name;
        void (*loads)(DesignModel&);
    };
    const Case cases[] = {
        {"dead load", [](DesignModel&) {}},
        {"wind on both legs",
         [](DesignModel& m) {
             m.WindPressureWall[0] = 0.6f;
             m.WindPressureWall[1] = 0.8f;
             m.WindSuctionWall[0] = -0.7f;
             m.WindSuctionWall[1] = -1.1f;
         }},
        {"pin loads on both legs",
         [](DesignModel& m) {
             AddPinLoad(m, 40, 120, 0.5f, 1.2f, -0.9f);
             AddPinLoad(m, 300, 60, -0.3f, 0.8f, -1.4f);
         }},
        {"additional loads",
         [](DesignModel& m) {
             AddHorizontalLoad(m, 60, 200, 2.0f, 1.5f);
             AddHorizontalLoad(m, 250, 100, -1.0f, 1.35f);
             AddVerticalLoad(m, 70, 30, 3.0f, 1.35f);
             AddVerticalLoad(m, 320, 14, 1.5f, 1.5f);
         }},
        {"pinned lower middle on the corner's side",
         [](DesignModel& m) { m.VerAnkTypUn[1] = 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel left;
        SetLeftCorner(left);
        c.loads(left);
        DesignModel right;
        Mirror(left, right);
        DistributeCornerPlateLoads(left);
        DistributeCornerPlateLoads(right);
        ExpectMirrored(left, right);
    }
}

// A pin load exactly at the corner distance stands on the main leg (a force along z with the
// lever -Vors); a little nearer the corner end it stands on the return leg.
TEST_F(CornerPlateDistribution, PinLoadAtTheCornerDistanceActsOnTheMainLeg)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        float x;
        bool mainLeg;
        float lever;
    };
    const Case cases[] = {
        {"left corner at the corner distance", 1, 100.0f, true, -8.0f},
        {"left corner on the return leg", 1, 99.5f, false, -7.5f},
        {"right corner at the corner distance", 0, 400.0f, true, -8.0f},
        {"right corner on the return leg", 0, 400.5f, false, -7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel left;
        SetLeftCorner(left);
        DesignModel model;
        if (c.plateLeft == 1)
            model = left;
        else
            Mirror(left, model);
        model.PanelWeightDesign = 0.0f;
        AddPinLoad(model, c.x, 150.0f, 2.0f, 0.0f, 0.0f);
        DistributeCornerPlateLoads(model);
        const CornerPlateSystem s(model);
        const CornerAnchorForces expected = c.mainLeg ? s.DistributeMainLegForce(150.0f, c.lever, 2.0f)
                                                      : s.DistributeReturnLegForce(150.0f, c.lever, 2.0f);
        const bool leftCorner = c.plateLeft == 1;
        // near lower, far upper, upper middle, lower middle, near upper, far lower
        const float actual[6] = {model.AnchorDesignForce[2][0][leftCorner ? 1 : 2],
                                 model.AnchorDesignForce[2][1][leftCorner ? 2 : 1], model.AnchorDesignForce[2][1][0],
                                 model.AnchorDesignForce[2][0][0], model.AnchorDesignForce[2][1][leftCorner ? 1 : 2],
                                 model.AnchorDesignForce[2][0][leftCorner ? 2 : 1]};
        const int anchors[6] = {0, 1, 2, 3, 6, 7};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(actual[i], expected[std::size_t(anchors[i])], 1e-4) << "anchor " << anchors[i] + 1;
        // the pin's lateral share at the VX anchors is characteristic / GammaG
        const float nearLateral = leftCorner ? model.VXLateralForceResCharLi : model.VXLateralForceResCharRe;
        EXPECT_NEAR(nearLateral, expected[4] / 1.35f, 1e-4);
    }
}

// A pinned lower middle fixing counts with a free length of 2 cm; the pinning is read on the
// corner's own side, so a right corner is not ruled by the left fixing.
TEST_F(CornerPlateDistribution, LowerMiddleRestraintLengthWithPinning)
{
    struct Case
    {
        const char* name;
        int plateLeft;
        int typeLeft, typeRight;
        float length;  // cm
    };
    const Case cases[] = {
        {"left corner, left pinned", 1, 2, 1, 2.0f},
        {"left corner, right pinned", 1, 1, 2, 20.0f},
        {"left corner, support", 1, 1, 1, 20.0f},
        {"right corner, right pinned", 0, 1, 2, 2.0f},
        {"right corner, left pinned", 0, 2, 1, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLeftCorner(m);
        m.CornerPlateLeft = c.plateLeft;
        m.VerAnkTypUn[1] = c.typeLeft;
        m.VerAnkTypUn[2] = c.typeRight;
        DistributeCornerPlateLoads(m);
        EXPECT_FLOAT_EQ(m.RestraintLength[0][0], c.length);
        EXPECT_FLOAT_EQ(CornerPlateSystem(m).Length(4), c.length);
        // the other sleeves keep their own lengths: Vors + insulation - thickness at the sleeve
        EXPECT_FLOAT_EQ(m.RestraintLength[1][0], 20.0f);
    }
    SetLeftCorner(m);
    DistributeCornerPlateLoads(m);
    EXPECT_FLOAT_EQ(m.RestraintLength[0][1], 16.0f);  // near lower, return-wall insulation
    EXPECT_FLOAT_EQ(m.RestraintLength[1][1], 15.0f);  // near upper
    EXPECT_FLOAT_EQ(m.RestraintLength[0][2], 20.0f);  // far lower
    EXPECT_FLOAT_EQ(m.RestraintLength[1][2], 18.0f);  // far upper
}

// A set of anchors that cannot hold the element is reported and leaves forces of 0, never NaN or
// infinite ones; the anchor checks, which rebuild the message list, keep the message.
TEST_F(CornerPlateDistribution, UnstableAnchorsAreReportedAndLeaveNoForces)
{
    struct Case
    {
        const char* name;
        void (*change)(DesignModel&);
    };
    const Case cases[] = {
        {"main-leg sleeves on one vertical line",
         [](DesignModel& m) { m.SleeveAbsX[4] = m.SleeveAbsX[5] = m.SleeveAbsX[6] = 300.0f; }},
        {"anchors without length",
         [](DesignModel& m) {
             for (int i = 1; i <= 6; ++i)
                 m.SleeveLayerThickness[i] = m.Vors + m.Damm;
             m.SleeveLayerThickness[1] = m.SleeveLayerThickness[3] = m.Vors + m.DammEck;
             m.VXLayerThicknessLi = m.Vors + m.DammEck;
             m.VXLayerThicknessRe = m.Vors + m.Damm;
         }},
        {"VX anchors mounted flat", [](DesignModel& m) { m.MountingAngleLi = m.MountingAngleRe = 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLeftCorner(m);
        c.change(m);
        m.WindPressureWall[0] = 0.6f;
        AddPinLoad(m, 300, 60, 0.5f, 0.8f, -1.4f);
        m.AnchorDesignForce[1][0][0] = 99.0f;  // a force of an earlier run
        // Each case is a calculation of its own, which starts its list afresh.
        StartCalculationMessages(m);
        forms.messages.clear();
        EXPECT_FALSE(CornerPlateSystem(m).Usable());
        DistributeCornerPlateLoads(m);
        EXPECT_EQ(m.CornerPlateSystemSingular, 1);
        ASSERT_EQ(forms.messages.size(), 1u);
        EXPECT_EQ(forms.messages[0], CornerPlateSystemSingularText(0));
        for (int a = 0; a <= 6; ++a)
            for (int l = 0; l < 2; ++l)
                for (int p = 0; p < 3; ++p)
                    EXPECT_EQ(m.AnchorDesignForce[a][l][p], 0.0f);
        EXPECT_EQ(m.VXForceResLi, 0.0f);
        EXPECT_EQ(m.VXLateralForceHorRe, 0.0f);
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                EXPECT_TRUE(std::isfinite(m.RestraintLength[l][p]));

        CheckAdditionalLoads(m);
        ASSERT_EQ(forms.messages.size(), 1u);
        EXPECT_EQ(forms.messages[0], CornerPlateSystemSingularText(0));
    }
    SetLeftCorner(m);
    DistributeCornerPlateLoads(m);
    EXPECT_EQ(m.CornerPlateSystemSingular, 0);
}

}  // namespace

namespace {

// A corner element taken from its inputs through the geometry of a recalculation and the load
// calculation: the fields that the split and the areas leave are those the distribution reads.
void SetCornerElementInputs(DesignModel& m, FakeFormAccess& forms, int plateLeft)
{
    SetPlainElement(m);
    m.LengthUnit = 2;
    m.Betonwichte = 25.0f;
    m.BerArt = 1;
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = plateLeft;
    m.EckAbst = 100.0f;
    m.DammEck = 16.0f;
    m.VXPresentLi = m.VXPresentRe = 1;
    m.WindCB = 1;
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = "0.8";
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = "-1.1";
    // a window across the corner
    AddRectOpening(m, plateLeft == 1 ? 60.0f : 360.0f, 80, 80, 120, 0, m.Vors);
}

class CornerElementCalculation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        CalcHooks() = CalculationHooks{};
        CalcHooks().CheckAnchorsByType = nullptr;
    }
    void TearDown() override { CalcHooks() = CalculationHooks{}; }

    FakeFormAccess forms;
};

TEST_F(CornerElementCalculation, DeadLoadOfBothLegsHangsOnTheVXAnchors)
{
    for (const int plateLeft : {1, 0}) {
        SCOPED_TRACE(plateLeft);
        DesignModel m;
        SetCornerElementInputs(m, forms, plateLeft);
        RecalculateCornerElement(m);
        // both legs 300 high and 12 thick: 400 and 88 cm long, less the window's 40 and 28 x 120
        const double mainLeg = (400.0 * 300.0 - 40.0 * 120.0) * 12.0 * 25e-6;
        const double returnLeg = (88.0 * 300.0 - 28.0 * 120.0) * 12.0 * 25e-6;
        EXPECT_NEAR(m.PartWeight[0], mainLeg, 1e-3);
        EXPECT_NEAR(m.PartWeight[1], returnLeg, 1e-3);
        EXPECT_NEAR(m.CornerColumnVolume, 12.0 * 300.0 * 12.0 - 120.0 * 12.0 * 12.0, 1e-2);

        ComputeLoads(m);
        EXPECT_EQ(m.CornerPlateSystemSingular, 0);
        EXPECT_TRUE(forms.messages.empty());
        EXPECT_NEAR(m.PanelWeightDesign, 1.35 * (mainLeg + returnLeg), 1e-3);
        EXPECT_NEAR(m.VXForceVertLi + m.VXForceVertRe, m.PanelWeightDesign, 1e-3);
        // wind pressure on the main leg pushes its restraints
        const int far = plateLeft == 1 ? 2 : 1;
        EXPECT_GT(m.AnchorDesignForce[1][0][far] + m.AnchorDesignForce[1][1][far] + m.AnchorDesignForce[1][0][0] +
                      m.AnchorDesignForce[1][1][0],
                  0.0f);
    }
}

TEST_F(CornerElementCalculation, MirroredCornerElementsGiveMirroredForces)
{
    DesignModel left;
    SetCornerElementInputs(left, forms, 1);
    RecalculateCornerElement(left);
    ComputeLoads(left);
    DesignModel right;
    SetCornerElementInputs(right, forms, 0);
    RecalculateCornerElement(right);
    ComputeLoads(right);
    ExpectMirrored(left, right);
}

}  // namespace
