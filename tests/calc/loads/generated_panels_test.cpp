#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <limits>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calculation_fixture.h"
#include "calc/first_seed.h"
#include "calc/generated_panels.h"
#include "calc/geometry/side_distances.h"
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

    std::unique_ptr<DesignModel> Calculated(const generated_panels::Panel& panel)
    {
        return generated_panels::Calculated(panel, forms, folder);
    }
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
        auto m = Calculated(panel);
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
        auto m = Calculated(panel);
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

// Corner elements with no insulation at the corner plate and some on the wall: the fixings and
// the VX anchor on the return leg would have no free length, and were calculated so. Refused
// before Calculate by the corner plate's box, once, at a fixing of the corner's side.
TEST_F(GeneratedPanels, NoInsulationAtTheCornerPlateIsNamedByItsBox)
{
    const unsigned seeds[] = {502198u, 503709u, 600845u, 612542u, 629311u, 630019u, 644104u,
                              659803u, 683413u, 700986u, 719499u, 728753u, 733003u, 733389u,
                              740678u, 754819u, 762487u, 775415u, 779270u, 798677u};
    const std::string corner =
        "keine freie Länge: \"Wandabstand\" der Eckplatte = 0,00 cm muss größer sein als 0,00 cm.";
    for (unsigned seed : seeds) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        SCOPED_TRACE(generated_panels::Describe(panel));
        ASSERT_TRUE(panel.corner);
        ASSERT_EQ(panel.dammEck, 0.0f);
        ASSERT_GT(panel.damm, 0.0f);
        auto m = Calculated(panel);
        EXPECT_EQ(m->CalculationDone, 0);
        const auto& lines = forms.messages;
        EXPECT_TRUE(SaysNothingWasCalculated(lines)) << testing::PrintToString(lines);
        const std::string side = panel.cornerLeft == 1 ? " links: " : " rechts: ";
        const auto named = [&](const std::string& line) {
            return line.find(corner) != std::string::npos && line.find(side) != std::string::npos;
        };
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), named), 1) << testing::PrintToString(lines);
    }
}

}  // namespace

