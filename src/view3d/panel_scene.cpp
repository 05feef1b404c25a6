/*
 * Turns the element's polygon arrays into scene objects made of flat faces and wall rectangles,
 * with the thickness running towards negative z. BuildPanelLayers first sets the divisor and the
 * offsets in the state, because LayerBuilder takes them from there. It then clears the previous
 * build, creates the two roots and runs the builder over the parts in two passes. The state holds
 * plain pointers into the scene, so a scene and its state must be passed together, both to the
 * build and to FreeSceneObjects.
 */
#include "view3d/panel_scene.h"

#include <algorithm>
#include <cstddef>

#include "calc/geometry/corner_split.h"
#include "model/design_model.h"
#include "platform/scene_tessellation.h"
#include "view3d/anchor_models.h"
#include "view3d/fixing_models.h"
#include "view3d/load_arrows.h"
#include "view3d/scene_resources.h"

namespace {

// Entry 2 of the elevation's margins: its top margin in pixels.
constexpr int kTopMarginEntry = 2;
// Contour numbers of the holes: 11 + 10 * pass + opening.
constexpr int kFirstHoleContour = 11;

// An entry outside the table reads as zero instead of failing, so an opening without a stored
// depth gets depth 0. A negative g turns into a huge number in the cast and fails the size test as
// well.
template <typename T>
T TableValue(const std::vector<std::vector<T>>& table, int j, int g)
{
    if (j < 0 || static_cast<std::size_t>(j) >= table.size())
        return T{};
    const auto& row = table[static_cast<std::size_t>(j)];
    return static_cast<std::size_t>(g) < row.size() ? row[static_cast<std::size_t>(g)] : T{};
}

// Returns a reference even for a missing entry, to a shared empty list that outlives the call. An
// empty list yields no nodes and no walls.
const PolygonPointList& PolygonOf(const std::vector<PolygonList>& table, int j, int g)
{
    static const PolygonPointList none;
    if (j < 0 || static_cast<std::size_t>(j) >= table.size())
        return none;
    const PolygonList& polygons = table[static_cast<std::size_t>(j)];
    return static_cast<std::size_t>(g) < polygons.size() ? polygons[static_cast<std::size_t>(g)] : none;
}

const PolygonPointList& OutlineOf(const PolygonList& outlines, int j)
{
    static const PolygonPointList none;
    return j >= 0 && static_cast<std::size_t>(j) < outlines.size() ? outlines[static_cast<std::size_t>(j)] : none;
}

// The counts come from fixed arrays of kElementPartSlots entries, so a part beyond them counts as
// 0, and so does a negative count.
int Count(const int32_t* counts, int j)
{
    return j >= 0 && j < kElementPartSlots ? std::max(0, counts[j]) : 0;
}

std::size_t PolygonCount(const std::vector<PolygonList>& table, int j)
{
    return j >= 0 && static_cast<std::size_t>(j) < table.size() ? table[static_cast<std::size_t>(j)].size() : 0;
}

// The facing layer's items by part, with their thicknesses and positions in the thickness.
struct PartItems
{
    const std::vector<PolygonList>& outlines;
    const std::vector<std::vector<float>>& thickness;
    const std::vector<std::vector<float>>& position;
    std::vector<int> counts;
};

class LayerBuilder
{
public:
    // Copies the divisor here but reads the offsets later, in Layer. The divisor must therefore be
    // set before construction, the offsets before the first group.
    LayerBuilder(const DesignModel& m, PanelSceneState& state, const PartItems& items)
        : m_(m), state_(state), items_(items), s_(state.SceneLengthDivisor)
    {
    }

