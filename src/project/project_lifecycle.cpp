#include "project/project_lifecycle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <set>

#include <sys/stat.h>
#include <unistd.h>

#include "model/design_model_reset.h"
#include "platform/controls.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_lineage.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/file_dialog.h"
#include "platform/core/message_box.h"
#include "platform/string_grid.h"
#include "platform/xml_document.h"
#include "project/damaged_project_rescue.h"
#include "project/position_loader.h"
#include "project/position_writer.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_file_read.h"
#include "project/project_file_rescue.h"
#include "project/project_position_edits.h"
#include "project/project_replacement.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder.h"
#include "model/text_language.h"

namespace {
const char* const MessageCaption = "Korvesta";
const char* const ProjectFilter = "*.vx2|*.vx2";

// The folder of a chosen file, with its trailing separator: the project folder joins file names
// directly onto it.
std::string FolderOf(const std::string& path)
{
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    return WithTrailingSeparator(folder).toStdString();
}

// A regular file stands at `path`, or a link to one: a folder, a fifo or nothing there holds no project.
bool HoldsAFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string HintOf(TSpeedButton* button)
{
    return button ? button->Hint().toStdString() : std::string();
}

PositionEntry PositionOfRow(int row)
{
    return ProjectFile::Instance().PositionOfRow(row);
}

PositionEntry LastPosition()
{
    return ProjectFile::Instance().LastPosition();
}

// A new project file with the root and the last position of the list, written completely before
// anything else happens.
bool WriteNewProjectFile(const std::string& path, std::string* error)
{
    const PositionEntry entry = LastPosition();
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    XmlElement position = document.Root().AppendChild(entry.name);
    position.SetAttribute("Name", entry.name);
    position.SetAttribute("PosStk", entry.pieces);
    return SaveProjectText(path, document.Text(), {entry.name}, error);
}

// The position as the forms show it right after the start: the default panel. New starts every
// project from it, so that the forms, the file and the calculation all show the reset model.
XmlDocument& DefaultPosition()
{
    static XmlDocument document;
    return document;
}

// A new project file whose only position is the default panel under the name and pieces of `entry`.
bool WriteDefaultProjectFile(const std::string& path, const PositionEntry& entry, std::string* error)
{
    const XmlElement stored = DefaultPosition().Root() ? DefaultPosition().Root().ChildAt(0) : XmlElement();
    if (!stored)
        return WriteNewProjectFile(path, error);
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    XmlElement position = document.Root().AppendCopy(stored);
    position.SetName(entry.name);
    position.SetAttribute("Name", entry.name);
    position.SetAttribute("PosStk", entry.pieces);
    return document.Save(path, error);
}

// Copies the file that holds the project to `target` (completely or not at all). A copy onto the
// file itself changes nothing.
bool CopyProjectFile(const std::string& source, const std::string& target, std::string* error)
{
    if (QFileInfo(QString::fromStdString(source)) == QFileInfo(QString::fromStdString(target)))
        return true;
    std::string content;
    return ReadWholeFile(source, content, error) && WriteFileAtomically(target, content, error, {Links::Followed});
}

FileDialogRequest SaveDialog(const TForm00_Haupt& window, const std::string& title)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.title = title;
    request.folder = window.Prj_Pfad;
    request.fileName = window.ProjectName + ".vx2";
    request.filter = ProjectFilter;
    return request;
}

// The request of the last save dialog: Save as shows the dialog again as it was left.
FileDialogRequest& LastSaveDialog()
{
    static FileDialogRequest request;
    return request;
}

void SetCaption(TForm00_Haupt& window, const std::string& text)
{
    window.setWindowTitle(QString::fromStdString(text));
}

// The untitled project's Open and New buttons cleared NewProjectMode before their dialog; a
// cancelled dialog gives it back, or the working copy would no longer be the file in use.
void KeepUntitledMode(TForm00_Haupt& window)
{
    if (IsUntitledProject(window))
        ProjectFile::Instance().SetNewProjectMode(1);
}

// What saves of the project file and of its error log left when they were killed midway (a crash,
// a killed program): hidden temporary files beside them that no running program holds. They go
// whenever the project is opened or saved.
void RemoveStaleSaves(const std::string& projectFile)
{
    RemoveStaleTemporaryFiles(projectFile);
    RemoveStaleTemporaryFiles(ErrorLogPath(projectFile), Links::Refused);
    RemoveStaleTemporaryFiles(LineageFilePath(projectFile), Links::Refused);
}

