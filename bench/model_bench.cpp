#include <benchmark/benchmark.h>

#include <memory>

#include "model/design_model.h"
#include "model/design_model_reset.h"

// A reset runs on every New project and before every position is loaded.
static void BM_ResetDesignModelDefaults(benchmark::State& state)
{
    auto model = std::make_unique<DesignModel>();
    for (auto _ : state) {
        ResetDesignModelDefaults(*model);
        benchmark::DoNotOptimize(model.get());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResetDesignModelDefaults);
