#pragma once

class Canvas;
struct DesignModel;

// The facing layer in the front view. With the standard outline BuildFacingOutline builds the
// layer's outline list (VSDrawnOutline*, with the notches of the openings at its edges), which the
// centre of gravity is computed from; DrawFacingOutline draws that list, the corner-plate cut and
// the overall dimensions. With the editor's polygon DrawPolygonOutline draws the element polygon
// arrays instead. Both drawers end with the load symbols.
void BuildFacingOutline(DesignModel& m, Canvas& c);
void DrawFacingOutline(DesignModel& m, Canvas& c);
void DrawPolygonOutline(DesignModel& m, Canvas& c);

// The facing layer as the outline walk sees it.
struct WalkedLayer;
WalkedLayer FacingWalkedLayer(DesignModel& m);
