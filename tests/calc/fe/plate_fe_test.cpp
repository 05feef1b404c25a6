#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "calc/fe/plate_element.h"
#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "platform/core/number_text.h"
#include "model/design_model.h"
#include "support/scratch_folder.h"

namespace {

// A square facing layer on a regular mesh, held by four stiff supports at its corners; the mesh
// arrays are filled the way the mesh builder leaves them.
struct SquarePlate
{
    DesignModel m;
    int divisions;
    double side;

    SquarePlate(double sideCm, int divisionsPerSide, const std::string& folder)
        : SquarePlate(sideCm, sideCm, divisionsPerSide, divisionsPerSide, folder)
    {
    }

    // The same for a rectangle of width x height cm in columns x rows elements.
    SquarePlate(double width, double height, int columns, int rows, const std::string& folder)
        : divisions(columns)
        , side(width)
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
        m.ElementArea = float(width * height / 10000.0);
        m.Prj_Pfad = folder;

        const int nx = columns + 1;
        const int ny = rows + 1;
        m.FELineCountX = nx;
        m.FELineCountY = ny;
        m.FEElementCount = columns * rows;
        m.FEElements.assign(std::size_t(m.FEElementCount + 1), FeElementRecord{});
        for (int e = 1; e <= m.FEElementCount; ++e)
            m.FEElements[std::size_t(e)] = {width / columns, height / rows, double(m.Vors)};
        m.FENodeState.assign(std::size_t(ny + 1), std::vector<int32_t>(std::size_t(nx + 1), 0));
        m.FEAnchorPointCount = 4;
        const int corners[5][2] = {{0, 0}, {1, 1}, {nx, 1}, {1, ny}, {nx, ny}};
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
    std::string folder = ScratchFolder("rdtq-plate-fe");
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

TEST_F(PlateFe, NodesRunAlongTheShorterSideOnlyWhereTheRowBandWouldCostTooMuch)
{
    struct Case
    {
        int nx, ny;
        bool alongColumns;
    };
    const Case cases[] = {
        {11, 7, false},   {100, 100, false}, {7, 400, false}, {300, 30, true},
        {230, 8, false},  {400, 7, true},    {1000, 3, true}, {409, 8, true},
        {3000, 3, true},  {100, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nx << " x " << c.ny);
        EXPECT_EQ(FeNodesNumberedAlongColumns(c.nx, c.ny), c.alongColumns);
        // Every node has its own number, 1..NX NY.
        std::vector<int> seen(std::size_t(c.nx * c.ny + 1), 0);
        for (int r = 1; r <= c.ny; ++r)
            for (int col = 1; col <= c.nx; ++col)
                ++seen[std::size_t(FeNodeNumber(c.nx, c.ny, col, r))];
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), c.nx * c.ny);
        // No mesh the model accepts costs more than the largest square one.
        EXPECT_LE(FeBandWork(c.nx, c.ny, c.alongColumns), FeBandWork(100, 100, false));
    }
}

// A long, low plate used to number its nodes along the long side: a band three node rows wide
// grows the solve with NX³ (a panel of 10 000 x 300 cm at a fine grid took a minute). Numbered up
// its columns, it solves as fast as the same plate standing upright, and as exactly.
TEST_F(PlateFe, LongLowPlateSolvesLikeTheSamePlateStandingUpright)
{
    SquarePlate wide(8000.0, 120.0, 400, 6, folder);
    SquarePlate tall(120.0, 8000.0, 6, 400, folder);
    ASSERT_TRUE(FeNodesNumberedAlongColumns(401, 7));
    ASSERT_FALSE(FeNodesNumberedAlongColumns(7, 401));
    ASSERT_TRUE(SolvePlateFe(wide.m));
    ASSERT_TRUE(SolvePlateFe(tall.m));
    EXPECT_EQ(wide.m.FEDofCount, tall.m.FEDofCount);
    // 96 m² at 1 kN/m²: each corner carries a quarter, in both positions.
    for (int action : {0, 1}) {
        EXPECT_NEAR(SumOfAction(wide.m, action), action == 1 ? 96.0 : -96.0, 96.0 * 1e-5);
        for (int level = 0; level <= 1; ++level) {
            for (int p = 1; p <= 2; ++p) {
                const float w = wide.m.AnchorDesignForce[action][level][p];
                EXPECT_NEAR(w, action == 1 ? 24.0 : -24.0, 24.0 * 1e-4);
                // Corner (level, p) of the wide plate is corner (p, level) of the upright one.
                EXPECT_NEAR(w, tall.m.AnchorDesignForce[action][p - 1][level + 1], 24.0 * 1e-5);
            }
        }
    }
}

