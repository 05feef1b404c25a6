#include "report/report_fixture.h"

#include <QDir>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "anchors/Form_02_Anker.h"
#include "anchors/ZEL_Form5.h"
#include "anchors/panel_edit_commit.h"
#include "calc/geometry/side_distances.h"
#include "calc/panel_setup.h"
#include "platform/controls.h"
#include "platform/report_renderer.h"
#include "report/generated_panels.h"
#include "report/report_drawing.h"
#include "report/report_drawing_frame.h"
#include "report/report_drawing_primitives.h"
#include "support/drawing_layout_checks.h"
#include "support/report_hash.h"

namespace {

using namespace drawing_layout;

// The two panel drawings of whole reports (the overview on page 1, the turned one on the last
// page) as they are printed, over panels that crowd them in different ways.
class DrawingLayoutTest : public ReportTest
{
protected:
    struct Panel
    {
        const char* name;
        std::function<void()> setUp;
    };

    // The panel's geometry and items changed as the editor changes them: the elevation is redrawn
    // before the calculation, so the sections and the outline follow.
    static void Redraw() { RunRecalcAndRedraw(Model()); }
    // A rectangular opening through the facing layer.
    static void AddRect(float x, float y, float length, float height)
    {
        AddRectOpening(Model(), x, y, length, height, 0, Model().Vors);
    }
    // A polygonal opening through the facing layer from its points (cm, absolute).
    static void AddPolygon(std::initializer_list<std::pair<float, float>> points)
    {
        DesignModel& m = Model();
        const int k = ++m.PolygonOpeningCount;
        m.APX[k] = points.begin()->first;
        m.APY[k] = points.begin()->second;
        m.PolygonPointCount[k] = int32_t(points.size());
        int j = 0;
        for (const auto& [x, y] : points) {
            ++j;
            m.PolygonPointX[k][j] = x - m.APX[k];
            m.PolygonPointY[k][j] = y - m.APY[k];
        }
        m.APLage[k] = 0;
        m.APDicke[k] = m.Vors;
    }
    // As typed into the editor: anchors and fixings still at their start distances shrink with a
    // short panel.
    static void SetSize(float length, float height)
    {
        Model().Lges = length;
        Model().Holi = height;
        FitStartDistancesToLength(Model());
    }

    // An 800 x 330 panel whose openings give the left height chain twelve numbers, most of them
    // short: 90 30 60 40 10 20 10 10 20 5 5 30.
    static void CrowdedTallChain()
    {
        SetSize(800, 330);
        AddRect(30, 90, 80, 90);
        AddRect(150, 0, 90, 220);
        AddRect(280, 120, 60, 110);
        AddRoundOpening(Model(), 400, 270, 40, 0, 360, 0, Model().Vors);
        AddRoundOpening(Model(), 480, 300, 20, 180, 360, 0, Model().Vors);
        AddPolygon({{540, 260}, {600, 260}, {570, 295}});
        AddRect(640, 250, 60, 20);
        AddRect(720, 90, 50, 30);
        AddRect(30, 250, 60, 10);
        AddRect(150, 260, 60, 35);
        AddRect(720, 180, 50, 40);
    }
    // An 800 x 100 panel with seven windows 40 wide at staggered heights and a round opening:
    // eleven numbers on a height chain 100 long.
    static void CrowdedLowChain()
    {
        SetSize(800, 100);
        // the lower left fixing between the first two windows, clear of the first one
        Model().HulsUnLiX = 80.0f;
        const float bottoms[] = {10, 15, 20, 25, 30, 15, 20};
        for (int i = 0; i < 7; ++i)
            AddRect(30.0f + 100.0f * float(i), bottoms[i], 40, 50);
        AddRoundOpening(Model(), 740, 50, 30, 0, 360, 0, Model().Vors);
    }
    // A 120 x 500 panel with three windows and a round opening: the turned drawing is tall.
    static void TallNarrowPanel()
    {
        SetSize(120, 500);
        AddRect(25, 60, 70, 90);
        AddRect(25, 200, 70, 80);
        AddRect(25, 330, 70, 90);
        AddRoundOpening(Model(), 60, 460, 30, 0, 360, 0, Model().Vors);
    }
    // The benchmark's panel: ten windows along the element at three heights, pins below on the
    // left, rails below on the right, upper pinning on the right.
    static void TenOpenings()
    {
        for (int i = 1; i <= 10; ++i)
            AddRect(20.0f + 45.0f * float(i - 1), 40.0f + 10.0f * float(i % 3), 30, 50);
        DesignModel& m = Model();
        m.VerAnkTypUn[1] = 2;
        m.VerAnkTypUn[2] = 3;
        m.VerAnkTypOb[1] = 1;
        m.VerAnkTypOb[2] = 2;
        m.FixingClassType2Un[1] = 3;
    }

    static std::vector<Panel> Panels()
    {
        return {
            {"default", [] {}},
            {"600 x 320, facing 7, a window and a door",
             [] {
                 SetSize(600, 320);
                 Model().Vors = 7;
                 AddRect(80, 100, 120, 140);
                 AddRect(330, 0, 100, 220);
             }},
            {"600 x 320, facing 8, a window and a door at 400",
             [] {
                 SetSize(600, 320);
                 Model().Vors = 8;
                 AddRect(80, 100, 120, 140);
                 AddRect(400, 0, 100, 220);
             }},
            {"openings of every kind: a window, a round one and a triangle",
             [] {
                 AddRect(100, 60, 80, 100);
                 AddRoundOpening(Model(), 300, 150, 50, 0, 360, 0, Model().Vors);
                 AddPolygon({{400, 40}, {460, 40}, {430, 100}});
             }},
            {"a triangle in section B's half that the section does not cross",
             [] {
                 SetSize(600, 300);
                 AddPolygon({{400, 50}, {460, 50}, {430, 90}});
             }},
            {"600 x 300, a window, a round opening and a triangle: the centre of gravity's two lines",
             [] {
                 SetSize(600, 300);
                 AddRect(50, 80, 100, 120);
                 AddRoundOpening(Model(), 300, 150, 40, 0, 360, 0, Model().Vors);
                 AddPolygon({{400, 50}, {460, 50}, {430, 90}});
             }},
            {"a parapet with a step of -15",
             [] {
                 Model().UbolTS = 15;
                 Model().UborTS = 15;
                 Form02_Anker->ChB_TSAttika->SetCheckedAndClick(true);
             }},
            {"three openings stacked",
             [] {
                 AddRect(200, 30, 60, 10);
                 AddRect(200, 80, 60, 40);
                 AddRect(200, 130, 60, 70);
             }},
            {"a corner plate", [] { SetBottomFixings(true, 1, 1); }},
            {"pins and rails",
             [] {
                 SetBottomFixings(false, 2, 3);
                 AddPinLoadRow(100, 150, 1.2f, 0.8f, -0.6f);
                 AddPinLoadRow(450, 100, 1.0f, 0.5f, 0.4f);
             }},
            {"full load tables", [] { FillLoadTables(); }},
            {"full load tables below a corner plate, pins and rails, English",
             [] {
                 Form00_Haupt->English1Click(nullptr);
                 SetBottomFixings(true, 2, 3);
                 FillLoadTables();
             }},
            {"half-round openings: a bowl at the bottom, a dome at the top",
             [] {
                 AddRoundOpening(Model(), 100, 120, 50, 180, 360, 0, Model().Vors);
                 AddRoundOpening(Model(), 420, 165, 60, 0, 180, 0, Model().Vors);
             }},
            {"a crowded panel 330 high",
             [] {
                 SetSize(600, 330);
                 AddRect(40, 20, 60, 10);
                 AddRect(40, 60, 60, 40);
                 AddRect(150, 140, 80, 120);
                 AddRect(260, 0, 90, 215);
                 AddRoundOpening(Model(), 420, 250, 40, 0, 360, 0, Model().Vors);
                 AddPolygon({{460, 40}, {540, 40}, {500, 110}});
             }},
            {"a corner plate with pins",
             [] {
                 SetBottomFixings(true, 2, 2);
                 AddPinLoadRow(100, 150, 1.2f, 0.8f, -0.6f);
                 AddPinLoadRow(300, 100, 1.0f, 0.5f, 0.4f);
             }},
            {"a corner plate with pins, English",
             [] {
                 Form00_Haupt->English1Click(nullptr);
                 SetBottomFixings(true, 2, 2);
                 AddPinLoadRow(100, 150, 1.2f, 0.8f, -0.6f);
                 AddPinLoadRow(300, 100, 1.0f, 0.5f, 0.4f);
             }},
            {"two windows beside the centre of gravity, one through its numbers",
             [] {
                 AddRect(225, 100, 20, 100);
                 AddRect(255, 100, 20, 100);
             }},
            {"20 pin-load rows",
             [] {
                 for (int r = 1; r <= 20; ++r)
                     AddPinLoadRow(float(20 * r), 150, 1.2f, 0.8f, -0.6f);
             }},
            {"800 x 330, eleven openings: twelve numbers on the left height chain", [] { CrowdedTallChain(); }},
            {"800 x 330, eleven openings, English",
             [] {
                 Form00_Haupt->English1Click(nullptr);
                 CrowdedTallChain();
             }},
            {"800 x 330, eleven openings, Chinese",
             [] {
                 Form00_Haupt->Chinesisch1Click(nullptr);
                 CrowdedTallChain();
             }},
            {"800 x 100, seven staggered windows and a round opening", [] { CrowdedLowChain(); }},
            {"800 x 100, seven staggered windows and a round opening, Chinese",
             [] {
                 Form00_Haupt->Chinesisch1Click(nullptr);
                 CrowdedLowChain();
             }},
            {"three stacked windows beside a bowl and a dome",
             [] {
                 AddRect(200, 30, 60, 10);
                 AddRect(200, 80, 60, 40);
                 AddRect(200, 130, 60, 70);
                 AddRoundOpening(Model(), 100, 120, 50, 180, 360, 0, Model().Vors);
                 AddRoundOpening(Model(), 420, 165, 60, 0, 180, 0, Model().Vors);
             }},
            {"120 x 500, three windows and a round opening", [] { TallNarrowPanel(); }},
            {"120 x 500, three windows and a round opening, English",
             [] {
                 Form00_Haupt->English1Click(nullptr);
                 TallNarrowPanel();
             }},
            {"1400 x 100 with a gable of 40 at 700: the drawing small, the gable's chain above the fixings",
             [] {
                 SetSize(1400, 100);
                 Model().GableInVS = 1.0f;
                 Model().Fiabv = 700;
                 Model().Ubom = 40;
             }},
            {"ten openings, pins and rails below, upper pinning on the right", [] { TenOpenings(); }},
            {"ten openings, pins and rails below, upper pinning on the right, English",
             [] {
                 Form00_Haupt->English1Click(nullptr);
                 TenOpenings();
             }},
        };
    }

    // The panel of the table of that name.
    static Panel PanelCalled(const std::string& name)
    {
        for (const Panel& panel : Panels())
            if (panel.name == name)
                return panel;
        ADD_FAILURE() << "no panel " << name;
        return {"none", [] {}};
    }

    // The program started afresh, the panel set up, calculated and its report built.
    void BuildPanel(const Panel& panel)
    {
        TearDown();
        SetUp();
        // the language menu; the program's settings may keep an earlier choice
        Form00_Haupt->Deutsch1Click(nullptr);
        panel.setUp();
        Redraw();
        Calculate();
        BuildReport();
    }

    // Runs check(page, frame, overview) on both drawings of the built report with the frame each
    // was drawn in: the turned drawing first, whose frame is the last the report placed, then
    // page 1's, placed again as the report placed it.
    template <class Check>
    void ForBothDrawings(Check check)
    {
        for (const DrawingOrientation orientation : {DrawingOrientation::Rotated, DrawingOrientation::Overview}) {
            const bool overview = orientation == DrawingOrientation::Overview;
            SCOPED_TRACE(overview ? "page 1" : "last page");
            DrawingFrame frame = build->Drawing.Frame;
            if (overview)
                PlaceOverviewAsDrawn(Model(), frame, *build);
            check(overview ? document.pages.front() : document.pages.back(), frame, overview);
        }
    }

    // The pin loads a generated panel has at least, where its case is about the pins' chain.
    struct PinLoadsAtLeast
    {
        std::size_t count;
    };

    // Each generated panel (seed, number) of `panels`, entered afresh as an engineer enters it,
    // calculated and its report built; check(page, frame, overview) runs on both its drawings.
    // Without `moveAnchors` an opening drawn over an anchor is taken off the panel; with it the
    // openings stay where they were drawn and `moveAnchors` types the anchors beside them, as the
    // engineer does whom the program told that an anchor stands in one.
    template <class Check>
    void ForBothDrawingsOfGenerated(std::initializer_list<std::pair<uint32_t, int>> panels, PinLoadsAtLeast pins,
                                    const std::function<void()>& moveAnchors, Check check)
    {
        for (const auto& [seed, number] : panels) {
            const GeneratedPanel panel = GeneratePanel(seed, number);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
            ASSERT_GE(panel.pins.size(), pins.count) << "pin loads";
            BuildPanel({"generated", [&] {
                            if (!moveAnchors) {
                                EnterGeneratedPanel(panel);
                                return;
                            }
                            EnterGeneratedPanel(panel, OpeningsOverAnchors::Kept);
                            moveAnchors();
                        }});
            ASSERT_GE(document.PageCount(), 2);
            ForBothDrawings(check);
        }
    }
    template <class Check>
    void ForBothDrawingsOfGenerated(std::initializer_list<std::pair<uint32_t, int>> panels, PinLoadsAtLeast pins,
                                    Check check)
    {
        ForBothDrawingsOfGenerated(panels, pins, std::function<void()>(), check);
    }
    template <class Check>
    void ForBothDrawingsOfGenerated(std::initializer_list<std::pair<uint32_t, int>> panels, Check check)
    {
        ForBothDrawingsOfGenerated(panels, PinLoadsAtLeast{0}, std::function<void()>(), check);
    }
    template <class Check>
    void ForBothDrawingsOfGenerated(std::initializer_list<std::pair<uint32_t, int>> panels,
                                    const std::function<void()>& moveAnchors, Check check)
    {
        ForBothDrawingsOfGenerated(panels, PinLoadsAtLeast{0}, moveAnchors, check);
    }

    // Types `value` into a box of the anchor panel and leaves it.
    static void TypeAnchorBox(TEdit& edit, void (TForm02_Anker::*exit)(), const char* value)
    {
        edit.setText(QString::fromLatin1(value));
        (Form02_Anker->*exit)();
    }

    // What a number moved or spread off its segment must keep to: clear of the lines and of the
    // other texts, tied back by a short leader that crosses no other, beside its own chain.
    void ExpectNumbersReadRight(const ReportPage& page, const DrawingFrame& frame, bool overview)
    {
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        ExpectTextsApart(page);
        ExpectLeadersShortAndApart(page, frame);
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
    }

    // The topmost `text` of page 1, a pins' number under the page header, stands over its own
    // segment (`cm` long, on the line below it) and below the header.
    void ExpectPinsNumberOverItsSegmentBelowTheHeader(const ReportPage& page, const DrawingFrame& frame,
                                                      const std::string& text, double cm)
    {
        const ReportObject* number = nullptr;
        for (const ReportObject& o : page.objects)
            if (o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html) == text &&
                (!number || Extent(o).top < Extent(*number).top))
                number = &o;
        ASSERT_NE(number, nullptr);
        const Box e = Extent(*number);
        const std::vector<DimensionSegment> segments = DimensionSegments(page);
        const DimensionSegment* own = nullptr;
        for (const DimensionSegment& d : segments)
            if (d.alongX && d.at > e.bottom && std::fabs((d.to - d.from) / frame.DrawingScale - cm) < 0.01 &&
                (!own || d.at < own->at))
                own = &d;
        ASSERT_NE(own, nullptr);
        EXPECT_LT(own->from, (e.left + e.right) / 2.0);
        EXPECT_LT((e.left + e.right) / 2.0, own->to);
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        ASSERT_NE(header, nullptr);
        EXPECT_GE(e.top, header->top + header->height);
    }
};

// Every object of both drawings stays inside its drawing box (across the page within the printable
// width, where the header's and the footer's rules end; on page 1 between the header and the
// first text of the chapters, on the last page between the header and the footer) and no two texts
// of a drawing cover each other, the turned drawing's texts read from the bottom or the right of
// the sheet, texts and load arrows keep clear of the anchors' arms, the numbers of the dimensions
// keep clear of every line but their own, and the opening chains' numbers stay inside the overall
// chains, over a table of panels that crowd the drawings. A box as wide as the page less 40 put
// section B's labels into the right margin, some 6 mm from the paper's edge.
TEST_F(DrawingLayoutTest, DrawingsKeepTheirBoxesAndTheirTextsApart)
{
    for (const Panel& panel : Panels()) {
        SCOPED_TRACE(panel.name);
        BuildPanel(panel);
        ASSERT_GE(document.PageCount(), 2);
        // the turned drawing's frame is the last the report placed; the overview's is placed again
        const ChainLevels& levels = build->Drawing.Levels;
        const Box turnedInside = InsideTheOverallChains(Model(), build->Drawing.Frame, levels);
        DrawingFrame overview = build->Drawing.Frame;
        PlaceOverviewAsDrawn(Model(), overview, *build);
        const Box overviewInside = InsideTheOverallChains(Model(), overview, levels);
        {
            SCOPED_TRACE("page 1");
            const ReportPage& page = document.pages.front();
            const ReportBand* header = page.Band(ReportBandKind::PageHeader);
            const ReportBand* content = page.Band(ReportBandKind::Content);
            ASSERT_TRUE(header && content);
            double textFrom = page.PrintableHeight();
            for (const ReportObject& o : content->objects)
                if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
                    textFrom = std::min(textFrom, content->top + MemoTextBox(o).top);
            ExpectDrawingKeepsItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(), textFrom});
            ExpectTextsAndLoadsClearOfTheAnchorArms(page);
            ExpectLabelsClearOfLines(page);
            ExpectOpeningLabelsInside(page, overviewInside);
        }
        {
            SCOPED_TRACE("last page");
            const ReportPage& page = document.pages.back();
            const ReportBand* header = page.Band(ReportBandKind::PageHeader);
            const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
            ASSERT_TRUE(header && footer);
            ExpectDrawingKeepsItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(), footer->top});
            ExpectTextsReadFromTheBottomOrTheRight(page);
            ExpectTextsAndLoadsClearOfTheAnchorArms(page);
            ExpectLabelsClearOfLines(page);
            ExpectOpeningLabelsInside(page, turnedInside);
            ExpectMarkersClear(page);
        }
    }
}

