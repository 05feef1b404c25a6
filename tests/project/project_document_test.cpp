// A new position list written into a project file: what stands between the positions stays byte
// for byte, a position taken out joins what stood before and after it, new texts take the file's
// line ends; a list that no longer fits the file is refused and the file stays as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <string>
#include <vector>

#include "project/project_document.h"
#include "project/project_file_format.h"
#include "project/project_file_state.h"
#include "support/line_ends.h"
#include "support/scratch_folder.h"

namespace {
using Piece = ProjectDocument::Piece;
using Strings = std::vector<std::string>;

// A head with a note, notes between some positions and none between others, a note after the root.
constexpr const char* FourPositions = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                      "<KorvestaXmlFile>\n"
                                      "\t<!-- Kopf -->\n"
                                      "\t<A Name=\"A\" PosStk=\"1\"/>\n"
                                      "\t<!-- nach A -->\n"
                                      "\t<B Name=\"B\" PosStk=\"2\">\n"
                                      "\t\t<Anker Nr=\"1\"/>\n"
                                      "\t</B>\n"
                                      "\t<C Name=\"C\" PosStk=\"3\"/>\n"
                                      "\t<!-- vor D -->\n"
                                      "\t<D Name=\"D\" PosStk=\"4\"/>\n"
                                      "</KorvestaXmlFile>\n"
                                      "<!-- Ende -->\n";

// Two positions in another encoding: not cut as it is, the file is held in memory, its positions
// standing in the text as the XML layer writes it.
constexpr const char* Latin1TwoPositions = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<KorvestaXmlFile>\n"
                                           "\t<A Name=\"A\" PosStk=\"1\" Text=\"Gr\xF6\xDF" "e\"/>\n"
                                           "\t<B Name=\"B\" PosStk=\"2\"/>\n</KorvestaXmlFile>\n";

class ProjectDocumentTest : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = ScratchFolder("rdtq-project-document");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = folder + "Halle.vx2";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void Write(const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reads the file as the program opens it (a file without positions is refused there), then
    // writes `pieces` into it.
    bool Rewrite(ProjectDocument& on, const std::vector<Piece>& pieces, std::string* error, bool& unplaced)
    {
        std::vector<PositionEntry> entries;
        std::string refused;
        on.ReadEntries(path, entries, &refused);
        return on.RewritePositions(path, pieces, error, unplaced);
    }
    // Every position of the file as it stands, from last to first, under its stored name, and a
    // new one of two lines behind them, which takes the file's line ends.
    std::vector<Piece> ReversedAndOneMore(ProjectDocument& on)
    {
        Strings names;
        std::string error;
        EXPECT_TRUE(on.StoredNames(path, names, &error)) << error;
        std::vector<Piece> pieces;
        for (size_t i = names.size(); i-- > 0;)
            pieces.push_back({int(i), std::string(), names[i]});
        pieces.push_back({-1, "<Z Name=\"Z\" PosStk=\"9\">\n\t<Anker Nr=\"3\"/>\n</Z>", ""});
        return pieces;
    }

    std::string folder;
    std::string path;
    ProjectFileState state;
    ProjectDocument document{state};
};
}  // namespace


