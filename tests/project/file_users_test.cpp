#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/file_dialog_answerer.h"
#include "platform/core/file_users.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/message_box_answerer.h"
#include "project/project_file.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project_session_fixture.h"

// Who has a project open, as the program tells it: the register in the project's lock file is
// entered however long another copy's write holds the lock, read to a bound however large or
// damaged it is, and shown a screenful at a time. The other copies are processes of their own
// (project_copy_helper.cpp).
namespace {
namespace ev = widget_events;
using namespace std::string_literals;

// The state of a process as /proc tells it ('Z' for a zombie); '?' when there is none.
char StateOf(pid_t process)
{
    std::ifstream in("/proc/" + std::to_string(process) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');
    return name == std::string::npos || name + 2 >= stat.size() ? '?' : stat[name + 2];
}

std::string ThisHost()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

// Another copy of the program, a process of its own, ended by its watchdog when a case hangs: a
// limit for a fault, not a time the case counts on.
class OtherCopy
{
public:
    OtherCopy(const std::string& path, const QStringList& arguments, const std::string& folder)
    {
        process_.setWorkingDirectory(QString::fromStdString(folder));
        process_.start(QStringLiteral(RDTQ_COPY_HELPER), QStringList{QString::fromStdString(path)} + arguments);
        started_ = process_.waitForStarted();
        watchdog_ = std::thread([this, pid = process_.processId()] {
            std::unique_lock<std::mutex> guard(mutex_);
            if (!done_.wait_for(guard, std::chrono::seconds(60), [this] { return disarmed_; }) && pid > 0)
                ::kill(pid_t(pid), SIGKILL);
        });
    }
    ~OtherCopy()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            disarmed_ = true;
        }
        done_.notify_all();
        watchdog_.join();
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

    bool Started() const { return started_; }
    long long Process() const { return process_.processId(); }

    // Reads the copy's lines until one starts with `word` (or "failed", or it ends); that line.
    std::string WaitForLine(const std::string& word)
    {
        for (;;) {
            while (process_.canReadLine()) {
                const std::string line = QString::fromUtf8(process_.readLine()).trimmed().toStdString();
                if (line.starts_with(word) || line.starts_with("failed"))
                    return line;
            }
            if (process_.state() == QProcess::NotRunning && !process_.canReadLine())
                return {};
            process_.waitForReadyRead(100);
        }
    }
    void End()
    {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    bool started_ = false;
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread watchdog_;
};

class FileUsersTest : public ProjectSessionTest
{
protected:
    void TearDown() override
    {
        LockWait() = savedWait_;
        ProjectSessionTest::TearDown();
    }

    // A project of positions P1 … P`count`, not open in this program.
    std::string Project(const std::string& name, int count)
    {
        const std::string path = scratch + name;
        EXPECT_TRUE(CreateEmptyProjectFile(path, nullptr));
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(
                AppendPositionEntry(ProjectFile::Instance().Document(), path, {"P" + std::to_string(i), "1"}, nullptr));
        return path;
    }

    // Opens `path` through the Open button; the boxes shown meanwhile.
    std::vector<MessageBoxRequest> OpenThroughTheButton(const std::string& path)
    {
        ScopedMessageBoxAnswerer answers;
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        return answers.Requests();
    }

    // Save as onto `path` through its button, answering `answer` to every question; the boxes shown.
    std::vector<MessageBoxRequest> SaveAsOnto(const std::string& path, MsgAnswer answer)
    {
        ScopedMessageBoxAnswerer answers({answer, answer, answer});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_SaveAs);
        return answers.Requests();
    }

    static std::string Joined(const std::vector<MessageBoxRequest>& boxes)
    {
        std::string all;
        for (const MessageBoxRequest& box : boxes)
            all += box.text + "\n----\n";
        return all;
    }

private:
    std::chrono::milliseconds savedWait_ = LockWait();
};
}  // namespace

