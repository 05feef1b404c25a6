#pragma once

#include <cstdint>

struct DesignModel;

// Which item a click on the editor's elevation drawing lands on. All four tests work in pixels of
// the drawing: a point (x, y) in cm is drawn at (x * DrawScaleX + DrawOffsetX,
// DrawOffsetY - y * DrawScaleY). They read the click from ClickPixelX/ClickPixelY (the cells
// HitPointX/HitPointY) and set HitResult to the number of the last item of their kind that contains
// the click; a miss leaves HitResult alone, so the caller clears it first.

// Rectangular openings as entered (AX, AY, AL, AH); the border counts as inside.
void HitTestRectOpening(DesignModel& m);
// Round openings by their facing-layer polyline (the clipped one, 20 points).
void HitTestRoundOpening(DesignModel& m);
// Polygonal openings: points APX + PolygonPointX, APY + PolygonPointY.
void HitTestPolygonOpening(DesignModel& m);
// Reinforcements (VerX, VerY, VerL, VerH); the border counts as inside.
void HitTestReinforcement(DesignModel& m);

enum class ClickedItemKind : int32_t
{
    None = 0,
    RectOpening = 1,
    RoundOpening = 2,
    PolygonOpening = 3,
    Reinforcement = 4,
};

struct ClickedItem
{
    ClickedItemKind kind = ClickedItemKind::None;
    int32_t number = 0;  // 1-based; 0 with kind None
};

// The item a click at pixel (clickX, clickY) selects: the kinds are tested in the order rectangular,
// round, polygonal openings, reinforcements, and a later kind's hit replaces an earlier one, so a
// reinforcement under an opening wins; within a kind the higher number wins.
ClickedItem FindClickedItem(DesignModel& m, float clickX, float clickY);
