/*
 * Runs the calculation report from its first page to the closing drawing and supplies the row,
 * cell and number helpers its chapters print with. Everything passes through ReportBuild: a row
 * helper moves ReportY and puts its text into ReportCurrentText before AddReportMemo prints it,
 * while a cell stays on the current row. The start has to run first, since it makes the page and
 * sets the column width the helpers use. Each chapter then continues from the cursor the one
 * before it left.
 */
#include "report/report_chapters.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "report/report_drawing.h"

ReportObject& AddTextRow(ReportBuild& build, const std::string& text, const std::string& alignName)
{
    // The cursor moves before the memo is made, so ReportY keeps naming the row just printed and
    // AddCell can still add to it.
    build.ReportY += build.ReportLineHeight;
    build.ReportCurrentText = text;
    return AddReportMemo(build, "Arial", build.ReportFontSize + 1, alignName, build.ReportColumnX, build.ReportY,
                         build.ReportColumnWidth, build.ReportMemoHeight);
}

ReportObject& AddWrappedTextRow(ReportBuild& build, const std::string& text)
{
    CheckReportFlow(build, build.ReportY + 2 * build.ReportLineHeight + build.ReportMemoHeight);
    ReportObject& row = AddTextRow(build, text);
    // The memo has grown to whole memo heights, so its height gives the line count: 42 / 14 is 3
    // lines. ReportY then moves on by 2 * 16 = 32, and the next text row starts 48 below this
    // one's top, clear of the text.
    const int lines = std::max(1, int(std::lround(row.height / std::max(1, build.ReportMemoHeight))));
    build.ReportY += (lines - 1) * build.ReportLineHeight;
    return row;
}

ReportObject& AddEmptyRow(ReportBuild& build)
{
    return AddTextRow(build, build.Model.ReportTexts[0]);
}

ReportObject& AddCell(ReportBuild& build, const std::string& text, int left, int width, const std::string& alignName,
                      bool red, int rows)
{
    build.ReportCurrentText = text;
    const int size = build.ReportFontSize + 1;
    // The height is the memo's from the start: the flow checks it against the footer.
    const int height = rows * build.ReportMemoHeight;
    return red ? AddReportMemoRed(build, "Arial", size, alignName, left, build.ReportY, width, height)
               : AddReportMemo(build, "Arial", size, alignName, left, build.ReportY, width, height);
}

ReportObject& AddParagraph(ReportBuild& build, const std::string& text, int heightInRows)
{
    build.ReportY += build.ReportLineHeight;
    build.ReportCurrentText = text;
    // ReportY stays at the paragraph's top; unlike AddWrappedTextRow, nothing is added here for
    // its further lines.
    return AddReportMemo(build, "Arial", build.ReportFontSize + 1, "haBlock", build.ReportColumnX, build.ReportY,
                         build.ReportColumnWidth, heightInRows * build.ReportMemoHeight);
}

std::string ReportFixed(const ReportBuild& build, double value, int digits)
{
    // Only a negative count falls back to NumberDigits, so 0 still asks for no decimals.
    return FormatFixed(value, build.Model.NumberPrecision, digits < 0 ? build.Model.NumberDigits : digits);
}

std::string ReportGeneral(float value)
{
    return FormatGeneralFloat(value);
}