// A copy stuck in a save holds the lock; copy A opens the project meanwhile. A waited the two
// seconds, opened without a word and never entered itself in the lock file, so that a third copy's
// Save as onto the project replaced A's positions without asking. A enters itself beside the stuck
// write; a Save as while the lock is stuck cannot read who has the project open and asks as if
// someone had it; once the stuck copy is gone, the Save as asks naming A.
TEST_F(FileUsersTest, ACopyThatOpensWhileAStalledSaveHoldsTheLockIsEnteredAndASaveAsOntoItAsks)
{
    LockWait() = std::chrono::milliseconds(600);
    const std::string path = Project("Halle.vx2", 20);
    const std::string before = ReadFile(path);
    const std::string fifo = scratch + "stau";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    OtherCopy stalled(path, {QStringLiteral("hang"), QString::fromStdString(fifo)}, scratch);
    ASSERT_TRUE(stalled.Started());
    ASSERT_EQ(stalled.WaitForLine("hanging"), "hanging");

    OtherCopy opener(path, {QStringLiteral("open"), QStringLiteral("60000")}, scratch);
    ASSERT_TRUE(opener.Started());
    ASSERT_EQ(opener.WaitForLine("noted"), "noted");
    const std::string lines = ReadFile(LockFilePath(path));
    EXPECT_NE(lines.find("\t" + ThisHost() + "\t" + std::to_string(opener.Process()) + ":"), std::string::npos)
        << lines;

    // The stuck write still holds the lock: who has the project open cannot be read, and the Save
    // as asks; No leaves the project as it was.
    std::vector<MessageBoxRequest> said = SaveAsOnto(path, MsgAnswer::No);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_EQ(said[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(said[0].text.find(path + ": Es lässt sich nicht lesen, wer dieses Projekt geöffnet hat"),
              std::string::npos)
        << said[0].text;
    EXPECT_NE(said[0].text.find("Soll das Projekt ersetzt werden?"), std::string::npos) << said[0].text;
    EXPECT_EQ(ReadFile(path), before);

    // The stuck copy gone, the Save as names the copy that opened meanwhile.
    stalled.End();
    said = SaveAsOnto(path, MsgAnswer::No);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_EQ(said[0].buttons, MsgButtons::YesNo);
    EXPECT_NE(said[0].text.find("Dieses Projekt ist in einer anderen Kopie des Programms geöffnet"), std::string::npos)
        << said[0].text;
    EXPECT_NE(said[0].text.find(" auf " + ThisHost() + ", seit "), std::string::npos) << said[0].text;
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_NE(ProjectFile::Instance().ProjectFilePath(), path);

    // A Chinese user is asked in Chinese, the other copy's line included, not in German or English.
    Window().Chinesisch1->trigger();
    said = SaveAsOnto(path, MsgAnswer::No);
    Window().Deutsch1->trigger();
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_NE(said[0].text.find(path + "：此项目已在本程序的另一个副本中打开"), std::string::npos) << said[0].text;
    EXPECT_NE(said[0].text.find("是否替换该项目？"), std::string::npos) << said[0].text;
    for (const char* other : {"Dieses Projekt", "Speichern unter", " auf ", "this project", "Save as", " since "})
        EXPECT_EQ(said[0].text.find(other), std::string::npos) << other << " in " << said[0].text;
    EXPECT_EQ(ReadFile(path), before);
}

// A socket in the lock file's place: the open said nothing and the copy was in no register; a save
// said "No such device or address". The copy says that it cannot enter itself, naming the socket.
TEST_F(FileUsersTest, ACopyThatCannotEnterItselfSaysSoAndNamesWhatStandsInTheLockFilesPlace)
{
    const std::string path = Project("Halle.vx2", 2);
    const std::string lock = LockFilePath(path);
    ::unlink(lock.c_str());
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    // A socket's name is short: it is bound in the project's folder.
    const std::string name = lock.substr(lock.rfind('/') + 1);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    const std::string here = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(scratch.c_str()), 0);
    const int bound = ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ASSERT_EQ(::chdir(here.c_str()), 0);
    ASSERT_EQ(bound, 0);

    const std::vector<MessageBoxRequest> said = OpenThroughTheButton(path);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_NE(said[0].text.find(lock + ": An der Stelle der Sperrdatei steht keine gewöhnliche Datei, sondern ein "
                                       "Socket."),
              std::string::npos)
        << said[0].text;
    EXPECT_NE(said[0].text.find("kann sich nicht als Benutzer des Projekts eintragen"), std::string::npos)
        << said[0].text;
    EXPECT_EQ(said[0].text.find("No such device"), std::string::npos) << said[0].text;
    ::close(sock);
    ::unlink(lock.c_str());
}

// Lock files as copies that ended without letting go, damage and attacks leave them, opened through
// the Open button: 200 000 lines (7,9 MB) kept the program on its splash; 3 000 lines gave a box
// higher than the screen; a 5-MB user name was shown whole, NUL bytes reached the names, lines of
// another computer years old were listed, and so was a zombie. The box lists a screenful and says
// how many more, names are cut, lines of another computer that has not reported for three days and
// those of processes that have ended go, and the lock file is small again afterwards.
TEST_F(FileUsersTest, BigAndDamagedLockFilesOpenAndListAScreenfulOfRealUsers)
{
    // A zombie: a child that has ended and is not collected yet.
    const pid_t zombie = ::fork();
    if (zombie == 0)
        ::_exit(0);
    ASSERT_GT(zombie, 0);
    for (int i = 0; i < 1000 && StateOf(zombie) != 'Z'; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(StateOf(zombie), 'Z');
    const long long now = (long long)::time(nullptr);
    const std::string host = ThisHost();
    const auto many = [&](int count, long long age, const std::string& other) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "kollege" + std::to_string(i) + "\t" + other + "\t" + std::to_string(1000 + i) + "\t" +
                    std::to_string(now - age) + "\n";
        return text;
    };
    struct Case
    {
        const char* what;
        std::string lines;
        std::vector<std::string> shown;    // parts of the box
        std::vector<std::string> notShown;
        size_t listed;                     // lines of users in the box
    };
    const std::string longName(5 << 20, 'x');
    const Case cases[] = {
        {"200 000 lines of another computer, reported just now", many(200000, 30, "rechner-b"),
         {"kollege0 auf rechner-b", "… und 990 weitere"}, {"kollege10 "}, 10},
        {"200 000 lines of another computer, years old", many(200000, 3 * 365 * 86400, "rechner-b"), {}, {"kollege"}, 0},
        {"3 000 lines of another computer, some old", many(1500, 10 * 86400, "rechner-c") + many(1500, 600, "rechner-d"),
         {"auf rechner-d", "… und 990 weitere"}, {"rechner-c"}, 10},
        {"a 5-MB user name", longName + "\trechner-b\t77\t" + std::to_string(now - 60) + "\n",
         {"\n" + std::string(40, 'x') + "… auf rechner-b"}, {std::string(41, 'x')}, 1},
        {"NUL bytes and control characters in the names",
         "ma\0x\x01y\x1b[2J\tre\0ch\x7fner\t88\t"s + std::to_string(now - 60) + "\n",
         {"\nmaxy[2J auf rechner, seit"}, {std::string(1, '\0'), "\x1b", "\x7f"}, 1},
        {"a zombie of this computer", "tot\t" + host + "\t" + std::to_string(zombie) + "\t" + std::to_string(now) + "\n",
         {}, {"tot auf"}, 0},
        {"lines cut short and of too many fields", "halb\trechner-b\n\t\t\t\nviel\ta\t1\t2\t3\nleer\n", {}, {"halb", "viel"},
         0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Project("Offen" + std::to_string(++round) + ".vx2", 2);
        {
            std::ofstream lock(LockFilePath(path), std::ios::binary | std::ios::trunc);
            lock << c.lines;
        }
        const std::vector<MessageBoxRequest> said = OpenThroughTheButton(path);
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        if (c.listed == 0) {
            EXPECT_TRUE(said.empty()) << Joined(said);
        } else {
            ASSERT_EQ(said.size(), 1u) << Joined(said);
            const std::string& text = said[0].text;
            size_t lines = 0;
            for (size_t at = text.find(" auf "); at != std::string::npos; at = text.find(" auf ", at + 1))
                ++lines;
            EXPECT_EQ(lines, c.listed) << text;
            for (const std::string& part : c.shown)
                EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text.substr(0, 2000);
            for (const std::string& part : c.notShown)
                EXPECT_EQ(text.find(part), std::string::npos) << text.substr(0, 2000);
        }
        // The lock file holds at most the thousand newest lines and this copy's own.
        const std::string after = ReadFile(LockFilePath(path));
        EXPECT_LE(std::count(after.begin(), after.end(), '\n'), 1001) << after.size();
        EXPECT_LE(after.size(), 1001u * 600u);
        EXPECT_NE(after.find("\t" + host + "\t" + std::to_string(::getpid()) + ":"), std::string::npos);
        EXPECT_EQ(after.find(std::string(1, '\0')), std::string::npos);
    }
    ::waitpid(zombie, nullptr, 0);
}

// A Save as onto a project that another copy has open, after the user agreed to replace that
// project: a second box then said "Beide können darin speichern", which the other copy, whose
// project was replaced, cannot. The question is the only box.
TEST_F(FileUsersTest, AConsentedSaveAsOntoAnotherCopysProjectSaysNothingMoreOfTheOtherCopy)
{
    const std::string path = Project("Halle.vx2", 3);
    OtherCopy opener(path, {QStringLiteral("open"), QStringLiteral("60000")}, scratch);
    ASSERT_TRUE(opener.Started());
    ASSERT_EQ(opener.WaitForLine("noted"), "noted");
    const std::vector<MessageBoxRequest> said = SaveAsOnto(path, MsgAnswer::Yes);
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_NE(said[0].text.find("Soll das Projekt ersetzt werden?"), std::string::npos) << said[0].text;
    EXPECT_EQ(Joined(said).find("darin speichern"), std::string::npos) << Joined(said);
}
