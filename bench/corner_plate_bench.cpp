#include <benchmark/benchmark.h>

#include "anchors/ZEL_Form5.h"
#include "program_fixture.h"

// A commit of one of the sketch's edits as the dialog shows it: the layout step that places the
// edits, then the whole repaint of the dialog (erase, layers, fixings, dimensions, rows).
static void BM_CornerPlateSketchRepaint(benchmark::State& state)
{
    StartProgramOnce();
    Form5->LoadCornerPlateDialog();
    for (auto _ : state) {
        Form5->LayoutSketch();
        benchmark::DoNotOptimize(Form5->grab());
    }
}
BENCHMARK(BM_CornerPlateSketchRepaint)->Unit(benchmark::kMillisecond);
