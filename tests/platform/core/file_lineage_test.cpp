#include "platform/core/file_lineage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_write_lock.h"

namespace {
namespace fs = std::filesystem;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FileLineageTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = testing::TempDir() + "rdtq_lineage_" + std::to_string(::getpid()) + "/";
        fs::remove_all(folder);
        ASSERT_TRUE(fs::create_directories(folder));
        file = folder + "p.vx2";
        ASSERT_TRUE(WriteFileAtomically(file, "<Projekt/>\n"));
        ASSERT_TRUE(StampOfFile(file, read));
    }
    void TearDown() override { fs::remove_all(folder); }

    // Saves the file anew under its lock, as every save of the program does.
    void Save(const std::string& content)
    {
        FileWriteLock lock(file);
        std::string error;
        ASSERT_TRUE(lock.Take(&error)) << error;
        ASSERT_TRUE(WriteFileAtomically(file, content));
        FileStamp saved;
        ASSERT_TRUE(StampOfFile(file, saved));
        NoteSavedUnderLock(file, &saved);
    }

    std::string Identity() const
    {
        FileStamp now;
        EXPECT_TRUE(StampOfFile(file, now));
        return IdentityOf(file, now);
    }

    std::string folder;
    std::string file;
    FileStamp read;
};
}  // namespace

// A file read takes up an identity, which saves keep and a Save as onto the file replaces; a Save
// as that fails puts back the identity the file had.
TEST_F(FileLineageTest, SavesKeepTheIdentityAndASaveAsBeginsAnother)
{
    const std::string first = TakeUpLineage(file, read);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(TakeUpLineage(file, read), first);
    for (int i = 0; i < 3; ++i) {
        Save("<Projekt n=\"" + std::to_string(i) + "\"/>\n");
        EXPECT_EQ(Identity(), first) << i;
    }
    {
        FileWriteLock lock(file);
        ASSERT_TRUE(lock.Take(nullptr));
        NewLineage failed(file);
        // What stands in the file while the Save as writes is of no known content.
        EXPECT_EQ(Identity(), "");
    }
    EXPECT_EQ(Identity(), first);
    std::string second;
    {
        FileWriteLock lock(file);
        ASSERT_TRUE(lock.Take(nullptr));
        NewLineage lineage(file);
        ASSERT_TRUE(WriteFileAtomically(file, "<Projekt anderes=\"1\"/>\n"));
        lineage.Keep();
        second = Identity();
    }
    EXPECT_EQ(second.size(), 32u);
    EXPECT_NE(second, first);
    Save("<Projekt anderes=\"2\"/>\n");
    EXPECT_EQ(Identity(), second);
}

// A file written by another program keeps the identity its record gives once it is read while
// nobody writes it; while another program holds its lock, nothing is taken up.
TEST_F(FileLineageTest, AFileWrittenElsewhereIsTakenUpOnlyWhileNobodyWritesIt)
{
    const std::string first = TakeUpLineage(file, read);
    ASSERT_TRUE(WriteFileAtomically(file, "<Projekt von=\"anderswo\"/>\n"));
    FileStamp now;
    ASSERT_TRUE(StampOfFile(file, now));
    EXPECT_EQ(IdentityOf(file, now), "");
    {
        // A lock taken through another open of the lock file stops this one as another program's does.
        const int held = ::open(LockFilePath(file).c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(held, 0);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        EXPECT_EQ(TakeUpLineage(file, now), "") << "taken up while another held the lock";
        ::close(held);
    }
    EXPECT_EQ(TakeUpLineage(file, now), first);
    EXPECT_EQ(IdentityOf(file, now), first);
}

// What stands at the record's name and is no record of the program's is never followed, waited for
// or taken, and stays as it is: a link to another file, a fifo, a folder, an overlong file, a record
// cut or changed by hand.
TEST_F(FileLineageTest, WhatIsNoRecordAtItsNameIsNeitherTakenNorFollowed)
{
    const std::string record = LineageFilePath(file);
    EXPECT_EQ(record, folder + ".p.vx2.lineage");
    const std::string other = folder + "notes.txt";
    struct Case
    {
        const char* what;
        std::function<void()> plant;
        bool stays;  // what was planted stands there afterwards (else a record of the program's)
    };
    const Case cases[] = {
        {"link", [&] { ASSERT_EQ(::symlink(other.c_str(), record.c_str()), 0); }, true},
        {"fifo", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }, true},
        {"folder", [&] { ASSERT_TRUE(fs::create_directory(record)); }, true},
        {"overlong", [&] { std::ofstream(record) << std::string(1 << 20, 'a'); }, false},
        {"cut",
         [&] {
             ASSERT_FALSE(TakeUpLineage(file, read).empty());
             const std::string text = ReadText(record);
             std::ofstream(record, std::ios::trunc) << text.substr(0, text.size() - 5);
         },
         false},
        {"changed",
         [&] {
             ASSERT_FALSE(TakeUpLineage(file, read).empty());
             std::string text = ReadText(record);
             text[20] = text[20] == 'a' ? 'b' : 'a';
             std::ofstream(record, std::ios::trunc) << text;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(record);
        std::ofstream(other, std::ios::trunc) << "the other file\n";
        c.plant();
        FileLineage lineage;
        EXPECT_FALSE(ReadLineage(file, lineage));
        EXPECT_EQ(IdentityOf(file, read), "");
        const std::string taken = TakeUpLineage(file, read);
        Save("<Projekt/>\n");
        EXPECT_EQ(ReadText(other), "the other file\n");
        if (c.stays) {
            EXPECT_EQ(taken, "");
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(record)));
        } else {
            EXPECT_EQ(taken.size(), 32u);
            EXPECT_EQ(Identity(), taken);
        }
        ASSERT_TRUE(StampOfFile(file, read));
    }
    fs::remove_all(record);
}
