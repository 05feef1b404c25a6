#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <string>

#include "anchors/Form_02_Anker.h"
#include "app/create_forms.h"
#include "platform/controls.h"
#include "platform/scene_viewer.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "support/drawn_area.h"
#include "view3d/panel_scene.h"

using namespace widget_events;

namespace {
using PanelSceneWiringTest = ProgramFolderTest;

// The user switches to the 3D page, steps the transparency once and goes back to 2D.
TEST_F(PanelSceneWiringTest, TheThreeDPageBuildsTheLayersOfTheElementAndTheTwoDPageFreesThem)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    const Scene& scene = PanelScene();
    EXPECT_TRUE(scene.objects.Children().empty());

    window.PageControl1->setCurrentIndex(1);
    const PanelSceneState& state = PanelSceneObjects();
    ASSERT_EQ(state.SceneRootMainExists, 1);
    EXPECT_EQ(scene.cameraTarget, state.SceneRootMain);
    const auto& layers = state.SceneRootMain->Children();
    // At least each layer's two faces and four walls, built from the recalculated element.
    ASSERT_GE(layers.size(), 12u);
    EXPECT_EQ(layers.front()->Kind(), SceneObjectKind::MultiPolygon);
    EXPECT_GE(layers.front()->contours.at(0).size(), 4u);
    EXPECT_DOUBLE_EQ(layers.front()->material.alpha, 0.5);
    EXPECT_EQ(window.LengthUnit, 2);

    // The viewer draws the layers.
    SceneViewer* viewer = PanelSceneViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QImage shot = viewer->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_NE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::white));
    shot.save(QStringLiteral("/tmp/view3d_scene.png"));

    // The rebuild replaces the layer roots and the fixing groups; nothing piles up.
    const std::size_t objects = scene.objects.Children().size();
    Click(*window.SpBut_Transporent);
    ASSERT_EQ(scene.objects.Children().size(), objects);
    ASSERT_EQ(PanelSceneObjects().SceneRootMainExists, 1);
    EXPECT_DOUBLE_EQ(PanelSceneObjects().SceneRootMain->Children().front()->material.alpha, 0.25);

    Click(*window.SpBut_2D);
    EXPECT_TRUE(scene.objects.Children().empty());
    EXPECT_EQ(PanelSceneObjects().SceneRootMainExists, 0);
    DestroyForms();
}
// The viewer, with its graphics driver, is made when the 3D page is first entered, not at the
// start; leaving the page and coming back keeps it and its camera.
TEST_F(PanelSceneWiringTest, TheViewerIsMadeOnTheFirstVisitOfTheThreeDPageAndKept)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    EXPECT_EQ(PanelSceneViewer(), nullptr);

    window.PageControl1->setCurrentIndex(1);
    SceneViewer* viewer = PanelSceneViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->size(), window.GLSceneViewer1->size());
    viewer->Orbit(10.0, -20.0);
    const double pitch = viewer->Pitch();
    const double turn = viewer->Turn();

    Click(*window.SpBut_2D);
    window.PageControl1->setCurrentIndex(1);
    EXPECT_EQ(PanelSceneViewer(), viewer);
    EXPECT_EQ(window.GLSceneViewer1->findChildren<SceneViewer*>().size(), 1);
    EXPECT_DOUBLE_EQ(viewer->Pitch(), pitch);
    EXPECT_DOUBLE_EQ(viewer->Turn(), turn);
    DestroyForms();
}

// The first view of the 3D page shows the whole default panel in the middle of the viewer; the
// view buttons then place the camera in front, behind, above and at the left end.
TEST_F(PanelSceneWiringTest, TheFirstViewShowsTheWholePanelAndTheViewButtonsTurnTheCamera)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    const QImage shot = viewer.grab().toImage();
    EXPECT_TRUE(WholeAndCentred(shot)) << "drawn in " << DrawnArea(shot).left() << ".." << DrawnArea(shot).right() << " of "
                                       << shot.width();
    EXPECT_GT(DrawnArea(shot).width(), shot.width() / 3);

    struct Step
    {
        TSpeedButton* button;
        int flipped;
        double pitch, turn;
    };
    const Step steps[] = {
        {window.SpBut_Vorn, 1, 0.0, 0.0},   {window.SpBut_Vorn, 0, 0.0, 180.0}, {window.SpBut_Vorn, 1, 0.0, 0.0},
        {window.SpBut_Oben, 1, 90.0, 0.0}, {window.SpBut_Seit, 1, 0.0, 90.0},
    };
    EXPECT_EQ(window.FrontViewFlipped, 0);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button->objectName().toStdString());
        Click(*step.button);
        EXPECT_EQ(window.FrontViewFlipped, step.flipped);
        EXPECT_NEAR(viewer.Pitch(), step.pitch, 1e-9);
        EXPECT_NEAR(std::abs(viewer.Turn()), step.turn, 1e-9);
    }
    DestroyForms();
}

