#pragma once

#include <QWidget>
#include <memory>

#include "platform/scene_camera.h"

struct Scene;
struct SceneDrawList;
class SceneObject;
class SceneGlViewer;

// Shows a scene seen by a camera that orbits the scene's camera target. Where the platform draws
// with OpenGL (xcb, wayland) and a 3.3 context can be made current, an OpenGL viewer fills this
// widget: depth test, lights, transparent faces last and back to front. Elsewhere (the offscreen
// platform of the tests, or RDTQ_SOFTWARE_VIEWER=1) this widget paints the same triangles itself
// with QPainter: the faces back to front, then the solids back to front, each covered by the faces
// before it as a depth test would show it. Both share this widget's camera.
class SceneViewer : public QWidget
{
    Q_OBJECT
public:
    // With `openGL` false it always paints, whatever the platform offers.
    SceneViewer(QWidget* parent, const Scene& scene, bool openGL = true);
    ~SceneViewer() override;

    // The camera: pitch and turn in degrees about the target, and the scene's scale on the screen.
    void Orbit(double pitch, double turn);
    void SetView(double pitch, double turn);
    void SetScale(double scale);
    double Pitch() const { return camera_.pitch; }
    double Turn() const { return camera_.turn; }
    const SceneCamera& Camera() const { return camera_; }

    // The scene's objects or textures changed: collect them again before the next picture.
    void SceneChanged();
    // Lets go of the textures that the viewer made from the scene's images.
    void FreeTextures();
    // True when the OpenGL viewer draws.
    bool UsesOpenGL() const { return gl_ != nullptr; }
    QWidget* DrawingWidget();

    // Whether an OpenGL 3.3 viewer can draw on this platform (probed once).
    static bool OpenGLAvailable();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SceneDrawList& DrawList();
    void PaintScene(QPainter& painter);

    const Scene& scene_;
    SceneCamera camera_;
    std::unique_ptr<SceneDrawList> list_;
    SceneGlViewer* gl_ = nullptr;
};
