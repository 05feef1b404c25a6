#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "calc/checks/anchor_checks.h"
#include "calc/checks/check_common.h"
#include "calc/checks/failed_checks.h"
#include "calc/form_access.h"
#include "calc/loads/load_tables.h"
#include "calc/loads/anchor_actions.h"
#include "model/design_model.h"
#include "model/mounting_parts.h"
#include "report/report_chapters.h"
#include "report/report_rows.h"

using anchor_checks::AnchoringType;
using anchor_checks::kLeft;
using anchor_checks::kLower;
using anchor_checks::kMiddle;
using anchor_checks::kRight;
using anchor_checks::kUpper;

namespace {

const char* const kAnchorForm = "Form02_Anker";
const char* const kCornerPlateForm = "Form5";

// Text pieces of the places: side infix of the entry names and index of the fixing text.
const char* SideName(int position)
{
    return position == kMiddle ? "Mi" : position == kLeft ? "Li" : "Re";
}

int FixingIndex(int level, int position)
{
    // [0] top left, [1] top middle, [2] top right, [3] bottom left, [4] bottom middle, [5] bottom right
    const int column = position == kLeft ? 0 : position == kMiddle ? 1 : 2;
    return level == kUpper ? column : 3 + column;
}

bool NegativeForce(const DesignModel& m, int level, int position)
{
    return (level == kUpper ? m.NegativeForceOb[position] : m.NegativeForceUn[position]) == 1;
}

// Anchoring types: top 1 support, 2 rail; bottom 1 support, 2 pins, 3 rail.
bool IsSupport(int type)
{
    return type == anchor_checks::kTypeSupport;
}
bool IsRail(int level, int type)
{
    return type == (level == kUpper ? anchor_checks::kUpperTypeRail : anchor_checks::kLowerTypeRail);
}
bool IsPinning(int level, int type)
{
    return level == kLower && type == anchor_checks::kLowerTypePin;
}

// The designation of a place's part: entry name = part key + side + level ("GewHulLiOb"), the pins'
// parts without the level ("DornLi").
const std::string& PlacePart(const DesignModel& m, const char* key, int level, int position)
{
    std::string name = std::string(key) + SideName(position);
    if (std::string_view(key) != "Dorn" && std::string_view(key) != "Huelse")
        name += level == kUpper ? "Ob" : "Un";
    return PartDesignation(m, name.c_str());
}

const std::string& AnchorPart(const DesignModel& m, const char* key, int side)
{
    return PartDesignation(m, (std::string(key) + (side == kRight ? "Re" : "Li")).c_str());
}

// The two part rows of a place by its anchoring type (row 1 or 2); empty for a type without parts.
std::string PlacePartRow(const DesignModel& m, int level, int position, int row)
{
    const int type = AnchoringType(m, level, position);
    const char* key = nullptr;
    if (IsSupport(type))
        key = row == 1 ? "GewHul" : "Schraub";
    else if (IsRail(level, type))
        key = row == 1 ? "Schiene" : "ZALasche";
    else if (IsPinning(level, type))
        key = row == 1 ? "Dorn" : "Huelse";
    return key ? PlacePart(m, key, level, position) : std::string();
}

// The parts of one item, joined by " + "; a part the position does not name is left out, so that
// the legend never shows an empty link.
std::string Joined(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        if (!part.empty())
            text += (text.empty() ? "" : " + ") + part;
    return text;
}

// What names a part in the legend: its article number, or for the parts without one (the fixing
// means of the upper part, the additional reinforcement) the text that describes them.
const std::string& LegendPart(const DesignModel& m, const std::string& entryName)
{
    static const std::string none;
    const int index = MountingPartIndex(entryName);
    if (index < 0)
        return none;
    const MountingPartEntry& entry = m.MountingParts[size_t(index)];
    return MountingPartHasNoArticleNumber(index) ? entry.EBT2 : entry.EBT1;
}

std::string AnchorItemText(const DesignModel& m, int side)
{
    const std::string at = side == kRight ? "Re" : "Li";
    auto part = [&](const char* key) { return LegendPart(m, key + at); };
    return Joined({part("Obteil"), part("BefOTeil"), part("GewStange"), part("Garnitur"), part("ZusBew"),
                   LoadPointVXType(m) == 5 ? part("ZusBewZus") : std::string()});
}

// The item of a place, or nothing for an anchoring type without a symbol.
bool PlaceItemText(const DesignModel& m, int level, int position, std::string& text)
{
    const int type = AnchoringType(m, level, position);
    const std::string& fixing = m.FixingText[FixingIndex(level, position)];
    auto part = [&](const char* key) { return PlacePart(m, key, level, position); };
    if (IsSupport(type))
    {
        // The fixing to the shell belongs to the suction holder.
        const bool suction = NegativeForce(m, level, position);
        text = Joined({part("GewHul"), part("NagTel"), part("Schraub"), part("UScheibe"), part("Mutter"),
                       suction ? part("SogHalt") : std::string(), suction ? fixing : std::string()});
        return true;
    }
    if (IsRail(level, type))
    {
        text = Joined({part("Schiene"), part("ZALasche"), fixing});
        return true;
    }
    if (IsPinning(level, type))
    {
        text = Joined({part("Dorn"), part("Huelse")});
        return true;
    }
    return false;
}

// The left and right anchor's value of one action component.
struct AnchorPair
{
    double left;
    double right;
};

// A titled group of the three components of an action on both anchors, vertical, horizontal and
// resultant, whose symbols carry `index` ("g,d", "d,min", ...), and an empty row after it.
void AddAnchorActionGroup(ReportBuild& build, const std::string& title, const std::string& index, AnchorPair vertical,
                          AnchorPair horizontal, AnchorPair resultant)
{
    AddTextRow(build, title);
    const struct
    {
        const char* symbol;
        AnchorPair values;
    } rows[] = {{"F<sub>v,", vertical}, {"F<sub>h,", horizontal}, {"R<sub>z,", resultant}};
    for (const auto& row : rows)
    {
        AddLabelRow(build, row.symbol + index + "</sub> = ");
        AddAnchorCells(build, ReportValue(build, row.values.left, " kN"), ReportValue(build, row.values.right, " kN"));
    }
    AddEmptyRow(build);
}

// A load case whose every row the forces leave out: its title and the line that says it has no
// load, instead of values of 0 that read as a case that was calculated.
void AddLoadCaseWithoutLoad(ReportBuild& build, const std::string& title, PointLoadTable table)
{
    AddTextRow(build, title);
    AddWrappedTextRow(build, LoadCaseLeftOutText(table, build.Model.ReportLanguage));
    AddEmptyRow(build);
}

// The head of a per-anchor table: its title, an empty row and the column heads, on a new page
// unless `rows` memo heights fit below.
void AddAnchorTableHead(ReportBuild& build, const std::string& title, int rows)
{
    CheckReportFlow(build, build.ReportY + rows * build.ReportMemoHeight);
    AddTextRow(build, title);
    AddEmptyRow(build);
    AddAnchorHeads(build);
}

// Adds the listed items of one kind (and level) to the report's legend, in the list's order.
void AddListedItems(ReportBuild& build, ReportItemKind kind, int level = 0)
{
    for (const ReportItem& item : ReportItemList(build.Model))
        if (item.kind == kind && (kind != ReportItemKind::Place || item.level == level))
            AddReportItem(build, item.text);
}

std::string UserText(const std::string& form, const std::string& memo)
{
    return Forms().Text(form, memo);
}

// A fixing cell: the whole text of a fixing memo in bold, two memo heights high.
void AddFixingCell(ReportBuild& build, const std::string& form, const std::string& memo, ReportColumn column,
                   const char* open = "<b>")
{
    AddValueCell(build, open + ReportMarkupEscaped(UserText(form, memo)) + "</b>", column, 2);
}

// An empty row `lines` line heights below the last row.
void AddEmptyRowAfter(ReportBuild& build, int lines)
{
    build.ReportY += (std::max(lines, 1) - 1) * build.ReportLineHeight;
    AddEmptyRow(build);
}

void AddPlacePartCell(ReportBuild& build, int level, int position, int row, ReportColumn column)
{
    const std::string part = PlacePartRow(build.Model, level, position, row);
    if (AnchoringType(build.Model, level, position) > 0)
        AddValueCell(build, ReportBold(part), column);
}

}  // namespace

