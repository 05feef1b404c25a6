#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/core/atomic_file.h"
#include "platform/widget_events.h"
#include "shell/Form_00_Haupt.h"
#include "shell/Form_Update.h"
#include "shell/program_folder_fixture.h"
#include "shell/version_info.h"
#include "support/fake_network.h"

using namespace widget_events;

namespace {

const char* const VersionPath = "//dorm-et//DownloadUpdate//RDTQ//setup_RDTQ.ID";
const char* const InstallerServerPath = "//dorm-et//DownloadUpdate//RDTQ//setup_RDTQ.exe";
const char* const UpToDateGerman = "Sie arbeiten bereits mit der neuen Version von Korvesta-VX2.";

std::string Sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// The update dialog of a program whose build number is "0115", on a fake network.
class UpdateDialogTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        SetVersionValuesForTesting("0.1.1.5", "0115");
        Form00_Haupt = new TForm00_Haupt(nullptr);
        Form00_Haupt->SwitchLanguage(0);
        Form00_Haupt->Update_Pfad = FolderText() + "Update/";
        ASSERT_TRUE(QDir().mkpath(Folder() + QStringLiteral("Update")));
        dialog = new TFormUpdate(nullptr);
        dialog->StartProgram = [this](const QString& program) {
            started.push_back(program.toStdString());
            return true;
        };
        dialog->EndProgram = [this] { ++ended; };
        boxes.clear();
    }
    void TearDown() override
    {
        delete dialog;
        delete Form00_Haupt;
        Form00_Haupt = nullptr;
        SetVersionValuesForTesting("", "");
        ProgramFolderTest::TearDown();
    }

    bool Shown(QWidget* widget) const { return widget->isVisible(); }
    std::string Hint() const { return dialog->L_Hinweis->text().toStdString(); }

    // The dialog after a check that offered the new build 116, and a click on Download.
    void Download(const std::string& versionFile)
    {
        network->files[VersionPath] = versionFile;
        ASSERT_TRUE(ShowActive(*dialog));
        ASSERT_TRUE(Shown(dialog->BitBtn_Download));
        Click(*dialog->BitBtn_Download);
    }

    ScopedFakeNetwork network;
    TFormUpdate* dialog = nullptr;
    std::vector<std::string> started;
    int ended = 0;
};

TEST_F(UpdateDialogTest, CheckComparesTheServersBuildWithTheProgramsOwn)
{
    struct Case
    {
        const char* name;
        const char* versionFile;
        const char* hint;
        bool download;
    };
    const Case cases[] = {
        {"newer build", "0.1.1.6\r\n116\r\n",
         "Die neue Version von Korvesta-VX20.1.1.6 steht zum Download bereit.", true},
        {"same build", "0.1.1.5\n115\n", UpToDateGerman, false},
        {"older build", "0.1.1.4\n114\n", UpToDateGerman, false},
        {"third line ignored", "0.1.1.6\n116\nsomething else\nand more\n",
         "Die neue Version von Korvesta-VX20.1.1.6 steht zum Download bereit.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network->files[VersionPath] = c.versionFile;
        network->requests.clear();
        ASSERT_TRUE(ShowActive(*dialog));
        EXPECT_EQ(dialog->L_AVer->text(), "0.1.1.5");
        EXPECT_EQ(dialog->L_AVerNum->text(), "0115");
        EXPECT_EQ(dialog->OwnBuild, 115);
        EXPECT_EQ(Hint(), c.hint);
        EXPECT_TRUE(Shown(dialog->L_Hinweis));
        EXPECT_EQ(Shown(dialog->BitBtn_Download), c.download);
        EXPECT_FALSE(Shown(dialog->BitBtn_Install));
        EXPECT_TRUE(Shown(dialog->BitBtn_Close));
        EXPECT_FALSE(Shown(dialog->L_NVer));
        // The check reads the version file with the version password of the settings' account.
        ASSERT_EQ(network->requests.size(), 1u);
        EXPECT_EQ(network->requests[0].path, VersionPath);
        EXPECT_EQ(network->requests[0].password.size(), 10u);
        // The check button checks again.
        Click(*dialog->BitBtn_Prufen);
        EXPECT_EQ(network->requests.size(), 2u);
        EXPECT_EQ(Hint(), c.hint);
        Click(*dialog->BitBtn_Close);
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(UpdateDialogTest, EnglishHintNamesTheNewVersion)
{
    Form00_Haupt->SwitchLanguage(1);
    network->files[VersionPath] = "0.1.1.6\n116\n";
    ASSERT_TRUE(ShowActive(*dialog));
    EXPECT_EQ(Hint(), "The new version of Korvesta-VX2 0.1.1.6 is available for download.");
    EXPECT_EQ(dialog->BitBtn_Download->text(), "Download");
    EXPECT_EQ(dialog->L_AktuelleVer->text(), "Current Version: ");
}

TEST_F(UpdateDialogTest, DownloadReplacesAnOlderInstallerAndOffersTheInstall)
{
    const std::string local = FolderText() + "Update/setup_RDTQ.exe";
    ASSERT_TRUE(WriteFileAtomically(local, "an older installer of another size"));
    const std::string installer(5000, 'x');
    network->files[InstallerServerPath] = installer;
    network->chunkBytes = 1000;
    Download("0.1.1.6\n116\n");
    std::string content;
    ASSERT_TRUE(ReadWholeFile(local, content));
    EXPECT_EQ(content, installer);
    EXPECT_EQ(network->requests.back().path, InstallerServerPath);
    EXPECT_EQ(network->requests.back().password.size(), 11u);
    EXPECT_EQ(dialog->ProgressBar_Update->maximum(), 4089668);
    EXPECT_EQ(dialog->ProgressBar_Update->value(), 5000);
    EXPECT_TRUE(Shown(dialog->ProgressBar_Update));
    EXPECT_FALSE(Shown(dialog->BitBtn_Download));
    EXPECT_TRUE(Shown(dialog->BitBtn_Install));
    EXPECT_EQ(dialog->BitBtn_Install->y(), dialog->BitBtn_Download->y());
    EXPECT_TRUE(Shown(dialog->BitBtn_Close));
    EXPECT_TRUE(boxes.empty());
}

// A failed transfer told the buttons that it had ended; the dialog must not then offer to install
// a file it never got.
TEST_F(UpdateDialogTest, FailedDownloadNeverOffersTheInstall)
{
    Download("0.1.1.6\n116\n");  // the server has no installer
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Error);
    EXPECT_NE(boxes[0].text.find("setup_RDTQ.exe"), std::string::npos);
    EXPECT_FALSE(Shown(dialog->BitBtn_Install));
    EXPECT_TRUE(Shown(dialog->BitBtn_Download));
    EXPECT_TRUE(Shown(dialog->BitBtn_Close));
    EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("Update/setup_RDTQ.exe")));
}

