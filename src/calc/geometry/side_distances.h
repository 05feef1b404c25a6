#pragma once

#include <string>
#include <vector>

struct DesignModel;

// The anchors and fixings of the two sides stand at distances from their own end of the panel:
// the left ones from the left end, the right ones from the right end. On a panel too short for
// them the left one comes to stand right of the right one, and the forces are shared out over
// places that no panel has.

// The ends the side distances are measured from, in element coordinates (cm): the standard
// outline's ends, or the free outline's bounding box.
struct PanelEnds
{
    float left = 0.0f;
    float right = 0.0f;
};
PanelEnds SideDistanceEnds(const DesignModel& m);

// A distance that does not fit the panel, with its line for the message list.
struct MisplacedDistance
{
    std::string Field;    // the model field(s), "VXLiX/VXReX"
    std::string German;
    std::string English;
};

// The distances that do not fit: a pair of sides whose places cross (left plus right more than
// the length), a distance below its least edge distance, a single anchor that does not keep its
// least distance from the far end, a side whose lower fixing (hu above the bottom edge) stands
// above its upper one (ho below the top edge), a fixing whose hu or ho puts it off the panel at its
// own place (under a sloped top or a gable), a corner-plate fixing outside the panel, a pin
// deeper than the facing layer at its fixing. In the order of the anchor panel. Where the panel
// leaves no value of a box room beside its least value (a length or a height not greater than the
// least edge distances, a return or main leg shorter than them, a corner element on which no corner
// distance gives both legs room), one line says so and names what to change, never two limits
// that exclude each other; the corner distances the lines offer meet in one value.
std::vector<MisplacedDistance> DistancesThatDoNotFit(const DesignModel& m);

// The VX anchors whose load point (the drop below the anchor that the checks found for the type in
// use) lies below the panel's bottom edge: the horizontal force would act on no panel. Read once
// the loads chose the type.
std::vector<MisplacedDistance> VXLoadPointsOffThePanel(const DesignModel& m);

// After the panel's length changed: a pair of sides that stands where the program put it (its
// start layout, or where an earlier length change moved it) takes the start layout where its two
// places keep at least a start distance apart, else the start layout shrunk with the panel (at
// least the least edge distance); its edits
// show the new distances and the message list says so. Distances the user typed stay as typed; the
// check before Calculate names them when they do not fit. On the corner element the corner
// distance the program set follows a panel shorter than the start length, and each side's
// distances that the program set follow their own leg: the return leg at the corner plate, the
// main leg beyond the corner fixings at the far end.
void FitStartDistancesToLength(DesignModel& m);

// The least distance of a VX anchor from its end for the type in use, cm.
float VXLeastEdgeDistance(const DesignModel& m);

// The least br of the VX type in use, cm.
double LeastBracketWidth(const DesignModel& m);

// The facing layer's bottom and top edge below and above a VX anchor at x (cm): on a free outline
// those of its bounding box.
struct VerticalEdges
{
    double bottom = 0.0;
    double top = 0.0;
};
VerticalEdges FacingEdgesAtVXAnchor(const DesignModel& m, float x);

// A distance the program sets itself for a VX anchor (a presence command): raised to the least
// edge distance, and for a single anchor kept that far from the other end, as long as the panel
// has room for it.
float FittingVXDistance(const DesignModel& m, float wanted, bool pair);
