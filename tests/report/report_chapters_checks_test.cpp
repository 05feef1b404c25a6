#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "anchors/panel_edit_commit.h"
#include "calc/panel_setup.h"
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
    // A number as the report prints it, in the report's decimal separator, up to its first blank;
    // `rounding` is half a unit of its last digit, how far the value it stands for may lie from it.
    // A text that is no such number (another separator, a letter) reads as NaN.
    struct Printed
    {
        double value = std::nan("");
        double rounding = 0.0;
    };
    static Printed Number(const std::string& text)
    {
        std::string number = text.substr(0, text.find(' '));
        // a list's comma after the number
        while (!number.empty() && number.back() == ',')
            number.pop_back();
        const char separator = DecimalSeparator();
        const size_t decimal = number.find(separator);
        const bool digitsOnly = !number.empty() && std::all_of(number.begin(), number.end(), [&](char c) {
            return (c >= '0' && c <= '9') || c == separator || c == '-';
        });
        if (!digitsOnly || std::count(number.begin(), number.end(), separator) > 1)
            return {};
        std::string c = number;
        std::replace(c.begin(), c.end(), separator, '.');
        const int decimals = decimal == std::string::npos ? 0 : int(number.size() - decimal - 1);
        return {std::stod(c), 0.5 * std::pow(10.0, -decimals)};
    }
    // The value printed for a symbol ("γMs = 1,25", "( k1 =7,20 )"), the nth such when the
    // symbol is given a number more than once; "ψh,sp = ( f / …" gives it no value.
    Printed Symbol(const std::string& name, int nth = 0) const
    {
        for (const ReportObject* memo : ContentMemos())
            for (const Printed& printed : SymbolValues(ReportPlainText(memo->text), name))
                if (nth-- == 0)
                    return printed;
        ADD_FAILURE() << "no printed value of " << name;
        return {};
    }
    // The values a text gives a symbol, in order.
    static std::vector<Printed> SymbolValues(const std::string& text, const std::string& name)
    {
        std::vector<Printed> values;
        for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
        {
            const bool starts = at == 0 || std::string(" (,;").find(text[at - 1]) != std::string::npos;
            size_t value = text.find_first_not_of(' ', at + name.size());
            if (!starts || value == std::string::npos || text[value] != '=')
                continue;
            value = text.find_first_not_of(' ', value + 1);
            const Printed printed = Number(text.substr(value, text.find_first_of(" ;)", value) - value));
            if (!std::isnan(printed.value))
                values.push_back(printed);
        }
        return values;
    }
    // The value of a symbol in the row of a place ("oben links: t = 12,0 cm; …") of a chapter
    // (its heading's report text `slot`).
    Printed PlaceValue(int slot, std::string label, const std::string& name) const
    {
        label.erase(label.find_last_not_of(' ') + 1);
        const std::vector<const ReportObject*> memos = ContentMemos();
        auto at = std::find_if(memos.begin(), memos.end(), [&](const ReportObject* memo) { return memo->text == Model().ReportTexts[slot]; });
        for (; at != memos.end(); ++at)
        {
            const std::string text = ReportPlainText((*at)->text);
            if (text.rfind(label + ": ", 0) == 0)
            {
                const std::vector<Printed> values = SymbolValues(text, name);
                if (values.size() == 1)
                    return values[0];
                break;
            }
        }
        ADD_FAILURE() << "no value of " << name << " for " << label;
        return {};
    }
    // The lines of a table chapter as printed: for each place label after the chapter's heading
    // (report text `slot`), up to the next heading, the label and its cells (also when the label
    // stands alone above them).
    std::vector<std::vector<std::string>> PlaceLines(int slot) const
    {
        const DesignModel& m = Model();
        std::vector<std::string> labels;
        for (int place = 8; place <= 13; ++place)
            labels.push_back(ReportPlainText(m.ReportTexts[place]));
        const std::vector<const ReportObject*> memos = ContentMemos();
        auto at = std::find_if(memos.begin(), memos.end(), [&](const ReportObject* memo) { return memo->text == m.ReportTexts[slot]; });
        std::vector<std::vector<std::string>> lines;
        if (at == memos.end())
            return lines;
        // The heading and the sub-headings right after it, then the chapter up to the next one.
        const auto heading = [](const ReportObject* memo) { return memo->text.rfind("<b>", 0) == 0; };
        while (at != memos.end() && heading(*at))
            ++at;
        for (; at != memos.end() && !heading(*at); ++at)
        {
            const std::string label = ReportPlainText((*at)->text);
            if (std::find(labels.begin(), labels.end(), label) == labels.end())
                continue;
            std::vector<const ReportObject*> row = RowOf(*at);
            lines.push_back({label});
            if (row.size() == 1)
                row = RowOf(Below(*at));
            // the row of values begins with the empty row's memo where the label would stand
            for (const ReportObject* cell : row)
                if (cell != *at && !(cell->left == (*at)->left && ReportPlainText(cell->text).empty()))
                    lines.back().push_back(ReportPlainText(cell->text));
        }
        return lines;
    }
    // A result recomputed from printed values agrees with the printed result: within half a
    // unit of the result's last digit and the printed factors' roundings carried through the
    // formula, each by its exponent (`spread` is their sum of exponent · rounding / value).
    static void ExpectRecomputed(double recomputed, double spread, const Printed& printed, const std::string& what)
    {
        EXPECT_NEAR(recomputed, printed.value, printed.rounding + std::fabs(recomputed) * spread) << what;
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
    const std::string bearing = "Nachweis der Teilflächenpressung";
    const std::string teeth = "Knicknachweis Zahnhalteanker";
    const std::string general = "Allgemeiner Hinweis";
    const std::string fixing = "Wichtiger Hinweis zur Befestigung";
    const Case cases[] = {
        {"default position", true, false, {1, 1, 1}, {1, 1, 1}, {anchors, restraints, bolts, bearing, general, fixing}},
        {"pins at the bottom, rails at the top", true, false, {1, 2, 2}, {1, 2, 2},
         {anchors, restraints, teeth, "Verstiftung", "Betonkantenbruch", general, fixing}},
        {"rails top and bottom", true, false, {1, 2, 2}, {1, 3, 3}, {anchors, restraints, teeth, teeth, general, fixing}},
        {"no anchor", false, false, {1, 1, 1}, {1, 1, 1}, {restraints, bolts, bearing, general, fixing}},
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
              (std::vector<std::string>{"Knicknachweis Druckschraube", "Nachweis der Teilflächenpressung", "Durchstanznachweis"}));
    // Only the lines whose ratio is above 0, counted in reading order: a chapter may run on into
    // the next column, where its rows stand higher than its heading.
    const ReportObject* punching = FindMemo("Durchstanznachweis");
    const ReportObject* pullOut = FindMemo("Herausziehen der Hülse");
    ASSERT_TRUE(punching && pullOut);
    int punchingLines = 0, pullOutLines = 0;
    int chapter = 0;  // 1 in the punching chapter, 2 in the pull-out chapter
    for (const ReportObject* memo : ContentMemos())
    {
        chapter = memo == punching ? 1 : memo == pullOut ? 2 : chapter;
        const std::string text = ReportPlainText(memo->text);
        const bool label = text == "oben links" || text == "oben rechts" || text == "unten links" || text == "unten rechts";
        if (label && chapter == 1)
            ++punchingLines;
        if (label && chapter == 2)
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
    ASSERT_EQ(pins.size(), 7u);
    const std::vector<int> seven = {0, 49, 98, 147, 196, 245, 294};
    for (size_t k = 0; k < pins.size(); ++k)
        EXPECT_EQ(pins[k].first, seven[k]) << k;
    EXPECT_EQ(pins[2].second, "16");              // the pin's diameter, mm, whole
    EXPECT_EQ(pins[3].second, "0,01235");         // lever factor: two decimals and three more
    EXPECT_TRUE(pins[5].second.ends_with(" * 1"));
    const auto right = Row("unten rechts");
    ASSERT_EQ(right.size(), 7u);
    EXPECT_EQ(right[2].second, "20");
    EXPECT_TRUE(right[5].second.ends_with(" * 2"));  // class 3: two pins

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
    for (size_t k = 0; k < edge.size(); ++k)
        EXPECT_EQ(edge[k].first, seven[k]) << k;
    EXPECT_EQ(edge[2].second, "0,123");  // exponents: one decimal more
    EXPECT_EQ(edge[4].second, "150");    // C1 whole
    EXPECT_NE(FindMemo("VRd,c = 1,2 * 1,7", true), nullptr);

    // Tooth anchors: a tension shows as 0, κ with two decimals more.
    const auto tooth = Row("oben links");
    ASSERT_EQ(tooth.size(), 6u);
    EXPECT_EQ(tooth[1].second, "0,00");
    EXPECT_EQ(tooth[3].second, "0,8765");

    m.Vors = 11.99f;
    BuildReport();
    EXPECT_EQ(FindMemo("VRd,c = 1,2 * 1,7", true), nullptr);
    EXPECT_NE(FindMemo("VRd,c = 1,7", true), nullptr);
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
    EXPECT_NE(FindMemo("E,s = 170000, fuk = 700, fyk = 400 (Abstützung, Verstiftung),"), nullptr);
    EXPECT_NE(FindMemo("fyk = 275 (RDTS Schiene), fck = 25, fck,cube = 30"), nullptr);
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
    bool inPullOut = false;  // in reading order: the chapter may run on into the next column
    for (const ReportObject* memo : ContentMemos())
    {
        inPullOut |= memo == pullOut;
        const std::string text = ReportPlainText(memo->text);
        if (inPullOut && (text == "unten links" || text == "oben links"))
        {
            lines.emplace_back();
            for (const ReportObject* cell : RowOf(memo))
                lines.back().push_back(ReportPlainText(cell->text));
        }
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][3], "-");  // no reference area: no ratio
    EXPECT_EQ(lines[1][3], "0,7500");
    EXPECT_EQ(lines[1][4], "0,85");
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
    const std::vector<std::string> heads = {"", "VEd [kN]", "d [mm]", "αM/la [1/mm]", "M°Rk,s[kNmm]", "VRd,s [kN]", "ßN  "};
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

// The pull-out table's head "Ac,N/A0c,N", too wide for its column of seven and without a blank
// or a unit to break at, ran left up to the basic resistance's head "N0Rd". Every text of the
// table keeps at least a blank's width from its neighbour, a wide quotient broken after its
// slash, with or without the corner plate's middle line.
TEST_F(CheckChaptersTest, PullOutQuotientHeadRanUpToItsNeighbour)
{
    for (const bool cornerPlate : {false, true})
    {
        SCOPED_TRACE(cornerPlate ? "corner plate" : "sides only");
        StartWithBottomFixings(cornerPlate, 1);
        BuildReport();
        ASSERT_NE(FindMemo("Herausziehen der Hülse"), nullptr);
        const std::vector<std::pair<ReportRect, std::string>> texts = TextsBetween("Herausziehen der Hülse", "Allgemeiner Hinweis");
        ASSERT_GE(texts.size(), size_t(3 + 6 + 7));
        ExpectApart(texts, 3.0);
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
    const auto expectRow = [&](const std::string& begin, const std::string& expected) {
        const ReportObject* row = FindMemo(begin, true);
        ASSERT_NE(row, nullptr) << begin;
        EXPECT_EQ(ReportPlainText(row->text), expected);
    };
    const auto number = [](const std::string& text) { return Number(text).value; };

    BuildReport();
    expectRow("N0Rk,c = ", "N0Rk,c = k1 * fck,cube0,5 * hef1,5;  ( k1 =7,20 )");

    DesignModel& m = Model();
    for (int p : {kLeftPlace, kRightPlace})
    {
        m.VerAnkTypOb[p] = 2;
        m.VerAnkTypUn[p] = 2;
    }
    Calculate();
    BuildReport();

    // Each yield strength is named by the anchoring types whose parts it belongs to.
    expectRow("E,s = ", "E,s = 170000, fuk = 700, fyk = 400 (Abstützung, Verstiftung),");
    expectRow("fyk = 275", "fyk = 275 (RDTS Schiene), fck = 30, fck,cube = 37");
    expectRow("NRd = b * t", "NRd = b * t * ƒyk * kappa  / γMs");
    const std::vector<std::vector<std::string>> tooth = PlaceLines(99);
    ASSERT_FALSE(tooth.empty());
    ASSERT_EQ(tooth[0].size(), 6u);
    // The strap's fyk is the second printed one.
    EXPECT_NEAR(number(tooth[0][2]) * Symbol("fyk", 1).value * number(tooth[0][3]) / Symbol("γMs").value / 1000.0,
                number(tooth[0][4]), 0.01);

    expectRow("M°Rk,s = ", "M°Rk,s = 1,2 * (d³ * π/32) * fuk");
    expectRow("VRd,s = ", "VRd,s = αM / la * M°Rk,s * ( 1 - NRd / NRd,s) / ( fuk / fyk )");
    const std::vector<std::vector<std::string>> pins = PlaceLines(105);
    ASSERT_FALSE(pins.empty());
    for (const std::vector<std::string>& pin : pins)
    {
        SCOPED_TRACE(pin[0]);
        ASSERT_EQ(pin.size(), 7u);
        const double d = number(pin[2]);
        const double moment = 1.2 * (d * d * d * std::numbers::pi / 32.0) * Symbol("fuk").value / 1000.0;
        EXPECT_NEAR(moment, number(pin[4]), 0.01);
        // No pin takes tension: the bracket is 1. The pins' fyk is the first printed one.
        EXPECT_NEAR(number(pin[3]) * number(pin[4]) / (Symbol("fuk").value / Symbol("fyk", 0).value), number(pin[5]),
                    0.01);
    }
}

// The punching row printed "hef = ( f - tTel ) * 10 + …" beside a value computed with the
// thickened facing layer at the sleeve, with a ψh,sp it never printed and "ψusr,N" for ψucr,N; the
// pull-out row left out its basic resistance N0Rd, and the concrete edge row printed neither d nor
// hef, in "1,2 * 1.7" two decimal separators at once. A checking engineer could not come to the
// printed resistances. Every resistance of the three tables now follows from the symbols the
// report prints, read as printed in the report's own decimal separator, German and English.
TEST_F(CheckChaptersTest, ResistancesFollowFromThePrintedSymbols)
{
    struct Case
    {
        const char* name;
        bool english;
        bool pins;     // pins at the bottom instead of supports
        float facing;  // cm
        bool windowAndDoor;
    };
    const Case cases[] = {
        {"supports, window and door", false, false, 8.0f, true},
        {"supports, window and door, English", true, false, 8.0f, true},
        {"supports, facing 12", false, false, 12.0f, false},
        {"pins, facing 12", false, true, 12.0f, false},
        {"pins, window and door, English", true, true, 8.0f, true},
    };
    int punchingLines = 0, pullOutLines = 0, edgeLines = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (c.english)
        {
            Form00_Haupt->English1Click(nullptr);
            SetDecimalSeparator('.');
        }
        else
            Form00_Haupt->Deutsch1Click(nullptr);
        DesignModel& m = Model();
        m.Vors = c.facing;
        if (c.windowAndDoor)
        {
            m.Lges = 600.0f;
            m.Holi = 320.0f;
            AddRectOpening(m, 80, 100, 120, 140, 0, m.Vors);
            AddRectOpening(m, 400, 0, 100, 220, 0, m.Vors);
        }
        if (c.pins)
            SetBottomFixings(false, 2);
        RunRecalcAndRedraw(m);
        Calculate();
        BuildReport();
        const Printed fckCube = Symbol("fck,cube");
        const Printed gammaMc = Symbol("γMc");

        // Punching: NRd,c = k1 * fck,cube^0,5 * hef^1,5 * Ac,N/A0c,N * ψs,N * ψh,sp * ψucr,N / γMc,
        // in kN; hef = ( t - tTel ) * 10 + 0,5 * s / 1,5 with s of one of the rod sizes.
        const std::vector<std::vector<std::string>> punching = PlaceLines(102);
        if (!punching.empty())
        {
            const Printed k1 = Symbol("k1"), psiUcr = Symbol("ψucr,N"), psiHsp = Symbol("ψh,sp"), f = Symbol("f"),
                          tTel = Symbol("tTel");
            // ψh,sp from the nominal layer f.
            ExpectRecomputed(std::min(std::pow(f.value / (2.0 * (f.value - 1.0)), 2.0 / 3.0), 1.0),
                             2.0 / 3.0 * f.rounding / (f.value - 1.0), psiHsp, "ψh,sp");
            for (const std::vector<std::string>& line : punching)
            {
                SCOPED_TRACE("punching, " + line[0]);
                ASSERT_EQ(line.size(), 6u) << ::testing::PrintToString(line);
                // hef of the place from its layer t and the width across flats of its rod.
                const Printed t = PlaceValue(102, line[0], "t"), s = PlaceValue(102, line[0], "s"),
                              hef = PlaceValue(102, line[0], "hef");
                const Printed ratio = Number(line[2]), psiS = Number(line[3]), resistance = Number(line[4]);
                EXPECT_NEAR((t.value - tTel.value) * 10.0 + 0.5 * s.value / 1.5, hef.value, 10.0 * t.rounding + hef.rounding);
                const double recomputed = k1.value * std::sqrt(fckCube.value) * std::pow(hef.value, 1.5) / 1000.0 *
                                          ratio.value * psiS.value * psiHsp.value * psiUcr.value / gammaMc.value;
                const double spread = k1.rounding / k1.value + 0.5 * fckCube.rounding / fckCube.value +
                                      1.5 * hef.rounding / hef.value + ratio.rounding / ratio.value +
                                      psiS.rounding / psiS.value + psiHsp.rounding / psiHsp.value +
                                      psiUcr.rounding / psiUcr.value + gammaMc.rounding / gammaMc.value;
                ExpectRecomputed(recomputed, spread, resistance, "NRd,c " + line[4]);
                ++punchingLines;
            }
        }

        // Pull-out: NRd = N0Rd * Ac,N/A0c,N * ψs,N * ψc * ψucr,N.
        for (const std::vector<std::string>& line : PlaceLines(103))
        {
            SCOPED_TRACE("pull-out, " + line[0]);
            ASSERT_EQ(line.size(), 7u);
            const Printed psiC = Symbol("ψc"), psiUcr = Symbol("ψucr,N");
            const Printed basic = Number(line[2]), ratio = Number(line[3]), psiS = Number(line[4]),
                          resistance = Number(line[5]);
            const double recomputed = basic.value * ratio.value * psiS.value * psiC.value * psiUcr.value;
            const double spread = basic.rounding / basic.value + ratio.rounding / ratio.value + psiS.rounding / psiS.value +
                                  psiC.rounding / psiC.value + psiUcr.rounding / psiUcr.value;
            ExpectRecomputed(recomputed, spread, resistance, "NRd " + line[5]);
            ++pullOutLines;
        }

        // Concrete edge: VRd,c = [1,2 *] 1,7 * d^α * hef^β * √fck,cube * C1^1,5 / γMc, in kN, for
        // each pin; the cell names the number of pins.
        const std::vector<std::vector<std::string>> edge = PlaceLines(107);
        EXPECT_EQ(!edge.empty(), c.pins);
        if (edge.empty())
            continue;
        const ReportObject* formula = FindMemo("VRd,c = ", true);
        ASSERT_NE(formula, nullptr);
        // The factors before "d", each as printed.
        std::string factors = ReportPlainText(formula->text).substr(std::string("VRd,c = ").size());
        factors = factors.substr(0, factors.find(" * d"));
        double constant = 1.0;
        int count = 0;
        for (size_t from = 0; from != std::string::npos; ++count)
        {
            const size_t to = factors.find(" * ", from);
            const Printed factor = Number(factors.substr(from, to == std::string::npos ? to : to - from));
            EXPECT_FALSE(std::isnan(factor.value)) << factors;
            constant *= factor.value;
            from = to == std::string::npos ? to : to + 3;
        }
        EXPECT_EQ(count, c.facing >= 12.0f ? 2 : 1) << factors;
        for (const std::vector<std::string>& line : edge)
        {
            SCOPED_TRACE("concrete edge, " + line[0]);
            ASSERT_EQ(line.size(), 7u) << ::testing::PrintToString(line);
            const Printed d = PlaceValue(107, line[0], "d"), hef = PlaceValue(107, line[0], "hef");
            const Printed alpha = Number(line[2]), beta = Number(line[3]), c1 = Number(line[4]), resistance = Number(line[5]);
            EXPECT_TRUE(line[5].ends_with(" * 1") || line[5].ends_with(" * 2")) << line[5];
            const double recomputed = constant * std::pow(d.value, alpha.value) * std::pow(hef.value, beta.value) *
                                      std::sqrt(fckCube.value) * std::pow(c1.value, 1.5) / 1000.0 / gammaMc.value;
            const double spread = alpha.value * d.rounding / d.value + std::log(d.value) * alpha.rounding +
                                  beta.value * hef.rounding / hef.value + std::log(hef.value) * beta.rounding +
                                  0.5 * fckCube.rounding / fckCube.value + 1.5 * c1.rounding / c1.value +
                                  gammaMc.rounding / gammaMc.value;
            ExpectRecomputed(recomputed, spread, resistance, "VRd,c " + line[5]);
            ++edgeLines;
        }
    }
    EXPECT_GT(punchingLines, 0);
    EXPECT_GT(pullOutLines, 0);
    EXPECT_GT(edgeLines, 0);
}

}  // namespace
