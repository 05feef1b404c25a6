#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing_page_fixture.h"

namespace {

// A point of a symbol's own frame (u into the panel, v down the height, page units) on the page:
// section B mirrors u, the turned drawing turns the frame anticlockwise.
PagePoint Local(DrawingOrientation o, int section, PagePoint p, float u, float v)
{
    if (section == 2)
        u = -u;
    if (o == DrawingOrientation::Overview)
        return {p.x + u, p.y + v};
    return {p.x + v, p.y - u};
}

const char* Name(DrawingOrientation o)
{
    return o == DrawingOrientation::Overview ? "overview" : "rotated";
}

class SideSymbols : public DrawingPage
{
protected:
    // The layers of both edges: facing layer 8, insulation 10 on the left and 12 on the right.
    void Panel(DrawingOrientation o, float scale)
    {
        Reset();
        Orient(o, scale);
        m->Vors = 8;
        m->InsulationThicknessLeft = 10;
        m->InsulationThicknessRight = 12;
        for (int i = 1; i <= 4; ++i)
            m->SleeveLayerThickness[i] = 8;
        m->DornZ[1] = m->DornZ[2] = 4;
    }
    // The line between two points of a symbol's frame, or null.
    const ReportObject* LocalLine(DrawingOrientation o, int section, PagePoint p, float u1, float v1, float u2,
                                  float v2) const
    {
        const PagePoint a = Local(o, section, p, u1, v1), c = Local(o, section, p, u2, v2);
        return LineBetween(a.x, a.y, c.x, c.y);
    }
    std::vector<const ReportObject*> Circles() const { return OfKind(ReportObjectKind::Shape, ReportShapeKind::Ellipse); }
};

constexpr DrawingOrientation kOverview = DrawingOrientation::Overview;
constexpr DrawingOrientation kRotated = DrawingOrientation::Rotated;

TEST_F(SideSymbols, SupportIsFourteenLinesAndThePulledOneAddsTheSuctionHolder)
{
    struct Case
    {
        DrawingOrientation o;
        int section;
        int level;
        int pulled;
    };
    const Case cases[] = {
        {kOverview, 1, 1, 1}, {kOverview, 1, 1, 0}, {kOverview, 2, 2, 1}, {kRotated, 1, 2, 1},
        {kRotated, 2, 1, 1},  {kRotated, 2, 2, 0},
    };
    const float s = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.o)) + " section " + std::to_string(c.section) + " level " +
                     std::to_string(c.level) + " pulled " + std::to_string(c.pulled));
        Panel(c.o, s);
        m->BoltSizeIndex = 1;  // bolt 1.2 cm
        m->ChosenSupportVariant[1] = 1;
        m->ChosenSupportVariant[2] = 2;
        (c.level == 1 ? m->NegativeForceUn : m->NegativeForceOb)[c.section] = c.pulled;
        const PagePoint p{150, 250};
        PanelDrawer dr = Drawer();
        DrawSupportSymbol(dr, c.section, c.level, p);

        EXPECT_EQ(Lines().size(), c.pulled ? 20u : 14u);
        EXPECT_EQ(Circles().size(), c.pulled ? 1u : 0u);
        // the sleeve's far end: its length is the level's (6 cm lower, 8 cm upper), plate 1 cm
        const float sleeve = (1 + (c.level == 1 ? 6.0f : 8.0f)) * s;
        EXPECT_NE(LocalLine(c.o, c.section, p, -sleeve, -0.6f * s, -sleeve, 0.6f * s), nullptr);
        // the end plate against the load-bearing layer (gap end U = (8 + ins - 8) cm), in section
        // B on the screw's side
        const float U = (c.section == 1 ? 10.0f : 12.0f) * s;
        const float plate = c.section == 1 ? U : U - 2 * s;
        EXPECT_NE(LocalLine(c.o, c.section, p, plate, -1.6f * s, plate, 1.6f * s), nullptr);
        if (!c.pulled)
            continue;
        // the holder's plate hangs 14 cm below the lower fixing and rises above the upper one
        const float g = c.level == 1 ? 1.0f : -1.0f;
        const PagePoint h = Local(c.o, c.section, p, U - 2 * s, -g * 1.6f * s);
        EXPECT_NE(LocalLine(c.o, c.section, h, 0, 0, 0, g * 14 * s), nullptr);
        const PagePoint centre = Local(c.o, c.section, h, 0.5f * s, g * 12 * s);
        const ReportObject* circle = Circles().front();
        EXPECT_NEAR(circle->left + circle->width / 2, centre.x, 1e-3);
        EXPECT_NEAR(circle->top + circle->height / 2, centre.y, 1e-3);
        EXPECT_NEAR(circle->width, 2 * s, 1e-4);
        EXPECT_EQ(circle->fillColor, clWhite);
        EXPECT_EQ(Lines().back()->penWidth, 2.0);
    }
}

