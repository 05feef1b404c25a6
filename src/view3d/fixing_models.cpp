/*
 * Turns the calculated fixing points into scene objects. The two compute functions convert lengths
 * in centimetres to scene units and store positions and part sizes in the panel's scene state; the
 * build functions then read them, so they must run afterwards. Each build creates one root in the
 * scene, hangs its parts below it and records the root in a group whose Exists flag decides
 * whether there is anything to free. The sleeve length and the channel set are shared by all
 * places and are set just before the build that uses them.
 */
#include "view3d/fixing_models.h"

#include <cmath>
#include <numbers>
#include <string>

#include "view3d/scene_resources.h"

namespace {

constexpr SceneColor kBlue{0.0, 0.0, 1.0, 1.0};

// Fixing point k of the lower places, by place 0 middle, 1 left, 2 right.
constexpr int kLowerPoint[3] = {5, 1, 2};
// Same place order as above. The lower and upper places read the same SleeveAbsX, SleeveAbsY and
// SleeveLayerThickness arrays, and the two tables have no index in common.
constexpr int kUpperPoint[3] = {6, 3, 4};

SceneObject& Part(SceneObject& parent, SceneObjectKind kind)
{
    SceneObject& part = parent.AddChild(kind);
    part.material.emission = kBlue;
    return part;
}

// The position is the cylinder's middle and its length runs along y, so callers shift by half the
// length to put an end at the root: a 10 cm sleeve centred at 5 cm reaches from 0 to 10.
SceneObject& Cylinder(SceneObject& parent, double radius, double height, SceneVertex at)
{
    SceneObject& cylinder = Part(parent, SceneObjectKind::Cylinder);
    cylinder.radius = radius;
    cylinder.height = height;
    cylinder.position = at;
    return cylinder;
}

// The pitch of 90 degrees lays the cube over: the depth passed in runs along the parent's y axis
// and the height along its z axis. Bar takes the pitch back for upright parts.
SceneObject& Cube(SceneObject& parent, double width, double height, double depth, SceneVertex at)
{
    SceneObject& cube = Part(parent, SceneObjectKind::Cube);
    cube.cubeWidth = width;
    cube.cubeHeight = height;
    cube.cubeDepth = depth;
    cube.pitchAngle = 90.0;
    cube.position = at;
    return cube;
}

// The group's root at its place, turned onto the corner leg when the plate is at its own end.
SceneObject& GroupRoot(const DesignModel& m, Scene& scene, const PanelSceneState& state, int place, double depth,
                       SceneVertex p)
{
    SceneObject& root = scene.objects.AddChild(SceneObjectKind::DummyCube);
    const double a = state.CornerLegOffset;
    root.position = p;
    if (m.CornerPlateOn == 1 && place == 1 && m.CornerPlateLeft == 1) {
        root.turnAngle = -90.0;
        // On the leg the distance along the wall becomes depth, and the caller's depth replaces
        // p.z. With a = 2, depth = 0.5 and p.x = -3 the root goes to x = -1.5, z = -1.
        root.position = {depth - a, p.y, p.x + a};
    } else if (m.CornerPlateOn == 1 && place == 2 && m.CornerPlateLeft == 0) {
        root.turnAngle = 90.0;
        // Mirror image of the left end: p.x = 3 with the same a and depth gives x = 1.5, z = -1.
        root.position = {a - depth, p.y, a - p.x};
    }
    return root;
}

// Expects the place's groups to be released already, since Root is overwritten without freeing,
// and PinSet.SleeveLength to be set by the caller.
void BuildPinGroup(const DesignModel& m, Scene& scene, PanelSceneState& state, int place, bool twoSleeves)
{
    const double s = state.SceneLengthDivisor;
    const ScenePinSet& pins = state.PinSet;
    const double sleeveRadius = pins.SleeveDiameter[place] / 2.0 / s;
    const double sleeveLength = pins.SleeveLength / s;
    const int pinClass = m.FixingClassType2Un[place];
    SceneGroup& group = twoSleeves ? state.PinGroup2[place] : state.PinGroup[place];
    SceneObject& root = GroupRoot(m, scene, state, place, m.Vors / (2.0 * s), state.PinPlace[place]);
    group.Root = &root;
    if (!twoSleeves) {
        Cube(root, 6.0 / s, 4.0 / s, 1.0 / s, {});
        Cylinder(root, sleeveRadius, sleeveLength, {0.0, sleeveLength / 2.0, 0.0});
    } else {
        Cube(root, 6.0 / s, (pinClass != 0 ? 4.4 : 4.0) / s, 1.0 / s, {});
        // The two sleeves touch at the middle: with a diameter of 2.1 cm their centres lie at
        // -1.05 and 1.05 cm. The block below fills the hollows between them.
        Cylinder(root, sleeveRadius, sleeveLength, {-sleeveRadius, sleeveLength / 2.0, 0.0});
        Cylinder(root, sleeveRadius, sleeveLength, {sleeveRadius, sleeveLength / 2.0, 0.0});
        Cube(root, 2.0 * sleeveRadius, 2.0 * sleeveRadius, sleeveLength, {0.0, sleeveLength / 2.0, 0.0});
    }
    // The pin is centred half a sleeve below the root. With 16 cm of pin and a 10 cm sleeve it
    // reaches from 13 cm below to 3 cm above, so 3 cm of it sit at the sleeve.
    Cylinder(root, pins.PinDiameter[place] / 2.0 / s, pins.PinLength / s, {0.0, -sleeveLength / 2.0, 0.0});
    if (pinClass == 3) {
        // The pair's second pin stands beside the first along the group's wall: to the right of
        // the left place, to the left of the right one, and in the middle away from the fold.
        const bool toTheRight = place == 1 || (place == 0 && m.CornerPlateLeft == 1);
        const double spacing = (toTheRight ? 1.0 : -1.0) * m.PinPairSpacingUn[place] / s;
        const double turn = root.turnAngle * std::numbers::pi / 180.0;
        SceneObject& proxy = scene.objects.AddChild(SceneObjectKind::Proxy);
        proxy.master = &root;
        // The proxy hangs in the scene and not below the root, so it doesn't inherit the root's
        // turn and the spacing must be turned here. On a left corner leg (turn -90) a spacing of d
        // becomes an offset of d along z. Only the offset is stored, without the root's own
        // position.
        proxy.position = {spacing * std::cos(turn), 0.0, -spacing * std::sin(turn)};
        group.Proxy = &proxy;
    }
    // ReleaseGroup skips a group without this mark, and its objects would then stay in the scene.
    group.Exists = 1;
}

// Unlike the other parts, a mesh doesn't get its size from the length divisor. Callers that need
// another size set the scale afterwards, such as 0.33 for a channel.
SceneObject& Mesh(SceneObject& parent, const std::string& name, SceneVertex at, double pitch)
{
    SceneObject& mesh = Part(parent, SceneObjectKind::FreeForm);
    mesh.meshName = name;
    mesh.mesh = SceneMeshByName(name);
    mesh.position = at;
    mesh.pitchAngle = pitch;
    return mesh;
}

void BuildBoltGroup(const DesignModel& m, Scene& scene, PanelSceneState& state, SceneGroup& group, int place,
                    SceneVertex point, double roll, bool negative)
{
    const double s = state.SceneLengthDivisor;
    const SceneBoltSet& b = state.BoltSet;
    SceneObject& root = GroupRoot(m, scene, state, place, (m.Vors + m.Damm) / s, point);
    // The lower places pass 180, which turns the group upside down about its z axis; offsets in
    // depth stay as they are.
    root.rollAngle = roll;
    group.Root = &root;
    const double axle = b.AxleDiameter / s;
    const double plateHeight = b.PlateHeight / s;
    const double plateThickness = b.PlateThickness / s;
    const double screwLength = b.ScrewLength / s;
    if (negative) {
        // A negative force is taken by a plate on an axle, held by a short bolt.
        SceneObject& axleRod = Cylinder(root, axle / 2.0, b.PlateWidth / s, {});
        axleRod.rollAngle = 90.0;
        // The centre is chosen so that the plate's upper edge is level with the top of the axle:
        // (axle - plateHeight) / 2 plus half the plate height gives axle / 2.
        SceneObject& plate = Cube(root, b.PlateWidth / s, plateHeight, plateThickness,
                                  {0.0, (axle - plateHeight) / 2.0, axle});
        // Cube has laid the plate over; it must stand upright in front of the axle.
        plate.pitchAngle = 0.0;
        const SceneObject& head = Mesh(root, b.SmallHead, {0.0, -plateHeight / 2.0, plate.position.z + plateThickness / 2.0}, 90.0);
        const double shortLength = b.ShortBoltLength / s;
        Cylinder(root, b.ShortBoltRadius / s, shortLength, {head.position.x, head.position.y, -shortLength / 2.0})
            .pitchAngle = 90.0;
    }
    // From here on the parts are built for either sign of the force; a negative one has only added
    // the plate, its axle and the short bolt.
    const SceneObject& head = Mesh(root, b.Head, {0.0, 2.0 * axle - plateHeight, axle}, -90.0);
    Cylinder(root, b.ScrewRadius / s, screwLength, {head.position.x, head.position.y, head.position.z + screwLength / 2.0})
        .pitchAngle = 90.0;
    const SceneObject& nut = Mesh(root, b.Nut, {0.0, 2.0 * axle - plateHeight, screwLength - axle - plateThickness}, 0.0);
    // One axle diameter beyond the nut, which comes to the screw length less the plate thickness.
    Mesh(root, b.Sleeve, {head.position.x, head.position.y, nut.position.z + axle}, 0.0);
    group.Exists = 1;
}

SceneObject& Bar(SceneObject& parent, double width, double height, double depth, SceneVertex at)
{
    SceneObject& bar = Cube(parent, width, height, depth, at);
    bar.pitchAngle = 0.0;
    return bar;
}

// An anchor channel below a lower place: the channel at the place, its bar through the insulation
// with a bolt and nut at either end.
void BuildLowerRailGroup(const DesignModel& m, Scene& scene, PanelSceneState& state, int place)
{
    const double s = state.SceneLengthDivisor;
    const SceneRailSet& rail = state.RailSet;
    SceneGroup& group = state.RailGroupUn[place];
    SceneObject& root = GroupRoot(m, scene, state, place, m.Vors / (2.0 * s), state.PinPlace[place]);
    group.Root = &root;
    const double r = 0.0;  // every channel, the middle one too, stands at its fixing point
    SceneObject& channel = Mesh(root, rail.Rail, {r, 0.0, 0.0}, 0.0);
    channel.scale = {0.33, 0.33, 0.33};
    const double depth = m.Vors / 2.0 + m.Damm + 5.0;  // cm
    const double barHeight = 1.0 / s;
    // The root lies in the middle of the facing layer. With Vors = 8 and Damm = 14 the depth is 4
    // + 14 + 5 = 23 cm, and the bar reaches from 5 cm in front of the root to 18 cm behind it, the
    // back of the insulation.
    Bar(root, 2.4 / s, barHeight, depth / s, {r, -0.001, -(depth / 2.0 - 5.0) / s});
    const double boltLength = rail.BoltLength / s;
    Cylinder(root, rail.BoltRadius / s, boltLength, {r, -boltLength / 2.0, 0.0}).rollAngle = 180.0;
    SceneObject& nut = Mesh(root, rail.Nut, {r, -2.0 * barHeight, 0.0}, 90.0);
    nut.scale = {0.5, 0.5, 0.5};
    const double endDepth = 8.0 / s;
    // Hangs 8 cm down from the bar's far end. Half a bar height is taken off so that the backs are
    // flush: in the example above its centre lies 17.5 cm behind the root, its back at 18.
    SceneObject& end = Cube(root, 2.4 / s, barHeight, endDepth, {r, -endDepth / 2.0, -(depth / s - 5.0 / s - barHeight / 2.0)});
    // As a child of the pitched end bar this bolt lies across the wall, while the one at the
    // channel stands upright.
    Cylinder(end, rail.BoltRadius / s, 2.0 * boltLength, {});
    SceneObject& endNut = Mesh(end, rail.Nut, {0.0, -1.5 * barHeight, 0.0}, 90.0);
    endNut.scale = {0.5, 0.5, 0.5};
    group.Exists = 1;
}

// An anchor channel at an upper place: the channel across the wall at the anchor's depth, its bar
// through the insulation, and the end bar with bolt and nut turned by the parapet.
void BuildUpperRailGroup(const DesignModel& m, Scene& scene, PanelSceneState& state, int place)
{
    const double s = state.SceneLengthDivisor;
    const SceneRailSet& rail = state.RailSet;
    SceneGroup& group = state.RailGroupOb[place];
    const SceneVertex p = state.FixingPlaceOb[place];
    const double a = state.CornerLegOffset;
    SceneObject& root = scene.objects.AddChild(SceneObjectKind::DummyCube);
    root.rollAngle = 90.0;
    if (place == 0) {
        root.turnAngle = 90.0;
        // FixingPlaceOb lies behind the insulation. Adding Damm back leaves only the layer
        // thickness: 4 cm with 14 cm of insulation gives -18 + 14 = -4.
        root.position = {p.x, p.y, p.z + m.Damm / s};
    } else if (m.CornerPlateOn == 1 && place == 1 && m.CornerPlateLeft == 1) {
        root.turnAngle = 0.0;
        // Same mapping onto the leg as in GroupRoot. The angles differ because this root is
        // already turned by 90 on a straight wall: 90 - 90 = 0 here and 90 + 90 = 180 at the right
        // end.
        root.position = {m.Vors / s - a, p.y, p.x + a};
    } else if (m.CornerPlateOn == 1 && place == 2 && m.CornerPlateLeft == 0) {
        root.turnAngle = 180.0;
        root.position = {a - m.Vors / s, p.y, a - p.x};
    } else {
        root.turnAngle = 90.0;
        const SceneAnchorModel& anchor = place == 1 ? state.AnchorModelLi : state.AnchorModelRe;
        // The depth comes from the anchor of the same side, so ComputeAnchorModels must have run
        // before.
        root.position = {p.x, p.y, anchor.Position.z};
    }
    group.Root = &root;
    SceneObject& channel = Mesh(root, rail.Rail, {}, 0.0);
    channel.scale = {0.33, 0.33, 0.33};
    const double damm = m.Damm / s;
    const double barHeight = 0.4 / s;
    SceneObject& bar = Cube(root, 2.4 / s, barHeight, damm, {0.0, -damm / 2.0, 0.0});
    bar.rollAngle = 90.0;
    const double boltLength = rail.BoltLength / s;
    Cylinder(root, rail.BoltRadius / s, boltLength, {0.0, -boltLength / 2.0, 0.0});
    const double endDepth = 8.0 / s;
    SceneObject& end = Bar(root, 2.4 / s, barHeight, endDepth, {});
    Cylinder(end, rail.BoltRadius / s, 2.0 * boltLength, {});
    SceneObject& nut = Mesh(end, rail.Nut, {}, 0.0);
    nut.scale = {0.5, 0.5, 0.5};
    end.turnAngle = 90.0;
    if (m.AttikaPresent != 0) {
        end.pitchAngle = 90.0;
        // With a parapet the 8 cm end bar is centred half its length beyond the insulation, at 18
        // cm for Damm = 14. Otherwise it stays at the end of the bar, at 14 cm, and is shifted
        // sideways by that half length.
        end.position = {0.0, -(damm + 4.0 / s), 0.0};
        nut.pitchAngle = 90.0;
        nut.position = {0.0, -3.0 * barHeight, 0.0};
    } else {
        end.position = {endDepth / 2.0, -damm, 0.0};
        nut.pitchAngle = -90.0;
        nut.position = {0.0, 3.0 * barHeight, 0.0};
    }
    group.Exists = 1;
}

// The channel of a rail place from its anchorage choice: the first item the 28/15 channel, any other
// (none chosen too) the 38/17 one.
void SetRailSet(PanelSceneState& state, int choice)
{
    state.RailSet = choice == 0 ? SceneRailSet{"Schiene28_15_150", "Mutter_M12", 4.0f, 0.4f}
                                : SceneRailSet{"Schiene38_17_150", "Mutter_M16", 6.0f, 0.6f};
}

}  // namespace