// A drag over the viewer orbits its camera through the main window's scene handlers.
TEST_F(PanelSceneWiringTest, DraggingOverTheViewerOrbitsItsCamera)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    const double pitch = viewer.Pitch();
    const double turn = viewer.Turn();
    const auto send = [&viewer](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        QMouseEvent mouse(type, QPointF(at), viewer.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(&viewer, &mouse);
    };
    send(QEvent::MouseButtonPress, {100, 80}, Qt::LeftButton);
    send(QEvent::MouseMove, {110, 70}, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(viewer.Pitch(), pitch + 10.0);
    EXPECT_DOUBLE_EQ(viewer.Turn(), turn - 10.0);
    DestroyForms();
}
// Loads entered on the 2D page show on the 3D page as markers and yellow balls with arrows, and go with it.
TEST_F(PanelSceneWiringTest, TheThreeDPageShowsTheAdditionalLoadsAndTheTwoDPageFreesThem)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    window.AnchorSystemChoice = 0;
    window.AddLoadHorCount = 2;
    window.AddLoadHor[1][1] = window.Lges / 3.0f;
    window.AddLoadHor[2][1] = 50.0f;
    window.AddLoadHor[3][1] = -2.0f;
    window.AddLoadHor[1][2] = window.Lges * 2.0f / 3.0f;
    window.AddLoadHor[2][2] = 80.0f;
    window.AddLoadHor[3][2] = 3.0f;
    window.AddLoadVertCount = 1;
    window.AddLoadVert[1][1] = window.Lges / 2.0f;
    window.AddLoadVert[2][1] = 10.0f;
    window.AddLoadVert[3][1] = 5.0f;
    window.VerAnkTypUn[1] = 2;  // the lower left place pinned
    window.PinLoadCount = 1;
    window.PinLoad[1][1] = window.Lges / 2.0f;
    window.PinLoad[2][1] = 30.0f;
    window.PinLoad[3][1] = 1.0f;

    window.PageControl1->setCurrentIndex(1);
    const PanelSceneState& state = PanelSceneObjects();
    ASSERT_EQ(state.HorLoadArrowsExist, 1);
    ASSERT_EQ(state.VertLoadArrowsExist, 1);
    EXPECT_EQ(state.HorLoadArrowRoots[2]->Children().front()->Children().front()->text, "Zh2");
    ASSERT_EQ(state.PinLoadMarkersExist, 1);
    EXPECT_EQ(state.PinGroup[1].Exists + state.PinGroup2[1].Exists, 1);
    EXPECT_GE(PanelScene().objects.Children().size(), 7u);  // the pins, four symbols and the two layer roots

    const QImage shot = PanelSceneViewer()->grab().toImage();
    shot.save(QStringLiteral("/tmp/view3d_loads.png"));
    bool yellow = false;
    for (int y = 0; y < shot.height() && !yellow; ++y)
        for (int x = 0; x < shot.width() && !yellow; ++x)
            yellow = shot.pixelColor(x, y) == QColor(Qt::yellow);
    EXPECT_TRUE(yellow);

    Click(*window.SpBut_2D);
    EXPECT_TRUE(PanelScene().objects.Children().empty());
    EXPECT_EQ(PanelSceneObjects().HorLoadArrowsExist, 0);
    EXPECT_EQ(PanelSceneObjects().VertLoadArrowsExist, 0);
    EXPECT_EQ(PanelSceneObjects().PinLoadMarkersExist, 0);
    EXPECT_EQ(PanelSceneObjects().PinGroup[1].Exists + PanelSceneObjects().PinGroup2[1].Exists, 0);
    DestroyForms();
}
// How many objects under `object` show the mesh of that name.
int CountMeshes(const SceneObject& object, const std::string& name)
{
    int count = object.meshName == name ? 1 : 0;
    for (const auto& child : object.Children())
        count += CountMeshes(*child, name);
    return count;
}

