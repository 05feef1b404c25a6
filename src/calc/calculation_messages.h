#pragma once

#include <initializer_list>
#include <string>

struct DesignModel;

// The red message list shows one calculation's problems: the lines its steps raised (an unusable
// input, a velocity pressure that cannot be determined, a singular corner-plate system, a mesh or
// an FE solve that failed, a dump that could not be written), then the VX load level, then the
// incomplete rows of the additional-load grids. The steps record their lines in the model, in the
// order they arise; CheckAdditionalLoads rebuilds the whole list from them, so no rebuild during
// the run can lose a line. What an input did without being asked (a box that read less than was
// typed or used a bound instead, a redraw that removed an item outside the panel) is recorded the
// same way: the next rebuild keeps it, and it stays until the next calculation or position.

// Forgets the lines of the last calculation: a new one starts.
void StartCalculationMessages(DesignModel& m);

// Records a problem line of the running calculation and shows it at once; a line that this run
// has already recorded (a step repeated while the load point settles, a key pressed twice) is kept
// and shown once.
void RecordCalculationMessage(DesignModel& m, const std::string& line);

// A message line in the user's language from a text slot that the language tables fill, with %1,
// %2, … replaced by the arguments. A slot no language has written (a calculation without the
// forms) still names every argument.
std::string FilledTextSlot(const DesignModel& m, int slot, std::initializer_list<std::string> args);
