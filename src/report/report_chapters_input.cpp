#include "report/report_chapters.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/fe/plate_fe.h"
#include "calc/form_access.h"
#include "calc/loads/load_tables.h"
#include "model/design_model.h"
#include "model/text_language.h"

namespace {

const char* const kAnchorForm = "Form02_Anker";

struct WallPair
{
    int left = 0;
    int right = 1;
};

// With the corner plate the corner return (wall 1) is the left wall when it sits on the left.
WallPair Walls(const DesignModel& m)
{
    return m.CornerPlateLeft == 1 ? WallPair{1, 0} : WallPair{0, 1};
}

}  // namespace

void AddTitleChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const int h = build.ReportMemoHeight;
    // The title stands on the cursor's own row (just below the drawing on page 1).
    build.ReportCurrentText = m.ReportTexts[23];
    AddReportMemo(build, "Arial", build.ReportFontSize + 1, "haLeft", build.ReportColumnX, build.ReportY,
                  build.ReportColumnWidth, h);
    CheckReportFlow(build, build.ReportY + 4 * h);
    AddParagraph(build, m.ReportTexts[24], 6);
    build.ReportY = int32_t(std::trunc(build.ReportY + 4.5 * build.ReportLineHeight));
    build.ReportCurrentText = m.ReportTexts[0];
    AddReportMemo(build, "Arial", build.ReportFontSize + 1, "haLeft", build.ReportColumnX, build.ReportY,
                  build.ReportColumnWidth, h);
}

void AddActionsAndGeometryChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const int h = build.ReportMemoHeight;

    // The element's extents over the outline of its first part.
    float smallestX = 1e8f, smallestY = 1e8f, largestX = -1e8f, largestY = -1e8f;
    if (!m.PartOutlines.empty()) {
        const PolygonPointList& outline = m.PartOutlines[0];
        const size_t count = std::min(outline.size(), size_t(std::max(0, m.PartOutlinePointCount[0])));
        for (size_t i = 0; i < count; ++i) {
            smallestX = std::min(smallestX, outline[i].X);
            largestX = std::max(largestX, outline[i].X);
            smallestY = std::min(smallestY, outline[i].Y);
            largestY = std::max(largestY, outline[i].Y);
        }
    }
    // The extents are differences of the outline's coordinates, which carry the float's noise (a
    // corner plate's leg from 676,7 to 1478,2 was printed 801,50006 cm long): they print as a
    // coordinate does, to a hundredth.
    const float length = largestX - smallestX;
    const float height = largestY - smallestY;

    CheckReportFlow(build, build.ReportY + 15 * h);
    const std::string* t = m.ReportTexts;
    AddTextRow(build, t[26]);
    AddTextRow(build, t[27] + CoordinateText(length) + " cm");
    AddTextRow(build, t[28] + CoordinateText(height) + " cm");
    AddTextRow(build, t[29] + ReportFixed(build, m.Vors, 1) + " cm");
    if (m.CornerPlateOn == 0)
        AddTextRow(build, t[30] + " b = " + ReportFixed(build, m.Damm, 1) + " cm");
    else
        AddTextRow(build, t[30] + " b<sub>li</sub> = " + ReportFixed(build, m.InsulationThicknessLeft, 1) + " cm" +
                              " b<sub>re</sub> = " + ReportFixed(build, m.InsulationThicknessRight, 1) + " cm");
    const bool corner = m.CornerPlateOn != 0;
    const float cx = corner ? m.CornerCentroidX : m.CentroidX;
    const float cy = corner ? m.CornerCentroidY : m.CentroidY;
    const float cz = corner ? m.CornerCentroidZ : m.CentroidZ;
    AddTextRow(build, t[31] + "X<sub>s</sub> = " + ReportFixed(build, cx) + " cm, " + "Y<sub>s</sub> = " +
                          ReportFixed(build, cy) + " cm, " + "Z<sub>s</sub> = " + ReportFixed(build, cz) + " cm, ");
    AddTextRow(build, t[32] + ReportGeneral(m.Betonwichte) + " kN/m³");
    AddEmptyRow(build);
    AddTextRow(build, t[33] + Forms().ItemText(kAnchorForm, "CB_Betongute", m.BInd - 1));
    AddTextRow(build, t[34] + ReportGeneral(m.Bede) + " cm");
    // Two rows high, yet the next row follows after one line: the empty row lies over its second.
    ReportObject& reinforcement =
        AddTextRow(build, t[35] + "As = 1,88 cm²/m " + InLanguage(m, "ohne Nachweis", "without verification"));
    reinforcement.height = std::max(reinforcement.height, 2.0 * h);
    AddEmptyRow(build);
    AddTextRow(build, t[37]);
    if (!corner) {
        AddTextRow(build, "W<sub>D,k</sub> = " + ReportFixed(build, m.Wdd) + " kN/m², W<sub>S,k</sub> = " +
                              ReportFixed(build, m.Wsd) + " kN/m²");
    } else {
        const WallPair walls = Walls(m);
        AddTextRow(build, "W<sub>D,k, li</sub> = " + ReportFixed(build, m.WindPressureWall[walls.left]) +
                              " kN/m², W<sub>S,k, li</sub> = " + ReportFixed(build, m.WindSuctionWall[walls.left]) +
                              " kN/m²");
        AddTextRow(build, "W<sub>D,k, re</sub> = " + ReportFixed(build, m.WindPressureWall[walls.right]) +
                              " kN/m², W<sub>S,k, re</sub> = " + ReportFixed(build, m.WindSuctionWall[walls.right]) +
                              " kN/m²");
    }
    AddEmptyRow(build);
}

void AddStaticSystemChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const int reasons = int(m.FESkipReasons.size());
    CheckReportFlow(build, build.ReportY + (5 + 2 * reasons) * build.ReportMemoHeight);
    AddTextRow(build, m.ReportTexts[38]);
    // The system whose forces the report prints: the plate model only where it was solved, and
    // then the lines that said why it was not.
    AddTextRow(build, Forms().ItemText(kAnchorForm, "CB_BerechnungsArt", m.FESolved == 1 ? 0 : 1));
    // In the report's language, whatever the language of the message list that showed them.
    for (const GermanEnglishText& reason : m.FESkipReasons)
        AddTextRow(build, reason.In(m.ReportLanguage));
    AddEmptyRow(build);
    AddEmptyRow(build);
}

namespace {

// The line below a row of a point-load table that the forces left out (none for the others).
std::string LeftOutNote(const DesignModel& m, const std::optional<PointLoadTable>& table, int row)
{
    if (!table || LoadRowApplied(m, *table, row))
        return {};
    return LoadRowLeftOutText(m, *table, row, m.ReportLanguage);
}

// One table of additional loads: heading, head line, a row per used row of the table (number,
// then its values fixed), an empty row. Column k of n lies at x + k (w / n) - 30, w / n wide. A
// row of a point-load table that the forces left out says so on the line below it.
void AddLoadTable(ReportBuild& build, int headingSlot, const float (*cells)[kLoadRowSlots], int count,
                  const std::vector<std::string>& heads, const char* firstAlign,
                  std::optional<PointLoadTable> table = std::nullopt)
{
    const DesignModel& m = build.Model;
    const int n = int(heads.size()) + 1;
    int notes = 0;
    for (int r = 1; r <= count; ++r)
        notes += LeftOutNote(m, table, r).empty() ? 0 : 2;
    CheckReportFlow(build, build.ReportY + (count + notes + 1) * build.ReportMemoHeight);
    AddTextRow(build, m.ReportTexts[headingSlot]);
    const int x = build.ReportColumnX;
    const int width = build.ReportColumnWidth / n;
    auto columnLeft = [&](int k) { return x + k * width - 30; };
    auto align = [&](int k) { return k == 1 ? std::string(firstAlign) : std::string("haCenter"); };
    BeginTableHead(build);
    AddTextRow(build, m.ReportTexts[0] + m.ReportTexts[22]);
    for (int k = 1; k < n; ++k)
        AddCell(build, m.ReportTexts[0] + heads[size_t(k - 1)], columnLeft(k), width, align(k));
    EndTableHead(build);
    for (int r = 1; r <= count; ++r) {
        AddTextRow(build, std::to_string(r));
        for (int k = 1; k < n; ++k)
            AddCell(build, ReportFixed(build, cells[k][r]), columnLeft(k), width, align(k));
        if (const std::string note = LeftOutNote(m, table, r); !note.empty())
            AddTextRow(build, note);
    }
    EndTable(build);
    AddEmptyRow(build);
}

}  // namespace

void AddPinLoadsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    if (m.PinLoadCount <= 0)
        return;
    const int count = std::min(m.PinLoadCount, kLoadRowSlots - 1);
    AddLoadTable(build, 48, m.PinLoad, count,
                 {"X [cm]", "Y [cm]", "F<sub>h,g,d</sub> [kN]", "F<sub>h,wd,d</sub> [kN]", "F<sub>h,ws,d</sub> [kN]"},
                 "haLeft", PointLoadTable::PinLoads);
    CheckReportFlow(build, build.ReportY + 4 * build.ReportMemoHeight);
    AddParagraph(build, m.ReportTexts[25], 3);
    build.ReportY += build.ReportLineHeight + build.ReportMemoHeight;
}

namespace {

// A table of additional loads (x, the position across, the load, its partial factor), printed
// only while it has rows.
void AddAdditionalLoadChapter(ReportBuild& build, int headingSlot, const float (*cells)[kLoadRowSlots], int32_t count,
                              const char* positionHead, const char* loadHead,
                              std::optional<PointLoadTable> table = std::nullopt)
{
    if (count <= 0)
        return;
    AddLoadTable(build, headingSlot, cells, std::min(count, kLoadRowSlots - 1), {"X [cm]", positionHead, loadHead, "γ"},
                 "haCenter", table);
}

}  // namespace

void AddHorizontalLoadsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    AddAdditionalLoadChapter(build, 46, m.AddLoadHor, m.AddLoadHorCount, "Y [cm]", "Z<sub>h,k</sub> [kN]",
                             PointLoadTable::HorizontalLoads);
}

void AddVerticalLoadsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    AddAdditionalLoadChapter(build, 47, m.AddLoadVert, m.AddLoadVertCount, "Z [cm]", "Z<sub>v,k</sub> [kN]",
                             PointLoadTable::VerticalLoads);
}

void AddPanelLoadChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    CheckReportFlow(build, build.ReportY + 5 * build.ReportMemoHeight);
    // The cells stand in the column the flow check leaves the chapter in.
    const int x = build.ReportColumnX;
    const int w = build.ReportColumnWidth;
    AddTextRow(build, m.ReportTexts[49]);

    // Forces in kN; the areas are cm².
    const double dead = m.PanelWeightDesign / m.GammaG;
    auto force = [](float load, float area) { return double(load) * area / 10000.0; };
    auto kilonewtons = [&](double value) { return ReportFixed(build, value) + " kN"; };
    if (m.CornerPlateOn == 0) {
        const int width = w / 3;
        struct Row
        {
            int slot;
            const char* symbol;
            double force;
        };
        const Row rows[] = {{50, "G<sub>k</sub> = ", dead},
                            {51, "W<sub>D,k</sub> = ", force(m.Wdd, m.PartArea[0])},
                            {52, "W<sub>S,k</sub> = ", force(m.Wsd, m.PartArea[0])}};
        for (const Row& row : rows) {
            AddTextRow(build, m.ReportTexts[row.slot]);
            AddCell(build, row.symbol, x + width, width, "haRight");
            AddCell(build, kilonewtons(row.force), x + 2 * width, width, "haRight");
        }
    } else {
        const int width = w / 5;
        auto at = [&](int k) { return x + k * width; };
        const WallPair walls = Walls(m);
        AddTextRow(build, m.ReportTexts[50]);
        AddCell(build, "G<sub>k</sub> = ", at(1), width, "haRight");
        AddCell(build, kilonewtons(dead), at(4), width, "haRight");
        struct WindRow
        {
            int slot;
            const char* symbol;  // D or S
            const float* loads;
        };
        const WindRow rows[] = {{51, "D", m.WindPressureWall}, {52, "S", m.WindSuctionWall}};
        for (const WindRow& row : rows) {
            AddTextRow(build, m.ReportTexts[row.slot]);
            AddCell(build, std::string("W<sub>") + row.symbol + ",k,li</sub> = ", at(1), width, "haRight");
            AddCell(build, kilonewtons(force(row.loads[walls.left], m.PartArea[walls.left])), at(2), width, "haRight");
            AddCell(build, std::string("W<sub>") + row.symbol + ",k,re</sub> = ", at(3), width, "haRight");
            AddCell(build, kilonewtons(force(row.loads[walls.right], m.PartArea[walls.right])), at(4), width,
                    "haRight");
        }
    }
    AddEmptyRow(build);
}
