#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calc/fe/fe_solver.h"

namespace {

// A banded, diagonally dominant, unsymmetric system with ten right-hand sides.
struct BandedSystem
{
    FeBandMatrix matrix;
    std::vector<FeLoadRow> loads;
};

BandedSystem MakeSystem(int n, int w, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    BandedSystem s{FeBandMatrix(n, w), std::vector<FeLoadRow>(std::size_t(n + 1))};
    for (int r = 1; r <= n; ++r) {
        for (int c = std::max(1, r - w); c <= std::min(n, r + w); ++c)
            s.matrix.At(r, c) = value(random);
        s.matrix.At(r, r) = 4.0 * w + 1.0 + value(random);
        for (int k = 1; k <= FeLoadCaseCount; ++k)
            s.loads[std::size_t(r)][std::size_t(k)] = value(random);
    }
    return s;
}

double Solution(const std::vector<FeLoadRow>& loads, int d, int k)
{
    return loads[std::size_t(d)][std::size_t(FeLoadCaseCount + k)];
}

}  // namespace

TEST(FeSolver, BandAndDensePathsGiveIdenticalNumbers)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        BandedSystem band = MakeSystem(60, 7, seed);
        FeDenseMatrix dense(band.matrix);
        std::vector<FeLoadRow> denseLoads = band.loads;

        ASSERT_EQ(GaussEliminateBand(band.matrix, band.loads), FeSolveResult::Solved);
        ASSERT_EQ(GaussEliminateDense(dense, denseLoads, {}), FeSolveResult::Solved);
        for (int d = 1; d <= 60; ++d)
            for (int k = 1; k <= FeLoadCaseCount; ++k)
                EXPECT_EQ(Solution(band.loads, d, k), Solution(denseLoads, d, k)) << "dof " << d << " case " << k;
    }
}

TEST(FeSolver, TinyPivotIsUsedWithoutExchange)
{
    // A tiny but non-zero pivot is taken as it is: the result is that of plain elimination.
    FeDenseMatrix k(2);
    k.At(1, 1) = 1e-12;
    k.At(1, 2) = 1.0;
    k.At(2, 1) = 1.0;
    k.At(2, 2) = 1.0;
    std::vector<FeLoadRow> loads(3);
    loads[1][1] = 1.0;
    loads[2][1] = 2.0;
    ASSERT_EQ(GaussEliminateDense(k, loads, {}), FeSolveResult::Solved);
    EXPECT_NEAR(Solution(loads, 1, 1), 1.0, 1e-3);
    EXPECT_NEAR(Solution(loads, 2, 1), 1.0, 1e-9);
}

