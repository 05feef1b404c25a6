#include "report/report_fixture.h"

#include <gtest/gtest-spi.h>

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
#include "report/report_drawing_frame.h"

namespace {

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
                PlaceDrawing(Model(), frame, orientation, ReportDrawingBoxWidth(*build), 400, build->Drawing.OverviewScaleLimit);
            check(overview ? document.pages.front() : document.pages.back(), frame, overview);
        }
    }
};

struct Box
{
    double left, top, right, bottom;
};

// Where the generated panels' test prints every failure (RDTQ_LAYOUT_VERBOSE), each text names
// its size too: which kind of text a count is made of.
bool ListEveryFailure()
{
    return std::getenv("RDTQ_LAYOUT_VERBOSE") != nullptr;
}

std::string Describe(const ReportObject& o)
{
    if (o.kind == ReportObjectKind::Memo)
        return "text \"" + ReportPlainText(o.text, o.html) + "\"" +
               (ListEveryFailure() ? " [size " + std::to_string(o.fontSize) + (o.bold ? " bold" : "") + "]" : "");
    return o.name;
}

// Where an object shows on the page: a text where its lines are, a line or shape its bounds.
Box Extent(const ReportObject& o)
{
    if (o.kind == ReportObjectKind::Memo) {
        const ReportRect r = MemoTextBox(o);
        return {r.left, r.top, r.left + r.width, r.top + r.height};
    }
    return {std::min(o.left, o.left + o.width), std::min(o.top, o.top + o.height), std::max(o.left, o.left + o.width),
            std::max(o.top, o.top + o.height)};
}

// The drawing of a page (the objects on the page itself but the logo): every object inside its
// box; the number of objects outside.
int ExpectDrawingInsideItsBox(const ReportPage& page, const Box& box)
{
    constexpr double kTouch = 0.01;
    int outside = 0;
    for (const ReportObject& o : page.objects) {
        if (o.kind == ReportObjectKind::Picture)
            continue;
        if (o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html).empty())
            continue;
        const Box e = Extent(o);
        const bool inside = e.left >= box.left - kTouch && e.right <= box.right + kTouch && e.top >= box.top - kTouch &&
                            e.bottom <= box.bottom + kTouch;
        EXPECT_TRUE(inside) << Describe(o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                            << ") leaves the box (" << box.left << ", " << box.top << ")-(" << box.right << ", "
                            << box.bottom << ")";
        outside += inside ? 0 : 1;
    }
    return outside;
}

// No two texts of a page's drawing over each other.
void ExpectTextsApart(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    std::vector<std::pair<const ReportObject*, Box>> texts;
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            texts.push_back({&o, Extent(o)});
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const Box& a = texts[i].second;
            const Box& b = texts[j].second;
            const bool apart = a.right <= b.left + kTouch || b.right <= a.left + kTouch || a.bottom <= b.top + kTouch ||
                               b.bottom <= a.top + kTouch;
            EXPECT_TRUE(apart) << Describe(*texts[i].first) << " and " << Describe(*texts[j].first) << " overlap at ("
                               << a.left << ", " << a.top << ")";
        }
    }
}

// The drawing of a page checked against its box: every object inside, and no two texts over each
// other.
void ExpectDrawingKeepsItsBox(const ReportPage& page, const Box& box)
{
    ExpectDrawingInsideItsBox(page, box);
    ExpectTextsApart(page);
}

// Every text of a drawing reads from the bottom of the sheet or, turned by 90 degrees, from its
// right: on the turned drawing the height chains', the fixings' and the sections' numbers along
// the sheet printed upside down.
void ExpectTextsReadFromTheBottomOrTheRight(const ReportPage& page)
{
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Memo || ReportPlainText(o.text, o.html).empty())
            continue;
        EXPECT_TRUE(o.rotation == 0 || o.rotation == 90)
            << Describe(o) << " turned by " << o.rotation << " at (" << o.left << ", " << o.top << ")";
    }
}

// Whether the segment from (x1, y1) to (x2, y2) comes within `clear` of the box.
bool SegmentNear(const Box& b, double x1, double y1, double x2, double y2, double clear)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double from = 0.0, to = 1.0;  // the part of the segment between each pair of the grown box's sides
    auto keep = [&](double p, double q) {  // p * t <= q
        if (p == 0.0)
            return q >= 0.0;
        (p < 0.0 ? from : to) = p < 0.0 ? std::max(from, q / p) : std::min(to, q / p);
        return from <= to;
    };
    return keep(-dx, x1 - (b.left - clear)) && keep(dx, b.right + clear - x1) && keep(-dy, y1 - (b.top - clear)) &&
           keep(dy, b.bottom + clear - y1);
}

// The shafts of the load arrows on a page: a line along x with the base line of a head, a third
// of its length, standing across it within its span.
std::vector<const ReportObject*> LoadArrowShafts(const ReportPage& page)
{
    std::vector<const ReportObject*> shafts;
    for (const ReportObject& shaft : page.objects) {
        if (shaft.kind != ReportObjectKind::Line || shaft.height != 0.0 || shaft.width == 0.0)
            continue;
        const double from = std::min(shaft.left, shaft.left + shaft.width), length = std::fabs(shaft.width);
        for (const ReportObject& base : page.objects) {
            if (base.kind == ReportObjectKind::Line && base.width == 0.0 &&
                std::fabs(std::fabs(base.height) - 0.33 * length) < 0.01 && base.left >= from && base.left <= from + length &&
                std::fabs(base.top + base.height / 2.0 - shaft.top) < 0.01) {
                shafts.push_back(&shaft);
                break;
            }
        }
    }
    return shafts;
}

