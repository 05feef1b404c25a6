#include <benchmark/benchmark.h>

#include <memory>

#include "calc/panel_setup.h"
#include "platform/core/null_canvas.h"
#include "view2d/first_pass.h"

namespace {

// A gabled 500 x 300 cm element with corner returns at both ends, a projection and a thickening,
// and ten rectangular openings, four of them across the edges.
void SetUpElevationElement(DesignModel& m)
{
    SetUpPanel(m, {.gable = true, .gableHeight = 50.0f});
    m.CornerReturnLeft = m.CornerReturnRight = 1.0f;
    m.Umbl = m.Umbr = 40.0f;
    m.Vorl = m.Vorr = 30.0f;
    m.Vovb = 20.0f;
    m.Vuvb = 20.0f;
    m.Vuvo = 15.0f;
    struct Rect
    {
        float x, y, width, height;
    };
    const Rect rects[] = {{-20, 50, 60, 80},  {460, 100, 80, 60}, {100, 260, 60, 80}, {350, -20, 60, 50},
                          {60, 120, 40, 40},  {150, 40, 50, 70},  {300, 150, 60, 90}, {400, 200, 40, 40},
                          {220, 60, 30, 30},  {260, 120, 20, 20}};
    for (const Rect& r : rects)
        AddRectOpening(m, r.x, r.y, r.width, r.height, 0.0f, m.Vors);
    m.PinLoadCount = 1;
    m.PinLoad[1][1] = 250.0f;
    m.PinLoad[3][1] = 2.0f;
}

// The drawers of the outlines, zones, plan band and section walls in one headless pass, as the
// recalculation runs it twice per committed input.
void BM_ElevationDrawersHeadless(benchmark::State& state)
{
    auto m = std::make_unique<DesignModel>();
    SetUpElevationElement(*m);
    NullCanvas canvas(kTestImageWidth, kTestImageHeight);
    RunFirstPass(*m, canvas);
    for (auto _ : state) {
        RunFirstPass(*m, canvas);
        benchmark::DoNotOptimize(m->VSDrawnOutlineCount);
        benchmark::DoNotOptimize(m->EdgePieceCount);
    }
    state.counters["facing_points"] = m->VSDrawnOutlineCount;
    state.counters["zone_sets"] = m->EdgePieceCount;
}
BENCHMARK(BM_ElevationDrawersHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
