/*
 * Tests XmlDocument and its helpers: parsing, changing elements through XmlElement handles,
 * saving, the messages for files that cannot be read or written, cutting a root's children out of
 * raw text, and dropping deep elements. Most checks compare the whole output of Text(), which puts
 * child elements on lines of their own with one tab per level, so a change of order, place or
 * value shows up at once. The file tests share a scratch folder that is emptied before and removed
 * after each test. Paths are built by appending a name to `folder`, which therefore has to end in
 * a separator.
 */
#include "platform/xml_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/file_messages.h"
#include "support/scratch_folder.h"

namespace {

std::string ReadFile(const std::string& path)
{
    // Binary mode here and in WriteFile keeps line ends as they are, so file contents can be
    // compared byte for byte with Text(). A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    // The stream closes at the end of the function, so the file is complete when the caller goes
    // on to load it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class XmlDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = ScratchFolder("rdtq-xml");
        // Clears what an interrupted earlier run may have left; the test for failed saves counts
        // the files in this folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

TEST_F(XmlDocumentTest, KeepsTheOrderOfElementsAndAttributes)
{
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R><b z=\"1\" a=\"2\"/>  <a/><b/></R>", "t"));
    XmlElement root = document.Root();
    // The blanks between the first two elements do not count as children.
    ASSERT_EQ(root.ChildCount(), 3);
    EXPECT_EQ(root.ChildAt(0).Name(), "b");
    EXPECT_EQ(root.ChildAt(1).Name(), "a");
    // An index equal to the count gives a null element.
    EXPECT_TRUE(root.ChildAt(3).IsNull());

    XmlElement first = root.ChildOrAppend("b", root.ChildAt(1));  // the first match wins over the hint
    // The root has two children named b, at 0 and 2; the one at 0 must come back.
    EXPECT_EQ(first, root.ChildAt(0));
    first.SetAttribute("z", "9");    // keeps its place
    first.SetAttribute("new", "3");  // comes last
    root.ChildOrAppend("c");         // appended
    EXPECT_EQ(document.Text(), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<R>\n\t<b z=\"9\" a=\"2\" new=\"3\" />\n"
                               "\t<a />\n\t<b />\n\t<c />\n</R>\n");
}

TEST_F(XmlDocumentTest, ValuesWithMarkupAndLineBreaksComeBackAsWritten)
{
    // Holds markup characters, both kinds of quotes, a line break, a tab, and a two-byte and a
    // three-byte UTF-8 character. XML parsers turn a raw line break or tab in an attribute into a
    // blank, so these survive only if they are written as character references.
    const std::string value = "a<b>&\"c'\n\td \xC3\xA4\xE6\x96\xB0";
    XmlDocument document;
    document.CreateNew("R");
    document.Root().AppendChild("x").SetAttribute("v", value);
    const std::string path = folder + "v.xml";
    ASSERT_TRUE(document.Save(path));

    XmlDocument again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.Root().FirstChild("x").AttributeText("v"), value);
    EXPECT_EQ(again.Text(), ReadFile(path));  // read back and written again: the same file
}

