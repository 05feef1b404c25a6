/*
 * Checks the symbols that the scene shows for the model's three load tables: a ball with an arrow
 * for horizontal and vertical loads, and a plate with post and three arrows for pin loads. Tests
 * fill rows with AddHor, AddVert or AddPin, call Build, and then read the roots, flags and
 * computed points in state and the children of scene.objects. Rows must be added before Build,
 * which turns the tables into objects. Expected positions are worked out in centimetres and
 * divided by S. Tests that loop over cases free the scene after each one and run SetUp again
 * before the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "view3d/panel_scene.h"
#include "view3d/small_element_scene.h"

namespace {

// A 300 x 150 element (facing layer 7, insulation 20) whose load tables the tests fill; the scene
// is built as the 3D page builds it.
class LoadArrowsTest : public SmallElementSceneTest
{
protected:
    void SetUp() override
    {
        // Has to come first, so that nothing it sets can undo the values below.
        SmallElementSceneTest::SetUp();
        m.Bges = 12.0f;
        m.Holi = 150.0f;
        m.SleeveLayerThickness[1] = 3.0f;
        for (int place = 0; place < 3; ++place) {
            m.VerAnkTypUn[place] = 0;  // no fixing at the places: the scene holds the loads alone
            m.VerAnkTypOb[place] = 2;
        }
    }

    void AddHor(float x, float y, float force)
    {
        // Rows count from 1: the counter is raised before use, so the first load lands in row 1
        // and row 0 is not written. The first index is the column. The roots and points in state
        // and the number in the label follow the same row number.
        const int i = ++m.AddLoadHorCount;
        m.AddLoadHor[1][i] = x;
        m.AddLoadHor[2][i] = y;
        m.AddLoadHor[3][i] = force;
    }
    void AddVert(float x, float z, float force)
    {
        const int i = ++m.AddLoadVertCount;
        m.AddLoadVert[1][i] = x;
        m.AddLoadVert[2][i] = z;
        m.AddLoadVert[3][i] = force;
    }
    void AddPin(float x, float y, float dead, float pressure, float suction)
    {
        // The rows are one-based here too, with five columns: the position, then dead load, wind
        // pressure and wind suction, in the order of the marker's three arrows.
        const int i = ++m.PinLoadCount;
        m.PinLoad[1][i] = x;
        m.PinLoad[2][i] = y;
        m.PinLoad[3][i] = dead;
        m.PinLoad[4][i] = pressure;
        m.PinLoad[5][i] = suction;
    }
    // Looks at direct children only and returns the first of the kind. On a miss it records a
    // failure and hands back parent, because a reference has to refer to something; checks that
    // follow then run on the wrong object.
    static const SceneObject& Child(const SceneObject& parent, SceneObjectKind kind)
    {
        for (const auto& child : parent.Children())
            if (child->Kind() == kind)
                return *child;
        ADD_FAILURE() << "no child of that kind";
        return parent;
    }
};

TEST_F(LoadArrowsTest, EmptyTablesBuildNoSymbolAndLeaveTheFlagsCleared)
{
    Build();
    EXPECT_EQ(state.HorLoadArrowsExist, 0);
    EXPECT_EQ(state.VertLoadArrowsExist, 0);
    EXPECT_EQ(state.PinLoadMarkersExist, 0);
    // the two anchors, the anchor channels of the two upper places and the two layer roots only
    EXPECT_EQ(scene.objects.Children().size(), 6u);
}

TEST_F(LoadArrowsTest, EverySymbolIsABallAnArrowAndALabelUnderItsOwnRoot)
{
    AddHor(150, 75, -2);
    AddHor(200, 100, 3);
    AddVert(120, 10, 1);
    Build();
    ASSERT_EQ(state.HorLoadArrowsExist, 1);
    ASSERT_EQ(state.VertLoadArrowsExist, 1);
    // The symbols come after the anchors and before the layers, each root directly under the
    // scene's objects.
    ASSERT_EQ(scene.objects.Children().size(), 9u);
    EXPECT_EQ(scene.objects.Children()[4].get(), state.HorLoadArrowRoots[1]);
    EXPECT_EQ(scene.objects.Children()[6].get(), state.VertLoadArrowRoots[1]);

    // Heights are counted from 40 + 75 = 115 cm, and x from the element's middle at 150. The
    // second load at (200, 100) therefore comes to x 50 and y -15, the first to x 0.
    const double top = (40.0 + 75.0) / S;
    EXPECT_NEAR(state.HorLoadArrowRoots[1]->position.x, 0.0, 1e-6);
    EXPECT_NEAR(state.HorLoadArrowRoots[2]->position.x, 50.0 / S, 1e-6);
    EXPECT_NEAR(state.HorLoadArrowRoots[2]->position.y, 100.0 / S - top, 1e-6);
    EXPECT_NEAR(state.HorLoadArrowRoots[2]->position.z, (7.0 - 3.0) / S, 1e-6);  // facing layer less the sleeve's
    // A vertical load's second value is a depth and not a height: 10 becomes z -10. Its height is
    // the upper edge, 150 - 115 = 35 cm, and x 120 becomes -30.
    const SceneObject& vert = *state.VertLoadArrowRoots[1];
    EXPECT_NEAR(vert.position.x, -30.0 / S, 1e-6);
    EXPECT_NEAR(vert.position.y, 150.0 / S - top, 1e-6);  // at the top of the left layer
    EXPECT_NEAR(vert.position.z, -10.0 / S, 1e-6);

    const SceneObject& root = *state.HorLoadArrowRoots[1];
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Children()[0]->Kind(), SceneObjectKind::Sphere);
    EXPECT_EQ(root.Children()[1]->Kind(), SceneObjectKind::ArrowLine);
    const SceneObject& ball = *root.Children()[0];
    EXPECT_EQ(ball.material.emission, (SceneColor{1, 1, 0, 1}));
    EXPECT_DOUBLE_EQ(ball.radius, 2.0 / S);
    // The label hangs on the ball and not on the root, so it moves along when the sign of the load
    // shifts the ball.
    ASSERT_EQ(ball.Children().size(), 1u);
    EXPECT_EQ(ball.Children()[0]->Kind(), SceneObjectKind::FlatText);
    // Whatever the load, the shaft is the insulation less the head: 10 of 20 cm.
    for (const SceneObject* r : {state.HorLoadArrowRoots[1], state.HorLoadArrowRoots[2], state.VertLoadArrowRoots[1]}) {
        const SceneArrow& a = Child(*r, SceneObjectKind::ArrowLine).arrow;
        EXPECT_NEAR(a.height, 10.0 / S, 1e-9);
        EXPECT_NEAR(a.topHeadHeight, 10.0 / S, 1e-9);
        EXPECT_NEAR(a.bottomHeadRadius, 2.0 / S, 1e-9);
        EXPECT_NEAR(a.topRadius, 1.0 / S, 1e-9);
    }
}

TEST_F(LoadArrowsTest, TheSignOfTheLoadPlacesBallAndHead)
{
    struct Case
    {
        bool vertical;
        float force;
        double ball;   // along the load's axis
        double arrow;  // the arrow's centre along that axis
        unsigned parts;
    };
    // Shaft and head are 10 cm long each, and the arrow is placed by the middle of its shaft. A
    // load of -2 has the ball at 0, the shaft from 0 to 10 and the head beyond it. A load of 3 has
    // the head next to the point, the shaft from 10 to 20, so its centre at 15, and the ball at
    // 20.
    const double h = 10.0 / S;
    const Case cases[] = {
        {false, -2.0f, 0.0, h / 2, kArrowLine | kArrowTop},            // away from the point
        {false, 3.0f, h + 10.0 / S, h / 2 + 10.0 / S, kArrowLine | kArrowBottom},  // towards it
        {false, 0.0f, 0.0, 0.0, 0u},                                   // only ball and label
        {true, -1.0f, 0.0, h / 2, kArrowLine | kArrowTop},
        {true, 4.0f, h + 10.0 / S, h / 2 + 10.0 / S, kArrowLine | kArrowBottom},
        {true, 0.0f, 0.0, 0.0, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vertical) + " " + std::to_string(c.force));
        // Each case reads root 1 below, so its load must be the first row of freshly set up
        // tables.
        SetUp();
        if (c.vertical)
            AddVert(100, 10, c.force);
        else
            AddHor(100, 50, c.force);
        Build();
        const SceneObject& root = c.vertical ? *state.VertLoadArrowRoots[1] : *state.HorLoadArrowRoots[1];
        const SceneObject& ball = Child(root, SceneObjectKind::Sphere);
        const SceneObject& arrow = Child(root, SceneObjectKind::ArrowLine);
        const double ballAxis = c.vertical ? ball.position.y : ball.position.z;
        const double ballOther = c.vertical ? ball.position.z : ball.position.y;
        const double arrowAxis = c.vertical ? arrow.position.y : arrow.position.z;
        EXPECT_NEAR(ballAxis, c.ball, 1e-9);
        EXPECT_DOUBLE_EQ(ballOther, 0.0);
        EXPECT_NEAR(arrowAxis, c.arrow, 1e-9);
        // A zero load keeps its arrow object, with no parts to draw, which is why Child finds one
        // for it too.
        EXPECT_EQ(arrow.arrow.parts, c.parts);
        EXPECT_EQ(arrow.direction.y, c.vertical ? 1.0 : 0.0);
        EXPECT_EQ(arrow.direction.z, c.vertical ? 0.0 : 1.0);
        EXPECT_EQ(arrow.material.emission, c.vertical ? (SceneColor{0, 0, 1, 1}) : (SceneColor{1, 0, 0, 1}));
        // state holds plain pointers to objects that the scene owns, so both are cleared together
        // before the next case.
        FreeSceneObjects(scene, state);
    }
}

TEST_F(LoadArrowsTest, LabelsCarryTheRowNumber)
{
    // Twelve rows lead to a two-digit label. Each table counts for itself, so the single
    // horizontal load is Zh1 and not number 13.
    for (int i = 0; i < 12; ++i)
        AddVert(10.0f * float(i + 1), 5, 1);
    AddHor(100, 50, 1);
    Build();
    struct Case
    {
        const SceneObject* root;
        const char* text;
        SceneColor colour;
        double x, y;  // relative to the ball, cm
    };
    const Case cases[] = {
        {state.HorLoadArrowRoots[1], "Zh1", {1, 0, 0, 1}, -6.0, 14.0},
        {state.VertLoadArrowRoots[12], "Zv12", {0, 0, 1, 1}, 4.0, 12.0},
        {state.VertLoadArrowRoots[1], "Zv1", {0, 0, 1, 1}, 4.0, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SceneObject& ball = Child(*c.root, SceneObjectKind::Sphere);
        const SceneObject& label = *ball.Children().at(0);
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.modulateColor, c.colour);
        EXPECT_NEAR(label.position.x, c.x / S, 1e-9);
        EXPECT_NEAR(label.position.y, c.y / S, 1e-9);
        // One ball radius out in z puts the text level with the ball's front instead of at its
        // centre.
        EXPECT_DOUBLE_EQ(label.position.z, ball.radius);
        EXPECT_NEAR(label.scale.x, 0.5 / S, 1e-12);
        EXPECT_DOUBLE_EQ(label.direction.z, 1.0);
    }
}

TEST_F(LoadArrowsTest, AtTheCornerPlatesEndSymbolsTurnOntoTheLeg)
{
    struct Case
    {
        const char* name;
        int left;
        bool vertical;
        float x;
        double turn;
        double px, pz;  // expected, from x0, z0 and c
    };
    // c is the distance from the element's middle to the corner line, 150 - 30 = 120 cm. With the
    // plate on the left the line itself belongs to the leg: 30 turns, 30.5 does not. On the right
    // 270 stays unturned and 280 turns.
    const double c = (150.0 - 30.0) / S;
    const double vors = 7.0 / S;
    const double zh = (7.0 - 3.0) / S;  // horizontal depth
    const double zv = -10.0 / S;        // vertical depth
    auto x0 = [](float x) { return (x - 150.0) / S; };
    // On the leg the axes change places: the depth decides x, and the way along the element
    // decides z. Right, horizontal, at 280: px = -(4 - 120) = 116 cm and pz = -(130 - 120) = -10
    // cm. Vertical loads on the leg also take in the facing thickness: left at 20, px = -10 - 120
    // + 7 = -123 cm and pz = -130 + 120 = -10 cm.
    const Case cases[] = {
        {"left, at the corner line", 1, false, 30.0f, -90.0, zh - c, x0(30) + c},
        {"left, just beyond it", 1, false, 30.5f, 0.0, x0(30.5f) + c + vors, zh},
        {"left, vertical on the leg", 1, true, 20.0f, -90.0, zv - c + vors, x0(20) + c},
        {"left, vertical beyond", 1, true, 100.0f, 0.0, x0(100) + c + vors, zv},
        {"right, unturned", 0, false, 270.0f, 0.0, x0(270), zh},
        {"right, on the leg", 0, false, 280.0f, 90.0, -(zh - c), -(x0(280) - c)},
        {"right, vertical on the leg", 0, true, 290.0f, 90.0, -(zv - c + vors), -(x0(290) - c)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = k.left;
        if (k.vertical)
            AddVert(k.x, 10, 1);
        else
            AddHor(k.x, 50, 1);
        Build();
        const SceneObject& root = k.vertical ? *state.VertLoadArrowRoots[1] : *state.HorLoadArrowRoots[1];
        EXPECT_DOUBLE_EQ(root.turnAngle, k.turn);
        EXPECT_NEAR(root.position.x, k.px, 1e-6);
        EXPECT_NEAR(root.position.z, k.pz, 1e-6);
        FreeSceneObjects(scene, state);
    }
}

TEST_F(LoadArrowsTest, TheParapetAnchorSystemShowsNoLoadButComputesThePoints)
{
    // This choice leaves out anchors and load symbols, so only the two layer roots remain. The
    // points are worked out all the same: x 100 gives 100 - 150 = -50 cm, 225 gives 75, and the
    // depth 12 gives -12. The arrays can thus hold values while the matching flags are 0.
    m.AnchorSystemChoice = 1;
    AddPin(100, 20, 1, 1, 1);
    AddHor(225, 75, 1);
    AddVert(75, 12, 1);
    Build();
    EXPECT_EQ(state.HorLoadArrowsExist, 0);
    EXPECT_EQ(state.VertLoadArrowsExist, 0);
    EXPECT_EQ(scene.objects.Children().size(), 2u);
    EXPECT_EQ(state.PinLoadMarkersExist, 0);
    EXPECT_NEAR(state.PinLoadMarkerX[1], -50.0 / S, 1e-6);
    EXPECT_NEAR(state.HorLoadArrowX[1], 75.0 / S, 1e-6);
    EXPECT_NEAR(state.VertLoadArrowZ[1], -12.0 / S, 1e-6);
}

TEST_F(LoadArrowsTest, FreeingReleasesEverySymbolOnceAndRebuildsDoNotPileUp)
{
    AddPin(100, 20, 1, 0, 0);
    AddHor(100, 50, 1);
    AddHor(120, 50, -1);
    AddVert(100, 10, 1);
    Build();
    // Build must remove what the first call made. Six objects without loads plus four symbols make
    // the ten expected below; symbols left over from the first call would raise the count.
    Build();
    EXPECT_EQ(scene.objects.Children().size(), 10u);  // with the upper places' two anchor channels
    FreeSceneObjects(scene, state);
    EXPECT_TRUE(scene.objects.Children().empty());
    EXPECT_EQ(state.PinLoadMarkersExist, 0);
    EXPECT_EQ(state.HorLoadArrowsExist, 0);
    EXPECT_EQ(state.VertLoadArrowsExist, 0);
    FreeSceneObjects(scene, state);  // nothing left to free
    EXPECT_TRUE(scene.objects.Children().empty());
}

TEST_F(LoadArrowsTest, AnInsulationThinnerThanTheHeadLeavesOnlyTheHead)
{
    // 6 less the head's 10 would give a shaft of -4 cm, so the length stops at 0. The ball of a
    // positive load then stands 0 + 10 = 10 cm from the point.
    m.Damm = 6.0f;
    AddHor(100, 50, 2);
    Build();
    const SceneObject& root = *state.HorLoadArrowRoots[1];
    const SceneObject& arrow = Child(root, SceneObjectKind::ArrowLine);
    EXPECT_DOUBLE_EQ(arrow.arrow.height, 0.0);
    EXPECT_NEAR(Child(root, SceneObjectKind::Sphere).position.z, 10.0 / S, 1e-9);  // the head's length out
}

TEST_F(LoadArrowsTest, APinLoadMarkerIsAPlateAPostABallThreeForceArrowsAndALabel)
{
    AddPin(100, 20, -1.5f, 2.0f, 0.0f);
    AddPin(200, 20, 0.0f, 0.0f, 0.0f);
    AddHor(150, 75, 1);
    Build();
    ASSERT_EQ(state.PinLoadMarkersExist, 1);
    // The markers come first (after the anchors and the upper places' channels), before the load
    // symbols.
    EXPECT_EQ(scene.objects.Children()[4].get(), state.PinLoadMarkerRoots[1]);
    EXPECT_EQ(scene.objects.Children()[6].get(), state.HorLoadArrowRoots[1]);

    const SceneObject& root = *state.PinLoadMarkerRoots[1];
    // The marker at (100, 20) comes to x 100 - 150 = -50 and y 20 - 115 = -95 cm. Its depth is
    // counted from the middle of the facing layer, where the load arrows use the full 7 cm.
    const double top = (40.0 + 75.0) / S;
    EXPECT_NEAR(root.position.x, -50.0 / S, 1e-6);
    EXPECT_NEAR(root.position.y, 20.0 / S - top, 1e-6);
    EXPECT_NEAR(root.position.z, (3.5 - 3.0) / S, 1e-6);  // half the facing layer less the sleeve's
    using K = SceneObjectKind;
    // The order is relied on below: indices 3, 4 and 5 are dead load, pressure and suction. Child
    // would return the first of these arrows for all three.
    const K kinds[] = {K::Cube, K::Cylinder, K::Sphere, K::ArrowLine, K::ArrowLine, K::ArrowLine, K::FlatText};
    ASSERT_EQ(root.Children().size(), std::size(kinds));
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        EXPECT_EQ(root.Children()[i]->Kind(), kinds[i]) << i;

    const SceneObject& plate = *root.Children()[0];
    EXPECT_NEAR(plate.cubeWidth, 6.0 / S, 1e-9);
    EXPECT_NEAR(plate.cubeHeight, 5.0 / S, 1e-9);
    EXPECT_NEAR(plate.cubeDepth, 1.0 / S, 1e-9);
    EXPECT_DOUBLE_EQ(plate.pitchAngle, 90.0);
    EXPECT_EQ(plate.material.emission, (SceneColor{0, 0, 1, 1}));
    const SceneObject& post = *root.Children()[1];
    EXPECT_NEAR(post.radius, 2.0 / S, 1e-6);
    EXPECT_NEAR(post.height, 10.0 / S, 1e-6);
    EXPECT_NEAR(post.position.y, -5.0 / S, 1e-6);
    EXPECT_EQ(root.Children()[2]->material.emission, (SceneColor{1, 1, 0, 1}));

    struct Case
    {
        std::size_t child;
        unsigned parts;
        double z;
    };
    // No length is taken off for the head here, unlike the arrows with a ball. The sign picks head
    // and side: -1.5 gets the top head and its centre at +10 cm, 2 the bottom head and its centre
    // at -10 cm. A zero force keeps the height of 20 and only loses its parts.
    const double h = 20.0 / S;  // the whole insulation
    const Case cases[] = {
        {3, kArrowLine | kArrowTop, h / 2},      // dead load -1.5: away from the marker
        {4, kArrowLine | kArrowBottom, -h / 2},  // wind pressure 2: towards it
        {5, 0u, 0.0},                            // wind suction 0: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.child);
        const SceneObject& arrow = *root.Children()[c.child];
        EXPECT_EQ(arrow.arrow.parts, c.parts);
        EXPECT_NEAR(arrow.arrow.height, h, 1e-9);
        EXPECT_NEAR(arrow.position.z, c.z, 1e-9);
        EXPECT_EQ(arrow.material.emission, (SceneColor{1, 0, 0, 1}));
        EXPECT_DOUBLE_EQ(arrow.direction.z, 1.0);
    }
    const SceneObject& label = *root.Children()[6];
    EXPECT_EQ(label.text, "V1");
    EXPECT_NEAR(label.position.x, -5.0 / S, 1e-9);
    EXPECT_NEAR(label.position.y, 14.0 / S, 1e-9);

    // A row without forces keeps plate, post, ball and label but shows no arrow.
    const SceneObject& still = *state.PinLoadMarkerRoots[2];
    EXPECT_EQ(still.Children()[6]->text, "V2");
    for (std::size_t i = 3; i < 6; ++i)
        EXPECT_EQ(still.Children()[i]->arrow.parts, 0u);
}

TEST_F(LoadArrowsTest, PinLoadMarkersAtTheCornerPlatesEndTurnOntoTheLeg)
{
    struct Case
    {
        const char* name;
        int on;
        int left;
        float x;
        double turn;
        double px, pz;
    };
    const double a = (150.0 - 30.0) / S;
    const double vors = 7.0 / S;
    const double z = (3.5 - 3.0) / S;
    auto x0 = [](float x) { return (x - 150.0) / S; };
    // Without a plate x 20 stays unturned, although it lies within 30 cm of the end. Left at 30:
    // px = 0.5 - 120 + 7 = -112.5 cm and pz = -120 + 120 = 0. Right at 285: px = 120 - 0.5 - 7 =
    // 112.5 cm and pz = 120 - 135 = -15 cm.
    const Case cases[] = {
        {"no plate", 0, 1, 20.0f, 0.0, x0(20), z},
        {"left, on the leg", 1, 1, 30.0f, -90.0, z - a + vors, x0(30) + a},
        {"left, beyond", 1, 1, 31.0f, 0.0, x0(31) + a + vors, z},
        {"right, unturned", 1, 0, 270.0f, 0.0, x0(270), z},
        {"right, on the leg", 1, 0, 285.0f, 90.0, a - z - vors, a - x0(285)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateOn = c.on;
        m.CornerPlateLeft = c.left;
        AddPin(c.x, 20, 1, 1, 1);
        Build();
        const SceneObject& root = *state.PinLoadMarkerRoots[1];
        EXPECT_DOUBLE_EQ(root.turnAngle, c.turn);
        EXPECT_NEAR(root.position.x, c.px, 1e-6);
        EXPECT_NEAR(root.position.z, c.pz, 1e-6);
        FreeSceneObjects(scene, state);
    }
}

}  // namespace
