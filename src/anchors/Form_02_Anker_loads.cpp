// The page "andere Lasten" of the anchor panel: three tables of loads that act on the element
// besides self-weight and wind. The cells are the master copy; every change writes the whole table
// into the model's columns, recounts the complete rows, redraws and rebuilds the message list.

#include "anchors/Form_02_Anker.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "anchors/panel_edit_commit.h"
#include "calc/checks/anchor_checks.h"
#include "calc/form_access.h"
#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/message_box.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"
#include "shell/Form_00_Haupt.h"
#include "model/text_language.h"

namespace {

// Each model column holds rows 1 to 20.
constexpr int kMaxLoadRows = kLoadRowSlots - 1;

struct LoadTableRules
{
    const char* box;
    const char* grid;
    const char* buttons[3];  // add, remove, clear
    int lastCol;
    int widths[6];        // pixels
    float fresh[6];       // values of a fresh row, columns 1 to last
    int warning;          // UiText slot of an incomplete row
    bool renumberOnAdd;   // adding a row numbers every row again
    bool alwaysRedrawOnRemove;
};

constexpr LoadTableRules kTables[TForm02_Anker::kLoadTableCount] = {
    {"GB_ZusatzlastenAusVerstiftung",
     "Grid1_ZusLastVerstiftung",
     {"Grid1_BitBtn_Hinzufugen", "Grid1_BitBtn_Entfernen", "Grid1_BitBtn_AllEntfernen"},
     5,
     {40, 50, 50, 60, 60, 60},
     {0, 0, 0, 0, 0, 0},
     90765,
     true,
     true},
    {"GB_ZusatzlastenHorizontal",
     "Grid2_ZusLastHor",
     {"Grid2_BitBtn_Hinzufugen", "Grid2_BitBtn_Entfernen", "Grid2_BitBtn_AllEntfernen"},
     4,
     {40, 70, 70, 70, 70, 0},
     {0, 0, 0, 0, 1.5f, 0},
     90766,
     true,
     false},
    {"GB_ZusatzlastenVertikal",
     "Grid3_ZusLastVer",
     {"Grid3_BitBtn_Hinzufugen", "Grid3_BitBtn_Entfernen", "Grid3_BitBtn_AllEntfernen"},
     4,
     {40, 70, 70, 70, 70, 0},
     {0, 0, 0, 0, 1.5f, 0},
     90767,
     false,
     false},
};

const char* const kCaptions[TForm02_Anker::kLoadTableCount] = {
    "Zusatzlasten aus Verstiftung oben",
    "Zusatzlasten horizontal (Bezug X/Y: linke Unterkante Wand)",
    "Zusatzlasten vertikal (Bezug X/Z: linke Vorderkante Wand)",
};

// The two-line column headers: text, position in the header cell (pixels), subscript.
struct HeaderText
{
    int table;
    int col;
    const char* text;
    int x;
    int y;
    bool subscript;
};

constexpr HeaderText kHeaderTexts[] = {
    {0, 0, "Nr.", 1, 0, false},       {0, 1, "X", 20, 0, false},        {0, 1, "[cm]", 12, 15, false},
    {0, 2, "Y", 20, 0, false},        {0, 2, "[cm]", 12, 15, false},    {0, 3, "F", 12, 0, false},
    {0, 3, "h,g,d", 20, 5, true},     {0, 3, "[kN]", 18, 15, false},    {0, 4, "F", 10, 0, false},
    {0, 4, "h,wd,d", 16, 5, true},    {0, 4, "[kN]", 18, 15, false},    {0, 5, "F", 10, 0, false},
    {0, 5, "h,ws,d", 16, 5, true},    {0, 5, "[kN]", 18, 15, false},

    {1, 0, "Nr.", 1, 0, false},       {1, 1, "X", 30, 0, false},        {1, 1, "[cm]", 22, 15, false},
    {1, 2, "Y", 30, 0, false},        {1, 2, "[cm]", 22, 15, false},    {1, 3, "Z", 22, 0, false},
    {1, 3, "h,k", 28, 5, true},       {1, 3, "[kN]", 22, 15, false},    {1, 4, "\u03b3", 30, 0, false},

    {2, 0, "Nr.", 1, 0, false},       {2, 1, "X", 30, 0, false},        {2, 1, "[cm]", 22, 15, false},
    {2, 2, "Z", 30, 0, false},        {2, 2, "[cm]", 22, 15, false},    {2, 3, "Z", 22, 0, false},
    {2, 3, "v,k", 28, 5, true},       {2, 3, "[kN]", 22, 15, false},    {2, 4, "\u03b3", 30, 0, false},
};

// 8 and 7 point at the screen's 96 pixels per inch.
constexpr int kHeaderPixels = 11;
constexpr int kSubscriptPixels = 9;

using LoadRow = std::array<double, 6>;

float (*ModelColumns(DesignModel& m, int table))[kLoadRowSlots]
{
    switch (table) {
    case 0: return m.PinLoad;
    case 1: return m.AddLoadHor;
    default: return m.AddLoadVert;
    }
}

int32_t& ModelCount(DesignModel& m, int table)
{
    switch (table) {
    case 0: return m.PinLoadCount;
    case 1: return m.AddLoadHorCount;
    default: return m.AddLoadVertCount;
    }
}

// A row that the calculation takes: a pin load with a force, an additional load with a load and
// a partial factor.
bool RowComplete(int table, const LoadRow& v)
{
    if (table == 0)
        return v[3] != 0.0 || v[4] != 0.0 || v[5] != 0.0;
    return v[3] != 0.0 && v[4] != 0.0;
}

// A row that the user has begun (it has a position) but that lacks its load or factor.
bool RowReported(int table, const LoadRow& v)
{
    if (table == 0)
        return v[1] > 0.0 && v[3] == 0.0 && v[4] == 0.0 && v[5] == 0.0;
    return (v[1] != 0.0 || v[2] != 0.0) && (v[3] == 0.0 || v[4] == 0.0);
}



// The same without a box, for the input check that runs during a calculation: a text that is no
// number reads as 0 there, so that its row is reported rather than the calculation stopped.
double CellNumberQuiet(const QString& text)
{
    std::string s = text.trimmed().toStdString();
    if (s.empty() || s == "." || s == "," || s == "+" || s == "-")
        return 0.0;
    const char separator = DecimalSeparator();
    std::replace(s.begin(), s.end(), separator == ',' ? '.' : ',', separator);
    double value = 0.0;
    return TryTextToFloat(s, value) ? value : 0.0;
}

// The head of a column as the table draws it, on one line: "X [cm]", "Fh,g,d [kN]", "γ".
std::string ColumnHead(int table, int col)
{
    std::string head;
    for (const HeaderText& text : kHeaderTexts) {
        if (text.table != table || text.col != col)
            continue;
        if (!head.empty() && !text.subscript)
            head += ' ';
        head += text.text;
    }
    return head;
}

// A cell as the message list names it: the table's caption as the screen shows it, the row and
// the column's head.
std::string LoadCellCaption(const DesignModel& m, const TStringGrid& grid, int table, int col, int row)
{
    const auto* box = qobject_cast<const TGroupBox*>(grid.parentWidget());
    const std::string title =
        box ? box->title().toStdString() : QString::fromUtf8(kCaptions[table]).toStdString();
    const std::string place = (InEnglish(m) ? ", row " : ", Zeile ") + std::to_string(row);
    return title + place + ", " + ColumnHead(table, col);
}

// Reads every data row of the grid; false at the first cell that is no number.
bool ReadRows(DesignModel& m, const TStringGrid& grid, int table, std::vector<LoadRow>& rows)
{
    const int n = grid.RowCount() - 1;
    rows.assign(static_cast<size_t>(std::max(n, 0)), LoadRow{});
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= kTables[table].lastCol; ++c)
            if (!ReadGridCellNumber(m, grid.Cell(c, r), rows[static_cast<size_t>(r - 1)][static_cast<size_t>(c)]))
                return false;
    return true;
}

