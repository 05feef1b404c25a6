#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "calc/geometry/polygon_primitives.h"
#include "model/design_model.h"

namespace {

// The FE mesh asks the three inside tests for every grid point; a 500 x 300 element on a 5 cm
// grid has some 6000 points.
void BM_IsInsidePolygonGrid(benchmark::State& state)
{
    auto m = std::make_unique<DesignModel>();
    m->Pi = 4.0 * std::atan(1.0);
    const float xs[] = {0, 500, 500, 250, 0, 0};
    const float ys[] = {0, 0, 300, 330, 300, 0};
    m->PartOutlines.assign(1, {});
    for (int i = 0; i < 5; ++i)
        m->PartOutlines[0].push_back({xs[i], ys[i], 0.0f, 0.0f});
    m->PartOutlinePointCount[0] = 5;
    for (auto _ : state)
    {
        int inside = 0;
        for (float x = 2.5f; x < 500.0f; x += 5.0f)
            for (float y = 2.5f; y < 330.0f; y += 5.0f)
            {
                IsInsidePolygon(*m, 0, x, y);
                inside += m->HitResult;
            }
        benchmark::DoNotOptimize(inside);
    }
}
BENCHMARK(BM_IsInsidePolygonGrid)->Unit(benchmark::kMillisecond);

}  // namespace
