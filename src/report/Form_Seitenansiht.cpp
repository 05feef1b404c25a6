/*
 * Shows one of two reports in a preview window and prints it or writes it as PDF. Showing the
 * window runs FormActivate and then FormShow, which builds the chosen report into its document,
 * refreshes both previews and fits the visible one. Which report is meant is not stored here:
 * ShownReport, VisiblePreview and ReportName ask PartsList.PrintFlagSet anew on each call, so the
 * flag must hold its value from the build until the exit button calls LeavePartsList. The last
 * ReportBuild stays in Build, from which the export later takes the position's name.
 */
#include "report/Form_Seitenansiht.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "anchors/Form_ProgressBar.h"
#include "calc/form_access.h"
#include "platform/controls.h"
#include "platform/core/file_dialog.h"
#include "platform/core/message_box.h"
#include "platform/report_preview.h"
#include "platform/report_renderer.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/project_lifecycle.h"
#include "report/report_build.h"
#include "report/report_chapters.h"
#include "shell/Form_00_Haupt.h"

TForm_FR* Form_FR = nullptr;

namespace {

const char* const kCaption = "Korvesta";
const char* const kNoPrinterHint = "Es ist kein Drucker eingerichtet.";

// The row of the position on screen in the project's position list; the report names it.
int CurrentPositionRow()
{
    // Row 0 is the add row and no position, so a selection of 0 or less counts as row 1.
    return Form01_Projektverwaltung ? std::max(1, Form01_Projektverwaltung->SelectedPositionRow) : 1;
}

}  // namespace

// Works byte by byte, then trims both ends: "A/B..C." turns into "A_B_C." in the loop and leaves
// as "A_B_C".
std::string PdfFileNameFor(const std::string& positionName)
{
    std::string name;
    for (size_t i = 0; i < positionName.size(); ++i) {
        // As a signed char, the bytes of a UTF-8 umlaut would be negative, pass the test for less
        // than 0x20 and be replaced; unsigned, they go through unchanged.
        const unsigned char c = static_cast<unsigned char>(positionName[i]);
        const bool reserved = c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(char(c)) != std::string_view::npos;
        // A run of two or more dots becomes a single "_", so "a...b" gives "a_b"; a lone dot
        // stays, as in "Pos. 1".
        if (c == '.' && i + 1 < positionName.size() && positionName[i + 1] == '.') {
            name += '_';
            while (i + 1 < positionName.size() && positionName[i + 1] == '.')
                ++i;
            continue;
        }
        name += reserved ? '_' : char(c);
    }
    // No hidden file and no name of blanks only.
    while (!name.empty() && (name.front() == '.' || name.front() == ' '))
        name.erase(name.begin());
    // Windows drops dots and blanks at the end of a file name, so the file would otherwise get
    // another name than the one asked for.
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    // Reached empty by names such as " . " as well as by an empty one; a name of ".." has already
    // become "_".
    return name.empty() ? std::string("Bericht") : name;
}