// ---- Shared columns, rows and texts --------------------------------------------------------------

AnchorColumnSet AnchorColumns(const ReportBuild& build)
{
    const int x = build.ReportColumnX;
    const int third = build.ReportColumnWidth / 3;
    return {{x + third, third}, {x + 2 * third, third}, {x + build.ReportColumnWidth / 2, third}};
}

bool PlaceShown(const ReportBuild& build, int position)
{
    return position != kMiddle || build.Model.CornerPlateOn == 1;
}

ReportColumn PlaceColumn(const ReportBuild& build, int position)
{
    const int x = build.ReportColumnX;
    if (build.Model.CornerPlateOn == 1)
    {
        const int quarter = build.ReportColumnWidth / 4;
        const int k = position == kLeft ? 1 : position == kMiddle ? 2 : 3;
        return {x + k * quarter, quarter};
    }
    const int third = build.ReportColumnWidth / 3;
    return {x + (position == kRight ? 2 : 1) * third, third};
}

void AddLabelRow(ReportBuild& build, const std::string& label)
{
    AddTextRow(build, label).height += 2;
}

void AddValueCell(ReportBuild& build, const std::string& text, ReportColumn column, int rows, bool red)
{
    AddCell(build, build.Model.ReportTexts[0] + text, column.left, column.width, "haRight", red, rows);
}

