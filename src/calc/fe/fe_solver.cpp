#include "calc/fe/fe_solver.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Clang 14 gives the clones of a function a dispatcher that other files cannot link to: it builds
// one plain version of each.
#if defined(__clang__)
#define RDTQ_VECTOR_CLONES
#else
#define RDTQ_VECTOR_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#endif

FeBandMatrix::FeBandMatrix(int n, int halfBandwidth)
    : n_(n)
    , w_(std::max(0, std::min(halfBandwidth, n - 1)))
    , cells_(std::size_t(std::max(n, 0)) * std::size_t(2 * w_ + 1), 0.0)
{
}

FeDenseMatrix::FeDenseMatrix(int n)
    : n_(n)
    , cells_(std::size_t(n + 1) * std::size_t(n + 1), 0.0)
{
}

FeDenseMatrix::FeDenseMatrix(const FeBandMatrix& band)
    : FeDenseMatrix(band.Size())
{
    for (int r = 1; r <= n_; ++r) {
        const int first = std::max(1, r - band.HalfBandwidth());
        const int last = std::min(n_, r + band.HalfBandwidth());
        for (int c = first; c <= last; ++c)
            At(r, c) = band.Get(r, c);
    }
}

namespace {

bool SolutionIsFinite(const std::vector<FeLoadRow>& loads, int n)
{
    for (int d = 1; d <= n; ++d)
        for (int k = 1; k <= FeLoadCaseCount; ++k)
            if (!std::isfinite(loads[std::size_t(d)][std::size_t(FeLoadCaseCount + k)]))
                return false;
    return true;
}

void ExchangeLoadRows(std::vector<FeLoadRow>& loads, int i, int p, FeLoadTableCounts counts)
{
    auto swapColumn = [&](int k) { std::swap(loads[std::size_t(i)][std::size_t(k)], loads[std::size_t(p)][std::size_t(k)]); };
    swapColumn(1);
    swapColumn(2);
    if (counts.pinLoads > 0) {
        swapColumn(3);
        swapColumn(4);
        swapColumn(5);
    }
    if (counts.horizontalLoads > 0) {
        swapColumn(6);
        swapColumn(7);
    }
    if (counts.verticalLoads > 0) {
        swapColumn(8);
        swapColumn(9);
    }
    swapColumn(10);
}

}  // namespace

FeSolveResult GaussEliminateDense(FeDenseMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts)
{
    const int n = K.Size();
    if (n < 1)
        return FeSolveResult::Singular;
    for (int i = 1; i <= n - 1; ++i) {
        if (K.At(i, i) == 0.0) {
            int best = i;
            double bestValue = 0.0;
            for (int p = i; p <= n; ++p) {
                if (std::fabs(K.At(p, i)) > bestValue) {
                    bestValue = std::fabs(K.At(p, i));
                    best = p;
                }
            }
            if (bestValue == 0.0)
                return FeSolveResult::Singular;
            if (best > i) {
                for (int j = i; j <= n; ++j)
                    std::swap(K.At(i, j), K.At(best, j));
                ExchangeLoadRows(loads, i, best, counts);
            }
        }
        const double pivot = K.At(i, i);
        FeLoadRow& bi = loads[std::size_t(i)];
        for (int r = i + 1; r <= n; ++r) {
            const double f = 0.0 - K.At(r, i) / pivot;
            FeLoadRow& br = loads[std::size_t(r)];
            for (int k = 1; k <= FeLoadCaseCount; ++k)
                br[std::size_t(k)] += f * bi[std::size_t(k)];
            for (int j = i; j <= n; ++j)
                K.At(r, j) += f * K.At(i, j);
        }
    }
    if (K.At(n, n) == 0.0)
        return FeSolveResult::Singular;
    for (int k = 1; k <= FeLoadCaseCount; ++k)
        loads[std::size_t(n)][std::size_t(FeLoadCaseCount + k)] = loads[std::size_t(n)][std::size_t(k)] / K.At(n, n);
    for (int r = n - 1; r >= 1; --r) {
        for (int k = 1; k <= FeLoadCaseCount; ++k) {
            double s = 0.0;
            for (int c = r + 1; c <= n; ++c)
                s += K.At(r, c) * loads[std::size_t(c)][std::size_t(FeLoadCaseCount + k)];
            loads[std::size_t(r)][std::size_t(FeLoadCaseCount + k)] = (loads[std::size_t(r)][std::size_t(k)] - s) / K.At(r, r);
        }
    }
    return SolutionIsFinite(loads, n) ? FeSolveResult::Solved : FeSolveResult::Singular;
}