// No line runs through a text of either drawing, and none touches a title or a section letter:
// the section letters crossed by a fixing's dimension line (the 800 x 100 panel among others), a
// corner plate's chain and "5,00" through "Vorderansicht", the turned drawing's chain ticks through
// the legend, the sections' lines touching "Schnitt A" and "Schnitt B".
TEST_F(DrawingLayoutTest, LinesKeepOffTheTextsAndTheTitles)
{
    for (const Panel& panel : Panels()) {
        SCOPED_TRACE(panel.name);
        BuildPanel(panel);
        ASSERT_GE(document.PageCount(), 2);
        for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
            SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
            EXPECT_EQ(ExpectTextsClearOfLines(*page), 0);
            EXPECT_EQ(ExpectTitlesClearOfLines(*page), 0);
        }
    }
}

// Every number of the chains stands at its own chain, outside the panel and the sections, tied to
// its segment by a leader where it had to move: over the panels that crowd the chains (the
// half-round openings, a crowded panel, the corner plate with pins in both languages, 20 pin
// loads) and those before.
TEST_F(DrawingLayoutTest, NumbersStandAtTheirOwnChainsOutsideThePanel)
{
    for (const Panel& panel : Panels()) {
        SCOPED_TRACE(panel.name);
        BuildPanel(panel);
        ASSERT_GE(document.PageCount(), 2);
        // the turned drawing first, placed last by the report; the overview placed again as the
        // report placed it
        {
            SCOPED_TRACE("last page");
            ExpectNumbersAtTheirOwnChains(document.pages.back(), Model(), build->Drawing.Frame, true);
        }
        DrawingFrame overview = build->Drawing.Frame;
        PlaceOverviewAsDrawn(Model(), overview, *build);
        {
            SCOPED_TRACE("page 1");
            ExpectNumbersAtTheirOwnChains(document.pages.front(), Model(), overview, false);
        }
    }
}

// The numbers of the centre of gravity (small plain texts of size 4) keep a unit clear of every
// line but the arms of its cross: with two windows either side of the centre the edge of the right
// one ran through them.
TEST_F(DrawingLayoutTest, CentreOfGravityNumbersCrossedByAnOpeningsEdge)
{
    BuildPanel(PanelCalled("two windows beside the centre of gravity, one through its numbers"));
    const std::string x = FormatFixed(Model().CentroidX, Model().NumberPrecision, Model().NumberDigits);
    const std::string y = FormatFixed(Model().CentroidY, Model().NumberPrecision, Model().NumberDigits);
    ASSERT_EQ(x, "250,00");
    for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
        SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
        int numbers = 0;
        for (const ReportObject& text : page->objects) {
            if (text.kind != ReportObjectKind::Memo || text.fontSize != 4 || (text.text != x && text.text != y))
                continue;
            ++numbers;
            const Box e = Extent(text);
            for (const ReportObject& line : page->objects) {
                // the cross's arms: dash-dotted in the facing layer's colour
                if (line.kind != ReportObjectKind::Line || line.lineColor == clWhite ||
                    (line.lineStyle == ReportLineStyle::DashDot && line.lineColor == Model().FacingLayerPenColor))
                    continue;
                EXPECT_FALSE(SegmentNear(e, line.left, line.top, line.left + line.width, line.top + line.height, 1.0 - 0.01))
                    << "\"" << text.text << "\" at (" << e.left << ", " << e.top << ") meets " << line.name << " from ("
                    << line.left << ", " << line.top << ")";
            }
        }
        EXPECT_EQ(numbers, 2);
    }
}

// On the turned drawing of a 600 x 300 panel with a window, a round opening and a triangle the
// centre of gravity's "313,55" stood on the dash-dotted arm of its cross, and its two lines stood
// 0,4 units apart and 4 units staggered (on page 1 a unit apart and aligned): each line was moved
// on its own, and the turned x was set on the arm. The two lines read as one label on both
// drawings: a unit or two apart, starting together, clear of the cross's arms.
TEST_F(DrawingLayoutTest, CentreOfGravityLinesStoodApartOnTheTurnedDrawing)
{
    BuildPanel(PanelCalled("600 x 300, a window, a round opening and a triangle: the centre of gravity's two lines"));
    const std::string x = FormatFixed(Model().CentroidX, Model().NumberPrecision, Model().NumberDigits);
    const std::string y = FormatFixed(Model().CentroidY, Model().NumberPrecision, Model().NumberDigits);
    ASSERT_EQ(x, "313,55");
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool) {
        const int numbers = int(std::count_if(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
            return o.kind == ReportObjectKind::Memo && o.fontSize == 4 && (o.text == x || o.text == y);
        }));
        EXPECT_EQ(numbers, 2);
        EXPECT_EQ(ExpectCentreOfGravityLabelTogether(page, Model(), frame), 0);
    });
}

// A triangle in section B's half that the section line does not cross was drawn at +1000 and
// -1000 cm: one dotted line in page 1's footer, the other above the sheet. Both sections draw it
// dotted, seen beyond the cut, at its real heights of 50 and 90 cm.
TEST_F(DrawingLayoutTest, SectionDrewAnOpeningItMissesAtPlusMinus1000)
{
    BuildPanel(PanelCalled("a triangle in section B's half that the section does not cross"));
    ASSERT_EQ(Model().SectionBOpeningCount, 1);
    ASSERT_EQ(Model().SectionBOpeningCut[1], 2);
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        // heights run along page y in the overview, along page x in the turned drawing
        auto height = [&](double page) {
            const double origin = overview ? Model().DrawingOriginY : Model().DrawingOriginX;
            return (origin - page) / frame.DrawingScale;
        };
        std::vector<double> heights;
        for (const ReportObject& o : page.objects) {
            if (o.kind != ReportObjectKind::Line || o.lineStyle != ReportLineStyle::Dot ||
                o.lineColor != Model().FacingLayerPenColor)
                continue;
            const bool across = overview ? o.height == 0.0 : o.width == 0.0;
            ASSERT_TRUE(across) << o.name << " runs along the height";
            heights.push_back(height(overview ? o.top : o.left));
        }
        ASSERT_EQ(heights.size(), 2u);
        EXPECT_NEAR(heights[0], 50.0, 0.01);
        EXPECT_NEAR(heights[1], 90.0, 0.01);
    });
}

// The turned drawing of a tall narrow panel ran off the sheet: a 120 x 500 panel put the top of
// the panel with its upper anchors, the left ends of the "500,00" lines and the title beyond the
// paper's edge. Every drawing is scaled to its box whatever the panel's proportions: over panels
// from square to five times as high as long, with openings and without, both drawings stay on it.
TEST_F(DrawingLayoutTest, TurnedDrawingOfATallNarrowPanelRanOffTheSheet)
{
    struct Size
    {
        float length, height;
        bool openings;
    };
    for (const Size size : {Size{120, 500, true}, {120, 500, false}, {100, 500, false}, {150, 450, true}, {200, 400, false},
                            {250, 600, true}, {300, 300, false}, {160, 600, false}}) {
        SCOPED_TRACE(std::to_string(int(size.length)) + " x " + std::to_string(int(size.height)));
        BuildPanel({"tall", [size] {
                        SetSize(size.length, size.height);
                        if (size.openings) {
                            AddRect(0.2f * size.length, 0.1f * size.height, 0.6f * size.length, 0.2f * size.height);
                            AddRect(0.2f * size.length, 0.5f * size.height, 0.6f * size.length, 0.2f * size.height);
                        }
                    }});
        ASSERT_GE(document.PageCount(), 2);
        const ReportPage& page = document.pages.back();
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
        ASSERT_TRUE(header && footer);
        EXPECT_EQ(ExpectDrawingInsideItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(), footer->top}), 0);
        // the panel itself stays large: nearly half the box across or more
        const PagePoint a = ToPage(Model(), build->Drawing.Frame, 0.0f, 0.0f);
        const PagePoint c = ToPage(Model(), build->Drawing.Frame, 0.0f, size.height);
        EXPECT_GT(a.x - c.x, 0.45 * page.PrintableWidth());
    }
}

// On a narrow panel the two cuts lie close or cross over, and the section letters printed over
// each other ("A" over "B" on a 120 x 500 panel). On both drawings they stand apart, over panels
// from 100 to 200 long.
TEST_F(DrawingLayoutTest, SectionLettersOfCloseCutsPrintedOverEachOther)
{
    for (const float length : {100.0f, 120.0f, 130.0f, 150.0f, 200.0f}) {
        SCOPED_TRACE(std::to_string(int(length)) + " long");
        BuildPanel({"narrow", [length] { SetSize(length, 400); }});
        for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
            SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
            std::vector<Box> letters;
            for (const ReportObject& o : page->objects)
                if (o.kind == ReportObjectKind::Memo && o.bold && (o.text == "A" || o.text == "B"))
                    letters.push_back(Extent(o));
            ASSERT_EQ(letters.size(), 2u);
            EXPECT_FALSE(Overlap(letters[0], letters[1]))
                << "at (" << letters[0].left << ", " << letters[0].top << ") and (" << letters[1].left << ", "
                << letters[1].top << ")";
        }
    }
}

// Whether two labels read as two: apart across their line of text, or along it by about two blanks
// (half the text's height); for either label's line of text.
bool ReadApart(const ReportObject& a, const ReportObject& b)
{
    constexpr double kTouch = 0.01;
    auto clearOf = [](const ReportObject& o, const ReportRect& other) {
        ReportRect box = MemoTextBox(o);
        const bool readsAcross = o.rotation == 0 || o.rotation == 180;
        const double clear = (readsAcross ? box.height : box.width) / 2.0;
        (readsAcross ? box.left : box.top) -= clear;
        (readsAcross ? box.width : box.height) += 2.0 * clear;
        return box.left + box.width <= other.left + kTouch || other.left + other.width <= box.left + kTouch ||
               box.top + box.height <= other.top + kTouch || other.top + other.height <= box.top + kTouch;
    };
    return clearOf(a, MemoTextBox(b)) && clearOf(b, MemoTextBox(a));
}

// The labels of a page's drawing that `pick` chooses, pairwise read apart.
void ExpectLabelsReadApart(const ReportPage& page, const std::function<bool(const ReportObject&)>& pick)
{
    std::vector<const ReportObject*> labels;
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Memo && pick(o))
            labels.push_back(&o);
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_TRUE(ReadApart(*labels[i], *labels[j]))
                << "\"" << labels[i]->text << "\" and \"" << labels[j]->text << "\" run together";
}

// With three openings the height chain of all their edges centres every label on its segment:
// the short ones piled up ("30,010,040,0" on page 1, "30,0" and "10,0" touching on the last
// page). Like every chain's labels they now keep apart, a label that would cover another one text
// height further off its chain.
TEST_F(DrawingLayoutTest, OpeningHeightChainPiledItsShortLabels)
{
    BuildPanel(PanelCalled("three openings stacked"));
    // the opening chains' labels: size 6 with one decimal
    const auto openingChain = IsOpeningChainLabel;
    for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
        SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
        int labels = 0;
        for (const ReportObject& o : page->objects)
            labels += o.kind == ReportObjectKind::Memo && openingChain(o) ? 1 : 0;
        EXPECT_EQ(labels, 7 + 3);  // the y edges 30 40 80 120 130 200, the x edges 200 260
        ExpectLabelsReadApart(*page, openingChain);
        // and a label set off its chain does not stand on the line of the next one
        for (const ReportObject& label : page->objects) {
            if (label.kind != ReportObjectKind::Memo || !openingChain(label))
                continue;
            const ReportRect box = MemoTextBox(label);
            const bool readsAcross = label.rotation == 0 || label.rotation == 180;
            for (const ReportObject& line : page->objects) {
                if (line.kind != ReportObjectKind::Line || (readsAcross ? line.height : line.width) != 0.0)
                    continue;
                const double at = readsAcross ? line.top : line.left;
                const double from = readsAcross ? std::min(line.left, line.left + line.width)
                                                : std::min(line.top, line.top + line.height);
                const double length = std::fabs(readsAcross ? line.width : line.height);
                const double a0 = readsAcross ? box.top : box.left, a1 = a0 + (readsAcross ? box.height : box.width);
                const double b0 = readsAcross ? box.left : box.top, b1 = b0 + (readsAcross ? box.width : box.height);
                EXPECT_FALSE(a0 < at && at < a1 && b0 < from + length && from < b1)
                    << "\"" << label.text << "\" stands on " << line.name;
            }
        }
    }
}

// With a parapet and a step of -15 the step's number and the bracket height, on one line behind
// the load-bearing layer, printed into each other: "hx=31,315,0". The numbers of a section keep
// apart as the chains' labels do, in both drawings and both sections.
TEST_F(DrawingLayoutTest, ParapetStepRanIntoTheBracketHeight)
{
    BuildPanel(PanelCalled("a parapet with a step of -15"));
    ASSERT_EQ(Model().AttikaPresent, 1);
    ASSERT_FLOAT_EQ(Model().VXTopEdgeStepLi, -15.0f);
    ASSERT_FLOAT_EQ(Model().VXTopEdgeStepRe, -15.0f);
    auto stepOrBracket = [](const ReportObject& o) { return o.text == "15,0" || o.text.starts_with("hx="); };
    for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
        SCOPED_TRACE(page == &document.pages.front() ? "page 1" : "last page");
        int labels = 0;
        for (const ReportObject& o : page->objects)
            labels += o.kind == ReportObjectKind::Memo && o.text.starts_with("hx=") ? 1 : 0;
        EXPECT_EQ(labels, 2);
        ExpectLabelsReadApart(*page, stepOrBracket);
    }
}

// The numbered circles of the turned drawing (the legend's and those at the symbols) held their
// digit on the upper rim; it stands in the middle of its circle.
TEST_F(DrawingLayoutTest, LegendCircleHeldItsDigitOnTheUpperRim)
{
    for (const char* name : {"default", "a corner plate", "pins and rails"}) {
        SCOPED_TRACE(name);
        BuildPanel(PanelCalled(name));
        const ReportPage& page = document.pages.back();
        int markers = 0;
        for (auto o = page.objects.begin(); o != page.objects.end(); ++o) {
            if (o->kind != ReportObjectKind::Shape || o->shape != ReportShapeKind::Ellipse || o->fillColor != clLime)
                continue;
            // the number follows its circle
            const auto number = std::next(o);
            ASSERT_NE(number, page.objects.end());
            ASSERT_EQ(number->fontColor, clRed);
            SCOPED_TRACE("number " + number->text);
            const ReportRect box = MemoTextBox(*number);
            EXPECT_NEAR(box.left + box.width / 2.0, o->left + o->width / 2.0, 0.05);
            EXPECT_NEAR(box.top + box.height / 2.0, o->top + o->height / 2.0, 0.05);
            ++markers;
        }
        // one in the legend per item, and those at the symbols
        EXPECT_GT(markers, build->ReportItemCount);
    }
}

// An arc opening (a bowl, a dome, any part of a circle) was left out of the front view of both
// drawings, though its dimensions, its sections and the calculation took it: its outline was made
// only by the round-opening dialog, and a redraw made the outline of whole circles alone. Each is
// drawn as the elevation draws it, its arc in 18 steps from the start angle and the chord that
// closes it, over arcs of every turn and size, five to a panel.
TEST_F(DrawingLayoutTest, ArcOpeningsWereLeftOutOfTheFrontView)
{
    struct Arc
    {
        float x, y, diameter, start, end;
    };
    std::vector<std::vector<Arc>> panels = {
        {{120, 90, 50, 180, 360}, {120, 210, 60, 0, 180}, {480, 90, 60, 90, 270}, {480, 210, 60, 270, 90}, {300, 150, 80, 0, 90}},
        {{120, 90, 40, 45, 315}, {120, 210, 60, 200, 340}, {480, 90, 30, 0, 30}, {480, 210, 60, 120, 150}, {300, 150, 70, 330, 30}},
    };
    // and generated ones: any start, any sweep short of the whole circle
    std::mt19937 random(63);
    auto uniform = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const std::pair<float, float> places[] = {{120, 90}, {120, 210}, {480, 90}, {480, 210}, {300, 150}};
    for (int p = 0; p < 2; ++p) {
        std::vector<Arc>& arcs = panels.emplace_back();
        for (const auto& [x, y] : places) {
            const float start = std::round(uniform(0.0f, 360.0f));
            arcs.push_back({x, y, std::round(uniform(20.0f, 80.0f)), start, start + std::round(uniform(10.0f, 350.0f))});
        }
    }
    for (const std::vector<Arc>& arcs : panels) {
        BuildPanel({"arcs", [&arcs] {
                        for (const Arc& a : arcs)
                            AddRoundOpening(Model(), a.x, a.y, a.diameter, a.start, a.end, 0, Model().Vors);
                    }});
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool) {
            // whether a line of the openings' colour runs from p to q, either way
            auto drawn = [&](PagePoint p, PagePoint q) {
                constexpr double kNear = 0.05;
                return std::any_of(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
                    if (o.kind != ReportObjectKind::Line || o.lineColor != Model().ReportAccentColor)
                        return false;
                    const PagePoint a{float(o.left), float(o.top)}, c{float(o.left + o.width), float(o.top + o.height)};
                    auto at = [&](PagePoint u, PagePoint v) { return std::hypot(u.x - v.x, u.y - v.y) < kNear; };
                    return (at(a, p) && at(c, q)) || (at(a, q) && at(c, p));
                });
            };
            for (const Arc& a : arcs) {
                SCOPED_TRACE("arc at " + std::to_string(int(a.x)) + "/" + std::to_string(int(a.y)) + ", " +
                             std::to_string(int(a.start)) + "-" + std::to_string(int(a.end)) + " degrees");
                const double sweep = std::fabs(double(a.end) - double(a.start));
                auto pointAt = [&](int step) {
                    const double angle = (double(a.start) + sweep * step / 18.0) * 3.14159265358979 / 180.0;
                    return ToPage(Model(), frame, a.x + a.diameter / 2.0f * float(std::cos(angle)),
                                  a.y + a.diameter / 2.0f * float(std::sin(angle)));
                };
                int steps = 0;
                for (int k = 0; k < 18; ++k)
                    steps += drawn(pointAt(k), pointAt(k + 1)) ? 1 : 0;
                EXPECT_EQ(steps, 18) << "steps of the arc drawn";
                EXPECT_TRUE(drawn(pointAt(18), pointAt(0))) << "no chord between the arc's ends";
            }
        });
    }
}

