/*
 * Starts the whole set of forms and compares the article catalogue held by the main form with
 * fixed texts. The fixture creates the forms and shows the main window; the tests then read a
 * designation and its description under the same slot number. The second test clicks through
 * English, Chinese and German on one window, so its expectations build on the clicks before them.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/create_forms.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"

namespace {

// The catalogue as the running program holds it: filled by the model reset of the start, its
// descriptions renewed by the German and English language switches.
class ArticleCatalogueTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the forms live entirely inside
        // its program folder.
        ProgramFolderTest::SetUp();
        CreateForms();
        Form00_Haupt->show();
    }
    void TearDown() override
    {
        DestroyForms();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ArticleCatalogueTest, StartFillsTheDesignationsAndGermanDescriptions)
{
    const TForm00_Haupt& m = *Form00_Haupt;
    EXPECT_EQ(m.ArticleCount, 75);
    struct Slot
    {
        int slot;
        const char* number;
        const char* description;  // nullptr: checked below
    };
    const Slot expected[] = {
        {1, "VX2-A-G", "Panel Anker A Garnitur"},
        {5, "VX2-E-G", "Panel Anker E Garnitur"},
        {6, "", ""},
        {7, "", ""},
        {11, "VX2-D-20", ""},  // a designation without a description
        {21, "VX2-D-20-A", ""},
        {23, "VX2-TRX-M10x", "VX2-Gewindezugstange M10 L = XXX mm, A4 mit Zubehör"},
        {27, "VX2-PNX-16-180", "VX2-Dorn Ø16 L=180mm, A4"},
        {29, "VX2-KASX-17-100", "VX2-Passhülse rund Ø17 L=180mm, A4"},
        {41, "VX2-WSX-17x56", "VX2-U-Scheibe für M16 nach DIN 9021, A4"},
        {50, "VX2-LX0-M12-2,0", "VX2-Soghalter M12-2,5 kN, A4"},
        {73, "ZRV-L-38 40x8x", nullptr},
        {75, "RDTS-CHX 38/17-150, A4", nullptr},
    };
    for (const Slot& s : expected) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(m.ArticleNumber[s.slot], s.number);
        // Slots 73 and 75 carry nullptr because their descriptions are joined from an ArticleWord;
        // the two checks after the loop compare them.
        if (s.description) {
            EXPECT_EQ(m.ArticleDescription[s.slot], s.description);
        }
    }
    // The word in slot 16 gets a blank before the designation, whereas the German word in slot 15
    // already ends in one.
    EXPECT_EQ(m.ArticleDescription[73], m.ArticleWord[16] + " ZRV-L-38 40x8xXXX mm, A4");
    EXPECT_EQ(m.ArticleDescription[75], m.ArticleWord[15] + "RDTS-CHX 38/17-150, A4");
    // Same designation, different descriptions; and pairs that are the same in both.
    EXPECT_EQ(m.ArticleNumber[8], m.ArticleNumber[9]);
    EXPECT_NE(m.ArticleDescription[8], m.ArticleDescription[9]);
    EXPECT_EQ(m.ArticleDescription[25], m.ArticleDescription[26]);
    int designations = 0;
    for (int slot = 1; slot <= 75; ++slot)
        designations += m.ArticleNumber[slot].empty() ? 0 : 1;
    // Slots 6 and 7 are expected empty above, so 73 of 75 proves that no other slot lacks a
    // designation.
    EXPECT_EQ(designations, 73);
}

TEST_F(ArticleCatalogueTest, EnglishRenewsTheDescriptionsAndChineseLeavesThem)
{
    TForm00_Haupt& m = *Form00_Haupt;
    const std::string number27 = m.ArticleNumber[27];
    m.English1Click(nullptr);
    EXPECT_EQ(m.ArticleDescription[1], "Panel anchor A Set");
    EXPECT_EQ(m.ArticleDescription[27], "VX2-Pin Ø16 L=180mm, A4");
    EXPECT_EQ(m.ArticleDescription[37], "VX2-Hex nut M12 nach DIN 934, A4");
    EXPECT_EQ(m.ArticleNumber[27], number27);

    m.Chinesisch1Click(nullptr);
    // A German text here would mean that the Chinese switch had rewritten the catalogue.
    EXPECT_EQ(m.ArticleDescription[1], "Panel anchor A Set");
    m.Deutsch1Click(nullptr);
    EXPECT_EQ(m.ArticleDescription[1], "Panel Anker A Garnitur");
}

}  // namespace
