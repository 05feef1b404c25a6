#include "articles/parts_list_report.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "parts_list_fixture.h"
#include "platform/report_kit.h"
#include "report/report_build.h"

namespace {

// One memo of the list as the page model holds it.
struct Memo
{
    int page;  // from 1
    double left;
    double top;
    std::string text;
    bool operator==(const Memo&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Memo& memo)
{
    return out << "{page " << memo.page << ", " << memo.left << ", " << memo.top << ", \"" << memo.text << "\"}";
}

class PartsListReportTest : public PartsListTest
{
protected:
    // Builds the list as the print preview does after the form's print button.
    void BuildList()
    {
        document.Clear();
        build = std::make_unique<ReportBuild>(Window(), document);
        BuildPartsListReport(*build);
    }

    // 60 pins of their own, "VX2-PNX-00" to "VX2-PNX-59": a position holds three pin places, so 20
    // positions. `description` gives a pin's from its index and its two-digit number.
    void UseSixtyPins(const std::function<std::string(int, const std::string&)>& description)
    {
        std::vector<Position> positions;
        std::vector<std::string> names;
        for (int i = 0; i < 60; ++i) {
            const std::string number = (i < 10 ? "0" : "") + std::to_string(i);
            if (i % 3 == 0) {
                names.push_back("P" + std::to_string(i / 3 + 1));
                positions.push_back({names.back(), "1", {}});
            }
            const char* const places[] = {"DornLi", "DornMi", "DornRe"};
            positions.back().parts.push_back({places[i % 3], "VX2-PNX-" + number, description(i, number), "1"});
        }
        UseProject(WriteProject(positions), names);
    }

    // Every memo of the pages' content, in the order made.
    std::vector<Memo> Memos() const
    {
        std::vector<Memo> memos;
        for (size_t p = 0; p < document.pages.size(); ++p)
            if (const ReportBand* band = document.pages[p].Band(ReportBandKind::Content))
                for (const ReportObject& object : band->objects)
                    if (object.kind == ReportObjectKind::Memo)
                        memos.push_back({int(p) + 1, object.left, object.top, object.text});
        return memos;
    }

    const ReportObject* FindMemo(const std::string& text) const
    {
        for (const ReportPage& page : document.pages)
            if (const ReportBand* band = page.Band(ReportBandKind::Content))
                for (const ReportObject& object : band->objects)
                    if (object.text == text)
                        return &object;
        return nullptr;
    }

