#pragma once

#include <cstdint>

#include "model/design_model.h"

// A drawn outline list of the model (points 1..62, a count and a pen-up flag per point: -1 where
// the segment that ends at the point is not drawn). Appending beyond the last slot is refused:
// the list keeps its first 62 points.
struct OutlineList
{
    int32_t& count;
    float (&x)[63];
    float (&y)[63];
    float (&penUp)[63];

    static constexpr int kMaxPoints = 62;

    void Clear() { count = 0; }
    void Append(float px, float py, float pen = 0.0f);
};

OutlineList FacingOutlineList(DesignModel& m);
OutlineList LoadBearingOutlineList(DesignModel& m);

// One layer as the outline walk sees it: its corners, roof slopes, the counters of the openings
// cut at its edges and the openings' drawing records in that layer.
struct WalkedLayer
{
    float leftX;          // left edge
    float bottomLeftY;    // start point (leftX, bottomLeftY)
    float topLeftY;       // top of the left edge
    float ridgeX;         // gable point, used only with `gable`
    float ridgeY;
    float rightX;         // right edge
    float topRightY;      // top of the right edge
    float bottomRightY;   // the bottom-right corner (rightX, bottomRightY)
    float bottomCornerY;  // the bottom edge's height at rightX, where the bottom walk ends
    float leftSlope;      // rise per cm of the roof left of the ridge, measured from leftX
    float rightFall;      // fall per cm of the roof right of the ridge
    bool gable;
    int32_t leftCount;
    int32_t topLeftCount;
    int32_t topRightCount;
    int32_t rightCount;
    int32_t bottomCount;
    // The records of the layer: points [n][0..5], marks [n][1..6].
    const float (*recordX)[7];
    const float (*recordY)[7];
    const float (*marks)[7];
    const int32_t* inLayer;    // per opening, 1 when it lies in this layer
    // Whether the notch an opening cuts into an edge leaves the edge open: every opening in the
    // load-bearing layer, only the openings through the whole facing layer.
    bool everyNotchOpen;
    // The bottom notch ends at record point 5 (a facing layer whose bottom falls to the right)
    // instead of point 4.
    bool bottomNotchAtPoint5;
};

// Walks the layer's outline round from the bottom-left corner, up the left edge, along the top,
// the right edge upwards after a jump to the bottom-right corner, and back along the bottom,
// cutting a notch wherever a rectangular opening reaches an edge; appends to the list.
void WalkLayerOutline(const DesignModel& m, const WalkedLayer& layer, OutlineList& list);