// What the model holds of a table: its columns and the count of complete rows.
std::vector<float> StoredTable(DesignModel& m, int table)
{
    const auto columns = ModelColumns(m, table);
    std::vector<float> values;
    for (int c = 1; c <= kTables[table].lastCol; ++c)
        values.insert(values.end(), columns[c], columns[c] + kLoadRowSlots);
    values.push_back(static_cast<float>(ModelCount(m, table)));
    return values;
}

// The table's last complete row has gone (its load typed to 0, or the row removed): the element
// is not redrawn, as for a row still being typed, but the results of the loads it had must not
// stay printable as if they were this position's.
void ForgetResultsOfGoneLoads(DesignModel& m, int32_t countBefore, int32_t countAfter)
{
    if (countBefore > 0 && countAfter == 0)
        MarkPositionNotCalculated(m);
}

}  // namespace

void TForm02_Anker::BuildLoadPage()
{
    QWidget* page = TS_andereLasten;
    constexpr int boxHeight = 198;
    constexpr int gridHeight = 142;
    QFont gridFont(QStringLiteral("Tahoma"));
    gridFont.setPixelSize(kHeaderPixels);
    TGroupBox** boxes[kLoadTableCount] = {&GB_ZusatzlastenAusVerstiftung, &GB_ZusatzlastenHorizontal,
                                          &GB_ZusatzlastenVertikal};
    TStringGrid** grids[kLoadTableCount] = {&Grid1_ZusLastVerstiftung, &Grid2_ZusLastHor, &Grid3_ZusLastVer};
    TBitBtn** buttons[kLoadTableCount][3] = {
        {&Grid1_BitBtn_Hinzufugen, &Grid1_BitBtn_Entfernen, &Grid1_BitBtn_AllEntfernen},
        {&Grid2_BitBtn_Hinzufugen, &Grid2_BitBtn_Entfernen, &Grid2_BitBtn_AllEntfernen},
        {&Grid3_BitBtn_Hinzufugen, &Grid3_BitBtn_Entfernen, &Grid3_BitBtn_AllEntfernen},
    };
    const char* captions[3] = {"Hinzufügen", "Entfernen", "Alle löschen"};
    for (int t = 0; t < kLoadTableCount; ++t) {
        const LoadTableRules& rules = kTables[t];
        auto* box = new TGroupBox(page, QString::fromLatin1(rules.box));
        box->setGeometry(3, 3 + t * (boxHeight + 3), 334, boxHeight);
        box->setTitle(QString::fromUtf8(kCaptions[t]));
        *boxes[t] = box;
        auto* grid = new TStringGrid(box, QString::fromLatin1(rules.grid));
        grid->setGeometry(4, 18, 326, gridHeight);
        grid->setFont(gridFont);
        grid->SetColCount(rules.lastCol + 1);
        for (int c = 0; c <= rules.lastCol; ++c)
            grid->SetColWidth(c, rules.widths[c]);
        FitGridColumns(*grid, true);
        grid->SetRowHeight(0, 32);
        grid->SetDefaultRowHeight(16);
        grid->SetRowCount(2);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        // A click on a selected cell only makes it current; typing (or a double click) edits it,
        // so that the first key typed after the click is never lost to a pending delayed editor.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
        *grids[t] = grid;
        LoadGrids[t] = grid;
        for (int b = 0; b < 3; ++b) {
            auto* button = new TBitBtn(box, QString::fromLatin1(rules.buttons[b]));
            button->setGeometry(8 + b * 108, 166, 100, 25);
            button->setText(QString::fromUtf8(captions[b]));
            *buttons[t][b] = button;
            LoadGridButtons[t][b] = button;
        }
        grid->OnDrawHeaderCell = [t](int col, QPainter& painter, const QRect& cell) {
            QFont font(QStringLiteral("Tahoma"));
            painter.setPen(Qt::black);
            for (const HeaderText& text : kHeaderTexts) {
                if (text.table != t || text.col != col)
                    continue;
                font.setPixelSize(text.subscript ? kSubscriptPixels : kHeaderPixels);
                painter.setFont(font);
                painter.drawText(QRect(cell.left() + text.x, cell.top() + text.y, cell.width(), cell.height()),
                                 Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(text.text));
            }
        };
    }
    WireLoadTables();
}

