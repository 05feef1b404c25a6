#pragma once

// What the three pieces of the file layer (atomic writes, the write lock, the register of the
// file's users) share: where the files that go with a file lie and what they are called, who runs
// the program, and how a failure is told.

#include <string>

#include <sys/types.h>

namespace file_layer {
// False, with `path` and the system's reason for `code` in `error`.
bool Fail(std::string* error, const std::string& path, int code);

// What stands at a name that is no regular file (`mode` as lstat gives it), as the messages name
// it: a folder, a pipe, a socket, a device file or something else.
std::string KindOfNonRegularFile(unsigned mode);

// The file that a write of `path` replaces, split into its folder (with the separator) and name: a
// link's target, so that the temporary files lie beside the file that is really written.
struct WriteTarget
{
    std::string folder;
    std::string name;
};

// `path` split into its folder (with the separator) and name, as it is written.
WriteTarget SplitPath(const std::string& path);
// `path` split as SplitPath does after following the links at its name.
WriteTarget TargetOf(const std::string& path);

// The longest name the file system of `folder` takes.
size_t NameMax(const std::string& folder);

// `prefix` + `name` + `suffix` as a name in `folder`; one too long for its file system keeps the
// start of `name` (cut between characters) and a checksum of the whole name instead of the rest.
std::string SideName(const std::string& folder, const std::string& name, const std::string& prefix,
                     const std::string& suffix);

// The start of the names mkstemp makes for the temporary files of `name` in `folder`.
std::string TemporaryPrefix(const std::string& folder, const std::string& name);

// A name mkstemp makes of `prefix` (TemporaryPrefix) + "XXXXXX".
bool IsTemporaryName(const std::string& entry, const std::string& prefix);

// A folder as the user knows it, without the separator at its end.
std::string FolderName(const std::string& folder);

mode_t CurrentUmask();

// What the work that holds a lock has done so far (NoteWorkDone): its heartbeat looks at it.
unsigned long long WorkDoneSoFar();

std::string ThisHost();
std::string ThisUser();
}  // namespace file_layer
