#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/core/number_text.h"
#include "platform/report_kit.h"
#include "report/report_build.h"
#include "report/report_drawing_parts.h"

#include "drawing_page_fixture.h"

namespace {

using DrawingPrimitives = DrawingPage;

TEST_F(DrawingPrimitives, DimensionTicksFollowTheScale)
{
    struct Case
    {
        float scale;
        int kind;
        int lines;
        double tickTop;  // of a horizontal dimension at y 100
    };
    const Case cases[] = {
        {1.25f, 1, 3, 100 - 12},
        {1.25f, 0, 3, 100 - 6},
        {0.09f, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Reset();
        Orient(DrawingOrientation::Overview, c.scale);
        DrawDimensionEndsH(*build, c.kind, 50, 100, 150);
        const auto lines = Lines();
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        EXPECT_EQ(OfKind(ReportObjectKind::Shape, ReportShapeKind::Ellipse).size(), 2u);
        if (c.lines == 3) {
            EXPECT_NEAR(lines[0]->top, c.tickTop, 1e-6);
            EXPECT_NEAR(lines[0]->height, 18.0, 1e-6);
        }
        // the line reaches the overhang beyond both ends
        EXPECT_NEAR(lines.back()->left, 50.0 - 5 * c.scale, 1e-4);
        EXPECT_NEAR(lines.back()->width, 100.0 + 10 * c.scale, 1e-4);
    }
}

TEST_F(DrawingPrimitives, ArcsAreChordsOfTheirStep)
{
    struct Case
    {
        float start, end, step;
        size_t chords;
    };
    const Case cases[] = {{90, 270, 6, 30}, {90, 270, 7, 25}, {0, 180, 6, 30}};
    for (const Case& c : cases) {
        Reset();
        Orient(DrawingOrientation::Overview, 1.0f);
        DrawArc(*build, 100, 100, 10, c.start, c.end, c.step);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), c.chords);
        const double lastAngle = (c.start + c.chords * c.step) * M_PI / 180.0;
        EXPECT_NEAR(lines.back()->left + lines.back()->width, 100 + 10 * std::cos(lastAngle), 1e-3);
        EXPECT_NEAR(lines.back()->top + lines.back()->height, 100 - 10 * std::sin(lastAngle), 1e-3);
    }
}

TEST_F(DrawingPrimitives, ArcWithStepZeroDrawsNothing)
{
    Orient(DrawingOrientation::Overview, 1.0f);
    DrawArc(*build, 100, 100, 10, 0, 180, 0);
    EXPECT_TRUE(Objects().empty());
}

TEST_F(DrawingPrimitives, TextBoxesFollowTheRotation)
{
    const ReportTextSize size = MeasureDrawingText(8, "Schnitt");
    ASSERT_GT(size.width, size.height);
    struct Case
    {
        int rotation;
        float width, height;
    };
    const Case cases[] = {
        {0, size.width + 10, size.height + 2},
        {90, size.height + 10, size.width + 10},
        {180, size.height + 30, size.width + 2},
    };
    for (const Case& c : cases) {
        Reset();
        DrawRotatedText(*build, 8, 1, 20, 30, c.rotation, "Schnitt");
        const ReportObject* memo = Memo("Schnitt");
        ASSERT_NE(memo, nullptr);
        EXPECT_EQ(memo->rotation, c.rotation);
        EXPECT_TRUE(memo->bold);
        EXPECT_NEAR(memo->width, c.width, 1e-4);
        EXPECT_NEAR(memo->height, c.height, 1e-4);
    }
}

// A marker's number sat 3 units towards the top of the page (one digit) or on its box's edge
// (two digits): on the disc's upper rim as printed. It stands in the middle of its disc.
TEST_F(DrawingPrimitives, MarkerNumberSatOnTheUpperRim)
{
    for (const int number : {9, 10}) {
        SCOPED_TRACE(number);
        Reset();
        DrawNumberMarker(*build, 6, 1, 100, 100, 90, number);
        const ReportObject* memo = Memo(std::to_string(number));
        const std::vector<const ReportObject*> discs = OfKind(ReportObjectKind::Shape, ReportShapeKind::Ellipse);
        ASSERT_TRUE(memo);
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_EQ(memo->fontColor, clRed);
        EXPECT_EQ(discs[0]->fillColor, clLime);
        EXPECT_NEAR(discs[0]->left + discs[0]->width / 2.0, 100.0, 1e-4);
        EXPECT_NEAR(discs[0]->top + discs[0]->height / 2.0, 100.0, 1e-4);
        const ReportRect box = MemoTextBox(*memo);
        EXPECT_NEAR(box.left + box.width / 2.0, 100.0, 1e-4);
        EXPECT_NEAR(box.top + box.height / 2.0, 100.0, 1e-4);
    }
}

using FixingDimensions = DrawingPage;

