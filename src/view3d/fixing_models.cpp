#include "view3d/fixing_models.h"

namespace {

constexpr SceneColor kBlue{0.0, 0.0, 1.0, 1.0};

// Fixing point k of the lower places, by place 0 middle, 1 left, 2 right.
constexpr int kLowerPoint[3] = {5, 1, 2};

SceneObject& Part(SceneObject& parent, SceneObjectKind kind)
{
    SceneObject& part = parent.AddChild(kind);
    part.material.emission = kBlue;
    return part;
}

SceneObject& Cylinder(SceneObject& parent, double radius, double height, SceneVertex at)
{
    SceneObject& cylinder = Part(parent, SceneObjectKind::Cylinder);
    cylinder.radius = radius;
    cylinder.height = height;
    cylinder.position = at;
    return cylinder;
}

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
SceneObject& GroupRoot(const DesignModel& m, Scene& scene, const PanelSceneState& state, int place, double depth)
{
    SceneObject& root = scene.objects.AddChild(SceneObjectKind::DummyCube);
    const SceneVertex p = state.PinPlace[place];
    const double a = state.CornerLegOffset;
    root.position = p;
    if (m.CornerPlateOn == 1 && place == 1 && m.CornerPlateLeft == 1) {
        root.turnAngle = -90.0;
        root.position = {depth - a, p.y, p.x + a};
    } else if (m.CornerPlateOn == 1 && place == 2 && m.CornerPlateLeft == 0) {
        root.turnAngle = 90.0;
        root.position = {a - depth, p.y, a - p.x};
    }
    return root;
}

void BuildPinGroup(const DesignModel& m, Scene& scene, PanelSceneState& state, int place, bool twoSleeves)
{
    const double s = state.SceneLengthDivisor;
    const ScenePinSet& pins = state.PinSet;
    const double sleeveRadius = pins.SleeveDiameter / 2.0 / s;
    const double sleeveLength = pins.SleeveLength / s;
    const int pinClass = m.FixingClassType2Un[place];
    SceneGroup& group = twoSleeves ? state.PinGroup2[place] : state.PinGroup[place];
    SceneObject& root = GroupRoot(m, scene, state, place, m.Vors / (2.0 * s));
    group.Root = &root;
    if (!twoSleeves) {
        Cube(root, 6.0 / s, 4.0 / s, 1.0 / s, {});
        Cylinder(root, sleeveRadius, sleeveLength, {0.0, sleeveLength / 2.0, 0.0});
    } else {
        Cube(root, 6.0 / s, (pinClass != 0 ? 4.4 : 4.0) / s, 1.0 / s, {});
        Cylinder(root, sleeveRadius, sleeveLength, {-sleeveRadius, sleeveLength / 2.0, 0.0});
        Cylinder(root, sleeveRadius, sleeveLength, {sleeveRadius, sleeveLength / 2.0, 0.0});
        Cube(root, 2.0 * sleeveRadius, 2.0 * sleeveRadius, sleeveLength, {0.0, sleeveLength / 2.0, 0.0});
    }
    Cylinder(root, pins.PinDiameter / 2.0 / s, pins.PinLength / s, {0.0, -sleeveLength / 2.0, 0.0});
    if (pinClass == 3) {
        // The pair's second pin: to the right of the left place, to the left of the others.
        const double spacing = m.PinPairSpacingUn[place] / s;
        SceneObject& proxy = scene.objects.AddChild(SceneObjectKind::Proxy);
        proxy.master = &root;
        proxy.position = {place == 1 ? spacing : -spacing, 0.0, 0.0};
        group.Proxy = &proxy;
    }
    group.Exists = 1;
}

}  // namespace

void ComputeFixingPlaces(const DesignModel& m, PanelSceneState& state)
{
    const float s = state.SceneLengthDivisor;
    for (int place = 0; place < 3; ++place) {
        const int k = kLowerPoint[place];
        const SceneVertex fixing{m.SleeveAbsX[k] / s - state.SceneOffsetX, m.SleeveAbsY[k] / s - state.SceneOffsetY,
                                 -(m.SleeveLayerThickness[k] + m.Damm) / s};
        state.FixingPlaceUn[place] = fixing;
        state.PinPlace[place] = {fixing.x, fixing.y, (m.Vors / 2.0f - m.SleeveLayerThickness[k]) / s};
    }
    state.PinSet.PinLength = 16.0f;
    // The last place of left, right, middle with a class of 0 or 1 decides the diameters.
    for (int place : {1, 2, 0}) {
        if (m.FixingClassType2Un[place] == 0) {
            state.PinSet.PinDiameter = 1.6f;
            state.PinSet.SleeveDiameter = 1.7f;
        } else if (m.FixingClassType2Un[place] == 1) {
            state.PinSet.PinDiameter = 2.0f;
            state.PinSet.SleeveDiameter = 2.1f;
        }
    }
}

void BuildLowerPlace(const DesignModel& m, Scene& scene, PanelSceneState& state, int place)
{
    // At most one group stands at a place.
    ReleaseGroup(state.PinGroup[place]);
    ReleaseGroup(state.PinGroup2[place]);
    if (m.VerAnkTypUn[place] == 2) {
        state.PinSet.SleeveLength = 10.0f;
        BuildPinGroup(m, scene, state, place, m.LowerPinSecondRow[place] == 1);
    }
}

void ReleaseGroup(SceneGroup& group)
{
    if (group.Exists != 1)
        return;
    group.Exists = 0;
    if (group.Proxy) {
        group.Proxy->Free();
        group.Proxy = nullptr;
    }
    group.Root->Free();
    group.Root = nullptr;
}

void FreeFixingGroups(PanelSceneState& state)
{
    for (int place = 0; place < 3; ++place) {
        ReleaseGroup(state.PinGroup[place]);
        ReleaseGroup(state.PinGroup2[place]);
    }
}
