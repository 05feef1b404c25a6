#pragma once

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <QPolygonF>
#include <QVector3D>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "platform/scene_camera.h"
#include "platform/scene_graph.h"
#include "view3d/panel_scene.h"

// The layers of a corner element as the 3D page built them, seen from above: each layer of each leg
// as the rectangle it covers, in centimetres in the corner's own frame. u runs along the main leg
// from the corner's outer face of the return leg, v along the return leg from the main leg's outer
// face, so that the outer corner is u = v = 0 and the wall lies at u, v >= 0.
struct CornerFootprint
{
    double u0 = 0.0, u1 = 0.0, v0 = 0.0, v1 = 0.0;
};

struct CornerLayers
{
    CornerFootprint facing[2];       // [0] the main leg, [1] the return leg at the corner plate
    CornerFootprint loadBearing[2];
    CornerFootprint thickening[2];   // the items behind the facing layer: its thicker bands
    bool thickened[2] = {false, false};
    // Where the frame lies in the scene: the outer corner's x and z and the direction of u along x.
    double cornerX = 0.0, cornerZ = 0.0, uAlongX = 1.0;

    // A point of the frame (cm) in the scene at height y (scene units).
    QVector3D ScenePoint(double u, double v, double y = 0.0) const
    {
        const double s = kSceneLengthDivisor;
        return QVector3D(static_cast<float>(cornerX + uAlongX * u / s), static_cast<float>(y),
                         static_cast<float>(cornerZ - v / s));
    }
};

namespace corner_layers_detail {

struct SceneBox
{
    double x0 = std::numeric_limits<double>::max(), x1 = std::numeric_limits<double>::lowest();
    double z0 = std::numeric_limits<double>::max(), z1 = std::numeric_limits<double>::lowest();
};

inline std::vector<SceneVertex> PointsOf(const SceneObject& object)
{
    std::vector<SceneVertex> points = object.nodes;
    for (const auto& [number, contour] : object.contours)
        points.insert(points.end(), contour.begin(), contour.end());
    return points;
}

// Whether an object reaches behind the given depth of its own leg (scene units, negative): the
// facing layer's items do (their inner faces and walls), its own faces and walls do not.
inline bool ReachesBehind(const SceneObject& object, double depth)
{
    const std::vector<SceneVertex> points = PointsOf(object);
    return std::any_of(points.begin(), points.end(), [depth](const SceneVertex& p) { return p.z < depth - 1e-9; });
}

// The scene's x and z extent of the objects of one texture under a root, or only of those that
// reach behind `behind` (scene units, negative) when it is given.
inline SceneBox BoxOf(const SceneObject& root, const char* texture, const double* behind = nullptr)
{
    SceneBox box;
    for (const SceneObject* object : root.Descendants()) {
        if (object->material.texture != texture || (behind && !ReachesBehind(*object, *behind)))
            continue;
        const QMatrix4x4 placement = ScenePlacement(*object);
        for (const SceneVertex& p : PointsOf(*object)) {
            const QVector3D q = placement.map(QVector3D(float(p.x), float(p.y), float(p.z)));
            box.x0 = std::min(box.x0, double(q.x()));
            box.x1 = std::max(box.x1, double(q.x()));
            box.z0 = std::min(box.z0, double(q.z()));
            box.z1 = std::max(box.z1, double(q.z()));
        }
    }
    return box;
}

}  // namespace corner_layers_detail

// The footprints of the last build, for a facing layer `facing` cm thick. The frame's corner is
// taken from the main leg's first object, the outer face of its facing layer: its end at the
// corner and its depth.
inline CornerLayers CornerLayersOf(const PanelSceneState& state, bool plateLeft, double facing)
{
    using corner_layers_detail::BoxOf;
    using corner_layers_detail::SceneBox;
    const double behind = -facing / kSceneLengthDivisor;
    CornerLayers layers;
    SceneBox mainFacing;
    if (!state.SceneRootMain->Children().empty()) {
        const SceneObject& outerFace = *state.SceneRootMain->Children().front();
        const QMatrix4x4 placement = ScenePlacement(outerFace);
        for (const SceneVertex& p : outerFace.contours.at(0)) {
            const QVector3D q = placement.map(QVector3D(float(p.x), float(p.y), float(p.z)));
            mainFacing.x0 = std::min(mainFacing.x0, double(q.x()));
            mainFacing.x1 = std::max(mainFacing.x1, double(q.x()));
            mainFacing.z1 = std::max(mainFacing.z1, double(q.z()));
        }
    }
    layers.uAlongX = plateLeft ? 1.0 : -1.0;
    layers.cornerX = plateLeft ? mainFacing.x0 : mainFacing.x1;
    layers.cornerZ = mainFacing.z1;
    const double s = kSceneLengthDivisor;
    const auto inFrame = [&](const SceneBox& b) {
        const double ua = (b.x0 - layers.cornerX) * layers.uAlongX * s;
        const double ub = (b.x1 - layers.cornerX) * layers.uAlongX * s;
        return CornerFootprint{std::min(ua, ub), std::max(ua, ub), (layers.cornerZ - b.z1) * s,
                               (layers.cornerZ - b.z0) * s};
    };
    const SceneObject* roots[2] = {state.SceneRootMain, state.SceneRootCorner};
    for (int leg = 0; leg < 2; ++leg) {
        layers.facing[leg] = inFrame(BoxOf(*roots[leg], kConcreteFine));
        layers.loadBearing[leg] = inFrame(BoxOf(*roots[leg], kConcreteCoarse));
        const SceneBox thickening = BoxOf(*roots[leg], kConcreteFine, &behind);
        layers.thickened[leg] = thickening.x0 <= thickening.x1;
        if (layers.thickened[leg])
            layers.thickening[leg] = inFrame(thickening);
    }
    return layers;
}

