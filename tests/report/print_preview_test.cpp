#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <filesystem>
#include <fstream>

#include "platform/controls.h"
#include "platform/core/file_dialog.h"
#include "platform/report_preview.h"
#include "report/Form_Seitenansiht.h"
#include "report/report_fixture.h"

using namespace widget_events;

namespace {

// The print preview of the default position with full load tables (a report of several pages),
// shown as the Print command shows it (here without the modal loop, so that the test can drive it).
class PrintPreviewTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        FillLoadTables();
        Calculate();  // the loads' results, as Print offers the report only after a calculation
    }
    void ShowPreview()
    {
        Form_FR->setWindowState(Qt::WindowMaximized);
        ASSERT_TRUE(ShowActive(*Form_FR));
    }
    static std::string PageLabel() { return Form_FR->SpBtn_PageN->text().toStdString(); }
    static std::string Label(int page, int pages)
    {
        return std::to_string(page) + " / " + std::to_string(pages);
    }
};

TEST_F(PrintPreviewTest, PageLabelFollowsButtonsAndTheWheel)
{
    ShowPreview();
    const int pages = Form_FR->frxReport1.PageCount();
    ASSERT_GE(pages, 2);
    EXPECT_EQ(PageLabel(), Label(1, pages));
    Click(*Form_FR->SpBtn_NextPage);
    EXPECT_EQ(PageLabel(), Label(2, pages));
    Click(*Form_FR->SpBtn_PagePrior);
    EXPECT_EQ(PageLabel(), Label(1, pages));
    Click(*Form_FR->SpBtn_PagePrior);  // stays on the first page
    EXPECT_EQ(PageLabel(), Label(1, pages));
}

// The label stayed on its page while the wheel scrolled the preview on.
TEST_F(PrintPreviewTest, PageLabelFollowsTheWheel)
{
    ShowPreview();
    const int pages = Form_FR->frxReport1.PageCount();
    ReportPreview* preview = Form_FR->frxPreview1;
    const QPoint inside = preview->viewport()->rect().center();
    for (int step = 0; step < 400 && preview->CurrentPage() == 0; ++step) {
        QWheelEvent wheel(inside, preview->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(preview->viewport(), &wheel);
    }
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_EQ(PageLabel(), Label(2, pages));
}

TEST_F(PrintPreviewTest, ZoomButtonsStepByAHalfAndShowAtLeastAQuarter)
{
    ShowPreview();
    struct Step
    {
        TSpeedButton* button;
        float zoom;   // PreviewZoom after the click
        double shown; // the preview's factor
    };
    const Step steps[] = {
        {Form_FR->SpBtn_ListZoom, 1.0f, 1.0},   {Form_FR->SpBtn_ListZoomIn, 1.5f, 1.5},
        {Form_FR->SpBtn_ListZoom, 1.0f, 1.0},   {Form_FR->SpBtn_ListZoomOut, 0.5f, 0.5},
        {Form_FR->SpBtn_ListZoomOut, 0.0f, 0.25}, {Form_FR->SpBtn_ListZoomIn, 0.5f, 0.5},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button->objectName().toStdString() + " -> " + std::to_string(s.zoom));
        Click(*s.button);
        EXPECT_FLOAT_EQ(Form_FR->PreviewZoom, s.zoom);
        EXPECT_DOUBLE_EQ(Form_FR->frxPreview1->Zoom(), s.shown);
    }
    // The fit modes keep the factor they show, from which the buttons step on.
    Click(*Form_FR->SpBtn_ListWidthMax);
    const double width = Form_FR->frxPreview1->Zoom();
    EXPECT_FLOAT_EQ(Form_FR->PreviewZoom, float(width));
    EXPECT_NEAR(794 * width, Form_FR->frxPreview1->viewport()->width() - 20, 1.0);
    Click(*Form_FR->SpBtn_List100);
    EXPECT_LE(1123 * Form_FR->frxPreview1->Zoom(), Form_FR->frxPreview1->viewport()->height());
}

// Printing without a printer failed silently: the buttons are off and say why.
TEST_F(PrintPreviewTest, PrintButtonsAreOffWithoutAPrinter)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    ShowPreview();
    for (TSpeedButton* button : {Form_FR->SpBtn_Print, Form_FR->SpBtn_PrintOpt}) {
        EXPECT_FALSE(button->isEnabled());
        EXPECT_EQ(button->toolTip().toStdString(), "Es ist kein Drucker eingerichtet.");
    }
    EXPECT_TRUE(Form_FR->SpBtn_PDF->isEnabled());
}