// Built for processors with AVX-512, with AVX2 and with neither, and chosen when the program loads: the wider
// vectors do the same multiplications and additions one by one, so the numbers do not change.
RDTQ_VECTOR_CLONES
FeSolveResult GaussEliminateBand(FeBandMatrix& K, std::vector<FeLoadRow>& loads)
{
    const int n = K.Size();
    const int w = K.HalfBandwidth();
    if (n < 1)
        return FeSolveResult::Singular;
    for (int i = 1; i <= n - 1; ++i) {
        const int lastRow = std::min(n, i + w);
        if (K.At(i, i) == 0.0) {
            for (int p = i + 1; p <= lastRow; ++p)
                if (K.At(p, i) != 0.0)
                    return FeSolveResult::NeedsRowExchange;
            return FeSolveResult::Singular;
        }
        const double pivot = K.At(i, i);
        const FeLoadRow& bi = loads[std::size_t(i)];
        const double* rowI = &K.At(i, i);
        for (int r = i + 1; r <= lastRow; ++r) {
            // A row with nothing below the pivot would only add zeros.
            if (K.At(r, i) == 0.0)
                continue;
            const double f = 0.0 - K.At(r, i) / pivot;
            FeLoadRow& br = loads[std::size_t(r)];
            for (int k = 1; k <= FeLoadCaseCount; ++k)
                br[std::size_t(k)] += f * bi[std::size_t(k)];
            // Columns i .. i + w of row r lie in its band (r - w <= i and i + w <= r + w).
            double* rowR = &K.At(r, i);
            const int count = lastRow - i + 1;
            for (int j = 0; j < count; ++j)
                rowR[j] += f * rowI[j];
        }
    }
    if (K.At(n, n) == 0.0)
        return FeSolveResult::Singular;
    for (int k = 1; k <= FeLoadCaseCount; ++k)
        loads[std::size_t(n)][std::size_t(FeLoadCaseCount + k)] = loads[std::size_t(n)][std::size_t(k)] / K.At(n, n);
    for (int r = n - 1; r >= 1; --r) {
        const int lastColumn = std::min(n, r + w);
        for (int k = 1; k <= FeLoadCaseCount; ++k) {
            double s = 0.0;
            for (int c = r + 1; c <= lastColumn; ++c)
                s += K.At(r, c) * loads[std::size_t(c)][std::size_t(FeLoadCaseCount + k)];
            loads[std::size_t(r)][std::size_t(FeLoadCaseCount + k)] = (loads[std::size_t(r)][std::size_t(k)] - s) / K.At(r, r);
        }
    }
    return SolutionIsFinite(loads, n) ? FeSolveResult::Solved : FeSolveResult::Singular;
}

FeSolveResult SolveFeSystem(FeBandMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts,
                            const std::function<void()>& rebuild)
{
    FeBandMatrix original(0, 0);
    std::vector<FeLoadRow> originalLoads;
    if (!rebuild) {
        original = K;
        originalLoads = loads;
    }
    const FeSolveResult result = GaussEliminateBand(K, loads);
    if (result != FeSolveResult::NeedsRowExchange)
        return result;
    if (rebuild) {
        rebuild();
    } else {
        K = std::move(original);
        loads = std::move(originalLoads);
    }
    FeDenseMatrix dense(K);
    return GaussEliminateDense(dense, loads, counts);
}

void FeProfileMatrix::Reset(const std::vector<int>& lastColumn)
{
    const int n = int(lastColumn.size());
    last_.resize(std::size_t(n));
    start_.resize(std::size_t(n) + 1);
    int reach = -1;
    std::size_t count = 0;
    for (int r = 0; r < n; ++r) {
        reach = std::min(n - 1, std::max({reach, r, lastColumn[std::size_t(r)]}));
        last_[std::size_t(r)] = reach;
        start_[std::size_t(r)] = count;
        count += std::size_t(reach - r + 1);
    }
    start_[std::size_t(n)] = count;
    cells_.assign(count, 0.0);
}

