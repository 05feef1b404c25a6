#include "report/report_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "calc/loads/load_balance.h"
#include "report/generated_panels.h"
#include "shell/Form_00_Haupt.h"

namespace {

class PlateModelPanelsTest : public ReportTest
{
};

// Panels of the drawing test's generator whose plate-model mesh has slivers under a centimetre
// whose sizes read alike with two decimals but differ by up to 1,6 % (0,745 and 0,755 cm): each
// such element took the stiffness of the first element of its text, the fixings missed the
// wind's moment by up to a quarter, and the balance check refused the panel. Entered as the user
// enters them, each is now calculated on the plate model, in balance, and its report is printed.
// Each has a lower fixing at the foot of a door, where the plate model cannot hold the plate: the
// user types that fixing's distance beside the door, as the message list asks.
TEST_F(PlateModelPanelsTest, GeneratedPanelsWithElementSizesApartBelowAHundredthAreCalculatedInBalance)
{
    struct Case
    {
        uint32_t seed;
        int number;
        bool right;      // the lower fixing in the door: the right one, else the left one
        const char* at;  // its distance from its end of the panel, typed beside the door
    };
    for (const Case& c : {Case{2u, 247, false, "55"}, Case{3u, 277, true, "170"}, Case{6u, 229, false, "191"}}) {
        TearDown();
        SetUp();
        Form00_Haupt->Deutsch1Click(nullptr);
        const GeneratedPanel panel = GeneratePanel(c.seed, c.number);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + panel.Name());
        EnterGeneratedPanel(panel, OpeningsOverAnchors::Kept);
        TEdit* distance = c.right ? Form02_Anker->E_HulsL3Re : Form02_Anker->E_HulsL3Li;
        distance->setText(c.at);
        c.right ? Form02_Anker->E_HulsL3ReExit() : Form02_Anker->E_HulsL3LiExit();
        RunRecalcAndRedraw(Model());
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        EXPECT_EQ(Model().CalculationDone, 1) << testing::PrintToString(Model().CalculationMessages);
        EXPECT_EQ(Model().FESolved, 1);
        EXPECT_EQ(UnbalancedResults(Model()), std::vector<std::string>{});
        BuildReport();
        EXPECT_GE(document.PageCount(), 2);
    }
}

// Generated panels with a door over a lower fixing: the fixing point lies on the door's foot, which
// the inside tests took for the panel, and the plate model hung the plate on its upper fixings
// alone; the balance check then refused the position with sums the user could not trace. Later the
// plate model was skipped and the single-span forces printed, as if the fixing held its share. A
// point on an opening's edge stands in the opening: each is refused before Calculate, the message
// list naming the lower fixing and the door, and nothing is printed.
TEST_F(PlateModelPanelsTest, GeneratedPanelsWithAFixingAtADoorsFootAreRefusedNamingTheDoor)
{
    for (const auto& [seed, number] : {std::pair{13u, 151}, {18u, 80}, {19u, 40}}) {
        TearDown();
        SetUp();
        Form00_Haupt->Deutsch1Click(nullptr);
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        EnterGeneratedPanel(panel, OpeningsOverAnchors::Kept);
        RunRecalcAndRedraw(Model());
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        EXPECT_EQ(Model().CalculationDone, 0);
        const std::vector<std::string>& lines = Model().CalculationMessages;
        // in the panel's language, Chinese showing the English lines
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return NamesAnAnchorInAnOpening(line)
                   && (line.rfind("Verankerung unten", 0) == 0 || line.rfind("Lower anchoring", 0) == 0);
        })) << testing::PrintToString(lines);
        EXPECT_FALSE(OpeningsNamedForAnchors(lines).empty());
        EXPECT_FALSE(Form00_Haupt->Print->isEnabled());
    }
}

// By hand: every generated panel of a range of seeds calculated as the user enters it, without a
// report, and each one the program refuses printed with what the message list says.
// RDTQ_CALC_SEEDS="164-260" (default 164-170), RDTQ_CALC_ONLY="96,268" names panels.
TEST_F(PlateModelPanelsTest, DISABLED_GeneratedPanelsOfManySeedsAreCalculated)
{
    unsigned first = 164, last = 170;
    if (const char* seeds = std::getenv("RDTQ_CALC_SEEDS"))
        if (std::sscanf(seeds, "%u-%u", &first, &last) == 1)
            last = first;
    const char* only = std::getenv("RDTQ_CALC_ONLY");
    int refused = 0, counted = 0;
    for (unsigned seed = first; seed <= last; ++seed) {
        for (int n = 1; n <= 300; ++n) {
            if (only && ("," + std::string(only) + ",").find("," + std::to_string(n) + ",") == std::string::npos)
                continue;
            TearDown();
            SetUp();
            Form00_Haupt->Deutsch1Click(nullptr);
            const GeneratedPanel panel = GeneratePanel(seed, n);
            EnterGeneratedPanel(panel);
            RunRecalcAndRedraw(Model());
            Form00_Haupt->SpBtn_CalcClick(nullptr);
            ++counted;
            if (std::getenv("RDTQ_CALC_SAY"))
                for (const std::string& line : Model().CalculationMessages)
                    std::printf("seed %u, panel %d (plate model %d): %s\n", seed, n, int(Model().FESolved), line.c_str());
            if (Model().CalculationDone == 1)
                continue;
            ++refused;
            std::string said;
            for (const std::string& line : Model().CalculationMessages)
                said += "\n    " + line;
            ADD_FAILURE() << "seed " << seed << ", " << panel.Name() << " (plate model " << Model().FESolved
                          << "):" << said;
        }
    }
    std::printf("%d of %d generated panels refused\n", refused, counted);
}

}  // namespace
