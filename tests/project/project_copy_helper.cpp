// The other copy of the program in the tests of two copies on one project file: a process of its
// own that changes the file through the program's own file layer, as a second copy's commands do.
//
//   project_copy_helper FILE set NAME LENGTH [BEFORE_MS [HOLD_MS]]
//       The position NAME is read (as the other copy loads it), BEFORE_MS later its panel length is
//       set to LENGTH and it is saved under the file's lock, held HOLD_MS before the write; when
//       the position in the file changed since it was read, nothing is written ("refused").
//   project_copy_helper FILE add NAME       a copy of the first position under a new name
//   project_copy_helper FILE reverse        the positions in the opposite order
//   project_copy_helper FILE open MS        notes in the lock file that it has the file open, as the
//       program does when it opens a project: prints "other USER HOST" for each other copy it is
//       told of, then "noted" (or "failed: <reason>"), and keeps the file open MS before it closes it
//   project_copy_helper FILE hold MS        notes the file as open, takes its lock, prints "holding"
//       and holds the lock MS while its work goes on (a copy frozen while it holds it is stopped by
//       the test)
//   project_copy_helper FILE lock MS        takes the file's lock as a write does that has not noted
//       the file as open (a Save as onto it), prints "holding" and holds the lock MS while its work
//       goes on
//   project_copy_helper FILE hang FIFO      notes the file as open, takes its lock, prints "hanging"
//       and opens FIFO for reading, which blocks until someone writes it: a write that hangs in the
//       system while it holds the lock
//   project_copy_helper FILE give-up MS     takes the file's lock as a Save as onto it does, prints
//       "locked", works MS and then gives up as a failed Save as does: the lock file it made goes
//       (RemoveUnusedLockFile), and it prints "given up"
//   project_copy_helper FILE saveas SOURCE  puts the project of the file SOURCE into FILE as a Save as
//       onto FILE does: under FILE's lock, FILE's lineage begins anew before the write
//   project_copy_helper FILE opened-set NAME LENGTH [BEFORE_MS|wait [KEEP_MS]]   opens the file as
//       the program opens a project: reads the position list and loads NAME ("loaded LENGTH"), then
//       notes the file as open and prints "noted"; saves as set does BEFORE_MS later (or once a line
//       comes on its input), and keeps the file noted as open KEEP_MS longer
//
// Prints "saved", "refused NAME" or "failed: <reason>"; set first prints "loaded LENGTH", the
// length it read, and "locked" once it holds the lock.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_lineage.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "platform/xml_document.h"
#include "project/project_document.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_file.h"

namespace {
int Failed(const std::string& reason)
{
    std::printf("failed: %s\n", reason.c_str());
    return 1;
}

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Holds on for `ms` as a long write does: its work goes on all the while.
void Work(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        NoteWorkDone();
        Sleep(std::min(20, ms));
    }
}

// A row number the list of this copy would not have: the position is found by its name.
constexpr int kByName = 1 << 20;

// Reads the position NAME as the other copy loads it and prints "loaded LENGTH"; false, after
// "failed", when it cannot be read. `sum` receives the checksum its save is checked against.
bool Load(const std::string& path, const std::string& name, size_t& sum)
{
    std::string error;
    const XmlElement read = ProjectFile::Instance().Document().Position(path, kByName, &error, name);
    if (!read) {
        Failed(error);
        return false;
    }
    std::printf("loaded %s\n",
                read.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte")
                    .AttributeText("Text").c_str());
    std::fflush(stdout);
    sum = ProjectFile::Instance().Document().PositionSum();
    return true;
}

// Saves the position NAME loaded with the checksum `loaded` with the panel length LENGTH, as set does
// after its wait.
int SaveLoaded(const std::string& path, const std::string& name, const std::string& length, size_t loaded, int hold)
{
    std::string error;
    FileWriteLock lock(path);
    if (!lock.Take(&error))
        return Failed(error);
    std::printf("locked\n");
    std::fflush(stdout);
    XmlElement position = ProjectFile::Instance().Document().Position(path, kByName, &error, name);
    if (!position)
        return Failed(error);
    if (ProjectFile::Instance().Document().PositionSum() != loaded) {
        std::printf("refused %s\n", name.c_str());
        return 3;
    }
    Work(hold);
    position.FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3").FirstChild("Atributte").SetAttribute(
        "Text", length + ",00");
    if (!ProjectFile::Instance().Document().SavePosition(path, kByName, &error))
        return Failed(error);
    std::printf("saved\n");
    return 0;
}

int Set(const std::string& path, const std::string& name, const std::string& length, int before, int hold)
{
    size_t loaded = 0;
    if (!Load(path, name, loaded))
        return 1;
    Sleep(before);
    return SaveLoaded(path, name, length, loaded, hold);
}

