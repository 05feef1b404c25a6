/*
 * Starts the main form with a project path among its command-line arguments and checks which
 * files, position, title and message boxes result. The fixture adds a scratch folder to
 * ProjectFormsTest. StartWith must set the arguments before it shows the window, since the tests
 * look at the outcome of the start right after that.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"
#include "platform/widget_events.h"
#include "project/Form_01_Projektverwaltung.h"
#include "project/project_file.h"
#include "project/project_lifecycle.h"
#include "project_forms_fixture.h"
#include "support/scratch_folder.h"

namespace {

// The program started with a project file named on its command line.
class CommandLineProjectTest : public ProjectFormsTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the forms exist for as long as
        // the scratch folder does.
        ProjectFormsTest::SetUp();
        scratch = ScratchFolder("rdtq-command-line");
        QDir(QString::fromStdString(scratch)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(scratch)));
    }
    void TearDown() override
    {
        QDir(QString::fromStdString(scratch)).removeRecursively();
        ProjectFormsTest::TearDown();
    }
    void StartWith(const std::string& path)
    {
        Form00_Haupt->CommandLineArguments = {QString::fromStdString(path)};
        ASSERT_TRUE(widget_events::ShowActive(*Form00_Haupt));
    }
    std::string scratch;
};

TEST_F(CommandLineProjectTest, TheNamedProjectOpensWithItsLastPosition)
{
    const std::string path = scratch + "Halle B.vx2";
    ASSERT_TRUE(WriteFileAtomically(path, "<KorvestaXmlFile><WandNord Name=\"WandNord\" PosStk=\"4\"/>"
                                          "<WandOst Name=\"WandOst\" PosStk=\"2\"/></KorvestaXmlFile>"));
    StartWith(path);
    TStringGrid& list = *Form01_Projektverwaltung->StrGrid;
    // The header row and the two positions of the file.
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.Cell(0, 2), QStringLiteral("WandOst"));
    EXPECT_EQ(ProjectFile::Instance().ProjectFilePath(), path);
    EXPECT_EQ(ProjectFile::Instance().WorkingFilePath(), path);
    EXPECT_EQ(ProjectFileInUse(*Form00_Haupt), path);
    // Counts like the list's rows, from 1 below the header, so WandOst, the last of two, is 2.
    EXPECT_EQ(Form00_Haupt->CurrentPosition, 2);
    EXPECT_EQ(Form00_Haupt->PositionLoaded, 1);
    EXPECT_EQ(Form00_Haupt->windowTitle().toStdString(), Form00_Haupt->WindowTitle + path + " - WandOst");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CommandLineProjectTest, ADamagedProjectIsNamedAndTheWorkingCopyStays)
{
    const std::string path = scratch + "Kaputt.vx2";
    // The text breaks off inside a tag, so it cannot be read as XML.
    ASSERT_TRUE(WriteFileAtomically(path, "<KorvestaXmlFile><Wand"));
    StartWith(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path), std::string::npos);
    // The working file is still the one in the Projects folder, and its Position1 is still listed
    // below.
    EXPECT_EQ(ProjectFile::Instance().WorkingFilePath(), FolderText() + "Projects/Project.vx2~");
    EXPECT_TRUE(ProjectFile::Instance().ProjectFilePath().empty());
    EXPECT_EQ(ProjectFileInUse(*Form00_Haupt), ProjectFile::Instance().WorkingFilePath());
    EXPECT_EQ(Form01_Projektverwaltung->StrGrid->Cell(0, 1), QStringLiteral("Position1"));
    // The failed start must not write to the damaged file.
    EXPECT_EQ(ReadFile(path), "<KorvestaXmlFile><Wand");
}

}  // namespace