void AddAnchorCells(ReportBuild& build, const std::string& left, const std::string& right, int rows)
{
    const AnchorColumnSet columns = AnchorColumns(build);
    const int count = PresentAnchorCount(build);
    if (count == 2)
    {
        AddValueCell(build, left, columns.links, rows);
        AddValueCell(build, right, columns.rechts, rows);
    }
    else if (count == 1)
    {
        AddValueCell(build, SingleAnchorSide(build) == 1 ? left : right, columns.mitte, rows);
    }
}

void AddAnchorHeads(ReportBuild& build)
{
    const auto& texts = build.Model.ReportTexts;
    const AnchorColumnSet columns = AnchorColumns(build);
    const int count = PresentAnchorCount(build);
    BeginTableHead(build);
    if (count == 2)
    {
        AddValueCell(build, texts[2], columns.links);
        AddValueCell(build, texts[3], columns.rechts);
    }
    else if (count == 1)
    {
        AddValueCell(build, texts[15], columns.mitte);
    }
    EndTableHead(build);
}

std::string ReportValue(const ReportBuild& build, double value, const char* unit)
{
    return ReportFixed(build, value) + unit;
}

std::string ReportMarkupEscaped(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        switch (c)
        {
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '&': escaped += "&amp;"; break;
        case '\r':
            escaped += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string ReportBold(const std::string& text)
{
    return "<b>" + ReportMarkupEscaped(text) + "</b>";
}

const std::string& PartDesignation(const DesignModel& m, const char* entryName)
{
    static const std::string none;
    const int index = MountingPartIndex(entryName);
    return index < 0 ? none : m.MountingParts[size_t(index)].EBT1;
}

std::vector<ReportItem> ReportItemList(const DesignModel& m)
{
    std::vector<ReportItem> items;
    // The sleeve of the pin loads is listed while the drawing marks one: a row the forces leave out
    // is not drawn.
    bool pinLoadDrawn = false;
    for (int r = 1; r <= LoadRowCount(m, PointLoadTable::PinLoads); ++r)
        pinLoadDrawn = pinLoadDrawn || LoadRowApplied(m, PointLoadTable::PinLoads, r);
    if (pinLoadDrawn)
        items.push_back({ReportItemKind::MortarSleeve, 0, 0, m.MortarSleeveArticle});
    const bool left = m.VXPresentLi != 0;
    const bool right = m.VXPresentRe != 0;
    if (left && right)
    {
        items.push_back({ReportItemKind::Anchor, 0, kLeft, AnchorItemText(m, kLeft)});
        items.push_back({ReportItemKind::Anchor, 0, kRight, AnchorItemText(m, kRight)});
    }
    else if (left || right)
    {
        // The quantity list puts the parts of a single anchor into the left entries.
        items.push_back({ReportItemKind::Anchor, 0, left ? kLeft : kRight, AnchorItemText(m, kLeft)});
    }
    for (int level : {kUpper, kLower})
    {
        for (int position : {kLeft, kMiddle, kRight})
        {
            if (position == kMiddle && m.CornerPlateOn != 1)
                continue;
            std::string text;
            if (PlaceItemText(m, level, position, text))
                items.push_back({ReportItemKind::Place, level, position, text});
        }
    }
    return items;
}

int ReportItemNumber(const DesignModel& m, ReportItemKind kind, int level, int side)
{
    const std::vector<ReportItem> items = ReportItemList(m);
    for (size_t i = 0; i < items.size(); ++i)
    {
        const ReportItem& item = items[i];
        if (item.kind == kind && (kind == ReportItemKind::MortarSleeve
                                  || (item.side == side && (kind == ReportItemKind::Anchor || item.level == level))))
            return int(i) + 1;
    }
    return 0;
}

// ---- Legend items and anchor counts ----------------------------------------------------------------

void ResetReportItems(ReportBuild& build)
{
    build.ReportItemCount = 0;
    AddListedItems(build, ReportItemKind::MortarSleeve);
}

void AddReportItem(ReportBuild& build, const std::string& text)
{
    // Slot 0 stays unused; the list never holds more items than the slots, but a text past them
    // would write outside.
    if (build.ReportItemCount + 1 >= int(std::size(build.ReportItemTexts)))
        return;
    build.ReportItemCount += 1;
    build.ReportItemTexts[build.ReportItemCount] = text;
}

int PresentAnchorCount(const ReportBuild& build)
{
    return (build.Model.VXPresentLi != 0 ? 1 : 0) + (build.Model.VXPresentRe != 0 ? 1 : 0);
}

int SingleAnchorSide(const ReportBuild& build)
{
    return build.Model.VXPresentLi == 0 && build.Model.VXPresentRe != 0 ? 2 : 1;
}

// ---- Load per VX anchor ------------------------------------------------------------------------------

void AddAnchorLoadChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    AddAnchorTableHead(build, m.ReportTexts[53], 7);
    // The characteristic dead-load forces with the pin-load shares are the check's minimum actions.
    AddAnchorActionGroup(build, m.ReportTexts[4], "g,k", {m.VXForceVertCharLi, m.VXForceVertCharRe},
                         {m.VXForceHorCharLi, m.VXForceHorCharRe}, {m.VXForceResCharLi, m.VXForceResCharRe});
}

// ---- Selected upper parts -----------------------------------------------------------------------------

void AddSelectedUpperPartsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    AddAnchorTableHead(build, texts[54], 6);

    AddEmptyRow(build);
    AddListedItems(build, ReportItemKind::Anchor);
    // With one anchor the left entries and the left memo hold its parts and text, whichever side it
    // is on.
    const int right = PresentAnchorCount(build) == 1 ? kLeft : kRight;
    auto part = [&](const char* key, int side) { return ReportBold(AnchorPart(m, key, side)); };
    AddAnchorCells(build, part("Obteil", kLeft), part("Obteil", right));

    AddTextRow(build, texts[57]);
    auto fixing = [&](int side) {
        const char* combo = side == kRight ? "CB_OberteilTypRe" : "CB_OberteilTypLi";
        const char* memo = side == kRight ? "M_Oberteil_Re" : "M_Oberteil_Li";
        const std::string twoHoles = Forms().ItemIndex(kAnchorForm, combo) > 0 ? "2x " : "";
        return "<b>" + twoHoles + ReportMarkupEscaped(UserText(kAnchorForm, memo)) + "</b>";
    };
    AddAnchorCells(build, fixing(kLeft), fixing(right), 2);

    // One line below, although the fixing cells reach two memo heights down.
    AddTextRow(build, texts[59]);
    AddAnchorCells(build, part("GewStange", kLeft), part("GewStange", right));
    AddEmptyRow(build);
}

