#include <algorithm>
#include <string>
#include <vector>

#include "report/report_fixture.h"

namespace {

using InputChaptersTest = ReportTest;

// The headings of the first nine steps, as they follow the drawing on page 1.
std::vector<std::string> FirstChapterTitles(const std::vector<std::string>& titles)
{
    static const std::vector<std::string> first = {
        "Korvesta - Fassadenplatten Anker Typ VX2",
        "Einwirkungen und Geometrie",
        "Statisches System für Berechnung:",
        "Zusatzlasten aus Verstiftung oben*",
        "Zusatzlasten horizontal (Bezug X/Y: links/Unterkante Platte)",
        "Zusatzlasten vertikal (Bezug X/Z: links/Vorderkante Platte)",
        "Last pro Platte"};
    std::vector<std::string> found;
    for (const std::string& title : titles)
        if (std::find(first.begin(), first.end(), title) != first.end())
            found.push_back(title);
    return found;
}

TEST_F(InputChaptersTest, ChapterTitlesFollowTheLoadTablesThatHaveRows)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        int pinRows, horizontalRows, verticalRows;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {"default position", false, 0, 0, 0,
         {"Korvesta - Fassadenplatten Anker Typ VX2", "Einwirkungen und Geometrie",
          "Statisches System für Berechnung:", "Last pro Platte"}},
        {"corner plate, all three load tables", true, 1, 2, 1,
         {"Korvesta - Fassadenplatten Anker Typ VX2", "Einwirkungen und Geometrie",
          "Statisches System für Berechnung:", "Zusatzlasten aus Verstiftung oben*",
          "Zusatzlasten horizontal (Bezug X/Y: links/Unterkante Platte)",
          "Zusatzlasten vertikal (Bezug X/Z: links/Vorderkante Platte)", "Last pro Platte"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model().CornerPlateOn = c.cornerPlate ? 1 : 0;
        Model().PinLoadCount = Model().AddLoadHorCount = Model().AddLoadVertCount = 0;
        for (int r = 0; r < c.pinRows; ++r)
            AddPinLoadRow(120, 250, 1.2f, 0.8f, -0.6f);
        for (int r = 0; r < c.horizontalRows; ++r)
            AddHorizontalLoadRow(100, 50, 2.0f, 1.5f);
        for (int r = 0; r < c.verticalRows; ++r)
            AddVerticalLoadRow(100, 5, 1.0f, 1.35f);
        BuildReport();
        EXPECT_EQ(FirstChapterTitles(ChapterTitles()), c.titles);
    }
    // The title stands in page 1's left column right below the drawing: at y 375, where the
    // drawing of the 500 x 300 panel, raised to its titles, leaves room in its box of 400 (y 392
    // where the drawing fills its box).
    const ReportObject* title = FindMemo("Korvesta - Fassadenplatten Anker Typ VX2");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->top, 375);
    EXPECT_EQ(title->left, 13);
}

TEST_F(InputChaptersTest, GeometryRowsPrintTheElementAsHeld)
{
    Model().Vors = 8.0f;
    Model().Lges = 612.3f;
    Calculate();
    BuildReport();
    EXPECT_NE(FindMemo("Länge l = 612,3 cm"), nullptr);
    EXPECT_NE(FindMemo("Dicke f = 8,0 cm"), nullptr);
    // Centre of gravity: each value fixed, the row ending in " cm, ".
    const ReportObject* centre = FindMemo("Schwerpunkt: ", true);
    ASSERT_NE(centre, nullptr);
    const std::string text = ReportPlainText(centre->text);
    EXPECT_EQ(text.substr(text.size() - 5), " cm, ");
    EXPECT_NE(text.find("Xs = " + FormatFixed(Model().CentroidX, 5, 2) + " cm, "), std::string::npos);
    // The reinforcement row is two rows high; the next row follows after one line.
    const ReportObject* reinforcement = FindMemo("Vorschlag für die Bewehrung", true);
    ASSERT_NE(reinforcement, nullptr);
    EXPECT_EQ(reinforcement->height, 28);
    // The concrete class as the anchor panel lists it, and the calculation type chosen there.
    EXPECT_NE(FindMemo("Betonfestigkeit: C", true), nullptr);
    EXPECT_NE(FindMemo("Statisches System für Berechnung:"), nullptr);
}

