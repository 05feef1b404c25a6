#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>

#include <dirent.h>
#include <pwd.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
bool Fail(std::string* error, const std::string& path, int code)
{
    if (error)
        *error = path + ": " + std::strerror(code);
    return false;
}

// Writes all of `content`; 0 or the failure's errno.
int WriteAll(int fd, const std::string& content)
{
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += size_t(n);
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// The file that a write of `path` replaces, split into its folder (with the separator) and name: a
// link's target, so that the temporary files lie beside the file that is really written.
struct WriteTarget
{
    std::string folder;
    std::string name;
};

WriteTarget TargetOf(const std::string& path)
{
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const size_t slash = target.rfind('/');
    if (slash == std::string::npos)
        return {"./", target};
    return {target.substr(0, slash + 1), target.substr(slash + 1)};
}

// A name mkstemp makes of ".<name>.XXXXXX".
bool IsTemporaryName(const std::string& entry, const std::string& name)
{
    const std::string prefix = "." + name + ".";
    if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    for (size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Nobody has written to a stale file for this long (s).
constexpr time_t kStaleAfterSeconds = 60;
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error)
{
    const WriteTarget where = TargetOf(path);
    const std::string& folder = where.folder;
    const std::string& name = where.name;
    const std::string target = folder + name;

    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return Fail(error, path, EISDIR);
        // The rename would go over a file that its owner has made read-only, whoever runs the
        // program: such a file is refused as a read-only folder is.
        if ((existing.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)
            return Fail(error, path, EACCES);
    }

    std::string temporary = folder + "." + name + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return Fail(error, path, errno);
    // The lock says that this write is alive, to a program that clears the files of killed
    // writes; it goes with the process however that ends. A second descriptor keeps it over the
    // close and the rename (the lock belongs to the open file, not to one descriptor).
    ::flock(fd, LOCK_EX | LOCK_NB);
    const int lock = ::dup(fd);
    auto unlock = [lock] {
        if (lock >= 0)
            ::close(lock);
    };
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
        unlock();
        return Fail(error, path, code);
    };

    // The new file gets the old file's permissions, or the usual ones for a new file.
    mode_t mode = 0;
    if (::stat(target.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd, mode) != 0)
        return fail(errno);

    if (const int code = WriteAll(fd, content))
        return fail(code);
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        unlock();
        return Fail(error, path, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        unlock();
        return Fail(error, path, code);
    }
    unlock();
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int RemoveStaleTemporaryFiles(const std::string& path)
{
    const WriteTarget where = TargetOf(path);
    DIR* folder = ::opendir(where.folder.c_str());
    if (!folder)
        return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryName(entry->d_name, where.name))
            continue;
        const std::string file = where.folder + entry->d_name;
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // Only this user's plain files, untouched for a while, that no running write holds; and
        // the name must still be the file that was locked.
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                           now - opened.st_mtim.tv_sec >= kStaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           ::lstat(file.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                           named.st_ino == opened.st_ino;
        if (stale && ::unlink(file.c_str()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(folder);
    return removed;
}

std::string WriteIntoPrivateFolder(const std::string& prefix, const std::string& name, const std::string& content,
                                   std::string* error)
{
    std::string folder = prefix + "XXXXXX";
    if (!::mkdtemp(folder.data())) {
        Fail(error, folder, errno);
        return {};
    }
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700);
    if (fd < 0) {
        Fail(error, path, errno);
        return {};
    }
    const int code = WriteAll(fd, content);
    if (::close(fd) != 0 || code != 0) {
        Fail(error, path, code ? code : errno);
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

bool ReadWholeFile(const std::string& path, std::string& content, std::string* error)
{
    content.clear();
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return Fail(error, path, errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        return Fail(error, path, code);
    }
    if (info.st_size > 0)
        content.reserve(size_t(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            ::close(fd);
            content.clear();
            return Fail(error, path, code);
        }
        if (n == 0)
            break;
        content.append(buffer, size_t(n));
    }
    ::close(fd);
    return true;
}

namespace {
FileStamp StampOf(const struct stat& info)
{
    FileStamp stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    stamp.changedSeconds = info.st_ctim.tv_sec;
    stamp.changedNanoseconds = info.st_ctim.tv_nsec;
    return stamp;
}
}  // namespace

bool StampOfFile(const std::string& path, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp = StampOf(info);
    return true;
}

bool StampOfOpenFile(int fd, FileStamp& stamp)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    stamp = StampOf(info);
    return true;
}

std::string LockFilePath(const std::string& path)
{
    const WriteTarget where = TargetOf(path);
    return where.folder + "." + where.name + ".lock";
}

std::chrono::milliseconds& LockWait()
{
    static std::chrono::milliseconds wait{2000};
    return wait;
}

namespace {
// The locks this program holds, by lock file, with how many FileWriteLocks share each.
struct HeldLock
{
    int fd = -1;
    int count = 0;
};

std::map<std::string, HeldLock>& HeldLocks()
{
    static std::map<std::string, HeldLock> locks;
    return locks;
}

// The lock file's descriptor while this program holds its lock; -1 otherwise.
int HeldDescriptor(const std::string& lockPath)
{
    const auto held = HeldLocks().find(lockPath);
    return held == HeldLocks().end() ? -1 : held->second.fd;
}

std::string ThisHost()
{
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0)
        return "?";
    return host;
}

std::string ThisUser()
{
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    return std::to_string(::geteuid());
}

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
        FileUser user{fields[0], fields[1], std::atoll(fields[2].c_str()), std::atoll(fields[3].c_str())};
        if (user.process > 0)
            users.push_back(std::move(user));
    }
    return users;
}

std::string UsersText(const std::vector<FileUser>& users)
{
    std::string text;
    for (const FileUser& user : users)
        text += user.user + "\t" + user.host + "\t" + std::to_string(user.process) + "\t" + std::to_string(user.since) +
                "\n";
    return text;
}

bool IsThisProgram(const FileUser& user, const std::string& host)
{
    return user.host == host && user.process == ::getpid();
}

// A program of this machine that has ended left its line behind (a crash, a killed program).
bool HasEnded(const FileUser& user, const std::string& host)
{
    return user.host == host && ::kill(pid_t(user.process), 0) != 0 && errno == ESRCH;
}

// Replaces the lock file's text in place: the file stays the one that is locked.
bool RewriteUsers(int fd, const std::vector<FileUser>& users)
{
    const std::string text = UsersText(users);
    return ::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// The others that have the file open, as the lock file tells, read while its lock is held.
std::vector<FileUser> OtherUsers(int fd)
{
    const std::string host = ThisHost();
    std::vector<FileUser> others;
    for (const FileUser& user : ParseUsers(ReadFrom(fd)))
        if (!IsThisProgram(user, host) && !HasEnded(user, host))
            others.push_back(user);
    return others;
}
}  // namespace

FileWriteLock::FileWriteLock(std::string path) : lockPath_(LockFilePath(path)) {}

FileWriteLock::~FileWriteLock()
{
    if (!held_)
        return;
    const auto held = HeldLocks().find(lockPath_);
    if (held == HeldLocks().end() || --held->second.count > 0)
        return;
    ::flock(held->second.fd, LOCK_UN);
    ::close(held->second.fd);
    HeldLocks().erase(held);
}

bool FileWriteLock::Take(std::string* error)
{
    if (held_)
        return true;
    if (const auto held = HeldLocks().find(lockPath_); held != HeldLocks().end()) {
        ++held->second.count;
        held_ = true;
        return true;
    }
    int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file of another user that this one may only read locks as well.
    if (fd < 0)
        fd = ::open(lockPath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return true;
    const auto until = std::chrono::steady_clock::now() + LockWait();
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system without locks: the write goes on as it would without the lock file.
            ::close(fd);
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) {
            if (error) {
                *error = lockPath_ + ": Ein anderes Programm schreibt die Datei gerade und gibt sie nicht frei.";
                const std::vector<FileUser> others = ParseUsers(ReadFrom(fd));
                if (!others.empty())
                    *error += " Geöffnet ist sie bei: " + FileUsersText(others, false);
            }
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    HeldLocks()[lockPath_] = HeldLock{fd, 1};
    held_ = true;
    return true;
}

bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error)
{
    others.clear();
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    const int fd = HeldDescriptor(LockFilePath(path));
    if (fd < 0)
        return true;
    others = OtherUsers(fd);
    std::vector<FileUser> users = others;
    users.push_back({ThisUser(), ThisHost(), ::getpid(), (long long)::time(nullptr)});
    if (!RewriteUsers(fd, users))
        return Fail(error, LockFilePath(path), errno);
    return true;
}

void NoteFileClosed(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr))
        return;
    if (const int fd = HeldDescriptor(LockFilePath(path)); fd >= 0)
        RewriteUsers(fd, OtherUsers(fd));
}

std::string FileUsersText(const std::vector<FileUser>& users, bool english)
{
    std::string text;
    for (const FileUser& user : users) {
        char since[32] = "?";
        const time_t seconds = time_t(user.since);
        tm local {};
        if (::localtime_r(&seconds, &local))
            std::strftime(since, sizeof since, english ? "%Y-%m-%d %H:%M" : "%d.%m.%Y %H:%M", &local);
        text += "\n" + user.user + (english ? " on " : " auf ") + user.host + (english ? ", since " : ", seit ") +
                since;
    }
    return text;
}
