/*
 * Checks IniFile against real files: a test writes exact bytes into its own folder, loads them,
 * edits sections in memory and compares Text(), the saved bytes or what a second IniFile reads
 * back. Edits stay in memory until Save, so a failed save can be told from a failed edit by
 * looking at the disk. The later tests provoke faults by changing state of the whole process:
 * resource limits, a signal handler, a timer and the current folder. They keep the result in a
 * variable, put that state back and check afterwards, since the remaining tests run in the same
 * process.
 */
#include "platform/core/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder below the system's temporary one. The folder is real because
// permissions, leftover files and backups are part of what is checked.
class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process number and test name together keep test programs that run at the same time out
        // of each other's folders. Process numbers are reused, so a folder left by an earlier run
        // is removed first.
        folder_ = fs::temp_directory_path() / ("rdtq_ini_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override
    {
        // One test takes the write right from the folder, and without it the files inside could
        // not be deleted. Errors go into a variable because an exception here would hide the
        // test's own result.
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }

    std::string PathOf(const char* name) const { return (folder_ / name).string(); }
    static void WriteFile(const std::string& path, const std::string& text)
    {
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the caller goes on.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path)
    {
        // A file that cannot be opened reads as an empty text, so comparing with a non-empty text
        // also proves that the file exists.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts the direct entries of the folder, which shows whether a save left a temporary file
    // beside its target.
    size_t FileCount() const { return size_t(std::distance(fs::directory_iterator(folder_), fs::directory_iterator())); }

    fs::path folder_;
};

TEST_F(IniFileTest, KeepsUnknownSectionsCommentsAndKeyOrder)
{
    const std::string path = PathOf("settings.ini");
    WriteFile(path,
              "; written by hand\n"
              "[Extra]\n"
              "zeta=1\n"
              "alpha=2\n"
              "\n"
              "[SavePfad]\n"
              "Pdf_Pfad=/old/pdf/\n"
              "Dxf_Pfad=/old/dxf/\n"
              "\n"
              "[Tail]\n"
              "x=y\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("savepfad", "dxf_pfad", "/new/dxf/");  // replaced in place, spelling kept
    ini.WriteString("SavePfad", "Prj_Pfad", "/new/prj/");  // added at the end of its section
    ini.WriteString("New", "Key", "v");                    // new section at the end of the file
    ASSERT_TRUE(ini.Save());
    // The new key stands above the blank line that ends its section, so the gap before [Tail]
    // stays where it was.
    EXPECT_EQ(ReadFile(path),
              "; written by hand\n"
              "[Extra]\n"
              "zeta=1\n"
              "alpha=2\n"
              "\n"
              "[SavePfad]\n"
              "Pdf_Pfad=/old/pdf/\n"
              "Dxf_Pfad=/new/dxf/\n"
              "Prj_Pfad=/new/prj/\n"
              "\n"
              "[Tail]\n"
              "x=y\n"
              "[New]\n"
              "Key=v\n");
    EXPECT_EQ(ini.Sections(), (std::vector<std::string>{"Extra", "SavePfad", "Tail", "New"}));
    // Section names are found whatever their case, while the names given back keep the file's
    // spelling and order.
    EXPECT_EQ(ini.Keys("EXTRA"), (std::vector<std::string>{"zeta", "alpha"}));
}

TEST_F(IniFileTest, ValuesReadBackUnchanged)
{
    // These values hold characters that mean something elsewhere in an ini file, such as ';', '=',
    // '#' and quotes. The empty one must come back empty and not as the fallback, so a key without
    // a value differs from a missing key.
    const char* values[] = {
        "C:\\Programme\\Korvesta\\Pdf\\", "1,5", "a;b", "x=y", "\"quoted\"", "Bürofläche", "", "#hash",
    };
    const std::string path = PathOf("values.ini");
    {
        IniFile ini(path);
        int i = 0;
        for (const char* v : values)
            ini.WriteString("Values", "k" + std::to_string(i++), v);
        ASSERT_TRUE(ini.Save());
    }
    IniFile reread(path);
    ASSERT_TRUE(reread.Load());
    // Counting starts again at 0 so that each value is read from the key it was written to, k0 to
    // k7.
    int i = 0;
    for (const char* v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(reread.ReadString("Values", "k" + std::to_string(i++), "fallback"), v);
    }
}

TEST_F(IniFileTest, BlanksAroundKeysAndValuesAreTrimmedAndLineBreaksCannotAddKeys)
{
    const std::string path = PathOf("blanks.ini");
    WriteFile(path, "[ S ]\n  key  =  spaced value  \n");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("S", "KEY", "-"), "spaced value");

    // Each line break in a value turns into a blank when it is written. Kept as it is, this value
    // would become three lines, the second of them a section header.
    ini.WriteString("S", "Other", "one\n[Injected]\nkey=two");
    EXPECT_FALSE(ini.SectionExists("Injected"));
    IniFile reread(path);
    ASSERT_TRUE(ini.Save());
    ASSERT_TRUE(reread.Load());
    EXPECT_FALSE(reread.SectionExists("Injected"));
    EXPECT_EQ(reread.ReadString("S", "Other", "-"), "one [Injected] key=two");
}

TEST_F(IniFileTest, DamagedLineDoesNotStopTheReading)
{
    const std::string path = PathOf("damaged.ini");
    // Three lines are damaged: one has no '=', one has no closing bracket and one has an empty
    // key. "[broken" must not start a section, or second=2 would no longer belong to A.
    const std::string text = "[A]\nfirst=1\nthis line is damaged\n[broken\n=no key\nsecond=2\n[B]\nthird=3\n";
    WriteFile(path, text);
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInteger("A", "first", 0), 1);
    EXPECT_EQ(ini.ReadInteger("A", "second", 0), 2);
    EXPECT_EQ(ini.ReadInteger("B", "third", 0), 3);
    EXPECT_EQ(ini.Keys("A"), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ini.Text(), text);  // kept as it was
}

