#include "platform/core/atomic_file.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "support/file_watch.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The rename would replace a file its owner made read-only, even for a user whose rights ignore the
// file's mode: the write is refused with the reason, and the file stays as it was.
TEST(AtomicFileTest, ReadOnlyFileIsRefusedAndKeptAsItWas)
{
    const fs::path folder = fs::temp_directory_path() / ("rdtq_atomic_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "Halle.vx2").string();
    ASSERT_TRUE(WriteFileAtomically(path, "the stored project"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "a new project", &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("Keine Berechtigung"), std::string::npos) << error;
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "the stored project");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file is left";

    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    EXPECT_TRUE(WriteFileAtomically(path, "a new project"));
    fs::remove_all(folder);
}

// The temporary files in a folder.
std::set<std::string> Hidden(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("."))
            names.insert(entry.path().filename().string());
    return names;
}

void MakeOld(const fs::path& file)
{
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

extern "C" void StopHere(int)
{
    ::raise(SIGSTOP);
}

// Killed saves left their hidden temporary files beside the project for good. A write that dies
// midway leaves its file unlocked, and the clean-up removes it; a write that is still running
// (here stopped inside its write) holds its file, which stays whatever its age.
TEST(AtomicFileTest, StaleTemporaryFilesOfKilledWritesAreRemovedAndLiveOnesKept)
{
    const fs::path folder = fs::temp_directory_path() / ("rdtq_atomic_stale_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "Haus.vx2").string();
    ASSERT_TRUE(WriteFileAtomically(path, "the stored project"));

    // A save that stops midway in its write: beyond its file size limit, the signal's handler
    // stops the process where it stands.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::signal(SIGXFSZ, StopHere);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomically(path, std::string(1 << 20, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
    ASSERT_TRUE(WIFSTOPPED(status));
    const std::set<std::string> live = Hidden(folder);
    ASSERT_EQ(live.size(), 1u);
    MakeOld(folder / *live.begin());

    // Beside it: what killed writes left, of this file and of others, and one just begun.
    for (const char* name : {".Haus.vx2.Ab12Cd", ".Haus.vx2.zzzzzz", ".Haus.vx2.young1", ".Other.vx2.Ab12Cd",
                             ".Haus.vx2.toolong7", ".Haus.vx2~.Ab12Cd"})
        std::ofstream(folder / name) << "part of a project";
    for (const char* name : {".Haus.vx2.Ab12Cd", ".Haus.vx2.zzzzzz", ".Other.vx2.Ab12Cd", ".Haus.vx2.toolong7",
                             ".Haus.vx2~.Ab12Cd"})
        MakeOld(folder / name);

    EXPECT_EQ(RemoveStaleTemporaryFiles(path), 2);
    std::set<std::string> expected = {".Haus.vx2.young1", ".Other.vx2.Ab12Cd", ".Haus.vx2.toolong7",
                                      ".Haus.vx2~.Ab12Cd"};
    expected.insert(*live.begin());
    EXPECT_EQ(Hidden(folder), expected);

    // Once the writer is gone, its file is a dead one.
    ::kill(writer, SIGKILL);
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_EQ(RemoveStaleTemporaryFiles(path), 1);
    expected.erase(*live.begin());
    EXPECT_EQ(Hidden(folder), expected);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "the stored project");
    fs::remove_all(folder);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

class SideFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = (fs::temp_directory_path() / ("rdtq_side_" + std::to_string(::getpid()))).string() + "/";
        fs::remove_all(folder);
        fs::create_directories(folder);
        project = folder + "p.vx2";
        ASSERT_TRUE(WriteFileAtomically(project, "<KorvestaXmlFile/>", nullptr, {Links::Followed}));
        ASSERT_EQ(::chmod(project.c_str(), 0664), 0);
        // Another user's file in a folder of its own: its own content and mode.
        fs::create_directories(folder + "home");
        notes = folder + "home/notes.txt";
        ASSERT_TRUE(WriteFileAtomically(notes, "my notes\n"));
        ASSERT_EQ(::chmod(notes.c_str(), 0600), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(notes.c_str(), 65534, 65534), 0);
        }
    }
    void TearDown() override { fs::remove_all(folder); }

    // What can stand at a side file's name instead of a regular file of the program.
    enum class Planted { LinkToProject, LinkToOthersFile, DanglingLink, Fifo, Folder, UnreadableFile };
    static constexpr Planted kPlanted[] = {Planted::LinkToProject, Planted::LinkToOthersFile, Planted::DanglingLink,
                                           Planted::Fifo,          Planted::Folder,           Planted::UnreadableFile};
    static const char* NameOf(Planted planted)
    {
        switch (planted) {
        case Planted::LinkToProject: return "link to the project file";
        case Planted::LinkToOthersFile: return "link to another user's file";
        case Planted::DanglingLink: return "dangling link";
        case Planted::Fifo: return "fifo";
        case Planted::Folder: return "folder";
        case Planted::UnreadableFile: return "unreadable file";
        }
        return "?";
    }
    void Plant(Planted planted, const std::string& path)
    {
        fs::remove_all(path);
        switch (planted) {
        case Planted::LinkToProject: ASSERT_EQ(::symlink(project.c_str(), path.c_str()), 0); break;
        case Planted::LinkToOthersFile: ASSERT_EQ(::symlink(notes.c_str(), path.c_str()), 0); break;
        case Planted::DanglingLink: ASSERT_EQ(::symlink((folder + "nowhere").c_str(), path.c_str()), 0); break;
        case Planted::Fifo: ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); break;
        case Planted::Folder: ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); break;
        case Planted::UnreadableFile:
            ASSERT_TRUE(WriteFileAtomically(path, "secret"));
            ASSERT_EQ(::chmod(path.c_str(), 0), 0);
            break;
        }
    }

    std::string folder;
    std::string project;
    std::string notes;
};

