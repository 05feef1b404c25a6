#pragma once

class Canvas;
struct DesignModel;

// Zones where the facing layer is thicker than Vors: the corner returns at the ends, the
// projection along the top and the thickening along the bottom. Each builder adds the zone as
// quadrilaterals (the model's edge pieces, with the zone's extra thickness for the weight) and
// flags which of their sides are hidden edges; DrawHiddenOutlineLines draws those sides. At most
// 21 pieces are kept: a builder adds none beyond.
void ClearZoneSets(DesignModel& m);
void BuildLeftReturnZones(DesignModel& m);
void BuildProjectionZones(DesignModel& m);
void BuildRightReturnZones(DesignModel& m);
void BuildThickeningZones(DesignModel& m);
void BuildGableProjectionZones(DesignModel& m);
// The same builders in the form the drawing pass calls them; they only fill lists and draw nothing.
void BuildLeftReturnZones(DesignModel& m, Canvas& c);
void BuildProjectionZones(DesignModel& m, Canvas& c);
void BuildRightReturnZones(DesignModel& m, Canvas& c);
void BuildThickeningZones(DesignModel& m, Canvas& c);
void DrawHiddenOutlineLines(DesignModel& m, Canvas& c);

// The builders that apply to the model, in their order (standard outline only).
void BuildZoneSets(DesignModel& m);
