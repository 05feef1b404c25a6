#pragma once

// Holds a file's write lock, whose heartbeat shows the other copies that the write holding it goes on.

#include <chrono>
#include <functional>
#include <string>

struct FileStamp;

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
    // Takes the lock as Take does, but waits for another program's write no longer than `atMost`
    // (a wait that short is not shown).
    bool Take(std::string* error, std::chrono::milliseconds atMost);
    // After a Take that failed: true when another program held the lock (its write went on past
    // the wait, stopped getting on, or the user ended the wait), false when no lock can be had
    // here at all.
    bool Busy() const { return busy_; }
    // After a Take that failed: true when the user ended the wait for another program's write.
    bool EndedByUser() const { return endedByUser_; }
    // True when Take made the lock file that it holds: no lock file stood at its name (none did when
    // it began, or the one it waited for was removed meanwhile). A write that fails takes away what
    // it made (RemoveUnusedLockFile). False for a lock shared with one this program holds already.
    bool MadeLockFile() const { return made_; }
    // The lock file's descriptor while the lock is held; -1 otherwise.
    int Descriptor() const;
    // While the lock is held: the lock file's modification time stays as it is now when the lock is
    // let go; rewriting the list of those who have the file open is no write of the file.
    void KeepModificationTime();

private:
    std::string path_;
    std::string lockPath_;
    bool held_ = false;
    bool made_ = false;
    bool busy_ = false;
    bool endedByUser_ = false;
};

// Takes the write lock of a file at once or not at all, for a short piece of work that the program
// does aside (the upkeep of the register of the file's users); any thread may use it. It never
// shares a lock that a write of this program holds: while one does, the attempt fails, to be made
// again later. The lock file's modification time stays as it was: the work is no write of the file.
class LockAttempt
{
public:
    explicit LockAttempt(const std::string& path);
    ~LockAttempt();
    LockAttempt(const LockAttempt&) = delete;
    LockAttempt& operator=(const LockAttempt&) = delete;

    // The lock file's descriptor while the lock is held; -1 when it could not be taken.
    int Descriptor() const { return fd_; }
    // Why the lock could not be taken: another program holds it, or the reason it cannot be had.
    bool Busy() const { return busy_; }
    const std::string& Reason() const { return reason_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string reason_;
    long long keptSeconds_ = 0;
    long long keptNanoseconds_ = 0;
};

// While this program holds the lock of `path`: the file as it is now (`saved`, its stamp) is a save
// of the project it held, by this program. When the lock is let go, the lock file's modification
// time is set to the file's, so that another copy that finds every position it knew changed can
// tell the saves of copies of this program from another project put in the file's place. A null
// `saved` notes that the file's last write replaced the project (a Save as onto it). A save keeps
// the file's identity in its lineage record (NoteLineageSave).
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
