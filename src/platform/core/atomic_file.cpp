// Opens files safely (never through a planted link, never waiting at a fifo) and writes them
// completely or not at all.
#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/file_layer_internal.h"
#include "platform/core/file_messages.h"

using namespace file_layer;

namespace {
// What the work that holds a lock has done so far: bytes read or written.
std::atomic<unsigned long long>& WorkDone()
{
    static std::atomic<unsigned long long> done{0};
    return done;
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

// Nobody has written to a stale file for this long (s).
constexpr time_t kStaleAfterSeconds = 60;
}  // namespace

namespace file_layer {
unsigned long long WorkDoneSoFar()
{
    return WorkDone().load();
}
}  // namespace file_layer

void NoteWorkDone()
{
    WorkDone().fetch_add(1, std::memory_order_relaxed);
}

std::string NotARegularFileReason(const std::string& path, unsigned mode)
{
    if (S_ISLNK(mode))
        return FileTextOf(FileText::LinkAtName, {path});
    return FileTextOf(FileText::NotARegularFile, {path, KindOfNonRegularFile(mode)});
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
            *error = FileTextOf(FileText::NameTooLong, {path, std::to_string(name.size()), std::to_string(max)});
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
