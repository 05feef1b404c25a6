#include "view3d/load_arrows.h"

#include <algorithm>
#include <string>

namespace {

constexpr SceneColor kYellow{1.0, 1.0, 0.0, 1.0};
constexpr SceneColor kRed{1.0, 0.0, 0.0, 1.0};
constexpr SceneColor kBlue{0.0, 0.0, 1.0, 1.0};

int RowCount(int32_t count)
{
    return std::clamp(static_cast<int>(count), 0, kLoadRowSlots - 1);
}

// What tells a horizontal symbol from a vertical one.
struct LoadKind
{
    const float (*rows)[kLoadRowSlots];  // the load table, [column][row]
    int32_t count;
    SceneColor colour;
    SceneVertex direction;
    bool alongY;        // the coordinate that the load's sign moves
    const char* label;  // followed by the row number
    double labelX;      // label position relative to the ball, centimetres
    double labelY;
    SceneObject** roots;
    uint8_t* exists;
    int* rootCount;
};

// Places a symbol's root: at the load point, or turned onto the corner leg when the corner plate
// is at the load's end. `cornerDepth` is the depth at which a symbol on the leg stands.
void PlaceRoot(const DesignModel& m, const PanelSceneState& state, SceneObject& root, float X, SceneVertex p,
               double cornerDepth)
{
    const double c = state.CornerLegOffset;
    const double facing = m.Vors / state.SceneLengthDivisor;
    root.position = p;
    if (m.CornerPlateOn != 1)
        return;
    if (m.CornerPlateLeft == 1) {
        if (X <= m.EckAbst) {
            root.turnAngle = -90.0;
            root.position = {cornerDepth - c, p.y, p.x + c};
        } else {
            root.position = {p.x + c + facing, p.y, p.z};
        }
    } else if (X > m.Lges - m.EckAbst) {
        root.turnAngle = 90.0;
        root.position = {-(cornerDepth - c), p.y, -(p.x - c)};
    }
}

// An arrow line of the load symbols' sizes, showing no part yet.
SceneObject& LoadArrow(SceneObject& root, SceneColor colour, double s)
{
    SceneObject& arrow = root.AddChild(SceneObjectKind::ArrowLine);
    arrow.material.emission = colour;
    SceneArrow& a = arrow.arrow;
    a.bottomHeadHeight = a.topHeadHeight = 10.0 / s;
    a.bottomHeadRadius = a.topHeadRadius = 2.0 / s;
    a.bottomRadius = a.topRadius = 1.0 / s;
    arrow.direction = {0.0, 0.0, 1.0};
    return arrow;
}

void BuildLoadSymbols(const DesignModel& m, Scene& scene, PanelSceneState& state, const LoadKind& kind,
                      SceneVertex (*point)(const PanelSceneState&, int), double cornerDepthExtra)
{
    const double s = state.SceneLengthDivisor;
    const int rows = RowCount(kind.count);
    for (int i = 1; i <= rows; ++i) {
        const float X = kind.rows[1][i];
        const float F = kind.rows[3][i];
        SceneObject& root = scene.objects.AddChild(SceneObjectKind::DummyCube);
        kind.roots[i] = &root;
        *kind.rootCount = i;
        const SceneVertex p = point(state, i);
        PlaceRoot(m, state, root, X, p, p.z + cornerDepthExtra);

        SceneObject& ball = root.AddChild(SceneObjectKind::Sphere);
        ball.material.emission = kYellow;
        ball.radius = 2.0 / s;

        SceneObject& arrow = LoadArrow(root, kind.colour, s);
        SceneArrow& a = arrow.arrow;
        // The same length for every load: the insulation's thickness less the head. A layer thinner
        // than the head leaves only the head.
        a.height = std::max(0.0, m.Damm / s - a.bottomHeadHeight);
        arrow.direction = kind.direction;

        double& ballAxis = kind.alongY ? ball.position.y : ball.position.z;
        double& arrowAxis = kind.alongY ? arrow.position.y : arrow.position.z;
        if (F < 0.0f) {
            // Pulling: the ball at the load point, the arrow running away from it.
            ballAxis = 0.0;
            a.parts = kArrowLine | kArrowTop;
            arrowAxis = a.height / 2.0;
        } else if (F > 0.0f) {
            // Pushing: the ball at the tail, the arrow's head at the load point.
            ballAxis = a.height + a.bottomHeadHeight;
            a.parts = kArrowLine | kArrowBottom;
            arrowAxis = ballAxis - a.height / 2.0;
        }

        SceneObject& label = ball.AddChild(SceneObjectKind::FlatText);
        label.modulateColor = kind.colour;
        label.scale = {label.scale.x * 0.5 / s, label.scale.y * 0.5 / s, label.scale.z * 0.5 / s};
        label.direction = {0.0, 0.0, 1.0};
        label.text = kind.label + std::to_string(i);
        label.position = {kind.labelX / s, kind.labelY / s, ball.radius};
    }
    *kind.exists = 1;
}

}  // namespace