// The arms of the VX anchors in the sections: each the drawing's one thick line, the bar, with the
// upper part that rises from the bar's end to the load-bearing layer, a slanted line at least a
// third as long as the bar that starts a little off the bar's end (the foot at the stem is shorter),
// and the stirrup, a thin line along the height at least as long as the bar from near its end.
std::vector<const ReportObject*> AnchorArms(const ReportPage& page)
{
    std::vector<const ReportObject*> arms;
    auto length = [](const ReportObject& o) { return std::hypot(o.width, o.height); };
    for (const ReportObject& bar : page.objects) {
        if (bar.kind != ReportObjectKind::Line || bar.penWidth < 3.0)
            continue;
        arms.push_back(&bar);
        const double reach = 0.2 * length(bar) + 1.5;
        for (const ReportObject& o : page.objects) {
            // the thin stirrup hanging from the bar near its end runs straight along the height
            const bool stirrup = o.lineColor == clBlack && (o.width == 0.0) != (o.height == 0.0) && length(o) >= length(bar);
            if (o.kind != ReportObjectKind::Line || &o == &bar || ((o.width == 0.0 || o.height == 0.0) && !stirrup) ||
                length(o) < length(bar) / 3.0)
                continue;
            for (const auto& [bx, by] : {std::pair{bar.left, bar.top}, {bar.left + bar.width, bar.top + bar.height}})
                for (const auto& [ox, oy] : {std::pair{o.left, o.top}, {o.left + o.width, o.top + o.height}})
                    if (std::hypot(ox - bx, oy - by) < reach && std::find(arms.begin(), arms.end(), &o) == arms.end())
                        arms.push_back(&o);
        }
    }
    return arms;
}

// No text and no load arrow of a drawing comes within a unit of an anchor's arm: a pin beside the
// anchor printed its "V" and its load arrows on the arm, and the turned section B its depth under it;
// with the load tables full the stirrup ran through the "V".
void ExpectTextsAndLoadsClearOfTheAnchorArms(const ReportPage& page)
{
    std::vector<const ReportObject*> near = LoadArrowShafts(page);
    for (const ReportObject& o : page.objects)
        if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
            near.push_back(&o);
    const std::vector<const ReportObject*> arms = AnchorArms(page);
    EXPECT_GE(arms.size(), 2u);
    for (const ReportObject* arm : arms) {
        for (const ReportObject* o : near) {
            // the load arrows point across the stirrup through the pin's place
            if (o->kind != ReportObjectKind::Memo && arm->penWidth < 3.0 && (arm->width == 0.0) != (arm->height == 0.0))
                continue;
            const Box e = Extent(*o);
            EXPECT_FALSE(SegmentNear(e, arm->left, arm->top, arm->left + arm->width, arm->top + arm->height,
                                     1.0 + arm->penWidth / 2.0))
                << Describe(*o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                << ") on the anchor's arm " << arm->name << " from (" << arm->left << ", " << arm->top << ")";
        }
    }
}

// The numbers of the dimensions ("hx=" and "br=" included): plain black texts of size 5 or 6; the
// titles, the load names, the legend and the numbers of the parts are bold or coloured.
bool IsDimensionLabel(const ReportObject& o)
{
    return o.kind == ReportObjectKind::Memo && !o.bold && o.fontColor == clBlack && (o.fontSize == 5 || o.fontSize == 6) &&
           !ReportPlainText(o.text, o.html).empty();
}

// Every number of a dimension keeps a unit clear of every line but its own dimension line: the
// solid black line it reads along, beside or just past its end, nearest to its middle (with the
// lines that continue it); that line may come close but not through it. Lines painted out in
// white do not show.
void ExpectLabelsClearOfLines(const ReportPage& page)
{
    constexpr double kClear = 1.0;
    constexpr double kTouch = 0.01;
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const Box e = Extent(text);
        const bool readsAcross = text.rotation == 0 || text.rotation == 180;
        const double b0 = (readsAcross ? e.left : e.top) - kClear, b1 = (readsAcross ? e.right : e.bottom) + kClear;
        const double middle = readsAcross ? (e.top + e.bottom) / 2.0 : (e.left + e.right) / 2.0;
        // where a dimension line the text reads along lies across it, if it reaches the text
        auto alongAt = [&](const ReportObject& line, double& at) {
            if (line.lineStyle != ReportLineStyle::Solid || line.lineColor != clBlack ||
                (readsAcross ? line.height : line.width) != 0.0)
                return false;
            const double from = readsAcross ? std::min(line.left, line.left + line.width)
                                            : std::min(line.top, line.top + line.height);
            const double to = from + std::fabs(readsAcross ? line.width : line.height);
            at = readsAcross ? line.top : line.left;
            return from < b1 && b0 < to;
        };
        std::optional<double> own;
        for (const ReportObject& line : page.objects) {
            double at = 0.0;
            if (line.kind == ReportObjectKind::Line && alongAt(line, at) &&
                (!own || std::fabs(at - middle) < std::fabs(*own - middle)))
                own = at;
        }
        for (const ReportObject& line : page.objects) {
            if (line.kind != ReportObjectKind::Line || line.lineColor == clWhite)
                continue;
            double at = 0.0;
            const bool isOwn = own && alongAt(line, at) && std::fabs(at - *own) < kTouch;
            const double x2 = line.left + line.width, y2 = line.top + line.height;
            EXPECT_FALSE(SegmentNear(e, line.left, line.top, x2, y2, isOwn ? -kTouch : kClear - kTouch))
                << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                << ") meets " << line.name << " from (" << line.left << ", " << line.top << ") to (" << x2 << ", "
                << y2 << ")";
        }
    }
}

