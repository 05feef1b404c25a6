#pragma once

#include <array>
#include <cassert>
#include <functional>
#include <vector>

// The linear solver of the plate model: Gauss elimination without pivoting (a row is exchanged only
// on an exact zero pivot), ten load cases carried along.
//
// The assembled matrix is a band: the degrees of freedom of a node couple only with those of the
// neighbouring nodes. Elimination without row exchanges never writes outside that band, and every
// product it skips there is an exact zero, so the band path gives the same numbers as the dense
// matrix at a fraction of the memory and time. Only an exact zero pivot, which forces a row
// exchange, sends the solve back to the dense path.

// One record per degree of freedom: column 0 the assembled unit load, 1..10 the right-hand sides of
// the ten load cases, 11..20 their solutions.
constexpr int FeLoadColumnCount = 21;
constexpr int FeLoadCaseCount = 10;
using FeLoadRow = std::array<double, FeLoadColumnCount>;

// Row counts of the additional-load tables: a row exchange moves the load columns of a table only
// when the table has rows (the columns of an empty table are all zero).
struct FeLoadTableCounts
{
    int pinLoads = 0;
    int horizontalLoads = 0;
    int verticalLoads = 0;
};

// Square matrix, rows and columns 1..n, in band storage with the given half-bandwidth.
class FeBandMatrix
{
public:
    FeBandMatrix(int n, int halfBandwidth);

    int Size() const { return n_; }
    int HalfBandwidth() const { return w_; }
    bool InBand(int r, int c) const { return c - r <= w_ && r - c <= w_; }
    double& At(int r, int c)
    {
        assert(r >= 1 && r <= n_ && c >= 1 && c <= n_ && InBand(r, c));
        return cells_[Index(r, c)];
    }
    double Get(int r, int c) const { return InBand(r, c) ? cells_[Index(r, c)] : 0.0; }

private:
    std::size_t Index(int r, int c) const
    {
        return std::size_t(r - 1) * std::size_t(2 * w_ + 1) + std::size_t(c - r + w_);
    }
    int n_;
    int w_;
    std::vector<double> cells_;
};

// Square matrix, rows and columns 0..n (row and column 0 unused), dense.
class FeDenseMatrix
{
public:
    explicit FeDenseMatrix(int n);
    explicit FeDenseMatrix(const FeBandMatrix& band);

    int Size() const { return n_; }
    double& At(int r, int c) { return cells_[std::size_t(r) * std::size_t(n_ + 1) + std::size_t(c)]; }
    double Get(int r, int c) const { return cells_[std::size_t(r) * std::size_t(n_ + 1) + std::size_t(c)]; }

private:
    int n_;
    std::vector<double> cells_;
};

enum class FeSolveResult {
    Solved,
    Singular,          // a column without any non-zero pivot, or a non-finite solution
    NeedsRowExchange,  // band path only: an exact zero pivot with a non-zero entry below it
};

// loads has n + 1 records (record 0 unused). Solutions go to columns 11..20.
FeSolveResult GaussEliminateDense(FeDenseMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts);
FeSolveResult GaussEliminateBand(FeBandMatrix& K, std::vector<FeLoadRow>& loads);

// The solve the plate model uses: band path, and the dense path from the original system when a
// zero pivot needs a row exchange. `rebuild` puts the original system back into K and loads for
// that (the band path works in place); without it the original is copied before the band path.
FeSolveResult SolveFeSystem(FeBandMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts,
                            const std::function<void()>& rebuild = {});
