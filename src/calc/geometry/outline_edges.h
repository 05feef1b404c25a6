#pragma once

struct DesignModel;

// Heights (cm) of the standard outline's edges at an x of the element, from the results of
// ComputeElementOutline. The anchor placement, the bracket geometry and the sleeve heights all
// measure their points from these edges.

// Top edge of the facing layer; with the gable on, a point exactly at the gable x belongs to the
// left part of the edge.
double FacingTopEdgeAt(const DesignModel& m, float x);

// Bottom edge of the facing layer.
double FacingBottomEdgeAt(const DesignModel& m, float x);

// Top edge of the load-bearing layer, whose top-left corner lies at `topLeftY`.
double LoadBearingTopEdgeAt(const DesignModel& m, float x, float topLeftY);

// Searches the editor's outline polygon along the vertical line through x from startY to the
// other side and keeps the edge crossing farthest from startY. A line through a vertex crosses the
// outline there when the outline passes across it (a ridge, a step); a vertex it only touches (the
// outline's leftmost or rightmost point) is no crossing. Returns false, leaving edgeY alone, when
// the line meets no edge.
bool FindOutlinePolygonEdge(DesignModel& m, float x, float startY, float& edgeY);

// Top edge of the facing layer of the outline in use, the one the drawing draws: the free
// outline's highest edge over x while it is in use, else the standard outline's.
double FacingTopEdgeInUseAt(DesignModel& m, float x);
