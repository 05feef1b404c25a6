#include <QDir>
#include <QFontMetricsF>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "calc/panel_setup.h"
#include "platform/controls.h"
#include "platform/report_fonts.h"
#include "platform/report_renderer.h"
#include "report/report_fixture.h"

namespace {

// A text as it stands on a page: where a reader sees it, what it reads and where it came from.
struct PrintedText
{
    ReportRect box;  // page coordinates
    std::string text;
    bool drawing = false;  // a label of a panel drawing
    bool content = false;  // a row of a chapter
    int order = 0;         // creation order among the chapter rows
};

std::string Describe(const PrintedText& t)
{
    std::ostringstream out;
    out << "\"" << t.text << "\" at (" << t.box.left << ", " << t.box.top << ", " << t.box.width << " x "
        << t.box.height << ")";
    return out.str();
}

bool Overlap(const ReportRect& a, const ReportRect& b)
{
    // Boxes that only touch do not cover each other.
    constexpr double kTouch = 0.5;
    return a.left + a.width > b.left + kTouch && b.left + b.width > a.left + kTouch &&
           a.top + a.height > b.top + kTouch && b.top + b.height > a.top + kTouch;
}

// Every printed text of a page in page coordinates: the bands' memos and the drawings' labels.
std::vector<PrintedText> PrintedTexts(const ReportPage& page)
{
    std::vector<PrintedText> texts;
    auto add = [&](const ReportObject& memo, double dx, double dy, bool drawing, bool content) {
        if (memo.kind != ReportObjectKind::Memo)
            return;
        const std::string plain = ReportPlainText(memo.text, memo.html);
        if (plain.find_first_not_of(" \t\r\n") == std::string::npos)
            return;
        ReportRect box = MemoTextBox(memo);
        box.left += dx;
        box.top += dy;
        texts.push_back({box, plain, drawing, content, int(texts.size())});
    };
    for (const ReportBand& band : page.bands)
        for (const ReportObject& memo : band.objects)
            add(memo, page.marginLeft + band.left, page.marginTop + band.top, false,
                band.kind == ReportBandKind::Content);
    for (const ReportObject& memo : page.objects)
        add(memo, page.marginLeft, page.marginTop, true, false);
    return texts;
}

// The panels the report is read over.
struct Panel
{
    const char* name;
    std::function<void(DesignModel&)> setUp;
    bool english = false;
    // Texts the report prints when the panel is what it says.
    std::vector<std::string> shows = {};
};

void WindowAndDoorPanel(DesignModel& m)
{
    // 600 x 320 with a facing layer of 7, a window 120 x 140 and a door 100 x 220.
    m.Lges = 600.0f;
    m.Holi = 320.0f;
    m.Vors = 7.0f;
    m.RectOpeningCount = 0;
    AddRectOpening(m, 80, 110, 120, 140, 0, m.Vors);
    AddRectOpening(m, 380, 0, 100, 220, 0, m.Vors);
}

void SetTopFixings(int type)
{
    for (TComboBox* box : {Form02_Anker->CB_VerankerungstypLiOb, Form02_Anker->CB_VerankerungstypReOb})
        box->SetItemIndex(type - 1);
    Form02_Anker->CB_VerankerungstypLiObChange();
    Form02_Anker->CB_VerankerungstypReObChange();
}

void CornerPlate(DesignModel&)
{
    Form02_Anker->ChB_Eckplatte->SetCheckedAndClick(true);
    Form5->LoadCornerPlateDialog();
    Form5->FormClose();
}

void PinsAndRails(DesignModel&)
{
    SetTopFixings(2);     // anchor channels at the top
    SetBottomFixings(false, 2, 2);  // pins at the bottom
}

void FullLoadTables(DesignModel& m)
{
    for (int r = 1; r <= 20; ++r) {
        const int row = r;
        const float x = float(20 * r);
        m.PinLoad[1][row] = x, m.PinLoad[2][row] = 250, m.PinLoad[3][row] = 1.2f, m.PinLoad[4][row] = 0.8f,
        m.PinLoad[5][row] = -0.6f;
        m.AddLoadHor[1][row] = x, m.AddLoadHor[2][row] = 50, m.AddLoadHor[3][row] = 2.0f, m.AddLoadHor[4][row] = 1.5f;
        m.AddLoadVert[1][row] = x, m.AddLoadVert[2][row] = 5, m.AddLoadVert[3][row] = 1.0f,
        m.AddLoadVert[4][row] = 1.35f;
    }
    m.PinLoadCount = m.AddLoadHorCount = m.AddLoadVertCount = 20;
}

const Panel kPanels[] = {
    {"default", [](DesignModel&) {}},
    {"600 x 320, facing 7, window and door", WindowAndDoorPanel, false, {"Öffnungen (Bezug X/Y: links/Unterkante Platte)"}},
    {"600 x 320, facing 7, window and door, English", WindowAndDoorPanel, true, {"Gk = "}},
    {"corner plate", CornerPlate, false, {"WD,k,li = "}},
    {"pins and rails", PinsAndRails, false, {"Verstiftung", "Knicknachweis Zahnhalteanker"}},
    {"full load tables", FullLoadTables, false, {"Zusatzlasten vertikal (Bezug X/Z: links/Vorderkante Platte)"}},
    // The English headings of the load tables are two lines long.
    {"full load tables, English", FullLoadTables, true,
     {"Supplementary loads vertical (ref. point: left leading edge of panel) "}},
    {"full load tables, supports everywhere, window and door",
     [](DesignModel& m) {
         WindowAndDoorPanel(m);
         FullLoadTables(m);
         SetTopFixings(1);
         SetBottomFixings(false, 1, 1);
     },
     false,
     {"Knicknachweis Druckschraube", "Durchstanznachweis"}},
    {"corner plate, pins and rails, full load tables",
     [](DesignModel& m) {
         CornerPlate(m);
         PinsAndRails(m);
         FullLoadTables(m);
     },
     false,
     {"WD,k,li = ", "Verstiftung", "Zusatzlasten horizontal (Bezug X/Y: links/Unterkante Platte)"}},
};

class ReportPageLayoutTest : public ReportTest
{
protected:
    // Builds the report of a panel as the user gets it after Calculate.
    void BuildPanelReport(const Panel& panel)
    {
        TearDown();
        SetUp();
        // The language menu: the settings of the test's program folder keep the last choice.
        if (panel.english)
            Form00_Haupt->English1Click(nullptr);
        else
            Form00_Haupt->Deutsch1Click(nullptr);
        panel.setUp(Model());
        Calculate();
        BuildReport();
        // For looking at the pages: RDTQ_REPORT_PDF_DIR=<folder> writes each panel's report there.
        if (const char* folder = std::getenv("RDTQ_REPORT_PDF_DIR")) {
            std::string file = panel.name;
            for (char& c : file)
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            QString error;
            ExportReportPdf(document, QDir(folder).filePath(QString::fromStdString(file + ".pdf")), {}, &error);
        }
    }
};

// Looking at the page objects as printed: no two texts of a page cover each other (the labels of a
// drawing among themselves are the drawing's own matter), every row of a chapter stands inside the
// text column the flow is in, columns follow one another in reading order, and nothing of the
// text reaches into the page footer.
TEST_F(ReportPageLayoutTest, PrintedTextsKeepApartInTheirColumnsAboveTheFooter)
{
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        BuildPanelReport(panel);
        ASSERT_GE(document.PageCount(), 2);
        for (const std::string& text : panel.shows)
            ASSERT_NE(FindMemo(text), nullptr) << text;
        const int columnWidth = build->ReportColumnWidth;
        for (int p = 0; p < document.PageCount(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const ReportPage& page = document.pages[size_t(p)];
            const std::vector<PrintedText> texts = PrintedTexts(page);
            for (size_t i = 0; i < texts.size(); ++i)
                for (size_t j = i + 1; j < texts.size(); ++j)
                    if (!(texts[i].drawing && texts[j].drawing)) {
                        EXPECT_FALSE(Overlap(texts[i].box, texts[j].box))
                            << Describe(texts[i]) << " covers " << Describe(texts[j]);
                    }

            const ReportBand* content = page.Band(ReportBandKind::Content);
            const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
            ASSERT_NE(content, nullptr);
            ASSERT_NE(footer, nullptr);
            const double contentX = page.marginLeft + content->left;
            const double footerTop = page.marginTop + footer->top;
            int column = 0;  // 0 left, 1 right
            for (const PrintedText& text : texts) {
                if (!text.content)
                    continue;
                EXPECT_LE(text.box.top + text.box.height, footerTop) << Describe(text) << " reaches into the footer";
                const double left = text.box.left - contentX;
                const int at = left < 13 + columnWidth ? 0 : 1;
                EXPECT_GE(at, column) << Describe(text) << " stands in a column the flow has left";
                column = std::max(column, at);
                const double from = at == 0 ? 13 : 26 + columnWidth;
                EXPECT_GE(left, from - 30) << Describe(text) << " starts left of its column";
                EXPECT_LE(left + text.box.width, from + columnWidth + 0.5) << Describe(text) << " runs out of its column";
            }
        }
    }
}

// The punching table of a three-page report ran on to page 3 without its head. Every table whose
// rows run on into the next column or page shows its head row there first, above its rows.
TEST_F(ReportPageLayoutTest, ContinuedTablesRepeatTheirHeadRow)
{
    struct Table
    {
        const char* heading;
        std::vector<std::string> head;  // texts of its head row (the first row of its heads)
        const char* endsBefore = nullptr;  // the text after its last row, when the chapter goes on
    };
    const Table tables[] = {
        {"Öffnungen (Bezug X/Y: links/Unterkante Platte)", {"Nr.", "X", "Y", "B", "H", "Wind"}},
        {"Zusatzlasten aus Verstiftung oben*", {"Nr.", "X [cm]", "Y [cm]", "Fh,g,d [kN]"}, "*Die Verstiftungslasten"},
        {"Zusatzlasten horizontal (Bezug X/Y: links/Unterkante Platte)", {"Nr.", "X [cm]", "Y [cm]", "Zh,k [kN]", "γ"}},
        {"Zusatzlasten vertikal (Bezug X/Z: links/Vorderkante Platte)", {"Nr.", "X [cm]", "Z [cm]", "Zv,k [kN]", "γ"}},
        {"Last pro VX2 Anker", {"Links", "Rechts"}},
        {"Horizontalverankerungen und Verstiftungen", {"Links", "Rechts"}},
        {"Last pro Horizontalverankerung", {"Links", "Rechts"}},
        {"Knicknachweis Druckschraube", {"NEd [kN]", "Asp [mm²]", "kappa", "NRd [kN]", "ßN"}},
        {"Nachweis der Teilflächenpressung", {"NEd [kN]", "s [mm]", "Ac0 [mm²]", "FRdu [kN]", "ßN"}},
        {"Durchstanznachweis", {"NEd [kN]", "ψs,N", "NRd,c [kN]", "ßN"}},
        {"Herausziehen der Hülse", {"NEd [kN]", "ψs,N", "NRd [kN]", "ßN"}},
    };
    struct Row
    {
        int page;
        int column;
        double top;
        std::string text;
    };
    auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ')
            text.pop_back();
        return text;
    };
    int continued = 0;
    for (const Panel& panel : kPanels) {
        if (panel.english)
            continue;
        SCOPED_TRACE(panel.name);
        BuildPanelReport(panel);
        const std::vector<std::string> titles = ChapterTitles();
        // The printed chapter memos in reading order, each with its page and text column.
        std::vector<Row> rows;
        for (int p = 0; p < document.PageCount(); ++p)
            for (const ReportObject& memo : document.pages[size_t(p)].Band(ReportBandKind::Content)->objects) {
                const std::string text = trimmed(ReportPlainText(memo.text, memo.html));
                if (memo.kind == ReportObjectKind::Memo && !text.empty())
                    rows.push_back({p, memo.left < kRightColumnFrom ? 0 : 1, memo.top, text});
            }
        for (const Table& table : tables) {
            for (size_t from = 0; from < rows.size(); ++from) {
                if (rows[from].text != table.heading)
                    continue;
                SCOPED_TRACE(table.heading);
                // The table's memos: up to the next chapter's heading or the text after its rows.
                size_t to = from + 1;
                while (to < rows.size() && std::find(titles.begin(), titles.end(), rows[to].text) == titles.end() &&
                       !(table.endsBefore && rows[to].text.starts_with(table.endsBefore)))
                    ++to;
                for (size_t i = from + 1; i < to; ++i) {
                    if (rows[i].page == rows[i - 1].page && rows[i].column == rows[i - 1].column)
                        continue;
                    // The first row of a column the table ran on to: its head row.
                    ++continued;
                    std::vector<std::string> firstRow;
                    for (size_t j = i; j < to && rows[j].page == rows[i].page && rows[j].column == rows[i].column; ++j)
                        if (rows[j].top == rows[i].top)
                            firstRow.push_back(rows[j].text);
                    for (const std::string& head : table.head)
                        EXPECT_NE(std::find(firstRow.begin(), firstRow.end(), head), firstRow.end())
                            << "page " << rows[i].page + 1 << (rows[i].column ? " right" : " left")
                            << " column starts with \"" << rows[i].text << "\", not with the head " << head;
                }
            }
        }
    }
    // The panels do run tables on into the next column.
    EXPECT_GE(continued, 3);
}