void ComputeAnchorModels(const DesignModel& m, PanelSceneState& state)
{
    const float s = state.SceneLengthDivisor;
    state.AnchorLoadClass = 3;
    struct Side
    {
        SceneAnchorModel& model;
        float x, y, thickness, rodMillimetres, upperLevel;
    };
    const Side sides[] = {
        {state.AnchorModelLi, m.VXAbsXLi, m.VXAbsYLi, m.VXLayerThicknessLi, m.ThreadedRodLengthLi, m.VXUpperPartLevelLi},
        {state.AnchorModelRe, m.VXAbsXRe, m.VXAbsYRe, m.VXLayerThicknessRe, m.ThreadedRodLengthRight, m.VXUpperPartLevelRe},
    };
    for (const Side& side : sides) {
        SceneAnchorModel& a = side.model;
        // The offsets are already in scene units and are therefore subtracted after the division:
        // x = 50 with a divisor of 10 and an offset of 3 gives 2.
        a.Position = {side.x / s - state.SceneOffsetX, side.y / s - state.SceneOffsetY, -side.thickness / s};
        a.UpperPartOffset.x = 0.0;
        // BuildVXAnchorModel scales the whole anchor by 0.66. Dividing by the same factor here
        // lets the upper part end up exactly one insulation thickness behind the root; change both
        // together.
        a.UpperPartOffset.z = -m.Damm / (0.66 * s);
        // Millimetres become centimetres, doubled, plus an eightieth of the given length: 100 mm
        // gives 20 + 1.25 = 21.25 cm.
        a.RodLength = (2.0f * side.rodMillimetres / 10.0f + side.rodMillimetres / 80.0f) / s;
        // Load class 3 and below: the 9 kN parts.
        a.EmbeddedPart = "Einbauteil_9kN";
        a.Joint = "Gelenk_9kN";
        a.JointOffset = {0.0, -10.8 / s, -2.9 / s};
        // A type outside the three shows the single upper part, never the one of an earlier build.
        const char* upper = m.AttikaPresent == 1 ? "Attika"
                            : m.ObTeilTyp1 == 2  ? "Triangle_Typ1"
                            : m.ObTeilTyp1 == 3  ? "Triangle_Typ2"
                                                 : "Quenda";
        a.UpperPart = std::string(upper) + "_9kN";
        a.UpperPartOffset.y = side.upperLevel / (10.0 * s);
        a.RodRadius = 0.6f / s;
    }
}