void TForm02_Anker::WireLoadTables()
{
    for (int t = 0; t < kLoadTableCount; ++t) {
        TStringGrid* grid = LoadGrids[t];
        grid->OnKeyPress = FilterGridCellKey;
        WireGridEnterKey(*grid, kTables[t].lastCol, [this, t] { return CommitLoadGridCell(t); });
        grid->OnClick = [this, t] { LoadGridClick(t); };
        grid->OnEnter = [this, t] { LoadGridEnter(t); };
        grid->OnExit = [this, t] { LoadGridExit(t); };
        LoadGridButtons[t][0]->OnClick = [this, t] { LoadGridAddClick(t); };
        LoadGridButtons[t][1]->OnClick = [this, t] { LoadGridRemoveClick(t); };
        LoadGridButtons[t][2]->OnClick = [this, t] { LoadGridClearClick(t); };
    }
    // The calculation's message list asks the panel for the rows of its tables; a panel that is
    // gone adds nothing.
    SetAdditionalLoadGridCheck([panel = QPointer<TForm02_Anker>(this)] {
        if (panel)
            panel->AddLoadGridMessages();
    });
}

void TForm02_Anker::InitLoadTables()
{
    DesignModel& m = M();
    for (int t = 0; t < kLoadTableCount; ++t) {
        TStringGrid* grid = LoadGrids[t];
        const auto columns = ModelColumns(m, t);
        grid->SetRowCount(2);
        grid->SetCell(0, 1, QStringLiteral("1"));
        for (int c = 1; c <= kTables[t].lastCol; ++c)
            grid->SetCell(c, 1, GridCellText(columns[c][1]));
        grid->SelectRow(1);
        EnableLoadButtons(t, true);
    }
}