// The numbered markers at the parts (lime discs, each with its number; the legend's aside) stand
// clear: no line runs through a disc, a leader from its rim aside, and no other text or disc lies
// on it. On the turned drawing two of them sat on the lines of the anchor symbols on nearly every
// panel.
void ExpectMarkersClear(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    int markers = 0;
    for (auto disc = page.objects.begin(); disc != page.objects.end(); ++disc) {
        if (disc->kind != ReportObjectKind::Shape || disc->shape != ReportShapeKind::Ellipse || disc->fillColor != clLime)
            continue;
        const auto number = std::next(disc);
        // the legend's markers stand by their texts, in the legend's column
        if (number != page.objects.end() && std::next(number) != page.objects.end() && std::next(number)->text.starts_with("-  "))
            continue;
        ++markers;
        const Box e = Extent(*disc);
        const double r = (e.right - e.left) / 2.0, cx = (e.left + e.right) / 2.0, cy = (e.top + e.bottom) / 2.0;
        for (auto o = page.objects.begin(); o != page.objects.end(); ++o) {
            if (o == disc || o == number)
                continue;
            if (o->kind == ReportObjectKind::Line && o->lineColor != clWhite) {
                // the nearest point of the line to the disc's centre lies within the disc
                const double dx = o->width, dy = o->height, length2 = dx * dx + dy * dy;
                const double t = length2 > 0.0 ? std::clamp(((cx - o->left) * dx + (cy - o->top) * dy) / length2, 0.0, 1.0) : 0.0;
                const double d = std::hypot(o->left + t * dx - cx, o->top + t * dy - cy);
                EXPECT_GT(d, r - 0.5) << "marker " << number->text << " at (" << cx << ", " << cy << ") crossed by " << o->name
                                      << " from (" << o->left << ", " << o->top << ") to (" << o->left + dx << ", "
                                      << o->top + dy << ")";
            } else if ((o->kind == ReportObjectKind::Memo && !ReportPlainText(o->text, o->html).empty()) ||
                       (o->kind == ReportObjectKind::Shape && o->fillColor == clLime)) {
                const Box b = Extent(*o);
                EXPECT_FALSE(b.left < e.right - kTouch && e.left < b.right - kTouch && b.top < e.bottom - kTouch &&
                             e.top < b.bottom - kTouch)
                    << "marker " << number->text << " at (" << cx << ", " << cy << ") under " << Describe(*o);
            }
        }
    }
    (void)markers;
}

// The number of a marker: the red text drawn right after its lime disc.
bool IsMarkerNumber(const ReportPage& page, const ReportObject& o)
{
    if (o.kind != ReportObjectKind::Memo || o.fontColor != clRed)
        return false;
    for (auto at = page.objects.begin(); at != page.objects.end(); ++at)
        if (&*at == &o)
            return at != page.objects.begin() && std::prev(at)->kind == ReportObjectKind::Shape &&
                   std::prev(at)->fillColor == clLime;
    return false;
}

// The texts of a page's drawing that `pick` chooses which a visible line comes within `clear` of
// (a negative `clear`: which it runs through), each reported as `what`; returns how many.
int ExpectTextsKeepClearOfLines(const ReportPage& page, const std::function<bool(const ReportObject&)>& pick,
                                double clear, const char* what)
{
    int met = 0;
    for (const ReportObject& text : page.objects) {
        if (text.kind != ReportObjectKind::Memo || ReportPlainText(text.text, text.html).empty() || !pick(text))
            continue;
        const Box e = Extent(text);
        for (const ReportObject& line : page.objects) {
            if (line.kind != ReportObjectKind::Line || line.lineColor == clWhite)
                continue;
            const double x2 = line.left + line.width, y2 = line.top + line.height;
            if (!SegmentNear(e, line.left, line.top, x2, y2, clear))
                continue;
            ADD_FAILURE() << Describe(text) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
                          << ") " << what << " " << line.name << " from (" << line.left << ", " << line.top << ") to ("
                          << x2 << ", " << y2 << ")";
            ++met;
            break;
        }
    }
    return met;
}

// No line of a drawing runs through a text: a section letter crossed by a fixing's dimension line,
// a chain through the title, ticks through the legend. The markers' numbers stand in their discs,
// which ExpectMarkersClear keeps clear. Returns how many texts a line crosses.
int ExpectTextsClearOfLines(const ReportPage& page)
{
    constexpr double kTouch = 0.01;
    return ExpectTextsKeepClearOfLines(
        page, [&](const ReportObject& text) { return !IsMarkerNumber(page, text); }, -kTouch, "crossed by");
}

// The titles of a drawing ("Vorderansicht", "Schnitt A", "Schnitt B") and its section letters, the
// bold texts of size 9, stand a unit clear of every line: the sections' lines touched their titles.
// Returns how many titles a line touches.
int ExpectTitlesClearOfLines(const ReportPage& page)
{
    constexpr double kClear = 1.0, kTouch = 0.01;
    return ExpectTextsKeepClearOfLines(
        page, [](const ReportObject& text) { return text.bold && text.fontSize == 9; }, kClear - kTouch,
        "a title touched by");
}

