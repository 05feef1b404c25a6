#pragma once

// Owns the open project's state in the program: the list of its positions, the position on screen
// as it was last loaded or written, the file this run has entered itself in as a user, and the
// working copies it made; which files hold the project; it tells the forms through signals.

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/xml_document.h"
#include "project/project_data_record.h"
#include "project/project_file_format.h"
#include "project/project_file_state.h"

class ProjectDocument;
class TStringGrid;

// The file format and the document (ProjectDocument) sit below this object; what was read and
// written, and whether the file still holds this project, this object keeps (ProjectFileState) and
// the document works on. The forms sit above it. The forms ask it, and
// it never calls a form: what they are to show after a change it says through its signals, which
// the project tree and the project data dialog connect when they are built.
//
// The position list is the program's list of positions: row 0 header, rows 1 to N the positions in
// file order, column 0 the name, column 1 the number of pieces. Its grid stands hidden in the
// project tree's form, whose controls every position stores; the form hands it in here, and the
// list changes only through this object.
class ProjectFile : public QObject
{
    Q_OBJECT
public:
    static ProjectFile& Instance();

    // The position list's grid; null before the project tree's form is built and after it went.
    void SetPositionList(TStringGrid* list);
    TStringGrid* PositionList() const;
    // The rows of the list, the header row included (0 without a list).
    int RowCount() const;
    PositionEntry PositionOfRow(int row) const;
    PositionEntry LastPosition() const;
    // The name in that row; empty for a row the list does not hold.
    std::string ListedName(int row) const;
    // The list holds these positions, in this order.
    void SetPositions(const std::vector<PositionEntry>& positions);
    // A new last row.
    void AppendRow(const PositionEntry& position);
    // The row takes another name and number of pieces.
    void SetRow(int row, const PositionEntry& position);
    // The row goes; the rows below move up by one.
    void RemoveRow(int row);
    // Puts the rows into a new order: row i+1 takes old row order[i]+1.
    void ReorderRows(const std::vector<int>& order);
    // The position a project starts with: the position word followed by 1, one piece.
    PositionEntry StartPosition() const;
    // Makes the start position the list's only row.
    void SetStartPosition();

    // The project data as the project data dialog holds them: the dialog hands in how they are
    // read. Without it, none.
    void SetProjectDataSource(std::function<ProjectData()> source);
    ProjectData ProjectDataOnScreen() const;

    // The position on screen as it was last loaded or written (position_writer's RememberInputs and
    // writes keep it): its file, its name, what a write stores of it (the inputs and the mounting
    // parts), and the checksum of its element's bytes in the file then. Another copy of the
    // program that changed the position since leaves other bytes there.
    struct RememberedPosition
    {
        std::string path;
        std::string name;
        std::string stored;
        size_t sum = 0;
    };
    RememberedPosition& Remembered() { return remembered_; }
    // Its inputs, and its element: the inputs on screen are compared on it, not on the file, which
    // another program may have changed or left without the position since.
    std::string& RememberedInputs() { return rememberedInputs_; }
    XmlDocument& RememberedElement() { return rememberedElement_; }

    // The project file that this run has noted in its lock file as open; empty while none.
    const std::string& NotedFile() const { return notedFile_; }
    void SetNotedFile(const std::string& path) { notedFile_ = path; }

    // The working copies that this run created: the only "*.vx2~" files the program ever deletes.
    void NoteWorkingCopy(const std::string& path) { workingCopies_.insert(path); }
    // Forgets them and hands them back, for deleting.
    std::set<std::string> TakeWorkingCopies();

    // Questions on the project file as it stands on disk, which the document (ProjectDocument)
    // answers for the forms. The names the position list gives the file's positions, in file order
    // (a name stored twice gets a letter, as on opening); false with the reason when the file cannot
    // be read.
    bool ListedNames(const std::string& path, std::vector<std::string>& names, std::string* error) const;
    // Hands every position element of the file to `visit`, in file order, each parsed on its own;
    // false with the file and the reason when it cannot be read or is no project file.
    bool ForEachPosition(const std::string& path, const std::function<void(const XmlElement&)>& visit,
                         std::string* error) const;
    // A refusal of a change to the file at `path` names a change by another program itself: the
    // general note that another program changed the file is not said again.
    void OutsideChangeTold(const std::string& path);

    // ---- The files that hold the project ----
    // The open project file; empty for the untitled project.
    const std::string& ProjectFilePath() const { return projectFilePath_; }
    // The file that the project routines read and write: the working copy of the untitled project,
    // after Open, New, Save and Save as the project file. The error log lies beside it, and the
    // plate model's results file goes into its folder.
    const std::string& WorkingFilePath() const { return workingFilePath_; }
    // 1 while the project lives in the working copy: the file that holds it is then WorkingFilePath,
    // else ProjectFilePath.
    uint8_t NewProjectMode() const { return newProjectMode_; }
    void SetProjectFilePath(const std::string& path) { projectFilePath_ = path; }
    void SetWorkingFilePath(const std::string& path) { workingFilePath_ = path; }
    void SetNewProjectMode(uint8_t mode) { newProjectMode_ = mode; }
    // The project goes on in the file at `path`: both paths name it.
    void ContinueInFile(const std::string& path)
    {
        projectFilePath_ = path;
        workingFilePath_ = path;
    }
    // No file holds a project yet, as when the program starts.
    void ForgetFiles();

    // Puts the positions of the project file at `path` into a new order and the rows with them
    // (ReorderRows). The file first: when it cannot follow (false, with the reason), the list keeps
    // its order and stays in step with the file.
    bool ReorderPositions(const std::string& path, const std::vector<int>& order, std::string* error);

    // The project file's document, working on what this object keeps of the file between two
    // accesses (ProjectFileState): where each position stands in it, the project last read or
    // written there and whether the file still holds it, a change by another program not yet told.
    // The layers between this object and the forms use it; a form asks this object.
    ProjectDocument Document();

    // What the forms are to show, said through the signals below.
    void TellPositionsChanged(bool keepCurrent = false) { emit PositionsChanged(keepCurrent); }
    void TellPositionShown(int row) { emit PositionShown(row); }
    void TellLastPositionShown() { emit LastPositionShown(); }
    void TellProjectDataCleared() { emit ProjectDataCleared(); }
    void TellProjectDataShown(const ProjectData& data) { emit ProjectDataShown(data); }

signals:
    // The position list changed: the tree shows it anew. After a change of the list the last
    // position becomes current; `keepCurrent` keeps the position on screen current instead.
    void PositionsChanged(bool keepCurrent);
    // The position in that row is the one on screen now.
    void PositionShown(int row);
    // The last position is shown, and the tree takes the focus.
    void LastPositionShown();
    // A new project: its data are empty.
    void ProjectDataCleared();
    // The project's data are these now.
    void ProjectDataShown(const ProjectData& data);

private:
    ProjectFile() = default;

    QPointer<TStringGrid> positionList_;
    std::function<ProjectData()> projectDataSource_;
    RememberedPosition remembered_;
    std::string rememberedInputs_;
    XmlDocument rememberedElement_;
    std::string notedFile_;
    std::set<std::string> workingCopies_;

    // The files that hold the project.
    std::string projectFilePath_;
    std::string workingFilePath_;
    uint8_t newProjectMode_ = 0;
    // What is known of the project file between two accesses (Document); every question on the
    // file brings it up to date, the const ones too.
    mutable ProjectFileState fileState_;
};
