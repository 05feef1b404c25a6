#pragma once

struct DesignModel;

// Peak velocity pressure q(z) from wind zone, terrain, site altitude and building height; shown in
// the anchor panel's label of g(z).
void ComputeVelocityPressure(DesignModel& m);

// External pressure coefficients of the chosen wall zones over the loaded area, and from them the
// characteristic wind pressure and suction (of the element, or of both legs of a corner element);
// with typed wind loads the values are read from the anchor panel's edits instead.
void ComputeWindPressureCoefficients(DesignModel& m);
