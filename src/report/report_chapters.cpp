#include "report/report_chapters.h"

#include <cmath>

#include "model/design_model.h"
#include "platform/core/number_text.h"
#include "report/report_drawing.h"

ReportObject& AddTextRow(ReportBuild& build, const std::string& text, const std::string& alignName)
{
    build.ReportY += build.ReportLineHeight;
    build.ReportCurrentText = text;
    return AddReportMemo(build, "Arial", build.ReportFontSize + 1, alignName, build.ReportColumnX, build.ReportY,
                         build.ReportColumnWidth, build.ReportMemoHeight);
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
    return AddReportMemo(build, "Arial", build.ReportFontSize + 1, "haBlock", build.ReportColumnX, build.ReportY,
                         build.ReportColumnWidth, heightInRows * build.ReportMemoHeight);
}

std::string ReportFixed(const ReportBuild& build, double value, int digits)
{
    return FormatFixed(value, build.Model.NumberPrecision, digits < 0 ? build.Model.NumberDigits : digits);
}

std::string ReportGeneral(float value)
{
    return FormatGeneralFloat(value);
}

bool AnyTopFixingOfType(const ReportBuild& build, int type)
{
    const DesignModel& m = build.Model;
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
    const double pageWidth = build.ReportPageRef->width;
    build.ReportColumnWidth = int32_t(std::trunc(pageWidth / 2 - 50));
    build.ReportDrawingWidth = int32_t(std::trunc(pageWidth - 40));
    build.ReportDrawingHeight = 400;
    build.DrawingBoxLength = build.ReportDrawingWidth;

    DrawPanelOverview(build);

    // The left column's text starts below the drawing.
    build.ReportY = build.ReportY + build.ReportDrawingHeight - 25;
    CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
}

void BuildCalculationReport(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    // Each build starts from an empty report: pages of an earlier build never stay behind.
    build.Document.Clear();
    build.PartsListPrintFlag = 0;

    StartCalculationReport(build);
    AddTitleChapter(build);
    AddActionsAndGeometryChapter(build);
    AddStaticSystemChapter(build);
    if (m.PartOpeningCount[0] > 0)
        AddOpeningsChapter(build);
    if (m.ItemOutlineCount[0] > 0)
        AddReinforcementsChapter(build);
    if (m.PinLoadCount > 0)
        AddPinLoadsChapter(build);
    if (m.AddLoadHorCount > 0)
        AddHorizontalLoadsChapter(build);
    if (m.AddLoadVertCount > 0)
        AddVerticalLoadsChapter(build);
    AddPanelLoadChapter(build);

    ResetReportItems(build);
    const bool anchors = m.VXPresentLi != 0 || m.VXPresentRe != 0;
    if (anchors) {
        CheckReportFlow(build, build.ReportY + 7 * build.ReportMemoHeight);
        AddAnchorLoadChapter(build);
        AddSelectedUpperPartsChapter(build);
        AddSelectedAnchorsChapter(build);
    }
    AddHorizontalAnchoringChapter(build);
    AddLoadCasesChapter(build);
    AddAnchorDesignLoadsChapter(build);
    AddRestraintLoadsChapter(build);
    AddFixingActionsChapter(build);
    if (anchors)
        AddAnchorVerificationChapter(build);
    AddRestraintVerificationChapter(build);
    const bool bolts = AnyTopFixingOfType(build, 1) || AnyBottomFixingOfType(build, 1);
    if (bolts)
        AddBoltBucklingChapter(build);
    if (bolts && m.SupportConeCheckUsed == 1)
        AddPunchingChapter(build);
    if (m.SupportVariantCheckUsed == 1)
        AddPullOutChapter(build);
    if (AnyTopFixingOfType(build, 2))
        AddToothAnchorBucklingChapter(build, true);
    if (AnyBottomFixingOfType(build, 3))
        AddToothAnchorBucklingChapter(build, false);
    if (AnyBottomFixingOfType(build, 2)) {
        AddPinChapter(build);
        AddConcreteEdgeChapter(build);
    }
    AddClosingNotes(build);
    AddClosingDrawingPage(build);
}
