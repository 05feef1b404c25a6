#include <benchmark/benchmark.h>

#include <memory>

#include "calc/items/item_distribution.h"
#include "calc/items/item_edits.h"
#include "calc/panel_setup.h"

namespace {

// A gabled 500 x 300 cm element with ten rectangular and ten round openings and four
// reinforcements, the busy panel of an item edit.
void SetUpBusyPanel(DesignModel& m)
{
    PanelShape shape;
    shape.gable = true;
    SetUpPanel(m, shape);
    m.ElementHeight = 330.0f;
    for (int i = 0; i < 10; ++i) {
        AddRectOpening(m, 10.0f + 48.0f * i, 40.0f, 30.0f, 60.0f, 0.0f, m.Vors);
        AddRoundOpening(m, 25.0f + 48.0f * i, 180.0f, 30.0f, 0.0f, 360.0f, 0.0f, m.Vors);
    }
    AddReinforcement(m, 40, 250, 80, 60, m.Vors, 6);
    AddReinforcement(m, 380, 250, 80, 60, m.Vors, 6);
    AddReinforcement(m, 0, 0, 100, 30, m.Vors, 4);
    AddReinforcement(m, 200, 100, 60, 60, m.Vors, 4);
}

// "OK" of the count dialog for ten round openings: the even placement with its polygonising (the
// redraw is the editor's and is measured with it).
void BM_CountDialogPlacesTenRoundOpenings(benchmark::State& state)
{
    auto m = std::make_unique<DesignModel>();
    SetUpPanel(*m);
    for (auto _ : state) {
        m->RoundOpeningCount = 10;
        m->ItemKindToAdd = 2;
        DistributeItemsOfKindToAdd(*m);
        benchmark::DoNotOptimize(m->RoundOpeningFacingX[10][0]);
    }
}
BENCHMARK(BM_CountDialogPlacesTenRoundOpenings)->Unit(benchmark::kMicrosecond);

// One commit of an item box on the busy panel: a reinforcement's height, which recomputes the
// anchor placement and both brackets, and a round opening's diameter with its clamp.
void BM_ItemBoxCommitOnABusyPanel(benchmark::State& state)
{
    auto m = std::make_unique<DesignModel>();
    SetUpBusyPanel(*m);
    const bool reinforcement = state.range(0) == 1;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const ItemEditCommit commit =
            reinforcement ? CommitItemEdit(*m, ItemValue::ReinforcementHeight, 1, flip ? "70" : "60")
                          : CommitItemEdit(*m, ItemValue::RoundDiameter, 5, flip ? "35" : "30");
        benchmark::DoNotOptimize(commit.Text);
    }
}
BENCHMARK(BM_ItemBoxCommitOnABusyPanel)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
