// Holds a file's write lock, whose heartbeat shows the other copies that the write holding it goes on.
#include "platform/core/file_write_lock.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_layer_internal.h"
#include "platform/core/file_lineage.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_users.h"

using namespace file_layer;

std::string LockFilePath(const std::string& path)
{
    const WriteTarget where = TargetOf(path);
    return where.folder + SideName(where.folder, where.name, ".", ".lock");
}

std::string WaitEndedByUserReason(const std::string& path)
{
    return FileTextOf(FileText::WaitEndedByUser, {path});
}

std::chrono::milliseconds& LockWait()
{
    static std::chrono::milliseconds wait{2000};
    return wait;
}

namespace {
// How often a holder shows that its write goes on, and how often a waiter looks for that.
constexpr std::chrono::milliseconds kHeartbeat{100};
// A wait shorter than this is not shown.
constexpr std::chrono::milliseconds kShowWaitAfter{300};

LockWaitNote& TheLockWaitNote()
{
    static LockWaitNote note;
    return note;
}
}  // namespace

LockWaitNote SetLockWaitNote(LockWaitNote note)
{
    return std::exchange(TheLockWaitNote(), std::move(note));
}

namespace {
// While this program waits for another's lock, the locks it holds itself show no progress: a
// program that waits does not get on, and two programs waiting for each other must not wait for good.
std::atomic<int>& WaitingForOthers()
{
    static std::atomic<int> waiting{0};
    return waiting;
}

// The processor time a thread has used; -1 when it cannot be read.
long long ThreadTime(clockid_t clock)
{
    timespec used {};
    return ::clock_gettime(clock, &used) == 0 ? (long long)used.tv_sec * 1000000000LL + used.tv_nsec : -1;
}

// The thread that works while holding a lock uses at least this much of the processor between two
// beats when it gets on; one that waits in the system (a fifo that nobody writes, a share that does
// not answer) uses none, one that waits for the user next to none.
constexpr long long kWorkingNanoseconds = 1000000;

// Shows the other copies that this program's write goes on, for as long as it does: the lock
// file's modification time moves every kHeartbeat in which the thread that took the lock read or
// wrote bytes or worked on the processor. A write that hangs (in an open that never returns, on a
// share that stopped answering) stops the beat, so that the others refuse it after LockWait().
class Heartbeat
{
public:
    explicit Heartbeat(int fd)
    {
        if (::pthread_getcpuclockid(::pthread_self(), &worker_) != 0)
            worker_ = -1;
        thread_ = std::thread([this, fd] { Run(fd); });
    }
    ~Heartbeat()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    Heartbeat(const Heartbeat&) = delete;
    Heartbeat& operator=(const Heartbeat&) = delete;

private:
    void Run(int fd)
    {
        std::unique_lock<std::mutex> guard(mutex_);
        unsigned long long done = WorkDoneSoFar();
        long long used = worker_ == clockid_t(-1) ? -1 : ThreadTime(worker_);
        while (!wake_.wait_for(guard, kHeartbeat, [this] { return stop_; })) {
            const unsigned long long doneNow = WorkDoneSoFar();
            const long long usedNow = worker_ == clockid_t(-1) ? -1 : ThreadTime(worker_);
            const bool working = doneNow != done || (used >= 0 && usedNow - used >= kWorkingNanoseconds);
            done = doneNow;
            used = usedNow;
            if (working && WaitingForOthers().load() == 0)
                (void)::futimens(fd, nullptr);
        }
    }

