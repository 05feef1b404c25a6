#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <QVector3D>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene_graph.h"

// What a viewer draws of a scene, in the scene's frame: every visible object as triangles with
// corner normals and its material, labels and marks. Both viewers draw from this one list, so that
// they agree on every shape; it is collected again only when the scene changes.
struct SceneSurface
{
    std::vector<QVector3D> corners;  // three per triangle
    std::vector<QVector3D> normals;  // one per corner
    QColor diffuse;                  // lit colour (alpha: the material's)
    QColor emission;                 // added unlit; black for none
    std::string texture;             // texture name, empty for none
    bool transparent = false;        // blended and drawn after the opaque surfaces
    bool face = false;               // a layer face or wall: its outline is drawn by the painter
    std::vector<std::vector<QVector3D>> outlines;  // faces: their contours
};

struct SceneLabel
{
    QVector3D at;
    QString text;
    QColor colour;
};

struct SceneDrawList
{
    std::vector<SceneSurface> surfaces;
    std::vector<SceneLabel> labels;
    std::vector<SceneLabel> marks;  // meshes that could not be read: a small square with the name
};

SceneDrawList CollectSceneDrawList(const Scene& scene);

class QPainter;
// Draws the marks (a small square each) and the labels (11-pixel text) of `list` over the picture,
// each at the point of the screen that `toScreen` gives for its place in the scene.
void PaintSceneMarksAndLabels(QPainter& painter, const SceneDrawList& list,
                              const std::function<QPointF(const QVector3D&)>& toScreen);

// Ambient share of the diffuse colour: the side that no light reaches is not black.
inline constexpr double kSceneAmbient = 0.3;

// The lit colour of a surface point: ambient plus every light by the cosine of its angle to the
// surface, whichever side faces it, then the emission added unlit. With no light in the scene a
// light at the camera stands in.
QColor ShadeSceneColour(const QColor& diffuse, const QColor& emission, const QVector3D& point, const QVector3D& normal,
                        const Scene& scene, const QVector3D& cameraPosition);
