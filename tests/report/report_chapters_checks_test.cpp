#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "calc/checks/anchor_checks.h"
#include "platform/controls.h"
#include "report/report_fixture.h"

namespace {

constexpr int kMiddlePlace = 0;
constexpr int kLeftPlace = 1;
constexpr int kRightPlace = 2;
constexpr int kBottom = 0;
constexpr int kTop = 1;

class CheckChaptersTest : public ReportTest
{
protected:
    // The memos on the row of the first memo that reads `label`: offsets from its left edge and
    // plain texts.
    std::vector<std::pair<int, std::string>> Row(const std::string& label) const
    {
        std::vector<std::pair<int, std::string>> cells;
        if (const ReportObject* memo = FindMemo(label))
            for (const ReportObject* cell : RowOf(memo))
                cells.emplace_back(int(cell->left - memo->left), ReportPlainText(cell->text, cell->html));
        return cells;
    }
    // Only the places a test marks have punching or pull-out results.
    static void ClearSupportRatios()
    {
        DesignModel& m = Model();
        for (auto* ratios : {&m.SupportConeRatio, &m.SupportVariantRatio})
            for (auto& level : *ratios)
                for (auto& position : level)
                    for (float& ratio : position)
                        ratio = 0.0f;
    }
    // Every bottom place (the middle one with the corner plate on) anchored by that type.
    static void SetBottomFixings(bool cornerPlate, int type) { ::SetBottomFixings(cornerPlate, type, type); }
    // The program started afresh with every bottom place anchored by that type, calculated.
    void StartWithBottomFixings(bool cornerPlate, int type)
    {
        TearDown();
        SetUp();
        SetBottomFixings(cornerPlate, type);
        Calculate();
    }
    // The first memo made after `memo` on a lower row of its page (itself when there is none).
    const ReportObject* Below(const ReportObject* memo) const
    {
        const std::vector<const ReportObject*> memos = ContentMemos();
        auto at = std::find(memos.begin(), memos.end(), memo);
        for (auto it = at; it != memos.end(); ++it)
            if ((*it)->top > memo->top)
                return *it;
        return memo;
    }
    // The last memo of the row of `label`: the utilisation.
    const ReportObject* Utilisation(const std::string& label) const
    {
        const ReportObject* memo = FindMemo(label);
        return memo ? RowOf(memo).back() : nullptr;
    }
    // The printed texts from the memo reading `from` up to the one reading `to`, with their boxes.
    std::vector<std::pair<ReportRect, std::string>> TextsBetween(const std::string& from, const std::string& to) const
    {
        const std::vector<const ReportObject*> memos = ContentMemos();
        const auto first = std::find(memos.begin(), memos.end(), FindMemo(from));
        EXPECT_NE(first, memos.end()) << from;
        const auto last = std::find(first, memos.end(), FindMemo(to));
        std::vector<std::pair<ReportRect, std::string>> texts;
        for (auto it = first; it != last; ++it)
            if (!ReportPlainText((*it)->text).empty())
                texts.emplace_back(MemoTextBox(**it), ReportPlainText((*it)->text));
        return texts;
    }
    // No two texts cover each other; side by side they keep at least `gap` apart.
    static void ExpectApart(const std::vector<std::pair<ReportRect, std::string>>& texts, double gap)
    {
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j)
            {
                const ReportRect& a = texts[i].first;
                const ReportRect& b = texts[j].first;
                const double across = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
                const double down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
                EXPECT_FALSE(across > -gap && down > 0.0) << texts[i].second << " | " << texts[j].second;
            }
    }
    // The chapter titles from the anchor verification on, and whether the last page holds text.
    std::vector<std::string> VerificationTitles() const
    {
        std::vector<std::string> titles = ChapterTitles();
        const auto first = std::find_if(titles.begin(), titles.end(), [](const std::string& t) {
            return t == "Statische Nachweise für Fassadenplattenanker" || t == "Statische Nachweise der Horizontalverankerungen";
        });
        return {first, titles.end()};
    }
};