TEST_F(FixingDimensions, VerticalDimensionSideFollowsScaleAndAnchor)
{
    // bottom left: 25·s against HulsUnLiX, and outwards where it would run inwards along the VX
    // anchor (within its plate's 5,1 cm and a unit), beyond the edge where the upper fixing's
    // distance runs outwards on its line; top left: the anchor's distance decides
    struct Case
    {
        const char* name;
        int level;
        float scale;
        float huls;
        float vxLiX;
        float lineX;  // the vertical dimension's x from the fixing
        float upperHuls = 0.0f;  // the upper fixing's distance to the edge, where not HulsUnLiX
    };
    const Case cases[] = {
        {"bottom left, scale 1.2: beyond the edge", 1, 1.2f, 20, 50, -(20 * 1.2f + 30)},
        {"bottom left, scale 0.7: inside", 1, 0.7f, 20, 85, 17.5f},
        {"bottom left, scale 0.7: inside on the anchor, so outside", 1, 0.7f, 20, 50, -17.5f, 40},
        {"bottom left, scale 0.7: inside on the anchor, outside on the upper one's line, so beyond the edge", 1, 0.7f,
         20, 50, -(20 * 0.7f + 17.5f)},
        {"bottom left, scale 0.7: inside just clear of the anchor", 1, 0.7f, 20, 57, 17.5f},
        {"top left, anchor farther out", 2, 0.5f, 20, 50, -12.5f},
        {"top left, anchor nearer", 2, 0.5f, 20, 15, 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Orient(DrawingOrientation::Overview, c.scale);
        m->HulsUnLiX = m->HulsObLiX = c.huls;
        if (c.upperHuls > 0.0f)
            m->HulsObLiX = c.upperHuls;
        m->HulsUnLiY = m->HulsObLiY = 30;
        m->VXLiX = c.vxLiX;
        PanelDrawer dr = Drawer();
        DrawFixingDimensions(dr, c.level, 1, {200, 250});
        // the vertical dimension's line runs at its x over HulsUnLiY plus the overhang
        const float s = c.scale;
        const float y1 = c.level == 1 ? 250 : 250 - 30 * s;
        EXPECT_TRUE(HasLine(200 + c.lineX, y1 - 5 * s, 200 + c.lineX, y1 + 30 * s + 5 * s));
    }
}

TEST_F(FixingDimensions, LabelBeforeOrAfterWhenItDoesNotFit)
{
    struct Case
    {
        int place;
        bool before;
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        Reset();
        Orient(DrawingOrientation::Overview, 0.1f);
        m->HulsUnLiX = m->HulsUnReX = 20;
        PanelDrawer dr = Drawer();
        DrawFixingDimensions(dr, 1, c.place, {200, 250});
        const ReportObject* label = Memo("20,0");
        ASSERT_NE(label, nullptr);
        const double x1 = c.place == 1 ? 198 : 200;
        if (c.before)
            EXPECT_LT(label->left + label->width - 10, x1);
        else
            EXPECT_NEAR(label->left, 202 + 3, 1e-4);
    }
}

using VXAnchorSymbol = DrawingPage;

TEST_F(VXAnchorSymbol, ExtraBarsStartBelowTheCoverFromTheTopEdge)
{
    Orient(DrawingOrientation::Overview, 1.0f);
    m->VXTypeUsed = 5;
    m->VXLiY = 20;
    m->MountingParts[7].EBT3 = 1;  // ZusBewZusLi
    PanelDrawer dr = Drawer();
    DrawVXAnchor(dr, 1, {300, 300}, 1);
    const float o = m->VXBracketConstA[5];
    // 14.5 cm above the anchor's position (the plate's top edge at -o), 75 cm long
    EXPECT_TRUE(HasLine(300 - 7.5f, 300 - o - 14.5f, 300 - 7.5f, 300 - o - 14.5f + 75));
    EXPECT_TRUE(HasLine(300 + 7.5f, 300 - o - 14.5f, 300 + 7.5f, 300 - o - 14.5f + 75));
}

TEST_F(VXAnchorSymbol, HeadFollowsTheUpperPartAndParapet)
{
    auto linesOf = [&](int type, int parapet) {
        Reset();
        Orient(DrawingOrientation::Overview, 1.0f);
        m->ObTeilTyp1 = type;
        m->AttikaPresent = parapet;
        PanelDrawer dr = Drawer();
        DrawVXAnchor(dr, 1, {300, 300}, 1);
        return Lines().size();
    };
    const size_t withoutHead = linesOf(4, 0);
    struct Case
    {
        int type;
        int parapet;
        size_t headLines;
    };
    const Case cases[] = {{10, 1, 2}, {10, 0, 1}, {1, 0, 3}, {1, 1, 0}, {2, 1, 5}, {3, 0, 3}, {5, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(linesOf(c.type, c.parapet), withoutHead + c.headLines) << c.type << " with parapet " << c.parapet;
}

TEST_F(VXAnchorSymbol, AutomaticTypeDrawsWithTypeEGeometry)
{
    Orient(DrawingOrientation::Overview, 1.0f);
    m->VXTypeUsed = 0;
    PanelDrawer dr = Drawer();
    DrawVXAnchor(dr, 1, {300, 300}, 1);
    // the stirrups of type E reach 50 cm below their rounded end at 10.6
    const float d = 0.4f * m->StirrupDiameter[5];
    EXPECT_TRUE(HasLine(300 - 4.1f - d / 2, 300 + 10.6f + d / 2, 300 - 4.1f - d / 2, 300 + 10.6f + 50));
}

}  // namespace

namespace {

using DimensionChains = DrawingPage;

// The labels of the chains with their side of the element (L, R, below B, above A) as text.
std::string ChainLabels(const std::deque<ReportObject>& objects, float originX, float originY, float scale, float length)
{
    std::string text;
    for (const ReportObject& o : objects) {
        if (o.kind != ReportObjectKind::Memo)
            continue;
        const char side = o.left < originX ? 'L' : o.left > originX + length * scale ? 'R' : o.top > originY ? 'B' : 'A';
        text += std::string(text.empty() ? "" : " ") + side + o.text;
    }
    return text;
}

TEST_F(DimensionChains, OpeningEdgesGiveChainsBelowAndBeside)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<float, 4>> openings;  // x, y, length, height
        const char* labels;
    };
    const Case cases[] = {
        {"two openings: left one on the left, right one on the right",
         {{100, 50, 80, 120}, {300, 0, 100, 200}},
         "B100,0 B80,0 B120,0 B100,0 B200,0 L50,0 L120,0 L130,0 R200,0 R100,0"},
        {"equal left edges: the first goes right", {{100, 50, 80, 120}, {100, 0, 100, 200}},
         "B100,0 B80,0 B20,0 B400,0 R50,0 R120,0 R130,0 L200,0 L100,0"},
        {"three openings: one chain of y edges; 0,001 cm is no segment",
         {{100, 50, 80, 100}, {300, 0, 100, 150}, {450, 150.0005f, 20, 100}},
         "B100,0 B80,0 B120,0 B100,0 B50,0 B20,0 B130,0 L50,0 L100,0 L100,0 L50,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Orient(DrawingOrientation::Overview, 0.5f);
        m->Lges = 600;
        m->ElementHeight = 300;
        m->PartOpeningCount[0] = static_cast<int32_t>(c.openings.size());
        for (const auto& o : c.openings) {
            const int n = ++m->RectOpeningCount;
            m->AX[n] = o[0];
            m->AY[n] = o[1];
            m->AL[n] = o[2];
            m->AH[n] = o[3];
        }
        CollectOpeningEdges(*m, build->Drawing.Edges);
        // only the opening chains: the outline of an element of no height and length draws its own
        const size_t before = Objects().size();
        PanelDrawer dr = Drawer();
        DrawDimensionChains(dr);
        SeparateChainLabels(dr);
        std::deque<ReportObject> drawn(Objects().begin() + static_cast<long>(before), Objects().end());
        std::string labels = ChainLabels(drawn, 300, 400, 0.5f, 600);
        // drop the outline chains (two decimals) to keep those of the openings
        std::string openingLabels;
        size_t start = 0;
        while (start < labels.size()) {
            size_t end = labels.find(' ', start);
            if (end == std::string::npos)
                end = labels.size();
            const std::string label = labels.substr(start, end - start);
            if (label.size() < 4 || label[label.size() - 3] != ',')
                openingLabels += (openingLabels.empty() ? "" : " ") + label;
            start = end + 1;
        }
        EXPECT_EQ(openingLabels, c.labels);
    }
}

// On a short element with its ridge near the middle, the label of the ridge's distance from the
// right end, moved before the ridge, landed on the label of its distance from the left end.
TEST_F(DimensionChains, RidgeLabelsLandedOnEachOther)
{
    struct Case
    {
        const char* name;
        DrawingOrientation orientation;
        float length;  // the ridge stands 60 cm from the left end
        int rows;      // how many rows further off the moved label goes
    };
    const Case cases[] = {
        {"overview, short element: the label stays over its own segment, beside the other", DrawingOrientation::Overview, 100,
         0},
        {"overview, long element: both labels fit", DrawingOrientation::Overview, 600, 0},
        {"turned, short element: the moved label stands past the end", DrawingOrientation::Rotated, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Orient(c.orientation, 0.5f);
        const bool overview = c.orientation == DrawingOrientation::Overview;
        m->Lges = c.length;
        m->ElementHeight = 300;
        m->GableInVS = 1.0f;
        m->Ubom = 50;
        m->Fiabv = 60;
        m->DerivedOutlineCoords[3] = 250;
        m->DerivedOutlineCoords[5] = 300;
        m->DerivedOutlineCoords[7] = 250;
        PanelDrawer dr = Drawer();
        DrawDimensionChains(dr);
        SeparateChainLabels(dr);
        const std::string left = FormatFixed(60, m->NumberPrecision, m->NumberDigits);
        const std::string right = FormatFixed(c.length - 60, m->NumberPrecision, m->NumberDigits);
        ASSERT_NE(Memo(left), nullptr);
        ASSERT_NE(Memo(right), nullptr);
        const ReportRect a = MemoTextBox(*Memo(left));
        const ReportRect b = MemoTextBox(*Memo(right));
        EXPECT_TRUE(a.left + a.width <= b.left + 0.01 || b.left + b.width <= a.left + 0.01 ||
                    a.top + a.height <= b.top + 0.01 || b.top + b.height <= a.top + 0.01);
        // the ridge's line 35 cm above the element: overview y, turned x
        const float line = overview ? 400 - (300 + 35) * 0.5f : 300 - (300 + 35) * 0.5f;
        auto gap = [&](const ReportRect& r) {
            return overview ? line - (r.top + r.height) : line - (r.left + r.width);
        };
        // the left part fits and stays centred on it, right beside the line
        const double centre = overview ? a.left + a.width / 2 : a.top + a.height / 2;
        EXPECT_NEAR(centre, overview ? 300 + 15 : 400 - 15, 2.01);
        const double row0 = gap(a);
        EXPECT_NEAR(gap(b), row0 + c.rows * (overview ? b.height : b.width), 0.01);
        // set before the ridge it read as the left part's second number; it stands over its segment
        if (overview && c.length == 100) {
            EXPECT_NEAR(b.left + b.width / 2, 300 + 80 * 0.5f, 0.01);
        }
    }
}

TEST_F(DimensionChains, OverallLengthLabelIsCentredAboveItsLine)
{
    Orient(DrawingOrientation::Overview, 0.5f);
    m->Lges = 600;
    m->DerivedOutlineCoords[3] = 300;
    m->DerivedOutlineCoords[7] = 300;
    PanelDrawer dr = Drawer();
    DrawDimensionChains(dr);
    SeparateChainLabels(dr);
    const ReportObject* label = Memo("600,00");
    ASSERT_NE(label, nullptr);
    const ReportTextSize size = MeasureDrawingText(6, "600,00");
    // the line at 85 cm below the origin, from OX to OX + 300
    EXPECT_NEAR(label->left, 300 + 150 - (size.width + 4) / 2, 1e-3);
    EXPECT_NEAR(label->top, 400 + 42.5 - (size.height + 3), 1e-3);
    EXPECT_TRUE(HasLine(300 - 2.5f, 442.5f, 600 + 2.5f, 442.5f));
}

}  // namespace

namespace {

using SideViews = DrawingPage;

bool HasLineOfColour(const std::deque<ReportObject>& objects, float x1, float y1, float x2, float y2, TColor colour)
{
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    for (const ReportObject& o : objects) {
        if (o.kind != ReportObjectKind::Line || o.lineColor != colour)
            continue;
        const double ex = o.left + o.width, ey = o.top + o.height;
        if ((near(o.left, x1) && near(o.top, y1) && near(ex, x2) && near(ey, y2)) ||
            (near(o.left, x2) && near(o.top, y2) && near(ex, x1) && near(ey, y1)))
            return true;
    }
    return false;
}

TEST_F(SideViews, LoadBearingLayerAndOpeningsAtTheLeftEdge)
{
    // Section A of the overview at scale 1: outer face at x 60, heights 0..300 at y 400..100; the
    // load-bearing layer's outer face at depth 12 + 20.
    struct Case
    {
        const char* name;
        int parapet;
        float parapetStep;
        double mountingAngle;
        float lowerFixingX;  // an opening 0..50 reaches the edge from the bottom up to 100
        float x1, y1, x2, y2;
        bool white;   // the line sought is a white cover line, else one of the load-bearing layer
        bool present;
    };
    const float steep = static_cast<float>(100 - 20 / std::tan(10 * M_PI / 180));
    const Case cases[] = {
        {"parapet closes the layer at the step", 1, -10, 30, 65, 92, 110, 109.5f, 110, false, true},
        {"overhang of a steep bracket", 0, 0, 10, 65, 92, steep, 92, 440, false, true},
        {"opening at the edge opens the foot", 0, 0, 30, 30, 60, 400, 72, 400, true, true},
        {"a fixing inward of the opening holds the foot", 0, 0, 30, 65, 60, 400, 72, 400, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Orient(DrawingOrientation::Overview, 1.0f);
        m->TopEdgeAtAnchorLi = m->TopEdgeAtAnchorRe = 300;
        m->AttikaPresent = c.parapet;
        m->VXTopEdgeStepLi = c.parapetStep;
        m->MountingAngleLi = c.mountingAngle;
        m->VXLayerThicknessLi = 12;
        m->Pi = M_PI;
        m->SectionAOpeningCount = 1;
        m->SectionAOpeningTop[0][1] = 100;
        m->SectionAOpeningX2[1] = 50;
        m->SectionAOpeningCut[1] = 1;
        m->SectionAOpeningAtEdge[1] = 1;
        m->SectionAOpeningDepth[1] = 12;
        m->SleeveAbsX[1] = c.lowerFixingX;
        m->SleeveAbsY[1] = 15;
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        const TColor colour = c.white ? clWhite : m->LoadBearingPenColor;
        // the outer face at 60, moved in where the section's "br=" would leave the page
        const float dx = build->Drawing.SideViewFaceA - 60.0f;
        EXPECT_EQ(HasLineOfColour(Objects(), c.x1 + dx, c.y1, c.x2 + dx, c.y2, colour), c.present);
    }
}

TEST_F(SideViews, BracketAtZeroDegreesKeepsTheLeastOverhang)
{
    Orient(DrawingOrientation::Overview, 1.0f);
    m->TopEdgeAtAnchorLi = 300;
    m->MountingAngleLi = 0;
    m->Pi = M_PI;
    PanelDrawer dr = Drawer();
    DrawSections(dr);
    const float x = build->Drawing.SideViewFaceA + 32.0f;
    EXPECT_TRUE(HasLineOfColour(Objects(), x, 100 - 50, x, 440, m->LoadBearingPenColor));
}

TEST_F(SideViews, SecondDrawingGivesTheSameSectionsAndLeavesTheModel)
{
    auto setUp = [&] {
        Reset();
        Orient(DrawingOrientation::Overview, 0.8f);
        m->TopEdgeAtAnchorLi = 300;
        m->MountingAngleLi = 30;
        m->Pi = M_PI;
        m->SectionAOpeningCount = 1;
        m->SectionAOpeningBottom[0][1] = 80;
        m->SectionAOpeningTop[0][1] = 200;
        m->SectionAOpeningCut[1] = 1;
        m->SectionAOpeningDepth[1] = 12;
    };
    setUp();
    PanelDrawer dr = Drawer();
    DrawSections(dr);
    const std::deque<ReportObject> first = Objects();
    setUp();
    PanelDrawer again = Drawer();
    DrawSections(again);
    DrawSections(again);
    EXPECT_EQ(m->SectionAOpeningBottom[0][1], 80.0f);
    EXPECT_EQ(m->SectionAOpeningTop[0][1], 200.0f);
    ASSERT_EQ(Objects().size(), 2 * first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(Objects()[first.size() + i].left, first[i].left);
        EXPECT_EQ(Objects()[first.size() + i].top, first[i].top);
    }
}

}  // namespace

namespace {

TEST_F(SideViews, PinForcesPointBySignAndAlwaysCarryTheirLabel)
{
    struct Case
    {
        float g, wd, ws;
        int shafts;
    };
    const Case cases[] = {{1, 0, -1, 2}, {0, 0, 0, 0}, {1, 2, 3, 3}};
    for (const Case& c : cases) {
        Reset();
        Orient(DrawingOrientation::Overview, 1.0f);
        m->TopEdgeAtAnchorLi = 300;
        m->MountingAngleLi = 30;
        m->Pi = M_PI;
        m->Lges = 500;
        m->PinLoadCount = 1;
        m->PinLoad[1][1] = 100;
        m->PinLoad[2][1] = 150;
        m->PinLoad[3][1] = c.g;
        m->PinLoad[4][1] = c.wd;
        m->PinLoad[5][1] = c.ws;
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        int shafts = 0;
        for (const ReportObject* line : Lines())
            shafts += std::fabs(line->width) == 15.0 && line->height == 0.0 && line->top == 400 - 150 - 2 ? 1 : 0;
        EXPECT_EQ(shafts, c.shafts) << c.g << " " << c.wd << " " << c.ws;
        EXPECT_NE(Memo("V"), nullptr);
    }
}

}  // namespace

namespace {

// Both sections of both drawings at scale 1 with the origin at (300, 400): a height h lies at
// 400 - h in the overview and at 300 - h in the turned drawing; the outer faces lie at x 60 (A,
// depths to the right) and 965 (B, to the left) in the overview, at y 714 (A, depths upwards) and
// 110 (B, downwards) in the turned drawing, unless a section had to move in to stay on the page.
class SideViewAnnotations : public DrawingPage
{
protected:
    void SetUpEdges(DrawingOrientation orientation)
    {
        Reset();
        Orient(orientation, 1.0f);
        m->Pi = M_PI;
        m->Lges = 500;
        m->Vors = 8;
        m->InsulationThicknessLeft = m->InsulationThicknessRight = 12;
        m->Bges = 15;
        m->TopEdgeAtAnchorLi = m->TopEdgeAtAnchorRe = 200;
        m->MountingAngleLi = m->MountingAngleRe = 30;
        m->VXLiY = m->VXReY = 25;
        m->PlacedHxLi = m->PlacedHxRe = -18;
        m->HulsObLiY = m->HulsObReY = 30;
        m->HulsUnLiY = m->HulsUnReY = 35;
        m->DornZ[1] = m->DornZ[2] = 6;
        m->VerAnkTypUn[1] = m->VerAnkTypUn[2] = 1;
        m->LoadSymbolSize = 20;
    }
    bool Turned() const { return build->Drawing.Frame.Orientation == DrawingOrientation::Rotated; }
    // The page point of a height (cm) and a depth from the outer face (cm) in section A or B.
    // The sections stand at 60 and 965 across the overview, at 714 and 110 along the turned
    // drawing, but where their dimensions in front would leave the page, moved in by as much.
    PagePoint At(bool left, float height, float depth) const
    {
        const ReportDrawingState& d = build->Drawing;
        if (Turned())
            return {300 - height, left ? d.SideViewFaceA - depth : d.SideViewFaceB + depth};
        return {left ? d.SideViewFaceA + depth : d.SideViewFaceB - depth, 400 - height};
    }
    // A dimension line's grey end disc centred at p.
    bool HasEndDisc(PagePoint p) const
    {
        for (const ReportObject* o : OfKind(ReportObjectKind::Shape, ReportShapeKind::Ellipse)) {
            if (std::fabs(o->left + o->width / 2 - p.x) < 0.01 && std::fabs(o->top + o->height / 2 - p.y) < 0.01)
                return true;
        }
        return false;
    }
    // The tips of the load arrows: a shaft of the symbol's length with its head's base line across
    // it; the tip is the shaft's end next to the base line.
    std::vector<PagePoint> ArrowTips() const
    {
        const double l = m->LoadSymbolSize, base = 0.33 * l;
        std::vector<PagePoint> tips;
        for (const ReportObject* shaft : Lines()) {
            const bool across = shaft->height == 0 && std::fabs(std::fabs(shaft->width) - l) < 0.01;
            const bool along = shaft->width == 0 && std::fabs(std::fabs(shaft->height) - l) < 0.01;
            if (!across && !along)
                continue;
            const double a0 = across ? std::min(shaft->left, shaft->left + shaft->width)
                                     : std::min(shaft->top, shaft->top + shaft->height);
            const double at = across ? shaft->top : shaft->left;
            for (const ReportObject* b : Lines()) {
                const double span = across ? b->height : b->width;
                if ((across ? b->width : b->height) != 0 || std::fabs(std::fabs(span) - base) > 0.01)
                    continue;
                const double pos = across ? b->left : b->top, from = across ? b->top : b->left;
                if (pos < a0 || pos > a0 + l || std::fabs(from + span / 2 - at) > 0.01)
                    continue;
                const double tip = pos - a0 < l / 2 ? a0 : a0 + l;
                tips.push_back(across ? PagePoint{static_cast<float>(tip), static_cast<float>(at)}
                                      : PagePoint{static_cast<float>(at), static_cast<float>(tip)});
            }
        }
        return tips;
    }
};

TEST_F(SideViewAnnotations, DimensionsFollowStepAnchorSleevesAndLowerFixing)
{
    using O = DrawingOrientation;
    struct Case
    {
        const char* name;
        O orientation;
        bool left;
        int parapet;
        float parapetStep, topStep;
        int lowerType;
        float pinX;  // 0: no pin row
        const char* text;
        bool present;
        int rotation;
        float h1, d1, h2, d2;  // the dimension's ends: height and depth (cm)
    };
    const Case cases[] = {
        {"rising parapet in front", O::Overview, true, 1, 7, 0, 1, 0, "7,0", true, 90, 207, -20, 200, -20},
        {"falling parapet behind", O::Overview, true, 1, -7, 0, 1, 0, "7,0", true, 90, 200, 55, 193, 55},
        {"rising parapet, turned B", O::Rotated, false, 1, 7, 0, 1, 0, "7,0", true, 0, 207, -20, 200, -20},
        {"falling parapet, turned A", O::Rotated, true, 1, -7, 0, 1, 0, "7,0", true, 0, 200, 50, 193, 50},
        {"a step without a parapet", O::Overview, true, 0, 7, 0, 1, 0, "7,0", false, 0, 0, 0, 0, 0},
        {"a level parapet", O::Rotated, true, 1, 0, 0, 1, 0, "0,0", false, 0, 0, 0, 0, 0},
        {"br from the raised top, B", O::Overview, false, 0, 0, -5, 1, 0, "br=25,0", true, 90, 205, -50, 175, -50},
        {"br, turned A", O::Rotated, true, 0, 0, 0, 1, 0, "br=25,0", true, 0, 200, -20, 175, -20},
        {"hx up from the anchor", O::Overview, true, 0, 0, 0, 1, 0, "hx=18,0", true, 90, 193, 55, 175, 55},
        {"hx, turned B", O::Rotated, false, 0, 0, 0, 1, 0, "hx=18,0", true, 0, 193, 50, 175, 50},
        {"upper sleeve", O::Overview, false, 0, 0, 0, 1, 0, "30,0", true, 90, 200, -20, 170, -20},
        {"no upper sleeve when turned", O::Rotated, true, 0, 0, 0, 1, 0, "30,0", false, 0, 0, 0, 0, 0},
        {"lower sleeve of a support", O::Overview, true, 0, 0, 0, 1, 0, "35,0", true, 90, 35, -20, 0, -20},
        {"no lower sleeve when turned", O::Rotated, true, 0, 0, 0, 1, 0, "35,0", false, 0, 0, 0, 0, 0},
        {"no lower sleeve with a pin", O::Overview, true, 0, 0, 0, 2, 0, "35,0", false, 0, 0, 0, 0, 0},
        {"pin depth", O::Overview, true, 0, 0, 0, 2, 0, "6,0", true, 0, -30, 0, -30, 6},
        {"rail depth, turned", O::Rotated, false, 0, 0, 0, 3, 0, "6,0", true, 90, -20, 0, -20, 6},
        {"no pin depth with a support", O::Overview, true, 0, 0, 0, 1, 0, "6,0", false, 0, 0, 0, 0, 0},
        {"pin row's depth, turned B", O::Rotated, false, 0, 0, 0, 1, 400, "4,0", true, 90, 170, 0, 170, 4},
        {"no pin row's depth in A", O::Rotated, true, 0, 0, 0, 1, 100, "4,0", false, 0, 0, 0, 0, 0},
        {"no pin row's depth in the overview", O::Overview, false, 0, 0, 0, 1, 400, "4,0", false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpEdges(c.orientation);
        m->AttikaPresent = c.parapet;
        m->VXTopEdgeStepLi = m->VXTopEdgeStepRe = c.parapetStep;
        m->TopEdgeStepLi = m->TopEdgeStepRe = c.topStep;
        m->VerAnkTypUn[1] = m->VerAnkTypUn[2] = c.lowerType;
        if (c.pinX > 0) {
            m->PinLoadCount = 1;
            m->PinLoad[1][1] = c.pinX;
            m->PinLoad[2][1] = 150;
        }
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        const ReportObject* number = Memo(c.text);
        EXPECT_EQ(number != nullptr, c.present);
        if (number == nullptr || !c.present)
            continue;
        EXPECT_EQ(number->rotation, c.rotation);
        EXPECT_TRUE(HasEndDisc(At(c.left, c.h1, c.d1)));
        EXPECT_TRUE(HasEndDisc(At(c.left, c.h2, c.d2)));
    }
}

// The turned sections stand at fixed places along the sheet and section A of page 1 at the room
// the front view leaves it at its scale, while their dimensions in front of the facing layer reach
// further out the larger the scale: a short panel's "br=23,0" started left of the printable area,
// the turned section B's ticks stood in the page header. Such a section moves in by as much, and
// everything of it stays on the page; at a small scale the turned sections stay where they stood,
// and page 1's section A comes nearer the sheet's edge (at a fixed place it stood on the front
// view's height chains on a long panel).
TEST_F(SideViewAnnotations, SectionsLeftThePageWhereTheirDimensionsInFrontReachedPastIt)
{
    for (const DrawingOrientation orientation : {DrawingOrientation::Overview, DrawingOrientation::Rotated}) {
        const bool turned = orientation == DrawingOrientation::Rotated;
        for (const float scale : {0.8f, 1.2f, 1.6f}) {
            SCOPED_TRACE(std::string(turned ? "turned" : "overview") + " at scale " + std::to_string(scale));
            SetUpEdges(orientation);
            build->Drawing.Frame.DrawingScale = scale;
            // the turned drawing's box ends 40 below section A's face, as the report gives it
            build->ReportDrawingWidth = 754;
            PanelDrawer dr = Drawer();
            DrawSections(dr);
            const PageBox room = DrawingRoom(*build, orientation);
            const PageBox box = ObjectsBox(Objects(), 0, Objects().size());
            EXPECT_GE(turned ? box.top : box.left, turned ? room.top : room.left);
            if (turned) {
                EXPECT_LE(box.bottom, room.bottom);
            }
            const ReportDrawingState& d = build->Drawing;
            // page 1's section B follows the panel at its scale, and so does section A
            if (scale < 1.0f) {
                if (turned) {
                    EXPECT_FLOAT_EQ(d.SideViewFaceA, 714.0f);
                    EXPECT_FLOAT_EQ(d.SideViewFaceB, 110.0f);
                } else {
                    EXPECT_GE(d.SideViewFaceA, 1.5f * float(m->DrawingMargins[8]) * scale);
                    EXPECT_LT(d.SideViewFaceA, 60.0f);
                }
            }
        }
    }
}

TEST_F(SideViewAnnotations, LoadArrowsPointBySignAndLabelsStay)
{
    enum Kind { Pin, Horizontal, Vertical };
    struct Case
    {
        const char* name;
        Kind kind;
        bool left;
        float value;
        bool arrow;
        float tipHeight, tipDepth;  // cm from the section's origin; the pin's tail lies 2 units above its row
        const char* label;
    };
    const Case cases[] = {
        {"pin force inward in A", Pin, true, 1, true, 100, 4 + 20, "V"},
        {"pin force outward in A", Pin, true, -1, true, 100, 4 - 20, "V"},
        {"pin force inward in B", Pin, false, 1, true, 100, 4 + 20, "V"},
        {"pin force outward in B", Pin, false, -1, true, 100, 4 - 20, "V"},
        {"pin without forces keeps its label", Pin, true, 0, false, 0, 0, "V"},
        {"pushing load ends on the face, A", Horizontal, true, 2, true, 100, 0, "Zh1"},
        {"load of 0 pushes", Horizontal, true, 0, true, 100, 0, "Zh1"},
        {"pulling load starts on the face, A", Horizontal, true, -2, true, 100, -20, "Zh1"},
        {"pushing load ends on the face, B", Horizontal, false, 2, true, 100, 0, "Zh1"},
        {"pulling load starts on the face, B", Horizontal, false, -2, true, 100, -20, "Zh1"},
        {"downward load ends on the top", Vertical, true, 3, true, 200, 10, "Zv1"},
        {"vertical load of 0 points down", Vertical, false, 0, true, 200, 10, "Zv1"},
        {"upward load ends above the top", Vertical, true, -3, true, 220, 10, "Zv1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpEdges(DrawingOrientation::Overview);
        const float x = c.left ? 100 : 400;
        if (c.kind == Pin) {
            m->PinLoadCount = 1;
            m->PinLoad[1][1] = x;
            // below the anchor's arm, which reaches down to about 150
            m->PinLoad[2][1] = 100;
            m->PinLoad[3][1] = c.value;
        } else if (c.kind == Horizontal) {
            m->AddLoadHorCount = 1;
            m->AddLoadHor[1][1] = x;
            m->AddLoadHor[2][1] = 100;
            m->AddLoadHor[3][1] = c.value;
        } else {
            m->AddLoadVertCount = 1;
            m->AddLoadVert[1][1] = x;
            m->AddLoadVert[2][1] = 10;
            m->AddLoadVert[3][1] = c.value;
        }
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        EXPECT_NE(Memo(c.label), nullptr);
        const std::vector<PagePoint> tips = ArrowTips();
        EXPECT_EQ(tips.size(), c.arrow ? 1u : 0u);
        if (tips.size() != 1 || !c.arrow)
            continue;
        PagePoint expected = At(c.left, c.tipHeight, c.tipDepth);
        if (c.kind == Pin)
            expected.y -= 2;
        EXPECT_NEAR(tips[0].x, expected.x, 0.01);
        EXPECT_NEAR(tips[0].y, expected.y, 0.01);
    }
}

// Loads at one spot of a section printed their labels over each other as an unreadable blob.
TEST_F(SideViewAnnotations, LoadLabelsPrintedOnTopOfEachOther)
{
    struct Case
    {
        const char* name;
        bool horizontal;
        bool left;
        std::vector<float> spots;  // row by row: the height (horizontal) or depth (vertical), cm
        std::vector<std::string> labels;
    };
    const std::vector<float> twenty(20, 10.0f);
    const Case cases[] = {
        {"twenty vertical loads at one spot", false, true, twenty, {"Zv1-20"}},
        {"twenty horizontal loads at one height, B", true, false, twenty, {"Zh1-20"}},
        {"loads at different heights", true, true, {50, 100, 150}, {"Zh1", "Zh2", "Zh3"}},
        {"loads at different depths, B", false, false, {0, 40, 80}, {"Zv1", "Zv2", "Zv3"}},
        {"rows 1 and 3 to 5 at one height, 2 elsewhere", true, true, {100, 150, 100, 100, 100}, {"Zh1,3-5", "Zh2"}},
        {"labels that only overlap join", true, true, {100, 102}, {"Zh1-2"}},
        {"a grown label takes in its neighbour", false, true, {0, 24, 0, 0, 0, 0, 0, 0, 0, 0}, {"Zv1-10"}},
    };
    // The section's load labels by text, with their memos.
    auto labels = [&](bool left) {
        std::map<std::string, const ReportObject*> found;
        for (const ReportObject* o : Memos())
            if ((o->text.starts_with("Zh") || o->text.starts_with("Zv")) && (o->left < 500) == left)
                found[o->text] = o;
        return found;
    };
    auto draw = [&](const Case& c, int alone) {
        SetUpEdges(DrawingOrientation::Overview);
        auto& table = c.horizontal ? m->AddLoadHor : m->AddLoadVert;
        (c.horizontal ? m->AddLoadHorCount : m->AddLoadVertCount) = static_cast<int32_t>(c.spots.size());
        for (size_t r = 1; r <= c.spots.size(); ++r) {
            // the other rows go to the other half of the element
            const bool here = alone == 0 || alone == static_cast<int>(r);
            table[1][r] = here == c.left ? 100 : 400;
            table[2][r] = c.spots[r - 1];
            table[3][r] = 1;
        }
        PanelDrawer dr = Drawer();
        DrawSections(dr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draw(c, 0);
        const auto found = labels(c.left);
        std::vector<std::string> texts;
        for (const auto& [text, memo] : found)
            texts.push_back(text);
        EXPECT_EQ(texts, c.labels);
        // the arrows stay, those at one spot on top of each other
        std::set<std::pair<float, float>> tips;
        for (const PagePoint& tip : ArrowTips())
            tips.insert({tip.x, tip.y});
        EXPECT_EQ(tips.size(), std::set<float>(c.spots.begin(), c.spots.end()).size());
        for (auto a = found.begin(); a != found.end(); ++a)
            for (auto b = std::next(a); b != found.end(); ++b) {
                const ReportObject &p = *a->second, &q = *b->second;
                EXPECT_FALSE(p.left < q.left + q.width && q.left < p.left + p.width && p.top < q.top + q.height &&
                             q.top < p.top + p.height)
                    << a->first << " meets " << b->first;
            }
        // a label of one load stands where that load alone puts it
        std::vector<std::pair<std::string, std::array<double, 2>>> single;
        for (const auto& [text, memo] : found)
            if (text.find_first_of(",-") == std::string::npos)
                single.push_back({text, {memo->left, memo->top}});
        for (const auto& [text, at] : single) {
            draw(c, std::stoi(text.substr(2)));
            const auto own = labels(c.left);
            ASSERT_EQ(own.count(text), 1u) << text;
            EXPECT_EQ(own.at(text)->left, at[0]) << text;
            EXPECT_EQ(own.at(text)->top, at[1]) << text;
        }
    }
}

// A pin beside the VX anchor (the anchor at 175, its arm reaching down to about 150) printed its
// "V" and its load arrows on the arm. They keep a unit clear of the arm (the bar and the upper part
// rising from it, the sections' long slanted lines) and stay beside their pin: below its lower end,
// on the side away from the arm. (The turned section B's depth under the arm is checked over whole
// reports by the drawing-layout test.)
TEST_F(SideViewAnnotations, PinBesideTheAnchorPrintedOnItsArm)
{
    for (const bool left : {true, false}) {
        SCOPED_TRACE(left ? "section A" : "section B");
        SetUpEdges(DrawingOrientation::Overview);
        m->PinLoadCount = 1;
        m->PinLoad[1][1] = left ? 100 : 400;
        m->PinLoad[2][1] = 150;
        m->PinLoad[3][1] = 1;
        m->PinLoad[4][1] = 0.5f;
        m->PinLoad[5][1] = -0.5f;
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        std::vector<const ReportObject*> arms;
        for (const ReportObject* line : Lines())
            if (line->width != 0 && line->height != 0 && std::hypot(line->width, line->height) >= 6)
                arms.push_back(line);
        ASSERT_EQ(arms.size(), 4u);
        const ReportObject* label = Memo("V");
        ASSERT_NE(label, nullptr);
        const ReportRect box = MemoTextBox(*label);
        // the label and the shafts of the three arrows
        std::vector<ReportRect> notes{box};
        for (const ReportObject* line : Lines())
            if (line->height == 0 && std::fabs(line->width) == m->LoadSymbolSize)
                notes.push_back({std::min(line->left, line->left + line->width), line->top, std::fabs(line->width), 0});
        EXPECT_EQ(notes.size(), 4u);
        for (const ReportRect& note : notes) {
            for (const ReportObject* arm : arms) {
                // the arm's centre line against the note grown by a unit and half the arm's width
                const double grow = 1 + arm->penWidth / 2;
                const double x0 = note.left - grow, x1 = note.left + note.width + grow;
                const double y0 = note.top - grow, y1 = note.top + note.height + grow;
                bool meets = false;
                for (int i = 0; i <= 1000 && !meets; ++i) {
                    const double x = arm->left + arm->width * i / 1000.0, y = arm->top + arm->height * i / 1000.0;
                    meets = x0 <= x && x <= x1 && y0 <= y && y <= y1;
                }
                EXPECT_FALSE(meets) << "at (" << note.left << ", " << note.top << ") on the arm from (" << arm->left
                                    << ", " << arm->top << ")";
            }
        }
        // the pin hangs from its row at page y 250 to 260
        for (const ReportRect& note : notes) {
            EXPECT_GT(note.top, 260);
            EXPECT_LT(note.top, 260 + 25);
        }
    }
}

}  // namespace
