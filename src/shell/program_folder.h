#pragma once

#include <QString>

// Where the program keeps its settings file and its working folders. They live beside the program;
// when that folder is not writable (an installed program) they move under the user's own folders.
// Every folder text uses '/' and ends with it, so that file names can be joined directly onto it.

// The folder of the program file. Tests point it elsewhere with SetProgramFolderForTesting or, for
// a whole process, with the environment variable RDTQ_PROGRAM_DIR (read once).
QString ProgramFolder();
// Returns the folder it replaces; an empty text gives the real folder again.
QString SetProgramFolderForTesting(const QString& folder);

// The program folder when it is writable, otherwise the user's data folder of the program.
QString WorkingFolderBase();

// The update folder when the settings name none: "Update/" in the working folder base.
QString DefaultUpdateFolder();

// Full path of "Korvesta-RDTQ.ini": beside the program, or in the user's configuration folder.
QString SettingsFilePath();

// A folder text ends with '/'; an empty text stays empty.
QString WithTrailingSeparator(const QString& folder);
