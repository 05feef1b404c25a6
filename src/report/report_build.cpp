#include "report/report_build.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <deque>

#include "calc/form_access.h"
#include "model/design_model.h"
#include "shell/version_info.h"

// The logo is compiled into the shell library; a report built without the main window still
// prints it.
static void InitReportResources()
{
    Q_INIT_RESOURCE(shell_resources);
}

namespace {

const char* const kProjectDataForm = "Form01_Projektdaten";

// The office line of the footer: who made the program and how to reach them.
const char* const kOfficeLine =
    "Korvesta Befestigungstechnik GmbH * Am Werkhof 12 * 70565 Stuttgart * www.korvesta.example * "
    "Tel. +49 711 000000-0 * Fax +49 711 000000-9";

const QImage& LogoImage()
{
    static const QImage logo = [] {
        InitReportResources();
        return QImage(QStringLiteral(":/rdtq/Korvesta_Logo.png"));
    }();
    return logo;
}

// Lines of a memo's text as the memo holds them (an empty memo has none).
int TextLineCount(const std::string& text)
{
    if (text.empty())
        return 0;
    int lines = 1;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && i + 1 < text.size())
            ++lines;
    return lines;
}

ReportObject& AddHeaderMemo(ReportBuild& build, const std::string& text, double left, double top, double width,
                            double height, bool variables)
{
    ReportObject memo = ReportMemoObject(text, left, top, width, height);
    memo.name = build.Document.UniqueName("Memo");
    memo.fontSize = build.ReportFontSize - 1;
    memo.wordWrap = false;
    memo.expandVariables = variables;
    return build.ReportPageHeader->Add(std::move(memo));
}

ReportAlign AlignByName(const std::string& alignName)
{
    if (alignName == "haRight")
        return ReportAlign::Right;
    if (alignName == "haCenter")
        return ReportAlign::Center;
    if (alignName == "haBlock")
        return ReportAlign::Justify;
    return ReportAlign::Left;
}

// The left and the right text column of the calculation report.
constexpr int kLeftColumnX = 13;
int RightColumnX(const ReportBuild& build)
{
    return 2 * kLeftColumnX + build.ReportColumnWidth;
}

// The text column a left edge was worked out for: the cells of a column may start up to 30 units
// left of their column (the input tables), never as far as the other column.
int ColumnOf(const ReportBuild& build, double left)
{
    return left < RightColumnX(build) - 30 ? kLeftColumnX : RightColumnX(build);
}

// A table's head row with no row of the table below it yet does not stay behind at the foot of
// the column: the head printed at the top of the next one stands for it.
void DropLoneTableHead(ReportBuild& build)
{
    ReportBuild::TableHead& head = build.ReportTableHead;
    if (!head.open || head.page != build.ReportPageRef)
        return;
    auto& objects = build.ReportContentBand->objects;
    if (objects.size() != head.endIndex || objects.size() < head.memos.size())
        return;
    objects.erase(objects.end() - std::ptrdiff_t(head.memos.size()), objects.end());
    build.ReportLastMemo = objects.empty() ? nullptr : &objects.back();
}

void RecordPrintedText(ReportBuild& build, const ReportObject& memo);

// The head row of the open table at the top of the column the flow has just moved to; the cursor
// stands on its last row, so that the table's rows follow below it.
void RepeatTableHead(ReportBuild& build)
{
    ReportBuild::TableHead& head = build.ReportTableHead;
    if (!head.open)
        return;
    const double top = build.ReportY + build.ReportLineHeight;
    const double dx = build.PartsListPrintFlag == 0 ? build.ReportColumnX - head.columnX : 0;
    for (ReportObject& memo : head.memos) {
        ReportObject copy = memo;
        copy.name = build.Document.UniqueName("Memo");
        copy.left += dx;
        copy.top = top + (memo.top - head.top);
        RecordPrintedText(build, copy);
        memo = build.ReportContentBand->Add(std::move(copy));
    }
    build.ReportY = int32_t(top + (head.cursor - head.top));
    head.page = build.ReportPageRef;
    head.endIndex = build.ReportContentBand->objects.size();
    head.columnX = build.ReportColumnX;
    head.cursor = build.ReportY;
    head.top = top;
}

