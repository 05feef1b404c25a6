#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/first_seed.h"
#include "calc/fe/plate_fe.h"
#include "calc/geometry/round_openings.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/load_balance.h"
#include "calc/loads/load_tables.h"
#include "calc/panel_setup.h"
#include "model/design_model.h"

// A calculated position carries its loads to its anchors: the VX anchors' dead-load shares are
// positive and add up to the element's weight, and the restraint forces of every load case add up
// to its load. Whatever the inputs, a position is refused with a line in the message list or
// calculated with that balance.

namespace {

class Generator
{
public:
    explicit Generator(unsigned seed) : rng_(seed) {}
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(rng_); }
    // Whole or half centimetres, as typed.
    float Length(float low, float high) { return std::round(Uniform(low, high) * 2.0f) / 2.0f; }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

private:
    std::mt19937 rng_;
};

// A panel anywhere in the input space: lengths from 1 to 1500 cm, heights, layers, bands up to and
// beyond facing + insulation, anchors and fixings anywhere along the panel, the corner element on
// either side with its return leg across the whole length, loads anywhere on and off the panel.
std::string GeneratePanel(unsigned seed, DesignModel& m, FakeFormAccess& forms)
{
    Generator g(seed);
    std::ostringstream text;
    PanelShape shape;
    const int size = g.Pick(0, 9);  // mostly panels of usual size, some slivers and long ones
    shape.length = size == 0 ? g.Length(1.0f, 60.0f) : size == 1 ? g.Length(900.0f, 1500.0f) : g.Length(120.0f, 900.0f);
    shape.heightLeft = size == 0 ? g.Length(1.0f, 60.0f) : g.Length(40.0f, 500.0f);
    shape.facing = g.Length(6.0f, 14.0f);
    if (g.Chance(0.2))
        shape.rise = g.Length(-0.4f * shape.heightLeft, 0.4f * shape.heightLeft);
    const bool corner = g.Chance(0.25);
    SetUpPanel(m, shape);
    m.Damm = m.DammEck = m.InsulationThicknessLeft = m.InsulationThicknessRight = g.Length(6.0f, 22.0f);
    m.Vovb = m.Vuvb = m.Vors;
    // A band at the sleeves, now and then as thick as facing and insulation or thicker.
    if (g.Chance(0.2)) {
        m.Vuvb = g.Length(m.Vors, m.Vors + m.Damm + 10.0f);
        m.Vuvo = g.Length(5.0f, 40.0f);
    }
    for (float& z : m.DornZ)
        z = m.Vors / 2.0f;
    m.BerArt = corner || g.Chance(0.85) ? 1 : 0;
    text << "L " << shape.length << " H " << shape.heightLeft << " rise " << shape.rise << " Vors " << m.Vors
         << " Damm " << m.Damm << " band " << m.Vuvb << "x" << m.Vuvo << " BerArt " << m.BerArt;

    const int vx = g.Pick(0, 9);
    m.VXPresentLi = vx == 9 ? 0 : 1;
    m.VXPresentRe = vx == 8 ? 0 : 1;
    const float along = std::max(shape.length, 2.0f);
    const float up = std::max(shape.heightLeft, 2.0f);
    // Distances from each end: mostly within the panel's half, now and then anywhere.
    const float reach = g.Chance(0.9) ? 0.55f * along : along;
    const float rise = g.Chance(0.9) ? 0.55f * up : up;
    m.VXLiX = g.Length(0.0f, reach);
    m.VXReX = g.Chance(0.05) ? along - m.VXLiX : g.Length(0.0f, reach);
    m.HulsUnLiX = g.Length(0.0f, reach);
    m.HulsUnReX = g.Length(0.0f, reach);
    m.HulsObLiX = g.Length(0.0f, reach);
    m.HulsObReX = g.Length(0.0f, reach);
    m.HulsObLiY = g.Length(0.0f, rise);
    m.HulsObReY = g.Length(0.0f, rise);
    for (int p = 1; p <= 2; ++p) {
        m.VerAnkTypUn[p] = g.Pick(1, 3);
        m.VerAnkTypOb[p] = g.Pick(1, 2);
        m.VerAnkBereichUn[p] = g.Pick(0, m.VerAnkTypUn[p] == 2 ? 2 : 3);
        m.VerAnkBereichOb[p] = g.Pick(0, 3);
    }
    m.HulsUnLiY = m.VerAnkTypUn[1] == 1 ? g.Length(0.0f, rise) : 0.0f;
    m.HulsUnReY = m.VerAnkTypUn[2] == 1 ? g.Length(0.0f, rise) : 0.0f;
    text << " | VX " << int(m.VXPresentLi) << int(m.VXPresentRe) << " at " << m.VXLiX << "/" << m.VXReX
         << " un " << m.HulsUnLiX << "," << m.HulsUnLiY << "/" << m.HulsUnReX << "," << m.HulsUnReY << " ob "
         << m.HulsObLiX << "," << m.HulsObLiY << "/" << m.HulsObReX << "," << m.HulsObReY << " types "
         << m.VerAnkTypUn[1] << m.VerAnkTypUn[2] << m.VerAnkTypOb[1] << m.VerAnkTypOb[2];

    if (corner) {
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = g.Pick(0, 1);
        m.VXPresentLi = m.VXPresentRe = 1;
        m.EckAbst = g.Length(1.0f, along);
        // Half of them keep the start layout where it stands on its legs: the near VX anchor (85)
        // inside the return leg's facing layer, the far fixings (65 from the far end) beyond the
        // corner fixings; the check of the placed geometry refuses most of the others.
        const float low = std::max(m.Damm + 10.0f, 85.0f + m.Vors + 1.0f);
        const float high = std::min(m.Lges - m.Damm - 10.0f, m.Lges - 65.0f - (m.Vors + m.DammEck + 10.0f) - 1.0f);
        if (g.Chance(0.5) && low <= high) {
            m.EckAbst = std::clamp(m.EckAbst, low, high);
            m.VXLiX = m.VXReX = 85.0f;
            m.HulsUnLiX = m.HulsUnReX = m.HulsObLiX = m.HulsObReX = 65.0f;
        }
        m.HulsMiUY = g.Length(5.0f, 40.0f);
        m.HulsMiOY = g.Length(5.0f, 40.0f);
        m.EckBoltUnX = g.Length(0.0f, 50.0f);
        m.EckBoltObX = g.Length(0.0f, 50.0f);
        m.VerAnkTypUn[0] = g.Pick(1, 3);
        m.VerAnkTypOb[0] = g.Pick(1, 2);
        text << " | corner " << (m.CornerPlateLeft == 1 ? "left" : "right") << " EckAbst " << m.EckAbst;
    }

    m.WindCB = 1;
    const float pressure = g.Length(0.0f, 2.0f);
    const float suction = -g.Length(0.0f, 2.5f);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Winddruck")] = FormatFixed(pressure, 5, 2);
    forms.texts[FakeFormAccess::Key("Form02_Anker", "E_Windsog")] = FormatFixed(suction, 5, 2);
    m.GebHo = 10.0f;
    text << " | wind " << pressure << "/" << suction;

    // Points anywhere, a few off the panel.
    auto x = [&] { return g.Length(-20.0f, along + 20.0f); };
    auto y = [&] { return g.Length(-20.0f, std::max(shape.heightLeft, 2.0f) + 20.0f); };
    m.PinLoadCount = g.Pick(0, 2);
    for (int r = 1; r <= m.PinLoadCount; ++r) {
        m.PinLoad[1][r] = x();
        m.PinLoad[2][r] = y();
        for (int c = 3; c <= 5; ++c)
            m.PinLoad[c][r] = g.Length(-3.0f, 3.0f);
        text << " | pin " << m.PinLoad[1][r] << "," << m.PinLoad[2][r];
    }
    m.AddLoadHorCount = g.Pick(0, 3);
    for (int r = 1; r <= m.AddLoadHorCount; ++r) {
        m.AddLoadHor[1][r] = x();
        m.AddLoadHor[2][r] = y();
        m.AddLoadHor[3][r] = g.Length(-5.0f, 5.0f);
        // Rows of one table with their own factors, now and then one of 0: a load that counts in
        // the characteristic twin only.
        m.AddLoadHor[4][r] = std::array{1.5f, 1.35f, 1.0f, 0.0f}[std::size_t(g.Pick(0, 3))];
        text << " | hor " << m.AddLoadHor[1][r] << "," << m.AddLoadHor[2][r];
    }
    m.AddLoadVertCount = g.Pick(0, 3);
    for (int r = 1; r <= m.AddLoadVertCount; ++r) {
        m.AddLoadVert[1][r] = x();
        m.AddLoadVert[2][r] = g.Length(0.0f, m.Vors + m.Damm);
        m.AddLoadVert[3][r] = g.Length(-5.0f, 20.0f);
        m.AddLoadVert[4][r] = std::array{1.5f, 1.35f, 1.0f, 1.1f}[std::size_t(g.Pick(0, 3))];
        text << " | vert " << m.AddLoadVert[1][r] << "," << m.AddLoadVert[2][r];
    }
    if (corner)
        RecalculateCornerElement(m);
    else
        RecalculateElement(m);
    return text.str();
}

