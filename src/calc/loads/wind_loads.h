#pragma once

#include <optional>

struct DesignModel;

// Peak velocity pressure q(z) in kN/m² of the wind inputs; none for a building height above 300 m
// or a wind zone or terrain category outside the profiles.
std::optional<double> VelocityPressure(const DesignModel& m);

// The message-list line saying that q(z) could not be determined, by the model's language.
const char* UndefinedVelocityPressureText(int language);

// Adds that line to the message list when the computed wind loads have no q(z) to stand on.
void ReportUndefinedVelocityPressure(DesignModel& m);

// Peak velocity pressure q(z) from wind zone, terrain, site altitude and building height, 0 when
// the inputs have none; shown in the anchor panel's label of g(z).
void ComputeVelocityPressure(DesignModel& m);

// External pressure coefficients of the chosen wall zones over the loaded area, and from them the
// characteristic wind pressure and suction (of the element, or of both legs of a corner element);
// with typed wind loads the values are read from the anchor panel's edits instead.
void ComputeWindPressureCoefficients(DesignModel& m);
