#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "calc/fe/plate_element.h"
#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "platform/core/number_text.h"
#include "shell/model/design_model.h"

namespace {

// A square facing layer on a regular mesh, held by four stiff supports at its corners; the mesh
// arrays are filled the way the mesh builder leaves them.
struct SquarePlate
{
    DesignModel m;
    int divisions;
    double side;

    SquarePlate(double sideCm, int divisionsPerSide, const std::string& folder)
        : divisions(divisionsPerSide)
        , side(sideCm)
    {
        SetDecimalSeparator(',');
        m.Pi = 4.0 * std::atan(1.0);
        m.Vors = 12.0f;
        m.BInd = 5;
        m.ConcreteModulusEcm[5] = 33000.0f;
        m.FE_Nu = 0.25;
        m.FE_DelT = 5.0;
        m.ModulusE = 1.0e9f;  // rigid supports
        m.SteelModulusEs = 210000.0f;
        m.BoltDiameter[1] = 1.6f;
        m.FixingClassType1Un = 1;
        m.FixingClassType1Ob = 1;
        m.VerAnkTypUn[1] = m.VerAnkTypUn[2] = 1;
        m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = 1;
        for (auto& level : m.RestraintLength)
            for (float& length : level)
                length = 10.0f;
        m.Wdd = 1.0f;
        m.Wsd = -1.0f;
        m.GammaQ = 1.0f;
        m.ElementArea = float(side * side / 10000.0);
        m.Prj_Pfad = folder;

        const int nodes = divisions + 1;
        m.FELineCountX = nodes;
        m.FELineCountY = nodes;
        m.FEElementCount = divisions * divisions;
        m.FEElements.assign(std::size_t(m.FEElementCount + 1), FeElementRecord{});
        for (int e = 1; e <= m.FEElementCount; ++e)
            m.FEElements[std::size_t(e)] = {side / divisions, side / divisions, double(m.Vors)};
        m.FENodeState.assign(std::size_t(nodes + 1), std::vector<int32_t>(std::size_t(nodes + 1), 0));
        m.FEAnchorPointCount = 4;
        const int corners[5][2] = {{0, 0}, {1, 1}, {nodes, 1}, {1, nodes}, {nodes, nodes}};
        for (int k = 1; k <= 4; ++k) {
            m.FEAnchorNodeCol[k] = corners[k][0];
            m.FEAnchorNodeRow[k] = corners[k][1];
            m.FEAnchorSlot[k] = k;
        }
    }

    int CentreDof() const
    {
        const int centre = divisions / 2 + 1;
        return 3 * ((centre - 1) * (divisions + 1) + centre) - 2;
    }
};

float SumOfAction(const DesignModel& m, int action)
{
    return m.AnchorDesignForce[action][0][1] + m.AnchorDesignForce[action][0][2] + m.AnchorDesignForce[action][1][1]
           + m.AnchorDesignForce[action][1][2];
}

class PlateFe : public testing::Test
{
protected:
    std::string folder = (std::filesystem::temp_directory_path() / "rdtq-plate-fe/").string();
    FakeFormAccess forms;
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

}  // namespace

TEST(PlateModel, SimplySupportedSquareMatchesNavierSeries)
{
    // The element and the band solve alone, against the exact series solution of a square plate
    // simply supported on all four edges: w(centre) = 0.00406235 q a^4 / D.
    double navier = 0.0;
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 1; i < 200; i += 2)
        for (int j = 1; j < 200; j += 2)
            navier += std::sin(i * pi / 2) * std::sin(j * pi / 2) / (i * j * std::pow(i * i + j * j, 2));
    navier *= 16.0 / std::pow(pi, 6);
    ASSERT_NEAR(navier, 0.00406235, 1e-7);

    const double side = 300.0;
    const double nu = 0.25;
    for (int divisions : {8, 16}) {
        SCOPED_TRACE(divisions);
        const int nodes = divisions + 1;
        const int n = 3 * nodes * nodes;
        const double a = side / divisions;
        FeBandMatrix k(n, 3 * (nodes + 1) + 2);
        std::vector<FeLoadRow> loads(std::size_t(n + 1));
        const ElementMatrix ke = IntegrateElementStiffness(a, a, 12.0, nu);
        const ElementVector fq = UniformLoadVector(a, a, 12.0, 1.0);
        for (int j = 1; j < nodes; ++j) {
            for (int i = 1; i < nodes; ++i) {
                const int node[4] = {(j - 1) * nodes + i, j * nodes + i, (j - 1) * nodes + i + 1, j * nodes + i + 1};
                int dof[12];
                for (int c = 0; c < 12; ++c)
                    dof[c] = 3 * node[c / 3] - 2 + c % 3;
                for (int r = 0; r < 12; ++r) {
                    for (int c = 0; c < 12; ++c)
                        k.At(dof[r], dof[c]) += ke[std::size_t(r)][std::size_t(c)];
                    loads[std::size_t(dof[r])][1] += fq[std::size_t(r)];
                }
            }
        }
        // Edge nodes hold w = 0 by a penalty far above the plate's own stiffness.
        for (int j = 1; j <= nodes; ++j)
            for (int i = 1; i <= nodes; ++i)
                if (i == 1 || j == 1 || i == nodes || j == nodes)
                    k.At(3 * ((j - 1) * nodes + i) - 2, 3 * ((j - 1) * nodes + i) - 2) += 1e12;
        ASSERT_EQ(SolveFeSystem(k, loads, {}), FeSolveResult::Solved);
        const int centre = divisions / 2 + 1;
        const double w = loads[std::size_t(3 * ((centre - 1) * nodes + centre) - 2)][11];
        EXPECT_NEAR(w / std::pow(side, 4), navier, navier * (divisions == 8 ? 0.02 : 0.006));
    }
}

TEST_F(PlateFe, CornerSupportedSquareConvergesToThinPlateTheory)
{
    // Thin-plate theory: a square plate on its four corners under uniform load q deflects at the
    // centre by about 0.025 q a^4 / D (Poisson's ratio 0.25; the classical tables give 0.0249 from a
    // coarse difference solution, refined solutions 0.0257).
    double previousCoefficient = 0.0;
    double previousChange = 1.0;
    for (int divisions : {6, 12, 24}) {
        SCOPED_TRACE(divisions);
        SquarePlate plate(300.0, divisions, folder);
        std::vector<FeLoadRow> solution;
        ASSERT_TRUE(SolvePlateFe(plate.m, &solution));
        const double q = 1.0e-4;  // 1 kN/m² in kN/cm²
        const double coefficient = solution[std::size_t(plate.CentreDof())][11] * plate.m.PlateRigidity / (q * std::pow(300.0, 4));
        // The change from one refinement to the next shrinks like h².
        const double change = std::fabs(coefficient - previousCoefficient);
        EXPECT_LT(change, previousChange / 3.0);
        previousChange = change;
        previousCoefficient = coefficient;
        // The supports carry the whole load of 9 m² x 1 kN/m².
        EXPECT_NEAR(SumOfAction(plate.m, 1), 9.0f, 9.0 * 1e-5);
        EXPECT_NEAR(SumOfAction(plate.m, 0), -9.0f, 9.0 * 1e-5);
    }
    EXPECT_NEAR(previousCoefficient, 0.0257, 0.0257 * 0.01);
    EXPECT_TRUE(forms.messages.empty());
}