double RestraintSum(const DesignModel& m, int action)
{
    return double(m.AnchorDesignForce[action][0][1]) + m.AnchorDesignForce[action][0][2] + m.AnchorDesignForce[action][1][1]
           + m.AnchorDesignForce[action][1][2];
}

void ExpectBalanced(const char* what, double actual, double expected)
{
    EXPECT_NEAR(actual, expected, 1e-3 * std::fabs(expected) + 5e-3) << what;
}

bool Acts(const DesignModel& m, PointLoadTable table, int r, bool plate)
{
    return LoadRowOnPanel(m, table, r) && !(plate && table != PointLoadTable::VerticalLoads && m.FELoadRowOffPlate[int(table)][r] != 0);
}

// What a calculated position must hold, worked out from the inputs.
void ExpectCarriesItsLoads(const DesignModel& m)
{
    const bool left = m.VXPresentLi == 1;
    const bool right = m.VXPresentRe == 1;
    if (left || right) {
        const double weight = double(m.GammaG) * (m.CornerPlateOn == 1 ? m.CornerElementWeight : m.PanelWeight);
        // No anchor pulls: an anchor under the centre of gravity carries the whole weight and its
        // partner nothing, a share the report prints as 0,00.
        const double gamma = double(m.GammaG);
        if (left) {
            EXPECT_GT(m.VXForceVertLi / gamma, -0.005) << "left dead-load share";
        }
        if (right) {
            EXPECT_GT(m.VXForceVertRe / gamma, -0.005) << "right dead-load share";
        }
        ExpectBalanced("dead-load shares", (left ? double(m.VXForceVertLi) : 0.0) + (right ? double(m.VXForceVertRe) : 0.0),
                       weight);
    }
    if (m.CornerPlateOn == 1)
        return;
    const bool plate = m.FESolved == 1;
    const double area = plate ? double(m.ElementArea) : double(m.PartArea[0]) / 10000.0;
    double pins[3] = {};
    for (int r = 1; r <= m.PinLoadCount; ++r)
        if (Acts(m, PointLoadTable::PinLoads, r, plate))
            for (int c = 0; c < 3; ++c)
                pins[c] += m.PinLoad[3 + c][r];
    double horizontal = 0.0;
    double horizontalChar = 0.0;
    for (int r = 1; r <= m.AddLoadHorCount; ++r)
        if (Acts(m, PointLoadTable::HorizontalLoads, r, plate)) {
            horizontal += double(m.AddLoadHor[3][r]) * m.AddLoadHor[4][r];
            horizontalChar += m.AddLoadHor[3][r];
        }
    double vertical = 0.0;
    double verticalChar = 0.0;
    for (int r = 1; r <= m.AddLoadVertCount; ++r) {
        const double row = (left ? double(m.VXAddForceHorRowLi[r]) : 0.0) + (right ? double(m.VXAddForceHorRowRe[r]) : 0.0);
        vertical += row;
        verticalChar += row / m.AddLoadVert[4][r];
    }
    const double vxDead = (left ? double(m.VXForceHorLi) : 0.0) + (right ? double(m.VXForceHorRe) : 0.0);
    ExpectBalanced("wind suction", RestraintSum(m, kWindSuction), double(m.GammaQ) * m.Wsd * area + pins[2]);
    ExpectBalanced("wind pressure", RestraintSum(m, kWindPressure), double(m.GammaQ) * m.Wdd * area + pins[1]);
    ExpectBalanced("dead load", RestraintSum(m, kDeadLoad), vxDead + pins[0]);
    ExpectBalanced("horizontal additional loads", RestraintSum(m, kHorAddDesign), horizontal);
    ExpectBalanced("vertical additional loads", RestraintSum(m, kVertAddDesign), vertical);
    ExpectBalanced("horizontal additional loads, characteristic", RestraintSum(m, kHorAddChar), horizontalChar);
    ExpectBalanced("vertical additional loads, characteristic", RestraintSum(m, kVertAddChar), verticalChar);
}

