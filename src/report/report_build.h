#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/report_kit.h"
#include "report/report_drawing_frame.h"

struct DesignModel;

// Everything one report build needs: the design model it reads, the document it fills, and the
// layout state that the kit and every chapter move forward (lengths in report units, objects placed
// from the printable area's corner). Controls are read through Forms(), so a report builds without
// a window; the print preview owns one for the report it shows.
struct ReportBuild
{
    ReportBuild(DesignModel& model, ReportDocument& document) : Model(model), Document(document) {}

    DesignModel& Model;
    ReportDocument& Document;

    // 0: the calculation report (two columns, component row in the header); else the mounting-parts
    // list (one column).
    int32_t PartsListPrintFlag = 0;
    // Row of the current position in the project's position list (its name heads the report).
    int32_t ActivePositionRow = 1;
    // Called once per page made (the progress window advances by 25).
    std::function<void()> AdvanceProgress;

    // ---- Layout state ----
    int32_t ReportFontSize = 7;
    int32_t ReportMemoHeight = 14;
    int32_t ReportLineHeight = 16;
    int32_t ReportColumnX = 13;
    int32_t ReportColumnWidth = 347;
    int32_t ReportY = 0;
    int32_t ReportHeaderY = 5;
    int32_t ReportHeaderDateX = 362;
    float ReportRightInset = float(2.5 * kReportUnitsPerCm);
    int32_t ReportPageCount = 0;
    int32_t ReportPictureCount = 0;
    int32_t ReportDrawingWidth = 754;
    int32_t ReportDrawingHeight = 400;
    float ReportScratch[4] = {};
    std::string ReportCurrentText;
    std::string ReportLabelText;
    // The printed texts of the current column, each by its memo's top and its text's bottom.
    struct PrintedText
    {
        double top = 0.0;
        double bottom = 0.0;
    };
    std::vector<PrintedText> ReportColumnTexts;
    // The head row of the table being printed, repeated where its rows run on into the next column
    // or page: copies of its memos, the column and top they stood at, and the cursor after it.
    struct TableHead
    {
        bool marking = false;  // between BeginTableHead and EndTableHead
        bool open = false;     // the table's rows are being printed
        std::vector<std::string> names;
        std::vector<ReportObject> memos;
        const ReportPage* page = nullptr;
        size_t endIndex = 0;  // content memos of its page when the head was done
        int columnX = 0;
        double top = 0.0;
        int cursor = 0;
    };
    TableHead ReportTableHead;

    // Legend items of the report: ReportItemTexts[1..ReportItemCount].
    int32_t ReportItemCount = 0;
    std::string ReportItemTexts[16];

    // ---- Objects of the current page (owned by the document) ----
    ReportPage* ReportPageRef = nullptr;
    ReportBand* ReportPageHeader = nullptr;
    ReportBand* ReportContentBand = nullptr;
    ReportBand* ReportPageFooter = nullptr;
    ReportObject* ReportLogo = nullptr;
    ReportObject* ReportHeaderLine = nullptr;
    ReportObject* ReportFooterLine = nullptr;
    ReportObject* ReportFooterMemo = nullptr;
    ReportObject* ReportVersionMemo = nullptr;
    ReportObject* ReportLastMemo = nullptr;

    // ---- Drawing state of the panel drawings (kept by the drawing code) ----
    int32_t DrawingBoxLength = 0;
    ReportDrawingState Drawing;
};

// The y from which a calculation report's column needs a new column or page.
constexpr int32_t kReportColumnBottom = 920;

// The layout state every report starts from, before its first page: base font 7 with rows of 14
// and a pitch of 16, right inset 2 cm, no page made yet.
void StartReportLayout(ReportBuild& build);

// Appends a page with its header, content band and footer and makes it current; the cursor moves to
// the top of its left column.
void CreateReportPage(ReportBuild& build);

// How far across the current page a panel drawing's box reaches: the printable width, where the
// header's and the footer's rules end, so that no drawing prints into the right margin.
int32_t ReportDrawingBoxWidth(const ReportBuild& build);

// Where the left column's text starts below page 1's drawing (the content band's cursor), with
// the cursor where it stands when the drawing is made.
int32_t TextBelowOverviewY(const ReportBuild& build);

// Adds a black memo with ReportCurrentText (report mark-up on, variables off) to the current
// content band; alignName is "haLeft", "haRight", "haCenter" or "haBlock" (anything else: left).
// The memo grows to whole memo heights that hold all of its text, and a memo that starts a row
// keeps below the texts of the rows above it, moving ReportY down with it.
// A memo whose text would reach into the footer band first moves its row on to the next column or
// page (the step of CheckReportFlow), ReportY with it; cells worked out for a column the flow has
// left follow into the current one.
ReportObject& AddReportMemo(ReportBuild& build, const std::string& fontName, int fontSize, const std::string& alignName,
                            int left, int top, int width, int height);
// The same in red: a utilisation ratio above 1.
ReportObject& AddReportMemoRed(ReportBuild& build, const std::string& fontName, int fontSize,
                               const std::string& alignName, int left, int top, int width, int height);

// Tables whose rows run on into the next column or page print their head row there again first.
// The memos made between BeginTableHead and EndTableHead are the head row (cells on a row made
// before count too); the table lasts until EndTable or the next table's head. A head left alone
// at the foot of a column, with no row of its table below it, moves on instead of repeating.
void BeginTableHead(ReportBuild& build);
void EndTableHead(ReportBuild& build);
void EndTable(ReportBuild& build);

// Makes room for a block that reaches down to nextY: the calculation report moves from the left
// to the right column (y 400 below the drawing on page 1, else 10) and from the right column to
// a new page; the parts list starts a new page.
void CheckReportFlow(ReportBuild& build, int nextY);

// The name of the current position in the project's position list.
std::string ReportPositionName(const ReportBuild& build);
