// A project file that cannot be taken as it is gets its reason in the user's language: the
// reasons of the file format (a position without a valid name or count, no position at all,
// content after the project, a new content that would not open again) are said in German, English
// or Chinese as the other file messages are, and name the file in each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/file_messages.h"
#include "project/project_file_format.h"

namespace {
constexpr int kGerman = 0;
constexpr int kEnglish = 1;
constexpr int kChinese = 2;

bool HoldsChinese(const std::string& text)
{
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0xE4 && byte <= 0xE9)
            return true;
    }
    return false;
}

// Words of the German reasons that no English or Chinese reason may hold.
bool HoldsGerman(const std::string& text)
{
    for (const char* word : {"ä", "ö", "ü", "ß", "Datei", "enthält", "keine", " hat ", " ist ", "statt", "heißt",
                             "Stückzahl", "Inhalt", "Wurzelelement", "folgt", "gültig"})
        if (text.find(word) != std::string::npos)
            return true;
    return false;
}

std::string Root(const std::string& inside)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<") + ProjectRootName + ">" + inside + "</" +
           ProjectRootName + ">";
}

struct Refusal
{
    const char* what;
    std::string reason;
};

// The reasons the format gives for texts and contents it refuses, in the language set now.
std::vector<Refusal> Refusals()
{
    std::vector<Refusal> refusals;
    const auto parse = [&](const char* what, const std::string& text) {
        std::vector<PositionEntry> positions;
        std::string error;
        EXPECT_FALSE(ParsePositionEntries(text, "Wand.vx2", positions, &error)) << what;
        refusals.push_back({what, error});
    };
    parse("bad name", Root("<P1x Name=\"1abc\" PosStk=\"1\"/>"));
    parse("bad pieces", Root("<Wand Name=\"Wand\" PosStk=\"zwei\"/>"));
    parse("no position", Root(""));
    const auto refuse = [&](const char* what, const std::string& content, const std::vector<std::string>& names) {
        std::string error;
        EXPECT_FALSE(IsProjectTextOf(content, "Wand.vx2", names, &error)) << what;
        refusals.push_back({what, error});
    };
    refuse("new content without position", Root("<Wand Name=\"Wand\" PosStk=\"1\"/>"), {});
    refuse("new content of another count", Root("<Wand Name=\"Wand\" PosStk=\"1\"/>"), {"Wand", "Dach"});
    refuse("new content of another name", Root("<Wand Name=\"Wand\" PosStk=\"1\"/>"), {"Dach"});
    refusals.push_back({"missing position", MissingPositionReason(3)});
    refusals.push_back({"last position", LastPositionOfFileReason()});
    refusals.push_back({"another project", AnotherProjectReason()});
    refusals.push_back({"changed by another program", ChangedByAnotherProgramReason()});
    return refusals;
}

class ProjectFileRefusalLanguageTest : public testing::Test
{
protected:
    void TearDown() override { SetFileTextLanguage(kGerman); }
};
}  // namespace

TEST_F(ProjectFileRefusalLanguageTest, EveryReasonIsSaidInTheLanguageSet)
{
    SetFileTextLanguage(kGerman);
    const std::vector<Refusal> german = Refusals();
    for (const int language : {kEnglish, kChinese}) {
        SetFileTextLanguage(language);
        const std::vector<Refusal> refusals = Refusals();
        ASSERT_EQ(refusals.size(), german.size());
        for (size_t i = 0; i < refusals.size(); ++i) {
            const std::string& reason = refusals[i].reason;
            SCOPED_TRACE(std::string(refusals[i].what) + " in language " + std::to_string(language) + ": " + reason);
            EXPECT_FALSE(reason.empty());
            EXPECT_NE(reason, german[i].reason);
            EXPECT_FALSE(HoldsGerman(reason));
            EXPECT_EQ(HoldsChinese(reason), language == kChinese);
            // A reason that names the file names it in every language.
            EXPECT_EQ(reason.find("Wand.vx2") == 0, german[i].reason.find("Wand.vx2") == 0);
        }
    }
    // The German reasons keep their words.
    EXPECT_EQ(german[2].reason, "Wand.vx2: Die Datei enthält keine Position.");
    EXPECT_EQ(german[4].reason, "Wand.vx2: Der neue Inhalt wäre keine Projektdatei, die sich wieder öffnen lässt "
                                "(1 statt 2 Positionen); die Datei wurde nicht ersetzt.");
    EXPECT_EQ(german[6].reason, "Die Datei enthält keine Position 3.");
}
