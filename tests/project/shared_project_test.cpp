#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>

#include <sstream>

#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "anchors/Form_ProgressBar.h"
#include "editor/ZEL_Form1.h"
#include "project/project_file.h"
#include "shell/Form_Video_Laden.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "project/project_file_format.h"
#include "project/project_position_edits.h"
#include "project/project_document.h"
#include "project/project_file.h"
#include "project_session_fixture.h"

// Several users and copies of the program on one project folder: the project file's lock never
// lets a write through unlocked, everyone who may write the project may take its lock and note that
// they have it open, and a save waits for another copy's write as long as that write goes on. The
// other copy is a process of its own (project_copy_helper.cpp); the other user is the unprivileged
// user "nobody", for the other copy and for this program itself, which then acts with that user's
// rights. Those tests need root to change users and are skipped otherwise.
namespace {
namespace ev = widget_events;
using Lengths = std::map<std::string, std::string>;

constexpr uid_t kOtherUser = 65534;

#define REQUIRE_ROOT()                                                                                       \
    do {                                                                                                     \
        if (::geteuid() != 0)                                                                                \
            GTEST_SKIP() << "acting as a second user needs root";                                            \
    } while (false)

// This program acts with the rights of the other user while it lives (effective ids and no
// supplementary groups); the test's own rights come back afterwards.
class ActingAsOtherUser
{
public:
    ActingAsOtherUser()
    {
        groups_.resize(size_t(std::max(0, ::getgroups(0, nullptr))));
        groups_.resize(size_t(std::max(0, ::getgroups(int(groups_.size()), groups_.data()))));
        acting_ = ::setgroups(0, nullptr) == 0 && ::setegid(kOtherUser) == 0 && ::seteuid(kOtherUser) == 0;
    }
    ~ActingAsOtherUser()
    {
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
        EXPECT_EQ(::setgroups(groups_.size(), groups_.data()), 0);
    }
    ActingAsOtherUser(const ActingAsOtherUser&) = delete;
    ActingAsOtherUser& operator=(const ActingAsOtherUser&) = delete;
    bool Acting() const { return acting_; }

private:
    std::vector<gid_t> groups_;
    bool acting_ = false;
};

std::string ThisHost()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Ends a case that has run for longer than `limit`: the other copy is killed, so that a wait for it
// ends, and the case fails. A limit for a fault, not a time the case counts on.
class Watchdog
{
public:
    Watchdog(QProcess& other, std::chrono::milliseconds limit = std::chrono::seconds(5))
        : thread_([this, pid = other.processId(), limit] {
              std::unique_lock<std::mutex> guard(mutex_);
              if (!done_.wait_for(guard, limit, [this] { return disarmed_; })) {
                  fired_ = true;
                  if (pid > 0)
                      ::kill(pid_t(pid), SIGKILL);
              }
          })
    {
    }
    ~Watchdog()
    {
        Disarm();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    void Disarm()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            disarmed_ = true;
        }
        done_.notify_all();
    }
    bool Fired() const { return fired_; }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::atomic<bool> fired_{false};
    std::thread thread_;
};

// When the process started, in clock ticks since the machine started, as /proc tells.
long long ProcessStart(long long process)
{
    std::ifstream in("/proc/" + std::to_string(process) + "/stat");
    const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(name + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22)
            return std::atoll(field.c_str());
    return 0;
}

class SharedProjectTest : public ProjectSessionTest
{
protected:
    void TearDown() override
    {
        if (other.state() != QProcess::NotRunning) {
            ::kill(pid_t(other.processId()), SIGCONT);
            other.kill();
            other.waitForFinished();
        }
        LockWait() = savedWait_;
        if (!helperCopy_.empty()) {
            std::filesystem::remove_all(std::filesystem::path(helperCopy_).parent_path());
            helperCopy_.clear();
        }
        ProjectSessionTest::TearDown();
    }

    // The two projects of a round of Save as onto another copy's file: TARGET, the other copy's, of
    // `count` positions of length 300 + their number, and MINE (lengths 500), which this copy opens,
    // typing 777 into the position on screen. With `failingWrite` a folder stands where the
    // target's error log goes, so that a Save as onto the target fails and is put back.
    void OpenOwnProjectBesideTarget(const std::string& target, const std::string& mine, int count, bool failingWrite);

    // A project of positions P1 … P`count` in a folder that everyone may write, the file writable
    // by everyone: a project folder shared by several users. The program opens it, and each
    // position is written through the forms with its own panel length 300 + its number; the last
    // one is on screen.
    std::string SharedProject(int count, const std::string& name = "Geteilt.vx2")
    {
        EXPECT_EQ(::chmod(scratch.c_str(), 0777), 0);
        const std::string path = scratch + name;
        EXPECT_TRUE(CreateEmptyProjectFile(path, nullptr));
        for (int i = 1; i <= count; ++i)
            EXPECT_TRUE(
                AppendPositionEntry(ProjectFile::Instance().Document(), path, {"P" + std::to_string(i), "1"}, nullptr));
        EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        for (int i = 1; i <= count; ++i) {
            ClickNode(i, 0);
            Commit(Form1->Edit(3), QString::number(300 + i));
        }
        ev::Click(*Window().SpBtn_Save);
        boxes.clear();
        return path;
    }

    // The helper as the other user can start it. The build folder may lie where that user cannot
    // enter (a checkout in root's home, 0700): the other user's copy is started from a copy of the
    // helper in a folder of its own that everyone may enter and only this user may change.
    std::string HelperForOtherUser()
    {
        if (!helperCopy_.empty())
            return helperCopy_;
        std::string content;
        std::string error;
        EXPECT_TRUE(ReadWholeFile(RDTQ_COPY_HELPER, content, &error)) << error;
        const std::string path = WriteIntoPrivateFolder(
            (std::filesystem::temp_directory_path() / "rdtq-copy-helper-").string(), "project_copy_helper", content,
            &error);
        EXPECT_FALSE(path.empty()) << error;
        if (path.empty())
            return RDTQ_COPY_HELPER;
        const std::string folder = path.substr(0, path.rfind('/'));
        EXPECT_EQ(::chmod(folder.c_str(), 0755), 0);
        EXPECT_EQ(::chmod(path.c_str(), 0755), 0);
        helperCopy_ = path;
        return helperCopy_;
    }

