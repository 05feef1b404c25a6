#pragma once

#include <string>
#include <vector>

struct DesignModel;

// The one check of the calculation's inputs. Every model field the calculation reads must be a
// finite number inside its range: lengths that divide above 0, indices inside their tables,
// safety factors above 0, wind pressures and loads no larger than the forces can carry. The ranges
// are wider than anything the input forms let through, so that a position typed in the forms is
// never refused; they hold off what only a damaged project file or a stray value can bring.

// Largest length or coordinate of the element, cm (the forms allow a length of 15 m).
constexpr float kMaxInputLength = 10000.0f;
// Smallest length, height or thickness of the element, cm: the geometry boxes keep two decimals,
// so nothing smaller can be typed (a box refuses 0). A damaged file may hold a length of
// 2.1E-41 cm, of which the loads divide into infinite forces.
constexpr double kMinInputLength = 0.01;
// Largest wind pressure or suction, kN/m², and largest additional load, kN.
constexpr float kMaxWindPressure = 1000.0f;
constexpr float kMaxInputLoad = 100000.0f;

struct RefusedInput
{
    std::string Field;    // the model field, with its index ("AddLoadVert[4][2]")
    std::string Message;  // the line for the message list, in the user's language
};

// The inputs the calculation cannot use, in the order of the input forms; empty when every input
// is usable. Reads the typed wind loads from the anchor panel; changes nothing.
std::vector<RefusedInput> FindUnusableInputs(const DesignModel& m);

// Runs the check before a calculation. When an input is refused, the message list names each
// refused input and says that nothing was calculated, the position stays not calculated (and
// printing off), and the result is false; nothing of the model changes.
bool CheckInputsBeforeCalculation(DesignModel& m);

// Ends a calculation that stopped before its results (a refused input, a step that failed): the
// message list shows the lines recorded so far and says that nothing was calculated, the position
// counts as not calculated and printing is off.
void EndWithoutCalculating(DesignModel& m);

// Ends a calculation that gave no usable result: the message list shows the lines recorded so
// far, the position counts as not calculated and printing is off.
void LeavePositionNotCalculated(DesignModel& m);
