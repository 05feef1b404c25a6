#pragma once

#include "model/design_model.h"

// Design dead load of the element (kN): the corner element's weight with the corner plate, the
// standard element's otherwise, times the partial factor of the dead load.
inline float DesignDeadLoad(const DesignModel& m)
{
    return m.GammaG * (m.CornerPlateOn == 1 ? m.CornerElementWeight : m.PanelWeight);
}
