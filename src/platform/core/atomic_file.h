#pragma once

#include <chrono>
#include <string>
#include <vector>

// Writes `content` as the whole new content of the file at `path`, completely or not at all: the
// bytes go into a temporary file ".<name>.XXXXXX" in the same folder, which is flushed to disk and
// then renamed over the target. A write that fails (full disk, no rights, a folder in the way)
// leaves the old file as it was, removes the temporary file and returns false with the path and the
// reason in `error`. A link is written through to the file it points to, so that it stays a link;
// the new file keeps the old file's permissions. The temporary file is locked (flock) from its
// creation until it has been renamed, so that a running write can be told from a dead one.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);

// Removes the temporary files of WriteFileAtomically for `path` that a write killed midway left
// behind: those of this user that no running program holds locked and that nobody has written to
// for a minute (a write that has just created its file has not locked it yet). Another program's
// running write keeps its file. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path);

// Writes `content` as the new file `name` into a new folder "<prefix>XXXXXX" that only this user may
// enter (mode 0700), with the file executable by this user only; returns the file's path, or an
// empty text with the reason in `error`. What is written there cannot be swapped by anyone else.
std::string WriteIntoPrivateFolder(const std::string& prefix, const std::string& name, const std::string& content,
                                   std::string* error = nullptr);

// Reads the whole file into `content`; false with the path and the reason in `error` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& content, std::string* error = nullptr);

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
// open, a line each.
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

    // Takes the lock, waiting up to LockWait() while another program holds it; false with the
    // reason (the file, that another program is writing it, and who has it open as far as the lock
    // file tells) when it stays held. A folder where no lock file can be made is written without
    // one: the write itself then says why it fails.
    bool Take(std::string* error);

private:
    std::string lockPath_;
    bool held_ = false;
};

// How long a write waits for another program's lock; two seconds unless a test sets it.
std::chrono::milliseconds& LockWait();

// A program that has a file open, as its line in the lock file tells.
struct FileUser
{
    std::string user;
    std::string host;
    long long process = 0;
    long long since = 0;  // seconds since 1970
};
// Notes in the lock file that this program has the file open, from now on, and gives the others
// that have it open. Lines of this machine whose program has ended are dropped; others are taken
// as they stand. False with the reason when the lock file cannot be read or written.
bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error = nullptr);
// Takes this program's line out of the file's lock file again.
void NoteFileClosed(const std::string& path);
// "user auf host, seit 14.12.2026 18:30" (or in English), one line per user.
std::string FileUsersText(const std::vector<FileUser>& users, bool english);
