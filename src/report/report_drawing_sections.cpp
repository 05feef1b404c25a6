#include "report/report_drawing_parts.h"

// The sections through the left and right edge beside the front view.
void DrawSections(PanelDrawer& /*dr*/) {}
