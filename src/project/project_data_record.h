#pragma once

// The project's data of the report header as one value, for every layer that hands them on.

#include <string>

// The project's data of the report header (project, component, office, editor) belong to the
// project, not to a position: every position's report and the parts list print them, whatever
// position is on screen. A project file has no place of its own for them, so every position
// element stores them with the project data dialog's controls; switching positions keeps them,
// and a change in the dialog goes into every position of the file.
struct ProjectData
{
    std::string project;
    std::string component;
    std::string office;  // the memo's lines, joined by line feeds
    std::string editor;
    bool operator==(const ProjectData&) const = default;
};
