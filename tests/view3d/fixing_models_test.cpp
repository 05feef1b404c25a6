/*
 * Checks the 3D fixing parts built for a small element: pins, bolts, anchor channels, facade panel
 * anchors and the meshes they use. The fixture gives a plain starting model; a test changes a few
 * fields, builds the scene, and compares the groups recorded in the state with expected parts,
 * positions and angles. Lengths are written in centimetres and divided by S to get scene units.
 * Loops over cases run the fixture's setup again and free the scene objects after each case, so
 * neither model fields nor objects carry over into the next one.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/design_model.h"
#include "model/design_model_reset.h"
#include "platform/core/message_box_answerer.h"
#include "platform/scene_camera.h"
#include "platform/scene_drawing.h"
#include "view3d/panel_scene.h"
#include "view3d/scene_resources.h"
#include "view3d/small_element_scene.h"

namespace {

// A 300 x 150 element (facing layer 7, insulation 20) pinned at its lower places, fixing points
// 20 cm in from either end and 15 cm up, the middle one at the corner line.
class FixingModelsTest : public SmallElementSceneTest
{
protected:
    void SetUp() override
    {
        SmallElementSceneTest::SetUp();
        // Slot 0 is filler, as the fixing points count from 1. Points at 20 belong to the left
        // place, those at 280 to the right, and the two at 30 to the middle.
        const float x[7] = {0, 20, 280, 20, 280, 30, 30};
        for (int k = 1; k <= 6; ++k) {
            m.SleeveAbsX[k] = x[k];
            m.SleeveAbsY[k] = 15.0f;
            m.SleeveLayerThickness[k] = 2.0f;
        }
        // Places are numbered 0 for the middle, 1 for the left and 2 for the right, an order the
        // tables below rely on. Type 2 means a pin in the lower array but an anchor channel in the
        // upper one.
        for (int place = 0; place < 3; ++place) {
            m.VerAnkTypUn[place] = 2;
            m.LowerPinSecondRow[place] = 0;
            m.FixingClassType2Un[place] = 0;
            m.PinPairSpacingUn[place] = 12.0f;
            m.VerAnkTypOb[place] = 2;  // anchor channels above: no bolts there
            m.NegativeForceUn[place] = m.NegativeForceOb[place] = 0;
        }
    }
};

TEST_F(FixingModelsTest, APinnedPlaceShowsPlateSleeveAndPinAtItsPinPlace)
{
    Build();
    ASSERT_EQ(state.PinGroup[1].Exists, 1);
    ASSERT_EQ(state.PinGroup[2].Exists, 1);
    EXPECT_EQ(state.PinGroup[0].Exists, 0);  // no corner plate, no middle place
    const SceneObject& root = *state.PinGroup[1].Root;
    EXPECT_EQ(root.Parent(), &scene.objects);
    // An x on the element becomes x / S - 1, so the scene's origin lies in the middle of the
    // width. For y, 115 cm is taken off instead.
    EXPECT_NEAR(root.position.x, 20.0 / S - 1.0, 1e-6);
    EXPECT_NEAR(root.position.y, 15.0 / S - 115.0 / S, 1e-6);
    // The pin place is half the facing layer of 7, which is 3.5, less the sleeve's layer thickness
    // of 2. The fixing place itself lies behind the insulation, at 2 + 20 on the negative side.
    EXPECT_NEAR(root.position.z, (3.5 - 2.0) / S, 1e-6);
    EXPECT_NEAR(state.FixingPlaceUn[1].z, -(2.0 + 20.0) / S, 1e-6);

    using K = SceneObjectKind;
    struct Part
    {
        K kind;
        double size;  // cube height or cylinder radius, cm
        double length;  // cube depth or cylinder height, cm
        double y;       // cm
    };
    // The order matters: the plate comes first, then the sleeve, and the pin last. Other tests
    // find the sleeve as child 1 and the pin as the last child.
    const Part parts[] = {
        {K::Cube, 4.0, 1.0, 0.0},
        {K::Cylinder, 0.85, 10.0, 5.0},  // sleeve of class 0
        {K::Cylinder, 0.8, 16.0, -5.0},  // pin
    };
    // Must stop the test on a mismatch, because the loop indexes the children by the table's
    // length.
    ASSERT_EQ(root.Children().size(), std::size(parts));
    for (std::size_t i = 0; i < std::size(parts); ++i) {
        SCOPED_TRACE(i);
        const SceneObject& part = *root.Children()[i];
        EXPECT_EQ(part.Kind(), parts[i].kind);
        EXPECT_EQ(part.material.emission, (SceneColor{0, 0, 1, 1}));
        EXPECT_NEAR(part.Kind() == K::Cube ? part.cubeHeight : part.radius, parts[i].size / S, 1e-6);
        EXPECT_NEAR(part.Kind() == K::Cube ? part.cubeDepth : part.height, parts[i].length / S, 1e-6);
        EXPECT_NEAR(part.position.y, parts[i].y / S, 1e-6);
    }
    EXPECT_DOUBLE_EQ(root.Children()[0]->pitchAngle, 90.0);
}

TEST_F(FixingModelsTest, TheClassAndTheSecondRowShapeTheGroup)
{
    struct Case
    {
        const char* name;
        int place;
        int secondRow;
        int pinClass;
        std::size_t parts;
        double plateHeight;  // cm
        double proxyX;       // cm, 0 for none
    };
    // A second row brings five parts instead of three. The plate grows from 4.0 to 4.4 only where
    // two sleeves meet class 1 or 3; two sleeves of class 0 and a single sleeve of class 3 keep
    // 4.0.
    const Case cases[] = {
        {"left, one sleeve, class 2", 1, 0, 2, 3, 4.0, 0.0},
        {"left, two sleeves, class 0", 1, 1, 0, 5, 4.0, 0.0},
        {"left, two sleeves, class 1", 1, 1, 1, 5, 4.4, 0.0},
        {"left, class 3: second pin to the right", 1, 0, 3, 3, 4.0, 12.0},
        {"right, class 3: second pin to the left", 2, 1, 3, 5, 4.4, -12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.LowerPinSecondRow[c.place] = c.secondRow;
        m.FixingClassType2Un[c.place] = c.pinClass;
        Build();
        // The second row decides which of the two arrays holds the group, and the same place in
        // the other array has to stay empty.
        const SceneGroup& group = c.secondRow ? state.PinGroup2[c.place] : state.PinGroup[c.place];
        const SceneGroup& other = c.secondRow ? state.PinGroup[c.place] : state.PinGroup2[c.place];
        ASSERT_EQ(group.Exists, 1);
        EXPECT_EQ(other.Exists, 0);
        ASSERT_EQ(group.Root->Children().size(), c.parts);
        EXPECT_NEAR(group.Root->Children()[0]->cubeHeight, c.plateHeight / S, 1e-6);
        if (c.proxyX == 0.0) {
            EXPECT_EQ(group.Proxy, nullptr);
        } else {
            ASSERT_NE(group.Proxy, nullptr);
            EXPECT_EQ(group.Proxy->Parent(), &scene.objects);
            // The proxy has no parts of its own but refers to the group's root. Its position is
            // only the shift from that group, 12 cm as set in PinPairSpacingUn, negative at the
            // right place.
            EXPECT_EQ(group.Proxy->master, group.Root);
            EXPECT_NEAR(group.Proxy->position.x, c.proxyX / S, 1e-6);
        }
        FreeSceneObjects(scene, state);
    }
}

// Each place shows the pin of its own class: a class 1 place the smallest pin, classes 2 and 3 the
// larger one, a place without a class the smallest; no place takes another place's size.
TEST_F(FixingModelsTest, EachPinGroupShowsThePinOfItsOwnPlacesClass)
{
    struct Case
    {
        int left, right, middle;
        // These arrays follow the place numbers, while the three classes before them are given as
        // left, right, middle. In the second case the middle's class 2 therefore appears first, as
        // 2.0, followed by 1.6 for left and right. Sleeves are 0.1 cm wider than their pins.
        float pin[3], sleeve[3];  // by place: middle, left, right
    };
    const Case cases[] = {
        {1, 1, 0, {1.6f, 1.6f, 1.6f}, {1.7f, 1.7f, 1.7f}},
        {0, 1, 2, {2.0f, 1.6f, 1.6f}, {2.1f, 1.7f, 1.7f}},
        {2, 3, 3, {2.0f, 2.0f, 2.0f}, {2.1f, 2.1f, 2.1f}},
        {3, 1, 1, {1.6f, 2.0f, 1.6f}, {1.7f, 2.1f, 1.7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.middle);
        SetUp();
        // Without the corner plate the middle place gets no group, and the check of place 0 would
        // fail.
        m.CornerPlateOn = 1;
        m.FixingClassType2Un[1] = c.left;
        m.FixingClassType2Un[2] = c.right;
        m.FixingClassType2Un[0] = c.middle;
        Build();
        for (int place = 0; place < 3; ++place) {
            EXPECT_FLOAT_EQ(state.PinSet.PinDiameter[place], c.pin[place]);
            const SceneGroup& group = state.PinGroup[place];
            ASSERT_EQ(group.Exists, 1);
            EXPECT_NEAR(group.Root->Children().back()->radius, c.pin[place] / 2.0 / S, 1e-6);
            EXPECT_NEAR(group.Root->Children()[1]->radius, c.sleeve[place] / 2.0 / S, 1e-6);
        }
        FreeSceneObjects(scene, state);
    }
}

TEST_F(FixingModelsTest, ACornerPlateAddsTheMiddlePlaceAndTurnsTheGroupAtItsEnd)
{
    // a is the distance from the element's middle to the corner fold, 30 cm in from the end: 150 -
    // 30 = 120 cm. d is half the facing layer of 7.
    const double a = (150.0 - 30.0) / S;
    const double d = 3.5 / S;
    struct Case
    {
        int left;
        int turned;  // the place whose group turns
        double turn;
        double x, z;
    };
    // A point 20 cm from the end lies 10 cm beyond the fold, so after turning it stands at z = -10
    // / S: 20 - 150 + 120 on the left, and 120 - (280 - 150) on the right. The x is mirrored
    // between the two ends.
    const Case cases[] = {
        {1, 1, -90.0, d - a, (20.0 - 150.0) / S + a},
        {0, 2, 90.0, a - d, a - (280.0 - 150.0) / S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        SetUp();
        m.CornerPlateOn = 1;
        m.CornerPlateLeft = c.left;
        Build();
        ASSERT_EQ(state.PinGroup[0].Exists, 1);
        EXPECT_DOUBLE_EQ(state.PinGroup[0].Root->turnAngle, 0.0);  // the middle group stands at its place
        const SceneObject& root = *state.PinGroup[c.turned].Root;
        EXPECT_DOUBLE_EQ(root.turnAngle, c.turn);
        EXPECT_NEAR(root.position.x, c.x, 1e-6);
        EXPECT_NEAR(root.position.z, c.z, 1e-6);
        // 3 - turned gives the opposite end, 2 for 1 and 1 for 2, whose group must stay unturned.
        EXPECT_DOUBLE_EQ(state.PinGroup[3 - c.turned].Root->turnAngle, 0.0);
        FreeSceneObjects(scene, state);
    }
}

TEST_F(FixingModelsTest, OnlyAPinnedPlaceGetsAPinGroupAndTheParapetSystemNone)
{
    // Neither type 1 nor type 7 is a pinned place. The sum covers both row variants on the left
    // but only the single-row group on the right.
    m.VerAnkTypUn[1] = 1;
    m.VerAnkTypUn[2] = 7;
    Build();
    EXPECT_EQ(state.PinGroup[1].Exists + state.PinGroup2[1].Exists + state.PinGroup[2].Exists, 0);
    FreeSceneObjects(scene, state);
    // Setting up again makes the lower places pinned once more, so the missing group in the second
    // half comes from AnchorSystemChoice alone.
    SetUp();
    m.AnchorSystemChoice = 1;
    Build();
    EXPECT_EQ(state.PinGroup[1].Exists, 0);
    EXPECT_EQ(scene.objects.Children().size(), 2u);
}

// A second pin repeats its group; freeing the group alone would leave it repeating a freed object.
TEST_F(FixingModelsTest, SecondPinProxyIsFreedWithItsGroup)
{
    m.FixingClassType2Un[1] = 3;
    m.FixingClassType2Un[2] = 3;
    // The second build must replace the objects of the first; if it added to them, the count below
    // would exceed ten.
    Build();
    Build();
    // two anchors, two pin groups, two proxies, the two upper places' channels, two layer roots
    EXPECT_EQ(scene.objects.Children().size(), 10u);
    FreeSceneObjects(scene, state);
    EXPECT_TRUE(scene.objects.Children().empty());
    EXPECT_EQ(state.PinGroup[1].Proxy, nullptr);
}

TEST_F(FixingModelsTest, ASupportedPlaceShowsTheBoltGroupOfItsForcesSign)
{
    struct Case
    {
        const char* name;
        bool upper;
        int negative;
        double roll;
        std::vector<std::string> meshes;  // in the order of the group's parts
        std::size_t parts;
    };
    // A negative force puts four more parts in front of the plain group, beginning with the M10
    // head. Lower groups differ from upper ones in being rolled by 180 degrees.
    const Case cases[] = {
        {"lower, plain", false, 0, 180.0, {"BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60"}, 4},
        {"lower, negative force", false, 1, 180.0,
         {"BoltKopf_M10", "BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60"}, 8},
        {"upper, plain", true, 0, 0.0, {"BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60"}, 4},
        {"upper, negative force", true, 1, 0.0, {"BoltKopf_M10", "BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60"}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.upper) {
            // The fixture sets an anchor channel at the upper places, which leaves no room for
            // bolts, so the type has to change before an upper bolt group can appear.
            m.VerAnkTypOb[1] = 1;
            m.NegativeForceOb[1] = c.negative;
        } else {
            m.VerAnkTypUn[1] = 1;
            m.NegativeForceUn[1] = c.negative;
        }
        Build();
        // Side and force sign together pick one of four arrays. The array for the opposite sign on
        // the same side must stay empty, so a place never shows both variants.
        const SceneGroup& group = c.upper ? (c.negative ? state.BoltGroupObNeg[1] : state.BoltGroupOb[1])
                                          : (c.negative ? state.BoltGroupUnNeg[1] : state.BoltGroupUn[1]);
        const SceneGroup& other = c.upper ? (c.negative ? state.BoltGroupOb[1] : state.BoltGroupObNeg[1])
                                          : (c.negative ? state.BoltGroupUn[1] : state.BoltGroupUnNeg[1]);
        ASSERT_EQ(group.Exists, 1);
        EXPECT_EQ(other.Exists, 0);
        if (!c.upper) {
            EXPECT_EQ(state.PinGroup[1].Exists + state.PinGroup2[1].Exists, 0);
        }
        const SceneObject& root = *group.Root;
        EXPECT_DOUBLE_EQ(root.rollAngle, c.roll);
        EXPECT_NEAR(root.position.y, 15.0 / S - 115.0 / S, 1e-6);
        EXPECT_NEAR(root.position.z, -(2.0 + 20.0) / S, 1e-6);
        ASSERT_EQ(root.Children().size(), c.parts);
        std::vector<std::string> meshes;
        // Only the parts made from meshes are compared by name; cylinders and other simple shapes
        // are covered by the part count.
        for (const auto& part : root.Children())
            if (part->Kind() == SceneObjectKind::FreeForm)
                meshes.push_back(part->meshName);
        EXPECT_EQ(meshes, c.meshes);
        // The screw runs through the insulation from the head, whatever the force.
        const SceneObject& screw = *root.Children()[c.parts - 3];
        const SceneObject& head = *root.Children()[c.parts - 4];
        EXPECT_EQ(screw.Kind(), SceneObjectKind::Cylinder);
        // The screw is 0.8 cm shorter than the insulation of 20, so 19.2 cm. Its position is its
        // centre, hence half its height beyond the head.
        EXPECT_NEAR(screw.height, (20.0 - 0.8) / S, 1e-6);
        EXPECT_NEAR(screw.radius, 1.2 / S, 1e-6);
        EXPECT_NEAR(screw.position.z, head.position.z + screw.height / 2.0, 1e-9);
        EXPECT_NEAR(head.position.y, (1.6 - 15.2) / S, 1e-6);
        EXPECT_DOUBLE_EQ(head.pitchAngle, -90.0);
        FreeSceneObjects(scene, state);
    }
}

TEST_F(FixingModelsTest, AnAnchorChannelAboveLeavesNoBoltsThere)
{
    struct Case
    {
        int type;
        uint8_t bolts;
    };
    // Only type 2 suppresses the upper bolts; 0 and 5 get them just as 1 does. The left place
    // keeps the fixture's type 2 and so stays without bolts throughout.
    const Case cases[] = {{1, 1}, {2, 0}, {0, 1}, {5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        m.VerAnkTypOb[2] = c.type;
        Build();
        EXPECT_EQ(state.BoltGroupOb[2].Exists, c.bolts);
        EXPECT_EQ(state.BoltGroupOb[1].Exists, 0);
        FreeSceneObjects(scene, state);
    }
}

TEST_F(FixingModelsTest, ABoltGroupAtTheCornerPlatesEndTurnsAndKeepsItsRoll)
{
    m.CornerPlateOn = 1;
    m.CornerPlateLeft = 1;
    m.VerAnkTypUn[1] = 1;
    m.VerAnkTypOb[0] = 1;
    Build();
    const double a = (150.0 - 30.0) / S;
    const SceneObject& root = *state.BoltGroupUn[1].Root;
    EXPECT_DOUBLE_EQ(root.turnAngle, -90.0);
    EXPECT_DOUBLE_EQ(root.rollAngle, 180.0);
    // Bolts sit behind both layers, so the offset from the fold is 7 + 20 instead of the pin's
    // 3.5. The z is again 10 cm beyond the fold, as for a turned pin group.
    EXPECT_NEAR(root.position.x, (7.0 + 20.0) / S - a, 1e-6);
    EXPECT_NEAR(root.position.z, (20.0 - 150.0) / S + a, 1e-6);
    ASSERT_EQ(state.BoltGroupOb[0].Exists, 1);  // the middle place's upper bolts
    EXPECT_DOUBLE_EQ(state.BoltGroupOb[0].Root->turnAngle, 0.0);
    FreeSceneObjects(scene, state);
    EXPECT_TRUE(scene.objects.Children().empty());
}

}  // namespace

namespace {

TEST_F(FixingModelsTest, BothFacadePanelAnchorsStandWithTheirMeshesAndRod)
{
    struct Case
    {
        const char* name;
        int attika;
        int upperType;
        const char* upper;
    };
    // The last case shares type 1 with the first and differs only in the parapet flag, so that
    // flag alone must swap the mesh.
    const Case cases[] = {
        {"single upper part", 0, 1, "Quenda_9kN"},
        {"two-hole upper part", 0, 2, "Triangle_Typ1_9kN"},
        {"two-hole for parapets", 0, 3, "Triangle_Typ2_9kN"},
        {"parapet, whatever the type", 1, 1, "Attika_9kN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.AttikaPresent = c.attika;
        m.ObTeilTyp1 = c.upperType;
        m.VXAbsXLi = 40.0f;
        m.VXAbsYLi = 100.0f;
        m.VXLayerThicknessLi = 4.0f;
        // The rod's length is in millimetres: 80 becomes 8 cm, which the model stretches to 2.125
        // * 8 = 17 cm.
        m.ThreadedRodLengthLi = 80.0f;
        m.MountingAngleLi = 12.0;
        m.VXUpperPartLevelLi = 50.0f;
        Build();
        ASSERT_EQ(state.AnchorModelLi.Group.Exists, 1);
        ASSERT_EQ(state.AnchorModelRe.Group.Exists, 1);
        const SceneObject& root = *state.AnchorModelLi.Group.Root;
        EXPECT_DOUBLE_EQ(root.scale.x, 0.66);
        EXPECT_NEAR(root.position.x, 40.0 / S - 1.0, 1e-6);
        EXPECT_NEAR(root.position.z, -4.0 / S, 1e-6);
        ASSERT_EQ(root.Children().size(), 3u);
        EXPECT_EQ(root.Children()[0]->meshName, "Einbauteil_9kN");
        const SceneObject& joint = *root.Children()[1];
        EXPECT_EQ(joint.meshName, "Gelenk_9kN");
        EXPECT_DOUBLE_EQ(joint.pitchAngle, 12.0);
        EXPECT_NEAR(joint.position.y, -10.8 / S, 1e-6);
        const double rod = 2.125 * 8.0 / S;  // 2.125 times the rod's length in centimetres
        const SceneObject& upper = *root.Children()[2];
        EXPECT_EQ(upper.meshName, c.upper);
        // Half the rod plus 5 cm, here 8.5 + 5 = 13.5 cm above the group's origin.
        EXPECT_NEAR(upper.position.y, rod / 2.0 + 5.0 / S, 1e-6);
        // The root scales its children by 0.66, so dividing by that factor leaves a real offset of
        // 20 cm.
        EXPECT_NEAR(upper.position.z, -20.0 / (0.66 * S), 1e-6);
        ASSERT_EQ(joint.Children().size(), 1u);
        // The rod hangs under the joint rather than under the root, so it tilts along with the
        // mounting angle.
        EXPECT_NEAR(joint.Children()[0]->height, rod, 1e-6);
        EXPECT_NEAR(joint.Children()[0]->radius, 0.6 / S, 1e-6);
        FreeSceneObjects(scene, state);
    }
}

}  // namespace

namespace {

// The anchor channels of the lower and upper places: which channel, where it stands and how it
// is turned, by place, anchorage choice, corner plate and parapet.
TEST_F(FixingModelsTest, AnchorChannelsStandByPlaceChoiceCornerPlateAndParapet)
{
    const double a = (150.0 - 30.0) / S;  // corner fold from the middle
    const double y = 15.0 / S - 115.0 / S;
    struct Case
    {
        const char* name;
        bool upper;
        int place;
        int choice;
        int cornerOn, cornerLeft, attika;
        const char* rail;
        const char* nut;
        double boltLength, boltRadius;  // cm
        double turn, roll;
        double x, z;  // scene units
    };
    // Choice 0 takes the small channel with M12 nuts, while 1 and -1 both take the larger one with
    // M16. Upper channels start from a turn of 90 degrees, so the corner plate brings them to 0 at
    // the left end and to 180 at the right.
    const Case cases[] = {
        {"lower left, first choice", false, 1, 0, 0, 0, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 0, 0, 20 / S - 1, 1.5 / S},
        {"lower right, second choice", false, 2, 1, 0, 0, 0, "Schiene38_17_150", "Mutter_M16", 6, 0.6, 0, 0, 280 / S - 1, 1.5 / S},
        {"lower left, nothing chosen", false, 1, -1, 0, 0, 0, "Schiene38_17_150", "Mutter_M16", 6, 0.6, 0, 0, 20 / S - 1, 1.5 / S},
        {"lower left at the left plate", false, 1, 0, 1, 1, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, -90, 0, 3.5 / S - a,
         20 / S - 1 + a},
        {"lower middle stands at its place", false, 0, 0, 1, 1, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 0, 0, 30 / S - 1,
         1.5 / S},
        {"upper left", true, 1, 0, 0, 0, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 90, 90, 20 / S - 1, -4 / S},
        {"upper right, parapet", true, 2, 1, 0, 0, 1, "Schiene38_17_150", "Mutter_M16", 6, 0.6, 90, 90, 280 / S - 1, -4 / S},
        {"upper left at the left plate", true, 1, 0, 1, 1, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 0, 90, 7 / S - a,
         20 / S - 1 + a},
        {"upper right at the right plate", true, 2, 0, 1, 0, 1, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 180, 90, a - 7 / S,
         a - (280 / S - 1)},
        {"upper middle", true, 0, 0, 1, 0, 0, "Schiene28_15_150", "Mutter_M12", 4, 0.4, 90, 90, 30 / S - 1, -2 / S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateOn = c.cornerOn;
        m.CornerPlateLeft = c.cornerLeft;
        m.AttikaPresent = c.attika;
        // The value differs from the sleeves' layer thickness of 2 on purpose for the z column:
        // upper left and right channels stand at -4 / S, but the upper middle one at -2 / S.
        m.VXLayerThicknessLi = m.VXLayerThicknessRe = 4.0f;
        if (c.upper) {
            // The numbering differs by side: a channel is type 2 above but type 3 below, where 2
            // would give a pin.
            m.VerAnkTypOb[c.place] = 2;
            m.VerAnkBereichOb[c.place] = c.choice;
        } else {
            m.VerAnkTypUn[c.place] = 3;
            m.VerAnkBereichUn[c.place] = c.choice;
        }
        Build();
        const SceneGroup& group = c.upper ? state.RailGroupOb[c.place] : state.RailGroupUn[c.place];
        ASSERT_EQ(group.Exists, 1);
        if (c.upper) {  // a channel above takes the bolts' place
            EXPECT_EQ(state.BoltGroupOb[c.place].Exists + state.BoltGroupObNeg[c.place].Exists, 0);
        } else {
            EXPECT_EQ(state.PinGroup[c.place].Exists + state.PinGroup2[c.place].Exists, 0);
        }
        const SceneObject& root = *group.Root;
        EXPECT_DOUBLE_EQ(root.turnAngle, c.turn);
        EXPECT_DOUBLE_EQ(root.rollAngle, c.roll);
        EXPECT_NEAR(root.position.x, c.x, 1e-6);
        EXPECT_NEAR(root.position.y, y, 1e-6);
        EXPECT_NEAR(root.position.z, c.z, 1e-6);
        const SceneObject& channel = *root.Children()[0];
        EXPECT_EQ(channel.meshName, c.rail);
        ASSERT_NE(channel.mesh, nullptr);
        EXPECT_DOUBLE_EQ(channel.scale.x, 0.33);
        EXPECT_DOUBLE_EQ(channel.position.x, 0.0);
        const SceneObject& bolt = *root.Children()[2];
        EXPECT_NEAR(bolt.height, c.boltLength / S, 1e-6);
        EXPECT_NEAR(bolt.radius, c.boltRadius / S, 1e-6);
        // The end bar carries the second bolt and a nut of the channel's size.
        const SceneObject& end = *root.Children().back();
        ASSERT_EQ(end.Children().size(), 2u);
        // The end bar's bolt is twice as long as the channel's own, so 8 cm for the small size and
        // 12 cm for the large.
        EXPECT_NEAR(end.Children()[0]->height, 2.0 * c.boltLength / S, 1e-6);
        EXPECT_EQ(end.Children()[1]->meshName, c.nut);
        if (c.upper) {
            // A parapet turns the end bar upright and flips its nut from -90 to 90 degrees, while
            // the turn and roll of the whole group stay as they are without one.
            EXPECT_DOUBLE_EQ(end.pitchAngle, c.attika ? 90.0 : 0.0);
            EXPECT_DOUBLE_EQ(end.Children()[1]->pitchAngle, c.attika ? 90.0 : -90.0);
        }
        FreeSceneObjects(scene, state);
        EXPECT_TRUE(scene.objects.Children().empty());
    }
}

// The second pin of a pair stood near the scene's origin: its placement is its group's, moved by
// the spacing along the group's wall, also where the group turns onto the corner leg.
TEST_F(FixingModelsTest, SecondPinStandsBesideTheFirstAlongItsWall)
{
    struct Case
    {
        const char* name;
        int place;
        int cornerOn, cornerLeft;
        QVector3D shift;  // cm
    };
    // Second pins at the ends go towards the element's middle: from 20 to 32 on the left, from 280
    // to 268 on the right. On the turned leg the same local shift shows up along z. The middle
    // place moves away from the side that carries the plate.
    const Case cases[] = {
        {"left", 1, 0, 0, {12, 0, 0}},
        {"right", 2, 0, 0, {-12, 0, 0}},
        {"left, turned onto the leg", 1, 1, 1, {0, 0, 12}},
        {"middle, plate at the left: to the right", 0, 1, 1, {12, 0, 0}},
        {"middle, plate at the right: to the left", 0, 1, 0, {-12, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m.CornerPlateOn = c.cornerOn;
        m.CornerPlateLeft = c.cornerLeft;
        m.FixingClassType2Un[c.place] = 3;
        Build();
        const SceneGroup& group = state.PinGroup[c.place];
        ASSERT_NE(group.Proxy, nullptr);
        const SceneObject& pin = *group.Root->Children().back();
        // Mapping the zero vector gives the pin's centre in the scene. The proxy draws the very
        // same pin object, so its centre has to be found through the proxy's placement instead.
        // The difference is turned back into centimetres.
        const QVector3D first = ScenePlacement(pin).map(QVector3D());
        const QVector3D second = SceneProxyPlacement(*group.Proxy, pin).map(QVector3D());
        const QVector3D shift = (second - first) * static_cast<float>(S);
        EXPECT_NEAR(shift.x(), c.shift.x(), 1e-3);
        EXPECT_NEAR(shift.y(), c.shift.y(), 1e-3);
        EXPECT_NEAR(shift.z(), c.shift.z(), 1e-3);
        FreeSceneObjects(scene, state);
    }
}

// An upper-part type outside the three kept the part of the build before (or none at all).
TEST_F(FixingModelsTest, AnUnknownUpperPartTypeShowsTheSingleUpperPart)
{
    // Builds a two-hole part first, so that a part left over from an earlier build would be told
    // apart from the single one expected below.
    m.ObTeilTyp1 = 2;
    Build();
    FreeSceneObjects(scene, state);
    for (int type : {0, 7}) {
        m.ObTeilTyp1 = type;
        Build();
        const SceneObject& upper = *state.AnchorModelLi.Group.Root->Children()[2];
        EXPECT_EQ(upper.meshName, "Quenda_9kN");
        EXPECT_NE(upper.mesh, nullptr);
        FreeSceneObjects(scene, state);
    }
}

// A mesh that cannot be read stopped the build halfway; now it is named once and stands as a mark.
TEST_F(FixingModelsTest, AnUnreadableMeshIsNamedOnceAndStandsAsAMark)
{
    // Has to exist before the first mesh request, since it answers the message box and counts it.
    // Both requests return null, but only the first may raise a message.
    ScopedMessageBoxAnswerer answerer;
    EXPECT_EQ(SceneMeshByName("Schiene99_99_150"), nullptr);
    EXPECT_EQ(SceneMeshByName("Schiene99_99_150"), nullptr);
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_NE(answerer.Last().text.find("Schiene99_99_150"), std::string::npos);
    EXPECT_EQ(answerer.Last().icon, MsgIcon::Warning);

    Scene marked;
    SceneObject& mesh = marked.objects.AddChild(SceneObjectKind::FreeForm);
    // Only the name is set and no mesh is attached, so the collected list has to hold a mark for
    // this object beside the cube's surface.
    mesh.meshName = "Schiene99_99_150";
    marked.objects.AddChild(SceneObjectKind::Cube).cubeWidth = 1.0;
    const SceneDrawList list = CollectSceneDrawList(marked);
    ASSERT_EQ(list.marks.size(), 1u);
    EXPECT_EQ(list.surfaces.size(), 1u);  // the rest is drawn
}

// Every mesh the builders ask for is in the resources and is a closed solid: each edge of a
// triangle is met once the other way round by a neighbour.
TEST(SceneMeshes, EveryNamedMeshIsAClosedSolid)
{
    ScopedMessageBoxAnswerer answerer;
    for (const char* name : {"Einbauteil_9kN", "Gelenk_9kN", "Attika_9kN", "Quenda_9kN", "Triangle_Typ1_9kN",
                             "Triangle_Typ2_9kN", "BoltKopf_M10", "BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60",
                             "Schiene28_15_150", "Schiene38_17_150", "Mutter_M12"}) {
        SCOPED_TRACE(name);
        const auto mesh = SceneMeshByName(name);
        ASSERT_NE(mesh, nullptr);
        // Guards the edge check, which would pass without looking at anything if a mesh had no
        // triangles.
        ASSERT_GE(mesh->triangles.size(), 8u);
        // Counts directed edges by vertex number: a triangle 0, 1, 2 adds 0-1, 1-2 and 2-0. A
        // neighbour wound the same way adds 1-0 for the shared edge. A count of two means a
        // flipped or doubled triangle, and a missing reverse means a hole or vertices that are not
        // shared.
        std::map<std::pair<unsigned, unsigned>, int> edges;
        for (const auto& t : mesh->triangles)
            for (std::size_t i = 0; i < 3; ++i)
                ++edges[{t[i], t[(i + 1) % 3]}];
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "-" << edge.second;
        }
    }
    EXPECT_EQ(answerer.Count(), 0);
}

TEST_F(FixingModelsTest, ARebuildKeepsTheNodeCount)
{
    // Mixes a corner plate, a paired pin on the left, a channel on the right and bolts in the
    // middle, so several kinds of group are rebuilt at once.
    m.CornerPlateOn = 1;
    m.FixingClassType2Un[1] = 3;
    m.VerAnkTypUn[2] = 3;
    m.VerAnkTypUn[0] = 1;
    Build();
    // Counts nodes at every depth, so parts piling up inside a group would show as well as extra
    // top-level objects.
    const std::size_t nodes = scene.objects.Descendants().size();
    Build();
    EXPECT_EQ(scene.objects.Descendants().size(), nodes);
}

}  // namespace
