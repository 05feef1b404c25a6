#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Copies of the program, on one machine or on a shared folder, may work on one file, each replacing
// it as a whole. So that one copy's check of the file as it is and its replacement are one step
// that no other copy's write falls between, every write holds the advisory lock (flock) of a lock
// file beside the file, ".<name>.lock", from its check to its rename. The lock file itself is never
// replaced or removed (a lock belongs to the file that was opened); it also lists who has the file
// open, a line each. It is made with the file's permissions and group, whatever the umask, so that
// everyone who may write the file may take its lock and note there that they have it open; a link
// at its place is never followed.
std::string LockFilePath(const std::string& path);

// Holds the write lock of a file while it lives. A lock of a file that this program holds already
// (a command whose write calls another write) shares that one.
class FileWriteLock
{
public:
    explicit FileWriteLock(std::string path);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

    // Takes the lock. While another program holds it, the write waits as long as that program's
    // write goes on (its heartbeat in the lock file, its temporary file growing), and the wait is
    // shown through the LockWaitNote; false with the reason (the file, that another program holds
    // it without getting on, and the other copies still running that have it open) when the lock
    // stays held for LockWait() without a sign of progress. A lock that cannot be taken at all (no
    // lock file can be made in the folder, the lock file cannot be opened, is a link, or the file
    // system cannot lock) refuses the write with the reason: no write goes through unlocked.
    bool Take(std::string* error);
    // True when Take made the lock file that it holds: no lock file stood at its name (none did when
    // it began, or the one it waited for was removed meanwhile). A write that fails takes away what
    // it made (RemoveUnusedLockFile). False for a lock shared with one this program holds already.
    bool MadeLockFile() const { return made_; }

private:
    std::string path_;
    std::string lockPath_;
    bool held_ = false;
    bool made_ = false;
};

// Counts a step of the work that holds a lock (bytes read or written): the lock's heartbeat shows
// the other copies that the work goes on. Reads and writes of this file layer count themselves;
// a long loop of its own may call it too. Any thread may call it.
void NoteWorkDone();

// While this program holds the lock of `path`: the file as it is now (`saved`, its stamp) is a save
// of the project it held, by this program. When the lock is let go, the lock file's modification
// time is set to the file's, so that another copy that finds every position it knew changed can
// tell the saves of copies of this program from another project put in the file's place. A null
// `saved` notes that the file's last write replaced the project (a Save as onto it).
void NoteSavedUnderLock(const std::string& path, const FileStamp* saved);
// True when the file of this stamp was last written by a save under its lock (NoteSavedUnderLock).
bool SavedUnderLock(const std::string& path, const FileStamp& stamp);

// How long a lock may be held by another program without a sign of progress before a write gives
// up waiting for it; two seconds unless a test sets it.
std::chrono::milliseconds& LockWait();

// The program shows a write's wait for another program's lock: `path` is the file, `waited` how
// long it has waited so far; called again every few milliseconds while the wait goes on, and once
// with `over` set when it is over (the lock taken, the write refused or the wait ended by the user).
// While the wait goes on, the note returns false when the user ends it: the write is then refused,
// and nothing is written.
struct LockWaitState
{
    std::string path;
    std::chrono::milliseconds waited{0};
    bool over = false;
};
using LockWaitNote = std::function<bool(const LockWaitState&)>;

// The reason a write gives when the user ended its wait for another program's lock.
std::string WaitEndedByUserReason(const std::string& path);
// Installs the note and returns the one it replaces; without one, a wait is not shown.
LockWaitNote SetLockWaitNote(LockWaitNote note);

// A program that has a file open, as its line in the lock file tells.
struct FileUser
{
    std::string user;
    std::string host;
    long long process = 0;
    long long since = 0;  // seconds since 1970
    // When its process started, in clock ticks since its machine started (0: not known): a
    // process number that another program has since is not taken for the copy.
    long long started = 0;
};
// Notes in the lock file that this program has the file open, from now on, and gives the others
// that have it open. Lines of this machine whose program has ended are dropped; others are taken
// as they stand. False with the reason when the lock file cannot be read or written.
bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error = nullptr);
// The others that have the file open, as its lock file tells (copies of this machine that have
// ended left out), without noting this program; none when there is no lock file. False with the
// reason when the lock file cannot be read.
bool OthersWithFileOpen(const std::string& path, std::vector<FileUser>& others, std::string* error = nullptr);
// Takes this program's line out of the file's lock file again.
void NoteFileClosed(const std::string& path);
// Removes the lock file of `path` while nobody notes in it that they have the file open: what a
// write that failed (a Save as refused) would otherwise leave behind. A program that waited for
// that lock meanwhile takes the lock file that stands at the name afterwards.
void RemoveUnusedLockFile(const std::string& path);
// "user auf host, seit 14.12.2026 18:30" (or in English), one line per user; a line of another
// computer, whose copy cannot be checked from here, says how long ago it was noted.
std::string FileUsersText(const std::vector<FileUser>& users, bool english);