TEST_F(SideSymbols, UpperRailReachesIntoTheParapetFromTheLayersTopExactly)
{
    struct Case
    {
        DrawingOrientation o;
        int section;
        int parapet;
        float aboveTop;  // page units the point lies above the load-bearing layer's top
        bool into;       // the long ending into the parapet
    };
    const Case cases[] = {
        {kOverview, 1, 1, 0, true},  {kOverview, 1, 1, 0.01f, true}, {kOverview, 1, 1, -0.01f, false},
        {kOverview, 1, 0, 5, false}, {kOverview, 2, 1, 0, true},     {kOverview, 2, 1, -1, false},
        {kRotated, 1, 1, 0, true},   {kRotated, 2, 1, -0.01f, false}, {kRotated, 2, 1, 3, true},
    };
    const float s = 1.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.o)) + " section " + std::to_string(c.section) + " parapet " +
                     std::to_string(c.parapet) + " above " + std::to_string(c.aboveTop));
        Panel(c.o, s);
        m->AttikaPresent = c.parapet;
        build->Drawing.SideViewBearingTopA = build->Drawing.SideViewBearingTopB = 200;
        // heights grow towards smaller page y in the overview and smaller page x when turned
        const PagePoint p = c.o == kOverview ? PagePoint{120, 200 - c.aboveTop} : PagePoint{200 - c.aboveTop, 120};
        PanelDrawer dr = Drawer();
        DrawUpperRailSymbol(dr, c.section, p);

        ASSERT_EQ(Lines().size(), 12u);
        const float ins = c.section == 1 ? 10.0f : 12.0f;
        EXPECT_NE(LocalLine(c.o, c.section, p, 0, 0, ins * s, 0), nullptr);
        const ReportObject* longEnd = LocalLine(c.o, c.section, p, (ins - 1) * s, 0, (ins + 11) * s, 0);
        const ReportObject* shortEnd = LocalLine(c.o, c.section, p, (ins - 1) * s, -6 * s, (ins - 1) * s, 0);
        EXPECT_EQ(longEnd != nullptr, c.into);
        EXPECT_EQ(shortEnd != nullptr, !c.into);
        EXPECT_EQ(Lines().back()->penWidth, c.into ? 2.0 : 1.0);
    }
}

TEST_F(SideSymbols, LowerPinIsAlikeInBothSections)
{
    for (const DrawingOrientation o : {kOverview, kRotated}) {
        SCOPED_TRACE(Name(o));
        Panel(o, 2);
        m->VXPresentLi = m->VXPresentRe = 0;
        m->VerAnkTypOb[1] = m->VerAnkTypOb[2] = 0;
        m->VerAnkTypUn[1] = m->VerAnkTypUn[2] = 2;
        m->HulsUnLiY = 15;
        m->HulsUnReY = 25;
        m->PinSizeIndex = 2;  // 2 cm thick, 18 cm long
        PanelDrawer dr = Drawer();
        DrawSideSymbols(dr, 1, 60, o == kOverview ? 1.0f : -1.0f, 100, 400);
        DrawSideSymbols(dr, 2, 700, o == kOverview ? -1.0f : 1.0f, 100, 400);
        // the pins at depth 4 from each section's outer face, 15 and 25 cm above the bottom
        const PagePoint a = o == kOverview ? PagePoint{60 + 8, 400 - 30} : PagePoint{400 - 30, 60 - 8};
        const PagePoint b = o == kOverview ? PagePoint{700 - 8, 400 - 50} : PagePoint{400 - 50, 700 + 8};
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 18u);
        for (size_t i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(lines[i]->left - a.x, lines[9 + i]->left - b.x, 1e-4);
            EXPECT_NEAR(lines[i]->top - a.y, lines[9 + i]->top - b.y, 1e-4);
            EXPECT_EQ(lines[i]->width, lines[9 + i]->width);
            EXPECT_EQ(lines[i]->height, lines[9 + i]->height);
        }
        // the upper end of the pin across it, and the sleeve one unit outside
        EXPECT_NE(LocalLine(o, 1, a, -2, -18, 2, -18), nullptr);
        EXPECT_NE(LocalLine(o, 1, a, -3, -19, 3, -19), nullptr);
    }
}

