#include "project/position_commands.h"

#include "calc/loads/calculation_driver.h"
#include "model/drawing_surface.h"
#include "platform/string_grid.h"
#include "project/position_loader.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_lifecycle.h"
#include "project/project_position_edits.h"
#include "shell/Form_00_Haupt.h"

namespace {
// The change is not in the file: the list, the tree and the screen stay as the file holds them.
bool Report(const TForm00_Haupt& window, const std::string& german, const std::string& english,
            const std::string& chinese, const std::string& error)
{
    // The refusal names a change by another program itself.
    ProjectFile::Instance().OutsideChangeTold(ProjectFileInUse(window));
    ReportFileProblem(window, german + " konnte nicht gespeichert werden; die Datei bleibt, wie sie war.",
                      english + " could not be saved; the file stays as it was.", error,
                      chinese + "无法保存；文件保持原样。");
    return false;
}

TStringGrid& List()
{
    return *ProjectFile::Instance().PositionList();
}

}  // namespace

bool AddPosition(TForm00_Haupt& window, const std::string& name, const std::string& pieces)
{
    TStringGrid& grid = List();
    const int last = grid.RowCount() - 1;
    std::string error;
    if (!AppendPositionCopy(ProjectFile::Instance().Document(), ProjectFileInUse(window), last - 1, name, &error,
                            grid.Cell(0, last).toStdString()))
        return Report(window, "Die neue Position \"" + name + "\"", "The new position \"" + name + "\"",
                      "新位置“" + name + "”", error);
    ProjectFile::Instance().AppendRow({name, pieces});
    ProjectFile::Instance().TellPositionsChanged();
    window.update();
    // The copy is a position of its own that no calculation has seen yet: it is stored, and shown,
    // as not calculated until it is calculated.
    MarkPositionNotCalculated(window);
    // The new position takes what the screen shows now, not only at the next click.
    WriteCurrentPosition(window);
    EraseDrawingImage(window);
    if (CalcHooks().RecalcAndRedraw)
        CalcHooks().RecalcAndRedraw(window);
    return true;
}

bool RenamePosition(TForm00_Haupt& window, int row, const std::string& name, const std::string& pieces)
{
    TStringGrid& grid = List();
    if (row < 1 || row >= grid.RowCount())
        return false;
    std::string error;
    // The name and the number of pieces go into the file together, at once: the parts list counts
    // by the file, and a project closed without Save keeps what the dialog showed.
    if (!RenamePositionInPlace(ProjectFile::Instance().Document(), ProjectFileInUse(window), row - 1, name, pieces,
                               &error, grid.Cell(0, row).toStdString()))
        return Report(window, "Der neue Name \"" + name + "\" der Position \"" + grid.Cell(0, row).toStdString() + "\"",
                      "The new name \"" + name + "\" of the position \"" + grid.Cell(0, row).toStdString() + "\"",
                      "位置“" + grid.Cell(0, row).toStdString() + "”的新名称“" + name + "”", error);
    ProjectFile::Instance().SetRow(row, {name, pieces});
    // The position keeps its place in the list (a sort stays) and is shown.
    const int previous = window.CurrentPosition;
    window.CurrentPosition = row;
    ProjectFile::Instance().TellPositionsChanged(true);
    if (!LoadPosition(window, row)) {
        // The position on screen stays, and stays the one that the next write stores.
        window.CurrentPosition = previous;
        ProjectFile::Instance().TellPositionsChanged(true);
    }
    return true;
}

bool RemovePosition(TForm00_Haupt& window, int row)
{
    TStringGrid& grid = List();
    if (row < 1 || row >= grid.RowCount() || grid.RowCount() <= 2)
        return false;
    std::string error;
    if (!RemovePositionAt(ProjectFile::Instance().Document(), ProjectFileInUse(window), row - 1, &error,
                          grid.Cell(0, row).toStdString()))
        return Report(window, "Das Entfernen der Position \"" + grid.Cell(0, row).toStdString() + "\"",
                      "The removal of the position \"" + grid.Cell(0, row).toStdString() + "\"",
                      "对位置“" + grid.Cell(0, row).toStdString() + "”的删除", error);
    ProjectFile::Instance().RemoveRow(row);
    ProjectFile::Instance().TellPositionsChanged();
    const int last = grid.RowCount() - 1;
    LoadPosition(window, last);
    return true;
}
