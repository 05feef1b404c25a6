#pragma once

#include <optional>
#include <vector>

#include "calc/input_check.h"

struct DesignModel;

// The VX anchors' parts as the geometry of the inputs makes them: a bracket height hx or a
// threaded rod that comes out 0 or shorter cannot be built, and the report and the parts list
// would print it. Each such anchor is refused with the box that gives it: a bracket height the
// user typed, or a bracket width given under a parapet, by its own box, else the wall distance (the
// insulation), with the least wall distance whose parts can be built; the anchor whose bracket
// spans the corner plate's own insulation by the corner plate's wall distance, with its least
// value. Empty when every present anchor's parts have a length. Changes nothing.
std::vector<RefusedInput> FindUnbuildableAnchorParts(const DesignModel& m);

// The least wall distance (cm, on the decimals its box keeps) for which every present VX anchor's
// bracket height and threaded rod come out longer than 0, the brackets worked out as the wall
// distance's box works them out; nothing when no wall distance up to the box's largest does. An
// anchor whose bracket spans the corner plate's own insulation is not the wall distance's.
std::optional<double> LeastBuildableWallDistance(const DesignModel& m);

// The check of a calculation once it worked out the brackets for the VX type its loads chose, before
// anything of its results is shown, printed or ordered: when a part cannot be built (or a VX
// anchor's load point for that type lies below the panel or out of concrete, or the second pin of
// a pinning stands out of concrete), the message
// list names it and says that nothing was calculated, the position stays not calculated (no parts
// are listed) and the result is false. Before the loads there is no type to judge the brackets by:
// those of an earlier type would refuse a position that the type of its own loads builds.
bool CheckAnchorPartsAfterCalculation(DesignModel& m);

// The same for the points the plate model's forces work out anew: a pinning its checks gave two
// pins whose second one stands out of concrete ends the calculation as above.
bool CheckWorkedOutAnchorsAfterPlateModel(DesignModel& m);

// The element as the last redraw laid it out keeps no area of its facing and no weight: openings
// cover it whole.
bool PanelLeftWithoutArea(const DesignModel& m);