std::string ReportDecimals(std::string text)
{
    // The cast matters because the texts hold non-ASCII characters such as γ, and isdigit is
    // undefined for negative char values.
    const auto digit = [&](size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    // Only a point between two digits changes: with a comma as separator "1.2 * (" becomes "1,2 *
    // (", while a point before a space stays. The bounds keep both neighbours inside the text,
    // also when it is empty.
    for (size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '.' && digit(i - 1) && digit(i + 1))
            text[i] = DecimalSeparator();
    return text;
}

bool AnyTopFixingOfType(const ReportBuild& build, int type)
{
    const DesignModel& m = build.Model;
    // Index 0 is the middle place; without the corner plate its type must not bring in a chapter.
    return m.VerAnkTypOb[1] == type || m.VerAnkTypOb[2] == type || (m.CornerPlateOn == 1 && m.VerAnkTypOb[0] == type);
}

bool AnyBottomFixingOfType(const ReportBuild& build, int type)
{
    const DesignModel& m = build.Model;
    return m.VerAnkTypUn[1] == type || m.VerAnkTypUn[2] == type || (m.CornerPlateOn == 1 && m.VerAnkTypUn[0] == type);
}

void StartCalculationReport(ReportBuild& build)
{
    StartReportLayout(build);

    CreateReportPage(build);
    // Needs the page just made, as ReportPageRef is null before it. A page 794 wide gives 397 - 50
    // = 347.
    build.ReportColumnWidth = int32_t(std::trunc(build.ReportPageRef->width / 2 - 50));
    build.ReportDrawingWidth = ReportDrawingBoxWidth(build);
    build.ReportDrawingHeight = kOverviewBoxHeight;
    build.DrawingBoxLength = build.ReportDrawingWidth;

    DrawPanelOverview(build);

    // The left column's text starts below the drawing.
    build.ReportY = TextBelowOverviewY(build);
    CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
}

void BuildCalculationReport(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    // Each build starts from an empty report: pages of an earlier build never stay behind.
    build.Document.Clear();
    // Set before the first page is made, because the header and the column flow depend on it.
    build.PartsListPrintFlag = 0;
    // A table is part of its step: its head row never repeats above the next chapter.
    auto step = [&](auto chapter) {
        chapter(build);
        EndTable(build);
    };

    StartCalculationReport(build);
    step(AddTitleChapter);
    step(AddActionsAndGeometryChapter);
    step(AddStaticSystemChapter);
    if (m.PartOpeningCount[0] > 0)
        step(AddOpeningsChapter);
    if (m.ItemOutlineCount[0] > 0)
        step(AddReinforcementsChapter);
    if (m.PinLoadCount > 0)
        step(AddPinLoadsChapter);
    if (m.AddLoadHorCount > 0)
        step(AddHorizontalLoadsChapter);
    if (m.AddLoadVertCount > 0)
        step(AddVerticalLoadsChapter);
    step(AddPanelLoadChapter);

    // Must precede the chapters that add legend items, or theirs would be lost. Their order also
    // has to match ReportItemList, from which ReportItemNumber takes its numbers: sleeve, anchors,
    // top places, bottom places.
    ResetReportItems(build);
    const bool anchors = m.VXPresentLi != 0 || m.VXPresentRe != 0;
    if (anchors) {
        CheckReportFlow(build, build.ReportY + 7 * build.ReportMemoHeight);
        step(AddAnchorLoadChapter);
        step(AddSelectedUpperPartsChapter);
        step(AddSelectedAnchorsChapter);
    }
    step(AddHorizontalAnchoringChapter);
    step(AddLoadCasesChapter);
    step(AddAnchorDesignLoadsChapter);
    step(AddRestraintLoadsChapter);
    step(AddFixingActionsChapter);
    if (anchors)
        step(AddAnchorVerificationChapter);
    step(AddRestraintVerificationChapter);
    const bool bolts = AnyTopFixingOfType(build, 1) || AnyBottomFixingOfType(build, 1);
    if (bolts) {
        step(AddBoltBucklingChapter);
        step(AddBoltBearingChapter);
    }
    if (bolts && m.SupportConeCheckUsed == 1)
        step(AddPunchingChapter);
    if (m.SupportVariantCheckUsed == 1)
        step(AddPullOutChapter);
    // Type numbers differ by level: a rail is 2 at the top but 3 at the bottom, where 2 means
    // pins.
    if (AnyTopFixingOfType(build, 2))
        step([](ReportBuild& b) { AddToothAnchorBucklingChapter(b, true); });
    if (AnyBottomFixingOfType(build, 3))
        step([](ReportBuild& b) { AddToothAnchorBucklingChapter(b, false); });
    if (AnyBottomFixingOfType(build, 2)) {
        step(AddPinChapter);
        step(AddConcreteEdgeChapter);
    }
    AddClosingNotes(build);
    // Comes last because it prints the legend items the chapters have collected.
    AddClosingDrawingPage(build);
}