TEST_F(XmlDocumentTest, AnUnreadableFileIsNamedWithTheReason)
{
    std::filesystem::create_directories(folder + "dir.xml");
    WriteFile(folder + "broken.xml", "<R>\n  <a></b>\n</R>");
    WriteFile(folder + "empty.xml", "");
    WriteFile(folder + "text.xml", "only text");
    struct Case
    {
        const char* name;
        const char* reason;  // part of the message
    };
    const Case cases[] = {
        {"missing.xml", "Die Datei oder der Ordner ist nicht vorhanden"},
        {"dir.xml", "sondern ein Ordner"},
        {"broken.xml", "Zeile 2"},
        {"empty.xml", "keine Projektdatei: ab Zeile 1, Spalte 1 "},
        {"text.xml", "keine Projektdatei: ab Zeile 1, Spalte 10 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument document;
        std::string error;
        EXPECT_FALSE(document.Load(folder + c.name, &error));
        EXPECT_NE(error.find(folder + c.name), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A load that fails leaves a new document without a root.
        EXPECT_TRUE(document.Root().IsNull());
    }
}

// The parser's words are English whatever the user reads; a file that is no XML is said in the
// user's language, with the place where reading stops, and never with a German line and column in
// an English sentence.
TEST_F(XmlDocumentTest, AFileThatIsNoXmlIsSaidInTheUsersLanguage)
{
    WriteFile(folder + "report.vx2", "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n");
    struct Case
    {
        int language;
        const char* expected;
    };
    const Case cases[] = {
        {0, ": Das ist keine Projektdatei: ab Zeile 4, Spalte 2 lässt sich die Datei nicht als XML lesen."},
        {1, ": this is not a project file: from line 4, column 2 on, the file cannot be read as XML."},
        {2, "：这不是项目文件：从第 4 行第 2 列起，该文件无法作为 XML 读取。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        SetFileTextLanguage(c.language);
        XmlDocument document;
        std::string error;
        EXPECT_FALSE(document.Load(folder + "report.vx2", &error));
        EXPECT_EQ(error, folder + "report.vx2" + c.expected);
    }
    // The language is shared by the whole process, and other tests here expect the German
    // messages, so it has to be set back.
    SetFileTextLanguage(0);
}

TEST_F(XmlDocumentTest, AFailedSaveLeavesTheOldFileAndSaysWhy)
{
    const std::string path = folder + "p.xml";
    WriteFile(path, "<old/>");
    std::filesystem::create_directories(folder + "taken.xml");
    XmlDocument document;
    document.CreateNew("R");
    struct Case
    {
        std::string path;
        const char* reason;
    };
    // Three different causes: the parent folder is missing, the target itself is a folder, and a
    // regular file stands where the path needs a folder.
    const Case cases[] = {
        {folder + "no-folder/p.xml", "Die Datei oder der Ordner ist nicht vorhanden"},
        {folder + "taken.xml", "sondern ein Ordner"},
        {path + "/x.xml", "Ein Teil des Pfades ist kein Ordner"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(document.Save(c.path, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The last case names this file as a part of its path, so it must come through unchanged as
    // well.
    EXPECT_EQ(ReadFile(path), "<old/>");
    // No temporary file stays behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    // Just p.xml; taken.xml is a folder and is not counted, so a leftover temporary file would
    // make it 2.
    EXPECT_EQ(files, 1);
}

TEST_F(XmlDocumentTest, RenamingAndCopyingKeepChildrenAttributesAndPlace)
{
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<R><p1 Name=\"p1\" PosStk=\"2\"><c x=\"1\"/><d/></p1><p2/></R>", "t"));
    XmlElement root = document.Root();
    // The copy takes the attributes and the whole subtree along and goes to the end, behind p2.
    XmlElement copy = root.AppendCopy(root.ChildAt(0));
    // Changes the element's name only; its Name attribute still says p1 in the expected text.
    copy.SetName("p3");
    root.ChildAt(0).SetName("q");
    // Starts at the root, so the check does not depend on what is written before it.
    EXPECT_EQ(document.Text().substr(document.Text().find("<R>")),
              "<R>\n\t<q Name=\"p1\" PosStk=\"2\">\n\t\t<c x=\"1\" />\n\t\t<d />\n\t</q>\n\t<p2 />\n"
              "\t<p3 Name=\"p1\" PosStk=\"2\">\n\t\t<c x=\"1\" />\n\t\t<d />\n\t</p3>\n</R>\n");
}

}  // namespace

namespace {
// Many attributes set at once give what setting them one after the other gives: a present one keeps
// its place and takes the new value, a new one comes last, the first of two of one name counts.
TEST(XmlAttributesTest, SettingManyAtOnceGivesWhatSettingThemOneByOneGives)
{
    const std::string file = "<r a=\"1\" b=\"2\" a=\"9\"/>";
    // Traced in order: c is added with 3, the first a goes from 1 to 4, c becomes 5 in its place,
    // and b keeps 2. The second a is never touched and stays 9.
    const std::vector<std::pair<std::string, std::string>> values = {{"c", "3"}, {"a", "4"}, {"c", "5"}, {"b", "2"}};
    XmlDocument oneByOne;
    XmlDocument atOnce;
    ASSERT_TRUE(oneByOne.Parse(file, "one"));
    ASSERT_TRUE(atOnce.Parse(file, "many"));
    XmlElement single = oneByOne.Root();
    for (const auto& [name, value] : values)
        single.SetAttribute(name, value);
    atOnce.Root().SetAttributes(values);
    EXPECT_EQ(atOnce.Text(), oneByOne.Text());
    EXPECT_EQ(atOnce.Root().Attributes(), (std::vector<std::pair<std::string, std::string>>{
                                              {"a", "4"}, {"b", "2"}, {"a", "9"}, {"c", "5"}}));

    // Built after the changes. A lookup finds the first attribute of a name, so a gives 4 and not
    // 9, and a name that is absent gives nullopt.
    const XmlAttributeIndex index(atOnce.Root());
    EXPECT_EQ(index.Attribute("a"), std::optional<std::string>("4"));
    EXPECT_EQ(index.AttributeText("c"), "5");
    EXPECT_EQ(index.Attribute("d"), std::nullopt);
}
}  // namespace

namespace {
// The positions of a project are cut out of its text without building the document; whatever the
// cut does not understand is left to the parser, never cut wrongly.
TEST(XmlTextCutTest, FindsTheRootsChildrenOrLeavesTheTextToTheParser)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> children;  // empty with `cut` false: no cut
        // Tells a root without children, which is a successful cut with an empty list, from a text
        // that is left to the parser.
        bool cut;
    };
    // Several texts hide tag-like characters in quoted values, comments, instructions, CDATA or
    // declarations, where a plain search for the next bracket would cut in the wrong place. The
    // last one needs its explicit length of 8, because the literal contains zero bytes and would
    // otherwise end after the first character.
    const Case cases[] = {
        {"as written", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<r>\n\t<a x=\"1\">\n\t\t<b />\n\t</a>\n\t<c />\n</r>\n",
         {"<a x=\"1\">\n\t\t<b />\n\t</a>", "<c />"}, true},
        {"byte-order mark", "\xEF\xBB\xBF<r><a/></r>", {"<a/>"}, true},
        {"markup in values", "<r><a v=\"x>y/\" w='<'/><b v='/'>t&gt;</b></r>", {"<a v=\"x>y/\" w='<'/>", "<b v='/'>t&gt;</b>"}, true},
        {"comments, instructions and text between", "<!--c--><?p q?><r>x<!--<a>--><?p <b>?><a><![CDATA[</a>]]></a></r><!--e-->",
         {"<a><![CDATA[</a>]]></a>"}, true},
        {"empty root", "<r/>", {}, true},
        {"document type", "<!DOCTYPE r><r><a/></r>", {"<a/>"}, true},
        {"document type with its declarations",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"r]>.dtd\" [\n<!ENTITY d \"]><a/>\">\n<!-- ]> -->\n<?p ]>?>\n]>\n<r><a v=\"&d;\"/></r>",
         {"<a v=\"&d;\"/>"}, true},
        {"document type that does not end", "<!DOCTYPE r [<!ENTITY d \"x\">\n<r><a/></r>", {}, false},
        {"other end tag", "<r><a/></s>", {}, false},
        {"unclosed child", "<r><a><b></a></r>", {}, false},
        {"text after the root", "<r><a/></r>x", {}, false},
        {"two bytes per character", std::string("<\0r\0/\0>\0", 8), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<XmlTextCut> cut = CutRootChildren(c.text);
        ASSERT_EQ(cut.has_value(), c.cut);
        if (!cut)
            continue;
        std::vector<std::string> children;
        // The cut holds offsets and lengths, not copies, so they are only meaningful together with
        // the text they were taken from.
        for (const auto& [offset, length] : cut->children)
            children.push_back(c.text.substr(offset, length));
        EXPECT_EQ(children, c.children);
        EXPECT_EQ(cut->rootName, "r");
    }
}
}  // namespace

namespace {
// Below the given depth nothing stays; what is dropped is named from below the root, in file order,
// and what lies above the depth keeps its place.
TEST(XmlDepthTest, ElementsBelowTheDepthAreDroppedAndNamed)
{
    XmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a><b><c/><d>t<e/></d></b></a><f><g/>x</f><h/></r>", "deep"));
    // The root is depth 1, so a is 2, b is 3, and c and d at 4 are dropped. The e inside d goes
    // with it and is not named separately, while g at depth 3 stays.
    EXPECT_EQ(document.DropElementsDeeperThan(3), (std::vector<std::string>{"a/b/c", "a/b/d"}));
    // The text x in f is kept, and no line break or tab is put between it and the end tag.
    EXPECT_EQ(document.Text(), "<r>\n\t<a>\n\t\t<b />\n\t</a>\n\t<f>\n\t\t<g />x</f>\n\t<h />\n</r>\n");
    EXPECT_TRUE(document.DropElementsDeeperThan(3).empty());
}
}  // namespace
