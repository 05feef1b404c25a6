#pragma once

// Opens files safely (never through a planted link, never waiting at a fifo) and writes them
// completely or not at all.

#include <string>
#include <string_view>
#include <utility>

// Every file the program opens beside the project file (its lock, its error log, temporary and
// backup files, the results file, PDFs, the parts database, the settings) is opened here: never
// through a link at its name (Links::Refused; a planted link must not turn another file into the
// one written), never waiting (a fifo or a device at the name is refused at once instead of
// hanging the program) and only when a regular file stands there; anything else is refused with
// its reason. The project file itself may be a link (Links::Followed): it is the file the link
// names.
enum class Links
{
    Refused,
    Followed,
};

// How WriteFileAtomically treats the name it writes.
struct WriteRules
{
    WriteRules(Links atName = Links::Refused, std::string ofFile = std::string())
        : links(atName), permissionsOf(std::move(ofFile))
    {
    }
    Links links = Links::Refused;
    // A new file that goes with another one (the error log beside the project file) names that one
    // here: it is made with that file's permissions and group, whatever the umask, so that everyone
    // who may write the one may write the other. A file that exists keeps its own permissions.
    std::string permissionsOf;
};

// Writes `content` as the whole new content of the file at `path`, completely or not at all: the
// bytes go into a temporary file ".<name>.XXXXXX" in the same folder, which is flushed to disk and
// then renamed over the target. A write that fails (full disk, no rights, a folder in the way)
// leaves the old file as it was, removes the temporary file and returns false with the path and the
// reason in `error` (a folder where no file can be made is named as the folder, a name longer than
// the file system takes with that limit). A link at the name is refused, unless `rules` follow it:
// then it is written through to the file it points to, so that it stays a link. Whatever stands at
// the name that is not a regular file is refused. A file that exists keeps its permissions and
// group; a new one gets those of `rules.permissionsOf`, or the usual ones. The temporary file is
// locked (flock) from its creation until it has been renamed, so that a running write can be told
// from a dead one.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr,
                         const WriteRules& rules = WriteRules());

// A file written as WriteFileAtomically writes it, in pieces: Begin makes the temporary file (or
// refuses the name as WriteFileAtomically does), Add appends to it, Commit flushes it and renames it
// over the target. Without Commit, the temporary file goes and the old file stays as it was.
class AtomicFileWrite
{
public:
    AtomicFileWrite() = default;
    ~AtomicFileWrite();
    AtomicFileWrite(const AtomicFileWrite&) = delete;
    AtomicFileWrite& operator=(const AtomicFileWrite&) = delete;

    bool Begin(const std::string& path, std::string* error, const WriteRules& rules = WriteRules());
    bool Add(std::string_view bytes, std::string* error);
    bool Commit(std::string* error);
    // Removes the temporary file: the old file stays.
    void Abandon();

private:
    bool Fails(std::string* error, int code);
    std::string path_;
    std::string folder_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    int lock_ = -1;
};

// Opens the file at `path` with `flags` (O_RDONLY, O_RDWR, O_CREAT …) without waiting, and returns
// the descriptor (close-on-exec, blocking again for its reads and writes), or -1 with the reason in
// `error`: a link at the name (unless `links` follow it), or anything there but a regular file.
int OpenRegularFile(const std::string& path, int flags, Links links, std::string* error = nullptr,
                    unsigned mode = 0600);

// True when the open file `fd` is the file that stands at `path` now (a link there is not followed):
// nobody removed it or put another file in its place since it was opened.
bool IsFileAtName(int fd, const std::string& path);

// The reason why nothing is read or written at `path` when what stands there is not a regular file
// (`mode` as lstat or stat gives it): a link, a folder, a fifo, a socket or a device.
std::string NotARegularFileReason(const std::string& path, unsigned mode);

// The name of a file that goes with the file at `path` (its error log: `suffix` "_error.log"): the
// file's name followed by `suffix`, in the same folder. A name that would be longer than the file
// system takes is shortened, the same way by every copy of the program: the start of the file's
// name, "~", a checksum of the whole name, then `suffix`.
std::string SideFilePath(const std::string& path, const std::string& suffix);

// Removes the temporary files of WriteFileAtomically for `path` that a write killed midway left
// behind: those of this user that no running program holds locked and that nobody has written to
// for a minute (a write that has just created its file has not locked it yet). Another program's
// running write keeps its file. Returns how many were removed.
// `links` as the writes of `path` treat a link at its name: the files lie beside the file written.
int RemoveStaleTemporaryFiles(const std::string& path, Links links = Links::Followed);

// Writes `content` as the new file `name` into a new folder "<prefix>XXXXXX" that only this user may
// enter (mode 0700), with the file executable by this user only; returns the file's path, or an
// empty text with the reason in `error`. What is written there cannot be swapped by anyone else.
std::string WriteIntoPrivateFolder(const std::string& prefix, const std::string& name, const std::string& content,
                                   std::string* error = nullptr);

// Reads the whole file into `content`; false with the path and the reason in `error` when it cannot
// (see OpenRegularFile: a fifo is refused, not waited for; with Links::Refused a link as well).
bool ReadWholeFile(const std::string& path, std::string& content, std::string* error = nullptr,
                   Links links = Links::Followed);

// What tells one version of a file from another: a file replaced by WriteFileAtomically is a new
// file (another inode), and a file changed in place has another size, modification time or change
// time. The change time is set by the system at every change and cannot be set back, as the
// modification time can (a copy tool, an editor that keeps times).
struct FileStamp
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    long long changedSeconds = 0;
    long long changedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file now; false when it does not exist or cannot be examined.
bool StampOfFile(const std::string& path, FileStamp& stamp);
// The stamp of an open file, which stays the file that was opened whatever happens to its name.
bool StampOfOpenFile(int fd, FileStamp& stamp);

// Counts a step of the work that holds a lock (bytes read or written): the lock's heartbeat shows
// the other copies that the work goes on. Reads and writes of this file layer count themselves;
// a long loop of its own may call it too. Any thread may call it.
void NoteWorkDone();
