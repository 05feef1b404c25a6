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
