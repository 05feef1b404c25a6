#pragma once

// Keeps the register of a file's users: the lines of its lock file that say who has the file open.

#include <chrono>
#include <string>
#include <vector>

// A program that has a file open, as its line in the lock file tells.
struct FileUser
{
    std::string user;
    std::string host;
    long long process = 0;
    long long since = 0;  // seconds since 1970
    // When its process started, in clock ticks since its machine started (0: not known): a
    // process number that another program has since is not taken for the copy.
    long long started = 0;
    // When its copy last said that it still has the file open, in seconds since 1970 (0: not
    // known, as `since`): a running copy says so every RegisterRefreshPeriod().
    long long reported = 0;
};
// Notes in the lock file that this program has the file open, from now on, and gives the others
// that have it open. Lines of this machine whose program has ended are dropped, and lines of other
// computers that have not reported for days. While another program's write holds the lock for
// longer than a moment, the line goes in beside it, and the program confirms it later. From now
// on, until NoteFileClosed, the program reports every RegisterRefreshPeriod() that it still has
// the file open. False with the reason when the lock file cannot be made, opened or written: the
// other copies then do not learn that this one has the file open.
bool NoteFileOpened(const std::string& path, std::vector<FileUser>& others, std::string* error = nullptr);
// How often a copy reports that it still has its files open: ten minutes unless a test sets it.
std::chrono::milliseconds& RegisterRefreshPeriod();
// The others that have the file open, as its lock file tells (copies of this machine that have
// ended left out), without noting this program; none when there is no lock file. False with the
// reason when the lock file cannot be read (`waitEnded` set when the user ended the wait for
// another program's write that held its lock).
bool OthersWithFileOpen(const std::string& path, std::vector<FileUser>& others, std::string* error = nullptr,
                        bool* waitEnded = nullptr);
// Takes this program's line out of the file's lock file again. While another program's write holds
// the lock, a line that says this program has left goes in beside it at once (the others no longer
// count this program from then on), and both lines are taken out aside as soon as the lock is free.
void NoteFileClosed(const std::string& path);
// Removes the lock file of `path` while nobody notes in it that they have the file open: what a
// write that failed (a Save as refused) would otherwise leave behind. A program that waited for
// that lock meanwhile takes the lock file that stands at the name afterwards.
void RemoveUnusedLockFile(const std::string& path);
// "user auf host, seit 14.12.2026 18:30", one line per user, in the language of the file layer's
// messages; a line of another computer, whose copy cannot be checked from here, says how long ago
// it last reported. A screenful of users is listed, then how many more there are; long names are cut.
std::string FileUsersText(const std::vector<FileUser>& users);

// The others that have the file open, as the lock file open at `fd` tells (copies of this machine
// that have ended left out), read while its lock is held.
std::vector<FileUser> OthersInLockFile(int fd);