// The drawings over panels generated at random, as nobody tuned the drawing to them: 300 panels
// of any size, openings, fixings, outline and language the program takes from each of several
// seeds, each seed's in ten shards of 30. Each rule of the checks above is counted over both
// drawings of every panel; the counts that hold at 0 are checked, the others printed with the
// first case of each.
// The seed of the named generated panels, and the first of the seeds counted; the last draws
// crowded panels.
constexpr uint32_t kGeneratedSeed = 70;
constexpr uint32_t kGeneratedSeeds[] = {kGeneratedSeed, 1, 2, 3, 4, 5, generated_panels::kCrowdedSeedsFrom + 1};

// The seed of a run by hand (RDTQ_LAYOUT_SEED), where one is given.
std::optional<uint32_t> SeedByHand()
{
    const char* seed = std::getenv("RDTQ_LAYOUT_SEED");
    if (!seed)
        return std::nullopt;
    return uint32_t(std::strtoul(seed, nullptr, 10));
}

class GeneratedPanelLayoutTest : public DrawingLayoutTest, public ::testing::WithParamInterface<std::tuple<uint32_t, int>>
{
protected:
    static constexpr int kPanels = 300, kShards = 10;

    // The counts of both drawings of one generated panel, into `counts`.
    void CountPanel(const GeneratedPanel& panel, Counts& counts)
    {
        const std::string name = panel.Name();
        Counts here;
        const int refused = Count(here, "refused by the program", [&] {
            BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
            std::string said;
            for (const std::string& line : Model().CalculationMessages)
                said += "\n    " + line;
            ASSERT_EQ(Model().CalculationDone, 1) << "the program says:" << said;
            ASSERT_GE(document.PageCount(), 2);
        });
        if (refused == 0)
            CountDrawings(document, *build, Model(), name, here);
        AddPanelCounts(name, here, counts);
    }

    // Every held count is 0 on each of the generated panels (seed, number).
    template <size_t N>
    void ExpectEachHoldsEveryCount(const std::pair<uint32_t, int> (&panels)[N]);
};

// The counts that hold at 0 over every generated panel: all but "drawings with few numbers", which
// only says that a small panel's drawing had little to check.
const std::set<std::string>& HeldCounts()
{
    static const std::set<std::string> held = {
        "refused by the program",
        "texts turned upside down",
        "leaders long",
        "leaders crossing or merging",
        "objects in the header or footer or off the printable area",
        "titles touched by a line",
        "numbers past the overall line",
        "numbers in a section",
        "markers on lines or texts",
        "objects off the drawing's box",
        "texts or loads on an anchor's arm",
        "texts over texts",
        "numbers in the panel",
        "numbers nearer another chain",
        "numbers beside another end mark",
        "numbers away from their segment without a leader",
        "numbers on lines",
        "texts crossed by a line",
        "texts or markers under a pin-load box",
        "texts or markers over a pin-load box",
        "leaders through a pin-load box",
        "notes on the openings' table naming no table",
        "centre of gravity's lines apart or staggered",
        "centre of gravity's numbers on its cross",
    };
    return held;
}

template <size_t N>
void GeneratedPanelLayoutTest::ExpectEachHoldsEveryCount(const std::pair<uint32_t, int> (&panels)[N])
{
    for (const auto& [seed, number] : panels) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " panel " + std::to_string(number));
        Counts counts;
        CountPanel(GeneratePanel(seed, number), counts);
        ExpectHeldCountsZero(counts, HeldCounts());
    }
}

TEST_P(GeneratedPanelLayoutTest, DrawingsReadRightOnGeneratedPanels)
{
    auto [seed, shard] = GetParam();
    // a run by hand with another seed counts its panels in the first seed's shards
    if (const std::optional<uint32_t> byHand = SeedByHand()) {
        if (seed != kGeneratedSeed)
            GTEST_SKIP() << "RDTQ_LAYOUT_SEED counts in the shards of seed " << kGeneratedSeed;
        seed = *byHand;
    }
    Counts counts;
    // RDTQ_LAYOUT_ONLY, where set, names the generated panels to count ("32,61")
    const char* only = std::getenv("RDTQ_LAYOUT_ONLY");
    for (int n = shard + 1; n <= kPanels; n += kShards)
        if (!only || ("," + std::string(only) + ",").find("," + std::to_string(n) + ",") != std::string::npos)
            CountPanel(GeneratePanel(seed, n), counts);
    ExpectHeldCountsZero(counts, HeldCounts());
}

std::string ShardName(const ::testing::TestParamInfo<std::tuple<uint32_t, int>>& info)
{
    return "Seed" + std::to_string(std::get<0>(info.param)) + "Shard" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedPanelLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kGeneratedSeeds), ::testing::Range(0, 10)), ShardName);

// A slice of the editor's own gables (seeds 5000 on, counted whole by hand): the four shards, 120
// panels, that hold those whose pins' numbers crowded into a second row on the gable's chain or its
// end marks, with a corner plate (5000#253) and without (5000#142, 5001#211, #243, #253).
INSTANTIATE_TEST_SUITE_P(EditorGableShards, GeneratedPanelLayoutTest,
                         ::testing::Values(std::tuple{generated_panels::kEditorGableSeedsFrom, 1},
                                           std::tuple{generated_panels::kEditorGableSeedsFrom, 2},
                                           std::tuple{generated_panels::kEditorGableSeedsFrom + 1, 0},
                                           std::tuple{generated_panels::kEditorGableSeedsFrom + 1, 2}),
                         ShardName);

// On two editor's gables with a corner plate (5078#68, #110) section B's height dimension line has
// its upper end disc at the anchor bar's end; its number stands past the line's lower end, as a
// number past its own line's end does. The checks took that line for the anchor's stirrup and the
// number for a text on the arm. Every held count is 0 on both.
TEST_F(GeneratedPanelLayoutTest, SectionHeightLineEndingAtTheBarIsNoStirrup)
{
    Counts counts;
    for (const int n : {68, 110})
        CountPanel(GeneratePanel(generated_panels::kEditorGableSeedsFrom + 78, n), counts);
    ExpectHeldCountsZero(counts, HeldCounts());
}

// Editor's gables on which a number found no place at all and stayed where it was first set, on
// the lines about it. Every held count is 0 on each.
TEST_F(GeneratedPanelLayoutTest, EditorsGablesWhoseNumberFoundNoPlace)
{
    constexpr uint32_t kGables = generated_panels::kEditorGableSeedsFrom;
    const std::pair<uint32_t, int> panels[] = {
        // 367 x 490 with a corner plate and nine openings, drawn smaller to fit its box: the
        // corner fixing's distance to the top edge met parts on either side of the fixing, the
        // joint on one, a VX anchor's plate and stirrups on the other. It kept to its usual side,
        // through the anchor's symbol, and its "15,0", with no room on its segment and no leader
        // past the anchor's black lines, stood on the stirrups' rounded ends (42 numbers on lines,
        // each short stroke of them one) and on the fixing's ring. It runs on the joint's side,
        // its number beyond the joint, tied back across it.
        {kGables + 1000, 229},
        // 201 x 468 with six pin loads, five of them within 9 cm of each other near the panel's
        // end: the pins' chain ends in six short segments of 1 to 21 cm. Spread in one row, their
        // numbers ran so far along it that the leaders to the segments a cm apart ran almost along
        // the line and together just over it: the second "3,00" was left untied beside its
        // segment, and "21,00" stood past the longest leader's reach. A run of them is tied from a
        // second row.
        {kGables + 3010, 216},
        // 387 x 427 with a corner plate: on the turned drawing the upper anchor's distance to the
        // top edge, "12,0", runs along the edge of the top fixing's bracket, a sixth of a unit off
        // it, and its number, set beside the short segment, stood on the gable's slanted edge.
        // Every leader to the segment crossed that bracket's edge where it meets the line: the
        // edge, printed as one with the dimension line, is no line a leader crosses there.
        {kGables + 1000, 28},
        // 266 x 491 with a corner plate and twelve openings: the corner fixing stands a centimetre
        // from the right upper fixing, both 15 below the top edge, and their two distances to it
        // run under half a unit apart, printed as one line. The corner fixing's "15,0", set aside
        // below the fixing, weighed the other line and its end marks as another dimension's, which
        // no leader crosses, and stood on the fixing's ring and the facing layer's slanted edge (9
        // numbers on lines). The other measures the same segment: its leader crosses it as its own.
        {kGables + 500, 151},
        // 1144 x 115 with eight openings and no corner plate, drawn small: the left top fixing
        // stands 15 below the gable's shallow top edge, too short a segment for its "15,0", which
        // was set aside below the fixing, across a line of the panel just under it; further down
        // a round opening left it too little room, above it stood the edge and the fixing's own
        // "65,0" line, left the heights chain, right the anchor. It stayed on that line (a number
        // on a line, a text crossed by it). Where it finds no place, the drawing is drawn again
        // with it beyond the top edge and the fixing's line along the length a little further off.
        {kGables + 1300, 133},
        // 383 x 133 with a corner plate, its fixing 26 cm inwards of the right anchor: that
        // anchor's distance to the top edge, 25 cm inwards of it, ran through the corner fixing's
        // ring and the bracket reaching from it to the top edge. Its "12,0", set beyond the top
        // edge, found no leader past the bracket's end and stood on the gable's slanted edge. The
        // line runs between the anchor and the fixing, clear of the fixing's symbol.
        {kGables + 2010, 146},
        // 243 x 302 with a corner plate and six openings: the corner fixing stands a centimetre
        // from the right lower fixing, both 15 above the foot. Its distance to the foot ran on the
        // joint's side, as one line with the right fixing's; the two "15,0" were set aside in one
        // place across the joint, and the corner fixing's found none once the other had taken the
        // only one beyond the foot. It runs on the fixing's other side, clear of the other line.
        {kGables + 2444, 12},
        // 324 x 320 with a corner plate and six openings, its fixing 2.6 cm left of the right
        // anchor: both distances to the top edge run 25 cm left of their symbols, the corner
        // fixing's on the joint's side because the other fixing's ring stands on its usual side.
        // It ran a unit and a quarter beside the anchor's, between that line and its "12,0", set
        // beyond the gable's slanted edge on the line's left: every place of the number near its
        // line was nearer to the other line, and it stayed on the edge. The corner fixing's
        // line keeps off that number as off the anchor's line: it runs on its usual side.
        {kGables + 3111, 126},
        // 257 x 462 with a corner plate and six openings: the right anchor's "23,0", its segment too
        // short, was set beyond the top edge left of its line, where the edge rises to the ridge,
        // and the ridge's corner stood in it. Boxed in by the slanted edges below, the corner
        // fixing's line to the joint above and that fixing's "15,0" line on the right, it found no
        // clear place (2 numbers on lines, a text crossed by a line). It moves up off the ridge,
        // within its line's reach.
        {kGables + 4333, 131},
        // 371 x 92 with a corner plate and seven openings: the lower corner fixing's distance to
        // the foot ran on its usual side, 25 cm off it and a few units beside section B's cut
        // line, and its "15,0", with no room on its segment nor above the fixing, was set below
        // the foot left of its line, on the cut line: its arrow and letter stood on the line's
        // other side, and no leader tied the number back across the cut line (a number on a
        // line). The distance runs on the fixing's other side, clear of the cut mark.
        {kGables + 1868, 144},
    };
    ExpectEachHoldsEveryCount(panels);
}

// Panels on which a top fixing's distance to the top edge found no place about the fixing, and its
// number, drawn again beyond the top edge, stayed at the fixing all the same: every held count is
// 0 on each.
TEST_F(GeneratedPanelLayoutTest, TopFixingsNumberKeptFromBeyondTheTopEdge)
{
    constexpr uint32_t kTyped = generated_panels::kWholeCentimetreSeedsFrom;
    const std::pair<uint32_t, int> panels[] = {
        // 1267 x 221 with a notch and ten openings: the left top fixing's "15,0", too long for its
        // segment, found no room between the top edge, a round opening and a narrow one below it,
        // the fixing's ring and the "85,0" beside it. Set beyond the top edge, it left the
        // fixing's "65,0" line to run further off, and that number came onto the pins' chain a
        // row beyond it: the number stayed on the narrow opening's corner (23 numbers on lines, a
        // text crossed by a line). The pins' chain runs as much further off with that line.
        {kTyped + 777, 210},
    };
    ExpectEachHoldsEveryCount(panels);
}

// On a 1035 x 275 panel with twelve openings the label pass listed a label's place on its spot
// twice though it had counted it once, and wrote past the end of its list of places: the program
// ended with a damaged heap while the report was built. The report is built with both drawings.
TEST_F(DrawingLayoutTest, LabelPassWrotePastItsListOfPlaces)
{
    const GeneratedPanel panel = GeneratePanel(kGeneratedSeed, 256);
    ASSERT_EQ(panel.openings.size(), 12u);
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    EXPECT_GE(document.PageCount(), 2);
}

// On a 580 x 500 panel with six pin loads (generated panel 220) the pins' "20,00", set into a
// second row above its crowded chain, found no clear place further off and stayed there without a
// leader: a number of the pins' chain may not cross its line, and it looked no nearer to it than
// where it stood. It comes back towards its line as far as its first row and is tied to its
// segment, on both drawings.
TEST_F(DrawingLayoutTest, PinsNumberInASecondRowWithoutALeader)
{
    const GeneratedPanel panel = GeneratePanel(kGeneratedSeed, 220);
    ASSERT_EQ(panel.pins.size(), 6u);
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
    });
}

// The pins' chain over short segments beside longer ones: the numbers of the short ones went into
// a second row, right over the first row's number of the longer one beside them ("5,00" over
// "15,00" at the panel's start, "20,00" beside three short ones at its end), so that no leader
// could run straight to their segments, and found no other place: they stood untied, reading as
// nobody's. The chain takes one row, spread along its line (past the panel's far end where it
// must), and ties those off their segments by a leader, on both drawings.
TEST_F(DrawingLayoutTest, PinsNumbersInASecondRowOverTheirNeighbour)
{
    ForBothDrawingsOfGenerated(
        {{4, 4}, {13, 27}, {14, 10}, {12, 8}}, PinLoadsAtLeast{5},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectTextsApart(page);
            ExpectLeadersShortAndApart(page, frame);
        });
}

// On a 1150 x 485 panel with a notch (generated panel 199 of seed 15) the openings' x chain, crowded
// at its end, set "25,0" into its second row, which no other line runs nearer, right on the
// fixings' "30,0" set beside its segment: the two numbers stood over each other, and the label
// pass found neither a clear place. A number takes the second row only where it keeps clear of
// the other dimensions' numbers too.
TEST_F(DrawingLayoutTest, SecondRowOfAChainOnAFixingsNumber)
{
    ForBothDrawingsOfGenerated({{15, 199}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectTextsApart(page);
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
    });
}

// On low panels drawn small (1040 to 1390 cm by 110 to 125) the VX anchors' distances along the
// length ran a fixed 45 page units below the anchor, whatever the scale: under the panel, on the
// line of the fixings' distances or of the openings' chain, less than two units from it; "30,0"
// and "10,0" of the fixings stood nearer the anchors' line than their own, and "13,0" of an
// anchor beside a fixing's end mark. The anchors' line stands in the panel a row clear of its
// foot, or below it in a row of its own, the chains a row beyond it.
TEST_F(DrawingLayoutTest, AnchorDistancesOnTheFixingsLine)
{
    ForBothDrawingsOfGenerated(
        {{kGeneratedSeed, 182}, {1, 86}, {10, 284}, {10, 294}, {6, 105}},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLabelsClearOfLines(page);
        });
}

// On a long low panel with a gable, drawn small, the gable's chain ran 35 cm above the element
// whatever the scale, on the line of the upper fixings' distances, which stand a row of page units
// off the element: the two dimensions read as one line, "700,00" over "65,0". The gable's chain
// runs a row beyond the fixings' line at any scale: no other dimension line runs along it within a
// unit, on either drawing, and its two segments are drawn.
TEST_F(DrawingLayoutTest, GableChainRanOnTheUpperFixingsLine)
{
    BuildPanel(PanelCalled("1400 x 100 with a gable of 40 at 700: the drawing small, the gable's chain above the fixings"));
    ASSERT_EQ(Model().GableInVS, 1.0f);
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool) {
        // two lines nearer than a unit read as one
        constexpr double kTouch = 0.01, kApart = 1.0;
        const std::vector<DimensionSegment> segments = DimensionSegments(page);
        auto isGable = [&](const DimensionSegment& d) {
            return std::fabs((d.to - d.from) / frame.DrawingScale - 700.0) < 0.05;
        };
        EXPECT_EQ(std::count_if(segments.begin(), segments.end(), isGable), 2);
        for (const DimensionSegment& a : segments) {
            if (!isGable(a))
                continue;
            for (const DimensionSegment& b : segments) {
                EXPECT_FALSE(!isGable(b) && a.alongX == b.alongX && std::fabs(a.at - b.at) < kApart &&
                             a.from < b.to - kTouch && b.from < a.to - kTouch)
                    << "the gable's segment from " << a.from << " to " << a.to << " at " << a.at
                    << " and the segment from " << b.from << " to " << b.to << " at " << b.at << " run along one line";
            }
        }
    });
}