// The head "Ac,N/A0c,N" of the pull-out table wraps in its narrow column, and the subscript of its
// first line printed over the superscript of the second. Each run of a memo's lines covers its
// advance across and its own font's ascent and descent about its baseline; in every memo of a
// report that lays out into more than one line (the wrapped table heads among them) no run covers
// a run of another line.
TEST_F(ReportPageLayoutTest, WrappedHeadLinesWithScriptsKeepApart)
{
    const std::vector<std::string> names = {"default", "pins and rails", "600 x 320, facing 7, window and door, English",
                                            "full load tables, English"};
    for (const Panel& panel : kPanels) {
        if (std::find(names.begin(), names.end(), panel.name) == names.end())
            continue;
        SCOPED_TRACE(panel.name);
        BuildPanelReport(panel);
        int wrappedWithScripts = 0;
        for (const ReportObject* memo : ContentMemos()) {
            const ReportTextLayout layout = LayoutReportMemo(*memo);
            if (layout.printedLineCount < 2)
                continue;
            const std::string family = ReportFontFamily(memo->fontName);
            std::vector<ReportRect> boxes;
            bool scripts = false;
            for (const ReportTextRun& run : layout.runs) {
                const QFontMetricsF metrics(ReportQFont(family, run.fontSize, run.bold, ReportMeasureDevice()),
                                            ReportMeasureDevice());
                boxes.push_back({run.x, run.baseline - metrics.ascent(), run.width, metrics.ascent() + metrics.descent()});
                scripts |= run.fontSize != memo->fontSize;
            }
            // Table heads stand right-aligned over their values.
            wrappedWithScripts += scripts && memo->align == ReportAlign::Right ? 1 : 0;
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(Overlap(boxes[i], boxes[j]))
                        << "\"" << ReportPlainText(memo->text, memo->html) << "\": \"" << layout.runs[i].text
                        << "\" at (" << boxes[i].left << ", " << boxes[i].top << ") covers \"" << layout.runs[j].text
                        << "\" at (" << boxes[j].left << ", " << boxes[j].top << ")";
        }
        // The reports do hold wrapped heads with sub- and superscripts.
        EXPECT_GE(wrappedWithScripts, 1);
    }
}

}  // namespace

