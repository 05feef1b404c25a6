// Peak memory of a Calculate, in a process that holds only the calculation (no Qt, no forms):
// build/bench/rdtq_calc_memory_bench. The program's benchmark binary links every library of the
// program and holds about 25 MB of their pages before it calculates anything; here that is a few
// megabytes, and what a Calculate adds stands out.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include "bench_panels.h"
#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "platform/core/message_box.h"

namespace {

double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The resident set's high-water mark when main began.
double g_peakBeforeMiB = 0.0;

// Calculate of the panel, over and over; the counters are the process's peak resident set before
// and after, their difference, and the heap in use after the runs (what the calculation keeps
// for the next run).
void CalculatePeakMemory(benchmark::State& state)
{
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    DesignModel m;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpBenchPanel(m, BenchPanel(state.range(0)), int(state.range(1)));
        state.ResumeTiming();
        RunCalculation(m);
    }
    SetMessageBoxHandler(previous);
    const double peak = PeakResidentMiB();
    state.counters["dofs"] = m.FEDofCount;
    state.counters["before_MiB"] = g_peakBeforeMiB;
    state.counters["peak_MiB"] = peak;
    state.counters["added_MiB"] = peak - g_peakBeforeMiB;
    const struct mallinfo2 heap = mallinfo2();
    state.counters["heap_kept_MiB"] = double(heap.uordblks + heap.hblkhd) / 1048576.0;
}
// One benchmark per process run gives that panel's own peak: run with --benchmark_filter.
BENCHMARK(CalculatePeakMemory)
    ->Args({int(BenchPanel::FourOpenings), 20})
    ->Args({int(BenchPanel::Default), 100})
    ->Args({int(BenchPanel::Busy), 100})
    ->Args({int(BenchPanel::Long), 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    g_peakBeforeMiB = PeakResidentMiB();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