    // The other copy's command, started now, as the other user when `asOtherUser`.
    void Start(const std::string& path, const QStringList& arguments, bool asOtherUser)
    {
        heard.clear();
        const std::string helper = asOtherUser ? HelperForOtherUser() : std::string(RDTQ_COPY_HELPER);
        // The other user may not be able to enter this program's working folder either.
        other.setWorkingDirectory(QString::fromStdString(scratch));
        other.setChildProcessModifier(asOtherUser ? std::function<void()>([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                ::_exit(99);
        })
                                                  : std::function<void()>());
        other.start(QString::fromStdString(helper), QStringList{QString::fromStdString(path)} + arguments);
        ASSERT_TRUE(other.waitForStarted()) << other.errorString().toStdString();
    }

    // Reads the other copy's lines until one starts with `word` (or it fails or ends); that line.
    std::string WaitForLine(const std::string& word)
    {
        for (int i = 0; i < 300; ++i) {
            while (other.canReadLine()) {
                heard.push_back(QString::fromUtf8(other.readLine()).trimmed().toStdString());
                if (heard.back().starts_with(word) || heard.back().starts_with("failed"))
                    return heard.back();
            }
            if (other.state() == QProcess::NotRunning && !other.canReadLine())
                return {};
            other.waitForReadyRead(100);
        }
        return {};
    }

    // The other copy's last line once it has ended.
    std::string Finish()
    {
        // The process may have ended while the program waited (its wait keeps events going).
        if (other.state() != QProcess::NotRunning) {
            EXPECT_TRUE(other.waitForFinished(30000));
        }
        while (other.canReadLine())
            heard.push_back(QString::fromUtf8(other.readLine()).trimmed().toStdString());
        return heard.empty() ? std::string() : heard.back();
    }

    // Every position of the file by name with its panel length, as the file holds it now.
    static Lengths LengthsIn(const std::string& path)
    {
        Lengths lengths;
        for (const auto& [name, bytes] : StoredPositions(path)) {
            XmlDocument position;
            EXPECT_TRUE(position.Parse(bytes, path));
            lengths[name] = position.Root().FirstChild("TForm1").FirstChild("TEdit").FirstChild("Edit3")
                                .FirstChild("Atributte").AttributeText("Text");
        }
        return lengths;
    }

    // The boxes shown since `boxes` was cleared that say something went wrong; a note that another
    // copy changed the file is not one of them, nor one about this user's settings file, which
    // lies in the test's program folder of the first user.
    std::vector<MessageBoxRequest> Errors() const
    {
        std::vector<MessageBoxRequest> errors;
        for (const MessageBoxRequest& box : boxes)
            if (box.icon == MsgIcon::Error && box.text.find("Korvesta-RDTQ.ini") == std::string::npos)
                errors.push_back(box);
        return errors;
    }
    bool NoErrors() const { return Errors().empty(); }

    // The one error box; its text, or what was shown instead.
    std::string OnlyBox() const
    {
        const std::vector<MessageBoxRequest> errors = Errors();
        if (errors.size() == 1)
            return errors[0].text;
        std::string all = std::to_string(errors.size()) + " error boxes:";
        for (const MessageBoxRequest& box : boxes)
            all += "\n" + box.text;
        return all;
    }

    QProcess other;
    std::vector<std::string> heard;
    // What the other copy said, in one line: where a case failed, what it loaded and did.
    std::string HeardText() const
    {
        std::string said;
        for (const std::string& line : heard)
            said += line + " | ";
        return said;
    }

private:
    std::chrono::milliseconds savedWait_ = LockWait();
    std::string helperCopy_;
};

// A link at the lock file's place (put there by mistake or to make the program write elsewhere):
// the lock could not be opened, and the save went through without it, silently, so that two copies
// saving at once lost a change. The save is refused, says why and keeps the work on screen; the
// link is never followed, neither to a file nor to a place where none is; once the link is gone,
// Save writes.
TEST_F(SharedProjectTest, ALinkAtTheLockFilesPlaceIsRefusedAndNeverFollowed)
{
    const std::string path = SharedProject(2);
    const std::string lock = LockFilePath(path);
    const std::string elsewhere = scratch + "woanders.txt";
    WriteFileAtomically(elsewhere, "bleibt");
    const std::string nowhere = scratch + "nirgends.txt";
    for (const std::string& target : {elsewhere, nowhere}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(::unlink(lock.c_str()), 0);
        ASSERT_EQ(::symlink(target.c_str(), lock.c_str()), 0);
        Commit(Form1->Edit(3), QStringLiteral("444"));
        const std::string before = ReadFile(path);
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(ReadFile(path), before);
        const std::string box = OnlyBox();
        EXPECT_NE(box.find("konnte nicht gespeichert werden"), std::string::npos) << box;
        EXPECT_NE(box.find(lock + ": An der Stelle der Sperrdatei steht eine Verknüpfung"), std::string::npos) << box;
        EXPECT_NE(box.find("ohne die Sperre wird die Datei nicht geschrieben"), std::string::npos) << box;
        EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("444,00"));
        EXPECT_TRUE(QFileInfo(QString::fromStdString(lock)).isSymLink());
        EXPECT_EQ(ReadFile(elsewhere), "bleibt");
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(nowhere)));
    }
    ASSERT_EQ(::unlink(lock.c_str()), 0);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_TRUE(NoErrors()) << OnlyBox();
    EXPECT_EQ(LengthsIn(path).at("P2"), "444,00");
}

