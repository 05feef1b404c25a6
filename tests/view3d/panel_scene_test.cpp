/*
 * Checks the objects that BuildPanelLayers makes from the model's polygon arrays: faces with
 * holes, walls around the outlines and reveals around the openings. They hang under a main root,
 * and those of a corner leg under a second root that is turned. The fixture fills the arrays for
 * one plain element; tests change a few entries, build, and read the result through state and
 * Layers. The order of the children matters, since objects are picked by index. Depth runs towards
 * negative z, so a layer's inner face has the smaller z.
 */
#include <QMatrix4x4>
#include <QVector3D>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/scene_camera.h"
#include "view3d/panel_scene.h"

namespace {

// The points start at (x0, y0) and end at (x0, y1). The tests rely on this order: the outline of a
// face begins with the last point, a hole with the first.
PolygonPointList Rectangle(float x0, float y0, float x1, float y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A plain 300 x 150 element, facing layer 7, insulation 8, load-bearing layer 12, as the
// recalculation leaves its polygon arrays.
class PanelSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Some tests call SetUp again inside a loop, so the lists are assigned whole, which drops
        // the openings of the case before. Objects already built stay until the next build frees
        // them.
        ResetDesignModelDefaults(m);
        m.Vors = 7.0f;
        m.Damm = 8.0f;
        m.Bges = 12.0f;
        m.Transparency3D = 0.5f;
        m.DrawingMargins[2] = 40;
        m.Lges = 300.0f;
        m.EckAbst = 30.0f;
        m.PartCount = 1;
        m.PartOutlines = {Rectangle(0, 0, 300, 150)};
        // The element's extent beside its outline: xmin, ymin, xmax, ymax.
        m.ElementBoundingBox[0] = m.ElementBoundingBox[1] = 0.0f;
        m.ElementBoundingBox[2] = 300.0f;
        m.ElementBoundingBox[3] = 150.0f;
        m.PartOffsetZ[0] = 0.0f;
        m.PartFacingThickness[0] = 7.0f;
        // One part without openings. The empty entry has to exist, because AddFacingOpening pushes
        // into index 0 of each list.
        m.PartOpeningOutlines = {{}};
        m.PartOpeningDepth = {{}};
        m.PartOpeningPosition = {{}};
        m.LoadBearingOutlineCount = 1;
        m.LoadBearingOutline = {Rectangle(0, 0, 300, 150)};
        // The facing layer's 7 and the insulation's 8 put the outer face of the load-bearing layer
        // at -(7 + 8) = -15 cm.
        m.LoadBearingOffsetZ = -15.0f;
        m.LoadBearingOpeningOutlines = {{}};
        m.LoadBearingOpeningThickness = {{}};
        m.LoadBearingOpeningOffsetZ = {{}};
        m.AnchorSystemChoice = 1;  // no anchor models: the scene holds the layers alone
    }
    // May follow a test that has already freed the scene, because a second release finds nothing
    // to free.
    void TearDown() override { FreeSceneObjects(scene, state); }

    void AddFacingOpening(float position, float depth)
    {
        // Outline, position and depth are parallel lists with one entry per opening, and the count
        // is taken from the outlines, so all three must grow together.
        m.PartOpeningOutlines[0].push_back(Rectangle(50, 50, 100, 100));
        m.PartOpeningPosition[0].push_back(position);
        m.PartOpeningDepth[0].push_back(depth);
        m.PartOpeningCount[0] = int32_t(m.PartOpeningOutlines[0].size());
    }

    // The pointers stay the scene's property and are good only until the next build or
    // FreeSceneObjects. Objects under the corner root are not included.
    std::vector<const SceneObject*> Layers() const
    {
        std::vector<const SceneObject*> layers;
        for (const auto& child : state.SceneRootMain->Children())
            layers.push_back(child.get());
        return layers;
    }

    std::unique_ptr<DesignModel> model_ = std::make_unique<DesignModel>();
    DesignModel& m = *model_;
    Scene scene;
    PanelSceneState state;
};

