#pragma once

#include <functional>

class Canvas;
struct DesignModel;

// The recalculation after every input change: recomputes the element geometry the calculation
// needs (a first drawing pass on a null canvas builds the outlines, opening records and section
// lists), the polygon arrays, weights and centres of gravity and the default bracket heights,
// then draws the elevation that stays on the screen, clears the calculated state and disables
// printing. Without VX anchors it ends with the friction forces.
void RecalcAndRedraw(DesignModel& m);

// One drawing pass of the 2D view: frame, view transform, item pre-pass, outlines, edit layout,
// openings, plan view, side sections and anchors, in their fixed order.
void DrawPanelView(DesignModel& m, Canvas& canvas);

// The frame of the four regions and the captions of the front view and the two sections.
void DrawViewFrame(DesignModel& m, Canvas& canvas);

// Scales and pixel origins of the front view from the element's extent and the drawing area;
// sets ElementRightOffset and ElementMaxHeight (ElementHeight) too.
void ComputeFrontViewTransform(DesignModel& m);

// Who is told that the elevation canvas holds a new picture (the editor repaints its image).
struct ElevationViewHooks
{
    std::function<void()> Repainted;
};
ElevationViewHooks& ElevationHooks();

// Installs RecalcAndRedraw into the calculation's hooks for the model the program edits.
void InstallElevationView();
