#include "platform/xml_document.h"

#include <cstring>

#include "platform/core/atomic_file.h"

namespace {

// Attribute values are taken as written: a line break stored in a value (escaped by the writer)
// comes back as a line break, not as a blank.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_declaration;
constexpr unsigned SaveOptions = pugi::format_indent | pugi::format_no_declaration;

bool IsElement(const pugi::xml_node& node)
{
    return node.type() == pugi::node_element;
}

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

}  // namespace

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
    if (XmlElement found = FirstChild(name))
        return found;
    return AppendChild(name);
}

XmlElement XmlElement::AppendChild(std::string_view name)
{
    return XmlElement(node_.append_child(std::string(name).c_str()));
}

XmlElement XmlElement::AppendCopy(const XmlElement& source)
{
    return XmlElement(node_.append_copy(source.node_));
}

void XmlElement::RemoveChild(const XmlElement& child)
{
    node_.remove_child(child.node_);
}

XmlElement XmlElement::Parent() const
{
    const pugi::xml_node parent = node_.parent();
    return IsElement(parent) ? XmlElement(parent) : XmlElement();
}

bool XmlElement::HasAttribute(std::string_view name) const
{
    for (pugi::xml_attribute attribute = node_.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (std::strlen(attribute.name()) == name.size() && std::memcmp(attribute.name(), name.data(), name.size()) == 0)
            return true;
    return false;
}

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
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    document_.append_child(std::string(rootName).c_str());
}

bool XmlDocument::Load(const std::string& path, std::string* error)
{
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
    const pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size(), ParseOptions);
    if (!result) {
        if (error) {
            const auto [line, column] = LineAndColumn(text, result.offset);
            *error = source + ": " + result.description() + " (Zeile " + std::to_string(line) + ", Spalte " +
                     std::to_string(column) + ")";
        }
        document_.reset();
        return false;
    }
    if (!document_.document_element()) {
        if (error)
            *error = source + ": no root element";
        document_.reset();
        return false;
    }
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
    buffer.clear();
    StringWriter writer(buffer);
    document_.save(writer, "\t", SaveOptions, pugi::encoding_utf8);
    return WriteFileAtomically(path, buffer, error);
}

std::string XmlDocument::ChildText(const XmlElement& child) const
{
    std::string text;
    StringWriter writer(text);
    child.Node().print(writer, "\t", SaveOptions, pugi::encoding_utf8, 1);
    return text;
}

bool XmlDocument::SaveText(const std::string& path, const std::string& text, std::string* error)
{
    return WriteFileAtomically(path, text, error);
}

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
            for (pugi::xml_node child = FirstElementChild(node); child; child = NextElementSibling(child))
                dropped.push_back(PathBelowRoot(child, root));
            RemoveAllChildren(node);
        }
        if (down) {
            node = down;
            ++level;
            continue;
        }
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

XmlElement XmlDocument::Root() const
{
    return XmlElement(document_.document_element());
}
