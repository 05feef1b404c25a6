#pragma once

// The drawers that DrawPanelView calls besides the outlines, plan band and section walls, for the
// code that includes them together.
#include "view2d/anchor_sections.h"
#include "view2d/anchor_symbols.h"
#include "view2d/dimension_edit_layout.h"
#include "view2d/item_drawers.h"
#include "view2d/load_symbols.h"
#include "view2d/section_edge_details.h"
