#pragma once

#include <cmath>

// Shares of a vertical load at abscissa x carried by two supports at xLeft and xRight (lever rule).
// Supports at the same x share the load half and half: together they carry it once, as one support
// there would, rather than each carrying it whole or dividing by zero.
struct LeverShares
{
    double left = 0.5;
    double right = 0.5;
};

inline LeverShares LeverRule(double xLeft, double xRight, double x)
{
    const double span = std::fabs(xRight - xLeft);
    if (span == 0.0)
        return {};
    return {(xRight - x) / span, (x - xLeft) / span};
}
