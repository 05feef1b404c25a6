#pragma once

#include <optional>
#include <string>

#include "project/project_data_record.h"

class TForm00_Haupt;
class XmlElement;

// The data as the project data dialog holds them.
ProjectData ProjectDataOnScreen();
// Puts the data into the dialog; the project tree's head shows the project's name.
void ShowProjectData(const ProjectData& data);

// The data a position element stores; nothing when it stores none.
std::optional<ProjectData> StoredProjectData(const XmlElement& position);

// The data that the most positions of the file store (of equally many, those met first in the
// file); nothing when no position stores any, or the file cannot be read. `differ` tells whether
// the positions store data of more than one kind.
std::optional<ProjectData> MostHeldProjectData(const std::string& path, bool* differ = nullptr);

// Stores the dialog's data in every position element of the file in use that holds other data.
// The position on screen is left: its data changed since it was loaded, so its next write stores
// them. False, with the file and the reason, when a position could not be written.
bool StoreProjectDataInPositions(TForm00_Haupt& window, std::string* error);
