// The plate-system calculation of a 500 x 300 panel with four openings at three mesh factors, and
// the band solve against a sparse LDLT factorisation of the same matrix.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sys/resource.h>

#include "calc/fe/fe_solver.h"
#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "calc/panel_setup.h"
#include "platform/core/message_box.h"

#ifdef RDTQ_BENCH_WITH_EIGEN
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#endif

namespace {

void SetUpPanelWithOpenings(DesignModel& m, float factor)
{
    SetUpPanel(m);
    AddRectOpening(m, 40.0f, 40.0f, 80.0f, 100.0f, 0.0f, 12.0f);
    AddRectOpening(m, 170.0f, 60.0f, 90.0f, 120.0f, 0.0f, 12.0f);
    AddRectOpening(m, 300.0f, 150.0f, 60.0f, 80.0f, 0.0f, 12.0f);
    AddRectOpening(m, 390.0f, 40.0f, 70.0f, 90.0f, 0.0f, 12.0f);
    RecalculateElement(m);
    m.BerArt = 0;
    m.CornerPlateOn = 0;
    m.FEGridFactorOn = 1;
    m.FE_StepFak = factor;
    m.Prj_Pfad = (std::filesystem::temp_directory_path() / "").string();
}

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void PlateSystemCalculation(benchmark::State& state)
{
    const float factor = float(state.range(0)) / 100.0f;
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    DesignModel m;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpPanelWithOpenings(m, factor);
        state.ResumeTiming();
        RunCalculation(m);
    }
    SetMessageBoxHandler(previous);
    state.counters["dofs"] = m.FEDofCount;
    state.counters["peak_MiB"] = double(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(PlateSystemCalculation)->Arg(100)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);

struct AssembledSystem
{
    FeBandMatrix K{0, 0};
    std::vector<FeLoadRow> loads;
};

AssembledSystem Assemble(float factor)
{
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    DesignModel m;
    SetUpPanelWithOpenings(m, factor);
    ComputeLoads(m);
    BuildFeMesh(m);
    AssembledSystem system;
    AssemblePlateFe(m, system.K, system.loads);
    SetMessageBoxHandler(previous);
    return system;
}

void BandSolve(benchmark::State& state)
{
    const AssembledSystem system = Assemble(float(state.range(0)) / 100.0f);
    for (auto _ : state) {
        state.PauseTiming();
        FeBandMatrix k = system.K;
        std::vector<FeLoadRow> loads = system.loads;
        state.ResumeTiming();
        benchmark::DoNotOptimize(GaussEliminateBand(k, loads));
    }
    state.counters["dofs"] = system.K.Size();
    state.counters["half_band"] = system.K.HalfBandwidth();
}
BENCHMARK(BandSolve)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);

#ifdef RDTQ_BENCH_WITH_EIGEN
void EigenSparseLdlt(benchmark::State& state)
{
    const AssembledSystem system = Assemble(float(state.range(0)) / 100.0f);
    const int n = system.K.Size();
    std::vector<Eigen::Triplet<double>> entries;
    for (int r = 1; r <= n; ++r)
        for (int c = std::max(1, r - system.K.HalfBandwidth()); c <= std::min(n, r + system.K.HalfBandwidth()); ++c)
            if (system.K.Get(r, c) != 0.0)
                entries.emplace_back(r - 1, c - 1, system.K.Get(r, c));
    Eigen::SparseMatrix<double> k(n, n);
    k.setFromTriplets(entries.begin(), entries.end());
    Eigen::MatrixXd b(n, FeLoadCaseCount);
    for (int d = 1; d <= n; ++d)
        for (int c = 1; c <= FeLoadCaseCount; ++c)
            b(d - 1, c - 1) = system.loads[std::size_t(d)][std::size_t(c)];
    for (auto _ : state) {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(k);
        Eigen::MatrixXd x = solver.solve(b);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["dofs"] = n;
}
BENCHMARK(EigenSparseLdlt)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

namespace {
void MeshOnly(benchmark::State& state)
{
    FakeFormAccess forms;
    const MessageBoxHandler previous = SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; });
    DesignModel m;
    SetUpPanelWithOpenings(m, float(state.range(0)) / 100.0f);
    ComputeLoads(m);
    for (auto _ : state)
        BuildFeMesh(m);
    SetMessageBoxHandler(previous);
}
BENCHMARK(MeshOnly)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