// On generated panels the names of the loads, the markers, the titles and the numbers by the
// anchors stood on the drawing's lines: a pin's "V" on the facing layer's face or on its own load
// arrows (panels 12 and 160 among 39), a marker's leader through another marker on the turned
// drawing (226, 228), "Vorderansicht" on the pins' chain under the page header, with no room left
// for it (161, 166), a section's "15,0" on the thick bar of the anchor's arm (21). Each now
// stands clear, on both drawings.
TEST_F(DrawingLayoutTest, LoadNamesMarkersTitlesAndNumbersStoodOnTheDrawingsLines)
{
    for (const int number : {12, 160, 226, 228, 161, 166, 21}) {
        const GeneratedPanel panel = GeneratePanel(kGeneratedSeed, number);
        SCOPED_TRACE(panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame&, bool overview) {
            // the names of the loads: bold texts of size 5, a unit clear of every line
            EXPECT_EQ(ExpectTextsKeepClearOfLines(
                          page, [](const ReportObject& o) { return o.bold && o.fontSize == 5; }, 1.0 - 0.01,
                          "touched by"),
                      0);
            // the titles and the section letters cover no other text
            for (const ReportObject& title : page.objects) {
                if (title.kind != ReportObjectKind::Memo || !title.bold || title.fontSize != 9)
                    continue;
                for (const ReportObject& o : page.objects) {
                    if (&o != &title && o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty()) {
                        EXPECT_FALSE(Overlap(Extent(title), Extent(o))) << Describe(title) << " on " << Describe(o);
                    }
                }
            }
            ExpectTextsAndLoadsClearOfTheAnchorArms(page);
            if (!overview)
                ExpectMarkersClear(page);
        });
    }
}

// The pin loads' dotted boxes are filled, and drawn after the labels were placed: a number, a
// leader or a marker under one lost what it covered. The centre of gravity's "41,20" stood with its
// last digits under one, its "281,14" with its foot, on a 565 x 85 panel with a notch and three
// pin rows (generated panel 211); "33,70" on a 490 x 80 panel with six pin rows (83), where the
// legend's marker 7 stood on a box too; "580,84" and "118,30" on the turned drawing of a
// 1245 x 255 panel (11); "76,55" on a 155 x 82 panel with a notch (crowded seed, 113). No text, leader or marker of
// either drawing now lies on a pin load's box, and the numbers that moved off one still read
// right.
TEST_F(DrawingLayoutTest, NumbersAndMarkersHiddenUnderAPinLoadBox)
{
    ForBothDrawingsOfGenerated(
        {{kGeneratedSeed, 211}, {kGeneratedSeed, 83}, {kGeneratedSeed, 11}, {generated_panels::kCrowdedSeedsFrom + 1, 113}},
        PinLoadsAtLeast{2}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ASSERT_FALSE(PinLoadBoxes(page).empty());
            EXPECT_EQ(ExpectTextsClearOfPinLoadBoxes(page), 0);
            EXPECT_EQ(ExpectLeadersClearOfPinLoadBoxes(page, frame), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectTextsApart(page);
            if (!overview)
                ExpectMarkersClear(page);
        });
}

// The texts of a page's drawing that read `text`.
int TextsReading(const ReportPage& page, const std::string& text)
{
    return int(std::count_if(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
        return o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html) == text;
    }));
}

// On a 750 x 290 panel with twelve openings the 24 numbers of the height chain climbed through
// the page header to the paper's edge, their leaders one black wedge at the panel, and the 22 of
// the length chain ran into each other. Then the openings' chains gave way to the note on the
// openings' table wherever their numbers did not read apart over their segments in one or two
// rows: on that panel, on a 150 x 500 panel with seven openings, and on four of five panels with
// openings, whose numbers the label pass places in rows, across the line and spread with leaders.
// An openings' chain is drawn now wherever every number of it reads so: on both drawings of
// these panels the chain of the x edges keeps its numbers, each at its own chain, tied to its
// segment where it stands beside it, clear of the lines and the other texts and inside the
// drawing's box; where the chain of the heights gives way, its note names its table.
TEST_F(DrawingLayoutTest, CrowdedOpeningChainsAreDrawnWhereTheirNumbersRead)
{
    const struct
    {
        int number;
        long least;  // the openings' chains' numbers on each drawing at least
    } cases[] = {{230, 20}, {253, 20}};
    for (const auto& c : cases)
        ForBothDrawingsOfGenerated({{kGeneratedSeed, c.number}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            EXPECT_EQ(ExpectOpeningsTableNotesNameTheirTable(page), 0);
            EXPECT_GE(std::count_if(page.objects.begin(), page.objects.end(), IsOpeningChainLabel), c.least);
            ExpectNumbersReadRight(page, frame, overview);
            const ReportBand* header = page.Band(ReportBandKind::PageHeader);
            ASSERT_TRUE(header);
            EXPECT_EQ(ExpectDrawingInsideItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(),
                                                       page.PrintableHeight()}),
                      0);
        });
    // three openings stacked: the chains read, their numbers stay
    BuildPanel(PanelCalled("three openings stacked"));
    for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
        EXPECT_EQ(TextsReading(*page, "Maße: Tabelle Öffnungen"), 0);
        EXPECT_EQ(std::count_if(page->objects.begin(), page->objects.end(), IsOpeningChainLabel), 10);
    }
}

// The heights of three or more openings stand in one chain on the left where its numbers read;
// where they do not, in a chain either side of the panel, the left half of the openings (by their
// middles) on the left and the others on the right, each from the foot to the top through its
// openings' edges. On these long low panels with 8 to 10 openings one chain's numbers were too
// long for its two rows and the heights gave way to the note: a rectangle, a step, and a free
// outline's notch, which draws no overall height line on the right (the right chain's numbers keep
// within where it would run). On two panels of hundredths (a step, a gable) page 1's left chain
// still left a number with no place until the overall height line beyond it ran a row further
// out. On two panels 10 m long and about 1 m high (of hundredths; of the long panels' seed) the
// numbers of a chain on page 1 were more than twice as long as the chain, which gave way before
// it was drawn, though its third row beyond read. Now both drawings read without the note, and on
// page 1 the numbers of either chain add up to the panel's height.
TEST_F(DrawingLayoutTest, CrowdedOpeningHeightsSplitIntoAChainEitherSide)
{
    constexpr uint32_t kHundredths = 3001, kLong = 2010;
    for (const auto& [seed, number] : {std::pair{kGeneratedSeed, 29}, {kGeneratedSeed, 18}, {kGeneratedSeed, 151},
                                       {kHundredths, 9}, {kHundredths, 152}, {kHundredths, 26}, {kLong, 66}}) {
        ForBothDrawingsOfGenerated({{seed, number}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
            ExpectNumbersReadRight(page, frame, overview);
            if (!overview)
                return;
            const DesignModel& m = Model();
            const double panelLeft = ToPage(m, frame, 0.0f, 0.0f).x, panelRight = ToPage(m, frame, m.Lges, 0.0f).x;
            double sums[2] = {0.0, 0.0};
            int numbers[2] = {0, 0};
            for (const ReportObject& o : page.objects) {
                if (!IsOpeningChainLabel(o) || o.rotation != 90)
                    continue;
                const ReportRect box = MemoTextBox(o);
                const int side = box.left + box.width < panelLeft ? 0 : box.left > panelRight ? 1 : -1;
                if (side < 0)
                    continue;
                std::string text = o.text;
                std::replace(text.begin(), text.end(), ',', '.');
                sums[side] += std::stod(text);
                ++numbers[side];
            }
            for (const int side : {0, 1}) {
                SCOPED_TRACE(side == 0 ? "left" : "right");
                EXPECT_GE(numbers[side], 3);
                // each number rounded to its one decimal
                EXPECT_NEAR(sums[side], m.ElementHeight, 0.05 * numbers[side] + 1e-3);
            }
        });
    }
}

// The openings' x edges stand in one chain below the panel, between the lower fixings' line and
// the overall length. On page 1 of these crowded panels (a step 314 x 162, a notch 234 x 236, a
// gable 380 x 246,5, with 8 to 10 openings) a number of that chain ran into the one before it in
// both rows, over the line and across it, and the chain gave way to the note: its second row, a
// row further towards the panel, stood nearer the fixings' line than its own. Drawn again with
// room for that row, page 1 rises in its box; both drawings read without the note, and page 1
// has numbers in that row.
TEST_F(DrawingLayoutTest, CrowdedOpeningEdgesTakeASecondRowFromTheFixingsLine)
{
    constexpr uint32_t kCrowded = generated_panels::kCrowdedSeedsFrom + 1;
    ForBothDrawingsOfGenerated({{kCrowded, 162}, {kCrowded, 15}, {kCrowded, 247}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
        if (!overview)
            return;
        const double line = ToPage(Model(), frame, 0.0f, -build->Drawing.Levels.LengthChainLevel[1]).y;
        const double foot = ToPage(Model(), frame, 0.0f, 0.0f).y;
        int secondRow = 0;
        for (const ReportObject& o : page.objects) {
            const ReportRect box = MemoTextBox(o);
            secondRow += IsOpeningChainLabel(o) && o.rotation == 0 && box.top > foot &&
                         box.top + 2.0 * box.height < line;
        }
        EXPECT_GE(secondRow, 1);
    });
}