void BuildVXAnchorModel(const DesignModel& m, Scene& scene, PanelSceneState& state, int side)
{
    SceneAnchorModel& a = side == 1 ? state.AnchorModelLi : state.AnchorModelRe;
    // A standing anchor is left as it is, unlike the places below, which are rebuilt on each call.
    // New values show only after the group has been released.
    if (a.Group.Exists == 1)
        return;
    // The side numbers 1 and 2 are also the place numbers of left and right, so the side can be
    // passed as the place.
    SceneObject& root = GroupRoot(m, scene, state, side, m.Vors / state.SceneLengthDivisor, a.Position);
    root.scale = {0.66, 0.66, 0.66};
    a.Group.Root = &root;
    Mesh(root, a.EmbeddedPart, {}, 0.0);
    SceneObject& joint = Mesh(root, a.Joint, a.JointOffset, side == 1 ? m.MountingAngleLi : m.MountingAngleRe);
    Mesh(root, a.UpperPart, {a.UpperPartOffset.x, a.RodLength / 2.0 + a.UpperPartOffset.y, a.UpperPartOffset.z}, 0.0);
    // Hung below the joint, the rod tilts with the mounting angle about its lower end. The upper
    // part belongs to the root and keeps its own position.
    Cylinder(joint, a.RodRadius, a.RodLength, {0.0, a.RodLength / 2.0, 0.0});
    a.Group.Exists = 1;
}

