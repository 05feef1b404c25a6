#include "articles/parts_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "articles/article_text.h"
#include "model/mounting_parts.h"
#include "platform/xml_document.h"
#include "support/scratch_folder.h"

namespace {

const char* const kKeys[15] = {"Obteil", "GewStange", "Garnitur", "ZusBew",  "BefOTeil", "Dorn",    "Huelse",  "Schraub",
                               "Mutter", "UScheibe",  "GewHul",   "NagTel",  "SogHalt",  "Schiene", "ZALasche"};

// A position element of a project made here, without children.
XmlElement AppendPosition(XmlDocument& project, const std::string& name, const std::string& panels)
{
    XmlElement position = project.Root().AppendChild(name);
    position.SetAttribute("Name", name);
    position.SetAttribute("PosStk", panels);
    return position;
}

std::string Fixture(const char* name)
{
    return std::string(RDTQ_TEST_DATA) + "/parts/" + name;
}

class PartsDatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = ScratchFolder("parts-database");
        std::filesystem::create_directories(folder);
        database = std::make_unique<PartsDatabase>(folder + "cache/DBTempMont.tmp");
    }
    void TearDown() override
    {
        database.reset();
        std::filesystem::remove_all(folder);
    }

    // Every category of the whole project (or of one position) as "key: designation | description | sum".
    std::vector<std::string> Listing(const std::optional<std::string>& position = std::nullopt)
    {
        std::vector<std::string> lines;
        for (const char* key : kKeys)
            for (const PartsRow& row : database->CategoryRows(key, position))
                lines.push_back(std::string(key) + ": " + row.designation + " | " + row.description + " | " +
                                std::to_string(row.sum));
        return lines;
    }

    PartsDatabaseBuild BuildFrom(const std::string& projectFile, const ArticleWords* listWords = nullptr)
    {
        XmlDocument project;
        EXPECT_TRUE(project.Load(projectFile)) << projectFile;
        return database->Build(project.Root(), {}, listWords);
    }

    std::string folder;
    std::unique_ptr<PartsDatabase> database;
};

using Lines = std::vector<std::string>;

TEST_F(PartsDatabaseTest, SumsPiecesWeightedByPanelsPerArticle)
{
    const PartsDatabaseBuild build = BuildFrom(Fixture("three_positions.vx2"));
    ASSERT_TRUE(build.ok) << build.error;
    EXPECT_TRUE(build.incompletePositions.empty());
    // One designation stored with a German and an English description is one row; the stirrups of
    // every side and position are one row; a position of 0 panels still lists its article, with 0.
    EXPECT_EQ(Listing(), (Lines{
                             "Obteil: VX2-D-12 | Oberteil Quenda  C kN | 6",
                             "ZusBew:  | 2xBü Ø8-300 mm | 16",
                             "Dorn: VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 16",
                             "Schraub: VX2-CSX-M12x230 | VX2-Druckschrauben M12 L = 230 mm, VA | 0",
                         }));
    EXPECT_EQ(Listing("PosB"), (Lines{
                                   "ZusBew:  | 2xBü Ø8-300 mm | 4",
                                   "Dorn: VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 4",
                               }));
    EXPECT_EQ(Listing("PosX"), Lines{});
}