// A second user saves a project whose lock it cannot take: a lock file of the first user that it
// may not open (made by an older program under the umask 077), or a folder it may not write. The
// write went through without the lock, or was refused naming the error log. Now the save is
// refused with the reason, which names what stops it: the lock file and its owner, or the folder.
TEST_F(SharedProjectTest, ASaveThatCannotTakeTheLockIsRefusedNamingWhatStopsIt)
{
    REQUIRE_ROOT();
    struct Case
    {
        const char* what;
        bool lockOfFirstUser;  // else the folder is read-only for the second user
    };
    const Case cases[] = {{"a lock file the second user may not open", true},
                          {"a folder the second user may not write", false}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = SharedProject(2, "Geteilt" + std::to_string(++round) + ".vx2");
        const std::string lock = LockFilePath(path);
        const std::string folder = scratch.substr(0, scratch.size() - 1);
        if (c.lockOfFirstUser) {
            ASSERT_EQ(::unlink(lock.c_str()), 0);
            WriteFileAtomically(lock, "");
            ASSERT_EQ(::chmod(lock.c_str(), 0600), 0);
        } else {
            // The error log is made anew at this save.
            ASSERT_EQ(::unlink((path + "_error.log").c_str()), 0);
            ASSERT_EQ(::chmod(scratch.c_str(), 0755), 0);
        }
        const std::string before = ReadFile(path);
        {
            ActingAsOtherUser as;
            ASSERT_TRUE(as.Acting());
            Commit(Form1->Edit(3), QStringLiteral("555"));
            boxes.clear();
            ev::Click(*Window().SpBtn_Save);
        }
        EXPECT_EQ(ReadFile(path), before);
        const std::string box = OnlyBox();
        EXPECT_NE(box.find("konnte nicht gespeichert werden"), std::string::npos) << box;
        if (c.lockOfFirstUser) {
            EXPECT_NE(box.find(lock + ": Keine Berechtigung"), std::string::npos) << box;
            EXPECT_NE(box.find("Die Sperrdatei gehört root und darf von nobody nicht geöffnet werden"),
                      std::string::npos)
                << box;
        } else {
            EXPECT_NE(box.find(folder + ": Keine Berechtigung"), std::string::npos) << box;
            EXPECT_EQ(box.find("_error.log"), std::string::npos) << box;
        }
        EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("555,00"));
        ASSERT_EQ(::chmod(scratch.c_str(), 0777), 0);
    }
}

// The first user works with the umask 077 in a shared folder. Its lock file and error log were
// -rw-------: the second user's copy could not open the lock and wrote without it, so that a save
// of the first user in the meantime was lost or the other's save failed; and the second user's
// program could not save at all ("…_error.log: Permission denied"). Both are made with the project
// file's permissions now: both copies save at once, each waiting for the other, and the second user
// saves through the program.
TEST_F(SharedProjectTest, TwoUsersSaveAtOnceWhenTheFirstWorksWithTheUmask077)
{
    REQUIRE_ROOT();
    const mode_t umask = ::umask(077);
    const std::string path = SharedProject(2);
    ::umask(umask);
    EXPECT_EQ(ModeOf(LockFilePath(path)), 0666u);
    EXPECT_EQ(ModeOf(path + "_error.log"), 0666u);

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const QString mine = QString::number(600 + round);
        const QString theirs = QString::number(700 + round);
        Commit(Form1->Edit(3), mine);
        // The other user's copy reads P1, takes the lock and holds it while it writes.
        Start(path, {"set", "P1", theirs, "0", "300"}, true);
        ASSERT_EQ(WaitForLine("locked"), "locked");
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(Finish(), "saved");
        EXPECT_TRUE(NoErrors()) << OnlyBox();
        EXPECT_EQ(LengthsIn(path), (Lengths{{"P1", theirs.toStdString() + ",00"}, {"P2", mine.toStdString() + ",00"}}))
            << Form1->Edit(3)->text().toStdString() << " boxes " << boxes.size() << (boxes.empty() ? "" : boxes.back().text);
    }

    // The error log holds what an older state of the forms gave: the second user's save writes it.
    {
        const int log = ::open((path + "_error.log").c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(log, 0);
        ASSERT_EQ(::write(log, "Edit99\n", 7), 7);
        ::close(log);
    }
    {
        ActingAsOtherUser as;
        ASSERT_TRUE(as.Acting());
        Commit(Form1->Edit(3), QStringLiteral("654"));
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
    }
    EXPECT_TRUE(NoErrors()) << OnlyBox();
    EXPECT_EQ(LengthsIn(path).at("P2"), "654,00");
    EXPECT_EQ(ReadFile(path + "_error.log").find("Edit99"), std::string::npos);
}

// Two users open one project. The first user's lock file was -rw-r--r--: the second user could not
// add its line, so neither was told of the other. Now the second is told of the first when it
// opens the project, and the first, opening it again, of the second.
TEST_F(SharedProjectTest, TwoUsersOfOneProjectAreToldOfEachOther)
{
    REQUIRE_ROOT();
    const std::string elsewhere = SharedProject(1, "Anderes.vx2");
    const std::string path = SharedProject(1);
    Start(path, {"open", "30000"}, true);
    EXPECT_EQ(WaitForLine("noted"), "noted");
    EXPECT_NE(std::find(heard.begin(), heard.end(), "other root " + ThisHost()), heard.end());

    // The first user works on another project and opens this one again.
    for (const std::string& opened : {elsewhere, path}) {
        boxes.clear();
        ScopedFileDialogAnswerer dialogs({opened});
        ev::Click(*Window().SpBtn_PrjOpen);
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), opened);
    }
    const std::string box = OnlyBox();
    EXPECT_NE(box.find("auch in einer anderen Kopie des Programms geöffnet"), std::string::npos) << box;
    EXPECT_NE(box.find("nobody auf " + ThisHost()), std::string::npos) << box;
}

// A large project's save holds the lock for seconds: another copy's Save waited two seconds, then
// refused although the other write was going on. A save waits as long as the other copy's write
// goes on, shows that it waits, and then saves; both changes are in the file.
TEST_F(SharedProjectTest, ASaveWaitsWhileAnotherCopysWriteGoesOnAndShowsTheWait)
{
    const std::string path = SharedProject(2);
    // The other copy holds the lock three times as long as a lock may stay without progress.
    LockWait() = std::chrono::milliseconds(500);
    Commit(Form1->Edit(3), QStringLiteral("612"));
    Start(path, {"set", "P1", "712", "0", "1500"}, false);
    ASSERT_EQ(WaitForLine("locked"), "locked");
    std::optional<std::string> shown;
    const ev::WhenShown readTheWait(
        [] { return FormProgressBar && FormProgressBar->isVisible() && FormProgressBar->WaitText->isVisible(); },
        [&shown] { shown = FormProgressBar->WaitText->text().toStdString(); });
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(Finish(), "saved");
    EXPECT_TRUE(NoErrors()) << OnlyBox();
    EXPECT_EQ(LengthsIn(path), (Lengths{{"P1", "712,00"}, {"P2", "612,00"}}));
    ASSERT_TRUE(shown.has_value()) << "the wait was not shown";
    EXPECT_NE(shown->find("Ein anderes Programm schreibt gerade die Datei " + path), std::string::npos) << *shown;
    EXPECT_NE(shown->find("Es wird gewartet, bis es fertig ist"), std::string::npos) << *shown;
    EXPECT_FALSE(FormProgressBar->isVisible());
}

