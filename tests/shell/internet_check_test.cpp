/*
 * Tests the main window's internet check, its document download and the server settings that both
 * use, against a fake network that lasts as long as a ScopedFakeNetwork object. The fake serves
 * files from a map and logs requests and probes, which the tests then compare. Message boxes
 * collect in the fixture's boxes, so a test can tell a silent result from a reported one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStandardPaths>

#include <memory>
#include <string>

#include "platform/core/atomic_file.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"
#include "support/fake_network.h"

namespace {

class InternetCheckTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Set before the window is built, so that Qt's standard paths lead to test locations and
        // not to the user's own folders. TearDown destroys the window before switching this back.
        QStandardPaths::setTestModeEnabled(true);
        window = std::make_unique<TForm00_Haupt>(nullptr);
        boxes.clear();
    }
    void TearDown() override
    {
        window.reset();
        QStandardPaths::setTestModeEnabled(false);
        ProgramFolderTest::TearDown();
    }

    std::unique_ptr<TForm00_Haupt> window;
};

TEST_F(InternetCheckTest, OfflineTellsTheUserInTheirLanguage)
{
    struct Case
    {
        const char* name;
        int32_t language;
        bool installed;
        bool online;
        uint8_t expected;
        const char* box;  // empty: no box
    };
    const Case cases[] = {
        {"online", 0, true, true, 0, ""},
        {"offline German", 0, true, false, 1, "Der Rechner hat zur Zeit kein Internet-Zugang."},
        {"offline English", 1, true, false, 1, "The computer currently has no internet access."},
        {"no network at all", 0, false, true, 1, "Der Rechner hat zur Zeit kein Internet-Zugang."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        window->SwitchLanguage(c.language);
        // Cleared a second time so that a box raised by the language switch is not counted.
        boxes.clear();
        std::unique_ptr<ScopedFakeNetwork> network;
        // Without a fake installed the check has to fail by itself: in the last row online is true
        // but is not used, and the result is still 1.
        if (c.installed) {
            network = std::make_unique<ScopedFakeNetwork>();
            (*network)->online = c.online;
        }
        EXPECT_EQ(window->CheckInternetConnection(), c.expected);
        if (*c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
            EXPECT_EQ(boxes[0].caption, "Korvesta");
            EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
    }
}

TEST_F(InternetCheckTest, ServerAndAccountComeFromTheSettings)
{
    ScopedFakeNetwork network;
    network->files["/dorm-et/Documents/ETA-16!0728_de.pdf"] = "%PDF-1.4 approval";

    // Without a "Server" section the program's defaults stand.
    const std::string local = window->FetchDocument("/dorm-et/Documents/ETA-16!0728_de.pdf");
    ASSERT_EQ(network->requests.size(), 1u);
    EXPECT_EQ(network->requests[0].host, "ftp.korvesta.com");
    EXPECT_EQ(network->requests[0].password.size(), 11u);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(local, content));
    EXPECT_EQ(content, "%PDF-1.4 approval");
    EXPECT_TRUE(boxes.empty());

    // What the settings file names is used, and the program's own settings keep it.
    window->WriteSettings();
    QFile file(SettingsPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[Server]\nProbeAddress=https://probe.example.test/\nHost=files.example.test\n"
               "User=someone\nDownloadPassword=doc-secret\n");
    file.close();
    // Writing again after the append proves that a rewrite keeps the Server section. The same
    // window then uses the new values without being rebuilt.
    window->WriteSettings();
    EXPECT_EQ(window->CheckInternetConnection(), 0);
    EXPECT_EQ(network->probes.back(), "https://probe.example.test/");
    window->FetchDocument("/dorm-et/Documents/ETA-16!0728_de.pdf");
    ASSERT_EQ(network->requests.size(), 2u);
    EXPECT_EQ(network->requests[1].host, "files.example.test");
    EXPECT_EQ(network->requests[1].user, "someone");
    EXPECT_EQ(network->requests[1].password, "doc-secret");
}

TEST_F(InternetCheckTest, FailedDocumentDownloadIsReportedWithoutThePassword)
{
    ScopedFakeNetwork network;
    EXPECT_EQ(window->FetchDocument("/dorm-et/CAD/RDTS-ETA-Querschnitte.zip"), "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("/dorm-et/CAD/RDTS-ETA-Querschnitte.zip"), std::string::npos);
    // An empty password would be found at position 0 and fail here, so this also requires that the
    // request carried one.
    EXPECT_EQ(boxes[0].text.find(network->requests.at(0).password), std::string::npos);
}

}  // namespace
