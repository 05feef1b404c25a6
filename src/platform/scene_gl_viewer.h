#pragma once

#include <QOpenGLFunctions_3_3_Core>
#include <QOpenGLWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene_camera.h"

struct Scene;
struct SceneDrawList;

// Draws a scene with OpenGL 3.3: opaque surfaces with depth test and depth writes, then the
// transparent ones sorted back to front on every frame with depth writes off, lit by the scene's
// lights on both sides, textures mapped flat onto their faces; labels last, as text at their point.
class SceneGlViewer : public QOpenGLWidget, protected QOpenGLFunctions_3_3_Core
{
    Q_OBJECT
public:
    SceneGlViewer(QWidget* parent, const Scene& scene, const SceneCamera& camera,
                  std::function<const SceneDrawList&()> drawList);
    ~SceneGlViewer() override;

    void SceneChanged();
    void FreeTextures();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    struct Vertex
    {
        float position[3];
        float normal[3];
        float diffuse[4];
        float emission[3];
        float texture;  // texture unit, -1 for none
    };
    void Upload();
    void ReleaseBuffers();
    float TextureUnit(const std::string& name);

    const Scene& scene_;
    const SceneCamera& camera_;
    std::function<const SceneDrawList&()> drawList_;
    bool ready_ = false;
    bool stale_ = true;
    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned opaqueBuffer_ = 0;
    unsigned transparentBuffer_ = 0;
    int opaqueCount_ = 0;
    std::vector<Vertex> transparent_;  // three per triangle, in the scene's frame
    // Per transparent triangle: the middle by which it is sorted; a face's triangles share the
    // face's middle, so that a face is never split by the faces before and behind it.
    std::vector<QVector3D> sortPoints_;
    std::vector<Vertex> sorted_;
    std::map<std::string, unsigned> textures_;  // name -> texture object
    std::vector<std::string> textureUnits_;     // unit -> name
};
