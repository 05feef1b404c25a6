#include "report/report_chapters.h"

void AddAnchorVerificationChapter(ReportBuild& /*build*/) {}

void AddRestraintVerificationChapter(ReportBuild& /*build*/) {}

void AddBoltBucklingChapter(ReportBuild& /*build*/) {}

void AddPunchingChapter(ReportBuild& /*build*/) {}

void AddPullOutChapter(ReportBuild& /*build*/) {}

void AddToothAnchorBucklingChapter(ReportBuild& /*build*/, bool /*top*/) {}

void AddPinChapter(ReportBuild& /*build*/) {}

void AddConcreteEdgeChapter(ReportBuild& /*build*/) {}

void AddClosingNotes(ReportBuild& /*build*/) {}

void AddClosingDrawingPage(ReportBuild& /*build*/) {}
