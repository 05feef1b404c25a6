// Keeps the register of a file's users: the lines of its lock file that say who has the file open.
#include "platform/core/file_users.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <utility>

#include <signal.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_layer_internal.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_write_lock.h"

using namespace file_layer;

namespace {
// The whole text of an open file from its start.
std::string ReadFrom(int fd)
{
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
        offset += n;
    }
    return text;
}

// The lines of a lock file: user, host, process and since, separated by tabs.
std::vector<FileUser> ParseUsers(const std::string& text)
{
    std::vector<FileUser> users;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        if (fields.size() != 4)
            continue;
        // The process is "number" or "number:start"; a program that knows only the number reads it all the same.
        FileUser user{fields[0], fields[1], std::atoll(fields[2].c_str()), std::atoll(fields[3].c_str())};
        if (const size_t colon = fields[2].find(':'); colon != std::string::npos)
            user.started = std::atoll(fields[2].c_str() + colon + 1);
        if (user.process > 0)
            users.push_back(std::move(user));
    }
    return users;
}

std::string UsersText(const std::vector<FileUser>& users)
{
    std::string text;
    for (const FileUser& user : users)
        text += user.user + "\t" + user.host + "\t" + std::to_string(user.process) +
                (user.started > 0 ? ":" + std::to_string(user.started) : std::string()) + "\t" +
                std::to_string(user.since) + "\n";
    return text;
}

bool IsThisProgram(const FileUser& user, const std::string& host)
{
    return user.host == host && user.process == ::getpid();
}

// The text of a small file of the system's /proc (its size shows as 0, so it is read to its end).
std::string ReadProcFile(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

// When the process of this number started, in clock ticks since the machine started; 0 when that
// cannot be read (no such process, a /proc that hides it).
long long ProcessStart(long long process)
{
    const std::string stat = ReadProcFile("/proc/" + std::to_string(process) + "/stat");
    // The program's name in brackets may hold blanks and brackets itself: the fields follow the last one.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return 0;
    // The start is the 22nd field; the state after the name is the 3rd.
    size_t at = name + 1;
    for (int field = 3; field <= 22; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return 0;
        if (field == 22)
            return std::atoll(stat.c_str() + at);
        at = stat.find(' ', at);
        if (at == std::string::npos)
            return 0;
    }
    return 0;
}

// When this machine started, in seconds since 1970; 0 when unknown.
long long BootTime()
{
    const std::string stat = ReadProcFile("/proc/stat");
    const size_t at = stat.find("\nbtime ");
    return at == std::string::npos ? 0 : std::atoll(stat.c_str() + at + 7);
}

// A program of this machine that has ended left its line behind (a crash, a killed program). Its
// number may since belong to another program: a process started at another time is not the one
// that wrote the line. A line that does not say when its process started (an older program's)
// is told by its time: a process started after the line was written cannot have written it.
bool HasEnded(const FileUser& user, const std::string& host)
{
    if (user.host != host)
        return false;
    if (::kill(pid_t(user.process), 0) != 0 && errno == ESRCH)
        return true;
    const long long start = ProcessStart(user.process);
    if (start <= 0)
        return false;
    if (user.started > 0)
        return start != user.started;
    const long long boot = BootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // The boot time is known to the second only.
    constexpr long long kSlackSeconds = 2;
    return boot > 0 && ticks > 0 && boot + start / ticks > user.since + kSlackSeconds;
}

// Replaces the lock file's text in place: the file stays the one that is locked.
bool RewriteUsers(int fd, const std::vector<FileUser>& users)
{
    const std::string text = UsersText(users);
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// The others that have the file open, as the lock file tells, read while its lock is held.
}  // namespace

std::vector<FileUser> OthersInLockFile(int fd)
{
    const std::string host = ThisHost();
    std::vector<FileUser> others;
    for (const FileUser& user : ParseUsers(ReadFrom(fd)))
        if (!IsThisProgram(user, host) && !HasEnded(user, host))
            others.push_back(user);
    return others;
}

bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error)
{
    others.clear();
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    const int fd = lock.Descriptor();
    if (fd < 0)
        return true;
    lock.KeepModificationTime();
    others = OthersInLockFile(fd);
    std::vector<FileUser> users = others;
    users.push_back({ThisUser(), ThisHost(), ::getpid(), (long long)::time(nullptr), ProcessStart(::getpid())});
    if (!RewriteUsers(fd, users))
        return Fail(error, LockFilePath(path), errno);
    return true;
}

bool OthersWithFileOpen(const std::string& path, std::vector<FileUser>& others, std::string* error)
{
    others.clear();
    // No lock file: nobody has noted the file as open, and none is made for asking.
    struct stat lock {};
    if (::lstat(LockFilePath(path).c_str(), &lock) != 0 && errno == ENOENT)
        return true;
    FileWriteLock held(path);
    if (!held.Take(error))
        return false;
    if (const int fd = held.Descriptor(); fd >= 0)
        others = OthersInLockFile(fd);
    return true;
}

void NoteFileClosed(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr))
        return;
    if (const int fd = lock.Descriptor(); fd >= 0) {
        lock.KeepModificationTime();
        RewriteUsers(fd, OthersInLockFile(fd));
    }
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
    if (fd >= 0 && ParseUsers(ReadFrom(fd)).empty() && IsFileAtName(fd, lockPath))
        ::unlink(lockPath.c_str());
}
namespace {
// "3 Tagen" / "3 days": how long ago `seconds` was, in the largest whole unit.
std::string AgeText(long long seconds)
{
    struct Unit
    {
        long long seconds;
        FileText one;
        FileText many;
    };
    constexpr Unit units[] = {{86400, FileText::AgeDay, FileText::AgeDays},
                              {3600, FileText::AgeHour, FileText::AgeHours},
                              {60, FileText::AgeMinute, FileText::AgeMinutes}};
    for (const Unit& unit : units) {
        const long long count = seconds / unit.seconds;
        if (count >= 1)
            return FileTextOf(count > 1 ? unit.many : unit.one, {std::to_string(count)});
    }
    return FileTextOf(FileText::AgeUnderMinute);
}
}  // namespace

std::string FileUsersText(const std::vector<FileUser>& users)
{
    const std::string host = ThisHost();
    const long long now = (long long)::time(nullptr);
    const std::string format = FileTextOf(FileText::DateFormat);
    std::string text;
    for (const FileUser& user : users) {
        char since[32] = "?";
        const time_t seconds = time_t(user.since);
        tm local {};
        if (::localtime_r(&seconds, &local))
            std::strftime(since, sizeof since, format.c_str(), &local);
        text += "\n" + FileTextOf(FileText::UserLine, {user.user, user.host, since});
        // Whether a copy on another computer still runs cannot be seen from here: its line's age
        // lets the user judge.
        if (user.host != host)
            text += FileTextOf(FileText::UserLineElsewhere, {AgeText(std::max(0LL, now - user.since))});
    }
    return text;
}
