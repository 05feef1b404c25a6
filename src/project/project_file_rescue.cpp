// The positions of a damaged project file that stand whole in it, and a new file's text of them.
#include "project/project_file_rescue.h"

#include <optional>
#include <unordered_set>

#include "platform/xml_document.h"
#include "project/project_file_format.h"

namespace {
// A position's start tag is short: its tag, "Name" and "PosStk".
constexpr size_t kStartTagReach = 4096;

// The "Name" of the position whose start tag begins at `at`; nothing when no position's start tag
// begins there.
std::optional<std::string> PositionStartTag(std::string_view text, size_t at)
{
    const std::optional<size_t> end = StartTagEnd(text, at, kStartTagReach);
    if (!end)
        return std::nullopt;
    const std::string_view tag = text.substr(at, *end - at);
    if (tag.find("Name") == std::string_view::npos || tag.find("PosStk") == std::string_view::npos)
        return std::nullopt;
    std::optional<std::string> name = StartTagAttribute(tag, "Name");
    if (!name || !StartTagAttribute(tag, "PosStk"))
        return std::nullopt;
    return name;
}

// True when the element is a whole position: it parses on its own, with a valid name and number of
// pieces.
bool IsWholePosition(std::string_view element)
{
    if (element.find('\0') != std::string_view::npos)
        return false;
    XmlDocument position;
    if (!position.Parse(element, std::string()) || !position.HasOnlyTheRoot())
        return false;
    return IsValidPositionName(position.Root().AttributeText("Name")) &&
           IsValidPieceCount(position.Root().AttributeText("PosStk"));
}

bool IsRootEndTag(std::string_view text, size_t at)
{
    const std::string end = std::string("</") + ProjectRootName;
    if (text.substr(at, end.size()) != end || at + end.size() >= text.size())
        return false;
    const char next = text[at + end.size()];
    return next == '>' || next == ' ' || next == '\t' || next == '\r' || next == '\n';
}
}  // namespace

ProjectRescue FindWholePositions(std::string_view text)
{
    ProjectRescue rescue;
    std::string rootName;
    const std::optional<size_t> content = RootContentStart(text, &rootName);
    // Another kind of XML file holds no project; where the root's start tag does not read, the
    // whole text is searched.
    if (!rootName.empty() && rootName != ProjectRootName)
        return rescue;
    if (!content && !rootName.empty() && RootElementEnd(text))
        return rescue;
    const size_t from = content.value_or(0);
    size_t gap = from;
    std::vector<std::string> named;
    std::unordered_set<std::string> taken;
    // A stretch between whole positions that holds more than blanks and notes is damage.
    const auto closeGap = [&](size_t end) {
        if (!named.empty()) {
            for (std::string& name : named)
                rescue.damaged.emplace_back(gap, std::move(name));
        } else if (!HoldsOnlyBlanksAndNotes(text.substr(gap, end - gap))) {
            rescue.damaged.emplace_back(gap, std::string());
        }
        named.clear();
    };
    size_t scanEnd = text.size();
    for (size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
        if (IsRootEndTag(text, at)) {
            scanEnd = at;
            break;
        }
        const std::optional<std::string> name = PositionStartTag(text, at);
        if (!name)
            continue;
        const std::optional<size_t> end = ElementEnd(text, at);
        if (end && IsWholePosition(text.substr(at, *end - at)) && taken.insert(*name).second) {
            closeGap(at);
            rescue.whole.push_back({at, *end - at, *name});
            gap = *end;
            at = *end - 1;
            continue;
        }
        named.push_back(*name);
    }
    closeGap(scanEnd);
    return rescue;
}

std::string RescuedProjectText(std::string_view text, const ProjectRescue& rescue)
{
    const std::string line = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    std::string content = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + line + "<" + ProjectRootName + ">";
    for (const WholePosition& position : rescue.whole) {
        content += line + "\t";
        content.append(text.substr(position.offset, position.length));
    }
    content += line + "</" + ProjectRootName + ">" + line;
    return content;
}
