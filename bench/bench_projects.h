#pragma once

#include <string>

#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/position_writer.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "shell/Form_00_Haupt.h"

// A project file of `count` positions at `path`, each a full copy of the position on screen as the
// program writes it ("Position1", "Position2", ...).
inline std::string WriteCopiedProject(const std::string& path, int count)
{
    CreateEmptyProjectFile(path, nullptr);
    AppendPositionEntry(ProjectFile::Instance().Document(), path, {"Position1", "1"}, nullptr);
    WritePositionToFile(*Form00_Haupt, path, path + "_error.log", {1, "Position1", "1"});
    XmlDocument document;
    document.Load(path);
    XmlElement root = document.Root();
    const XmlElement first = root.ChildAt(0);
    for (int i = 2; i <= count; ++i) {
        XmlElement copy = root.AppendCopy(first);
        const std::string name = "Position" + std::to_string(i);
        copy.SetName(name);
        copy.SetAttribute("Name", name);
    }
    document.Save(path);
    return path;
}

// A project of `count` positions as the program leaves it after each position was written once the
// list was complete: every position element carries the whole position list, since the project
// tree's hidden list is a stored control of every position.
inline std::string WriteListedProject(const std::string& path, int count)
{
    TStringGrid& list = *Form01_Projektverwaltung->StrGrid;
    list.SetRowCount(count + 1);
    for (int r = 1; r <= count; ++r) {
        list.SetCell(0, r, QStringLiteral("Position%1").arg(r));
        list.SetCell(1, r, QStringLiteral("1"));
    }
    return WriteCopiedProject(path, count);
}
