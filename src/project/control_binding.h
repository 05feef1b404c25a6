#pragma once

#include <QString>

#include <vector>

struct DesignModel;

// The control binding: the tags by which the project file knows the controls of every form. An
// edit or memo carries in its text tag (ImeName) the model variable it shows, or its own name when
// it shows none; a combo box the variable's name, "=" and the model's value at the time of the
// binding; menu items, check boxes, radio buttons, speed buttons and string grids carry their
// persistence class as number tag (HelpContext). Numbers inside tags are written with the comma
// as decimal separator whatever the user's locale, as the project file holds all numbers.

// Persistence classes of the number tag.
constexpr int kMenuItemClass = 77;
constexpr int kCheckBoxClass = 88;
constexpr int kRadioButtonClass = 99;
constexpr int kSpeedButtonClass = 11;
constexpr int kStringGridClass = 55;

// Sets the tags of every bound control of the registered forms; a control that a form does not
// hold is skipped. Fires no handler and changes nothing else; binding twice gives the same tags.
void BindControlsToModel(const DesignModel& model);

// True for the controls whose texts are numbers (the edits bound to a model variable and the
// string grids other than the position list): the project file stores their texts with the comma
// as decimal separator, and a reader gives them the user's separator again.
bool HoldsNumberText(const QString& formClassName, const QString& controlName, const QString& controlClassName);

// The controls that the binding tags, with their form's class name and their own class name.
struct BoundControl
{
    QString formClass;
    QString control;
    QString className;
    // The text tag of an edit or memo, or the part of a combo box's tag before its value ("WZon=").
    QString tag;
};
std::vector<BoundControl> BoundControls();

// The number of tags the binding sets when every control it names exists.
int BindingTagCount();