    // Pass k = 0 makes the outer face at the part's depth, pass 1 the inner face one thickness
    // behind it. With depth 0 and thickness 7 they lie at z = 0 and -7/150.
    void FacingGroup(int j, int k)
    {
        SceneObject& root = RootOf(j);
        const PolygonPointList& outline = OutlineOf(m_.PartOutlines, j);
        const float depth = j < kElementPartSlots ? m_.PartOffsetZ[j] : 0.0f;
        const float thickness = j < kElementPartSlots ? m_.PartFacingThickness[j] : 0.0f;
        const double zF = (k == 0 ? depth : depth - thickness) / s_;
        SceneObject& face = Face(root, kConcreteFine, outline, zF);
        const int openings = Count(m_.PartOpeningCount, j);
        // Openings are stored as positive distances into the wall, hence the minus sign. In a
        // facing from 0 to 7, an opening with front 0 and deep 7 cuts both faces, while one with
        // front 2 and deep 3 gives -2/150 and -5/150 and cuts neither.
        for (int g = 0; g < openings; ++g) {
            const double front = TableValue(m_.PartOpeningPosition, j, g);
            const double deep = TableValue(m_.PartOpeningDepth, j, g);
            const double zO = -(k == 0 ? front : front + deep) / s_;
            // An opening is cut out of the outer face when it starts there, out of the inner face
            // when it reaches through it.
            const bool hole = k == 0 ? zO == zF : zO <= zF;
            // The outline goes in reversed and the hole in its own order, so two polygons that run
            // the same way in the model turn against each other here. Each pass has a face of its
            // own, so contour numbers of the two passes never meet.
            if (hole)
                face.contours[kFirstHoleContour + 10 * k + g] = Nodes(PolygonOf(m_.PartOpeningOutlines, j, g), zO, false);
        }
        TriangulateFace(face);
        // Walls span from the outer to the inner face, so one pass makes them for both. A second
        // set would lie on the first and be blended twice.
        if (k == 0) {
            Walls(root, kConcreteFine, outline, zF, zF - thickness / s_);
            for (int g = 0; g < openings; ++g) {
                const double front = TableValue(m_.PartOpeningPosition, j, g);
                const double deep = TableValue(m_.PartOpeningDepth, j, g);
                Walls(root, kConcreteFine, PolygonOf(m_.PartOpeningOutlines, j, g), -front / s_, -(front + deep) / s_);
            }
        }
        const int items = static_cast<std::size_t>(j) < items_.counts.size() ? items_.counts[std::size_t(j)] : 0;
        // Items are not cut into the facing's face; each gets its own face per pass. A negative
        // position stands out in front: front -3 and deep 3 put the item's faces at z = 3/150 and
        // 0.
        for (int g = 0; g < items; ++g) {
            const double front = TableValue(items_.position, j, g);
            const double deep = TableValue(items_.thickness, j, g);
            const double z = -(k == 0 ? front : front + deep) / s_;
            TriangulateFace(Face(root, kConcreteFine, PolygonOf(items_.outlines, j, g), z));
        }
        if (k == 0) {
            for (int g = 0; g < items; ++g) {
                const double front = TableValue(items_.position, j, g);
                const double deep = TableValue(items_.thickness, j, g);
                Walls(root, kConcreteFine, PolygonOf(items_.outlines, j, g), -front / s_, -(front + deep) / s_);
            }
        }
    }

    // Works like FacingGroup, but the opening offsets here are already z values and are not
    // negated; the depth is subtracted from them. An opening with offset -22 and thickness 15 runs
    // from -22/150 to -37/150. Holes go into both faces without a test of their position.
    void LoadBearingGroup(int j, int k)
    {
        SceneObject& root = RootOf(j);
        const PolygonPointList& outline = OutlineOf(m_.LoadBearingOutline, j);
        const double depth = j == 0 ? m_.LoadBearingOffsetZ : m_.LoadBearingOffsetZCorner;
        const double zT = (k == 0 ? depth : depth - m_.Bges) / s_;
        SceneObject& face = Face(root, kConcreteCoarse, outline, zT);
        const int openings = Count(m_.LoadBearingOpeningCount, j);
        for (int g = 0; g < openings; ++g) {
            const double front = TableValue(m_.LoadBearingOpeningOffsetZ, j, g);
            const double deep = TableValue(m_.LoadBearingOpeningThickness, j, g);
            face.contours[kFirstHoleContour + 10 * k + g] =
                Nodes(PolygonOf(m_.LoadBearingOpeningOutlines, j, g), (k == 0 ? front : front - deep) / s_, false);
        }
        TriangulateFace(face);
        if (k == 0) {
            Walls(root, kConcreteCoarse, outline, zT, zT - m_.Bges / s_);
            for (int g = 0; g < openings; ++g) {
                const double front = TableValue(m_.LoadBearingOpeningOffsetZ, j, g);
                const double deep = TableValue(m_.LoadBearingOpeningThickness, j, g);
                Walls(root, kConcreteCoarse, PolygonOf(m_.LoadBearingOpeningOutlines, j, g), front / s_,
                      (front - deep) / s_);
            }
        }
    }

private:
    // Part 0 hangs under the main root and any other part under the corner root, so both roots
    // must exist before a group is built.
    SceneObject& RootOf(int j) const { return j == 0 ? *state_.SceneRootMain : *state_.SceneRootCorner; }