    ReportDocument document;
    std::unique_ptr<ReportBuild> build;
};

TEST_F(PartsListReportTest, ProjectWiseListHasTitleHeadingsAndOneRowPerArticle)
{
    UseProject(PartsFixture("three_positions.vx2"), {"PosA", "PosB", "PosC"});
    ASSERT_TRUE(Form().FormShow());
    BuildList();
    ASSERT_EQ(document.PageCount(), 1);
    // W = 794 - 50: designation from 13 over W, description and quantity in its second and last third.
    EXPECT_EQ(Memos(), (std::vector<Memo>{
                           {1, 13, 2, "<b>Mengenliste: </b>"},
                           {1, 13, 50, "Artikelnummer"},
                           {1, 231, 50, "Bezeichnung"},
                           {1, 479, 50, "Stückzahl"},
                           {1, 13, 82, "Oberteilen"},
                           {1, 13, 98, "VX2-D-12"},
                           {1, 231, 98, "Oberteil Quenda  C kN"},
                           {1, 479, 98, "6"},
                           {1, 13, 130, "Zusätzliche Bewehrung"},
                           {1, 13, 146, ""},
                           {1, 231, 146, "2xBü Ø8-300 mm"},
                           {1, 479, 146, "16"},
                           {1, 13, 178, "Dorne"},
                           {1, 13, 194, "VX2-PNX-20-180"},
                           {1, 231, 194, "VX2-Dorn Ø20 L = 180 mm, VA"},
                           {1, 479, 194, "16"},
                           {1, 13, 226, "Druckschrauben"},
                           {1, 13, 242, "VX2-CSX-M12x230"},
                           {1, 231, 242, "VX2-Druckschrauben M12 L = 230 mm, VA"},
                           {1, 479, 242, "0"},
                       }));
    const ReportObject* title = FindMemo("<b>Mengenliste: </b>");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->html);
    EXPECT_EQ(title->fontSize, 11);
    EXPECT_EQ(title->width, 744);
    EXPECT_EQ(title->height, 56);
    const ReportObject* quantity = FindMemo("16");
    ASSERT_NE(quantity, nullptr);
    EXPECT_FALSE(quantity->html);
    EXPECT_EQ(quantity->fontSize, 8);
    EXPECT_EQ(quantity->width, 248);
    EXPECT_EQ(quantity->height, 14);
    EXPECT_EQ(quantity->align, ReportAlign::Center);
}

TEST_F(PartsListReportTest, UserTextsPrintAsTyped)
{
    const std::string typed = "<b>x & 'y'";
    UseProject(WriteProject({{"P1", "1", {{"BefOTeilLi", "", typed, "1"}, {"SchieneLiOb", "<sub>1</sub>", "a", "1"}}}}),
               {"P1"});
    ASSERT_TRUE(Form().FormShow());
    BuildList();
    for (const std::string& text : {typed, std::string("<sub>1</sub>")}) {
        const ReportObject* memo = FindMemo(text);
        ASSERT_NE(memo, nullptr) << text;
        EXPECT_FALSE(memo->html) << text;
    }
}

TEST_F(PartsListReportTest, LongListGoesOnOnANewPageUnderItsColumnHeads)
{
    UseSixtyPins([](int, const std::string& number) { return "Dorn " + number; });
    ASSERT_TRUE(Form().FormShow());
    BuildList();
    ASSERT_EQ(document.PageCount(), 2);
    // Rows from 98 every 16; after the row at 898 (the first at or below 892) the page is full.
    std::vector<Memo> designations;
    for (const Memo& memo : Memos())
        if (memo.left == 13 && memo.text.starts_with("VX2-PNX-"))
            designations.push_back(memo);
    ASSERT_EQ(designations.size(), 60u);
    EXPECT_EQ(designations[0], (Memo{1, 13, 98, "VX2-PNX-00"}));
    EXPECT_EQ(designations[50], (Memo{1, 13, 898, "VX2-PNX-50"}));
    // The next page repeats the column heads, neither the title nor the category caption; its rows
    // follow below them.
    EXPECT_EQ(designations[51], (Memo{2, 13, 49, "VX2-PNX-51"}));
    EXPECT_EQ(designations[59], (Memo{2, 13, 177, "VX2-PNX-59"}));
    std::vector<Memo> heads;
    for (const Memo& memo : Memos()) {
        if (memo.page == 2 && memo.top < 49) {
            heads.push_back(memo);
        } else if (memo.page == 2) {
            EXPECT_TRUE(memo.text.starts_with("VX2-PNX-") || memo.text.starts_with("Dorn ") || memo.text == "1")
                << memo;
        }
    }
    EXPECT_EQ(heads, (std::vector<Memo>{{2, 13, 33, "Artikelnummer"}, {2, 231, 33, "Bezeichnung"},
                                        {2, 479, 33, "Stückzahl"}}));
}

// A description that wraps printed its second line over the next row's text. A row is as high as
// its tallest cell, the next row follows below it, and the page breaks by that height: no text of
// a page covers another, none reaches into the footer, and every memo prints all of its lines.
TEST_F(PartsListReportTest, WrappedDescriptionKeepsTheNextRowBelowIt)
{
    const std::string rod = "VX2-Gewindezugstange M20 L = 328 mm, VA mit Zubehör";
    // A wrapping description on every third pin.
    UseSixtyPins([&rod](int i, const std::string& number) {
        return i % 3 == 0   ? rod
               : i % 3 == 1 ? "Dorn " + number
                            : "Befestigung mit zwei Dübeln M12 und Unterlegscheiben nach "
                              "Angabe des Herstellers der Fassadenplatte, Nr. " + number;
    });
    ASSERT_TRUE(Form().FormShow());
    BuildList();
    ASSERT_GE(document.PageCount(), 2);

    int rows = 0;
    for (const ReportPage& page : document.pages) {
        SCOPED_TRACE(page.name);
        const ReportBand* content = page.Band(ReportBandKind::Content);
        const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
        ASSERT_NE(content, nullptr);
        ASSERT_NE(footer, nullptr);
        std::vector<std::pair<ReportRect, std::string>> texts;
        for (const ReportObject& memo : content->objects) {
            if (memo.text.empty())
                continue;
            const ReportTextLayout layout = LayoutReportMemo(memo);
            EXPECT_EQ(layout.printedLineCount, layout.lineCount) << memo.text;
            texts.emplace_back(MemoTextBox(memo), memo.text);
            EXPECT_LE(content->top + texts.back().first.top + texts.back().first.height, footer->top) << memo.text;
            rows += memo.text.starts_with("VX2-PNX-");
        }
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const ReportRect& a = texts[i].first;
                const ReportRect& b = texts[j].first;
                const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                                   a.top + a.height <= b.top + 0.5 || b.top + b.height <= a.top + 0.5;
                EXPECT_TRUE(apart) << texts[i].second << " covers " << texts[j].second;
            }
    }
    EXPECT_EQ(rows, 60);

