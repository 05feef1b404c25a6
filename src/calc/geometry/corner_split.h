#pragma once

#include <cstdint>
#include <vector>

#include "model/design_model.h"

// A corner element is drawn unfolded: its two legs lie side by side in the elevation and the
// corner is a vertical line `EckAbst` from the end where the corner plate sits. Part 0 of the
// element polygon arrays is the leg away from the corner plate, part 1 the leg on its side.

// The two pieces of a polygon split at a vertical line, and where its edges met the line.
struct VerticalSplit
{
    PolygonPointList left;
    PolygonPointList right;
    int hits = 0;             // places where the polygon passes the cut line (a mere touch is none)
    float firstHitY = -1.0f;  // y of the first and the last of them; -1 for none
    float lastHitY = -1.0f;
};

// The lowest and highest y of the cut line; outline parts beyond them are not cut.
inline constexpr float kCutLineBottomY = -300.0f;  // cm
inline constexpr float kCutLineTopY = 700.0f;      // cm

// Splits a closed outline at x = cutX. The first list keeps point 1 at its head (and, when the
// line misses the outline, again at its end); the piece holding any point left of the cut is the
// left one.
VerticalSplit SplitOutlineVertically(DesignModel& m, const PolygonPointList& outline, float cutX);

// Splits an opening or item at x = cutX. Each piece ends with the polygon's point where the walk
// met it; the walk starts in the list of the side `pointOneLeft` names. That choice matters only
// for a point 1 on the cut: each piece still gets just what lies on its side.
VerticalSplit SplitPieceVertically(DesignModel& m, const PolygonPointList& polygon, float cutX, bool pointOneLeft);

// Cuts the facing-layer outline and the facing-layer openings of part 0 at the corner into the
// two parts of the element polygon arrays (stored from each part's own x origin) and derives the
// area and centroid of each part.
void SplitOutlineAtCut(DesignModel& m);

// Builds the final two-part element polygon arrays of a corner element from the one-part arrays:
// every polygon kind is cut at the corner on both legs, the strip of the corner itself belongs to
// neither. Works out `CornerColumnVolume` and ends with the weights and centres of gravity of the
// two legs.
void SplitOutlineAndOpenings(DesignModel& m);

// The items of a corner element by leg ([0] the leg away from the plate, [1] the leg at it), each
// item's outline with its thickness, position and kind, dealt as the two-part arrays deal them.
struct CornerLegItems
{
    std::vector<PolygonList> ItemOutlines;
    std::vector<std::vector<float>> ItemThickness;
    std::vector<std::vector<float>> ItemPosition;
    std::vector<std::vector<int32_t>> ItemKind;
};

// Deals the items of the one-part arrays to the two legs without touching the arrays. The
// elevation's last pass leaves the whole element's items in the arrays, where the report and the
// click tests read them; the 3D page draws each leg with its own.
CornerLegItems ItemsOfCornerLegs(DesignModel& m);