TEST_F(PlateFe, PlateAreaIsAFloatSumOfTheUnroundedElementAreas)
{
    // Elements between the float lines of a 125 cm square in six: summing each 64-bit product into
    // the float total gives 15625.00098; rounding every product to a float first would give
    // 15624.99805, and the wind load would be scaled by another factor.
    SquarePlate plate(125.0, 6, folder);
    float lines[7];
    for (int i = 0; i <= 6; ++i)
        lines[i] = float(i * (125.0 / 6));
    for (int j = 1; j <= 6; ++j)
        for (int i = 1; i <= 6; ++i)
            plate.m.FEElements[std::size_t((j - 1) * 6 + i)] = {double(lines[i]) - double(lines[i - 1]),
                                                                 double(lines[j]) - double(lines[j - 1]), 12.0};
    ASSERT_TRUE(SolvePlateFe(plate.m));
    EXPECT_EQ(plate.m.FEPlateArea, 15625.0009765625f);
}

TEST_F(PlateFe, VerticalAdditionalLoadsAreFloatSumsOfUnroundedTerms)
{
    // The left VX anchor stands on node (1, 1), whose load row the elimination leaves as it was
    // built. Two rows of 0.01 and 0.45 kN with the factor 1.5: rounding every term to a float
    // before adding it would change the last digit of both sums.
    SquarePlate plate(300.0, 6, folder);
    DesignModel& m = plate.m;
    m.VXPresentLi = 1;
    m.FEVXPointCount = 1;
    m.FEVXNodeCol[1] = 1;
    m.FEVXNodeRow[1] = 1;
    m.AddLoadVertCount = 2;
    m.AddLoadVert[4][1] = m.AddLoadVert[4][2] = 1.5f;
    m.VXAddForceHorRowLi[1] = 0.01f;
    m.VXAddForceHorRowLi[2] = 0.45f;
    std::vector<FeLoadRow> solution;
    ASSERT_TRUE(SolvePlateFe(m, &solution));
    const double D = m.PlateRigidity;
    ASSERT_EQ(D, 506880.0);
    const double f = 1.5;
    const float hc = float(double(float(0.01f / f / D)) + double(0.45f) / f / D);
    const float hd = float(double(float(0.01f / D)) + double(0.45f) / D);
    EXPECT_EQ(solution[1][8], double(hc));
    EXPECT_EQ(solution[1][9], double(hd));
}

TEST_F(PlateFe, ElementKeysRoundHalvesAwayFromZero)
{
    // Widths 33.125 and 33.13 both read "33,13" with two decimals: the record shows the one key
    // and one matrix.
    SquarePlate plate(66.255, 2, folder);
    for (int e = 1; e <= 4; ++e)
        plate.m.FEElements[std::size_t(e)] = {e % 2 == 1 ? 33.125 : 33.13, 40.0, 12.0};
    ASSERT_TRUE(SolvePlateFe(plate.m));
    std::ifstream file(folder + "Ber-Ergebnisse.txt", std::ios::binary);
    std::vector<std::string> keyLines;
    int matrices = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("einzelne Elemente Vektor", 0) == 0)
            keyLines.push_back(line);
        if (line.rfind("Matrix chostkosti", 0) == 0)
            ++matrices;
    }
    EXPECT_EQ(keyLines, std::vector<std::string>{"einzelne Elemente Vektor rechtes Teil / D1 a+b= 33,13+40,00+12,000\r"});
    EXPECT_EQ(matrices, 1);
}

