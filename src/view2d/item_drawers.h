#pragma once

class Canvas;
struct DesignModel;

// The items in the front view, each in the pen colour the pipeline chose for it (the selected one
// green): dashed and ItemPenWidth wide when it lies behind the outer face, else solid and one
// pixel wider.

// Rectangular openings: the sides of their facing-layer records that do not lie on the layer's
// edge, then (while Fell is not 0) the reveal lines beside them, whose quadrilaterals replace the
// opening's earlier ones in the surround list under the key -k.
void DrawRectOpenings(DesignModel& m, Canvas& c);
// Round openings lying in the facing layer: the closed facing polyline.
void DrawRoundOpenings(DesignModel& m, Canvas& c);
// Polygonal openings; with no other opening a small circle marks the origin.
void DrawPolygonOpenings(DesignModel& m, Canvas& c);
// Reinforcements as rectangles; their corners are kept in ReinforcementCornerX/Y.
void DrawReinforcements(DesignModel& m, Canvas& c);
