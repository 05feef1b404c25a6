#pragma once

#include <string>

// Writes `content` as the whole new content of the file at `path`, completely or not at all: the
// bytes go into a temporary file ".<name>.XXXXXX" in the same folder, which is flushed to disk and
// then renamed over the target. A write that fails (full disk, no rights, a folder in the way)
// leaves the old file as it was, removes the temporary file and returns false with the path and the
// reason in `error`. A link is written through to the file it points to, so that it stays a link;
// the new file keeps the old file's permissions. The temporary file is locked (flock) from its
// creation until it has been renamed, so that a running write can be told from a dead one.
bool WriteFileAtomically(const std::string& path, const std::string& content, std::string* error = nullptr);

// Removes the temporary files of WriteFileAtomically for `path` that a write killed midway left
// behind: those of this user that no running program holds locked and that nobody has written to
// for a minute (a write that has just created its file has not locked it yet). Another program's
// running write keeps its file. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::string& path);

// Writes `content` as the new file `name` into a new folder "<prefix>XXXXXX" that only this user may
// enter (mode 0700), with the file executable by this user only; returns the file's path, or an
// empty text with the reason in `error`. What is written there cannot be swapped by anyone else.
std::string WriteIntoPrivateFolder(const std::string& prefix, const std::string& name, const std::string& content,
                                   std::string* error = nullptr);

// Reads the whole file into `content`; false with the path and the reason in `error` when it cannot.
bool ReadWholeFile(const std::string& path, std::string& content, std::string* error = nullptr);

// What tells one version of a file from another: a file replaced by WriteFileAtomically is a new
// file (another inode), and a file changed in place has another size or modification time.
struct FileStamp
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of the file now; false when it does not exist or cannot be examined.
bool StampOfFile(const std::string& path, FileStamp& stamp);
// The stamp of an open file, which stays the file that was opened whatever happens to its name.
bool StampOfOpenFile(int fd, FileStamp& stamp);