// The error log's name held a link to the project file: the next Save wrote the log into the
// project, and a link to another user's file made that file the log with the project's mode.
// Whatever stands at a side file's name other than a regular file is refused at once with its
// reason, never followed, never waited for; no other file changes in content or mode.
TEST_F(SideFileTest, WhatIsNotARegularFileAtASideFilesNameIsRefusedAndNothingElseChanges)
{
    const std::string log = folder + "p.vx2_error.log";
    struct Use
    {
        const char* what;
        std::function<bool(std::string*)> run;
    };
    std::string content;
    const Use uses[] = {
        {"write", [&](std::string* error) { return WriteFileAtomically(log, "Edit3\n", error, {Links::Refused, project}); }},
        {"read", [&](std::string* error) { return ReadWholeFile(log, content, error, Links::Refused); }},
        {"open", [&](std::string* error) {
             const int fd = OpenRegularFile(log, O_RDWR | O_CREAT, Links::Refused, error);
             if (fd >= 0)
                 ::close(fd);
             return fd >= 0;
         }},
    };
    for (const Use& use : uses) {
        for (const Planted planted : kPlanted) {
            const std::string what = std::string(use.what) + " over a " + NameOf(planted);
            SCOPED_TRACE(what);
            Plant(planted, log);
            const FileSnapshot projectBefore = SnapshotOf(project);
            const FileSnapshot notesBefore = SnapshotOf(notes);
            const FileSnapshot logBefore = SnapshotOf(log);
            std::string error;
            bool done = false;
            {
                const Watchdog watchdog(what);
                done = use.run(&error);
            }
            // As root an unreadable file is read and written all the same: it is a regular file.
            const bool regular = planted == Planted::UnreadableFile && ::geteuid() == 0 && std::string(use.what) != "write";
            if (!regular) {
                EXPECT_FALSE(done);
                EXPECT_EQ(error.rfind(log + ": ", 0), 0u) << error;
                EXPECT_EQ(SnapshotOf(log), logBefore);
            }
            EXPECT_EQ(SnapshotOf(project), projectBefore);
            EXPECT_EQ(SnapshotOf(notes), notesBefore);
            EXPECT_FALSE(fs::exists(folder + "nowhere"));
            fs::remove_all(log);
        }
    }
}

