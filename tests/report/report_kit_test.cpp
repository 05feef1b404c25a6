#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/form_access_fake.h"
#include "model/design_model.h"
#include "platform/report_kit.h"
#include "platform/report_renderer.h"
#include "report/report_build.h"
#include "report/report_chapters.h"

namespace {

// A build of the kit alone: an empty model, the forms answered by a fake.
struct KitBuild
{
    explicit KitBuild(int partsList)
    {
        build.PartsListPrintFlag = partsList;
        CreateReportPage(build);
    }
    std::unique_ptr<DesignModel> model = std::make_unique<DesignModel>();
    ReportDocument document;
    ReportBuild build{*model, document};
};

TEST(ReportKit, CheckReportFlowMovesToTheNextColumnOrPage)
{
    struct Case
    {
        const char* name;
        int partsList;
        int pages;    // pages before the check
        int columnX;  // column before the check
        int nextY;
        int expectPages;
        int expectColumnX;
        int expectY;  // -1: unchanged
    };
    const Case cases[] = {
        {"page 1 left, room enough", 0, 1, 13, 919, 1, 13, -1},
        {"page 1 left, full", 0, 1, 13, 920, 1, 373, 400},
        {"later page left, full", 0, 2, 13, 920, 2, 373, 10},
        {"right column, full", 0, 1, 373, 920, 2, 13, 17},
        {"right column, room enough", 0, 2, 373, 919, 2, 373, -1},
        {"parts list, full", 1, 1, 13, 920, 2, 13, 17},
        {"parts list, room enough", 1, 1, 13, 919, 1, 13, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitBuild kit(c.partsList);
        while (kit.build.ReportPageCount < c.pages)
            CreateReportPage(kit.build);
        kit.build.ReportColumnX = c.columnX;
        kit.build.ReportY = 555;
        CheckReportFlow(kit.build, c.nextY);
        EXPECT_EQ(kit.document.PageCount(), c.expectPages);
        EXPECT_EQ(kit.build.ReportColumnX, c.expectColumnX);
        EXPECT_EQ(kit.build.ReportY, c.expectY < 0 ? 555 : c.expectY);
        if (c.expectPages > c.pages) {
            EXPECT_EQ(kit.build.ReportPageRef->name, "Page" + std::to_string(c.expectPages));
        }
    }
}

// A table whose rows run on into the next column prints its head row there first; a head left alone
// at the foot of a column, with no row below it, moves on with the row instead of standing twice;
// after the table's end a move repeats nothing.
TEST(ReportKit, TableHeadRepeatsWhereItsRowsRunOn)
{
    struct Case
    {
        const char* name;
        int headY;
        int rows;
        std::vector<std::pair<double, double>> leftHeads;  // (left, top) of "Nr." left behind
        double firstMovedRowY;
    };
    const Case cases[] = {
        {"rows run on", 850, 5, {{13, 850}}, 42},
        {"head alone at the foot", 914, 1, {}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitBuild kit(0);
        CreateReportPage(kit.build);  // a later page: its right column starts at 10
        ReportBuild& b = kit.build;
        b.ReportY = c.headY - b.ReportLineHeight;
        BeginTableHead(b);
        AddTextRow(b, "Nr.");
        AddCell(b, "X [cm]", b.ReportColumnX + 100, 100, "haRight");
        EndTableHead(b);
        for (int r = 1; r <= c.rows; ++r) {
            AddTextRow(b, std::to_string(r));
            AddCell(b, "1,00", b.ReportColumnX + 100, 100, "haRight");
        }
        EndTable(b);
        ASSERT_EQ(b.ReportColumnX, 373);

        std::vector<std::pair<double, double>> heads, leftHeads;
        double lastRowY = -1;
        for (const ReportObject& memo : b.ReportContentBand->objects) {
            if (memo.text == "Nr.")
                (memo.left < 370 ? leftHeads : heads).emplace_back(memo.left, memo.top);
            if (memo.text == std::to_string(c.rows))
                lastRowY = memo.top;
        }
        EXPECT_EQ(leftHeads, c.leftHeads);
        EXPECT_EQ(heads, (std::vector<std::pair<double, double>>{{373, 26}}));
        EXPECT_EQ(lastRowY, c.firstMovedRowY);
        const ReportObject* cell = &b.ReportContentBand->objects.back();
        EXPECT_EQ(cell->left, 473);
        EXPECT_EQ(cell->top, c.firstMovedRowY);

        // The table has ended: the next move starts a page without its head.
        CheckReportFlow(b, 2000);
        for (const ReportObject& memo : b.ReportContentBand->objects)
            EXPECT_NE(memo.text, "Nr.");
    }
}

TEST(ReportKit, MemosAlignByNameAndCarryTheCurrentText)
{
    struct Case
    {
        const char* alignName;
        ReportAlign align;
    };
    const Case cases[] = {{"haLeft", ReportAlign::Left},     {"haRight", ReportAlign::Right},
                          {"haCenter", ReportAlign::Center}, {"haBlock", ReportAlign::Justify},
                          {"hablock", ReportAlign::Left},    {"", ReportAlign::Left}};
    KitBuild kit(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignName);
        kit.build.ReportCurrentText = std::string("F<sub>h</sub> [DATE] ") + c.alignName;
        kit.build.ReportLineHeight = 3;
        const ReportObject& memo = AddReportMemo(kit.build, "Arial", 8, c.alignName, 13, 408, 347, 14);
        EXPECT_EQ(memo.align, c.align);
        EXPECT_EQ(memo.text, kit.build.ReportCurrentText);
        EXPECT_TRUE(memo.html);
        EXPECT_FALSE(memo.expandVariables);  // square brackets print as they stand
        EXPECT_EQ(memo.fontColor, clBlack);
        EXPECT_EQ(kit.build.ReportLineHeight, 16);
        EXPECT_EQ(kit.build.ReportLastMemo, &memo);
    }
    const ReportObject& red = AddReportMemoRed(kit.build, "Arial", 8, "haRight", 200, 408, 60, 14);
    EXPECT_EQ(red.fontColor, clRed);
}

// The mark-up subset: bold, sub- and superscripts nested, line breaks, blanks kept.
TEST(ReportKit, MarkupLaysOutAsItReads)
{
    ReportObject memo = ReportMemoObject("<b>F<sub>h,<sup>2</sup></sub></b> = 3 &lt; 4\nzweite Zeile", 0, 0, 400, 40);
    memo.html = true;
    memo.fontSize = 8;
    EXPECT_EQ(ReportPlainText(memo.text), "Fh,2 = 3 < 4\nzweite Zeile");
    const ReportTextLayout layout = LayoutReportMemo(memo);
    EXPECT_EQ(layout.lineCount, 2);
    ASSERT_GE(layout.runs.size(), 4u);
    EXPECT_EQ(layout.runs[0].text, "F");
    EXPECT_TRUE(layout.runs[0].bold);
    EXPECT_EQ(layout.runs[1].text, "h,");
    EXPECT_LT(layout.runs[1].fontSize, 8);
    EXPECT_GT(layout.runs[1].baseline, layout.runs[0].baseline);  // subscript below
    EXPECT_EQ(layout.runs[2].text, "2");
    EXPECT_LT(layout.runs[2].baseline, layout.runs[1].baseline);  // superscript above it
    EXPECT_FALSE(layout.runs[3].bold);

    // Without mark-up the tags print as typed.
    memo.html = false;
    EXPECT_EQ(ReportPlainText(memo.text, false), memo.text);
}

TEST(ReportKit, WrapsAtTheBoxAndJustifiesAllButTheLastLine)
{
    const std::string text = "Die Fassadenplattenanker sind bauaufsichtlich zugelassen und werden nach der "
                             "Bewertung bemessen, die dieser Berechnung zugrunde liegt.";
    const ReportTextExtent oneLine = MeasureReportText(text, "Arial", 8);
    ReportObject memo = ReportMemoObject(text, 0, 0, 200, 100);
    memo.fontSize = 8;
    memo.align = ReportAlign::Justify;
    const ReportTextLayout layout = LayoutReportMemo(memo);
    EXPECT_GE(layout.lineCount, int(oneLine.width / 196));
    double lastBaseline = -1;
    double rightOfLine = 0;
    std::vector<double> lineEnds;
    for (const ReportTextRun& run : layout.runs) {
        EXPECT_LE(run.x + run.width, 198.5) << run.text;
        if (run.baseline != lastBaseline && lastBaseline >= 0) {
            lineEnds.push_back(rightOfLine);
        }
        lastBaseline = run.baseline;
        rightOfLine = run.x + run.width;
    }
    lineEnds.push_back(rightOfLine);
    ASSERT_EQ(int(lineEnds.size()), layout.lineCount);
    for (size_t i = 0; i + 1 < lineEnds.size(); ++i)
        EXPECT_NEAR(lineEnds[i], 198.0, 0.01) << "line " << i;
    EXPECT_LT(lineEnds.back(), 197.0);

    // The report's Arial is measured in its metric twin: "Arial" and "Liberation Sans" agree.
    EXPECT_EQ(ReportFontFamily("Arial"), "Liberation Sans");
    EXPECT_NEAR(oneLine.width, MeasureReportText(text, "Liberation Sans", 8).width, 1e-9);
    EXPECT_GT(oneLine.width, 400.0);
}

// A description that wraps in a one-row memo printed its second line over the next row: a memo that
// wraps prints the lines its box holds, no further, as drawn on the page and as its text box says.
// A memo that does not wrap (the drawings' labels) keeps every line.
TEST(ReportKit, WrappedLinesDoNotPrintPastTheMemo)
{
    const std::string text = "VX2-Gewindezugstange M20 L = 328 mm, VA mit Zubehör und einer langen Befestigung";
    struct Case
    {
        const char* name;
        double height;
        bool wrap;
        int printedLines;  // 0: all
    };
    const Case cases[] = {
        {"one row", 14, true, 1},
        {"two rows", 28, true, 2},
        {"room for all", 100, true, 0},
        {"not wrapped, one row", 14, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportObject memo =
            ReportMemoObject(c.wrap ? text : "VX2-Gewindezugstange\nM20\nL = 328 mm", 100, 200, 110, c.height);
        memo.fontSize = 8;
        memo.wordWrap = c.wrap;
        const ReportTextLayout layout = LayoutReportMemo(memo);
        ASSERT_GT(layout.lineCount, 2);
        EXPECT_EQ(layout.printedLineCount, c.printedLines > 0 ? c.printedLines : layout.lineCount);
        const ReportRect box = MemoTextBox(memo);
        EXPECT_NEAR(box.height, layout.printedHeight, 1e-9);
        if (c.wrap) {
            EXPECT_LE(box.top + box.height, memo.top + memo.height + 0.5);
        }

        // As printed: no ink below the lines that the box holds.
        ReportDocument document;
        ReportPage& page = document.AddPage("Page1");
        page.Add(memo);
        const QImage image = RenderReportPageImage(document, 0, 1.0);
        const int x0 = int(page.marginLeft + memo.left), x1 = int(page.marginLeft + memo.left + memo.width);
        const int textBottom = int(std::ceil(page.marginTop + box.top + box.height)) + 2;
        int inkBelow = 0, inkInside = 0;
        for (int y = int(page.marginTop + memo.top); y < int(page.marginTop + memo.top) + 120; ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(y < textBottom ? inkInside : inkBelow);
        EXPECT_GT(inkInside, 0);
        EXPECT_EQ(inkBelow, 0);
    }
}

// The page header's rows: office lines, editor, project, the component only in the calculation
// report, and the date; user texts print as typed ([DATE] in them stays), and every row lies on
// the page, left of the logo.
TEST(ReportKit, HeaderRowsFollowTheOfficeLines)
{
    struct Case
    {
        int partsList;
        std::vector<std::pair<double, std::string>> rows;  // top, plain text
    };
    const Case cases[] = {
        {0,
         {{5, "Büro Nord\nStraße 1\n[DATE] Stadt"},
          {33, "Bearbeiter: Meier [PAGE#]"},
          {42, "Bauvorhaben: Halle <b>3</b>"},
          {51, "Bauteil: Pos 1"},
          {70, "Datum: "}}},
        {1,
         {{5, "Büro Nord\nStraße 1\n[DATE] Stadt"},
          {33, "Bearbeiter: Meier [PAGE#]"},
          {42, "Bauvorhaben: Halle <b>3</b>"},
          {70, "Datum: "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.partsList);
        FakeFormAccess forms;
        forms.texts["Form01_Projektdaten.M_BuroFirma"] = "Büro Nord\nStraße 1\n[DATE] Stadt";
        forms.texts["Form01_Projektdaten.L_Bearbeiter"] = "Bearbeiter";
        forms.texts["Form01_Projektdaten.E_Bearbeiter"] = "Meier [PAGE#]";
        forms.texts["Form01_Projektdaten.L_Bauvorhaben"] = "Bauvorhaben";
        forms.texts["Form01_Projektdaten.E_Bauvorhaben"] = "Halle <b>3</b>";
        forms.texts["Form01_Projektdaten.L_Bauteil"] = "Bauteil";
        forms.texts["Form01_Projektdaten.L_Datum"] = "Datum";
        forms.cells[FakeFormAccess::CellKey("Form01_Projektverwaltung", "StrGrid", 0, 1)] = "Pos 1";
        KitBuild kit(c.partsList);
        const ReportPage& page = kit.document.pages.front();
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        ASSERT_NE(header, nullptr);
        EXPECT_EQ(header->height, 81);
        std::vector<const ReportObject*> memos;
        for (const ReportObject& object : header->objects)
            if (object.kind == ReportObjectKind::Memo)
                memos.push_back(&object);
        ASSERT_EQ(memos.size(), c.rows.size());
        for (size_t i = 0; i < memos.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(memos[i]->top, c.rows[i].first);
            EXPECT_EQ(memos[i]->fontSize, 6);
            EXPECT_FALSE(memos[i]->html);
            EXPECT_LE(memos[i]->left + memos[i]->width, page.PrintableWidth());
            EXPECT_LE(memos[i]->top + memos[i]->height, header->height);
            if (i + 1 < memos.size()) {
                EXPECT_EQ(memos[i]->text, c.rows[i].second);
                EXPECT_FALSE(memos[i]->expandVariables);
                EXPECT_LE(memos[i]->left + memos[i]->width, kit.build.ReportLogo->left);
            }
        }
        // Only the date row's own variable expands.
        EXPECT_EQ(memos.back()->text, "Datum: [DATE]");
        EXPECT_TRUE(memos.back()->expandVariables);
        EXPECT_EQ(memos.back()->left, 536);
        // The logo keeps its size inside the right margin.
        EXPECT_EQ(kit.build.ReportLogo->width, 199);
        EXPECT_LE(kit.build.ReportLogo->left + 199, page.PrintableWidth());
    }
}

// Header memos took the preview window's width and height, reaching over the logo and off the
// page: they are sized by the page.
TEST(ReportKit, HeaderMemosTakeThePageNotTheWindowSize)
{
    FakeFormAccess forms;
    forms.texts["Form01_Projektdaten.M_BuroFirma"] = "Ingenieurbüro mit einem sehr langen Namen für die Kopfzeile";
    KitBuild kit(0);
    const ReportPage& page = kit.document.pages.front();
    for (const ReportBand& band : page.bands) {
        SCOPED_TRACE(band.name);
        for (const ReportObject& object : band.objects) {
            if (object.kind != ReportObjectKind::Memo)
                continue;
            SCOPED_TRACE(object.text);
            EXPECT_LE(object.left + object.width, page.PrintableWidth());
            EXPECT_LE(band.top + object.top + object.height, page.PrintableHeight());
        }
    }
}

// "[DATE]" typed into the project data (office, editor, project, position) printed as a date.
TEST(ReportKit, UserTextsInTheHeaderPrintAsTyped)
{
    FakeFormAccess forms;
    forms.texts["Form01_Projektdaten.M_BuroFirma"] = "Büro [DATE]";
    forms.texts["Form01_Projektdaten.E_Bearbeiter"] = "[PAGE#]";
    forms.texts["Form01_Projektdaten.E_Bauvorhaben"] = "<b>[TOTALPAGES#]</b>";
    forms.cells[FakeFormAccess::CellKey("Form01_Projektverwaltung", "StrGrid", 0, 1)] = "Pos [DATE]";
    KitBuild kit(0);
    const QDate date(2026, 3, 4);
    const ReportBand* header = kit.document.pages.front().Band(ReportBandKind::PageHeader);
    ASSERT_NE(header, nullptr);
    std::vector<std::string> printed;
    for (const ReportObject& object : header->objects)
        if (object.kind == ReportObjectKind::Memo)
            printed.push_back(object.expandVariables ? ExpandReportVariables(object.text, 1, 3, date) : object.text);
    EXPECT_EQ(printed, (std::vector<std::string>{"Büro [DATE]", ": [PAGE#]", ": <b>[TOTALPAGES#]</b>",
                                                 ": Pos [DATE]", ": 04.03.2026"}));
}

}  // namespace
