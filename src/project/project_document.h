#pragma once

#include <string>

class XmlDocument;

// The project file as a document in memory. Every operation on the project file starts from the
// file on disk; a position is written whenever the user leaves it, and a project of hundreds of
// positions is tens of megabytes. So the document of the last save is kept, with its text, and
// taken again only while the file on disk is still the one it was saved as (same file, size and
// time); a file changed by anyone else is read anew. A save after a change of one position
// element rebuilds the text of that element only.
class ProjectDocument
{
public:
    // The document of the file: the kept one when the file is unchanged since the last save,
    // otherwise the file read and parsed. nullptr, with a message naming the file and the reason,
    // when it cannot be read, is no well-formed XML or is no project file.
    static XmlDocument* Open(const std::string& path, std::string* error);
    // Saves the document that Open gave for this path, in which only the position element with
    // that index (from 0) has changed, and keeps it. A failed save leaves the old file and
    // forgets the document (it holds changes the file does not).
    static bool SavePosition(const std::string& path, int index, std::string* error);
    // Forgets the kept document (after a failed change that was not saved).
    static void Forget();
};
