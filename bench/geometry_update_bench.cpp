#include <benchmark/benchmark.h>

#include <memory>

#include "calc/panel_setup.h"

namespace {

// A 500 x 300 cm element (with the state's range argument 1: gabled, 30 cm up at x = 250, and a
// bottom edge that drops 10 cm to the right) with ten rectangular and ten round openings, half of
// them inside, half across the left, right, top and bottom edges, a corner and the gable; and four
// reinforcements, two of them under anchors.
void SetUpBusyElement(DesignModel& m, bool gable)
{
    PanelShape shape;
    shape.gable = gable;
    shape.drop = gable ? 10.0f : 0.0f;
    SetUpPanel(m, shape);

    struct Rect
    {
        float x, y, width, height, depth;
    };
    const Rect rects[] = {
        {-20, 50, 60, 80, 12},    // across the left edge
        {460, 100, 80, 60, 12},   // across the right edge
        {100, 260, 60, 80, 12},   // across the top edge left of the gable
        {230, 280, 40, 80, 12},   // across the gable point
        {350, -20, 60, 50, 12},   // across the bottom edge
        {-10, -10, 30, 30, 12},   // over the bottom-left corner
        {60, 120, 40, 40, 4},     // a recess inside
        {150, 40, 50, 70, 12},
        {300, 150, 60, 90, 12},
        {400, 200, 40, 40, 4},
    };
    for (const Rect& r : rects)
        AddRectOpening(m, r.x, r.y, r.width, r.height, 0.0f, r.depth);

    struct Round
    {
        float cx, cy, diameter;
    };
    const Round rounds[] = {
        {0, 200, 60},     // across the left edge
        {500, 60, 50},    // across the right edge
        {120, 310, 50},   // across the top edge left of the gable
        {250, 325, 40},   // across the gable point
        {300, 0, 50},     // across the bottom edge
        {500, 320, 60},   // over the top-right corner
        {200, 150, 40},
        {350, 100, 30},
        {80, 60, 30},
        {420, 250, 40},
    };
    for (const Round& r : rounds)
        AddRoundOpening(m, r.cx, r.cy, r.diameter, 0.0f, 360.0f, 0.0f, m.Vors);

    AddReinforcement(m, 40, 250, 80, 60, m.Vors, 6);   // under the left VX anchor
    AddReinforcement(m, 380, 250, 80, 60, m.Vors, 6);  // under the right VX anchor
    AddReinforcement(m, 0, 0, 100, 30, m.Vors, 4);
    AddReinforcement(m, 200, 100, 100, 40, m.Vors, 4);
}

// One full geometry update as it runs after every committed input: outline, sleeve heights,
// anchor placement, bracket geometry of both sides, both clipping passes of the rectangular
// openings, the round openings, the item and element polygon arrays, areas and centres of gravity.
void RunGeometryUpdate(DesignModel& m)
{
    ComputeElementOutline(m);
    ComputeSleeveHeights(m);
    ComputeAnchorPositions(m);
    ComputeBracketGeometry(m, 1, 3);
    ComputeBracketGeometry(m, 2, 3);
    m.SurroundSegmentCount = 0;
    ClipRectOpeningsToFacingLayer(m);
    ClipRectOpeningsToLoadBearingLayer(m);
    ClipRoundOpeningsToLayers(m);
    BuildItemPolygonArrays(m);
    m.PartCount = 1;
    BuildElementPolygonArrays(m);
    ComputePartCentroids(m);
    ComputeOutlineCentroid(m);
}

// Target: well under 1 ms per update, so that typing into an edit never waits for the geometry.
void BM_GeometryUpdate(benchmark::State& state)
{
    auto m = std::make_unique<DesignModel>();
    SetUpBusyElement(*m, state.range(0) != 0);
    RunGeometryUpdate(*m);  // the first run clips the openings; every later one repeats it alike
    for (auto _ : state)
    {
        RunGeometryUpdate(*m);
        benchmark::DoNotOptimize(m->ElementArea);
        benchmark::DoNotOptimize(m->CentroidX);
    }
    // what one update produced, to see that the openings and items are really part of it
    state.counters["openings"] = m->PartOpeningOutlines.empty() ? 0.0 : double(m->PartOpeningOutlines[0].size());
    state.counters["items"] = m->ItemOutlines.empty() ? 0.0 : double(m->ItemOutlines[0].size());
    state.counters["area_m2"] = m->ElementArea;
}
BENCHMARK(BM_GeometryUpdate)->ArgName("gable")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
