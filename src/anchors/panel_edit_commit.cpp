/*
 * Takes numbers typed into edits and grid cells over into the program's values. The commits share
 * one path: build a NumericEditFormat, let CommitNumericText judge the text, write its text back,
 * and store the value only if it was accepted. None of them recalculates; RunRecalcAndRedraw is a
 * separate step for the caller. The grid helpers add key handling and column widths around the
 * same number format.
 */
#include "anchors/panel_edit_commit.h"

#include <algorithm>
#include <utility>

#include <QScrollBar>
#include <QString>
#include <QStyle>

#include "calc/loads/calculation_driver.h"
#include "model/design_model.h"
#include "model/drawing_surface.h"
#include "model/numeric_input.h"
#include "platform/controls.h"
#include "platform/core/number_text.h"
#include "platform/string_grid.h"

// The old value is handed out even when the input is refused, whereas `limited` is written only
// after the text has passed as a number.
PanelCommit CommitPanelEdit(DesignModel& m, TEdit& edit, float& variable, const PanelEditRule& rule,
                            float* oldValue, bool* limited)
{
    const float old = variable;
    if (oldValue)
        *oldValue = old;
    // Typing into the box, not passing through it: the program's own texts leave this unset.
    const bool typedByUser = edit.isModified();
    NumericEditFormat format = ModelNumberFormat(m, rule.Min, rule.Max, 0, rule.DigitOffset);
    format.Positive = true;
    const NumericCommit commit = CommitNumericText(m, old, edit.Text().toStdString(), format);
    // After the error box the box shows the value kept, which is what a calculation takes.
    if (commit.Status == CommitStatus::ConversionError) {
        edit.SetText(QString::fromStdString(commit.Text));
        return PanelCommit::Refused;
    }
    if (limited)
        *limited = commit.Limited;
    edit.SetText(QString::fromStdString(commit.Text));
    // Uses the state read before SetText replaced the text. The mark is set even if the user typed
    // the same number again.
    if (rule.TypedMark && typedByUser)
        *rule.TypedMark = 1;
    if (!commit.Changed)
        return PanelCommit::Unchanged;
    // Only now that the input is known to change the value: anything else keeps the picture.
    EraseDrawingImage(m);
    if (commit.HideDimension && rule.StarFlag)
        *rule.StarFlag = 0;
    // Assigned last, so that EraseDrawingImage still runs with the old value in place.
    variable = static_cast<float>(commit.Value);
    return PanelCommit::Changed;
}

// Sets no lower limit; the lower bound goes in as RefusedAtOrBelow instead. Unlike CommitPanelEdit
// it leaves the drawing image alone.
PanelCommit CommitWindEdit(DesignModel& m, TEdit& edit, float& variable, float max, int digits,
                           float refusedAtOrBelow)
{
    NumericEditFormat format = ModelNumberFormat(m, -std::numeric_limits<float>::infinity(), max, 0, 0);
    format.Digits = digits;
    format.RefusedAtOrBelow = refusedAtOrBelow;
    format.StoreTyped = true;
    const NumericCommit commit = CommitNumericText(m, variable, edit.Text().toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError) {
        edit.SetText(QString::fromStdString(commit.Text));
        return PanelCommit::Refused;
    }
    edit.SetText(QString::fromStdString(commit.Text));
    if (!commit.Changed)
        return PanelCommit::Unchanged;
    variable = static_cast<float>(commit.Value);
    return PanelCommit::Changed;
}

// Does nothing while no hook is installed.
void RunRecalcAndRedraw(DesignModel& m)
{
    if (const auto& redraw = CalcHooks().RecalcAndRedraw)
        redraw(m);
}

namespace {
constexpr int kGridCellPrecision = 6;
constexpr int kGridCellDigits = 2;
}  // namespace

// On false, `value` and `shown` keep what they held, so the caller must not read them as a result.
bool ReadGridCellNumber(DesignModel& m, const QString& text, double& value, QString* shown,
                        const std::string& caption)
{
    NumericEditFormat format;
    format.Caption = caption;
    format.KeepsOldValue = false;
    format.Precision = kGridCellPrecision;
    format.Digits = kGridCellDigits;
    // The old value 0 is what an empty cell or a lone sign commits.
    const NumericCommit commit = CommitNumericText(m, 0.0, text.toStdString(), format);
    if (commit.Status == CommitStatus::ConversionError)
        return false;
    value = commit.Value;
    if (shown)
        *shown = QString::fromStdString(commit.Text);
    return true;
}

bool CommitGridCurrentCell(DesignModel& m, TStringGrid& grid,
                           const std::function<std::string(int col, int row)>& captionOf)
{
    // Brings the open editor's text into the grid before the cell is read. A position in row 0, or
    // without a column, counts as success with nothing to convert.
    grid.CommitEditor();
    const int row = grid.Row();
    const int col = grid.Col();
    if (row >= 1 && col >= 0) {
        double value = 0.0;
        QString shown;
        const QString typed = captionOf ? grid.TypedText(col, row) : grid.Cell(col, row);
        if (!ReadGridCellNumber(m, typed, value, &shown, captionOf ? captionOf(col, row) : std::string()))
            return false;
        grid.SetCell(col, row, shown);
    }
    return true;
}

QString GridCellText(double value)
{
    return QString::fromStdString(FormatFixed(value, kGridCellPrecision, kGridCellDigits));
}

// Control characters such as backspace are not printable and pass through. A letter or a space
// becomes the null character; comma and dot are both let through.
void FilterGridCellKey(QChar& character)
{
    if (character.isPrint() && !character.isDigit() && !QStringLiteral("+,-.").contains(character))
        character = QChar();
}

// The position is read before the commit, so the move starts from the cell being left. After
// lastCol it returns to column 1 of the same row: with lastCol 3, column 2 leads to 3 and 3 to 1.
// A failed commit keeps the cell current.
void WireGridEnterKey(TStringGrid& grid, int lastCol, std::function<bool()> commit)
{
    grid.OnKeyDown = [&grid, lastCol, commit = std::move(commit)](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        key = 0;
        const int row = grid.Row();
        const int col = grid.Col();
        if (!commit() || row < 1)
            return;
        grid.SetCurrentCell(col >= lastCol ? 1 : col + 1, row);
    };
}

void FitGridColumns(TStringGrid& grid, bool showScrollBar)
{
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(showScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    int used = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        used += grid.columnWidth(c);
    const int scrollBar = showScrollBar ? grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid) : 0;
    const int room = grid.width() - 2 * grid.frameWidth() - scrollBar;
    const int last = grid.ColCount() - 1;
    // Only the last column gives way, and not below 20 pixels: with 320 used and room for 300, a
    // width of 80 becomes 60, while 30 becomes 20.
    if (last >= 0 && used > room)
        grid.SetColWidth(last, std::max(grid.columnWidth(last) - (used - room), 20));
}
