#pragma once

// The lines of a lock file that say who has the file open: read to a bound, cleaned of what cannot
// be shown, sorted out by what still runs, written back and shown to the user.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/file_users.h"

namespace file_layer {
// A lock file is read to this many bytes; what lies beyond is not looked at (and goes at the next
// rewrite). The register of a file that a team has open is a few lines of some 60 bytes.
constexpr size_t kMaxRegisterBytes = 16u << 20;
// A field of a line keeps this many bytes (cut between characters); the rest is passed over.
constexpr size_t kMaxFieldBytes = 256;
// At most this many lines are kept: the newest ones. Hundreds of copies on one project are damage
// or an attack, and each line of this computer costs a look at the process it names.
constexpr size_t kMaxUsers = 1000;
// A line of another computer whose copy has not reported for this long is dropped (seconds): a
// running copy reports every RegisterRefreshPeriod(), and a computer asleep over a weekend keeps
// its line. Whether a copy on another computer has ended cannot be seen from here otherwise.
constexpr long long kOtherComputerExpirySeconds = 3 * 24 * 3600;

// The text of the lock file open at `fd` from its start, to kMaxRegisterBytes.
std::string ReadRegister(int fd);

// The fifth field of the line by which a copy says that it has left the file: a copy that leaves
// while another program's write holds the lock cannot rewrite the lock file, and appends this line
// instead, so that nobody reads its earlier line as a copy that has the file open (the line goes at
// the next rewrite). A program that knows no such line passes over it as a line of five fields.
inline constexpr const char* kLeftMark = "left";

// The lines of a lock file's text: user, host, process[:start] and since[:reported], separated by
// tabs. Each field is cut to kMaxFieldBytes; control characters and NUL bytes are left out of the
// names, so that they never reach a box. A line with kLeftMark as a fifth field takes out the lines
// before it of the same copy (host, process and its start); a line of that copy after it stands (it
// has opened the file again). Other lines that are not four fields with a process go.
std::vector<FileUser> ParseUserLines(std::string_view text);

// The text of `users` as a lock file holds it.
std::string UserLinesText(const std::vector<FileUser>& users);
// The line by which the copy of `user` says that it has left the file.
std::string LeftLineText(const FileUser& user);

// Those of `users` that may still have the file open, at most kMaxUsers, the newest first: a line
// of this computer whose process has ended (or is a zombie) goes, a line of another computer that
// has not reported for kOtherComputerExpirySeconds goes.
std::vector<FileUser> LiveUsers(std::vector<FileUser> users);

// True when `user` is this program.
bool IsThisProgram(const FileUser& user);

// This program's line, reported now, for a file it has had open since `since` (0: from now on).
FileUser ThisProgramsLine(long long since);
}  // namespace file_layer
