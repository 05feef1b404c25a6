#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/first_seed.h"
#include "calc/generated_panels.h"
#include "calc/loads/anchor_actions.h"
#include "calc/loads/calculation_driver.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"

// Panels with openings anywhere, over their anchors too (covering one, an edge or a corner through
// it, a door from the bottom edge, round and polygonal ones), in the single-span system, the plate
// model and on the corner element: each is refused before Calculate with a line naming the anchor
// and the opening it stands in, or it is calculated with every anchor in concrete and the forces
// in balance.

namespace {

class AnchorsInOpenings : public WholeCalculationTest
{
protected:
    AnchorsInOpenings() : WholeCalculationTest("rdtq-anchors-in-openings") {}

    std::unique_ptr<DesignModel> Calculated(const generated_panels::Panel& panel)
    {
        return generated_panels::Calculated(panel, forms, folder);
    }
};

bool SaysNothingWasCalculated(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Es wurde nicht gerechnet") != std::string::npos
               || line.find("bleibt unberechnet") != std::string::npos;
    });
}

// Openings that leave the element no area are the refusal then, not where its anchors stand.
bool RefusedForNoArea(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("ein Element ohne Fläche wird nicht berechnet") != std::string::npos;
    });
}

// The old reading of a fixing in an opening: the plate model skipped, the single-span forces printed.
bool FallsBackToTheSingleSpanForces(const std::vector<std::string>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("liegt in einer Öffnung der Platte; ohne FE-Berechnung") != std::string::npos;
    });
}

// The balance a calculated panel must keep, worked out from its inputs: the VX anchors' dead-load
// shares positive and adding up to the design weight, and without the corner plate the restraint
// forces of wind pressure and suction adding up to the wind on the area of the system that gave
// them with the pin loads that act.
std::vector<std::string> BalanceFaults(const DesignModel& m)
{
    std::vector<std::string> faults;
    const bool left = m.VXPresentLi == 1, right = m.VXPresentRe == 1;
    if (left || right) {
        const double shareLeft = left ? m.VXForceVertLi : 0.0, shareRight = right ? m.VXForceVertRe : 0.0;
        if ((left && !(shareLeft > -1e-6)) || (right && !(shareRight > -1e-6)))
            faults.push_back("a dead-load share below 0: " + std::to_string(shareLeft) + " / "
                             + std::to_string(shareRight));
        const double weight = m.PanelWeightDesign;
        if (!(std::fabs(shareLeft + shareRight - weight) <= 1e-4 * std::max(1.0, std::fabs(weight))))
            faults.push_back("dead-load shares " + std::to_string(shareLeft + shareRight) + " for G_d "
                             + std::to_string(weight));
    }
    if (m.CornerPlateOn == 1)
        return faults;
    const bool plate = m.FESolved == 1;
    const double area = plate ? double(m.ElementArea) : double(m.PartArea[std::clamp(int(m.ActivePart), 0, 5)]) / 1e4;
    const struct
    {
        int action;
        double wind;
        int pinColumn;
        const char* name;
    } cases[] = {{kWindSuction, double(m.GammaQ) * m.Wsd * area, 5, "suction"},
                 {kWindPressure, double(m.GammaQ) * m.Wdd * area, 4, "pressure"}};
    for (const auto& c : cases) {
        double load = c.wind, scale = std::fabs(c.wind);
        for (int r = 1; r <= m.PinLoadCount; ++r)
            if (LoadRowApplied(m, PointLoadTable::PinLoads, r)) {
                load += m.PinLoad[c.pinColumn][r];
                scale += std::fabs(m.PinLoad[c.pinColumn][r]);
            }
        double taken = 0.0;
        for (int level = 0; level < 2; ++level)
            for (int position = 1; position <= 2; ++position) {
                taken += m.AnchorDesignForce[c.action][level][position];
                scale += std::fabs(m.AnchorDesignForce[c.action][level][position]);
            }
        if (!(std::fabs(taken - load) <= 1e-3 * std::max(1.0, scale)))
            faults.push_back(std::string("wind ") + c.name + ": the fixings take " + std::to_string(taken) + ", the load is "
                             + std::to_string(load));
    }
    return faults;
}

std::string SystemOf(const DesignModel& m)
{
    return m.CornerPlateOn == 1 ? "corner element" : m.BerArt == 0 ? "plate model" : "single span";
}

