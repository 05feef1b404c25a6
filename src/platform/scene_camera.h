#pragma once

#include <QMatrix4x4>

struct Scene;

// The camera of the 3D views, shared by the OpenGL and the painter viewer: it orbits the scene's
// camera target at a fixed distance, turned about the vertical and pitched about the horizontal
// axis. The orientation comes from the two angles alone, so that the top view (pitch 90) and
// views past it are as well defined as any other. The picture is a parallel projection whose
// size follows the viewer and the scene scale.
struct SceneCamera
{
    static constexpr double kDistance = 5.0;  // scene units from the target
    double pitch = 15.0;  // degrees: 0 level, 90 looking straight down
    double turn = -25.0;  // degrees: 0 looking along -z, 90 looking along +x
    double scale = 3.5;   // the scene scale: larger is a larger picture

    // Moves the camera about its target; the pitch wraps round, so that dragging on goes over the top.
    void Orbit(double pitchDelta, double turnDelta);
    // Places the camera at the given angles.
    void SetView(double pitchDegrees, double turnDegrees);

    // Scene frame to camera frame: the camera at the origin looking along -z, y up on the screen.
    QMatrix4x4 View(const Scene& scene) const;
    // Pixels per scene unit on a viewer of the given size.
    double PixelsPerUnit(int width, int height) const;
    // Camera frame to clip space for a viewer of the given size (a parallel projection).
    QMatrix4x4 Projection(int width, int height) const;
    // Where a point of the scene frame lands on the viewer, in pixels from the top left; z is the
    // distance in front of the camera.
    QVector3D ToScreen(const Scene& scene, const QVector3D& point, int width, int height) const;
};

// The placement of an object of the scene in the scene's frame (its parents' placements
// included). Declared here for the viewers and tests.
class SceneObject;
QMatrix4x4 ScenePlacement(const SceneObject& object);
QMatrix4x4 SceneLocalPlacement(const SceneObject& object);
// Where a proxy draws a part under its master: the master's own placement, moved by the proxy's.
QMatrix4x4 SceneProxyPlacement(const SceneObject& proxy, const SceneObject& part);
