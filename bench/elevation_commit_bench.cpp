#include <QApplication>

#include <memory>
#include <benchmark/benchmark.h>

#include "calc/geometry/round_openings.h"
#include "calc/panel_setup.h"
#include "editor/ZEL_Form1.h"
#include "model/drawing_surface.h"
#include "platform/controls.h"
#include "platform/core/null_canvas.h"
#include "platform/qpainter_canvas.h"
#include "model/design_model_reset.h"
#include "program_fixture.h"
#include "view2d/elevation.h"

namespace {

// The program's own panel editor in a 1600 x 1000 main window, editing a gabled element with a
// left corner return, a projection, two rectangular openings, a round opening and a
// reinforcement.
DesignModel& BusyElevation()
{
    StartProgramOnce();
    Form00_Haupt->resize(1600, 1000);
    QApplication::processEvents();
    DesignModel& m = *Form00_Haupt;
    SetUpPanel(m, {.gable = true, .gableHeight = 50.0f});
    m.CornerReturnLeft = 1.0f;
    m.Umbl = 40.0f;
    m.Vorl = 30.0f;
    m.Vovb = 20.0f;
    AddRectOpening(m, 60.0f, 80.0f, 100.0f, 120.0f, 0.0f, m.Vors);
    AddRectOpening(m, 320.0f, 0.0f, 90.0f, 210.0f, 0.0f, m.Vors);
    AddRoundOpening(m, 250.0f, 230.0f, 40.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    PolygonizeRoundOpenings(m);
    AddReinforcement(m, 200.0f, 20.0f, 60.0f, 40.0f, m.Vors, 6.0f);
    ComputeDrawingArea(m, Form1->width(), Form1->height());
    RecalcAndRedraw(m);
    return m;
}

// A committed length in the editor: the number check, the recalculation with its headless pass,
// the drawing that stays on the screen and the layout of every box.
void BM_ElevationCommit(benchmark::State& state)
{
    DesignModel& m = BusyElevation();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        Form1->Edit(3)->setText(flip ? QStringLiteral("510") : QStringLiteral("500"));
        Form1->GeometryEditExit(3);
        benchmark::DoNotOptimize(m.VSDrawnOutlineCount);
    }
    state.counters["width"] = m.DrawingWidth;
    state.counters["height"] = m.DrawingHeight;
}
BENCHMARK(BM_ElevationCommit)->Unit(benchmark::kMillisecond);

// The headless pass alone, the part of the commit that builds the calculation's lists.
void BM_ElevationHeadlessPass(benchmark::State& state)
{
    DesignModel& m = BusyElevation();
    NullCanvas canvas(m.DrawingWidth, m.DrawingHeight);
    for (auto _ : state) {
        DrawPanelView(m, canvas);
        benchmark::DoNotOptimize(m.VSDrawnOutlineCount);
    }
}
BENCHMARK(BM_ElevationHeadlessPass)->Unit(benchmark::kMillisecond);

// The recalculation with every drawer on a 1600 x 1000 picture of its own: the headless pass, the
// geometry and the drawing that stays on the screen.
void BM_RecalcAndRedraw1600x1000(benchmark::State& state)
{
    StartProgramOnce();
    auto model = std::make_unique<DesignModel>();
    DesignModel& m = *model;
    InitDrawingColours(m);
    ResetDesignModelDefaults(m);
    const DesignModel& busy = BusyElevation();
    m = busy;
    ComputeDrawingArea(m, 1600, 1000);
    QPainterCanvas picture(1600, 1000);
    Canvas* screen = ModelCanvases().Elevation;
    ModelCanvases().Elevation = &picture;
    for (auto _ : state) {
        RecalcAndRedraw(m);
        benchmark::DoNotOptimize(m.VSDrawnOutlineCount);
    }
    ModelCanvases().Elevation = screen;
}
BENCHMARK(BM_RecalcAndRedraw1600x1000)->Unit(benchmark::kMillisecond);

}  // namespace
