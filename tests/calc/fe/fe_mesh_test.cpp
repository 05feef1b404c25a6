#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "calc/geometry/anchor_placement.h"
#include "calc/geometry/element_polygon_arrays.h"
#include "calc/geometry/rect_opening_clipping.h"
#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box.h"

namespace {

// The recalculation's order: the drawing cuts the openings and collects the items, then the arrays
// and the fixing points.
void Recalculate(DesignModel& m)
{
    m.SurroundSegmentCount = 0;
    ClipRectOpeningsToFacingLayer(m);
    ClipRoundOpeningsToLayers(m);
    BuildItemPolygonArrays(m);
    BuildElementPolygonArrays(m);
}

// Fixing points and centre of gravity placed by hand, so that the mesh lines they add are known.
void PlaceFixings(DesignModel& m, float left, float right, float lower, float upper)
{
    const float xs[5] = {0, left, right, left, right};
    const float ys[5] = {0, lower, lower, upper, upper};
    for (int k = 1; k <= 4; ++k) {
        m.SleeveAbsX[k] = xs[k];
        m.SleeveAbsY[k] = ys[k];
    }
    m.VXPresentLi = m.VXPresentRe = 0;
    m.CentroidX = 250.0f;
    m.CentroidY = 150.0f;
}

class FeMesh : public testing::Test
{
protected:
    DesignModel m;
    FakeFormAccess forms;
    std::vector<MessageBoxRequest> boxes;
    MessageBoxHandler previous;

    void SetUp() override
    {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r);
            return MsgAnswer::Ok;
        });
        SetUpPanel(m);
        Recalculate(m);
        PlaceFixings(m, 50.0f, 450.0f, 50.0f, 250.0f);
        m.UiText[952] = "Achtung! Die Befestigungspunkte liegen außerhalb der Platte.";
    }
    void TearDown() override { SetMessageBoxHandler(previous); }
};

}  // namespace