// ---- Selected anchors ----------------------------------------------------------------------------------

void AddSelectedAnchorsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    AddAnchorTableHead(build, texts[55], 9);

    const bool single = PresentAnchorCount(build) == 1;
    auto parts = [&](const char* key) {
        const std::string right = ReportBold(AnchorPart(m, key, single ? kLeft : kRight));
        AddAnchorCells(build, ReportBold(AnchorPart(m, key, kLeft)), right);
    };
    AddTextRow(build, m.ArticleWord[0]);
    parts("Garnitur");
    AddTextRow(build, texts[58]);
    parts("ZusBew");

    // The second additional reinforcement one line below its first, where it is used.
    const MountingPartEntry& secondLeft = m.MountingParts[size_t(MountingPartIndex("ZusBewZusLi"))];
    const MountingPartEntry& secondRight = m.MountingParts[size_t(MountingPartIndex("ZusBewZusRe"))];
    const AnchorColumnSet columns = AnchorColumns(build);
    if (secondLeft.EBT3 != 0 || secondRight.EBT3 != 0)
    {
        build.ReportY += build.ReportLineHeight;
        if (secondLeft.EBT3 != 0)
            AddValueCell(build, ReportBold(secondLeft.EBT1), single ? columns.mitte : columns.links);
        if (!single && secondRight.EBT3 != 0)
            AddValueCell(build, ReportBold(secondRight.EBT1), columns.rechts);
    }

    // The offset "br-Versatz" is the drop of the load point that the check derives from the anchor
    // type and the mounting angle; it stands for both sides, also with one anchor.
    const struct
    {
        const char* label;
        double left, right;
        const char* unit;
        bool bothSides;
    } rows[] = {
        {"hx = ", m.PlacedHxLi, m.PlacedHxRe, " cm", false},
        {"br ", m.VXLiY, m.VXReY, " cm", false},
        {"br-Versatz = ", m.VXLoadPointOffsetLi, m.VXLoadPointOffsetRe, " cm", true},
        {"alpha = ", m.MountingAngleLi, m.MountingAngleRe, "°", false},
    };
    for (const auto& row : rows)
    {
        AddTextRow(build, row.label);
        const std::string left = ReportValue(build, row.left, row.unit);
        const std::string right = ReportValue(build, row.right, row.unit);
        if (single && row.bothSides)
        {
            AddValueCell(build, left, columns.links);
            AddValueCell(build, right, columns.rechts);
        }
        else
        {
            AddAnchorCells(build, left, right);
        }
    }
    AddEmptyRow(build);
}

