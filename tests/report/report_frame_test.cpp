#include <set>
#include <string>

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

}  // namespace