TEST_F(PlateFe, ElementsAreAssembledWithTheMatricesAndLoadVectorsOfTheirOwnSizes)
{
    // Columns 33.125 and 33.1328125 cm wide (both read "33,13", both exact as floats) in two rows
    // of 40 cm: the record lists the one key, but the assembled plate is the plate as meshed.
    const double widths[2] = {33.125, 33.1328125};
    SquarePlate plate(widths[0] + widths[1], 80.0, 2, 2, folder);
    DesignModel& m = plate.m;
    for (int e = 1; e <= 4; ++e)
        m.FEElements[std::size_t(e)] = {widths[(e - 1) % 2], 40.0, 12.0};
    FeBandMatrix K{0, 0};
    std::vector<FeLoadRow> loads;
    ASSERT_TRUE(AssemblePlateFe(m, K, loads));
    const double D = m.PlateRigidity;

    // The unit load adds up to the meshed area, and its moments to the area's first moments.
    const double x[4] = {0.0, 0.0, widths[0], widths[0] + widths[1]};  // of columns 1..3
    const double area = 80.0 * (widths[0] + widths[1]);
    double load = 0.0;
    double momentY = 0.0;  // about the left edge: w x - thetaY
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            const int w = 3 * FeNodeNumber(3, 3, c, r) - 2;
            load += loads[std::size_t(w)][0];
            momentY += loads[std::size_t(w)][0] * x[c] - loads[std::size_t(w + 2)][0];
        }
    }
    const double firstMoment = 80.0 * widths[0] * widths[0] / 2.0 + 80.0 * widths[1] * (widths[0] + widths[1] / 2.0);
    EXPECT_NEAR(load * D, area, area * 1e-12);
    EXPECT_NEAR(momentY * D, firstMoment, firstMoment * 1e-12);

    // Every element stiffness leaves the plate's rigid motions free of force: tilting the whole
    // plate about either axis or lifting it loads no degree of freedom but the springs'.
    struct Motion
    {
        const char* name;
        double w0, wx, wy;  // w = w0 + wx x + wy y
    };
    const Motion motions[] = {{"lift", 1.0, 0.0, 0.0}, {"tilt about y", 0.0, 1.0, 0.0}, {"tilt about x", 0.0, 0.0, 1.0}};
    for (const Motion& motion : motions) {
        SCOPED_TRACE(motion.name);
        std::vector<double> u(std::size_t(K.Size() + 1), 0.0);
        for (int c = 1; c <= 3; ++c) {
            for (int r = 1; r <= 3; ++r) {
                const int w = 3 * FeNodeNumber(3, 3, c, r) - 2;
                u[std::size_t(w)] = motion.w0 + motion.wx * x[c] + motion.wy * 40.0 * (r - 1);
                u[std::size_t(w + 1)] = motion.wy;   // thetaX = dw/dy
                u[std::size_t(w + 2)] = -motion.wx;  // thetaY = -dw/dx
            }
        }
        // The largest force relative to the sum of the magnitudes it comes from.
        double worst = 0.0;
        for (int row = 1; row <= K.Size(); ++row) {
            if (std::find(std::begin(m.FEAnchorDof) + 1, std::begin(m.FEAnchorDof) + 5, row) != std::begin(m.FEAnchorDof) + 5)
                continue;
            double force = 0.0;
            double scale = 0.0;
            for (int col = 1; col <= K.Size(); ++col) {
                force += K.Get(row, col) * u[std::size_t(col)];
                scale += std::fabs(K.Get(row, col) * u[std::size_t(col)]);
            }
            worst = std::max(worst, scale > 0.0 ? std::fabs(force) / scale : 0.0);
        }
        EXPECT_LT(worst, 1e-12);
    }

    // The record still lists the one key with its one matrix.
    ASSERT_TRUE(SolvePlateFe(m));
    std::ifstream file(folder + "Ber-Ergebnisse.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto count = [&text](const std::string& part) {
        std::size_t found = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("einzelne Elemente Vektor"), 1u);
    EXPECT_EQ(count("\r\neinzelne Elemente Vektor rechtes Teil / D1 a+b= 33,13+40,00+12,000\r\n"), 1u);
    EXPECT_EQ(count("Matrix chostkosti einzelne Elemente  a/b/t = 33.12/40/12\r\n"), 1u);
    EXPECT_EQ(count("Matrix chostkosti"), 1u);
}