TEST_F(CheckChaptersTest, ChaptersFollowTheFixingsInUse)
{
    struct Case
    {
        const char* name;
        bool anchors, cornerPlate;
        int top[3], bottom[3];
        std::vector<std::string> titles;
    };
    const std::string anchors = "Statische Nachweise für Fassadenplattenanker";
    const std::string restraints = "Statische Nachweise der Horizontalverankerungen";
    const std::string bolts = "Knicknachweis Druckschraube";
    const std::string teeth = "Knicknachweis Zahnhalteanker";
    const std::string general = "Allgemeiner Hinweis";
    const std::string fixing = "Wichtiger Hinweis zur Befestigung";
    const Case cases[] = {
        {"default position", true, false, {1, 1, 1}, {1, 1, 1}, {anchors, restraints, bolts, general, fixing}},
        {"pins at the bottom, rails at the top", true, false, {1, 2, 2}, {1, 2, 2},
         {anchors, restraints, teeth, "Verstiftung", "Betonkantenbruch", general, fixing}},
        {"rails top and bottom", true, false, {1, 2, 2}, {1, 3, 3}, {anchors, restraints, teeth, teeth, general, fixing}},
        {"no anchor", false, false, {1, 1, 1}, {1, 1, 1}, {restraints, bolts, general, fixing}},
        {"middle support without the corner plate", true, false, {1, 2, 2}, {1, 3, 3},
         {anchors, restraints, teeth, teeth, general, fixing}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        SetAnchors(c.anchors, c.anchors);
        m.CornerPlateOn = c.cornerPlate ? 1 : 0;
        for (int p = 0; p < 3; ++p)
        {
            m.VerAnkTypOb[p] = c.top[p];
            m.VerAnkTypUn[p] = c.bottom[p];
        }
        Calculate();
        m.SupportConeCheckUsed = 0;
        m.SupportVariantCheckUsed = 0;
        BuildReport();
        EXPECT_EQ(VerificationTitles(), c.titles);
        // The turned drawing has the last page to itself.
        const ReportPage& last = document.pages.back();
        const ReportBand* content = last.Band(ReportBandKind::Content);
        EXPECT_TRUE(!content || content->objects.empty());
    }
}

TEST_F(CheckChaptersTest, PunchingAndPullOutFollowTheirResults)
{
    DesignModel& m = Model();
    ClearSupportRatios();
    m.SupportConeCheckUsed = 1;
    m.SupportVariantCheckUsed = 1;
    m.SupportConeRatio[kBottom][kLeftPlace][m.FixingClassType1Un] = 0.5f;
    m.SupportVariantRatio[kTop][kRightPlace][m.FixingClassType1Ob] = 0.25f;
    BuildReport();
    std::vector<std::string> titles = VerificationTitles();
    EXPECT_EQ(std::vector<std::string>(titles.begin() + 2, titles.begin() + 5),
              (std::vector<std::string>{"Knicknachweis Druckschraube", "Durchstanznachweis", "Herausziehen der Hülse"}));
    // Only the lines whose ratio is above 0.
    const ReportObject* punching = FindMemo("Durchstanznachweis");
    const ReportObject* pullOut = FindMemo("Herausziehen der Hülse");
    ASSERT_TRUE(punching && pullOut);
    int punchingLines = 0, pullOutLines = 0;
    for (const ReportObject* memo : ContentMemos())
    {
        const std::string text = ReportPlainText(memo->text);
        const bool label = text == "oben links" || text == "oben rechts" || text == "unten links" || text == "unten rechts";
        if (label && memo->top > punching->top && memo->top < pullOut->top)
            ++punchingLines;
        if (label && memo->top > pullOut->top)
            ++pullOutLines;
    }
    EXPECT_EQ(punchingLines, 1);
    EXPECT_EQ(pullOutLines, 1);
}

TEST_F(CheckChaptersTest, VerificationCellsDecimalsAndFactors)
{
    DesignModel& m = Model();
    m.VerAnkTypUn[kLeftPlace] = 2;
    m.VerAnkTypUn[kRightPlace] = 2;
    m.VerAnkTypOb[kLeftPlace] = 2;
    Calculate();
    m.FixingClassType2Un[kRightPlace] = 3;
    m.PinLeverFactor[kLeftPlace] = 0.0123456f;
    m.PinEdgeAlpha[kLeftPlace] = 0.1234f;
    m.PinEdgeDistance[kLeftPlace] = 149.6f;
    m.PressureCaseForce[kTop][kLeftPlace] = -2.0f;
    m.RailChi[kTop][m.FixingClassType2Ob][kLeftPlace] = 0.87654f;
    m.Vors = 12.0f;
    BuildReport();

    const auto pins = Row("unten links");  // the pin chapter's first line
    ASSERT_EQ(pins.size(), 6u);
    const std::vector<int> six = {0, 57, 114, 171, 228, 285};
    for (size_t k = 0; k < pins.size(); ++k)
        EXPECT_EQ(pins[k].first, six[k]) << k;
    EXPECT_EQ(pins[2].second, "0,01235");         // lever factor: two decimals and three more
    EXPECT_TRUE(pins[4].second.ends_with(" * 1"));
    const auto right = Row("unten rechts");
    ASSERT_EQ(right.size(), 6u);
    EXPECT_TRUE(right[4].second.ends_with(" * 2"));  // class 3: two pins

    // The concrete edge table of seven columns: the second "unten links" line.
    std::vector<const ReportObject*> lefts;
    for (const ReportObject* memo : ContentMemos())
        if (ReportPlainText(memo->text) == "unten links")
            lefts.push_back(memo);
    ASSERT_EQ(lefts.size(), 2u);
    std::vector<std::pair<int, std::string>> edge;
    for (const ReportObject* cell : RowOf(lefts[1]))
        edge.emplace_back(int(cell->left - lefts[1]->left), ReportPlainText(cell->text));
    ASSERT_EQ(edge.size(), 7u);
    const std::vector<int> seven = {0, 49, 98, 147, 196, 245, 294};
    for (size_t k = 0; k < edge.size(); ++k)
        EXPECT_EQ(edge[k].first, seven[k]) << k;
    EXPECT_EQ(edge[2].second, "0,123");  // exponents: one decimal more
    EXPECT_EQ(edge[4].second, "150");    // C1 whole
    EXPECT_NE(FindMemo("VRd,c = 1,2 * 1.7", true), nullptr);

    // Tooth anchors: a tension shows as 0, κ with two decimals more.
    const auto tooth = Row("oben links");
    ASSERT_EQ(tooth.size(), 6u);
    EXPECT_EQ(tooth[1].second, "0,00");
    EXPECT_EQ(tooth[3].second, "0,8765");

    m.Vors = 11.99f;
    BuildReport();
    EXPECT_EQ(FindMemo("VRd,c = 1,2 * 1.7", true), nullptr);
    EXPECT_NE(FindMemo("VRd,c = 1.7", true), nullptr);
}

// Red unless at most 1: exactly 1 stays black, and a ratio that is no number is red.
TEST_F(CheckChaptersTest, UtilisationIsRedUnlessAtMostOneAlsoWhenNotANumber)
{
    struct Case
    {
        float ratio;
        const char* text;
        bool red;
    };
    const Case cases[] = {
        {1.0f, "1,00", false},
        {1.0001f, "1,00", true},
        {0.5f, "0,50", false},
        {std::numeric_limits<float>::infinity(), "INF", true},
        {std::numeric_limits<float>::quiet_NaN(), "NAN", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        DesignModel& m = Model();
        m.SupportBucklingRatio[m.FixingClassType1Ob][kTop][kLeftPlace] = c.ratio;
        BuildReport();
        const ReportObject* cell = Utilisation("oben links");
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(ReportPlainText(cell->text), c.text);
        EXPECT_EQ(cell->fontColor == clRed, c.red);
    }
}

TEST_F(CheckChaptersTest, AnchorResistanceAtZeroDegreesAndTheMaterialRows)
{
    DesignModel& m = Model();
    m.MountingAngleLi = 0.0;
    m.VXTypeUsed = 4;
    CheckVXAnchors(m);
    BuildReport();
    const ReportObject* heading = FindMemo("Statische Nachweise für Fassadenplattenanker");
    ASSERT_NE(heading, nullptr);
    std::vector<std::string> line;
    for (const ReportObject* memo : ContentMemos())
        if (memo->top == heading->top + 48 && std::abs(memo->left - heading->left) < 347)
            line.push_back(ReportPlainText(memo->text));
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line[0], "Links");
    EXPECT_EQ(line[1], "35,07");
    EXPECT_NE(FindMemo("γM = 1,10, γMs = 1,25, γMc = 1,50"), nullptr);
    m.BInd = 4;
    BuildReport();
    EXPECT_NE(FindMemo("E,s = 170000, fuk = 700, fyk = 400, fyk = 275, fck = 25, fck,cube = 30"), nullptr);
}

// Beyond type E with "Auto" no type is in use: the anchor is checked as type E, not against a
// resistance of 0.
TEST_F(CheckChaptersTest, AnchorBeyondTypeEIsCheckedAsTypeE)
{
    DesignModel& m = Model();
    m.MountingAngleLi = 0.0;
    m.VXTypeUsed = 0;
    m.VXForceVertTotalLi = 60.0f;
    CheckVXAnchors(m);
    BuildReport();
    const ReportObject* heading = FindMemo("Statische Nachweise für Fassadenplattenanker");
    ASSERT_NE(heading, nullptr);
    std::vector<const ReportObject*> line;
    for (const ReportObject* memo : ContentMemos())
        if (memo->top == heading->top + 48 && std::abs(memo->left - heading->left) < 347)
            line.push_back(memo);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(ReportPlainText(line[1]->text), "57,20");  // 85,8 / 1,5
    EXPECT_EQ(ReportPlainText(line[3]->text), "1,05");
    EXPECT_EQ(line[3]->fontColor, clRed);
}

// The pull-out lines print the areas and the edge factor that the chosen variant's resistance was
// computed with, not those the cone check wrote later.
TEST_F(CheckChaptersTest, PullOutLinesShowTheChosenVariantsAreas)
{
    DesignModel& m = Model();
    ClearSupportRatios();
    const int c = m.FixingClassType1Un;
    m.SupportVariantCheckUsed = 1;
    m.SupportVariantRatio[kBottom][kLeftPlace][c] = 0.5f;
    m.SupportVariantAcN[kBottom][kLeftPlace][c] = 24300.0f;
    m.SupportVariantA0[kBottom][c] = 32400.0f;
    m.SupportVariantPsiSN[kBottom][kLeftPlace][c] = 0.85f;
    m.SupportAcN[kBottom][kLeftPlace][c] = 69300.0f;  // the cone's
    m.SupportPsiSN[kBottom][kLeftPlace][c] = 0.78f;
    m.SupportVariantA0[kTop][m.FixingClassType1Ob] = 0.0f;
    m.SupportVariantRatio[kTop][kLeftPlace][m.FixingClassType1Ob] = 0.5f;
    BuildReport();
    const ReportObject* pullOut = FindMemo("Herausziehen der Hülse");
    ASSERT_NE(pullOut, nullptr);
    std::vector<std::vector<std::string>> lines;
    for (const ReportObject* memo : ContentMemos())
    {
        const std::string text = ReportPlainText(memo->text);
        if (memo->top > pullOut->top && (text == "unten links" || text == "oben links"))
        {
            lines.emplace_back();
            for (const ReportObject* cell : RowOf(memo))
                lines.back().push_back(ReportPlainText(cell->text));
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][2], "-");  // no reference area: no ratio
    EXPECT_EQ(lines[1][2], "0,7500");
    EXPECT_EQ(lines[1][3], "0,85");
}

// A corner plate with pins at every bottom place seemed to print every force of the pin chapters as
// 0,00. Each place's line prints its shear action, which is the larger of its pressure case and
// the magnitude of its suction case (the "Du,d,max" and "Du,d,min" of the restraint chapter).
TEST_F(CheckChaptersTest, CornerPlateWithPinsAtEveryBottomPlacePrintsTheirForces)
{
    const auto kN = [](std::string text) {
        text = text.substr(0, text.find(' '));
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text);
    };
    SetBottomFixings(true, 2);
    DesignModel& m = Model();
    ASSERT_EQ(m.CornerPlateOn, 1);
    ASSERT_EQ(m.VerAnkTypUn[0] * 100 + m.VerAnkTypUn[1] * 10 + m.VerAnkTypUn[2], 222);
    Calculate();
    BuildReport();

    // The restraint chapter's columns: left, in between, right.
    const std::vector<std::pair<int, std::string>> maximum = Row("Du,d,max = ");
    const std::vector<std::pair<int, std::string>> minimum = Row("Du,d,min = ");
    ASSERT_EQ(maximum.size(), 4u);
    ASSERT_EQ(minimum.size(), 4u);
    const std::pair<const char*, int> places[] = {{"unten links", 1}, {"unten zwischen", 2}, {"unten rechts", 3}};
    for (const char* heading : {"Verstiftung", "Betonkantenbruch"})
    {
        const ReportObject* chapter = FindMemo(heading);
        ASSERT_NE(chapter, nullptr) << heading;
        for (const auto& [label, column] : places)
        {
            SCOPED_TRACE(std::string(heading) + ", " + label);
            // The first line of that label after the chapter's heading, in the order the report
            // made them.
            const ReportObject* line = nullptr;
            bool inChapter = false;
            for (const ReportObject* memo : ContentMemos())
            {
                inChapter |= memo == chapter;
                if (inChapter && !line && ReportPlainText(memo->text) == label)
                    line = memo;
            }
            ASSERT_NE(line, nullptr);
            std::vector<const ReportObject*> cells = RowOf(line);
            // A label too long for its column stands alone, its values on the row below.
            if (cells.size() == 1)
                cells = RowOf(Below(line));
            ASSERT_GE(cells.size(), 3u);
            const double action = kN(ReportPlainText(cells[1]->text));
            const double governing = std::max(kN(maximum[size_t(column)].second), std::fabs(kN(minimum[size_t(column)].second)));
            EXPECT_GT(action, 0.5);
            EXPECT_NEAR(action, governing, 0.006);
        }
    }
}

