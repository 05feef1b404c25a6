#include "articles/parts_list_report.h"

#include <algorithm>
#include <cmath>

#include "articles/Form_EinbauMontageteile.h"
#include "model/design_model.h"
#include "platform/controls.h"
#include "report/report_build.h"
#include "report/report_rows.h"

namespace {

constexpr int kColumnOffset = 30;

// Program texts and user texts alike print as they stand: only the titles carry mark-up.
void AddText(ReportBuild& build, const std::string& text, int size, const char* align, int left, int top, int width,
             int height, bool markup = false)
{
    build.ReportCurrentText = text;
    AddReportMemo(build, "Arial", size, align, left, top, width, height).html = markup;
}

// Designation over the whole width, description and quantity in the second and last third.
void AddTableRow(ReportBuild& build, int width, const std::string& designation, const std::string& description,
                 const std::string& quantity)
{
    const int x = build.ReportColumnX;
    const int third = width / 3;
    const int size = build.ReportFontSize + 1;
    const int height = build.ReportMemoHeight;
    AddText(build, designation, size, "haLeft", x, build.ReportY, width, height);
    AddText(build, description, size, "haLeft", x + third - kColumnOffset, build.ReportY, third, height);
    AddText(build, quantity, size, "haCenter", x + 2 * third - kColumnOffset, build.ReportY, third, height);
}

void AddHeadingRow(ReportBuild& build, int width)
{
    const std::string* texts = build.Model.PartsListHeadingTexts;
    build.ReportY += 2 * build.ReportLineHeight;
    build.ReportY += build.ReportLineHeight;
    // The column heads head every page the list runs on to.
    BeginTableHead(build);
    AddTableRow(build, width, texts[1], texts[2], texts[3]);
    EndTableHead(build);
}

void AddTitle(ReportBuild& build, int width, const std::string& text, bool markup)
{
    AddText(build, text, build.ReportFontSize + 4, "haLeft", build.ReportColumnX, build.ReportY, width,
            4 * build.ReportMemoHeight, markup);
}

// The positions whose parts are no design to order from, in red under the title.
void AddUnsoundPositions(ReportBuild& build, int width)
{
    for (const std::string& line : Form_Einbau_Montageteile->UnsoundPositionLines) {
        build.ReportY += build.ReportLineHeight;
        CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
        build.ReportCurrentText = line;
        AddReportMemoRed(build, "Arial", build.ReportFontSize + 1, "haLeft", build.ReportColumnX, build.ReportY, width,
                         build.ReportMemoHeight)
            .html = false;
    }
}

bool IsNotOrdered(const std::string& name)
{
    const std::vector<std::string>& names = Form_Einbau_Montageteile->NotOrderedPositions;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// After the project's totals: the parts of each position whose design does not stand, under its
// name, marked as not ordered; `key` (empty: every category) as the totals above.
void AddNotOrderedPositions(ReportBuild& build, int width, const std::string& key, int category)
{
    const TForm_Einbau_Montageteile& form = *Form_Einbau_Montageteile;
    const DesignModel& m = build.Model;
    // Each block is a table of its own: its heading, not the totals' column heads, opens a page.
    EndTable(build);
    for (const std::string& name : form.NotOrderedPositions) {
        build.ReportY += 2 * build.ReportLineHeight;
        // The heading goes on with its column heads and first row: never alone at a page's foot.
        CheckReportFlow(build, build.ReportY + 7 * build.ReportLineHeight + build.ReportMemoHeight);
        AddTitle(build, width, "<b>" + ReportMarkupEscaped(NotOrderedHeading(name)) + "</b>", true);
        AddHeadingRow(build, width);
        if (key.empty()) {
            for (int k = 0; k < 15; ++k)
                PrintPartsQuery(build, width, form.PartCategoryKeys[k], name, m.PartCategoryTexts[k]);
        } else {
            PrintPartsQuery(build, width, key, name, m.PartCategoryTexts[category]);
        }
        EndTable(build);
    }
}

void AddPositionBlock(ReportBuild& build, int width, const std::string& name)
{
    const TForm_Einbau_Montageteile& form = *Form_Einbau_Montageteile;
    const DesignModel& m = build.Model;
    CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
    AddTitle(build, width, m.PartsListHeadingTexts[4], true);
    build.ReportY += 2 * build.ReportLineHeight;
    AddTitle(build, width, IsNotOrdered(name) ? NotOrderedHeading(name) : name, false);
    AddHeadingRow(build, width);
    for (int k = 0; k < 15; ++k)
        PrintPartsQuery(build, width, form.PartCategoryKeys[k], name, m.PartCategoryTexts[k]);
    EndTable(build);
}

}  // namespace

void PrintPartsQuery(ReportBuild& build, int width, const std::string& key, const std::optional<std::string>& position,
                     const std::string& caption)
{
    const std::vector<PartsRow> rows = Form_Einbau_Montageteile->Database().CategoryRows(key, position);
    if (rows.empty())
        return;
    build.ReportY += 2 * build.ReportLineHeight;
    AddText(build, caption, build.ReportFontSize + 1, "haLeft", build.ReportColumnX, build.ReportY, width,
            build.ReportMemoHeight);
    for (const PartsRow& row : rows) {
        build.ReportY += build.ReportLineHeight;
        AddTableRow(build, width, row.designation, row.description, PartsSumText(row));
        CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
    }
}

void BuildPartsListReport(ReportBuild& build)
{
    const TForm_Einbau_Montageteile& form = *Form_Einbau_Montageteile;
    const DesignModel& m = build.Model;
    build.PartsListPrintFlag = 1;
    StartReportLayout(build);

    CreateReportPage(build);
    const int width = int(std::lround(build.ReportPageRef->width - 50));
    build.ReportColumnWidth = width;
    // The first page's title sits at the top of its content.
    build.ReportY = build.ReportY + 10 - 25;

    if (form.RB_Projektweise->isChecked()) {
        CheckReportFlow(build, build.ReportY + 2 * build.ReportMemoHeight);
        AddTitle(build, width, m.PartsListHeadingTexts[0], true);
        AddUnsoundPositions(build, width);
        AddHeadingRow(build, width);
        const int k = std::clamp(form.SelectedCategoryIndex, 0, 14);
        if (form.SelectedCategoryKey.empty()) {
            for (int c = 0; c < 15; ++c)
                PrintPartsQuery(build, width, form.PartCategoryKeys[c], std::nullopt, m.PartCategoryTexts[c]);
        } else {
            PrintPartsQuery(build, width, form.SelectedCategoryKey, std::nullopt, m.PartCategoryTexts[k]);
        }
        AddNotOrderedPositions(build, width, form.SelectedCategoryKey, k);
    } else if (form.RB_Positionsweise->isChecked()) {
        // The positions as the form lists them: by their names in the file as the parts were read.
        const std::vector<std::string>& names = form.PositionNames;
        if (form.SelectedPositionName.empty()) {
            for (const std::string& name : names) {
                AddPositionBlock(build, width, name);
                // Every further block starts on a page of its own.
                build.ReportY = 921;
            }
        } else if (form.SelectedPositionRow >= 1 && size_t(form.SelectedPositionRow) <= names.size()) {
            AddPositionBlock(build, width, names[size_t(form.SelectedPositionRow - 1)]);
        }
    }
}