TEST(FeSolver, ZeroPivotTakesTheUpperOfEqualLargestRows)
{
    // Rows 2 and 3 both hold |2| below the zero pivot; the exchange must take row 2.
    FeBandMatrix band(3, 2);
    const double values[3][3] = {{0.0, 1.0, 1.0}, {2.0, 1.0, 0.0}, {-2.0, 0.0, 3.0}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            band.At(r, c) = values[r - 1][c - 1];
    std::vector<FeLoadRow> loads(4);
    // x = (1, 2, 3) for load case 1.
    loads[1][1] = 5.0;
    loads[2][1] = 4.0;
    loads[3][1] = 7.0;

    FeBandMatrix bandCopy = band;
    std::vector<FeLoadRow> bandLoads = loads;
    EXPECT_EQ(GaussEliminateBand(bandCopy, bandLoads), FeSolveResult::NeedsRowExchange);

    ASSERT_EQ(SolveFeSystem(band, loads, {}), FeSolveResult::Solved);
    EXPECT_NEAR(Solution(loads, 1, 1), 1.0, 1e-12);
    EXPECT_NEAR(Solution(loads, 2, 1), 2.0, 1e-12);
    EXPECT_NEAR(Solution(loads, 3, 1), 3.0, 1e-12);

    FeDenseMatrix dense(3);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            dense.At(r, c) = values[r - 1][c - 1];
    std::vector<FeLoadRow> denseLoads(4);
    denseLoads[1][1] = 5.0;
    denseLoads[2][1] = 4.0;
    denseLoads[3][1] = 7.0;
    ASSERT_EQ(GaussEliminateDense(dense, denseLoads, {}), FeSolveResult::Solved);
    // Row 2 went up: the first row of the eliminated matrix is the original second row.
    EXPECT_EQ(dense.Get(1, 1), 2.0);
}

TEST(FeSolver, ExchangeMovesTheLoadColumnsOfFilledTablesOnly)
{
    auto solveWithPinColumn = [](int pinLoads) {
        FeDenseMatrix k(2);
        k.At(1, 1) = 0.0;
        k.At(1, 2) = 1.0;
        k.At(2, 1) = 1.0;
        k.At(2, 2) = 0.0;
        std::vector<FeLoadRow> loads(3);
        loads[1][3] = 1.0;  // pin-load column
        FeLoadTableCounts counts;
        counts.pinLoads = pinLoads;
        EXPECT_EQ(GaussEliminateDense(k, loads, counts), FeSolveResult::Solved);
        return std::pair(Solution(loads, 1, 3), Solution(loads, 2, 3));
    };
    // With pin rows the column moves with its row: x = (0, 1) solves [[0,1],[1,0]] x = (1, 0).
    EXPECT_EQ(solveWithPinColumn(1), std::pair(0.0, 1.0));
    // Without pin rows the column stays (it is all zero in real runs), so the entry is not moved.
    EXPECT_EQ(solveWithPinColumn(0), std::pair(1.0, 0.0));
}

TEST(FeSolver, SingleUnknown)
{
    FeBandMatrix k(1, 5);
    k.At(1, 1) = 4.0;
    std::vector<FeLoadRow> loads(2);
    for (int c = 1; c <= FeLoadCaseCount; ++c)
        loads[1][std::size_t(c)] = c;
    ASSERT_EQ(SolveFeSystem(k, loads, {}), FeSolveResult::Solved);
    for (int c = 1; c <= FeLoadCaseCount; ++c)
        EXPECT_EQ(Solution(loads, 1, c), c / 4.0);
}

TEST(FeSolver, SingularSystemIsReportedNotSolved)
{
    FeBandMatrix k(3, 1);
    k.At(1, 1) = 1.0;
    k.At(1, 2) = 1.0;
    k.At(2, 1) = 1.0;
    k.At(2, 2) = 1.0;  // row 2 becomes zero after eliminating column 1
    k.At(3, 3) = 1.0;
    std::vector<FeLoadRow> loads(4);
    loads[1][1] = 1.0;
    EXPECT_EQ(SolveFeSystem(k, loads, {}), FeSolveResult::Singular);
}

namespace {

// A symmetric positive definite system of n unknowns coupling each with the next w, taken by the
// variable band in the reverse order of the unknowns, and the same system as a dense matrix.
struct SymmetricSystem
{
    FeProfileMatrix profile;
    std::vector<int> order;  // unknown d (1..n) -> row of the profile
    FeDenseMatrix dense;
    std::vector<FeLoadRow> loads;
};

SymmetricSystem MakeSymmetricSystem(int n, int w, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    SymmetricSystem s{FeProfileMatrix{}, std::vector<int>(std::size_t(n + 1)), FeDenseMatrix(n),
                      std::vector<FeLoadRow>(std::size_t(n + 1))};
    for (int d = 1; d <= n; ++d)
        s.order[std::size_t(d)] = n - d;
    for (int r = 1; r <= n; ++r) {
        for (int c = r + 1; c <= std::min(n, r + w); ++c)
            s.dense.At(r, c) = s.dense.At(c, r) = value(random);
        s.dense.At(r, r) = 2.0 * w + 1.0 + value(random);
        for (int k = 1; k <= FeLoadCaseCount; ++k)
            s.loads[std::size_t(r)][std::size_t(k)] = value(random);
    }
    // Row order[d] of the profile reaches the rows of the unknowns d - w .. d.
    std::vector<int> last(static_cast<std::size_t>(n));
    for (int d = 1; d <= n; ++d)
        last[std::size_t(s.order[std::size_t(d)])] = s.order[std::size_t(std::max(1, d - w))];
    s.profile.Reset(last);
    for (int r = 1; r <= n; ++r)
        for (int c = std::max(1, r - w); c <= r; ++c)
            s.profile.At(s.order[std::size_t(r)], s.order[std::size_t(c)]) = s.dense.Get(r, c);
    return s;
}

}  // namespace

TEST(FeSolver, SymmetricBandInItsOwnOrderSolvesLikeTheDensePath)
{
    struct Case
    {
        int n, w;
        unsigned seed;
    };
    const Case cases[] = {{1, 0, 1}, {2, 1, 2}, {60, 7, 3}, {200, 30, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " unknowns, band " << c.w);
        SymmetricSystem s = MakeSymmetricSystem(c.n, c.w, c.seed);
        std::vector<FeLoadRow> denseLoads = s.loads;
        ASSERT_EQ(GaussEliminateDense(s.dense, denseLoads, {}), FeSolveResult::Solved);
        bool rebuilt = false;
        ASSERT_EQ(SolveFeSystem(s.profile, s.order, s.loads, {}, [&rebuilt] { rebuilt = true; }), FeSolveResult::Solved);
        EXPECT_FALSE(rebuilt);
        for (int d = 1; d <= c.n; ++d)
            for (int k = 1; k <= FeLoadCaseCount; ++k)
                EXPECT_NEAR(Solution(s.loads, d, k), Solution(denseLoads, d, k), 1e-12) << "dof " << d << " case " << k;
    }
}

TEST(FeSolver, SymmetricBandHandsAZeroPivotToTheDensePathAndReportsAnEmptyRow)
{
    // [[0, 1], [1, 1]] x = (2, 3) needs a row exchange: x = (1, 2). [[0, 0], [0, 1]] is singular.
    struct Case
    {
        double k11, k12;
        FeSolveResult result;
    };
    const Case cases[] = {{0.0, 1.0, FeSolveResult::Solved}, {0.0, 0.0, FeSolveResult::Singular}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k12);
        FeProfileMatrix k;
        const std::vector<int> order{0, 0, 1};
        std::vector<FeLoadRow> loads(3);
        auto build = [&] {
            k.Reset({1, 1});
            k.At(0, 0) = c.k11;
            k.At(0, 1) = c.k12;
            k.At(1, 1) = 1.0;
            loads[1][1] = 2.0;
            loads[2][1] = 3.0;
        };
        build();
        EXPECT_EQ(SolveFeSystem(k, order, loads, {}, build), c.result);
        if (c.result == FeSolveResult::Solved) {
            EXPECT_NEAR(Solution(loads, 1, 1), 1.0, 1e-12);
            EXPECT_NEAR(Solution(loads, 2, 1), 2.0, 1e-12);
        }
    }
}
