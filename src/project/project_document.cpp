#include "project/project_document.h"

#include <memory>
#include <vector>

#include "platform/core/atomic_file.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"

namespace {
struct Kept
{
    std::unique_ptr<XmlDocument> document;
    std::string path;
    FileStamp stamp;
    bool saved = false;      // the stamp belongs to a save of this document
    std::string text;        // the text of the last save
    // Where each position element stands in the text: its first byte and its length. Empty when
    // the text cannot be cut into the root's element children (other nodes between them).
    std::vector<std::pair<size_t, size_t>> spans;
};

Kept& TheKept()
{
    static Kept kept;
    return kept;
}

// Cuts the whole text into the spans of the root's children.
void FindSpans(Kept& kept)
{
    kept.spans.clear();
    const XmlElement root = kept.document->Root();
    const pugi::xml_node rootNode = root.Node();
    for (pugi::xml_node node = rootNode.first_child(); node; node = node.next_sibling())
        if (node.type() != pugi::node_element)
            return;
    for (pugi::xml_node node = rootNode.parent().first_child(); node; node = node.next_sibling())
        if (node.type() != pugi::node_declaration && node != rootNode)
            return;
    const std::vector<XmlElement> children = root.Children();
    if (children.empty())
        return;
    const std::string open = std::string("<") + ProjectRootName + ">\n";
    size_t at = kept.text.find(open);
    if (at == std::string::npos)
        return;
    at += open.size();
    std::vector<std::pair<size_t, size_t>> spans;
    for (const XmlElement& child : children) {
        const std::string childText = kept.document->ChildText(child);
        if (kept.text.compare(at, childText.size(), childText) != 0)
            return;
        spans.emplace_back(at, childText.size());
        at += childText.size();
    }
    if (kept.text.compare(at, std::string::npos, std::string("</") + ProjectRootName + ">\n") != 0)
        return;
    kept.spans = std::move(spans);
}
}  // namespace

XmlDocument* ProjectDocument::Open(const std::string& path, std::string* error)
{
    Kept& kept = TheKept();
    FileStamp now;
    if (kept.document && kept.saved && kept.path == path && StampOfFile(path, now) && now == kept.stamp)
        return kept.document.get();
    Forget();
    auto document = std::make_unique<XmlDocument>();
    if (!document->Load(path, error))
        return nullptr;
    if (document->Root().Name() != ProjectRootName) {
        if (error)
            *error = path + ": " + NotAProjectFileReason();
        return nullptr;
    }
    // Named when the project was opened; nothing below the format's depth is kept or printed.
    document->DropElementsDeeperThan(ProjectFileDepth);
    kept.document = std::move(document);
    kept.path = path;
    kept.saved = false;
    return kept.document.get();
}

bool ProjectDocument::SavePosition(const std::string& path, int index, std::string* error)
{
    Kept& kept = TheKept();
    if (!kept.document || kept.path != path) {
        if (error)
            *error = path + ": no document";
        return false;
    }
    const bool splice = kept.saved && index >= 0 && size_t(index) < kept.spans.size();
    if (splice) {
        const std::string childText = kept.document->ChildText(kept.document->Root().ChildAt(index));
        auto& span = kept.spans[size_t(index)];
        kept.text.replace(span.first, span.second, childText);
        const ptrdiff_t shift = ptrdiff_t(childText.size()) - ptrdiff_t(span.second);
        span.second = childText.size();
        for (size_t i = size_t(index) + 1; i < kept.spans.size(); ++i)
            kept.spans[i].first = size_t(ptrdiff_t(kept.spans[i].first) + shift);
    } else {
        kept.text = kept.document->Text();
    }
    if (!XmlDocument::SaveText(path, kept.text, error) || !StampOfFile(path, kept.stamp)) {
        Forget();
        return false;
    }
    if (!splice)
        FindSpans(kept);
    kept.saved = true;
    return true;
}

void ProjectDocument::Forget()
{
    TheKept() = Kept{};
}
