#pragma once

#include <QImage>
#include <memory>
#include <string>

#include "platform/scene_graph.h"

// The 3D view's own resources: the meshes of the anchors and fittings and the two concrete
// textures, made by tools/make_meshes.py. A mesh is read once per run. What cannot be read is
// named once in a warning; the mesh then stands as a mark, the texture as plain grey.

// The mesh of the given name in scene units, or null when there is none that can be read.
std::shared_ptr<const SceneMesh> SceneMeshByName(const std::string& name);

// The texture image of the given name ("Beton_Fein", "Beton_Grob"), null when it cannot be read.
QImage ConcreteTextureImage(const std::string& name);

// Sets the scene's two concrete textures; the images of a build before are let go.
void LoadConcreteTextures(Scene& scene);
// Lets go of the scene's concrete textures; a second call does nothing.
void FreeConcreteTextures(Scene& scene);
