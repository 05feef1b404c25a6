#pragma once

struct DesignModel;

// Places every fixing point of the element (the four side-anchor sleeves, the two corner-plate
// points, the two VX anchors) in element coordinates and finds the facing-layer thickness at each
// of them (edge bands and reinforcements). In the polygon outline mode the top and bottom edges
// come from the editor's outline polygon (OutlinePolygonPointCount, OutlinePolygonX/Y).
void ComputeAnchorPositions(DesignModel& m);

// The corner plate's lower and upper fixing, measured from the end of the panel the plate stands
// at (cm): the corner distance, the layers of the return where the fixing sits behind them, and
// the fixing's own distance.
struct CornerFixingDistances
{
    double lower = 0.0;
    double upper = 0.0;
};
CornerFixingDistances CornerPlateFixingDistances(const DesignModel& m);

// A pinning of two pins (a lower place of the pin type that the pin check gave its largest class,
// places 0 at the corner, 1 left, 2 right) has its second pin PinPairSpacingUn beside the first,
// towards the element's inside: to the right of the left place and of the corner's at a left
// corner plate, to the left of the others.
bool HasSecondPin(const DesignModel& m, int place);
double SecondPinX(const DesignModel& m, int place);

// Facing-layer thickness at a VX anchor (side 1 left, 2 right) for a bracket of the given width,
// that is at that depth below the facing layer's top edge: the upper band while the depth is within
// it, a reinforcement there overriding. Reads the anchor's place from the last placement.
float FacingThicknessAtVXAnchor(DesignModel& m, int side, float depth);

// Default bracket height hx (cm) of a VX anchor from the insulation thickness (cm) and the
// mounting angle (degrees), for the VX anchor type in use.
float ComputeAnchorHeightHx(const DesignModel& m, double angle, float insulation);

// The recalculation's refresh of both default bracket heights: for each side whose hx check box
// (`ChB_hx1_Li`, `ChB_hx2_Re`) is clear, hx becomes the default of ComputeAnchorHeightHx without
// a parapet, or br plus the side's top-edge step with one, and its edit shows it.
void RefreshDefaultBracketHeights(DesignModel& m);
