#pragma once

#include <QImage>
#include <array>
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
    Sphere,        // a ball of `radius` about its position
    Cube,          // a box of `cubeWidth` (x), `cubeHeight` (y) and `cubeDepth` (z) about its position
    Cylinder,      // a round rod of `radius` and `height` along y, centred on its position
    ArrowLine,     // a shaft of `height` along `direction`, centred on its position, with heads
    FlatText,      // a line of text in the plane across `direction`
    Proxy,         // repeats `master` with everything under it, placed as this object
    FreeForm,      // a mesh, named by `meshName` in the 3D resource library
};

// A closed solid read from OBJ data, in scene units: triangles by their corners' positions, each
// corner with its normal.
struct SceneMesh
{
    std::vector<SceneVertex> positions;
    std::vector<std::array<unsigned, 3>> triangles;  // indices into positions
    std::vector<std::array<SceneVertex, 3>> normals;  // per triangle, per corner
};

struct SceneColor
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 1.0;
    bool operator==(const SceneColor&) const = default;
};

// The parts of an arrow line that are drawn: the shaft, the head at its top (the end its
// direction points to) and the head at its bottom.
enum SceneArrowPart : unsigned
{
    kArrowLine = 1u << 0,
    kArrowTop = 1u << 1,
    kArrowBottom = 1u << 2,
};

struct SceneArrow
{
    double height = 0.0;  // length of the shaft between the heads
    double topRadius = 0.0;
    double topHeadHeight = 0.0;
    double topHeadRadius = 0.0;
    double bottomRadius = 0.0;
    double bottomHeadHeight = 0.0;
    double bottomHeadRadius = 0.0;
    unsigned parts = 0;  // SceneArrowPart bits; a new arrow line shows nothing
};

struct SceneMaterial
{
    double alpha = 1.0;              // front-face diffuse alpha
    bool blendTransparency = false;  // blends by alpha in the order of drawing
    std::string texture;             // name of the texture image, empty for none
    bool linearMinFilter = false;
    SceneColor emission{0.0, 0.0, 0.0, 0.0};  // front-face emission, none while its alpha is 0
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
    double turnAngle = 0.0;   // degrees about the y axis
    double pitchAngle = 0.0;  // degrees about the x axis, after the turn
    double rollAngle = 0.0;   // degrees about the z axis, after the pitch
    double cubeSize = 1.0;   // dummy cubes
    bool bothFaces = false;  // polygons: drawn from both sides
    SceneMaterial material;
    // Polygon: its nodes. MultiPolygon: its contours, 0 the outline, higher numbers the holes.
    std::vector<SceneVertex> nodes;
    std::map<int, std::vector<SceneVertex>> contours;
    // Spheres, arrow lines and flat texts.
    double radius = 0.0;                 // spheres and cylinders
    double height = 0.0;                 // cylinders
    double cubeWidth = 0.0;
    double cubeHeight = 0.0;
    double cubeDepth = 0.0;
    SceneVertex direction{0.0, 0.0, 1.0};  // arrow lines: their axis; flat texts: their normal
    SceneArrow arrow;
    std::string text;                      // flat texts: their line, in the bitmap font
    SceneColor modulateColor{1.0, 1.0, 1.0, 1.0};  // flat texts: the colour of their letters
    SceneVertex scale{1.0, 1.0, 1.0};
    const SceneObject* master = nullptr;  // proxies: the object they repeat
    std::string meshName;                 // free forms
    // Free forms: the mesh read for meshName, none while it could not be read (drawn as a mark).
    std::shared_ptr<const SceneMesh> mesh;
    // Polygons and multipolygons: the face cut into triangles (three corners each, in the
    // object's frame), made when the face is built; see TriangulateFace.
    std::vector<SceneVertex> triangles;

    // All objects under this one (not itself), depth first in creation order.
    std::vector<const SceneObject*> Descendants() const;

private:
    SceneObjectKind kind_;
    SceneObject* parent_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

// A point light of the scene, at a fixed place in the scene's frame.
struct SceneLight
{
    SceneVertex position;
    double intensity = 1.0;  // share of the diffuse colour that it lights at a right angle
};

struct Scene
{
    SceneObject objects{SceneObjectKind::Objects};
    const SceneObject* cameraTarget = nullptr;
    std::vector<SceneLight> lights;
    // Texture images by the name that materials give; a name without an image draws plain grey.
    std::map<std::string, QImage> textures;
};