TForm_FR::TForm_FR(QWidget* owner)
    : QDialog(owner, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Form_FR"));
    setWindowTitle(QStringLiteral("Form_FR"));
    // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent does not
    // meet the panel and previews while they are still null.
    resize(800, 600);

    Panel_SpBtn_Druck = new TPanel(this, QStringLiteral("Panel_SpBtn_Druck"));
    Panel_SpBtn_Druck->setGeometry(2, 2, 780, 50);
    // One row of the table for each button. The address of the form's own pointer is kept, so that
    // the loop below can fill in the member once the button exists.
    struct ButtonSpec
    {
        TSpeedButton** button;
        const char* name;
        int left;
        int width;
        const char* glyph;
        const char* hint;
        void (TForm_FR::*handler)();
    };
    const ButtonSpec buttons[] = {
        {&SpBtn_Print, "SpBtn_Print", 2, 40, "ausgabe_druck", "Drucken", &TForm_FR::SpBtn_PrintClick},
        {&SpBtn_PrintOpt, "SpBtn_PrintOpt", 48, 40, "ausgabe_druck_extra", "Drucken mit Druckerauswahl",
         &TForm_FR::SpBtn_PrintOptClick},
        {&SpBtn_PDF, "SpBtn_PDF", 94, 40, "pdf_druck", "PDF-Export", &TForm_FR::SpBtn_PDFClick},
        {&SpBtn_List100, "SpBtn_List100", 153, 40, "pagesetup1_druck", "Ganze Seite", &TForm_FR::SpBtn_List100Click},
        {&SpBtn_ListZoom, "SpBtn_ListZoom", 199, 40, "pagesetup3_druck", "100 %", &TForm_FR::SpBtn_ListZoomClick},
        {&SpBtn_ListWidthMax, "SpBtn_ListWidthMax", 245, 40, "pagesetup2_druck", "Seitenbreite",
         &TForm_FR::SpBtn_ListWidthMaxClick},
        {&SpBtn_ListZoomIn, "SpBtn_ListZoomIn", 304, 40, "zoomin_druck", "Vergrößern", &TForm_FR::SpBtn_ListZoomInClick},
        {&SpBtn_ListZoomOut, "SpBtn_ListZoomOut", 350, 40, "zoomout_druck", "Verkleinern", &TForm_FR::SpBtn_ListZoomOutClick},
        {&SpBtn_PagePrior, "SpBtn_PagePrior", 410, 40, "arrow_left_druck", "Vorige Seite",
         &TForm_FR::SpBtn_PagePriorClick},
        {&SpBtn_PageN, "SpBtn_PageN", 456, 80, nullptr, "Seite", nullptr},
        {&SpBtn_NextPage, "SpBtn_NextPage", 542, 40, "arrow_right_druck", "Nächste Seite",
         &TForm_FR::SpBtn_NextPageClick},
        {&SpBtn_ListExit, "SpBtn_ListExit", 604, 40, "exit_druck", "Schließen", &TForm_FR::SpBtn_ListExitClick},
    };
    for (const ButtonSpec& entry : buttons) {
        auto* button = new TSpeedButton(Panel_SpBtn_Druck, QString::fromLatin1(entry.name));
        button->setGeometry(entry.left, 5, entry.width, 40);
        button->setToolTip(QString::fromUtf8(entry.hint));
        if (entry.glyph)
            SetGlyph(*button, entry.glyph);
        // The page display has neither glyph nor handler: it is a button that shows text and does
        // nothing on a click.
        if (entry.handler) {
            // The click handler captures its own copy of the member pointer, since the table it
            // came from is gone when the constructor returns.
            const auto handler = entry.handler;
            button->OnClick = [this, handler] { (this->*handler)(); };
        }
        *entry.button = button;
    }
    SpBtn_PageN->setFocusPolicy(Qt::NoFocus);

    frxPreview1 = new ReportPreview(this, QStringLiteral("frxPreview1"));
    frxPreview_Mont = new ReportPreview(this, QStringLiteral("frxPreview_Mont"));
    frxPreview1->SetDocument(&frxReport1);
    frxPreview_Mont->SetDocument(&frxReport_Mont);
    frxPreview_Mont->hide();
    // Either preview may report a page change, but the label is read from the visible one, so a
    // signal from the hidden preview cannot put its numbers there.
    for (ReportPreview* preview : {frxPreview1, frxPreview_Mont})
        connect(preview, &ReportPreview::CurrentPageChanged, this, [this] { UpdatePageLabel(); });
}

// Defined here rather than in the header, where ReportBuild is only declared: unique_ptr needs the
// whole type to delete it.
TForm_FR::~TForm_FR() = default;

bool TForm_FR::ShowsPartsList() const
{
    return PartsList.PrintFlagSet && PartsList.PrintFlagSet();
}

