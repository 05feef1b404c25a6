/*
 * Reads, changes and writes XML in two ways: on a pugixml tree, and on the raw text without
 * building a tree. The Past functions share one convention: each takes an offset, returns the
 * offset just past what it recognised, and gives kNone when that does not end; the public
 * functions turn kNone into an empty optional. XmlDocument holds the tree and XmlElement is a
 * handle into it, so elements are usable only while the document keeps that tree: Load, Parse and
 * CreateNew reset it.
 */
#include "platform/xml_document.h"

#include <cstring>

#include "platform/core/atomic_file.h"
#include "platform/core/file_messages.h"

namespace {

// Attribute values are taken as written: a line break stored in a value (escaped by the writer)
// comes back as a line break, not as a blank.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_declaration;
// A declaration that is in the tree is still written; the flag only keeps pugixml from adding one
// to a document that has none.
constexpr unsigned SaveOptions = pugi::format_indent | pugi::format_no_declaration;

bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

// The lengths are compared because a string_view has no terminator: strcmp could read past its
// end, and a mere prefix must not match.
bool HasName(const pugi::xml_node& node, std::string_view name)
{
    const char* own = node.name();
    return std::strlen(own) == name.size() && std::memcmp(own, name.data(), name.size()) == 0;
}

pugi::xml_node FirstElementChild(const pugi::xml_node& node)
{
    pugi::xml_node child = node.first_child();
    while (child && !IsElement(child))
        child = child.next_sibling();
    return child;
}

pugi::xml_node NextElementSibling(const pugi::xml_node& node)
{
    pugi::xml_node sibling = node.next_sibling();
    while (sibling && !IsElement(sibling))
        sibling = sibling.next_sibling();
    return sibling;
}

// The tags from below the root down to the node, joined by "/".
std::string PathBelowRoot(pugi::xml_node node, const pugi::xml_node& root)
{
    std::string path;
    for (; node && node != root; node = node.parent())
        path = path.empty() ? std::string(node.name()) : std::string(node.name()) + "/" + path;
    return path;
}

// Removes every child of `node`, leaves first, so that no subtree is destroyed recursively.
void RemoveAllChildren(const pugi::xml_node& node)
{
    // Descends to a first leaf, removes it and goes on from its parent, so the walk needs no stack
    // however deep the tree is.
    pugi::xml_node current = node.first_child();
    while (current) {
        if (const pugi::xml_node below = current.first_child()) {
            current = below;
            continue;
        }
        pugi::xml_node parent = current.parent();
        parent.remove_child(current);
        current = parent == node ? node.first_child() : parent;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes from 0x80 up belong to UTF-8 characters, which are accepted without a check against XML's
// list of name characters.
bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

constexpr size_t kNone = std::string_view::npos;

// Past a comment, a processing instruction or a CDATA section that starts at `at`; `at` itself
// when none starts there; kNone when it does not end.
size_t PastSpecial(std::string_view text, size_t at)
{
    // The search starts after the opening mark, so that "<!-->" is not taken for a whole comment:
    // from offset 4 on there is no "-->" in it.
    const auto past = [&](size_t from, std::string_view end) {
        const size_t found = text.find(end, from);
        return found == kNone ? kNone : found + end.size();
    };
    if (text.substr(at, 4) == "<!--")
        return past(at + 4, "-->");
    if (text.substr(at, 9) == "<![CDATA[")
        return past(at + 9, "]]>");
    if (text.substr(at, 2) == "<?")
        return past(at + 2, "?>");
    return at;
}

// Past the tag that starts at `at` ("<name ...>", "<name .../>" or "</name>"), with quoted values
// that may hold ">"; kNone when it does not end.
size_t PastTag(std::string_view text, size_t at, bool& empty)
{
    char quote = 0;
    for (size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            // A "<" outside quotes means that the tag was broken off and another one begins.
            return kNone;
        } else if (c == '>') {
            // Only a slash directly before the ">" counts: in <a b="/"> the closing quote stands
            // there, so the element is not empty.
            empty = text[i - 1] == '/';
            return i + 1;
        }
    }
    return kNone;
}

std::string_view TagName(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '>' && text[end] != '/')
        ++end;
    return text.substr(from, end - from);
}

// Past the element that starts at `at`, its children included; kNone when it is not whole (an end
// tag that closes another element than the one open is no end of it).
size_t PastElement(std::string_view text, size_t at)
{
    // The names of the open elements, outermost first; a list instead of recursion keeps deep
    // nesting off the call stack. The views point into `text`.
    std::vector<std::string_view> open;
    size_t i = at;
    for (;;) {
        if (i >= text.size() || text[i] != '<')
            return kNone;
        const size_t special = PastSpecial(text, i);
        if (special == kNone)
            return kNone;
        if (special != i) {
            i = special;
        } else if (text.substr(i, 2) == "</") {
            // An end tag must close the innermost open element: "<a><b></a>" fails because "b" is
            // the last name on the list.
            if (open.empty() || TagName(text, i + 2) != open.back())
                return kNone;
            open.pop_back();
            bool empty = false;
            i = PastTag(text, i, empty);
            if (i == kNone)
                return kNone;
            if (open.empty())
                return i;
        } else if (i + 1 < text.size() && IsNameStart(text[i + 1])) {
            const std::string_view name = TagName(text, i + 1);
            bool empty = false;
            i = PastTag(text, i, empty);
            if (i == kNone)
                return kNone;
            if (!empty)
                open.push_back(name);
            else if (open.empty())
                return i;
        } else {
            return kNone;
        }
        // Character data up to the next "<" is skipped. When none is left, i becomes kNone and the
        // check at the top of the loop ends the scan.
        i = text.find('<', i);
    }
}

// Past blanks, comments and processing instructions from `at`; kNone when something else comes.
size_t PastMisc(std::string_view text, size_t at)
{
    for (;;) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at >= text.size() || text[at] != '<')
            return at;
        const size_t special = PastSpecial(text, at);
        // A tag ahead is answered with its own offset; only a CDATA section or a note that does
        // not end gives kNone. Callers compare the result with text.size() or look at the
        // character there.
        if (special == kNone || special == at || text.substr(at, 9) == "<![CDATA[")
            return special == at ? at : kNone;
        at = special;
    }
}