    // Every layer object is set up alike: both faces, shifted so that its nodes are given in
    // unshifted scene coordinates, and the concrete's texture at the page's transparency.
    SceneObject& Layer(SceneObject& root, SceneObjectKind kind, const char* texture) const
    {
        SceneObject& object = root.AddChild(kind);
        object.bothFaces = true;
        object.position = {-state_.SceneOffsetX, -state_.SceneOffsetY, 0.0};
        object.material.alpha = m_.Transparency3D;
        object.material.blendTransparency = true;
        object.material.linearMinFilter = true;
        object.material.texture = texture;
        return object;
    }

    std::vector<SceneVertex> Nodes(const PolygonPointList& points, double z, bool reversed) const
    {
        std::vector<SceneVertex> nodes;
        nodes.reserve(points.size());
        for (const PolygonPoint& p : points)
            nodes.push_back({p.X / s_, p.Y / s_, z});
        if (reversed)
            std::reverse(nodes.begin(), nodes.end());
        return nodes;
    }

    // A face of the outline; its caller cuts it into triangles once its holes are in.
    SceneObject& Face(SceneObject& root, const char* texture, const PolygonPointList& outline, double z) const
    {
        SceneObject& face = Layer(root, SceneObjectKind::MultiPolygon, texture);
        face.contours[0] = Nodes(outline, z, true);
        return face;
    }

    // Makes one rectangle per edge, from z1 to z2. The modulo joins the last point to the first,
    // so a list of four points gives four walls; an empty list never enters the loop, and so never
    // divides by zero.
    void Walls(SceneObject& root, const char* texture, const PolygonPointList& outline, double z1, double z2) const
    {
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i < n; ++i) {
            const PolygonPoint& a = outline[i];
            const PolygonPoint& b = outline[(i + 1) % n];
            SceneObject& wall = Layer(root, SceneObjectKind::Polygon, texture);
            wall.nodes = {{a.X / s_, a.Y / s_, z1}, {b.X / s_, b.Y / s_, z1}, {b.X / s_, b.Y / s_, z2}, {a.X / s_, a.Y / s_, z2}};
            TriangulateFace(wall);
        }
    }

    const DesignModel& m_;
    PanelSceneState& state_;
    const PartItems& items_;
    double s_;
};

}  // namespace

