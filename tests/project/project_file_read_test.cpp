// Reading a project file is bounded, and bytes that stop being a project file (zeros, a zero byte,
// content after the project's end, a file larger than any project) are damage: the file is refused
// with the place where it stops being one, in the user's language, and stays as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/message_box_answerer.h"
#include "project/project_file_read.h"
#include "project_session_fixture.h"

namespace {
namespace ev = widget_events;
using Stop = ProjectFileRead::Stop;

class ProjectFileReadTest : public ProjectSessionTest
{
protected:
    void TearDown() override
    {
        LargestProjectFile() = size_t(1) << 30;
        ProjectSessionTest::TearDown();
    }

    // A project of one position as the program writes it; the file stays open in the program.
    std::string SavedProject()
    {
        const std::string path = scratch + "Halle.vx2";
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_SaveAs);
        EXPECT_EQ(ProjectFileInUse(Window()), path);
        return ReadFile(path);
    }

    // Open through the tool bar; the boxes it shows.
    std::vector<MessageBoxRequest> Open(const std::string& path)
    {
        ScopedMessageBoxAnswerer answers({MsgAnswer::No});
        ScopedFileDialogAnswerer dialogs({path});
        ev::Click(*Window().SpBtn_PrjOpen);
        return answers.Requests();
    }

    static void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    static void Append(const std::string& path, size_t count, char c)
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        const std::string block(size_t(1) << 20, c);
        for (size_t done = 0; done < count; done += block.size())
            out.write(block.data(), std::streamsize(std::min(block.size(), count - done)));
    }

    static struct stat Stat(const std::string& path)
    {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info;
    }

    // The line and column, as a box names them, of byte `offset` of `text`.
    static std::string Place(const std::string& text, size_t offset)
    {
        const auto [line, column] = LineAndColumnAt(text, offset);
        return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column);
    }
};

// A project followed by 2 GB of zeros opened without a word (4,5 s, 4,1 GB of memory) and Save cut
// the tail off; a sparse file of 2 GB was refused only after 6,6 s and 4,1 GB; a project followed
// by text, a second root, or a few zero bytes opened as if whole. The reading stops where the file
// stops being a project file and keeps no more than it read; the file is refused with the place and
// stays as it was (its whole position offered for a new file, declined here), and the project open
// before stays open.
TEST_F(ProjectFileReadTest, AProjectFollowedByZerosOrMoreOpenedWithoutAWord)
{
    const std::string project = SavedProject();
    const std::string open = ProjectFileInUse(Window());
    const off_t giga = off_t(1) << 30;
    const size_t end = project.size();
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> make;
        Stop stop;
        size_t mostRead;        // bytes kept of the file
        std::string refusal;    // what the box says after the file's name
        bool offered = true;    // the project's whole position is offered for a new file
    };
    const std::string zeros = ": Ab " + Place(project, end) + " enthält die Datei nur noch Nullbytes";
    const std::string after = ": Nach dem Ende des Projekts folgt ab " + Place(project, end) + " weiterer Inhalt";
    const Case cases[] = {
        {"project and 2 GB of zeros", [&](const std::string& path) {
             Write(path, project);
             ASSERT_EQ(::truncate(path.c_str(), 2 * giga), 0);
         }, Stop::ZeroBlock, end, zeros},
        {"2 GB of zeros (sparse)", [&](const std::string& path) {
             Write(path, "");
             ASSERT_EQ(::truncate(path.c_str(), 2 * giga), 0);
         }, Stop::ZeroBlock, 0, ": Ab Zeile 1, Spalte 1 enthält die Datei nur noch Nullbytes", false},
        {"project and 3 MB of text", [&](const std::string& path) {
             Write(path, project);
             Append(path, size_t(3) << 20, 'x');
         }, Stop::PastRootEnd, end + (size_t(64) << 10), after},
        {"project and 3 MB of blanks and a letter", [&](const std::string& path) {
             Write(path, project);
             Append(path, size_t(3) << 20, ' ');
             Append(path, 1, 'y');
         }, Stop::PastRootEnd, end + (size_t(64) << 10), ": Nach dem Ende des Projekts folgt ab "},
        {"project and a few letters", [&](const std::string& path) { Write(path, project + "xyz"); },
         Stop::None, end + 3, after},
        {"project and a second root", [&](const std::string& path) {
             Write(path, project + "<KorvestaXmlFile/>\n");
         }, Stop::None, end + 19, after},
        {"project and two zero bytes", [&](const std::string& path) {
             Write(path, project + std::string(2, '\0'));
         }, Stop::None, end + 2, zeros},
        {"a zero byte in the project", [&](const std::string& path) {
             std::string text = project;
             text[end / 2] = '\0';
             Write(path, text);
         }, Stop::None, end, ": In " + Place(project, end / 2) + " steht ein Nullbyte", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = scratch + "Gross.vx2";
        c.make(path);
        const struct stat before = Stat(path);

        ProjectFileRead read;
        ASSERT_TRUE(ReadProjectFileText(path, read));
        EXPECT_EQ(read.stop, c.stop);
        EXPECT_LE(read.text.size(), c.mostRead);
        EXPECT_LE(read.text.capacity(), size_t(64) << 20) << "memory for more than was read";

        const auto boxes = Open(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].icon, c.offered ? MsgIcon::Warning : MsgIcon::Error);
        EXPECT_EQ(boxes[0].text.find("1 Position steht ganz darin") != std::string::npos, c.offered) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(path + c.refusal), std::string::npos) << boxes[0].text;
        EXPECT_EQ(ProjectFileInUse(Window()), open);
        const struct stat after = Stat(path);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        ::unlink(path.c_str());
    }
}

