#pragma once

#include "model/element_polygon_arrays.h"

struct DesignModel;

// The pieces of `subject` that lie inside `clip`, both simple polygons (no crossing edges) in
// either turning sense. A subject wholly inside comes back unchanged as one piece; one wholly
// outside, or a polygon without area, gives none. The pieces of a cut subject turn
// counter-clockwise (y upwards); where the clip's edges run through the subject they bound the
// pieces, and edges the two share are kept once.
PolygonList IntersectPolygons(const PolygonPointList& subject, const PolygonPointList& clip);

// The facing layer's outline in use: the free outline as the user entered it while it is in use,
// else the standard outline's corners.
PolygonPointList FacingOutlineInUse(const DesignModel& m);

// The pieces of an item (opening or reinforcement, in panel coordinates) that lie inside the
// outline in use: what the drawing shows and the calculation takes.
PolygonList ItemPiecesInOutline(const DesignModel& m, const PolygonPointList& item);
