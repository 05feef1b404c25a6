#pragma once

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
