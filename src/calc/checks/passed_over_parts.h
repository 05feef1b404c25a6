#pragma once

#include <string>
#include <vector>

#include "calc/checks/failed_checks.h"

struct DesignModel;

// A size the calculation tried at a place and passed over for the next larger one, because one
// of the checks that choose the size failed with it: the compression bolt's buckling or the bearing
// under its nut, the tooth anchor's buckling, the pin's steel or the concrete edge in front of it,
// and the VX type's load level. Only the size directly below the one taken is named: each check
// gives a smaller size less resistance still, so it fails the smaller ones too. A size below the
// panel's choice was never tried and is not named.
struct PassedOverPart
{
    VerificationKind kind;  // BoltBuckling, BoltBearing, ToothAnchor, PinSteel, ConcreteEdge, VXAnchor
    int level;              // 0 bottom, 1 top; a VX type 0
    int position;           // 0 between, 1 left, 2 right; a VX type the side of its governing anchor
    int tried;              // the size class passed over (rod, strap, pin class; the VX type 1..5)
    int taken;              // the size class taken
    float ratio;            // the utilisation above 1 with the size tried; for a VX type its force, kN
    float limit;            // a VX type's load limit, kN; 1 for the others
};

// The sizes passed over by the last calculation, in the order of the report's tables.
std::vector<PassedOverPart> PassedOverParts(const DesignModel& m);

// The name of a size as the anchor panel's lists and the parts list call it: "M16", "t = 5 mm",
// "Ø20", "2 × Ø20", "VX2-C" (by the kind of check that tried it).
std::string SizeName(const DesignModel& m, VerificationKind kind, int size);
