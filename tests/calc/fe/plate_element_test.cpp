/*
 * Checks the stiffness matrix, curvature matrix and load vectors of a twelve-degree-of-freedom
 * rectangular plate element against results known from mechanics. The stiffness is tested through
 * its symmetry and its zero response to rigid motions, the curvatures through a deflection field
 * of known bending, and the load vectors through closed-form entries and sums. No equations are
 * solved here; each test calls the element functions directly and shares only the small helpers
 * below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "calc/fe/plate_element.h"

namespace {

struct Size
{
    double a;
    double b;
};
// A square, two sides that floats cannot hold exactly, and slender elements in both directions, so
// that swapping a and b would show.
const Size sizes[] = {{50.0, 50.0}, {26.315789, 27.272727}, {12.5, 40.0}, {80.0, 7.5}};

ElementVector Times(const ElementMatrix& k, const ElementVector& v)
{
    ElementVector out{};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c)
            out[r] += k[r][c] * v[c];
    return out;
}

// Takes absolute values, so the result can serve as the scale of a relative tolerance.
double LargestEntry(const ElementMatrix& k)
{
    double largest = 0.0;
    for (const auto& row : k)
        for (double v : row)
            largest = std::max(largest, std::fabs(v));
    return largest;
}

}  // namespace

TEST(PlateElement, StiffnessIsSymmetricAndFreeOfRigidBodyForces)
{
    for (const Size& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.a << " x " << s.b);
        const ElementMatrix k = IntegrateElementStiffness(s.a, s.b, 12.0, 0.2);
        const double scale = LargestEntry(k);
        // With a scale of zero an all-zero matrix would pass every comparison below.
        ASSERT_GT(scale, 0.0);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 12; ++c)
                EXPECT_NEAR(k[r][c], k[c][r], 1e-12 * scale);

        // Node order (0,0), (0,B), (A,0), (A,B); dofs w, dw/dy, -dw/dx.
        const double xs[4] = {0.0, 0.0, s.a, s.a};
        const double ys[4] = {0.0, s.b, 0.0, s.b};
        ElementVector translation{}, rotationX{}, rotationY{};
        for (int n = 0; n < 4; ++n) {
            translation[3 * n] = 1.0;
            // Tilting with w = y gives dw/dy = 1 at every node; w = x below gives -dw/dx = -1.
            rotationX[3 * n] = ys[n];
            rotationX[3 * n + 1] = 1.0;
            rotationY[3 * n] = xs[n];
            rotationY[3 * n + 2] = -1.0;
        }
        for (const ElementVector* mode : {&translation, &rotationX, &rotationY}) {
            const ElementVector f = Times(k, *mode);
            // The element works on 32-bit sizes: rigid-body forces vanish to that precision.
            const double magnitude = scale * std::max(s.a, s.b);
            for (double v : f)
                EXPECT_NEAR(v, 0.0, 1e-6 * magnitude);
        }
    }
}

TEST(PlateElement, ShapeFunctionCurvaturesReproduceAPureBendingField)
{
    // w = x^2 / 2 has kappa1 = 1 everywhere; its nodal values are w = x^2/2, dw/dy = 0, -dw/dx = -x.
    const float a = 40.0f, b = 25.0f;
    const double xs[4] = {0.0, 0.0, a, a};
    double nodal[12] = {};
    for (int n = 0; n < 4; ++n) {
        nodal[3 * n] = xs[n] * xs[n] / 2.0;
        nodal[3 * n + 2] = -xs[n];
    }
    const float points[][2] = {{5.0f, 3.0f}, {20.0f, 12.5f}, {37.0f, 24.0f}};
    for (const auto& p : points) {
        CurvatureRows bm;
        // The y side and the y coordinate come first in this call, while points holds x before y.
        EvaluateCurvatureMatrix(b, a, p[1], p[0], bm);
        double kappa[3] = {};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 12; ++c)
                kappa[r] += bm[r][c] * nodal[c];
        EXPECT_NEAR(kappa[0], 1.0, 1e-9);
        EXPECT_NEAR(kappa[1], 0.0, 1e-9);
        EXPECT_NEAR(kappa[2], 0.0, 1e-9);
    }
}

TEST(PlateElement, LoadVectorsSumAsTheLoadsTheyStandFor)
{
    const double a = 50.0, b = 50.0, d = 3.4e6, m = -0.75;
    const ElementVector fq = UniformLoadVector(a, b, 12.0, d);
    // Each corner takes a quarter of the load: 50 * 50 / (4 * 3.4e6) = 1.84e-4.
    EXPECT_NEAR(fq[0], a * b / (4 * d), 1e-18);
    EXPECT_NEAR(fq[1], a * b * b / (24 * d), 1e-18);
    EXPECT_NEAR(fq[2], -a * a * b / (24 * d), 1e-18);
    double wSum = 0.0, thetaSum = 0.0;
    for (int n = 0; n < 4; ++n) {
        wSum += fq[3 * n];
        thetaSum += fq[3 * n + 1] + fq[3 * n + 2];
    }
    EXPECT_NEAR(wSum, a * b / d, 1e-15);
    // The edge moments have opposite signs at opposite nodes and cancel in the sum.
    EXPECT_NEAR(thetaSum, 0.0, 1e-18);

    const ElementVector ft = ThermalLoadVector(a, b, 12.0, m, d);
    double thermalSum = 0.0;
    for (double v : ft)
        thermalSum += v;
    EXPECT_NEAR(thermalSum, 0.0, 1e-18);
    // The expected divisor passes through a float; 6.8e6 fits one exactly, so the value is -37.5 /
    // 6.8e6.
    EXPECT_DOUBLE_EQ(ft[1], m * a / double(float(2 * d)));
}

// Moment and rigidity are non-zero here, so the exact zeros can come only from the thickness.
TEST(PlateElement, ThicknessZeroContributesNothing)
{
    const ElementMatrix k = IntegrateElementStiffness(50.0, 50.0, 0.0, 0.2);
    EXPECT_EQ(LargestEntry(k), 0.0);
    for (double v : UniformLoadVector(50.0, 50.0, 0.0, 1.0))
        EXPECT_EQ(v, 0.0);
    for (double v : ThermalLoadVector(50.0, 50.0, 0.0, 1.0, 1.0))
        EXPECT_EQ(v, 0.0);
}
