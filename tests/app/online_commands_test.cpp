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
#include "shell/program_folder_fixture.h"
#include "support/fake_network.h"

using namespace widget_events;

namespace {

// The whole program started as the user starts it, on a fake network; what the desktop would open
// is recorded instead.
class OnlineCommandsTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        CreateForms();
        ASSERT_TRUE(ShowActive(*Form00_Haupt));
        HostedForms().OpenWithDesktop = [this](const std::string& address) { opened.push_back(address); };
        boxes.clear();
    }
    void TearDown() override
    {
        DestroyForms();
        QStandardPaths::setTestModeEnabled(false);
        ProgramFolderTest::TearDown();
    }

    ScopedFakeNetwork network;
    std::vector<std::string> opened;
};

TEST_F(OnlineCommandsTest, DocumentLinkDownloadsAndOpensTheLocalCopy)
{
    network->files["/dorm-et/Documents/ETA-16!0728_en.pdf"] = "%PDF-1.4 english";
    Form00_Haupt->Pdf2->trigger();
    ASSERT_EQ(opened.size(), 1u);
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

}  // namespace
