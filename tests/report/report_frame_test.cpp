#include <set>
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

}  // namespace