// The labels of the opening chains: size 6 with one decimal.
bool IsOpeningChainLabel(const ReportObject& o)
{
    const size_t comma = o.text.find(',');
    return o.kind == ReportObjectKind::Memo && o.fontSize == 6 && comma != std::string::npos && o.text.size() - comma == 2;
}

// The opening chains stand inside the overall chains (the length below the element, the heights
// beside it), and so do their labels: a label beyond an overall line reads as one of its numbers.
// The page box within the overall chains of a drawing placed by `frame`, open above the element.
Box InsideTheOverallChains(const DesignModel& m, const DrawingFrame& frame, const ChainLevels& levels)
{
    const PagePoint a = ToPage(m, frame, -levels.HeightChainLevel[0], -levels.LengthChainLevel[0]);
    const PagePoint c = ToPage(m, frame, m.Lges + levels.HeightChainLevel[0], 10000.0f);
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

void ExpectOpeningLabelsInside(const ReportPage& page, const Box& inside)
{
    for (const ReportObject& o : page.objects) {
        if (!IsOpeningChainLabel(o))
            continue;
        const Box e = Extent(o);
        EXPECT_TRUE(e.left > inside.left && e.right < inside.right && e.top > inside.top && e.bottom < inside.bottom)
            << Describe(o) << " at (" << e.left << ", " << e.top << ")-(" << e.right << ", " << e.bottom
            << ") stands beyond the overall chains (" << inside.left << ", " << inside.top << ")-(" << inside.right
            << ", " << inside.bottom << ")";
    }
}

// A dimension line as drawn: a solid black line along a page axis with an end disc near either
// end; the segment runs between the discs.
struct DimensionSegment
{
    bool alongX;      // the line runs along page x
    double at;        // its page coordinate across
    double from, to;  // the discs' centres along it
};

std::vector<DimensionSegment> DimensionSegments(const ReportPage& page)
{
    constexpr double kTouch = 0.01, kOverhang = 10.0;
    std::vector<DimensionSegment> segments;
    for (const ReportObject& line : page.objects) {
        if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack || line.lineStyle != ReportLineStyle::Solid ||
            (line.width != 0.0) == (line.height != 0.0))
            continue;
        const bool alongX = line.height == 0.0;
        const double at = alongX ? line.top : line.left;
        const double a = alongX ? std::min(line.left, line.left + line.width) : std::min(line.top, line.top + line.height);
        const double b = a + std::fabs(alongX ? line.width : line.height);
        // the discs on it; its own stand as far in from either end, by the overhang of every
        // dimension line (a short segment's line runs up to the discs of its neighbours)
        std::vector<double> discs;
        for (const ReportObject& disc : page.objects) {
            if (disc.kind != ReportObjectKind::Shape || disc.shape != ReportShapeKind::Ellipse)
                continue;
            const double cx = disc.left + disc.width / 2.0, cy = disc.top + disc.height / 2.0;
            const double across = alongX ? cy : cx, along = alongX ? cx : cy;
            if (std::fabs(across - at) > kTouch || along < a - kTouch || along > b + kTouch)
                continue;
            discs.push_back(along);
        }
        std::optional<double> first, last;
        for (const double p : discs) {
            if (p - a > kOverhang || (first && p - a <= *first - a))
                continue;
            for (const double q : discs)
                if (q - p > kTouch && std::fabs((b - q) - (p - a)) < 0.05) {
                    first = p;
                    last = q;
                }
        }
        if (first && last && *last - *first > kTouch)
            segments.push_back({alongX, at, *first, *last});
    }
    return segments;
}