class LoadBalance : public WholeCalculationTest
{
protected:
    LoadBalance() : WholeCalculationTest("rdtq-load-balance") {}
};

TEST_F(LoadBalance, GeneratedPanelsAreRefusedWithALineOrCalculatedInBalance)
{
    const unsigned kFirstSeed = FirstSeed(72000);
    constexpr unsigned kCases = 2000;
    int calculated = 0;
    int plate = 0;
    int corner = 0;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        auto m = std::make_unique<DesignModel>();
        const std::string inputs = GeneratePanel(seed, *m, forms);
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + inputs);
        m->Prj_Pfad = folder;
        forms.messages.clear();
        RunCalculation(*m);
        if (m->CalculationDone != 1) {
            if (std::getenv("RDTQ_GENERATED_PANELS_REASONS"))
                for (const std::string& line : forms.messages)
                    std::cout << "refused " << seed << ": " << line << "\n";
            EXPECT_FALSE(forms.messages.empty()) << "refused without a line";
            continue;
        }
        ++calculated;
        plate += m->FESolved == 1 ? 1 : 0;
        corner += m->CornerPlateOn == 1 ? 1 : 0;
        ExpectCarriesItsLoads(*m);
        EXPECT_TRUE(UnbalancedResults(*m).empty());
        if (HasFailure())
            return;
    }
    // The generator reaches every system.
    EXPECT_GT(calculated, int(kCases) / 3);
    EXPECT_GT(plate, 20);
    EXPECT_GT(corner, 20);
}

