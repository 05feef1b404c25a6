#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// The 3D scene as data: a tree of objects, each created as the child of another and freed with
// it. A viewer draws the tree; tests build it and look at the objects without any drawing.

struct SceneVertex
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

enum class SceneObjectKind
{
    Objects,       // the scene's own root
    DummyCube,     // an invisible group root
    Polygon,       // one flat polygon through its nodes
    MultiPolygon,  // a face: an outer contour and holes, keyed by contour number
};

struct SceneMaterial
{
    double alpha = 1.0;              // front-face diffuse alpha
    bool blendTransparency = false;  // blends by alpha in the order of drawing
    std::string texture;             // name of the texture image, empty for none
    bool linearMinFilter = false;
};

class SceneObject
{
public:
    explicit SceneObject(SceneObjectKind kind, SceneObject* parent = nullptr)
        : kind_(kind), parent_(parent)
    {
    }
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    SceneObjectKind Kind() const { return kind_; }
    SceneObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& Children() const { return children_; }

    // Creates a child object, drawn after the children created before it.
    SceneObject& AddChild(SceneObjectKind kind);
    // Frees the object with everything under it; the object must not be the scene's root.
    void Free();

    // Placement relative to the parent.
    SceneVertex position;
    double turnAngle = 0.0;  // degrees about the y axis
    double cubeSize = 1.0;   // dummy cubes
    bool bothFaces = false;  // polygons: drawn from both sides
    SceneMaterial material;
    // Polygon: its nodes. MultiPolygon: its contours, 0 the outline, higher numbers the holes.
    std::vector<SceneVertex> nodes;
    std::map<int, std::vector<SceneVertex>> contours;

    // All objects under this one (not itself), depth first in creation order.
    std::vector<const SceneObject*> Descendants() const;

private:
    SceneObjectKind kind_;
    SceneObject* parent_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

struct Scene
{
    SceneObject objects{SceneObjectKind::Objects};
    const SceneObject* cameraTarget = nullptr;
};