namespace {

double NumberIn(const std::string& text)
{
    std::string dotted = text;
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    return std::stod(dotted);
}

// The limits a refusal of the placed geometry names are values the boxes can take, over panels
// from the whole input space: every bound a distance is asked to stay below lies above its least
// edge distance, a pair's "together less than" above both least distances, hu and ho's above
// theirs, a br's bound above the least bracket width, and the corner distances the lines name meet
// in one value. Where no value fits, one line says so and names what to change: a longer element,
// a higher one there, another corner distance.
TEST_F(GeneratedPanels, EveryLimitARefusalOfThePlacesNamesCanBeMet)
{
    constexpr unsigned kFirstSeed = 1;
    constexpr unsigned kCases = 4000;
    const std::string number = "(-?[0-9]+(?:[.,][0-9]+)?) cm";
    const std::regex below("(l[123]) = \\S+ cm (?:liegt nicht auf dem Rückschenkel|steht ).*?: kleiner als " + number);
    const std::regex atMost("(l[123]) = \\S+ cm liegt nicht im Element: höchstens " + number);
    const std::regex together("(l[123]) links \\S+ cm und l[123] rechts .*\\(zusammen weniger als " + number + "\\)");
    const std::regex heights("^Verankerung (links|rechts|an der Ecke): hu unten .*\\(zusammen weniger als " + number
                             + "\\)");
    const std::regex bracket("br = \\S+ cm liegt nicht auf dem Element: kleiner als " + number);
    const std::regex cornerAbove("Eckabstand größer als " + number);
    const std::regex cornerBelow("Eckabstand kleiner als " + number);
    const std::regex bracketAtMost("Lastangriffspunkt .* br höchstens " + number);
    const std::regex longer("die Elementlänge muss (?:größer sein als|mindestens) " + number);
    const std::regex higher("auf der Elementhöhe(?: am Anker)? " + number + " passt? .*höher sein als " + number);
    std::map<std::string, int> met;
    for (unsigned seed = kFirstSeed; seed < kFirstSeed + kCases; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        SCOPED_TRACE(generated_panels::Describe(panel));
        const auto least = [&m](const std::string& distance) {
            return distance == "l1" ? double(VXLeastEdgeDistance(*m)) : double(m->SleeveMinEdgeDistance);
        };
        const double bracketLeast = m->VXMinBracketWidth[std::clamp(m->VXTypeUsed, int32_t{1}, int32_t{5})];
        const double length = double(SideDistanceEnds(*m).right) - SideDistanceEnds(*m).left;
        double cornerLow = -std::numeric_limits<double>::infinity();
        double cornerHigh = std::numeric_limits<double>::infinity();
        std::vector<std::string> lines;
        for (const MisplacedDistance& d : DistancesThatDoNotFit(*m)) {
            const std::string& line = d.German;
            lines.push_back(line);
            SCOPED_TRACE(line);
            std::smatch g;
            if (std::regex_search(line, g, below)) {
                ++met["below"];
                EXPECT_GT(NumberIn(g[2]), least(g[1]));
            }
            if (std::regex_search(line, g, atMost)) {
                ++met["at most"];
                EXPECT_GE(NumberIn(g[2]), least(g[1]));
            }
            if (std::regex_search(line, g, together)) {
                ++met["together"];
                EXPECT_GT(NumberIn(g[2]), 2.0 * least(g[1]));
            }
            if (std::regex_search(line, g, heights)) {
                ++met["heights"];
                const int place = g[1] == "links" ? 1 : g[1] == "rechts" ? 2 : 0;
                const double lowest = m->SleeveMinEdgeDistance * (m->VerAnkTypUn[place] == 1 ? 2.0 : 1.0);
                EXPECT_GT(NumberIn(g[2]), lowest);
            }
            if (std::regex_search(line, g, bracket)) {
                ++met["bracket"];
                EXPECT_GT(NumberIn(g[1]), bracketLeast);
            }
            if (std::regex_search(line, g, longer)) {
                ++met["longer"];
                EXPECT_GE(NumberIn(g[1]), length);
            }
            if (std::regex_search(line, g, higher)) {
                ++met["higher"];
                EXPECT_GE(NumberIn(g[2]), NumberIn(g[1]));
            }
            for (auto [it, end] = std::pair{std::sregex_iterator(line.begin(), line.end(), cornerAbove),
                                            std::sregex_iterator()};
                 it != end; ++it)
                cornerLow = std::max(cornerLow, NumberIn((*it)[1]));
            for (auto [it, end] = std::pair{std::sregex_iterator(line.begin(), line.end(), cornerBelow),
                                            std::sregex_iterator()};
                 it != end; ++it)
                cornerHigh = std::min(cornerHigh, NumberIn((*it)[1]));
        }
        if (std::isfinite(cornerLow) || std::isfinite(cornerHigh))
            ++met["corner distance"];
        EXPECT_LT(cornerLow, cornerHigh) << testing::PrintToString(lines);
        if (!lines.empty())
            continue;
        // A VX anchor's load point below the element, found once the loads chose the type: the br
        // it is asked to keep is one its box takes.
        m->Prj_Pfad = folder;
        forms.messages.clear();
        RunCalculation(*m);
        const double bracketUsed = m->VXMinBracketWidth[std::clamp(m->VXTypeUsed, int32_t{1}, int32_t{5})];
        for (const std::string& line : forms.messages) {
            std::smatch g;
            if (std::regex_search(line, g, bracketAtMost)) {
                ++met["load point"];
                EXPECT_GE(NumberIn(g[1]), bracketUsed) << line;
            }
        }
    }
    for (const auto& [kind, count] : met)
        std::cout << "  " << count << " x " << kind << "\n";
    // Each kind of limit came up often enough to be tried.
    for (const char* kind : {"below", "together", "heights", "bracket", "longer", "higher",
                             "corner distance"})
        EXPECT_GT(met[kind], 10) << kind;
}

}  // namespace

