#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <set>

#include "app/create_forms.h"
#include "platform/controls.h"
#include "platform/scene_graph.h"
#include "platform/scene_viewer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "support/corner_layers.h"
#include "support/drawn_area.h"
#include "view3d/panel_scene.h"

namespace {

#define RDTQ_SKIP_WITHOUT_OPENGL()                                                            \
    if (!SceneViewer::OpenGLAvailable())                                                      \
    GTEST_SKIP() << "no display with OpenGL 3.3 (run under xvfb-run with QT_QPA_PLATFORM=xcb)"

SceneObject& Quad(Scene& scene, double z, SceneColor colour, double alpha = 1.0, double half = 0.5)
{
    SceneObject& face = scene.objects.AddChild(SceneObjectKind::MultiPolygon);
    face.contours[0] = {{-half, -half, z}, {half, -half, z}, {half, half, z}, {-half, half, z}};
    face.material.emission = colour;
    face.material.alpha = alpha;
    face.material.blendTransparency = alpha < 1.0;
    return face;
}

// Lets the window system show the widget and the viewer draw.
bool WaitExposed(QWidget& widget)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 5000 && !(widget.windowHandle() && widget.windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    const qint64 exposed = timer.elapsed();
    while (timer.elapsed() < exposed + 50)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return widget.windowHandle() && widget.windowHandle()->isExposed();
}

constexpr SceneColor kRed{1, 0, 0, 1};
constexpr SceneColor kBlue{0, 0, 1, 1};

// Draws the scene from the front on a 200 x 200 viewer, 100 pixels to the scene unit, and reads
// the picture back.
QImage Render(const Scene& scene, double pitch = 0.0, double turn = 0.0)
{
    SceneViewer viewer(nullptr, scene);
    viewer.resize(200, 200);
    viewer.SetView(pitch, turn);
    viewer.SetScale(9.0);
    viewer.show();
    EXPECT_TRUE(WaitExposed(viewer));
    EXPECT_TRUE(viewer.UsesOpenGL());
    auto* gl = qobject_cast<QOpenGLWidget*>(viewer.DrawingWidget());
    return gl ? gl->grabFramebuffer() : QImage();
}

bool Reddish(const QColor& c)
{
    return c.red() > 200 && c.blue() < 160;
}

bool Bluish(const QColor& c)
{
    return c.blue() > 200 && c.red() < 160;
}

TEST(SceneRender, TheNearFaceHidesTheFarOneInEitherOrder)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        Scene scene;
        if (nearFirst) {
            Quad(scene, 0.5, kRed);
            Quad(scene, -0.5, kBlue, 1.0, 0.8);
        } else {
            Quad(scene, -0.5, kBlue, 1.0, 0.8);
            Quad(scene, 0.5, kRed);
        }
        const QImage picture = Render(scene);
        EXPECT_TRUE(Reddish(picture.pixelColor(100, 100))) << picture.pixelColor(100, 100).name().toStdString();
        EXPECT_TRUE(Bluish(picture.pixelColor(100, 25)));  // only the far one reaches there
        EXPECT_EQ(picture.pixelColor(5, 5), QColor(Qt::white));
    }
}

TEST(SceneRender, AHoleShowsWhatIsBehindIt)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    Scene scene;
    SceneObject& face = Quad(scene, 0.5, kRed, 1.0, 0.8);
    face.contours[11] = {{-0.2, -0.2, 0.5}, {0.2, -0.2, 0.5}, {0.2, 0.2, 0.5}, {-0.2, 0.2, 0.5}};
    Quad(scene, -0.5, kBlue);
    const QImage picture = Render(scene);
    EXPECT_TRUE(Bluish(picture.pixelColor(100, 100)));
    EXPECT_TRUE(Reddish(picture.pixelColor(100, 40)));
}

TEST(SceneRender, AHalfTransparentFaceBlendsOverAnOpaqueOne)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    Scene scene;
    Quad(scene, 0.5, kRed, 0.5);  // created first, drawn last
    Quad(scene, -0.5, kBlue);
    const QColor c = Render(scene).pixelColor(100, 100);
    EXPECT_GT(c.red(), 100);
    EXPECT_GT(c.blue(), 100);
}