// Past the document type declaration that starts at `at`, its internal subset included (where
// quoted values, comments and processing instructions may hold "]" and ">"); `at` when none starts
// there, kNone when it does not end.
size_t PastDoctype(std::string_view text, size_t at)
{
    if (text.substr(at, 9) != "<!DOCTYPE")
        return at;
    bool subset = false;
    for (size_t i = at + 9; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // Quoted values are jumped over whole, so a bracket or ">" inside them changes
            // nothing; i stays on the closing quote and the loop steps past it.
            i = text.find(c, i + 1);
            if (i == kNone)
                return kNone;
        } else if (subset && c == '<' && (text.substr(i, 4) == "<!--" || text.substr(i, 2) == "<?")) {
            const size_t past = PastSpecial(text, i);
            if (past == kNone)
                return kNone;
            // One less, because the loop's ++i follows.
            i = past - 1;
        } else if (c == '[' && !subset) {
            subset = true;
        } else if (c == ']' && subset) {
            subset = false;
        } else if (c == '>' && !subset) {
            // In "<!DOCTYPE a [<!ELEMENT a ANY>]>" the first ">" lies in the subset and is passed
            // over; the last one ends the declaration.
            return i + 1;
        }
    }
    return kNone;
}

// Where the root element starts: past a byte-order mark, the declaration, blanks, comments,
// processing instructions and one document type declaration; kNone when no start tag follows.
size_t RootStart(std::string_view text)
{
    size_t at = PastMisc(text, text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    // The kNone test has to come first: substr throws for an offset beyond the text.
    if (at != kNone && text.substr(at, 9) == "<!DOCTYPE") {
        at = PastDoctype(text, at);
        at = at == kNone ? kNone : PastMisc(text, at);
    }
    if (at == kNone || at + 1 >= text.size() || text[at] != '<' || !IsNameStart(text[at + 1]))
        return kNone;
    return at;
}

// Lets pugixml write into a string. The target is borrowed and must outlive the writer; output is
// appended, so whoever uses a buffer again has to clear it.
class StringWriter final : public pugi::xml_writer
{
public:
    explicit StringWriter(std::string& target) : target_(target) {}
    void write(const void* data, size_t size) override { target_.append(static_cast<const char*>(data), size); }

private:
    std::string& target_;
};

// Line and column (from 1) of a byte offset in the text.
std::pair<long, long> LineAndColumn(std::string_view text, ptrdiff_t offset)
{
    long line = 1;
    long column = 1;
    const size_t end = offset < 0 ? 0 : std::min(size_t(offset), text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// Where reading `text` stops, said in the user's language: the parser's own words are English
// whatever the user reads, and where it stops is all that a user can act on.
std::string NotXmlFrom(const std::string& source, std::string_view text, size_t offset)
{
    const auto [line, column] = LineAndColumn(text, offset);
    const std::string lineText = std::to_string(line);
    const std::string columnText = std::to_string(column);
    return FileTextOf(FileText::NotXmlFrom, {source, lineText, columnText});
}

}  // namespace

namespace {
// The cut of CutRootChildren; `partly` takes the children that stand whole before the first thing
// the cut does not understand, for a text that was cut short or damaged further on.
std::optional<XmlTextCut> CutRoot(std::string_view text, bool partly)
{
    if (!partly && text.find('\0') != kNone)
        return std::nullopt;
    size_t i = RootStart(text);
    if (i == kNone)
        return std::nullopt;
    XmlTextCut cut;
    cut.rootName = std::string(TagName(text, i + 1));
    bool empty = false;
    size_t from = PastTag(text, i, empty);
    if (from == kNone)
        return std::nullopt;
    // In partial mode the cut so far is handed out. Its `rest` then ends before the last child
    // taken, because the text behind that child has not been added. The cut is moved from, so the
    // caller must return right away.
    const auto stop = [&cut, partly] { return partly ? std::optional<XmlTextCut>(std::move(cut)) : std::nullopt; };
    size_t restFrom = 0;
    if (!empty) {
        for (;;) {
            i = text.find('<', from);
            if (i == kNone)
                return stop();
            const size_t special = PastSpecial(text, i);
            if (special == kNone)
                return stop();
            if (special != i) {
                from = special;
                continue;
            }
            if (text.substr(i, 2) == "</") {
                if (TagName(text, i + 2) != cut.rootName)
                    return stop();
                from = PastTag(text, i, empty);
                if (from == kNone)
                    return stop();
                break;
            }
            const size_t end = PastElement(text, i);
            if (end == kNone)
                return stop();
            // `rest` collects what lies between the children, `children` their offset and length:
            // "<a><b/>x</a>" gives the pair (3, 4) and the rest "<a>x</a>".
            cut.rest.append(text.substr(restFrom, i - restFrom));
            cut.children.emplace_back(i, end - i);
            restFrom = end;
            from = end;
        }
    }
    // Only blanks and notes may follow the root; kNone is never equal to the size, so a comment
    // that does not end fails here too.
    if (PastMisc(text, from) != text.size())
        return stop();
    // For an empty root restFrom is still 0, and the whole text becomes the rest.
    cut.rest.append(text.substr(restFrom));
    return cut;
}
}  // namespace

std::optional<XmlTextCut> CutRootChildren(std::string_view text)
{
    return CutRoot(text, false);
}

// Gives the same cut as CutRootChildren for a whole text without NUL characters; otherwise the
// children up to the first trouble, or nothing when not even the root's start tag can be read.
std::optional<XmlTextCut> CutWholeRootChildren(std::string_view text)
{
    return CutRoot(text, true);
}

std::optional<size_t> RootElementEnd(std::string_view text)
{
    const size_t start = RootStart(text);
    const size_t end = start == kNone ? kNone : PastElement(text, start);
    return end == kNone ? std::nullopt : std::optional<size_t>(end);
}

// Nothing comes back both when only blanks and notes follow the root and when the root itself is
// not whole; RootElementEnd tells the two apart.
std::optional<size_t> ContentAfterRoot(std::string_view text)
{
    const std::optional<size_t> end = RootElementEnd(text);
    if (!end)
        return std::nullopt;
    // A note after the root is no damage; a note that does not end is, from where it begins.
    size_t at = *end;
    for (;;) {
        while (at < text.size() && IsBlank(text[at]))
            ++at;
        if (at >= text.size())
            return std::nullopt;
        const size_t past = PastSpecial(text, at);
        if (past == kNone || past == at || text.substr(at, 9) == "<![CDATA[")
            return at;
        at = past;
    }
}

// `name` is filled as soon as a start tag begins, even when nothing is returned because the root
// is empty ("<a/>") or its tag does not end.
std::optional<size_t> RootContentStart(std::string_view text, std::string* name)
{
    const size_t start = RootStart(text);
    if (start == kNone)
        return std::nullopt;
    if (name)
        *name = std::string(TagName(text, start + 1));
    bool empty = false;
    const size_t from = PastTag(text, start, empty);
    return from == kNone || empty ? std::nullopt : std::optional<size_t>(from);
}

std::optional<size_t> ElementEnd(std::string_view text, size_t at)
{
    const size_t end = at < text.size() ? PastElement(text, at) : kNone;
    return end == kNone ? std::nullopt : std::optional<size_t>(end);
}

std::optional<size_t> StartTagEnd(std::string_view text, size_t at, size_t reach)
{
    if (at + 1 >= text.size() || text[at] != '<' || !IsNameStart(text[at + 1]))
        return std::nullopt;
    bool empty = false;
    // The scan stops `reach` bytes after `at`, so a longer tag counts as one that does not end.
    // The shortened view still begins at 0, which keeps the result an offset into `text`.
    const size_t end = PastTag(text.substr(0, std::min(text.size(), at + reach)), at, empty);
    return end == kNone ? std::nullopt : std::optional<size_t>(end);
}

bool HoldsOnlyBlanksAndNotes(std::string_view text)
{
    return PastMisc(text, 0) == text.size();
}

std::pair<long, long> LineAndColumnAt(std::string_view text, size_t offset)
{
    return LineAndColumn(text, ptrdiff_t(std::min(offset, text.size())));
}

std::optional<std::string> StartTagAttribute(std::string_view element, std::string_view name)
{
    if (element.size() < 2 || element[0] != '<' || !IsNameStart(element[1]))
        return std::nullopt;
    bool empty = false;
    const size_t end = PastTag(element, 0, empty);
    if (end == kNone)
        return std::nullopt;
    // The start tag alone, closed as an element without content.
    std::string tag(element.substr(0, end));
    if (!empty) {
        // <p x="1"> becomes <p x="1"/>, which parses without an end tag.
        tag.pop_back();
        tag += "/>";
    }
    // Parsing the tag lets pugixml resolve escapes in the value, while the element's content,
    // however large, is not parsed.
    pugi::xml_document document;
    if (!document.load_buffer(tag.data(), tag.size(), ParseOptions, pugi::encoding_utf8))
        return std::nullopt;
    const pugi::xml_attribute attribute = document.document_element().attribute(std::string(name).c_str());
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

// --- XmlElement ------------------------------------------------------------------------------------

void XmlElement::SetName(std::string_view name)
{
    node_.set_name(std::string(name).c_str());
}

int XmlElement::ChildCount() const
{
    int count = 0;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        if (IsElement(child))
            ++count;
    return count;
}

// Walks from the first child on each call, so a loop over many children is cheaper with
// Children(). With a comment between a and b, index 1 is b; an index past the last element gives
// an empty one.
XmlElement XmlElement::ChildAt(int index) const
{
    if (index < 0)
        return {};
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling()) {
        if (!IsElement(child))
            continue;
        if (index == 0)
            return XmlElement(child);
        --index;
    }
    return {};
}

std::vector<XmlElement> XmlElement::Children() const
{
    std::vector<XmlElement> children;
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        if (IsElement(child))
            children.emplace_back(child);
    return children;
}

XmlElement XmlElement::FirstChild(std::string_view name) const
{
    for (pugi::xml_node child = node_.first_child(); child; child = child.next_sibling())
        if (IsElement(child) && HasName(child, name))
            return XmlElement(child);
    return {};
}

XmlElement XmlElement::ChildOrAppend(std::string_view name, XmlElement after)
{
    // The first match counts, so a hint is only a short cut when no earlier sibling has the tag:
    // the search behind the hint is tried first and checked against the siblings before it.
    if (after && after.node_.parent() == node_) {
        for (pugi::xml_node child = after.node_.next_sibling(); child; child = child.next_sibling()) {
            if (!IsElement(child) || !HasName(child, name))
                continue;
            for (pugi::xml_node before = node_.first_child(); before != child; before = before.next_sibling())
                if (IsElement(before) && HasName(before, name))
                    return XmlElement(before);
            return XmlElement(child);
        }
    }
    // Reached when the hint is empty, has another parent or has no match behind it. All children
    // are searched before one is appended, so an existing tag is not doubled.
    if (XmlElement found = FirstChild(name))
        return found;
    return AppendChild(name);
}

XmlElement XmlElement::AppendChild(std::string_view name)
{
    return XmlElement(node_.append_child(std::string(name).c_str()));
}

// The copy is deep, and the source may stand in another document; later changes to one do not
// reach the other.
XmlElement XmlElement::AppendCopy(const XmlElement& source)
{
    return XmlElement(node_.append_copy(source.node_));
}

// Handles to the child or to anything below it dangle afterwards. pugixml leaves the tree as it is
// when `child` is not a child of this node.
void XmlElement::RemoveChild(const XmlElement& child)
{
    node_.remove_child(child.node_);
}

XmlElement XmlElement::Parent() const
{
    const pugi::xml_node parent = node_.parent();
    // The root's parent is the document node, which is no element, so the root gives an empty
    // element here.
    return IsElement(parent) ? XmlElement(parent) : XmlElement();
}

bool XmlElement::HasAttribute(std::string_view name) const
{
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (std::strlen(attribute.name()) == name.size() && std::memcmp(attribute.name(), name.data(), name.size()) == 0)
            return true;
    return false;
}

// Keeps a missing attribute (no value) apart from an empty one (an empty string); AttributeText
// gives an empty string for both.
std::optional<std::string> XmlElement::Attribute(std::string_view name) const
{
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (std::strlen(attribute.name()) == name.size() && std::memcmp(attribute.name(), name.data(), name.size()) == 0)
            return std::string(attribute.value());
    return std::nullopt;
}

std::string XmlElement::AttributeText(std::string_view name) const
{
    return Attribute(name).value_or(std::string());
}

void XmlElement::SetAttribute(std::string_view name, std::string_view value)
{
    const std::string text(value);
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        if (std::strlen(attribute.name()) == name.size() && std::memcmp(attribute.name(), name.data(), name.size()) == 0) {
            // An unchanged value is not copied again: a write of an unchanged position stays cheap.
            if (std::strcmp(attribute.value(), text.c_str()) != 0)
                attribute.set_value(text.c_str());
            return;
        }
    }
    node_.append_attribute(std::string(name).c_str()).set_value(text.c_str());
}

// Does the work of SetAttribute for many values with one walk over the attributes and then a
// lookup for each value.
void XmlElement::SetAttributes(const std::vector<std::pair<std::string, std::string>>& values)
{
    // The first attribute of a name is the one that SetAttribute changes.
    std::unordered_map<std::string_view, pugi::xml_attribute> existing;
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute())
        existing.emplace(attribute.name(), attribute);
    for (const auto& [name, value] : values) {
        const auto found = existing.find(name);
        if (found != existing.end()) {
            if (std::strcmp(found->second.value(), value.c_str()) != 0)
                found->second.set_value(value.c_str());
            continue;
        }
        pugi::xml_attribute added = node_.append_attribute(name.c_str());
        added.set_value(value.c_str());
        // Indexed too, so that a name given twice ends as one attribute: x=1 and then x=2 append x
        // and set it to 2. The key is the attribute's own name, which lives as long as the
        // attribute does.
        existing.emplace(added.name(), added);
    }
}

