#pragma once

#include <cmath>

// Shares of a vertical load at abscissa x carried by two supports at xLeft and xRight (lever rule).
// Supports at the same x each carry the whole load rather than dividing by zero.
struct LeverShares
{
    double left = 1.0;
    double right = 1.0;
};

inline LeverShares LeverRule(double xLeft, double xRight, double x)
{
    const double span = std::fabs(xRight - xLeft);
    if (span == 0.0)
        return {};
    return {(xRight - x) / span, (x - xLeft) / span};
}