// The start's splash ends itself on its timer, five seconds after the program starts; a tip or a
// popup closes by itself. Where that fell into a save's wait for another copy's write, the wait took
// the closing for the user's and gave up: "Das Warten auf das andere Programm wurde abgebrochen",
// and the position was not saved. Only a window the user closes ends the wait.
TEST_F(SharedProjectTest, AWindowClosingByItselfDoesNotEndTheWaitForAnotherCopysWrite)
{
    const struct
    {
        const char* name;
        std::function<void()> closeByItself;
    } cases[] = {
        {"the splash ending on its timer", [] { Form_VideoLaden->show(); Form_VideoLaden->Timer_VideoLaden->start(0); }},
        {"a tip shown and hidden", [] {
             QToolTip::showText(Window().mapToGlobal(QPoint(20, 20)), QStringLiteral("Tipp"), &Window());
             QToolTip::hideText();
         }},
        {"a popup menu closed", [] {
             auto* menu = new QMenu(&Window());
             menu->setAttribute(Qt::WA_DeleteOnClose);
             menu->addAction(QStringLiteral("Eintrag"));
             menu->popup(Window().mapToGlobal(QPoint(20, 20)));
             menu->close();
         }},
    };
    const std::string path = SharedProject(2);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const QString mine = QString::number(630 + round), theirs = QString::number(730 + round);
        Commit(Form1->Edit(3), mine);
        Start(path, {"set", "P1", theirs, "0", "1500"}, false);
        ASSERT_EQ(WaitForLine("locked"), "locked");
        bool closed = false;
        const ev::WhenShown duringTheWait(
            [] { return FormProgressBar && FormProgressBar->isVisible() && FormProgressBar->WaitText->isVisible(); },
            [&] {
                c.closeByItself();
                closed = true;
            });
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_EQ(Finish(), "saved");
        ASSERT_TRUE(closed) << "the wait was not shown";
        EXPECT_TRUE(NoErrors()) << OnlyBox();
        EXPECT_EQ(LengthsIn(path), (Lengths{{"P1", theirs.toStdString() + ",00"}, {"P2", mine.toStdString() + ",00"}}));
        EXPECT_FALSE(FormProgressBar->isVisible());
    }
}

// A copy that holds the lock and does not get on (frozen: stopped by the system, a hung share) is
// waited for only as long as a lock may stay without progress; the refusal listed every line of
// the lock file, this program's own and those of copies that have ended among them. It lists only
// the other copies still running.
TEST_F(SharedProjectTest, AFrozenCopysLockIsRefusedNamingOnlyTheOtherCopiesStillRunning)
{
    const std::string path = SharedProject(2);
    // A copy of this machine that has ended left its line behind.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    {
        const int lock = ::open(LockFilePath(path).c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(lock, 0);
        const std::string line = "alt\t" + ThisHost() + "\t" + std::to_string(ended.processId()) + "\t1765700000\n";
        ASSERT_EQ(::write(lock, line.data(), line.size()), ssize_t(line.size()));
        ::close(lock);
    }
    Start(path, {"hold", "60000"}, ::geteuid() == 0);
    ASSERT_EQ(WaitForLine("holding"), "holding");
    ASSERT_EQ(::kill(pid_t(other.processId()), SIGSTOP), 0);
    LockWait() = std::chrono::milliseconds(500);
    Commit(Form1->Edit(3), QStringLiteral("613"));
    const std::string before = ReadFile(path);
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_EQ(ReadFile(path), before);
    const std::string box = OnlyBox();
    EXPECT_NE(box.find("Ein anderes Programm schreibt die Datei gerade, kommt seit"), std::string::npos) << box;
    const size_t list = box.find("Geöffnet ist sie bei:");
    ASSERT_NE(list, std::string::npos) << box;
    const std::string users = box.substr(list);
    size_t lines = 0;
    for (size_t at = users.find(" auf "); at != std::string::npos; at = users.find(" auf ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << users;
    EXPECT_EQ(users.find("alt auf"), std::string::npos) << users;
    if (::geteuid() == 0) {
        EXPECT_NE(users.find("nobody auf " + ThisHost()), std::string::npos) << users;
        EXPECT_EQ(users.find("root auf"), std::string::npos) << users;
    }
    EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("613,00"));

    // The frozen copy ends; its lock goes with it, and Save writes.
    ::kill(pid_t(other.processId()), SIGKILL);
    ::kill(pid_t(other.processId()), SIGCONT);
    other.waitForFinished();
    boxes.clear();
    ev::Click(*Window().SpBtn_Save);
    EXPECT_TRUE(NoErrors()) << OnlyBox();
    EXPECT_EQ(LengthsIn(path).at("P2"), "613,00");
}

// A copy that hangs while it holds the lock (in an open of a fifo that nobody writes, as on a share
// that stopped answering): its heartbeat kept the lock file's time moving, so a Save waited without
// end. The heartbeat moves only while the holder's work goes on; the Save is refused after the
// usual wait without progress, says so, writes nothing and keeps the work on screen.
TEST_F(SharedProjectTest, AHungCopysLockIsRefusedAfterTheUsualWait)
{
    const std::string path = SharedProject(2);
    const std::string fifo = scratch + "leitung";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Start(path, {"hang", QString::fromStdString(fifo)}, false);
    ASSERT_EQ(WaitForLine("hanging"), "hanging");
    Commit(Form1->Edit(3), QStringLiteral("615"));
    const std::string before = ReadFile(path);
    boxes.clear();
    {
        Watchdog watchdog(other);
        ev::Click(*Window().SpBtn_Save);
        watchdog.Disarm();
        EXPECT_FALSE(watchdog.Fired()) << "the save waited for the hung copy";
    }
    EXPECT_EQ(ReadFile(path), before);
    const std::string box = OnlyBox();
    EXPECT_NE(box.find("konnte nicht gespeichert werden"), std::string::npos) << box;
    EXPECT_NE(box.find("kommt seit"), std::string::npos) << box;
    EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("615,00"));
    EXPECT_FALSE(FormProgressBar->isVisible());
}