namespace {

// Low panels under a sloped top or a gable (1325 x 3 rising to a ridge 123,5 high at 90, 474,5 x
// 9, 1099,5 x 7, 821,5 x 11,5 rising by 33,5): a support's hu of 15 stood above the top edge at its
// own place, 12 to 15 cm high there, and was calculated, because its upper fixing stood further
// along under the higher top and the side's pair did not cross. The lower fixing is now refused by
// its hu with the height at its place; with a hu below that height the side stands on the panel.
TEST_F(GeneratedPanels, ALowerFixingAboveTheTopEdgeAtItsPlaceIsRefusedByItsHu)
{
    struct Case
    {
        unsigned seed;
        bool right;
        const char* german;
        const char* english;
        float usable;  // a hu below the height named
    };
    const Case cases[] = {
        {720541u, true,
         "Verankerung unten rechts: hu = 15,00 cm liegt nicht auf dem Element: kleiner als 13,05 cm (Elementhöhe an "
         "der Befestigung).",
         "Lower anchoring right: hu = 15,00 cm does not lie on the element: less than 13,05 cm (element height at the "
         "fixing).",
         12.0f},
        {669339u, true,
         "Verankerung unten rechts: hu = 15,00 cm liegt nicht auf dem Element: kleiner als 12,12 cm (Elementhöhe an "
         "der Befestigung).",
         "Lower anchoring right: hu = 15,00 cm does not lie on the element: less than 12,12 cm (element height at the "
         "fixing).",
         10.0f},
        {787659u, false,
         "Verankerung unten links: hu = 15,00 cm liegt nicht auf dem Element: kleiner als 14,74 cm (Elementhöhe an "
         "der Befestigung).",
         "Lower anchoring left: hu = 15,00 cm does not lie on the element: less than 14,74 cm (element height at the "
         "fixing).",
         10.0f},
        {691631u, false,
         "Verankerung unten links: hu = 15,00 cm liegt nicht auf dem Element: kleiner als 14,95 cm (Elementhöhe an "
         "der Befestigung).",
         "Lower anchoring left: hu = 15,00 cm does not lie on the element: less than 14,95 cm (element height at the "
         "fixing).",
         10.0f},
    };
    for (const Case& c : cases) {
        generated_panels::Panel panel = generated_panels::MakePanel(c.seed);
        SCOPED_TRACE(generated_panels::Describe(panel));
        for (const int language : {0, 1}) {
            auto m = std::make_unique<DesignModel>();
            generated_panels::Apply(panel, *m, forms);
            m->Prj_Pfad = folder;
            m->Language = language;
            forms.messages.clear();
            RunCalculation(*m);
            EXPECT_EQ(m->CalculationDone, 0);
            const std::string notCalculated = language == 0
                                                  ? "Es wurde nicht gerechnet; die Position bleibt unberechnet."
                                                  : "Nothing was calculated; the position stays not calculated.";
            EXPECT_EQ(forms.messages,
                      (std::vector<std::string>{language == 0 ? c.german : c.english, notCalculated}));
        }
        (c.right ? panel.lowerRightY : panel.lowerLeftY) = c.usable;
        auto m = Calculated(panel);
        EXPECT_EQ(m->CalculationDone, 1) << testing::PrintToString(forms.messages);
        EXPECT_EQ(generated_panels::GeometryFaults(*m), std::vector<std::string>{});
    }
}

// Over panels from the whole input space: every fixing whose hu or ho is refused as off the element
// at its place is named with a height its box can keep to (above the box's least value), and that
// value, typed, puts the fixing on the element.
TEST_F(GeneratedPanels, AFixingOffTheElementAtItsPlaceIsNamedWithAHeightItsBoxCanKeepTo)
{
    const std::regex off("(hu|ho) = \\S+ cm liegt nicht auf dem Element: kleiner als ([0-9]+,[0-9]+) cm");
    struct Box
    {
        const char* field;
        float generated_panels::Panel::*value;
        bool support;  // the box keeps the least edge distance only under a support
    };
    int named = 0;
    for (unsigned seed = 1; seed <= 12000; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        const Box boxes[] = {{"HulsUnLiY", &generated_panels::Panel::lowerLeftY, m->VerAnkTypUn[1] == 1},
                             {"HulsUnReY", &generated_panels::Panel::lowerRightY, m->VerAnkTypUn[2] == 1},
                             {"HulsObLiY", &generated_panels::Panel::upperLeftY, true},
                             {"HulsObReY", &generated_panels::Panel::upperRightY, true},
                             {"HulsMiUY", &generated_panels::Panel::middleLowerY, true},
                             {"HulsMiOY", &generated_panels::Panel::middleUpperY, true}};
        for (const MisplacedDistance& d : DistancesThatDoNotFit(*m)) {
            std::smatch g;
            if (!std::regex_search(d.German, g, off))
                continue;
            SCOPED_TRACE(generated_panels::Describe(panel) + ": " + d.German);
            const auto box = std::find_if(std::begin(boxes), std::end(boxes),
                                          [&d](const Box& b) { return d.Field == b.field; });
            ASSERT_NE(box, std::end(boxes)) << d.Field;
            ++named;
            const double height = NumberIn(g[2]);
            const double least = box->support ? m->SleeveMinEdgeDistance : 0.0;
            EXPECT_GT(height, least);
            // halfway between the least value and the height
            generated_panels::Panel typed = panel;
            typed.*(box->value) = float((least + height) / 2.0);
            auto again = std::make_unique<DesignModel>();
            generated_panels::Apply(typed, *again, forms);
            for (const MisplacedDistance& line : DistancesThatDoNotFit(*again))
                EXPECT_FALSE(line.Field == d.Field && std::regex_search(line.German, off)) << line.German;
        }
    }
    std::cout << "  " << named << " fixings named off the element at their place\n";
    EXPECT_GT(named, 10);
}

// On a level top a side's crossing line names the height at both its fixings: low panels get that
// line alone, never a second one for the hu or ho it names, whatever the float steps of the heights.
TEST_F(GeneratedPanels, ALowLevelPanelNamesItsFixingsByTheCrossingLineAlone)
{
    const std::regex off("(hu|ho) = \\S+ cm liegt nicht auf dem Element");
    for (const float height : {3.0f, 7.7f, 10.3f, 12.35f, 14.99f, 21.13f, 29.97f}) {
        for (const float l3 : {65.0f, 40.5f}) {
            SCOPED_TRACE(std::to_string(height) + " high, l3 " + std::to_string(l3));
            generated_panels::Panel panel;
            panel.height = height;
            panel.lowerLeftX = panel.lowerRightX = l3;
            auto m = std::make_unique<DesignModel>();
            generated_panels::Apply(panel, *m, forms);
            int crossing = 0;
            for (const MisplacedDistance& d : DistancesThatDoNotFit(*m)) {
                EXPECT_FALSE(std::regex_search(d.German, off)) << d.German;
                crossing += d.German.find("hu unten") != std::string::npos
                            || d.German.find("passen hu und ho nicht") != std::string::npos;
            }
            EXPECT_EQ(crossing, height < 30.0f ? 2 : 0);
        }
    }
}

// A corner element with 25 cm of insulation at its corner plate on the right and 7 elsewhere
// (1013,5 x 83, corner distance 639): a vertical load 5 cm from the corner end at the depth 32
// stands on the return leg, inside its wall of 49,87 cm; it is calculated and applied there.
TEST_F(GeneratedPanels, AVerticalLoadOnTheReturnLegIsAppliedWithinItsOwnWall)
{
    const generated_panels::Panel panel = generated_panels::MakePanel(636898u);
    SCOPED_TRACE(generated_panels::Describe(panel));
    ASSERT_TRUE(panel.corner);
    auto m = Calculated(panel);
    ASSERT_EQ(m->CalculationDone, 1) << testing::PrintToString(forms.messages);
    EXPECT_TRUE(LoadRowApplied(*m, PointLoadTable::VerticalLoads, 2));
    EXPECT_EQ(generated_panels::GeometryFaults(*m), std::vector<std::string>{});
}

}  // namespace

