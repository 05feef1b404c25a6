#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/xml_document.h"

struct PositionEntry;
struct PositionRename;
struct ProjectFileState;

// The project file as the program works on it. A position is written whenever the user leaves it,
// and since every position stores the whole position list, a project of thousands of positions is
// a file of a hundred megabytes and more. So the file is never held as one document: what is kept
// is where each position element stands in the file, taken again only while the file on disk is
// still the one it was read or saved as (same file, size and time); a file changed by anyone else
// is read anew. A position is parsed on its own when it is asked for, and a save writes that
// position's element in its place, with the rest of the file as it is, byte for byte.
//
// The program names a position by its row in the position list and its name there. While the file
// is as the program read or wrote it, row and element go in step. Another program may change the
// file in the meantime (reorder it, add or remove positions); a position is then found by its name
// in the file as it is now, and refused when its name stands there no longer or more than once:
// never is a row number used on a file that changed. Such a change is noted for the user
// (TakeOutsideChange).
//
// What is kept between two accesses (the places, the project last read or written, a change not yet
// told) is not this class's: it works on the state it is given (ProjectFileState), which the project
// file's owner holds. A document is a view of that state, cheap to make and to copy.
class ProjectDocument
{
public:
    explicit ProjectDocument(ProjectFileState& state) : state_(state) {}

    // Reads the positions of the file, with the checks and messages of ReadPositionEntries, and
    // keeps where each stands. `tooDeep` receives the elements nested deeper than a project file,
    // `renamed` the positions whose repeated name was made unique.
    bool ReadEntries(const std::string& path, std::vector<PositionEntry>& positions, std::string* error,
                     std::vector<std::string>* tooDeep = nullptr, std::vector<PositionRename>* renamed = nullptr);
    // The place (from 0) in the file as it is now of the position that the list holds in row
    // `index` + 1 under `listed`: that index while the file holds the position there, else where
    // its name stands. -1, with the reason, when the file cannot be read or the name stands there
    // no longer or more than once. An empty `listed` takes the index as the file holds it (for
    // tools that work on a file, not on a list).
    int Place(const std::string& path, int index, const std::string& listed, std::string* error);
    // The element of the position at `index` (from 0) of the list, named `listed` there (see
    // Place), in a document of its own, with nothing kept below the depth of a project file; valid
    // until the next call of this class. A null element, with a message naming the file and the
    // reason, when the file cannot be read, is no project file or holds no such position.
    XmlElement Position(const std::string& path, int index, std::string* error,
                        const std::string& listed = std::string());
    // Saves the element that Position gave for this path and index, as it has been changed since,
    // into its place in the file, with the file's line ends. A position whose stored name an earlier
    // one has takes the name the list gives it (ReadPositionEntries) in the same write. A failed
    // save leaves the old file and forgets what was kept; `changed` tells whether it failed because
    // another program changed the file since the element was read (a new Position then finds it in
    // the file as it is now).
    bool SavePosition(const std::string& path, int index, std::string* error, bool* changed = nullptr);
    // True when the file holds a name twice, so that the next write stores the names the list
    // shows (SavePosition).
    bool HoldsNamesToStore(const std::string& path);
    // A checksum of the bytes that the file holds for the element Position gave last, as they were
    // read, or as SavePosition wrote them: another program's change of the position changes it.
    size_t PositionSum();
    // Hands every position element of the file to `visit`, in file order, each parsed on its own.
    // False, with the file and the reason, when the file cannot be read or is no project file.
    bool ForEachPosition(const std::string& path, const std::function<void(const XmlElement&)>& visit,
                         std::string* error);
    // The number of position elements of the file; -1, with the reason, when it cannot be read.
    int PositionCount(const std::string& path, std::string* error);
    // The "Name" of each position element of the file, in file order; false with the reason when
    // the file cannot be read.
    bool StoredNames(const std::string& path, std::vector<std::string>& names, std::string* error);
    // The names the position list gives the position elements of the file as it is now, in file
    // order: a name stored twice gets a letter, as on opening. False with the reason when the file
    // cannot be read.
    bool ListedNames(const std::string& path, std::vector<std::string>& names, std::string* error);
    // One position element of a new list of positions: the element at `index` (from 0) of the file
    // as it stands there, or, for an index of -1, the element `text` as the XML layer writes a child
    // of the root. An `index` with a `text` is the element at `index` replaced by that text (a
    // position given another name or number of pieces). A `name` is the "Name" the element at
    // `index` must have: when it has another, the file changed since the list was made and nothing
    // is written.
    struct Piece
    {
        int index = -1;
        std::string text;
        std::string name;
    };
    // Writes the file anew with the position elements of `pieces`, in their order. What stands
    // between the positions stays in its place; where a position goes, what stood before and after
    // it is joined; a position added behind the others is led to by the blanks that lead to the last
    // one. Texts take the file's line ends, and a position whose stored name an earlier one has
    // takes the name the list gives it. False with the reason when
    // the file cannot be read or written; false with `unplaced` set and nothing written when the
    // file holds no position to place the others by or none would be left: the caller then works on
    // the whole document.
    bool RewritePositions(const std::string& path, const std::vector<Piece>& pieces, std::string* error,
                          bool& unplaced);
    // The text of the position element at `index` with another tag and "Name" (and, when given,
    // "PosStk"), as the XML layer writes a child of the root; empty, with the reason, when it cannot
    // be read.
    std::string RenamedPositionText(const std::string& path, int index, const std::string& name, std::string* error,
                                    const std::string* pieces = nullptr);

    // Forgets what is kept (after a failed change that was not saved). What the file was when the
    // program last read or wrote it stays known: should another program change it before the next
    // access, that is noted as such, and positions are found by name.
    void Forget();
    // Forgets that too: for a caller that writes or replaces the file itself.
    void ForgetFile();
    // Forgets what is known of the file at `path` (a file the program takes away again), and keeps
    // what is known of any other.
    void ForgetFile(const std::string& path);

    // True, once, when the file at `path` was found changed by another program since the program
    // last read or wrote it: the user is to be told. Reading the position list anew clears it.
    bool TakeOutsideChange(const std::string& path);

    // True when the file at `path` was found to hold another project than the one the program read
    // or wrote there: none of its positions is one of those known (by name), or, of two or more
    // known, none stands in the file as it was read or written here (name and bytes). Another
    // copy of the program changes a position at a time and keeps the others; a project put in the
    // file's place, saved over it or linked there keeps none. Every access to the file refuses then
    // (AnotherProjectReason), until the position list is read anew (opening the file) or the file
    // holds the project again. A project of one position cannot be told from a change of it: its
    // write asks about the position.
    bool IsAnotherProject(const std::string& path);
    // The project file at `path` as the program last read or wrote it, while that is still to be
    // had (the program holds it open; a file that was replaced keeps it): what a Save as carries
    // into a new file when the file holds another project now. False with the reason otherwise.
    bool KnownProjectText(const std::string& path, std::string& content, std::string* error);

private:
    ProjectFileState& state_;
};