// Something stands at the name, a link that points nowhere included.
bool NameTaken(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// Notes in the lock file beside the project file that this run works on it from now on (and no
// longer on the one before), and tells the user who else has it open, as far as the lock file tells;
// not after a Save as that replaced their project with the user's consent (`othersTold`): they can
// no longer save into it. A copy that cannot enter itself says so: the others do not see it.
void NoteProjectOpened(const TForm00_Haupt& window, const std::string& path, bool othersTold = false)
{
    ProjectFile& projectFile = ProjectFile::Instance();
    if (projectFile.NotedFile() == path)
        return;
    if (!projectFile.NotedFile().empty())
        NoteFileClosed(projectFile.NotedFile());
    projectFile.SetNotedFile(path);
    // The others are told of even when this copy's own line cannot be added.
    std::vector<FileUser> others;
    std::string error;
    if (!NoteFileOpened(path, others, &error))
        ShowMessageBox(FileTextOf(FileText::NotEntered, {error}), MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
    if (others.empty() || othersTold)
        return;
    const bool english = InEnglish(window);
    const bool one = others.size() == 1;
    const std::string count = std::to_string(others.size());
    const std::string all = std::to_string(others.size() + 1);
    const std::string chinese =
        path + "：此项目也已在本程序的" + (one ? "另一个副本" : count + " 个其他副本") + "中打开：" +
        FileUsersText(others) + "\n\n" + (one ? "两者" : "全部 " + all + " 个副本") +
        "都可以保存到其中。只有在此处修改过的位置才会被写入；如果" + (one ? "另一个副本" : "其他副本") +
        "也修改了该位置，会先询问您。";
    const std::string text =
        InChinese(window) ? chinese
        : english ? path + ": this project is open in " + (one ? "another copy" : count + " other copies") +
                      " of the program too:" + FileUsersText(others) + "\n\n" +
                      (one ? "Both" : "All " + all) +
                      " can save into it. A position is written only when it was changed here; when " +
                      (one ? "the other copy" : "another copy") + " changed it too, you are asked first."
                : path + ": Dieses Projekt ist auch in " + (one ? "einer anderen Kopie" : count + " anderen Kopien") +
                      " des Programms geöffnet:" + FileUsersText(others) + "\n\n" +
                      (one ? "Beide" : "Alle " + all) +
                      " können darin speichern. Eine Position wird nur geschrieben, wenn sie hier geändert wurde; "
                      "hat " + (one ? "die andere Kopie" : "eine andere Kopie") +
                      " sie auch geändert, wird vorher gefragt.";
    ShowMessageBox(text, MessageCaption, MsgButtons::Ok, MsgIcon::Information);
}

// Takes over a saved file as the project's file; `othersTold` as NoteProjectOpened takes it.
void ContinueOn(TForm00_Haupt& window, const std::string& path, bool othersTold)
{
    // What was known of the file left behind (another project found there) does not go on. What
    // the Save as wrote into the new file does: forgotten, the next look at the file would take
    // whatever stands there then (another copy's Save as onto it) for this project.
    if (const std::string left = ProjectFileInUse(window); path != left)
        ProjectFile::Instance().Document().ForgetFile(left);
    ProjectFile::Instance().ContinueInFile(path);
    window.Prj_Pfad = FolderOf(path);
    SetCaption(window, window.WindowTitle + path);
    NoteProjectOpened(window, path, othersTold);
}
}  // namespace

void ReportFileProblem(const TForm00_Haupt& window, const std::string& german, const std::string& english,
                       const std::string& reason, std::string_view chinese)
{
    ShowMessageBox(InLanguage(window, german, english, chinese) + "\n\n" + reason, MessageCaption, MsgButtons::Ok,
                   MsgIcon::Error);
}

bool IsUntitledProject(const TForm00_Haupt& window)
{
    const std::string& file = ProjectFile::Instance().ProjectFilePath();
    return file.empty() || file == window.ProjectName;
}

std::string ProjectNameOf(const TForm00_Haupt& window)
{
    if (IsUntitledProject(window))
        return window.ProjectName;
    const std::string& file = ProjectFile::Instance().ProjectFilePath();
    return QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString();
}

std::string ProjectFileInUse(const TForm00_Haupt& window)
{
    const ProjectFile& files = ProjectFile::Instance();
    return files.NewProjectMode() == 1 || IsUntitledProject(window) ? files.WorkingFilePath() : files.ProjectFilePath();
}

std::string WorkingCopyPath(const TForm00_Haupt& window)
{
    return (WorkingFolderBase() + QStringLiteral("Projects/")).toStdString() + window.ProjectName + ".vx2~";
}

void SetCaptionForPosition(TForm00_Haupt& window, int row)
{
    const std::string name = PositionOfRow(row).name;
    if (IsUntitledProject(window))
        SetCaption(window, window.WindowTitle + window.Prj_Pfad + window.ProjectName + ".vx2 - " + name);
    else
        SetCaption(window, window.WindowTitle + ProjectFile::Instance().ProjectFilePath() + " - " + name);
}

namespace {
// Tells the user, once, that another program changed the file at `path`.
void ReportOutsideChangeOf(const TForm00_Haupt& window, const std::string& path)
{
    // A file that holds another project now is said to at the step that needs it, not as a change.
    if (!ProjectFile::Instance().Document().TakeOutsideChange(path) ||
        ProjectFile::Instance().Document().IsAnotherProject(path))
        return;
    const std::string text = InLanguage(
        window,
        path + ": Die Projektdatei wurde seit dem Öffnen von einem anderen Programm geändert. Jede Position wird "
               "unter ihrem Namen in die Datei geschrieben, wie sie jetzt ist; was das andere Programm an anderen "
               "Positionen geändert hat, bleibt stehen. Die Positionsliste zeigt die Datei, wie sie ist, nach erneutem "
               "Öffnen.",
        path + ": the project file has been changed by another program since it was opened. Each position is "
               "written under its name into the file as it is now; what the other program changed in other positions "
               "stays. The position list shows the file as it is after opening it again.",
        path + "：自打开以来，项目文件已被其他程序更改。每个位置都按其名称写入文件的当前状态；其他程序在其他位置所做的更改保持不变。"
               "重新打开后，位置列表会显示文件的当前状态。");
    ShowMessageBox(text, MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
}

// Another program changed the position in the file since it was loaded or saved here, and it was
// changed here too (`here`) or a Save found the file no longer holding what the screen shows: Yes
// writes the user's version over the other.
bool AskOverwrite(const TForm00_Haupt& window, const std::string& name, const std::string& reason, bool here)
{
    const std::string question = InLanguage(
        window,
        "Ein anderes Programm hat die Position \"" + name + "\" in der Projektdatei geändert, seit sie hier geladen "
        "wurde, und sie wurde auch hier geändert. Soll Ihre Fassung die des anderen Programms überschreiben?",
        "Another program changed the position \"" + name + "\" in the project file since it was loaded here, and it "
        "was changed here too. Overwrite the other program's version with yours?",
        "自在此处加载以来，其他程序更改了项目文件中的位置“" + name + "”，而此处也更改了它。要用您的版本覆盖其他程序的版本吗？");
    const std::string saved = InLanguage(
        window,
        "Die Projektdatei enthält die Position \"" + name + "\" nicht mehr so, wie sie hier geladen oder gespeichert "
        "wurde: ein anderes Programm hat sie seitdem geändert (eine andere Kopie des Programms oder eine ältere "
        "Fassung der Datei, die zurückgelegt wurde). Der Bildschirm zeigt Ihre Fassung. Soll Ihre Fassung die der "
        "Datei überschreiben?",
        "The project file no longer holds the position \"" + name + "\" as it was loaded or saved here: another "
        "program changed it since (another copy of the program, or an older copy of the file put back). The screen "
        "shows your version. Overwrite the file's version with yours?",
        "项目文件中的位置“" + name + "”已不再是在此处加载或保存时的样子：此后其他程序更改了它（本程序的另一个副本，"
        "或被放回的较旧文件副本）。屏幕上显示的是您的版本。要用您的版本覆盖文件中的版本吗？");
    if (!here)
        return ShowMessageBox(saved + "\n\n" + reason, MessageCaption, MsgButtons::YesNo, MsgIcon::Warning) ==
               MsgAnswer::Yes;
    return ShowMessageBox(question + "\n\n" + reason, MessageCaption, MsgButtons::YesNo, MsgIcon::Warning) ==
           MsgAnswer::Yes;
}

bool HasPositionOnScreen(const TForm00_Haupt& window)
{
    return window.CurrentPosition >= 1 && window.CurrentPosition < ProjectFile::Instance().RowCount();
}

// The file that a Save as writes, as it stood before: a save that fails midway takes away the file
// it made, or puts back what the file held, so that no file is left holding the project without
// the position on screen.
class CarriedFile
{
public:
    // `lockMade`: this save made the target's lock file when it took the lock.
    CarriedFile(const std::string& source, const std::string& target, bool lockMade)
        : target_(target),
          made_(!QFileInfo::exists(QString::fromStdString(target))),
          logMade_(!NameTaken(ErrorLogPath(target))),
          lockMade_(lockMade),
          same_(QFileInfo(QString::fromStdString(source)) == QFileInfo(QString::fromStdString(target)))
    {
        if (!made_ && !same_)
            kept_ = ReadWholeFile(target_, before_, nullptr);
    }
    CarriedFile(const CarriedFile&) = delete;
    CarriedFile& operator=(const CarriedFile&) = delete;

    // True when the file did not exist before this save.
    bool Made() const { return made_ && !same_; }
    // True when the file is the one the project comes from.
    bool Same() const { return same_; }
    void TakeBack()
    {
        if (same_ || takenBack_)
            return;
        takenBack_ = true;
        if (made_)
            QFile::remove(QString::fromStdString(target_));
        else if (kept_)
            WriteFileAtomically(target_, before_, nullptr, {Links::Followed});
        RemoveMadeSideFiles();
        ProjectFile::Instance().Document().ForgetFile(target_);
    }
    // A save that failed leaves no error log or lock file that it made beside the file.
    void RemoveMadeSideFiles()
    {
        if (same_)
            return;
        if (logMade_)
            ::unlink(ErrorLogPath(target_).c_str());
        if (lockMade_)
            RemoveUnusedLockFile(target_);
    }

private:
    std::string target_;
    bool made_ = false;
    bool logMade_ = false;
    bool lockMade_ = false;
    bool same_ = false;
    bool kept_ = false;
    bool takenBack_ = false;
    std::string before_;
};

// Writes the position on screen into the project file at `path`, with its error log beside it. A
// Save (`saving`) is true only when the file holds the position on screen afterwards. A file that a
// Save as is carrying the project into (`carried`) is taken back when the write fails.
bool WritePositionInto(TForm00_Haupt& window, const std::string& path, const std::string& logPath,
                       bool saving = false, CarriedFile* carried = nullptr)
{
    if (!HasPositionOnScreen(window))
        return false;
    const int row = window.CurrentPosition;
    const PositionEntry entry = PositionOfRow(row);
    const PositionTarget target{row, entry.name, entry.pieces};
    std::string error;
    ScreenWrite write = WriteChangedPosition(window, path, logPath, target, false, &error, saving);
    // Another program changed the position (and this copy too, or a Save found it so): the user
    // chooses whose version stays. The question names the change; the general note on it is not
    // said again.
    if (write == ScreenWrite::ChangedInFile || write == ScreenWrite::ChangedElsewhere) {
        const bool yes = AskOverwrite(window, entry.name, error, write == ScreenWrite::ChangedInFile);
        ProjectFile::Instance().Document().TakeOutsideChange(path);
        if (yes)
            write = WriteChangedPosition(window, path, logPath, target, true, &error, saving);
        else
            write = ScreenWrite::ChangedInFile;
    }
    if (write == ScreenWrite::Written || write == ScreenWrite::Unchanged) {
        ReportOutsideChangeOf(window, path);
        return true;
    }
    // The refusal names the change itself.
    ProjectFile::Instance().Document().TakeOutsideChange(path);
    // The file holds another project now: nothing goes into it, and the user's project is saved
    // into another file.
    if (!carried && ProjectFile::Instance().Document().IsAnotherProject(path)) {
        OfferSaveAsForAnotherProject(window,
                                     "Die Position \"" + entry.name + "\" wurde nicht gespeichert.",
                                     "The position \"" + entry.name + "\" was not saved.", error,
                                     "位置“" + entry.name + "”未保存。");
        return false;
    }
    // A deleted or moved project file, or a folder or fifo in its place, cannot take the position:
    // Save as is where it goes.
    if (write == ScreenWrite::NotInFile || !HoldsAFile(path)) {
        ReportFileProblem(window,
                          "Das Projekt wurde nicht gespeichert: Die Projektdatei fehlt, lässt sich nicht lesen oder "
                          "enthält die Position \"" + entry.name + "\" nicht mehr. Mit \"Speichern unter\" wird "
                          "das Projekt in eine neue Datei gespeichert, mit der Position auf dem Bildschirm und den "
                          "Positionen der alten Datei, die sich noch lesen lassen.",
                          "The project was not saved: the project file is missing, cannot be read or no longer "
                          "holds the position \"" + entry.name + "\". \"Save as\" saves the project into a new "
                          "file, with the position on screen and the positions of the old file that can still be "
                          "read.",
                          error,
                          "项目未保存：项目文件丢失、无法读取或已不再包含位置“" + entry.name + "”。用“另存为”可将项目"
                          "保存到新文件中，其中包括屏幕上的位置以及旧文件中仍可读取的位置。");
        return false;
    }
    if (write == ScreenWrite::ChangedInFile) {
        ReportFileProblem(window,
                          "Die Position \"" + entry.name + "\" wurde nicht gespeichert; die Datei behält die Fassung "
                          "des anderen Programms. Ihre Fassung bleibt auf dem Bildschirm und kann mit \"Speichern "
                          "unter\" in eine andere Datei gespeichert werden.",
                          "The position \"" + entry.name + "\" was not saved; the file keeps the other program's "
                          "version. Yours stays on screen and can be saved into another file with \"Save as\".",
                          error,
                          "位置“" + entry.name + "”未保存；文件保留另一个程序的版本。您的版本仍保留在屏幕上，可以用"
                          "“另存为”保存到另一个文件中。");
        return false;
    }
    if (carried)
        carried->TakeBack();
    if (carried && carried->Made())
        ReportFileProblem(window, "Das Projekt wurde nicht gespeichert; die Datei wurde nicht angelegt.",
                          "The project was not saved; the file was not made.", error, "项目未保存；文件未创建。");
    else if (carried)
        ReportFileProblem(window,
                          "Das Projekt konnte nicht unter dem neuen Namen gespeichert werden; die Datei bleibt, wie "
                          "sie war.",
                          "The project could not be saved under the new name; the file stays as it was.", error,
                          "无法以新名称保存项目；文件保持原样。");
    else
        ReportFileProblem(window, "Die Position konnte nicht gespeichert werden; die Datei bleibt, wie sie war.",
                          "The position could not be saved; the file stays as it was.", error,
                          "无法保存该位置；文件保持原样。");
    return false;
}
}  // namespace

bool WriteCurrentPosition(TForm00_Haupt& window)
{
    return WritePositionInto(window, ProjectFileInUse(window), ErrorLogPath(ProjectFile::Instance().WorkingFilePath()));
}

namespace {
// Save: the file holds the position on screen afterwards, or the user has been asked or told why not.
bool SaveCurrentPosition(TForm00_Haupt& window)
{
    const std::string errorLog = ErrorLogPath(ProjectFile::Instance().WorkingFilePath());
    return WritePositionInto(window, ProjectFileInUse(window), errorLog, true);
}
}  // namespace

void ReportOutsideChange(const TForm00_Haupt& window)
{
    ReportOutsideChangeOf(window, ProjectFileInUse(window));
}

void CreateWorkingCopy(TForm00_Haupt& window)
{
    ProjectFile& projectFile = ProjectFile::Instance();
    projectFile.SetNewProjectMode(1);
    SetCaption(window, window.WindowTitle + window.Prj_Pfad + window.ProjectName + ".vx2 - " + LastPosition().name);
    projectFile.SetWorkingFilePath(WorkingCopyPath(window));
    const std::string& workingCopy = projectFile.WorkingFilePath();
    // "Projects" may be missing (a fresh installation, a folder cleaned up by the user).
    QDir().mkpath(QFileInfo(QString::fromStdString(workingCopy)).absolutePath());
    QFile::remove(QString::fromStdString(workingCopy));
    RemoveStaleSaves(workingCopy);
    ProjectFile::Instance().Document().ForgetFile();
    std::string error;
    const PositionEntry first = LastPosition();
    // The working copy holds the position as the forms show it, so that a project nobody has
    // changed yet counts as saved.
    if (!WriteNewProjectFile(workingCopy, &error) ||
        !WritePositionToFile(window, workingCopy, ErrorLogPath(workingCopy),
                             {1, first.name, first.pieces}, &error)) {
        ReportFileProblem(window, "Die Arbeitskopie des neuen Projekts kann nicht angelegt werden.",
                          "The working copy of the new project cannot be created.", error, "无法创建新项目的工作副本。");
        return;
    }
    projectFile.NoteWorkingCopy(workingCopy);
    DefaultPosition().Load(workingCopy);
}

namespace {
// The new project's file, written under its lock as Save as writes onto another file: whatever
// project stood there, another copy that has it open is told it was replaced. A lock file made here
// goes again when the write fails.
bool WriteNewProjectOver(const std::string& path, std::string* error)
{
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    const bool written = WriteReplacingProject(
        path, [&] { return WriteDefaultProjectFile(path, ProjectFile::Instance().StartPosition(), error); });
    if (!written && lock.MadeLockFile())
        RemoveUnusedLockFile(path);
    return written;
}
}  // namespace

bool NewProject(TForm00_Haupt& window)
{
    FileDialogRequest request = SaveDialog(window, HintOf(window.SpBtn_PrjNew));
    const std::optional<std::string> chosen = AskFileName(request);
    if (!chosen) {
        KeepUntitledMode(window);
        return false;
    }
    LastSaveDialog() = request;
    LastSaveDialog().folder = FolderOf(*chosen);
    // The new file is written first: when that fails, the project in hand is untouched. A project
    // that another copy has open there is replaced only with the user's consent.
    std::string error;
    bool asked = false;
    const bool mayGoOn = MayNewProjectReplace(*chosen, asked, &error);
    if (!mayGoOn || !WriteNewProjectOver(*chosen, &error)) {
        KeepUntitledMode(window);
        // No said to the question leaves everything as it was, without a word.
        if (mayGoOn || !error.empty())
            ReportFileProblem(window, "Das neue Projekt kann nicht angelegt werden.",
                              "The new project cannot be created.", error, "无法创建新项目。");
        return false;
    }
    ProjectFile::Instance().Document().ForgetFile();
    window.Prj_Pfad = FolderOf(*chosen);
    SetCaption(window, window.WindowTitle + *chosen);
    ResetDesignModelDefaults(window);
    ProjectFile::Instance().TellProjectDataCleared();
    ProjectFile::Instance().ContinueInFile(*chosen);
    // A new project starts with the start position, whatever the project before held.
    ProjectFile::Instance().SetStartPosition();
    ProjectFile::Instance().TellPositionsChanged();
    // Every form shows the default panel, as a load fills them; the position is then written from
    // them, so that screen, file and calculation agree.
    if (LoadPosition(window, 1))
        WriteCurrentPosition(window);
    else
        window.ResetProject();
    // Entered as having the file open once it is read, as an open does. The copies whose project
    // was replaced with the user's consent are not offered as ones to save into it alongside.
    NoteProjectOpened(window, *chosen, asked);
    return true;
}

bool PositionOnScreenChanged(TForm00_Haupt& window)
{
    return HasPositionOnScreen(window) && InputsChangedSinceRemembered(window);
}

bool ProjectSaved(TForm00_Haupt& window)
{
    if (IsUntitledProject(window) || !HasPositionOnScreen(window))
        return false;
    const std::string path = ProjectFileInUse(window);
    const PositionEntry entry = PositionOfRow(window.CurrentPosition);
    return !ProjectFile::Instance().Document().HoldsNamesToStore(path) &&
           WriteWouldChangeNothing(window, path, {window.CurrentPosition, entry.name, entry.pieces});
}

namespace {
bool MayReplaceOpenProject(TForm00_Haupt& window, const std::string& chosen, bool& asked);
}  // namespace

bool OpenProjectFile(TForm00_Haupt& window, const std::string& path)
{
    std::string unreadable;
    std::string opened = path;
    if (!OpenPositionList(window, path, &unreadable)) {
        // A damaged file stays as it is; the positions that stand whole in it may go on in a new one.
        const std::optional<std::string> rescued = OfferDamagedProjectRescue(
            window, path, unreadable, [&window](const std::string& target) {
                bool asked = false;
                return MayReplaceOpenProject(window, target, asked);
            });
        if (!rescued || !OpenPositionList(window, *rescued))
            return false;
        opened = *rescued;
    }
    // The dialogs follow the last file chosen.
    window.Prj_Pfad = FolderOf(opened);
    RemoveStaleSaves(opened);
    NoteProjectOpened(window, opened);
    return true;
}

bool OpenCommandLineProject(TForm00_Haupt& window, const std::string& path)
{
    ProjectFile& projectFile = ProjectFile::Instance();
    const std::string previousWorking = projectFile.WorkingFilePath();
    projectFile.SetWorkingFilePath(path);
    if (!OpenProjectFile(window, path)) {
        projectFile.SetWorkingFilePath(previousWorking);
        return false;
    }
    projectFile.SetProjectFilePath(projectFile.WorkingFilePath());
    return true;
}

void OpenProject(TForm00_Haupt& window)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Open;
    request.folder = window.Prj_Pfad;
    request.filter = ProjectFilter;
    const std::optional<std::string> chosen = AskFileName(request);
    if (!chosen || !OpenProjectFile(window, *chosen))
        KeepUntitledMode(window);
}

namespace {
enum class SaveOutcome { Saved, Cancelled, Failed };

std::string Joined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// The old project file cannot be read (cut short, damaged, deleted or moved by someone else):
// `target` becomes a new project file with every position of the old file that can still be read
// and the position on screen, and the position list shows what it holds. The user is told which
// positions are lost, with `reason`, which names the old file.
bool RescueProjectInto(TForm00_Haupt& window, const std::string& source, const std::string& target,
                       const std::string& reason, CarriedFile& carried)
{
    ProjectFileRead read;
    std::vector<std::string> readable;
    // A file that holds another project now has none of this project's positions.
    if (!ProjectFile::Instance().Document().IsAnotherProject(source) && ReadProjectFileText(source, read))
        for (const WholePosition& position : FindWholePositions(read.text).whole)
            readable.emplace_back(read.text.substr(position.offset, position.length));
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    XmlElement root = document.Root();
    std::vector<std::string> names;
    for (const std::string& element : readable) {
        XmlDocument position;
        if (!position.Parse(element, source))
            continue;
        root.AppendCopy(position.Root());
        names.push_back(position.Root().AttributeText("Name"));
    }
    const PositionEntry onScreen = PositionOfRow(window.CurrentPosition);
    if (std::find(names.begin(), names.end(), onScreen.name) == names.end()) {
        XmlElement element = root.AppendChild(onScreen.name);
        element.SetAttribute("Name", onScreen.name);
        element.SetAttribute("PosStk", onScreen.pieces);
        names.push_back(onScreen.name);
    }
    std::vector<std::string> lost;
    for (int row = 1; row < ProjectFile::Instance().RowCount(); ++row) {
        const std::string name = PositionOfRow(row).name;
        if (std::find(names.begin(), names.end(), name) == names.end())
            lost.push_back(name);
    }
    std::string error;
    if (!SaveProjectText(target, document.Text(), names, &error)) {
        ReportFileProblem(window, "Das Projekt kann nicht unter dem neuen Namen gespeichert werden.",
                          "The project cannot be saved under the new name.", error, "无法以新名称保存项目。");
        return false;
    }
    if (!WritePositionInto(window, target, ErrorLogPath(target), false, &carried))
        return false;
    // The list shows the new file, the position on screen staying the current one.
    std::vector<PositionEntry> entries;
    if (ProjectFile::Instance().Document().ReadEntries(target, entries, &error)) {
        ProjectFile::Instance().SetPositions(entries);
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].name == onScreen.name)
                window.CurrentPosition = int(i) + 1;
        ProjectFile::Instance().TellPositionsChanged(true);
    }
    // The project is saved: a warning, naming the old file and why it could not be read.
    const std::string said =
        InEnglish(window)
            ? "The project file cannot be read. The project has been saved in the new file: with the position on "
              "screen and the positions of the old file that could still be read." +
                  (lost.empty() ? std::string() : " Not rescued: " + Joined(lost) + ".")
            : "Die Projektdatei kann nicht gelesen werden. Das Projekt wurde in der neuen Datei gespeichert: mit der "
              "Position auf dem Bildschirm und den Positionen der alten Datei, die sich noch lesen ließen." +
                  (lost.empty() ? std::string() : " Nicht gerettet werden konnten: " + Joined(lost) + ".");
    ShowMessageBox(said + "\n\n" + reason, MessageCaption, MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

// Writes the whole project to `target`, whose lock is held: the other positions as the file in use
// holds them, the position on screen as it stands. False, after a message, when it could not be
// written.
bool WriteCarriedProject(TForm00_Haupt& window, const std::string& source, const std::string& target,
                         CarriedFile& carried)
{
    std::string error;
    std::string reason;
    // A file that holds another project now: the project as it was read or written here goes into
    // the new file, or, when that is gone, what is on screen.
    std::string known;
    const bool another = ProjectFile::Instance().Document().IsAnotherProject(source);
    const bool carriesKnown =
        another && !carried.Same() && ProjectFile::Instance().Document().KnownProjectText(source, known, &reason);
    const int stored =
        another ? (carriesKnown ? 1 : -1) : ProjectFile::Instance().Document().PositionCount(source, &reason);
    if (another && !carriesKnown)
        reason = source + ": " + AnotherProjectReason() + " " + reason;
    if (stored <= 0 && HasPositionOnScreen(window)) {
        if (RescueProjectInto(window, source, target,
                              stored == 0 ? source + ": Die Datei enthält keine Position." : reason, carried))
            return true;
        carried.TakeBack();
        return false;
    }
    if (carriesKnown ? !WriteFileAtomically(target, known, &error, {Links::Followed})
                     : !CopyProjectFile(source, target, &error)) {
        carried.RemoveMadeSideFiles();
        ReportFileProblem(window, "Das Projekt kann nicht unter dem neuen Namen gespeichert werden.",
                          "The project cannot be saved under the new name.", error, "无法以新名称保存项目。");
        return false;
    }
    // A position on screen that another program took out of the old file goes into the new one at
    // its end: Save as is where that work is saved.
    if (HasPositionOnScreen(window)) {
        const PositionEntry entry = PositionOfRow(window.CurrentPosition);
        std::vector<std::string> names;
        if (ProjectFile::Instance().Document().Place(target, window.CurrentPosition - 1, entry.name, nullptr) < 0 &&
            ProjectFile::Instance().Document().StoredNames(target, names, nullptr) &&
            std::find(names.begin(), names.end(), entry.name) == names.end() &&
            !AppendPositionEntry(ProjectFile::Instance().Document(), target, entry, &error)) {
            carried.TakeBack();
            ReportFileProblem(window, "Das Projekt kann nicht unter dem neuen Namen gespeichert werden.",
                              "The project cannot be saved under the new name.", error, "无法以新名称保存项目。");
            return false;
        }
    }
    // The project moves only once the new file holds it whole, the position on screen included.
    return !HasPositionOnScreen(window) || WritePositionInto(window, target, ErrorLogPath(target), false, &carried);
}

// Writes the whole project to `target` (WriteCarriedProject) under its lock. False, after a
// message, when it could not be written.
bool CarryProjectTo(TForm00_Haupt& window, const std::string& target)
{
    const std::string source = ProjectFileInUse(window);
    std::string error;
    // The target's lock is held from the look at what it holds to the end of the write: no other
    // copy's save falls between, and what a failed write puts back is what this one replaced.
    FileWriteLock lock(target);
    if (!lock.Take(&error)) {
        ReportFileProblem(window, "Das Projekt kann nicht unter dem neuen Namen gespeichert werden.",
                          "The project cannot be saved under the new name.", error, "无法以新名称保存项目。");
        return false;
    }
    CarriedFile carried(source, target, lock.MadeLockFile());
    // What this Save as leaves in the file is no save of the project another copy may have open
    // there: that copy is told the file holds another project, by the new identity the file's
    // lineage takes before the first byte is written, however often this copy saves afterwards. A
    // copy onto the file itself is a save.
    if (carried.Same())
        return WriteCarriedProject(window, source, target, carried);
    return WriteReplacingProject(target, [&] { return WriteCarriedProject(window, source, target, carried); });
}

// A Save as onto a project that another copy of the program has open replaces that copy's project:
// the user is asked first, with who has it open (`asked` then says so); when that cannot be read,
// as if someone had it open. True when the save may go on.
bool MayReplaceOpenProject(TForm00_Haupt& window, const std::string& chosen, bool& asked)
{
    asked = false;
    if (QFileInfo(QString::fromStdString(ProjectFileInUse(window))) == QFileInfo(QString::fromStdString(chosen)) ||
        !QFileInfo::exists(QString::fromStdString(chosen)))
        return true;
    std::vector<FileUser> others;
    std::string error;
    bool waitEnded = false;
    if (!OthersWithFileOpen(chosen, others, &error, &waitEnded)) {
        if (waitEnded) {
            ReportFileProblem(window, "Das Projekt kann nicht unter dem neuen Namen gespeichert werden.",
                              "The project cannot be saved under the new name.", error, "无法以新名称保存项目。");
            return false;
        }
        asked = true;
        return ShowMessageBox(FileTextOf(FileText::UsersUnknown, {chosen, error}), MessageCaption, MsgButtons::YesNo,
                              MsgIcon::Warning) == MsgAnswer::Yes;
    }
    if (others.empty())
        return true;
    asked = true;
    const bool english = InEnglish(window);
    const bool one = others.size() == 1;
    const std::string chinese =
        chosen + "：此项目已在本程序的" + (one ? "另一个副本" : std::to_string(others.size()) + " 个其他副本") +
        "中打开：" + FileUsersText(others) + "\n\n“另存为”将用本项目替换该项目；该项目的位置将不再存在于任何文件中。" +
        (one ? "另一个副本" : "其他副本") + "将在下一步得知此事，并在屏幕上保留其位置。是否替换该项目？";
    const std::string question =
        InChinese(window) ? chinese
        : english ? chosen + ": this project is open in " + (one ? "another copy" : std::to_string(others.size()) + " other copies") +
                      " of the program:" + FileUsersText(others) +
                      "\n\n\"Save as\" replaces that project by this one; its positions are then in no file. " +
                      (one ? "The other copy is" : "The other copies are") +
                      " told at the next step and keep their positions on screen. Replace the project?"
                : chosen + ": Dieses Projekt ist in " + (one ? "einer anderen Kopie" : std::to_string(others.size()) + " anderen Kopien") +
                      " des Programms geöffnet:" + FileUsersText(others) +
                      "\n\n\"Speichern unter\" ersetzt jenes Projekt durch dieses; seine Positionen stehen dann in "
                      "keiner Datei mehr. " + (one ? "Die andere Kopie erfährt" : "Die anderen Kopien erfahren") +
                      " es beim nächsten Schritt und " + (one ? "behält ihre" : "behalten ihre") +
                      " Positionen auf dem Bildschirm. Soll das Projekt ersetzt werden?";
    return ShowMessageBox(question, MessageCaption, MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
}

// The project goes on in `chosen`, which holds it whole.
SaveOutcome SaveTo(TForm00_Haupt& window, const std::string& chosen)
{
    bool asked = false;
    if (!MayReplaceOpenProject(window, chosen, asked))
        return SaveOutcome::Cancelled;
    if (!CarryProjectTo(window, chosen))
        return SaveOutcome::Failed;
    ContinueOn(window, chosen, asked);
    DeleteWorkingCopies();
    RemoveStaleSaves(chosen);
    return SaveOutcome::Saved;
}

// Asks for the file that the untitled project goes on in; nothing when the user cancelled.
std::optional<std::string> AskUntitledFile(TForm00_Haupt& window)
{
    FileDialogRequest request = SaveDialog(window, HintOf(window.SpBtn_SaveAs));
    const std::optional<std::string> chosen = AskFileName(request);
    if (chosen) {
        LastSaveDialog() = request;
        LastSaveDialog().folder = FolderOf(*chosen);
    }
    return chosen;
}

SaveOutcome Save(TForm00_Haupt& window)
{
    if (!IsUntitledProject(window)) {
        RemoveStaleSaves(ProjectFileInUse(window));
        return SaveCurrentPosition(window) ? SaveOutcome::Saved : SaveOutcome::Failed;
    }
    const std::optional<std::string> chosen = AskUntitledFile(window);
    return chosen ? SaveTo(window, *chosen) : SaveOutcome::Cancelled;
}
}  // namespace

bool SaveProject(TForm00_Haupt& window)
{
    return Save(window) == SaveOutcome::Saved;
}

void SaveProjectAs(TForm00_Haupt& window)
{
    // The untitled project has no file of its own yet: the one dialog names it.
    if (IsUntitledProject(window)) {
        if (const std::optional<std::string> chosen = AskUntitledFile(window))
            SaveTo(window, *chosen);
        return;
    }
    // A Save that could not be written (a full disk, a file that cannot be replaced or read) has
    // been reported; the new place then takes the whole project all the same. A project file that
    // is gone is not saved into first: Save as is its rescue, and says so.
    if (HoldsAFile(ProjectFileInUse(window)) &&
        !ProjectFile::Instance().Document().IsAnotherProject(ProjectFileInUse(window)))
        Save(window);
    // A project that was opened, not saved through a dialog, shows the save dialog for the first time.
    if (LastSaveDialog().kind != FileDialogKind::Save) {
        LastSaveDialog() = SaveDialog(window, HintOf(window.SpBtn_SaveAs));
        LastSaveDialog().fileName = ProjectNameOf(window) + ".vx2";
    }
    const std::optional<std::string> chosen = AskFileName(LastSaveDialog());
    if (!chosen)
        return;
    LastSaveDialog().folder = FolderOf(*chosen);
    SaveTo(window, *chosen);
}

void OfferSaveAsForAnotherProject(TForm00_Haupt& window, const std::string& german, const std::string& english,
                                  const std::string& reason, std::string_view chinese)
{
    const std::string text =
        InChinese(window) && !chinese.empty()
            ? std::string(chinese) + "项目文件现在包含另一个项目。您的位置仍保留在屏幕上和列表中；没有向另一个项目写入"
                                     "任何内容。\n\n现在是否用“另存为”将您的项目保存到另一个文件中？"
        : InEnglish(window)
            ? english + " The project file holds another project now. Your positions stay on screen and in the "
                        "list; nothing was written into the other project.\n\nSave your project into another file "
                        "with \"Save as\" now?"
            : german + " Die Projektdatei enthält jetzt ein anderes Projekt. Ihre Positionen bleiben auf dem "
                       "Bildschirm und in der Liste; in das andere Projekt wurde nichts geschrieben.\n\nSoll Ihr "
                       "Projekt jetzt mit \"Speichern unter\" in eine andere Datei gespeichert werden?";
    if (ShowMessageBox(text + "\n\n" + reason, MessageCaption, MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes)
        SaveProjectAs(window);
}

void DeleteWorkingCopies()
{
    for (const std::string& path : ProjectFile::Instance().TakeWorkingCopies())
        QFile::remove(QString::fromStdString(path));
}

void NoteProjectClosed()
{
    ProjectFile& projectFile = ProjectFile::Instance();
    if (!projectFile.NotedFile().empty())
        NoteFileClosed(projectFile.NotedFile());
    projectFile.SetNotedFile(std::string());
}