// ---- Horizontal anchorings and pinnings ------------------------------------------------------------------

namespace {

// The top places: the left and right table, then the middle block of the corner plate.
void AddTopAnchoringSection(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    const int h = build.ReportMemoHeight;
    const bool negativeLeft = NegativeForce(m, kUpper, kLeft);
    const bool negativeRight = NegativeForce(m, kUpper, kRight);

    CheckReportFlow(build, build.ReportY + (negativeLeft || negativeRight ? 8 : 5) * h);
    AnchorColumnSet columns = AnchorColumns(build);
    AddTextRow(build, texts[60]);
    AddTextRow(build, texts[5]);
    // The column heads go on with the bottom places; the label "oben" belongs to the top ones.
    BeginTableHead(build);
    AddValueCell(build, texts[2], columns.links);
    AddValueCell(build, texts[3], columns.rechts);
    EndTableHead(build);
    AddListedItems(build, ReportItemKind::Place, kUpper);

    for (int row : {1, 2})
    {
        build.ReportY += build.ReportLineHeight;
        AddPlacePartCell(build, kUpper, kLeft, row, columns.links);
        AddPlacePartCell(build, kUpper, kRight, row, columns.rechts);
    }

    const bool holderLeft = negativeLeft && IsSupport(m.VerAnkTypOb[kLeft]);
    const bool holderRight = negativeRight && IsSupport(m.VerAnkTypOb[kRight]);
    if (holderLeft || holderRight)
    {
        AddTextRow(build, texts[64]);
        AddValueCell(build, holderLeft ? ReportBold(PlacePart(m, "SogHalt", kUpper, kLeft)) : "<b> </b>", columns.links);
        AddValueCell(build, "<b> " + (holderRight ? ReportMarkupEscaped(PlacePart(m, "SogHalt", kUpper, kRight)) : " ") + "</b>",
                     columns.rechts);
        AddTextRow(build, texts[66]);
        if (negativeLeft)
            AddFixingCell(build, kAnchorForm, "M_SoghalterObLi", columns.links);
        if (negativeRight)
            AddFixingCell(build, kAnchorForm, "M_SoghalterObRe", columns.rechts);
    }
    AddEmptyRowAfter(build, std::max(m.FixingCount[0], m.FixingCount[2]));

    if (m.CornerPlateOn != 1)
        return;
    const bool negativeMiddle = NegativeForce(m, kUpper, kMiddle);
    const int type = m.VerAnkTypOb[kMiddle];
    CheckReportFlow(build, build.ReportY + (negativeMiddle ? 8 : 5) * h);
    columns = AnchorColumns(build);
    AddTextRow(build, texts[9]);
    AddPlacePartCell(build, kUpper, kMiddle, 1, columns.mitte);
    build.ReportY += build.ReportLineHeight;
    AddPlacePartCell(build, kUpper, kMiddle, 2, columns.mitte);
    const bool holder = negativeMiddle && IsSupport(type);
    if (holder)
    {
        AddTextRow(build, texts[64]);
        AddValueCell(build, ReportBold(PlacePart(m, "SogHalt", kUpper, kMiddle)), columns.mitte);
    }
    if (holder || IsRail(kUpper, type))
    {
        AddTextRow(build, texts[66]);
        AddFixingCell(build, kCornerPlateForm, "M_Befest_Mi_Ob", columns.mitte);
    }
    AddEmptyRowAfter(build, m.FixingCount[1]);
}

// The "Passhülse:" label of the row below, where that row holds a pin's sleeve.
void AddSleeveLabelBelow(ReportBuild& build)
{
    build.ReportCurrentText = build.Model.ReportTexts[61];
    AddReportMemo(build, "Arial", build.ReportFontSize + 1, "haLeft", build.ReportColumnX,
                  build.ReportY + build.ReportLineHeight, build.ReportColumnWidth, build.ReportMemoHeight);
}

void AddBottomAnchoringSection(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    const int h = build.ReportMemoHeight;
    const int typeLeft = m.VerAnkTypUn[kLeft];
    const int typeRight = m.VerAnkTypUn[kRight];

    AddListedItems(build, ReportItemKind::Place, kLower);
    CheckReportFlow(build, build.ReportY + 6 * h);
    AnchorColumnSet columns = AnchorColumns(build);
    AddTextRow(build, texts[6]);
    AddPlacePartCell(build, kLower, kLeft, 1, columns.links);
    AddPlacePartCell(build, kLower, kRight, 1, columns.rechts);
    if (IsPinning(kLower, typeLeft) || IsPinning(kLower, typeRight))
        AddSleeveLabelBelow(build);
    build.ReportY += build.ReportLineHeight;
    AddPlacePartCell(build, kLower, kLeft, 2, columns.links);
    AddPlacePartCell(build, kLower, kRight, 2, columns.rechts);

    const bool negativeLeft = NegativeForce(m, kLower, kLeft);
    const bool negativeRight = NegativeForce(m, kLower, kRight);
    const bool holderLeft = negativeLeft && IsSupport(typeLeft);
    const bool holderRight = negativeRight && IsSupport(typeRight);
    if (holderLeft || holderRight)
    {
        AddTextRow(build, texts[64]);
        AddValueCell(build, holderLeft ? ReportBold(PlacePart(m, "SogHalt", kLower, kLeft)) : "<b></b>",
                     columns.links);
        AddValueCell(build, holderRight ? ReportBold(PlacePart(m, "SogHalt", kLower, kRight)) : "<b></b>",
                     columns.rechts);
        AddTextRow(build, texts[66]);
        if (negativeLeft && !IsPinning(kLower, typeLeft))
            AddFixingCell(build, kAnchorForm, "M_SoghalterUnLi", columns.links);
        if (negativeRight && !IsPinning(kLower, typeRight))
            AddFixingCell(build, kAnchorForm, "M_SoghalterUnRe", columns.rechts, "<b> ");
    }
    AddEmptyRowAfter(build, std::max(m.FixingCount[3], m.FixingCount[5]));

    if (m.VXPresentLi == 0 && m.VXPresentRe == 0)
    {
        // Without VX anchors the panel stands on consoles; a side of another type names none.
        auto console = [&](int type) { return type == 2 ? texts[62] : type == 3 ? texts[63] : std::string(); };
        AddTextRow(build, texts[65]);
        AddValueCell(build, console(typeLeft), columns.links);
        AddValueCell(build, console(typeRight), columns.rechts);
    }

    if (m.CornerPlateOn == 1)
    {
        const bool negativeMiddle = NegativeForce(m, kLower, kMiddle);
        const int type = m.VerAnkTypUn[kMiddle];
        CheckReportFlow(build, build.ReportY + (negativeMiddle ? 8 : 5) * h);
        columns = AnchorColumns(build);
        AddTextRow(build, texts[12]);
        AddPlacePartCell(build, kLower, kMiddle, 1, columns.mitte);
        if (IsPinning(kLower, type))
            AddSleeveLabelBelow(build);
        build.ReportY += build.ReportLineHeight;
        AddPlacePartCell(build, kLower, kMiddle, 2, columns.mitte);
        if (negativeMiddle && IsSupport(type))
        {
            AddTextRow(build, texts[64]);
            AddValueCell(build, ReportBold(PlacePart(m, "SogHalt", kLower, kMiddle)), columns.mitte);
            AddTextRow(build, texts[66]);
            AddFixingCell(build, kCornerPlateForm, "M_Befest_Mi_Un", columns.mitte);
        }
        AddEmptyRowAfter(build, m.FixingCount[4]);
        AddEmptyRow(build);
    }
    AddEmptyRow(build);
}

}  // namespace

