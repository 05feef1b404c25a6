#include <algorithm>
#include <string>

#include "model/design_model.h"
#include "report/report_chapters.h"

// The tables of the openings and reinforcements of the element, beside the drawing of page 1.

namespace {

constexpr int kReinforcementKind = 2;

}  // namespace

void AddOpeningsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const int rows = m.PartOpeningCount[0];
    if (rows <= 0)
        return;
    CheckReportFlow(build, build.ReportY + (rows + 2) * build.ReportMemoHeight);
    // the flow check may have moved the report into the other column
    const int x = build.ReportColumnX;
    const int w = build.ReportColumnWidth;
    AddTextRow(build, m.ReportTexts[41]);
    auto column = [&](int k) { return x + k * (w / 6) - 30; };
    BeginTableHead(build);
    AddTextRow(build, m.ReportTexts[0] + m.ReportTexts[22]);
    const char* heads[] = {"X", "Y", "B", "H"};
    for (int k = 1; k <= 4; ++k)
        AddCell(build, heads[k - 1], column(k), w / 6, "haCenter");
    AddCell(build, "Wind", column(5), w / 8, "haCenter");
    AddEmptyRow(build);
    for (int k = 1; k <= 4; ++k)
        AddCell(build, "[cm]", column(k), w / 6, "haCenter");
    EndTableHead(build);

    const OpeningEdges& edges = build.Drawing.Edges;
    for (int i = 0; i < rows; ++i) {
        const OpeningExtent e = EdgesOfOpening(edges, i);
        AddTextRow(build, std::to_string(i + 1));
        const float values[] = {e.left, e.bottom, e.right - e.left, e.top - e.bottom};
        for (int k = 1; k <= 4; ++k)
            AddCell(build, ReportFixed(build, values[k - 1]), column(k), w / 6, "haCenter");
        const bool through = m.PartOpeningDepth.size() > 0 && static_cast<size_t>(i) < m.PartOpeningDepth[0].size() &&
                             m.PartOpeningDepth[0][i] == m.PartFacingThickness[0];
        AddCell(build, through ? "-" : "V", column(5), w / 8, "haCenter");
    }
    AddEmptyRow(build);
}

void AddReinforcementsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    if (m.ItemOutlineCount[0] <= 0 || m.ItemOutlines.empty())
        return;
    // Only the reinforcements are listed: the item outlines also hold the edge zones and the ring
    // segments of round reveals, which are no input of the user's.
    std::vector<int> items;
    const int outlines = std::min<int>(m.ItemOutlineCount[0], static_cast<int>(m.ItemOutlines[0].size()));
    for (int j = 0; j < outlines; ++j) {
        if (m.ItemKind.size() > 0 && static_cast<size_t>(j) < m.ItemKind[0].size() && m.ItemKind[0][j] == kReinforcementKind)
            items.push_back(j);
    }
    if (items.empty())
        return;
    CheckReportFlow(build, build.ReportY + (static_cast<int>(items.size()) + 2) * build.ReportMemoHeight);
    const int x = build.ReportColumnX;
    const int w = build.ReportColumnWidth;
    AddTextRow(build, m.ReportTexts[42]);
    auto column = [&](int k) { return x + k * (w / 7) - 30; };
    BeginTableHead(build);
    AddTextRow(build, m.ReportTexts[0] + m.ReportTexts[22]);
    const char* heads[] = {"X", "Y", "B", "H", "D", "Z"};
    for (int k = 1; k <= 6; ++k)
        AddCell(build, heads[k - 1], column(k), w / 7, "haCenter");
    AddEmptyRow(build);
    for (int k = 1; k <= 6; ++k)
        AddCell(build, "[cm]", column(k), w / 7, "haCenter");
    EndTableHead(build);

    int row = 0;
    for (const int j : items) {
        const PolygonPointList& outline = m.ItemOutlines[0][j];
        const int points = std::min<int>(m.ItemOutlinePointCount[0][j], static_cast<int>(outline.size()));
        float minX = 1e8f, maxX = -1e8f, minY = 1e8f, maxY = -1e8f;
        for (int k = 0; k < points; ++k) {
            minX = std::min(minX, outline[k].X);
            maxX = std::max(maxX, outline[k].X);
            minY = std::min(minY, outline[k].Y);
            maxY = std::max(maxY, outline[k].Y);
        }
        AddTextRow(build, std::to_string(++row));
        const float values[] = {minX, minY, maxX - minX, maxY - minY, m.ItemThickness[0][j], m.ItemPosition[0][j]};
        for (int k = 1; k <= 6; ++k)
            AddCell(build, ReportFixed(build, values[k - 1]), column(k), w / 7, "haCenter");
    }
    AddEmptyRow(build);
}