ReportDocument& TForm_FR::ShownReport()
{
    return ShowsPartsList() ? frxReport_Mont : frxReport1;
}

ReportPreview* TForm_FR::VisiblePreview() const
{
    return ShowsPartsList() ? frxPreview_Mont : frxPreview1;
}

void TForm_FR::ResetPreviewZoom()
{
    PreviewZoom = 1.0f;
}

void TForm_FR::UpdatePageLabel()
{
    ReportPreview* preview = VisiblePreview();
    const int pages = preview->PageCount();
    // Pages count from 0 inside and from 1 on screen: index 2 of 5 pages reads "3 / 5", and an
    // empty report reads "0 / 0".
    SpBtn_PageN->setText(QStringLiteral("%1 / %2").arg(pages > 0 ? preview->CurrentPage() + 1 : 0).arg(pages));
}

// The window fills the screen's free area (it is shown maximised); the tool bar runs across its
// top and the preview fills the rest.
void TForm_FR::FormActivate()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->availableGeometry());
    LayoutPreviews();
}

// Places both previews, the hidden one too, so that either has its right size when it is shown.
void TForm_FR::LayoutPreviews()
{
    // The last button ends at 604 + 40 = 644, so the bar is never narrower than 650, even where
    // the window is.
    Panel_SpBtn_Druck->setGeometry(2, 2, std::max(650, width() - 22), 50);
    // QRect's bottom is the last row inside it: 2 + 50 - 1 = 51, so the previews start at 53. In a
    // window 600 high they are 547 high.
    const int top = Panel_SpBtn_Druck->geometry().bottom() + 2;
    for (ReportPreview* preview : {frxPreview1, frxPreview_Mont})
        preview->setGeometry(0, top, width(), std::max(100, height() - top));
}

void TForm_FR::ShowPreviewOf(bool partsList)
{
    (partsList ? frxPreview1 : frxPreview_Mont)->hide();
    LayoutPreviews();
    (partsList ? frxPreview_Mont : frxPreview1)->show();
}

// Replaces the former Build and needs the main form, which is dereferenced without a test. It
// touches neither the previews nor the zoom, so a caller who wants to see the result must refresh
// the preview, as FormShow does.
void TForm_FR::BuildCalculationReportHeadless()
{
    Build = std::make_unique<ReportBuild>(*Form00_Haupt, frxReport1);
    Build->ActivePositionRow = CurrentPositionRow();
    // Four calls take the bar from the 0 set in FormShow to its maximum of 100. The bar is looked
    // up at each call, so the build also runs where there is none.
    Build->AdvanceProgress = [] {
        if (FormProgressBar)
            FormProgressBar->ProgressBar1->setValue(FormProgressBar->ProgressBar1->value() + 25);
    };
    BuildCalculationReport(*Build);
}

// The order matters: the report is built first, then the previews are refreshed, and then the
// visible one is fitted and sent to its first page, because fitting and page count depend on the
// finished document.
void TForm_FR::FormShow()
{
    ResetPreviewZoom();
    if (FormProgressBar) {
        FormProgressBar->ProgressBar1->setMaximum(100);
        FormProgressBar->ProgressBar1->setValue(0);
    }
    // Picks the branch and the preview to show. VisiblePreview asks for the flag again further
    // down, so a builder that changed it would have the other preview fitted.
    const bool partsList = ShowsPartsList();
    ShowPreviewOf(partsList);
    if (!partsList) {
        // The report not shown is emptied, so that its preview keeps no pages from an earlier
        // visit.
        frxReport_Mont.Clear();
        if (FormProgressBar)
            FormProgressBar->show();
        BuildCalculationReportHeadless();
        if (FormProgressBar)
            FormProgressBar->close();
    } else {
        frxReport1.Clear();
        frxReport_Mont.Clear();
        // The same kind of build as for the calculation, but aimed at the parts list's document;
        // the pages themselves come from the step wired in by the other form, and without it the
        // report stays empty.
        Build = std::make_unique<ReportBuild>(*Form00_Haupt, frxReport_Mont);
        Build->ActivePositionRow = CurrentPositionRow();
        Build->PartsListPrintFlag = 1;
        if (PartsList.BuildPartsListReport)
            PartsList.BuildPartsListReport(*Build);
    }
    frxPreview1->Refresh();
    frxPreview_Mont->Refresh();
    VisiblePreview()->SetZoomMode(ReportPreview::ZoomMode::PageWidth);
    VisiblePreview()->ShowPage(0);
    UpdatePrintButtons();
    UpdatePageLabel();
}

