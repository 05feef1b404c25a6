#pragma once

#include <string>
#include <vector>

#include "report/report_chapters.h"

struct DesignModel;

// Columns, rows and texts shared by the chapters on the VX anchors, the restraints and their
// verifications (x = ReportColumnX, w = ReportColumnWidth, h = ReportMemoHeight; divisions are
// integer divisions, a multiple k·(w/n) is the quotient times k).

// Left edge and width of a value cell.
struct ReportColumn
{
    int left = 0;
    int width = 0;
};

// The value columns of every per-anchor table: Links x + w/3 and Rechts x + 2·(w/3) with two
// anchors (also the two bearings without any), Mitte x + w/2 with one; each w/3 wide.
struct AnchorColumnSet
{
    ReportColumn links;
    ReportColumn rechts;
    ReportColumn mitte;
};
AnchorColumnSet AnchorColumns(const ReportBuild& build);

// The column of restraint place p (0 middle, 1 left, 2 right): with the corner plate four columns
// of w/4 (left, middle, right from x + w/4), without it three of w/3 and no middle column.
bool PlaceShown(const ReportBuild& build, int position);
ReportColumn PlaceColumn(const ReportBuild& build, int position);

// A label row: a text row h + 2 high whose value cells follow on the same line.
void AddLabelRow(ReportBuild& build, const std::string& label);
// A right-aligned value cell on the current row, `rows` memo heights high.
void AddValueCell(ReportBuild& build, const std::string& text, ReportColumn column, int rows = 1, bool red = false);
// On the current row: the left value in Links and the right one in Rechts with two anchors, with
// one anchor the value of its side in Mitte.
void AddAnchorCells(ReportBuild& build, const std::string& left, const std::string& right, int rows = 1);
// The column heads of a per-anchor table on the current row ("Links"/"Rechts", or "Mitte").
void AddAnchorHeads(ReportBuild& build);
// A number cell text: the value in the report's fixed format and its unit (" kN", " cm", "°").
std::string ReportValue(const ReportBuild& build, double value, const char* unit);

// User texts and article designations go into memos that read mark-up: "<", ">" and "&" print as
// typed, line breaks (CR-LF, LF or CR) stay line breaks.
std::string ReportMarkupEscaped(const std::string& text);
// "<b>" + the escaped text + "</b>".
std::string ReportBold(const std::string& text);

// The article designation of the position's mounting part of that entry name.
const std::string& PartDesignation(const DesignModel& m, const char* entryName);

// ---- The numbered items of the panel drawing ----
// One list, in the order the drawing numbers its symbols and prints its legend: the mortar
// sleeve of the pins (with pin loads), the VX anchors (left, right; or the one present), the top
// places and then the bottom places, each left, middle (corner plate only), right. A place whose
// anchoring type has no symbol adds no item; a place with two pins is one item whose number both
// pins carry.
enum class ReportItemKind
{
    MortarSleeve,
    Anchor,  // side 1 left, 2 right
    Place,   // level 0 bottom, 1 top; position 0 middle, 1 left, 2 right
};
struct ReportItem
{
    ReportItemKind kind = ReportItemKind::Place;
    int level = 0;
    int side = 0;  // anchor side, or place position
    std::string text;
};
std::vector<ReportItem> ReportItemList(const DesignModel& m);
// Number of the item (from 1), 0 when the list has none: the anchor of a side, the place of a
// level and position, the mortar sleeve.
int ReportItemNumber(const DesignModel& m, ReportItemKind kind, int level = 0, int side = 0);
