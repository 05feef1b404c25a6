#pragma once

#include "model/design_model.h"
#include "platform/scene_graph.h"
#include "view3d/panel_scene.h"

// The anchors' part of a scene build, run right after the previous build's objects are freed and
// the scene parameters are set: computes the load points and, for the facade-panel anchor system,
// builds the pinned lower places, the pin-load markers and the load symbols. The parapet-anchor system shows none of them.
void BuildAnchorModels(const DesignModel& m, Scene& scene, PanelSceneState& state);