// The wait for another copy's write had no end the user could choose: no cancel, and Escape, a
// click and closing the window did nothing. The wait window has a cancel button; it, Escape and
// closing a window end the wait. Nothing is written, the box says so, and the work stays on screen;
// a click elsewhere meanwhile starts nothing.
TEST_F(SharedProjectTest, TheUserEndsTheWaitForAnotherCopysWrite)
{
    enum class End { CancelButton, Escape, CloseWaitWindow, CloseMainWindow };
    const struct
    {
        const char* name;
        End end;
    } cases[] = {{"cancel button", End::CancelButton},
                 {"Escape", End::Escape},
                 {"closing the wait window", End::CloseWaitWindow},
                 {"closing the main window", End::CloseMainWindow}};
    const std::string path = SharedProject(2);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = QString::number(620 + ++round);
        Commit(Form1->Edit(3), typed);
        // The other copy's write goes on for longer than any case.
        Start(path, {"hold", "60000"}, false);
        ASSERT_EQ(WaitForLine("holding"), "holding");
        const std::string before = ReadFile(path);
        std::optional<QString> button;
        bool newOpened = false;
        const ev::WhenShown end(
            [] { return FormProgressBar->isVisible() && FormProgressBar->CancelButton->isVisible(); },
            [&] {
                button = FormProgressBar->CancelButton->text();
                // A click on another command while the wait is up starts nothing.
                ScopedFileDialogAnswerer none;
                ev::Click(*Window().SpBtn_PrjNew);
                newOpened = none.Count() > 0;
                switch (c.end) {
                case End::CancelButton:
                    ev::Click(*FormProgressBar->CancelButton);
                    break;
                case End::Escape:
                    ev::Key(Qt::Key_Escape);
                    break;
                case End::CloseWaitWindow:
                    FormProgressBar->close();
                    break;
                case End::CloseMainWindow:
                    Window().close();
                    break;
                }
            });
        boxes.clear();
        {
            Watchdog watchdog(other);
            ev::Click(*Window().SpBtn_Save);
            watchdog.Disarm();
            EXPECT_FALSE(watchdog.Fired()) << "the wait did not end";
        }
        ASSERT_TRUE(button.has_value()) << "the wait was not shown";
        EXPECT_EQ(*button, QStringLiteral("Abbrechen"));
        EXPECT_FALSE(newOpened);
        EXPECT_EQ(ReadFile(path), before);
        const std::string box = OnlyBox();
        EXPECT_NE(box.find("konnte nicht gespeichert werden"), std::string::npos) << box;
        EXPECT_NE(box.find(path + ": Das Warten auf das andere Programm wurde abgebrochen; in die Datei wurde nichts "
                                  "geschrieben."),
                  std::string::npos)
            << box;
        EXPECT_EQ(Form1->Edit(3)->text(), typed + ",00");
        EXPECT_FALSE(FormProgressBar->isVisible());
        EXPECT_TRUE(Window().isVisible());
        other.kill();
        other.waitForFinished();
        // The other copy gone, Save writes.
        boxes.clear();
        ev::Click(*Window().SpBtn_Save);
        EXPECT_TRUE(NoErrors()) << OnlyBox();
        EXPECT_EQ(LengthsIn(path).at("P2"), typed.toStdString() + ",00");
    }
}

// Copies that have ended were listed at every opening: one killed whose process number another
// program has since, and lines of another computer days old; with two others listed the box still
// said "Beide". A line of this computer is listed only while its process runs and started when the
// line says (or, for a line that does not say, before the line was written); another computer's
// line says how long ago its copy last reported, and goes once that is more than three days ago;
// the words fit the count. Lock files of every mix of lines, drawn from a seed.
TEST_F(SharedProjectTest, CopiesThatHaveEndedAreNeverListedAndTheWordsFitTheCount)
{
    enum class Line { Running, RunningOldLine, NumberReused, NumberReusedOldLine, Ended, OtherComputer };
    // Two programs that run through the test, and one that has ended.
    QProcess first;
    QProcess second;
    for (QProcess* running : {&first, &second}) {
        running->start(QStringLiteral("sleep"), {QStringLiteral("120")});
        ASSERT_TRUE(running->waitForStarted());
    }
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    const long long endedNumber = ended.processId() > 0 ? ended.processId() : 999999999;
    const long long running[2] = {first.processId(), second.processId()};
    const long long started[2] = {ProcessStart(running[0]), ProcessStart(running[1])};
    ASSERT_GT(started[0], 0);
    ASSERT_GT(started[1], 0);
    const std::string host = ThisHost();
    // A line of another computer that has not reported for more than three days has expired.
    const long long ages[] = {5 * 60, 3 * 3600, 86400, 2 * 86400 + 3600, 3 * 86400 + 3600};
    const char* const ageTexts[] = {"vor 5 Minuten", "vor 3 Stunden", "vor 1 Tag", "vor 2 Tagen", nullptr};

    std::mt19937 random(5);
    std::uniform_int_distribution<int> lineCount(0, 4);
    std::uniform_int_distribution<int> kind(0, 5);
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE(round);
        const std::string path = scratch + "Offen" + std::to_string(round) + ".vx2";
        ASSERT_TRUE(CreateEmptyProjectFile(path, nullptr));
        ASSERT_TRUE(AppendPositionEntry(ProjectFile::Instance().Document(), path, {"P1", "1"}, nullptr));
        const long long now = (long long)::time(nullptr);
        std::string lines;
        std::vector<std::string> listed;
        std::vector<std::string> unlisted;
        std::vector<std::string> agesSaid;
        const int count = lineCount(random);
        for (int i = 0; i < count; ++i) {
            const std::string user = "kopie" + std::to_string(i);
            const int which = i % 2;
            std::string line;
            switch (Line(kind(random))) {
            case Line::Running:
                line = user + "\t" + host + "\t" + std::to_string(running[which]) + ":" +
                       std::to_string(started[which]) + "\t" + std::to_string(now - 60);
                listed.push_back(user);
                break;
            case Line::RunningOldLine:
                line = user + "\t" + host + "\t" + std::to_string(running[which]) + "\t" + std::to_string(now);
                listed.push_back(user);
                break;
            case Line::NumberReused:
                line = user + "\t" + host + "\t" + std::to_string(running[which]) + ":" +
                       std::to_string(started[which] - 1000) + "\t" + std::to_string(now - 3600);
                unlisted.push_back(user);
                break;
            case Line::NumberReusedOldLine:
                line = user + "\t" + host + "\t" + std::to_string(running[which]) + "\t" + std::to_string(now - 86400);
                unlisted.push_back(user);
                break;
            case Line::Ended:
                line = user + "\t" + host + "\t" + std::to_string(endedNumber) + "\t" + std::to_string(now - 600);
                unlisted.push_back(user);
                break;
            case Line::OtherComputer: {
                const size_t age = size_t(random() % 5);
                line = user + "\tanderer-rechner\t4242\t" + std::to_string(now - ages[age]);
                if (!ageTexts[age]) {
                    unlisted.push_back(user);
                    break;
                }
                listed.push_back(user);
                agesSaid.push_back(user + " auf anderer-rechner");
                agesSaid.back() += std::string("|") + ageTexts[age];
                break;
            }
            }
            lines += line + "\n";
        }
        {
            std::ofstream lock(LockFilePath(path), std::ios::binary | std::ios::trunc);
            lock << lines;
        }
        boxes.clear();
        {
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        const auto said = std::find_if(boxes.begin(), boxes.end(), [](const MessageBoxRequest& box) {
            return box.text.find("des Programms geöffnet") != std::string::npos;
        });
        if (listed.empty()) {
            EXPECT_TRUE(said == boxes.end()) << said->text;
            continue;
        }
        ASSERT_NE(said, boxes.end()) << lines;
        const std::string& text = said->text;
        for (const std::string& user : listed)
            EXPECT_NE(text.find("\n" + user + " auf "), std::string::npos) << user << "\n" << text;
        for (const std::string& user : unlisted)
            EXPECT_EQ(text.find("\n" + user + " auf "), std::string::npos) << user << "\n" << text;
        for (const std::string& entry : agesSaid) {
            const std::string who = entry.substr(0, entry.find('|'));
            const std::string age = entry.substr(entry.find('|') + 1);
            const size_t at = text.find(who);
            ASSERT_NE(at, std::string::npos) << text;
            const std::string rest = text.substr(at, text.find('\n', at) - at);
            EXPECT_NE(rest.find("(zuletzt gemeldet " + age + ";"), std::string::npos) << rest;
        }
        if (listed.size() == 1) {
            EXPECT_NE(text.find("in einer anderen Kopie des Programms"), std::string::npos) << text;
            EXPECT_NE(text.find("Beide können"), std::string::npos) << text;
        } else {
            const std::string others = std::to_string(listed.size());
            EXPECT_NE(text.find("in " + others + " anderen Kopien des Programms"), std::string::npos) << text;
            EXPECT_NE(text.find("Alle " + std::to_string(listed.size() + 1) + " können"), std::string::npos) << text;
            EXPECT_EQ(text.find("Beide"), std::string::npos) << text;
        }
        // This copy's line says when its process started.
        const std::string own = ReadFile(LockFilePath(path));
        EXPECT_NE(own.find("\t" + host + "\t" + std::to_string(::getpid()) + ":" + std::to_string(ProcessStart(::getpid())) + "\t"),
                  std::string::npos)
            << own;
    }
    for (QProcess* running : {&first, &second}) {
        running->kill();
        running->waitForFinished();
    }
}