TEST_F(PrintPreviewTest, F3ShowsTheReportOnlyWhileCalculated)
{
    int shown = 0;
    // Each time the window comes up it is closed again by its exit button. The preview is modal:
    // the key comes back once it is closed, or at once when none came up.
    const auto f3 = [&] {
        const WhenShown closeThePreview(*Form_FR, [&] {
            ++shown;
            EXPECT_GE(Form_FR->frxReport1.PageCount(), 2);
            Click(*Form_FR->SpBtn_ListExit);
        });
        Form00_Haupt->E_FocusAus->setFocus();
        Key(Qt::Key_F3);
    };
    f3();
    EXPECT_EQ(shown, 1);
    // Leaving clears the report and returns to the 2D page.
    EXPECT_EQ(Form_FR->frxReport1.PageCount(), 0);
    EXPECT_EQ(Form00_Haupt->PageControl1->currentIndex(), 0);
    // After the recalculation of the 2D page the report waits for the next Calculate.
    Model().CalculationDone = 0;
    Form00_Haupt->Print->setEnabled(false);
    f3();
    EXPECT_FALSE(Form_FR->isVisible());
    EXPECT_EQ(shown, 1);
}

TEST_F(PrintPreviewTest, PartsListThenReportLeavesNoPageOfTheOther)
{
    bool partsList = true;
    Form_FR->PartsList.PrintFlagSet = [&] { return partsList; };
    Form_FR->PartsList.BuildPartsListReport = [](ReportBuild& build) {
        CreateReportPage(build);
        build.ReportCurrentText = "Montageteile";
        AddReportMemo(build, "Arial", 8, "haLeft", 13, 33, 600, 14);
    };
    Form_FR->PartsList.LeavePartsList = [&] { partsList = false; };
    ShowPreview();
    EXPECT_EQ(Form_FR->frxReport_Mont.PageCount(), 1);
    EXPECT_EQ(Form_FR->frxReport1.PageCount(), 0);
    EXPECT_TRUE(Form_FR->frxPreview_Mont->isVisible());
    EXPECT_FALSE(Form_FR->frxPreview1->isVisible());
    EXPECT_EQ(PageLabel(), "1 / 1");
    Click(*Form_FR->SpBtn_ListExit);
    EXPECT_FALSE(partsList);
    EXPECT_EQ(Form_FR->frxReport_Mont.PageCount(), 0);

    ShowPreview();
    EXPECT_EQ(Form_FR->frxReport_Mont.PageCount(), 0);
    EXPECT_GE(Form_FR->frxReport1.PageCount(), 2);
    EXPECT_TRUE(Form_FR->frxPreview1->isVisible());
    Form_FR->PartsList = PartsListSteps{};
}

// A position name from a project file became the PDF's path as it stood.
TEST(PdfFileName, PositionNameCannotLeaveThePdfFolder)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"Pos 1", "Pos 1"},           {"../../etc/passwd", "____etc_passwd"}, {"a/b\\c", "a_b_c"},
        {"W:1*2?\"<>|", "W_1_2_____"}, {"..", "_"},                        {"", "Bericht"},
        {"Tab\there", "Tab_here"},     {"Wand 3.1", "Wand 3.1"},           {"Süd", "Süd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PdfFileNameFor(c.name), c.expected);
    }
}

class PdfExportTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        FillLoadTables();
        Calculate();
    }
    static QString Run(const char* program, const QStringList& arguments)
    {
        QProcess process;
        process.start(QString::fromLatin1(program), arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    QTemporaryDir folder;
};

TEST_F(PdfExportTest, PdfOfTheDefaultPositionEmbedsItsFonts)
{
    std::optional<FileDialogRequest> asked;
    const QString path = folder.filePath(QStringLiteral("Bericht.pdf"));
    const FileDialogHandler previous = SetFileDialogHandler([&](const FileDialogRequest& request) {
        asked = request;
        return std::optional<std::string>(path.toStdString());
    });
    Form_FR->BuildCalculationReportHeadless();
    Form_FR->SpBtn_PDFClick();
    SetFileDialogHandler(previous);
    ASSERT_TRUE(asked.has_value());
    const std::string position = Forms().Cell("Form01_Projektverwaltung", "StrGrid", 0, 1);
    EXPECT_EQ(asked->fileName, PdfFileNameFor(position) + ".pdf");
    EXPECT_EQ(asked->folder, Model().Pdf_Pfad);
    ASSERT_TRUE(QFile::exists(path));

    const QString info = Run("pdfinfo", {path});
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           %1").arg(Form_FR->frxReport1.PageCount()))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Korvesta-RDTQ"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 842 pts (A4)") )) << info.toStdString();
    const QString meta = Run("pdfinfo", {QStringLiteral("-meta"), path});
    EXPECT_TRUE(meta.contains(QStringLiteral("<rdf:li>Korvesta-RDTQ</rdf:li>"))) << meta.toStdString();
    const QString fonts = Run("pdffonts", {path});
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3) << fonts.toStdString();
    for (int i = 2; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_TRUE(lines[i].contains(QStringLiteral("Liberation")));
        const QStringList columns = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 5);
        EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes"));  // embedded
    }
}

// An unwritable PDF failed silently: the user learns which file and why, and no file is left.
TEST_F(PdfExportTest, UnwritablePdfNamesTheFileAndTheReason)
{
    Form_FR->BuildCalculationReportHeadless();
    const QString path = folder.filePath(QStringLiteral("fehlt/Bericht.pdf"));
    EXPECT_FALSE(Form_FR->ExportPdf(path.toStdString()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path.toStdString()), std::string::npos) << boxes[0].text;
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
