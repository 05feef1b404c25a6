#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include "platform/string_grid.h"
#include "project/Form_01_Projektverwaltung.h"
#include "report/report_fixture.h"

namespace {

using ReportFrameTest = ReportTest;

// A second build of the same report leaves no page of the first behind, however many it had.
TEST_F(ReportFrameTest, ABuildStartsFromAnEmptyReport)
{
    BuildReport();
    const int pages = document.PageCount();
    ASSERT_GE(pages, 1);
    // A long report of an earlier build.
    for (int i = 0; i < 14; ++i)
        CreateReportPage(*build);
    BuildReport();
    EXPECT_EQ(document.PageCount(), pages);
    std::set<std::string> names;
    for (int i = 0; i < document.PageCount(); ++i) {
        EXPECT_EQ(document.pages[size_t(i)].name, "Page" + std::to_string(i + 1));
        names.insert(document.pages[size_t(i)].name);
    }
    EXPECT_EQ(int(names.size()), pages);
}


// The first-page picture copied an image that nothing draws on, scaled by a drawing extent that is
// 0 before the first drawing: page 1 holds the logo and no such picture.
TEST_F(ReportFrameTest, FirstPageHasNoPictureOfAnUndrawnImage)
{
    Model().DrawingExtentX = 0.0f;
    Model().DrawingExtentY = 0.0f;
    BuildReport();
    ASSERT_GE(document.PageCount(), 1);
    const ReportPage& first = document.pages.front();
    int pictures = 0;
    for (const ReportObject& object : first.objects)
        pictures += object.kind == ReportObjectKind::Picture;
    for (const ReportBand& band : first.bands)
        for (const ReportObject& object : band.objects)
            pictures += object.kind == ReportObjectKind::Picture;
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(document.FindObject("Picture_Image1"), nullptr);
    ASSERT_NE(document.FindObject("Picture1"), nullptr);
    EXPECT_FALSE(document.FindObject("Picture1")->image.isNull());
}

// The position list sits on the project tree's panel, docked into the main window: the header's
// component row still names the position on screen.
TEST_F(ReportFrameTest, HeaderNamesThePositionOfTheDockedProjectTree)
{
    const std::string position = Form01_Projektverwaltung->StrGrid->Cell(0, 1).toStdString();
    ASSERT_FALSE(position.empty());
    BuildReport();
    const ReportBand* header = document.pages.front().Band(ReportBandKind::PageHeader);
    ASSERT_NE(header, nullptr);
    bool named = false;
    for (const ReportObject& object : header->objects)
        named |= object.text == "Bauteil: " + position;
    EXPECT_TRUE(named);
}

// A row whose text would reach into the footer band printed over it. It moves on, with the cells
// made on it before and after, to the first row of the next column or page; a row that fits stays,
// and an empty row never moves anything.
TEST_F(ReportFrameTest, RowOverTheFooterMovesOnWithItsCells)
{
    struct Case
    {
        const char* name;
        int pages;  // made before the row
        int columnX;
        int rowY;  // the row's top
        bool labelText;
        bool cellText;
        bool twoLineCell;  // the first cell two rows high, its text on both
        int expectPages;
        int expectX;
        int expectY;
    };
    const Case cases[] = {
        {"fits, last row of a page", 2, 13, 914, true, true, false, 2, 13, 914},
        {"left column of page 1", 1, 13, 920, true, true, false, 1, 373, 416},
        {"left column of a later page", 2, 13, 920, true, true, false, 2, 373, 26},
        {"right column", 2, 373, 930, true, true, false, 3, 13, 33},
        {"head row: empty label, cells with text", 2, 373, 930, false, true, false, 3, 13, 33},
        {"empty row", 2, 373, 930, false, false, false, 2, 373, 930},
        // The footer check counts every row of a cell several rows high.
        {"second line of a two-row cell", 2, 13, 905, true, true, true, 2, 373, 26},
        {"two-row cell that fits", 2, 13, 898, true, true, true, 2, 13, 898},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document.Clear();
        build = std::make_unique<ReportBuild>(Model(), document);
        StartReportLayout(*build);
        for (int p = 0; p < c.pages; ++p)
            CreateReportPage(*build);
        build->ReportColumnWidth = 347;
        build->ReportColumnX = c.columnX;
        build->ReportY = c.rowY - build->ReportLineHeight;
        // The cells' column worked out before the row, as the tables do.
        const int x = build->ReportColumnX;
        AddTextRow(*build, c.labelText ? "Zeile" : "");
        AddCell(*build, c.cellText ? (c.twoLineCell ? "1,00<br>3,00" : "1,00") : "", x + 115, 115, "haRight", false,
                c.twoLineCell ? 2 : 1);
        AddCell(*build, c.cellText ? "2,00" : "", x + 230, 115, "haRight");

        ASSERT_EQ(document.PageCount(), c.expectPages);
        EXPECT_EQ(build->ReportColumnX, c.expectX);
        EXPECT_EQ(build->ReportY, c.expectY);
        const ReportBand* content = document.pages.back().Band(ReportBandKind::Content);
        ASSERT_NE(content, nullptr);
        std::vector<std::pair<double, double>> row;
        for (const ReportObject& memo : content->objects)
            if (memo.top == c.expectY)
                row.emplace_back(memo.left, memo.top);
        const std::vector<std::pair<double, double>> expected = {
            {c.expectX, c.expectY}, {c.expectX + 115, c.expectY}, {c.expectX + 230, c.expectY}};
        EXPECT_EQ(row, expected);
    }
}

}  // namespace
