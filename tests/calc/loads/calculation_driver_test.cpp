#include "calc/loads/calculation_driver.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_messages.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access_fake.h"
#include "calc/loads/corner_plate_distribution.h"
#include "calc/loads/load_distribution.h"
#include "calc/loads/wind_loads.h"
#include "calc/panel_setup.h"
#include "platform/core/canvas.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "model/drawing_surface.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The elevation image; notes each erase (one thick line) in the list of calls.
class ElevationCanvas : public Canvas
{
public:
    explicit ElevationCanvas(std::vector<std::string>& calls) : calls_(calls) {}
    int Width() const override { return 800; }
    int Height() const override { return 600; }
    void MoveTo(int x, int y) override { penPos_ = {x, y}; }
    void LineTo(int x, int y) override
    {
        calls_.push_back("EraseDrawingImage");
        penPos_ = {x, y};
    }
    void Rectangle(int, int, int, int) override {}
    void FillRect(int, int, int, int) override {}
    void Ellipse(int, int, int, int) override {}
    void Polygon(const std::vector<CanvasPoint>&) override {}
    void Polyline(const std::vector<CanvasPoint>&) override {}
    void TextOut(int, int, const std::string&) override {}
    int TextWidth(const std::string&) override { return 0; }
    int TextHeight(const std::string&) override { return 0; }

private:
    std::vector<std::string>& calls_;
};

// A 500 x 300 element with both VX anchors, restraints near its corners and the wind inputs of a
// plain inland site; the hooks record the order in which the driver calls them.
class Calculation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator('.');
        CalcHooks() = CalculationHooks{};
        ModelCanvases().Elevation = &elevation;
        ResetDesignModelDefaults(m);
        m.Pi = kPi;
        m.BerArt = 1;
        m.CornerPlateOn = 0;
        m.GammaG = 1.35f;
        m.GammaQ = 1.5f;
        m.PanelWeight = 20.0f;
        m.CornerElementWeight = 50.0f;
        m.CentroidX = 250.0f;
        m.CentroidZ = 6.0f;
        m.Vors = 12.0f;
        m.Damm = 20.0f;
        m.VXPresentLi = 1;
        m.VXPresentRe = 1;
        m.VXAbsXLi = 100.0f;
        m.VXAbsXRe = 400.0f;
        m.VXAbsYLi = 250.0f;
        m.VXAbsYRe = 250.0f;
        m.MountingAngleLi = 25.0;
        m.MountingAngleRe = 25.0;
        SetRectangularFacingOutline(m, 500.0f, 300.0f);
        // The brackets and rods a wall distance of 20 cm gives; the calculation refuses anchors
        // without them.
        m.hxWert1 = m.hxWert2 = 34.39f;
        m.ThreadedRodLengthLi = m.ThreadedRodLengthRight = 352.0f;
        const float x[5] = {0, 65, 435, 65, 435};
        const float y[5] = {0, 15, 15, 285, 285};
        for (int k = 1; k <= 4; ++k) {
            m.SleeveAbsX[k] = x[k];
            m.SleeveAbsY[k] = y[k];
            m.SleeveLayerThickness[k] = 12.0f;
        }
        // The corner plate's fixings where the placement puts them with the corner plate at the
        // left: 200 + 12 + 20 + 10 from the left end, 15 up from the bottom and down from the top.
        m.SleeveAbsX[5] = m.SleeveAbsX[6] = 242.0f;
        m.SleeveAbsY[5] = 15.0f;
        m.SleeveAbsY[6] = 285.0f;
        m.SleeveLayerThickness[5] = m.SleeveLayerThickness[6] = 12.0f;
        m.ActivePart = 0;
        m.PartArea[0] = 150000.0f;
        m.PartCentroidX[0] = 250.0f;
        m.PartCentroidY[0] = 150.0f;
        m.ElementArea = 15.0f;
        m.WZon = 2;
        m.GelKat = 1;
        m.BWLage = 0;
        m.GebHo = 7.0f;
        m.SeiVer_hd = 2;
        m.BereichS = 1;
        m.BereichD = 1;
        m.WindCB = 0;
        m.PinLoadCount = 0;
        m.AddLoadHorCount = 0;
        m.AddLoadVertCount = 0;
        m.ReibKoef = 0.65f;
    }
    void TearDown() override
    {
        ModelCanvases().Elevation = nullptr;
        CalcHooks() = CalculationHooks{};
        SetDecimalSeparator('.');
    }

    // Installs recording hooks; the redraw clears the calculated state as the real one does.
    void RecordHooks(int fePossible)
    {
        CalculationHooks& h = CalcHooks();
        h.BuildFeMesh = [this, fePossible](DesignModel& model) {
            calls.push_back("BuildFeMesh BerArt=" + std::to_string(model.BerArt));
            model.FEPossible = fePossible;
        };
        h.SolvePlateFe = [this](DesignModel&) { calls.push_back("SolvePlateFe"); };
        h.CheckAnchorsByType = [this](DesignModel& model) {
            calls.push_back("CheckAnchorsByType BerArt=" + std::to_string(model.BerArt));
        };
        // The corner plate's own forces: the balance check reads them.
        h.DistributeLoadsCornerPlate = [this](DesignModel& model) {
            calls.push_back("DistributeLoadsCornerPlate");
            DistributeCornerPlateLoads(model);
        };
        h.BuildQuantityList = [this](DesignModel&) { calls.push_back("BuildQuantityList"); };
        h.RecalcAndRedraw = [this](DesignModel& model) {
            calls.push_back("RecalcAndRedraw");
            model.CalculationDone = 0;
            forms.SetEnabled("Form00_Haupt", "Print", false);
        };
    }

    FakeFormAccess forms;
    DesignModel m{};
    std::vector<std::string> calls;
    ElevationCanvas elevation{calls};
};