// An anchor switched off through the anchor panel's own menu still stood in the 3D scene. A side
// without its anchor shows none; switched on again, the anchor stands again.
TEST_F(PanelSceneWiringTest, AnAnchorSwitchedOffInThePanelStandsNotInTheScene)
{
    struct Case
    {
        const char* name;
        bool left, right;  // present after the switching
    };
    const Case cases[] = {{"left off", false, true}, {"right off", true, false}, {"both off", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CreateForms();
        TForm00_Haupt& window = *Form00_Haupt;
        ASSERT_TRUE(ShowActive(window));
        if (!c.left)
            Form02_Anker->VX2nichtvorhandenLi->trigger();
        if (!c.right)
            Form02_Anker->VX2nichtvorhandenRe->trigger();
        ASSERT_EQ(window.VXPresentLi, c.left ? 1 : 0);
        ASSERT_EQ(window.VXPresentRe, c.right ? 1 : 0);

        window.PageControl1->setCurrentIndex(1);
        const PanelSceneState& state = PanelSceneObjects();
        EXPECT_EQ(state.AnchorModelLi.Group.Exists, c.left ? 1 : 0);
        EXPECT_EQ(state.AnchorModelRe.Group.Exists, c.right ? 1 : 0);
        EXPECT_EQ(CountMeshes(PanelScene().objects, "Einbauteil_9kN"), int(c.left) + int(c.right));

        Click(*window.SpBut_2D);
        Form02_Anker->VX2vorhandenLi->trigger();
        Form02_Anker->VX2vorhandenRe->trigger();
        window.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(PanelSceneObjects().AnchorModelLi.Group.Exists, 1);
        EXPECT_EQ(PanelSceneObjects().AnchorModelRe.Group.Exists, 1);
        EXPECT_EQ(CountMeshes(PanelScene().objects, "Einbauteil_9kN"), 2);
        DestroyForms();
    }
}
// Turned up, the wheel moved the panel away; as on every other page, up now brings it closer and
// down moves it away. The wheel turns over the painted viewer, as the user does.
TEST_F(PanelSceneWiringTest, WheelUpBringsThePanelCloserInThePaintedViewer)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    ASSERT_FALSE(viewer.UsesOpenGL());
    const QPoint middle = viewer.mapTo(&window, viewer.rect().center());
    const auto width = [&viewer] { return DrawnArea(viewer.grab().toImage()).width(); };
    const int start = width();
    Wheel(window, middle, 3);
    const int closer = width();
    EXPECT_GT(closer, start);
    Wheel(window, middle, -6);
    EXPECT_LT(width(), start);
    DestroyForms();
}
// The first view of the 3D page took the scale that the window's resizes and wheel turns on the
// 2D page had left behind, so that it hung on how the window system laid the window out, and the
// two viewers started at different views. The first view is the camera's starting view, whatever
// happened on the 2D page, as a viewer made afresh shows it.
TEST_F(PanelSceneWiringTest, TheFirstThreeDViewIsTheStartingViewWhateverHappenedOnTheTwoDPage)
{
    CreateForms();
    TForm00_Haupt& window = *Form00_Haupt;
    ASSERT_TRUE(ShowActive(window));
    const QSize size = window.size();
    for (int step = 1; step <= 3; ++step) {
        window.resize(size.width() - 40 * step, size.height());
        QApplication::processEvents();
    }
    window.resize(size);
    QApplication::processEvents();
    Wheel(window, window.Panel_ZELForm->mapTo(&window, window.Panel_ZELForm->rect().center()), 2);

    window.PageControl1->setCurrentIndex(1);
    SceneViewer& viewer = *PanelSceneViewer();
    SceneViewer fresh(nullptr, PanelScene(), false);
    fresh.resize(viewer.size());
    EXPECT_DOUBLE_EQ(viewer.Camera().scale, fresh.Camera().scale);
    EXPECT_DOUBLE_EQ(viewer.Pitch(), fresh.Pitch());
    EXPECT_DOUBLE_EQ(viewer.Turn(), fresh.Turn());
    EXPECT_EQ(DrawnArea(viewer.grab().toImage()), DrawnArea(fresh.grab().toImage()));
    DestroyForms();
}
}  // namespace
