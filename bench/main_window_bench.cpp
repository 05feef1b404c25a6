#include <QApplication>
#include <benchmark/benchmark.h>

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