// The concrete edge table of seven columns printed its label "unten zwischen" into its first
// value and wrapped the head "VRd,c [kN]" into the first line below it. No two texts of the
// table may cover each other, whichever places it lists.
TEST_F(CheckChaptersTest, ConcreteEdgeLabelAndHeadRanIntoTheirNeighbours)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        float facing;  // cm; from 12 the formula gains a factor
    };
    const Case cases[] = {{"corner plate", true, 8.0f}, {"corner plate, thick facing", true, 12.0f}, {"sides only", false, 8.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWithBottomFixings(c.cornerPlate, 2);
        Model().Vors = c.facing;
        BuildReport();
        const std::vector<std::pair<ReportRect, std::string>> texts = TextsBetween("Betonkantenbruch", "Allgemeiner Hinweis");
        ASSERT_GE(texts.size(), size_t(3 + 6 + (c.cornerPlate ? 3 : 2) * 7));
        EXPECT_EQ(FindMemo("unten zwischen") != nullptr, c.cornerPlate);
        ExpectApart(texts, 0.0);
    }
}

// The pin steel table printed its head "M°Rk,s[kNmm]", too wide for its column and without a blank
// to wrap at, run left onto "αM/la [1/mm]", which in turn touched "VEd [kN]". Every head keeps its
// text, a wide one on two lines broken before its unit, and no two texts of the table come closer
// than a unit side by side, whichever places it lists and however many decimals it prints.
TEST_F(CheckChaptersTest, PinSteelHeadsRanIntoTheirNeighbours)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        int digits;  // decimals of the printed values
    };
    const Case cases[] = {{"corner plate", true, 2}, {"sides only", false, 2}, {"corner plate, three decimals", true, 3}};
    const std::vector<std::string> heads = {"", "VEd [kN]", "αM/la [1/mm]", "M°Rk,s[kNmm]", "VRd,s [kN]", "ßN  "};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartWithBottomFixings(c.cornerPlate, 2);
        Model().NumberDigits = c.digits;
        BuildReport();
        const std::vector<std::pair<ReportRect, std::string>> texts = TextsBetween("Verstiftung", "Betonkantenbruch");
        ASSERT_GE(texts.size(), size_t(5 + 5 + (c.cornerPlate ? 3 : 2) * 6));

        // The head row: its texts without their line breaks, as they read.
        std::vector<std::string> printed;
        for (const ReportObject* cell : RowOf(FindMemo("VEd [kN]")))
        {
            std::string text = ReportPlainText(cell->text);
            text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
            printed.push_back(text);
        }
        EXPECT_EQ(printed, heads);

        ExpectApart(texts, 1.0);
    }
}