void TForm02_Anker::EnableLoadButtons(int table, bool enabled)
{
    for (TBitBtn* button : LoadGridButtons[table])
        button->setEnabled(enabled);
}

void TForm02_Anker::NumberLoadRows(int table)
{
    TStringGrid* grid = LoadGrids[table];
    for (int r = 1; r < grid->RowCount(); ++r)
        grid->SetCell(0, r, QString::number(r));
}

void TForm02_Anker::AppendLoadRow(int table, bool fromModel)
{
    TStringGrid* grid = LoadGrids[table];
    const int row = grid->RowCount();
    const auto columns = ModelColumns(M(), table);
    grid->SetRowCount(row + 1);
    grid->SetCell(0, row, QString::number(row));
    for (int c = 1; c <= kTables[table].lastCol; ++c)
        grid->SetCell(c, row, GridCellText(fromModel && row <= kMaxLoadRows ? columns[c][row] : kTables[table].fresh[c]));
}

void TForm02_Anker::CapLoadRows(int table)
{
    // A project file may hold more rows than the model keeps: the table keeps the first 20 and
    // says so, rather than leaving rows on screen that no calculation sees.
    TStringGrid* grid = LoadGrids[table];
    if (grid->RowCount() - 1 <= kMaxLoadRows)
        return;
    grid->SetRowCount(kMaxLoadRows + 1);
    LoadGridButtons[table][0]->setEnabled(false);
    const bool english = InEnglish(M());
    const std::string title = QString::fromUtf8(kCaptions[table]).toStdString();
    ShowMessageBox(english ? "The table \"" + title + "\" holds at most 20 rows; the rows after row 20 have been removed."
                           : "Die Tabelle \"" + title + "\" fasst höchstens 20 Zeilen; die Zeilen nach Zeile 20 wurden entfernt.",
                   "Korvesta", MsgButtons::Ok, MsgIcon::Warning);
}

bool TForm02_Anker::StoreLoadTable(int table)
{
    DesignModel& m = M();
    CapLoadRows(table);
    std::vector<LoadRow> rows;
    if (!ReadRows(m, *LoadGrids[table], table, rows))
        return false;
    // The readers of the model take slots 1 to the count, so the complete rows go first, in the
    // order of the table; the incomplete ones follow them.
    const auto columns = ModelColumns(m, table);
    int slot = 1;
    for (const bool complete : {true, false})
        for (const LoadRow& row : rows)
            if (RowComplete(table, row) == complete) {
                for (int c = 1; c <= kTables[table].lastCol; ++c)
                    columns[c][slot] = static_cast<float>(row[static_cast<size_t>(c)]);
                ++slot;
            }
    ModelCount(m, table) = static_cast<int32_t>(
        std::count_if(rows.begin(), rows.end(), [table](const LoadRow& row) { return RowComplete(table, row); }));
    return true;
}

bool TForm02_Anker::CommitLoadGridCell(int table)
{
    DesignModel& m = M();
    TStringGrid* grid = LoadGrids[table];
    const auto captionOf = [&m, grid, table](int col, int row) {
        return LoadCellCaption(m, *grid, table, col, row);
    };
    if (!CommitGridCurrentCell(m, *grid, captionOf))
        return false;
    const int32_t before = ModelCount(m, table);
    const std::vector<float> stored = StoredTable(m, table);
    if (!StoreLoadTable(table))
        return false;
    // A cell left as it was changes no load: the picture, the list and the calculated state stay.
    if (StoredTable(m, table) == stored)
        return true;
    if (ModelCount(m, table) > 0)
        RunRecalcAndRedraw(m);
    ForgetResultsOfGoneLoads(m, before, ModelCount(m, table));
    CheckAdditionalLoads(m);
    return true;
}

