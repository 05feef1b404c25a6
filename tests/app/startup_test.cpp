/*
 * Checks program start at two levels. The tests on the program folder fixture build the forms
 * inside the test process, where the form pointers and their fields can be read directly, and take
 * them down again with DestroyForms. The process tests launch the real executable and see only its
 * standard error, exit state and files. These launches share one folder tree per test, so two
 * processes started in the same test compete for the same lock file in the runtime folder. Waiting
 * for the "main window shown" report comes first, since the later checks assume a start that went
 * through.
 */
#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <csignal>

#include "anchors/Form_02_Anker.h"
#include "anchors/Form_03_Ergebnis.h"
#include "app/create_forms.h"
#include "editor/ZEL_Form1.h"
#include "platform/controls.h"
#include "project/Form_01_Projektverwaltung.h"
#include "shell/Form_00_Haupt.h"
#include "shell/category_panel.h"
#include "shell/ZEL_Option.h"
#include "shell/program_folder_fixture.h"

namespace {
using FormsTest = ProgramFolderTest;

TEST_F(FormsTest, TheFormsAreCreatedOnceInTheirOrderWithTheMainWindowFirst)
{
    const std::vector<QWidget*> forms = CreateForms();
    // Position matters as well as presence: each name is compared with the form at the same index,
    // so moving a form in the creation order fails here even if none is lost.
    const char* const expected[] = {
        "Form00_Haupt", "Form01_Projektverwaltung", "Form02_Anker", "FormHint", "FormProgressBar",
        "FormUber", "Form01_Projektdaten", "Form01_PositionBearbeiten", "Form01_PositionHinzufugen",
        "Form01_PositionEntfernen", "FormUpdate", "Form_VideoLaden", "Form03_Ergebnis", "Form_FR",
        "Form4", "DreiD_Import", "Form1", "Form18", "Form17", "Form2", "Form13", "Form3", "Form5",
        "ZELOption", "Form_Einbau_Montageteile"};
    // Has to stop the test on a mismatch, because the loop indexes expected by the number of
    // forms.
    ASSERT_EQ(forms.size(), std::size(expected));
    for (size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        ASSERT_NE(forms[i], nullptr);
        EXPECT_EQ(forms[i]->objectName().toStdString(), expected[i]);
        // Every form is a top-level object at this point; a Qt parent would delete it along with
        // itself.
        EXPECT_EQ(forms[i]->parent(), nullptr);
    }
    EXPECT_EQ(forms.front(), Form00_Haupt);
    EXPECT_EQ(forms[16], Form1);
    // Counted from zero in the list above, Form1 stands at 16 and ZELOption at 23. This ties the
    // global pointers to the created objects, not just to their names.
    EXPECT_EQ(forms[23], ZELOption);
    // The main window's creation has written the settings file beside the program.
    EXPECT_TRUE(QFile::exists(SettingsPath()));

    DestroyForms();
    EXPECT_EQ(Form00_Haupt, nullptr);
    EXPECT_EQ(Form1, nullptr);
    // The hook for embedding the panel form must be empty as well, or it could still be called
    // after the forms are gone.
    EXPECT_FALSE(static_cast<bool>(HostedForms().EmbedPanelForm));
}

// The window's look dresses its own tool bar, column headers and message panel only: the forms
// docked into it at the start keep the application's style, so that docking them does not
// restyle each of their controls.
TEST_F(FormsTest, TheDockedFormsKeepTheApplicationsStyle)
{
    CreateForms();
    Form00_Haupt->show();
    ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
    QStyle* const applicationStyle = QApplication::style();
    // The edits of the anchor panel and of the panel editor, docked into the window.
    int docked = 0;
    for (const QLineEdit* edit : Form00_Haupt->findChildren<QLineEdit*>()) {
        // The tool bar's own edits are dressed by the window's look, so they are left out of the
        // comparison.
        if (Form00_Haupt->Panel_SpBtn->isAncestorOf(edit))
            continue;
        EXPECT_EQ(edit->style(), applicationStyle) << edit->objectName().toStdString();
        // window() gives the topmost ancestor, so an edit counts only if its form really sits
        // inside the main window.
        docked += edit->window() == Form00_Haupt ? 1 : 0;
    }
    // Keeps the loop from passing on nothing: without docked forms there would be hardly any edits
    // to compare.
    EXPECT_GT(docked, 20);
    // The headers of the left column still stand out as bars.
    for (CategoryPanel* panel : {Form00_Haupt->CategoryPanel1, Form00_Haupt->CategoryPanel3}) {
        EXPECT_NE(panel->Header()->style(), applicationStyle);
        EXPECT_TRUE(panel->Header()->font().bold());
    }
    DestroyForms();
}

TEST_F(FormsTest, ResetProjectClearsThePlacingMarksOfTheHostedForms)
{
    CreateForms();
    Form00_Haupt->show();
    ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
    // The marks are set by hand so that the zeros below can only come from ResetProject.
    Form01_Projektverwaltung->Placed = 1;
    Form02_Anker->Placed = 1;
    Form03_Ergebnis->Placed = 1;
    Form1->Placed = 1;

    Form00_Haupt->ResetProject();

    EXPECT_EQ(Form01_Projektverwaltung->Placed, 0);
    EXPECT_EQ(Form02_Anker->Placed, 0);
    EXPECT_EQ(Form03_Ergebnis->Placed, 0);
    EXPECT_EQ(Form1->Placed, 0);
    // The reset also takes back the main window's own startup mark, which was 1 before the call.
    EXPECT_EQ(Form00_Haupt->StartupComplete, 0);
    DestroyForms();
}

// Starts the program itself, as a user would, in a private runtime, temp and program folder.
class ProgramProcessTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        for (const char* sub : {"runtime", "tmp", "program", "config", "data"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(sub)));
        // The XDG runtime directory is expected to be accessible to its owner only, and Qt checks
        // its permissions.
        QFile::setPermissions(root_.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void Start(QProcess& process, const QStringList& arguments = {})
    {
        // Built on the inherited environment so that settings such as library paths survive; only
        // the entries below are replaced.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_RUNTIME_DIR", root_.filePath("runtime"));
        env.insert("TMPDIR", root_.filePath("tmp"));
        env.insert("XDG_CONFIG_HOME", root_.filePath("config"));
        env.insert("XDG_DATA_HOME", root_.filePath("data"));
        env.insert("RDTQ_PROGRAM_DIR", root_.filePath("program"));
        // The tests recognise a message box by its text on standard error, as nobody is there to
        // click one away.
        env.insert("RDTQ_MESSAGE_BOXES_TO_STDERR", "1");
        env.insert("RDTQ_NO_NETWORK", "1");
        env.insert("RDTQ_REPORT_STARTUP_TIME", "1");
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(RDTQ_PROGRAM_FILE), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Reads standard error until the main window reports itself shown (or the process ends). The
    // limit is generous: a loaded two-core build machine can take many seconds to start a program.
    static bool WaitUntilShown(QProcess& process, QByteArray& seen)
    {
        QElapsedTimer clock;
        clock.start();
        // The output is gathered across reads, since the report may arrive in pieces. The short
        // waits of 100 ms let the loop notice an ended process or the 60 second limit soon.
        while (!seen.contains("main window shown") && clock.elapsed() < 60000) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(100);
            seen += process.readAllStandardError();
        }
        return seen.contains("main window shown");
    }

    static void Stop(QProcess& process)
    {
        if (process.state() != QProcess::NotRunning) {
            // A hard kill gives the program no chance to clean up; whatever it leaves lies in this
            // test's own folder.
            process.kill();
            process.waitForFinished(5000);
        }
    }

    // GoogleTest builds a new fixture for each test, so no lock or settings carry over; the folder
    // is removed with it.
    QTemporaryDir root_;
};

TEST_F(ProgramProcessTest, SecondInstanceShowsTheBoxAndEndsWhileTheFirstRunsOn)
{
    QProcess first;
    Start(first);
    QByteArray firstOutput;
    ASSERT_TRUE(WaitUntilShown(first, firstOutput)) << firstOutput.constData();

    QProcess second;
    Start(second);
    // The second instance has to end by itself, without Stop.
    ASSERT_TRUE(second.waitForFinished(60000));
    const QByteArray secondOutput = second.readAllStandardError();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(secondOutput.contains("rdtq message box [Korvesta]: Neu starten kann die Anwendung nicht"))
        << secondOutput.constData();
    EXPECT_FALSE(secondOutput.contains("main window shown")) << secondOutput.constData();

    EXPECT_EQ(first.state(), QProcess::Running);
    // False means that the first instance was still running after another 300 ms.
    EXPECT_FALSE(first.waitForFinished(300));
    firstOutput += first.readAllStandardError();
    EXPECT_FALSE(firstOutput.contains("message box")) << firstOutput.constData();
    Stop(first);
}

// The network library and the TLS, Kerberos and LDAP libraries it draws in are opened on the
// first transfer, not loaded at every start before the window can show.
TEST_F(ProgramProcessTest, TheStartedProgramHasNotLoadedTheNetworkLibrary)
{
    QProcess program;
    Start(program);
    QByteArray output;
    ASSERT_TRUE(WaitUntilShown(program, output)) << output.constData();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(program.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Proves that the map was really read and lists libraries; otherwise the two absences below
    // would say nothing.
    EXPECT_TRUE(mapped.contains("libQt6Widgets"));
    EXPECT_FALSE(mapped.contains("libcurl"));
    EXPECT_FALSE(mapped.contains("libssl"));
    Stop(program);
}

TEST_F(ProgramProcessTest, LockOfACrashedRunDoesNotBlockTheNextStart)
{
    QProcess crashed;
    Start(crashed);
    QByteArray output;
    ASSERT_TRUE(WaitUntilShown(crashed, output)) << output.constData();
    ::kill(static_cast<pid_t>(crashed.processId()), SIGKILL);
    // Collects the killed process, so that its process id no longer exists when the next start
    // meets the lock.
    ASSERT_TRUE(crashed.waitForFinished(5000));
    // Without a leftover lock file the next start would have nothing to overcome.
    ASSERT_TRUE(QFile::exists(root_.filePath("runtime/Korvesta-RDTQ.lock")));

    QProcess next;
    Start(next);
    QByteArray nextOutput;
    EXPECT_TRUE(WaitUntilShown(next, nextOutput)) << nextOutput.constData();
    EXPECT_FALSE(nextOutput.contains("message box")) << nextOutput.constData();
    Stop(next);
}

TEST_F(ProgramProcessTest, EmptyLockLeftByARunThatDiedWhileTakingItDoesNotBlockTheNextStart)
{
    const QString lockPath = root_.filePath("runtime/Korvesta-RDTQ.lock");
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // Dated back 3600 seconds, so the empty file is an hour old and not one just created by a
    // starting instance. Qt sets the time only on an open file.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();

    QProcess next;
    Start(next);
    QByteArray output;
    EXPECT_TRUE(WaitUntilShown(next, output)) << output.constData();
    EXPECT_FALSE(output.contains("message box")) << output.constData();
    Stop(next);
}
}  // namespace
