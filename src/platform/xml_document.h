#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The program's XML layer. It keeps element and attribute order as the file has it, reads and
// counts element children only (whitespace between elements carries nothing), and writes every
// file completely or not at all.

// One element of a document; a null element stands for "not there". It is a light handle: copies
// name the same element, and it stays valid as long as its document and the element live.
class XmlElement
{
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node node) : node_(node) {}

    bool IsNull() const { return !node_; }
    explicit operator bool() const { return bool(node_); }
    bool operator==(const XmlElement& other) const { return node_ == other.node_; }

    std::string Name() const { return node_.name(); }
    // Gives the element another tag in place: its children, its attributes and its place among
    // its siblings stay.
    void SetName(std::string_view name);

    // Element children only, counted from 0.
    int ChildCount() const;
    XmlElement ChildAt(int index) const;
    std::vector<XmlElement> Children() const;
    // The first element child with this tag, or a null element.
    XmlElement FirstChild(std::string_view name) const;
    // The first element child with this tag; a missing one is appended as the last child. A write
    // that visits the children in file order passes the child found last as `after`: the search
    // starts behind it, so that walking a long parent stays linear.
    XmlElement ChildOrAppend(std::string_view name, XmlElement after = {});
    XmlElement AppendChild(std::string_view name);
    // Appends a deep copy of `source` (which may belong to another document) as the last child.
    XmlElement AppendCopy(const XmlElement& source);
    void RemoveChild(const XmlElement& child);
    XmlElement Parent() const;

    bool HasAttribute(std::string_view name) const;
    // The attribute's value, or nothing when the element has no such attribute.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The attribute's value, or the empty text.
    std::string AttributeText(std::string_view name) const;
    // An existing attribute keeps its place and takes the new value; a new one comes after the
    // existing ones.
    void SetAttribute(std::string_view name, std::string_view value);
    // The same for many attributes, in the given order, with the result of SetAttribute one after the
    // other; but the attributes already there are searched once, not once per name, so that a grid
    // of thousands of cells is written in time linear in its cells.
    void SetAttributes(const std::vector<std::pair<std::string, std::string>>& values);
    std::vector<std::pair<std::string, std::string>> Attributes() const;

    pugi::xml_node Node() const { return node_; }

private:
    pugi::xml_node node_;
};

// The attributes of one element by name, for reading many of them: the element's attributes are
// gathered once, and each look-up then takes constant time. Valid while the element's attributes
// stay as they are.
class XmlAttributeIndex
{
public:
    explicit XmlAttributeIndex(const XmlElement& element);
    // The value of the first attribute of that name, or nothing.
    std::optional<std::string> Attribute(std::string_view name) const;
    // The value, or the empty text.
    std::string AttributeText(std::string_view name) const;

private:
    std::unordered_map<std::string_view, const char*> values_;
};

// Where the element children of the root stand in a document's text, found without building the
// document: for each child its first byte and its length, from "<" to the ">" of its end. Also the
// root's tag and the text without those children (the declaration, a document type declaration,
// the root's tags and what lies between the children), which a parser can check on its own. Nothing
// when the text is not in the plain form this cut understands: another encoding than UTF-8 or
// markup that is not well-formed; a caller then parses the whole text.
struct XmlTextCut
{
    std::string rootName;
    std::vector<std::pair<size_t, size_t>> children;
    std::string rest;
};
std::optional<XmlTextCut> CutRootChildren(std::string_view text);
// The same for a text that may be cut short or damaged further on: the root's tag and the children
// that stand whole before the first thing the cut does not understand (`rest` is then incomplete);
// nothing when not even the root's start tag can be read.
std::optional<XmlTextCut> CutWholeRootChildren(std::string_view text);
// Where the root element of a text ends (past its end tag), found without building the document
// past the prolog (the declaration, comments, processing instructions, a document type
// declaration); nothing when the root does not stand whole in the text.
std::optional<size_t> RootElementEnd(std::string_view text);
// The first byte after the root element that is not a blank, a comment or a processing
// instruction: content that no document holds there. Nothing when only those follow the root or
// its end cannot be found.
std::optional<size_t> ContentAfterRoot(std::string_view text);
// Where the content of a text's root element begins (past its start tag), with the root's tag in
// `name`; nothing when no root's start tag can be read or the root is empty.
std::optional<size_t> RootContentStart(std::string_view text, std::string* name = nullptr);
// Past the element whose start tag begins at `at`, its children included; nothing when it does not
// stand whole in the text (an end tag that closes another element is no end of it).
std::optional<size_t> ElementEnd(std::string_view text, size_t at);
// Past the start tag that begins at `at`, looked for within `reach` bytes; nothing when none ends
// there.
std::optional<size_t> StartTagEnd(std::string_view text, size_t at, size_t reach);
// True when the text holds nothing but blanks, comments and processing instructions.
bool HoldsOnlyBlanksAndNotes(std::string_view text);
// Line and column (from 1, the column in bytes) of a byte offset in a text.
std::pair<long, long> LineAndColumnAt(std::string_view text, size_t offset);
// The value of an attribute of the start tag at the beginning of `element` (as the parser reads it,
// references replaced), read without the element's content; nothing when the start tag is not
// well-formed or has no such attribute.
std::optional<std::string> StartTagAttribute(std::string_view element, std::string_view name);

class XmlDocument
{
public:
    XmlDocument() = default;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // A new document: the declaration with version "1.0" and encoding "utf-8" and the one root
    // element of that tag.
    void CreateNew(std::string_view rootName);

    // Reads and parses the file. A file that cannot be read or is not well-formed XML leaves the
    // document empty and returns false with a message that names the file, the reason and, for a
    // parse error, the line and column.
    bool Load(const std::string& path, std::string* error = nullptr);
    // The same for a text; `source` names it in the message. A text in another encoding (a
    // declaration that names Latin-1, a UTF-16 byte order mark) is converted, and its declaration
    // then names UTF-8, the encoding every write uses.
    bool Parse(std::string_view text, const std::string& source, std::string* error = nullptr);
    // True when the last text parsed was converted from another encoding than UTF-8.
    bool WasConverted() const { return converted_; }

    // Writes the document, indented, completely or not at all; a failed write leaves the old file
    // and returns false with the reason. The declaration of a loaded file is kept as it was.
    bool Save(const std::string& path, std::string* error = nullptr) const;
    // The text Save writes.
    std::string Text() const;

    // The text that Save writes for one child element of the root, as it stands in the whole text.
    std::string ChildText(const XmlElement& child) const;
    // The text of the root as Save writes an element child of another root: indented one level,
    // without the indent before its start tag and the line break after its end tag.
    std::string RootTextAsChild() const;
    // Writes `text` to the file as Save does.
    static bool SaveText(const std::string& path, const std::string& text, std::string* error = nullptr);

    // Drops whatever lies below the elements at `depth` (the root is depth 1) and returns the paths
    // of the dropped elements from the root's child on ("Position1/Offnung/x/x/x/x"), in file order.
    // A file nested far deeper than its format would otherwise cost printing time and memory in the
    // square of its depth; the walk itself neither recurses nor revisits an element.
    std::vector<std::string> DropElementsDeeperThan(int depth);

    // True when the root is the document's only element and no text stands beside it (the parser
    // takes more at the top level than a well-formed file holds).
    bool HasOnlyTheRoot() const;

    // The document element (the root), or a null element for an empty document.
    XmlElement Root() const;

private:
    pugi::xml_document document_;
    bool converted_ = false;
};
