#pragma once

#include <vector>

class QWidget;
class SceneViewer;

// Creates the program's 25 forms once, in their fixed order with the main window first, sets their
// global instances and wires the main window's start-up steps to the forms that carry them.
// Returns the forms in the order of their creation.
std::vector<QWidget*> CreateForms();

// Frees the forms in the reverse order and clears their global instances.
void DestroyForms();

// The viewer of the 3D page, or none before the page is first entered.
SceneViewer* PanelSceneViewer();
// The viewer of the 3D page, made on the first call (none before the forms exist).
SceneViewer* EnsurePanelSceneViewer();
