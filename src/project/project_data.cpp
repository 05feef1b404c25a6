/*
 * Moves the report header's data between three places: the project data dialog, reached through
 * ProjectFile, a ProjectData value, and the controls' attributes inside each position element.
 * Reading a file counts the distinct values its positions store and picks the most frequent.
 * Storing takes the dialog's value and rewrites the positions that differ, one save per position
 * under one file lock. Both directions use the same table of edits and the same element path, so
 * what is stored here is found again by the reader.
 */
#include "project/project_data.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/controls.h"
#include "platform/core/file_write_lock.h"
#include "platform/memo.h"
#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_lifecycle.h"
#include "shell/Form_00_Haupt.h"

namespace {

constexpr const char* kFormClass = "TForm01_Projektdaten";
// The three edits and where ProjectData keeps them.
struct EditField
{
    const char* name;
    // A pointer to member lets one loop read or write all three edits.
    std::string ProjectData::*field;
};
constexpr EditField kEdits[] = {{"E_Bauvorhaben", &ProjectData::project},
                                {"E_Bauteil", &ProjectData::component},
                                {"E_Bearbeiter", &ProjectData::editor}};
constexpr const char* kOfficeMemo = "M_BuroFirma";
// The memo's lines a file may ask for: the dialog keeps four.
constexpr int kMostOfficeLines = 200;

XmlElement Attributes(const XmlElement& form, const char* kind, const char* name)
{
    return form.FirstChild(kind).FirstChild(name).FirstChild("Atributte");
}

}  // namespace

ProjectData ProjectDataOnScreen()
{
    return ProjectFile::Instance().ProjectDataOnScreen();
}

void ShowProjectData(const ProjectData& data)
{
    ProjectFile::Instance().TellProjectDataShown(data);
}

std::optional<ProjectData> StoredProjectData(const XmlElement& position)
{
    const XmlElement form = position.FirstChild(kFormClass);
    if (!form)
        return std::nullopt;
    ProjectData data;
    // Tells a position without these controls from one whose controls are present but blank: the
    // latter still counts as stored data.
    bool any = false;
    for (const EditField& edit : kEdits) {
        const XmlElement attributes = Attributes(form, "TEdit", edit.name);
        any = any || bool(attributes);
        data.*edit.field = attributes.AttributeText("Text");
    }
    const XmlElement memo = Attributes(form, "TMemo", kOfficeMemo);
    if (memo) {
        any = true;
        const std::vector<std::string> lines = StoredMemoLines(XmlAttributeIndex(memo), kMostOfficeLines);
        // The break depends on the index, not on the text so far, so a blank first line survives:
        // an empty line and "B" give a line feed followed by "B".
        for (size_t i = 0; i < lines.size(); ++i)
            data.office += (i == 0 ? "" : "\n") + lines[i];
    }
    if (!any)
        return std::nullopt;
    return data;
}

namespace {

// Changes only the parsed element in memory; the file gets it with the caller's SavePosition.
void StoreProjectData(XmlElement& position, const ProjectData& data)
{
    XmlElement form = position.ChildOrAppend(kFormClass);
    for (const EditField& edit : kEdits)
        form.ChildOrAppend("TEdit").ChildOrAppend(edit.name).ChildOrAppend("Atributte").SetAttribute("Text",
                                                                                                    data.*edit.field);
    XmlElement memo = form.ChildOrAppend("TMemo").ChildOrAppend(kOfficeMemo).ChildOrAppend("Atributte");
    // Splitting an empty text would give one empty line, so it is handled apart and stores
    // LineCount 0. "A", line feed, "B" stores LineCount 2 with Line0 "A" and Line1 "B".
    const QStringList lines =
        data.office.empty() ? QStringList() : QString::fromStdString(data.office).split(QLatin1Char('\n'));
    // Lines of a longer text before would be read as lines of this one by no reader, but they
    // would stay in the file: they go.
    for (const auto& [name, value] : memo.Attributes())
        if (name.starts_with("Line") && name != "LineCount")
            memo.Node().remove_attribute(name.c_str());
    std::vector<std::pair<std::string, std::string>> values = {{"LineCount", std::to_string(lines.size())}};
    for (int i = 0; i < lines.size(); ++i)
        values.emplace_back("Line" + std::to_string(i), lines[i].toStdString());
    memo.SetAttributes(values);
}

}  // namespace

std::optional<ProjectData> MostHeldProjectData(const std::string& path, bool* differ)
{
    std::vector<std::pair<ProjectData, int>> kinds;
    std::string error;
    const bool read = ProjectFile::Instance().Document().ForEachPosition(
        path,
        [&kinds](const XmlElement& position) {
            // The data are copied out as a value because the visited element may belong to a
            // document that lives only for this visit.
            const std::optional<ProjectData> data = StoredProjectData(position);
            if (!data)
                return;
            const auto kind = std::find_if(kinds.begin(), kinds.end(),
                                           [&data](const auto& held) { return held.first == *data; });
            if (kind == kinds.end())
                kinds.emplace_back(*data, 1);
            else
                ++kind->second;
        },
        &error);
    // Set before the early return, so the caller gets false after a failed read even if differing
    // positions were already counted.
    if (differ)
        *differ = read && kinds.size() > 1;
    if (!read || kinds.empty())
        return std::nullopt;
    // max_element keeps the first of equally many.
    return std::max_element(kinds.begin(), kinds.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Positions saved before a failure keep the new data. A repeated call skips them, as they then
// equal the dialog's.
bool StoreProjectDataInPositions(TForm00_Haupt& window, std::string* error)
{
    if (!ProjectFile::Instance().PositionList())
        return true;
    const std::string path = ProjectFileInUse(window);
    const ProjectData data = ProjectDataOnScreen();
    const TStringGrid& list = *ProjectFile::Instance().PositionList();
    // Held over the whole loop, so other copies of the program that take this lock cannot save
    // between two positions.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    for (int row = 1; row < list.RowCount(); ++row) {
        if (row == window.CurrentPosition)
            continue;
        // Row 0 is no position, so row 1 is index 0. The listed name lets the document find a
        // position that has moved in the file.
        XmlElement position =
            ProjectFile::Instance().Document().Position(path, row - 1, error, list.Cell(0, row).toStdString());
        if (!position)
            return false;
        // A position that stores no data compares unequal to any value, even a blank one, and is
        // therefore written too.
        if (StoredProjectData(position) == data)
            continue;
        StoreProjectData(position, data);
        // Needs the index of the Position call just made: SavePosition writes the element kept
        // from that call and refuses another index.
        if (!ProjectFile::Instance().Document().SavePosition(path, row - 1, error))
            return false;
    }
    return true;
}