bool HasLineWith(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The element sizes of the last plate-model mesh, built again from the calculated panel: the width,
// height and thickness of each element in element order.
std::vector<FeElementRecord> MeshElements(DesignModel& m)
{
    BuildFeMesh(m);
    std::vector<FeElementRecord> elements(m.FEElements.begin() + 1, m.FEElements.end());
    return elements;
}

std::string KeyText(const FeElementRecord& e)
{
    return FormatFixed(e.Width, 15, 2) + "+" + FormatFixed(e.Height, 15, 2) + "+" + FormatFixed(e.Thickness, 15, 3);
}

// A round recess beside a rectangular one on a long, low panel: the mesh lines through the
// circle's vertices leave slivers whose widths differ from their neighbours' in the third decimal.
// Each element is stiff as its own size, so the fixings carry the wind's moment as the load puts
// it, where a neighbour's matrix missed it by 3 %; the results file still lists one matrix and one
// vector per size as it reads with two decimals.
TEST_F(LoadBalance, SliversBesideARoundOpeningCarryTheirLoadsMoments)
{
    auto model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
    PanelShape shape;
    shape.length = 715.5f;
    shape.heightLeft = 164.5f;
    shape.facing = 8.5f;
    SetUpPanel(m, shape);
    m.Damm = m.DammEck = m.InsulationThicknessLeft = m.InsulationThicknessRight = 12.5f;
    m.Vovb = m.Vuvb = m.Vors;
    for (float& z : m.DornZ)
        z = m.Vors / 2.0f;
    m.Prj_Pfad = folder;
    m.BerArt = 0;
    m.VXTypLi = m.VXTypRe = 0;
    m.VXLiX = 42.5f;
    m.VXReX = 131.5f;
    // Lower left on a rail, lower right on pins, both upper ones on supports.
    m.VerAnkTypUn[1] = 3;
    m.VerAnkTypUn[2] = 2;
    m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
    m.HulsUnLiX = 76.5f;
    m.HulsUnReX = 61.5f;
    m.HulsUnLiY = m.HulsUnReY = 0.0f;
    m.HulsObLiX = 55.0f;
    m.HulsObLiY = 19.5f;
    m.HulsObReX = 24.0f;
    m.HulsObReY = 20.5f;
    AddRectOpening(m, 502.5f, 81.0f, 46.5f, 64.5f, 0.0f, 1.5f);
    AddRoundOpening(m, 307.25f, 130.25f, 40.5f, 0.0f, 360.0f, 0.0f, 1.5f);
    PolygonizeRoundOpenings(m);
    const float vertical[2][3] = {{151.0f, 11.0f, 0.5f}, {377.0f, 5.0f, 19.0f}};
    m.AddLoadVertCount = 2;
    for (int r = 1; r <= 2; ++r) {
        m.AddLoadVert[1][r] = vertical[r - 1][0];
        m.AddLoadVert[2][r] = vertical[r - 1][1];
        m.AddLoadVert[3][r] = vertical[r - 1][2];
        m.AddLoadVert[4][r] = 1.5f;
    }
    m.WindCB = 1;
    SetTypedWind("1,00", "-1,50");
    RecalculateElement(m);
    forms.messages.clear();
    RunCalculation(m);
    ASSERT_EQ(m.FESolved, 1) << ::testing::PrintToString(forms.messages);
    EXPECT_EQ(m.CalculationDone, 1) << ::testing::PrintToString(forms.messages);
    EXPECT_FALSE(HasLineWith(forms.messages, "Lastfall")) << ::testing::PrintToString(forms.messages);
    EXPECT_EQ(UnbalancedResults(m), std::vector<std::string>{});
    ExpectCarriesItsLoads(m);
    // The wind acts at the centroid of the loaded elements: about the horizontal axis through it
    // the fixings' forces, at their nodes, add up to no moment.
    const int places[5][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {1, 2}};  // fixing point -> level, position
    for (int action : {kWindSuction, kWindPressure}) {
        double moment = 0.0;
        double scale = 0.0;
        for (int k = 1; k <= 4; ++k) {
            const double arm = double(m.FEMeshLineY[std::size_t(m.FEAnchorNodeRow[k])]) - m.FEPlateCentroidY;
            const double force = m.AnchorDesignForce[action][places[k][0]][places[k][1]];
            moment += force * arm;
            scale += std::fabs(force * arm);
        }
        EXPECT_LE(std::fabs(moment), 1e-4 * scale) << "wind case " << action;
    }

    // The results file: one matrix and one vector per key text, in the order the elements first
    // give it, although some elements of one text differ in size.
    std::ifstream file(folder + "Ber-Ergebnisse.txt", std::ios::binary);
    std::vector<std::string> listed;
    int matrices = 0;
    for (std::string line; std::getline(file, line);) {
        const std::string prefix = "einzelne Elemente Vektor rechtes Teil / D1 a+b= ";
        if (line.rfind(prefix, 0) == 0)
            listed.push_back(line.substr(prefix.size(), line.size() - prefix.size() - 1));
        matrices += line.rfind("Matrix chostkosti einzelne Elemente", 0) == 0 ? 1 : 0;
    }
    std::vector<std::string> keys;
    std::map<std::string, FeElementRecord> firstOfKey;
    int differing = 0;
    for (const FeElementRecord& e : MeshElements(m)) {
        if (e.Thickness == 0.0)
            continue;
        const std::string key = KeyText(e);
        const auto [first, added] = firstOfKey.emplace(key, e);
        if (added)
            keys.push_back(key);
        else if (first->second.Width != e.Width || first->second.Height != e.Height)
            ++differing;
    }
    ASSERT_GT(differing, 0) << "the mesh has no sizes that differ below the key's decimals";
    EXPECT_EQ(listed, keys);
    EXPECT_EQ(matrices, int(keys.size()));
}

// Loads where the plate model's mesh meets an opening or a sloped edge. A point on an opening's
// edge counts as in the opening by its node's place, yet the plate beside it holds the node: the
// VX anchor's load point on a window's corner, or a horizontal load on its sill, lost its load in
// the plate model while the balance counted it, and the position was refused (the fixings took
// half the dead load). Under a gable the elements the sloped edge cuts are left out of the model:
// a pin load on a window's head there stood on a node that no element holds and went nowhere.
// The plate model now carries every load a plate element holds, and gives way to the single-span
// system with a line naming the load it cannot hold.
TEST_F(LoadBalance, LoadsOnAnOpeningsEdgeOrUnderASlopedEdgeAreCarried)
{
    struct Case
    {
        const char* name;
        bool gable;
        bool pinOnTheHead;          // a pin load on the window's head, else VX and horizontal loads at its top
        int plateModel;             // whether the plate model stands
        const char* line;           // a part of the line that says why it does not, else ""
    };
    const Case cases[] = {
        {"VX load point just above a window and a horizontal load on its corner", false, false, 1, ""},
        {"pin load on a window's head under a gable", true, true, 0, "Stiftlasten\" (X 110, Y 85) liegt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_unique<DesignModel>();
        DesignModel& m = *model;
        PanelShape shape;
        shape.length = 810.0f;
        shape.heightLeft = 95.0f;
        shape.gable = c.gable;
        shape.gableX = 207.5f;
        shape.gableHeight = c.gable ? 10.0f : 0.0f;
        // Without the gable the top rises a little: the right VX anchor's load point stands 0,4 cm
        // above the left one's, and the mesh takes one line for both, the left one's.
        shape.rise = c.gable ? 0.0f : 0.5f;
        shape.facing = 8.0f;
        SetUpPanel(m, shape);
        m.Damm = m.DammEck = m.InsulationThicknessLeft = m.InsulationThicknessRight = 12.0f;
        m.Vovb = m.Vuvb = m.Vors;
        for (float& z : m.DornZ)
            z = m.Vors / 2.0f;
        m.Prj_Pfad = folder;
        m.BerArt = 0;
        m.VXLiX = 85.0f;
        m.VXReX = 85.0f;
        m.WindCB = 1;
        SetTypedWind("1,00", "-1,50");
        RecalculateElement(m);
        // The VX anchors' load points stand where the calculation puts them.
        RunCalculation(m);
        if (c.pinOnTheHead) {
            AddRectOpening(m, 91.0f, 55.0f, 130.0f, 30.0f, 0.0f, m.Vors);
            m.PinLoadCount = 1;
            const float pin[5] = {110.0f, 85.0f, 1.2f, 0.8f, -0.6f};
            for (int k = 0; k < 5; ++k)
                m.PinLoad[k + 1][1] = pin[k];
        } else {
            // A window's head between the two load points, under the right one: that anchor's
            // node lies in the window by 0,2 cm, the plate above it holds it. A load on the head's
            // left corner.
            const float x = m.VXAbsXRe;
            const float y = m.VXAbsYRe - m.VXLoadPointOffsetRe;
            ASSERT_NEAR(y - (m.VXAbsYLi - m.VXLoadPointOffsetLi), 0.4f, 0.05f);
            AddRectOpening(m, x - 40.0f, y - 30.2f, 50.0f, 30.0f, 0.0f, m.Vors);
            m.AddLoadHorCount = 1;
            const float load[4] = {x - 40.0f, y - 0.2f, 2.0f, 1.5f};
            for (int k = 0; k < 4; ++k)
                m.AddLoadHor[k + 1][1] = load[k];
        }
        RecalculateElement(m);
        forms.messages.clear();
        RunCalculation(m);
        EXPECT_EQ(m.CalculationDone, 1) << ::testing::PrintToString(forms.messages);
        EXPECT_EQ(m.FESolved, c.plateModel) << ::testing::PrintToString(forms.messages);
        EXPECT_EQ(UnbalancedResults(m), std::vector<std::string>{});
        ExpectCarriesItsLoads(m);
        // No row is left out: each acts in the system whose forces stand.
        for (const PointLoadTable table : {PointLoadTable::PinLoads, PointLoadTable::HorizontalLoads})
            for (int r = 1; r <= LoadRowCount(m, table); ++r)
                EXPECT_TRUE(LoadRowApplied(m, table, r)) << "row " << r;
        if (*c.line) {
            ASSERT_FALSE(m.FESkipReasons.empty());
            EXPECT_NE(m.FESkipReasons[0].german.find(c.line), std::string::npos) << m.FESkipReasons[0].german;
        }
    }
}

// A calculated result of each system, changed as a fault in the distribution or the solve would
// change it: the check names each change.
TEST_F(LoadBalance, NamesAForceMovedOrLeftOutInEachSystem)
{
    enum class System
    {
        SingleSpan,
        Plate,
        CornerPlate
    };
    struct Case
    {
        const char* name;
        System system;
        void (*change)(DesignModel&);
        const char* line;  // a part of the line that names it
        bool (*fits)(const DesignModel&) = nullptr;  // what the panel must have for the change
    };
    // A part of the wind pressure moved from the lower left fixing to the one above it: the sum holds.
    auto shiftWind = +[](DesignModel& m) {
        const float moved = 0.2f * (std::fabs(m.AnchorDesignForce[kWindPressure][0][1]) + 1.0f);
        m.AnchorDesignForce[kWindPressure][0][1] -= moved;
        m.AnchorDesignForce[kWindPressure][1][1] += moved;
    };
    // The characteristic twins: moved between fixings, or left as the design forces.
    auto shiftHorizontalTwin = +[](DesignModel& m) {
        const float moved = 0.2f * (std::fabs(m.AnchorDesignForce[kHorAddChar][0][1]) + 1.0f);
        m.AnchorDesignForce[kHorAddChar][0][1] -= moved;
        m.AnchorDesignForce[kHorAddChar][1][1] += moved;
    };
    auto verticalTwinAsDesign = +[](DesignModel& m) {
        for (int l = 0; l < 2; ++l)
            for (int p = 0; p < 3; ++p)
                m.AnchorDesignForce[kVertAddChar][l][p] = m.AnchorDesignForce[kVertAddDesign][l][p];
    };
    auto changeCornerTwins = +[](DesignModel& m) {
        m.AnchorDesignForce[kHorAddChar][1][0] += 0.1f * (std::fabs(m.AnchorDesignForce[kHorAddChar][1][0]) + 1.0f);
    };
    // Rows of one table that act with different factors, so that no twin is a design force divided
    // by one factor: only its balance tells a fault.
    auto mixedHorizontal = +[](const DesignModel& m) {
        int rows = 0;
        for (int r = 1; r <= m.AddLoadHorCount; ++r)
            rows += Acts(m, PointLoadTable::HorizontalLoads, r, m.FESolved == 1) && m.AddLoadHor[3][r] != 0.0f ? 1 : 0;
        return rows >= 2 && m.AddLoadHor[4][1] != m.AddLoadHor[4][2];
    };
    auto mixedVertical = +[](const DesignModel& m) {
        int rows = 0;
        for (int r = 1; r <= m.AddLoadVertCount; ++r)
            rows += LoadRowOnPanel(m, PointLoadTable::VerticalLoads, r) && m.AddLoadVert[3][r] != 0.0f ? 1 : 0;
        return rows >= 2 && m.AddLoadVert[4][1] != m.AddLoadVert[4][2];
    };
    const Case cases[] = {
        {"single span: wind pressure moved from a lower to an upper fixing", System::SingleSpan, shiftWind,
         "Lastfall Winddruck: um die waagerechte Achse"},
        {"plate: wind pressure moved from a lower to an upper fixing", System::Plate, shiftWind,
         "Lastfall Winddruck: um die waagerechte Achse"},
        {"plate: a restraint force from the temperature changed", System::Plate,
         +[](DesignModel& m) { m.AnchorDesignForce[kTemperature][1][2] += 1.0f; }, "Lastfall Temperatur"},
        {"plate: two fixings on one support", System::Plate, +[](DesignModel& m) { m.FEAnchorSlot[2] = 1; },
         "Plattenmodell: die Befestigung unten rechts"},
        {"plate: a fixing on a node away from it", System::Plate,
         +[](DesignModel& m) { m.FEAnchorNodeCol[3] = m.FEAnchorNodeCol[3] > 1 ? 1 : 2; },
         "Plattenmodell: die Befestigung oben links"},
        {"corner plate: a dead-load force changed", System::CornerPlate,
         +[](DesignModel& m) { m.AnchorDesignForce[kDeadLoad][1][0] += 0.1f * (std::fabs(m.AnchorDesignForce[kDeadLoad][1][0]) + 1.0f); },
         "Eckplatte, Lastfall Eigengewicht"},
        {"corner plate: a wind force moved between the legs", System::CornerPlate,
         +[](DesignModel& m) {
             const float moved = 0.2f * (std::fabs(m.AnchorDesignForce[kWindSuction][0][1]) + 1.0f);
             m.AnchorDesignForce[kWindSuction][0][1] -= moved;
             m.AnchorDesignForce[kWindSuction][0][2] += moved;
         },
         "Eckplatte, Lastfall Windsog"},
        {"corner plate: a VX anchor's lateral force left out", System::CornerPlate,
         +[](DesignModel& m) { m.VXLateralForceVertLi = m.VXLateralForceVertRe = 0.5f; }, "Eckplatte: der VX-Anker"},
        {"single span: a horizontal twin moved from a lower to an upper fixing", System::SingleSpan, shiftHorizontalTwin,
         "Lastfall Zusatzlasten horizontal, charakteristisch: um die waagerechte Achse", mixedHorizontal},
        {"single span: the vertical twin left as the design forces", System::SingleSpan, verticalTwinAsDesign,
         "Lastfall Zusatzlasten vertikal, charakteristisch", mixedVertical},
        {"plate: a horizontal twin moved from a lower to an upper fixing", System::Plate, shiftHorizontalTwin,
         "Lastfall Zusatzlasten horizontal, charakteristisch: um die waagerechte Achse", mixedHorizontal},
        {"plate: the vertical twin left as the design forces", System::Plate, verticalTwinAsDesign,
         "Lastfall Zusatzlasten vertikal, charakteristisch", mixedVertical},
        {"corner plate: a horizontal twin changed", System::CornerPlate, changeCornerTwins,
         "Eckplatte, Lastfall Zusatzlasten horizontal, charakteristisch", mixedHorizontal},
        {"corner plate: the vertical twin left as the design forces", System::CornerPlate, verticalTwinAsDesign,
         "Eckplatte, Lastfall Zusatzlasten vertikal, charakteristisch", mixedVertical},
        {"corner plate: a VX anchor's characteristic lateral force left out", System::CornerPlate,
         +[](DesignModel& m) { m.VXLateralForceVertCharLi = m.VXLateralForceVertCharRe = 0.5f; },
         "Eckplatte: der VX-Anker links erhält charakteristisch", mixedHorizontal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first generated panel of the system that is calculated.
        std::unique_ptr<DesignModel> m;
        for (unsigned seed = 72000; seed < 74000 && !m; ++seed) {
            auto candidate = std::make_unique<DesignModel>();
            GeneratePanel(seed, *candidate, forms);
            candidate->Prj_Pfad = folder;
            const System system = candidate->CornerPlateOn == 1 ? System::CornerPlate
                                  : candidate->BerArt == 0      ? System::Plate
                                                                : System::SingleSpan;
            if (system != c.system || candidate->PinLoadCount + candidate->AddLoadHorCount + candidate->AddLoadVertCount == 0)
                continue;
            RunCalculation(*candidate);
            if (candidate->CalculationDone == 1 && (c.system != System::Plate || candidate->FESolved == 1)
                && (!c.fits || c.fits(*candidate)))
                m = std::move(candidate);
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{});
        c.change(*m);
        const std::vector<std::string> lines = UnbalancedResults(*m);
        EXPECT_TRUE(HasLineWith(lines, c.line)) << ::testing::PrintToString(lines);
    }
}

// The balance the calculation checks, on results set by hand.
class UnbalancedResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDecimalSeparator(',');
        m = std::make_unique<DesignModel>();
        m->GammaG = 1.35f;
        m->GammaQ = 1.5f;
        m->NumberPrecision = 5;
        m->NumberDigits = 2;
        m->PanelWeightDesign = 1.35f * 18.0f;
        m->VXPresentLi = m->VXPresentRe = 1;
        m->VXAbsXLi = 30.0f;
        m->VXAbsXRe = 90.0f;
        m->CentroidX = 60.0f;
        m->VXForceVertLi = m->VXForceVertRe = 1.35f * 9.0f;
        m->PartArea[0] = 120.0f * 100.0f;
        // Four restraints of one length at the corners of a 60 x 260 rectangle around the part's
        // centroid.
        const float x[5] = {0, 30, 90, 30, 90};
        const float y[5] = {0, 20, 20, 280, 280};
        for (int k = 1; k <= 4; ++k) {
            m->SleeveAbsX[k] = x[k];
            m->SleeveAbsY[k] = y[k];
        }
        for (auto& level : m->RestraintLength)
            for (float& length : level)
                length = 20.0f;
        m->PartCentroidX[0] = 60.0f;
        m->PartCentroidY[0] = 150.0f;
        m->Lges = 120.0f;
        const float leastEdgeDistance[6] = {0.0f, 11.0f, 12.0f, 16.0f, 19.0f, 19.0f};
        std::copy(std::begin(leastEdgeDistance), std::end(leastEdgeDistance), std::begin(m->VXMinEdgeDistance));
        m->VXTypeUsed = 4;
    }
    void SetWindPressureForces(float lowerLeft, float lowerRight, float upperLeft, float upperRight)
    {
        m->AnchorDesignForce[kWindPressure][0][1] = lowerLeft;
        m->AnchorDesignForce[kWindPressure][0][2] = lowerRight;
        m->AnchorDesignForce[kWindPressure][1][1] = upperLeft;
        m->AnchorDesignForce[kWindPressure][1][2] = upperRight;
    }
    void TearDown() override { SetDecimalSeparator('.'); }
    std::unique_ptr<DesignModel> m;
};

TEST_F(UnbalancedResultsTest, NamesEachBreachOfTheBalance)
{
    EXPECT_TRUE(UnbalancedResults(*m).empty());

    // Two anchors on one point, each taking the whole weight.
    m->VXForceVertLi = m->VXForceVertRe = 1.35f * 18.0f;
    EXPECT_EQ(UnbalancedResults(*m),
              std::vector<std::string>{"Eigengewicht: die VX-Anker tragen F_v,g,k = 36,00 kN, das Element wiegt G_k = 18,00 kN."});

    // A centre of gravity beyond the right anchor.
    m->VXForceVertLi = -1.35f * 3.0f;
    m->VXForceVertRe = 1.35f * 21.0f;
    m->CentroidX = 100.0f;
    EXPECT_EQ(UnbalancedResults(*m),
              std::vector<std::string>{"Eigengewicht: der VX-Anker links erhielte F_v,g,k = -3,00 kN; ein VX-Anker trägt nur "
                                       "eine Last nach unten. Der Schwerpunkt (x = 100,00 cm) muss zwischen den VX-Ankern "
                                       "(x = 30,00 und 90,00 cm) liegen. Dafür muss l1 rechts kleiner sein als 20,00 cm."});

    // A restraint left out of the wind's share.
    m->VXForceVertLi = m->VXForceVertRe = 1.35f * 9.0f;
    m->CentroidX = 60.0f;
    m->Wdd = 1.0f;
    for (int level = 0; level < 2; ++level)
        for (int p = 1; p <= 2; ++p)
            m->AnchorDesignForce[kWindPressure][level][p] = 0.45f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{});
    m->AnchorDesignForce[kWindPressure][0][2] = 0.0f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{
                                         "Lastfall Winddruck: die Befestigungen nehmen 1,35 kN auf, die Last beträgt 1,80 kN."});
}

