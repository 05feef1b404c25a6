#pragma once

#include <cstdint>
#include <string>

#include "model/design_model.h"
#include "platform/scene_graph.h"

// The 3D scene of the element's layers: the facing layer of every part with its openings and
// items, and the load-bearing layer with its openings, each a textured, transparent solid made of
// faces and walls. The scene is never edited: every build frees the objects of the one before and
// creates all anew from the element polygon arrays.
// A group of scene objects under one root, standing in the scene while `Exists` is 1. A second-pin
// proxy is not under the root; it goes with its group.
struct SceneGroup
{
    SceneObject* Root = nullptr;
    SceneObject* Proxy = nullptr;
    uint8_t Exists = 0;
};

// Centimetres per scene unit: every length enters the scene divided by it.
inline constexpr float kSceneLengthDivisor = 150.0f;

// Pin sizes of the pin groups of a build, centimetres; the diameters by place (0 middle, 1 left,
// 2 right), each from its own place's pin class.
struct ScenePinSet
{
    float PinDiameter[3] = {};
    float SleeveDiameter[3] = {};
    float SleeveLength = 0.0f;
    float PinLength = 0.0f;
};

// The anchor channel of the rail group being built: its mesh, its nut and its bolts, centimetres.
struct SceneRailSet
{
    std::string Rail;
    std::string Nut;
    float BoltLength = 0.0f;
    float BoltRadius = 0.0f;
};

// Bolt sizes shared by all bolt groups of a build, centimetres, and their meshes.
struct SceneBoltSet
{
    float PlateHeight = 0.0f;
    float PlateWidth = 0.0f;
    float PlateThickness = 0.0f;
    float AxleDiameter = 0.0f;
    float ShortBoltRadius = 0.0f;
    float ShortBoltLength = 0.0f;
    float ScrewRadius = 0.0f;
    float ScrewLength = 0.0f;
    std::string SmallHead, Head, Nut, Sleeve;
};

// A facade-panel anchor: its place, its three meshes and its threaded rod, scene units.
struct SceneAnchorModel
{
    SceneGroup Group;
    SceneVertex Position;
    std::string EmbeddedPart, Joint, UpperPart;
    SceneVertex JointOffset;
    SceneVertex UpperPartOffset;
    float RodRadius = 0.0f;
    float RodLength = 0.0f;
};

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

    // Lower fixing places and pin places, scene units, by place: 0 middle, 1 left, 2 right.
    SceneVertex FixingPlaceUn[3];
    SceneVertex PinPlace[3];
    int AnchorLoadClass = 0;
    SceneAnchorModel AnchorModelLi, AnchorModelRe;
    SceneVertex FixingPlaceOb[3];
    ScenePinSet PinSet;
    int FixingBoltClass = 0;
    SceneBoltSet BoltSet;
    SceneGroup BoltGroupUn[3], BoltGroupUnNeg[3];  // lower places: plain and negative-force variant
    SceneGroup BoltGroupOb[3], BoltGroupObNeg[3];  // upper places
    SceneGroup PinGroup[3];   // one sleeve, by place
    SceneGroup PinGroup2[3];  // two sleeves, by place
    SceneRailSet RailSet;
    SceneGroup RailGroupUn[3];  // anchor channels of the lower places, by place
    SceneGroup RailGroupOb[3];  // of the upper places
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
