#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "model/design_model.h"

using namespace anchor_checks;

namespace {

// Pin classes: 1 one pin 16 mm, 2 one pin 20 mm, 3 two pins 20 mm (each pin takes half).
constexpr int kTwoPins = 3;
constexpr double kPinSteelDiameterMm[] = {0.0, 16.0, 20.0, 20.0};
// Lever arm la = 20 + 20 + d/2 mm; moment factor alphaM of a pin held on both sides.
constexpr double kLeverArmBaseMm = 40.0;
constexpr double kAlphaM = 2.0;
constexpr double kEdgeFactorThickLayer = 1.2;  // facing layers from 12 cm on
constexpr float kThickLayerFromCm = 12.0f;

constexpr double kPi = std::numbers::pi;

struct PinSteel
{
    double leverArm = 0.0;          // mm
    double momentResistance = 0.0;  // M0Rk,s, kN mm
    double resistance = 0.0;        // VRd,s, kN
};

PinSteel SteelOfClass(const DesignModel& m, int c)
{
    const double d = PinSteelDiameter(c);
    PinSteel steel;
    steel.leverArm = kLeverArmBaseMm + d / 2.0;
    const double sectionModulus = kPi * d * d * d / 32.0;
    steel.momentResistance = 1.2 * sectionModulus * m.StrengthFu / 1000.0;
    const double characteristic = kAlphaM * steel.momentResistance / steel.leverArm;
    const double gammaMs = 1.0 * m.StrengthFu / m.StrengthF1;
    steel.resistance = characteristic / gammaMs;
    return steel;
}

double SteelUtilisation(double force, const PinSteel& steel, int c)
{
    const double u = force / steel.resistance;
    return c == kTwoPins ? u / 2.0 : u;
}

// Concrete edge failure of one pin towards the edge at c1 (mm), by the class's geometry.
struct PinEdge
{
    double alpha = 0.0;
    double beta = 0.0;
    double c1 = 0.0;          // mm
    double resistance = 0.0;  // V0Rk,c / gammaMc, kN
    double utilisation = 0.0; // of one pin
};

PinEdge EdgeOfClass(const DesignModel& m, int c, double c1, double force)
{
    const double d = PinEdgeDiameter(m, c);
    const double lf = PinEdgeEmbedment(m, c);
    const double fckCube = m.ConcreteCubeStrength[ConcreteClass(m)];
    const double k = m.Vors >= kThickLayerFromCm ? kEdgeFactorThickLayer : 1.0;
    PinEdge edge;
    edge.c1 = c1;
    if (c1 > 0.0)
    {
        edge.alpha = 0.1 * std::sqrt(lf / c1);
        edge.beta = 0.1 * std::pow(d / c1, 0.2);
        const double basic = 1.7 * std::pow(d, edge.alpha) * std::pow(lf, edge.beta) * std::sqrt(fckCube) * std::pow(c1, 1.5) / 1000.0 * k;
        edge.resistance = basic / m.SafetyFactorC;
    }
    // A pin at or beyond the face has no concrete in front of it.
    if (force == 0.0)
        edge.utilisation = 0.0;
    else if (edge.resistance <= 0.0)
        edge.utilisation = force > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    else
        edge.utilisation = force / edge.resistance;
    return edge;
}

// Index of DornZ: 1 left, 2 right, 3 middle.
int DornZIndex(int p)
{
    return p == kMiddle ? 3 : p;
}

struct PinCase
{
    double pressure = 0.0;  // signed pressure-case force, kN
    double suction = 0.0;   // magnitude of the suction-case force, kN
};

PinEdge EdgeOfPressure(const DesignModel& m, int c, int p, const PinCase& v)
{
    return EdgeOfClass(m, c, 10.0 * m.DornZ[DornZIndex(p)], v.pressure);
}

PinEdge EdgeOfSuction(const DesignModel& m, int c, int p, const PinCase& v)
{
    return EdgeOfClass(m, c, 10.0 * m.PinRemainingThickness[p], v.suction);
}

}  // namespace

double PinSteelDiameter(int pinClass)
{
    return kPinSteelDiameterMm[std::clamp(pinClass, 1, kLargestPinClass)];
}

// Two pins of 20 mm stand in the concrete as the one 20 mm pin does.
double PinEdgeDiameter(const DesignModel& m, int pinClass)
{
    return 10.0 * m.PinDiameter[std::clamp(pinClass, 1, 2)];
}

double PinEdgeEmbedment(const DesignModel& m, int pinClass)
{
    return 0.8 * 10.0 * m.AnchorageType2Length[std::clamp(pinClass, 1, 2)] / 2.0;
}

