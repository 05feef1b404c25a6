#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLabel>
#include <QProcess>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "anchors/Form_ProgressBar.h"
#include "editor/ZEL_Form1.h"
#include "platform/core/atomic_file.h"
#include "platform/core/file_dialog_answerer.h"
#include "platform/core/message_box_answerer.h"
#include "project/project_file_format.h"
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
        ProjectSessionTest::TearDown();
    }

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
            EXPECT_TRUE(AppendPositionEntry(path, {"P" + std::to_string(i), "1"}, nullptr));
        EXPECT_EQ(::chmod(path.c_str(), 0666), 0);
        {
            ScopedMessageBoxAnswerer answers({MsgAnswer::No});
            ScopedFileDialogAnswerer dialogs({path});
            ev::Click(*Window().SpBtn_PrjOpen);
        }
        EXPECT_EQ(Window().ProjectFilePath, path);
        for (int i = 1; i <= count; ++i) {
            ClickNode(i, 0);
            Commit(Form1->Edit(3), QString::number(300 + i));
        }
        ev::Click(*Window().SpBtn_Save);
        boxes.clear();
        return path;
    }

    // The other copy's command, started now, as the other user when `asOtherUser`.
    void Start(const std::string& path, const QStringList& arguments, bool asOtherUser)
    {
        heard.clear();
        other.setChildProcessModifier(asOtherUser ? std::function<void()>([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                ::_exit(99);
        })
                                                  : std::function<void()>());
        other.start(QStringLiteral(RDTQ_COPY_HELPER), QStringList{QString::fromStdString(path)} + arguments);
        ASSERT_TRUE(other.waitForStarted());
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

private:
    std::chrono::milliseconds savedWait_ = LockWait();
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
            EXPECT_NE(box.find(lock + ": Permission denied"), std::string::npos) << box;
            EXPECT_NE(box.find("Die Sperrdatei gehört root und darf von nobody nicht geöffnet werden"),
                      std::string::npos)
                << box;
        } else {
            EXPECT_NE(box.find(folder + ": Permission denied"), std::string::npos) << box;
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
        ASSERT_EQ(Window().ProjectFilePath, opened);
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
}  // namespace