TEST(SceneRender, ALitCylinderShowsMoreThanOneShade)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    Scene scene;
    scene.lights = {{{10, 10, 10}, 0.6}};
    SceneObject& rod = scene.objects.AddChild(SceneObjectKind::Cylinder);
    rod.radius = 0.5;
    rod.height = 1.5;
    rod.material.emission = {0, 0, 0.6, 1};
    const QImage picture = Render(scene, 20.0, 0.0);
    std::set<QRgb> shades;
    for (int x = 55; x <= 145; x += 5)
        shades.insert(picture.pixel(x, 100));
    EXPECT_GE(shades.size(), 3u);
    EXPECT_NE(picture.pixelColor(100, 100), QColor(Qt::white));
}

using PanelRenderTest = ProgramFolderTest;

// The program's main window, shown at 1280 x 900.
TForm00_Haupt& ShowProgram()
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    window.resize(1280, 900);
    window.show();
    EXPECT_TRUE(WaitExposed(window));
    return window;
}

// The default panel on the 3D page: drawn, whole and in the middle of the viewer.
TEST_F(PanelRenderTest, TheDefaultPanelIsDrawnWholeAndCentred)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    TForm00_Haupt& window = ShowProgram();
    window.PageControl1->setCurrentIndex(1);
    SceneViewer* viewer = PanelSceneViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->UsesOpenGL());
    WaitExposed(window);
    const QImage picture = qobject_cast<QOpenGLWidget*>(viewer->DrawingWidget())->grabFramebuffer();
    EXPECT_TRUE(WholeAndCentred(picture));
    EXPECT_GT(DrawnArea(picture).width() * DrawnArea(picture).height(), picture.width() * picture.height() / 10);
    picture.save(QStringLiteral("/tmp/view3d_gl_default.png"));
    DestroyForms();
}

// A corner element with a pair of pins at the left, anchor channels at the right and above, and
// loads: every part drawn, with the painter beside the OpenGL picture for a look.
TEST_F(PanelRenderTest, ACornerElementWithPinsChannelsAndLoadsIsDrawn)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    TForm00_Haupt& window = ShowProgram();
    window.AnchorSystemChoice = 0;
    window.CornerPlateOn = 1;
    window.CornerPlateLeft = 1;
    window.VerAnkTypUn[1] = 2;
    window.VerAnkTypUn[2] = 3;
    window.VerAnkTypOb[2] = 2;
    window.PinLoadCount = 1;
    window.PinLoad[1][1] = window.Lges / 2.0f;
    window.PinLoad[2][1] = 30.0f;
    window.PinLoad[3][1] = 1.0f;
    window.AddLoadHorCount = 1;
    window.AddLoadHor[1][1] = window.Lges * 2.0f / 3.0f;
    window.AddLoadHor[2][1] = 80.0f;
    window.AddLoadHor[3][1] = 3.0f;
    window.PageControl1->setCurrentIndex(1);
    SceneViewer* viewer = PanelSceneViewer();
    ASSERT_NE(viewer, nullptr);
    WaitExposed(window);
    const PanelSceneState& state = PanelSceneObjects();
    EXPECT_EQ(state.RailGroupUn[2].Exists, 1);
    EXPECT_EQ(state.RailGroupOb[2].Exists, 1);
    const QImage gl = qobject_cast<QOpenGLWidget*>(viewer->DrawingWidget())->grabFramebuffer();
    gl.save(QStringLiteral("/tmp/view3d_gl_corner.png"));
    SceneViewer painter(nullptr, PanelScene(), false);
    painter.resize(gl.size());
    const QImage painted = painter.grab().toImage();
    painted.save(QStringLiteral("/tmp/view3d_painter_corner.png"));
    for (const QImage* picture : {&gl, &painted}) {
        int blue = 0;
        for (int y = 0; y < picture->height(); y += 2)
            for (int x = 0; x < picture->width(); x += 2) {
                const QColor c = picture->pixelColor(x, y);
                blue += c.blue() > 150 && c.red() < 90 && c.green() < 90 ? 1 : 0;
            }
        EXPECT_GT(blue, 4);  // the fittings show in their colour
    }
    DestroyForms();
}