TEST_F(AnchorsInOpenings, AreRefusedByAnchorAndOpeningOrCalculatedInConcreteAndInBalance)
{
    const unsigned first = FirstSeed(1);
    constexpr unsigned kCases = 2000;
    const bool survey = std::getenv("RDTQ_OPENINGS_SURVEY") != nullptr;
    std::map<std::string, int> counts;
    std::map<std::string, unsigned> firstSeed;
    auto count = [&](const std::string& what, unsigned seed) {
        if (counts[what]++ == 0)
            firstSeed[what] = seed;
    };
    for (unsigned seed = first; seed < first + kCases; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanelWithOpenings(seed, forms);
        SCOPED_TRACE(generated_panels::Describe(panel));
        auto m = Calculated(panel);
        const std::vector<std::string> lines = forms.messages;
        const std::string system = SystemOf(*m);
        if (m->CalculationDone != 1) {
            count("refused", seed);
            const bool named = std::any_of(lines.begin(), lines.end(), NamesAnAnchorInAnOpening);
            if (named)
                count("refused naming an anchor in an opening, " + system, seed);
            EXPECT_TRUE(SaysNothingWasCalculated(lines)) << testing::PrintToString(lines);
            // A panel that stands an anchor or a fixing in an opening is refused for it, beside what
            // else it says. (A refused panel's load points and second pins are not worked out.)
            std::vector<std::string> placed = generated_panels::ConcreteFaults(*m, false);
            std::erase_if(placed, [](const std::string& f) { return f.rfind("in an opening", 0) != 0; });
            if (!placed.empty() && !RefusedForNoArea(lines) && !survey) {
                EXPECT_TRUE(named) << testing::PrintToString(placed) << "\n" << testing::PrintToString(lines);
            }
            continue;
        }
        count("calculated, " + system, seed);
        const std::vector<std::string> concrete = generated_panels::ConcreteFaults(*m);
        if (!concrete.empty()) {
            count("calculated with an anchor out of concrete, " + system, seed);
            for (const std::string& f : concrete)
                count("  " + f.substr(0, f.find(" (")) + ", " + system, seed);
            if (FallsBackToTheSingleSpanForces(lines))
                count("calculated with the single-span forces in place of the plate model's", seed);
        }
        if (!BalanceFaults(*m).empty())
            count("calculated out of balance, " + system, seed);
        if (!survey) {
            EXPECT_EQ(concrete, std::vector<std::string>{}) << testing::PrintToString(lines);
            EXPECT_EQ(generated_panels::GeometryFaults(*m), std::vector<std::string>{});
            EXPECT_EQ(BalanceFaults(*m), std::vector<std::string>{});
            EXPECT_FALSE(FallsBackToTheSingleSpanForces(lines)) << testing::PrintToString(lines);
        }
    }
    for (const auto& [what, n] : counts)
        std::cout << "  " << n << " x " << what << " (first seed " << firstSeed[what] << ")\n";
    // Both answers come often, in each system.
    if (!survey) {
        EXPECT_GT(counts["refused naming an anchor in an opening, single span"], 50);
        EXPECT_GT(counts["refused naming an anchor in an opening, plate model"], 50);
        EXPECT_GT(counts["refused naming an anchor in an opening, corner element"], 20);
        EXPECT_GT(counts["calculated, single span"], 100);
        EXPECT_GT(counts["calculated, plate model"], 100);
        EXPECT_GT(counts["calculated, corner element"], 20);
    }
}

}  // namespace

namespace {

// A horizontal load typed on the panel's left edge where a window that reaches over that edge
// crosses it (generated panel 14220, 599,56 x 308,5, the window from X -164,81 to 64, Y 249,95 to
// 306,45, the load at X 0, Y 253,5): the point counted as on the panel, since it lay on the
// outline and on the window's edge; in the plate model no element held it, and the model gave way
// to the single-span system ("Achtung! ... liegt in einer Öffnung der Platte; ohne FE-Berechnung
// gelten die Kräfte des Einfeldsystems."), which took the load on nothing. With no concrete on any
// side of it, the load stands in the window: it is left out and said, in either system, as one
// off the panel.
TEST_F(AnchorsInOpenings, ALoadWhereAWindowCrossesThePanelsEdgeGaveThePlateModelUp)
{
    const std::string leftOut = "Die Last in Zeile 1 der Tabelle \"Zusatzlasten horizontal\" (X 0, Y 253,5) liegt in "
                                "einer Öffnung der Platte und wird nicht angesetzt.";
    for (const int system : {0, 1}) {
        SCOPED_TRACE(system == 0 ? "plate model" : "single span");
        generated_panels::Panel panel = generated_panels::MakePanelWithOpenings(14220, forms);
        panel.berArt = system;
        auto m = Calculated(panel);
        const std::vector<std::string> lines = forms.messages;
        ASSERT_EQ(m->CalculationDone, 1) << testing::PrintToString(lines);
        EXPECT_EQ(m->FESolved, system == 0 ? 1 : 0) << testing::PrintToString(lines);
        EXPECT_FALSE(FallsBackToTheSingleSpanForces(lines)) << testing::PrintToString(lines);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), leftOut), 1) << testing::PrintToString(lines);
        EXPECT_FALSE(LoadRowApplied(*m, PointLoadTable::HorizontalLoads, 1));
        EXPECT_EQ(BalanceFaults(*m), std::vector<std::string>{});
    }
}

}  // namespace