// A chain of the openings' x edges that reads neither in its rows nor with its second row's room
// spreads its numbers along its line in both rows, past its ends as far as those rows are free,
// each tied to its segment, before it gives way to the note: on these crowded panels of 1,5 to
// 4,5 m with seven to twelve openings it read so, where it had given way.
TEST_F(DrawingLayoutTest, CrowdedOpeningEdgesSpreadAlongTheirLineBeforeTheyGiveWay)
{
    constexpr uint32_t kCrowded = generated_panels::kCrowdedSeedsFrom + 1;
    ForBothDrawingsOfGenerated({{kCrowded, 188}, {kCrowded, 18}, {kCrowded, 256}, {kCrowded, 119}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// A split chain of the openings' heights that does not read in its rows spreads its numbers past
// its foot as well as past its top, as far as its rows are free, before it gives way to the note:
// on this 4,2 m x 0,9 m panel with ten openings the upper chain of the turned drawing, its numbers
// in its two rows pressed against the panel's right end, read so, where it had given way. Both
// drawings draw both chains.
TEST_F(DrawingLayoutTest, SplitHeightsChainsSpreadPastTheirFootBeforeTheyGiveWay)
{
    constexpr uint32_t kTyped = generated_panels::kWholeCentimetreSeedsFrom + 10;
    ForBothDrawingsOfGenerated({{kTyped, 273}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// The openings of a split heights chain part between its two chains where the longer one's
// numbers are shortest, before the chains give way to the note, where they do not read halved by
// count: on these long panels (11,55 m x 1,5 m with a notch and eight openings, 13,15 m x 2,1 m
// with nine), halved by count, one chain's numbers were longer than its rows held and it gave
// way, where the other had room to spare. Both drawings draw both chains.
TEST_F(DrawingLayoutTest, SplitHeightsChainsPartTheirOpeningsByTheirNumbersBeforeTheyGiveWay)
{
    ForBothDrawingsOfGenerated({{70, 126}, {150, 292}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// The openings of split heights chains that read neither halved nor parted by their numbers part
// where the edges of different openings lie close, those openings on different chains, before
// the chains give way to the note: on these panels (9,22 m x 1,34 m with a gable and eleven
// openings, 7,56 m x 3,84 m the editor's gable with eleven, 14,78 m x 3,28 m with a gable and
// twelve) a cluster of short segments between such edges pushed a chain's numbers along its line
// until one found no place. Both drawings draw both chains.
TEST_F(DrawingLayoutTest, SplitHeightsChainsPartCloseEdgesApartBeforeTheyGiveWay)
{
    constexpr uint32_t kTyped = generated_panels::kWholeCentimetreSeedsFrom + 10;
    constexpr uint32_t kMillimetres = generated_panels::kMillimetreSeedsFrom + 10;
    constexpr uint32_t kEditorGable = generated_panels::kEditorGableSeedsFrom + 1000;
    ForBothDrawingsOfGenerated({{kTyped, 234}, {kEditorGable, 83}, {kMillimetres, 37}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// Section B stands out by as much as the right overall height line, where the openings' heights
// chain on the right took the row beyond: it had stayed where it stood, and the chain's numbers
// found no room between the panel and the section on page 1 of these long panels (14,5 m x 2,6 m
// with a notch, 14,85 m x 2,9 m), and gave way to the note.
TEST_F(DrawingLayoutTest, SectionBMakesRoomForTheRightHeightsChainsRowBeyond)
{
    ForBothDrawingsOfGenerated({{77, 54}, {77, 207}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// Two leaders of an openings' chain that end together at its line merge into one stroke, and
// neither says which of two adjacent short segments is its number's: the chain does not read, and
// is drawn again as one that left a number unread (split in two, in its further rows, or given
// way to the note). On the turned drawing of this 419 x 351 editor's gable with eleven openings
// the leaders of "4,0" and "1,0" (1 cm segments side by side) ended within half a unit of each
// other.
TEST_F(DrawingLayoutTest, OpeningChainsWhoseLeadersMergeDoNotRead)
{
    constexpr uint32_t kEditorGable = generated_panels::kEditorGableSeedsFrom + 78;
    ForBothDrawingsOfGenerated({{kEditorGable, 120}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// A free outline (here a notch) draws no overall height line right of the panel; the numbers
// there keep within where it would run. On page 1 of a 290 x 499,55 notch panel of hundredths
// with ten openings the x edges' chain, drawn with its second row, spread "11,6" past the panel's
// end beyond that place, where it read as a dimension outside the drawing's chains: only a split
// heights chain kept within it.
TEST_F(DrawingLayoutTest, FreeOutlinesKeepTheXEdgesNumbersWithinTheRightOverallLine)
{
    constexpr uint32_t kHundredths = generated_panels::kHundredthSeedsFrom + 80;
    ForBothDrawingsOfGenerated({{kHundredths, 179}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        const float* out = overview ? build->Drawing.OverallHeightLineOut : nullptr;
        ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels, out));
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// An openings' x edges' chain that left a number unread in its second row, a cluster of short
// segments among the fixings' numbers and the sections' marks there, takes a row more below its
// line, before the overall length line, before it spreads past its ends or gives way: the numbers
// moved off the cluster stand in that row, tied by their leaders (2,2 m x 4,1 m with a step and
// eight openings, 2,85 m x 4,9 m with eleven, where the chain gave way on page 1).
TEST_F(DrawingLayoutTest, XEdgesChainTakesARowBelowBeforeGivingWay)
{
    ForBothDrawingsOfGenerated({{77, 36}, {77, 156}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen") + TextsReading(page, "Sizes: table Openings"), 0);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// The numbers of the dimension lines within a long low panel have nowhere but the panel to stand.
// A section's letter moved off the fixings' numbers below the panel keeps out of their rows, and a
// number left with no place by those nearby, though they stand clear, takes its place first: on
// page 1 of 1478,2 x 123,5 with a corner plate the letter "B" stood under the fixings' line and
// that stretch's "85,0" on the round opening above it; on 1321,6 x 145,17 a fixing's "15,0" to
// the top edge stood on the round opening beside it, its place below that held by the fixings'
// line's "85,0", with the letter "A" under that line.
TEST_F(DrawingLayoutTest, NumbersWithinALowPanelKeepTheirRows)
{
    ForBothDrawingsOfGenerated({{generated_panels::kMillimetreSeedsFrom + 2, 197}, {generated_panels::kHundredthSeedsFrom + 95, 231}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// Two editor's gables whose drawings stood past their bounds. On page 1 of a 1124 x 91 panel with
// twelve openings the x edges' chain's last number, "12,0", set beside its segment past the
// chain's end, where the overall length line ends too, went down to that line's level beside its
// end disc, where it read as the overall line's. On a 255 x 184 panel whose ridge was typed at its
// end after the rise, the top projection's hidden line under that roof of no length ran 3 m down,
// through the chains below the panel into the report's text.
TEST_F(DrawingLayoutTest, EditorsGablesKeepWithinTheOverallLinesAndTheDrawingsBox)
{
    constexpr uint32_t kEditorGable = generated_panels::kEditorGableSeedsFrom;
    ForBothDrawingsOfGenerated({{kEditorGable + 2, 236}, {kEditorGable + 2095, 150}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        const float* out = overview ? build->Drawing.OverallHeightLineOut : nullptr;
        ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels, out));
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
        ASSERT_TRUE(header && footer);
        // page 1's drawing ends where the chapters' text begins
        double bottom = footer->top;
        if (const ReportBand* content = overview ? page.Band(ReportBandKind::Content) : nullptr)
            for (const ReportObject& o : content->objects)
                if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
                    bottom = std::min(bottom, content->top + MemoTextBox(o).top);
        EXPECT_EQ(ExpectDrawingInsideItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(), bottom}), 0);
    });
}

// The corner-plate split of an editor's gable runs a row beyond the gable's chain, pins or none: on
// page 1 of a 1099 x 247 gable with a corner plate at 357 and no pin loads, drawn small, it ran at
// the openings' chain's distance above the element, less than a row beyond the gable's chain, and
// the ridge's "95,00", over its short segment, stood on the split's line, nearer it than its own.
TEST_F(DrawingLayoutTest, CornerSplitRunsARowBeyondTheGablesChain)
{
    constexpr uint32_t kEditorGable = generated_panels::kEditorGableSeedsFrom + 555;
    ForBothDrawingsOfGenerated({{kEditorGable, 243}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// Where a free outline draws no overall height line on the right, the openings' heights chain
// there keeps its numbers within where that line would run, as within a line: on page 1 of a
// 220 x 90 step with eleven openings the right chain's row across its line stood with its edge
// on that edge, no longer within the chains' room.
TEST_F(DrawingLayoutTest, RightHeightsChainKeepsWithinWhereItsOverallLineWouldRun)
{
    ForBothDrawingsOfGenerated({{333, 86}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        const float* out = overview ? build->Drawing.OverallHeightLineOut : nullptr;
        ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels, out));
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// A number off its first row or off its segment reads as its segment's only by a leader:
// - on the turned drawing of a 1156,7 x 97,5 panel of millimetres with six openings and a corner
//   plate, the x edges' "15,2", set into the row across its line clear of its ticks, started
//   further off than most, and the label pass lifted it to 10,01 units off, more than a row and a
//   unit, untied: it tied only a number half a row further off than it first stood;
// - on page 1 of a 197 x 497 editor's gable with six pin loads, the pins' row spread "14,00"
//   beyond a leader's reach of its segment; it left the row for a place beside its segment's
//   start, whose leader ran into the one its neighbour "1,00" needed, and that stayed untied, off
//   its tiny segment.
TEST_F(DrawingLayoutTest, NumbersOffTheirRowOrSegmentLeftUntied)
{
    constexpr uint32_t kMillimetres = generated_panels::kMillimetreSeedsFrom + 2;
    constexpr uint32_t kEditorGable = generated_panels::kEditorGableSeedsFrom + 94;
    ForBothDrawingsOfGenerated({{kMillimetres, 16}, {kEditorGable, 294}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
        ExpectLeadersShortAndApart(page, frame);
        ExpectLabelsClearOfLines(page);
    });
}

// The element's length and height print as the panel is, to a hundredth: they are differences of
// the outline's coordinates, and a corner plate's leg from 676,7 to 1478,2 printed "Länge l =
// 801,50006 cm", one from 674,4 to 1124 "Length l = 449,59998 cm".
TEST_F(DrawingLayoutTest, TheGeometryRowsPrintTheLengthAndHeightToAHundredth)
{
    const struct
    {
        uint32_t seed;
        int number;
        const char* row;
    } cases[] = {
        {generated_panels::kMillimetreSeedsFrom + 2, 197, "Länge l = 801,5 cm"},
        {generated_panels::kEditorGableSeedsFrom + 2, 236, "Length l = 449,6 cm"},
    };
    for (const auto& c : cases) {
        const GeneratedPanel panel = GeneratePanel(c.seed, c.number);
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ASSERT_GE(document.PageCount(), 1);
        std::vector<std::string> rows;
        for (const ReportBand& band : document.pages.front().bands)
            for (const ReportObject& o : band.objects) {
                const std::string text = ReportPlainText(o.text, o.html);
                if (text.rfind("Länge l = ", 0) == 0 || text.rfind("Length l = ", 0) == 0 ||
                    text.rfind("Höhe h = ", 0) == 0 || text.rfind("Height h = ", 0) == 0)
                    rows.push_back(text);
            }
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], c.row);
        for (const std::string& row : rows) {
            const size_t comma = row.find(',');
            EXPECT_TRUE(comma == std::string::npos || row.find(' ', comma) - comma <= 3) << row;
        }
    }
}

// The openings' chains are drawn wherever their numbers read; the note on the openings' table
// stands in their place only where a number of a chain found no place where it reads. Over every
// twentieth generated panel of the first seed with 1 to 12 openings (12 of 15 panels, whole
// reports as the engineer gets them) at most `kMostWithTheNote` of them show the note on either
// drawing (1 of 12; over all 300 panels of the seed 20 of 274, 115 while the heights stood in one
// chain whatever its crowd; the note stood on 78 % of them when the chains were judged before
// their numbers were placed). Every note names its table.
// RDTQ_NOTE_PANELS, where set, counts every panel of the seed up to that number instead (a run by
// hand; RDTQ_NOTE_PANELS=300 takes about two minutes).
TEST_F(DrawingLayoutTest, OpeningChainsGiveWayToTheNoteOnFewPanels)
{
    constexpr double kMostWithTheNote = 0.15;
    const char* byHand = std::getenv("RDTQ_NOTE_PANELS");
    const int panels = byHand ? std::atoi(byHand) : 300;
    const int step = byHand ? 1 : 20;
    const uint32_t seed = SeedByHand().value_or(kGeneratedSeed);
    int counted = 0, withTheNote = 0, fewWithTheNote = 0;
    for (int n = 1; n <= panels; n += step) {
        const GeneratedPanel panel = GeneratePanel(seed, n);
        if (panel.openings.empty() || panel.openings.size() > 12)
            continue;
        SCOPED_TRACE(panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ASSERT_GE(document.PageCount(), 2);
        const int openings = OpeningCount(Model());
        if (openings == 0)
            continue;
        int notes = 0;
        for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
            EXPECT_EQ(ExpectOpeningsTableNotesNameTheirTable(*page), 0);
            notes += TextsReading(*page, "Maße: Tabelle Öffnungen") + TextsReading(*page, "Sizes: table Openings");
        }
        ++counted;
        withTheNote += notes > 0 ? 1 : 0;
        fewWithTheNote += notes > 0 && openings <= 3 ? 1 : 0;
    }
    std::printf("panels with 1-12 openings: %d, with the note: %d (1-3 openings: %d)\n", counted, withTheNote,
                fewWithTheNote);
    ASSERT_GT(counted, 0);
    EXPECT_LE(double(withTheNote), kMostWithTheNote * counted);
}

// Generated panels of other seeds were refused: on 175-cm panels the start layout left the VX
// anchors 85 cm from either end, 5 cm apart, and the centre of gravity of a notch, a step, a gable
// or openings on one side outside them (seed 1: 116, 280; seed 2: 151, 172, 260); a corner plate
// on a 205-cm panel found no corner distance where its start layout stands on both legs (seed 2:
// 217). Entered as an engineer enters them (l1 typed either side of the centre, no corner plate
// on a panel too short for one), each is calculated and both its drawings are printed.
TEST_F(DrawingLayoutTest, GeneratedPanelsOfOtherSeedsThatWereRefused)
{
    for (const auto& [seed, number] : {std::pair{1u, 116}, {1u, 280}, {2u, 151}, {2u, 172}, {2u, 260}, {2u, 217}}) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        EXPECT_EQ(Model().CornerPlateOn, 0);
        EXPECT_GT(Model().CentroidX, Model().VXAbsXLi);
        EXPECT_LT(Model().CentroidX, Model().VXAbsXRe);
        ASSERT_GE(document.PageCount(), 2);
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame&, bool) {
            EXPECT_EQ(TextsReading(page, Model().UiText[945]), 1);
        });
    }
}

// Generated corner panels the calculation refused, entered again as the engineer who reads its
// message would. Those whose openings over the anchors were taken off: each leg's weight changed
// with the opening, and the corner distance typed before lifted a VX anchor off its bracket
// ("Eckplatte: der VX-Anker links erhielte ..."); the engineer types the corner distance again once
// the openings are off. One of 2,125 m x 1,275 m whose short legs could not both carry their VX
// anchors at any corner distance its layout allows: the engineer takes the corner plate off and
// designs it flat. Each is calculated and both its drawings are printed.
TEST_F(DrawingLayoutTest, GeneratedCornerPanelsTheCalculationRefusedAreEnteredAgain)
{
    const struct
    {
        uint32_t seed;
        int number;
        int cornerPlateOn;
    } panels[] = {
        {6012u, 108, 1},
        {7345u, 41, 1},
        {9111u, 11, 1},
        {6400u, 245, 1},
        {generated_panels::kCrowdedSeedsFrom + 212, 217, 0},
    };
    for (const auto& [seed, number, cornerPlateOn] : panels) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        ASSERT_TRUE(panel.cornerPlate);
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        EXPECT_EQ(Model().CornerPlateOn, cornerPlateOn);
        EXPECT_EQ(Model().CalculationDone, 1);
        ASSERT_GE(document.PageCount(), 2);
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersReadRight(page, frame, overview);
        });
    }
}

// The generated panels of the editor's gable have the editor's own gable, as its button and boxes
// 9 and 10 make it (no free outline), with the ridge where it was typed, up to the panel's end, and
// with a corner plate too: each is calculated and both its drawings are printed with the gable's
// chain.
TEST_F(DrawingLayoutTest, GeneratedEditorsGablesAreTheEditorsOwn)
{
    constexpr uint32_t kSeed = generated_panels::kEditorGableSeedsFrom + 1;
    // the first panel of the seed with a corner plate, the first whose ridge stands at its end, and
    // the first with neither
    std::vector<GeneratedPanel> picked;
    bool corner = false, atTheEnd = false, plain = false;
    for (int n = 1; n <= 60 && picked.size() < 3; ++n) {
        const GeneratedPanel p = GeneratePanel(kSeed, n);
        ASSERT_EQ(p.outline, GeneratedPanel::Outline::EditorGable);
        bool& kind = p.cornerPlate ? corner : p.outlineX == p.length ? atTheEnd : plain;
        if (!kind)
            picked.push_back(p);
        kind = true;
    }
    ASSERT_EQ(picked.size(), 3u);
    for (const GeneratedPanel& panel : picked) {
        SCOPED_TRACE(panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        EXPECT_EQ(Model().GableInVS, 1.0f);
        EXPECT_EQ(Model().PolygonOutlineMode, 0);
        EXPECT_EQ(Model().Fiabv, panel.outlineX);
        EXPECT_EQ(Model().Ubom, panel.outlineDepth);
        EXPECT_EQ(Model().CornerPlateOn, panel.cornerPlate ? 1 : 0);
        ASSERT_EQ(Model().CalculationDone, 1);
        ASSERT_GE(document.PageCount(), 2);
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool) {
            // the gable's chain: a segment as long as the ridge stands from the panel's start
            const std::vector<DimensionSegment> segments = DimensionSegments(page);
            EXPECT_TRUE(std::any_of(segments.begin(), segments.end(), [&](const DimensionSegment& d) {
                return std::fabs((d.to - d.from) / frame.DrawingScale - panel.outlineX) < 0.05;
            }));
        });
    }
}

// The editor's gable with its ridge at the panel's end (a lean-to: box 10 as long as the panel)
// drew the gable's chain with a second segment of no length, from the ridge to the end: its
// "0,00" stood by the chain's end, tied to nothing, on both drawings (the generated editor's
// gables 5001#11 and #81 among 165 of 900). The chain has its one segment, from the start to
// the ridge, and every number stands at its own segment.
TEST_F(DrawingLayoutTest, GableWithItsRidgeAtThePanelsEndDrewANumberOfNothing)
{
    ForBothDrawingsOfGenerated({{generated_panels::kEditorGableSeedsFrom + 1, 11}, {generated_panels::kEditorGableSeedsFrom + 1, 81}},
                               [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
                                   ASSERT_EQ(Model().Fiabv, Model().Lges);
                                   EXPECT_EQ(TextsReading(page, "0,00"), 0);
                                   ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
                               });
}

// On the turned drawing of a long low panel, drawn small, section B, which stands below the page
// header, stood on the height chains beyond the panel's far end: its lines crossed the overall
// height's line and the chain's "95,00" was pushed onto the stirrup of the anchor's arm (seed 5:
// 129, 1260 x 95), section B's "15,0" onto the arm (seed 2: 77, 1495 x 115). On a 1090 x 80 panel
// (seed 6: 136) marker 1 stayed on the lines of its symbol: a number covered where it was set, and
// no leader back to it could pass the number. The height chains now keep their room between either
// end of the panel and its section, the drawing shrinking where the page is too short for both,
// and a marker's leader ends at the edge of a number that covers its place.
TEST_F(DrawingLayoutTest, TurnedSectionsStoodOnTheHeightChainsOfALongLowPanel)
{
    for (const auto& [seed, number] : {std::pair{5u, 129}, {2u, 77}, {6u, 136}}) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ASSERT_GE(document.PageCount(), 2);
        const ReportPage& page = document.pages.back();
        const DrawingFrame& frame = build->Drawing.Frame;
        const ChainLevels& levels = build->Drawing.Levels;
        ExpectTextsAndLoadsClearOfTheAnchorArms(page);
        ExpectMarkersClear(page);
        // the overall heights' lines at either end, and each section beyond its line
        const std::vector<Box> sections = SectionBoxes(page, Model(), PanelBox(Model(), frame), true);
        ASSERT_EQ(sections.size(), 2u);
        const double farLine = ToPage(Model(), frame, Model().Lges + levels.HeightChainLevel[0], 0.0f).y;
        const double nearLine = ToPage(Model(), frame, -levels.HeightChainLevel[0], 0.0f).y;
        EXPECT_LT(sections[0].bottom, farLine);
        EXPECT_GT(sections[1].top, nearLine);
    }
}

// On a 1450 x 80 gable panel with a pin load near its bottom (seed 206: 255) the turned section B
// moved the pin load's depth "6,0" past the VX anchor's arm to 5 units beside the lower pin's
// depth dimension, also "6,0" from the outer face: the two numbers wanted the one place above the
// section, and the pin load's stood on the facing layer's and the insulation's lines. A depth the
// section dimensions already beside it is given once.
TEST_F(DrawingLayoutTest, TurnedSectionGaveOneDepthTwoNumbersWithRoomForOne)
{
    const GeneratedPanel panel = GeneratePanel(206, 255);
    SCOPED_TRACE(panel.Name());
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    ASSERT_GE(document.PageCount(), 2);
    const ReportPage& page = document.pages.back();
    const std::vector<Box> sections = SectionBoxes(page, Model(), PanelBox(Model(), build->Drawing.Frame), true);
    ASSERT_EQ(sections.size(), 2u);
    // section B stands above the panel, its numbers beside it
    const Box near = Grow(sections[0], 30.0);
    const auto depths = std::count_if(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
        return o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html) == "6,0" && Overlap(Extent(o), near);
    });
    EXPECT_EQ(depths, 1);
    ForBothDrawings([&](const ReportPage& drawing, const DrawingFrame& frame, bool) {
        ExpectLabelsClearOfLines(drawing);
        EXPECT_EQ(ExpectTextsClearOfLines(drawing), 0);
        ExpectLeadersShortAndApart(drawing, frame);
    });
}

// A chain of short openings' segments takes its numbers in turns between the row over its line and
// the row across it; where the short neighbours took the row across first, a number wider than its
// segment kept the row over the line, on its own end marks' ticks, which reach into that row, with
// no room beside them (seed 114: 192, "13,0" between "23,0" and "7,0"; seed 139: 110, "14,0"; seed
// 101: 175, "18,0"; seed 1: 250), or with room for only one of two such numbers on either side of
// one segment (seed 141: 240, 1280 x 85, "20,0" and "27,0"). Such a number takes the row across,
// which spreads along so that its numbers read apart, each beside its segment or tied to it.
TEST_F(DrawingLayoutTest, NumbersWiderThanTheirSegmentStoodOnTheirTicks)
{
    ForBothDrawingsOfGenerated(
        {{114, 192}, {139, 110}, {101, 175}, {1, 250}, {141, 240}},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLeadersShortAndApart(page, frame);
        });
}

// On the turned drawing of a 240 x 85 panel (seed 125: 152), drawn larger than page 1, the end
// marks' ticks of the openings' x chain reach further across its line than half a number's row:
// "9,0", wider than its segment between two "10,0" as short, stood on its ticks in the row across
// as well as in the row over the line, where the VX anchor's distances run close beside the chain
// and the overall length close across it. Where neither row leaves a number wider than its segment
// room beyond its ticks, the chain gave way to the note on the openings table, as on page 1; now
// the label pass sets "9,0" clear of its ticks, tied to its segment, and the chain is drawn.
TEST_F(DrawingLayoutTest, OpeningChainWhoseNumbersFindNoRowClearOfTheirTicksGivesWayToTheNote)
{
    const GeneratedPanel panel = GeneratePanel(125, 152);
    SCOPED_TRACE(panel.Name());
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    ASSERT_GE(document.PageCount(), 2);
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        EXPECT_EQ(ExpectOpeningsTableNotesNameTheirTable(page), 0);
        EXPECT_EQ(TextsReading(page, "9,0"), 1);
        ExpectLeadersShortAndApart(page, frame);
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
    });
}

// The pins' numbers keep to their side of the chain's line, where the end marks' ticks reach a
// whole tick's length: a number wider than its short segment, between neighbours that left no room
// beside its ticks, stood on them, with no row across the line to go to (seed 106: 210, "25,00";
// seed 118: 83, "20,00"; seed 125: 205, "5,00"; seed 161: 48 on the turned drawing). It stands just
// clear of its ticks, else a row further off tied straight across, where that is clear.
TEST_F(DrawingLayoutTest, PinsNumbersWiderThanTheirSegmentStoodOnTheirTicks)
{
    ForBothDrawingsOfGenerated(
        {{106, 210}, {118, 83}, {125, 205}, {161, 48}}, PinLoadsAtLeast{2},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
        });
}

// A pins' number on its own ticks whose side of the chain had no room for it stayed there: above
// the chain on page 1 the drawing's room ends at the page header (seed 110: 224, "15,00"; seed 2:
// 151, "5,00" beside the title), on the turned drawing the title stands beside the chain (seed 191:
// 272, "15,00"). It stands across its line, just clear of the ticks there, over its segment.
TEST_F(DrawingLayoutTest, PinsNumberOnItsTicksWithNoRoomOnItsSide)
{
    ForBothDrawingsOfGenerated(
        {{110, 224}, {2, 151}, {191, 272}}, PinLoadsAtLeast{2},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLeadersShortAndApart(page, frame);
        });
}

// On the turned drawing of a 475 x 385 panel with five pin loads (seed 137: 246) the pins' "10,00"
// stood on its ticks between two numbers over long segments: on its side the drawing's title stood
// beside the chain, across its line a fixing's "65,0". It stands just clear of its ticks, and the
// title moves clear of it.
TEST_F(DrawingLayoutTest, PinsNumberOnItsTicksBesideTheTitle)
{
    ForBothDrawingsOfGenerated(
        {{137, 246}}, PinLoadsAtLeast{5}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectTextsApart(page);
        });
}

// A number's own line is the solid black dimension line it belongs to. On a 660 x 275 panel with
// eleven openings (seed 7: 169) the VX anchor's "85,0" stood on an opening's red bottom edge, which
// runs along its dimension line and was taken for it; on the turned drawing of a 1150 x 125 gable
// (seed 1: 89) a fixing's "15,0" sat on its own line where another dimension line ended beside it,
// nearer its middle, so that it read as that line's. Both now keep a unit clear, on both drawings.
TEST_F(DrawingLayoutTest, NumbersStoodOnALineRunningAlongTheirOwn)
{
    ForBothDrawingsOfGenerated({{7, 169}, {1, 89}}, [&](const ReportPage& page, const DrawingFrame&, bool) {
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
    });
}

// A line of the drawing from (x, y) across w and h, as the drawing's own are named.
void AddLine(ReportPage& page, double x, double y, double w, double h, double pen)
{
    ReportObject& o = page.objects.emplace_back();
    o.kind = ReportObjectKind::Line;
    o.name = "Line" + std::to_string(page.objects.size());
    o.left = x;
    o.top = y;
    o.width = w;
    o.height = h;
    o.penWidth = pen;
}

// The check of the anchor's arm tells a load arrow from a part's symbol: the upper support's
// suction holder, a line with a cross a third as long, crosses the arm where the fixing and the
// anchor lie one behind the other in the section and was counted as a load on the arm; an arrow,
// with its head, that ends on the arm still counts.
TEST(AnchorArmCheck, TellsALoadArrowFromASymbolsCrossOnTheArm)
{
    for (const auto& [what, head] : {std::pair{"a load arrow", true}, {"a line with a cross a third as long", false}}) {
        SCOPED_TRACE(what);
        ReportPage page;
        auto line = [&page](double x, double y, double w, double h, double pen = 1.0) { AddLine(page, x, y, w, h, pen); };
        // the arm: its thick bar and the upper part rising from the bar's end
        line(100.0, 100.0, -10.0, 20.0, 3.0);
        line(100.0, 100.0, 8.0, -16.0);
        // a shaft 9 long whose end lies on the bar, its base line a third as long across it
        const double tip = 95.0, y = 110.0, l = 9.0, h = 0.5 * 0.33 * l, base = tip - h;
        line(tip - l, y, l, 0.0);
        line(base, y - h, 0.0, 2.0 * h);
        if (head) {
            line(base, y - h, tip - base, h);
            line(base, y + h, tip - base, -h);
        }
        Counts counts;
        const int found = Count(counts, "on the arm", [&] { ExpectTextsAndLoadsClearOfTheAnchorArms(page); });
        EXPECT_EQ(found, head ? 1 : 0);
    }
}

// The check of the anchor's arm tells the stirrup, which hangs on from the bar's far end along the
// height, from a fixing's line along the bottom edge of a low panel that ends beside the bar's end
// and runs back across the bar's run: section B's "15,0" of a 900 x 48 panel typed in the program
// stood a unit and a half beside that line's end, clear of the arm, and was counted as on it. A
// number as near the stirrup still counts.
TEST(AnchorArmCheck, TellsTheStirrupFromAFixingsLineBesideTheBarsEnd)
{
    for (const auto& [what, left, top, expected] :
         {std::tuple{"beside the fixing's line", 669.9, 393.2, 0}, {"beside the stirrup", 668.0, 414.0, 1}}) {
        SCOPED_TRACE(what);
        ReportPage page;
        auto line = [&page](double x, double y, double w, double h, double pen = 1.0) { AddLine(page, x, y, w, h, pen); };
        // the bar, the upper part rising from its joint, the stirrup from its far end down, and
        // the fixing's line along the bottom edge ending beside that end
        line(663.2, 402.25, 4.0, 7.15, 3.0);
        line(653.97, 381.24, 9.77, 21.85);
        line(666.65, 408.56, 0.0, 11.91);
        line(668.44, 407.49, -14.99, 0.0);
        // the number reading upwards, as section B's numbers along the height do
        ReportObject memo = ReportMemoObject("15,0", 0.0, 0.0, 12.0, 30.0);
        memo.fontSize = 5;
        memo.rotation = 90;
        const ReportRect box = MemoTextBox(memo);
        memo.left += left - box.left;
        memo.top += top - box.top;
        page.objects.push_back(memo);
        Counts counts;
        EXPECT_EQ(Count(counts, "on the arm", [&] { ExpectTextsAndLoadsClearOfTheAnchorArms(page); }), expected);
    }
}

// The checks of numbers on lines and of texts crossed by a line see the circles of the parts'
// symbols (a fixing's ring, a bolt): a "15,0" stood on the upper fixing's ring and neither check
// counted it. A number on the ring's outline or wholly inside a ring stands on the symbol; one a
// unit and a half beside it, or on the end disc of its own dimension line, does not.
TEST(CircleCheck, ANumberOnAPartsCircleCountsOneBesideItDoesNot)
{
    struct Case
    {
        const char* what;
        double radius;      // of the ring at (100, 100)
        double left, middle;  // the number's text box: its left and the middle of its height
        int onLines, crossed;
    };
    ReportObject number = ReportMemoObject("15,0", 0.0, 0.0, 30.0, 12.0);
    number.fontSize = 5;
    const ReportRect box = MemoTextBox(number);
    const double halfAUnitOverTheLine = 104.0 - 0.5 - box.height / 2.0;
    for (const Case& c : {Case{"across the ring's outline", 4.0, 102.0, 100.0, 1, 1},
                          Case{"half a unit beside it", 4.0, 104.5, 100.0, 1, 0},
                          Case{"a unit and a half beside it", 4.0, 105.5, 100.0, 0, 0},
                          Case{"wholly inside a wide ring", 20.0, 94.0, 100.0, 1, 1},
                          Case{"half a unit over its own line, on its end disc", 4.0, 150.0, halfAUnitOverTheLine, 0, 0}}) {
        SCOPED_TRACE(c.what);
        ReportPage page;
        ReportObject ring = ReportShapeObject(ReportShapeKind::Ellipse, 100.0 - c.radius, 100.0 - c.radius, 2.0 * c.radius,
                                              2.0 * c.radius);
        ring.name = "Ring";
        page.objects.push_back(ring);
        // a dimension line along x at y 104 from 152 to 190, overhanging, with its grey end discs
        AddLine(page, 150.0, 104.0, 42.0, 0.0, 1.0);
        for (const double x : {152.0, 190.0}) {
            ReportObject disc = ReportShapeObject(ReportShapeKind::Ellipse, x - 1.5, 102.5, 3.0, 3.0);
            disc.fillColor = clMedGray;
            page.objects.push_back(disc);
        }
        ReportObject memo = number;
        memo.left += c.left - box.left;
        memo.top += c.middle - box.height / 2.0 - box.top;
        page.objects.push_back(memo);
        Counts counts;
        EXPECT_EQ(Count(counts, "numbers on lines", [&] { ExpectLabelsClearOfLines(page); }), c.onLines);
        EXPECT_EQ(Count(counts, "texts crossed by a line", [&] { ExpectTextsClearOfLines(page); }), c.crossed);
    }
}

// The markers' check sees the circles of the parts' symbols too: a marker's disc on a fixing's
// ring, or inside it, reads as part of the symbol; one beside the ring does not.
TEST(CircleCheck, AMarkerOnAPartsCircleCountsOneBesideItDoesNot)
{
    // the ring of radius 4 at (100, 100), the marker's disc of radius 3
    for (const auto& [what, cx, expected] : {std::tuple{"across the ring's outline", 106.0, 1}, {"inside the ring", 100.5, 1},
                                              {"beside the ring", 107.6, 0}}) {
        SCOPED_TRACE(what);
        ReportPage page;
        ReportObject ring = ReportShapeObject(ReportShapeKind::Ellipse, 96.0, 96.0, 8.0, 8.0);
        ring.name = "Ring";
        page.objects.push_back(ring);
        ReportObject disc = ReportShapeObject(ReportShapeKind::Ellipse, cx - 3.0, 97.0, 6.0, 6.0);
        disc.fillColor = clLime;
        disc.lineColor = clRed;
        page.objects.push_back(disc);
        ReportObject number = ReportMemoObject("6", cx - 3.0, 97.0, 6.0, 6.0);
        number.fontColor = clRed;
        page.objects.push_back(number);
        Counts counts;
        EXPECT_EQ(Count(counts, "markers on lines or texts", [&] { ExpectMarkersClear(page); }), expected);
    }
}

// A text whose box reaches onto a pin load's dotted box counts once, hidden under it where the
// box was drawn after it, over it where before; so does a marker's disc, its number with it; a
// text beside the box does not.
TEST(PinLoadBoxCheck, ATextOrMarkerOnAPinLoadBoxCountsOneBesideItDoesNot)
{
    struct Case
    {
        const char* what;
        bool marker;
        double left;  // of the text's box or the disc; the pin-load box spans x 100 to 110
        bool drawnFirst;
        int under, over;
    };
    const Case cases[] = {
        {"a number reaching onto the box, drawn before it", false, 95.0, true, 1, 0},
        {"a number reaching onto the box, drawn after it", false, 95.0, false, 0, 1},
        {"a number beside the box", false, 111.0, true, 0, 0},
        {"a marker on the box, drawn before it", true, 105.0, true, 1, 0},
        {"a marker beside the box", true, 112.0, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportPage page;
        ReportObject box = ReportShapeObject(ReportShapeKind::Rectangle, 100.0, 100.0, 10.0, 5.0);
        box.fillColor = clMedGray;
        box.lineStyle = ReportLineStyle::Dot;
        box.name = "PinBox";
        std::vector<ReportObject> put;
        if (c.marker) {
            ReportObject disc = ReportShapeObject(ReportShapeKind::Ellipse, c.left, 99.0, 6.0, 6.0);
            disc.fillColor = clLime;
            put.push_back(disc);
            ReportObject number = ReportMemoObject("1", c.left, 99.0, 6.0, 6.0);
            number.fontColor = clRed;
            put.push_back(number);
        } else {
            ReportObject number = ReportMemoObject("58,93", 0.0, 0.0, 30.0, 12.0);
            number.fontSize = 5;
            const ReportRect b = MemoTextBox(number);
            number.left += c.left - b.left;
            number.top += 100.0 - b.top;
            put.push_back(number);
        }
        if (!c.drawnFirst)
            page.objects.push_back(box);
        for (const ReportObject& o : put)
            page.objects.push_back(o);
        if (c.drawnFirst)
            page.objects.push_back(box);
        Counts counts;
        Count(counts, "texts or markers under a pin-load box", [&] { ExpectTextsClearOfPinLoadBoxes(page); },
              {{"drawn over", "texts or markers over a pin-load box"}});
        EXPECT_EQ(counts.count["texts or markers under a pin-load box"], c.under);
        EXPECT_EQ(counts.count["texts or markers over a pin-load box"], c.over);
    }
}

// The centre of gravity's two numbers read as one label: the x over the y (turned, left of it), a
// unit or two apart and starting together, each half a unit clear of the cross's arms. Lines 0,4
// apart and 4 units staggered, as the turned drawing of a 600 x 300 panel with three openings set
// them, count; and so does a number on an arm.
TEST(CentreOfGravityCheck, LinesApartStaggeredOrOnTheCrossCount)
{
    DesignModel m;
    ResetDesignModelDefaults(m);
    m.CentroidX = 313.55f;
    m.CentroidY = 150.0f;
    m.DrawingOriginX = 0.0f;
    m.DrawingOriginY = 500.0f;
    const std::string tx = FormatFixed(m.CentroidX, m.NumberPrecision, m.NumberDigits);
    const std::string ty = FormatFixed(m.CentroidY, m.NumberPrecision, m.NumberDigits);
    struct Case
    {
        const char* what;
        bool turned;
        double gap, stagger;  // between the lines' boxes across, and of their starts along
        double offArm;        // the x's distance from the cross's arm it reads along
        int apart, onCross;
    };
    const Case cases[] = {
        {"a unit apart, aligned, a unit off the arm", false, 1.0, 0.0, 1.0, 0, 0},
        {"turned, a unit apart, aligned", true, 1.0, 0.0, 1.0, 0, 0},
        {"turned, 0,4 apart and 4 staggered", true, 0.4, 4.0, 1.0, 1, 0},
        {"four units apart", false, 4.0, 0.0, 1.0, 1, 0},
        {"the x on its arm", false, 1.0, 0.0, -1.0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DrawingFrame frame{c.turned ? DrawingOrientation::Rotated : DrawingOrientation::Overview, 1.0f, 0.0f};
        const PagePoint centre = ToPage(m, frame, m.CentroidX, m.CentroidY);
        ReportPage page;
        // the cross's arm the x reads along, the other arm away from both numbers, which stand
        // below the one on page 1 and right of it turned, reading from 3 units past the centre
        AddLine(page, centre.x, centre.y, c.turned ? 0.0 : 40.0, c.turned ? -40.0 : 0.0, 1.0);
        AddLine(page, centre.x, centre.y, c.turned ? -40.0 : 0.0, c.turned ? 0.0 : -40.0, 1.0);
        for (ReportObject& arm : page.objects)
            arm.lineStyle = ReportLineStyle::DashDot;
        auto put = [&](const std::string& text, double across, double along) {
            ReportObject number = ReportMemoObject(text, 0.0, 0.0, 40.0, 10.0);
            number.fontSize = 4;
            number.rotation = c.turned ? 90 : 0;
            const ReportRect b = MemoTextBox(number);
            if (c.turned) {
                number.left += centre.x + across - b.left;
                number.top += centre.y - 3.0 - along - b.height - b.top;
            } else {
                number.left += centre.x + 3.0 + along - b.left;
                number.top += centre.y + across - b.top;
            }
            page.objects.push_back(number);
            return b;
        };
        const ReportRect x = put(tx, c.offArm, 0.0);
        put(ty, c.offArm + (c.turned ? x.width : x.height) + c.gap, c.stagger);
        Counts counts;
        Count(counts, "centre of gravity's lines apart or staggered",
              [&] { ExpectCentreOfGravityLabelTogether(page, m, frame); },
              {{"on its cross's arm", "centre of gravity's numbers on its cross"}});
        EXPECT_EQ(counts.count["centre of gravity's lines apart or staggered"], c.apart);
        EXPECT_EQ(counts.count["centre of gravity's numbers on its cross"], c.onCross);
    }
}

// On the turned drawing the chain of the openings' x edges stands beside the lower fixings'
// distances, a row off, and its end marks' ticks reach most of the way across that row: a number
// longer than its segment stood on its ticks, where nothing took it across the line and it could
// stand beyond them only nearer the fixings' line than its own (seed 1: 99, 465 x 255 gable with
// ten openings; seed 4: 81 and 172). Such a chain, where its numbers cannot take turns between
// the row over the line and the row across it, gave way to the note on the openings' table; now
// the label pass places them, spread with leaders, and the chain is drawn where they read. No
// number of the turned drawing stands on a line. Where the fixings' line does not run along the
// crowded numbers, they keep their place (CrowdedOpeningChainsGiveWayToANoteOnTheOpeningsTable).
// Seed 4's panels stand an upper fixing in a round opening; the engineer moves it down between the
// openings (ho 40, and 45 on the right of 172), so that the openings stay as they were.
TEST_F(DrawingLayoutTest, TurnedOpeningNumbersStoodOnTheirTicksBesideTheFixingsLine)
{
    const struct
    {
        uint32_t seed;
        int number;
        std::function<void()> moveAnchors;
    } cases[] = {{1u, 99, [] {}},
                 {4u, 81, [] { TypeAnchorBox(*Form02_Anker->E_HulsHoLi, &TForm02_Anker::E_HulsHoLiExit, "40"); }},
                 {4u, 172, [] {
                      TypeAnchorBox(*Form02_Anker->E_HulsHoLi, &TForm02_Anker::E_HulsHoLiExit, "40");
                      TypeAnchorBox(*Form02_Anker->E_HulsHoRe, &TForm02_Anker::E_HulsHoReExit, "45");
                  }}};
    for (const auto& [seed, number, moveAnchors] : cases) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] {
                        EnterGeneratedPanel(panel, OpeningsOverAnchors::Kept);
                        moveAnchors();
                    }});
        ASSERT_EQ(Model().RectOpeningCount + Model().RoundOpeningCount + Model().PolygonOpeningCount,
                  int(panel.openings.size()));
        ASSERT_GE(document.PageCount(), 2);
        const ReportPage& page = document.pages.back();
        EXPECT_GT(std::count_if(page.objects.begin(), page.objects.end(), IsOpeningChainLabel), 0);
        EXPECT_EQ(ExpectOpeningsTableNotesNameTheirTable(page), 0);
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
    }
}

// On low panels the VX anchor's stirrups reach down past the lower fixings, and a lower fixing's
// distance to the bottom edge, running inwards beside it, ran along a stirrup: its number, set
// aside above the fixing, stood on the anchor's lines or on the anchor's own distance (seed 12: 62,
// 1135 x 90; seed 13: 77; seed 11: 238; seed 15: 205; seed 3: 286; seed 1: 47), on both drawings.
// That distance now runs outwards, between the fixing and the edge, where the anchor stands there.
TEST_F(DrawingLayoutTest, LowerFixingsDistanceRanAlongTheAnchorsStirrup)
{
    ForBothDrawingsOfGenerated(
        {{12, 62}, {13, 77}, {11, 238}, {15, 205}, {3, 286}, {1, 47}},
        [&](const ReportPage& page, const DrawingFrame&, bool) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        });
}

// A number set aside at one end of its short segment that found no clear place near it stayed
// where it stood, on the lines there, though the other end of its segment was clear: a fixing's
// "15,0" on two other dimension lines (seed 10: 95, 230 x 90 with a corner plate), section B's
// "6,0" on the load-bearing layer's line of the turned drawing (seed 10: 205, 1455 x 155), a
// "13,0" on section mark A (seed 1: 86). It looks beside the other end too.
TEST_F(DrawingLayoutTest, NumberAsideFoundNoPlaceAtOneEndOfItsSegment)
{
    ForBothDrawingsOfGenerated(
        {{10, 95}, {10, 205}, {1, 86}},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
        });
}

// Below the panel a fixing's distance shorter than its number, "30,0", stands past its segment's end,
// right over the openings' chain's "30,0" lifted over its own ticks (seed 1: 282, 1455 x 330; seed
// 6: 102; seed 100: 64; seed 104: 258): each number beside a segment of its value, whichever way
// the eye pairs them. The check took the lower one for the fixing's too, its segment's being the
// nearer of that value, and counted it beside its own end marks. Each segment carries one number,
// the nearer across taking it: both read right; without the fixing's number the lower one is the
// fixing's again and stands beside the openings' end marks. (Since section B makes room for the
// right heights chain's row beyond, the first three are drawn otherwise and their two numbers no
// longer meet: every panel is still checked, and 100: 64 still shows the pair.)
TEST_F(DrawingLayoutTest, TwoNumbersOfOneValueOverEachOther)
{
    int pairs = 0;
    for (const auto& [seed, number] : {std::pair{1u, 282}, {6u, 102}, {100u, 64}, {104u, 258}}) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ASSERT_GE(document.PageCount(), 2);
        DrawingFrame frame = build->Drawing.Frame;
        PlaceOverviewAsDrawn(Model(), frame, *build);
        const ReportPage& page = document.pages.front();
        auto failures = [&](const ReportPage& p) {
            Counts counts;
            return Count(counts, "numbers", [&] { ExpectNumbersAtTheirOwnChains(p, Model(), frame, false); });
        };
        EXPECT_EQ(failures(page), 0);
        // the numbers of one value along the page, one over the other within two rows
        for (size_t i = 0; i < page.objects.size(); ++i) {
            const ReportObject& a = page.objects[i];
            for (size_t j = 0; j < page.objects.size(); ++j) {
                const ReportObject& b = page.objects[j];
                if (i == j || !IsDimensionLabel(a) || !IsDimensionLabel(b) || a.rotation != 0 || b.rotation != 0 ||
                    !NumberOf(ReportPlainText(a.text, a.html)) || ReportPlainText(a.text, a.html) != ReportPlainText(b.text, b.html))
                    continue;
                const Box ea = Extent(a), eb = Extent(b);
                const double along = std::min(ea.right, eb.right) - std::max(ea.left, eb.left);
                if (!(eb.top > ea.top && eb.top - ea.bottom < eb.bottom - eb.top && along > (ea.right - ea.left) / 2.0))
                    continue;
                ++pairs;
                SCOPED_TRACE(Describe(a) + " over " + Describe(b));
                ReportPage without = page;
                without.objects.erase(without.objects.begin() + std::ptrdiff_t(i));
                EXPECT_GT(failures(without), 0) << "the lower number left alone";
            }
        }
    }
    EXPECT_GE(pairs, 1);
}

// Above a 315 x 460 panel with five pin loads (generated panel 208 of seed 138) the pins' chain ran
// a row of the fixings' numbers beyond the upper fixings' line, but its end marks' ticks reach a
// whole tick below it: the fixing's "42,0" stood a unit under one, read as touching the pins'
// segment, and found no clearer place. The pins' chain runs beyond the ticks' reach as well.
TEST_F(DrawingLayoutTest, FixingsNumberUnderThePinsChainsEndMark)
{
    ForBothDrawingsOfGenerated(
        {{138, 208}}, PinLoadsAtLeast{5}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLabelsClearOfLines(page);
        });
}

// Tall narrow panels with five or six pin loads: the pins' chain, spread along its line in one
// row, ties each number off its segment by a leader slanting from the number's middle down to its
// segment's. The label pass weighed such a number where it stood with the leader of a number set
// straight over its segment instead, which ran through the next number of the row; it moved the
// number, or found no place and left it there untied ("10,00" of seed 130: 144, 210 x 405, read as
// nobody's), and another's slanting leader ran through a number it had moved ("30,00" of seed 130:
// 144, "20,00" of seed 129: 225). A leader to a segment beyond a short one crosses the short one's
// end ticks, which blocked it (seed 125: 108); one that finds no place keeps its short leader (seed
// 4: 221).
TEST_F(DrawingLayoutTest, SpreadPinsNumbersWeighedWithAnotherLeader)
{
    ForBothDrawingsOfGenerated(
        {{130, 144}, {129, 225}, {125, 108}, {4, 221}}, PinLoadsAtLeast{5},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLabelsClearOfLines(page);
            ExpectLeadersShortAndApart(page, frame);
        });
}

