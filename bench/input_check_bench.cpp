// The input check against the Calculate it guards, and the plate-system calculation of long, low
// panels (whose mesh nodes run up the columns once the row band would cost too much).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "calc/input_check.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box.h"

namespace {

// The default position: the 500 x 300 panel of the model defaults in the plate system.
void SetUpDefaultPanel(DesignModel& m, const PanelShape& shape = {}, float gridFactor = 1.0f)
{
    SetUpPanel(m, shape);
    RecalculateElement(m);
    m.BerArt = 0;
    m.CornerPlateOn = 0;
    m.FEGridFactorOn = gridFactor == 1.0f ? 0 : 1;
    m.FE_StepFak = gridFactor;
    m.Prj_Pfad = (std::filesystem::temp_directory_path() / "").string();
}

void DefaultCalculate(benchmark::State& state)
{
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    auto m = std::make_unique<DesignModel>();
    SetUpDefaultPanel(*m);
    for (auto _ : state)
        RunCalculation(*m);
    state.counters["dofs"] = m->FEDofCount;
    SetMessageBoxHandler(previous);
}
BENCHMARK(DefaultCalculate)->Unit(benchmark::kMillisecond);

void InputCheckOfTheDefaultPosition(benchmark::State& state)
{
    FakeFormAccess forms;
    auto m = std::make_unique<DesignModel>();
    SetUpDefaultPanel(*m);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindUnusableInputs(*m));
}
BENCHMARK(InputCheckOfTheDefaultPosition)->Unit(benchmark::kMicrosecond);

// A panel `length` cm long and 300 cm high at the grid factor range(1) / 100.
void LongPanelCalculate(benchmark::State& state)
{
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    auto m = std::make_unique<DesignModel>();
    PanelShape shape;
    shape.length = float(state.range(0));
    shape.heightLeft = 300.0f;
    SetUpDefaultPanel(*m, shape, float(state.range(1)) / 100.0f);
    for (auto _ : state)
        RunCalculation(*m);
    state.counters["dofs"] = m->FEDofCount;
    state.counters["columns_numbered"] = FeNodesNumberedAlongColumns(m->FELineCountX, m->FELineCountY) ? 1 : 0;
    state.counters["calculated"] = m->CalculationDone;
    SetMessageBoxHandler(previous);
}
BENCHMARK(LongPanelCalculate)->Args({3000, 100})->Args({3000, 20})->Args({10000, 8})->Unit(benchmark::kMillisecond);

}  // namespace
