#pragma once

class Canvas;
struct DesignModel;

// The load-bearing layer's edges in the front view, solid where visible and dotted where the
// facing layer covers them; then the layer's corners are rewritten to the shape the rest of the
// program uses (TSCornerCoords, TSOutline*), the rectangular openings are clipped at it and the
// layer's outline list (TSDrawnOutline*) is built.
void DrawLoadBearingEdges(DesignModel& m, Canvas& c);

// The load-bearing outline list from the rewritten corners, with a notch (never drawn) wherever an
// opening reaches an edge. Called by DrawLoadBearingEdges.
void BuildLoadBearingOutline(DesignModel& m, Canvas& c);
