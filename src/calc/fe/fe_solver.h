#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

// The linear solvers of the plate model, ten load cases carried along.
//
// The plate's stiffness matrix is symmetric, and the degrees of freedom of a node couple only with
// those of the neighbouring nodes. The model solves it as a symmetric variable band (FeProfileMatrix):
// elimination without row exchanges, of the upper triangle only, with the unknowns in an order
// that keeps the band narrow. Only an exact zero pivot, which forces a row exchange, sends the
// solve to Gauss elimination of the dense matrix (a row is exchanged only on an exact zero pivot).
// The unsymmetric band elimination gives the dense path's numbers at a fraction of the work.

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

// A symmetric system in variable-band storage: row r of the upper triangle runs from the diagonal
// to column Last(r), and Last never decreases from one row to the next, so that the elimination
// fills nothing outside the stored rows. Rows and columns 0..n-1. Setting it up again for another
// system keeps the buffer.
class FeProfileMatrix
{
public:
    // lastColumn[r] >= r for every row; raised where needed so that it never decreases.
    void Reset(const std::vector<int>& lastColumn);

    int Size() const { return int(last_.size()); }
    int Last(int r) const { return last_[std::size_t(r)]; }
    bool Stored(int r, int c) const { return r <= c && c <= Last(r); }
    // An entry of the upper triangle, r <= c <= Last(r).
    double& At(int r, int c)
    {
        assert(r >= 0 && r < Size() && Stored(r, c));
        return cells_[start_[std::size_t(r)] + std::size_t(c - r)];
    }
    // Any entry of the symmetric matrix; 0 outside the stored rows.
    double Get(int r, int c) const
    {
        if (r > c)
            std::swap(r, c);
        return Stored(r, c) ? cells_[start_[std::size_t(r)] + std::size_t(c - r)] : 0.0;
    }
    std::size_t StoredCount() const { return cells_.size(); }

    // Factors K = L D Lᵀ in place: row i then holds D(i) on the diagonal and L(r, i) in column r.
    // NeedsRowExchange when a pivot is exactly zero with a non-zero entry beside it, Singular when
    // its row is all zero.
    FeSolveResult Factor();
    // Solves the factored system for the ten load cases in place: records[r] holds the ten
    // right-hand sides of row r in its solution columns 11..20.
    void Solve(FeLoadRow* records) const;

private:
    std::vector<int> last_;
    std::vector<std::size_t> start_;
    std::vector<double> cells_;
};

// loads has n + 1 records (record 0 unused). Solutions go to columns 11..20.
FeSolveResult GaussEliminateDense(FeDenseMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts);
FeSolveResult GaussEliminateBand(FeBandMatrix& K, std::vector<FeLoadRow>& loads);

// The solve the plate model uses: band path, and the dense path from the original system when a
// zero pivot needs a row exchange. `rebuild` puts the original system back into K and loads for
// that (the band path works in place); without it the original is copied before the band path.
FeSolveResult SolveFeSystem(FeBandMatrix& K, std::vector<FeLoadRow>& loads, FeLoadTableCounts counts,
                            const std::function<void()>& rebuild = {});

// The same for the symmetric system of the plate model: K holds degree of freedom d (1..n, the
// numbering of `loads`) in row order[d]. The band path works in place; `rebuild` puts the original
// system back into K and loads for the dense path.
FeSolveResult SolveFeSystem(FeProfileMatrix& K, const std::vector<int>& order, std::vector<FeLoadRow>& loads,
                            FeLoadTableCounts counts, const std::function<void()>& rebuild);
