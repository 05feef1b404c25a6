#pragma once

// Keeps what the program knows of the open project's file between two accesses: where each
// position stands in the file as last read or written, the project last read or written there and
// whether the file still holds it, and a change by another program not yet told to the user.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"

// The project file's owner (ProjectFile) holds this state; the document (ProjectDocument) holds
// none of its own: every access to the file is made on the owner's state and keeps it up to date.
struct ProjectFileState
{
    // Where each position element stands in the file, taken again only while the file on disk is
    // still the one it was read or saved as (same file, size and time).
    struct Kept
    {
        std::string path;
        // A stamp whose change time alone moved, while the bytes stayed, is taken over where it is found.
        mutable FileStamp stamp;
        // Where each position element stands: its first byte and its length.
        std::vector<std::pair<size_t, size_t>> spans;
        // The checksums of the file's pieces (PieceSums) while the positions are read from the file.
        std::vector<size_t> sums;
        // A file that could not be cut as it is (another encoding) stands here as the XML layer writes
        // it; empty while the positions are read from the file itself.
        std::string written;
        // For a file held so, the checksum of its bytes as last read or written: a stamp whose change
        // time alone moved is taken over where they stayed.
        size_t heldSum = 0;
        // The file ends its lines with CR LF: what the program writes into it does the same.
        bool crlf = false;
        // Positions whose stored name an earlier position already has: the list shows them under a name
        // of their own, and the next write stores that name.
        std::vector<PositionRename> renames;
        // Each position element's "Name" as the file stores it, the name the position list gives it
        // on reading (a name stored twice gets a letter there) and its tag.
        std::vector<std::string> names;
        std::vector<std::string> shown;
        std::vector<std::string> tags;
        // The position parsed last, which a write changes before it is saved: its place in the file,
        // the list's index it was asked for and a checksum of its bytes as they were read.
        int current = -1;
        int listed = -1;
        size_t currentSum = 0;
        std::unique_ptr<XmlDocument> position;
    };

    // A change of the file by another program, found while working on it: the user is told once, and
    // from then on the position list and the file may differ in order and in what they hold, until the
    // list is read anew.
    struct OutsideChange
    {
        std::string path;
        bool pending = false;
    };

    // Each position of a project by name, with the checksum of its element's bytes; sorted.
    using KnownPositions = std::vector<std::pair<std::string, size_t>>;

    // An open file that closes itself.
    class HeldFile
    {
    public:
        explicit HeldFile(int fd) : fd_(fd) {}
        // The file's stamp when it was opened.
        FileStamp stamp;
        ~HeldFile();
        HeldFile(const HeldFile&) = delete;
        HeldFile& operator=(const HeldFile&) = delete;
        int Descriptor() const { return fd_; }

    private:
        int fd_ = -1;
    };

    // The file as the program last read or wrote it. It outlives what is kept: after a failed write
    // forgot the places, a file that changed in the meantime is still known as changed, and its
    // positions are then found by name.
    struct Seen
    {
        std::string path;
        FileStamp stamp;
        // The project's positions as the program last read or wrote them.
        KnownPositions positions;
        // The file holds another project now; `positions` and `version` stay those of the project.
        bool another = false;
        // The file as it was then, held open: a file replaced since keeps its bytes for a Save as.
        std::shared_ptr<const HeldFile> version;
        // The project's identity in the file's lineage record (FileLineage); empty while not known.
        std::string identity;
    };

    Kept kept;
    OutsideChange outsideChange;
    Seen seen;
};
