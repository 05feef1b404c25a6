#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

#include "platform/controls.h"
#include "program_fixture.h"
#include "platform/scene_viewer.h"
#include "view3d/panel_scene.h"

// Run by hand, for the OpenGL viewer under xvfb-run with QT_QPA_PLATFORM=xcb, for the painter
// without it (or with RDTQ_SOFTWARE_VIEWER=1).

namespace {

// Draws the viewer's picture now and waits until it is on the screen.
void DrawNow(SceneViewer& viewer)
{
    QWidget* drawing = viewer.DrawingWidget();
    auto* gl = qobject_cast<QOpenGLWidget*>(drawing);
    if (!gl) {
        drawing->repaint();
        return;
    }
    bool shown = false;
    const QMetaObject::Connection done = QObject::connect(gl, &QOpenGLWidget::frameSwapped, [&shown] { shown = true; });
    gl->update();
    QElapsedTimer waited;
    waited.start();
    while (!shown && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(done);
}

// From the 2D page to the first picture of the default panel on the 3D page, on the screen.
void BM_ThreeDPageFirstFrame(benchmark::State& state)
{
    ProgramWithPanel(false);
    TForm00_Haupt& window = *Form00_Haupt;
    for (auto _ : state) {
        window.PageControl1->setCurrentIndex(1);
        DrawNow(*PanelSceneViewer());
        state.PauseTiming();
        window.PageControl1->setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(PanelSceneViewer()->UsesOpenGL() ? "OpenGL" : "painter");
}
BENCHMARK(BM_ThreeDPageFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A full turn about the default panel in 360 steps on a 1280 x 800 viewer; the counter is the
// median time of one frame. Argument 1: the OpenGL viewer where the platform has it, 0: the painter.
void BM_OrbitDefaultPanel(benchmark::State& state)
{
    ProgramWithPanel(false);
    TForm00_Haupt& window = *Form00_Haupt;
    window.PageControl1->setCurrentIndex(1);
    SceneViewer viewer(nullptr, PanelScene(), state.range(0) == 1);
    viewer.resize(1280, 800);
    viewer.show();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    DrawNow(viewer);
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int step = 0; step < 360; ++step) {
            QElapsedTimer timer;
            timer.start();
            viewer.Orbit(0.0, 1.0);
            DrawNow(viewer);
            frames.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.SetLabel(viewer.UsesOpenGL() ? "OpenGL" : "painter");
    window.PageControl1->setCurrentIndex(0);
}
BENCHMARK(BM_OrbitDefaultPanel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
