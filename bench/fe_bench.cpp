// The plate-system calculation and the FE solve against the sparse direct solvers of Eigen and
// CHOLMOD on the same systems.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sys/resource.h>

#include "bench_panels.h"
#include "calc/fe/fe_solver.h"
#include "calc/fe/plate_fe.h"
#include "calc/form_access_fake.h"
#include "calc/loads/calculation_driver.h"
#include "platform/core/message_box.h"

#ifdef RDTQ_BENCH_WITH_EIGEN
#include <Eigen/Sparse>
#include <Eigen/SparseCholesky>
#endif
#ifdef RDTQ_BENCH_WITH_CHOLMOD
#include <cholmod.h>
#endif

namespace {

// Linux reports ru_maxrss in KiB. It is a high-water mark that does not fall, so a benchmark run
// after a larger one in the same process still reports the larger one's peak.
long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Answers message boxes with Ok for as long as it lives, so a calculation does not wait for a
// user. The destructor puts back the handler found at construction, so scopes can nest: in
// FeSolve, AssembleWithSprings opens an inner one, and its end restores the outer one's handler.
class QuietMessages
{
public:
    QuietMessages() : previous_(SetMessageBoxHandler([](const MessageBoxRequest&) { return MsgAnswer::Ok; })) {}
    ~QuietMessages() { SetMessageBoxHandler(previous_); }

private:
    FakeFormAccess forms_;
    MessageBoxHandler previous_;
};

// The registered arguments are positional: range 0 is the BenchPanel value as an int, range 1 the
// grid factor in percent. SetUpBenchPanel divides the percent by 100, so 20 becomes an FE_StepFak
// of 0.2.
BenchPanel PanelOf(const benchmark::State& state) { return BenchPanel(state.range(0)); }
int FactorOf(const benchmark::State& state) { return int(state.range(1)); }

void PlateSystemCalculation(benchmark::State& state)
{
    QuietMessages quiet;
    DesignModel m;
    for (auto _ : state) {
        state.PauseTiming();
        // The panel is set up again with the timer paused for each run, so a run does not start
        // from the model its predecessor left, and only RunCalculation is measured.
        SetUpBenchPanel(m, PanelOf(state), FactorOf(state));
        state.ResumeTiming();
        RunCalculation(m);
    }
    state.counters["dofs"] = m.FEDofCount;
    // KiB to MiB: 204800 KiB shows as 200.
    state.counters["peak_MiB"] = double(PeakResidentKiB()) / 1024.0;
}

// The same on a mesh the program has not met before: every element size is integrated anew, as in
// the first Calculate of a panel (a later one on the same mesh takes the matrices kept).
void PlateSystemFirstCalculation(benchmark::State& state)
{
    QuietMessages quiet;
    DesignModel m;
    for (auto _ : state) {
        state.PauseTiming();
        SetUpBenchPanel(m, PanelOf(state), FactorOf(state));
        // Has to stay inside the loop: each RunCalculation keeps its matrices again, so clearing
        // them once before the loop would make only the first run a first calculation.
        ForgetKeptElementMatrices();
        state.ResumeTiming();
        RunCalculation(m);
    }
    state.counters["dofs"] = m.FEDofCount;
}

// The four systems the solvers are measured on: panel kind, grid factor in percent.
void SolverPanels(benchmark::internal::Benchmark* b)
{
    b->Args({int(BenchPanel::Default), 100})
        ->Args({int(BenchPanel::FourOpenings), 20})
        ->Args({int(BenchPanel::Busy), 100})
        ->Args({int(BenchPanel::Long), 100})
        ->Unit(benchmark::kMillisecond);
}

BENCHMARK(PlateSystemCalculation)
    ->Args({int(BenchPanel::Default), 100})
    ->Args({int(BenchPanel::FourOpenings), 100})
    ->Args({int(BenchPanel::FourOpenings), 50})
    ->Args({int(BenchPanel::FourOpenings), 20})
    ->Args({int(BenchPanel::Busy), 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(PlateSystemFirstCalculation)
    ->Args({int(BenchPanel::FourOpenings), 20})
    ->Args({int(BenchPanel::Busy), 100})
    ->Unit(benchmark::kMillisecond);

// The system of a panel with the fixings' springs: a Calculate places the anchors, then the mesh
// is built again and assembled as the run does.
struct AssembledSystem
{
    // Starts empty; AssemblePlateFe gives it its size. Rows and columns count from 1, and so do
    // the rows of loads, where columns 1 to FeLoadCaseCount hold the right-hand sides and the next
    // FeLoadCaseCount columns receive the solutions.
    FeBandMatrix K{0, 0};
    std::vector<FeLoadRow> loads;
};

AssembledSystem AssembleWithSprings(BenchPanel panel, int factor)
{
    QuietMessages quiet;
    DesignModel m;
    SetUpBenchPanel(m, panel, factor);
    // The order matters: the calculation places the anchors, and the mesh built after it takes
    // their springs into the matrix.
    RunCalculation(m);
    BuildFeMesh(m);
    AssembledSystem system;
    // FEPossible is tested first, so nothing is assembled on a mesh that was not possible.
    // Aborting ends the whole process rather than timing an incomplete system.
    if (m.FEPossible != 1 || !AssemblePlateFe(m, system.K, system.loads))
        std::abort();
    return system;
}

// Largest |K x - b| over all load cases, relative to the largest |b|.
double RelativeResidual(const AssembledSystem& s, const std::vector<FeLoadRow>& solved)
{
    // Needs the unfactored matrix and the original loads in s, which is why the callers solve on
    // copies. The solution of load case k is read from column FeLoadCaseCount + k of solved.
    const int n = s.K.Size();
    const int w = s.K.HalfBandwidth();
    double worst = 0.0, largestLoad = 0.0;
    for (int k = 1; k <= FeLoadCaseCount; ++k) {
        for (int r = 1; r <= n; ++r) {
            double sum = 0.0;
            // Only columns inside the band are visited, cut off at the matrix edges. With n = 10,
            // w = 3 and r = 2 the columns run from max(1, -1) = 1 to min(10, 5) = 5.
            for (int c = std::max(1, r - w); c <= std::min(n, r + w); ++c)
                sum += s.K.Get(r, c) * solved[std::size_t(c)][std::size_t(FeLoadCaseCount + k)];
            worst = std::max(worst, std::fabs(sum - s.loads[std::size_t(r)][std::size_t(k)]));
            largestLoad = std::max(largestLoad, std::fabs(s.loads[std::size_t(r)][std::size_t(k)]));
        }
    }
    // With all loads zero there is nothing to relate to, so the absolute error is returned instead
    // of dividing by zero.
    return largestLoad > 0.0 ? worst / largestLoad : worst;
}

void BandSolve(benchmark::State& state)
{
    const AssembledSystem system = AssembleWithSprings(PanelOf(state), FactorOf(state));
    {
        // One untimed solve on copies checks the result and yields the residual. The original
        // system stays unchanged for the comparison and for the timed runs.
        FeBandMatrix k = system.K;
        std::vector<FeLoadRow> loads = system.loads;
        if (GaussEliminateBand(k, loads) != FeSolveResult::Solved)
            state.SkipWithError("not solved");
        state.counters["residual"] = RelativeResidual(system, loads);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The solver writes its solution into the loads it is given, so each run gets fresh
        // copies, made while the timer is paused.
        FeBandMatrix k = system.K;
        std::vector<FeLoadRow> loads = system.loads;
        state.ResumeTiming();
        benchmark::DoNotOptimize(GaussEliminateBand(k, loads));
    }
    state.counters["dofs"] = system.K.Size();
    state.counters["half_band"] = system.K.HalfBandwidth();
}
BENCHMARK(BandSolve)->Apply(SolverPanels);

#ifdef RDTQ_BENCH_WITH_EIGEN
void EigenSparseLdlt(benchmark::State& state)
{
    const AssembledSystem system = AssembleWithSprings(PanelOf(state), FactorOf(state));
    const int n = system.K.Size();
    std::vector<Eigen::Triplet<double>> entries;
    // Only nonzero entries inside the band are passed on, so Eigen sees the sparse pattern rather
    // than a full band. Indices shift from 1-based to 0-based: entry (1, 1) becomes (0, 0). Both
    // triangles are filled, though SimplicialLDLT reads just the lower one by default.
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
    {
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(k);
        const Eigen::MatrixXd x = solver.solve(b);
        // Copying the loads gives solved the row layout RelativeResidual expects; the loop then
        // overwrites the solution columns. Load case c moves from column c - 1 of x to column
        // FeLoadCaseCount + c.
        std::vector<FeLoadRow> solved = system.loads;
        for (int d = 1; d <= n; ++d)
            for (int c = 1; c <= FeLoadCaseCount; ++c)
                solved[std::size_t(d)][std::size_t(FeLoadCaseCount + c)] = x(d - 1, c - 1);
        state.counters["residual"] = RelativeResidual(system, solved);
    }
    for (auto _ : state) {
        // The constructor does both the ordering analysis and the factorization, so each run times
        // these plus the solve, but not the conversion from the band.
        Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> solver(k);
        Eigen::MatrixXd x = solver.solve(b);
        benchmark::DoNotOptimize(x.data());
    }
    state.counters["dofs"] = n;
}
BENCHMARK(EigenSparseLdlt)->Apply(SolverPanels);
#endif

#ifdef RDTQ_BENCH_WITH_CHOLMOD
void CholmodSolve(benchmark::State& state)
{
    const AssembledSystem system = AssembleWithSprings(PanelOf(state), FactorOf(state));
    const int n = system.K.Size();
    cholmod_common common;
    cholmod_start(&common);
    // Range 2 picks the factorization: 1 for supernodal, otherwise simplicial. It must be set
    // before cholmod_analyze, which reads it.
    common.supernodal = int(state.range(2)) == 1 ? CHOLMOD_SUPERNODAL : CHOLMOD_SIMPLICIAL;
    // the upper triangle, column by column
    std::size_t nonZero = 0;
    // A first pass counts the nonzeros, each comparison adding 0 or 1, so that the arrays are
    // allocated at exactly the size the second pass fills. Both passes must use the same bounds
    // and the same test.
    for (int c = 1; c <= n; ++c)
        for (int r = std::max(1, c - system.K.HalfBandwidth()); r <= c; ++r)
            nonZero += system.K.Get(r, c) != 0.0;
    // The three ones say sorted, packed and upper triangle stored. The fill loop keeps to this by
    // running r upwards within each column and stopping at the diagonal.
    cholmod_sparse* A = cholmod_allocate_sparse(std::size_t(n), std::size_t(n), nonZero, 1, 1, 1, CHOLMOD_REAL, &common);
    auto* colStart = static_cast<int*>(A->p);
    auto* rowIndex = static_cast<int*>(A->i);
    auto* value = static_cast<double*>(A->x);
    std::size_t at = 0;
    for (int c = 1; c <= n; ++c) {
        colStart[c - 1] = int(at);
        for (int r = std::max(1, c - system.K.HalfBandwidth()); r <= c; ++r) {
            if (system.K.Get(r, c) != 0.0) {
                rowIndex[at] = r - 1;
                value[at] = system.K.Get(r, c);
                ++at;
            }
        }
    }
    // The closing entry marks the end of the last column; CHOLMOD takes the length of column j as
    // colStart[j + 1] - colStart[j].
    colStart[n] = int(at);
    cholmod_dense* B = cholmod_allocate_dense(std::size_t(n), FeLoadCaseCount, std::size_t(n), CHOLMOD_REAL, &common);
    auto* b = static_cast<double*>(B->x);
    for (int c = 1; c <= FeLoadCaseCount; ++c)
        for (int d = 1; d <= n; ++d)
            b[std::size_t(c - 1) * std::size_t(n) + std::size_t(d - 1)] = system.loads[std::size_t(d)][std::size_t(c)];
    {
        cholmod_factor* L = cholmod_analyze(A, &common);
        cholmod_factorize(A, L, &common);
        cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, B, &common);
        std::vector<FeLoadRow> solved = system.loads;
        const auto* x = static_cast<const double*>(X->x);
        for (int c = 1; c <= FeLoadCaseCount; ++c)
            for (int d = 1; d <= n; ++d)
                solved[std::size_t(d)][std::size_t(FeLoadCaseCount + c)] = x[std::size_t(c - 1) * std::size_t(n) + std::size_t(d - 1)];
        state.counters["residual"] = RelativeResidual(system, solved);
        cholmod_free_dense(&X, &common);
        cholmod_free_factor(&L, &common);
    }
    for (auto _ : state) {
        // Analysis, factorization and solve are all timed, as in the Eigen benchmark; releasing X
        // and L each run is timed too and keeps memory from growing with the number of runs.
        cholmod_factor* L = cholmod_analyze(A, &common);
        cholmod_factorize(A, L, &common);
        cholmod_dense* X = cholmod_solve(CHOLMOD_A, L, B, &common);
        benchmark::DoNotOptimize(X->x);
        cholmod_free_dense(&X, &common);
        cholmod_free_factor(&L, &common);
    }
    // The matrices were allocated through common, so they are released before cholmod_finish
    // closes it.
    cholmod_free_dense(&B, &common);
    cholmod_free_sparse(&A, &common);
    cholmod_finish(&common);
    state.counters["dofs"] = n;
}
BENCHMARK(CholmodSolve)
    ->Args({int(BenchPanel::Default), 100, 0})->Args({int(BenchPanel::Default), 100, 1})
    ->Args({int(BenchPanel::FourOpenings), 20, 0})->Args({int(BenchPanel::FourOpenings), 20, 1})
    ->Args({int(BenchPanel::Busy), 100, 0})->Args({int(BenchPanel::Busy), 100, 1})
    ->Args({int(BenchPanel::Long), 100, 0})->Args({int(BenchPanel::Long), 100, 1})
    ->Unit(benchmark::kMillisecond);
#endif

void MeshOnly(benchmark::State& state)
{
    QuietMessages quiet;
    DesignModel m;
    SetUpBenchPanel(m, PanelOf(state), FactorOf(state));
    // The loads are computed once outside the loop; the runs then rebuild the mesh on the same
    // model.
    ComputeLoads(m);
    for (auto _ : state)
        BuildFeMesh(m);
}
BENCHMARK(MeshOnly)->Args({int(BenchPanel::Busy), 100})->Args({int(BenchPanel::FourOpenings), 50})->Args({int(BenchPanel::FourOpenings), 20})->Unit(benchmark::kMillisecond);

// The element matrices and load vectors of one run and their assembly, without the solve: one
// matrix per element size (the panel with round openings has the most sizes).
void PlateAssembly(benchmark::State& state)
{
    QuietMessages quiet;
    DesignModel m;
    SetUpBenchPanel(m, PanelOf(state), FactorOf(state));
    // As in AssembleWithSprings, a full calculation comes first so that the anchors are placed
    // before the mesh is built.
    RunCalculation(m);
    BuildFeMesh(m);
    FeProfileMatrix K;
    std::vector<int> order;
    std::vector<FeLoadRow> loads;
    if (m.FEPossible != 1)
        std::abort();
    for (auto _ : state)
        benchmark::DoNotOptimize(AssemblePlateFe(m, K, order, loads));
    state.counters["dofs"] = K.Size();
    state.counters["elements"] = m.FEElementCount;
}
BENCHMARK(PlateAssembly)->Apply(SolverPanels);

// The program's solve of the same systems: the symmetric variable band in the solve's order.
void FeSolve(benchmark::State& state)
{
    QuietMessages quiet;
    DesignModel m;
    SetUpBenchPanel(m, PanelOf(state), FactorOf(state));
    RunCalculation(m);
    BuildFeMesh(m);
    FeProfileMatrix K;
    std::vector<int> order;
    std::vector<FeLoadRow> loads;
    if (m.FEPossible != 1 || !AssemblePlateFe(m, K, order, loads))
        std::abort();
    {
        FeProfileMatrix k = K;
        std::vector<FeLoadRow> solved = loads;
        if (SolveFeSystem(k, order, solved, {}, [] {}) != FeSolveResult::Solved)
            state.SkipWithError("not solved");
        // The residual is taken against the band form of the same panel, assembled separately,
        // because RelativeResidual needs a FeBandMatrix. Solved must therefore be in the band
        // system's numbering of unknowns, not in the solve's order.
        state.counters["residual"] = RelativeResidual(AssembleWithSprings(PanelOf(state), FactorOf(state)), solved);
    }
    // Declared outside the loop so that solved can reuse its allocation when the loads are
    // assigned again; both assignments are made with the timer paused.
    FeProfileMatrix k;
    std::vector<FeLoadRow> solved;
    for (auto _ : state) {
        state.PauseTiming();
        k = K;
        solved = loads;
        state.ResumeTiming();
        benchmark::DoNotOptimize(SolveFeSystem(k, order, solved, {}, [] {}));
    }
    state.counters["dofs"] = K.Size();
    // Eight bytes per stored value, in MiB: 1310720 values give 10.
    state.counters["stored_MiB"] = double(K.StoredCount()) * 8.0 / 1048576.0;
}
BENCHMARK(FeSolve)->Apply(SolverPanels);

}  // namespace