// On to the next column, or to a new page from the right column and in the parts list; the open
// table's head row follows.
void MoveFlowOn(ReportBuild& build)
{
    // The parts list has one column only.
    if (build.PartsListPrintFlag != 0 && build.ReportColumnX >= 370)
        return;
    DropLoneTableHead(build);
    build.ReportColumnTexts.clear();
    if (build.PartsListPrintFlag == 0 && build.ReportColumnX < 370) {
        build.ReportColumnX = 2 * build.ReportColumnX + build.ReportColumnWidth;
        // on page 1 below the drawing's box, which is as high as the drawing needs
        build.ReportY = build.ReportPageCount == 1 ? build.ReportDrawingHeight : 10;
    } else {
        CreateReportPage(build);
    }
    RepeatTableHead(build);
}

bool PrintsText(const ReportObject& memo)
{
    const std::string plain = ReportPlainText(memo.text, memo.html);
    return plain.find_first_not_of(" \t\r\n") != std::string::npos;
}

// A memo's box holds all of its text: whole memo heights, as many as its lines need.
void FitToText(const ReportBuild& build, ReportObject& memo)
{
    const double depth = ReportMemoFullDepth(memo);
    if (memo.height >= depth)
        return;
    const double row = std::max(1, build.ReportMemoHeight);
    memo.height = std::ceil(depth / row) * row;
}

// A row is as high as its tallest cell: a memo that starts a row lower down the column starts no
// higher than the last line of the texts on the rows above it, whole line pitches further down,
// and the cursor follows it so that the rest of its row does too.
void KeepBelowRowsAbove(ReportBuild& build, ReportObject& memo)
{
    if (memo.top < build.ReportY)
        return;
    double above = -1e9;
    for (const ReportBuild::PrintedText& text : build.ReportColumnTexts)
        if (text.top < memo.top)
            above = std::max(above, text.bottom);
    const double textTop = MemoTextBox(memo).top;
    // Rounding of the text's metrics does not count.
    constexpr double kTolerance = 0.5;
    if (above <= textTop + kTolerance)
        return;
    const int pitch = std::max(1, build.ReportLineHeight);
    const int steps = int(std::ceil((above - textTop - kTolerance) / pitch));
    const int dy = steps * pitch;
    if (memo.top == build.ReportY)
        build.ReportY += dy;
    memo.top += dy;
}

void RecordPrintedText(ReportBuild& build, const ReportObject& memo)
{
    if (!PrintsText(memo))
        return;
    const ReportRect text = MemoTextBox(memo);
    build.ReportColumnTexts.push_back({memo.top, text.top + text.height});
}

// A memo whose text would reach into the footer band does not print there: its row, with the
// memos already made on it, moves on to the first row of the next column or page, as a block's
// flow check would have sent it. A cell never prints in a column the flow has left: the cells of
// a block that worked out its columns before a move follow their row into the new column.
void PlaceInFlow(ReportBuild& build, ReportObject& memo)
{
    const bool twoColumns = build.PartsListPrintFlag == 0;
    if (twoColumns) {
        const int column = ColumnOf(build, memo.left);
        if (column != build.ReportColumnX)
            memo.left += build.ReportColumnX - column;
    }
    if (!PrintsText(memo))
        return;
    KeepBelowRowsAbove(build, memo);
    const ReportRect text = MemoTextBox(memo);
    const double foot = build.ReportPageFooter->top - build.ReportContentBand->top;
    // A memo taller than a whole column stays where it is: no page would hold it.
    if (text.top + text.height <= foot || text.height > foot / 2)
        return;

    const int oldX = build.ReportColumnX;
    const int oldY = build.ReportY;
    std::deque<ReportObject> row;
    auto& objects = build.ReportContentBand->objects;
    while (!objects.empty() && objects.back().kind == ReportObjectKind::Memo && objects.back().top >= oldY &&
           (!twoColumns || ColumnOf(build, objects.back().left) == oldX)) {
        row.push_front(std::move(objects.back()));
        objects.pop_back();
    }
    MoveFlowOn(build);
    build.ReportY += build.ReportLineHeight;
    const double dx = build.ReportColumnX - oldX;
    const double dy = build.ReportY - oldY;
    for (ReportObject& moved : row) {
        moved.left += dx;
        moved.top += dy;
        RecordPrintedText(build, moved);
        build.ReportContentBand->Add(std::move(moved));
    }
    memo.left += dx;
    memo.top += dy;
}

