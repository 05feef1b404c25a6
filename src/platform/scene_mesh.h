#pragma once

#include <memory>
#include <string>

#include "platform/scene_graph.h"

// Reads a mesh from Wavefront OBJ text: polygons are cut into triangles, positions are multiplied
// by `unit` (scene units per unit of the file). Corners without a normal take their triangle's.
// Returns null, with the reason in `error`, when the text holds no triangle or does not parse.
std::shared_ptr<const SceneMesh> ParseObjMesh(const std::string& text, double unit, std::string& error);
