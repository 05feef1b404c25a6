#pragma once

#include "model/design_model.h"
#include "platform/scene_graph.h"
#include "view3d/panel_scene.h"

// The symbols of the additional loads of the anchor panel's load tables: per row a yellow ball at
// the load's point, an arrow of fixed length along the load's axis whose head shows the load's sign
// (away from the point when negative, towards it when positive) and a label with the row number.
// Horizontal loads act across the wall (red arrows, "Zh" labels), vertical ones downwards (blue,
// "Zv"). Each symbol has its own root directly under the scene's objects.

// Pin loads show as markers: a plate with a post, a yellow ball, one red arrow per force (dead
// load, wind pressure, wind suction) whose head shows its sign, and a "V" label with the row number.

// Computes the load points of the pin loads and of both additional-load tables from the rows and the scene parameters.
void ComputeLoadArrowPoints(const DesignModel& m, PanelSceneState& state);

// One marker per pin load row, then its exists flag.
void BuildPinLoadMarkers(const DesignModel& m, Scene& scene, PanelSceneState& state);
// One symbol per row of the horizontal table, then its exists flag.
void BuildHorizontalLoadArrows(const DesignModel& m, Scene& scene, PanelSceneState& state);
// One symbol per row of the vertical table, then its exists flag.
void BuildVerticalLoadArrows(const DesignModel& m, Scene& scene, PanelSceneState& state);

// Frees the pin-load markers and load symbols of the last build that still exist.
void FreeLoadArrows(PanelSceneState& state);
