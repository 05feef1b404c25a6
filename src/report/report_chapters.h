#pragma once

#include <string>

#include "report/report_build.h"

// The statical calculation report of the current position: a start, then the chapters in their
// fixed order, each printed under its condition. Every step appends rows at ReportY of the
// current column and asks CheckReportFlow for room first.
void BuildCalculationReport(ReportBuild& build);

// Layout state of a calculation report, page 1 with the panel drawing at its top, and the cursor
// below the drawing.
void StartCalculationReport(ReportBuild& build);

// ---- The steps, in the order of the report ----
void AddTitleChapter(ReportBuild& build);                 // 1
void AddActionsAndGeometryChapter(ReportBuild& build);    // 2
void AddStaticSystemChapter(ReportBuild& build);          // 3
void AddOpeningsChapter(ReportBuild& build);              // 4  openings cut the facing layer
void AddReinforcementsChapter(ReportBuild& build);        // 5  reinforcements exist
void AddPinLoadsChapter(ReportBuild& build);              // 6  pin loads exist
void AddHorizontalLoadsChapter(ReportBuild& build);       // 7  horizontal additional loads exist
void AddVerticalLoadsChapter(ReportBuild& build);         // 8  vertical additional loads exist
void AddPanelLoadChapter(ReportBuild& build);             // 9
void ResetReportItems(ReportBuild& build);                // 10
void AddAnchorLoadChapter(ReportBuild& build);            // 11 a VX anchor is present (11-13)
void AddSelectedUpperPartsChapter(ReportBuild& build);    // 12
void AddSelectedAnchorsChapter(ReportBuild& build);       // 13
void AddHorizontalAnchoringChapter(ReportBuild& build);   // 14
void AddLoadCasesChapter(ReportBuild& build);             // 15
void AddAnchorDesignLoadsChapter(ReportBuild& build);     // 16
void AddRestraintLoadsChapter(ReportBuild& build);        // 17
void AddFixingActionsChapter(ReportBuild& build);         // 18
void AddAnchorVerificationChapter(ReportBuild& build);    // 19 a VX anchor is present
void AddRestraintVerificationChapter(ReportBuild& build); // 20
void AddBoltBucklingChapter(ReportBuild& build);          // 21 a fixing of type 1
void AddBoltBearingChapter(ReportBuild& build);          // 21 bearing under the nut, as 21
void AddPunchingChapter(ReportBuild& build);              // 22 as 21, with punching results
void AddPullOutChapter(ReportBuild& build);               // 23 pull-out results exist
// 24 (top = true: a top fixing of type 2) and 25 (top = false: a bottom fixing of type 3).
void AddToothAnchorBucklingChapter(ReportBuild& build, bool top);
void AddPinChapter(ReportBuild& build);                   // 26 a bottom fixing of type 2
void AddConcreteEdgeChapter(ReportBuild& build);          // 27 as 26
void AddClosingNotes(ReportBuild& build);                 // 28
void AddClosingDrawingPage(ReportBuild& build);           // 29 a last page with the turned drawing

// ---- Rows of the chapters (x = ReportColumnX, w = ReportColumnWidth, h = ReportMemoHeight) ----

// A text row: ReportY moves on by ReportLineHeight, then a memo of the column's width and height h
// in the report font (size ReportFontSize + 1).
ReportObject& AddTextRow(ReportBuild& build, const std::string& text, const std::string& alignName = "haLeft");
// A text row whose text may run over several lines of the column: the rows below start under its
// last line.
ReportObject& AddWrappedTextRow(ReportBuild& build, const std::string& text);
// An empty row: a text row with the empty text ReportTexts[0].
ReportObject& AddEmptyRow(ReportBuild& build);
// A further memo on the last text row (ReportY unchanged), red for a utilisation above 1, `rows`
// memo heights high.
ReportObject& AddCell(ReportBuild& build, const std::string& text, int left, int width,
                      const std::string& alignName, bool red = false, int rows = 1);
// A justified paragraph k x h high on a new text row.
ReportObject& AddParagraph(ReportBuild& build, const std::string& text, int heightInRows);

// Numbers as the report prints them: fixed with the model's precision and `digits` decimals
// (NumberDigits when negative), and the general form of a 32-bit value.
std::string ReportFixed(const ReportBuild& build, double value, int digits = -1);
std::string ReportGeneral(float value);
// A text of the text tables that writes its factors with a point ("1.2 * (…)", "γG = 1.35"), with
// those decimals in the report's separator like every number around it.
std::string ReportDecimals(std::string text);

// ---- Shared by the chapters ----

// The numbered legend items that the turned drawing prints: ReportItemTexts[1..ReportItemCount].
void AddReportItem(ReportBuild& build, const std::string& text);

// VX anchors present: 0, 1 or 2; with one, the side it is on (1 left, 2 right).
int PresentAnchorCount(const ReportBuild& build);
int SingleAnchorSide(const ReportBuild& build);

// Is some fixing at the top (bottom) of that anchoring type, the middle one counting only with
// the corner plate?
bool AnyTopFixingOfType(const ReportBuild& build, int type);
bool AnyBottomFixingOfType(const ReportBuild& build, int type);