namespace {

// Built for processors with AVX-512, with AVX2 and with neither, and chosen when the program loads: the wider
// vectors do the same multiplications and additions one by one, so the numbers do not change.
RDTQ_VECTOR_CLONES
FeSolveResult EliminateProfile(const int* last, const std::size_t* start, double* cells, int n)
{
    for (int i = 0; i < n; ++i) {
        double* rowI = cells + start[i];  // rowI[c - i] is entry (i, c)
        const double pivot = rowI[0];
        const int lastI = last[i];
        if (pivot == 0.0) {
            for (int c = i + 1; c <= lastI; ++c)
                if (rowI[c - i] != 0.0)
                    return FeSolveResult::NeedsRowExchange;
            return FeSolveResult::Singular;
        }
        for (int r = i + 1; r <= lastI; ++r) {
            // A row with nothing beside the pivot would only subtract zeros.
            const double u = rowI[r - i];
            if (u == 0.0)
                continue;
            const double factor = u / pivot;
            // Columns r .. Last(i) of row r lie in its stored part, as Last(r) >= Last(i).
            double* rowR = cells + start[r];
            const double* source = rowI + (r - i);
            const int count = lastI - r + 1;
            for (int j = 0; j < count; ++j)
                rowR[j] -= factor * source[j];
            // Entry (i, r) is read by no later row: it keeps the factor for the solve.
            rowI[r - i] = factor;
        }
    }
    return FeSolveResult::Solved;
}

RDTQ_VECTOR_CLONES
void SolveProfile(const int* last, const std::size_t* start, const double* cells, int n, FeLoadRow* records)
{
    // The ten load cases of row r.
    auto x = [records](int r) { return records[r].data() + 1 + FeLoadCaseCount; };
    for (int i = 0; i < n; ++i) {
        const double* rowI = cells + start[i];
        for (int r = i + 1; r <= last[i]; ++r) {
            const double factor = rowI[r - i];
            if (factor == 0.0)
                continue;
            for (int k = 0; k < FeLoadCaseCount; ++k)
                x(r)[k] -= factor * x(i)[k];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        const double* rowI = cells + start[i];
        // Each sum runs over the columns in increasing order.
        double sums[FeLoadCaseCount] = {};
        for (int c = i + 1; c <= last[i]; ++c) {
            const double factor = rowI[c - i];
            if (factor == 0.0)
                continue;
            for (int k = 0; k < FeLoadCaseCount; ++k)
                sums[k] += factor * x(c)[k];
        }
        for (int k = 0; k < FeLoadCaseCount; ++k)
            x(i)[k] = x(i)[k] / rowI[0] - sums[k];
    }
}

}  // namespace

FeSolveResult FeProfileMatrix::Factor()
{
    if (last_.empty())
        return FeSolveResult::Singular;
    return EliminateProfile(last_.data(), start_.data(), cells_.data(), Size());
}

void FeProfileMatrix::Solve(FeLoadRow* records) const
{
    SolveProfile(last_.data(), start_.data(), cells_.data(), Size(), records);
}

FeSolveResult SolveFeSystem(FeProfileMatrix& K, const std::vector<int>& order, std::vector<FeLoadRow>& loads,
                            FeLoadTableCounts counts, const std::function<void()>& rebuild)
{
    const int n = K.Size();
    FeSolveResult result = K.Factor();
    if (result == FeSolveResult::Solved) {
        // The solve works in the solution columns of the load records themselves, row r in record
        // r + 1, so that it runs through memory in order and needs no copy of the ten columns.
        constexpr auto kSolved = FeLoadCaseCount + 1;
        for (int d = 1; d <= n; ++d)
            std::copy_n(loads[std::size_t(d)].begin() + 1, FeLoadCaseCount,
                        loads[std::size_t(order[std::size_t(d)]) + 1].begin() + kSolved);
        K.Solve(loads.data() + 1);
        // Then each solution moves to the record of its degree of freedom, d from record
        // order[d] + 1, cycle by cycle of that permutation.
        static std::vector<char> moved;
        moved.assign(std::size_t(n) + 1, 0);
        for (int first = 1; first <= n; ++first) {
            if (moved[std::size_t(first)])
                continue;
            std::array<double, FeLoadCaseCount> held;
            std::copy_n(loads[std::size_t(first)].begin() + kSolved, FeLoadCaseCount, held.begin());
            for (int d = first;;) {
                moved[std::size_t(d)] = 1;
                const int from = order[std::size_t(d)] + 1;
                auto target = loads[std::size_t(d)].begin() + kSolved;
                if (from == first) {
                    std::copy(held.begin(), held.end(), target);
                    break;
                }
                std::copy_n(loads[std::size_t(from)].begin() + kSolved, FeLoadCaseCount, target);
                d = from;
            }
        }
        return SolutionIsFinite(loads, n) ? FeSolveResult::Solved : FeSolveResult::Singular;
    }
    if (result != FeSolveResult::NeedsRowExchange)
        return result;
    rebuild();
    FeDenseMatrix dense(n);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c)
            dense.At(r, c) = K.Get(order[std::size_t(r)], order[std::size_t(c)]);
    return GaussEliminateDense(dense, loads, counts);
}