// Runs at each show, so a printer set up or removed in the meantime counts the next time the
// window opens; that is also why the usual hints are written back.
void TForm_FR::UpdatePrintButtons()
{
    // Without a printer the print buttons would fail silently: they say why they are off.
    const bool printer = !QPrinterInfo::availablePrinterNames().isEmpty();
    for (TSpeedButton* button : {SpBtn_Print, SpBtn_PrintOpt}) {
        button->setEnabled(printer);
        button->setToolTip(printer ? (button == SpBtn_Print ? QStringLiteral("Drucken")
                                                            : QStringLiteral("Drucken mit Druckerauswahl"))
                                   : QString::fromUtf8(kNoPrinterHint));
    }
}

// Prints on the default printer without asking.
void TForm_FR::SpBtn_PrintClick()
{
    // Printers may be installed with none of them the default, so an enabled button does not
    // guarantee one here.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        ShowMessageBox(kNoPrinterHint, kCaption, MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    QString error;
    if (!PrintReport(ShownReport(), printer, &error))
        ShowMessageBox(error.toStdString(), kCaption, MsgButtons::Ok, MsgIcon::Error);
    // The view goes back to page width whether the printing worked or not.
    VisiblePreview()->SetZoomMode(ReportPreview::ZoomMode::PageWidth);
}

void TForm_FR::SpBtn_PrintOptClick()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // The dialog writes its choices into the printer object, which is then printed on; after a
    // cancel nothing is printed and the zoom stays as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!PrintReport(ShownReport(), printer, &error))
        ShowMessageBox(error.toStdString(), kCaption, MsgButtons::Ok, MsgIcon::Error);
    VisiblePreview()->SetZoomMode(ReportPreview::ZoomMode::PageWidth);
}

std::string TForm_FR::ReportName() const
{
    // The parts list is the whole project's: it never takes the name of a position, whose own
    // report that name belongs to.
    if (ShowsPartsList() && Form00_Haupt)
        return ProjectNameOf(*Form00_Haupt);
    // Once a report has been built, the name is asked of that build and not of the list.
    if (Build)
        return ReportPositionName(*Build);
    // Before the first build the name is read from column 0 of the position list, in the current
    // row.
    return Forms().Cell("Form01_Projektverwaltung", "StrGrid", 0, CurrentPositionRow());
}

// The title in the PDF is the name as it stands, with the characters that PdfFileNameFor would
// replace in a file name.
bool TForm_FR::ExportPdf(const std::string& path)
{
    const std::string positionName = ReportName();
    ReportPdfSettings settings;
    settings.title = QString::fromStdString(positionName);
    settings.author = QString::fromLatin1(kReportAuthor);
    settings.creator = QString::fromLatin1(kReportAuthor);
    QString error;
    if (ExportReportPdf(ShownReport(), QString::fromStdString(path), settings, &error))
        return true;
    ShowMessageBox(error.toStdString(), kCaption, MsgButtons::Ok, MsgIcon::Error);
    return false;
}