TEST_F(IniFileTest, SectionLineWithACommentAfterItsBracketIsASection)
{
    const std::string path = PathOf("commented.ini");
    // If the header with the comment were not recognised, Language=1 would count as a key of User
    // and the check of its keys would find two.
    const std::string text = "[User]\nfoo=bar\n[Language] ; 0 German, 1 English\nLanguage=1\n";
    WriteFile(path, text);
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadInteger("Language", "Language", 0), 1);
    EXPECT_EQ(ini.Keys("User"), (std::vector<std::string>{"foo"}));
    EXPECT_EQ(ini.Text(), text);
    // Rewriting the settings leaves the user's section whole.
    ini.EraseSection("Language");
    // Erasing took the header line along with its comment, so this write makes a new, plain
    // header.
    ini.WriteInteger("Language", "Language", 2);
    EXPECT_EQ(ini.Text(), "[User]\nfoo=bar\n[Language]\nLanguage=2\n");
}

TEST_F(IniFileTest, ReadIntegerGivesTheFallbackForAnythingButAWholeNumber)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // Hex digits are taken as a 32-bit pattern, so 0XFFFFFFFF is -1, while decimal 2147483648 is
    // one above the largest int and gives the fallback. The smallest int is written as a
    // subtraction because 2147483648 itself does not fit an int.
    const Case cases[] = {
        {"12", 12},         {" -5 ", -5},       {"+7", 7},         {"0x1F", 31},      {"0XFFFFFFFF", -1},
        {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}, {"2147483648", 99},
        {"12,5", 99},       {"12.5", 99},       {"abc", 99},       {"", 99},          {"1 2", 99},
        {"0x", 99},         {"-", 99},
    };
    // This file is neither loaded nor saved; values written in memory can be read at once.
    IniFile ini(PathOf("numbers.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ini.WriteString("N", "v", c.text);
        EXPECT_EQ(ini.ReadInteger("N", "v", 99), c.expected);
    }
    EXPECT_EQ(ini.ReadInteger("N", "missing", 99), 99);
    EXPECT_EQ(ini.ReadInteger("Missing", "v", 99), 99);
}

