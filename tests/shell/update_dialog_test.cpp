#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QProgressBar>
#include <QStandardPaths>
#include <QTextDocument>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string Hex(const unsigned char* bytes, size_t size)
{
    std::string hex(2 * size + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

// An Ed25519 key pair of the tests, made afresh for each test.
struct SigningKey
{
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
    unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
    SigningKey()
    {
        EXPECT_GE(sodium_init(), 0);
        crypto_sign_keypair(publicKey, secretKey);
    }
    std::string PublicHex() const { return Hex(publicKey, sizeof publicKey); }
    std::string Sign(const std::string& text) const
    {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                             secretKey);
        return Hex(signature, sizeof signature);
    }
    // The version file of build 116 whose installer is `installer`, signed by this key.
    std::string VersionFile(const std::string& installer) const
    {
        const std::string sha = Sha256(installer);
        return "0.1.1.6\n116\n" + sha + "\n" + Sign("setup_RDTQ.exe\n116\n" + sha) + "\n";
    }
};

std::string FileContent(const std::string& path)
{
    std::string content;
    ReadWholeFile(path, content);
    return content;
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
        WriteSettingsFile(QByteArray("[Server]\nUpdatePublicKey=") + QByteArray::fromStdString(key.PublicHex()) + "\n");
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
    SigningKey key;  // the key whose public half the settings carry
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
// names by its SHA-256, and the fourth line signs that checksum and the build number with the update
// key of the settings; the program then ends through its main window.
TEST_F(UpdateDialogTest, InstallRunsOnlyAnInstallerMatchingItsChecksumAndSignature)
{
    const std::string installer = "the installer's bytes";
    const std::string sha = Sha256(installer);
    const std::string signedText = "setup_RDTQ.exe\n116\n" + sha;
    const SigningKey otherKey;
    struct Case
    {
        const char* name;
        std::string lines;  // the version file's third and later lines
        bool runs;
    };
    const Case cases[] = {
        {"checksum and signature", sha + "\n" + key.Sign(signedText), true},
        {"upper-case checksum and signature", QString::fromStdString(sha + "\n" + key.Sign(signedText)).toUpper().toStdString(),
         true},
        {"no checksum", "", false},
        {"another file's checksum", Sha256("something else") + "\n" + key.Sign("setup_RDTQ.exe\n116\n" + Sha256("something else")),
         false},
        {"not a checksum", "see the release notes", false},
        {"checksum without signature", sha, false},
        {"signed by another key", sha + "\n" + otherKey.Sign(signedText), false},
        {"signed for another build", sha + "\n" + key.Sign("setup_RDTQ.exe\n117\n" + sha), false},
        {"damaged signature", sha + "\n" + std::string(128, '0'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        ended = 0;
        boxes.clear();
        network->files[InstallerServerPath] = installer;
        Download("0.1.1.6\n116\n" + c.lines + "\n");
        ASSERT_TRUE(Shown(dialog->BitBtn_Install));
        Click(*dialog->BitBtn_Install);
        EXPECT_FALSE(dialog->isVisible());
        if (c.runs) {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(FileContent(started[0]), installer);
            EXPECT_EQ(ended, 1);
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_TRUE(started.empty());
            EXPECT_EQ(ended, 0);
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("Prüfsumme und der Signatur"), std::string::npos) << boxes[0].text;
        }
    }
}

// Another process could replace the checked installer before it starts, and an empty update folder
// setting checked "./setup_RDTQ.exe" and started whatever PATH found under that name: the program
// starts, by its absolute path, a copy in a folder that only this user can write.
TEST_F(UpdateDialogTest, InstallerSwappedAfterItsCheckIsNeverStarted)
{
    const std::string installer = "the installer's bytes";
    const std::string updateFolder = FolderText() + "Update/";
    for (const std::string& setting : {updateFolder, std::string()}) {
        SCOPED_TRACE("update folder setting \"" + setting + "\"");
        Form00_Haupt->Update_Pfad = setting;
        started.clear();
        std::string contentAtStart;
        dialog->StartProgram = [&](const QString& program) {
            // Another process swaps the installer of the update folder at the last moment.
            EXPECT_TRUE(WriteFileAtomically(updateFolder + "setup_RDTQ.exe", "a swapped installer"));
            started.push_back(program.toStdString());
            contentAtStart = FileContent(program.toStdString());
            return true;
        };
        network->files[InstallerServerPath] = installer;
        Download(key.VersionFile(installer));
        EXPECT_EQ(FileContent(updateFolder + "setup_RDTQ.exe"), installer);
        Click(*dialog->BitBtn_Install);
        ASSERT_EQ(started.size(), 1u) << (boxes.empty() ? "" : boxes[0].text);
        EXPECT_EQ(contentAtStart, installer);
        ASSERT_EQ(started[0].front(), '/');
        const std::string folder = started[0].substr(0, started[0].rfind('/'));
        EXPECT_NE(folder + "/", updateFolder);
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
    }
}

// The installer was read through a link planted at its name after the download: a file elsewhere
// with the installer's bytes ran as if the download had written it. A link is never followed, as at
// every file the program opens; the box names it, nothing runs and the linked file stays as it was.
TEST_F(UpdateDialogTest, ALinkAtTheInstallersNameIsNeverFollowed)
{
    const std::string installer = "the installer's bytes";
    const std::string updateFolder = FolderText() + "Update/";
    const std::string elsewhere = FolderText() + "elsewhere.exe";
    ASSERT_TRUE(WriteFileAtomically(elsewhere, installer));
    for (const std::string& linked : {elsewhere, FolderText() + "nowhere.exe"}) {
        SCOPED_TRACE("a link to " + linked);
        started.clear();
        boxes.clear();
        network->files[InstallerServerPath] = installer;
        Download(key.VersionFile(installer));
        ASSERT_TRUE(Shown(dialog->BitBtn_Install));
        const std::string path = updateFolder + "setup_RDTQ.exe";
        ASSERT_EQ(FileContent(path), installer);
        ASSERT_EQ(::unlink(path.c_str()), 0);
        ASSERT_EQ(::symlink(linked.c_str(), path.c_str()), 0);
        Click(*dialog->BitBtn_Install);
        EXPECT_TRUE(started.empty());
        EXPECT_EQ(ended, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find("\"" + path + "\" wird nicht gestartet."), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(path + ": An dieser Stelle steht eine Verknüpfung."), std::string::npos)
            << boxes[0].text;
        EXPECT_EQ(FileContent(elsewhere), installer);
        ASSERT_EQ(::unlink(path.c_str()), 0);
    }
}

// The version file's first line is the server's text: markup in it shows as written and loads no
// picture.
TEST_F(UpdateDialogTest, ServerTextIsShownAsPlainText)
{
    network->files[VersionPath] = "<h1>0.1.1.6</h1><img src=\"/etc/rdtq.png\">\n116\n";
    ASSERT_TRUE(ShowActive(*dialog));
    ASSERT_TRUE(Qt::mightBeRichText(dialog->L_Hinweis->text()));
    EXPECT_NE(Hint().find("<h1>0.1.1.6</h1>"), std::string::npos);
    for (const QLabel* label : {static_cast<QLabel*>(dialog->L_Hinweis), static_cast<QLabel*>(dialog->L_NVer)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// Only the settings may allow a server without TLS, and the dialog then says that the connection
// may not be encrypted.
TEST_F(UpdateDialogTest, PlainConnectionIsAllowedOnlyBySettingAndThenNamed)
{
    struct Case
    {
        const char* settings;
        bool allowed;
    };
    const Case cases[] = {
        {"", false},
        {"AllowPlainFtp=0\n", false},
        {"AllowPlainFtp=yes\n", false},
        {"AllowPlainFtp=1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettingsFile(QByteArray("[Server]\n") + c.settings);
        network->files[VersionPath] = "0.1.1.6\n116\n";
        network->requests.clear();
        ASSERT_TRUE(ShowActive(*dialog));
        ASSERT_EQ(network->requests.size(), 1u);
        EXPECT_EQ(network->requests[0].allowUnencrypted, c.allowed);
        EXPECT_EQ(Hint().find("nicht verschlüsselt") != std::string::npos, c.allowed) << Hint();
        Click(*dialog->BitBtn_Close);
    }
}

}  // namespace
