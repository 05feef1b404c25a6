#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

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
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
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