TEST_F(IniFileTest, NegativeHexIntegersDoNotOverflow)
{
    struct Case
    {
        const char* text;
        int expected;
    };
    // The sign applies to the 32-bit pattern: 0xFFFFFFFF is -1, so its negative is 1. Negating
    // 0x80000000 has no int result and wraps back to INT_MIN. 0x100000000 needs 33 bits and gives
    // the fallback.
    const Case cases[] = {
        {"-0x80000000", INT_MIN}, {"-0x7FFFFFFF", -INT_MAX}, {"-0xFFFFFFFF", 1},
        {"0x80000000", INT_MIN},  {"-0x1", -1},              {"-0x100000000", 99},
    };
    IniFile ini(PathOf("hex.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(ini.WriteString("Language", "Language", c.text));
        EXPECT_EQ(ini.ReadInteger("Language", "Language", 99), c.expected);
    }
}

TEST_F(IniFileTest, ValueNeverKeepsACarriageReturn)
{
    struct Case
    {
        const char* file;
        const char* pdf;   // the value of Pdf_Pfad
        const char* next;  // the value of the key after it
        const char* saved;  // the text Save writes
    };
    // Carriage returns directly before a line feed belong to that one line end, and a CR without a
    // line feed ends a line too. A last line without an end gets one. The final case shows that a
    // real blank line, CR LF twice, is not swallowed.
    const Case cases[] = {
        {"[S]\nPdf_Pfad=/p/Pdf/\r\r\nk=1\n", "/p/Pdf/", "1", "[S]\nPdf_Pfad=/p/Pdf/\nk=1\n"},
        {"[S]\r\nPdf_Pfad=/p/Pdf/\r\r\nk=1\r\n", "/p/Pdf/", "1", "[S]\r\nPdf_Pfad=/p/Pdf/\r\nk=1\r\n"},
        {"[S]\nPdf_Pfad=/p/Pdf/\r\nk=1\n", "/p/Pdf/", "1", "[S]\nPdf_Pfad=/p/Pdf/\nk=1\n"},
        {"[S]\nPdf_Pfad=/p/Pdf/\rk=1", "/p/Pdf/", "1", "[S]\nPdf_Pfad=/p/Pdf/\nk=1\n"},
        {"[S]\rPdf_Pfad=/p/Pdf/\r\rk=1\r", "/p/Pdf/", "1", "[S]\nPdf_Pfad=/p/Pdf/\nk=1\n"},
        {"[S]\r\nPdf_Pfad=/p/Pdf/\r\n\r\nk=1\r\n", "/p/Pdf/", "1", "[S]\r\nPdf_Pfad=/p/Pdf/\r\n\r\nk=1\r\n"},
    };
    const std::string path = PathOf("cr.ini");
    for (const Case& c : cases) {
        // PrintToString shows control characters as escapes; printed raw, a CR would garble the
        // trace.
        SCOPED_TRACE(testing::PrintToString(std::string(c.file)));
        WriteFile(path, c.file);
        IniFile ini(path);
        ASSERT_TRUE(ini.Load());
        EXPECT_EQ(ini.ReadString("S", "Pdf_Pfad", "-"), c.pdf);
        EXPECT_EQ(ini.ReadString("S", "k", "-"), c.next);
        EXPECT_EQ(ini.Text(), c.saved);
        // Saved and read again, the file no longer changes: no CR is lost or kept per save.
        ASSERT_TRUE(ini.Save());
        IniFile reread(path);
        ASSERT_TRUE(reread.Load());
        EXPECT_EQ(reread.ReadString("S", "Pdf_Pfad", "-"), c.pdf);
        EXPECT_EQ(reread.Text(), c.saved);
    }
}

TEST_F(IniFileTest, ValueThatIsNotUtf8IsRefusedWhenWritten)
{
    struct Case
    {
        std::string section;
        std::string key;
        std::string value;
    };
    // The first four values fail for a byte that UTF-8 does not use, a lead byte without its
    // continuation, a NUL and a surrogate. The NUL case needs its length of 5, as a C string would
    // end after "/p/". In the last two the value is fine, but the key or the section is not.
    const Case cases[] = {
        {"SavePfad", "Pdf_Pfad", "/p/\xFF/"},
        {"SavePfad", "Pdf_Pfad", "/p/\xC3"},
        {"SavePfad", "Pdf_Pfad", std::string("/p/\0/", 5)},
        {"SavePfad", "Pdf_Pfad", "/p/\xED\xA0\x80/"},  // a lone surrogate
        {"SavePfad", "Pdf_\xE4", "/p/"},
        {"Save\xE4", "Pdf_Pfad", "/p/"},
    };
    const std::string path = PathOf("utf8.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.section + "|" + c.key + "|" + c.value));
        WriteFile(path, "[SavePfad]\nPdf_Pfad=/old/\n");
        IniFile ini(path);
        ASSERT_TRUE(ini.Load());
        EXPECT_FALSE(ini.WriteString(c.section, c.key, c.value));
        // A refused write changes nothing, so the old value stays and the saved file can still be
        // loaded.
        EXPECT_EQ(ini.ReadString("SavePfad", "Pdf_Pfad", "-"), "/old/");
        ASSERT_TRUE(ini.Save());
        IniFile reread(path);
        EXPECT_TRUE(reread.Load());
        EXPECT_EQ(reread.ReadString("SavePfad", "Pdf_Pfad", "-"), "/old/");
    }
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    // The literal is split before the 'e' because a hex escape takes in each hex digit that
    // follows it.
    EXPECT_TRUE(ini.WriteString("SavePfad", "Pdf_Pfad", "/p/Gr\xC3\xBC\xC3\x9F" "e/\xE4\xB8\xAD/"));
}

TEST_F(IniFileTest, EraseAndRewritePutsTheSectionAtTheEnd)
{
    const std::string path = PathOf("Korvesta-RDTQ.ini");
    // An erased section takes its unknown keys with it, here MyOwnKey, and comes back at the end
    // in the order of the writes. User is not touched and so ends up first.
    WriteFile(path,
              "[Language]\nLanguage=1\n"
              "[SavePfad]\nDxf_Pfad=/a/\nMyOwnKey=kept?\n"
              "[Standard]\nHintEnab=0\n"
              "[User]\nfoo=bar\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    ini.EraseSection("Language");
    ini.WriteInteger("Language", "Language", 2);
    ini.EraseSection("Standard");
    ini.WriteInteger("Standard", "HintEnab", 1);
    ini.EraseSection("SavePfad");
    ini.WriteString("SavePfad", "Dxf_Pfad", "/p/Dxf/");
    ini.WriteString("SavePfad", "Pdf_Pfad", "/p/Pdf/");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(path),
              "[User]\nfoo=bar\n"
              "[Language]\nLanguage=2\n"
              "[Standard]\nHintEnab=1\n"
              "[SavePfad]\nDxf_Pfad=/p/Dxf/\nPdf_Pfad=/p/Pdf/\n");
}

TEST_F(IniFileTest, CrlfFileIsReadAndWrittenBackWithCrlf)
{
    const std::string path = PathOf("crlf.ini");
    // The value ends in a backslash right before the line end, which must neither join the next
    // line nor escape anything.
    WriteFile(path, "[A]\r\nk=C:\\x\\\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.ReadString("a", "K", ""), "C:\\x\\");
    ini.WriteString("A", "n", "1");
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(path), "[A]\r\nk=C:\\x\\\r\nn=1\r\n");
}

TEST_F(IniFileTest, FailedSaveLeavesTheFileUntouched)
{
    const std::string path = PathOf("atomic.ini");
    const std::string original = "[A]\nk=old\n";
    WriteFile(path, original);
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    // At 64 KiB the value is far above the limit of 4096 bytes set below, so the write breaks off
    // after it has begun.
    ini.WriteString("A", "k", std::string(64 * 1024, 'x'));

    // The disk fills up halfway through the write.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call returns an error that Save can report.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowering just the soft limit lets an ordinary process raise it again afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const bool saved_ok = ini.Save(&error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadFile(path), original);
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left behind";
}

TEST_F(IniFileTest, SaveIntoAFolderThatCannotBeWrittenFails)
{
    const std::string path = PathOf("locked.ini");
    const std::string original = "[A]\nk=old\n";
    WriteFile(path, original);
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    ini.WriteString("A", "k", "new");
    std::string error;
    // Save does not create missing folders; it fails and says why.
    IniFile missingFolder(PathOf("no/such/folder.ini"));
    EXPECT_FALSE(missingFolder.Save(&error));
    EXPECT_FALSE(error.empty());

    // Read and search rights stay so that the original can still be compared, but no new file can
    // be created in the folder.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    // A privileged user such as root may write despite the permissions, and then the save would
    // not fail.
    if (::access(folder_.c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    error.clear();
    EXPECT_FALSE(ini.Save(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(path), original);
}

TEST_F(IniFileTest, UnreadableFileGivesFalseAndTheDefaults)
{
    const std::string folderPath = PathOf("a_folder.ini");
    fs::create_directory(folderPath);
    const std::string binaryPath = PathOf("binary.ini");
    // The length of 28 carries the text past the NUL: 22 bytes of valid lines, the three bytes
    // after them and "gar".
    WriteFile(binaryPath, std::string("[Language]\nLanguage=1\n\xFF\xFE\x00garbage", 28));
    const std::string latin1Path = PathOf("latin1.ini");
    // Here the umlaut is a single Latin-1 byte, which is not valid UTF-8.
    WriteFile(latin1Path, "[SavePfad]\nPdf_Pfad=C:\\B\xFCro\\\n");

    for (const std::string& path : {folderPath, binaryPath, latin1Path}) {
        SCOPED_TRACE(path);
        IniFile ini(path);
        std::string error;
        EXPECT_FALSE(ini.Load(&error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        // The binary file does hold a readable Language=1, yet 0 is expected: a file that fails to
        // load is refused as a whole, not used in part.
        EXPECT_EQ(ini.ReadInteger("Language", "Language", 0), 0);
        EXPECT_EQ(ini.ReadString("SavePfad", "Pdf_Pfad", "/default/"), "/default/");
        EXPECT_TRUE(ini.Sections().empty());
    }

    // A missing file is no error, so a program starting without settings simply gets its defaults.
    IniFile missing(PathOf("missing.ini"));
    EXPECT_TRUE(missing.Load());
    EXPECT_EQ(missing.ReadInteger("Standard", "HintEnab", 1), 1);
}

TEST_F(IniFileTest, WritingOverAnUnreadableFileKeepsACopy)
{
    const std::string binaryPath = PathOf("binary.ini");
    WriteFile(binaryPath, std::string("[Language]\nLanguage=1\n\xFF\xFE\x00garbage", 28));
    IniFile rewritten(binaryPath);
    EXPECT_FALSE(rewritten.Load());
    // The failed load left nothing in memory, so the saved file will hold this key alone and the
    // old bytes survive only in the copy.
    rewritten.WriteInteger("Language", "Language", 0);
    ASSERT_TRUE(rewritten.Save());
    EXPECT_EQ(ReadFile(binaryPath + ".bak"), std::string("[Language]\nLanguage=1\n\xFF\xFE\x00garbage", 28));
    EXPECT_EQ(ReadFile(binaryPath), "[Language]\nLanguage=0\n");
    // The file is now valid text of 22 bytes. If this second save made a copy again, those would
    // replace the 28 original bytes.
    rewritten.WriteInteger("Language", "Language", 1);
    ASSERT_TRUE(rewritten.Save());
    EXPECT_EQ(ReadFile(binaryPath + ".bak").size(), 28u) << "the copy is made once";
}

TEST_F(IniFileTest, WritingOverAFileThatCouldNotBeOpenedKeepsACopy)
{
    const std::string path = PathOf("settings.ini");
    const std::string original = "[User]\nfoo=bar\n[Language]\nLanguage=1\n";
    WriteFile(path, original);
    IniFile ini(path);
    // No file handle is left when the settings are read.
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // With a soft limit of 0 no new descriptor can be opened, so the load fails although the
    // file's content is good.
    none.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool loaded = ini.Load();
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(loaded);

    ini.EraseSection("Language");
    ini.WriteInteger("Language", "Language", 0);
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadFile(path + ".bak"), original);
    // User is gone from the new file because it was never read; the copy is where it can still be
    // found.
    EXPECT_EQ(ReadFile(path), "[Language]\nLanguage=0\n");
}

// A timer signal interrupts the system calls of a save now and then: the copy of an unreadable
// settings file must neither fail for it nor leave a broken copy over a good one.
TEST_F(IniFileTest, InterruptedSaveNeverLosesTheBackup)
{
    const std::string path = PathOf("settings.ini");
    std::string original(256 * 1024, '\xFF');  // not a text file: every save keeps a copy
    struct sigaction quiet {};
    // An empty handler is needed: an ignored signal would not interrupt a call, and the default
    // action would end the process.
    quiet.sa_handler = [](int) {};
    struct sigaction previous {};
    ASSERT_EQ(::sigaction(SIGALRM, &quiet, &previous), 0);  // no SA_RESTART: calls end with EINTR
    // Both times are in microseconds, so the signal comes about every 50 microseconds, and copying
    // 256 KiB gives it many chances to strike.
    itimerval timer{{0, 50}, {0, 50}};
    ASSERT_EQ(::setitimer(ITIMER_REAL, &timer, nullptr), 0);
    int failed = 0;
    int broken = 0;
    for (int i = 0; i < 40; ++i) {
        // The first byte differs in each round, so a copy left over from the round before does not
        // pass for the new one.
        original[0] = char(i);
        WriteFile(path, original);
        IniFile ini(path);
        ini.Load();
        ini.WriteInteger("Language", "Language", i);
        if (!ini.Save())
            ++failed;
        if (ReadFile(path + ".bak") != original)
            ++broken;
    }
    // A zero time stops the timer. That comes before the old handler returns, because a late
    // SIGALRM could then end the process.
    itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    ::sigaction(SIGALRM, &previous, nullptr);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(broken, 0);
}

TEST_F(IniFileTest, SavesAFileNamedWithoutAFolder)
{
    // A bare file name has no folder part, so the save has to work in the current folder, which is
    // switched to the test's own.
    const fs::path previous = fs::current_path();
    fs::current_path(folder_);
    IniFile ini("plain.ini");
    ini.WriteString("A", "k", "v");
    const bool saved = ini.Save();
    fs::current_path(previous);
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadFile(PathOf("plain.ini")), "[A]\nk=v\n");
    EXPECT_EQ(FileCount(), 1u);
}

}  // namespace