Box Grow(const Box& b, double by)
{
    return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

bool Overlap(const Box& a, const Box& b)
{
    constexpr double kTouch = 0.01;
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.top < b.bottom - kTouch && b.top < a.bottom - kTouch;
}

// The panel of a drawing placed by `frame` on the page: its outline's box.
Box PanelBox(const DesignModel& m, const DrawingFrame& frame)
{
    const PagePoint a = ToPage(m, frame, 0.0f, 0.0f);
    const PagePoint c = ToPage(m, frame, m.Lges, std::max(m.ElementHeight, m.ElementHeightMax));
    return {std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
}

// The sections of a drawing: the boxes of the facing and the load-bearing layer's lines outside
// the panel, on either side of it (left and right in the overview, above and below when turned).
std::vector<Box> SectionBoxes(const ReportPage& page, const DesignModel& m, const Box& panel, bool turned)
{
    std::optional<Box> sides[2];
    const Box near = Grow(panel, 2.0);
    for (const ReportObject& o : page.objects) {
        if (o.kind != ReportObjectKind::Line || (o.lineColor != m.FacingLayerPenColor && o.lineColor != m.LoadBearingPenColor))
            continue;
        const Box e = Extent(o);
        if (Overlap(Grow(e, 0.1), near))
            continue;
        const int side = (turned ? e.bottom <= near.top : e.right <= near.left) ? 0 : 1;
        std::optional<Box>& box = sides[side];
        box = box ? Box{std::min(box->left, e.left), std::min(box->top, e.top), std::max(box->right, e.right),
                        std::max(box->bottom, e.bottom)}
                  : e;
    }
    std::vector<Box> boxes;
    for (const auto& box : sides)
        if (box)
            boxes.push_back(*box);
    return boxes;
}

// The number a label prints and its count of decimals; nothing for a text that is not a plain number.
std::optional<std::pair<double, int>> NumberOf(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789,") != std::string::npos)
        return std::nullopt;
    const size_t comma = text.find(',');
    std::string dotted = text;
    if (comma != std::string::npos)
        dotted[comma] = '.';
    return std::pair{std::stod(dotted), comma == std::string::npos ? 0 : int(text.size() - comma - 1)};
}

// The segment a number's leader runs to: a black line from within reach of the number's box to a
// segment of its value, other than that segment's own line; null where there is none. `leader`
// receives the line.
const DimensionSegment* LeaderTo(const ReportPage& page, const Box& e, const std::vector<DimensionSegment>& segments,
                                 const std::function<bool(const DimensionSegment&)>& itsValue,
                                 const ReportObject** leader = nullptr)
{
    constexpr double kTouch = 0.01, kLeaderReach = 2.5;
    for (const ReportObject& line : page.objects) {
        if (line.kind != ReportObjectKind::Line || line.lineColor != clBlack)
            continue;
        const PagePoint ends[2] = {{float(line.left), float(line.top)},
                                   {float(line.left + line.width), float(line.top + line.height)}};
        for (int k = 0; k < 2; ++k) {
            const PagePoint p = ends[k], q = ends[1 - k];
            if (!SegmentNear(e, p.x, p.y, p.x, p.y, kLeaderReach) || SegmentNear(e, q.x, q.y, q.x, q.y, kLeaderReach))
                continue;
            for (const DimensionSegment& d : segments) {
                const double across = d.alongX ? q.y : q.x, along = d.alongX ? q.x : q.y;
                if (itsValue(d) && std::fabs(across - d.at) < kTouch && along > d.from - kTouch && along < d.to + kTouch &&
                    !(std::fabs((d.alongX ? line.height : line.width)) < kTouch && std::fabs(across - d.at) < kTouch &&
                      std::fabs((d.alongX ? line.top : line.left) - d.at) < kTouch)) {
                    if (leader)
                        *leader = &line;
                    return &d;
                }
            }
        }
    }
    return nullptr;
}

// Every number of a dimension outside the panel and the sections (the chains, the pins' chain,
// the fixings' distances beside the panel) reads as its own segment's: a segment of its value lies
// at it, beside it along its line of text or just past its end, or a leader runs from it to one;
// no other dimension line along it is nearer to it than its own; it stands outside the panel and
// every section; it keeps two units clear of the end marks of every other dimension line ("140,0"
// stood a unit beside the end mark of the fixing's "65,0" and read as touching it); and one set
// further off its line than a first row (more than its own height and
// a unit) has a leader. The number read the corner plate's split chain, the pins' numbers stood on
// it, and the height chain's numbers stood in the panel, beyond the overall line and in section A.
void ExpectNumbersAtTheirOwnChains(const ReportPage& page, const DesignModel& m, const DrawingFrame& frame, bool turned)
{
    constexpr double kTouch = 0.01, kReach = 8.0, kMark = 12.0, kMarkClear = 2.0;
    const std::vector<DimensionSegment> segments = DimensionSegments(page);
    const Box panel = PanelBox(m, frame);
    const std::vector<Box> sections = SectionBoxes(page, m, panel, turned);
    ASSERT_EQ(sections.size(), 2u);
    auto segmentBox = [](const DimensionSegment& d) {
        return d.alongX ? Box{d.from, d.at, d.to, d.at} : Box{d.at, d.from, d.at, d.to};
    };
    auto within = [](const Box& inner, const Box& outer) {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
    };
    int checked = 0;
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const auto number = NumberOf(ReportPlainText(text.text, text.html));
        if (!number)
            continue;
        const Box e = Extent(text);
        const bool alongX = text.rotation == 0 || text.rotation == 180;
        const double b0 = alongX ? e.left : e.top, b1 = alongX ? e.right : e.bottom;
        const double a0 = alongX ? e.top : e.left, a1 = alongX ? e.bottom : e.right;
        const double middle = (a0 + a1) / 2.0, row = a1 - a0;
        const double tolerance = 0.6 * std::pow(10.0, -number->second);
        auto itsValue = [&](const DimensionSegment& d) {
            return d.alongX == alongX && std::fabs((d.to - d.from) / frame.DrawingScale - number->first) <= tolerance;
        };
        const DimensionSegment* own = LeaderTo(page, e, segments, itsValue);
        const bool led = own != nullptr;
        if (!own) {
            for (const DimensionSegment& d : segments)
                if (itsValue(d) && d.from - kReach < b1 && b0 < d.to + kReach &&
                    (!own || std::fabs(d.at - middle) < std::fabs(own->at - middle)))
                    own = &d;
        }
        const Box ownBox = segmentBox(own ? *own : DimensionSegment{});
        // the numbers of the sections and of the dimensions in the panel are not the chains'
        if (own && (within(ownBox, Grow(panel, 1.0)) ||
                    std::any_of(sections.begin(), sections.end(), [&](const Box& s) { return within(ownBox, Grow(s, 1.0)); })))
            continue;
        SCOPED_TRACE(Describe(text) + " at (" + std::to_string(e.left) + ", " + std::to_string(e.top) + ")");
        ++checked;
        if (!own) {
            ADD_FAILURE() << "no segment of its value at it and no leader to one";
            continue;
        }
        for (const DimensionSegment& d : segments) {
            if (d.alongX != alongX || std::fabs(d.at - own->at) < kTouch || !(d.from < b1 && b0 < d.to))
                continue;
            EXPECT_LT(std::fabs(own->at - middle), std::fabs(d.at - middle))
                << "the dimension line at " << d.at << " from " << d.from << " to " << d.to
                << " runs nearer to it than its own at " << own->at;
        }
        // the end marks of the other dimension lines along it: short lines across them at their
        // discs; beside one the number reads as touching it
        for (const ReportObject& mark : page.objects) {
            if (mark.kind != ReportObjectKind::Line || mark.lineColor != clBlack ||
                (alongX ? mark.width : mark.height) != 0.0 || std::fabs(alongX ? mark.height : mark.width) > kMark)
                continue;
            const double at = alongX ? mark.left : mark.top;
            const double from = alongX ? std::min(mark.top, mark.top + mark.height) : std::min(mark.left, mark.left + mark.width);
            const double to = from + std::fabs(alongX ? mark.height : mark.width);
            const bool othersEnd = std::any_of(segments.begin(), segments.end(), [&](const DimensionSegment& d) {
                return d.alongX == alongX && std::fabs(d.at - own->at) >= kTouch && from <= d.at && d.at <= to &&
                       (std::fabs(at - d.from) < kTouch || std::fabs(at - d.to) < kTouch);
            });
            const double x2 = mark.left + mark.width, y2 = mark.top + mark.height;
            EXPECT_FALSE(othersEnd && SegmentNear(e, mark.left, mark.top, x2, y2, kMarkClear - kTouch))
                << "beside the end mark " << mark.name << " from (" << mark.left << ", " << mark.top << ") to (" << x2
                << ", " << y2 << ") of another dimension line";
        }
        EXPECT_FALSE(Overlap(e, panel)) << "in the panel (" << panel.left << ", " << panel.top << ")-(" << panel.right
                                        << ", " << panel.bottom << ")";
        for (const Box& s : sections)
            EXPECT_FALSE(Overlap(e, s)) << "in the section (" << s.left << ", " << s.top << ")-(" << s.right << ", "
                                        << s.bottom << ")";
        const double gap = own->at < a0 ? a0 - own->at : own->at > a1 ? own->at - a1 : 0.0;
        if (!led) {
            EXPECT_LE(gap, row + 1.0) << "set off its line at " << own->at << " into a second row without a leader";
            EXPECT_TRUE(own->from - kReach < b1 && b0 < own->to + kReach) << "away from its segment without a leader";
        }
    }
    EXPECT_GT(checked, 5);
}

// The leaders of the numbers of the dimensions are short (no longer than a few text heights, so
// that the eye follows one from its number to its segment) and keep apart: none crosses another
// or runs within half a unit of it, where two would merge into one stroke.
void ExpectLeadersShortAndApart(const ReportPage& page, const DrawingFrame& frame)
{
    constexpr double kLongest = 40.0, kApart = 0.5;
    const std::vector<DimensionSegment> segments = DimensionSegments(page);
    std::vector<std::pair<const ReportObject*, const ReportObject*>> leaders;  // the number, its leader
    for (const ReportObject& text : page.objects) {
        if (!IsDimensionLabel(text))
            continue;
        const auto number = NumberOf(ReportPlainText(text.text, text.html));
        if (!number)
            continue;
        const bool alongX = text.rotation == 0 || text.rotation == 180;
        const double tolerance = 0.6 * std::pow(10.0, -number->second);
        auto itsValue = [&](const DimensionSegment& d) {
            return d.alongX == alongX && std::fabs((d.to - d.from) / frame.DrawingScale - number->first) <= tolerance;
        };
        const ReportObject* leader = nullptr;
        if (LeaderTo(page, Extent(text), segments, itsValue, &leader))
            leaders.push_back({&text, leader});
    }
    // the least distance between two segments that do not cross
    auto distance = [](const ReportObject& a, const ReportObject& b) {
        auto toSegment = [](double px, double py, const ReportObject& o) {
            const double dx = o.width, dy = o.height, length2 = dx * dx + dy * dy;
            const double t = length2 > 0.0 ? std::clamp(((px - o.left) * dx + (py - o.top) * dy) / length2, 0.0, 1.0) : 0.0;
            return std::hypot(o.left + t * dx - px, o.top + t * dy - py);
        };
        return std::min({toSegment(a.left, a.top, b), toSegment(a.left + a.width, a.top + a.height, b),
                         toSegment(b.left, b.top, a), toSegment(b.left + b.width, b.top + b.height, a)});
    };
    auto crosses = [](const ReportObject& a, const ReportObject& b) {
        auto turn = [](double x1, double y1, double x2, double y2, double x3, double y3) {
            return (x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1);
        };
        const double ax2 = a.left + a.width, ay2 = a.top + a.height, bx2 = b.left + b.width, by2 = b.top + b.height;
        const double d1 = turn(a.left, a.top, ax2, ay2, b.left, b.top), d2 = turn(a.left, a.top, ax2, ay2, bx2, by2);
        const double d3 = turn(b.left, b.top, bx2, by2, a.left, a.top), d4 = turn(b.left, b.top, bx2, by2, ax2, ay2);
        return (d1 > 0.0) != (d2 > 0.0) && (d3 > 0.0) != (d4 > 0.0);
    };
    for (size_t i = 0; i < leaders.size(); ++i) {
        const ReportObject& a = *leaders[i].second;
        EXPECT_LE(std::hypot(a.width, a.height), kLongest)
            << "the leader of " << Describe(*leaders[i].first) << " from (" << a.left << ", " << a.top << ") is long";
        for (size_t j = i + 1; j < leaders.size(); ++j) {
            const ReportObject& b = *leaders[j].second;
            if (&a == &b)
                continue;
            EXPECT_FALSE(crosses(a, b) || distance(a, b) < kApart)
                << "the leaders of " << Describe(*leaders[i].first) << " and " << Describe(*leaders[j].first)
                << " cross or merge at (" << a.left << ", " << a.top << ")";
        }
    }
}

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
        PlaceDrawing(Model(), overview, DrawingOrientation::Overview, ReportDrawingBoxWidth(*build), 400,
                     build->Drawing.OverviewScaleLimit);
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
        PlaceDrawing(Model(), overview, DrawingOrientation::Overview, ReportDrawingBoxWidth(*build), 400,
                     build->Drawing.OverviewScaleLimit);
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
// The seed of the named generated panels, and the first of the seeds counted.
constexpr uint32_t kGeneratedSeed = 70;
constexpr uint32_t kGeneratedSeeds[] = {kGeneratedSeed, 1, 2, 3, 4};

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

    struct Counts
    {
        std::map<std::string, int> count;
        std::map<std::string, std::string> first;
    };
    // Runs a check, catching the failures it reports, and counts each under the first category
    // whose words its message holds (`kinds`: words, category), else under `category`.
    static int Count(Counts& counts, const std::string& category, const std::function<void()>& check,
                     const std::vector<std::pair<std::string, std::string>>& kinds = {})
    {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            check();
        }
        for (int k = 0; k < results.size(); ++k) {
            const std::string message = results.GetTestPartResult(k).message();
            std::string kind = category;
            for (const auto& [words, name] : kinds)
                if (message.find(words) != std::string::npos) {
                    kind = name;
                    break;
                }
            // RDTQ_LAYOUT_VERBOSE, where set, prints every failure with its category
            if (std::getenv("RDTQ_LAYOUT_VERBOSE"))
                std::printf("  [%s] %s\n", kind.c_str(), message.substr(0, 600).c_str());
            if (counts.count[kind]++ == 0)
                counts.first[kind] = message;
        }
        return results.size();
    }

    // The counts of both drawings of one generated panel, into `counts`.
    void CountPanel(const GeneratedPanel& panel, Counts& counts)
    {
        const std::string name = panel.Name();
        Counts here;
        const int refused = Count(here, "refused by the program", [&] {
            BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
            ASSERT_EQ(Model().CalculationDone, 1);
            ASSERT_GE(document.PageCount(), 2);
        });
        if (refused == 0) {
            // the turned drawing first, whose frame is the last the report placed; then page 1's,
            // placed again as the report placed it
            const ChainLevels& levels = build->Drawing.Levels;
            DrawingFrame frame = build->Drawing.Frame;
            const std::vector<std::pair<std::string, std::string>> chainKinds = {
                {"nearer to it than its own", "numbers nearer another chain"},
                {"in the panel", "numbers in the panel"},
                {"in the section", "numbers in a section"},
                {"end mark", "numbers beside another end mark"},
                {"checked", "drawings with few numbers"},
            };
            for (const bool first : {false, true}) {
                if (std::getenv("RDTQ_LAYOUT_VERBOSE"))
                    std::printf(" %s %s\n", name.c_str(), first ? "page 1" : "turned");
                const ReportPage& page = first ? document.pages.front() : document.pages.back();
                if (first)
                    PlaceDrawing(Model(), frame, DrawingOrientation::Overview, ReportDrawingBoxWidth(*build), 400,
                                 build->Drawing.OverviewScaleLimit);
                const ReportBand* header = page.Band(ReportBandKind::PageHeader);
                const ReportBand* footer = page.Band(ReportBandKind::PageFooter);
                double bottom = footer ? footer->top : page.PrintableHeight();
                if (first)
                    if (const ReportBand* content = page.Band(ReportBandKind::Content))
                        for (const ReportObject& o : content->objects)
                            if (o.kind == ReportObjectKind::Memo && !ReportPlainText(o.text, o.html).empty())
                                bottom = std::min(bottom, content->top + MemoTextBox(o).top);
                const double top = header ? header->top + header->height : 0.0;
                Count(here, "objects in the header or footer or off the printable area", [&] {
                    ExpectDrawingInsideItsBox(page, {0.0, top, page.PrintableWidth(),
                                                     footer ? footer->top : page.PrintableHeight()});
                });
                Count(here, "objects off the drawing's box", [&] {
                    ExpectDrawingInsideItsBox(page, {0.0, top, page.PrintableWidth(), bottom});
                });
                Count(here, "texts over texts", [&] { ExpectTextsApart(page); });
                Count(here, "texts crossed by a line", [&] { ExpectTextsClearOfLines(page); });
                Count(here, "titles touched by a line", [&] { ExpectTitlesClearOfLines(page); });
                Count(here, "texts or loads on an anchor's arm", [&] { ExpectTextsAndLoadsClearOfTheAnchorArms(page); });
                Count(here, "numbers on lines", [&] { ExpectLabelsClearOfLines(page); });
                Count(here, "numbers past the overall line",
                      [&] { ExpectOpeningLabelsInside(page, InsideTheOverallChains(Model(), frame, levels)); });
                Count(here, "numbers away from their segment without a leader",
                      [&] { ExpectNumbersAtTheirOwnChains(page, Model(), frame, !first); }, chainKinds);
                Count(here, "leaders long", [&] { ExpectLeadersShortAndApart(page, frame); },
                      {{"cross or merge", "leaders crossing or merging"}});
                if (!first) {
                    Count(here, "texts turned upside down", [&] { ExpectTextsReadFromTheBottomOrTheRight(page); });
                    Count(here, "markers on lines or texts", [&] { ExpectMarkersClear(page); });
                }
            }
        }
        std::string line;
        for (const auto& [kind, n] : here.count) {
            counts.count[kind] += n;
            if (!counts.first.count(kind))
                counts.first[kind] = name + ": " + here.first[kind];
            line += " " + kind + " " + std::to_string(n) + ";";
        }
        if (!line.empty())
            std::printf("%s:%s\n", name.c_str(), line.c_str());
    }
};

