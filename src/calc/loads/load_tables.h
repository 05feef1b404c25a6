#pragma once

#include <algorithm>
#include <string>

#include "model/design_model.h"

// The pin-load and additional-load tables hold rows 1..20; a row count read from a damaged project
// file must not lead past them.
constexpr int kLoadTableRows = kLoadRowSlots - 1;

inline int UsedLoadRows(int count)
{
    return std::clamp(count, 0, kLoadTableRows);
}

// The load tables of the anchor panel (the slots of LoadRowOffPanel; the first two also of
// FELoadRowOffPlate).
enum class PointLoadTable
{
    PinLoads = 0,
    HorizontalLoads = 1,
    VerticalLoads = 2,
};

// The rows of the table (1..count).
int LoadRowCount(const DesignModel& m, PointLoadTable table);

// Works out for every row of the three tables whether its point lies on the panel (LoadRowOffPanel):
// a pin or horizontal load at its X and Y on the facing layer and not in an opening, a vertical load
// at its X within the panel's length. Every load pass marks the rows afresh before it takes them.
void MarkLoadRowsOnPanel(DesignModel& m);

// Whether a row is on the panel by the last marking. A row that is not is taken by neither static
// system: its load acts nowhere.
bool LoadRowOnPanel(const DesignModel& m, PointLoadTable table, int row);

// Whether the forces of the last calculation take the row of the table: a row off the panel or in
// an opening never; the plate model, when solved, leaves out a row that found no node besides.
bool LoadRowApplied(const DesignModel& m, PointLoadTable table, int row);

// The table's name as its lines quote it, in the given language (0 German, any other English).
std::string LoadTableName(PointLoadTable table, int32_t language);

// The line that says a row is left out and where its point lies, in the given language (0 German,
// any other English): the message list and the report print the same words.
std::string LoadRowLeftOutText(const DesignModel& m, PointLoadTable table, int row, int32_t language);

// Whether the table has rows and the forces of the last calculation take none of them: its load
// case has no load.
bool NoLoadRowApplied(const DesignModel& m, PointLoadTable table);

// The line that says a load case has no load because no row of its table is applied, in the given
// language (0 German, any other English); each row's line says why.
std::string LoadCaseLeftOutText(PointLoadTable table, int32_t language);

// Records a line in the message list for every row of the three tables that the forces leave out.
void RecordLoadRowsLeftOut(DesignModel& m);

// A coordinate as the report and the message list print one: rounded to at most two decimals,
// trailing zeros dropped ("66,23", "650").
std::string CoordinateText(double value);
