#pragma once

#include <vector>

#include "platform/scene_graph.h"

// Cuts flat faces into triangles on the CPU, so that viewers and tests share one answer.
// The first contour is the outline, the others are holes. Each contour is oriented before it is
// cut (the outline one way, the holes the other) and the negative winding rule keeps a point
// inside the outline and outside every hole: overlapping holes stay open where they overlap, a
// hole that reaches past the outline cuts only what it covers. Contours of fewer than three
// points or without area are left out. The triangles face the outline's normal.
std::vector<SceneVertex> TriangulateContours(const std::vector<const std::vector<SceneVertex>*>& contours);

// The contours of a face as TriangulateContours takes them: a polygon's nodes, or a multipolygon's
// outline (contour 0) followed by its holes; none for a multipolygon without an outline.
std::vector<const std::vector<SceneVertex>*> FaceContours(const SceneObject& face);

// Fills a polygon's or multipolygon's `triangles` from its nodes or contours.
void TriangulateFace(SceneObject& face);

// The unit normal of a contour by Newell's rule; (0, 0, 0) for a contour without area.
SceneVertex ContourNormal(const std::vector<SceneVertex>& contour);