void BuildPanelLayers(DesignModel& m, Scene& scene, PanelSceneState& state)
{
    state.SceneLengthDivisor = kSceneLengthDivisor;
    LoadConcreteTextures(scene);
    const float s = state.SceneLengthDivisor;
    // The whole element's extent, never one part's: a corner element's main leg is only a part,
    // and the corner root is turned about the fold at EckAbst from the element's end, so the legs
    // meet at the corner only while both are shifted by half the element's length.
    const float* box = m.ElementBoundingBox;
    const float xmin = box[0], ymin = box[1], xmax = box[2], ymax = box[3];
    // Half the extent, in scene units: a box from 0 to 600 gives 2. The vertical offset adds the
    // top margin before dividing, so margin 30 and height 300 give (30 + 150) / 150 = 1.2.
    state.SceneOffsetX = (xmax - xmin) / 2.0f / s;
    state.SceneOffsetY = (static_cast<float>(m.DrawingMargins[kTopMarginEntry]) + (ymax - ymin) / 2.0f) / s;
    // With Lges 600 and EckAbst 100 this is (300 - 100) / 150 = 1.33.
    state.CornerLegOffset = (m.Lges / 2.0f - m.EckAbst) / s;

    // Must come before the roots and the anchors are created: the new pointers overwrite the old
    // ones in the state, and objects still standing then could no longer be freed.
    FreeSceneObjects(scene, state);
    BuildAnchorModels(m, scene, state);

    state.SceneRootMain = &scene.objects.AddChild(SceneObjectKind::DummyCube);
    state.SceneRootMain->cubeSize = 1.0;
    scene.cameraTarget = state.SceneRootMain;
    state.SceneRootMainExists = 1;
    state.SceneRootCorner = &scene.objects.AddChild(SceneObjectKind::DummyCube);
    state.SceneRootCorner->cubeSize = 1.0;
    state.SceneRootCornerExists = 1;
    // Left and right corners differ only in the sign of the turn and of the x shift; the z shift
    // is the same. Without a corner plate the root is neither turned nor moved.
    if (m.CornerPlateOn == 1) {
        const double c = state.CornerLegOffset;
        const bool left = m.CornerPlateLeft == 1;
        state.SceneRootCorner->turnAngle = left ? -90.0 : 90.0;
        state.SceneRootCorner->position = {left ? -c : c, 0.0, c};
    }

    // At least one part is built even when the count is 0, whereas the load-bearing layer below
    // may have none.
    const int parts = std::clamp(m.PartCount, 1, kElementPartSlots);
    // The elevation's last pass leaves the whole element's items in the arrays; a corner element's
    // legs each show their own, dealt at the corner as the legs' arrays deal them.
    const bool legs = m.CornerPlateOn == 1 && parts == 2;
    // Kept as a local because items only refers to these lists, and the builder reads them until
    // the last pass.
    const CornerLegItems legItems = legs ? ItemsOfCornerLegs(m) : CornerLegItems{};
    PartItems items{legs ? legItems.ItemOutlines : m.ItemOutlines, legs ? legItems.ItemThickness : m.ItemThickness,
                    legs ? legItems.ItemPosition : m.ItemPosition, {}};
    // ItemOutlineCount does not describe the dealt lists, so for legs the count is taken from the
    // lists themselves.
    for (int j = 0; j < parts; ++j)
        items.counts.push_back(legs ? static_cast<int>(PolygonCount(legItems.ItemOutlines, j))
                                    : Count(m.ItemOutlineCount, j));
    LayerBuilder builder(m, state, items);
    const int loadBearing = std::clamp(m.LoadBearingOutlineCount, 0, kElementPartSlots);
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < parts; ++j)
            builder.FacingGroup(j, k);
        for (int j = 0; j < loadBearing; ++j)
            builder.LoadBearingGroup(j, k);
    }
}

// The scene lives until the program ends and gets its lights on the first call only; rebuilding
// replaces objects, not lights.
Scene& PanelScene()
{
    static Scene scene;
    // Six lights about the element, below, above, right, left, behind and in front: the faces of
    // a solid turned different ways take different shades.
    static const bool lit = [] {
        scene.lights = {{{0.0, -10.0, 0.0}, 0.05}, {{0.0, 10.0, 0.0}, 0.35}, {{10.0, 0.0, 0.0}, 0.2},
                        {{-10.0, 0.0, 0.0}, 0.1},  {{0.0, 0.0, -10.0}, 0.25}, {{0.0, 0.0, 10.0}, 0.45}};
        return true;
    }();
    (void)lit;
    return scene;
}

PanelSceneState& PanelSceneObjects()
{
    static PanelSceneState state;
    return state;
}

// The camera target is dropped first, while the root's pointer can still be compared; otherwise it
// would point to a freed object. The exists flags guard each root, and the pointers are cleared
// after the release.
void FreeSceneObjects(Scene& scene, PanelSceneState& state)
{
    if (scene.cameraTarget == state.SceneRootMain)
        scene.cameraTarget = nullptr;
    if (state.SceneRootMainExists == 1) {
        state.SceneRootMainExists = 0;
        state.SceneRootMain->Free();
        state.SceneRootMain = nullptr;
    }
    if (state.SceneRootCornerExists == 1) {
        state.SceneRootCornerExists = 0;
        state.SceneRootCorner->Free();
        state.SceneRootCorner = nullptr;
    }
    // These have their own records in the state, and the load symbols stand directly under the
    // scene's objects, so freeing the two roots does not reach them.
    FreeFixingGroups(state);
    FreeLoadArrows(state);
}
