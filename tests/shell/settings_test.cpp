/*
 * Checks how the main window creates, reads, repairs and rewrites its settings file, and where
 * that file goes when the program folder cannot be used. Tests put a prepared file in place, build
 * a window, call ReadSettings, WriteSettings or show, and then compare the window's fields, the
 * recorded boxes and the file on disk. Tests of the user folders also redirect environment
 * variables, which have to be restored afterwards because they belong to the whole process.
 */
#include <optional>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "platform/core/ini_file.h"
#include "shell/Form_00_Haupt.h"
#include "shell/program_folder_fixture.h"

namespace {
using Strings = std::vector<std::string>;

void RestoreVariable(const char* name, const QByteArray& value)
{
    // A null value means the variable was not set at all. It is removed then, since an empty
    // variable is not the same as an unset one.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

// Points the user's configuration and data folders below `root` and names the application as the
// program does, for as long as it lives.
class ScopedUserFolders
{
public:
    // The initialisers save the old values before the body overwrites them. With root "/tmp/u" and
    // the application name set here, the settings file is expected at
    // "/tmp/u/config/Korvesta-RDTQ/Korvesta-RDTQ.ini".
    explicit ScopedUserFolders(const QString& root)
        : oldConfig_(qgetenv("XDG_CONFIG_HOME")),
          oldData_(qgetenv("XDG_DATA_HOME")),
          oldName_(QCoreApplication::applicationName())
    {
        qputenv("XDG_CONFIG_HOME", (root + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (root + "/data").toUtf8());
        QCoreApplication::setApplicationName(QStringLiteral("Korvesta-RDTQ"));
    }
    ~ScopedUserFolders()
    {
        QCoreApplication::setApplicationName(oldName_);
        RestoreVariable("XDG_CONFIG_HOME", oldConfig_);
        RestoreVariable("XDG_DATA_HOME", oldData_);
    }
    // A copy would restore the old values a second time, or too early, when it is destroyed.
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

private:
    QByteArray oldConfig_;
    QByteArray oldData_;
    QString oldName_;
};

class SettingsTest : public ProgramFolderTest
{
protected:
    std::string FileBytes() const
    {
        QFile file(SettingsPath());
        // EXPECT rather than ASSERT, because an ASSERT can only return from a void function. If
        // the file cannot be opened, the test fails and goes on with an empty string.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }

    IniFile ReadBack() const
    {
        // Loads a fresh object from disk, so the checks see what was really written and not what
        // the window still holds in memory.
        IniFile ini(SettingsPath().toStdString());
        EXPECT_TRUE(ini.Load());
        return ini;
    }
};

TEST_F(SettingsTest, FirstStartWritesTheDefaultsBeforeTheWindowShows)
{
    ASSERT_FALSE(QFileInfo::exists(SettingsPath()));
    // Constructing the window is enough to create the file; neither show nor WriteSettings is
    // called.
    TForm00_Haupt window(nullptr);
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(QFileInfo::exists(SettingsPath()));

    const IniFile ini = ReadBack();
    EXPECT_EQ(ini.Sections(), (Strings{"Language", "Standard", "SavePfad"}));
    EXPECT_EQ(ini.Keys("SavePfad"), (Strings{"Dxf_Pfad", "Pdf_Pfad", "Prj_Pfad", "Update_Pfad"}));
    EXPECT_EQ(ini.ReadString("Language", "Language", ""), "0");
    EXPECT_EQ(ini.ReadString("Standard", "HintEnab", ""), "1");
    EXPECT_EQ(ini.ReadString("SavePfad", "Dxf_Pfad", ""), FolderText() + "Dxf/");
    EXPECT_EQ(ini.ReadString("SavePfad", "Pdf_Pfad", ""), FolderText() + "Pdf/");
    EXPECT_EQ(ini.ReadString("SavePfad", "Prj_Pfad", ""), FolderText() + "Projects/");
    EXPECT_EQ(ini.ReadString("SavePfad", "Update_Pfad", ""), FolderText() + "Update/");
    EXPECT_EQ(window.Language, 0);
    EXPECT_EQ(window.HintEnab, 1);
    EXPECT_EQ(window.Prj_Pfad, FolderText() + "Projects/");
    EXPECT_TRUE(boxes.empty());
    // Pins the exact bytes as well, which the parsed checks above cannot do: no blank lines
    // between sections, no spaces around "=" and plain line feeds.
    EXPECT_EQ(FileBytes(), "[Language]\nLanguage=0\n"
                           "[Standard]\nHintEnab=1\n"
                           "[SavePfad]\nDxf_Pfad=" + FolderText() + "Dxf/\n"
                           "Pdf_Pfad=" + FolderText() + "Pdf/\n"
                           "Prj_Pfad=" + FolderText() + "Projects/\n"
                           "Update_Pfad=" + FolderText() + "Update/\n");
}

TEST_F(SettingsTest, WriteKeepsForeignSectionsFirstAndDropsForeignKeysOfOurSections)
{
    WriteSettingsFile("[SavePfad]\n"
                      "Dxf_Pfad=/old/dxf/\n"
                      "Lieblingsordner=/home/x/\n"
                      "[Fenster]\n"
                      "Breite=1200\n"
                      "[Language]\n"
                      "Language=1\n");
    TForm00_Haupt window(nullptr);
    // WriteSettings stores the window's fields, so reading first is what carries Language 1 and
    // "/old/dxf/" over into the rewritten file.
    window.ReadSettings();
    EXPECT_EQ(window.Language, 1);
    EXPECT_EQ(window.Dxf_Pfad, "/old/dxf/");
    ASSERT_TRUE(window.WriteSettings());

    const IniFile ini = ReadBack();
    // Fenster stood between two of the program's own sections and now comes first, followed by
    // those sections in their fixed order. Standard was missing and is added with its default,
    // while Lieblingsordner is gone from SavePfad.
    EXPECT_EQ(ini.Sections(), (Strings{"Fenster", "Language", "Standard", "SavePfad"}));
    EXPECT_EQ(ini.Keys("SavePfad"), (Strings{"Dxf_Pfad", "Pdf_Pfad", "Prj_Pfad", "Update_Pfad"}));
    EXPECT_EQ(ini.ReadString("Fenster", "Breite", ""), "1200");
    EXPECT_EQ(ini.ReadString("Language", "Language", ""), "1");
    EXPECT_EQ(ini.ReadString("SavePfad", "Dxf_Pfad", ""), "/old/dxf/");
    EXPECT_EQ(ini.ReadString("SavePfad", "Pdf_Pfad", ""), FolderText() + "Pdf/");
    EXPECT_EQ(FileBytes(), "[Fenster]\nBreite=1200\n"
                           "[Language]\nLanguage=1\n"
                           "[Standard]\nHintEnab=1\n"
                           "[SavePfad]\nDxf_Pfad=/old/dxf/\n"
                           "Pdf_Pfad=" + FolderText() + "Pdf/\n"
                           "Prj_Pfad=" + FolderText() + "Projects/\n"
                           "Update_Pfad=" + FolderText() + "Update/\n");
}

TEST_F(SettingsTest, ReadingKeepsTheDefaultOfWhatIsMissingOrUnusable)
{
    struct Case
    {
        const char* name;
        const char* file;
        int language;
        int hintEnab;
        const char* prjFolder;  // nullptr: the default
    };
    // A bad value costs only its own key: "zwei" gives Language 0, yet HintEnab=0 from the same
    // file is still taken over. A folder gains a missing final separator, and otherwise its
    // spaces, comma and backslash stay untouched.
    const Case cases[] = {
        {"missing keys", "[Language]\nLanguage=2\n", 2, 1, nullptr},
        {"language not a number", "[Language]\nLanguage=zwei\n[Standard]\nHintEnab=0\n", 0, 0, nullptr},
        {"folder without separator", "[SavePfad]\nPrj_Pfad=/data/projekte\n", 0, 1, "/data/projekte/"},
        {"folder kept as written", "[SavePfad]\nPrj_Pfad=/data/Mein Ordner, alt\\x/\n", 0, 1,
         "/data/Mein Ordner, alt\\x/"},
        {"language out of range counts as German", "[Language]\nLanguage=7\n", 0, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingsFile(c.file);
        // A new window for each row keeps values read in one case from passing as defaults in the
        // next.
        TForm00_Haupt window(nullptr);
        window.ReadSettings();
        EXPECT_EQ(window.Language, c.language);
        EXPECT_EQ(window.HintEnab, c.hintEnab);
        EXPECT_EQ(window.Prj_Pfad, c.prjFolder ? std::string(c.prjFolder) : FolderText() + "Projects/");
        EXPECT_EQ(window.Dxf_Pfad, FolderText() + "Dxf/");
    }
    // Single missing or unusable values are replaced silently; a box appears only when the file as
    // a whole cannot be read, as in the next test.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SettingsTest, DamagedFileGivesTheDefaultsAndAMessage)
{
    // The length is given explicitly because the data contains zero bytes; without it the array
    // would end at the very first one and the file would be empty.
    WriteSettingsFile(QByteArray("\x00\x01\xff\xfe garbage ] [ =\n==\n\x7f\x00", 24));
    TForm00_Haupt window(nullptr);
    window.ReadSettings();
    EXPECT_EQ(window.Language, 0);
    EXPECT_EQ(window.HintEnab, 1);
    EXPECT_EQ(window.Prj_Pfad, FolderText() + "Projects/");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Korvesta");
    EXPECT_NE(boxes[0].text.find("Korvesta-RDTQ.ini"), std::string::npos);
}

TEST_F(SettingsTest, UnreadableFileIsKeptAsACopyAndReplacedSoSettingsCanBeSavedAgain)
{
    // The byte 0xFC cannot occur in UTF-8, so this one character makes the whole file unreadable
    // although its structure is in order.
    const QByteArray damaged("[Language]\nLanguage=1\n[SavePfad]\nPrj_Pfad=/M\xfcller/\n");
    WriteSettingsFile(damaged);
    TForm00_Haupt window(nullptr);
    // The start-up run by show goes further than ReadSettings alone: besides the box about the
    // failed read, a second one names the backup copy, and a new file takes the old one's place.
    window.show();

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("kann nicht gelesen werden"), std::string::npos);
    EXPECT_NE(boxes[1].text.find("Korvesta-RDTQ.ini.bak"), std::string::npos);
    QFile copy(SettingsPath() + QStringLiteral(".bak"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    EXPECT_EQ(ReadBack().Sections(), (Strings{"Language", "Standard", "SavePfad"}));

    // A later change of a setting is saved without further complaint.
    boxes.clear();
    window.Language = 1;
    EXPECT_TRUE(window.WriteSettings());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadBack().ReadString("Language", "Language", ""), "1");
}

TEST_F(SettingsTest, UnreadableOrUnwritableFileIsReportedNotFatal)
{
    // A folder in the place of the file can be neither read nor written as a file.
    ASSERT_TRUE(QDir().mkpath(SettingsPath()));
    TForm00_Haupt window(nullptr);
    // Drops anything reported during construction, so that the count below belongs to ReadSettings
    // alone.
    boxes.clear();
    window.ReadSettings();
    EXPECT_EQ(window.Language, 0);
    EXPECT_EQ(window.Prj_Pfad, FolderText() + "Projects/");
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    EXPECT_FALSE(window.WriteSettings());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, MsgIcon::Warning);
}

TEST_F(SettingsTest, SettingsThatCannotBeWrittenAreReportedOnceAndTheStartUpGoesOn)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    // A file where the configuration folder should be: nothing can be written beneath it.
    QFile blocker(user.path() + "/config");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The optional lets the test end the redirection by hand once the window is gone. It is built
    // in place because the class cannot be copied.
    std::optional<ScopedUserFolders> folders(std::in_place, user.path());
    // With no usable program folder the settings go to the user's configuration folder, which the
    // blocking file makes unwritable too, so both places fail.
    SetProgramFolderForTesting(Folder() + QStringLiteral("missing"));

    std::vector<MessageBoxRequest> startBoxes;
    // The starting values -1, 0 and true are ones the checks below reject, so a result that was
    // never assigned cannot pass.
    int language = -1;
    uint8_t complete = 0;
    bool laterWrite = true;
    {
        TForm00_Haupt window(nullptr);
        window.show();
        // Copied before the later WriteSettings, to tell the start-up's box from a further one.
        // The total is still 1 at the end, so the second failed write returns false without
        // another box.
        startBoxes = boxes;
        language = window.Language;
        complete = window.StartupComplete;
        laterWrite = window.WriteSettings();
    }
    folders.reset();

    ASSERT_EQ(startBoxes.size(), 1u);
    EXPECT_NE(startBoxes[0].text.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_EQ(language, 0);
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(laterWrite);
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SettingsTest, ReadOnlyProgramFolderMovesSettingsAndFoldersToTheUserFolders)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    std::optional<ScopedUserFolders> folders(std::in_place, user.path());
    // A folder that does not exist stands for one the user may not write to.
    SetProgramFolderForTesting(Folder() + QStringLiteral("missing"));

    // Has to be asked while the redirection is active, since the path is derived from the
    // environment and the application name.
    const QString settings = SettingsFilePath();
    std::string prjFolder;
    {
        TForm00_Haupt window(nullptr);
        prjFolder = window.Prj_Pfad;
    }
    folders.reset();

    EXPECT_EQ(settings, user.path() + "/config/Korvesta-RDTQ/Korvesta-RDTQ.ini");
    EXPECT_TRUE(QFileInfo::exists(settings));
    EXPECT_EQ(prjFolder, (user.path() + "/data/Korvesta-RDTQ/Projects/").toStdString());
}
}  // namespace
