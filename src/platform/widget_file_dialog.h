#pragma once

// The file dialogs of the GUI: QFileDialog behind AskFileName, modal over the active window.
void InstallWidgetFileDialogHandler();