TEST_F(Calculation, RunOrderOfEachStaticalSystem)
{
    struct Case
    {
        const char* name;
        int berArt;
        int cornerPlate;
        int fePossible;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"plate system, mesh usable", 0, 0, 1,
         {"CheckAnchorsByType BerArt=1", "BuildFeMesh BerArt=0", "SolvePlateFe", "CheckAnchorsByType BerArt=0",
          "BuildQuantityList", "EraseDrawingImage", "RecalcAndRedraw"}},
        {"plate system, fixing point outside the element", 0, 0, 0,
         {"CheckAnchorsByType BerArt=1", "BuildFeMesh BerArt=0", "BuildQuantityList", "EraseDrawingImage",
          "RecalcAndRedraw"}},
        {"single-span system", 1, 0, 1,
         {"CheckAnchorsByType BerArt=1", "BuildQuantityList", "EraseDrawingImage", "RecalcAndRedraw"}},
        {"corner plate", 1, 1, 1,
         {"DistributeLoadsCornerPlate", "CheckAnchorsByType BerArt=1", "BuildQuantityList", "EraseDrawingImage",
          "RecalcAndRedraw"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        RecordHooks(c.fePossible);
        m.BerArt = c.berArt;
        m.CornerPlateOn = c.cornerPlate;
        m.CalculationDone = 0;
        forms.enabled.clear();
        RunCalculation(m);
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(m.BerArt, c.berArt);
        EXPECT_EQ(m.CalculationDone, 1);
        EXPECT_TRUE(forms.enabled.at("Form00_Haupt.Print"));
    }
}

TEST_F(Calculation, CornerPlateWithPlateSystemStillCalculatesTheLoads)
{
    RecordHooks(1);
    m.BerArt = 0;
    m.CornerPlateOn = 1;
    RunCalculation(m);
    const std::vector<std::string> expected = {"DistributeLoadsCornerPlate", "CheckAnchorsByType BerArt=1",
                                               "BuildQuantityList", "EraseDrawingImage", "RecalcAndRedraw"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(m.BerArt, 0);
    EXPECT_NEAR(m.PanelWeightDesign, 1.35 * 50.0, 1e-4);
}

TEST_F(Calculation, PlateSystemFirstPassDistributesAsSingleSpan)
{
    m.BerArt = 0;
    RunCalculation(m);
    // Wind pressure 0.8 x 0.585 on 15 m², design: shared onto the four restraints.
    double sum = 0.0;
    for (int l = 0; l < 2; ++l)
        for (int p = 1; p <= 2; ++p)
            sum += m.AnchorDesignForce[1][l][p];
    EXPECT_NEAR(sum, 1.5 * 0.8 * 0.585 * 15.0, 1e-3);
    EXPECT_EQ(m.BerArt, 0);
}

TEST_F(Calculation, PanelActionsWithoutDistributionInThePlateSystem)
{
    m.BerArt = 0;
    m.AnchorDesignForce[1][0][1] = 42.0f;
    ComputeLoads(m);
    EXPECT_EQ(m.AnchorDesignForce[1][0][1], 42.0f);
    EXPECT_NEAR(m.VXForceVertLi, 13.5, 1e-4);
}

TEST_F(Calculation, ErrorInsideTheFirstPassRestoresThePlateSystem)
{
    m.BerArt = 0;
    CalcHooks().CheckAnchorsByType = [](DesignModel&) { throw std::runtime_error("check failed"); };
    EXPECT_THROW(RunCalculation(m), std::runtime_error);
    EXPECT_EQ(m.BerArt, 0);
    EXPECT_EQ(m.CalculationDone, 0);

    // A typed wind load that is no number stops it the same way.
    CalcHooks() = CalculationHooks{};
    m.WindCB = 1;
    forms.SetText("Form02_Anker", "E_Winddruck", "x");
    EXPECT_THROW(RunCalculation(m), ConvertError);
    EXPECT_EQ(m.BerArt, 0);
    EXPECT_EQ(m.CalculationDone, 0);
}

TEST_F(Calculation, DeadLoadSplitOntoTheVXAnchors)
{
    struct Case
    {
        const char* name;
        int left, right;
        float xLeft, xRight, centroid;
        int cornerPlate;
        double vertLeft, vertRight;  // kN, design
    };
    const Case cases[] = {
        {"centroid midway", 1, 1, 100, 400, 250, 0, 13.5, 13.5},
        {"centroid on the left anchor", 1, 1, 100, 400, 100, 0, 27.0, 0.0},
        {"centroid outside the anchors", 1, 1, 100, 400, 550, 0, -13.5, 40.5},
        {"anchors at the same x share it half and half", 1, 1, 200, 200, 250, 0, 13.5, 13.5},
        {"only the right anchor", 0, 1, 100, 400, 150, 0, 0.0, 27.0},
        {"only the left anchor", 1, 0, 100, 400, 350, 0, 27.0, 0.0},
        {"no anchor", 0, 0, 100, 400, 250, 0, 0.0, 0.0},
        {"corner element weight", 1, 1, 100, 400, 175, 1, 50.625, 16.875},
    };
    const double tan25 = std::tan(25.0 * kPi / 180.0);
    // The lever rule alone: the corner-plate layout, which replaces these forces, stays out.
    CalcHooks().DistributeLoadsCornerPlate = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.VXPresentLi = static_cast<uint8_t>(c.left);
        m.VXPresentRe = static_cast<uint8_t>(c.right);
        m.VXAbsXLi = c.xLeft;
        m.VXAbsXRe = c.xRight;
        m.CentroidX = c.centroid;
        m.CornerPlateOn = c.cornerPlate;
        m.BerArt = 1;
        ComputePanelActions(m);
        EXPECT_NEAR(m.PanelWeightDesign, 1.35 * (c.cornerPlate == 1 ? 50.0 : 20.0), 1e-4);
        EXPECT_NEAR(m.VXForceVertLi, c.vertLeft, 1e-4);
        EXPECT_NEAR(m.VXForceVertRe, c.vertRight, 1e-4);
        EXPECT_NEAR(m.VXForceHorLi, tan25 * c.vertLeft, 1e-4);
        EXPECT_NEAR(m.VXForceHorRe, tan25 * c.vertRight, 1e-4);
        // Resultants are magnitudes.
        EXPECT_NEAR(m.VXForceResLi, std::fabs(c.vertLeft) * std::sqrt(1.0 + tan25 * tan25), 1e-4);
        EXPECT_NEAR(m.VXForceResRe, std::fabs(c.vertRight) * std::sqrt(1.0 + tan25 * tan25), 1e-4);
    }
}

TEST_F(Calculation, VerticalAdditionalLoadsPerRowAndSummed)
{
    m.MountingAngleRe = 30.0;
    m.AddLoadVertCount = 2;
    // X, Z, Zv,k, factor
    m.AddLoadVert[1][1] = 175.0f;
    m.AddLoadVert[2][1] = 4.0f;
    m.AddLoadVert[3][1] = 4.0f;
    m.AddLoadVert[4][1] = 1.5f;
    m.AddLoadVert[1][2] = 400.0f;
    m.AddLoadVert[2][2] = 4.0f;
    m.AddLoadVert[3][2] = -2.0f;
    m.AddLoadVert[4][2] = 1.35f;
    ComputePanelActions(m);
    const double tan25 = std::tan(25.0 * kPi / 180.0);
    const double tan30 = std::tan(30.0 * kPi / 180.0);

    // Row 1: 6 kN design at a quarter of the span, row 2: -2.7 kN on the right anchor.
    EXPECT_NEAR(m.VXAddForceVertRowLi[1], 4.5, 1e-4);
    EXPECT_NEAR(m.VXAddForceVertRowRe[1], 1.5, 1e-4);
    EXPECT_NEAR(m.VXAddForceHorRowLi[1], 4.5 * tan25, 1e-4);
    EXPECT_NEAR(m.VXAddForceHorRowRe[1], 1.5 * tan30, 1e-4);
    EXPECT_NEAR(m.VXAddForceResRowRe[1], 1.5 / std::cos(30.0 * kPi / 180.0), 1e-4);
    EXPECT_NEAR(m.VXAddForceVertRowLi[2], 0.0, 1e-6);
    EXPECT_NEAR(m.VXAddForceVertRowRe[2], -2.7, 1e-4);
    EXPECT_NEAR(m.VXAddForceResRowRe[2], -2.7 / std::cos(30.0 * kPi / 180.0), 1e-4);

    EXPECT_NEAR(m.VXAddForceVertLi, 4.5, 1e-4);
    EXPECT_NEAR(m.VXAddForceVertRe, 1.5 - 2.7, 1e-4);
    EXPECT_NEAR(m.VXAddForceHorRe, (1.5 - 2.7) * tan30, 1e-4);
    EXPECT_NEAR(m.VXAddForceResRe, (1.5 - 2.7) / std::cos(30.0 * kPi / 180.0), 1e-4);
}

// The resultants are worked out from the stored components and rounded to float once, when they
// are stored: squaring and adding in float would miss by a unit in the last place for many loads.
TEST_F(Calculation, ResultantsAreRoundedOnceWhenStored)
{
    auto exact = [](float h, float v) { return static_cast<float>(std::sqrt(double(h) * h + double(v) * v)); };
    m.AddLoadVertCount = 1;
    m.AddLoadVert[1][1] = 175.0f;
    m.AddLoadVert[4][1] = 1.0f;
    for (int i = 1; i <= 60; ++i) {
        SCOPED_TRACE(i);
        m.PanelWeight = 0.035f * static_cast<float>(i);
        m.AddLoadVert[3][1] = -0.07f * static_cast<float>(i);
        ComputePanelActions(m);
        EXPECT_EQ(m.VXForceResLi, exact(m.VXForceHorLi, m.VXForceVertLi));
        EXPECT_EQ(m.VXForceResRe, exact(m.VXForceHorRe, m.VXForceVertRe));
        EXPECT_EQ(m.VXAddForceResRowLi[1], -exact(m.VXAddForceHorRowLi[1], m.VXAddForceVertRowLi[1]));
        EXPECT_EQ(m.VXAddForceResRowRe[1], -exact(m.VXAddForceHorRowRe[1], m.VXAddForceVertRowRe[1]));
    }
}

TEST_F(Calculation, AdditionalLoadSumsStartAfreshOnEveryRun)
{
    m.AddLoadVertCount = 1;
    m.AddLoadVert[1][1] = 250.0f;
    m.AddLoadVert[3][1] = 2.0f;
    m.AddLoadVert[4][1] = 1.5f;
    ComputePanelActions(m);
    ComputePanelActions(m);
    EXPECT_NEAR(m.VXAddForceVertLi, 1.5, 1e-4);
    m.AddLoadVertCount = 0;
    ComputePanelActions(m);
    EXPECT_EQ(m.VXAddForceVertLi, 0.0f);
    EXPECT_EQ(m.VXAddForceResRe, 0.0f);
}

TEST_F(Calculation, FrictionOnlyWithoutVXAnchors)
{
    m.ReibKraftLi = 5.0f;
    m.ReibKraftRe = 5.0f;
    m.VXPresentLi = 0;
    m.VXPresentRe = 1;
    ComputePanelActions(m);
    EXPECT_EQ(m.ReibKraftLi, 0.0f);
    EXPECT_EQ(m.ReibKraftRe, 0.0f);

    m.VXPresentRe = 0;
    m.ReibKoef = 0.72f;
    ComputePanelActions(m);
    // 27 kN design weight halved between the lower fixings at 65 and 435, times 0.72.
    EXPECT_NEAR(m.ReibKraftLi, 0.72 * 13.5, 1e-4);
    EXPECT_NEAR(m.ReibKraftRe, 0.72 * 13.5, 1e-4);
    EXPECT_EQ(forms.Text("Form02_Anker", "E_ReibKraftLi"), "9.72");
}

TEST_F(Calculation, LoadsOfAWholeElementReachTheRestraints)
{
    // Pin loads, horizontal and vertical additional loads in one run of the single-span system.
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 250.0f;
    m.PinLoad[2][1] = 150.0f;
    m.PinLoad[3][1] = 0.4f;
    m.PinLoad[4][1] = 0.6f;
    m.PinLoad[5][1] = -0.6f;
    m.AddLoadHorCount = 1;
    m.AddLoadHor[1][1] = 65.0f;
    m.AddLoadHor[2][1] = 285.0f;
    m.AddLoadHor[3][1] = 1.0f;
    m.AddLoadHor[4][1] = 1.5f;
    m.AddLoadVertCount = 1;
    m.AddLoadVert[1][1] = 250.0f;
    m.AddLoadVert[2][1] = 20.0f;
    m.AddLoadVert[3][1] = 3.0f;
    m.AddLoadVert[4][1] = 1.5f;
    ComputeLoads(m);

    auto sum = [this](int action) {
        double s = 0.0;
        for (int l = 0; l < 2; ++l)
            for (int p = 1; p <= 2; ++p)
                s += m.AnchorDesignForce[action][l][p];
        return s;
    };
    const double q = 0.585;
    const double tan25 = std::tan(25.0 * kPi / 180.0);
    EXPECT_NEAR(sum(1), 1.5 * 0.8 * q * 15.0 + 0.6, 1e-3);
    EXPECT_NEAR(sum(0), 1.5 * -1.2 * q * 15.0 - 0.6, 1e-3);
    EXPECT_NEAR(sum(2), 2.0 * 13.5 * tan25 + 0.4, 1e-3);
    EXPECT_NEAR(sum(3), 1.5, 1e-4);
    EXPECT_NEAR(sum(4), 1.0, 1e-4);
    EXPECT_NEAR(sum(6), 2.0 * 2.25 * tan25, 1e-4);
    EXPECT_NEAR(sum(5), 2.0 * 2.25 * tan25 / 1.5, 1e-4);
    // The horizontal additional load sits on the upper-left restraint.
    EXPECT_GT(m.AnchorDesignForce[3][1][1], 1.0f);
}

TEST_F(Calculation, DistributionUsesTheLoadPointDropOfTheTypeTheChecksChoose)
{
    // What a new position holds before its first calculation.
    m.VXLoadPointOffsetLi = 0.0f;
    m.VXLoadPointOffsetRe = 0.0f;
    ComputeLoads(m);
    // 13.5 kN at each VX anchor selects type B.
    EXPECT_EQ(m.VXTypeUsed, 2);
    EXPECT_GT(m.VXLoadPointOffsetLi, 0.0f);
    const float offset = m.VXLoadPointOffsetLi;
    const float firstUpper = m.AnchorDesignForce[2][1][1];
    const float firstWind = m.AnchorDesignForce[1][1][1];

    // Already the first run places the VX components at type B's dropped load points: a second
    // run gives the same forces.
    ComputeLoads(m);
    EXPECT_EQ(m.VXLoadPointOffsetLi, offset);
    EXPECT_EQ(m.AnchorDesignForce[2][1][1], firstUpper);
    EXPECT_EQ(m.AnchorDesignForce[1][1][1], firstWind);

    // The drop matters: at the anchor points themselves the dead-load shares differ, the wind
    // shares do not.
    m.VXLoadPointOffsetLi = 0.0f;
    m.VXLoadPointOffsetRe = 0.0f;
    DistributeLoadsToAnchors(m);
    EXPECT_NE(m.AnchorDesignForce[2][1][1], firstUpper);
    EXPECT_EQ(m.AnchorDesignForce[1][1][1], firstWind);
}

// A damaged position (building height above 300 m, a terrain category outside the list) has no
// velocity pressure: the computed wind loads are 0, not those of an earlier run, and the message
// list says why once, also after the checks that rebuild it; typed wind loads need no q(z).
TEST_F(Calculation, WindWithoutVelocityPressureIsReportedOnceAndSurvivesTheChecks)
{
    struct Case
    {
        const char* name;
        int berArt;
        int fePossible;
        int windCB;
        int terrain;
        float height;  // m
        int language;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {"single span, above 300 m", 1, 0, 0, 1, 301.0f, 0, UndefinedVelocityPressureText(0)},
        {"plate system, FE solved, above 300 m", 0, 1, 0, 1, 400.0f, 1, UndefinedVelocityPressureText(1)},
        {"plate system, no FE, above 300 m", 0, 0, 0, 2, 500.0f, 0, UndefinedVelocityPressureText(0)},
        {"typed wind loads need no q", 1, 0, 1, 1, 301.0f, 0, nullptr},
        {"a valid site says nothing", 0, 1, 0, 1, 20.0f, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordHooks(c.fePossible);
        // The checks rebuild the message list, as the real ones do.
        CalcHooks().CheckAnchorsByType = [](DesignModel& model) {
            model.VXLoadLevelExceeded = 1;
            CheckAdditionalLoads(model);
        };
        m.BerArt = c.berArt;
        m.WindCB = c.windCB;
        m.GelKat = c.terrain;
        m.GebHo = c.height;
        m.Language = c.language;
        m.PeakVelocityPressure = 0.9f;
        m.Wdd = 0.7f;
        m.Wsd = -1.1f;
        forms.SetText("Form02_Anker", "E_Winddruck", "0.7");
        forms.SetText("Form02_Anker", "E_Windsog", "-1.1");
        forms.messages.clear();
        RunCalculation(m);
        std::vector<std::string> expected;
        if (c.message != nullptr)
            expected.push_back(c.message);
        expected.push_back(VXLoadLevelExceededText(c.language));
        EXPECT_EQ(forms.messages, expected);
        if (c.windCB == 0 && c.message != nullptr) {
            EXPECT_EQ(m.Wdd, 0.0f);
            EXPECT_EQ(m.Wsd, 0.0f);
            for (int l = 0; l < 2; ++l)
                for (int p = 1; p <= 2; ++p) {
                    EXPECT_EQ(m.AnchorDesignForce[0][l][p], 0.0f);
                    EXPECT_EQ(m.AnchorDesignForce[1][l][p], 0.0f);
                }
        }
    }
}

// The message list shows one run: the lines its steps raised as they arose (the velocity pressure
// before the mesh, the mesh before the solve), then the load level, then the incomplete grid rows,
// however often the checks rebuild it during the run; the next run shows its own lines only.
TEST_F(Calculation, MessageListShowsTheRunsLinesThenTheLoadLevelThenTheGridRows)
{
    struct Case
    {
        const char* name;
        float height;  // m; above 300 the velocity pressure cannot be determined
        bool meshLine;
        bool solveLine;
        int loadLevelExceeded;
        bool gridRow;
        std::vector<std::string> expected;
    };
    const std::string wind = UndefinedVelocityPressureText(0);
    const std::string level = VXLoadLevelExceededText(0);
    const Case cases[] = {
        {"every kind of line", 301.0f, true, true, 1, true, {wind, "mesh", "solve", level, "grid row 2"}},
        {"the next run keeps none of the last one's lines", 7.0f, false, true, 0, true, {"solve", "grid row 2"}},
        {"a run without any problem empties the list", 7.0f, false, false, 0, false, {}},
        {"the load level alone", 7.0f, true, false, 1, false, {"mesh", level}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordHooks(1);
        CalcHooks().BuildFeMesh = [&c](DesignModel& model) {
            model.FEPossible = 1;
            if (c.meshLine)
                RecordCalculationMessage(model, "mesh");
        };
        CalcHooks().SolvePlateFe = [&c](DesignModel& model) {
            if (c.solveLine)
                RecordCalculationMessage(model, "solve");
        };
        // Both check passes rebuild the list, as the real checks do with a VX anchor present.
        CalcHooks().CheckAnchorsByType = [&c](DesignModel& model) {
            model.VXLoadLevelExceeded = c.loadLevelExceeded;
            CheckAdditionalLoads(model);
        };
        SetAdditionalLoadGridCheck([this, &c] {
            if (c.gridRow)
                forms.AddMessage("grid row 2");
        });
        m.BerArt = 0;
        m.GebHo = c.height;
        RunCalculation(m);
        SetAdditionalLoadGridCheck({});
        EXPECT_EQ(forms.messages, c.expected);
    }
}

// Without a VX anchor the checks leave the list alone; the run still ends with its own lines, so
// that a line of an earlier run (a load level long since mended) does not stand beside new results.
TEST_F(Calculation, RunWithoutVXAnchorsReplacesTheLinesOfTheLastRun)
{
    RecordHooks(0);
    m.BerArt = 1;
    m.VXPresentLi = 0;
    m.VXPresentRe = 0;
    forms.messages = {"a line of the last run"};
    m.CalculationMessages = {"a line of the last run"};
    m.GebHo = 301.0f;
    RunCalculation(m);
    EXPECT_EQ(forms.messages, std::vector<std::string>{UndefinedVelocityPressureText(0)});
}

}  // namespace
