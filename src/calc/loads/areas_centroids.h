#pragma once

#include "model/design_model.h"
#include "model/item_records.h"

// Areas, weights and centres of gravity of the element, derived from its geometry after every
// recalculation. Volumes are summed as slabs: a polygon of area a with a thickness t whose near
// face lies at the depth z0 from the outer face. Openings always take volume away and thickenings
// (edge pieces, reinforcements, surrounds) always add it, whatever the turning sense of their
// point lists. A sum without volume leaves the centre of gravity it would give at its last value.

// Plane area (less the openings through the facing layer from its face) and area centroid of every
// part outline of the element polygon arrays.
void ComputePartCentroids(DesignModel& m);

// Weight, centre of gravity and loaded area of an element entered through its geometry inputs,
// from the facing-layer outline the drawing collected, the edge pieces, reinforcements, openings
// and surrounds.
void ComputeOutlineCentroid(DesignModel& m);

// Weight and centre of gravity per part over the element polygon arrays, and of the whole
// (corner) element; the active part's values become the element's.
void ComputeLayerCentroids(DesignModel& m);

// Takes the weight and centre of gravity of the active part as the element's.
void RoundSelectedPartValues(DesignModel& m);

// The facing area of an opening as entered (the rectangle, the arc closed by its chord, the
// polygon) and of the pieces of it that the weight takes off (those inside the outline in use),
// cm². Both are equal for an opening wholly on the panel.
struct OpeningAreas
{
    double entered = 0.0;
    double taken = 0.0;
};
OpeningAreas AreasOfOpening(const DesignModel& m, ItemKind kind, int n);