void TForm02_Anker::LoadGridAddClick(int table)
{
    DesignModel& m = M();
    TStringGrid* grid = LoadGrids[table];
    std::vector<LoadRow> rows;
    const int n = grid->RowCount() - 1;
    if (n >= kMaxLoadRows || !ReadRows(m, *grid, table, rows))
        return;
    grid->SelectRow(n);
    AppendLoadRow(table, true);
    if (!StoreLoadTable(table))
        return;
    grid->SelectRow(n + 1);
    if (n + 1 >= kMaxLoadRows)
        LoadGridButtons[table][0]->setEnabled(false);
    if (kTables[table].renumberOnAdd)
        NumberLoadRows(table);
    if (ModelCount(m, table) > 0)
        RunRecalcAndRedraw(m);
    CheckAdditionalLoads(m);
}

void TForm02_Anker::LoadGridRemoveClick(int table)
{
    DesignModel& m = M();
    TStringGrid* grid = LoadGrids[table];
    const int row = grid->Row();
    if (row >= 1)
        grid->DeleteRow(row);
    if (grid->RowCount() - 1 == 0)
        AppendLoadRow(table, false);
    const int32_t before = ModelCount(m, table);
    if (!StoreLoadTable(table))
        return;
    const int n = grid->RowCount() - 1;
    grid->SelectRow(std::clamp(row, 1, n));
    NumberLoadRows(table);
    if (kTables[table].alwaysRedrawOnRemove || ModelCount(m, table) > 0)
        RunRecalcAndRedraw(m);
    ForgetResultsOfGoneLoads(m, before, ModelCount(m, table));
    CheckAdditionalLoads(m);
}

void TForm02_Anker::LoadGridClearClick(int table)
{
    DesignModel& m = M();
    TStringGrid* grid = LoadGrids[table];
    const auto columns = ModelColumns(m, table);
    const int n = std::min(grid->RowCount() - 1, kMaxLoadRows);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= kTables[table].lastCol; ++c)
            columns[c][r] = kTables[table].fresh[c];
    grid->SetRowCount(1);
    ModelCount(m, table) = 0;
    AppendLoadRow(table, false);
    grid->SelectRow(1);
    RunRecalcAndRedraw(m);
    CheckAdditionalLoads(m);
}

void TForm02_Anker::LoadGridClick(int table)
{
    if (Form00_Haupt)
        Form00_Haupt->SetKeyPreview(false);
    TStringGrid* grid = LoadGrids[table];
    if (grid->Col() >= 1) {
        EnableLoadButtons(table, false);
        return;
    }
    if (grid->Col() == 0 && grid->Row() >= 1) {
        // The buttons act on the row that the user has picked by its number.
        grid->SelectRow(grid->Row());
        LoadGridButtons[table][1]->setEnabled(true);
        LoadGridButtons[table][2]->setEnabled(true);
        LoadGridButtons[table][0]->setEnabled(grid->RowCount() - 1 < kMaxLoadRows);
    }
}

void TForm02_Anker::LoadGridEnter(int /*table*/)
{
    if (Form00_Haupt)
        Form00_Haupt->SetKeyPreview(false);
}

void TForm02_Anker::LoadGridExit(int table)
{
    if (Form00_Haupt)
        Form00_Haupt->SetKeyPreview(true);
    if (!CommitLoadGridCell(table))
        return;
    // A click on a button commits the typing without taking the focus: the table has not been
    // left, and its row buttons must act on the row the user picked, not on the last one.
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (focus == LoadGrids[table] || LoadGrids[table]->isAncestorOf(focus)))
        return;
    Grid_Repaint();
}

void TForm02_Anker::Grid_Repaint()
{
    for (TStringGrid* grid : LoadGrids)
        grid->SelectRow(grid->RowCount() - 1);
    if (ChB_manuelle_Angabe->isChecked())
        for (TStringGrid* grid : {ma_Grid2, ma_Grid3})
            if (grid)
                grid->SelectRow(grid->RowCount() - 1);
}

void TForm02_Anker::AddLoadGridMessages()
{
    const DesignModel& m = M();
    for (int t = 0; t < kLoadTableCount; ++t) {
        const TStringGrid* grid = LoadGrids[t];
        for (int r = 1; r < grid->RowCount(); ++r) {
            LoadRow row{};
            for (int c = 1; c <= kTables[t].lastCol; ++c)
                row[static_cast<size_t>(c)] = CellNumberQuiet(grid->Cell(c, r));
            if (RowReported(t, row))
                Forms().AddMessage(m.UiText[kTables[t].warning]);
        }
    }
}