namespace {

// The boxes a refusal names with their usable values: the caption the sentence names, the model's
// field, and the generated panel's value.
struct NamedBox
{
    const char* caption;
    const char* field;
    float generated_panels::Panel::*value;
};
constexpr NamedBox kLayerBoxes[] = {
    {"Auskragung der Vorsatzschicht", "Vovb", &generated_panels::Panel::topBandThickness},
    {"Höhe der Auskragung", "Vovo", &generated_panels::Panel::topBandHeight},
    {"Verstärkung der Vorsatzschicht", "Vuvb", &generated_panels::Panel::bottomBandThickness},
    {"Breite der Verstärkung", "Vuvo", &generated_panels::Panel::bottomBandHeight},
    {"Stärke der Dämmschicht", "Damm", &generated_panels::Panel::damm},
    {"Wandabstand", "Damm", &generated_panels::Panel::damm},
    {"Wandabstand der Eckplatte", "DammEck", &generated_panels::Panel::dammEck},
};

// The value taken into the model as its box takes it.
void TakeValue(DesignModel& m, const std::string& field, float value)
{
    if (field == "Vovb")
        m.Vovb = value;
    else if (field == "Vovo")
        m.Vovo = value;
    else if (field == "Vuvb")
        m.Vuvb = value;
    else if (field == "Vuvo")
        m.Vuvo = value;
    else if (field == "Damm") {
        if (m.DammEck == m.Damm)
            m.DammEck = value;
        m.Damm = m.InsulationThicknessLeft = m.InsulationThicknessRight = value;
        (m.CornerPlateLeft == 1 ? m.InsulationThicknessLeft : m.InsulationThicknessRight) = m.DammEck;
    } else if (field == "DammEck") {
        m.DammEck = value;
        if (m.CornerPlateOn == 1)
            (m.CornerPlateLeft == 1 ? m.InsulationThicknessLeft : m.InsulationThicknessRight) = value;
    } else if (field.rfind("VerDicke[", 0) == 0) {
        m.VerDicke[std::stoi(field.substr(9))] = value;
    }
}

}  // namespace