// A project of positions Position1 … Position`count`, each holding only its panel length,
// `length(i)` for position i.
void WriteSmallProject(const std::string& path, int count, const std::function<int(int)>& length)
{
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    for (int i = 1; i <= count; ++i) {
        const std::string name = "Position" + std::to_string(i);
        XmlElement position = document.Root().AppendChild(name);
        position.SetAttribute("Name", name);
        position.SetAttribute("PosStk", "1");
        position.AppendChild("TForm1").AppendChild("TEdit").AppendChild("Edit3").AppendChild("Atributte").SetAttribute(
            "Text", std::to_string(length(i)) + ",00");
    }
    ASSERT_TRUE(document.Save(path));
}

void SharedProjectTest::OpenOwnProjectBesideTarget(const std::string& target, const std::string& mine, int count,
                                                   bool failingWrite)
{
    WriteSmallProject(target, count, [](int i) { return 300 + i; });
    WriteSmallProject(mine, count, [](int) { return 500; });
    if (failingWrite) {
        ASSERT_TRUE(std::filesystem::create_directory(target + "_error.log"));
    }
    {
        ScopedFileDialogAnswerer dialogs({mine});
        ev::Click(*Window().SpBtn_PrjOpen);
    }
    ASSERT_EQ(ProjectFile::Instance().ProjectFilePath(), mine);
    Commit(Form1->Edit(3), QStringLiteral("777"));
}

std::string ThisUser()
{
    const passwd* entry = ::getpwuid(::geteuid());
    return entry && entry->pw_name ? entry->pw_name : std::to_string(::geteuid());
}