// The counts that hold at 0 over every generated panel.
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
    };
    return held;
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
    for (const auto& [kind, n] : counts.count) {
        std::printf("%-58s %4d   first: %s\n", kind.c_str(), n, counts.first[kind].substr(0, 400).c_str());
        if (HeldCounts().count(kind)) {
            EXPECT_EQ(n, 0) << kind << "; the first: " << counts.first[kind];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, GeneratedPanelLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kGeneratedSeeds), ::testing::Range(0, 10)),
                         [](const ::testing::TestParamInfo<std::tuple<uint32_t, int>>& info) {
                             return "Seed" + std::to_string(std::get<0>(info.param)) + "Shard" +
                                    std::to_string(std::get<1>(info.param));
                         });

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

// The texts of a page's drawing that read `text`.
int TextsReading(const ReportPage& page, const std::string& text)
{
    return int(std::count_if(page.objects.begin(), page.objects.end(), [&](const ReportObject& o) {
        return o.kind == ReportObjectKind::Memo && ReportPlainText(o.text, o.html) == text;
    }));
}

// On a 750 x 290 panel with twelve openings the 24 numbers of the height chain climbed through
// the page header to the paper's edge, their leaders one black wedge at the panel, and the 22 of
// the length chain ran into each other. An opening chain whose numbers, spread along it as little
// as it takes to read apart, would not each stay within about a number's length of their
// segment's middle gives way to a note pointing to the table of the openings, which lists every
// opening's X, Y, B and H: on page 1 no opening chain number is left, each chain's place holds
// the note, and nothing stands in the header; a chain too short for the note holds a shorter one.
// The chain of the x edges, which has no room to spread below the element, reads where its numbers
// stand apart over their segments in one row or, taking turns, in two: on the larger turned
// drawing it does and keeps its numbers; the height chain holds the note there too. A chain that
// reads keeps its numbers.
TEST_F(DrawingLayoutTest, CrowdedOpeningChainsGiveWayToANoteOnTheOpeningsTable)
{
    const GeneratedPanel panel = GeneratePanel(kGeneratedSeed, 230);
    SCOPED_TRACE(panel.Name());
    BuildPanel({"generated", [&] { EnterGeneratedPanel(panel); }});
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame&, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen"), overview ? 2 : 1);
        const auto numbers = std::count_if(page.objects.begin(), page.objects.end(), IsOpeningChainLabel);
        if (overview)
            EXPECT_EQ(numbers, 0);
        else
            EXPECT_GT(numbers, 20);
        const ReportBand* header = page.Band(ReportBandKind::PageHeader);
        ASSERT_TRUE(header);
        EXPECT_EQ(ExpectDrawingInsideItsBox(page, {0.0, header->top + header->height, page.PrintableWidth(),
                                                   page.PrintableHeight()}),
                  0);
    });
    // On a 150 x 500 panel with seven openings the chain of the x edges on page 1 is too short
    // for the whole note: it holds the shorter one. The turned drawing is larger: there the chain
    // of the x edges reads and keeps its numbers.
    const GeneratedPanel narrow = GeneratePanel(kGeneratedSeed, 253);
    SCOPED_TRACE(narrow.Name());
    BuildPanel({"generated", [&] { EnterGeneratedPanel(narrow); }});
    ForBothDrawings([&](const ReportPage& page, const DrawingFrame&, bool overview) {
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle Öffnungen"), 1);
        EXPECT_EQ(TextsReading(page, "Maße: Tabelle"), overview ? 1 : 0);
        const auto numbers = std::count_if(page.objects.begin(), page.objects.end(), IsOpeningChainLabel);
        if (overview)
            EXPECT_EQ(numbers, 0);
        else
            EXPECT_GT(numbers, 0);
    });
    // three openings stacked: the chains read, their numbers stay
    BuildPanel(PanelCalled("three openings stacked"));
    for (const ReportPage* page : {&document.pages.front(), &document.pages.back()}) {
        EXPECT_EQ(TextsReading(*page, "Maße: Tabelle Öffnungen"), 0);
        EXPECT_EQ(std::count_if(page->objects.begin(), page->objects.end(), IsOpeningChainLabel), 10);
    }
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

}  // namespace
