#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "calc/calculation_messages.h"
#include "calc/loads/areas_centroids.h"
#include "model/design_model.h"
#include "model/item_records.h"
#include "report/report_chapters.h"

// The tables of the openings and reinforcements of the element, beside the drawing of page 1.

namespace {

constexpr int kReinforcementKind = 2;
constexpr int kTakenPartSlot = 5316;  // "gerechnet: Teil im Element, A = %1 cm²"
// A cut that takes off less than this is no cut the engineer needs to read about (cm²).
constexpr double kCutAreaShown = 0.5;

// Opening i of the table, counted from 0 in the order the edges are collected: the rectangular,
// then the round, then the polygonal openings.
std::pair<ItemKind, int> OpeningOfRow(const DesignModel& m, int i)
{
    const int rect = ClampCount(m.RectOpeningCount, kMaxItems);
    const int round = ClampCount(m.RoundOpeningCount, kMaxItems);
    if (i < rect)
        return {ItemKind::RectOpening, i + 1};
    if (i < rect + round)
        return {ItemKind::RoundOpening, i - rect + 1};
    return {ItemKind::PolygonOpening, i - rect - round + 1};
}

float DepthOf(const DesignModel& m, ItemKind kind, int n)
{
    switch (kind) {
    case ItemKind::RectOpening: return m.ADicke[n];
    case ItemKind::RoundOpening: return m.ARDicke[n];
    default: return m.APDicke[n];
    }
}

}  // namespace

void AddOpeningsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const OpeningEdges& edges = build.Drawing.Edges;
    // A row per opening as entered; the outline in use may cut one into several pieces (the
    // corner element lists the openings of its first leg's part).
    const bool corner = m.PartCount > 1;
    const int rows = corner ? m.PartOpeningCount[0] : edges.OpeningCount;
    if (rows <= 0)
        return;
    // where the calculation takes less than was entered, a line under the opening says how much
    std::vector<OpeningAreas> areas;
    int notes = 0;
    for (int i = 0; i < rows && !corner; ++i) {
        const auto [kind, n] = OpeningOfRow(m, i);
        areas.push_back(AreasOfOpening(m, kind, n));
        notes += areas.back().entered - areas.back().taken >= kCutAreaShown ? 1 : 0;
    }
    CheckReportFlow(build, build.ReportY + (rows + notes + 2) * build.ReportMemoHeight);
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

    for (int i = 0; i < rows; ++i) {
        const OpeningExtent e = EdgesOfOpening(edges, i);
        AddTextRow(build, std::to_string(i + 1));
        const float values[] = {e.left, e.bottom, e.right - e.left, e.top - e.bottom};
        for (int k = 1; k <= 4; ++k)
            AddCell(build, ReportFixed(build, values[k - 1]), column(k), w / 6, "haCenter");
        const auto [kind, n] = OpeningOfRow(m, i);
        const bool through =
            corner ? m.PartOpeningDepth.size() > 0 && static_cast<size_t>(i) < m.PartOpeningDepth[0].size() &&
                         m.PartOpeningDepth[0][i] == m.PartFacingThickness[0]
                   : DepthOf(m, kind, n) == m.PartFacingThickness[0];
        AddCell(build, through ? "-" : "V", column(5), w / 8, "haCenter");
        if (!corner && areas[size_t(i)].entered - areas[size_t(i)].taken >= kCutAreaShown) {
            AddEmptyRow(build);
            AddCell(build,
                    FilledTextSlot(m, kTakenPartSlot, {ReportFixed(build, areas[size_t(i)].taken)}),
                    column(1), x + w - column(1), "haLeft");
        }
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
