#pragma once

struct DesignModel;

// Single-span system, standard layout: shares the forces perpendicular to the panel (wind, pin
// loads, horizontal additional loads, the horizontal components of the VX anchor forces) and the
// moments of eccentric vertical loads onto the four restraints, treated as an elastic group whose
// stiffness follows the inverse of each restraint's free length. Writes `AnchorDesignForce`
// (actions 0 to 7, left and right positions) and `RestraintLength`.
void DistributeLoadsToAnchors(DesignModel& m);