// The list in the words of a language gives every article's text in them, whatever language each
// position stored it in; a part without a number keeps its own text.
TEST_F(PartsDatabaseTest, ListsEveryArticleInTheWordsOfTheList)
{
    struct Case
    {
        const char* language;
        std::vector<std::string> words;  // the article words 0..17
        std::string roundSleeve, ovalSleeve;
        Lines listed;
    };
    std::vector<std::string> german(18), english(18);
    german[2] = "Oberteil Quenda";
    german[7] = "Dorn";
    german[8] = "Druckschrauben";
    english[2] = "Upper part Quenda";
    english[7] = "Pin";
    english[8] = "Pressure bolt";
    const Case cases[] = {
        {"German", german, "Passhülse rund", "Passhülse oval",
         {"Obteil: VX2-D-12 | Oberteil Quenda  C kN | 6", "ZusBew:  | 2xBü Ø8-300 mm | 16",
          "Dorn: VX2-PNX-20-180 | VX2-Dorn Ø20 L = 180 mm, VA | 16",
          "Schraub: VX2-CSX-M12x230 | VX2-Druckschrauben M12 L = 230 mm, VA | 0"}},
        {"English", english, "Fitting sleeve round", "Fitting sleeve oval",
         {"Obteil: VX2-D-12 | Upper part Quenda  C kN | 6", "ZusBew:  | 2xBü Ø8-300 mm | 16",
          "Dorn: VX2-PNX-20-180 | VX2-Pin Ø20 L = 180 mm, VA | 16",
          "Schraub: VX2-CSX-M12x230 | VX2-Pressure bolt M12 L = 230 mm, VA | 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const ArticleWords words{c.words.data(), &c.roundSleeve, &c.ovalSleeve};
        ASSERT_TRUE(BuildFrom(Fixture("three_positions.vx2"), &words).ok);
        EXPECT_EQ(Listing(), c.listed);
    }
}

TEST_F(PartsDatabaseTest, ProjectWithoutPositionsListsNothing)
{
    ASSERT_TRUE(BuildFrom(Fixture("empty.vx2")).ok);
    EXPECT_EQ(Listing(), Lines{});
}

TEST_F(PartsDatabaseTest, IncompleteElementsCountAsNoPartsAndNameTheirPositions)
{
    const PartsDatabaseBuild build = BuildFrom(Fixture("incomplete_positions.vx2"));
    ASSERT_TRUE(build.ok) << build.error;
    EXPECT_EQ(build.incompletePositions, (Lines{"PosNoPanels", "PosFraction", "PosNoParts", "PosBadPart"}));
    EXPECT_EQ(Listing(), Lines{"Dorn: VX2-PNX-16-180 | VX2-Dorn Ø16 L = 180 mm, VA | 7"});
}

// A part element no calculation makes (an unknown name, a second element of a name) was counted
// beside the real parts: the list counts each known part once and names the position.
TEST_F(PartsDatabaseTest, PartsTheCalculationDidNotMakeAreNotCounted)
{
    XmlDocument project;
    project.CreateNew("KorvestaXmlFile");
    XmlElement position = project.Root().AppendChild("Pos1");
    position.SetAttribute("Name", "Pos1");
    position.SetAttribute("PosStk", "2");
    XmlElement parts = position.AppendChild("Einbau_Montageteile");
    const char* const names[] = {"DornLi", "DornLi", "DornOb", "ObteilLiX"};
    for (const char* name : names) {
        XmlElement part = parts.AppendChild(name);
        part.SetAttribute("EBT1", "VX2-PNX-16-180");
        part.SetAttribute("EBT2", "Dorn");
        part.SetAttribute("EBT3", "3");
    }
    const PartsDatabaseBuild build = database->Build(project.Root());
    ASSERT_TRUE(build.ok) << build.error;
    EXPECT_EQ(build.incompletePositions, Lines{"Pos1"});
    EXPECT_EQ(Listing(), Lines{"Dorn: VX2-PNX-16-180 | Dorn | 6"});
}

TEST_F(PartsDatabaseTest, RebuildReplacesTheOldFile)
{
    ASSERT_TRUE(BuildFrom(Fixture("three_positions.vx2")).ok);
    ASSERT_FALSE(Listing().empty());
    ASSERT_TRUE(BuildFrom(Fixture("empty.vx2")).ok);
    EXPECT_EQ(Listing(), Lines{});
}

TEST_F(PartsDatabaseTest, DatabaseThatCannotBeMadeNamesItsFile)
{
    // The cache "folder" is a file: no database can be made below it.
    std::filesystem::create_directories(folder);
    { std::ofstream(folder + "blocked") << "x"; }
    PartsDatabase blocked(folder + "blocked/DBTempMont.tmp");
    XmlDocument project;
    ASSERT_TRUE(project.Load(Fixture("three_positions.vx2")));
    const PartsDatabaseBuild build = blocked.Build(project.Root());
    EXPECT_FALSE(build.ok);
    EXPECT_NE(build.error.find("blocked/DBTempMont.tmp"), std::string::npos) << build.error;
}

// Texts of a project file reach the database as values, never as part of a statement.
TEST_F(PartsDatabaseTest, UserTextsComeBackByteForByte)
{
    const std::string texts[] = {
        "Dübel d'Anker; 'x' OR 1=1 --",
        "100% _any_ %",
        "<b>x & 'y'</b>",
        std::string(300, 'W'),
        "Анкер 锚栓 Ωμέγα",
    };
    XmlDocument project;
    project.CreateNew("KorvestaXmlFile");
    XmlElement position = project.Root().AppendChild("Pos1");
    position.SetAttribute("Name", "Pos'1;%_");
    position.SetAttribute("PosStk", "2");
    XmlElement parts = position.AppendChild("Einbau_Montageteile");
    const char* const names[] = {"BefOTeilLi", "BefOTeilRe", "SchieneLiOb", "SchieneReOb", "SchieneLiUn"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        XmlElement part = parts.AppendChild(names[i]);
        part.SetAttribute("EBT1", i < 2 ? std::string() : texts[i]);
        part.SetAttribute("EBT2", texts[i]);
        part.SetAttribute("EBT3", "1");
    }
    const PartsDatabaseBuild build = database->Build(project.Root());
    ASSERT_TRUE(build.ok) << build.error;
    std::vector<std::string> descriptions;
    for (const char* key : {"BefOTeil", "Schiene"})
        for (const PartsRow& row : database->CategoryRows(key, std::string("Pos'1;%_"))) {
            EXPECT_EQ(row.sum, 2);
            if (!row.designation.empty()) {
                EXPECT_EQ(row.designation, row.description);
            }
            descriptions.push_back(row.description);
        }
    std::vector<std::string> expected(std::begin(texts), std::end(texts));
    std::sort(expected.begin(), expected.begin() + 2);
    std::sort(expected.begin() + 2, expected.end());
    EXPECT_EQ(descriptions, expected);
    // The key is a prefix, not a pattern.
    EXPECT_TRUE(database->CategoryRows("%").empty());
    EXPECT_TRUE(database->CategoryRows("_efOTeil").empty());
}

// The rule over generated projects: the project's totals are the sum, over the positions stored
// as calculated and passing (or stored without a state, by an older program), of their parts and
// of one fixing to the building per suction holder and anchor channel (its place's memo, joined
// to a line, times the memo's lines), each weighted by the panels; a position stored failing or
// not calculated adds nothing to them, and its own listing holds all of it.
TEST_F(PartsDatabaseTest, TotalsHoldExactlyThePartsAndFixingsOfThePositionsOrdered)
{
    struct PlaceMemo
    {
        const char* suffix;
        const char* form;
        const char* memo;
    };
    const PlaceMemo places[] = {{"LiOb", "TForm02_Anker", "M_SoghalterObLi"}, {"MiOb", "TForm5", "M_Befest_Mi_Ob"},
                                {"ReOb", "TForm02_Anker", "M_SoghalterObRe"}, {"LiUn", "TForm02_Anker", "M_SoghalterUnLi"},
                                {"MiUn", "TForm5", "M_Befest_Mi_Un"},         {"ReUn", "TForm02_Anker", "M_SoghalterUnRe"}};
    const char* const states[] = {"erfuellt", "nicht_erfuellt", "unberechnet", nullptr};
    const char* const articles[] = {"VX2-A", "VX2-B", "RDTS-KX 28/15"};
    // Memos as a user types them: lines, blanks around them, an empty one.
    const std::vector<std::vector<std::string>> memos = {
        {"FAZ II A4"}, {"  FAZ II A4 "}, {"FAZ II A4", "Dübel M12"}, {}, {""}, {"HST3 M10", "x"}};
    const auto category = [](const std::string& name) {
        for (const char* key : kKeys)
            if (name.starts_with(key))
                return std::string(key);
        return std::string();
    };
    const auto joined = [](const std::vector<std::string>& lines) {
        // What the report's legend prints: the lines joined by blanks, without the blanks around,
        // and as many pieces as lines of two characters and more follow a break.
        std::string text;
        int count = 1;
        for (size_t i = 0; i < lines.size(); ++i) {
            text += (i == 0 ? "" : " ") + lines[i];
            count += i > 0 && lines[i].size() >= 2;
        }
        const size_t first = text.find_first_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
        return std::pair<std::string, int>(text, count);
    };
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        XmlDocument project;
        project.CreateNew("KorvestaXmlFile");
        // key: designation | description -> sum, for the project and per position
        std::map<std::string, int64_t> totals;
        std::map<std::string, std::map<std::string, int64_t>> perPosition;
        std::vector<std::string> failing, uncalculated, names;
        const int positions = 1 + int(random() % 6);
        for (int p = 0; p < positions; ++p) {
            const std::string name = "P" + std::to_string(p + 1);
            names.push_back(name);
            const int panels = int(random() % 4);
            XmlElement position = AppendPosition(project, name, std::to_string(panels));
            XmlElement parts = position.AppendChild("Einbau_Montageteile");
            const char* state = states[random() % 4];
            if (state)
                parts.SetAttribute("Rechenstand", state);
            const bool ordered = !state || std::string(state) == "erfuellt";
            if (state && std::string(state) == "nicht_erfuellt")
                failing.push_back(name);
            if (state && std::string(state) == "unberechnet")
                uncalculated.push_back(name);
            const auto add = [&](const std::string& key, const std::string& designation, const std::string& description,
                                 int64_t pieces) {
                if (pieces <= 0)
                    return;
                const std::string line = key + ": " + designation + " | " + description;
                perPosition[name][line] += pieces * panels;
                if (ordered)
                    totals[line] += pieces * panels;
            };
            for (const char* part : kMountingPartNames) {
                if (random() % 3 == 0)
                    continue;
                const int pieces = int(random() % 3);
                const std::string designation = MountingPartHasNoArticleNumber(MountingPartIndex(part))
                                                    ? std::string()
                                                    : articles[random() % std::size(articles)];
                XmlElement element = parts.AppendChild(part);
                element.SetAttribute("EBT1", designation);
                element.SetAttribute("EBT2", "Teil");
                element.SetAttribute("EBT3", std::to_string(pieces));
                add(category(part), designation, "Teil", pieces);
            }
            for (const PlaceMemo& place : places) {
                const std::vector<std::string>& lines = memos[random() % memos.size()];
                XmlElement memo = position.ChildOrAppend(place.form).ChildOrAppend("TMemo").AppendChild(place.memo)
                                      .AppendChild("Atributte");
                memo.SetAttribute("LineCount", std::to_string(lines.size()));
                for (size_t i = 0; i < lines.size(); ++i)
                    memo.SetAttribute("Line" + std::to_string(i), lines[i]);
                const auto [text, count] = joined(lines);
                if (text.empty())
                    continue;
                for (const char* key : {"SogHalt", "Schiene"}) {
                    const XmlElement part = parts.FirstChild(std::string(key) + place.suffix);
                    if (part)
                        add(key, "", text, std::stoll(part.AttributeText("EBT3")) * count);
                }
            }
        }
        const PartsDatabaseBuild build = database->Build(project.Root());
        ASSERT_TRUE(build.ok) << build.error;
        EXPECT_EQ(build.failingPositions, failing);
        EXPECT_EQ(build.uncalculatedPositions, uncalculated);
        EXPECT_TRUE(build.incompletePositions.empty());
        const auto sums = [this](const std::optional<std::string>& position) {
            std::map<std::string, int64_t> listed;
            for (const std::string& line : Listing(position)) {
                const size_t bar = line.rfind(" | ");
                listed[line.substr(0, bar)] += std::stoll(line.substr(bar + 3));
            }
            return listed;
        };
        // A position of no panels lists its articles with 0.
        const auto withoutZeros = [](std::map<std::string, int64_t> listed) {
            std::erase_if(listed, [](const auto& entry) { return entry.second == 0; });
            return listed;
        };
        EXPECT_EQ(withoutZeros(sums(std::nullopt)), withoutZeros(totals));
        for (const std::string& name : names)
            EXPECT_EQ(withoutZeros(sums(name)), withoutZeros(perPosition[name])) << name;
    }
}

// A suction holder or channel whose place has no stored memo cannot say its fixing: the position
// is named, as for every part the list cannot read.
TEST_F(PartsDatabaseTest, AHolderWithoutTheMemoOfItsFixingNamesItsPosition)
{
    XmlDocument project;
    project.CreateNew("KorvestaXmlFile");
    XmlElement part = AppendPosition(project, "Pos1", "2").AppendChild("Einbau_Montageteile").AppendChild("SogHaltLiUn");
    part.SetAttribute("EBT1", "VX2-LX0-M12-2,0");
    part.SetAttribute("EBT2", "VX2-Soghalter 2,0 kN, VA");
    part.SetAttribute("EBT3", "1");
    const PartsDatabaseBuild build = database->Build(project.Root());
    ASSERT_TRUE(build.ok) << build.error;
    EXPECT_EQ(build.incompletePositions, Lines{"Pos1"});
    EXPECT_EQ(Listing(), Lines{"SogHalt: VX2-LX0-M12-2,0 | VX2-Soghalter 2,0 kN, VA | 2"});
}

}  // namespace
