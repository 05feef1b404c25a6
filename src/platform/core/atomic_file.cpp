#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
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
}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error)
{
    std::string target = path;
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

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
    auto fail = [&](int code) {
        ::close(fd);
        ::unlink(temporary.c_str());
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
        return Fail(error, path, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return Fail(error, path, code);
    }
    // Make the rename itself durable.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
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

bool StampOfFile(const std::string& path, FileStamp& stamp)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedSeconds = info.st_mtim.tv_sec;
    stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
    return true;
}