// The pins' chain spread in one row started at the chain's start and ran past its far end only:
// on a 155 x 445 gable with five pins (seed 44: 248) six numbers need half as much again as the
// chain's length, and the last ones stood so far past it that their leaders ran 47 to 56 units
// (seed 175: 294 as well, where two of them crossed); elsewhere the last number ran out of the
// drawing's room and the label pass scattered the row (seed 130: 269, seed 161: 272). The row
// spreads about its segments' middles, past either end as far as it stands clear of the page's
// other texts and lines.
TEST_F(DrawingLayoutTest, SpreadPinsRowRanPastOneEndOnly)
{
    ForBothDrawingsOfGenerated(
        {{44, 248}, {175, 294}, {130, 269}, {161, 272}}, PinLoadsAtLeast{5},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLeadersShortAndApart(page, frame);
            ExpectTextsApart(page);
        });
}

// A fixing's short vertical distance sets its number aside, beyond the panel's edge or beyond the
// fixing, where the fixings' chain, the bolt's symbol or the VX anchor's stirrups left it no clear
// place, and it stayed on their lines:
// - the panel's red edge, where every fixing's vertical distance ends, was kept as far from as
//   another dimension's end tick, so that the number did not fit between the edge and a band
//   line below it (seed 158: 156, 375 x 445);
// - its leader ran to a point a little in from the segment's end, which lay under the bolt's
//   symbol drawn over the segment or beyond another fixing's symbol: the leader now runs to the
//   very end where that is the only way (seed 120: 101, 330 x 455; seed 123: 232, 1245 x 140;
//   seed 70: 24, "23,0" on the fixings' chain);
// - the VX anchors' "1,0" and "2,0" of a height chain, set beside their tiny segments, had leaders
//   running across from the number's end along its own corner, read as a stroke of it (seed 112:
//   82, 815 x 485 notch; seed 147: 73, 725 x 475 gable): a leader keeps a unit clear of its number.
TEST_F(DrawingLayoutTest, FixingsShortDistancesFoundNoPlaceBesideTheirEdge)
{
    ForBothDrawingsOfGenerated(
        {{158, 156}, {120, 101}, {123, 232}, {70, 24}, {112, 82}, {147, 73}},
        [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersReadRight(page, frame, overview);
        });
}