TEST_F(UpdateDialogTest, FailedCheckIsReportedAndLeavesTheDialogAsItWas)
{
    struct Case
    {
        const char* name;
        const char* versionFile;  // null: the server has none
        const char* reason;
    };
    const Case cases[] = {
        {"no version file", nullptr, "setup_RDTQ.ID"},
        {"build is no number", "0.1.1.6\n11b\n", "\"11b\""},
        {"no second line", "0.1.1.6\n", "\"\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network->files.erase(VersionPath);
        if (c.versionFile)
            network->files[VersionPath] = c.versionFile;
        boxes.clear();
        ASSERT_TRUE(ShowActive(*dialog));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(c.reason), std::string::npos) << boxes[0].text;
        EXPECT_FALSE(Shown(dialog->BitBtn_Download));
        EXPECT_FALSE(Shown(dialog->BitBtn_Install));
        EXPECT_TRUE(Shown(dialog->BitBtn_Close));
        Click(*dialog->BitBtn_Close);
    }
}

TEST_F(UpdateDialogTest, OfflineCheckShowsTheBoxAndNothingElse)
{
    network->online = false;
    network->files[VersionPath] = "0.1.1.6\n116\n";
    ASSERT_TRUE(ShowActive(*dialog));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Der Rechner hat zur Zeit kein Internet-Zugang.");
    EXPECT_TRUE(network->requests.empty());
    EXPECT_FALSE(Shown(dialog->L_Hinweis));
    EXPECT_FALSE(Shown(dialog->BitBtn_Download));
}

// The downloaded installer runs only when it is exactly the file the version file's third line
// names by its SHA-256; the program then ends through its main window.
TEST_F(UpdateDialogTest, InstallRunsOnlyAnInstallerMatchingItsChecksum)
{
    const std::string installer = "the installer's bytes";
    struct Case
    {
        const char* name;
        std::string thirdLine;
        bool runs;
    };
    const Case cases[] = {
        {"matching checksum", Sha256(installer), true},
        {"upper-case checksum", QString::fromStdString(Sha256(installer)).toUpper().toStdString(), true},
        {"no checksum", "", false},
        {"another file's checksum", Sha256("something else"), false},
        {"not a checksum", "see the release notes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        ended = 0;
        boxes.clear();
        network->files[InstallerServerPath] = installer;
        Download("0.1.1.6\n116\n" + c.thirdLine + "\n");
        ASSERT_TRUE(Shown(dialog->BitBtn_Install));
        Click(*dialog->BitBtn_Install);
        EXPECT_FALSE(dialog->isVisible());
        if (c.runs) {
            EXPECT_EQ(started, std::vector<std::string>{FolderText() + "Update/setup_RDTQ.exe"});
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(ended, 0);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("Prüfsumme"), std::string::npos) << boxes[0].text;
        }
    }
}

}  // namespace