    clockid_t worker_ = clockid_t(-1);
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// The locks this program holds, by lock file, with how many FileWriteLocks share each.
struct HeldLock
{
    int fd = -1;
    int count = 0;
    std::unique_ptr<Heartbeat> heartbeat;
    // The modification time the lock file is given when the lock is let go (NoteSavedUnderLock).
    bool marked = false;
    timespec mark{};
};

// Keeps the lock file's modification time as it is now, to be given back when the lock is let go:
// rewriting the list of those who have the file open is no write of the file.
void KeepLockFileTime(HeldLock& held)
{
    struct stat info {};
    if (!held.marked && ::fstat(held.fd, &info) == 0) {
        held.marked = true;
        held.mark = info.st_mtim;
    }
}

std::map<std::string, HeldLock>& HeldLocks()
{
    static std::map<std::string, HeldLock> locks;
    return locks;
}

// Why the lock file that stands at `lockPath` cannot be opened (`code` the open's errno): what stands
// there in its place says more than the error (a socket gives "no such device"), and a lock file
// of another user names both.
std::string LockNotOpenedReason(const std::string& lockPath, int code)
{
    struct stat lock {};
    const bool found = ::lstat(lockPath.c_str(), &lock) == 0;
    if (code == ELOOP || (found && S_ISLNK(lock.st_mode)))
        return FileTextOf(FileText::LockLink, {lockPath});
    if (found && !S_ISREG(lock.st_mode))
        return FileTextOf(FileText::LockNotRegular, {lockPath, KindOfNonRegularFile(lock.st_mode)});
    if (found && code == EACCES) {
        const passwd* entry = ::getpwuid(lock.st_uid);
        const std::string owner = entry && entry->pw_name ? entry->pw_name : std::to_string(lock.st_uid);
        return FileTextOf(FileText::LockOwner, {lockPath, SystemReason(code), owner, ThisUser()});
    }
    return FileTextOf(FileText::LockNotOpened, {lockPath, SystemReason(code)});
}

int OpenLockFile(const std::string& path, const std::string& lockPath, std::string* error, bool& made)
{
    made = false;
    const WriteTarget where = TargetOf(path);
    // The lock file takes the file's permissions and group, whatever the umask; a file not written
    // yet gets the permissions it will be made with.
    struct stat file {};
    const bool exists = ::stat((where.folder + where.name).c_str(), &file) == 0 && S_ISREG(file.st_mode);
    const mode_t mode = (exists ? file.st_mode & 0666 : 0666 & ~CurrentUmask()) | 0600;
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0) {
            if (exists)
                (void)::fchown(fd, uid_t(-1), file.st_gid);
            (void)::fchmod(fd, mode);
            made = true;
            return fd;
        }
        if (errno != EEXIST) {
            if (error)
                *error = FileTextOf(FileText::LockFolder, {FolderName(where.folder), SystemReason(errno)});
            return -1;
        }
        fd = ::open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // A lock file that this user may only read locks as well.
        if (fd < 0 && errno == EACCES)
            fd = ::open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const int code = errno;
        if (fd < 0 && code == ENOENT)
            continue;
        struct stat lock {};
        if (fd < 0) {
            if (error)
                *error = LockNotOpenedReason(lockPath, code);
            return -1;
        }
        if (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode)) {
            ::close(fd);
            if (error)
                *error = FileTextOf(FileText::LockNotRegular, {lockPath, KindOfNonRegularFile(lock.st_mode)});
            return -1;
        }
        // A lock file of this user made narrower than the file (an older program, another umask):
        // everyone who may write the file may open its lock file from now on.
        if (lock.st_uid == ::geteuid() && (lock.st_mode | mode) != lock.st_mode)
            (void)::fchmod(fd, (lock.st_mode | mode) & 07777);
        return fd;
    }
    Fail(error, lockPath, ENOENT);
    return -1;
}

// What shows that a lock's holder gets on with its write: the heartbeat in the lock file, and the
// size and time of the write's temporary files (a program that has no heartbeat).
struct Progress
{
    long long lockSeconds = 0;
    long long lockNanoseconds = 0;
    long long temporaryBytes = 0;
    long long temporarySeconds = 0;
    long long temporaryNanoseconds = 0;
    int temporaryFiles = 0;
    bool operator==(const Progress&) const = default;
};