// A centre of gravity beside both VX anchors of a narrow or an L-shaped panel: the line names the
// l1 that brings it between them, and where the VX type in use keeps too great an edge distance for
// that l1, a type that can stand there, or that none can.
TEST_F(UnbalancedResultsTest, NamesTheDistanceThatBringsTheCentreOfGravityBetweenTheVXAnchors)
{
    struct Case
    {
        float centroid;  // cm; anchors at 30 and 90 on a 120 cm panel
        int typeInUse;
        const char* named;
    };
    const Case cases[] = {
        {20.0f, 4, "der VX-Anker rechts erhielte F_v,g,k = -3,00 kN; ein VX-Anker trägt nur eine Last nach unten. "
                   "Der Schwerpunkt (x = 20,00 cm) muss zwischen den VX-Ankern (x = 30,00 und 90,00 cm) liegen. "
                   "Dafür muss l1 links kleiner sein als 20,00 cm."},
        {100.0f, 4, "der VX-Anker links erhielte F_v,g,k = -3,00 kN; ein VX-Anker trägt nur eine Last nach unten. "
                    "Der Schwerpunkt (x = 100,00 cm) muss zwischen den VX-Ankern (x = 30,00 und 90,00 cm) liegen. "
                    "Dafür muss l1 rechts kleiner sein als 20,00 cm."},
        {18.5f, 4, "Der Schwerpunkt (x = 18,50 cm) muss zwischen den VX-Ankern (x = 30,00 und 90,00 cm) liegen. Kein "
                   "l1 links ab 19,00 cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin: VX-Typ VX2-C (ab "
                   "16,00 cm) wählen und l1 links kleiner als 18,50 cm."},
        {105.0f, 5, "Kein l1 rechts ab 19,00 cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin: VX-Typ VX2-B "
                    "(ab 12,00 cm) wählen und l1 rechts kleiner als 15,00 cm."},
        {12.0f, 1, "Der Schwerpunkt (x = 12,00 cm) muss zwischen den VX-Ankern (x = 30,00 und 90,00 cm) liegen. "
                   "Dafür muss l1 links kleiner sein als 12,00 cm."},
        {12.0f, 3, "Kein l1 links ab 16,00 cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin: VX-Typ VX2-A "
                   "(ab 11,00 cm) wählen und l1 links kleiner als 12,00 cm."},
        {110.0f, 2, "Kein l1 rechts ab 12,00 cm (kleinster Randabstand des VX-Typs) bringt ihn dorthin, und kein "
                    "VX-Typ hält weniger als 10,00 cm Randabstand."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centroid);
        SCOPED_TRACE(c.typeInUse);
        m->CentroidX = c.centroid;
        m->VXTypeUsed = c.typeInUse;
        const bool leftPulled = c.centroid > m->VXAbsXRe;
        (leftPulled ? m->VXForceVertLi : m->VXForceVertRe) = -1.35f * 3.0f;
        (leftPulled ? m->VXForceVertRe : m->VXForceVertLi) = 1.35f * 21.0f;
        const std::vector<std::string> lines = UnbalancedResults(*m);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
        EXPECT_TRUE(lines[0].ends_with(".")) << lines[0];
    }
    // The same in English, for the right anchor's l1.
    m->Language = 1;
    m->CentroidX = 105.0f;
    m->VXTypeUsed = 4;
    m->VXForceVertLi = -1.35f * 3.0f;
    m->VXForceVertRe = 1.35f * 21.0f;
    const std::vector<std::string> lines = UnbalancedResults(*m);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("No l1 right from 19,00 cm (least edge distance of the VX type) brings it there: choose "
                            "the VX type VX2-B (from 12,00 cm) and l1 right less than 15,00 cm."),
              std::string::npos)
        << lines[0];
}