ReportObject& AddMemo(ReportBuild& build, TColor color, const std::string& fontName, int fontSize,
                      const std::string& alignName, int left, int top, int width, int height)
{
    build.ReportLineHeight = 16;
    ReportObject memo = ReportMemoObject(build.ReportCurrentText, left, top, width, height);
    memo.name = build.Document.UniqueName("Memo");
    memo.html = true;
    memo.fontName = fontName;
    memo.fontSize = fontSize;
    memo.fontColor = color;
    memo.align = AlignByName(alignName);
    FitToText(build, memo);
    PlaceInFlow(build, memo);
    RecordPrintedText(build, memo);
    if (build.ReportTableHead.marking)
        build.ReportTableHead.names.push_back(memo.name);
    build.ReportLastMemo = &build.ReportContentBand->Add(std::move(memo));
    return *build.ReportLastMemo;
}

}  // namespace

std::string ReportPositionName(const ReportBuild& build)
{
    return Forms().Cell("Form01_Projektverwaltung", "StrGrid", 0, build.ActivePositionRow);
}

void StartReportLayout(ReportBuild& build)
{
    build.ReportRightInset = float(2 * kReportUnitsPerCm);
    build.ReportFontSize = 7;
    build.ReportMemoHeight = 2 * build.ReportFontSize;
    build.ReportColumnX = 10;
    build.ReportLineHeight = 16;
    build.ReportY = 10 + 3 * build.ReportFontSize;
    build.ReportPageCount = 0;
    build.ReportPictureCount = 0;
}

void CreateReportPage(ReportBuild& build)
{
    const int fontSize = build.ReportFontSize;
    build.ReportY = 10 + fontSize;
    build.ReportHeaderY = 5;
    build.ReportColumnX = kLeftColumnX;
    build.ReportHeaderDateX = 362;
    build.ReportPageCount += 1;
    build.ReportPictureCount += 1;
    build.ReportColumnTexts.clear();

    ReportPage& page = build.Document.AddPage("Page" + std::to_string(build.ReportPageCount));
    build.ReportPageRef = &page;
    const double pageWidth = page.width;
    const double printableWidth = page.PrintableWidth();

    // Header band with the logo, the rule below it and the project's rows.
    const double headerHeight = fontSize + 74;
    build.ReportPageHeader = &page.AddBand(ReportBandKind::PageHeader, 0, 0, pageWidth, headerHeight);
    build.ReportPageHeader->name = build.Document.UniqueName("PageHeader");
    // The logo keeps its 199 x 50 but stays inside the right margin.
    const double logoLeft = std::min(540.0, printableWidth - 199.0);
    ReportObject logo = ReportPictureObject(LogoImage(), logoLeft, 13, 199, 50);
    logo.name = "Picture" + std::to_string(build.ReportPictureCount);
    build.ReportLogo = &page.Add(std::move(logo));

    ReportObject headerLine = ReportLineObject(0, headerHeight, pageWidth - build.ReportRightInset, 0);
    headerLine.name = build.Document.UniqueName("Line");
    build.ReportHeaderLine = &build.ReportPageHeader->Add(std::move(headerLine));

    // The header rows print as typed: a user's text never expands the kit's variables. They reach
    // up to the logo, and down to the header's rule.
    const double rowWidth = logoLeft - 4 - build.ReportColumnX;
    auto rowHeight = [&]() { return std::max(0.0, headerHeight - build.ReportHeaderY); };
    const std::string office = Forms().Text(kProjectDataForm, "M_BuroFirma");
    AddHeaderMemo(build, office, build.ReportColumnX, build.ReportHeaderY, rowWidth, rowHeight(), false);
    build.ReportHeaderY = int32_t(std::trunc(build.ReportHeaderY + TextLineCount(office) * (fontSize - 1) * 1.6));
    auto row = [&](const char* label, const std::string& value) {
        AddHeaderMemo(build, Forms().Text(kProjectDataForm, label) + ": " + value, build.ReportColumnX,
                      build.ReportHeaderY, rowWidth, rowHeight(), false);
    };
    row("L_Bearbeiter", Forms().Text(kProjectDataForm, "E_Bearbeiter"));
    build.ReportHeaderY = int32_t(std::trunc(build.ReportHeaderY + (fontSize - 1) * 1.5));
    row("L_Bauvorhaben", Forms().Text(kProjectDataForm, "E_Bauvorhaben"));
    if (build.PartsListPrintFlag == 0) {
        build.ReportHeaderY = int32_t(std::trunc(build.ReportHeaderY + (fontSize - 1) * 1.5));
        row("L_Bauteil", ReportPositionName(build));
    }
    // The date row: only its variable expands, the caption is the program's own.
    const double dateLeft = build.ReportHeaderDateX + 174;
    const double dateTop = headerHeight - (fontSize + 4);
    std::string dateCaption = Forms().Text(kProjectDataForm, "L_Datum");
    AddHeaderMemo(build, dateCaption + ": [DATE]", dateLeft, dateTop, std::max(0.0, printableWidth - dateLeft),
                  headerHeight - dateTop, true);

    // The content band holds every memo of the chapters; its tops run from its own top.
    const double contentWidth = pageWidth - (0.5 * kReportUnitsPerCm + build.ReportRightInset) - 10;
    build.ReportContentBand = &page.AddBand(ReportBandKind::Content, 0, headerHeight + 2, contentWidth, 20);
    build.ReportContentBand->name = build.Document.UniqueName("ColumnHeader");

    // The footer at the foot of the printable area: rule, office line with the page numbers, and
    // the program version; its rows reach some 11 units below the band's 25.
    const double footerHeight = 25;
    const double footerTop = page.PrintableHeight() - footerHeight - 11;
    build.ReportPageFooter = &page.AddBand(ReportBandKind::PageFooter, 0, footerTop, pageWidth, footerHeight);
    build.ReportPageFooter->name = build.Document.UniqueName("PageFooter");
    ReportObject footerLine = ReportLineObject(0, 0, pageWidth - build.ReportRightInset, 0);
    footerLine.name = build.Document.UniqueName("Line");
    build.ReportFooterLine = &build.ReportPageFooter->Add(std::move(footerLine));

    ReportObject footer = ReportMemoObject(std::string(kOfficeLine) + "\n\n[PAGE#] / [TOTALPAGES#]", 3, 7,
                                           printableWidth - 3, page.PrintableHeight() - footerTop - 7);
    footer.name = build.Document.UniqueName("Memo");
    footer.fontSize = fontSize - 1;
    footer.expandVariables = true;
    build.ReportFooterMemo = &build.ReportPageFooter->Add(std::move(footer));

    const double versionLeft = 622;
    ReportObject version = ReportMemoObject("Programmversion: " + ReadVersionValue("FileVersion"), versionLeft, 30,
                                            std::max(0.0, printableWidth - versionLeft),
                                            page.PrintableHeight() - footerTop - 30);
    version.name = build.Document.UniqueName("Memo");
    version.fontSize = fontSize - 1;
    version.wordWrap = false;
    build.ReportVersionMemo = &build.ReportPageFooter->Add(std::move(version));

    if (build.AdvanceProgress)
        build.AdvanceProgress();
}

