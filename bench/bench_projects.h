#pragma once

#include <string>

#include "platform/xml_document.h"
#include "project/position_writer.h"
#include "project/project_file_format.h"
#include "shell/Form_00_Haupt.h"

// A project file of `count` positions at `path`, each a full copy of the position on screen as the
// program writes it ("Position1", "Position2", ...).
inline std::string WriteCopiedProject(const std::string& path, int count)
{
    CreateEmptyProjectFile(path, nullptr);
    AppendPositionEntry(path, {"Position1", "1"}, nullptr);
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