void TForm_FR::SpBtn_PDFClick()
{
    const std::string positionName = ReportName();
    // The extension is added after the cleaning, so the trimming cannot reach it: "Pos. 1/2" is
    // offered as "Pos. 1_2.pdf".
    const std::string fileName = PdfFileNameFor(positionName) + ".pdf";
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = fileName;
    request.folder = Form00_Haupt ? Form00_Haupt->Pdf_Pfad : std::string();
    // The dialog opens in the PDF folder, made on the first export.
    if (!request.folder.empty())
        QDir().mkpath(QString::fromStdString(request.folder));
    request.fileName = fileName;
    request.filter = "*.pdf|*.pdf";
    // No value means that the user cancelled. The result of ExportPdf is not needed below, as it
    // reports a failure itself.
    const std::optional<std::string> path = AskFileName(request);
    if (!path)
        return;
    ExportPdf(*path);
}

void TForm_FR::ApplyZoom()
{
    VisiblePreview()->SetZoom(PreviewZoom);
    UpdatePageLabel();
}

void TForm_FR::SpBtn_List100Click()
{
    VisiblePreview()->SetZoomMode(ReportPreview::ZoomMode::WholePage);
    // The fitted scale is read back so that the next step starts from what is on screen: fitted at
    // 0.7, zooming in gives 1.2.
    PreviewZoom = float(VisiblePreview()->Zoom());
}

void TForm_FR::SpBtn_ListWidthMaxClick()
{
    VisiblePreview()->SetZoomMode(ReportPreview::ZoomMode::PageWidth);
    PreviewZoom = float(VisiblePreview()->Zoom());
}

void TForm_FR::SpBtn_ListZoomClick()
{
    ResetPreviewZoom();
    ApplyZoom();
}

void TForm_FR::SpBtn_ListZoomInClick()
{
    // Steps are added and not multiplied: 1.0, 1.5, 2.0.
    PreviewZoom += 0.5f;
    ApplyZoom();
}

void TForm_FR::SpBtn_ListZoomOutClick()
{
    PreviewZoom -= 0.5f;
    ApplyZoom();
}

void TForm_FR::SpBtn_NextPageClick()
{
    VisiblePreview()->NextPage();
    UpdatePageLabel();
}

void TForm_FR::SpBtn_PagePriorClick()
{
    VisiblePreview()->PriorPage();
    UpdatePageLabel();
}

void TForm_FR::SpBtn_ListExitClick()
{
    // Read before LeavePartsList, which sets the flag back to 0; the last block still has to know
    // which report was left.
    const bool partsList = ShowsPartsList();
    if (partsList) {
        frxReport_Mont.Clear();
        if (PartsList.LeavePartsList)
            PartsList.LeavePartsList();
    } else {
        frxReport1.Clear();
    }
    // Both documents may have changed, so both previews are refreshed before the window closes.
    frxPreview1->Refresh();
    frxPreview_Mont->Refresh();
    // Hides the window and ends its modal loop, but the rest of this method still runs before exec
    // returns to the caller.
    done(QDialog::Accepted);
    if (!Form00_Haupt)
        return;
    // Qt signals a page change only when the index really changes; with page 0 already in front
    // the handler has to be called by hand.
    if (Form00_Haupt->PageControl1->currentIndex() != 0)
        Form00_Haupt->PageControl1->setCurrentIndex(0);  // its change handler runs
    else
        Form00_Haupt->PageControl1Change(Form00_Haupt->PageControl1);
    // The parts list was made from a calculated position, which stays calculated: after the
    // return to the 2D page, whose redraw marks the position as changed.
    if (partsList) {
        Form00_Haupt->CalculationDone = 1;
        Form00_Haupt->Print->setEnabled(true);
    }
}

// The window takes its size first, because FormShow fits the page to the width of the preview.
void TForm_FR::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
    FormShow();
}

void TForm_FR::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutPreviews();
}

// Gets the wheel events that no child widget accepted. sendEvent delivers at once and leaves the
// event with its owner, so it may be passed on as it is.
void TForm_FR::wheelEvent(QWheelEvent* event)
{
    // The wheel anywhere in the window scrolls the visible preview.
    QApplication::sendEvent(VisiblePreview()->verticalScrollBar(), event);
}