void ComputeFixingPlaces(const DesignModel& m, PanelSceneState& state)
{
    const float s = state.SceneLengthDivisor;
    for (int place = 0; place < 3; ++place) {
        const int k = kLowerPoint[place];
        const SceneVertex fixing{m.SleeveAbsX[k] / s - state.SceneOffsetX, m.SleeveAbsY[k] / s - state.SceneOffsetY,
                                 -(m.SleeveLayerThickness[k] + m.Damm) / s};
        state.FixingPlaceUn[place] = fixing;
        // Moved forward from the fixing place by the insulation and half the facing layer. With
        // Vors = 8, Damm = 14 and a layer thickness of 20 the fixing lies at -34 cm and the pin at
        // -16.
        state.PinPlace[place] = {fixing.x, fixing.y, (m.Vors / 2.0f - m.SleeveLayerThickness[k]) / s};
    }
    for (int place = 0; place < 3; ++place) {
        const int k = kUpperPoint[place];
        state.FixingPlaceOb[place] = {m.SleeveAbsX[k] / s - state.SceneOffsetX, m.SleeveAbsY[k] / s - state.SceneOffsetY,
                                      -(m.SleeveLayerThickness[k] + m.Damm) / s};
    }
    state.FixingBoltClass = 2;
    // The values follow the member order of SceneBoltSet. One of them is the insulation less 0.8
    // cm, 13.2 for 14, so the set must be computed again when Damm changes.
    state.BoltSet = {15.2f, 5.5f, 0.6f, 0.8f, 0.8f, 12.0f - 0.8f, 1.2f, m.Damm - 0.8f,
                     "BoltKopf_M10", "BoltKopf_M16", "Mutter_M16", "Gewindehulsen_M12_60"};
    state.PinSet.PinLength = 16.0f;
    // Each place's pins by its own class: the smallest pin for class 1 (and for a place not
    // calculated), the larger one for classes 2 and 3, as the parts list takes them.
    for (int place = 0; place < 3; ++place) {
        const bool larger = m.FixingClassType2Un[place] == 2 || m.FixingClassType2Un[place] == 3;
        state.PinSet.PinDiameter[place] = larger ? 2.0f : 1.6f;
        state.PinSet.SleeveDiameter[place] = larger ? 2.1f : 1.7f;
    }
}