void AddHorizontalAnchoringChapter(ReportBuild& build)
{
    AddTopAnchoringSection(build);
    AddBottomAnchoringSection(build);
}

// ---- Load cases and design loads per anchor --------------------------------------------------------------

void AddLoadCasesChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    CheckReportFlow(build, build.ReportY + 4 * build.ReportMemoHeight);
    AddTextRow(build, m.ReportTexts[72]);
    AddTextRow(build, m.ReportTexts[73]);
    AddTextRow(build, "γ<sub>G</sub> = " + ReportFixed(build, m.GammaG) + ", " + "γ<sub>Q</sub> = "
                          + ReportFixed(build, m.GammaQ));
    AddEmptyRow(build);
}

namespace {

// Without VX anchors: one row with the left and right bearing.
void AddBearingTable(ReportBuild& build, const std::string& heading, const char* label, float left, float right)
{
    CheckReportFlow(build, build.ReportY + 5 * build.ReportMemoHeight);
    const AnchorColumnSet columns = AnchorColumns(build);
    AddTextRow(build, heading);
    AddLabelRow(build, label);
    AddValueCell(build, ReportValue(build, left, " kN"), columns.links);
    AddValueCell(build, ReportValue(build, right, " kN"), columns.rechts);
    AddEmptyRow(build);
}

}  // namespace

void AddAnchorDesignLoadsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    const int h = build.ReportMemoHeight;
    if (PresentAnchorCount(build) == 0)
    {
        AddBearingTable(build, texts[75], "F<sub>v,d,min</sub> = ", m.LowerVertLoadCharLi, m.LowerVertLoadCharRe);
        AddBearingTable(build, texts[76], "F<sub>v,d,max</sub> = ", m.LowerVertLoadLi, m.LowerVertLoadRe);
        return;
    }

    AddAnchorTableHead(build, texts[53], 10);
    // Dead load with the design pin-load shares, which count only with the corner plate.
    auto dead = [&](float force, float share) { return double(force) + CornerPlateShare(m, share); };
    AddAnchorActionGroup(build, texts[4], "g,d",
                         {dead(m.VXForceVertLi, m.VXLateralForceVertLi), dead(m.VXForceVertRe, m.VXLateralForceVertRe)},
                         {dead(m.VXForceHorLi, m.VXLateralForceHorLi), dead(m.VXForceHorRe, m.VXLateralForceHorRe)},
                         {dead(m.VXForceResLi, m.VXLateralForceResLi), dead(m.VXForceResRe, m.VXLateralForceResRe)});
    if (m.AddLoadVertCount > 0 && NoLoadRowApplied(m, PointLoadTable::VerticalLoads))
        AddLoadCaseWithoutLoad(build, texts[81], PointLoadTable::VerticalLoads);
    else if (m.AddLoadVertCount > 0)
        AddAnchorActionGroup(build, texts[81], "zv,d", {m.VXAddForceVertLi, m.VXAddForceVertRe},
                             {m.VXAddForceHorLi, m.VXAddForceHorRe}, {m.VXAddForceResLi, m.VXAddForceResRe});
    CheckReportFlow(build, build.ReportY + 5 * h);
    AddAnchorActionGroup(build, texts[75], "d,min", {m.VXForceVertCharLi, m.VXForceVertCharRe},
                         {m.VXForceHorCharLi, m.VXForceHorCharRe}, {m.VXForceResCharLi, m.VXForceResCharRe});
    CheckReportFlow(build, build.ReportY + 5 * h);
    AddAnchorActionGroup(build, texts[76], "d,max", {m.VXForceVertTotalLi, m.VXForceVertTotalRe},
                         {m.VXForceHorTotalLi, m.VXForceHorTotalRe}, {m.VXForceResTotalLi, m.VXForceResTotalRe});
}

// ---- Loads per horizontal restraint ------------------------------------------------------------------------

namespace {

// A value per shown place on the current row; red where `red` says the place fails.
template <typename Value, typename Red>
void AddPlaceCells(ReportBuild& build, Value&& value, Red&& red)
{
    for (int position : {kLeft, kMiddle, kRight})
        if (PlaceShown(build, position))
            AddValueCell(build, value(position), PlaceColumn(build, position), 1, red(position));
}
template <typename Value>
void AddPlaceCells(ReportBuild& build, Value&& value)
{
    AddPlaceCells(build, value, [](int) { return false; });
}

// A suction value below 0 at some shown place of the level: a middle value counts only with the
// corner plate, which alone sets it.
bool AnySuction(const ReportBuild& build, int level)
{
    for (int position : {kLeft, kMiddle, kRight})
        if (PlaceShown(build, position) && build.Model.SuctionAnchorCaseForce[level][position] < 0.0f)
            return true;
    return false;
}

}  // namespace

void AddRestraintLoadsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    const int h = build.ReportMemoHeight;
    CheckReportFlow(build, build.ReportY + 6 * h);
    AddTextRow(build, texts[77]);
    BeginTableHead(build);
    AddEmptyRow(build);
    AddPlaceCells(build, [&](int position) { return texts[position == kLeft ? 2 : position == kMiddle ? 1 : 3]; });
    EndTableHead(build);

    struct Block
    {
        bool shown;
        int reserve;  // memo heights the block's flow check asks for; 0 for none
        std::string heading;
        const char* topLabel;
        const char* bottomLabel;
        const float (*values)[3];  // [level 0 bottom, 1 top][position]
        // The suction check: a force beyond the largest suction holder prints red.
        bool suctionCheck = false;
        std::optional<PointLoadTable> table = std::nullopt;  // the load table of an additional-load case
    };
    const auto action = [&m](int a) { return m.AnchorDesignForce[a]; };
    const Block blocks[] = {
        {true, 0, texts[4], "D<sub>o,g,d</sub> = ", "D<sub>u,g,d</sub> = ", action(kDeadLoad)},
        {true, 4, texts[78], "D<sub>o,wd,d</sub> = ", "D<sub>u,wd,d</sub> = ", action(kWindPressure)},
        {true, 4, texts[79], "D<sub>o,ws,d</sub> = ", "D<sub>u,ws,d</sub> = ", action(kWindSuction)},
        {m.AddLoadHorCount > 0, 4, texts[80], "D<sub>o,zh,d</sub> = ", "D<sub>u,zh,d</sub> = ", action(kHorAddDesign),
         false, PointLoadTable::HorizontalLoads},
        {m.AddLoadVertCount > 0, 4, texts[81], "D<sub>o,zv,d</sub> = ", "D<sub>u,zv,d</sub> = ", action(kVertAddDesign),
         false, PointLoadTable::VerticalLoads},
        // Temperature only from the plate model, and never with the corner plate.
        {m.CornerPlateOn == 0 && m.BerArt == 0, 4, texts[82], "D<sub>o,T</sub> = ", "D<sub>u,T</sub> = ",
         action(kTemperatureTaken)},
        {true, 4, texts[83], "D<sub>o,d,min</sub> = ", "D<sub>u,d,min</sub> = ", m.SuctionCaseForce},
        {true, 4, texts[84], "D<sub>o,d,max</sub> = ", "D<sub>u,d,max</sub> = ", m.PressureCaseForce},
        {true, 6, ReportDecimals(texts[85]), "D<sub>o,s,k</sub> = ", "D<sub>u,s,k</sub> = ", m.SuctionAnchorCaseForce,
         true},
    };
    for (const Block& block : blocks)
    {
        if (!block.shown)
            continue;
        if (block.reserve > 0)
            CheckReportFlow(build, build.ReportY + block.reserve * h);
        if (block.table && NoLoadRowApplied(m, *block.table))
        {
            AddLoadCaseWithoutLoad(build, block.heading, *block.table);
            continue;
        }
        AddTextRow(build, block.heading);
        for (int level : {kUpper, kLower})
        {
            AddLabelRow(build, level == kUpper ? block.topLabel : block.bottomLabel);
            AddPlaceCells(
                build, [&](int position) { return ReportValue(build, block.values[level][position], " kN"); },
                [&](int position) { return block.suctionCheck && SuctionBeyondLargestHolder(m, level, position); });
        }
        AddEmptyRow(build);
    }

    EndTable(build);
    if (AnySuction(build, kUpper) || AnySuction(build, kLower))
    {
        AddTextRow(build, texts[86]);
        AddEmptyRow(build);
    }
}

// ---- Design actions on the fixings ---------------------------------------------------------------------------

void AddFixingActionsChapter(ReportBuild& build)
{
    const DesignModel& m = build.Model;
    const auto& texts = m.ReportTexts;
    CheckReportFlow(build, build.ReportY + 14 * build.ReportMemoHeight);
    AddTextRow(build, texts[87]);

    const bool noAnchor = PresentAnchorCount(build) == 0;
    for (int level : {kUpper, kLower})
    {
        AddTextRow(build, texts[level == kUpper ? 89 : 90]);
        // Without VX anchors the panel's suction holders are listed whatever the check found.
        if (AnySuction(build, level) || (level == kLower && noAnchor))
        {
            AddTextRow(build, texts[91]);
            AddPlaceCells(build, [&](int position) { return ReportBold(PlacePart(m, "SogHalt", level, position)); });
        }
        AddTextRow(build, level == kUpper ? "N<sub>Ed</sub> =D<sub>o,d,min</sub> =" : "N<sub>Ed</sub> = D<sub>u,d,min</sub> =");
        AddPlaceCells(build, [&](int position) -> std::string {
            if (!(m.SuctionAnchorCaseForce[level][position] < 0.0f))
                return "-";
            return ReportValue(build, std::fabs(m.SuctionCaseForce[level][position]), " kN");
        });
        AddEmptyRow(build);
    }

    AddEmptyRow(build);
    AddAnchorHeads(build);
    if (noAnchor)
        return;
    AddTextRow(build, texts[88]);
    const AnchorColumnSet columns = AnchorColumns(build);
    auto vx = [&](ReportColumn column) {
        build.ReportCurrentText = texts[0] + "VX2";
        AddReportMemo(build, "Arial", build.ReportFontSize, "haRight", column.left, build.ReportY, column.width,
                      build.ReportMemoHeight);
    };
    if (PresentAnchorCount(build) == 2)
    {
        vx(columns.links);
        vx(columns.rechts);
    }
    else
    {
        vx(columns.mitte);
    }
    AddTextRow(build, "V<sub>Ed</sub> = F<sub>v,d,max</sub> =");
    AddAnchorCells(build, ReportValue(build, m.VXForceVertTotalLi, " kN"), ReportValue(build, m.VXForceVertTotalRe, " kN"));
    AddTextRow(build, "N<sub>Ed</sub> =V<sub>h,d,max</sub> =");
    AddAnchorCells(build, ReportValue(build, m.VXForceHorTotalLi, " kN"), ReportValue(build, m.VXForceHorTotalRe, " kN"));
    AddEmptyRow(build);
}
