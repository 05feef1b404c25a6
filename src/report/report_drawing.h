#pragma once

#include "report/report_build.h"

// The panel drawings of the calculation report: the front view with sections A and B in the box
// at the top of page 1, and the same turned by 90 degrees on the report's last page.
void DrawPanelOverview(ReportBuild& build);
void DrawPanelRotated(ReportBuild& build);

// The height of page 1's drawing box as the drawing is placed in it (page units); the drawing that
// leaves room in it is raised to its titles and the box shrinks to it.
constexpr int32_t kOverviewBoxHeight = 400;

// Page 1's drawing frame placed again as the report drew it, at its scale and raised as it was:
// for reading page 1's drawing once the turned one has placed its own. The model's origin moves.
void PlaceOverviewAsDrawn(DesignModel& m, DrawingFrame& frame, const ReportBuild& build);
