#pragma once

#include <cstdint>

struct DesignModel;

// Editing the free element outline (OutlinePolygonPointCount, OutlinePolygonX/Y) in the outline
// editor. The editor draws one centimetre as one pixel: the point (x, y) lies at pixel
// (origin.x + x, origin.y - y).

inline constexpr int kOutlinePolygonSlots = 101;

struct OutlineOrigin
{
    float x = 0.0f;  // px of the point (0, 0)
    float y = 0.0f;
};

// The polygon taken from the element outline of the last recalculation (part 0 of PartOutlines).
void LoadOutlineFromElement(DesignModel& m);

// Moves the polygon so that its smallest x and its smallest y are 0.
void MoveOutlineToOrigin(DesignModel& m);

// PolygonBoundingBox = smallest x, smallest y, largest x, largest y of the polygon.
void ComputeOutlineBoundingBox(DesignModel& m);

// The crossing of an edge nearest to the pointer (px, py) along the four rays down, up, left and
// right of 1000 pixels; a touch at the pointer or at an edge's end point does not count. Ties go
// to the later ray and the later edge.
struct EdgeCrossing
{
    int edge = -1;  // the edge from point `edge` to the next point; -1 when no ray met an edge
    float x = 0.0f;  // px
    float y = 0.0f;
};
EdgeCrossing NearestEdgeCrossing(DesignModel& m, OutlineOrigin origin, float px, float py);

// "Punkt neu": the pointer position becomes a new point after the first point of the nearest edge
// (after the nearest point when no ray meets an edge; appended to a polygon without points).
// False, and nothing changes, when the polygon is full.
bool InsertOutlinePointAtPointer(DesignModel& m, OutlineOrigin origin, float px, float py);

// "Punkt einfügen": the crossing on the nearest edge becomes a new point of that edge. False, and
// nothing changes, when no ray meets an edge or the polygon is full.
bool InsertOutlinePointOnEdge(DesignModel& m, OutlineOrigin origin, float px, float py);

// A new last point at the pointer position. False when the polygon is full.
bool AppendOutlinePoint(DesignModel& m, OutlineOrigin origin, float px, float py);

// Point `number` (1-based) to the pointer position; nothing for a number that names no point.
void MoveOutlinePoint(DesignModel& m, int number, OutlineOrigin origin, float px, float py);

// Removes point `number` (1-based); the following points move down. Nothing for a number that
// names no point.
void DeleteOutlinePoint(DesignModel& m, int number);
