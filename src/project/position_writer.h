#pragma once

#include <string>

struct DesignModel;

// Name, number of pieces and file element of one position (its row in the position list).
struct PositionTarget
{
    int row = 0;            // 1 for the first position element of the file
    std::string name;       // the position list's name of the row ("Name")
    std::string pieces;     // its number of pieces ("PosStk")
};

// Writes the present state of the program into the element of one position of a project file and
// saves the file at once: the position's name and pieces, the item counts, the mounting parts and
// every control of the eight stored classes on every registered form, in the forms' creation
// order. The binding runs first. Elements and attributes are updated in place: nothing is removed,
// a missing element is appended, an attribute keeps its place.
//
// The error log at `logPath` lists, one line each, the stored controls that carry no binding; it is
// rewritten completely before the file is saved. `model.BindingErrorFlag` becomes 1 when it lists
// any control.
//
// The element is the one that stands in the row under the target's name (ProjectDocument::Place):
// in a file that another program changed, the one of that name.
//
// Fails, with a message naming the file and the reason, when the file cannot be read, is no
// project file, has no element for the row or the name, or cannot be saved; the file is then left
// as it was (and, when the row was missing or the file unreadable, the log too).
bool WritePositionToFile(DesignModel& model, const std::string& path, const std::string& logPath,
                         const PositionTarget& position, std::string* error = nullptr);

// How a write of the position on screen went.
enum class ScreenWrite
{
    Written,
    Unchanged,         // the user changed nothing since the position was loaded or written: nothing written
    ChangedInFile,     // another program changed the position in the file since then too: nothing written
    ChangedElsewhere,  // only another program changed it (looked for by a Save): nothing written
    NotInFile,         // the file is gone or unreadable, or no longer holds the position (a Save): nothing written
    Failed,
};
// Writes the position on screen as WritePositionToFile does, and only when the user changed it since
// it was last loaded from or written to this file under this name: a position nobody changed here
// stays in the file as it is, whatever another program has made of it, and the next load shows
// that. When another program changed the position in the file too, nothing is written, with the
// reason, unless `overwrite`. The position is checked and written under the file's lock.
// A Save (`confirm`) wants the file to hold the screen: a position nobody changed here is looked for
// in the file as well, and is Unchanged only while the file holds it as it was loaded or written
// here; ChangedElsewhere when another program changed it since (`overwrite` then writes it),
// NotInFile when the file or the position in it is gone.
ScreenWrite WriteChangedPosition(DesignModel& model, const std::string& path, const std::string& logPath,
                                 const PositionTarget& target, bool overwrite, std::string* error = nullptr,
                                 bool confirm = false);

// True when a write of the position on screen under `target` would store nothing new: it was
// loaded from or written to that file under that name, and neither its inputs, its mounting parts
// and their state nor its number of pieces changed since.
bool WriteWouldChangeNothing(DesignModel& model, const std::string& path, const PositionTarget& target);

// Every successful write keeps the inputs it stored; a load keeps the inputs it brought with this
// (those of the position in that row, of that name in the position list): the user's inputs as a
// write would store them, without the position's name and pieces, the mounting parts the
// calculation gives and the grids a load never reads back.
void RememberInputs(DesignModel& model, const std::string& path, int row, const std::string& name);
// True when the inputs a write would store now differ from those of the last write or load: the
// user has changed the position since. The position as it was then is the measure, not the file,
// which another program may have changed since.
bool InputsChangedSinceRemembered(DesignModel& model);

// True when no calculation ran since the position on screen was loaded and a write would keep the
// calculated state stored with it: its inputs are still those that calculation was made for. The
// position is calculated then, though its results are not in the model yet.
bool StoredCalculationHolds(DesignModel& model);

// The text of the error log that a write gives for the forms as they are: one line per stored
// control without binding, "<form>-><control>", a tab and the class name, each ended by CR LF.
std::string BindingErrorLogText();