void CheckAnchorPin(DesignModel& m)
{
    bool pinned[3] = {};
    PinCase forces[3];
    int start = 1;
    for (int p = 0; p < 3; ++p)
    {
        pinned[p] = PositionInUse(m, p) && m.VerAnkTypUn[p] == kLowerTypePin;
        if (!pinned[p])
            continue;
        forces[p].pressure = m.PressureCaseForce[kLower][p];
        forces[p].suction = std::fabs(m.SuctionCaseForce[kLower][p]);
        start = std::max(start, std::min(m.VerAnkBereichUn[p], kLargestPinClass));
    }

    PinSteel steel[4];
    for (int c = 1; c <= kLargestPinClass; ++c)
        steel[c] = SteelOfClass(m, c);
    for (int c = start; c <= kLargestPinClass; ++c)
    {
        m.PinMomentResistance[c] = static_cast<float>(steel[c].momentResistance);
        m.PinShearResistance[c] = static_cast<float>(steel[c].resistance);
    }

    // The classes, each position starting from its class in `from` (0 where none passes).
    auto chooseClasses = [&](const int (&from)[3], int (&cls)[3]) {
        // Steel: the first class from the start on that carries both cases.
        for (int p = 0; p < 3; ++p)
        {
            if (!PositionInUse(m, p))
                continue;
            for (int c = from[p]; c <= kLargestPinClass && cls[p] == 0; ++c)
                if (SteelUtilisation(forces[p].pressure, steel[c], c) <= 1.0 && SteelUtilisation(forces[p].suction, steel[c], c) <= 1.0)
                    cls[p] = c;
        }

        // Concrete edge: a failing position moves up one class per pass, judged by its larger case at
        // the class it had when the pass began; from one 20 mm pin it goes to two, each taking half.
        // The first pass needs only the left and right classes; a middle pin that failed in steel
        // stops the passes after it, but does not keep the edge of the other two unchecked.
        auto classesInUseNonZero = [&] {
            for (int p = 0; p < 3; ++p)
                if (PositionInUse(m, p) && cls[p] == 0)
                    return false;
            return true;
        };
        if (cls[kLeft] > 0 && cls[kRight] > 0)
        {
            bool moved = true;
            for (bool firstPass = true; moved && (firstPass || classesInUseNonZero()); firstPass = false)
            {
                moved = false;
                for (int p = 0; p < 3; ++p)
                {
                    if (!pinned[p] || cls[p] == 0)
                        continue;
                    const double u = std::max(EdgeOfPressure(m, cls[p], p, forces[p]).utilisation,
                                              EdgeOfSuction(m, cls[p], p, forces[p]).utilisation);
                    if (cls[p] == kTwoPins)
                    {
                        if (u / 2.0 > 1.0)
                            cls[p] = 0;
                    }
                    else if (u > 1.0)
                    {
                        ++cls[p];
                        if (cls[p] == kTwoPins && u / 2.0 > 1.0)
                            cls[p] = 0;
                        moved = true;
                    }
                }
            }
        }
    };

    // The panel's largest choice is every position's least class.
    const int levelStart[3] = {start, start, start};
    int cls[3] = {};
    chooseClasses(levelStart, cls);
    // What each position would take from its own choice, for the line that says a choice was raised.
    int ownStart[3] = {1, 1, 1};
    for (int p = 0; p < 3; ++p)
        if (pinned[p])
            ownStart[p] = std::clamp(m.VerAnkBereichUn[p], 1, kLargestPinClass);
    int own[3] = {};
    chooseClasses(ownStart, own);
    for (int p = 0; p < 3; ++p)
        m.PinClassOnItsOwn[p] = PositionInUse(m, p) ? own[p] : 0;

    // A position without a passing class takes two pins and is marked as failing: its ratios
    // above 1 show in the report, and every later reader of the class finds a real pin size.
    for (int p = 0; p < 3; ++p)
    {
        if (!PositionInUse(m, p))
            continue;
        m.PinClassFailed[p] = cls[p] == 0 ? 1 : 0;
        m.FixingClassType2Un[p] = cls[p] == 0 ? kLargestPinClass : cls[p];
    }
    m.PinSizeIndex = std::max(m.FixingClassType2Un[kLeft], m.FixingClassType2Un[kRight]);

    // Each class's utilisations, as the choice above judged them, for the report's line of a
    // smaller pin the choice passed over.
    for (int p = 0; p < 3; ++p)
    {
        if (!pinned[p])
            continue;
        for (int c = 1; c <= kLargestPinClass; ++c)
        {
            const double edge = std::max(EdgeOfPressure(m, c, p, forces[p]).utilisation,
                                         EdgeOfSuction(m, c, p, forces[p]).utilisation);
            m.PinSteelRatioOfClass[c][p] = static_cast<float>(
                std::max(SteelUtilisation(forces[p].pressure, steel[c], c), SteelUtilisation(forces[p].suction, steel[c], c)));
            m.PinEdgeRatioOfClass[c][p] = static_cast<float>(c == kTwoPins ? edge / 2.0 : edge);
        }
    }

    // Values for the report, each position with its own class and its governing case.
    for (int p = 0; p < 3; ++p)
    {
        if (!PositionInUse(m, p))
            continue;
        const int c = m.FixingClassType2Un[p];  // never below the panel's minimum: its steel is known
        m.PinLeverFactor[p] = static_cast<float>(kAlphaM / steel[c].leverArm);
        const double steelPressure = SteelUtilisation(forces[p].pressure, steel[c], c);
        const double steelSuction = SteelUtilisation(forces[p].suction, steel[c], c);
        const bool suctionGoverns = steelSuction > steelPressure;
        m.PinShearForce[p] = static_cast<float>(suctionGoverns ? forces[p].suction : forces[p].pressure);
        m.PinShearRatio[p] = static_cast<float>(suctionGoverns ? steelSuction : steelPressure);

        const PinEdge pressure = EdgeOfPressure(m, c, p, forces[p]);
        const PinEdge suction = EdgeOfSuction(m, c, p, forces[p]);
        const PinEdge& edge = suction.utilisation > pressure.utilisation ? suction : pressure;
        m.PinEdgeRatio[p] = static_cast<float>(c == kTwoPins ? edge.utilisation / 2.0 : edge.utilisation);
        m.PinEdgeAlpha[p] = static_cast<float>(edge.alpha);
        m.PinEdgeBeta[p] = static_cast<float>(edge.beta);
        m.PinEdgeDistance[p] = static_cast<float>(edge.c1);
        m.PinEdgeResistance[p] = static_cast<float>(edge.resistance);
        m.PinPairSpacingUn[p] = static_cast<float>(30.0 * std::floor(edge.c1 / 100.0) + 30.0);
    }
}