void ComputeLoadArrowPoints(const DesignModel& m, PanelSceneState& state)
{
    const float s = state.SceneLengthDivisor;
    const float top = state.SceneOffsetY;
    for (int i = 1; i <= RowCount(m.PinLoadCount); ++i) {
        state.PinLoadMarkerX[i] = (m.PinLoad[1][i] - m.Lges / 2.0f) / s;
        state.PinLoadMarkerY[i] = m.PinLoad[2][i] / s - top;
    }
    state.PinLoadMarkerDepth = (m.Vors / 2.0f - m.SleeveLayerThickness[1]) / s;
    state.PinLoadMarkerDiameter = 4.0f / s;
    state.PinLoadMarkerHeight = 10.0f / s;
    for (int i = 1; i <= RowCount(m.AddLoadHorCount); ++i) {
        state.HorLoadArrowX[i] = (m.AddLoadHor[1][i] - m.Lges / 2.0f) / s;
        state.HorLoadArrowY[i] = m.AddLoadHor[2][i] / s - top;
    }
    state.HorLoadArrowDepth = (m.Vors - m.SleeveLayerThickness[1]) / s;
    for (int i = 1; i <= RowCount(m.AddLoadVertCount); ++i) {
        state.VertLoadArrowX[i] = (m.AddLoadVert[1][i] - m.Lges / 2.0f) / s;
        state.VertLoadArrowZ[i] = -m.AddLoadVert[2][i] / s;
    }
    state.VertLoadArrowY = m.Holi / s - top;
}

void BuildPinLoadMarkers(const DesignModel& m, Scene& scene, PanelSceneState& state)
{
    const double s = state.SceneLengthDivisor;
    const int rows = RowCount(m.PinLoadCount);
    for (int i = 1; i <= rows; ++i) {
        SceneObject& root = scene.objects.AddChild(SceneObjectKind::DummyCube);
        state.PinLoadMarkerRoots[i] = &root;
        state.PinLoadMarkerRootCount = i;
        const SceneVertex p{state.PinLoadMarkerX[i], state.PinLoadMarkerY[i], state.PinLoadMarkerDepth};
        PlaceRoot(m, state, root, m.PinLoad[1][i], p, p.z + m.Vors / s);

        SceneObject& plate = root.AddChild(SceneObjectKind::Cube);
        plate.cubeWidth = 6.0 / s;
        plate.cubeHeight = 5.0 / s;
        plate.cubeDepth = 1.0 / s;
        plate.pitchAngle = 90.0;
        plate.material.emission = kBlue;

        SceneObject& post = root.AddChild(SceneObjectKind::Cylinder);
        post.radius = state.PinLoadMarkerDiameter / 2.0;
        post.height = state.PinLoadMarkerHeight;
        post.position = {0.0, -post.height / 2.0, 0.0};
        post.material.emission = kBlue;

        SceneObject& ball = root.AddChild(SceneObjectKind::Sphere);
        ball.radius = 2.0 / s;
        ball.material.emission = kYellow;

        // Dead load, wind pressure, wind suction: each arrow runs across the insulation, its head
        // away from the marker when the force is negative and at it when positive.
        for (int column = 3; column <= 5; ++column) {
            SceneObject& arrow = LoadArrow(root, kRed, s);
            SceneArrow& a = arrow.arrow;
            a.height = m.Damm / s;
            const float force = m.PinLoad[column][i];
            if (force < 0.0f) {
                a.parts = kArrowLine | kArrowTop;
                arrow.position.z = a.height / 2.0;
            } else if (force > 0.0f) {
                a.parts = kArrowLine | kArrowBottom;
                arrow.position.z = -a.height / 2.0;
            }
        }

        SceneObject& label = root.AddChild(SceneObjectKind::FlatText);
        label.modulateColor = kRed;
        label.scale = {0.5 / s, 0.5 / s, 0.5 / s};
        label.direction = {0.0, 0.0, 1.0};
        label.text = "V" + std::to_string(i);
        label.position = {-5.0 / s, 14.0 / s, 0.0};
    }
    state.PinLoadMarkersExist = 1;
}

void BuildHorizontalLoadArrows(const DesignModel& m, Scene& scene, PanelSceneState& state)
{
    const LoadKind kind{m.AddLoadHor, m.AddLoadHorCount, kRed, {0.0, 0.0, 1.0}, false, "Zh", -6.0, 14.0,
                        state.HorLoadArrowRoots, &state.HorLoadArrowsExist, &state.HorLoadArrowRootCount};
    BuildLoadSymbols(
        m, scene, state, kind,
        [](const PanelSceneState& st, int i) {
            return SceneVertex{st.HorLoadArrowX[i], st.HorLoadArrowY[i], st.HorLoadArrowDepth};
        },
        0.0);
}

void BuildVerticalLoadArrows(const DesignModel& m, Scene& scene, PanelSceneState& state)
{
    const LoadKind kind{m.AddLoadVert, m.AddLoadVertCount, kBlue, {0.0, 1.0, 0.0}, true, "Zv", 4.0, 12.0,
                        state.VertLoadArrowRoots, &state.VertLoadArrowsExist, &state.VertLoadArrowRootCount};
    // On the corner leg a vertical symbol stands a facing layer deeper than a horizontal one.
    BuildLoadSymbols(
        m, scene, state, kind,
        [](const PanelSceneState& st, int i) {
            return SceneVertex{st.VertLoadArrowX[i], st.VertLoadArrowY, st.VertLoadArrowZ[i]};
        },
        m.Vors / state.SceneLengthDivisor);
}

void FreeLoadArrows(PanelSceneState& state)
{
    struct Kind
    {
        SceneObject** roots;
        uint8_t* exists;
        int* count;
    };
    for (const Kind& kind : {Kind{state.PinLoadMarkerRoots, &state.PinLoadMarkersExist, &state.PinLoadMarkerRootCount},
                             Kind{state.HorLoadArrowRoots, &state.HorLoadArrowsExist, &state.HorLoadArrowRootCount},
                             Kind{state.VertLoadArrowRoots, &state.VertLoadArrowsExist, &state.VertLoadArrowRootCount}}) {
        if (*kind.exists == 1) {
            *kind.exists = 0;
            for (int i = 1; i <= *kind.count; ++i) {
                kind.roots[i]->Free();
                kind.roots[i] = nullptr;
            }
            *kind.count = 0;
        }
    }
}