// Everything at the place is released before the type is looked at, so a changed type leaves
// nothing behind, and a type other than 1, 2 or 3 leaves the place empty.
void BuildLowerPlace(const DesignModel& m, Scene& scene, PanelSceneState& state, int place)
{
    // At most one group stands at a place.
    ReleaseGroup(state.PinGroup[place]);
    ReleaseGroup(state.PinGroup2[place]);
    ReleaseGroup(state.BoltGroupUn[place]);
    ReleaseGroup(state.BoltGroupUnNeg[place]);
    ReleaseGroup(state.RailGroupUn[place]);
    if (m.VerAnkTypUn[place] == 1) {
        const bool negative = m.NegativeForceUn[place] == 1;
        SceneGroup& group = negative ? state.BoltGroupUnNeg[place] : state.BoltGroupUn[place];
        BuildBoltGroup(m, scene, state, group, place, state.FixingPlaceUn[place], 180.0, negative);
    } else if (m.VerAnkTypUn[place] == 2) {
        state.PinSet.SleeveLength = 10.0f;
        BuildPinGroup(m, scene, state, place, m.LowerPinSecondRow[place] == 1);
    } else if (m.VerAnkTypUn[place] == 3) {
        // RailSet is shared by the lower and upper places; without this call the channel of the
        // place built before would be used.
        SetRailSet(state, m.VerAnkBereichUn[place]);
        BuildLowerRailGroup(m, scene, state, place);
    }
}

