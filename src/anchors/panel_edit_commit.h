#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

class QChar;
class QString;
class TEdit;
class TStringGrid;
struct DesignModel;

// How an edit of the anchor panel commits: its bounds (the lower bound first, then the upper one,
// which wins when they cross), its decimals relative to NumberDigits, for the two layer
// thicknesses the show flag of the panel editor's dimension edit that a typed "*" clears, and for
// a distance that follows the panel while the program placed it, the mark that the user typed it.
struct PanelEditRule
{
    float Min = -std::numeric_limits<float>::infinity();
    float Max = std::numeric_limits<float>::infinity();
    int DigitOffset = -1;
    int32_t* StarFlag = nullptr;
    int32_t* TypedMark = nullptr;
};

// What the commit of an edit came to.
enum class PanelCommit
{
    Refused,    // the text is no number: the error box has been shown, the edit keeps the typing
    Unchanged,  // the value stays what it was; the edit shows it formatted again
    Changed,    // the new value is stored
};

// The common steps of every numeric edit of the panel: take the typed text through the number
// filter, convert its absolute value (nothing usable keeps the old value), clamp, write it back
// formatted and store what the edit shows; the drawing is erased once the value is known to
// change. Only on Changed does the caller derive its other values, recompute and redraw: leaving
// an edit whose value stayed must leave the model, the picture and the calculated state as they
// are. `oldValue` receives the value before the commit, `limited` whether a bound replaced the
// typed number. A number the user typed sets the rule's typed mark, also where it equals the value
// the box held: the value is the user's from then on, not one the program placed.
PanelCommit CommitPanelEdit(DesignModel& m, TEdit& edit, float& variable, const PanelEditRule& rule,
                            float* oldValue = nullptr, bool* limited = nullptr);

// The wind edits' shorter variant: the number as typed, sign included, clamped from above only,
// not rounded to the shown decimals; the drawing is left alone. `digits` are the shown decimals.
// A number at or below `refusedAtOrBelow` cannot be meant: refused and said, the value stays.
PanelCommit CommitWindEdit(DesignModel& m, TEdit& edit, float& variable, float max, int digits,
                           float refusedAtOrBelow = -std::numeric_limits<float>::infinity());

// The one redraw after an input: RecalcAndRedraw of the elevation (nothing while it is not wired).
void RunRecalcAndRedraw(DesignModel& m);

// The cells of the load and manual-action grids: nothing, or a lone sign or separator, is 0, either
// separator is taken, and the number is written back with 2 decimals (at most 6 significant
// digits) into `shown`. False when the text is no number: the conversion box has been shown.
// `caption` names the cell in the message list's line on what was read from the typing.
bool ReadGridCellNumber(DesignModel& m, const QString& text, double& value, QString* shown = nullptr,
                        const std::string& caption = {});
// The typing in the grid's current cell ends and, on a data row, the cell is read and shown
// formatted. False when it is no number: the conversion box has been shown, the cell keeps the typing.
// With `captionOf`, the cell (column, row) is read as the user typed it, and when that held
// characters that no number has, or no number at all, the message list says what was read under
// the cell's caption.
bool CommitGridCurrentCell(DesignModel& m, TStringGrid& grid,
                           const std::function<std::string(int col, int row)>& captionOf = {});
// The same value text for a number the grids show.
QString GridCellText(double value);
// The keys a numeric grid cell takes: digits, signs and separators; control keys pass as well.
// Any other character is dropped (set to the null character).
void FilterGridCellKey(QChar& character);
// Enter (or Return) in a numeric grid commits the cell through `commit`; when that takes the value
// on a data row, the cursor moves to the row's next column, from `lastCol` back to column 1. The
// key is consumed either way; every other key passes.
void WireGridEnterKey(TStringGrid& grid, int lastCol, std::function<bool()> commit);
// The panel's grids are as wide as its column allows: the vertical scroll bar is always there and
// takes its room from the last column, so that the columns never scroll sideways and the row
// numbers stay in sight. `showScrollBar` false: a grid of a fixed row count without scroll bars.
void FitGridColumns(TStringGrid& grid, bool showScrollBar);
