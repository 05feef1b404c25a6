#include "report/report_drawing.h"

#include "report/report_chapters.h"

void DrawPanelOverview(ReportBuild& /*build*/) {}

void DrawPanelRotated(ReportBuild& /*build*/) {}

void AddOpeningsChapter(ReportBuild& /*build*/) {}

void AddReinforcementsChapter(ReportBuild& /*build*/) {}