// A fixing in an edge band or a reinforcement as thick as facing layer and insulation together has
// no free length. The refusal named the band's thickness alone; it names every box that can end it
// with its bound: the band's thickness and height, a reinforcement's thickness, the insulation. Over
// panels from the whole input space each box, given a value a step inside its bound and all else as
// it is, gives that fixing its free length.
TEST_F(GeneratedPanels, EveryBoxAFreeLengthRefusalNamesGivesTheFixingItsFreeLength)
{
    const std::regex item("(?:[Ee]ine?) (Auskragung der Vorsatzschicht|Höhe der Auskragung|Verstärkung der "
                          "Vorsatzschicht|Breite der Verstärkung|Stärke der Dämmschicht|Wandabstand der "
                          "Eckplatte|Dicke der Verstärkung ([0-9]+)) (unter|über) ([0-9]+,[0-9]+) cm");
    std::map<std::string, int> tried;
    for (unsigned seed = FirstSeed(1); seed < FirstSeed(1) + 6000; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        auto m = std::make_unique<DesignModel>();
        generated_panels::Apply(panel, *m, forms);
        for (const MisplacedDistance& d : DistancesThatDoNotFit(*m)) {
            const size_t at = d.German.find(" und lässt der Befestigung keine freie Länge. ");
            if (at == std::string::npos)
                continue;
            SCOPED_TRACE(generated_panels::Describe(panel));
            SCOPED_TRACE(d.German);
            const std::string fixing = d.German.substr(0, d.German.find(':'));
            const std::string sentence = d.German.substr(at);
            int named = 0;
            for (auto it = std::sregex_iterator(sentence.begin(), sentence.end(), item); it != std::sregex_iterator();
                 ++it, ++named) {
                const std::smatch& g = *it;
                std::string field = g[2].matched ? "VerDicke[" + g[2].str() + "]" : "";
                for (const NamedBox& box : kLayerBoxes)
                    if (field.empty() && g[1] == box.caption)
                        field = box.field;
                // a step of the box's last decimal inside the bound
                const double bound = NumberIn(g[4]);
                const float value = float(g[3] == "unter" ? bound - 0.01 : bound + 0.01);
                auto copy = std::make_unique<DesignModel>(*m);
                TakeValue(*copy, field, value);
                if (copy->CornerPlateOn == 1)
                    RecalculateCornerElement(*copy);
                else
                    RecalculateElement(*copy);
                ++tried[field.substr(0, field.find('['))];
                for (const MisplacedDistance& after : DistancesThatDoNotFit(*copy))
                    EXPECT_FALSE(after.German.rfind(fixing + ":", 0) == 0
                                 && after.German.find("keine freie Länge") != std::string::npos)
                        << field << " = " << value << ": " << after.German;
            }
            // The insulation at least; the layer's own boxes where they can go below it (not with no
            // insulation behind the band, nor a band height below a fixing at the edge).
            EXPECT_GE(named, 1);
        }
    }
    for (const auto& [field, count] : tried)
        std::cout << "  " << count << " x " << field << "\n";
    for (const char* field : {"Vovb", "Vovo", "Vuvb", "Vuvo", "Damm"})
        EXPECT_GT(tried[field], 10) << field;
}