// The pin chapter of a corner plate with pins at every bottom place ran over the page footer: a
// block reserved fewer rows than it prints. Now no row may cross the footer band, whatever a
// block reserves: every text and line of every page stays above it, and the rows that moved on
// keep their cells beside their label.
TEST_F(CheckChaptersTest, ChaptersNeverRunIntoThePageFooter)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        int bottom;  // the bottom anchoring type of every place
        int loadRows;  // rows of the pin-load table
        bool allLoadTables;  // all three load tables full
        int openings;
        int system;  // item of the statical system
        bool anchors;  // VX anchors on both sides
    };
    const Case cases[] = {
        {"corner plate, pins", true, 2, 20, false, 0, 1, true},
        {"corner plate, supports", true, 1, 20, false, 0, 1, true},
        {"pins", false, 2, 20, false, 0, 0, true},
        {"rails", false, 3, 0, false, 0, 0, true},
        {"corner plate, pins, no loads", true, 2, 0, false, 0, 1, true},
        {"all load tables, openings, pins", false, 2, 0, true, 6, 0, true},
        {"all load tables, openings, other system", false, 2, 0, true, 6, 1, true},
        {"all load tables, openings, supports, no anchors", false, 1, 0, true, 6, 0, false},
        {"corner plate, all load tables, openings, pins", true, 2, 0, true, 6, 1, true},
        {"corner plate, all load tables, rails, no anchors", true, 3, 0, true, 3, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Form02_Anker->CB_BerechnungsArt->SetItemIndex(c.system);
        Form02_Anker->CB_BerechnungsArtChange();
        SetBottomFixings(c.cornerPlate, c.bottom);
        for (int r = 1; r <= c.loadRows; ++r)
            AddPinLoadRow(float(20 * r), 250, 1.2f, 0.8f, -0.6f);
        if (c.allLoadTables)
            FillLoadTables();
        DesignModel& m = Model();
        for (int i = 1; i <= c.openings; ++i)
        {
            m.RectOpeningCount = i;
            m.AX[i] = float(30 + 20 * i);
            m.AY[i] = 80;
            m.AL[i] = 10;
            m.AH[i] = 10;
            m.ALage[i] = 0;
            m.ADicke[i] = m.Vors;
        }
        Calculate();
        SetAnchors(c.anchors, c.anchors);
        BuildReport();
        ASSERT_GE(document.pages.size(), 2u);
        for (size_t n = 0; n < document.pages.size(); ++n)
        {
            const ReportPage& page = document.pages[n];
            const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
            ASSERT_NE(footer, nullptr);
            const std::string where = "page " + std::to_string(n + 1) + ": ";
            // Lines and drawing texts placed on the page itself, on the pages of the chapters.
            for (const ReportObject& object : n + 1 < document.pages.size() ? page.objects : decltype(page.objects){})
            {
                if (object.kind == ReportObjectKind::Line)
                    EXPECT_LE(std::max(object.top, object.top + object.height), footer->top) << where << object.name;
                else if (object.kind == ReportObjectKind::Memo && !ReportPlainText(object.text).empty())
                {
                    const ReportRect box = MemoTextBox(object);
                    EXPECT_LE(box.top + box.height, footer->top) << where << ReportPlainText(object.text);
                }
            }
            const ReportBand* content = page.Band(ReportBandKind::Content);
            if (!content)
                continue;
            for (const ReportObject& memo : content->objects)
            {
                if (memo.kind != ReportObjectKind::Memo || ReportPlainText(memo.text).empty())
                    continue;
                const ReportRect box = MemoTextBox(memo);
                EXPECT_LE(content->top + box.top + box.height, footer->top)
                    << where << ReportPlainText(memo.text);
            }
        }
        // The numbered rows of the load and opening tables keep their cells beside their number,
        // also where a row moved on to the next column or page.
        for (const ReportObject* memo : ContentMemos())
        {
            const std::string number = ReportPlainText(memo->text);
            if ((memo->left == 13 || memo->left == 373) && !number.empty() && number.size() <= 2 &&
                std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
            {
                EXPECT_GE(RowOf(memo).size(), 5u) << "row " << number << " at " << memo->left << ", " << memo->top;
            }
        }
    }
}

// The turned panel drawing of the last page printed section A's dimension "br=23,0" into the page
// footer: its box was as long as the sheet is high, while the page places it on its printable
// area, whose footer begins sooner. Every text, line and shape of the drawing page now stays above
// the footer band, with or without a parapet, and the drawing still reaches down to within a
// centimetre of it.
TEST_F(CheckChaptersTest, TurnedDrawingRanIntoThePageFooter)
{
    struct Case
    {
        const char* name;
        bool parapet;
        bool cornerPlate;  // with pins at every bottom place
    };
    const Case cases[] = {{"default", false, false}, {"parapet", true, false}, {"corner plate, pins", false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.parapet)
        {
            Model().UbolTS = 20.0f;
            Form02_Anker->ChB_TSAttika->SetCheckedAndClick(true);
            ASSERT_EQ(Model().AttikaPresent, 1);
        }
        if (c.cornerPlate)
            SetBottomFixings(true, 2);
        Calculate();
        BuildReport();
        const ReportPage& page = document.pages.back();
        const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
        ASSERT_NE(footer, nullptr);
        double lowest = 0.0;
        int dimensions = 0;
        for (const ReportObject& object : page.objects)
        {
            double bottom = std::max(object.top, object.top + object.height);
            std::string what = object.name;
            if (object.kind == ReportObjectKind::Memo)
            {
                what = ReportPlainText(object.text);
                if (what.empty())
                    continue;
                const ReportRect box = MemoTextBox(object);
                bottom = box.top + box.height;
                dimensions += what.rfind("br=", 0) == 0 ? 1 : 0;
            }
            EXPECT_LE(bottom, footer->top) << what;
            lowest = std::max(lowest, bottom);
        }
        EXPECT_EQ(dimensions, 2);
        EXPECT_GT(lowest, footer->top - kReportUnitsPerCm);
    }
}

// The formula rows of the tooth anchors, the pins and the punching named other symbols than the
// values they print were computed with: "/ γM" beside a resistance divided by γMs, "* fyk" for a
// moment of fuk, "/ γM,s" for the factor fuk / fyk, and "fck^0,5" for the root of fck,cube. An
// engineer recomputing a printed value from the printed symbols got another number. Each row now
// names what is computed, and the printed values of the symbols it names give the printed result.
TEST_F(CheckChaptersTest, FormulaRowsNameTheSymbolsTheirValuesAreComputedWith)
{
    const auto number = [](std::string text) {
        text = text.substr(0, text.find(' '));
        std::replace(text.begin(), text.end(), ',', '.');
        return std::stod(text);
    };
    // The value printed for a symbol ("γMs = 1,25", "( k1 =7,20 )"), the nth when the symbol is
    // printed more than once.
    const auto symbol = [&](const std::string& name, int nth = 0) {
        for (const ReportObject* memo : ContentMemos())
        {
            const std::string text = ReportPlainText(memo->text);
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            {
                const bool starts = at == 0 || std::string(" (,;").find(text[at - 1]) != std::string::npos;
                size_t value = at + name.size();
                while (value < text.size() && text[value] == ' ')
                    ++value;
                if (!starts || value >= text.size() || text[value] != '=' || nth-- > 0)
                    continue;
                value = text.find_first_not_of(' ', value + 1);
                return number(text.substr(value, text.find_first_not_of("0123456789,-", value) - value));
            }
        }
        ADD_FAILURE() << "no printed value of " << name;
        return std::nan("");
    };
    // The cells of the first line of a place after a chapter's heading, label first.
    const auto line = [&](const std::string& heading, const std::string& label) {
        const std::vector<const ReportObject*> memos = ContentMemos();
        auto at = std::find(memos.begin(), memos.end(), FindMemo(heading));
        at = std::find_if(at, memos.end(), [&](const ReportObject* m) { return ReportPlainText(m->text) == label; });
        std::vector<std::string> cells;
        if (at == memos.end())
            return cells;
        std::vector<const ReportObject*> row = RowOf(*at);
        if (row.size() == 1)
            row = RowOf(Below(*at));
        for (const ReportObject* cell : row)
            cells.push_back(ReportPlainText(cell->text));
        return cells;
    };
    const auto expectRow = [&](const std::string& begin, const std::string& expected) {
        const ReportObject* row = FindMemo(begin, true);
        ASSERT_NE(row, nullptr) << begin;
        EXPECT_EQ(ReportPlainText(row->text), expected);
    };

    {
        SCOPED_TRACE("punching");
        DesignModel& m = Model();
        BuildReport();
        expectRow("N0Rk,c = ", "N0Rk,c = k1 * fck,cube0,5 * hef1,5;  ( k1 =7,20 )");
        const std::vector<std::string> cells = line("Durchstanznachweis", "oben links");
        ASSERT_EQ(cells.size(), 6u);
        // Neither hef nor ψh,sp is printed: the engineer takes them from the layer and the bolt.
        const int c = m.FixingClassType1Ob;
        const double hef = m.SupportConeEmbedment[kTop][kLeftPlace][c];
        const double basic = symbol("k1") * std::sqrt(symbol("fck,cube")) * std::pow(hef, 1.5) / 1000.0;
        const double resistance = basic * number(cells[2]) * number(cells[3]) * m.SupportPsiHsp * symbol("ψusr,N") / symbol("γMc");
        EXPECT_NEAR(resistance, number(cells[4]), 0.01 * number(cells[4]));
    }
    {
        SCOPED_TRACE("tooth anchors above, pins below");
        DesignModel& m = Model();
        for (int p : {kLeftPlace, kRightPlace})
        {
            m.VerAnkTypOb[p] = 2;
            m.VerAnkTypUn[p] = 2;
        }
        Calculate();
        BuildReport();

        expectRow("NRd = b * t", "NRd = b * t * ƒyk * kappa  / γMs");
        const std::vector<std::string> tooth = line("Knicknachweis Zahnhalteanker", "oben links");
        ASSERT_EQ(tooth.size(), 6u);
        // The strap's fyk is the second printed one.
        EXPECT_NEAR(number(tooth[2]) * symbol("fyk", 1) * number(tooth[3]) / symbol("γMs") / 1000.0, number(tooth[4]), 0.01);

        expectRow("M°Rk,s = ", "M°Rk,s = 1.2 * (d³ * π/32) * fuk");
        expectRow("VRd,s = ", "VRd,s = αM / la * M°Rk,s * ( 1 - NRd / NRd,s) / ( fuk / fyk )");
        const std::vector<std::string> pin = line("Verstiftung", "unten links");
        ASSERT_EQ(pin.size(), 6u);
        // The pin's diameter, as the parts list names it: 16 mm in class 1, 20 mm above.
        const double d = m.FixingClassType2Un[kLeftPlace] == 1 ? 16.0 : 20.0;
        const double moment = 1.2 * (d * d * d * std::numbers::pi / 32.0) * symbol("fuk") / 1000.0;
        EXPECT_NEAR(moment, number(pin[3]), 0.01);
        // No pin takes tension: the bracket is 1. The bolts' fyk is the first printed one.
        EXPECT_NEAR(number(pin[2]) * number(pin[3]) / (symbol("fuk") / symbol("fyk", 0)), number(pin[4]), 0.01);
    }
}

}  // namespace