// Save as onto a project that another copy is saving into: A has p.vx2 (2 000 positions) open and
// saves Position2000; B does Save as of its own project onto p.vx2 a moment later. The Save-as copy
// was written without the target's lock, and a failed Save as put back the bytes from before A's
// write: A's save, said saved, was lost. B now asks first, naming A; its copy and write hold the
// target's lock; a put-back restores what B replaced. A's save said saved is in the file unless B
// was told A has the file open and chose to replace the project; A never writes into B's project.
// Offsets drawn from a seed. By hand, RDTQ_RACE_ROUND=N runs only round N (1 … 6), with its offset,
// RDTQ_RACE_REPEATS times (default 1): a race that shows once in many runs under load.
TEST_F(SharedProjectTest, SaveAndSaveAsOfTwoCopiesRacingLoseNoSaveSaidSaved)
{
    enum class Answer { Keep, Replace, ReplaceButTheWriteFails };
    constexpr int kCount = 2000;
    std::mt19937 random(2000);
    std::uniform_int_distribution<int> offset(0, 1000);
    const char* onlyRoundText = std::getenv("RDTQ_RACE_ROUND");
    const int onlyRound = onlyRoundText ? std::atoi(onlyRoundText) : 0;
    const char* repeatsText = std::getenv("RDTQ_RACE_REPEATS");
    const int repeats = onlyRound > 0 && repeatsText ? std::max(1, std::atoi(repeatsText)) : 1;
    const std::vector<Answer> kinds{Answer::Keep, Answer::Replace, Answer::ReplaceButTheWriteFails,
                                    Answer::Keep, Answer::Replace, Answer::ReplaceButTheWriteFails};
    std::vector<std::pair<int, int>> rounds;
    for (int round = 1; round <= int(kinds.size()); ++round) {
        const int before = offset(random);
        if (onlyRound == 0 || onlyRound == round)
            for (int repeat = 0; repeat < repeats; ++repeat)
                rounds.emplace_back(round, before);
    }
    int run = 0;
    for (const auto& [round, before] : rounds) {
        const Answer answer = kinds[size_t(round - 1)];
        ++run;
        SCOPED_TRACE("round " + std::to_string(round) + ", A saves " + std::to_string(before) + " ms later");
        const std::string target = scratch + "p" + std::to_string(run) + ".vx2";
        const std::string mine = scratch + "q" + std::to_string(run) + ".vx2";
        OpenOwnProjectBesideTarget(target, mine, kCount, answer == Answer::ReplaceButTheWriteFails);
        if (HasFatalFailure())
            return;

        // A keeps the project open after its save, as a copy of the program does.
        Start(target, {"opened-set", "Position2000", "851", QString::number(before), "1200"}, false);
        ASSERT_EQ(WaitForLine("noted"), "noted");
        std::string outcome;
        {
            // each round writes 2 000 positions twice: under a loaded machine that takes seconds,
            // so the watchdog only guards against a hang
            Watchdog watchdog(other, std::chrono::seconds(60));
            ScopedMessageBoxAnswerer answers({answer == Answer::Keep ? MsgAnswer::No : MsgAnswer::Yes});
            ScopedFileDialogAnswerer dialogs({target});
            ev::Click(*Window().SpBtn_SaveAs);
            outcome = Finish();
            watchdog.Disarm();
            EXPECT_FALSE(watchdog.Fired()) << "the round did not end";
            ASSERT_GE(answers.Count(), 1);
            const std::string& asked = answers.Requests()[0].text;
            EXPECT_EQ(answers.Requests()[0].buttons, MsgButtons::YesNo) << asked;
            EXPECT_NE(asked.find(target + ": Dieses Projekt ist in einer anderen Kopie des Programms geöffnet"),
                      std::string::npos)
                << asked;
            EXPECT_NE(asked.find(ThisUser() + " auf " + ThisHost()), std::string::npos) << asked;
        }
        const std::map<std::string, std::string> lengths = [&] {
            std::map<std::string, std::string> all;
            for (const auto& [name, length] : LengthsIn(target))
                all[name] = length;
            return all;
        }();
        ASSERT_EQ(lengths.size(), size_t(kCount));
        int mixed = 0;
        if (answer == Answer::Replace) {
            // The file is B's project whole; A either saved before B took the file or was refused.
            EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), target);
            for (int i = 1; i < kCount; ++i)
                mixed += lengths.at("Position" + std::to_string(i)) != "500,00";
            EXPECT_EQ(lengths.at("Position2000"), "777,00") << HeardText();
            EXPECT_TRUE(outcome == "saved" || outcome.starts_with("refused") ||
                        outcome.find("enthält jetzt ein anderes Projekt") != std::string::npos)
                << outcome;
        } else {
            // B wrote nothing (kept, or its write failed and was put back): A's save is there.
            EXPECT_EQ(outcome, "saved");
            EXPECT_EQ(lengths.at("Position2000"), outcome == "saved" ? "851,00" : "2300,00");
            for (int i = 1; i < kCount; ++i)
                mixed += lengths.at("Position" + std::to_string(i)) != std::to_string(300 + i) + ",00";
            EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), mine);
            EXPECT_EQ(Form1->Edit(3)->text(), QStringLiteral("777,00"));
        }
        EXPECT_EQ(mixed, 0);
    }
}

// The step of that race that once went wrong, made to happen: A has opened p.vx2 and loaded Position20,
// B's Save as onto it runs whole, and only then does A save. A copy of the program reads the project
// before it enters itself as having it open; the other copy of these tests entered itself first and
// loaded afterwards, so that under load it loaded B's project and wrote its length into it. A save
// after a Save as that replaced the project is refused as "another project" now; after a Save as
// kept or put back, it is saved.
TEST_F(SharedProjectTest, ASaveOfACopyAfterASaveAsOntoItsProjectGoesIntoNoOtherProject)
{
    enum class Answer { Keep, Replace, ReplaceButTheWriteFails };
    constexpr int kCount = 20;
    int round = 0;
    for (const Answer answer : {Answer::Keep, Answer::Replace, Answer::ReplaceButTheWriteFails}) {
        ++round;
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string target = scratch + "p" + std::to_string(round) + ".vx2";
        const std::string mine = scratch + "q" + std::to_string(round) + ".vx2";
        OpenOwnProjectBesideTarget(target, mine, kCount, answer == Answer::ReplaceButTheWriteFails);
        if (HasFatalFailure())
            return;

        Start(target, {"opened-set", "Position20", "851", "wait"}, false);
        ASSERT_EQ(WaitForLine("noted"), "noted");
        {
            Watchdog watchdog(other, std::chrono::seconds(30));
            ScopedMessageBoxAnswerer answers({answer == Answer::Keep ? MsgAnswer::No : MsgAnswer::Yes});
            ScopedFileDialogAnswerer dialogs({target});
            ev::Click(*Window().SpBtn_SaveAs);
            ASSERT_GE(answers.Count(), 1);
            EXPECT_NE(answers.Requests()[0].text.find("in einer anderen Kopie des Programms geöffnet"),
                      std::string::npos)
                << answers.Requests()[0].text;
            other.write("go\n");
            other.closeWriteChannel();
            const std::string outcome = Finish();
            watchdog.Disarm();
            EXPECT_FALSE(watchdog.Fired()) << "the round did not end";
            EXPECT_NE(std::find(heard.begin(), heard.end(), "loaded 320,00"), heard.end()) << HeardText();
            const Lengths lengths = LengthsIn(target);
            ASSERT_EQ(lengths.size(), size_t(kCount));
            Lengths expected;
            for (int i = 1; i <= kCount; ++i)
                expected["Position" + std::to_string(i)] =
                    answer == Answer::Replace ? (i == kCount ? "777,00" : "500,00")
                                              : (i == kCount ? "851,00" : std::to_string(300 + i) + ",00");
            EXPECT_EQ(lengths, expected) << HeardText();
            if (answer == Answer::Replace)
                EXPECT_NE(outcome.find("enthält jetzt ein anderes Projekt"), std::string::npos) << outcome;
            else
                EXPECT_EQ(outcome, "saved");
        }
    }
}

// The names of every file and folder under `folder`.
std::set<std::string> NamesUnder(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().string());
    return names;
}