TEST_F(FeMesh, GridDivisionsFollowTheElementSizeAndFactor)
{
    struct Case
    {
        const char* name;
        int factorOn;
        float factor;
        float rise;  // a sloped top edge changes the divisor from 50 to 70
        float length;
        float height;
        double stepX;
        double stepY;
    };
    const Case cases[] = {
        {"factor off", 0, 0.3f, 0.0f, 500.0f, 300.0f, 50.0, 50.0},
        {"factor 0.5", 1, 0.5f, 0.0f, 500.0f, 300.0f, 500.0 / 19, 300.0 / 11},
        {"sloped edge", 0, 1.0f, 20.0f, 500.0f, 300.0f, 500.0 / 11, 320.0 / 7},
        {"factor 0 counts as off", 1, 0.0f, 0.0f, 500.0f, 300.0f, 50.0, 50.0},
        // s = 20.3999996 as a float; 102 / s and 204 / s lie just above 5 and 10 and round up.
        {"quotient a little above a whole number", 0, 1.0f, 0.0f, 102.0f, 204.0f, 102.0 / 6, 204.0 / 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelShape shape;
        shape.rise = c.rise;
        shape.length = c.length;
        shape.heightLeft = c.height;
        SetUpPanel(m, shape);
        Recalculate(m);
        PlaceFixings(m, 50.0f, 450.0f, 50.0f, 250.0f);
        m.FEGridFactorOn = c.factorOn;
        m.FE_StepFak = c.factor;
        BuildFeMesh(m);
        EXPECT_NEAR(m.FEGridStepX, c.stepX, 1e-4);
        EXPECT_NEAR(m.FEGridStepY, c.stepY, 1e-4);
        if (c.factorOn == 0 || c.factor <= 0.0f) {
            EXPECT_EQ(m.FE_StepFak, 1.0f);
        }
    }
}

TEST_F(FeMesh, RectangleWithFixingsOnTheGridKeepsTheRegularLines)
{
    BuildFeMesh(m);
    ASSERT_EQ(m.FEPossible, 1);
    EXPECT_EQ(m.FELineCountX, 11);
    EXPECT_EQ(m.FELineCountY, 7);
    EXPECT_EQ(m.FEElementCount, 60);
    EXPECT_EQ(m.FEHasVoidNodes, 0);
    for (int e = 1; e <= m.FEElementCount; ++e)
        EXPECT_EQ(m.FEElements[std::size_t(e)].Thickness, 12.0);
    // Fixing point 1 at (50, 50) is node (2, 2); point 4 at (450, 250) is node (10, 6).
    EXPECT_EQ(m.FEAnchorNodeCol[1], 2);
    EXPECT_EQ(m.FEAnchorNodeRow[1], 2);
    EXPECT_EQ(m.FEAnchorNodeCol[4], 10);
    EXPECT_EQ(m.FEAnchorNodeRow[4], 6);
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(m.FEAnchorSlot[p], p);
}

TEST(FeMeshLines, KeyValuesPullOrAddLines)
{
    struct Case
    {
        const char* name;
        std::vector<float> keys;
        float centre;
        std::vector<float> expected;
    };
    // Regular lines 0, 50, 100, 150, 200 (quarter spacing 12.5).
    const Case cases[] = {
        {"key on a line adds nothing", {100.0f}, 250.0f, {0, 50, 100, 150, 200}},
        {"below the centre a key 5 below a line pulls it down", {95.0f}, 250.0f, {0, 50, 95, 150, 200}},
        {"below the centre a key 20 below a line is a line of its own", {80.0f}, 250.0f, {0, 50, 80, 100, 150, 200}},
        {"above the centre a key 5 above a line pulls it up", {105.0f}, 0.0f, {0, 50, 105, 150, 200}},
        {"above the centre a key on the line keeps it; the other key becomes a line",
         {100.0f, 105.0f}, 0.0f, {0, 50, 100, 105, 150, 200}},
        {"several keys within a quarter below a line: the largest takes it",
         {91.0f, 94.0f, 97.0f}, 250.0f, {0, 50, 91, 94, 97, 150, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> merged = MergeMeshLines({0.0f, 0.0f, 50.0f, 100.0f, 150.0f, 200.0f}, c.keys, c.centre);
        const std::vector<float> lines(merged.begin() + 1, merged.end());
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(FeMesh, OpeningAndReinforcementSetNodeStatesAndThickness)
{
    AddRectOpening(m, 200.0f, 100.0f, 100.0f, 100.0f, 0.0f, 12.0f);
    AddReinforcement(m, 50.0f, 150.0f, 100.0f, 100.0f, 12.0f, 3.0f);
    Recalculate(m);
    BuildFeMesh(m);
    ASSERT_EQ(m.FEPossible, 1);
    EXPECT_EQ(m.FEHasVoidNodes, 1);

    // Lines at 200, 250, 300 and 100, 150, 200: node (250, 150) is inside the opening, (200, 150)
    // on its edge.
    auto node = [&](float x, float y) {
        int col = 0, row = 0;
        double at = 0.0;
        for (int c = 1; c <= m.FELineCountX; ++c, at += c > 1 ? m.FEElements[std::size_t(c - 1)].Width : 0.0)
            if (std::fabs(at - x) < 0.01)
                col = c;
        at = 0.0;
        for (int r = 1; r <= m.FELineCountY; ++r) {
            if (std::fabs(at - y) < 0.01)
                row = r;
            if (r < m.FELineCountY)
                at += m.FEElements[std::size_t((r - 1) * (m.FELineCountX - 1) + 1)].Height;
        }
        return std::pair(col, row);
    };
    const auto inside = node(250.0f, 150.0f);
    const auto onEdge = node(200.0f, 150.0f);
    const auto inReinforcement = node(100.0f, 200.0f);
    ASSERT_GT(inside.first, 0);
    ASSERT_GT(inside.second, 0);
    EXPECT_EQ(m.FENodeState[std::size_t(inside.second)][std::size_t(inside.first)], 1);
    EXPECT_EQ(m.FENodeState[std::size_t(onEdge.second)][std::size_t(onEdge.first)], 0);
    ASSERT_GT(inReinforcement.first, 0);
    ASSERT_GT(inReinforcement.second, 0);
    EXPECT_EQ(m.FENodeState[std::size_t(inReinforcement.second)][std::size_t(inReinforcement.first)], 2);

    // The element whose lower-left corner is (250, 150) lies in the opening of full depth; the one
    // at (100, 200) in the reinforcement.
    auto element = [&](std::pair<int, int> lowerLeft) {
        return m.FEElements[std::size_t((lowerLeft.second - 1) * (m.FELineCountX - 1) + lowerLeft.first)];
    };
    EXPECT_EQ(element(inside).Thickness, 0.0);
    const auto reinforced = node(100.0f, 200.0f);
    ASSERT_GT(reinforced.first, 0);
    EXPECT_EQ(element(reinforced).Thickness, 15.0);
}

TEST_F(FeMesh, FixingPointInAnOpeningIsRefusedWithTheWarning)
{
    AddRectOpening(m, 20.0f, 20.0f, 60.0f, 60.0f, 0.0f, 12.0f);  // around fixing point 1
    Recalculate(m);
    BuildFeMesh(m);
    EXPECT_EQ(m.FEPossible, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Achtung! Die Befestigungspunkte liegen außerhalb der Platte.");
    EXPECT_EQ(boxes[0].caption, "Korvesta");
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
    // Node states and elements are still built, the node search is not.
    EXPECT_GT(m.FEElementCount, 0);
    EXPECT_EQ(m.FEAnchorNodeCol[1], 0);
}

// A fixing point on an opening's edge passes the inside tests. At the foot of a door the opening
// takes the plate away on every side of the point: its node was held by no element, the plate hung
// on the two upper fixings alone, and the forces of that mechanism reached the balance check as the
// plate model's. Only a point with plate beside it is a support of the plate model.
TEST_F(FeMesh, FixingPointOnAnOpeningsEdgeHoldsThePlateOnlyWithPlateBesideIt)
{
    struct Case
    {
        const char* name;
        float left, bottom, width, height;  // the opening, through the layer
        float fixingX, fixingY;             // fixing point 1
        bool held;
    };
    const Case cases[] = {
        {"at the foot of a door", 20.0f, 0.0f, 60.0f, 100.0f, 50.0f, 0.0f, false},
        {"at the foot of a door's side", 50.0f, 0.0f, 60.0f, 100.0f, 50.0f, 0.0f, true},
        {"below an opening", 20.0f, 50.0f, 60.0f, 50.0f, 50.0f, 50.0f, true},
        {"in a corner of an opening", 50.0f, 50.0f, 60.0f, 50.0f, 50.0f, 50.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPanel(m);
        AddRectOpening(m, c.left, c.bottom, c.width, c.height, 0.0f, 12.0f);
        Recalculate(m);
        PlaceFixings(m, 50.0f, 450.0f, 50.0f, 250.0f);
        m.SleeveAbsX[1] = c.fixingX;
        m.SleeveAbsY[1] = c.fixingY;
        m.FESkipReasons.clear();
        boxes.clear();
        BuildFeMesh(m);
        EXPECT_EQ(m.FEPossible, c.held ? 1 : 0);
        EXPECT_EQ(boxes.size(), c.held ? 0u : 1u);
        ASSERT_EQ(m.FESkipReasons.size(), c.held ? 0u : 1u);
        if (!c.held) {
            EXPECT_NE(m.FESkipReasons[0].english.find("(X 50, Y 0) lies in an opening of the panel"), std::string::npos)
                << m.FESkipReasons[0].english;
        }
    }
}

// The corners of a notch were no lines of the mesh: an element that the notch's foot cut lost its
// plate down to the grid line below, and with a door below the notch (door top 210, notch foot 220)
// the lintel between them was void, the plate falling apart in two in the model. A corner between
// straight edges of the outline is now a corner of the elements.
TEST_F(FeMesh, ANotchsCornersAreLinesOfTheMeshAndTheLintelBelowItKeepsThePlate)
{
    AddRectOpening(m, 230.0f, 0.0f, 100.0f, 210.0f, 0.0f, 12.0f);
    Recalculate(m);
    m.PartOutlines[0] = {PointAt(0.0f, 0.0f),     PointAt(500.0f, 0.0f),   PointAt(500.0f, 300.0f), PointAt(300.0f, 300.0f),
                         PointAt(300.0f, 220.0f), PointAt(200.0f, 220.0f), PointAt(200.0f, 300.0f), PointAt(0.0f, 300.0f)};
    m.PartOutlinePointCount[0] = 8;
    BuildFeMesh(m);
    ASSERT_EQ(m.FEPossible, 1);
    auto line = [](const std::vector<float>& lines, float at) {
        for (std::size_t k = 1; k < lines.size(); ++k)
            if (std::fabs(lines[k] - at) < 0.01f)
                return int(k);
        return 0;
    };
    for (const float x : {200.0f, 300.0f})
        EXPECT_GT(line(m.FEMeshLineX, x), 0) << x;
    ASSERT_GT(line(m.FEMeshLineY, 220.0f), 0);
    // the elements whose lower-left corners are (250, 210), in the lintel, and (250, 220), in the notch
    const int col = line(m.FEMeshLineX, 250.0f);
    ASSERT_GT(col, 0);
    auto element = [&](float y) {
        return m.FEElements[std::size_t((line(m.FEMeshLineY, y) - 1) * (m.FELineCountX - 1) + col)];
    };
    EXPECT_EQ(element(210.0f).Height, 10.0);
    EXPECT_EQ(element(210.0f).Thickness, 12.0);
    EXPECT_EQ(element(220.0f).Thickness, 0.0);
}

TEST_F(FeMesh, TooFineAMeshIsRefusedWithAMessage)
{
    m.FEGridFactorOn = 1;
    m.FE_StepFak = 0.01f;
    BuildFeMesh(m);
    EXPECT_EQ(m.FEPossible, 0);
    ASSERT_EQ(forms.messages.size(), 1u);
    EXPECT_NE(forms.messages[0].find("FE"), std::string::npos);
    EXPECT_TRUE(m.FENodeGrid.empty());
}

// The division counts are taken in double: a grid factor near 0 used to wrap the integer count so
// that the mesh became the coarsest one, and a size that is no number gave no count at all.
TEST_F(FeMesh, DivisionCountsBeyondTheLimitOrWithoutANumberAreRefused)
{
    struct Case
    {
        const char* name;
        float factor;         // FE_StepFak with the grid factor on
        float boxWidth;       // ElementBoundingBox[2], xmin being 0
        const char* message;  // part of the one message
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"grid factor near 0", 1e-9f, 500.0f, "zu fein"},
        {"grid factor tiny", 1e-30f, 500.0f, "zu fein"},
        {"grid factor the smallest float", std::numeric_limits<float>::denorm_min(), 500.0f, "zu fein"},
        {"grid factor just too fine", 0.05f, 500.0f, "zu fein"},
        {"element of no length", 1.0f, 0.0f, "keine Fläche"},
        {"element of negative length", 1.0f, -500.0f, "keine Fläche"},
        {"element length no number", 1.0f, nan, "keine Fläche"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPanel(m);
        Recalculate(m);
        PlaceFixings(m, 50.0f, 450.0f, 50.0f, 250.0f);
        m.FEGridFactorOn = 1;
        m.FE_StepFak = c.factor;
        m.ElementBoundingBox[2] = c.boxWidth;
        forms.messages.clear();
        BuildFeMesh(m);
        EXPECT_EQ(m.FEPossible, 0);
        EXPECT_TRUE(m.FENodeGrid.empty());
        ASSERT_EQ(forms.messages.size(), 1u);
        EXPECT_NE(forms.messages[0].find(c.message), std::string::npos) << forms.messages[0];
    }
}

TEST_F(FeMesh, LoadNodesOfAnEarlierRunAreForgotten)
{
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 50.0f;  // on fixing point 1
    m.PinLoad[2][1] = 50.0f;
    BuildFeMesh(m);
    EXPECT_EQ(m.FEPinLoadNodeCol[1], m.FEAnchorNodeCol[1]);
    EXPECT_EQ(m.FEPinLoadNodeRow[1], m.FEAnchorNodeRow[1]);

    // The load moves off the element: its node entry must not stay on the old node.
    m.PinLoad[1][1] = 900.0f;
    BuildFeMesh(m);
    EXPECT_EQ(m.FEPinLoadNodeCol[1], 0);
    EXPECT_EQ(m.FEPinLoadNodeRow[1], 0);
}

TEST_F(FeMesh, ElementOnTheCornersOfAnOpeningTakesItsDepth)
{
    // A 50 x 50 cm opening on the regular lines: its four corner nodes lie on its edge (state 0),
    // so only the corner match makes the element void; a shallow recess leaves Vors less its depth.
    struct Case
    {
        const char* name;
        float depth;
        double thickness;
    };
    const Case cases[] = {{"through the layer", 12.0f, 0.0}, {"recess of 4 cm", 4.0f, 8.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpPanel(m);
        AddRectOpening(m, 200.0f, 100.0f, 50.0f, 50.0f, 0.0f, c.depth);
        Recalculate(m);
        PlaceFixings(m, 50.0f, 450.0f, 50.0f, 250.0f);
        BuildFeMesh(m);
        ASSERT_EQ(m.FEPossible, 1);
        ASSERT_EQ(m.FELineCountX, 11);
        ASSERT_EQ(m.FELineCountY, 7);
        // Lower-left corner (200, 100) is node (5, 3).
        EXPECT_EQ(m.FENodeState[3][5], 0);
        EXPECT_EQ(m.FEElements[std::size_t(2 * 10 + 5)].Thickness, c.thickness);
        EXPECT_EQ(m.FEElements[std::size_t(2 * 10 + 4)].Thickness, 12.0);
    }
}
