/*
 * Works out, for one rectangular plate element, the stiffness matrix and the two load vectors that
 * PlateRun assembles. IntegrateElementStiffness samples EvaluateCurvatureMatrix at nine points and
 * sums the weighted products, while the load vectors are closed-form integrals. The functions
 * share no state but rely on one column order, node by node with three entries each, so changing
 * it means changing all of them and the assembly.
 */
#include "calc/fe/plate_element.h"

void EvaluateCurvatureMatrix(float B, float A, float y, float x, CurvatureRows& out)
{
    // The closed forms are evaluated in extended precision from the 32-bit arguments; each entry is
    // stored as a 64-bit float.
    using Ext = long double;
    const Ext a = A;
    const Ext b = B;
    const Ext xi = Ext(x) / a;
    const Ext eta = Ext(y) / b;
    const Ext a2 = a * a;
    const Ext b2 = b * b;
    const Ext ab = a * b;
    const Ext xi2 = xi * xi;
    const Ext eta2 = eta * eta;

    // Each node's second entry is zero because the thetaX shape functions are linear in x; in yy
    // the same holds for thetaY in y.
    const Ext xx[12] = {
        (1 - eta) * (12 * xi - 6) / a2, 0, (1 - eta) * (4 - 6 * xi) / a,
        eta * (12 * xi - 6) / a2,       0, eta * (4 - 6 * xi) / a,
        (1 - eta) * (6 - 12 * xi) / a2, 0, (1 - eta) * (2 - 6 * xi) / a,
        eta * (6 - 12 * xi) / a2,       0, eta * (2 - 6 * xi) / a,
    };
    const Ext yy[12] = {
        (1 - xi) * (12 * eta - 6) / b2, (1 - xi) * (6 * eta - 4) / b, 0,
        (1 - xi) * (6 - 12 * eta) / b2, (1 - xi) * (6 * eta - 2) / b, 0,
        xi * (12 * eta - 6) / b2,       xi * (6 * eta - 4) / b,       0,
        xi * (6 - 12 * eta) / b2,       xi * (6 * eta - 2) / b,       0,
    };
    const Ext xy[12] = {
        (6 * xi - 6 * xi2 + 6 * eta - 6 * eta2 - 1) / ab,
        -(1 - 4 * eta + 3 * eta2) / a,
        (1 - 4 * xi + 3 * xi2) / b,
        (6 * xi2 - 6 * xi + 6 * eta2 - 6 * eta + 1) / ab,
        (2 * eta - 3 * eta2) / a,
        -(1 - 4 * xi + 3 * xi2) / b,
        (6 * xi2 - 6 * xi + 6 * eta2 - 6 * eta + 1) / ab,
        (1 - 4 * eta + 3 * eta2) / a,
        -(2 * xi - 3 * xi2) / b,
        (6 * xi - 6 * xi2 + 6 * eta - 6 * eta2 - 1) / ab,
        -(2 * eta - 3 * eta2) / a,
        (2 * xi - 3 * xi2) / b,
    };
    for (int k = 0; k < 12; ++k) {
        out[0][k] = double(xx[k]);
        out[1][k] = double(yy[k]);
        out[2][k] = double(xy[k]);
    }
}

ElementMatrix IntegrateElementStiffness(double A, double B, double thickness, double nu)
{
    ElementMatrix K{};
    // Thickness matters only as zero or non-zero: KeptElementMatrices leaves it out of its key,
    // and the assembly scales for it.
    if (thickness == 0.0)
        return K;

    // The third curvature row is d2w/dxdy itself, not twice it, hence 2(1 - nu) instead of (1 -
    // nu)/2.
    const double material[3][3] = {{1.0, nu, 0.0}, {nu, 1.0, 0.0}, {0.0, 0.0, 2.0 * (1.0 - nu)}};
    // Rounded Gauss points: the stiffness must match the one the program has always produced.
    const float xs[3] = {float(0.1127 * A), float(0.5f * A), float(0.8873 * A)};
    const float ys[3] = {float(0.1127 * B), float(0.5f * B), float(0.8873 * B)};

    ElementMatrix point[9];
    for (int q = 0; q < 3; ++q) {
        for (int p = 0; p < 3; ++p) {
            CurvatureRows bm;
            EvaluateCurvatureMatrix(float(B), float(A), ys[q], xs[p], bm);
            double db[3][12];
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 12; ++c)
                    db[r][c] = material[r][0] * bm[0][c] + material[r][1] * bm[1][c] + material[r][2] * bm[2][c];
            ElementMatrix& kp = point[q * 3 + p];
            for (int r = 0; r < 12; ++r)
                for (int c = 0; c < 12; ++c)
                    kp[r][c] = bm[0][r] * db[0][c] + bm[1][r] * db[1][c] + bm[2][r] * db[2][c];
        }
    }
    // Weights 5/9, 8/9, 5/9 per direction and the area factor A B / 4 give the divisor 81 * 4 =
    // 324. Check: a constant 1 sums to 18 * 18 = 324, so the result is A B.
    const double scale = A * B / 324.0;
    for (int r = 0; r < 12; ++r) {
        for (int c = 0; c < 12; ++c) {
            const double sum = 5.0 * (8.0 * point[3][r][c] + 5.0 * (point[0][r][c] + point[6][r][c]))
                               + 8.0 * (8.0 * point[4][r][c] + 5.0 * (point[1][r][c] + point[7][r][c]))
                               + 5.0 * (8.0 * point[5][r][c] + 5.0 * (point[2][r][c] + point[8][r][c]));
            // Both triangles are needed: the solve's node order can differ from the local one, so
            // Assemble also reads entries with r > c.
            K[r][c] = scale * sum;
        }
    }
    return K;
}

ElementVector UniformLoadVector(double A, double B, double thickness, double D)
{
    ElementVector f{};
    if (thickness == 0.0)
        return f;
    const double w = A * B / (4.0 * D);
    const double tx = A * B * B / (24.0 * D);
    const double ty = A * A * B / (24.0 * D);
    // With A = 2, B = 3, D = 1 each corner takes w = 1.5, together the full load 6; tx = 0.75 and
    // ty = 0.5 cancel in pairs.
    f = {w, tx, -ty, w, -tx, -ty, w, tx, ty, w, -tx, ty};
    return f;
}

ElementVector ThermalLoadVector(double A, double B, double thickness, double m, double D)
{
    ElementVector f{};
    if (thickness == 0.0)
        return f;
    const float twoD = float(2.0 * D);
    const double tx = m * A / twoD;
    const double ty = m * B / twoD;
    // A uniform moment has no net transverse force, so the deflection entries are zero and only
    // opposing edge rotations remain.
    f = {0.0, tx, -ty, 0.0, -tx, -ty, 0.0, tx, ty, 0.0, -tx, ty};
    return f;
}
