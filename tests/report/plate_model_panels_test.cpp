#include "report/report_fixture.h"

#include <string>
#include <utility>
#include <vector>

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
TEST_F(PlateModelPanelsTest, GeneratedPanelsWithElementSizesApartBelowAHundredthAreCalculatedInBalance)
{
    for (const auto& [seed, number] : {std::pair{2u, 247}, {3u, 277}, {6u, 229}}) {
        TearDown();
        SetUp();
        Form00_Haupt->Deutsch1Click(nullptr);
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        EnterGeneratedPanel(panel);
        RunRecalcAndRedraw(Model());
        Form00_Haupt->SpBtn_CalcClick(nullptr);
        EXPECT_EQ(Model().CalculationDone, 1) << testing::PrintToString(Model().CalculationMessages);
        EXPECT_EQ(Model().FESolved, 1);
        EXPECT_EQ(UnbalancedResults(Model()), std::vector<std::string>{});
        BuildReport();
        EXPECT_GE(document.PageCount(), 2);
    }
}

}  // namespace