namespace {

// What a refusal line is about, to find it again after a value was typed: the VX anchors a wall
// distance leaves no room ("Wandabstand" = ... keinen Platz), or the fixing without free length.
std::string RefusalOf(const std::string& line)
{
    const bool noRoom = line.find("keinen Platz") != std::string::npos;
    if (noRoom)
        return line.find("\"Wandabstand der Eckplatte\" = ") != std::string::npos ? "no room DammEck" : "no room Damm";
    if (line.find("keine freie Länge") != std::string::npos)
        return "no free length " + line.substr(0, line.find(':'));
    return {};
}

}  // namespace

// A refusal names every input that can end it, each with its usable values: a top band thicker than
// the facing layer over thin insulation (314,5 x 225, facing 10, insulation 14, band 16 / 20) named
// the wall distance alone. Over generated panels, through Calculate: every value of a wall distance,
// an insulation or a band's box that a refusal names as usable, typed into the position with all
// else as it is (a value "unter"/"über" a bound a step of its last decimal inside), ends that
// refusal.
TEST_F(GeneratedPanels, EveryUsableValueARefusalNamesEndsItWhenTyped)
{
    const std::regex item("(?:[Ee]ine?) (Wandabstand der Eckplatte|Wandabstand|Stärke der Dämmschicht|Auskragung "
                          "der Vorsatzschicht|Höhe der Auskragung|Verstärkung der Vorsatzschicht|Breite der "
                          "Verstärkung) (ab|bis|unter|über) ([0-9]+),([0-9]+) cm");
    std::map<std::string, int> tried;
    for (unsigned seed = FirstSeed(1); seed < FirstSeed(1) + 3000; ++seed) {
        const generated_panels::Panel panel = generated_panels::MakePanel(seed);
        const std::vector<std::string> lines = Calculated(panel)->CalculationDone == 1 ? std::vector<std::string>{}
                                                                                         : forms.messages;
        for (const std::string& line : lines) {
            const std::string refusal = RefusalOf(line);
            if (refusal.empty() || line.find("verwendbar") == std::string::npos)
                continue;
            SCOPED_TRACE(generated_panels::Describe(panel));
            SCOPED_TRACE(line);
            for (auto it = std::sregex_iterator(line.begin(), line.end(), item); it != std::sregex_iterator(); ++it) {
                const std::smatch& g = *it;
                const std::string decimals = g[4];
                const double step = std::pow(10.0, -double(decimals.size()));
                double value = std::stod(g[3].str() + "." + decimals);
                if (g[2] == "unter")
                    value -= step;
                else if (g[2] == "über")
                    value += step;
                generated_panels::Panel typed = panel;
                for (const NamedBox& box : kLayerBoxes)
                    if (g[1] == box.caption) {
                        typed.*box.value = float(value);
                        // Without a corner plate its box follows the wall distance.
                        if (box.value == &generated_panels::Panel::damm && !typed.corner)
                            typed.dammEck = float(value);
                    }
                ++tried[(refusal.rfind("no room", 0) == 0 ? refusal : "no free length") + ": " + g[1].str()];
                Calculated(typed);
                for (const std::string& after : forms.messages)
                    EXPECT_NE(RefusalOf(after), refusal) << g[1] << " = " << value << ": " << after;
            }
        }
    }
    for (const auto& [caption, count] : tried)
        std::cout << "  " << count << " x " << caption << "\n";
    // Each kind of refusal came up with its boxes often enough to be tried.
    for (const char* kind : {"no room Damm: Wandabstand", "no room Damm: Auskragung der Vorsatzschicht",
                             "no free length: Stärke der Dämmschicht",
                             "no free length: Auskragung der Vorsatzschicht", "no free length: Breite der Verstärkung"})
        EXPECT_GT(tried[kind], 5) << kind;
}
