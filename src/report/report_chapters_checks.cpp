#include "report/report_chapters.h"

#include <cmath>

#include "report/report_drawing.h"

void AddAnchorVerificationChapter(ReportBuild& /*build*/) {}

void AddRestraintVerificationChapter(ReportBuild& /*build*/) {}

void AddBoltBucklingChapter(ReportBuild& /*build*/) {}

void AddPunchingChapter(ReportBuild& /*build*/) {}

void AddPullOutChapter(ReportBuild& /*build*/) {}

void AddToothAnchorBucklingChapter(ReportBuild& /*build*/, bool /*top*/) {}

void AddPinChapter(ReportBuild& /*build*/) {}

void AddConcreteEdgeChapter(ReportBuild& /*build*/) {}

void AddClosingNotes(ReportBuild& /*build*/) {}

void AddClosingDrawingPage(ReportBuild& build)
{
    // The turned drawing takes a page of its own: its box is the page turned on its side.
    build.ReportDrawingHeight = int32_t(std::trunc(build.ReportPageRef->width - 40));
    build.ReportDrawingWidth = int32_t(std::trunc(build.ReportPageRef->height - 100));
    build.ReportColumnX = 500;
    CheckReportFlow(build, 2000);
    DrawPanelRotated(build);
}
