/*
 * Runs the program's online commands and its start-up update check against a fake network whose
 * files, online flag and request log the tests set and read. Start puts a version file on the fake
 * server, builds and shows the program, then replaces the desktop opener with a recorder. Message
 * boxes gather in boxes, and the update dialog is closed by a watcher that has to be armed before
 * the step that opens it.
 */
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/create_forms.h"
#include "platform/controls.h"
#include "platform/core/atomic_file.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/hosted_forms.h"
#include "shell/Form_Update.h"
#include "shell/Form_Video_Laden.h"
#include "shell/program_folder_fixture.h"
#include "shell/version_info.h"
#include "support/fake_network.h"

using namespace widget_events;

namespace {

const char* const VersionPath = "//dorm-et//DownloadUpdate//RDTQ//setup_RDTQ.ID";

// The whole program started as the user starts it, on a fake network; what the desktop would open
// is recorded instead.
class OnlineCommandsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Qt's test mode moves the standard writable locations to test directories, away from the
        // user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // Set before any Start, since the start-up compares the server's build with this one: 116
        // is newer than 0115, 115 is not.
        SetVersionValuesForTesting("0.1.1.5", "0115");
    }
    void TearDown() override
    {
        // The forms go first, while the version values and folder they ran with still stand. A
        // test may have destroyed them already, so a repeated call has to work.
        DestroyForms();
        SetVersionValuesForTesting("", "");
        QStandardPaths::setTestModeEnabled(false);
        ProgramFolderTest::TearDown();
    }

    // Starts the program as the user does; the update server holds the given version file.
    void Start(const std::string& versionFile = "0.1.1.5\n115\n")
    {
        network->files[VersionPath] = versionFile;
        CreateForms();
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        ASSERT_EQ(Form00_Haupt->StartupComplete, 1);
        HostedForms().OpenWithDesktop = [this](const std::string& address) { opened.push_back(address); };
        // The start-up has already asked for the version file; clearing the log lets a test count
        // its own command's requests from zero.
        network->requests.clear();
    }

    ScopedFakeNetwork network;
    std::vector<std::string> opened;
};

TEST_F(OnlineCommandsTest, DocumentLinkDownloadsAndOpensTheLocalCopy)
{
    Start();
    EXPECT_TRUE(boxes.empty());
    // The splash stands beside the started window without taking the keyboard from it.
    EXPECT_TRUE(Form_VideoLaden->isVisible());
    EXPECT_TRUE(Form00_Haupt->isActiveWindow());
    network->files["/dorm-et/Documents/ETA-16!0728_en.pdf"] = "%PDF-1.4 english";
    Form00_Haupt->Pdf2->trigger();
    ASSERT_EQ(opened.size(), 1u);
    // toLocalFile gives an empty string for anything but a file URL, so the read below fails if
    // the web address was opened instead of the copy.
    const std::string local = QUrl(QString::fromStdString(opened[0])).toLocalFile().toStdString();
    std::string content;
    ASSERT_TRUE(ReadWholeFile(local, content));
    EXPECT_EQ(content, "%PDF-1.4 english");
    ASSERT_EQ(network->requests.size(), 1u);
    EXPECT_EQ(network->requests[0].path, "/dorm-et/Documents/ETA-16!0728_en.pdf");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(OnlineCommandsTest, OfflineEveryOnlineCommandShowsTheBoxAndDoesNothingElse)
{
    Start();
    boxes.clear();
    // Offline only after the start-up check has passed silently, so the four boxes counted below
    // come from the four commands, one each.
    network->online = false;
    network->files["/dorm-et/Documents/ETA-16!0728_de.pdf"] = "%PDF";
    Form00_Haupt->Pdf1->trigger();
    Click(*Form00_Haupt->SpBtn_WWW);
    Click(*Form00_Haupt->SpBtn_Help);
    Click(*Form00_Haupt->SpBtn_Update);
    ASSERT_EQ(boxes.size(), 4u);
    for (const MessageBoxRequest& box : boxes) {
        EXPECT_EQ(box.text, "Der Rechner hat zur Zeit kein Internet-Zugang.");
        EXPECT_EQ(box.caption, "Korvesta");
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(network->requests.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The start-up checks the update server without a word unless a newer build is there: then it
// shows the update dialog, and the start-up goes on once the user has closed it.
TEST_F(OnlineCommandsTest, StartupOpensTheUpdateDialogOnlyForANewerBuild)
{
    struct Case
    {
        const char* name;
        const char* versionFile;
        bool dialog;
    };
    const Case cases[] = {
        {"newer build", "0.1.1.6\n116\n", true},
        {"same build", "0.1.1.5\n115\n", false},
        {"older build", "0.1.1.4\n114\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        bool dialogShown = false;
        // The start-up makes the dialog.
        const WhenShown closeTheDialog([] { return FormUpdate && FormUpdate->isVisible(); },
                                       [&] {
                                           dialogShown = true;
                                           EXPECT_TRUE(FormUpdate->BitBtn_Download->isVisible());
                                           Click(*FormUpdate->BitBtn_Close);
                                       });
        // Start returns only after the watcher has closed the dialog, so for build 116 dialogShown
        // is already true here. For 115 and 114 the watcher never fires and it stays false.
        Start(c.versionFile);
        EXPECT_EQ(dialogShown, c.dialog);
        EXPECT_TRUE(boxes.empty());
        DestroyForms();
    }
}

TEST_F(OnlineCommandsTest, StartupGoesOnWhenTheUpdateCheckFails)
{
    network->online = false;
    Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Der Rechner hat zur Zeit kein Internet-Zugang.");
    DestroyForms();

    network->online = true;
    boxes.clear();
    // The first line names a newer version, but the second, where the build number belongs, is no
    // number; the error box has to quote it.
    Start("0.1.1.6\nnot a build\n");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    EXPECT_NE(boxes[0].text.find("not a build"), std::string::npos);
}

TEST_F(OnlineCommandsTest, UpdateButtonChecksAndShowsTheDialog)
{
    Start();
    // The start-up saw build 115 and stayed silent; the button has to read the file again to find
    // 116.
    network->files[VersionPath] = "0.1.1.6\n116\n";
    bool dialogShown = false;
    const WhenShown closeTheDialog(*FormUpdate, [&] {
        dialogShown = true;
        EXPECT_EQ(FormUpdate->L_Hinweis->text(), "Die neue Version von Korvesta-VX20.1.1.6 steht zum Download bereit.");
        Click(*FormUpdate->BitBtn_Close);
    });
    Click(*Form00_Haupt->SpBtn_Update);
    EXPECT_TRUE(dialogShown);
}

}  // namespace
