#include <benchmark/benchmark.h>

#include "program_fixture.h"

// A choice in the language menu: every setter's texts, the caption, the tree texts and the
// settings file.
static void BM_LanguageSwitch(benchmark::State& state)
{
    StartProgramOnce();
    int step = 0;
    for (auto _ : state) {
        switch (step++ % 3) {
        case 0:
            Form00_Haupt->English1Click(nullptr);
            break;
        case 1:
            Form00_Haupt->Chinesisch1Click(nullptr);
            break;
        default:
            Form00_Haupt->Deutsch1Click(nullptr);
            break;
        }
    }
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);
