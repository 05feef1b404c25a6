#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/design_model.h"

// Helpers shared by the anchor checks. Levels: 0 lower, 1 upper. Positions: 0 middle (only with
// the corner plate), 1 left, 2 right.
namespace anchor_checks {

constexpr int kLower = 0;
constexpr int kUpper = 1;
constexpr int kMiddle = 0;
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Anchoring types of the lower level (VerAnkTypUn) and the upper level (VerAnkTypOb).
constexpr int kTypeSupport = 1;
constexpr int kLowerTypePin = 2;
constexpr int kLowerTypeRail = 3;
constexpr int kUpperTypeRail = 2;

// The largest size class of each anchoring: the rod M20 of a support, the strap of 8 mm of a
// tooth anchor (classes 4, 5, 6, 8 mm), two pins of 20 mm.
constexpr int kLargestRodClass = 3;
constexpr int kStrapClassCount = 4;
constexpr int kLargestPinClass = 3;

// The middle position exists only while the corner plate is on.
inline bool PositionInUse(const DesignModel& m, int p)
{
    return p != kMiddle || m.CornerPlateOn == 1;
}

inline int AnchoringType(const DesignModel& m, int level, int p)
{
    return level == kLower ? m.VerAnkTypUn[p] : m.VerAnkTypOb[p];
}

// The positions in use of one level that are anchored by the given type, left to right as the
// checks take them (left, middle, right).
inline std::vector<int> PlacesOfType(const DesignModel& m, int level, int type)
{
    std::vector<int> places;
    for (int p : {kLeft, kMiddle, kRight})
        if (PositionInUse(m, p) && AnchoringType(m, level, p) == type)
            places.push_back(p);
    return places;
}

inline int AnchoringChoice(const DesignModel& m, int level, int p)
{
    return level == kLower ? m.VerAnkBereichUn[p] : m.VerAnkBereichOb[p];
}

// Index of a fixing point in SleeveAbsX/SleeveAbsY/SleeveLayerThickness: lower-left 1,
// lower-right 2, upper-left 3, upper-right 4, lower middle 5, upper middle 6.
inline int SleeveIndex(int level, int p)
{
    if (p == kMiddle)
        return level == kLower ? 5 : 6;
    return level == kLower ? p : p + 2;
}

// Concrete class 1..14; a value outside (a damaged project file) falls back to the nearest class
// rather than reading outside the tables.
inline int ConcreteClass(const DesignModel& m)
{
    return std::clamp(static_cast<int>(m.BInd), 1, 14);
}

// Flexural buckling reduction factor by EN 1993-1-1 for the relative slenderness lambdaBar and
// the imperfection factor alpha, at most 1. A slenderness below 0 comes from a free length below
// 0 (a facing layer at the fixing thicker than facing layer and insulation together): such a rod
// has no free length to buckle over, rather than a root of a negative number.
inline double BucklingReductionFactor(double lambdaBar, double alpha)
{
    lambdaBar = std::max(lambdaBar, 0.0);
    const double phi = 0.5 * (1.0 + alpha * (lambdaBar - 0.2) + lambdaBar * lambdaBar);
    const double chi = 1.0 / (phi + std::sqrt(phi * phi - lambdaBar * lambdaBar));
    return std::min(chi, 1.0);
}

// Imperfection factor of buckling curve c.
constexpr double kAlphaCurveC = 0.49;

}  // namespace anchor_checks