TEST_F(PanelSceneTest, APlainElementHasTwoFacesPerLayerAndFourWallsEach)
{
    BuildPanelLayers(m, scene, state);
    EXPECT_FLOAT_EQ(state.SceneLengthDivisor, 150.0f);
    EXPECT_FLOAT_EQ(state.SceneOffsetX, 1.0f);                   // 300 / 2 / 150
    EXPECT_FLOAT_EQ(state.SceneOffsetY, (40.0f + 75.0f) / 150);  // top margin plus half the height
    EXPECT_EQ(scene.cameraTarget, state.SceneRootMain);
    EXPECT_TRUE(state.SceneRootCorner->Children().empty());

    using K = SceneObjectKind;
    struct Expected
    {
        K kind;
        const char* texture;
        double z;  // of the face, or of the wall's first node
    };
    const double s = 150.0;
    // Facing face and four walls, load-bearing face and four walls, then the two inner faces. The
    // inner faces lie at 7 cm and at 15 + 12 = 27 cm behind the outer face.
    const Expected expected[] = {
        {K::MultiPolygon, kConcreteFine, 0.0},         {K::Polygon, kConcreteFine, 0.0},
        {K::Polygon, kConcreteFine, 0.0},              {K::Polygon, kConcreteFine, 0.0},
        {K::Polygon, kConcreteFine, 0.0},              {K::MultiPolygon, kConcreteCoarse, -15.0 / s},
        {K::Polygon, kConcreteCoarse, -15.0 / s},      {K::Polygon, kConcreteCoarse, -15.0 / s},
        {K::Polygon, kConcreteCoarse, -15.0 / s},      {K::Polygon, kConcreteCoarse, -15.0 / s},
        {K::MultiPolygon, kConcreteFine, -7.0 / s},    {K::MultiPolygon, kConcreteCoarse, -27.0 / s},
    };
    const std::vector<const SceneObject*> layers = Layers();
    ASSERT_EQ(layers.size(), std::size(expected));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        SCOPED_TRACE(i);
        const SceneObject& layer = *layers[i];
        EXPECT_EQ(layer.Kind(), expected[i].kind);
        EXPECT_EQ(layer.material.texture, expected[i].texture);
        EXPECT_DOUBLE_EQ(layer.material.alpha, 0.5);
        EXPECT_TRUE(layer.material.blendTransparency);
        EXPECT_TRUE(layer.bothFaces);
        EXPECT_DOUBLE_EQ(layer.position.x, -1.0);
        EXPECT_NEAR(layer.position.y, -(115.0 / 150), 1e-6);
        if (layer.Kind() == K::MultiPolygon) {
            // Key 0 holds the outline. Holes have keys from 11 on in an outer face and from 21 on
            // in an inner one.
            ASSERT_EQ(layer.contours.size(), 1u);  // no holes
            const auto& outline = layer.contours.at(0);
            ASSERT_EQ(outline.size(), 4u);
            EXPECT_DOUBLE_EQ(outline[0].x, 0.0);  // the outline in reverse order: last point first
            EXPECT_DOUBLE_EQ(outline[0].y, 1.0);
            EXPECT_NEAR(outline[0].z, expected[i].z, 1e-9);
        } else {
            ASSERT_EQ(layer.nodes.size(), 4u);
            EXPECT_NEAR(layer.nodes[0].z, expected[i].z, 1e-9);
            // The conversion to std::string makes this compare texts and not addresses. The fine
            // texture stands for the facing layer here, so its walls reach 7 cm back and the
            // coarse ones 12.
            const double thickness = expected[i].texture == std::string(kConcreteFine) ? 7.0 : 12.0;
            EXPECT_NEAR(layer.nodes[2].z, expected[i].z - thickness / s, 1e-9);
        }
    }
}