// On page 1 the upper fixing's vertical distance to the top edge, "15,0" set below its segment's
// end beside the fixing, stood on the fixing's ring on more than half of the generated panels: the
// label pass kept its numbers clear of lines only, not of the circles of the parts' symbols (seed
// 70: 1, 1175 x 180; 31, 865 x 405, two fixings).
TEST_F(DrawingLayoutTest, FixingsDistanceStoodOnTheFixingsRing)
{
    ForBothDrawingsOfGenerated({{70, 1}, {70, 31}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        ExpectLeadersShortAndApart(page, frame);
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
    });
}

// On a 165 x 475 gable (seed 142: 186) the pins' "25,00", set into the second row over its short
// segment, stood on the drawing's title; the label pass found no other place for it and it stayed
// there, a row off its line without a leader. A pins' chain whose second row stands on another
// text or line takes one row, spread.
TEST_F(DrawingLayoutTest, PinsSecondRowOnTheTitle)
{
    const GeneratedPanel panel = GeneratePanel(142, 186);
    ASSERT_EQ(panel.pins.size(), 5u);
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    ASSERT_GE(document.PageCount(), 2);
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
        ExpectTextsApart(page);
    });
}

// A part's symbol drawn over a short segment crosses it at its middle, where the leader of its
// number, set beside the segment's end, met it: every place of the number was refused for its
// leader, and the number stayed where it stood, on the lines there. The turned section B's pin
// depth "6,0" stood on the load-bearing layer's lines under the fixing's symbol (seed 116: 142,
// 1370 x 110; seed 163: 184), the pins' "13,0" by a corner plate on the joint's lines and the
// fixing's symbol (seed 124: 55, 1480 x 125 with twelve openings). The leader now meets the segment
// between its end and the symbol, on both drawings.
TEST_F(DrawingLayoutTest, LeaderMetItsShortSegmentUnderAPartsSymbol)
{
    ForBothDrawingsOfGenerated(
        {{116, 142}, {163, 184}, {124, 55}},
        [&](const ReportPage& page, const DrawingFrame& frame, bool) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectLeadersShortAndApart(page, frame);
        });
}

// On a 1365 x 455 step panel (seed 45: 279) the first opening 16 cm from the left edge gets a
// segment far shorter than its number, which is set aside before it; finding no clear place there,
// the number slid along its line past the overall height line, where it read as a dimension
// outside the panel. On a 175 x 230 panel (seed 229: 203) the crowded inner height chain's "44,0",
// moved off its place below the chain's foot, came to stand with its edge exactly on the overall
// height line, seven units off, a whole number of the pass's steps; on a 170 x 250 panel (seed 240:
// 235) the chain's "15,0", spread past its foot, likewise. A number keeps on its side of the
// overall lines, across its own and along it, its edge off them.
TEST_F(DrawingLayoutTest, OpeningNumberSlidPastTheOverallHeightLine)
{
    for (const auto& [seed, number, text] : {std::tuple{45u, 279, "16,0"}, {229u, 203, "44,0"}, {240u, 235, "15,0"}}) {
        const GeneratedPanel panel = GeneratePanel(seed, number);
        SCOPED_TRACE("seed " + std::to_string(seed) + ", " + panel.Name());
        BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
        ASSERT_GE(document.PageCount(), 2);
        EXPECT_GE(TextsReading(document.pages.front(), text), 1);
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool) {
            ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels));
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        });
    }
}

// On a 1435 x 135 panel with a corner plate and eight openings (seed 198: 216) a VX anchor stands
// 13 cm from the plate's joint: its distance "13,0" to the joint has no room on its segment and
// was set beside the anchor, inside the panel near the foot, where on the turned drawing it stood
// on the joint's thick line and the pin symbols there. Such a distance runs below the panel.
TEST_F(DrawingLayoutTest, AnchorsDistanceToTheCornerJointStoodOnTheJointLine)
{
    ForBothDrawingsOfGenerated({{198, 216}}, [&](const ReportPage& page, const DrawingFrame& frame, bool) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        const Box panelBox = PanelBox(Model(), frame);
        int outside = 0;
        for (const ReportObject& o : page.objects)
            if (IsDimensionLabel(o) && o.text == "13,0")
                outside += Overlap(Extent(o), panelBox) ? 0 : 1;
        EXPECT_GE(outside, 1) << "the anchor's distance to the joint below the panel";
    });
}

// On a 260 x 450 panel drawn small with a corner plate (seed 326: 161) the VX anchors stand 90 cm
// apart, too near for both distances to the top edge to run inwards by the rule for anchors far
// apart: the right one's ran outwards, and its "23,0", with no room on its line, stood beyond the
// top edge on the corner fixing's distance to the plate's joint. Both run inwards, where the
// right one's number has room between the two lines.
TEST_F(DrawingLayoutTest, AnchorsNumberToTheTopEdgeStoodOnTheCornerFixingsLine)
{
    ForBothDrawingsOfGenerated({{326, 161}}, [&](const ReportPage& page, const DrawingFrame&, bool) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
    });
}

// On page 1 of a 180 x 435 panel with six pin loads (seed 344: 232) the pins' crowded chain spread
// its numbers past its start, where the drawing's title, which stood over the chain's start,
// then moved clear of them: into the room between the row and the line, across the leader of
// "15,00", which stood untied, away from its segment. The title keeps clear of the leaders the
// spread numbers are tied by, and every number reads at its own segment.
TEST_F(DrawingLayoutTest, TitleMovedAcrossTheLeaderOfAPinsNumberSpreadPastTheChainsStart)
{
    ForBothDrawingsOfGenerated(
        {{344, 232}}, PinLoadsAtLeast{6}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectLeadersShortAndApart(page, frame);
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectTextsApart(page);
        });
}

// On page 1 of a 760 x 225 gable with twelve openings (seed 350: 136) the openings' chain below
// the panel starts with a 7 cm and, past a 50 cm segment, a 10 cm segment, both shorter than their
// numbers. The label pass set "7,0" past its segment's right end, then "10,0" past its own right
// end, where it stood in the way of the next number's leader; sent back to free that leader's way,
// "10,0" found its place left of its segment taken by "7,0" and stayed where it stood, astride its
// own segment's ticks. Labels moved before it go back for it too: "7,0" stands before the chain's
// start, "10,0" before its segment.
TEST_F(DrawingLayoutTest, ShortSegmentsNumberSentBackFoundItsPlaceTaken)
{
    ForBothDrawingsOfGenerated({{350, 136}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a 380 x 470 gable with five pin loads (seed 345: 120) the pins' chain runs right
// under the page header, and "35,00", nearly as long as its 35 cm segment, stood over it half a
// unit on both its ticks, with no room above them below the header; set beside its segment in the
// row instead, it read as the next segment's second number. The drawing is drawn smaller by what
// that number lacks: it stands over its own segment, clear of its ticks, below the header.
TEST_F(DrawingLayoutTest, PinsNumberOnItsTicksRightUnderThePageHeader)
{
    ForBothDrawingsOfGenerated(
        {{345, 120}}, PinLoadsAtLeast{5}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectLabelsClearOfLines(page);
            EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
            ExpectNumbersAtTheirOwnChains(page, Model(), frame, !overview);
            ExpectTextsApart(page);
            if (!overview)
                return;
            ExpectPinsNumberOverItsSegmentBelowTheHeader(page, frame, "35,00", 35.0);
        });
}

// On page 1 of a 1455 x 480 panel with a corner plate at 75 cm and seven openings (seed 352: 131)
// the lower fixings' line below the panel holds four segments near the corner plate (65, 30, 10
// and 60 cm): four numbers on about 55 units of line that need about 66. Drawn each by its part,
// set over or beside their segments, they ran together, and the label pass left "10,0" on the tick
// between the 65 and the 30 cm segment, under section A's cut mark. They spread along the line as
// a crowded chain's numbers do, clear of the ticks and of the cut mark, each tied to its own
// segment by a short leader; on the turned drawing, where the row across the line has room, they
// alternate as before.
//
// On page 1 of a 920 x 430 panel with a corner plate at 40 cm and eight openings (seed 389: 141)
// the lower fixings' line holds, by the corner plate, segments of 65, 30, a very short one, 10 and
// 30 cm. The numbers of the first 30 and of the 10 cm segment, too long for their segments, were
// set beside them, each over its neighbour's segment: they ran into no other number, so nothing
// moved the first "30,0", which stood across the next segment's tick and read as its number. Such
// numbers spread along the line as those that run together do, each tied to its own segment; on
// the turned drawing, where the numbers set beside their segments run into each other and
// alternate across the line, they stay as before.
TEST_F(DrawingLayoutTest, LowerFixingsLineCrowdedByTheCornerPlate)
{
    ForBothDrawingsOfGenerated({{352, 131}, {389, 141}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a 320 x 80 step panel drawn small (seed 411: 273) the height chain beside the
// panel's left edge is crowded: its numbers, spread in one row, run past the panel's top, where
// "25,0" stood by the overall height line's end mark. The label pass moved it up and across that
// line, past its top end, where it read as a dimension beyond the overall line. A height chain's
// number keeps on its chain's side of the overall line past the panel's top as well.
TEST_F(DrawingLayoutTest, HeightChainsNumberSpreadPastTheTopCrossedTheOverallLine)
{
    ForBothDrawingsOfGenerated({{411, 273}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels));
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On a 295 x 300 panel with a corner plate and a top band (seed 437: 144) the corner fixing's
// distance to the top edge, kept off the other top fixing's ring, ran on the plate's joint's
// side, 7 units beside the right VX anchor's distance to that edge: its "15,0", with no room on
// its segment, stood across that line, its end mark and the band's dotted line, with no clear
// place near. It runs on the other side, where the number finds a place.
TEST_F(DrawingLayoutTest, CornerFixingsNumberToTheTopEdgeStoodOnTheAnchorsDistance)
{
    ForBothDrawingsOfGenerated({{437, 144}}, [&](const ReportPage& page, const DrawingFrame&, bool) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        ExpectTextsApart(page);
    });
}

// On page 1 of a 165 x 210 panel with a notch and seven openings (seed 489: 296) the openings'
// height chain left of the panel is crowded near its foot, and neither the row between it and the
// overall height line nor the row across it, beside the fixings' heights, takes its numbers: set
// as far off as its end marks' ticks reach on the panel's side, the row stood on the overall line,
// and "3,0", with no place found elsewhere, stayed there, across that line. Where neither row
// serves, the row comes back towards the chain's line, a unit clear of the overall line.
TEST_F(DrawingLayoutTest, CrowdedHeightChainsRowKeptOffTheOverallHeightLine)
{
    ForBothDrawingsOfGenerated({{489, 296}}, [&](const ReportPage& page, const DrawingFrame& frame, bool) {
        ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels));
        ExpectLabelsClearOfLines(page);
        EXPECT_EQ(ExpectTextsClearOfLines(page), 0);
        ExpectTextsApart(page);
    });
}

// On page 1 of a 165 x 415 panel with twelve openings and six pin loads (seed 503: 264) the pins'
// chain runs right under the page header and starts with a 10 cm segment whose "10,00", much
// longer than it, stood over it across both its ticks. The place beside the segment, before the
// chain's start, counted as free, but the drawing's title stands there, so the label pass found no
// other place and left the number on its ticks. It stands over its own segment, clear of its
// ticks, below the header.
TEST_F(DrawingLayoutTest, PinsNumbersPlaceBesideItsSegmentTakenByTheTitle)
{
    ForBothDrawingsOfGenerated(
        {{503, 264}}, PinLoadsAtLeast{6}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersReadRight(page, frame, overview);
            if (!overview)
                return;
            ExpectPinsNumberOverItsSegmentBelowTheHeader(page, frame, "10,00", 10.0);
        });
}

// A chain of the openings' heights that leaves a number unread gives way to the note on the
// openings' table, which names that table; every number on both drawings reads at its own chain,
// and the drawing keeps its scale. (Drawn with the chain of the x edges, whose numbers now read,
// and that chain's two rows, these panels' heights read too.)
// - A 165 x 210 panel with a notch and seven openings (seed 489: 296): the chain left of the panel
//   is crowded near its foot; its spread numbers found no row that reads as the chain's, and the
//   label pass, which moved "6,0" beside its segment first, left "3,0" off its segment, its leader
//   blocked by "6,0".
// - A 150 x 310 panel with a notch and five openings (seed 624: 214): the chain is crowded near its
//   top; "14,0" and "10,0", longer than their segments, spread in the row clear of the end marks'
//   ticks, which on that side leaves no room nearer the chain's line than the overall height line
//   beyond it; "10,0" stood nearer that line than its own and read as a number of the overall
//   height.
// Seed 624's panel stands the right VX anchor and upper fixing in its small window by the top
// right corner; the engineer moves both 10 cm further from the right end (l1 and l2 30), so that
// the openings stay as they were.
TEST_F(DrawingLayoutTest, CrowdedHeightChainThatLeavesANumberUnreadGivesWayToTheNote)
{
    const struct {
        std::pair<uint32_t, int> panel;
        const char* note;
        std::function<void()> moveAnchors;
    } cases[] = {{{489, 296}, "Maße: Tabelle Öffnungen", [] {}},
                 {{624, 214}, "Sizes: table Openings", [] {
                      TypeAnchorBox(*Form02_Anker->E_VXReX, &TForm02_Anker::E_VXReXExit, "30");
                      TypeAnchorBox(*Form02_Anker->E_HulsL2Re, &TForm02_Anker::E_HulsL2ReExit, "30");
                  }}};
    for (const auto& c : cases) {
        ForBothDrawingsOfGenerated({c.panel}, c.moveAnchors, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersReadRight(page, frame, overview);
            ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, build->Drawing.Levels));
            if (!overview)
                return;
            // where a chain gives way, its note names the table in the panel's language
            EXPECT_EQ(ExpectOpeningsTableNotesNameTheirTable(page), 0);
            EXPECT_EQ(build->Drawing.OverviewScaleLimit, 0.0f);
        });
    }
}