std::vector<std::pair<std::string, std::string>> XmlElement::Attributes() const
{
    std::vector<std::pair<std::string, std::string>> attributes;
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute())
        attributes.emplace_back(attribute.name(), attribute.value());
    return attributes;
}

// --- XmlAttributeIndex ---------------------------------------------------------------------------

XmlAttributeIndex::XmlAttributeIndex(const XmlElement& element)
{
    for (pugi::xml_attribute attribute = element.Node().first_attribute(); attribute;
         attribute = attribute.next_attribute())
        values_.emplace(attribute.name(), attribute.value());
}

std::optional<std::string> XmlAttributeIndex::Attribute(std::string_view name) const
{
    const auto found = values_.find(name);
    if (found == values_.end())
        return std::nullopt;
    return std::string(found->second);
}

std::string XmlAttributeIndex::AttributeText(std::string_view name) const
{
    return Attribute(name).value_or(std::string());
}

// --- XmlDocument -----------------------------------------------------------------------------------

void XmlDocument::CreateNew(std::string_view rootName)
{
    document_.reset();
    // SaveOptions keep pugixml from writing a declaration of its own, so a new document needs this
    // node, and it has to come before the root.
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    document_.append_child(std::string(rootName).c_str());
}

bool XmlDocument::Load(const std::string& path, std::string* error)
{
    // Emptied before the file is read: after a failed load the document holds nothing of the
    // earlier one, and handles to its elements are invalid.
    document_.reset();
    std::string text;
    std::string reason;
    if (!ReadWholeFile(path, text, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return Parse(text, path, error);
}

bool XmlDocument::Parse(std::string_view text, const std::string& source, std::string* error)
{
    document_.reset();
    converted_ = false;
    // No encoding is given, so pugixml detects it from the text; result.encoding tells afterwards
    // what it found.
    const pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size(), ParseOptions);
    if (!result) {
        if (error) {
            *error = NotXmlFrom(source, text, size_t(result.offset));
        }
        document_.reset();
        return false;
    }
    if (!document_.document_element()) {
        if (error) {
            *error = NotXmlFrom(source, text, text.size());
        }
        document_.reset();
        return false;
    }
    // Text and Save write UTF-8 whatever was read, so the declaration has to follow, or a saved
    // file would name the wrong encoding.
    converted_ = result.encoding != pugi::encoding_utf8;
    if (converted_)
        for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_declaration)
                if (pugi::xml_attribute encoding = node.attribute("encoding"))
                    encoding.set_value("utf-8");
    return true;
}

