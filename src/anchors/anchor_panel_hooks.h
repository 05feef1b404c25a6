#pragma once

#include <functional>

// Routines of the panel editor that the anchor panel runs and that the start-up installs once the
// forms are created. Empty hooks do nothing, so the panel works and is tested on its own.
struct AnchorPanelHooks
{
    // Copies ShowDimensions into every dimension flag of the elevation and the items.
    std::function<void()> ApplyShowDimensionsToItems;
    // Places and shows or hides the dimension, section and bottom-detail edits of the elevation.
    std::function<void()> LayoutDimensionEdits;
};

AnchorPanelHooks& PanelHooks();