// A Save as onto a file whose lock another copy holds, that fails or is ended: it leaves nothing
// beside the file that it made. The lock file that a Save as took over from another copy's failed
// Save as (removed while this one waited for it, so that this one made the lock file anew) stayed
// behind when this Save as failed too; it goes now. Whatever the case, the project stays where it
// was with the work on screen, and the target holds what it held.
TEST_F(SharedProjectTest, AFailedOrEndedSaveAsLeavesNoLockFileItMade)
{
    enum class Other { Hangs, GivesUp };
    enum class End { WaitRunsOut, UserEndsTheWait, WriteFails };
    const struct
    {
        const char* name;
        bool targetExists;
        Other other;
        End end;
    } cases[] = {
        {"a hung copy's lock of a new file runs out", false, Other::Hangs, End::WaitRunsOut},
        {"a hung copy's lock of a project runs out", true, Other::Hangs, End::WaitRunsOut},
        {"the user ends the wait for a new file", false, Other::Hangs, End::UserEndsTheWait},
        {"the user ends the wait for a project", true, Other::Hangs, End::UserEndsTheWait},
        {"another copy gives up its Save as of a new file, then the write fails", false, Other::GivesUp,
         End::WriteFails},
    };
    const std::string path = SharedProject(2);
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++round;
        const std::string target = scratch + "Ziel" + std::to_string(round) + ".vx2";
        if (c.targetExists)
            WriteSmallProject(target, 2, [](int i) { return 300 + i; });
        if (c.end == End::WriteFails) {
            ASSERT_TRUE(std::filesystem::create_directory(ErrorLogPath(target)));
        }
        const std::string fifo = scratch + "leitung" + std::to_string(round);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        // What the folder holds afterwards: what it holds now, and the lock file of the copy that
        // hangs, which has the file open. A copy that gives up takes its lock file away.
        std::set<std::string> expected = NamesUnder(scratch);
        if (c.other == Other::Hangs)
            expected.insert(LockFilePath(target));
        // The wait runs out fast where that is the case, and not before the user can end it.
        LockWait() = std::chrono::milliseconds(c.end == End::WaitRunsOut ? 300 : 20000);
        if (c.other == Other::Hangs) {
            Start(target, {"hang", QString::fromStdString(fifo)}, false);
            ASSERT_EQ(WaitForLine("hanging"), "hanging");
        } else {
            Start(target, {"give-up", "400"}, false);
            ASSERT_EQ(WaitForLine("locked"), "locked");
        }
        const QString typed = QString::number(630 + round);
        Commit(Form1->Edit(3), typed);
        const std::string targetBefore = c.targetExists ? ReadFile(target) : std::string();
        std::vector<MessageBoxRequest> asked;
        {
            std::optional<ev::WhenShown> end;
            if (c.end == End::UserEndsTheWait)
                end.emplace([] { return FormProgressBar->isVisible() && FormProgressBar->CancelButton->isVisible(); },
                            [] { ev::Click(*FormProgressBar->CancelButton); });
            Watchdog watchdog(other, std::chrono::seconds(15));
            ScopedMessageBoxAnswerer answers({MsgAnswer::Yes, MsgAnswer::Yes});
            ScopedFileDialogAnswerer dialogs({target});
            ev::Click(*Window().SpBtn_SaveAs);
            watchdog.Disarm();
            EXPECT_FALSE(watchdog.Fired()) << "the Save as did not end";
            asked = answers.Requests();
        }
        // The hung copy goes on and ends.
        if (c.other == Other::Hangs) {
            const int writer = ::open(fifo.c_str(), O_WRONLY);
            ASSERT_GE(writer, 0);
            ::close(writer);
        }
        Finish();
        ASSERT_FALSE(asked.empty());
        const std::string& box = asked.back().text;
        EXPECT_EQ(asked.back().icon, MsgIcon::Error) << box;
        EXPECT_NE(box.find("Ziel" + std::to_string(round) + ".vx2"), std::string::npos) << box;
        EXPECT_EQ(NamesUnder(scratch), expected) << box;
        EXPECT_EQ(c.targetExists ? ReadFile(target) : std::string(), targetBefore);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(target)), c.targetExists);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
        EXPECT_EQ(Form1->Edit(3)->text(), typed + ",00");
    }
}


// New project onto a project file that several copies have open, or whose register of users cannot
// be read: the question counts the copies and lists each, or says who has it cannot be read; No
// leaves the file, its side files and this copy's project as they were, without another box.
TEST_F(SharedProjectTest, NewProjectAsksWhenSeveralCopiesHaveTheFileOpenOrWhoHasItCannotBeRead)
{
    const std::string mine = SharedProject(2);
    const std::string path = scratch + "Ziel.vx2";
    WriteSmallProject(path, 3, [](int i) { return 300 + i; });
    // Two copies note the file as open, as an open does.
    QProcess second;
    Start(path, {"open", "30000"}, false);
    ASSERT_EQ(WaitForLine("noted"), "noted");
    second.start(QStringLiteral(RDTQ_COPY_HELPER),
                 {QString::fromStdString(path), QStringLiteral("open"), QStringLiteral("30000")});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(second.waitForReadyRead(10000));
    struct Case
    {
        const char* name;
        bool unreadable;      // a folder at the register's name
        const char* opening;  // what the question says after the file's name
    };
    const Case cases[] = {
        {"two copies", false, ": Dieses Projekt ist in 2 anderen Kopien des Programms geöffnet:"},
        {"a folder at the register's name", true, ": Es lässt sich nicht lesen, wer dieses Projekt geöffnet hat:"},
    };
    const std::string register_ = LockFilePath(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unreadable) {
            second.kill();
            second.waitForFinished();
            other.kill();
            other.waitForFinished();
            ASSERT_TRUE(std::filesystem::remove(register_));
            ASSERT_TRUE(std::filesystem::create_directory(register_));
        }
        const std::string before = ReadFile(path);
        const std::set<std::string> names = NamesUnder(scratch);
        std::vector<MessageBoxRequest> asked;
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjNew);
            asked = answers.Requests();
        }
        ASSERT_EQ(asked.size(), 1u);
        const std::string& text = asked[0].text;
        EXPECT_EQ(asked[0].buttons, MsgButtons::YesNo) << text;
        EXPECT_TRUE(text.starts_with(path + c.opening)) << text;
        EXPECT_TRUE(text.ends_with("Soll das Projekt durch ein neues ersetzt werden?")) << text;
        if (!c.unreadable) {
            size_t listed = 0;
            for (size_t at = text.find("\n" + ThisUser() + " auf "); at != std::string::npos;
                 at = text.find("\n" + ThisUser() + " auf ", at + 1))
                ++listed;
            EXPECT_EQ(listed, 2u) << text;
        }
        EXPECT_EQ(ReadFile(path), before);
        EXPECT_EQ(NamesUnder(scratch), names);
        EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), mine);
    }
}
}  // namespace