// As the program opens a project: the position list is read (which takes up the file's lineage) and
// the position on screen loaded before the copy enters itself in the lock file. A copy listed there
// has read the project; a Save as that asked about it and replaced the project is then another
// project to it, never the one it loaded. BEFORE_MS "wait" waits for a line on the input instead:
// the test lets it save once its own step is done.
int OpenedSet(const std::string& path, const std::vector<std::string>& args)
{
    std::string error;
    std::vector<PositionEntry> entries;
    if (!ProjectFile::Instance().Document().ReadEntries(path, entries, &error))
        return Failed(error);
    size_t loaded = 0;
    if (!Load(path, args[2], loaded))
        return 1;
    std::vector<FileUser> others;
    if (!NoteFileOpened(path, others, &error))
        return Failed(error);
    std::printf("noted\n");
    std::fflush(stdout);
    if (args.size() > 4 && args[4] == "wait") {
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            return Failed("no line on the input");
    } else {
        Sleep(args.size() > 4 ? std::atoi(args[4].c_str()) : 0);
    }
    const int result = SaveLoaded(path, args[2], args[3], loaded, 0);
    std::fflush(stdout);
    Sleep(args.size() > 5 ? std::atoi(args[5].c_str()) : 0);
    NoteFileClosed(path);
    return result;
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return Failed("usage: FILE set NAME LENGTH [BEFORE_MS [HOLD_MS]] | FILE add NAME | FILE reverse | "
                      "FILE open MS | FILE hold MS");
    const std::string& path = args[0];
    std::string error;
    if (args[1] == "set" && args.size() >= 4)
        return Set(path, args[2], args[3], args.size() > 4 ? std::atoi(args[4].c_str()) : 0,
                   args.size() > 5 ? std::atoi(args[5].c_str()) : 0);
    if (args[1] == "add" && args.size() == 3) {
        if (!AppendPositionCopy(ProjectFile::Instance().Document(), path, 0, args[2], &error))
            return Failed(error);
        std::printf("saved\n");
        return 0;
    }
    if (args[1] == "reverse") {
        const int count = ProjectFile::Instance().Document().PositionCount(path, &error);
        if (count < 0)
            return Failed(error);
        std::vector<int> order(static_cast<size_t>(count));
        std::iota(order.rbegin(), order.rend(), 0);
        if (!ReorderPositionElements(ProjectFile::Instance().Document(), path, order, &error))
            return Failed(error);
        std::printf("saved\n");
        return 0;
    }
    if (args[1] == "open" && args.size() == 3) {
        std::vector<FileUser> others;
        const bool noted = NoteFileOpened(path, others, &error);
        for (const FileUser& user : others)
            std::printf("other %s %s\n", user.user.c_str(), user.host.c_str());
        if (!noted)
            return Failed(error);
        std::printf("noted\n");
        std::fflush(stdout);
        Sleep(std::atoi(args[2].c_str()));
        NoteFileClosed(path);
        return 0;
    }
    if ((args[1] == "hold" || args[1] == "lock" || args[1] == "hang") && args.size() == 3) {
        std::vector<FileUser> others;
        if (args[1] != "lock" && !NoteFileOpened(path, others, &error))
            return Failed(error);
        FileWriteLock lock(path);
        if (!lock.Take(&error))
            return Failed(error);
        const bool hang = args[1] == "hang";
        std::printf(hang ? "hanging\n" : "holding\n");
        std::fflush(stdout);
        if (!hang) {
            Work(std::atoi(args[2].c_str()));
            return 0;
        }
        const int fifo = ::open(args[2].c_str(), O_RDONLY);
        if (fifo >= 0)
            ::close(fifo);
        return 0;
    }
    if (args[1] == "give-up" && args.size() == 3) {
        {
            FileWriteLock lock(path);
            if (!lock.Take(&error))
                return Failed(error);
            std::printf("locked\n");
            std::fflush(stdout);
            Work(std::atoi(args[2].c_str()));
            RemoveUnusedLockFile(path);
        }
        std::printf("given up\n");
        return 0;
    }
    if (args[1] == "saveas" && args.size() == 3) {
        std::string content;
        if (!ReadWholeFile(args[2], content, &error))
            return Failed(error);
        FileWriteLock lock(path);
        if (!lock.Take(&error))
            return Failed(error);
        NewLineage lineage(path);
        if (!WriteFileAtomically(path, content, &error, {Links::Followed}))
            return Failed(error);
        lineage.Keep();
        NoteSavedUnderLock(path, nullptr);
        std::printf("saved\n");
        return 0;
    }
    if (args[1] == "opened-set" && args.size() >= 4)
        return OpenedSet(path, args);
    return Failed("unknown command " + args[1]);
}
