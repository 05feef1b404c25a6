#pragma once

#include "report/report_build.h"

// The panel drawings of the calculation report: the front view with sections A and B in the box
// at the top of page 1, and the same turned by 90 degrees on the report's last page.
void DrawPanelOverview(ReportBuild& build);
void DrawPanelRotated(ReportBuild& build);
