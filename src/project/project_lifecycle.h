#pragma once

#include <string>
#include <string_view>

class TForm00_Haupt;

// The life of a project as a whole: the untitled project of the start-up in its working copy, New,
// Open, Save, Save as and the deletion of the working copies. Every operation that reads or writes
// the project file picks it by one rule (ProjectFileInUse). A chosen file is checked, and every
// file is written completely, before the program takes it over: a cancelled dialog, a damaged file
// or a failed write leaves the project as it was and says why.

// The file that holds the project: the working copy while the project is untitled or lives in
// NewProjectMode, the project file otherwise.
std::string ProjectFileInUse(const TForm00_Haupt& window);
// True while the project has no file of its own.
bool IsUntitledProject(const TForm00_Haupt& window);
// The project's name as the user knows it: the name of its file without the extension ("Halle-Nord"
// for "Halle-Nord.vx2"); the untitled project's name ("Project") until it has a file.
std::string ProjectNameOf(const TForm00_Haupt& window);
// The working copy of the untitled project: "Projects/" beside the program (or under the user's
// data folder), the project name and ".vx2~".
std::string WorkingCopyPath(const TForm00_Haupt& window);
// The caption for the position in that row of the position list, by the untitled or named rule.
void SetCaptionForPosition(TForm00_Haupt& window, int row);

void CreateWorkingCopy(TForm00_Haupt& window);
// Returns false when the user cancelled the dialog or the new file could not be written.
bool NewProject(TForm00_Haupt& window);
void OpenProject(TForm00_Haupt& window);
// True when the user has changed the position on screen since it was last written or loaded.
bool PositionOnScreenChanged(TForm00_Haupt& window);
// True when the project has a file of its own that holds the position on screen as it stands: a
// Save would write nothing.
bool ProjectSaved(TForm00_Haupt& window);
// Opens a project file without a dialog; false, after a message, when the file cannot be opened.
// The project in hand then stays as it was.
bool OpenProjectFile(TForm00_Haupt& window, const std::string& path);
// Opens the project file named on the command line: while it is read it is the file worked on; a
// file that cannot be opened leaves the working copy in charge.
bool OpenCommandLineProject(TForm00_Haupt& window, const std::string& path);
// Writes the position on screen; the untitled project first gets a file. False when nothing was
// saved (dialog cancelled, write failed: the user has been told).
bool SaveProject(TForm00_Haupt& window);
void SaveProjectAs(TForm00_Haupt& window);
// Deletes the working copies that this run created, and only those; the current folder stays.
void DeleteWorkingCopies();
// Takes this run out of the list of those that have the project file open (its lock file), as the
// program ends.
void NoteProjectClosed();

// Shows a file problem in one error box: the text in the user's language, a blank line and the
// reason (the file and why). The reason comes in Chinese where Chinese is chosen, so a text with
// a Chinese one (`chinese`) shows it; another keeps the language of the texts without Chinese.
void ReportFileProblem(const TForm00_Haupt& window, const std::string& german, const std::string& english,
                       const std::string& reason, std::string_view chinese = {});

// Says that the file in use holds another project now (ProjectDocument::IsAnotherProject), with
// what was not done (`german`, `english`) and the reason, and offers Save as: the position on screen
// and the project as it was read or written here go into a new file; nothing goes into the other
// project.
void OfferSaveAsForAnotherProject(TForm00_Haupt& window, const std::string& german, const std::string& english,
                                  const std::string& reason, std::string_view chinese = {});

// Writes the position on screen (CurrentPosition) into the file in use. A failed write is shown
// with the file and the reason; returns false then.
bool WriteCurrentPosition(TForm00_Haupt& window);
// Tells the user, once, that another program changed the file in use since it was opened, and that
// positions go into it by their names.
void ReportOutsideChange(const TForm00_Haupt& window);