void BuildUpperPlace(const DesignModel& m, Scene& scene, PanelSceneState& state, int place)
{
    ReleaseGroup(state.BoltGroupOb[place]);
    ReleaseGroup(state.BoltGroupObNeg[place]);
    ReleaseGroup(state.RailGroupOb[place]);
    const bool negative = m.NegativeForceOb[place] == 1;
    SceneGroup& group = negative ? state.BoltGroupObNeg[place] : state.BoltGroupOb[place];
    BuildBoltGroup(m, scene, state, group, place, state.FixingPlaceOb[place], 0.0, negative);
    // An anchor channel takes the place of the bolts.
    if (m.VerAnkTypOb[place] == 2) {
        // The channel is type 2 here but type 3 at the lower places. Just one of the two bolt
        // groups has been built above; for the other the call returns at once.
        ReleaseGroup(state.BoltGroupOb[place]);
        ReleaseGroup(state.BoltGroupObNeg[place]);
        SetRailSet(state, m.VerAnkBereichOb[place]);
        BuildUpperRailGroup(m, scene, state, place);
    }
}

// Can be called repeatedly or on a group that was not built: only a group marked as existing has a
// root to free, and the mark is cleared first.
void ReleaseGroup(SceneGroup& group)
{
    if (group.Exists != 1)
        return;
    group.Exists = 0;
    // The proxy refers to the root as its master, so it goes first.
    if (group.Proxy) {
        group.Proxy->Free();
        group.Proxy = nullptr;
    }
    group.Root->Free();
    group.Root = nullptr;
}

void FreeFixingGroups(PanelSceneState& state)
{
    ReleaseGroup(state.AnchorModelLi.Group);
    ReleaseGroup(state.AnchorModelRe.Group);
    for (int place = 0; place < 3; ++place) {
        ReleaseGroup(state.PinGroup[place]);
        ReleaseGroup(state.PinGroup2[place]);
        // Pointers are listed so that the groups in the state are reset themselves, not copies of
        // them.
        for (SceneGroup* group : {&state.BoltGroupUn[place], &state.BoltGroupUnNeg[place], &state.BoltGroupOb[place],
                                  &state.BoltGroupObNeg[place], &state.RailGroupUn[place], &state.RailGroupOb[place]})
            ReleaseGroup(*group);
    }
}
