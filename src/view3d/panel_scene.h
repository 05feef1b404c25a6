#pragma once

#include <cstdint>

#include "model/design_model.h"
#include "platform/scene_graph.h"

// The 3D scene of the element's layers: the facing layer of every part with its openings and
// items, and the load-bearing layer with its openings, each a textured, transparent solid made of
// faces and walls. The scene is never edited: every build frees the objects of the one before and
// creates all anew from the element polygon arrays.
struct PanelSceneState
{
    float SceneLengthDivisor = 150.0f;  // centimetres per scene unit
    float SceneOffsetX = 0.0f;          // scene units: half the element's width
    float SceneOffsetY = 0.0f;          // scene units: top margin of the elevation plus half its height
    float CornerLegOffset = 0.0f;       // scene units: corner fold from the element's middle
    SceneObject* SceneRootMain = nullptr;    // layers of part 0, the camera's target
    uint8_t SceneRootMainExists = 0;
    SceneObject* SceneRootCorner = nullptr;  // layers of the corner leg
    uint8_t SceneRootCornerExists = 0;

    // Pin load points, scene units, rows 1..20, and the size of their markers' posts.
    float PinLoadMarkerX[kLoadRowSlots] = {};
    float PinLoadMarkerY[kLoadRowSlots] = {};
    float PinLoadMarkerDepth = 0.0f;
    float PinLoadMarkerDiameter = 0.0f;
    float PinLoadMarkerHeight = 0.0f;
    SceneObject* PinLoadMarkerRoots[kLoadRowSlots] = {};
    uint8_t PinLoadMarkersExist = 0;
    int PinLoadMarkerRootCount = 0;
    // Load points of the additional loads, scene units, rows 1..20 (entry 0 unused).
    float HorLoadArrowX[kLoadRowSlots] = {};
    float HorLoadArrowY[kLoadRowSlots] = {};
    float HorLoadArrowDepth = 0.0f;
    float VertLoadArrowX[kLoadRowSlots] = {};
    float VertLoadArrowZ[kLoadRowSlots] = {};
    float VertLoadArrowY = 0.0f;
    // The load symbols of the last build, one root per table row.
    SceneObject* HorLoadArrowRoots[kLoadRowSlots] = {};
    uint8_t HorLoadArrowsExist = 0;
    int HorLoadArrowRootCount = 0;
    SceneObject* VertLoadArrowRoots[kLoadRowSlots] = {};
    uint8_t VertLoadArrowsExist = 0;
    int VertLoadArrowRootCount = 0;
};

// Texture names of the facing layer (with its openings and items) and of the load-bearing layer.
inline constexpr const char* kConcreteFine = "Beton_Fein";
inline constexpr const char* kConcreteCoarse = "Beton_Grob";

// Builds the layer objects from the element polygon arrays as the last recalculation left them:
// sets the divisor and the offsets, frees the previous build, creates the two roots (the corner
// root turned onto the corner leg when a corner plate is on) and the layers in two passes (outer
// faces with walls and reveals, then inner faces). The anchors' scene objects and the load
// symbols are built between the release and the layers.
void BuildPanelLayers(DesignModel& m, Scene& scene, PanelSceneState& state);

// Frees the objects of the last build that still exist; a second call frees nothing.
void FreeSceneObjects(Scene& scene, PanelSceneState& state);

// The main window's scene and the objects of its last build.
Scene& PanelScene();
PanelSceneState& PanelSceneObjects();
