#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <string>

#include "platform/scene_camera.h"
#include "platform/scene_graph.h"
#include "platform/scene_viewer.h"

namespace {

constexpr SceneColor kBlue{0, 0, 1, 1};

// Into the scene: a half-transparent grey face of 4 x 2 units at z = 0, and two blue cubes at either end of it at
// the same depth `z`: seen from the side, one end of the face is nearer than its middle and the
// other farther.
void AddFaceWithTwoCubes(Scene& scene, double z)
{
    SceneObject& face = scene.objects.AddChild(SceneObjectKind::MultiPolygon);
    face.contours[0] = {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}};
    face.material.alpha = 0.5;
    face.material.blendTransparency = true;
    for (double x : {-1.6, 1.6}) {
        SceneObject& cube = scene.objects.AddChild(SceneObjectKind::Cube);
        cube.cubeWidth = cube.cubeHeight = cube.cubeDepth = 0.3;
        cube.position = {x, 0, z};
        cube.material.emission = kBlue;
    }
}

bool PureBlue(const QColor& c)
{
    return c.blue() > 200 && c.red() < 16 && c.green() < 16;
}

bool BlueUnderGrey(const QColor& c)
{
    return c.blue() > c.red() + 100 && c.red() > 32 && c.green() > 32;
}

// The painted viewer painted a half-transparent face as a whole at its middle's depth: of two
// solids at the same depth behind it, the one farther than the face's middle was painted under
// it, the nearer one over it. Each solid is now painted under or over a face by the face's own
// depth where the solid is, as the OpenGL viewer's depth test shows it: both solids behind the
// face show through it, both in front of it stay whole.
TEST(ScenePainterTest, EachSolidIsPaintedByTheFacesOwnDepthWhereItIs)
{
    struct Case
    {
        const char* name;
        double z;  // of the cubes
        bool behind;
    };
    const Case cases[] = {{"behind the face", -0.2, true}, {"in front of the face", 0.2, false}};
    for (const Case& c : cases) {
        for (double turn : {-25.0, 25.0}) {
            SCOPED_TRACE(std::string(c.name) + ", turned " + std::to_string(turn));
            Scene scene;
            AddFaceWithTwoCubes(scene, c.z);
            SceneViewer viewer(nullptr, scene, false);
            viewer.resize(400, 300);
            viewer.SetView(15.0, turn);
            viewer.SetScale(3.6);
            const QImage picture = viewer.grab().toImage();
            for (double x : {-1.6, 1.6}) {
                const QVector3D at = viewer.Camera().ToScreen(scene, QVector3D(float(x), 0.0f, float(c.z)), 400, 300);
                const QColor colour = picture.pixelColor(int(at.x()), int(at.y()));
                SCOPED_TRACE("cube at x " + std::to_string(x) + ": " + colour.name().toStdString());
                EXPECT_TRUE(c.behind ? BlueUnderGrey(colour) : PureBlue(colour));
            }
        }
    }
}

}  // namespace