TEST_F(SideSymbols, RightEdgeRailStopsItsBoltShortOfTheLayer)
{
    struct Case
    {
        DrawingOrientation o;
        int side;
        float boltFrom, boltTo;       // cm from the point; G = 8 + ins - 4
        float crossFrom, crossTo;
    };
    const Case cases[] = {
        {kOverview, 1, -0.33f * 8, 14, 14 - 3.64f, 14 + 4.36f},
        {kRotated, 1, -0.33f * 8, 14, 14 - 3.64f, 14 + 4.36f},
        {kOverview, 2, -(0.33f * 8 + 1), 16 - 1, 16 - 3.72f, 16 + 4.28f},
        {kRotated, 2, -(0.33f * 8 + 1), 16 - 1, 16 - 3.72f, 16 + 4.28f},
    };
    const float s = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.o)) + " side " + std::to_string(c.side));
        Panel(c.o, s);
        const PagePoint p{200, 300};
        PanelDrawer dr = Drawer();
        DrawLowerRailSymbol(dr, c.side, p);
        ASSERT_EQ(Lines().size(), 10u);
        EXPECT_NE(LocalLine(c.o, c.side, p, c.boltFrom * s, 0, c.boltTo * s, 0), nullptr);
        EXPECT_NE(LocalLine(c.o, c.side, p, c.crossFrom * s, 3 * s, c.crossTo * s, 3 * s), nullptr);
        // the plate just before the layer's face and the anchor's thick head are alike on both sides
        const float G = (c.side == 1 ? 14.0f : 16.0f) * s;
        EXPECT_NE(LocalLine(c.o, c.side, p, G - s, 0, G - s, 6 * s), nullptr);
        const ReportObject* head = LocalLine(c.o, c.side, p, -s, -6.7f * s, s, -6.7f * s);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->penWidth, 2.0);
    }
}

TEST_F(SideSymbols, VXAnchorInBothSectionsAndBothDrawings)
{
    struct Case
    {
        DrawingOrientation o;
        int section;
        int parapet;
        float r;  // where the upper part starts, along v (page units)
    };
    // type E: stem 7.67, drop 0.1, offset 2.1, arm 22.7, stirrup 50; hx 5; scale 2
    const float s = 2;
    const Case cases[] = {
        {kOverview, 1, 0, (7.77f - 4 - 5) * s}, {kOverview, 1, 1, (7.77f - 4 - 5) * s - 1},
        {kOverview, 2, 0, (7.77f - 4 - 5) * s}, {kRotated, 1, 0, (4 - 5) * s},
        {kRotated, 1, 1, -5 * s - 1},           {kRotated, 2, 1, -5 * s - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.o)) + " section " + std::to_string(c.section) + " parapet " +
                     std::to_string(c.parapet));
        Panel(c.o, s);
        m->VXTypeUsed = 5;
        m->AttikaPresent = c.parapet;
        m->PlacedHxLi = m->PlacedHxRe = 5;
        m->VXLayerThicknessLi = m->VXLayerThicknessRe = 8;
        const PagePoint p{300, 200};
        PanelDrawer dr = Drawer();
        DrawVXAnchorSymbol(dr, c.section, p);
        ASSERT_EQ(Lines().size(), 7u);

        const double a = 28 * M_PI / 180;
        const float sn = static_cast<float>(std::sin(a)), cs = static_cast<float>(std::cos(a));
        const float O = 2.1f, L = 22.7f, cc = 7.77f;
        EXPECT_NE(LocalLine(c.o, c.section, p, 0, 0, 0, 7.67f * s), nullptr);
        // the stirrup, 50 cm down from 4 cm before the arm's end
        const float su = (O - (L - 4) * sn) * s, sv = (cc + (L - 4) * cs) * s;
        EXPECT_NE(LocalLine(c.o, c.section, p, su, sv, su, sv + 50 * s), nullptr);
        // the arm, dash-dot and three units wide; the overview's section B ends it shorter
        const bool shortArm = c.o == kOverview && c.section == 2;
        const ReportObject* arm =
            shortArm ? LocalLine(c.o, c.section, p, (O - 2 * sn) * s + 1, (cc - 2 * cs) * s, (O - (L - 6) * sn) * s - 1,
                                 (cc + (L - 2) * cs) * s)
                     : LocalLine(c.o, c.section, p, (O + 2 * sn) * s, (cc - 2 * cs) * s, (O - (L - 2) * sn) * s,
                                 (cc + (L - 2) * cs) * s);
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->penWidth, 3.0);
        if (!shortArm) {
            EXPECT_NEAR(std::hypot(arm->width, arm->height), L * s, 1e-3);
        }
        // the upper part from the arm to the load-bearing layer's face (one unit short)
        const float w = (8 + (c.section == 1 ? 10.0f : 12.0f) - 8) * s - 1;
        EXPECT_NE(LocalLine(c.o, c.section, p, w, c.r, O * s, cc * s), nullptr);
        if (c.parapet)
            EXPECT_NE(LocalLine(c.o, c.section, p, w, c.r, w + 8 * s + (c.o == kOverview ? 1 : 0), c.r), nullptr);
        else
            EXPECT_NE(LocalLine(c.o, c.section, p, w, c.r - 8 * s, w, c.r), nullptr);
    }
}

