#include "articles/parts_database.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/xml_document.h"
#include "support/scratch_folder.h"

namespace {

const char* const kKeys[15] = {"Obteil", "GewStange", "Garnitur", "ZusBew",  "BefOTeil", "Dorn",    "Huelse",  "Schraub",
                               "Mutter", "UScheibe",  "GewHul",   "NagTel",  "SogHalt",  "Schiene", "ZALasche"};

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

    PartsDatabaseBuild BuildFrom(const std::string& projectFile)
    {
        XmlDocument project;
        EXPECT_TRUE(project.Load(projectFile)) << projectFile;
        return database->Build(project.Root());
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
    // Two descriptions of one designation are two rows; the stirrups of every side and position are
    // one row; a position of 0 panels still lists its article, with 0.
    EXPECT_EQ(Listing(), (Lines{
                             "Obteil: VX2-D-12 | Oberteil Quenda  C kN | 3",
                             "Obteil: VX2-D-12 | Upper part Quenda  C kN | 3",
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

}  // namespace