// One layer of one leg as the 3D page built it, in the leg's own terms (cm): `along` the leg from
// the outer corner (u on the main leg, v on the return leg), `depth` into the wall from its outer
// face (v on the main leg, u on the return leg) and the height in the element.
struct LegPoint
{
    double along = 0.0, depth = 0.0, height = 0.0;
};

struct LegLayer
{
    std::vector<LegPoint> points;  // of every object of the layer: faces, walls, the holes' walls
    // Per face of the layer (its outer and its inner face), the triangles it is drawn with, as
    // (along, height) corners.
    std::vector<std::vector<QPolygonF>> faceTriangles;

    // How many faces of the layer are drawn over the point: 2 where the layer stands, 0 in a hole.
    int FacesAt(double along, double height) const
    {
        int drawn = 0;
        for (const std::vector<QPolygonF>& triangles : faceTriangles)
            if (std::any_of(triangles.begin(), triangles.end(), [&](const QPolygonF& triangle) {
                    return triangle.containsPoint(QPointF(along, height), Qt::OddEvenFill);
                }))
                ++drawn;
        return drawn;
    }
};

// The objects of one texture of leg `leg` ([0] the main leg, [1] the return leg) in the leg's own
// terms. Its faces are the multipolygons, cut into triangles with their holes left out.
inline LegLayer LegLayerOf(const PanelSceneState& state, const CornerLayers& layers, int leg, const char* texture)
{
    const double s = kSceneLengthDivisor;
    const SceneObject& root = leg == 0 ? *state.SceneRootMain : *state.SceneRootCorner;
    LegLayer layer;
    for (const SceneObject* object : root.Descendants()) {
        if (object->material.texture != texture)
            continue;
        const QMatrix4x4 placement = ScenePlacement(*object);
        const auto inLeg = [&](const SceneVertex& p) {
            const QVector3D q = placement.map(QVector3D(float(p.x), float(p.y), float(p.z)));
            const double u = (double(q.x()) - layers.cornerX) * layers.uAlongX * s;
            const double v = (layers.cornerZ - double(q.z())) * s;
            const double height = (double(q.y()) + state.SceneOffsetY) * s;
            return leg == 0 ? LegPoint{u, v, height} : LegPoint{v, u, height};
        };
        for (const SceneVertex& p : corner_layers_detail::PointsOf(*object))
            layer.points.push_back(inLeg(p));
        if (object->Kind() != SceneObjectKind::MultiPolygon)
            continue;
        std::vector<QPolygonF> triangles;
        for (std::size_t i = 0; i + 2 < object->triangles.size(); i += 3) {
            QPolygonF triangle;
            for (std::size_t k = 0; k < 3; ++k) {
                const LegPoint q = inLeg(object->triangles[i + k]);
                triangle << QPointF(q.along, q.height);
            }
            triangles.push_back(triangle);
        }
        layer.faceTriangles.push_back(triangles);
    }
    return layer;
}

// The points of a picture of the scene that lie on a layer's middle line round the corner: along the
// main leg from `reach` cm before the corner to the middle of the return leg's layer, then along the
// return leg for `reach` cm. `middleU` is the middle of the return leg's layer across its thickness,
// `middleV` that of the main leg's layer. Gives, for each point not drawn (white), how far along the
// line it lies, in cm.
inline std::vector<double> UndrawnAlongCorner(const QImage& picture, const Scene& scene, const SceneCamera& camera,
                                              const CornerLayers& layers, double middleU, double middleV,
                                              double reach)
{
    std::vector<double> undrawn;
    const auto look = [&](double u, double v, double along) {
        const QVector3D p = camera.ToScreen(scene, layers.ScenePoint(u, v), picture.width(), picture.height());
        const int x = static_cast<int>(p.x()), y = static_cast<int>(p.y());
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height() ||
            picture.pixelColor(x, y) == QColor(Qt::white))
            undrawn.push_back(along);
    };
    const double step = 0.5;
    for (double d = 0.0; d <= reach; d += step)
        look(middleU + reach - d, middleV, d);
    for (double d = step; d <= reach; d += step)
        look(middleU, middleV + d, reach + d);
    return undrawn;
}
