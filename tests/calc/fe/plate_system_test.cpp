/*
 * Checks the plate model's solved numbers against values found another way. The fixture lays out a
 * panel without a corner plate, on fake forms and in a scratch folder; each test adds its items
 * and recalculates the element before loads or mesh are worked out. One test runs the whole
 * calculation and holds the restraint forces against the wind load by equilibrium. The other stops
 * at the assembled system and solves it by band and by dense elimination.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "support/scratch_folder.h"

namespace {

class PlateSystem : public testing::Test
{
protected:
    DesignModel m;
    FakeFormAccess forms;
    std::string folder = ScratchFolder("rdtq-plate-system");
    // Installs the handler and keeps the one it replaces for TearDown; answering Ok at once lets a
    // run go on without a user.
    MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });

    void SetUp() override
    {
        std::filesystem::create_directories(folder);
        SetDecimalSeparator(',');
        SetUpPanel(m);
        m.Prj_Pfad = folder;
        m.BerArt = 0;
        m.CornerPlateOn = 0;
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        std::filesystem::remove_all(folder);
    }

    float RestraintSum(int action) const
    {
        return m.AnchorDesignForce[action][0][1] + m.AnchorDesignForce[action][0][2] + m.AnchorDesignForce[action][1][1]
               + m.AnchorDesignForce[action][1][2];
    }
};

}  // namespace

TEST_F(PlateSystem, WindOnThePanelReachesTheFourRestraints)
{
    AddRectOpening(m, 60.0f, 60.0f, 100.0f, 120.0f, 0.0f, 12.0f);
    AddRectOpening(m, 300.0f, 80.0f, 120.0f, 140.0f, 0.0f, 12.0f);
    RecalculateElement(m);
    RunCalculation(m);

    ASSERT_GT(m.FEDofCount, 0) << "the FE model did not run";
    // With zero wind the expected sums and their tolerances would be zero too, and the equilibrium
    // checks would prove nothing.
    ASSERT_GT(m.Wdd, 0.0f);
    ASSERT_LT(m.Wsd, 0.0f);
    EXPECT_TRUE(std::filesystem::exists(folder + "Ber-Ergebnisse.txt"));
    // Case 1 is 1 kN/m² on the panel less its openings; the restraints take it all, factored.
    const double windPressure = double(m.ElementArea) * m.Wdd * m.GammaQ;
    EXPECT_NEAR(RestraintSum(1), windPressure, std::fabs(windPressure) * 1e-4);
    const double windSuction = double(m.ElementArea) * m.Wsd * m.GammaQ;
    EXPECT_NEAR(RestraintSum(0), windSuction, std::fabs(windSuction) * 1e-4);
    for (int a = 0; a <= 7; ++a)
        for (int l = 0; l <= 1; ++l)
            for (int p = 1; p <= 2; ++p)
                EXPECT_TRUE(std::isfinite(m.AnchorDesignForce[a][l][p])) << a << " " << l << " " << p;
}

TEST_F(PlateSystem, BandAndDenseSolvesAgreeOnAMeshWithOpenings)
{
    AddRectOpening(m, 60.0f, 60.0f, 100.0f, 120.0f, 0.0f, 12.0f);
    AddRectOpening(m, 300.0f, 80.0f, 120.0f, 140.0f, 0.0f, 6.0f);
    AddReinforcement(m, 200.0f, 20.0f, 60.0f, 60.0f, 12.0f, 4.0f);
    RecalculateElement(m);
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 250.0f;
    m.PinLoad[2][1] = 280.0f;
    m.PinLoad[3][1] = 1.5f;
    m.PinLoad[4][1] = 2.0f;
    m.PinLoad[5][1] = -2.0f;
    ComputeLoads(m);
    BuildFeMesh(m);
    ASSERT_EQ(m.FEPossible, 1);
    ASSERT_EQ(m.FEHasVoidNodes, 1);

    FeBandMatrix band(0, 0);
    std::vector<FeLoadRow> bandLoads;
    ASSERT_TRUE(AssemblePlateFe(m, band, bandLoads));
    // Both copies are taken before the first solve, because elimination leaves the solution in the
    // load rows it is given.
    FeDenseMatrix dense(band);
    std::vector<FeLoadRow> denseLoads = bandLoads;
    FeLoadTableCounts counts;
    counts.pinLoads = m.PinLoadCount;

    ASSERT_EQ(GaussEliminateBand(band, bandLoads), FeSolveResult::Solved);
    ASSERT_EQ(GaussEliminateDense(dense, denseLoads, counts), FeSolveResult::Solved);
    int nonZero = 0;
    for (int d = 1; d <= band.Size(); ++d) {
        for (int k = 11; k <= 20; ++k) {
            ASSERT_EQ(bandLoads[std::size_t(d)][std::size_t(k)], denseLoads[std::size_t(d)][std::size_t(k)]) << "dof " << d << " column " << k;
            nonZero += bandLoads[std::size_t(d)][std::size_t(k)] != 0.0;
        }
    }
    // Guards against two empty solutions agreeing: with ten columns compared per degree of
    // freedom, more than a tenth of the values must be non-zero.
    EXPECT_GT(nonZero, band.Size());
}
