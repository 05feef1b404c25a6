/*
 * Turns two camera angles and a scale into matrices for a parallel projection, and finds where
 * scene objects stand. ScenePlacement multiplies local placements up the chain of parents, and
 * View uses it to centre the target. ToScreen computes in pixels what View and Projection do as
 * matrices, so the three must change together.
 */
#include "platform/scene_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_graph.h"

namespace {

// Brings an angle into the range from -180 up to but not including 180: 190 becomes -170 and 180
// becomes -180. fmod keeps the sign, so -190 first gives -10, then 350, then 170.
double Wrapped(double degrees)
{
    double d = std::fmod(degrees + 180.0, 360.0);
    if (d < 0.0)
        d += 360.0;
    return d - 180.0;
}

}  // namespace

void SceneCamera::Orbit(double pitchDelta, double turnDelta)
{
    pitch = Wrapped(pitch + pitchDelta);
    turn = Wrapped(turn + turnDelta);
}

void SceneCamera::SetView(double pitchDegrees, double turnDegrees)
{
    pitch = Wrapped(pitchDegrees);
    turn = Wrapped(turnDegrees);
}

QMatrix4x4 SceneCamera::View(const Scene& scene) const
{
    // Each call multiplies on the right, so a point meets them in reverse: moved by the target,
    // turned, pitched, then pushed away from the camera.
    QMatrix4x4 view;
    view.translate(0.0f, 0.0f, -static_cast<float>(kDistance));
    view.rotate(static_cast<float>(pitch), 1.0f, 0.0f, 0.0f);
    view.rotate(static_cast<float>(turn), 0.0f, 1.0f, 0.0f);
    if (scene.cameraTarget) {
        // The target's point, not its turn: the camera's angles alone decide the direction.
        const QVector3D target = ScenePlacement(*scene.cameraTarget).map(QVector3D());
        view.translate(-target);
    }
    return view;
}

double SceneCamera::PixelsPerUnit(int width, int height) const
{
    // At scale 1 the shorter side spans 18 units: 900 x 600 pixels give 33.3 pixels per unit.
    return std::min(width, height) / 18.0 * scale;
}

QMatrix4x4 SceneCamera::Projection(int width, int height) const
{
    QMatrix4x4 projection;
    // An empty window gets the identity, which avoids dividing by zero below.
    if (width <= 0 || height <= 0)
        return projection;
    const double pixels = PixelsPerUnit(width, height);
    const float halfWidth = static_cast<float>(width / 2.0 / pixels);
    const float halfHeight = static_cast<float>(height / 2.0 / pixels);
    // Deep enough for any element: the camera stands 5 units before the target.
    projection.ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -100.0f, 100.0f);
    return projection;
}

QVector3D SceneCamera::ToScreen(const Scene& scene, const QVector3D& point, int width, int height) const
{
    const QVector3D p = View(scene).map(point);
    const double pixels = PixelsPerUnit(width, height);
    // Screen y runs downwards, hence the minus. The third value grows with the distance from the
    // camera.
    return QVector3D(static_cast<float>(width / 2.0 + p.x() * pixels), static_cast<float>(height / 2.0 - p.y() * pixels),
                     -p.z());
}

QMatrix4x4 SceneLocalPlacement(const SceneObject& o)
{
    // A point is scaled first, then rolled, pitched, turned and finally moved.
    QMatrix4x4 own;
    own.translate(float(o.position.x), float(o.position.y), float(o.position.z));
    own.rotate(float(o.turnAngle), 0.0f, 1.0f, 0.0f);
    own.rotate(float(o.pitchAngle), 1.0f, 0.0f, 0.0f);
    own.rotate(float(o.rollAngle), 0.0f, 0.0f, 1.0f);
    // A flat text's scale sizes its letters, which are drawn in screen pixels.
    if (o.Kind() != SceneObjectKind::FlatText)
        own.scale(float(o.scale.x), float(o.scale.y), float(o.scale.z));
    return own;
}

QMatrix4x4 ScenePlacement(const SceneObject& object)
{
    QMatrix4x4 matrix;
    // Parents multiply on the left, so the object's own placement acts first and the root's last.
    for (const SceneObject* o = &object; o; o = o->Parent())
        matrix = SceneLocalPlacement(*o) * matrix;
    return matrix;
}

QMatrix4x4 SceneProxyPlacement(const SceneObject& proxy, const SceneObject& part)
{
    QMatrix4x4 masterParent;
    if (proxy.master && proxy.master->Parent())
        masterParent = ScenePlacement(*proxy.master->Parent());
    // Takes the part out of the master's parent frame and sets it into the proxy's. With only
    // shifts along x, a parent at 10, a part at 11 and a proxy at 50 give 51.
    return ScenePlacement(proxy) * masterParent.inverted() * ScenePlacement(part);
}