TEST_F(SideSymbols, SectionDrawsAnchorThenUpperThenLowerFixingOfItsEdge)
{
    // lines: VX anchor 7, support 14, upper rail 12, pin 9, rail 10; other types draw nothing
    struct Case
    {
        int vx, top, bottom;
        std::vector<size_t> lines;  // per symbol, in drawing order
    };
    const Case cases[] = {
        {1, 1, 1, {7, 14, 14}}, {1, 2, 3, {7, 12, 10}}, {0, 2, 2, {12, 9}},
        {1, 3, 0, {7}},         {0, 0, 4, {}},
    };
    for (const DrawingOrientation o : {kOverview, kRotated}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(Name(o)) + " vx " + std::to_string(c.vx) + " top " + std::to_string(c.top) +
                         " bottom " + std::to_string(c.bottom));
            Panel(o, 1);
            // only the right edge has these; the left one is drawn with nothing
            m->VXPresentLi = 0;
            m->VerAnkTypOb[1] = m->VerAnkTypUn[1] = 0;
            m->VXPresentRe = c.vx;
            m->VerAnkTypOb[2] = c.top;
            m->VerAnkTypUn[2] = c.bottom;
            m->NegativeForceUn[2] = m->NegativeForceOb[2] = 0;
            PanelDrawer dr = Drawer();
            DrawSideSymbols(dr, 1, 60, o == kOverview ? 1.0f : -1.0f, 100, 400);
            ASSERT_TRUE(Lines().empty());
            DrawSideSymbols(dr, 2, 700, o == kOverview ? -1.0f : 1.0f, 100, 400);
            size_t total = 0;
            for (size_t n : c.lines)
                total += n;
            ASSERT_EQ(Lines().size(), total);
            // the anchor's arm is its fourth line, the only one three units wide
            if (c.vx) {
                EXPECT_EQ(Lines()[3]->penWidth, 3.0);
            }
            // the lower fixing comes last: the rail ends with the 8 cm line across its plate
            if (c.bottom == 3) {
                EXPECT_NEAR(std::hypot(Lines().back()->width, Lines().back()->height), 8.0, 1e-3);
            }
        }
    }
}

TEST_F(SideSymbols, UpperFixingDrawnAStepTooHighOnASlopingTop)
{
    // The top edge is 300 cm high at the anchor; the step is that height minus the top edge's
    // height at the upper sleeve. The anchor hangs 30 cm below the first, the upper support 20 cm
    // below the second, whichever of the two is higher.
    struct Case
    {
        DrawingOrientation o;
        float step;
    };
    const Case cases[] = {{kOverview, 10}, {kOverview, -10}, {kOverview, 0}, {kRotated, 10}, {kRotated, -10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Name(c.o)) + " step " + std::to_string(c.step));
        Panel(c.o, 1);
        m->TopEdgeAtAnchorLi = 300;
        m->TopEdgeStepLi = c.step;
        m->MountingAngleLi = 30;
        m->VXPresentLi = 1;
        m->VXLiY = 30;
        m->VXLayerThicknessLi = 8;
        m->HulsObLiY = 20;
        m->VerAnkTypOb[1] = 1;
        m->VerAnkTypUn[1] = 0;
        m->VerAnkTypUn[2] = m->VerAnkTypOb[2] = 0;
        m->VXPresentRe = 0;
        PanelDrawer dr = Drawer();
        DrawSections(dr);
        const bool overview = c.o == kOverview;
        const float origin = overview ? 400.0f : 300.0f;
        // section A's outer face, where the section stands on the page
        const float face = build->Drawing.SideViewFaceA;
        const float depth = overview ? 8.0f : -8.0f;
        auto at = [&](float height) {
            return overview ? PagePoint{face + depth, origin - height} : PagePoint{origin - height, face + depth};
        };
        // the anchor's stem and the support's plate at the anchor point
        EXPECT_NE(LocalLine(c.o, 1, at(300 - 30), 0, 0, 0, 7.67f), nullptr);
        EXPECT_NE(LocalLine(c.o, 1, at(300 - c.step - 20), 0, -2.5f, 0, 2.5f), nullptr);
    }
}

}  // namespace