// A file larger than any project file is read only up to that size: here a project that goes on
// with blanks and no end.
TEST_F(ProjectFileReadTest, AFileLargerThanAnyProjectIsReadOnlyToThatSize)
{
    const std::string project = SavedProject();
    LargestProjectFile() = size_t(1) << 20;
    const std::string path = scratch + "Riesig.vx2";
    Write(path, project.substr(0, project.rfind("</")));
    Append(path, size_t(3) << 20, ' ');
    ProjectFileRead read;
    ASSERT_TRUE(ReadProjectFileText(path, read));
    EXPECT_EQ(read.stop, Stop::TooLarge);
    EXPECT_EQ(read.text.size(), size_t(1) << 20);
    const auto boxes = Open(path);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path + ": Die Datei ist größer als 1 MB und damit größer als jede Projektdatei."),
              std::string::npos)
        << boxes[0].text;
}

// The end tag of the project in a note or a value does not end the reading: a project whose
// comment names "</KorvestaXmlFile>" before 70 KiB of positions opens whole.
TEST_F(ProjectFileReadTest, AnEndTagInANoteDoesNotEndTheReading)
{
    const std::string project = SavedProject();
    const size_t first = project.find("<", project.find("<KorvestaXmlFile") + 1);
    std::string text = project.substr(0, first) + "<!-- </KorvestaXmlFile> -->\n" +
                       "<!-- " + std::string(size_t(70) << 10, 'a') + " -->\n" +
                       project.substr(first);
    const std::string path = scratch + "Notiz.vx2";
    Write(path, text);
    ProjectFileRead read;
    ASSERT_TRUE(ReadProjectFileText(path, read));
    EXPECT_EQ(read.stop, Stop::None);
    EXPECT_EQ(read.text, text);
    EXPECT_TRUE(Open(path).empty());
    EXPECT_EQ(ProjectFileInUse(Window()), path);
}

// The place where a file stops being a project file is said in the language the user chose.
TEST_F(ProjectFileReadTest, TheDamageIsNamedInTheUsersLanguage)
{
    const std::string project = SavedProject();
    const std::string path = scratch + "Schwanz.vx2";
    Write(path, project + "xyz");
    const auto [line, column] = LineAndColumnAt(project, project.size());
    const std::string where = std::to_string(line) + ", column " + std::to_string(column);
    struct Language
    {
        void (TForm00_Haupt::*choose)(QObject*);
        std::string said;
    };
    const Language languages[] = {
        {&TForm00_Haupt::English1Click, path + ": more content follows the end of the project from line " + where + " on"},
        {&TForm00_Haupt::Chinesisch1Click, path + "：项目结束之后，从第 " + std::to_string(line) + " 行第 " +
                                          std::to_string(column) + " 列起还有其他内容"},
        {&TForm00_Haupt::Deutsch1Click, path + ": Nach dem Ende des Projekts folgt ab Zeile " + std::to_string(line)},
    };
    for (const Language& language : languages) {
        (Window().*language.choose)(nullptr);
        const auto boxes = Open(path);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(language.said), std::string::npos) << boxes[0].text;
    }
}

}  // namespace
