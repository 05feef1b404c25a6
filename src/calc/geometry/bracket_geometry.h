#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DesignModel;

// Bracket of each VX anchor: dimensions br and hx, mounting angle and threaded-rod length, shown in
// the anchor panel. side: 1 left, 2 right. mode: 1 br given (parapet only), 2 hx given (no parapet
// only), 3 geometry changed (standard angle), 4 as 3 with the parapet rule. Every call refreshes
// the upper-part offsets, top-edge steps, reaches, both angle labels and both rod lengths.
// The type whose constants it takes is the one the anchor checks chose last (LoadPointVXType); the
// call records that type and, for the given side, the modes that work a bracket out from what the
// user gave or from the standard angle. Mode 0 refreshes only what every call refreshes: the side's
// bracket stands as it was given. Mode 1 also follows an anchor or a reinforcement that moved, which
// gives no br: it records nothing, and ComputeBracketFromGivenWidth records a br the user gave.
void ComputeBracketGeometry(DesignModel& m, int32_t side, int32_t mode);

// The side's bracket from the br the user gave (mode 1), recorded as given, so that a calculation
// that chooses another VX type keeps that br.
void ComputeBracketFromGivenWidth(DesignModel& m, int32_t side);

// True when a VX anchor is present and the brackets were worked out for another type than the one
// the anchor checks chose last.
bool BracketsNeedTheTypeInUse(const DesignModel& m);

// Works both brackets out again with the constants of the type in use, each side in the mode its
// bracket was last worked out in, so that what the user gave (br or hx) stands; then the anchor
// heights that the user did not give.
void ComputeBracketsForTypeInUse(DesignModel& m);

// With a parapet, pushes the upper side sleeves down below the load-bearing layer's top edge
// (plus the least edge distance for a support anchorage); never raises them. A depth it raises is
// noted as the program's, with the depth the box held before.
void ComputeSleeveHeights(DesignModel& m);

// The sleeve depths are only ever raised, so the same inputs in another order can leave another
// depth: one raised for an earlier outline (or parapet) that the outline in use does not ask for,
// or a depth the outline in use would raise further. One line per upper side
// sleeve whose depth is not what the inputs give in any order, naming its box and both depths:
// "Verankerung oben, ho rechts: 65,80 cm wurden für eine frühere Kontur ermittelt und bleiben
// stehen; die Kontur in Gebrauch ergibt 28,80 cm." The depths stay as they are: the box is the
// user's.
std::vector<std::string> KeptUpperSleeveDepthLines(DesignModel& m);

// Records those lines in the message list.
void RecordKeptUpperSleeveDepths(DesignModel& m);
