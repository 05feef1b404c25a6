#include <QApplication>
#include <benchmark/benchmark.h>

#include "anchors/Form_02_Anker.h"
#include "platform/controls.h"
#include "program_fixture.h"

// A resize of the main window as the user drags it: the re-layout, the column, the 3D scale and
// the panel editor embedded again (FormResize), until the window has laid itself out.
static void BM_MainWindowResize(benchmark::State& state)
{
    StartProgramOnce();
    int step = 0;
    for (auto _ : state) {
        const int width = 1600 + (step++ % 2 == 0 ? -120 : 0);
        Form00_Haupt->resize(width, 1000);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_MainWindowResize)->Unit(benchmark::kMillisecond);

// FormResize alone, as the resize event runs it.
static void BM_FormResize(benchmark::State& state)
{
    StartProgramOnce();
    for (auto _ : state)
        Form00_Haupt->FormResize(Form00_Haupt);
}
BENCHMARK(BM_FormResize)->Unit(benchmark::kMillisecond);

// The Calculate command of the started program with the default plate element: load calculation,
// FE mesh and solve, checks, quantity list and the elevation's redraw.
static void BM_CalculateWithTheElevationRedraw(benchmark::State& state)
{
    StartProgramOnce();
    for (auto _ : state)
        Form00_Haupt->SpBtn_CalcClick(nullptr);
    state.counters["calculated"] = Form00_Haupt->CalculationDone;
    state.counters["FE"] = Form00_Haupt->FEPossible;
}
BENCHMARK(BM_CalculateWithTheElevationRedraw)->Unit(benchmark::kMillisecond);

// A wall-distance commit of the anchor panel with the elevation's redraw.
static void BM_WallDistanceCommitWithTheElevationRedraw(benchmark::State& state)
{
    StartProgramOnce();
    int i = 0;
    for (auto _ : state) {
        Form02_Anker->E_Wandabstand->SetText(i++ % 2 ? QStringLiteral("18") : QStringLiteral("20"));
        Form02_Anker->E_WandabstandExit();
    }
}
BENCHMARK(BM_WallDistanceCommitWithTheElevationRedraw)->Unit(benchmark::kMillisecond);
