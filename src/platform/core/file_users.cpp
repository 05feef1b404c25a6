// Keeps the register of a file's users: the lines of its lock file that say who has the file open.
#include "platform/core/file_users.h"

#include <cerrno>
#include <ctime>
#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_layer_internal.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_user_lines.h"
#include "platform/core/file_write_lock.h"

using namespace file_layer;

namespace {
// How long the register waits for another program's write before it enters this program beside it.
// Shorter than a wait that is shown: opening a project never waits for another copy's save.
constexpr std::chrono::milliseconds kRegisterWait{250};
// How soon a step of the register that could not be done (the lock held by another program) is
// tried again.
constexpr std::chrono::milliseconds kRetry{500};

// Replaces the lock file's text in place: the file stays the one that is locked. False with errno.
bool RewriteUsers(int fd, const std::vector<FileUser>& users)
{
    const std::string text = UserLinesText(users);
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size()))
        return true;
    // A lock file that this user may only read locks, but takes no line.
    if (errno == EBADF || errno == EINVAL)
        errno = EACCES;
    return false;
}

// The lines of the lock file open at `fd` that may still have the file open, this program's among them.
std::vector<FileUser> UsersIn(int fd)
{
    return LiveUsers(ParseUserLines(ReadRegister(fd)));
}

// The lines of `users` but this program's.
std::vector<FileUser> Others(std::vector<FileUser> users)
{
    std::erase_if(users, [](const FileUser& user) { return IsThisProgram(user); });
    return users;
}

// When this program's line says it opened the file; 0 when it has none.
long long SinceOfThisProgram(const std::vector<FileUser>& users)
{
    for (const FileUser& user : users)
        if (IsThisProgram(user))
            return user.since;
    return 0;
}

// The register of the lock file open at `fd` (its lock held) with this program's line reported now
// (`enter`) or taken out, the lines that have ended or expired dropped; false with errno.
bool UpdateRegister(int fd, bool enter, std::vector<FileUser>* others = nullptr)
{
    std::vector<FileUser> users = UsersIn(fd);
    const long long since = SinceOfThisProgram(users);
    users = Others(std::move(users));
    if (others)
        *others = users;
    if (enter)
        users.push_back(ThisProgramsLine(since));
    return RewriteUsers(fd, users);
}

// Appends `line` at the end of the lock file of `path` while another program holds its lock: one
// write that the system appends whole, on a line of its own. `others` (when given) gets the others
// that the lock file tells of. False with the reason.
bool AppendToRegister(const std::string& path, const std::string& line, std::vector<FileUser>* others,
                      std::string* error)
{
    const std::string lockPath = LockFilePath(path);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = fd < 0 ? errno : EINVAL;
        if (fd >= 0)
            ::close(fd);
        if (error)
            *error = fd >= 0 ? FileTextOf(FileText::LockNotRegular, {lockPath, KindOfNonRegularFile(info.st_mode)})
                             : PathSystemReason(lockPath, code);
        return false;
    }
    if (others)
        *others = Others(UsersIn(fd));
    char last = '\n';
    if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) != 1)
        last = '\n';
    const std::string text = (last == '\n' ? std::string() : "\n") + line;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    const int code = errno;
    ::close(fd);
    if (!written)
        return Fail(error, lockPath, code);
    return true;
}

// Keeps this program's lines in the registers of the files it has open: every
// RegisterRefreshPeriod() it reports again that it has them open (so that the other computers do
// not take its line for one of a copy that ended), a line entered beside another program's lock is
// confirmed once the lock is free, and a line that could not be taken out at once is taken out as
// soon as the lock is free. It works aside, on a thread of its own, and never waits for a lock.
class RegisterUpkeep
{
public:
    static RegisterUpkeep& Instance()
    {
        static RegisterUpkeep upkeep;
        return upkeep;
    }

