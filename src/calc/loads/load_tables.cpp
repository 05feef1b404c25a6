#include "calc/loads/load_tables.h"

#include <algorithm>
#include <cmath>

#include "calc/calculation_messages.h"
#include "calc/geometry/facing_openings.h"
#include "platform/core/number_text.h"
#include "model/text_language.h"

namespace {

int TableSlot(PointLoadTable table)
{
    return static_cast<int>(table);
}

// The X of a row, and for a pin or horizontal load its Y.
float RowX(const DesignModel& m, PointLoadTable table, int row)
{
    switch (table) {
    case PointLoadTable::PinLoads:
        return m.PinLoad[1][row];
    case PointLoadTable::HorizontalLoads:
        return m.AddLoadHor[1][row];
    case PointLoadTable::VerticalLoads:
        return m.AddLoadVert[1][row];
    }
    return 0.0f;
}

float RowY(const DesignModel& m, PointLoadTable table, int row)
{
    return table == PointLoadTable::PinLoads ? m.PinLoad[2][row] : m.AddLoadHor[2][row];
}

// A vertical load acts through the VX anchors: it is on the panel where its X lies within the
// panel's length and its depth Z within the wall, from the face of the facing layer to the back
// of the load-bearing layer. A load behind the wall would turn the panel about its anchors with a
// lever that no wall has. On the corner element a load before the corner distance (from the
// corner end) stands on the return leg, whose wall has the insulation at the corner plate; one
// beyond it on the main leg's wall.
FacingPointPlace VerticalLoadPlace(const DesignModel& m, float x, float z)
{
    const float fromCornerEnd = m.CornerPlateLeft == 1 ? x : m.Lges - x;
    const bool returnLeg = m.CornerPlateOn == 1 && fromCornerEnd < m.EckAbst;
    const float insulation = returnLeg ? m.DammEck : m.Damm;
    const double wall = double(m.Vors) + insulation + m.Bges;
    const bool along = x >= m.ElementBoundingBox[0] && x <= m.ElementBoundingBox[2];
    const bool within = z >= 0.0f && double(z) <= wall;
    return along && within ? FacingPointPlace::OnPanel : FacingPointPlace::OffPanel;
}

}  // namespace

int LoadRowCount(const DesignModel& m, PointLoadTable table)
{
    switch (table) {
    case PointLoadTable::PinLoads:
        return UsedLoadRows(m.PinLoadCount);
    case PointLoadTable::HorizontalLoads:
        return UsedLoadRows(m.AddLoadHorCount);
    case PointLoadTable::VerticalLoads:
        return UsedLoadRows(m.AddLoadVertCount);
    }
    return 0;
}

void MarkLoadRowsOnPanel(DesignModel& m)
{
    for (auto& table : m.LoadRowOffPanel)
        std::fill(std::begin(table), std::end(table), 0);
    for (PointLoadTable table : {PointLoadTable::PinLoads, PointLoadTable::HorizontalLoads, PointLoadTable::VerticalLoads})
        for (int row = 1; row <= LoadRowCount(m, table); ++row) {
            const float x = RowX(m, table, row);
            const FacingPointPlace place = table == PointLoadTable::VerticalLoads
                                               ? VerticalLoadPlace(m, x, m.AddLoadVert[2][row])
                                               : PlaceOnFacing(m, x, RowY(m, table, row));
            m.LoadRowOffPanel[TableSlot(table)][row] = static_cast<int32_t>(place);
        }
}

bool LoadRowOnPanel(const DesignModel& m, PointLoadTable table, int row)
{
    return row >= 1 && row <= LoadRowCount(m, table) &&
           m.LoadRowOffPanel[TableSlot(table)][row] == static_cast<int32_t>(FacingPointPlace::OnPanel);
}

bool LoadRowApplied(const DesignModel& m, PointLoadTable table, int row)
{
    if (!LoadRowOnPanel(m, table, row))
        return false;
    return table == PointLoadTable::VerticalLoads || m.FESolved != 1 ||
           m.FELoadRowOffPlate[TableSlot(table)][row] != 1;
}

namespace {

const char* const kGermanNames[] = {"Stiftlasten", "Zusatzlasten horizontal", "Zusatzlasten vertikal"};
const char* const kEnglishNames[] = {"pin loads", "horizontal additional loads", "vertical additional loads"};

}  // namespace

std::string LoadTableName(PointLoadTable table, int32_t language)
{
    return language == 0 ? kGermanNames[TableSlot(table)] : kEnglishNames[TableSlot(table)];
}

bool NoLoadRowApplied(const DesignModel& m, PointLoadTable table)
{
    const int count = LoadRowCount(m, table);
    for (int row = 1; row <= count; ++row)
        if (LoadRowApplied(m, table, row))
            return false;
    return count > 0;
}

std::string LoadCaseLeftOutText(PointLoadTable table, int32_t language)
{
    const int slot = TableSlot(table);
    if (language == 0)
        return std::string("Keine Last: keine Zeile der Tabelle \"") + kGermanNames[slot] + "\" wird angesetzt.";
    return std::string("No load: no row of the table \"") + kEnglishNames[slot] + "\" is applied.";
}

std::string LoadRowLeftOutText(const DesignModel& m, PointLoadTable table, int row, int32_t language)
{
    const int slot = TableSlot(table);
    const bool valid = row >= 1 && row < kLoadRowSlots;
    std::string point = "X " + CoordinateText(valid ? RowX(m, table, row) : 0.0f);
    if (table != PointLoadTable::VerticalLoads)
        point += ", Y " + CoordinateText(valid ? RowY(m, table, row) : 0.0f);
    else
        point += ", Z " + CoordinateText(valid ? m.AddLoadVert[2][row] : 0.0f);
    const int32_t place = valid ? m.LoadRowOffPanel[slot][row] : 0;
    const bool opening = place == static_cast<int32_t>(FacingPointPlace::InOpening);
    // A row on the panel that the plate model found no node for is named without a place.
    const bool off = place == static_cast<int32_t>(FacingPointPlace::OffPanel);
    const std::string number = std::to_string(row);
    if (language == 0)
        return "Die Last in Zeile " + number + " der Tabelle \"" + kGermanNames[slot] + "\" (" + point + ") liegt " +
               (opening ? "in einer Öffnung der Platte" : off ? "außerhalb der Platte" : "nicht auf der Platte") +
               " und wird nicht angesetzt.";
    return "The load in row " + number + " of the table \"" + kEnglishNames[slot] + "\" (" + point + ") lies " +
           (opening ? "in an opening of the panel" : off ? "outside the panel" : "not on the panel") +
           " and is left out.";
}

void RecordLoadRowsLeftOut(DesignModel& m)
{
    for (PointLoadTable table : {PointLoadTable::PinLoads, PointLoadTable::HorizontalLoads, PointLoadTable::VerticalLoads})
        for (int row = 1; row <= LoadRowCount(m, table); ++row)
            if (!LoadRowApplied(m, table, row))
                RecordCalculationMessage(m, LoadRowLeftOutText(m, table, row, TextLanguage(m)));
}

std::string CoordinateText(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    // -0 and values that round to it read "0".
    return FormatGeneral(rounded == 0.0 ? 0.0 : rounded);
}