TEST_F(PlateFe, RecordLayout)
{
    // A 3 x 3 mesh whose top row has a node outside the outline and a void element: the record's
    // titles, blanks, signs and line ends as people read them.
    SquarePlate plate(100.0, 3, folder);
    plate.m.FENodeState[4][2] = 3;
    plate.m.FEHasVoidNodes = 1;
    plate.m.FEElements[7].Thickness = 0.0;
    ASSERT_TRUE(SolvePlateFe(plate.m));
    std::ifstream file(folder + "Ber-Ergebnisse.txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(text.substr(0, 2), "\r\n") << "the record starts with an empty line";
    const char* const expectedLines[] = {
        "\r\nMatrix chostkosti einzelne Elemente  a/b/t = 33.33/33.33/12\r\n1.   0.009   0.072   -0.072   ",
        "\r\n\r\n\r\nMatrix von Indexen\r\n1.   1   2   3   13 14 15 4   5   6   16 17 18 \r\n",
        "\r\n9.   31 32 33 43 44 45 34 35 36 46 47 48 \r\n\r\nMatrix von Z1 Indexen\r\n4. 37    -40   43    46    \r\n",
        "\r\n1. 1     4     7     10    \r\n\r\n\r\neinzelne Elemente Vektor rechtes Teil / D1 a+b= 33,33+33,33+12,000\r\n"
        "1.   0       \r\n2.   -8e-05   \r\n",
        "\r\n12. -8e-05   \r\n\r\nVektor rechtes Teil / D1 Allgemein\r\n1.  0.000548   0\r\n",
        "\r\n6.  0      0\r\n",
        "\r\n15. -0.006089 0.000173\r\n",
        "\r\n\r\n\r\nMatrix Progibov\r\n4. 0x   0   -0.004   0x   \r\n",
        "\r\n\r\n\r\n\r\nReakzii v Oporax aus Wind f\xFCr 1 kN/qm\r\n1. 0.458\r\n",
        "\r\n\r\nSumme = 0\r\n1. 0\r\n",
        "\r\n\r\nReakzii v Oporax aus Temperatur\r\n",
    };
    for (const char* expected : expectedLines) {
        SCOPED_TRACE(expected);
        EXPECT_NE(text.find(expected), std::string::npos);
    }
    // Last the spring stiffnesses, the first on the line of "D2 = ".
    const std::size_t springs = text.rfind("\r\n\r\nD2 = ");
    ASSERT_NE(springs, std::string::npos);
    const std::string tail = text.substr(springs + 4);
    EXPECT_EQ(std::count(tail.begin(), tail.end(), '\n'), 4);
    EXPECT_EQ(tail.substr(tail.size() - 2), "\r\n");
}

TEST_F(PlateFe, RigidityWithAndWithoutReinforcementAndTheThermalMoment)
{
    // Concrete part: 0.1 · 33000 · 12³ / (12 · (1 − 0.25²)) = 506880 kN·cm. Reinforcement of
    // 1.88 cm²/m at 15 cm (d = 0.599 cm) with 3 cm cover: S = 177000 / 15 · π · d² / 32 · (4 · 6² + 1).
    struct Case
    {
        int reinforcementOn;
        double rigidity;
    };
    const double d2 = 1.88 * 15.0 / (std::acos(-1.0) * 25.0);
    const double reinforcement = double(float((210000.0 - 33000.0) / 15.0 * std::acos(-1.0) * d2 / 32.0 * 145.0));
    const Case cases[] = {{0, 506880.0}, {1, 506880.0 + reinforcement}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reinforcementOn);
        SquarePlate plate(300.0, 6, folder);
        plate.m.FEReinforcementOn = c.reinforcementOn;
        plate.m.FE_AsBew = 1.88f;
        plate.m.Bede = 3.0f;
        ASSERT_TRUE(SolvePlateFe(plate.m));
        EXPECT_NEAR(plate.m.PlateRigidity, c.rigidity, c.rigidity * 1e-9);
        // The temperature difference of 5 K bends the layer by m = −(1 + ν) · D · ΔT · 1e-5 / Vors.
        EXPECT_EQ(plate.m.FEThermalExpansion, 1.0e-5);
        EXPECT_NEAR(plate.m.FEThermalMoment, -1.25 * c.rigidity * 5.0 * 1.0e-5 / 12.0, 1e-9);
    }
    EXPECT_NEAR(reinforcement, 60312.3, 0.5);
}