// The top view of a corner element, drawn by OpenGL: along the middle of the facing layer and of
// the load-bearing layer round the corner every point is drawn, at either end of the element. The
// return leg had been drawn apart from the main leg.
TEST_F(PanelRenderTest, TheTopViewOfACornerElementShowsNoGapAtTheCorner)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    TForm00_Haupt& window = ShowProgram();
    for (const int plateLeft : {1, 0}) {
        SCOPED_TRACE(plateLeft == 1 ? "left corner" : "right corner");
        window.CornerPlateOn = 1;
        window.CornerPlateLeft = plateLeft;
        window.EckAbst = 180.0f;
        window.PageControl1->setCurrentIndex(1);
        SceneViewer& viewer = *PanelSceneViewer();
        ASSERT_TRUE(viewer.UsesOpenGL());
        widget_events::Click(*window.SpBut_Oben);
        WaitExposed(window);
        const QImage picture = qobject_cast<QOpenGLWidget*>(viewer.DrawingWidget())->grabFramebuffer();
        picture.save(QStringLiteral("/tmp/view3d_gl_corner_top_%1.png").arg(plateLeft == 1 ? "left" : "right"));
        const CornerLayers layers = CornerLayersOf(PanelSceneObjects(), plateLeft == 1, window.Vors);
        const double v = window.Vors, d = window.Damm, e = window.DammEck, b = window.Bges;
        const std::vector<double> facing =
            UndrawnAlongCorner(picture, PanelScene(), viewer.Camera(), layers, v / 2, v / 2, 60.0);
        EXPECT_TRUE(facing.empty()) << facing.size() << " points of the facing layer not drawn, first "
                                    << facing.front() << " cm along";
        const std::vector<double> loadBearing =
            UndrawnAlongCorner(picture, PanelScene(), viewer.Camera(), layers, v + e + b / 2, v + d + b / 2, 60.0);
        EXPECT_TRUE(loadBearing.empty()) << loadBearing.size() << " points of the load-bearing layer not drawn, first "
                                         << loadBearing.front() << " cm along";
        widget_events::Click(*window.SpBut_2D);
    }
    DestroyForms();
}

// Turned up, the wheel moved the panel away; as on every other page, up now brings it closer and
// down moves it away. The wheel turns over the OpenGL viewer, as the user does.
TEST_F(PanelRenderTest, WheelUpBringsThePanelCloserInTheOpenGLViewer)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    TForm00_Haupt& window = ShowProgram();
    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    ASSERT_TRUE(viewer.UsesOpenGL());
    WaitExposed(window);
    auto& gl = *qobject_cast<QOpenGLWidget*>(viewer.DrawingWidget());
    const QPoint middle = viewer.mapTo(&window, viewer.rect().center());
    const auto width = [&gl] { return DrawnArea(gl.grabFramebuffer()).width(); };
    const int start = width();
    widget_events::Wheel(window, middle, 3);
    const int closer = width();
    EXPECT_GT(closer, start);
    widget_events::Wheel(window, middle, -6);
    EXPECT_LT(width(), start);
    DestroyForms();
}

// The first view of the 3D page took the scale that the window's resizes at the start had left
// behind, so that the OpenGL viewer and the painted one started at different views. The OpenGL
// viewer's first picture is the painted one's of a viewer made afresh, to the pixel's rounding.
TEST_F(PanelRenderTest, BothViewersStartAtTheSameView)
{
    RDTQ_SKIP_WITHOUT_OPENGL();
    TForm00_Haupt& window = ShowProgram();
    window.resize(1200, 900);
    WaitExposed(window);
    window.resize(1280, 900);
    WaitExposed(window);
    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    ASSERT_TRUE(viewer.UsesOpenGL());
    WaitExposed(window);
    const QRect gl = DrawnArea(qobject_cast<QOpenGLWidget*>(viewer.DrawingWidget())->grabFramebuffer());
    SceneViewer painter(nullptr, PanelScene(), false);
    painter.resize(viewer.size());
    const QRect painted = DrawnArea(painter.grab().toImage());
    for (const auto& [a, b] : {std::pair{gl.left(), painted.left()}, std::pair{gl.top(), painted.top()},
                               std::pair{gl.right(), painted.right()}, std::pair{gl.bottom(), painted.bottom()}})
        EXPECT_NEAR(a, b, 2);
    DestroyForms();
}

}  // namespace
