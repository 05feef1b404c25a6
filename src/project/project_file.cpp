/*
 * Keeps the position list in a grid handed in from outside and passes questions on the project
 * file to short-lived ProjectDocument views. These views share one fileState_, so what one call
 * learns of the file is there for the next. The row methods change the grid alone;
 * ReorderPositions is the one here that changes file and rows together. Methods that fill or move
 * rows need a grid set first, while RowCount and ListedName also answer without one.
 */
#include "project/project_file.h"

#include <utility>

#include "platform/string_grid.h"
#include "project/project_document.h"
#include "project/project_position_edits.h"
#include "texts/form_text_members.h"

ProjectFile& ProjectFile::Instance()
{
    static ProjectFile owner;
    return owner;
}

void ProjectFile::SetPositionList(TStringGrid* list)
{
    positionList_ = list;
}

TStringGrid* ProjectFile::PositionList() const
{
    // The QPointer turns null by itself when the grid is destroyed, so no dangling pointer is
    // handed out.
    return positionList_.data();
}

int ProjectFile::RowCount() const
{
    return positionList_ ? positionList_->RowCount() : 0;
}

PositionEntry ProjectFile::PositionOfRow(int row) const
{
    return {positionList_->Cell(0, row).toStdString(), positionList_->Cell(1, row).toStdString()};
}

PositionEntry ProjectFile::LastPosition() const
{
    return PositionOfRow(positionList_->RowCount() - 1);
}

std::string ProjectFile::ListedName(int row) const
{
    // Row 0 is refused too, since it holds the header and not a position.
    return positionList_ && row >= 1 && row < positionList_->RowCount() ? positionList_->Cell(0, row).toStdString()
                                                                          : std::string();
}

void ProjectFile::SetPositions(const std::vector<PositionEntry>& positions)
{
    // One row more than positions, for the header: three positions need four rows, and
    // positions[0] goes to row 1.
    positionList_->SetRowCount(int(positions.size()) + 1);
    for (size_t i = 0; i < positions.size(); ++i)
        SetRow(int(i) + 1, positions[i]);
}

void ProjectFile::AppendRow(const PositionEntry& position)
{
    const int row = positionList_->RowCount();
    positionList_->SetRowCount(row + 1);
    SetRow(row, position);
}

void ProjectFile::SetRow(int row, const PositionEntry& position)
{
    positionList_->SetCell(0, row, QString::fromStdString(position.name));
    positionList_->SetCell(1, row, QString::fromStdString(position.pieces));
}

void ProjectFile::RemoveRow(int row)
{
    TStringGrid& grid = *positionList_;
    // Each row takes the cells of the one below, which leaves the last row double until the count
    // drops. With four rows, removing row 2 copies row 3 into it and then cuts row 3.
    for (int r = row; r + 1 < grid.RowCount(); ++r) {
        grid.SetCell(0, r, grid.Cell(0, r + 1));
        grid.SetCell(1, r, grid.Cell(1, r + 1));
    }
    grid.SetRowCount(grid.RowCount() - 1);
}

void ProjectFile::ReorderRows(const std::vector<int>& order)
{
    TStringGrid& grid = *positionList_;
    // All cells are copied before any is written, because a row may be overwritten before its old
    // content is needed. The header is left out, so cells[0] is row 1: with order {2, 0, 1}, row 1
    // takes the old row 3.
    std::vector<std::pair<QString, QString>> cells;
    for (int row = 1; row < grid.RowCount(); ++row)
        cells.emplace_back(grid.Cell(0, row), grid.Cell(1, row));
    for (size_t i = 0; i < order.size(); ++i) {
        grid.SetCell(0, int(i) + 1, cells[size_t(order[i])].first);
        grid.SetCell(1, int(i) + 1, cells[size_t(order[i])].second);
    }
}

PositionEntry ProjectFile::StartPosition() const
{
    return {FormTextMember("Form01_Projektverwaltung", "PositionWord") + "1", "1"};
}

void ProjectFile::SetStartPosition()
{
    positionList_->SetRowCount(2);
    SetRow(1, StartPosition());
}

void ProjectFile::SetProjectDataSource(std::function<ProjectData()> source)
{
    projectDataSource_ = std::move(source);
}

ProjectData ProjectFile::ProjectDataOnScreen() const
{
    // Calling an empty std::function would throw, hence the test.
    return projectDataSource_ ? projectDataSource_() : ProjectData{};
}

std::set<std::string> ProjectFile::TakeWorkingCopies()
{
    // The member is left empty, so a second call returns only copies noted since.
    return std::exchange(workingCopies_, {});
}

bool ProjectFile::ListedNames(const std::string& path, std::vector<std::string>& names, std::string* error) const
{
    return ProjectDocument(fileState_).ListedNames(path, names, error);
}

bool ProjectFile::ForEachPosition(const std::string& path, const std::function<void(const XmlElement&)>& visit,
                                  std::string* error) const
{
    return ProjectDocument(fileState_).ForEachPosition(path, visit, error);
}

void ProjectFile::OutsideChangeTold(const std::string& path)
{
    // The returned flag is dropped on purpose: asking for it is what clears the note.
    Document().TakeOutsideChange(path);
}

ProjectDocument ProjectFile::Document()
{
    return ProjectDocument(fileState_);
}

bool ProjectFile::ReorderPositions(const std::string& path, const std::vector<int>& order, std::string* error)
{
    // Starts at row 1, so listed[i] names the same position as the value i in `order`.
    std::vector<std::string> listed;
    for (int row = 1; row < RowCount(); ++row)
        listed.push_back(ListedName(row));
    if (!ReorderPositionElements(Document(), path, order, error, listed))
        return false;
    ReorderRows(order);
    return true;
}

void ProjectFile::ForgetFiles()
{
    projectFilePath_.clear();
    workingFilePath_.clear();
    newProjectMode_ = 0;
}
