#pragma once

#include "model/design_model.h"
#include "platform/scene_graph.h"
#include "view3d/panel_scene.h"

// The fixings at the element's places as scene objects. A supported place shows its bolt group
// (plate, axle and bolts when the force there is negative, else the screw with its head, nut and
// sleeve), rolled over at the lower places. A pinned place shows its plate, one
// or two sleeves and the pin; a pinning of the largest class adds its second pin as a repeat of
// the group at the pair's spacing. At the corner plate's end a group turns onto the corner leg.

// The two facade-panel anchors' places, meshes and rods.
void ComputeAnchorModels(const DesignModel& m, PanelSceneState& state);
// Builds the left (1) or right (2) facade-panel anchor: embedded part, joint turned to its mounting
// angle with the threaded rod, and the upper part on the rod.
void BuildVXAnchorModel(const DesignModel& m, Scene& scene, PanelSceneState& state, int side);

// Fixing places, pin places and pin sizes from the calculated fixing points and classes.
void ComputeFixingPlaces(const DesignModel& m, PanelSceneState& state);

// Builds the group that the upper place's anchoring type asks for (0 middle, 1 left, 2 right).
void BuildUpperPlace(const DesignModel& m, Scene& scene, PanelSceneState& state, int place);

// Builds the group that the lower place's anchoring type asks for (0 middle, 1 left, 2 right).
void BuildLowerPlace(const DesignModel& m, Scene& scene, PanelSceneState& state, int place);

// Frees a group if it stands, with its second-pin proxy.
void ReleaseGroup(SceneGroup& group);

// Frees every fixing group of the last build.
void FreeFixingGroups(PanelSceneState& state);
