#include "platform/core/file_lineage.h"

#include <cstdio>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/file_layer_internal.h"
#include "platform/core/file_write_lock.h"

using namespace file_layer;

namespace {
constexpr const char* kHeader = "lineage 1";
// A record is three short lines and its checksum: anything longer is none of the program's.
constexpr off_t kMaxRecord = 512;

// 64-bit FNV-1a: the same checksum in every copy and build of the program.
unsigned long long Checksum(const std::string& text)
{
    unsigned long long hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(unsigned long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", value);
    return text;
}

// The record's lines before its checksum.
std::string Body(const std::string& identity, const FileStamp& version)
{
    return std::string(kHeader) + "\n" + identity + "\n" + std::to_string(version.device) + " " +
           std::to_string(version.inode) + " " + std::to_string(version.size) + " " +
           std::to_string(version.modifiedSeconds) + " " + std::to_string(version.modifiedNanoseconds) + "\n";
}

std::string Record(const std::string& identity, const FileStamp& version)
{
    const std::string body = Body(identity, version);
    return body + Hex(Checksum(body)) + "\n";
}

// 32 hexadecimal digits from the system's random source: no two contents get the same identity.
std::string NewIdentity()
{
    std::random_device source;
    std::string identity;
    for (int i = 0; i < 4; ++i) {
        char part[12];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(source()));
        identity += part;
    }
    return identity;
}

bool IsIdentity(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// The record's text as it stands, read to its bound; false when there is none or it is no regular
// file of at most that size.
bool ReadRecordText(const std::string& path, std::string& text)
{
    text.clear();
    const int fd = OpenRegularFile(LineageFilePath(path), O_RDONLY, Links::Refused);
    if (fd < 0)
        return false;
    struct stat info {};
    bool read = ::fstat(fd, &info) == 0 && info.st_size <= kMaxRecord;
    if (read) {
        char buffer[kMaxRecord + 1];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        read = got >= 0 && got <= kMaxRecord;
        if (read)
            text.assign(buffer, size_t(got));
    }
    ::close(fd);
    return read;
}

bool WriteRecord(const std::string& path, const std::string& text)
{
    return WriteFileAtomically(LineageFilePath(path), text, nullptr, {Links::Refused, path});
}
}  // namespace

bool FileLineage::Describes(const FileStamp& stamp) const
{
    return stamp.device == version.device && stamp.inode == version.inode && stamp.size == version.size &&
           stamp.modifiedSeconds == version.modifiedSeconds && stamp.modifiedNanoseconds == version.modifiedNanoseconds;
}

std::string LineageFilePath(const std::string& path)
{
    const WriteTarget where = TargetOf(path);
    return where.folder + SideName(where.folder, where.name, ".", ".lineage");
}

bool ReadLineage(const std::string& path, FileLineage& lineage)
{
    std::string text;
    if (!ReadRecordText(path, text))
        return false;
    std::istringstream lines(text);
    std::string header;
    std::string identity;
    std::string version;
    std::string checksum;
    if (!std::getline(lines, header) || header != kHeader || !std::getline(lines, identity) || !IsIdentity(identity) ||
        !std::getline(lines, version) || !std::getline(lines, checksum))
        return false;
    FileStamp stamp;
    std::istringstream numbers(version);
    if (!(numbers >> stamp.device >> stamp.inode >> stamp.size >> stamp.modifiedSeconds >> stamp.modifiedNanoseconds))
        return false;
    // A record cut or changed by anyone else is none.
    if (text != Record(identity, stamp))
        return false;
    lineage = FileLineage{identity, stamp};
    return true;
}

std::string IdentityOf(const std::string& path, const FileStamp& stamp)
{
    FileLineage lineage;
    return ReadLineage(path, lineage) && lineage.Describes(stamp) ? lineage.identity : std::string();
}

void NoteLineageSave(const std::string& path, const FileStamp& saved)
{
    FileLineage lineage;
    WriteRecord(path, Record(ReadLineage(path, lineage) ? lineage.identity : NewIdentity(), saved));
}

std::string TakeUpLineage(const std::string& path, const FileStamp& read)
{
    if (std::string identity = IdentityOf(path, read); !identity.empty())
        return identity;
    // Nobody writes the file while its lock is held here; a write that ended meanwhile changed it.
    LockAttempt lock(path);
    FileStamp now;
    if (lock.Descriptor() < 0 || !StampOfFile(path, now) || now != read)
        return {};
    FileLineage lineage;
    const std::string identity = ReadLineage(path, lineage) ? lineage.identity : NewIdentity();
    return WriteRecord(path, Record(identity, read)) ? identity : std::string();
}

NewLineage::NewLineage(std::string path) : path_(std::move(path)), identity_(NewIdentity())
{
    existed_ = ReadRecordText(path_, before_);
    // No version is described yet: until Keep, what stands in the file is of no known content.
    wrote_ = WriteRecord(path_, Record(identity_, FileStamp{}));
}

NewLineage::~NewLineage()
{
    // What stands at the record's name and is no record of the program's stays as it is.
    if (kept_ || !wrote_)
        return;
    if (existed_)
        WriteRecord(path_, before_);
    else
        ::unlink(LineageFilePath(path_).c_str());
}

void NewLineage::Keep()
{
    FileStamp written;
    kept_ = true;
    if (wrote_ && StampOfFile(path_, written))
        WriteRecord(path_, Record(identity_, written));
}
