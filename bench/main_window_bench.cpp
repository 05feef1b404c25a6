#include <QApplication>
#include <benchmark/benchmark.h>

#include "anchors/Form_02_Anker.h"
#include "platform/controls.h"
#include "program_fixture.h"

// A resize of the main window as the user drags it: the re-layout, the column, the 3D scale and
// the panel editor embedded again (FormResize), until the window has laid itself out.
static void BM_MainWindowResize(benchmark::State& state)
{
    ProgramWithPanel(false);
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
    ProgramWithPanel(false);
    for (auto _ : state)
        Form00_Haupt->FormResize(Form00_Haupt);
}
BENCHMARK(BM_FormResize)->Unit(benchmark::kMillisecond);

// The Calculate command of the started program on the default plate element (range 0) and on the
// busy panel (range 1): load calculation, FE mesh and solve, checks, quantity list and the
// elevation's redraw.
static void BM_CalculateWithTheElevationRedraw(benchmark::State& state)
{
    ProgramWithPanel(state.range(0) == 1);
    for (auto _ : state)
        Form00_Haupt->SpBtn_CalcClick(nullptr);
    state.counters["calculated"] = Form00_Haupt->CalculationDone;
    state.counters["FE"] = Form00_Haupt->FEPossible;
    state.counters["dofs"] = Form00_Haupt->FEDofCount;
}
BENCHMARK(BM_CalculateWithTheElevationRedraw)->ArgName("busy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Entering the 3D page of the default plate element, until the window has painted it.
static void BM_EnterThe3DPage(benchmark::State& state)
{
    ProgramWithPanel(false);
    Form00_Haupt->SpBtn_CalcClick(nullptr);
    for (auto _ : state) {
        Form00_Haupt->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        state.PauseTiming();
        Form00_Haupt->PageControl1->setCurrentIndex(0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterThe3DPage)->Unit(benchmark::kMillisecond);

// A wall-distance commit of the anchor panel with the elevation's redraw.
static void BM_WallDistanceCommitWithTheElevationRedraw(benchmark::State& state)
{
    ProgramWithPanel(false);
    int i = 0;
    for (auto _ : state) {
        Form02_Anker->E_Wandabstand->SetText(i++ % 2 ? QStringLiteral("18") : QStringLiteral("20"));
        Form02_Anker->E_WandabstandExit();
    }
}
BENCHMARK(BM_WallDistanceCommitWithTheElevationRedraw)->Unit(benchmark::kMillisecond);