TEST_F(PanelSceneTest, AFacingOpeningIsCutOutOfTheFacesItReachesAndAlwaysGetsItsReveals)
{
    struct Case
    {
        const char* what;
        float position;
        float depth;
        bool outerHole;
        bool innerHole;
    };
    // The outer face is cut when the position is 0, the inner one when position plus depth reaches
    // 7: 0 + 7 and 2 + 5 do, 0 + 3 and 2 + 3 do not.
    const Case cases[] = {
        {"from the outer face, not through", 0.0f, 3.0f, true, false},
        {"from the outer face, through", 0.0f, 7.0f, true, true},
        {"inside, reaching the inner face", 2.0f, 5.0f, false, true},
        {"inside, beyond the inner face", 2.0f, 9.0f, false, true},
        {"inside only", 2.0f, 3.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AddFacingOpening(c.position, c.depth);
        BuildPanelLayers(m, scene, state);
        const std::vector<const SceneObject*> layers = Layers();
        // Outer face, 4 walls, 4 reveals, then the load-bearing layer's 5, then the two inner faces.
        ASSERT_EQ(layers.size(), 1u + 4 + 4 + 5 + 2);
        const SceneObject& outer = *layers[0];
        // 1 + 4 + 4 + 5 = 14 objects come before the facing layer's inner face, so its index is
        // 14.
        const SceneObject& inner = *layers[14];
        EXPECT_EQ(outer.contours.count(11), c.outerHole ? 1u : 0u);
        EXPECT_EQ(inner.contours.count(21), c.innerHole ? 1u : 0u);
        if (c.outerHole) {
            EXPECT_DOUBLE_EQ(outer.contours.at(11)[0].x, 50.0 / 150);  // forward order
        }
        const SceneObject& reveal = *layers[5];
        EXPECT_NEAR(reveal.nodes[0].z, -c.position / 150.0, 1e-9);
        // The reveal keeps the opening's full depth and is not cut off at the layer: 2 + 9 ends at
        // -11 cm, although the facing layer ends at -7.
        EXPECT_NEAR(reveal.nodes[2].z, -(c.position + c.depth) / 150.0, 1e-9);
    }
}

TEST_F(PanelSceneTest, EveryLoadBearingOpeningIsCutOutOfBothLoadBearingFaces)
{
    m.LoadBearingOpeningOutlines[0] = {Rectangle(10, 10, 40, 40), Rectangle(200, 20, 250, 120)};
    m.LoadBearingOpeningThickness[0] = {12.0f, 12.0f};
    m.LoadBearingOpeningOffsetZ[0] = {-15.0f, -15.0f};
    m.LoadBearingOpeningCount[0] = 2;
    BuildPanelLayers(m, scene, state);
    const std::vector<const SceneObject*> layers = Layers();
    // Two openings with four edges each add the 8 reveals. Index 5 is the load-bearing layer's
    // outer face, and 19, the last of 20, its inner one.
    ASSERT_EQ(layers.size(), 5u + 5 + 8 + 2);
    const SceneObject& outer = *layers[5];
    const SceneObject& inner = *layers[19];
    for (int g = 0; g < 2; ++g) {
        // Each opening has a key of its own, 11 and 12 outside, 21 and 22 inside, so the second
        // hole does not replace the first.
        ASSERT_EQ(outer.contours.count(11 + g), 1u);
        ASSERT_EQ(inner.contours.count(21 + g), 1u);
        EXPECT_NEAR(outer.contours.at(11 + g)[0].z, -15.0 / 150, 1e-9);
        EXPECT_NEAR(inner.contours.at(21 + g)[0].z, -27.0 / 150, 1e-9);
    }
}

TEST_F(PanelSceneTest, ItemsGetTwoFacesAndTheirWalls)
{
    m.ItemOutlineCount[0] = 1;
    m.ItemOutlines = {{Rectangle(20, 20, 60, 30)}};
    // The item begins 7 cm behind the outer face, just where the facing layer ends, and is 4 cm
    // thick, so its inner face lies at 7 + 4 = 11 cm.
    m.ItemPosition = {{7.0f}};
    m.ItemThickness = {{4.0f}};
    BuildPanelLayers(m, scene, state);
    const std::vector<const SceneObject*> layers = Layers();
    // Facing face, 4 walls, item face, 4 item walls; load-bearing 5; inner facing face, inner
    // item face, inner load-bearing face.
    ASSERT_EQ(layers.size(), 10u + 5 + 3);
    EXPECT_NEAR(layers[5]->contours.at(0)[0].z, -7.0 / 150, 1e-9);
    EXPECT_NEAR(layers[6]->nodes[2].z, -11.0 / 150, 1e-9);
    EXPECT_NEAR(layers[16]->contours.at(0)[0].z, -11.0 / 150, 1e-9);
}

TEST_F(PanelSceneTest, TheCornerRootTurnsOntoTheCornerLeg)
{
    struct Case
    {
        int32_t on;
        int32_t left;
        double turn;
        double x;
        double z;
    };
    const double c = (150.0 - 30.0) / 150;
    // c is 120 / 150 = 0.8. The case without a plate runs last, on a state whose corner root was
    // turned just before, so it also shows that a rebuild takes the turn back.
    const Case cases[] = {
        {1, 1, -90.0, -c, c},
        {1, 0, 90.0, c, c},
        {0, 1, 0.0, 0.0, 0.0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.turn);
        m.CornerPlateOn = t.on;
        m.CornerPlateLeft = t.left;
        BuildPanelLayers(m, scene, state);
        EXPECT_DOUBLE_EQ(state.SceneRootCorner->turnAngle, t.turn);
        EXPECT_NEAR(state.SceneRootCorner->position.x, t.x, 1e-6);
        EXPECT_NEAR(state.SceneRootCorner->position.z, t.z, 1e-6);
        EXPECT_EQ(scene.cameraTarget, state.SceneRootMain);
    }
}

// A corner element's legs are parts of one element: the scene is shifted by half the element's
// length, so that the return leg, turned about the corner at EckAbst from the element's end, stands
// with its outer face at the main leg's end. Shifted by half the main leg's length, the legs stood
// apart by half the corner distance.
TEST_F(PanelSceneTest, ACornerElementsLegsMeetWhereTheMainLegEnds)
{
    for (const int32_t left : {1, 0}) {
        SCOPED_TRACE(left == 1 ? "left" : "right");
        SetUp();
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = left;
        m.PartCount = 2;
        // The first part belongs to the main leg, the second to the return leg. The 7 cm left
        // between them, 23 to 30 or 270 to 277, match the main leg's thickness. PolygonList is
        // written out because a conditional expression cannot choose between bare brace lists.
        m.PartOutlines = left == 1 ? PolygonList{Rectangle(30, 0, 300, 150), Rectangle(0, 0, 23, 150)}
                                   : PolygonList{Rectangle(0, 0, 270, 150), Rectangle(277, 0, 300, 150)};
        m.PartFacingThickness[1] = 7.0f;
        m.PartOpeningOutlines = {{}, {}};
        m.PartOpeningDepth = {{}, {}};
        m.PartOpeningPosition = {{}, {}};
        // Without load-bearing outlines the boxes below measure the facing layer alone.
        m.LoadBearingOutlineCount = 0;
        BuildPanelLayers(m, scene, state);
        EXPECT_FLOAT_EQ(state.SceneOffsetX, 1.0f);  // 300 / 2 / 150

        const auto sceneBox = [](const SceneObject& root) {
            double x0 = 1e9, x1 = -1e9, z0 = 1e9, z1 = -1e9;
            // Faces keep their points in contours and add nothing here, but the walls around them
            // have nodes and reach just as far. If no node were found, the box would keep its
            // start values of 1e9 and the checks would fail.
            for (const SceneObject* o : root.Descendants()) {
                const QMatrix4x4 placement = ScenePlacement(*o);
                for (const SceneVertex& p : o->nodes) {
                    const QVector3D q = placement.map(QVector3D(float(p.x), float(p.y), float(p.z)));
                    x0 = std::min(x0, double(q.x())), x1 = std::max(x1, double(q.x()));
                    z0 = std::min(z0, double(q.z())), z1 = std::max(z1, double(q.z()));
                }
            }
            return std::array<double, 4>{x0 * 150, x1 * 150, z0 * 150, z1 * 150};  // cm
        };
        const std::array<double, 4> main = sceneBox(*state.SceneRootMain);
        const std::array<double, 4> corner = sceneBox(*state.SceneRootCorner);
        const double mainEnd = left == 1 ? main[0] : main[1];
        EXPECT_NEAR(mainEnd, left == 1 ? -120.0 : 120.0, 1e-3);  // 30 cm from the element's end
        // The return leg: 7 thick from the main leg's end inwards, from its inner face 23 long.
        EXPECT_NEAR(left == 1 ? corner[0] : corner[1], mainEnd, 1e-3);
        // Left case: the return leg runs from 0 to 23, which is -150 to -127 cm after the shift.
        // Turned by -90 degrees it lies along z, and the root's z of 120 brings it to -30 to -7.
        // Its thickness now runs in x, from -120 to -113.
        EXPECT_NEAR(corner[1] - corner[0], 7.0, 1e-3);
        EXPECT_NEAR(corner[3], -7.0, 1e-3);
        EXPECT_NEAR(corner[2], -30.0, 1e-3);
    }
}

TEST_F(PanelSceneTest, ARebuildFreesThePreviousObjectsAndASecondReleaseFreesNothing)
{
    BuildPanelLayers(m, scene, state);
    m.Transparency3D = 0.25f;
    BuildPanelLayers(m, scene, state);
    // The two children are the main and the corner root; four would mean that the first build was
    // still there. The new transparency of 0.25 shows that the objects come from the second build.
    ASSERT_EQ(scene.objects.Children().size(), 2u);
    EXPECT_DOUBLE_EQ(Layers().front()->material.alpha, 0.25);
    FreeSceneObjects(scene, state);
    EXPECT_TRUE(scene.objects.Children().empty());
    EXPECT_EQ(state.SceneRootMainExists, 0);
    EXPECT_EQ(state.SceneRootCornerExists, 0);
    EXPECT_EQ(scene.cameraTarget, nullptr);
    FreeSceneObjects(scene, state);
    EXPECT_TRUE(scene.objects.Children().empty());
}

}  // namespace
