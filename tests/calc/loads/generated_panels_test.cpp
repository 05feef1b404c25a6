#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/generated_panels.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"

// Panels from the whole input space, each through the recalculation's geometry and Calculate:
// refused before Calculate with a line that names an input, or calculated as a panel that can be
// built.

namespace {

class GeneratedPanels : public WholeCalculationTest
{
protected:
    GeneratedPanels() : WholeCalculationTest("rdtq-generated-panels") {}
};

bool SaysNothingWasCalculated(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (line.find("Es wurde nicht gerechnet") != std::string::npos
            || line.find("Nothing was calculated") != std::string::npos
            || line.find("bleibt unberechnet") != std::string::npos
            || line.find("stays not calculated") != std::string::npos)
            return true;
    return false;
}

TEST_F(GeneratedPanels, AreRefusedByNameOrCalculatedWithEveryPointOnItsPart)
{
    const unsigned kFirstSeed = std::getenv("RDTQ_FIRST_SEED") ? unsigned(std::atoi(std::getenv("RDTQ_FIRST_SEED"))) : 1;
    constexpr unsigned kCases = 2000;
    int calculated = 0;
    int refused = 0;
    // How often each kind of fault came up, and its first panel, to read in one line.
    std::map<std::string, std::pair<int, unsigned>> kinds;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        m->Prj_Pfad = folder;
        forms.messages.clear();
        RunCalculation(*m);
        SCOPED_TRACE(generated_panels::Describe(panel));
        if (m->CalculationDone != 1) {
            ++refused;
            if (std::getenv("RDTQ_GENERATED_PANELS_REASONS")) {
                std::cout << "refused " << seed << " (" << generated_panels::Describe(panel) << ")\n";
                for (const std::string& line : forms.messages)
                    std::cout << "refused " << seed << ": " << line << "\n";
            }
            // The refusal says so, and names at least one input beside that line.
            EXPECT_TRUE(SaysNothingWasCalculated(forms.messages)) << testing::PrintToString(forms.messages);
            EXPECT_GE(forms.messages.size(), 2u) << testing::PrintToString(forms.messages);
            continue;
        }
        ++calculated;
        const std::vector<std::string> faults = generated_panels::GeometryFaults(*m);
        for (const std::string& f : faults) {
            const std::string kind = f.substr(0, f.find_first_of(":0123456789"));
            auto [it, added] = kinds.try_emplace(kind, 0, seed);
            ++it->second.first;
        }
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    }
    for (const auto& [kind, count] : kinds)
        std::cout << "  " << count.first << " x " << kind << " (first seed " << count.second << ")\n";
    std::cout << "  calculated " << calculated << ", refused " << refused << "\n";
    // The generator reaches both answers often. A fifth at least is calculated: beside the panels
    // the check of the placed geometry refuses, the balance check refuses the corner elements with
    // one VX anchor and the panels whose centre of gravity lies beyond their VX anchors.
    EXPECT_GT(calculated, int(kCases) / 5);
    EXPECT_GT(refused, int(kCases) / 4);
}

}  // namespace

namespace {

// Corner elements shorter than their corner distance, as a stored project or an older position
// leaves them: refused by the corner distance, and never said to have no area (the area of both
// legs is the element's area).
TEST_F(GeneratedPanels, ACornerDistanceBeyondTheElementIsNamedAndTheAreaIsThatOfBothLegs)
{
    for (unsigned seed : {50u, 51u, 104u}) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        SCOPED_TRACE(generated_panels::Describe(panel));
        ASSERT_TRUE(panel.corner);
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        m->Prj_Pfad = folder;
        forms.messages.clear();
        RunCalculation(*m);
        EXPECT_EQ(m->CalculationDone, 0);
        EXPECT_GT(m->PartArea[0] + m->PartArea[1], 0.0f);
        const auto& lines = forms.messages;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("außerhalb des Elements (Eckabstand") != std::string::npos;
        })) << testing::PrintToString(lines);
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
            return line.find("Fläche des Elements") != std::string::npos;
        })) << testing::PrintToString(lines);
    }
}

}  // namespace
