/*
 * Swaps state that outlives a single test (program folder, message box handler, hosted-form steps)
 * in SetUp and puts it back in TearDown. A derived fixture has to run this SetUp before it creates
 * forms and this TearDown after it has deleted them.
 */
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/message_box.h"
#include "shell/hosted_forms.h"
#include "shell/program_folder.h"

// Gives each test its own program folder (settings file and working folders land there), records
// every message box and starts with no hosted-form steps wired.
class ProgramFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        previousFolder_ = SetProgramFolderForTesting(folder_.path());
        // The handler captures this fixture, so it must be replaced in TearDown before the fixture
        // is destroyed. It answers Ok at once, so no test waits for a user.
        previousHandler_ = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return MsgAnswer::Ok;
        });
        HostedForms() = HostedFormSteps{};
    }

    void TearDown() override
    {
        HostedForms() = HostedFormSteps{};
        SetMessageBoxHandler(previousHandler_);
        SetProgramFolderForTesting(previousFolder_);
    }

    QString Folder() const { return WithTrailingSeparator(folder_.path()); }
    std::string FolderText() const { return Folder().toStdString(); }
    QString SettingsPath() const { return Folder() + QStringLiteral("Korvesta-RDTQ.ini"); }

    void WriteSettingsFile(const QByteArray& bytes) const
    {
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::vector<MessageBoxRequest> boxes;

private:
    QTemporaryDir folder_;
    QString previousFolder_;
    MessageBoxHandler previousHandler_;
};