// With the corner plate the wall the corner return is on fills the li columns.
TEST_F(InputChaptersTest, CornerPlateRowsTakeTheWallsByTheCornerSide)
{
    struct Case
    {
        int cornerLeft;
        const char* windLeft;   // plain text of the left wind row
        const char* panelRow;   // cells of the wind pressure row of the panel load
    };
    const Case cases[] = {
        {1, "WD,k, li = 0,70 kN/m², WS,k, li = -0,40 kN/m²", "3,50 kN|1,20 kN"},
        {0, "WD,k, li = 0,50 kN/m², WS,k, li = -0,30 kN/m²", "1,20 kN|3,50 kN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cornerLeft);
        DesignModel& m = Model();
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = c.cornerLeft;
        m.InsulationThicknessLeft = 14.0f;
        m.InsulationThicknessRight = 16.0f;
        m.WindPressureWall[0] = 0.5f;
        m.WindSuctionWall[0] = -0.3f;
        m.WindPressureWall[1] = 0.7f;
        m.WindSuctionWall[1] = -0.4f;
        m.PartArea[0] = 24000.0f;  // 2,4 m² -> 1,20 kN
        m.PartArea[1] = 50000.0f;  // 5 m² -> 3,50 kN
        BuildReport();
        EXPECT_NE(FindMemo("Wandabstand bli = 14,0 cm bre = 16,0 cm"), nullptr);
        EXPECT_NE(FindMemo(c.windLeft), nullptr);
        const ReportObject* pressure = FindMemo("Winddruck:");
        ASSERT_NE(pressure, nullptr);
        const std::vector<std::string> cells = RowTexts(pressure);
        ASSERT_EQ(cells.size(), 5u);
        EXPECT_EQ(cells[1], "WD,k,li = ");
        EXPECT_EQ(cells[2] + "|" + cells[4], c.panelRow);
        EXPECT_EQ(cells[3], "WD,k,re = ");
    }
}

TEST_F(InputChaptersTest, PanelLoadPrintsCharacteristicForces)
{
    DesignModel& m = Model();
    m.CornerPlateOn = 0;
    m.PanelWeightDesign = 27.0f;
    m.GammaG = 1.35f;
    m.Wdd = 0.5f;
    m.Wsd = -0.25f;
    m.PartArea[0] = 60000.0f;
    BuildReport();
    struct Case
    {
        const char* label;
        std::vector<std::string> cells;
    };
    const Case cases[] = {
        {"Gewicht:", {"Gewicht:", "Gk = ", "20,00 kN"}},
        {"Winddruck:", {"Winddruck:", "WD,k = ", "3,00 kN"}},
        {"Windsog:", {"Windsog:", "WS,k = ", "-1,50 kN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ReportObject* row = FindMemo(c.label);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(RowTexts(row), c.cells);
        const std::vector<const ReportObject*> memos = RowOf(row);
        for (size_t i = 1; i < memos.size(); ++i) {
            EXPECT_EQ(memos[i]->align, ReportAlign::Right);
            EXPECT_EQ(memos[i]->width, 347 / 3);
        }
    }
}

// With two openings, on a panel high enough that its drawing fills page 1's box, the load chapter
// starts in the right column of page 1: its values stood in the left column, over the title's
// paragraph. Every cell stands in the column of its label, at
// x + w/3 and x + 2·(w/3), with the corner plate at x + k·(w/5).
TEST_F(InputChaptersTest, PanelLoadValuesFollowTheirChapterIntoTheNextColumn)
{
    struct Case
    {
        const char* name;
        bool cornerPlate;
        std::vector<int> cellOffsets;  // from the label's left
    };
    const Case cases[] = {
        {"without corner plate", false, {347 / 3, 2 * (347 / 3)}},
        {"with corner plate", true, {347 / 5, 2 * (347 / 5), 3 * (347 / 5), 4 * (347 / 5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignModel& m = Model();
        // 600 x 450, facing 7, a window 120 x 140 and a door 100 x 220.
        m.Lges = 600.0f;
        m.Holi = 450.0f;
        m.Vors = 7.0f;
        m.RectOpeningCount = 2;
        const float openings[2][4] = {{80, 110, 120, 140}, {380, 0, 100, 220}};
        for (int i = 1; i <= 2; ++i) {
            m.AX[i] = openings[i - 1][0];
            m.AY[i] = openings[i - 1][1];
            m.AL[i] = openings[i - 1][2];
            m.AH[i] = openings[i - 1][3];
            m.ALage[i] = 0;
            m.ADicke[i] = m.Vors;
        }
        Calculate();
        m.CornerPlateOn = c.cornerPlate ? 1 : 0;
        BuildReport();
        const ReportObject* heading = FindMemo("Last pro Platte");
        ASSERT_NE(heading, nullptr);
        ASSERT_EQ(heading->left, 373) << "the chapter no longer starts in the right column";
        for (const char* label : {"Gewicht:", "Winddruck:", "Windsog:"}) {
            SCOPED_TRACE(label);
            const ReportObject* row = FindMemo(label);
            ASSERT_NE(row, nullptr);
            const std::vector<const ReportObject*> memos = RowOf(row);
            std::vector<int> offsets;
            for (size_t i = 1; i < memos.size(); ++i)
                offsets.push_back(int(memos[i]->left - row->left));
            EXPECT_EQ(row->left, 373);
            // With the corner plate the weight has one label and one value, at k = 1 and 4.
            const bool weightRow = std::string(label) == "Gewicht:" && c.cornerPlate;
            const std::vector<int> expected =
                weightRow ? std::vector<int>{c.cellOffsets[0], c.cellOffsets[3]} : c.cellOffsets;
            EXPECT_EQ(offsets, expected);
        }
    }
}

TEST_F(InputChaptersTest, PinLoadRowPrintsFixedWithXLeftAligned)
{
    AddPinLoadRow(120, 250, 1.2f, 0.8f, -0.6f);
    BuildReport();
    const ReportObject* head = FindMemo("Nr.");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(RowTexts(head), (std::vector<std::string>{"Nr.", "X [cm]", "Y [cm]", "Fh,g,d [kN]", "Fh,wd,d [kN]",
                                                         "Fh,ws,d [kN]"}));
    const ReportObject* row = FindMemo("1");
    ASSERT_NE(row, nullptr);
    const std::vector<const ReportObject*> cells = RowOf(row);
    EXPECT_EQ(RowTexts(row), (std::vector<std::string>{"1", "120,00", "250,00", "1,20", "0,80", "-0,60"}));
    ASSERT_EQ(cells.size(), 6u);
    EXPECT_EQ(cells[1]->align, ReportAlign::Left);
    for (size_t k = 2; k < cells.size(); ++k)
        EXPECT_EQ(cells[k]->align, ReportAlign::Center);
    EXPECT_EQ(cells[1]->left, 13 + 347 / 6 - 30);
    // The footnote follows the table, justified and three rows high.
    const ReportObject* footnote = FindMemo("*Die Verstiftungslasten", true);
    ASSERT_NE(footnote, nullptr);
    EXPECT_EQ(footnote->align, ReportAlign::Justify);
    EXPECT_EQ(footnote->height, 42);
}

// A table of 20 rows keeps room for its heading and rows: 21 memo heights, 294.
TEST_F(InputChaptersTest, LoadTableOfTwentyRowsReservesItsRoom)
{
    for (int r = 0; r < 20; ++r)
        AddHorizontalLoadRow(float(10 * r), 50, 2.0f, 1.5f);
    struct Case
    {
        int y;
        int expectColumnX;
    };
    const Case cases[] = {{920 - 294 - 1, 13}, {920 - 294, 373}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        document.Clear();
        build = std::make_unique<ReportBuild>(Model(), document);
        CreateReportPage(*build);
        build->ReportY = c.y;
        AddHorizontalLoadsChapter(*build);
        const ReportObject* heading = FindMemo("Zusatzlasten horizontal (Bezug X/Y: links/Unterkante Platte)");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->left, c.expectColumnX);
    }
}

}  // namespace
