#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

#include <dirent.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {
// What the work that holds a lock has done so far: bytes read or written.
std::atomic<unsigned long long>& WorkDone()
{
    static std::atomic<unsigned long long> done{0};
    return done;
}

bool Fail(std::string* error, const std::string& path, int code)
{
    if (error)
        *error = path + ": " + std::strerror(code);
    return false;
}

// Writes all of `content`, flushed to disk when `sync`; 0 or the failure's errno. It goes in
// pieces, each counted as work done: a lock held meanwhile shows the others that the write goes on.
int WriteAll(int fd, std::string_view content, bool sync = true)
{
    constexpr size_t kPiece = 4 << 20;
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, std::min(kPiece, content.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += size_t(n);
        NoteWorkDone();
    }
    return sync && ::fsync(fd) != 0 ? errno : 0;
}

// The file that a write of `path` replaces, split into its folder (with the separator) and name: a
// link's target, so that the temporary files lie beside the file that is really written.
struct WriteTarget
{
    std::string folder;
    std::string name;
};

// `path` split into its folder (with the separator) and name, as it is written.
WriteTarget SplitPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

WriteTarget TargetOf(const std::string& path)
{
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    return SplitPath(target);
}

// The longest name the file system of `folder` takes.
size_t NameMax(const std::string& folder)
{
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : 255;
}

// 64-bit FNV-1a: the same checksum of a name for every copy and build of the program.
unsigned long long NameChecksum(const std::string& name)
{
    unsigned long long hash = 14695981039346656037ull;
    for (const char c : name) {
        hash ^= (unsigned char)c;
        hash *= 1099511627211ull;
    }
    return hash;
}

// `prefix` + `name` + `suffix` as a name in `folder`; one too long for its file system keeps the
// start of `name` (cut between characters) and a checksum of the whole name instead of the rest.
std::string SideName(const std::string& folder, const std::string& name, const std::string& prefix,
                     const std::string& suffix)
{
    const size_t max = NameMax(folder);
    if (prefix.size() + name.size() + suffix.size() <= max)
        return prefix + name + suffix;
    char checksum[24];
    std::snprintf(checksum, sizeof checksum, "~%016llx", NameChecksum(name));
    const size_t fixed = prefix.size() + std::strlen(checksum) + suffix.size();
    size_t keep = max > fixed ? std::min(name.size(), max - fixed) : 0;
    // A UTF-8 character is never cut in two.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return prefix + name.substr(0, keep) + checksum + suffix;
}

// The start of the names mkstemp makes for the temporary files of `name` in `folder`.
std::string TemporaryPrefix(const std::string& folder, const std::string& name)
{
    std::string pattern = SideName(folder, name, ".", ".XXXXXX");
    pattern.resize(pattern.size() - 6);
    return pattern;
}

// A name mkstemp makes of `prefix` (TemporaryPrefix) + "XXXXXX".
bool IsTemporaryName(const std::string& entry, const std::string& prefix)
{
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

// A folder as the user knows it, without the separator at its end.
std::string FolderName(const std::string& folder)
{
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}
}  // namespace

std::string NotARegularFileReason(const std::string& path, unsigned mode)
{
    if (S_ISDIR(mode))
        return path + ": " + std::strerror(EISDIR);
    if (S_ISLNK(mode))
        return path + ": An dieser Stelle steht eine Verknüpfung. Ihr wird nicht gefolgt, damit keine andere Datei "
                      "gelesen oder überschrieben wird.";
    const char* what = S_ISFIFO(mode)   ? "eine Pipe (FIFO)"
                       : S_ISSOCK(mode) ? "ein Socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "eine Gerätedatei"
                                                         : "etwas anderes";
    return path + ": An dieser Stelle steht keine gewöhnliche Datei, sondern " + what +
           ". Sie wird weder gelesen noch geschrieben.";
}

bool IsFileAtName(int fd, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

int OpenRegularFile(const std::string& path, int flags, Links links, std::string* error, unsigned mode)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0),
                          mode_t(mode));
    struct stat info {};
    if (fd < 0) {
        const int code = errno;
        // What stands there says more than the error of the open: a link that is not followed
        // (ELOOP), a fifo without a reader (ENXIO), a folder (EISDIR).
        const int found = links == Links::Refused ? ::lstat(path.c_str(), &info) : ::stat(path.c_str(), &info);
        if (found == 0 && !S_ISREG(info.st_mode) && code != EACCES && code != ENOENT) {
            if (error)
                *error = NotARegularFileReason(path, info.st_mode);
            return -1;
        }
        Fail(error, path, code);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
        ::close(fd);
        Fail(error, path, code);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error)
            *error = NotARegularFileReason(path, info.st_mode);
        return -1;
    }
    // A regular file's reads and writes never wait; the flag goes, so that nothing else sees it.
    if (const int status = ::fcntl(fd, F_GETFL); status >= 0)
        (void)::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