TEST_F(PlateFe, SpringStiffnessFollowsTheAnchoringType)
{
    // k = 0.1 · E · a / l with E = 170000 N/mm²: bolts and pins by their diameter, straps by their
    // section; a lower pin always has the length 2 cm.
    const double pi = std::acos(-1.0);
    struct Case
    {
        const char* name;
        int lowerType;
        int upperType;
        double lower;  // expected stiffness of fixing point 1, kN/cm
        double upper;  // of fixing point 3
    };
    const double bolt = 0.1 * 170000.0 * (pi * 1.2 * 1.2 / 4.0) / 10.0;
    const double pin = 0.1 * 170000.0 * (pi * 1.6 * 1.6 / 4.0) / 2.0;
    const double strapLower = 0.1 * 170000.0 * (30.0 / 10.0 * 5.0 / 10.0) / 10.0;
    const double strapUpper = 0.1 * 170000.0 * (30.0 / 10.0 * 6.0 / 10.0) / 20.0;
    const Case cases[] = {
        {"bolts", 1, 1, bolt, 0.1 * 170000.0 * (pi * 1.2 * 1.2 / 4.0) / 20.0},
        {"lower pin, upper strap", 2, 2, pin, strapUpper},
        {"lower strap", 3, 1, strapLower, 0.1 * 170000.0 * (pi * 1.2 * 1.2 / 4.0) / 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SquarePlate plate(300.0, 6, folder);
        DesignModel& m = plate.m;
        m.ModulusE = 170000.0f;
        m.BoltDiameter[2] = 1.2f;
        m.PinDiameter[3] = 1.6f;
        m.StrapWidth = 30.0f;
        m.StrapThickness[2] = 5.0f;
        m.StrapThickness[3] = 6.0f;
        m.FixingClassType1Un = m.FixingClassType1Ob = 2;
        m.FixingClassType2Un[1] = m.FixingClassType2Un[2] = 3;
        m.FixingClassType3Un = 2;
        m.FixingClassType2Ob = 3;
        m.VerAnkTypUn[1] = m.VerAnkTypUn[2] = c.lowerType;
        m.VerAnkTypOb[1] = m.VerAnkTypOb[2] = c.upperType;
        for (int p = 1; p <= 2; ++p) {
            m.RestraintLength[0][p] = 10.0f;
            m.RestraintLength[1][p] = 20.0f;
        }
        ASSERT_TRUE(SolvePlateFe(m));
        EXPECT_NEAR(m.FESupportStiffness[1], c.lower, c.lower * 1e-6);
        EXPECT_NEAR(m.FESupportStiffness[2], c.lower, c.lower * 1e-6);
        EXPECT_NEAR(m.FESupportStiffness[3], c.upper, c.upper * 1e-6);
        EXPECT_NEAR(m.FESupportStiffness[4], c.upper, c.upper * 1e-6);
    }
}