// A file that exists keeps its mode whatever the file it goes with: the log another user made
// narrower is not widened to the project file's mode; a new log takes the project's.
TEST_F(SideFileTest, AnExistingSideFileKeepsItsModeAndANewOneTakesTheProjects)
{
    const std::string log = folder + "p.vx2_error.log";
    const mode_t umask = ::umask(077);
    ASSERT_TRUE(WriteFileAtomically(log, "new", nullptr, {Links::Refused, project}));
    EXPECT_EQ(SnapshotOf(log).mode & 07777, 0664u);
    ASSERT_EQ(::chmod(log.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(log, "again", nullptr, {Links::Refused, project}));
    ::umask(umask);
    EXPECT_EQ(SnapshotOf(log).mode & 07777, 0600u);
    EXPECT_EQ(SnapshotOf(log).content, "again");
}

// A project named to the file system's limit: its lock, error log and temporary files had names
// longer than that and could not be made, and the refusal blamed the folder. They are shortened,
// the same for every copy; a name longer than the limit is refused naming the limit.
TEST_F(SideFileTest, SideFilesOfANameAtTheFileSystemsLimitAreShortened)
{
    const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    ASSERT_GT(max, 20);
    for (const size_t length : {size_t(max) - 20, size_t(max) - 4, size_t(max) - 1}) {
        // Multi-byte characters, so that a cut could fall inside one.
        std::string stem;
        while (stem.size() + 4 < length)
            stem += stem.size() % 3 == 0 ? "\xC3\xA4" : "x";
        stem.resize(length - 4, 'y');
        const std::string path = folder + stem + ".vx2";
        SCOPED_TRACE(length);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(path, "project", &error, {Links::Followed})) << error;
        const std::string log = SideFilePath(path, "_error.log");
        EXPECT_LE(log.size() - folder.size(), size_t(max));
        EXPECT_EQ(SideFilePath(path, "_error.log"), log) << "the same name every time";
        ASSERT_TRUE(WriteFileAtomically(log, "log", &error, {Links::Refused, path})) << error;
        EXPECT_EQ(SnapshotOf(log).content, "log");
        FileWriteLock lock(path);
        ASSERT_TRUE(lock.Take(&error)) << error;
        EXPECT_TRUE(fs::exists(LockFilePath(path)));
        EXPECT_LE(LockFilePath(path).size() - folder.size(), size_t(max));
    }
    const std::string tooLong = folder + std::string(size_t(max) + 1 - 4, 'z') + ".vx2";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(tooLong, "project", &error, {Links::Followed}));
    EXPECT_NE(error.find("Der Dateiname ist zu lang"), std::string::npos) << error;
    EXPECT_NE(error.find("höchstens " + std::to_string(max) + " Bytes"), std::string::npos) << error;
}

// A lock file that a failed write made goes again, and a program that waited for it meanwhile
// takes the lock file that stands at the name afterwards, never the removed one. A lock tells
// whether it made the lock file it holds: the waiter made the one at the name.
TEST_F(SideFileTest, AnUnusedLockFileIsRemovedAndAWaiterTakesTheOneAtTheName)
{
    const std::string path = folder + "q.vx2";
    {
        FileWriteLock lock(path);
        ASSERT_TRUE(lock.Take(nullptr));
        EXPECT_TRUE(lock.MadeLockFile());
        FileWriteLock shared(path);
        ASSERT_TRUE(shared.Take(nullptr));
        EXPECT_FALSE(shared.MadeLockFile());
    }
    ASSERT_TRUE(fs::exists(LockFilePath(path)));
    {
        FileWriteLock lock(path);
        ASSERT_TRUE(lock.Take(nullptr));
        EXPECT_FALSE(lock.MadeLockFile());
    }
    RemoveUnusedLockFile(path);
    EXPECT_FALSE(fs::exists(LockFilePath(path)));

    // Another process holds the lock and removes the lock file before it lets go; this one waits
    // for the lock meanwhile and then holds the lock of the file at the name: a third cannot take it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FileWriteLock lock(path);
        const bool taken = lock.Take(nullptr);
        (void)!::write(ready[1], taken ? "1" : "0", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        RemoveUnusedLockFile(path);
        ::_exit(0);
    }
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ASSERT_EQ(said, '1');
    {
        const Watchdog watchdog("the wait for a removed lock file");
        FileWriteLock lock(path);
        std::string error;
        ASSERT_TRUE(lock.Take(&error)) << error;
        EXPECT_TRUE(lock.MadeLockFile());
        int status = 0;
        ASSERT_EQ(::waitpid(holder, &status, 0), holder);
        const int fd = ::open(LockFilePath(path).c_str(), O_RDONLY | O_NOFOLLOW);
        ASSERT_GE(fd, 0) << "the lock file at the name is the one held";
        EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
    }
    ::close(ready[0]);
    ::close(ready[1]);

    // A file noted open keeps its lock file.
    std::vector<FileUser> others;
    ASSERT_TRUE(NoteFileOpened(path, others));
    RemoveUnusedLockFile(path);
    EXPECT_TRUE(fs::exists(LockFilePath(path)));
    NoteFileClosed(path);
}

}  // namespace
