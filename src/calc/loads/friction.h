#pragma once

struct DesignModel;

// Friction coefficient of the pairings offered by the anchor panel's friction choice, by item index
// ("ohne Eigengewichteinwirkung", concrete-concrete, concrete-steel, concrete-rubber, steel-steel,
// plastic-plastic); 0 for an index outside the list.
float FrictionCoefficientOfPairing(int itemIndex);

// Design vertical loads on the two lower fixings from the element's weight and the vertical
// additional loads, and the friction forces they allow; shown on the anchor panel.
void ComputeFrictionForces(DesignModel& m);
