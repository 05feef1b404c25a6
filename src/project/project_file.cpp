#include "project/project_file.h"

#include <utility>

#include "platform/string_grid.h"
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
    return positionList_ && row >= 1 && row < positionList_->RowCount() ? positionList_->Cell(0, row).toStdString()
                                                                          : std::string();
}

void ProjectFile::SetPositions(const std::vector<PositionEntry>& positions)
{
    positionList_->SetRowCount(int(positions.size()) + 1);
    for (size_t i = 0; i < positions.size(); ++i) {
        positionList_->SetCell(0, int(i) + 1, QString::fromStdString(positions[i].name));
        positionList_->SetCell(1, int(i) + 1, QString::fromStdString(positions[i].pieces));
    }
}

PositionEntry ProjectFile::StartPosition() const
{
    return {FormTextMember("Form01_Projektverwaltung", "PositionWord") + "1", "1"};
}

void ProjectFile::SetStartPosition()
{
    const PositionEntry start = StartPosition();
    positionList_->SetRowCount(2);
    positionList_->SetCell(0, 1, QString::fromStdString(start.name));
    positionList_->SetCell(1, 1, QString::fromStdString(start.pieces));
}

void ProjectFile::SetProjectDataSource(std::function<ProjectData()> source)
{
    projectDataSource_ = std::move(source);
}

ProjectData ProjectFile::ProjectDataOnScreen() const
{
    return projectDataSource_ ? projectDataSource_() : ProjectData{};
}

std::set<std::string> ProjectFile::TakeWorkingCopies()
{
    return std::exchange(workingCopies_, {});
}