int32_t ReportDrawingBoxWidth(const ReportBuild& build)
{
    return int32_t(std::trunc(build.ReportPageRef->PrintableWidth()));
}

int32_t TextBelowOverviewY(const ReportBuild& build)
{
    return build.ReportY + build.ReportDrawingHeight - 25;
}

ReportObject& AddReportMemo(ReportBuild& build, const std::string& fontName, int fontSize, const std::string& alignName,
                            int left, int top, int width, int height)
{
    return AddMemo(build, clBlack, fontName, fontSize, alignName, left, top, width, height);
}

ReportObject& AddReportMemoRed(ReportBuild& build, const std::string& fontName, int fontSize,
                               const std::string& alignName, int left, int top, int width, int height)
{
    return AddMemo(build, clRed, fontName, fontSize, alignName, left, top, width, height);
}

void BeginTableHead(ReportBuild& build)
{
    build.ReportTableHead = {};
    build.ReportTableHead.marking = true;
}

void EndTableHead(ReportBuild& build)
{
    ReportBuild::TableHead& head = build.ReportTableHead;
    if (!head.marking)
        return;
    head.marking = false;
    // The head's memos where they stand now: a head row that moved on stands in the new column.
    const auto& objects = build.ReportContentBand->objects;
    size_t first = objects.size();
    while (first > 0 && std::find(head.names.begin(), head.names.end(), objects[first - 1].name) != head.names.end())
        --first;
    head.memos.assign(objects.begin() + std::ptrdiff_t(first), objects.end());
    head.open = !head.memos.empty();
    if (!head.open)
        return;
    head.top = head.memos.front().top;
    for (const ReportObject& memo : head.memos)
        head.top = std::min(head.top, memo.top);
    head.page = build.ReportPageRef;
    head.endIndex = objects.size();
    head.columnX = build.ReportColumnX;
    head.cursor = build.ReportY;
}

void EndTable(ReportBuild& build)
{
    build.ReportTableHead = {};
}

void CheckReportFlow(ReportBuild& build, int nextY)
{
    if (nextY >= kReportColumnBottom)
        MoveFlowOn(build);
}
