// What the three pieces of the file layer share: side-file names, who runs the program, failures.
#include "platform/core/file_layer_internal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_messages.h"

namespace file_layer {
// The result is the same with or without `error`, so a caller can return this call directly as its
// own failure.
bool Fail(std::string* error, const std::string& path, int code)
{
    if (error)
        *error = PathSystemReason(path, code);
    return false;
}

std::string KindOfNonRegularFile(unsigned mode)
{
    // A link, seen through lstat, matches none of these tests and ends up as KindOther.
    const FileText kind = S_ISDIR(mode)                   ? FileText::KindFolder
                          : S_ISFIFO(mode)                ? FileText::KindFifo
                          : S_ISSOCK(mode)                ? FileText::KindSocket
                          : S_ISCHR(mode) || S_ISBLK(mode) ? FileText::KindDevice
                                                          : FileText::KindOther;
    return FileTextOf(kind);
}

WriteTarget SplitPath(const std::string& path)
{
    // The folder keeps its slash so that folder + name is a path again: "a/b.vx2" gives "a/" and
    // "b.vx2", a bare "b.vx2" gives "./".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {"./", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

WriteTarget TargetOf(const std::string& path)
{
    std::string target = path;
    // realpath fails when the file does not exist yet; the path is then split as given.
    if (char* resolved = ::realpath(path.c_str(), nullptr)) {
        target = resolved;
        std::free(resolved);
    }
    return SplitPath(target);
}

size_t NameMax(const std::string& folder)
{
    // pathconf gives -1 on an error and also when there is no fixed limit.
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return max > 0 ? size_t(max) : 255;
}

namespace {
// 64-bit FNV-1a: the same checksum of a name for every copy and build of the program.
unsigned long long NameChecksum(const std::string& name)
{
    unsigned long long hash = 14695981039346656037ull;
    for (const char c : name) {
        // The cast keeps bytes above 0x7F from being sign-extended where char is signed, which
        // would change the checksum between platforms.
        hash ^= (unsigned char)c;
        hash *= 1099511627211ull;
    }
    return hash;
}
}  // namespace

std::string SideName(const std::string& folder, const std::string& name, const std::string& prefix,
                     const std::string& suffix)
{
    const size_t max = NameMax(folder);
    if (prefix.size() + name.size() + suffix.size() <= max)
        return prefix + name + suffix;
    char checksum[24];
    std::snprintf(checksum, sizeof checksum, "~%016llx", NameChecksum(name));
    const size_t fixed = prefix.size() + std::strlen(checksum) + suffix.size();
    // With a limit of 255, prefix "." and suffix ".XXXXXX", fixed is 1 + 17 + 7 = 25, so up to 230
    // bytes of the name stay.
    size_t keep = max > fixed ? std::min(name.size(), max - fixed) : 0;
    // A UTF-8 character is never cut in two.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return prefix + name.substr(0, keep) + checksum + suffix;
}

std::string TemporaryPrefix(const std::string& folder, const std::string& name)
{
    std::string pattern = SideName(folder, name, ".", ".XXXXXX");
    // The six X are counted while the name is fitted to the limit and cut off only now, so the
    // finished temporary name still fits: "a.vx2" gives ".a.vx2.".
    pattern.resize(pattern.size() - 6);
    return pattern;
}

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

std::string FolderName(const std::string& folder)
{
    // The root folder "/" stays as it is instead of becoming empty.
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder;
}

mode_t CurrentUmask()
{
    // The system tells the mask without changing it; setting it and back would give a file made by
    // another thread meanwhile (the register's upkeep runs aside) the wrong permissions.
    char status[4096];
    if (const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC); fd >= 0) {
        const ssize_t n = ::read(fd, status, sizeof status - 1);
        ::close(fd);
        // A failed read leaves an empty text, in which no mask is found, so the fallback below
        // runs.
        status[n > 0 ? n : 0] = '\0';
        // The newline ties the match to the start of a line; 7 is the length of "\nUmask:", and
        // strtoul skips the blank before the octal digits.
        if (const char* line = std::strstr(status, "\nUmask:"))
            return mode_t(std::strtoul(line + 7, nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

std::string ThisHost()
{
    char host[256] = {};
    // The array starts zeroed and its last byte is never offered, so even a cut-off name stays
    // terminated.
    if (::gethostname(host, sizeof host - 1) != 0)
        return "?";
    return host;
}

std::string ThisUser()
{
    // The effective user counts here, and one without a passwd entry is given by number.
    if (const passwd* entry = ::getpwuid(::geteuid()); entry && entry->pw_name)
        return entry->pw_name;
    return std::to_string(::geteuid());
}
}  // namespace file_layer
