#include "platform/core/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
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

}  // namespace