// On page 1 of a 260 x 500 panel with a corner plate at 45 cm and three openings (seed 558: 37)
// the lower fixings' line holds, left of the middle, a 65 cm segment, a stretch it leaves open,
// which section A's cut mark runs down into, and a 10 cm segment by the corner plate, whose
// "10,0", too long for it, was set before it, over that stretch. It ran into no other number, but
// the cut mark's end stood across it; between the cut mark with its arrow, the ticks, the fixing's
// symbol and the openings' chain's numbers spread round it the label pass found it no clear place,
// and it stayed there. It spreads with the 65 cm segment's number beside it into the row just
// clear of the ticks, tied to its own segment by a short leader, while "65,0" stays over its own.
TEST_F(DrawingLayoutTest, LowerFixingsNumberUnderTheSectionsCutMark)
{
    ForBothDrawingsOfGenerated({{558, 37}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a crowded 322 x 82 panel with a corner plate at 218.5 cm and nine openings (seed
// 1020: 258) the right VX anchor's distance to the top edge runs inwards, beside the plate's joint,
// and its "23,0", with no room on its segment, stands beyond the top edge, where the corner
// fixing's distance to the joint runs: it stood across that line. That line runs beyond it, as the
// top fixing's line beside an anchor does.
TEST_F(DrawingLayoutTest, AnchorsNumberBeyondTheTopEdgeStoodOnTheCornerFixingsLine)
{
    ForBothDrawingsOfGenerated({{1020, 258}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a 1500 x 110 panel with a corner plate at 135 and two openings (seed 556: 80) the
// lower opening, 10 cm high and 10 cm above the foot, has its own height chain right of the panel:
// 10, 10 and 90 cm, the two short segments' numbers longer than their segments. Crowded, the chain
// set the opening's "10,0" in a second row, one text height further from its line towards the
// panel, which that row reached into: the number stood inside the panel's right end, across its
// edge and the bottom band's dotted line, away from its segment. A chain's second row never
// reaches into the panel or a section; the chain's numbers stand beside it, tied to their segments.
TEST_F(DrawingLayoutTest, CrowdedHeightChainsSecondRowReachedIntoThePanel)
{
    ForBothDrawingsOfGenerated({{556, 80}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of two crowded panels, 250 x 206.5 with seven openings (seed 1023: 200) and a 244 x
// 101.5 gable with seven openings (seed 1029: 72), the openings' length chain below the panel
// holds short segments whose numbers, a little longer than them, stood over them in the row just
// above the line, across their own end marks' ticks: beside the segment, between its tick and the
// next number, was room for them, a fraction of a unit more than the number, and so they were not
// spread into the row across the line; the label pass, which looks for a place in whole units along
// the line, found none there and left "10,0" and "14,0" across the tick. Room that the label pass
// cannot find is no room: such numbers now spread in order into the row across the line.
TEST_F(DrawingLayoutTest, CrowdedOpeningsChainsNumberLeftOnItsTicks)
{
    ForBothDrawingsOfGenerated({{1023, 200}, {1029, 72}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a crowded 167.5 x 96.5 gable with five openings and six pin loads (seed 1037: 225)
// the openings' length chain below the panel runs a row below the lower fixings' line, whose end
// marks' ticks reach down towards it. The 20 cm segment's "20,0", in the row just above the chain's
// line and clear of its own ticks, stood right under the tick of the fixing's distance at 28.5 cm,
// its top on the tick's end; with no room beside its segment between its own ticks, nor between
// the two lines, the label pass found it no clear place and left it there. A number within a unit
// of another dimension's tick is stuck as one on its own ticks: "20,0" takes the row across the
// line with the chain's other numbers there, which spread to read apart.
TEST_F(DrawingLayoutTest, CrowdedOpeningsChainsNumberUnderTheFixingsLinesTick)
{
    ForBothDrawingsOfGenerated({{1037, 225}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On the turned drawing of a 225 x 490 panel with eleven openings and six pin loads (seed 654:
// 180) the pins' chain left of the panel is crowded at its foot and sets "15,00" and "20,00" in
// its second row, where "20,00" stands in line with the drawing's title above it. The title moved
// clear of it by a unit and a half, closer than two numbers of a line of text stand; the label
// pass found the number's place taken by the title, no other, and left it untied a row off its
// line. A title keeps as far from a number in line with it as the number keeps from a text, so
// the number stays over its segment, tied to it.
TEST_F(DrawingLayoutTest, PinsNumberInTheSecondRowByTheDrawingsTitle)
{
    ForBothDrawingsOfGenerated({{654, 180}}, PinLoadsAtLeast{6}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
        constexpr double kTouch = 0.01;
        for (const ReportObject& title : page.objects) {
            if (title.kind != ReportObjectKind::Memo || !title.bold || title.fontSize != 9)
                continue;
            const Box t = Extent(title);
            for (const ReportObject& number : page.objects) {
                if (!IsDimensionLabel(number))
                    continue;
                const Box n = Extent(number);
                const bool alongX = number.rotation == 0 || number.rotation == 180;
                const double half = (alongX ? n.bottom - n.top : n.right - n.left) / 2.0;
                const bool inLine = alongX ? n.top < t.bottom && t.top < n.bottom : n.left < t.right && t.left < n.right;
                const double apart = alongX ? std::max(t.left - n.right, n.left - t.right) : std::max(t.top - n.bottom, n.top - t.bottom);
                if (inLine) {
                    EXPECT_GE(apart, half - kTouch) << Describe(title) << " in line with " << Describe(number) << " at ("
                                                    << n.left << ", " << n.top << ")";
                }
            }
        }
    });
}

// On the turned drawing of a crowded 337 x 88.5 panel with a corner plate at 84.5 cm and nine
// openings (seed 1042: 66) the openings' length chain, right of the panel there, set the "15,0" of
// a segment hardly longer than the number into its row across the line, half a text height and a
// unit off it: 0.02 units inside the reach of its end marks' ticks on that side, whose ends met its
// corners. The label pass, lifting it by half units, found the next place still within a unit of
// the ticks and the one after nearer the overall length line than its own. It stands just clear of
// its ticks.
TEST_F(DrawingLayoutTest, CrowdedOpeningsChainsNumberAcrossItsLineOnItsTicksEnds)
{
    ForBothDrawingsOfGenerated({{1042, 66}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On page 1 of a 315 x 85 panel with a step and two openings (seed 639: 45) the height chain of
// the opening left of the panel is crowded: "10,0", longer than its segment, spread into the row
// clear of the end marks' ticks, which between the chain's line and the overall height line, 19
// units apart, stood nearer the overall line than its own and read as a number of the overall
// height. The overall height line moves out by what it lacks, at the drawing's scale: every number
// on both drawings reads at its own chain, the opening's chain keeps its numbers (no note on the
// openings' table) and the drawing its scale.
TEST_F(DrawingLayoutTest, CrowdedOpeningsOwnHeightChainMovesTheOverallHeightLineOut)
{
    ForBothDrawingsOfGenerated({{639, 45}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
        if (!overview)
            return;
        EXPECT_EQ(TextsReading(page, "Sizes: table Openings"), 0);
        for (const char* number : {"52,0", "10,0", "23,0"})
            EXPECT_GE(TextsReading(page, number), 1) << number;
        EXPECT_EQ(build->Drawing.OverviewScaleLimit, 0.0f);
    });
}

// On the turned drawing of a crowded 326 x 83 panel with a corner plate at 147 cm, seven openings
// and six pin loads (seed 1068: 92) the openings' length chain, right of the panel there, set the
// "16,0" of its 16 cm segment into its row across the line, half a text height and a unit off it,
// 0.02 units inside the reach of its end marks' ticks on that side but with room to spare between
// them along the line. The "10,0" of the short segment below, set into that row after it, spread
// the row along, which brought "16,0" a unit past the end of its segment's first tick; the label
// pass found it no place and left it there. It stands just clear of its ticks over its segment.
// A 332.5 x 117.5 panel with eleven openings (seed 1094: 267) did the same with its "16,5".
TEST_F(DrawingLayoutTest, CrowdedOpeningsChainsNumberSpreadOntoItsTicksEndsAcrossItsLine)
{
    struct Case
    {
        uint32_t seed;
        int number;
        std::size_t pins;
        const char* text;
    };
    for (const Case& c : {Case{1068, 92, 6, "16,0"}, Case{1094, 267, 2, "16,5"}}) {
        ForBothDrawingsOfGenerated({{c.seed, c.number}}, PinLoadsAtLeast{c.pins},
                                   [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
                                       ExpectNumbersReadRight(page, frame, overview);
                                       if (!overview) {
                                           EXPECT_GE(TextsReading(page, c.text), 1) << c.text;
                                       }
                                   });
    }
}

// On page 1 of a 305 x 402 panel with a corner plate at 202 cm, eight openings and two pin loads
// (seed 2010: 164) two fixings' 15 cm distances to the top edge run a short way apart, too close
// for a number between them, and both numbers are set below their ends. The second one's "15,0",
// moved a little along its line, took the only place below the first one's ring; the first found
// none and stayed on the ring and on the edge of the opening beside it. It takes that place now,
// and the second one finds another round it.
TEST_F(DrawingLayoutTest, FixingsShortDistanceMakesWayForItsNeighboursNumber)
{
    ForBothDrawingsOfGenerated({{2010, 164}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ASSERT_EQ(Model().CornerPlateOn, 1);
        ExpectNumbersReadRight(page, frame, overview);
    });
}

// On a 934.6 x 496.4 panel typed in millimetres with seven openings (seed 3011: 170) one opening's
// top, worked out as its bottom plus its height, and another's bottom, typed at that height, stood
// a float's last bit apart. The turned drawing, which dimensioned every y edge apart, drew that
// difference as a segment of the openings' height chain with the number "0,0": a dimension of
// nothing, which no reader can tie to a segment. On a 1353.9 x 449.74 panel typed in hundredths
// (seed 4002: 22) two openings' x edges at 818.18 and 818.2 gave the x chain a "0,0" between ticks
// that stand as one on the paper. The edges are one on both drawings.
TEST_F(DrawingLayoutTest, OpeningsEdgesAHairApartAreOneEdge)
{
    ForBothDrawingsOfGenerated({{3011, 170}, {4002, 22}}, [&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
        ExpectNumbersReadRight(page, frame, overview);
        EXPECT_EQ(TextsReading(page, "0,0"), 0);
    });
}

// Openings' edges a hair apart on a panel typed by hand: an opening typed up to the top edge of a
// 300.1 cm panel at 150.7 with a height of 149.4 ends, as float sums go, 0.00003 below it, and
// one or two openings' own height chains drew the rest above as a segment numbered "0,0"; three
// openings whose edges stand 0.02 apart across and along drew "0,0" in both chains.
TEST_F(DrawingLayoutTest, OpeningsEdgesAHairApartLeaveNoSegmentOfNothing)
{
    struct Case
    {
        const char* name;
        void (*openings)();
    };
    const Case cases[] = {
        {"one opening up to the top", [] { AddRect(100, 150.7f, 120, 149.4f); }},
        {"two openings up to the top", [] {
             AddRect(100, 150.7f, 120, 149.4f);
             AddRect(400, 64.2f, 100, 235.9f);
         }},
        {"three openings 0.02 apart", [] {
             AddRect(100, 50, 150.18f, 100);
             AddRect(250.2f, 180, 100, 60);
             AddRect(400, 50.02f, 80, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildPanel({c.name, [&] {
                        SetSize(600, 300.1f);
                        c.openings();
                    }});
        ASSERT_EQ(Model().CalculationDone, 1);
        ForBothDrawings([&](const ReportPage& page, const DrawingFrame& frame, bool overview) {
            ExpectNumbersReadRight(page, frame, overview);
            EXPECT_EQ(TextsReading(page, "0,0"), 0);
        });
    }
}

// On low panels, whose scale their length sets, page 1's drawing stood at the foot of its box,
// its upper half empty and the titles of the views 45 to 60 mm above them; on the turned drawing
// of a long low panel the titles stood at the sheet's edge, 100 mm from the narrow strip of the
// views. The views stand a gap below their titles (turned: beside them): page 1's at the top of
// its box, the text following below it; the turned one with its titles in the middle across the
// page.
TEST_F(DrawingLayoutTest, TitlesStoodFarFromTheViewsOfALowPanel)
{
    constexpr double kGap = 12.0, kTouch = 0.01;
    for (const char* name : {"800 x 100, seven staggered windows and a round opening",
                             "1400 x 100 with a gable of 40 at 700: the drawing small, the gable's chain above the fixings"}) {
        SCOPED_TRACE(name);
        BuildPanel(PanelCalled(name));
        for (const bool overview : {true, false}) {
            SCOPED_TRACE(overview ? "page 1" : "last page");
            const ReportPage& page = overview ? document.pages.front() : document.pages.back();
            // the titles, and the rest of the drawing, across the box (page y; turned: page x)
            double titlesFrom = 1e9, titlesTo = -1e9, viewsFrom = 1e9, viewsTo = -1e9;
            int titles = 0;
            for (const ReportObject& o : page.objects) {
                if (o.kind == ReportObjectKind::Picture || (o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html).empty()) ||
                    (o.kind == ReportObjectKind::Line && o.lineColor == clWhite))
                    continue;
                const std::string text = o.kind == ReportObjectKind::Memo ? ReportPlainText(o.text, o.html) : "";
                const bool title = o.bold && o.fontSize == 9 &&
                                   (text == Model().UiText[945] || text == Model().UiText[2898] || text == Model().UiText[2899]);
                const Box e = Extent(o);
                const double from = overview ? e.top : e.left, to = overview ? e.bottom : e.right;
                (title ? titlesFrom : viewsFrom) = std::min(title ? titlesFrom : viewsFrom, from);
                (title ? titlesTo : viewsTo) = std::max(title ? titlesTo : viewsTo, to);
                titles += title ? 1 : 0;
            }
            ASSERT_EQ(titles, 3);
            EXPECT_NEAR(viewsFrom - titlesTo, kGap, 0.5);
            if (overview) {
                // the chapters' text follows a few units below the drawing
                const ReportBand* content = page.Band(ReportBandKind::Content);
                ASSERT_NE(content, nullptr);
                double textFrom = page.PrintableHeight();
                for (const ReportObject& o : content->objects)
                    if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
                        textFrom = std::min(textFrom, content->top + MemoTextBox(o).top);
                EXPECT_GE(textFrom, viewsTo - kTouch);
                EXPECT_LT(textFrom, viewsTo + 20.0);
            } else {
                // as much room either side across the page
                EXPECT_NEAR(titlesFrom, page.PrintableWidth() - viewsTo, 1.0);
            }
        }
    }
}

// Not a check: writes the report of every panel of the table as a PDF into the folder named by
// RDTQ_DRAWING_PDFS, for looking at the drawings by eye.
TEST_F(DrawingLayoutTest, DISABLED_WritePdfsOfThePanels)
{
    const QString folder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("RDTQ_DRAWING_PDFS"));
    ASSERT_FALSE(folder.isEmpty());
    // RDTQ_DRAWING_PANELS, where set, picks the panels whose names hold it
    const std::string only = QProcessEnvironment::systemEnvironment().value(QStringLiteral("RDTQ_DRAWING_PANELS")).toStdString();
    // RDTQ_DRAWING_GENERATED, where set, names generated panels by their numbers ("3,17,250")
    // to write instead of the table's, of the seed RDTQ_LAYOUT_SEED where set
    const QString generated = QProcessEnvironment::systemEnvironment().value(QStringLiteral("RDTQ_DRAWING_GENERATED"));
    if (!generated.isEmpty()) {
        for (const QString& number : generated.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const GeneratedPanel panel = GeneratePanel(SeedByHand().value_or(kGeneratedSeed), number.toInt());
            BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
            QString error;
            const QString path = QDir(folder).filePath(QStringLiteral("generated%1.pdf").arg(number));
            EXPECT_TRUE(ExportReportPdf(document, path, {}, &error)) << error.toStdString();
            std::printf("%s: %s, %d pages\n", path.toStdString().c_str(), panel.Name().c_str(), document.PageCount());
        }
        return;
    }
    int n = 0;
    for (const Panel& panel : Panels()) {
        ++n;
        if (!only.empty() && std::string(panel.name).find(only) == std::string::npos)
            continue;
        BuildPanel(panel);
        QString error;
        const QString path = QDir(folder).filePath(QStringLiteral("panel%1.pdf").arg(n));
        EXPECT_TRUE(ExportReportPdf(document, path, {}, &error)) << error.toStdString();
        std::printf("%s: %s, %d pages\n", path.toStdString().c_str(), panel.name, document.PageCount());
    }
}

// Not a check: prints each page's fingerprint of the panels of the table, to compare two builds.
TEST_F(DrawingLayoutTest, DISABLED_PrintPageHashesOfTheNamedPanels)
{
    for (const Panel& panel : Panels()) {
        BuildPanel(panel);
        std::printf("hash named %s: %s\n", panel.name,
                    Model().CalculationDone == 1 ? report_hash::PageHashes(document).c_str() : "refused");
    }
}

// Not a check: prints each page's fingerprint of the generated panels (RDTQ_LAYOUT_SEED, RDTQ_LAYOUT_ONLY) to compare two builds.
TEST_F(DrawingLayoutTest, DISABLED_PrintPageHashesOfGeneratedPanels)
{
    const uint32_t seed = SeedByHand().value_or(kGeneratedSeed);
    const char* only = std::getenv("RDTQ_LAYOUT_ONLY");
    for (int n = 1; n <= 300; ++n) {
        if (only && ("," + std::string(only) + ",").find("," + std::to_string(n) + ",") == std::string::npos)
            continue;
        BuildPanel({"generated", [&] { EnterGeneratedPanel(GeneratePanel(seed, n)); }});
        std::printf("hash seed %u panel %d: %s\n", seed, n,
                    Model().CalculationDone == 1 ? report_hash::PageHashes(document).c_str() : "refused");
    }
}

}  // namespace