// Each list is written into the file as read; what is kept of the written file then serves the
// next write as a fresh reading of it would, also after a chmod: the bytes stayed as written, also
// those of a file held in memory (one in another encoding).
TEST_F(ProjectDocumentTest, ANewPositionListKeepsWhatStandsBetweenThePositions)
{
    const std::string addedE = "<E Name=\"E\" PosStk=\"5\">\n\t<Anker Nr=\"2\"/>\n</E>";
    const std::string twice = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n"
                              "\t<A Name=\"A\" PosStk=\"1\"/>\n\t<A Name=\"A\" PosStk=\"2\"/>\n"
                              "\t<C Name=\"C\" PosStk=\"3\"/>\n</KorvestaXmlFile>\n";
    const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n\t<!-- Kopf -->\n";
    const std::string tail = "</KorvestaXmlFile>\n<!-- Ende -->\n";
    const std::string a = "\t<A Name=\"A\" PosStk=\"1\"/>\n";
    const std::string b = "\t<B Name=\"B\" PosStk=\"2\">\n\t\t<Anker Nr=\"1\"/>\n\t</B>\n";
    const std::string c = "\t<C Name=\"C\" PosStk=\"3\"/>\n";
    const std::string d = "\t<D Name=\"D\" PosStk=\"4\"/>\n";
    const std::string afterA = "\t<!-- nach A -->\n";
    const std::string beforeD = "\t<!-- vor D -->\n";
    const struct
    {
        const char* name;
        std::string file;
        std::vector<Piece> pieces;
        std::string expected;
        Strings names;
    } cases[] = {
        {"two side by side taken out", FourPositions, {{0, "", "A"}, {3, "", "D"}},
         head + a + afterA + beforeD + d + tail, {"A", "D"}},
        {"the first taken out", FourPositions, {{1, "", "B"}, {2, "", "C"}, {3, "", "D"}},
         head + afterA + b + c + beforeD + d + tail, {"B", "C", "D"}},
        {"the last taken out", FourPositions, {{0, "", "A"}, {1, "", "B"}, {2, "", "C"}},
         head + a + afterA + b + c + beforeD + tail, {"A", "B", "C"}},
        {"reordered", FourPositions, {{3, "", "D"}, {0, "", "A"}, {2, "", "C"}, {1, "", "B"}},
         head + "\t<D Name=\"D\" PosStk=\"4\"/>\n" + afterA + a + c + beforeD + b + tail, {"D", "A", "C", "B"}},
        {"one added behind", FourPositions, {{0, "", "A"}, {1, "", "B"}, {2, "", "C"}, {3, "", "D"}, {-1, addedE, ""}},
         head + a + afterA + b + c + beforeD + d + "\t" + addedE + "\n" + tail, {"A", "B", "C", "D", "E"}},
        {"one replaced in its place", FourPositions,
         {{0, "", "A"}, {1, "<Bneu Name=\"Bneu\" PosStk=\"2\"/>", "B"}, {2, "", "C"}, {3, "", "D"}},
         head + a + afterA + "\t<Bneu Name=\"Bneu\" PosStk=\"2\"/>\n" + c + beforeD + d + tail, {"A", "Bneu", "C", "D"}},
        {"none of the file's stays", FourPositions,
         {{-1, "<E Name=\"E\" PosStk=\"5\"/>", ""}, {-1, "<F Name=\"F\" PosStk=\"6\"/>", ""}},
         head + "\t<E Name=\"E\" PosStk=\"5\"/>\n\t<F Name=\"F\" PosStk=\"6\"/>\n" + afterA + beforeD + tail, {"E", "F"}},
        {"CR LF, one added", WithCrLf(FourPositions), {{0, "", "A"}, {2, "", "C"}, {-1, addedE, ""}},
         WithCrLf(head + a + afterA + c + "\t" + addedE + "\n" + beforeD + tail), {"A", "C", "E"}},
        {"a name stored twice", twice, {{2, "", "C"}, {0, "", "A"}, {1, "", "A"}},
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n\t<C Name=\"C\" PosStk=\"3\"/>\n"
         "\t<A Name=\"A\" PosStk=\"1\"/>\n\t<Ab Name=\"Ab\" PosStk=\"2\" />\n</KorvestaXmlFile>\n",
         {"C", "A", "Ab"}},
        {"another encoding", Latin1TwoPositions, {{1, "", "B"}, {0, "", "A"}, {-1, "<E Name=\"E\" PosStk=\"5\"/>", ""}},
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n\t<B Name=\"B\" PosStk=\"2\" />\n"
         "\t<A Name=\"A\" PosStk=\"1\" Text=\"Gr\xC3\xB6\xC3\x9F" "e\" />\n\t<E Name=\"E\" PosStk=\"5\"/>\n"
         "</KorvestaXmlFile>\n",
         {"B", "A", "E"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.ForgetFile();
        Write(c.file);
        std::string error;
        bool unplaced = false;
        ASSERT_TRUE(Rewrite(document, c.pieces, &error, unplaced)) << error;
        EXPECT_FALSE(unplaced);
        EXPECT_EQ(Read(), c.expected);
        Strings names;
        EXPECT_TRUE(document.StoredNames(path, names, &error)) << error;
        EXPECT_EQ(names, c.names);
        EXPECT_TRUE(document.ListedNames(path, names, &error)) << error;
        EXPECT_EQ(names, c.names);

        // A fresh reading of the written file, on a copy of it, gives the next write's result.
        std::string copy = folder + "Kopie.vx2";
        std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
        ProjectFileState freshState;
        ProjectDocument fresh(freshState);
        std::swap(path, copy);
        ASSERT_TRUE(Rewrite(fresh, ReversedAndOneMore(fresh), &error, unplaced)) << error;
        const std::string expectedNext = Read();
        std::swap(path, copy);

        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        EXPECT_EQ(document.PositionCount(path, &error), int(c.names.size())) << error;
        EXPECT_FALSE(document.TakeOutsideChange(path)) << "the written file was taken for another program's";
        ASSERT_TRUE(document.RewritePositions(path, ReversedAndOneMore(document), &error, unplaced)) << error;
        EXPECT_EQ(Read(), expectedNext);
        EXPECT_FALSE(document.IsAnotherProject(path));
    }
}

// A file held in memory (one in another encoding), only read: a chmod moved its change time alone
// and counted as another program's change, so that the next save told of one that had not
// happened. Its bytes are compared now; bytes changed in place, with the times set back, still count.
TEST_F(ProjectDocumentTest, AHeldFileWhoseChangeTimeAloneMovedIsNoOutsideChange)
{
    const struct
    {
        const char* name;
        std::string bytes;  // written over the file in place, its times set back; empty: none
        bool outside;
    } cases[] = {
        {"permissions alone", "", false},
        {"a letter changed in place", [&] {
             std::string changed = Latin1TwoPositions;
             changed[changed.find('\xF6')] = '\xFC';
             return changed;
         }(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.ForgetFile();
        Write(Latin1TwoPositions);
        std::string error;
        ASSERT_EQ(document.PositionCount(path, &error), 2) << error;
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        if (!c.bytes.empty()) {
            std::fstream(path, std::ios::binary | std::ios::in | std::ios::out) << c.bytes;
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        struct stat after {};
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(document.PositionCount(path, &error), 2) << error;
        EXPECT_EQ(document.TakeOutsideChange(path), c.outside);
    }
}

// A list that does not fit the file as it is now writes nothing: the file stays byte for byte.
TEST_F(ProjectDocumentTest, AListThatDoesNotFitTheFileIsRefusedAndTheFileStays)
{
    const struct
    {
        const char* name;
        std::string file;
        std::vector<Piece> pieces;
        std::string error;
        bool unplaced;
        bool outsideChange;
    } cases[] = {
        {"no position beyond the file's", FourPositions, {{0, "", "A"}, {7, "", ""}, {1, "", "Z"}},
         path + ": " + MissingPositionReason(8), false, false},
        {"another name in a place", FourPositions, {{0, "", "A"}, {1, "", "Z"}, {7, "", ""}},
         path + ": " + ChangedByAnotherProgramReason(), false, true},
        {"no position", FourPositions, {}, "", true, false},
        {"a file without positions", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n</KorvestaXmlFile>\n",
         {{-1, "<E Name=\"E\" PosStk=\"5\"/>", ""}}, "", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        document.ForgetFile();
        Write(c.file);
        std::string error;
        bool unplaced = false;
        EXPECT_FALSE(Rewrite(document, c.pieces, &error, unplaced));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(unplaced, c.unplaced);
        EXPECT_EQ(Read(), c.file) << "the file was replaced";
        EXPECT_EQ(document.TakeOutsideChange(path), c.outsideChange);
    }
}

// A new position that would not read back is refused by the writer: the file stays.
TEST_F(ProjectDocumentTest, ADamagedNewPositionLeavesTheFile)
{
    Write(FourPositions);
    std::string error;
    bool unplaced = false;
    EXPECT_FALSE(Rewrite(document, {{0, "", "A"}, {-1, "<E Name=\"E\" PosStk=\"5\">", ""}}, &error, unplaced));
    EXPECT_FALSE(unplaced);
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_EQ(Read(), FourPositions);
    // What was kept is forgotten: the next write reads the file anew.
    ASSERT_TRUE(document.RewritePositions(path, {{3, "", "D"}}, &error, unplaced)) << error;
    EXPECT_EQ(Read(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<KorvestaXmlFile>\n\t<!-- Kopf -->\n"
                      "\t<!-- nach A -->\n\t<!-- vor D -->\n\t<D Name=\"D\" PosStk=\"4\"/>\n"
                      "</KorvestaXmlFile>\n<!-- Ende -->\n");
}