// The German report printed "D_g,k + 1.2 * (…)" and "γ_G = 1.35" among numbers with a comma: a
// checker cannot tell a factor from a thousands mark. Every number of a page, in the chapters and in
// the drawings, is printed with the report's one decimal separator.
TEST_F(ReportPageLayoutTest, EveryNumberPrintsTheReportsDecimalSeparator)
{
    for (const Panel& panel : kPanels) {
        SCOPED_TRACE(panel.name);
        BuildPanelReport(panel);
        const char foreign = DecimalSeparator() == ',' ? '.' : ',';
        for (int p = 0; p < document.PageCount(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            for (const PrintedText& text : PrintedTexts(document.pages[size_t(p)])) {
                // Each run of digits and separators; a version ("1.0.0") has two points and is no number.
                const std::string& s = text.text;
                for (size_t i = 0; i < s.size();) {
                    size_t end = i;
                    int separators = 0;
                    while (end < s.size() && (std::isdigit(static_cast<unsigned char>(s[end])) || s[end] == foreign)) {
                        separators += s[end] == foreign;
                        ++end;
                    }
                    const std::string run = s.substr(i, end - i);
                    const bool number = !run.empty() && std::isdigit(static_cast<unsigned char>(run.front())) &&
                                        std::isdigit(static_cast<unsigned char>(run.back()));
                    if (number && separators == 1)
                        ADD_FAILURE() << Describe(text) << " prints \"" << run << "\"";
                    i = end > i ? end : i + 1;
                }
            }
        }
    }
}
