#pragma once

#include <vector>

#include "model/design_model.h"
#include "model/element_polygon_arrays.h"

// A round opening is a circle, or an arc closed by its chord, held per layer as a polyline of 20
// points: points 0..18 along the arc in 18 equal steps from ARA counter-clockwise through
// |ARE - ARA| degrees, point 19 the point that closes the polygon (a copy of point 18, or where a
// layer edge cuts the circle).

inline constexpr int kRoundPolylinePoints = 20;
inline constexpr int kRoundArcSteps = 18;  // also the ring segments of a full circle's surround

// Where a free outline cuts a circle with several of its corners inside, the polyline closes
// through all of them: points 19, 20, ... (RoundOpeningClosingPoints of them). The points of
// round opening n's polylines in use, at least kRoundPolylinePoints.
int RoundOpeningPolylinePoints(const DesignModel& m, int n);

// Round opening n's facing polyline, the points in use.
PolygonPointList RoundOpeningFacingOutline(const DesignModel& m, int n);

// Round opening n as entered, uncut: its arc from ARA through |ARE - ARA| degrees in 18 steps,
// closed by its chord.
PolygonPointList RoundOpeningAsEntered(const DesignModel& m, int n);

// The pieces of round opening n in the facing layer that the calculation takes and the drawing
// shows: the polyline's one piece, or every piece a free outline cut a whole circle into.
PolygonList RoundOpeningFacingPieces(const DesignModel& m, int n);

// At most this many ring segments of the openings' surround are kept.
inline constexpr int kMaxSurroundSegments = 360;

// The arc that a round opening's polylines, its ring segments and the areas of the calculation
// walk: from ARA counter-clockwise through |ARE - ARA| degrees, or for a circle entered whole the
// arc the outline in use kept of it at the last redraw.
struct RoundOpeningArc
{
    double start = 0.0;  // degrees
    double sweep = 0.0;  // degrees; 360 or more is the whole circle
};
RoundOpeningArc DrawnArcOfRoundOpening(const DesignModel& m, int n);

// Every arc of the circle along round opening n's pieces: the drawn arc, or each arc a free
// outline kept of a whole circle it cut into several pieces. Its ring segments follow them.
std::vector<RoundOpeningArc> RoundOpeningArcs(const DesignModel& m, int n);

// The extent of round opening n as its dimensions give it: the arc as entered, closed by its
// chord. An opening entered as a full circle keeps its whole circle; where an outline cuts it, the
// piece the calculation takes (the kept arc and the point that closes it along the cut). In cm, in
// the panel's coordinates.
struct RoundOpeningBox
{
    float left = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float top = 0.0f;
};
RoundOpeningBox RoundOpeningExtent(const DesignModel& m, int n);

// Where the vertical line at x passes through round opening n (the same arc as its extent): the
// offsets of its lowest and highest point from the centre's height. False when the line misses the
// opening or only touches it.
bool RoundOpeningCrossing(const DesignModel& m, int n, float x, float& lowOffset, float& highOffset);

// Both polylines of every round opening, from the angles as they stand.
void PolygonizeRoundOpenings(DesignModel& m);

// One polyline of the current opening (ItemLoopIndex). The facing one also lays the opening's ring
// segments into the surround list while Fell is not 0, replacing the ones the opening had there.
void PolygonizeRoundOpeningFacing(DesignModel& m);
void PolygonizeRoundOpeningLoadBearing(DesignModel& m);

// Cuts the current opening, entered as a full circle, to the outline of a layer (with a free
// outline in use, to that outline for both layers): rewrites the kept arc (RoundOpeningCutStart,
// RoundOpeningCutEnd; the typed ARA and ARE stay) and that layer's polyline, whose point 19 closes it along the cut. A circle wholly outside
// the layer leaves the layer flag 0 and a polyline shrunk to the centre (no area). A circle a free
// outline crosses more than twice keeps every piece inside (RoundOpeningFacingPieces).
void ClipRoundOpeningToFacingLayer(DesignModel& m);
void ClipRoundOpeningToLoadBearingLayer(DesignModel& m);

// The round-opening pass of the elevation drawing: it sets both layer flags of every round opening
// to 1 and cuts every full-circle opening to the facing layer, then to the load-bearing layer, on
// the standard outline and on a free one alike, so that the opening the calculation takes is the
// one the drawing shows whatever outline it was made on; an arc's outline (its arc and chord) is
// made again from its values.
void ClipRoundOpeningsToLayers(DesignModel& m);

// The four corners of one ring segment of opening n between the radii r and r + Felb, from the
// angle theta through step degrees: (r, theta), (r, theta + step), (r + Felb, theta + step),
// (r + Felb, theta).
void RoundOpeningRingSegment(const DesignModel& m, int n, double theta, double step, float (&x)[4], float (&y)[4]);

// The surround list is keyed per opening: round opening n by n, the reveal of rectangular opening
// k by -k. Removing a key before laying its segments again keeps a redraw from doubling them.
void RemoveSurroundSegments(DesignModel& m, int key);
// Appends one quadrilateral under the key; a full list refuses it (false) instead of writing past
// its last slot.
bool AppendSurroundSegment(DesignModel& m, int key, const float (&x)[4], const float (&y)[4]);
