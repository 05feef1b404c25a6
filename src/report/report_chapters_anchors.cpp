#include "report/report_chapters.h"

void ResetReportItems(ReportBuild& /*build*/) {}

void AddReportItem(ReportBuild& /*build*/, const std::string& /*text*/) {}

int PresentAnchorCount(const ReportBuild& /*build*/)
{
    return 0;
}

int SingleAnchorSide(const ReportBuild& /*build*/)
{
    return 0;
}

void AddAnchorLoadChapter(ReportBuild& /*build*/) {}

void AddSelectedUpperPartsChapter(ReportBuild& /*build*/) {}

void AddSelectedAnchorsChapter(ReportBuild& /*build*/) {}

void AddHorizontalAnchoringChapter(ReportBuild& /*build*/) {}

void AddLoadCasesChapter(ReportBuild& /*build*/) {}

void AddAnchorDesignLoadsChapter(ReportBuild& /*build*/) {}

void AddRestraintLoadsChapter(ReportBuild& /*build*/) {}

void AddFixingActionsChapter(ReportBuild& /*build*/) {}