    ~RegisterUpkeep()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable())
            thread_.join();
        // A line that could not be taken out yet gets one more try as the program ends.
        for (const auto& [path, step] : steps_)
            if (!step.enter)
                Do(path, false);
    }

    // This program has `path` open: its line is kept; `confirmed` when it was written under the lock.
    void Entered(const std::string& path, bool confirmed)
    {
        Plan(path, true, confirmed ? RegisterRefreshPeriod() : kRetry);
    }
    // This program has closed `path`: its line is no longer kept; `done` when it was taken out.
    void Left(const std::string& path, bool done)
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        if (done)
            steps_.erase(path);
        else
            steps_[path] = {false, Clock::now() + kRetry};
        wake_.notify_all();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Step
    {
        bool enter = true;  // report the line again, or take it out
        Clock::time_point due;
    };

    RegisterUpkeep() = default;

    void Plan(const std::string& path, bool enter, std::chrono::milliseconds after)
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        steps_[path] = {enter, Clock::now() + after};
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
        wake_.notify_all();
    }

    // One step under a lock taken at once; false when another program holds the lock now. A lock
    // file that cannot be had at all is not tried again before the next report.
    static bool Do(const std::string& path, bool enter)
    {
        LockAttempt lock(path);
        if (lock.Descriptor() < 0)
            return !lock.Busy();
        UpdateRegister(lock.Descriptor(), enter);
        return true;
    }

    void Run()
    {
        std::unique_lock<std::mutex> guard(mutex_);
        while (!stop_) {
            Clock::time_point next = Clock::time_point::max();
            for (const auto& [path, step] : steps_)
                next = std::min(next, step.due);
            if (next == Clock::time_point::max())
                wake_.wait(guard, [this] { return stop_ || !steps_.empty(); });
            else
                wake_.wait_until(guard, next);
            if (stop_)
                break;
            const Clock::time_point now = Clock::now();
            for (auto step = steps_.begin(); step != steps_.end();) {
                if (step->second.due > now) {
                    ++step;
                    continue;
                }
                const std::string path = step->first;
                const bool enter = step->second.enter;
                guard.unlock();
                const bool done = Do(path, enter);
                guard.lock();
                // The plan may have changed while the lock file was at work.
                step = steps_.find(path);
                if (step == steps_.end() || step->second.enter != enter) {
                    step = steps_.upper_bound(path);
                    continue;
                }
                if (done && !enter) {
                    step = steps_.erase(step);
                    continue;
                }
                step->second.due = Clock::now() + (done ? RegisterRefreshPeriod() : kRetry);
                ++step;
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::map<std::string, Step> steps_;
    std::thread thread_;
};
}  // namespace

std::chrono::milliseconds& RegisterRefreshPeriod()
{
    static std::chrono::milliseconds period{std::chrono::minutes(10)};
    return period;
}

std::vector<FileUser> OthersInLockFile(int fd)
{
    return Others(UsersIn(fd));
}

bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error)
{
    others.clear();
    FileWriteLock lock(path);
    std::string reason;
    if (lock.Take(&reason, kRegisterWait)) {
        const int fd = lock.Descriptor();
        if (fd < 0)
            return true;
        lock.KeepModificationTime();
        if (!UpdateRegister(fd, true, &others))
            return Fail(error, LockFilePath(path), errno);
        RegisterUpkeep::Instance().Entered(path, true);
        return true;
    }
    // Another program's write holds the lock, for long or for good: this program enters itself
    // beside it, so that a Save as onto the file by a third copy still asks.
    if (!lock.Busy()) {
        if (error)
            *error = reason;
        return false;
    }
    // The line goes in beside a write that takes long or has stopped; the upkeep confirms it once
    // the lock is free.
    if (!AppendToRegister(path, UserLinesText({ThisProgramsLine(0)}), &others, error))
        return false;
    RegisterUpkeep::Instance().Entered(path, false);
    return true;
}

bool OthersWithFileOpen(const std::string& path, std::vector<FileUser>& others, std::string* error, bool* waitEnded)
{
    others.clear();
    if (waitEnded)
        *waitEnded = false;
    // No lock file: nobody has noted the file as open, and none is made for asking.
    struct stat lock {};
    if (::lstat(LockFilePath(path).c_str(), &lock) != 0 && errno == ENOENT)
        return true;
    FileWriteLock held(path);
    if (!held.Take(error)) {
        if (waitEnded)
            *waitEnded = held.EndedByUser();
        return false;
    }
    if (const int fd = held.Descriptor(); fd >= 0)
        others = OthersInLockFile(fd);
    return true;
}

void NoteFileClosed(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr, kRegisterWait)) {
        // Another program's write holds the lock: the line that says this program has left goes in
        // beside it at once, so that no Save as onto the file meanwhile asks for this program. Its
        // earlier line is taken out aside as soon as the other program lets the lock go.
        if (lock.Busy())
            AppendToRegister(path, LeftLineText(ThisProgramsLine(0)), nullptr, nullptr);
        RegisterUpkeep::Instance().Left(path, !lock.Busy());
        return;
    }
    if (const int fd = lock.Descriptor(); fd >= 0) {
        lock.KeepModificationTime();
        UpdateRegister(fd, false);
    }
    RegisterUpkeep::Instance().Left(path, true);
}

void RemoveUnusedLockFile(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr))
        return;
    const std::string lockPath = LockFilePath(path);
    const int fd = lock.Descriptor();
    // Removed while it is locked, and only the file that is locked: a program that waits for it
    // then finds it gone and takes the one at the name.
    if (fd >= 0 && UsersIn(fd).empty() && IsFileAtName(fd, lockPath))
        ::unlink(lockPath.c_str());
}