std::string SideFilePath(const std::string& path, const std::string& suffix)
{
    const WriteTarget where = SplitPath(path);
    const std::string folder = path.rfind('/') == std::string::npos ? std::string() : where.folder;
    return folder + SideName(where.folder, where.name, std::string(), suffix);
}

AtomicFileWrite::~AtomicFileWrite()
{
    Abandon();
}

void AtomicFileWrite::Abandon()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
    fd_ = -1;
    lock_ = -1;
    temporary_.clear();
}

bool AtomicFileWrite::Fails(std::string* error, int code)
{
    Abandon();
    return Fail(error, path_, code);
}

bool AtomicFileWrite::Begin(const std::string& path, std::string* error, const WriteRules& rules)
{
    Abandon();
    path_ = path;
    const bool follow = rules.links == Links::Followed;
    const WriteTarget where = follow ? TargetOf(path) : SplitPath(path);
    folder_ = where.folder;
    const std::string& name = where.name;
    target_ = folder_ + name;

    struct stat existing {};
    const bool exists = ::lstat(target_.c_str(), &existing) == 0;
    if (exists) {
        // A link that is followed and points nowhere is replaced by the file, as a missing file is
        // made; anything else that is not a regular file is refused.
        if (!S_ISREG(existing.st_mode) && !(follow && S_ISLNK(existing.st_mode))) {
            if (error)
                *error = NotARegularFileReason(path, existing.st_mode);
            return false;
        }
        // The rename would go over a file that its owner has made read-only, whoever runs the
        // program: such a file is refused as a read-only folder is.
        if (S_ISREG(existing.st_mode) &&
            ((existing.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0))
            return Fail(error, path, EACCES);
    }
    if (const size_t max = NameMax(folder_); name.size() > max) {
        if (error)
            *error = path + ": Der Dateiname ist zu lang: er hat " + std::to_string(name.size()) +
                     " Bytes, das Dateisystem erlaubt höchstens " + std::to_string(max) + " Bytes je Name.";
        return false;
    }

    std::string temporary = folder_ + SideName(folder_, name, ".", ".XXXXXX");
    fd_ = ::mkstemp(temporary.data());
    // No file can be made in the folder (read-only, full, gone): the folder is what to name.
    if (fd_ < 0)
        return Fail(error, FolderName(folder_), errno);
    temporary_ = std::move(temporary);
    // The lock says that this write is alive, to a program that clears the files of killed
    // writes; it goes with the process however that ends. A second descriptor keeps it over the
    // close and the rename (the lock belongs to the open file, not to one descriptor).
    ::flock(fd_, LOCK_EX | LOCK_NB);
    lock_ = ::dup(fd_);
    (void)::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    if (lock_ >= 0)
        (void)::fcntl(lock_, F_SETFD, FD_CLOEXEC);

    // The new file gets the old file's permissions and group: a file this program did not make
    // never gets wider ones. A new file that goes with another gets that one's, else the usual.
    mode_t mode = 0;
    gid_t group = gid_t(-1);
    struct stat model {};
    if (exists && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
        group = existing.st_gid;
    } else if (!rules.permissionsOf.empty() && ::stat(rules.permissionsOf.c_str(), &model) == 0 &&
               S_ISREG(model.st_mode)) {
        mode = (model.st_mode & 0666) | 0600;
        group = model.st_gid;
    } else {
        mode = 0666 & ~CurrentUmask();
    }
    // Only a group this user belongs to can be given; otherwise the file keeps this user's group.
    if (group != gid_t(-1))
        (void)::fchown(fd_, uid_t(-1), group);
    if (::fchmod(fd_, mode) != 0)
        return Fails(error, errno);
    return true;
}

bool AtomicFileWrite::Add(std::string_view bytes, std::string* error)
{
    if (fd_ < 0)
        return Fail(error, path_, EBADF);
    if (const int code = WriteAll(fd_, bytes, false))
        return Fails(error, code);
    return true;
}

bool AtomicFileWrite::Commit(std::string* error)
{
    if (fd_ < 0)
        return Fail(error, path_, EBADF);
    if (::fsync(fd_) != 0)
        return Fails(error, errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        return Fails(error, errno);
    // The rename replaces the name itself: whatever was put there meanwhile (a link) is replaced,
    // never followed.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fails(error, errno);
    temporary_.clear();
    Abandon();
    // Make the rename itself durable.
    if (const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error,
                         const WriteRules& rules)
{
    AtomicFileWrite write;
    return write.Begin(path, error, rules) && write.Add(content, error) && write.Commit(error);
}

int RemoveStaleTemporaryFiles(const std::string& path, Links links)
{
    const WriteTarget where = links == Links::Followed ? TargetOf(path) : SplitPath(path);
    DIR* folder = ::opendir(where.folder.c_str());
    if (!folder)
        return 0;
    int removed = 0;
    const time_t now = ::time(nullptr);
    const std::string prefix = TemporaryPrefix(where.folder, where.name);
    while (const dirent* entry = ::readdir(folder)) {
        if (!IsTemporaryName(entry->d_name, prefix))
            continue;
        const std::string file = where.folder + entry->d_name;
        const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        // Only this user's plain files, untouched for a while, that no running write holds; and
        // the name must still be the file that was locked.
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
                           now - opened.st_mtim.tv_sec >= kStaleAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                           IsFileAtName(fd, file);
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

bool ReadWholeFile(const std::string& path, std::string& content, std::string* error, Links links)
{
    content.clear();
    const int fd = OpenRegularFile(path, O_RDONLY, links, error);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int code = errno;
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
        NoteWorkDone();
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
    return where.folder + SideName(where.folder, where.name, ".", ".lock");
}

std::string WaitEndedByUserReason(const std::string& path)
{
    return path + ": Das Warten auf das andere Programm wurde abgebrochen; in die Datei wurde nichts geschrieben.";
}

void NoteWorkDone()
{
    WorkDone().fetch_add(1, std::memory_order_relaxed);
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
        unsigned long long done = WorkDone().load();
        long long used = worker_ == clockid_t(-1) ? -1 : ThreadTime(worker_);
        while (!wake_.wait_for(guard, kHeartbeat, [this] { return stop_; })) {
            const unsigned long long doneNow = WorkDone().load();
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
std::vector<FileUser> OtherUsers(int fd)
{
    const std::string host = ThisHost();
    std::vector<FileUser> others;
    for (const FileUser& user : ParseUsers(ReadFrom(fd)))
        if (!IsThisProgram(user, host) && !HasEnded(user, host))
            others.push_back(user);
    return others;
}

// Opens the lock file of `path`, making it when there is none (`made` then says so); -1 with the
// reason when it cannot be made or opened: a write that cannot take the lock is refused.
int OpenLockFile(const std::string& path, const std::string& lockPath, std::string* error, bool& made)
{
    made = false;
    const WriteTarget where = TargetOf(path);
    const std::string refused = "; ohne die Sperre wird die Datei nicht geschrieben.";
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
            Fail(error, FolderName(where.folder), errno);
            if (error)
                *error += ". In diesem Ordner kann die Sperrdatei nicht angelegt werden" + refused;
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
            if (code == ELOOP) {
                if (error)
                    *error = lockPath + ": An der Stelle der Sperrdatei steht eine Verknüpfung. Ihr wird nicht "
                                        "gefolgt" + refused;
                return -1;
            }
            Fail(error, lockPath, code);
            if (error && code == EACCES && ::lstat(lockPath.c_str(), &lock) == 0) {
                const passwd* entry = ::getpwuid(lock.st_uid);
                const std::string owner = entry && entry->pw_name ? entry->pw_name : std::to_string(lock.st_uid);
                const std::string user = ThisUser();
                *error += ". Die Sperrdatei gehört " + owner + " und darf von " + user + " nicht geöffnet werden" +
                          refused;
            }
            return -1;
        }
        if (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode)) {
            ::close(fd);
            if (error)
                *error = lockPath + ": An der Stelle der Sperrdatei steht keine gewöhnliche Datei" + refused;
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

// Waits for the lock of the open lock file as long as its holder gets on; false with the reason
// when it cannot be locked or its holder stopped getting on.
bool WaitForLock(int fd, const std::string& path, const std::string& lockPath, std::string* error)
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
            Fail(error, lockPath, errno);
            if (error)
                *error += ". Die Datei lässt sich hier nicht sperren; ohne die Sperre wird die Datei nicht geschrieben.";
            return over(false);
        }
        const Clock::time_point now = Clock::now();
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
                std::replace(said.begin(), said.end(), '.', ',');
                *error = lockPath + ": Ein anderes Programm schreibt die Datei gerade, kommt seit " + said +
                         " s nicht voran und gibt sie nicht frei.";
                const std::vector<FileUser> others = OtherUsers(fd);
                if (!others.empty())
                    *error += " Geöffnet ist sie bei: " + FileUsersText(others, false);
            }
            return over(false);
        }
        if (now - start >= kShowWaitAfter && TheLockWaitNote()) {
            shown = true;
            if (!TheLockWaitNote()({path, std::chrono::duration_cast<std::chrono::milliseconds>(now - start), false})) {
                if (error)
                    *error = WaitEndedByUserReason(path);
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
        if (!WaitForLock(fd, path_, lockPath_, error)) {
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

bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error)
{
    others.clear();
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    const int fd = HeldDescriptor(LockFilePath(path));
    if (fd < 0)
        return true;
    KeepLockFileTime(HeldLocks().at(LockFilePath(path)));
    others = OtherUsers(fd);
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
    if (const int fd = HeldDescriptor(LockFilePath(path)); fd >= 0)
        others = OtherUsers(fd);
    return true;
}

void NoteFileClosed(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr))
        return;
    if (const int fd = HeldDescriptor(LockFilePath(path)); fd >= 0) {
        KeepLockFileTime(HeldLocks().at(LockFilePath(path)));
        RewriteUsers(fd, OtherUsers(fd));
    }
}

void NoteSavedUnderLock(const std::string& path, const FileStamp* saved)
{
    const auto held = HeldLocks().find(LockFilePath(path));
    if (held == HeldLocks().end())
        return;
    held->second.marked = true;
    held->second.mark = saved ? timespec{time_t(saved->modifiedSeconds), long(saved->modifiedNanoseconds)}
                              : timespec{0, 0};
}

bool SavedUnderLock(const std::string& path, const FileStamp& stamp)
{
    struct stat lock {};
    return ::lstat(LockFilePath(path).c_str(), &lock) == 0 && S_ISREG(lock.st_mode) &&
           lock.st_mtim.tv_sec == stamp.modifiedSeconds && lock.st_mtim.tv_nsec == stamp.modifiedNanoseconds;
}

void RemoveUnusedLockFile(const std::string& path)
{
    FileWriteLock lock(path);
    if (!lock.Take(nullptr))
        return;
    const std::string lockPath = LockFilePath(path);
    const int fd = HeldDescriptor(lockPath);
    // Removed while it is locked, and only the file that is locked: a program that waits for it
    // then finds it gone and takes the one at the name.
    if (fd >= 0 && ParseUsers(ReadFrom(fd)).empty() && IsFileAtName(fd, lockPath))
        ::unlink(lockPath.c_str());
}
namespace {
// "3 Tagen" / "3 days": how long ago `seconds` was, in the largest whole unit.
std::string AgeText(long long seconds, bool english)
{
    struct Unit
    {
        long long seconds;
        const char* german;
        const char* germanMany;
        const char* english;
    };
    constexpr Unit units[] = {{86400, "Tag", "Tagen", "day"},
                              {3600, "Stunde", "Stunden", "hour"},
                              {60, "Minute", "Minuten", "minute"}};
    for (const Unit& unit : units) {
        const long long count = seconds / unit.seconds;
        if (count >= 1)
            return std::to_string(count) + " " +
                   (english ? std::string(unit.english) + (count > 1 ? "s" : "") : count > 1 ? unit.germanMany : unit.german);
    }
    return english ? "less than a minute" : "weniger als einer Minute";
}
}  // namespace

std::string FileUsersText(const std::vector<FileUser>& users, bool english)
{
    const std::string host = ThisHost();
    const long long now = (long long)::time(nullptr);
    std::string text;
    for (const FileUser& user : users) {
        char since[32] = "?";
        const time_t seconds = time_t(user.since);
        tm local {};
        if (::localtime_r(&seconds, &local))
            std::strftime(since, sizeof since, english ? "%Y-%m-%d %H:%M" : "%d.%m.%Y %H:%M", &local);
        text += "\n" + user.user + (english ? " on " : " auf ") + user.host + (english ? ", since " : ", seit ") +
                since;
        // Whether a copy on another computer still runs cannot be seen from here: its line's age
        // lets the user judge.
        if (user.host != host) {
            const std::string age = AgeText(std::max(0LL, now - user.since), english);
            text += english ? " (noted " + age + " ago; whether it still runs cannot be checked from here)"
                            : " (eingetragen vor " + age + "; ob sie noch läuft, lässt sich von hier aus nicht prüfen)";
        }
    }
    return text;
}
