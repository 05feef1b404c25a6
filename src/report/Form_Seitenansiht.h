#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/report_kit.h"

class ReportPreview;
class TPanel;
class TSpeedButton;
struct ReportBuild;

// The mounting-parts form's side of the print preview, wired by that form. Unwired, the window
// serves the calculation report.
struct PartsListSteps
{
    std::function<bool()> PrintFlagSet;                      // its PartsListPrintFlag is not 0
    std::function<void(ReportBuild&)> BuildPartsListReport;  // the list into the build's document
    std::function<void()> LeavePartsList;                    // selections cleared, flag back to 0
};

// The print preview of the calculation report and of the mounting-parts list: shown maximised
// and modal, it builds the chosen report each time it comes up, previews, prints and exports it.
class TForm_FR : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_FR(QWidget* owner);
    ~TForm_FR() override;

    // The two reports and their previews.
    ReportDocument frxReport1;
    ReportDocument frxReport_Mont;
    ReportPreview* frxPreview1 = nullptr;
    ReportPreview* frxPreview_Mont = nullptr;

    TPanel* Panel_SpBtn_Druck = nullptr;
    TSpeedButton* SpBtn_Print = nullptr;
    TSpeedButton* SpBtn_PrintOpt = nullptr;
    TSpeedButton* SpBtn_PDF = nullptr;
    TSpeedButton* SpBtn_List100 = nullptr;
    TSpeedButton* SpBtn_ListZoom = nullptr;
    TSpeedButton* SpBtn_ListWidthMax = nullptr;
    TSpeedButton* SpBtn_ListZoomIn = nullptr;
    TSpeedButton* SpBtn_ListZoomOut = nullptr;
    TSpeedButton* SpBtn_PagePrior = nullptr;
    TSpeedButton* SpBtn_PageN = nullptr;
    TSpeedButton* SpBtn_NextPage = nullptr;
    TSpeedButton* SpBtn_ListExit = nullptr;

    // The zoom factor that the zoom buttons step (the preview shows at least 25 %).
    float PreviewZoom = 1.0f;
    // The build of the report shown (layout state, legend items, drawing state).
    std::unique_ptr<ReportBuild> Build;
    PartsListSteps PartsList;

    // 0: the calculation report; else the mounting-parts list.
    bool ShowsPartsList() const;
    ReportDocument& ShownReport();
    ReportPreview* VisiblePreview() const;

    void FormActivate();
    void FormShow();
    void SpBtn_PrintClick();
    void SpBtn_PrintOptClick();
    void SpBtn_PDFClick();
    void SpBtn_List100Click();
    void SpBtn_ListWidthMaxClick();
    void SpBtn_ListZoomClick();
    void SpBtn_ListZoomInClick();
    void SpBtn_ListZoomOutClick();
    void SpBtn_NextPageClick();
    void SpBtn_PagePriorClick();
    void SpBtn_ListExitClick();
    void ResetPreviewZoom();
    void UpdatePageLabel();

    // Builds the calculation report of the current position into frxReport1 without showing it.
    void BuildCalculationReportHeadless();
    // Writes the shown report as PDF; on failure the user is told which file and why.
    bool ExportPdf(const std::string& path);

protected:
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPreviewOf(bool partsList);
    void LayoutPreviews();
    // The name the report is known by: the position's for its calculation report, the project's
    // for the parts list.
    std::string ReportName() const;
    void ApplyZoom();
    void UpdatePrintButtons();
};

extern TForm_FR* Form_FR;

// A position name made fit to be a file name in the PDF folder: path separators, "..", control and
// reserved characters become "_"; an empty name becomes "Bericht".
std::string PdfFileNameFor(const std::string& positionName);

// The report's maker and creator in the PDF's metadata.
constexpr const char* kReportAuthor = "Korvesta-RDTQ";