Progress ProgressOf(int fd, const WriteTarget& where)
{
    Progress progress;
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        progress.lockSeconds = info.st_mtim.tv_sec;
        progress.lockNanoseconds = info.st_mtim.tv_nsec;
    }
    if (DIR* folder = ::opendir(where.folder.c_str())) {
        const std::string prefix = TemporaryPrefix(where.folder, where.name);
        while (const dirent* entry = ::readdir(folder)) {
            if (!IsTemporaryName(entry->d_name, prefix) ||
                ::lstat((where.folder + entry->d_name).c_str(), &info) != 0)
                continue;
            ++progress.temporaryFiles;
            progress.temporaryBytes += info.st_size;
            if (std::make_pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec) >
                std::make_pair(time_t(progress.temporarySeconds), long(progress.temporaryNanoseconds))) {
                progress.temporarySeconds = info.st_mtim.tv_sec;
                progress.temporaryNanoseconds = info.st_mtim.tv_nsec;
            }
        }
        ::closedir(folder);
    }
    return progress;
}

// Waits for the lock of the open lock file as long as its holder gets on, and no longer than
// `atMost` (when it is not zero); false with the reason when it cannot be locked (`busy` says
// whether another program held it) or its holder stopped getting on.
bool WaitForLock(int fd, const std::string& path, const std::string& lockPath, std::string* error, bool& busy,
                 bool& endedByUser, std::chrono::milliseconds atMost)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point progressed = start;
    Clock::time_point looked = start;
    const WriteTarget where = TargetOf(path);
    Progress seen;
    bool first = true;
    bool shown = false;
    ++WaitingForOthers();
    const auto over = [&](bool taken) {
        --WaitingForOthers();
        if (shown && TheLockWaitNote())
            TheLockWaitNote()({path, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start),
                                  true});
        return taken;
    };
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return over(true);
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            busy = false;
            if (error)
                *error = FileTextOf(FileText::LockUnsupported, {lockPath, SystemReason(errno)});
            return over(false);
        }
        busy = true;
        const Clock::time_point now = Clock::now();
        if (atMost.count() > 0 && now - start >= atMost) {
            if (error)
                *error = FileTextOf(FileText::LockBusy, {lockPath});
            return over(false);
        }
        if (first || now - looked >= kHeartbeat) {
            const Progress progress = ProgressOf(fd, where);
            if (!first && !(progress == seen))
                progressed = now;
            seen = progress;
            looked = now;
            first = false;
        }
        if (now - progressed >= LockWait()) {
            if (error) {
                const long long idle = std::chrono::duration_cast<std::chrono::milliseconds>(now - progressed).count();
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%.1f", double(idle) / 1000.0);
                std::string said = seconds;
                // German writes its decimals after a comma.
                if (FileTextLanguage() == 0)
                    std::replace(said.begin(), said.end(), '.', ',');
                *error = FileTextOf(FileText::LockStalled, {lockPath, said});
                const std::vector<FileUser> others = OthersInLockFile(fd);
                if (!others.empty())
                    *error += FileTextOf(FileText::LockStalledUsers) + FileUsersText(others);
            }
            return over(false);
        }
        if (now - start >= kShowWaitAfter && TheLockWaitNote()) {
            shown = true;
            if (!TheLockWaitNote()({path, std::chrono::duration_cast<std::chrono::milliseconds>(now - start), false})) {
                if (error)
                    *error = WaitEndedByUserReason(path);
                endedByUser = true;
                return over(false);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
}  // namespace

FileWriteLock::FileWriteLock(std::string path) : path_(std::move(path)), lockPath_(LockFilePath(path_)) {}

FileWriteLock::~FileWriteLock()
{
    if (!held_)
        return;
    const auto held = HeldLocks().find(lockPath_);
    if (held == HeldLocks().end() || --held->second.count > 0)
        return;
    held->second.heartbeat.reset();
    if (held->second.marked) {
        const timespec times[2] = {{0, UTIME_OMIT}, held->second.mark};
        (void)::futimens(held->second.fd, times);
    }
    ::flock(held->second.fd, LOCK_UN);
    ::close(held->second.fd);
    HeldLocks().erase(held);
}

bool FileWriteLock::Take(std::string* error)
{
    return Take(error, std::chrono::milliseconds(0));
}

bool FileWriteLock::Take(std::string* error, std::chrono::milliseconds atMost)
{
    busy_ = false;
    endedByUser_ = false;
    if (held_)
        return true;
    if (const auto held = HeldLocks().find(lockPath_); held != HeldLocks().end()) {
        ++held->second.count;
        held_ = true;
        return true;
    }
    int fd = -1;
    for (int attempt = 0;; ++attempt) {
        bool made = false;
        fd = OpenLockFile(path_, lockPath_, error, made);
        if (fd < 0)
            return false;
        if (!WaitForLock(fd, path_, lockPath_, error, busy_, endedByUser_, atMost)) {
            // A lock file made here that nobody holds (a file system that cannot lock) goes again:
            // a refused write leaves nothing behind. One that another program locked first is that
            // program's.
            struct stat opened {};
            if (made && (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) && ::fstat(fd, &opened) == 0 &&
                opened.st_size == 0 && IsFileAtName(fd, lockPath_))
                ::unlink(lockPath_.c_str());
            ::close(fd);
            return false;
        }
        made_ = made;
        // A lock file removed while this program waited for it (RemoveUnusedLockFile) locks
        // nothing: the lock is the one of the file that stands at the name now.
        if (attempt >= 3 || IsFileAtName(fd, lockPath_))
            break;
        ::close(fd);
    }
    HeldLocks().emplace(lockPath_, HeldLock{fd, 1, std::make_unique<Heartbeat>(fd)});
    held_ = true;
    return true;
}

int FileWriteLock::Descriptor() const
{
    if (!held_)
        return -1;
    const auto held = HeldLocks().find(lockPath_);
    return held == HeldLocks().end() ? -1 : held->second.fd;
}

void FileWriteLock::KeepModificationTime()
{
    if (const auto held = HeldLocks().find(lockPath_); held_ && held != HeldLocks().end())
        KeepLockFileTime(held->second);
}

void NoteSavedUnderLock(const std::string& path, const FileStamp* saved)
{
    const auto held = HeldLocks().find(LockFilePath(path));
    if (held == HeldLocks().end())
        return;
    held->second.marked = true;
    held->second.mark = saved ? timespec{time_t(saved->modifiedSeconds), long(saved->modifiedNanoseconds)}
                              : timespec{0, 0};
    if (saved)
        NoteLineageSave(path, *saved);
}

bool SavedUnderLock(const std::string& path, const FileStamp& stamp)
{
    struct stat lock {};
    return ::lstat(LockFilePath(path).c_str(), &lock) == 0 && S_ISREG(lock.st_mode) &&
           lock.st_mtim.tv_sec == stamp.modifiedSeconds && lock.st_mtim.tv_nsec == stamp.modifiedNanoseconds;
}

LockAttempt::LockAttempt(const std::string& path)
{
    const std::string lockPath = LockFilePath(path);
    bool made = false;
    const int fd = OpenLockFile(path, lockPath, &reason_, made);
    if (fd < 0)
        return;
    struct stat info {};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy_ = errno == EWOULDBLOCK;
        reason_ = busy_ ? FileTextOf(FileText::LockBusy, {lockPath})
                        : FileTextOf(FileText::LockUnsupported, {lockPath, SystemReason(errno)});
        ::close(fd);
        return;
    }
    // A lock file removed meanwhile locks nothing: the next attempt takes the one at the name.
    if (!IsFileAtName(fd, lockPath) || ::fstat(fd, &info) != 0) {
        busy_ = true;
        ::close(fd);
        return;
    }
    keptSeconds_ = info.st_mtim.tv_sec;
    keptNanoseconds_ = info.st_mtim.tv_nsec;
    fd_ = fd;
}

LockAttempt::~LockAttempt()
{
    if (fd_ < 0)
        return;
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(keptSeconds_), long(keptNanoseconds_)}};
    (void)::futimens(fd_, times);
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}
