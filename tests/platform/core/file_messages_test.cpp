#include "platform/core/file_messages.h"

#include <cerrno>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/atomic_file.h"

#include <sys/stat.h>

namespace {
constexpr int kGerman = 0;
constexpr int kEnglish = 1;
constexpr int kChinese = 2;

// The placeholders "%1" … "%9" a text holds.
std::set<char> Placeholders(const std::string& text)
{
    std::set<char> found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

// German that must not stand in an English or Chinese message.
bool HoldsGerman(const std::string& text)
{
    for (const char* umlaut : {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"})
        if (text.find(umlaut) != std::string::npos)
            return true;
    const std::string padded = " " + text + " ";
    for (const char* word : {"Datei", "nicht", "wird", " der ", " die ", " das ", " und ", " ist ", "Sperre", "Ordner",
                             "Programm", "Kopie", "eingetragen", " auf ", " seit ", "Fehler", "Tag", "Stunde",
                             "Minute", "Abbrechen", "Gerät", "Verknüpfung", "Berechtigung"})
        if (padded.find(word) != std::string::npos)
            return true;
    return false;
}

// A Chinese sentence: at least one character of the CJK blocks (three UTF-8 bytes from E3 to E9).
bool HoldsChinese(const std::string& text)
{
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0xE3 && byte <= 0xE9)
            return true;
    }
    return false;
}

// Texts that are a format or a mark, the same in every language.
bool IsFormatOnly(FileText id)
{
    return id == FileText::PathReason || id == FileText::DateFormat || id == FileText::NameCutMark;
}

class FileMessagesTest : public testing::Test
{
protected:
    void TearDown() override { SetFileTextLanguage(kGerman); }
};
}  // namespace

// Every message of the file layer in German, English and Chinese: each language says it with the
// same arguments, English and Chinese hold no German, and Chinese is Chinese.
TEST_F(FileMessagesTest, EveryMessageExistsInEveryLanguageWithTheSameArguments)
{
    for (int i = 0; i < int(FileText::Count); ++i) {
        const FileText id = FileText(i);
        SCOPED_TRACE(i);
        const std::string german = FileTextIn(kGerman, id, {"%1", "%2", "%3", "%4"});
        const std::string rawGerman = FileTextIn(kGerman, id);
        for (const int language : {kGerman, kEnglish, kChinese}) {
            SCOPED_TRACE(language);
            const std::string raw = FileTextIn(language, id);
            const std::string pattern = FileTextIn(language, id, {"%1", "%2", "%3", "%4"});
            EXPECT_FALSE(pattern.empty());
            EXPECT_EQ(Placeholders(pattern), Placeholders(german)) << pattern;
            if (language != kGerman) {
                EXPECT_FALSE(HoldsGerman(raw)) << raw;
                if (!IsFormatOnly(id)) {
                    EXPECT_NE(raw, rawGerman) << raw;
                }
            }
            if (language == kChinese && !IsFormatOnly(id) && id != FileText::SystemError) {
                EXPECT_TRUE(HoldsChinese(raw)) << raw;
            }
        }
    }
}

// The reasons of the system errors a user meets at files come in the user's language, never as the
// system's English text inside a German box; an error the table does not know says its number.
TEST_F(FileMessagesTest, SystemReasonsComeInTheChosenLanguage)
{
    const int codes[] = {ENOENT, EACCES, EPERM, ENOSPC, EDQUOT, EROFS, EBUSY, EEXIST, EISDIR, ENOTDIR,
                         ENAMETOOLONG, ELOOP, ENXIO, EIO, EFBIG, ESTALE, ETIMEDOUT, EINVAL, 9999};
    for (const int code : codes) {
        SCOPED_TRACE(code);
        const std::string german = SystemReasonIn(kGerman, code);
        const std::string english = SystemReasonIn(kEnglish, code);
        const std::string chinese = SystemReasonIn(kChinese, code);
        EXPECT_FALSE(german.empty());
        EXPECT_NE(german, english);
        EXPECT_FALSE(HoldsGerman(english)) << english;
        EXPECT_FALSE(HoldsGerman(chinese)) << chinese;
        EXPECT_TRUE(HoldsChinese(chinese)) << chinese;
    }
    EXPECT_EQ(SystemReasonIn(kGerman, 9999), "Systemfehler 9999");
    EXPECT_EQ(SystemReasonIn(kEnglish, 9999), "system error 9999");
    EXPECT_EQ(SystemReasonIn(kGerman, EBUSY).find("Device or resource busy"), std::string::npos);
}

// The language the program sets is the one the file layer's own refusals are given in: a fifo at a
// name, a name too long for the file system, a link, a file that is missing.
TEST_F(FileMessagesTest, TheFileLayersRefusalsFollowTheLanguageSet)
{
    const std::string folder = testing::TempDir() + "rdtq_messages_" + std::to_string(::getpid()) + "/";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string fifo = folder + "Rohr.vx2";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = folder + "Link.vx2";
    ASSERT_EQ(::symlink("Rohr.vx2", link.c_str()), 0);
    struct Case
    {
        int language;
        const char* fifo;
        const char* tooLong;
        const char* link;
        const char* missing;
    };
    const Case cases[] = {
        {kGerman, "sondern eine Pipe (FIFO)", "Der Dateiname ist zu lang", "steht eine Verknüpfung",
         "nicht vorhanden"},
        {kEnglish, "not an ordinary file but a pipe (FIFO)", "the file name is too long", "a link stands",
         "does not exist"},
        {kChinese, "管道（FIFO）", "文件名过长", "链接", "不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetFileTextLanguage(c.language);
        std::string error;
        EXPECT_FALSE(WriteFileAtomically(fifo, "x", &error));
        EXPECT_NE(error.find(c.fifo), std::string::npos) << error;
        EXPECT_FALSE(WriteFileAtomically(folder + std::string(300, 'n'), "x", &error));
        EXPECT_NE(error.find(c.tooLong), std::string::npos) << error;
        std::string content;
        EXPECT_FALSE(ReadWholeFile(link, content, &error, Links::Refused));
        EXPECT_NE(error.find(c.link), std::string::npos) << error;
        EXPECT_FALSE(ReadWholeFile(folder + "fehlt.vx2", content, &error));
        EXPECT_NE(error.find(c.missing), std::string::npos) << error;
        EXPECT_EQ(error.find(folder + "fehlt.vx2"), 0u) << error;
    }
    ::unlink(link.c_str());
    ::unlink(fifo.c_str());
    ::rmdir(folder.c_str());
}