    // The row after a wrapped one follows two line pitches further down; its cells share its top.
    const ReportObject* wrapped = FindMemo(rod);
    const ReportObject* next = FindMemo("VX2-PNX-01");
    ASSERT_NE(wrapped, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(LayoutReportMemo(*wrapped).lineCount, 2);
    EXPECT_EQ(wrapped->height, 28);
    EXPECT_EQ(next->top, wrapped->top + 32);
    EXPECT_EQ(FindMemo("Dorn 01")->top, next->top);
}

// A sum beyond 64 bits stopped the print with an English database error; the print says that it is
// too large, in the program's language, where the number would stand.
TEST_F(PartsListReportTest, SumTooLargeToPrintIsSaidInThePrint)
{
    std::vector<Position> positions;
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) {
        names.push_back("P" + std::to_string(i));
        positions.push_back({names.back(), "999999999", {{"DornLi", "VX2-PNX-16", "Dorn", "999999999"}}});
    }
    UseProject(WriteProject(positions), names);
    ASSERT_TRUE(Form().FormShow());
    BuildList();
    const ReportObject* pins = FindMemo("VX2-PNX-16");
    const ReportObject* sum = FindMemo("zu groß");
    ASSERT_NE(pins, nullptr);
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(sum->top, pins->top);
}

TEST_F(PartsListReportTest, PositionWiseListPutsEveryPositionOnAPageOfItsOwn)
{
    UseProject(PartsFixture("three_positions.vx2"), {"PosA", "PosB", "PosC"});
    ASSERT_TRUE(Form().FormShow());
    Form().RB_Positionsweise->setChecked(true);
    BuildList();
    ASSERT_EQ(document.PageCount(), 3);
    std::vector<Memo> titles;
    for (const Memo& memo : Memos())
        if (memo.text == "<b>Positionweise</b>" || memo.text.starts_with("Pos"))
            titles.push_back(memo);
    EXPECT_EQ(titles, (std::vector<Memo>{
                          {1, 13, 2, "<b>Positionweise</b>"},
                          {1, 13, 34, "PosA"},
                          {2, 13, 17, "<b>Positionweise</b>"},
                          {2, 13, 49, "PosB"},
                          {3, 13, 17, "<b>Positionweise</b>"},
                          {3, 13, 49, "PosC"},
                      }));
    EXPECT_NE(FindMemo("PosB"), nullptr);
    EXPECT_FALSE(FindMemo("PosB")->html);
    // One position only: its block alone.
    Form().SelectedPositionName = "PosB";
    Form().SelectedPositionRow = 2;
    BuildList();
    ASSERT_EQ(document.PageCount(), 1);
    EXPECT_NE(FindMemo("PosB"), nullptr);
    EXPECT_EQ(FindMemo("PosA"), nullptr);
}

}  // namespace