TEST_F(UnbalancedResultsTest, NamesAMomentTheFixingsDoNotCarry)
{
    m->Wdd = 1.0f;  // 1,80 kN at (60, 150)
    struct Case
    {
        const char* name;
        float forces[4];  // lower-left, lower-right, upper-left, upper-right
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a quarter each", {0.45f, 0.45f, 0.45f, 0.45f}, {}},
        {"all on the lower fixings",
         {0.9f, 0.9f, 0.0f, 0.0f},
         {"Lastfall Winddruck: um die waagerechte Achse durch y = 150,00 cm nehmen die Befestigungen -2,34 kNm auf, "
          "die Last verlangt 0,00 kNm."}},
        {"all on the left fixings",
         {0.9f, 0.0f, 0.9f, 0.0f},
         {"Lastfall Winddruck: um die senkrechte Achse durch x = 60,00 cm nehmen die Befestigungen -0,54 kNm auf, "
          "die Last verlangt 0,00 kNm."}},
        {"off by a rounding", {0.452f, 0.448f, 0.449f, 0.451f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWindPressureForces(c.forces[0], c.forces[1], c.forces[2], c.forces[3]);
        EXPECT_EQ(UnbalancedResults(*m), c.lines);
    }
}

// In the single-span system each restraint takes a part of a moment in its own bending, beside
// its force at its lever arm: that of a fixing of 16 mm, next to nothing. The forces of fixings a
// few centimetres apart carry the moment, not a part of it.
TEST_F(UnbalancedResultsTest, FixingsCloseTogetherCarryTheMoment)
{
    // Restraints 20 cm apart about y = 150 and the wind at y = 200: the load's moment about the
    // group is 1,80 kN · 50 cm = 90 kNcm, of which the forces carry J / (J + 0,16 Σf) = 400 / 400,64.
    m->SleeveAbsY[1] = m->SleeveAbsY[2] = 140.0f;
    m->SleeveAbsY[3] = m->SleeveAbsY[4] = 160.0f;
    m->PartCentroidY[0] = 200.0f;
    m->Wdd = 1.0f;
    struct Case
    {
        const char* name;
        double carried;  // kNcm
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"the group's share", 90.0 * 400.0 / 400.64, {}},
        {"the whole moment", 90.0, {}},
        // A restraint as thick as 16 cm would take 14 % of the moment in its own bending.
        {"the share of a 16-cm restraint",
         90.0 * 400.0 / 464.0,
         {"Lastfall Winddruck: um die waagerechte Achse durch y = 150,00 cm nehmen die Befestigungen 0,78 kNm auf, "
          "die Last verlangt 0,90 kNm."}},
        {"the eccentricity left out: a quarter each",
         0.0,
         {"Lastfall Winddruck: um die waagerechte Achse durch y = 150,00 cm nehmen die Befestigungen 0,00 kNm auf, "
          "die Last verlangt 0,90 kNm."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float upper = float(0.45 + c.carried / 40.0);
        const float lower = float(0.45 - c.carried / 40.0);
        SetWindPressureForces(lower, lower, upper, upper);
        EXPECT_EQ(UnbalancedResults(*m), c.lines);
    }
}

// The characteristic twin of the horizontal additional loads carries the loads as typed, each row
// without its factor; where the rows share one factor, each fixing's twin is its design force
// divided by it.
TEST_F(UnbalancedResultsTest, NamesACharacteristicTwinThatDoesNotFollowItsLoads)
{
    // 2 kN with factor 1,5 and 4 kN with 1,35 at the centre of the four fixings: 8,4 kN design,
    // 6 kN characteristic, a quarter each.
    m->AddLoadHorCount = 2;
    for (int r = 1; r <= 2; ++r) {
        m->AddLoadHor[1][r] = 60.0f;
        m->AddLoadHor[2][r] = 150.0f;
    }
    m->AddLoadHor[3][1] = 2.0f;
    m->AddLoadHor[4][1] = 1.5f;
    m->AddLoadHor[3][2] = 4.0f;
    m->AddLoadHor[4][2] = 1.35f;
    struct Case
    {
        const char* name;
        float secondFactor;
        int language;
        float design[4];  // lower-left, lower-right, upper-left, upper-right
        float twin[4];
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a quarter each", 1.35f, 0, {2.1f, 2.1f, 2.1f, 2.1f}, {1.5f, 1.5f, 1.5f, 1.5f}, {}},
        {"the twin left as the design forces",
         1.35f,
         0,
         {2.1f, 2.1f, 2.1f, 2.1f},
         {2.1f, 2.1f, 2.1f, 2.1f},
         {"Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigungen nehmen 8,40 kN auf, die Last beträgt "
          "6,00 kN."}},
        // One factor for both rows: 9 kN design.
        {"one factor, a quarter each", 1.5f, 0, {2.25f, 2.25f, 2.25f, 2.25f}, {1.5f, 1.5f, 1.5f, 1.5f}, {}},
        {"one factor, a twin that balances but is not the design forces divided by it",
         1.5f,
         0,
         {2.25f, 2.25f, 2.25f, 2.25f},
         {1.8f, 1.2f, 1.2f, 1.8f},
         {"Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigung unten links nimmt 1,80 kN auf, "
          "D_u,zh,d = 2,25 kN durch γ = 1,50 ergibt 1,50 kN.",
          "Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigung unten rechts nimmt 1,20 kN auf, "
          "D_u,zh,d = 2,25 kN durch γ = 1,50 ergibt 1,50 kN.",
          "Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigung oben links nimmt 1,20 kN auf, "
          "D_o,zh,d = 2,25 kN durch γ = 1,50 ergibt 1,50 kN.",
          "Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigung oben rechts nimmt 1,80 kN auf, "
          "D_o,zh,d = 2,25 kN durch γ = 1,50 ergibt 1,50 kN."}},
        {"one factor, a twin short at one fixing, in English",
         1.5f,
         1,
         {2.25f, 2.25f, 2.25f, 2.25f},
         {1.5f, 1.5f, 1.5f, 1.0f},
         {"Load case horizontal additional loads, characteristic: the fixings take 5,50 kN, the load is 6,00 kN.",
          "Load case horizontal additional loads, characteristic: the fixing top right takes 1,00 kN, "
          "D_o,zh,d = 2,25 kN divided by γ = 1,50 gives 1,50 kN."}},
        // A row of factor 0 has no design share, and its load stays in the twin.
        {"factor 0, its load in the twin", 0.0f, 0, {0.75f, 0.75f, 0.75f, 0.75f}, {1.5f, 1.5f, 1.5f, 1.5f}, {}},
        {"factor 0, its load left out of the twin",
         0.0f,
         0,
         {0.75f, 0.75f, 0.75f, 0.75f},
         {0.5f, 0.5f, 0.5f, 0.5f},
         {"Lastfall Zusatzlasten horizontal, charakteristisch: die Befestigungen nehmen 2,00 kN auf, die Last beträgt "
          "6,00 kN."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->AddLoadHor[4][2] = c.secondFactor;
        m->Language = c.language;
        for (int k = 0; k < 4; ++k) {
            m->AnchorDesignForce[kHorAddDesign][k / 2][1 + k % 2] = c.design[k];
            m->AnchorDesignForce[kHorAddChar][k / 2][1 + k % 2] = c.twin[k];
        }
        EXPECT_EQ(UnbalancedResults(*m), c.lines);
    }
}

// Two VX anchors put a vertical load back where it stands, the weight at its centre of gravity.
TEST_F(UnbalancedResultsTest, NamesVXSharesThatPutALoadElsewhere)
{
    // Both anchors at x 19 of a 120 panel whose centre of gravity is at 60: half and half.
    m->VXAbsXLi = m->VXAbsXRe = 19.0f;
    EXPECT_EQ(UnbalancedResults(*m),
              std::vector<std::string>{"Eigengewicht: die VX-Anker tragen das Gewicht bei x = 19,00 cm, der Schwerpunkt "
                                       "liegt bei x = 60,00 cm."});
    m->VXAbsXLi = m->VXAbsXRe = 60.0f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{});

    // A vertical additional load of 5 kN (design 7,5) at x 30, on the panel.
    m->VXAbsXLi = 30.0f;
    m->VXAbsXRe = 90.0f;
    m->AddLoadVertCount = 1;
    m->AddLoadVert[1][1] = 30.0f;
    m->AddLoadVert[3][1] = 5.0f;
    m->AddLoadVert[4][1] = 1.5f;
    m->VXAddForceVertRowLi[1] = 7.5f;
    m->VXAddForceVertRowRe[1] = 0.0f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{});
    m->VXAddForceVertRowLi[1] = m->VXAddForceVertRowRe[1] = 3.75f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{"Zusatzlast vertikal, Zeile 1: die VX-Anker tragen die Last "
                                                              "bei x = 60,00 cm, sie steht bei x = 30,00 cm."});
    m->VXAddForceVertRowRe[1] = 0.0f;
    EXPECT_EQ(UnbalancedResults(*m), std::vector<std::string>{"Zusatzlast vertikal, Zeile 1: die VX-Anker tragen 3,75 kN, "
                                                              "die Last beträgt 7,50 kN."});
}

}  // namespace