std::string XmlDocument::Text() const
{
    std::string text;
    StringWriter writer(text);
    document_.save(writer, "\t", SaveOptions, pugi::encoding_utf8);
    return text;
}

bool XmlDocument::Save(const std::string& path, std::string* error) const
{
    // A project file can be tens of megabytes: its text is built in a buffer that keeps its memory
    // from one save to the next, instead of fresh memory every time.
    thread_local std::string buffer;
    // Each thread has its own buffer, and StringWriter appends, so what the last save left has to
    // go first.
    buffer.clear();
    StringWriter writer(buffer);
    document_.save(writer, "\t", SaveOptions, pugi::encoding_utf8);
    // The project file may be a link: it is written as the file the link names.
    return WriteFileAtomically(path, buffer, error, {Links::Followed});
}

std::string XmlDocument::ChildText(const XmlElement& child) const
{
    std::string text;
    StringWriter writer(text);
    // Depth 1 gives the child the indentation it has below the root in a saved document.
    child.Node().print(writer, "\t", SaveOptions, pugi::encoding_utf8, 1);
    return text;
}

std::string XmlDocument::RootTextAsChild() const
{
    std::string text;
    StringWriter writer(text);
    document_.document_element().print(writer, "\t", SaveOptions, pugi::encoding_utf8, 1);
    // Only the first line loses its tab and the last its line break; the lines between keep their
    // indentation.
    if (!text.empty() && text.front() == '\t')
        text.erase(0, 1);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

bool XmlDocument::SaveText(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileAtomically(path, text, error, {Links::Followed});
}

// The root is level 1. With depth 2 and the elements root/a/b/c, the walk stops at a, lists "a/b"
// and removes b with c, which is not listed itself. A depth below 1 drops nothing.
std::vector<std::string> XmlDocument::DropElementsDeeperThan(int depth)
{
    std::vector<std::string> dropped;
    const pugi::xml_node root = document_.document_element();
    if (!root || depth < 1)
        return dropped;
    pugi::xml_node node = root;
    int level = 1;
    for (;;) {
        pugi::xml_node down;
        if (level < depth) {
            down = FirstElementChild(node);
        } else if (node.first_child()) {
            // The paths are taken before the removal, while the nodes still exist. The removal
            // also takes text and comments, which are not listed.
            for (pugi::xml_node child = FirstElementChild(node); child; child = NextElementSibling(child))
                dropped.push_back(PathBelowRoot(child, root));
            RemoveAllChildren(node);
        }
        if (down) {
            node = down;
            ++level;
            continue;
        }
        // Climbs until an element has a next sibling; arriving at the root means that the tree is
        // done. The walk keeps only the node and its level, so deep trees need no stack.
        while (node != root && !NextElementSibling(node)) {
            node = node.parent();
            --level;
        }
        if (node == root)
            break;
        node = NextElementSibling(node);
    }
    return dropped;
}

bool XmlDocument::HasOnlyTheRoot() const
{
    int elements = 0;
    for (pugi::xml_node node = document_.first_child(); node; node = node.next_sibling()) {
        if (IsElement(node))
            ++elements;
        else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return false;
    }
    return elements == 1;
}

XmlElement XmlDocument::Root() const
{
    return XmlElement(document_.document_element());
}
