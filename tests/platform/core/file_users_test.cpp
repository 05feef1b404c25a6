#include "platform/core/file_users.h"

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_user_lines.h"
#include "platform/core/file_write_lock.h"

namespace {
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// True once `done` holds, looked at every few milliseconds; false when it never did within a
// limit meant for a fault, not a time the test counts on.
bool Eventually(const std::function<bool()>& done)
{
    for (int i = 0; i < 2000; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

// A process of its own that holds the lock of `path` until it is ended, as another copy's write does.
class OtherHolder
{
public:
    explicit OtherHolder(const std::string& lockPath)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(lockPath.c_str(), O_RDWR);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            for (;;)
                ::pause();
        }
        char held = 'n';
        (void)!::read(ready[0], &held, 1);
        held_ = held == 'y';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~OtherHolder() { End(); }
    bool Held() const { return held_; }
    void End()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

class FileUsersRegisterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder_ = testing::TempDir() + "rdtq_register_" + std::to_string(::getpid()) + "_" +
                  testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0);
        path = folder_ + "Halle.vx2";
        ASSERT_TRUE(WriteFileAtomically(path, "<KorvestaXmlFile/>"));
        own = "\t" + std::to_string(::getpid()) + ":";
    }
    void TearDown() override
    {
        RegisterRefreshPeriod() = savedPeriod_;
        NoteFileClosed(path);
        std::filesystem::remove_all(folder_);
    }

    std::string path;
    std::string own;  // what this program's line holds

private:
    std::string folder_;
    std::chrono::milliseconds savedPeriod_ = RegisterRefreshPeriod();
};
}  // namespace

// A copy reports every RegisterRefreshPeriod() that it still has the file open: a line of another
// computer that stops reporting expires, and a line of this copy that went missing (overwritten by
// another copy that was stopped in the middle of its rewrite) is back at the next report.
TEST_F(FileUsersRegisterTest, ACopyReportsAgainAndEntersItselfAnewWhenItsLineWentMissing)
{
    RegisterRefreshPeriod() = std::chrono::milliseconds(50);
    std::vector<FileUser> others;
    std::string error;
    ASSERT_TRUE(NoteFileOpened(path, others, &error)) << error;
    const std::string lock = LockFilePath(path);
    ASSERT_NE(ReadText(lock).find(own), std::string::npos);
    const long long now = (long long)::time(nullptr);
    ASSERT_TRUE(WriteFileAtomically(lock + ".neu", "kollege\trechner-b\t42\t" + std::to_string(now - 100) + "\n"));
    // Written in place: the lock file stays the file that is locked.
    {
        std::ofstream in(lock, std::ios::binary | std::ios::trunc);
        in << ReadText(lock + ".neu");
    }
    EXPECT_TRUE(Eventually([&] { return ReadText(lock).find(own) != std::string::npos; })) << ReadText(lock);
    const std::string lines = ReadText(lock);
    EXPECT_NE(lines.find("kollege\trechner-b\t42\t"), std::string::npos) << lines;
    // The line says when the file was opened and when it was last reported.
    const size_t at = lines.find(own);
    const std::string line = lines.substr(at, lines.find('\n', at) - at);
    EXPECT_NE(line.find(':', line.rfind('\t')), std::string::npos) << line;
}

// Whether the register, as any copy reads it, lists this program.
bool Lists(const std::string& lockText)
{
    for (const FileUser& user : file_layer::ParseUserLines(lockText))
        if (user.process == ::getpid())
            return true;
    return false;
}

// A copy that closes the file while another copy's write holds the lock takes its line out as soon
// as the lock is free, and one that opens the file meanwhile enters itself beside that write. The
// copy that closed was still listed until then: another copy's Save as onto the file asked whether
// to replace the project "open in another copy". The line that says it has left goes in at once.
TEST_F(FileUsersRegisterTest, LinesGoInBesideAHeldLockAndComeOutOnceItIsFree)
{
    RegisterRefreshPeriod() = std::chrono::minutes(10);
    const std::string lock = LockFilePath(path);
    ASSERT_TRUE(WriteFileAtomically(lock, ""));
    std::vector<FileUser> others;
    std::string error;
    {
        OtherHolder holder(lock);
        ASSERT_TRUE(holder.Held());
        ASSERT_TRUE(NoteFileOpened(path, others, &error)) << error;
        EXPECT_TRUE(Lists(ReadText(lock))) << ReadText(lock);
        holder.End();
    }
    {
        OtherHolder holder(lock);
        ASSERT_TRUE(holder.Held());
        NoteFileClosed(path);
        EXPECT_FALSE(Lists(ReadText(lock))) << ReadText(lock);
        holder.End();
        EXPECT_TRUE(Eventually([&] { return ReadText(lock).find(own) == std::string::npos; })) << ReadText(lock);
    }
}

// The line by which a copy says it has left takes out that copy's lines before it, and only those:
// not a line it wrote after it (it opened the file again), not another process's line, not a line
// of the same process number on another computer or from a process started at another time. A
// line of five fields that is no such line goes, as before.
TEST(FileUserLinesTest, ALeftLineTakesOutTheLinesOfItsCopyBeforeIt)
{
    const FileUser copy{"anna", "rechner-a", 4711, 1000, 555, 1000};
    const std::string line = file_layer::UserLinesText({copy});
    const std::string left = file_layer::LeftLineText(copy);
    const auto other = [](const char* host, long long process, long long started) {
        return file_layer::UserLinesText({{"bernd", host, process, 1000, started, 1000}});
    };
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<long long> listed;  // the processes listed, in file order
    };
    const Case cases[] = {
        {"the copy's line, then its left line", line + left, {}},
        {"left, then opened again", line + left + line, {4711}},
        {"left twice", line + line + left, {}},
        {"another process stays", other("rechner-a", 4712, 555) + line + left, {4712}},
        {"the same number on another computer stays", other("rechner-b", 4711, 555) + left, {4711}},
        {"the same number started at another time stays", other("rechner-a", 4711, 556) + left, {4711}},
        {"a left line before the line takes nothing out", left + line, {4711}},
        {"a left line cut short of its line end", line + left.substr(0, left.size() - 1), {}},
        {"a fifth field that is no left mark", line.substr(0, line.size() - 1) + "\tweg\n", {}},
        {"a sixth field after the left mark", line + left.substr(0, left.size() - 1) + "\tx\n", {4711}},
    };
    for (const Case& c : cases) {
        std::vector<long long> listed;
        for (const FileUser& user : file_layer::ParseUserLines(c.text))
            listed.push_back(user.process);
        EXPECT_EQ(listed, c.listed) << c.what << "\n" << c.text;
    }
}
