#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class TForm00_Haupt;
struct DesignModel;

// The value of the model variable that a binding tag names ("Lges", "AX[3]"); nothing for a name
// the stored controls never carry.
std::optional<double> ModelValueOfTag(const DesignModel& model, const std::string& tag);

// After the controls of a position are back: the model takes the values of the bound controls,
// rebuilds what no control stores, and the handlers whose work goes beyond storing one value run
// again, as if the user had acted on their controls.
void RestoreModelFromControls(TForm00_Haupt& window);
// A position with a free outline: the outline of the file goes back through the outline editor,
// which applies it to the model and returns to the standard view.
void ReplayOutline(TForm00_Haupt& window);
// The last steps of a load: the grid commits, the corner plate, the loads and the redraw.
void RefreshAfterLoad(TForm00_Haupt& window);

// What a load changes of the stored position is named in the message list at the end of the load
// (RefreshAfterLoad), as the inputs the calculation refuses are: texts cut to what their control
// holds, and stored numbers the position does not use as written (a text that is no number, a
// value a filter or a limit changed). The notes are collected while the controls are restored.
void ForgetLoadNotes();
// A text of `characters` characters at `place` was cut to the first `kept`.
void NoteCutText(const std::string& place, size_t characters, size_t kept);
// The stored value `stored` at `place` (a flag, an index, a count of lines, rows or columns) is not
// one the control can take as written; it takes `used`.
void NoteUnusedStoredValue(const std::string& place, const std::string& stored, const std::string& used);
// The stored text of a number edit, as the file holds it; `input` when the file stored the box
// enabled and shown, as one the user could type into.
void NoteStoredNumber(const QString& formClass, const QString& control, const std::string& text, bool input);
// A stored count of items, which no edit shows.
void NoteStoredCount(const std::string& field, const std::string& text);
// The typed mark that the file stores with a distance's edit ("True" or "False"), if any.
void NoteTypedMark(const QString& formClass, const QString& control, const std::string& mark);

// The caption of the edit that the user is leaving with the text `input`, named as the lines of a
// load name a box; empty when no edit is being left with that text (the program commits a text of
// its own).
std::string LeftEditCaption(const std::string& input, bool english);
