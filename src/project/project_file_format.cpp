#include "project/project_file_format.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <unordered_set>

#include "platform/core/atomic_file.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/quoted_text.h"
#include "platform/xml_document.h"
#include "project/project_document.h"
#include "project/project_file_read.h"

namespace {
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

bool IsLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The second bytes (after 0xC3) of the letters beyond A to Z that German names use, in UTF-8:
// Ä Ö Ü ß ä ö ü. They are letters of XML element names as well.
constexpr std::string_view kUmlautSecondBytes = "\x84\x96\x9C\x9F\xA4\xB6\xBC";

// The length in bytes of the letter (A to Z, a to z, an umlaut or ß) that starts at `at`; 0 when
// none does.
size_t LetterLength(std::string_view name, size_t at)
{
    if (IsLetter(name[at]))
        return 1;
    if (name[at] == '\xC3' && at + 1 < name.size() && kUmlautSecondBytes.find(name[at + 1]) != std::string_view::npos)
        return 2;
    return 0;
}

// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string FirstCharacters(const std::string& text, size_t count)
{
    size_t end = 0;
    for (size_t taken = 0; end < text.size() && taken < count; ++taken)
        for (++end; end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;)
            ++end;
    return text.substr(0, end);
}

size_t CharacterCount(std::string_view text)
{
    return size_t(std::count_if(text.begin(), text.end(),
                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

constexpr size_t kLongestPositionName = 64;

// A name no position of `taken` has: the stored one with a letter b to z after it, or, past those,
// with "x" and a number; cut where it would grow beyond the longest name.
std::string UnusedName(const std::string& name, const std::unordered_set<std::string>& taken)
{
    auto with = [&name](const std::string& suffix) {
        return FirstCharacters(name, kLongestPositionName - suffix.size()) + suffix;
    };
    for (char letter = 'b'; letter <= 'z'; ++letter)
        if (const std::string candidate = with(std::string(1, letter)); !taken.contains(candidate))
            return candidate;
    for (size_t number = 2;; ++number)
        if (const std::string candidate = with("x" + std::to_string(number)); !taken.contains(candidate))
            return candidate;
}

// Gives every position whose name an earlier one has a name of its own.
void MakeNamesUnique(std::vector<PositionEntry>& positions, std::vector<PositionRename>* renamed)
{
    std::unordered_set<std::string> taken;
    for (const PositionEntry& position : positions)
        taken.insert(position.name);
    std::unordered_set<std::string> seen;
    for (size_t i = 0; i < positions.size(); ++i) {
        PositionEntry& position = positions[i];
        if (seen.insert(position.name).second)
            continue;
        const std::string now = UnusedName(position.name, taken);
        if (renamed)
            renamed->push_back({int(i) + 1, position.name, now});
        taken.insert(now);
        seen.insert(now);
        position.name = now;
    }
}

bool CheckPositions(std::vector<PositionEntry> found, const std::string& source, std::vector<PositionEntry>& positions,
                    std::string* error, std::vector<PositionRename>* renamed)
{
    if (renamed)
        renamed->clear();
    positions.clear();
    for (PositionEntry& entry : found) {
        const std::string number = std::to_string(positions.size() + 1);
        if (!IsValidPositionName(entry.name))
            return Fail(error, FileTextOf(FileText::ListBadName, {source, number, QuotedExcerpt(entry.name)}));
        if (!IsValidPieceCount(entry.pieces))
            return Fail(error, FileTextOf(FileText::ListBadPieces,
                                          {source, QuotedExcerpt(entry.name), QuotedExcerpt(entry.pieces)}));
        positions.push_back(std::move(entry));
    }
    if (positions.empty())
        return Fail(error, FileTextOf(FileText::ListNoPosition, {source}));
    MakeNamesUnique(positions, renamed);
    return true;
}

PositionEntry EntryOf(const XmlElement& element)
{
    return {element.AttributeText("Name"), element.AttributeText("PosStk")};
}

// The cut of a text that is in the plain form: the rest and every position parse on their own.
bool ScanCutText(std::string_view text, const XmlTextCut& cut, ProjectScan& scan)
{
    // The parser must see what the cut saw: the root alone without children, and each position
    // alone, in UTF-8 as it stands (a position cut out of a text that its declaration says is
    // Latin-1 would be read without that declaration); where they differ, the whole text is left to
    // the parser.
    XmlDocument rest;
    if (!rest.Parse(cut.rest, std::string()) || rest.WasConverted() || cut.rootName != ProjectRootName ||
        !rest.HasOnlyTheRoot() || rest.Root().Name() != ProjectRootName || rest.Root().ChildCount() != 0)
        return false;
    for (const auto& [offset, length] : cut.children) {
        XmlDocument position;
        if (!position.Parse(text.substr(offset, length), std::string()) || !position.HasOnlyTheRoot())
            return false;
        const std::string tag = position.Root().Name();
        for (const std::string& path : position.DropElementsDeeperThan(ProjectFileDepth - 1))
            scan.tooDeep.push_back(tag + "/" + path);
        scan.positions.push_back(EntryOf(position.Root()));
    }
    scan.spans = cut.children;
    return true;
}

bool LoadProject(XmlDocument& document, const std::string& path, std::string* error)
{
    if (!document.Load(path, error))
        return false;
    if (document.Root().Name() != ProjectRootName)
        return Fail(error, path + ": " + NotAProjectFileReason());
    // Named when the project was opened.
    document.DropElementsDeeperThan(ProjectFileDepth);
    return true;
}

// Every position element of a file of these stored names, in file order.
std::vector<ProjectDocument::Piece> AllPositions(const std::vector<std::string>& names)
{
    std::vector<ProjectDocument::Piece> pieces;
    for (size_t i = 0; i < names.size(); ++i)
        pieces.push_back({int(i), std::string(), names[i]});
    return pieces;
}

// The position elements of `pieces` put into place as the file holds them; the whole document is
// worked on (`change` on its root, false with the reason when it cannot) only where the positions
// cannot be placed by the others.
bool RewriteOrChangeDocument(const std::string& path, const std::vector<ProjectDocument::Piece>& pieces,
                             std::string* error, const std::function<bool(XmlElement&)>& change)
{
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    bool unplaced = false;
    if (ProjectDocument::RewritePositions(path, pieces, error, unplaced))
        return true;
    // A write that failed (a full disk, a file that cannot be replaced) is a failure of the change:
    // the caller keeps its list as the file still holds it.
    if (!unplaced)
        return false;
    XmlDocument document;
    if (!LoadProject(document, path, error))
        return false;
    XmlElement root = document.Root();
    if (!change(root))
        return false;
    ProjectDocument::ForgetFile();
    std::vector<std::string> names;
    for (const XmlElement& position : root.Children())
        names.push_back(position.AttributeText("Name"));
    return SaveProjectText(path, document.Text(), names, error);
}

// A change of the position of the list at `index`, named `listed` there, and of the list around
// it; `pieces` gets the position's place in the file.
template <typename Change>
bool RewriteOrChange(const std::string& path, int index, const std::string& listed, std::string* error,
                     const std::function<bool(std::vector<ProjectDocument::Piece>&, int)>& pieces, Change change)
{
    // The file is read and changed under one lock: no other copy's write falls between.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    std::vector<std::string> names;
    if (!ProjectDocument::StoredNames(path, names, error))
        return false;
    const int place = ProjectDocument::Place(path, index, listed, error);
    if (place < 0)
        return false;
    std::vector<ProjectDocument::Piece> list = AllPositions(names);
    if (!pieces(list, place))
        return false;
    return RewriteOrChangeDocument(path, list, error, [&](XmlElement& root) {
        XmlElement position = root.ChildAt(place);
        if (!position)
            return Fail(error, path + ": " + MissingPositionReason(place + 1));
        change(root, position);
        return true;
    });
}

// A new name must not stand in the file already (another program may have added it).
bool NameIsFree(const std::string& path, const std::string& name, std::string* error)
{
    std::vector<std::string> names;
    if (!ProjectDocument::StoredNames(path, names, error))
        return false;
    return std::find(names.begin(), names.end(), name) == names.end() ||
           Fail(error, path + ": " + PositionAlreadyInFileReason(name) + " " + ChangedByAnotherProgramReason());
}
}  // namespace

std::string GridCellAttributeName(int col, int row)
{
    return "Cells" + std::to_string(col) + std::to_string(row);
}

std::vector<std::string> StoredMemoLines(const XmlAttributeIndex& attributes, int most)
{
    const std::string countText = attributes.AttributeText("LineCount");
    int count = -1;
    const char* end = countText.data() + countText.size();
    if (const auto result = std::from_chars(countText.data(), end, count); result.ec != std::errc() || result.ptr != end)
        count = -1;
    count = count < 0 ? most : std::min(count, most);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> line = attributes.Attribute("Line" + std::to_string(i));
        if (!line)
            break;
        lines.push_back(std::move(*line));
    }
    return lines;
}

bool IsValidPositionName(std::string_view name)
{
    if (name.empty() || CharacterCount(name) > kLongestPositionName || LetterLength(name, 0) == 0)
        return false;
    for (size_t i = 0; i < name.size();) {
        const size_t letter = LetterLength(name, i);
        if (letter == 0 && !IsDigit(name[i]))
            return false;
        i += letter == 0 ? 1 : letter;
    }
    return true;
}

bool HoldsElement(std::string_view bytes, std::string_view tag)
{
    if (bytes.size() < tag.size() + 3 || bytes[0] != '<' || bytes.substr(1, tag.size()) != tag ||
        std::string_view(" \t\r\n/>").find(bytes[tag.size() + 1]) == std::string_view::npos || bytes.back() != '>')
        return false;
    // An element without children ends its start tag with "/>" and holds no other tag.
    if (bytes.ends_with("/>") && bytes.find('<', 1) == std::string_view::npos)
        return true;
    const size_t close = bytes.rfind("</");
    if (close == std::string_view::npos || bytes.substr(close + 2, tag.size()) != tag)
        return false;
    for (size_t i = close + 2 + tag.size(); i + 1 < bytes.size(); ++i)
        if (std::string_view(" \t\r\n").find(bytes[i]) == std::string_view::npos)
            return false;
    return true;
}

bool IsValidPieceCount(std::string_view pieces)
{
    for (const char c : pieces)
        if (!IsDigit(c))
            return false;
    return pieces.size() <= 9;
}

std::string NotAProjectFileReason()
{
    return FileTextOf(FileText::NotAProjectRoot, {ProjectRootName});
}

std::string MissingPositionReason(int row)
{
    return FileTextOf(FileText::MissingPosition, {std::to_string(row)});
}

std::string ChangedByAnotherProgramReason()
{
    return FileTextOf(FileText::ChangedByOther);
}

std::string AnotherProjectReason()
{
    return FileTextOf(FileText::AnotherProject);
}

std::string PositionNotInFileReason(const std::string& name)
{
    return FileTextOf(FileText::PositionGone, {QuotedExcerpt(name)});
}

std::string PositionTwiceInFileReason(const std::string& name)
{
    return FileTextOf(FileText::PositionTwice, {QuotedExcerpt(name)});
}

std::string LastPositionOfFileReason()
{
    return FileTextOf(FileText::LastPosition);
}

std::string PositionAlreadyInFileReason(const std::string& name)
{
    return FileTextOf(FileText::PositionPresent, {QuotedExcerpt(name)});
}

std::string PositionChangedInFileReason(const std::string& name)
{
    return FileTextOf(FileText::PositionChanged, {QuotedExcerpt(name)});
}

bool ScanProjectText(std::string_view text, const std::string& source, ProjectScan& scan, std::string* error)
{
    scan = ProjectScan{};
    // Each position is parsed on its own, so that the file is never held as one document.
    if (const std::optional<XmlTextCut> cut = CutRootChildren(text); cut && ScanCutText(text, *cut, scan))
        return true;
    // Anything else is parsed whole, for the parser's own message or for a form the cut does not
    // take (another encoding); the positions then stand in the text as the XML layer writes it.
    scan = ProjectScan{};
    if (const std::optional<std::string> damage = ProjectTextDamage(text, ProjectFileRead::Stop::None, source))
        return Fail(error, *damage);
    XmlDocument document;
    if (!document.Parse(text, source, error))
        return false;
    if (document.Root().Name() != ProjectRootName)
        return Fail(error, source + ": " + NotAProjectFileReason());
    for (const std::string& path : document.DropElementsDeeperThan(ProjectFileDepth))
        scan.tooDeep.push_back(path);
    for (const XmlElement& element : document.Root().Children())
        scan.positions.push_back(EntryOf(element));
    scan.written = document.Text();
    const std::optional<XmlTextCut> cut = CutRootChildren(scan.written);
    // The parser takes elements and text after the root, which no well-formed file holds.
    if (!cut || cut->children.size() != scan.positions.size())
        return Fail(error, FileTextOf(FileText::ContentAfterRoot, {source, ProjectRootName}));
    scan.spans = cut->children;
    return true;
}

bool ScanProjectRead(const ProjectFileRead& read, const std::string& source, ProjectScan& scan, std::string* error)
{
    // A file read only in part (zeros, a tail, too large) is damaged there, however its start reads.
    if (read.stop != ProjectFileRead::Stop::None) {
        scan = ProjectScan{};
        return Fail(error, ProjectTextDamage(read.text, read.stop, source).value_or(source));
    }
    return ScanProjectText(read.text, source, scan, error);
}

bool CheckPositionEntries(const ProjectScan& scan, const std::string& source, std::vector<PositionEntry>& positions,
                          std::string* error, std::vector<std::string>* tooDeep, std::vector<PositionRename>* renamed)
{
    if (tooDeep)
        *tooDeep = scan.tooDeep;
    return CheckPositions(scan.positions, source, positions, error, renamed);
}

bool ReadPositionEntries(const std::string& path, std::vector<PositionEntry>& positions, std::string* error,
                         std::vector<std::string>* tooDeep, std::vector<PositionRename>* renamed)
{
    positions.clear();
    ProjectFileRead read;
    ProjectScan scan;
    if (!ReadProjectFileText(path, read, error) || !ScanProjectRead(read, path, scan, error))
        return false;
    return CheckPositionEntries(scan, path, positions, error, tooDeep, renamed);
}

bool ParsePositionEntries(std::string_view text, const std::string& source, std::vector<PositionEntry>& positions,
                          std::string* error, std::vector<std::string>* tooDeep, std::vector<PositionRename>* renamed)
{
    positions.clear();
    ProjectScan scan;
    if (!ScanProjectText(text, source, scan, error))
        return false;
    return CheckPositionEntries(scan, source, positions, error, tooDeep, renamed);
}

namespace {
// The check of IsProjectTextOf where the writer tells where it put the positions.
bool IsPlacedProjectText(std::string_view content, const std::string& path, const std::vector<std::string>& names,
                         const PositionPlaces& places, const std::function<bool(const std::string&)>& refuse)
{
    const auto& spans = places.spans;
    if (spans.size() != names.size() || places.written.size() != spans.size())
        return refuse(FileTextOf(FileText::NewContentCount, {std::to_string(spans.size()), std::to_string(names.size())}));
    // What stands around the positions is the root alone, with nothing after it.
    std::string rest;
    size_t from = 0;
    for (const auto& [offset, length] : spans) {
        if (offset < from || length > content.size() || offset > content.size() - length)
            return refuse(FileTextOf(FileText::NewContentOutside));
        rest.append(content.substr(from, offset - from));
        from = offset + length;
    }
    rest.append(content.substr(from));
    XmlDocument frame;
    std::string reason;
    if (!frame.Parse(rest, path, &reason) || !frame.HasOnlyTheRoot())
        return refuse(reason.empty() ? FileTextOf(FileText::NewContentBeside) : reason);
    if (frame.Root().Name() != ProjectRootName)
        return refuse(NotAProjectFileReason());
    if (frame.Root().ChildCount() != 0)
        return refuse(FileTextOf(FileText::NewContentBetween));
    for (size_t i = 0; i < spans.size(); ++i) {
        const std::string_view element = content.substr(spans[i].first, spans[i].second);
        const std::string number = std::to_string(i + 1);
        const std::optional<std::string> name = StartTagAttribute(element, "Name");
        if (!name || *name != names[i])
            return refuse(FileTextOf(FileText::NewContentNamed,
                                     {number, QuotedExcerpt(name.value_or(std::string())), QuotedExcerpt(names[i])}));
        // Each end belongs to the element; a text written now is read whole.
        const size_t tagEnd = element.find_first_of(" \t\r\n/>", 1);
        const std::string_view tag = element.substr(1, (tagEnd == std::string_view::npos ? element.size() : tagEnd) - 1);
        if (!HoldsElement(element, tag))
            return refuse(FileTextOf(FileText::NewContentNotWhole, {number}));
        if (places.written[i]) {
            XmlDocument position;
            if (!position.Parse(element, path, &reason) || !position.HasOnlyTheRoot())
                return refuse(reason.empty() ? FileTextOf(FileText::NewContentNotWhole, {number}) : reason);
        }
    }
    return true;
}
}  // namespace

bool IsProjectTextOf(std::string_view content, const std::string& path, const std::vector<std::string>& names,
                     std::string* error, const PositionPlaces* places)
{
    const auto refuse = [&](const std::string& detail) {
        return Fail(error, FileTextOf(FileText::NewContentRefused, {path, detail}));
    };
    if (names.empty())
        return refuse(FileTextOf(FileText::NewContentEmpty));
    if (places)
        return IsPlacedProjectText(content, path, names, *places, refuse);
    std::vector<std::string> stored;
    // The plain form is checked without parsing every position: its structure, the root alone
    // around them and each position's "Name" in its start tag.
    if (const std::optional<XmlTextCut> cut = CutRootChildren(content)) {
        XmlDocument rest;
        std::string reason;
        if (cut->rootName != ProjectRootName)
            return refuse(NotAProjectFileReason());
        if (!rest.Parse(cut->rest, path, &reason) || !rest.HasOnlyTheRoot())
            return refuse(reason.empty() ? FileTextOf(FileText::NewContentBeside) : reason);
        for (const auto& [offset, length] : cut->children)
            stored.push_back(StartTagAttribute(content.substr(offset, length), "Name").value_or(std::string()));
    } else {
        ProjectScan scan;
        std::string reason;
        if (!ScanProjectText(content, path, scan, &reason))
            return refuse(reason);
        for (const PositionEntry& entry : scan.positions)
            stored.push_back(entry.name);
    }
    if (stored.size() != names.size())
        return refuse(FileTextOf(FileText::NewContentCount, {std::to_string(stored.size()), std::to_string(names.size())}));
    for (size_t i = 0; i < names.size(); ++i)
        if (stored[i] != names[i])
            return refuse(FileTextOf(FileText::NewContentNamed,
                                     {std::to_string(i + 1), QuotedExcerpt(stored[i]), QuotedExcerpt(names[i])}));
    return true;
}

std::string ErrorLogPath(const std::string& path)
{
    return SideFilePath(path, "_error.log");
}

std::function<void(std::string&)>& ProjectTextFaultForTests()
{
    static std::function<void(std::string&)> fault;
    return fault;
}

bool SaveProjectText(const std::string& path, const std::string& content, const std::vector<std::string>& names,
                     std::string* error, const PositionPlaces* places)
{
    if (const auto& fault = ProjectTextFaultForTests()) {
        std::string changed = content;
        fault(changed);
        return IsProjectTextOf(changed, path, names, error, places) && XmlDocument::SaveText(path, changed, error);
    }
    return IsProjectTextOf(content, path, names, error, places) && XmlDocument::SaveText(path, content, error);
}

bool CreateEmptyProjectFile(const std::string& path, std::string* error)
{
    XmlDocument document;
    document.CreateNew(ProjectRootName);
    return document.Save(path, error);
}

bool AppendPositionEntry(const std::string& path, const PositionEntry& position, std::string* error)
{
    if (!IsValidPositionName(position.name))
        return Fail(error, FileTextOf(FileText::BadPositionName, {path, QuotedExcerpt(position.name)}));
    XmlDocument entry;
    entry.CreateNew(position.name);
    entry.Root().SetAttribute("Name", position.name);
    entry.Root().SetAttribute("PosStk", position.pieces);
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    std::vector<std::string> names;
    if (!ProjectDocument::StoredNames(path, names, error))
        return false;
    std::vector<ProjectDocument::Piece> pieces = AllPositions(names);
    pieces.push_back({-1, entry.RootTextAsChild(), std::string()});
    // A root without positions: the element is the root's first child.
    return RewriteOrChangeDocument(path, pieces, error, [&position](XmlElement& root) {
        XmlElement element = root.AppendChild(position.name);
        element.SetAttribute("Name", position.name);
        element.SetAttribute("PosStk", position.pieces);
        return true;
    });
}

bool ReorderPositionElements(const std::string& path, const std::vector<int>& order, std::string* error,
                             const std::vector<std::string>& listed)
{
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    std::vector<std::string> names;
    if (!ProjectDocument::StoredNames(path, names, error))
        return false;
    const size_t count = listed.empty() ? names.size() : listed.size();
    if (order.size() != count)
        return Fail(error, FileTextOf(FileText::ListMismatch, {path}));
    // Where each position of the list stands in the file; one that another program took out of
    // the file has no place to sort.
    std::vector<int> places;
    std::vector<bool> placed(names.size(), false);
    for (size_t i = 0; i < count; ++i) {
        const std::string name = listed.empty() ? std::string() : listed[i];
        std::string reason;
        const int place = ProjectDocument::Place(path, int(i), name, &reason);
        if (place < 0 && !name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            places.push_back(-1);
            continue;
        }
        if (place < 0)
            return Fail(error, reason);
        if (placed[size_t(place)])
            return Fail(error, FileTextOf(FileText::ListMismatch, {path}));
        placed[size_t(place)] = true;
        places.push_back(place);
    }
    std::vector<bool> used(count, false);
    std::vector<int> fileOrder;
    for (const int index : order) {
        if (index < 0 || size_t(index) >= count || used[size_t(index)])
            return Fail(error, FileTextOf(FileText::ListMismatch, {path}));
        used[size_t(index)] = true;
        if (places[size_t(index)] >= 0)
            fileOrder.push_back(places[size_t(index)]);
    }
    for (size_t place = 0; place < names.size(); ++place)
        if (!placed[place])
            fileOrder.push_back(int(place));
    std::vector<ProjectDocument::Piece> pieces;
    for (const int place : fileOrder)
        pieces.push_back({place, std::string(), names[size_t(place)]});
    return RewriteOrChangeDocument(path, pieces, error, [&](XmlElement& root) {
        const std::vector<XmlElement> elements = root.Children();
        if (elements.size() != fileOrder.size())
            return Fail(error, FileTextOf(FileText::ListMismatch, {path}));
        // Moving each element, in the new order, behind the last one keeps its children and attributes.
        for (const int place : fileOrder)
            root.Node().append_move(elements[size_t(place)].Node());
        return true;
    });
}

namespace {
bool CheckName(const std::string& path, const std::string& name, std::string* error)
{
    return IsValidPositionName(name) || Fail(error, FileTextOf(FileText::BadPositionName, {path, QuotedExcerpt(name)}));
}
}  // namespace

bool AppendPositionCopy(const std::string& path, int index, const std::string& name, std::string* error,
                        const std::string& listed)
{
    // The new name is looked for in the file under the lock that its write holds.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    return CheckName(path, name, error) && NameIsFree(path, name, error) &&
           RewriteOrChange(
               path, index, listed, error,
               [&](std::vector<ProjectDocument::Piece>& pieces, int place) {
                   std::string text = ProjectDocument::RenamedPositionText(path, place, name, error);
                   pieces.push_back({-1, std::move(text), std::string()});
                   return !pieces.back().text.empty();
               },
               [&name](XmlElement& root, XmlElement& position) {
                   XmlElement copy = root.AppendCopy(position);
                   copy.SetAttribute("Name", name);
                   copy.SetName(name);
               });
}

bool RenamePositionInPlace(const std::string& path, int index, const std::string& name, const std::string& pieces,
                           std::string* error, const std::string& listed)
{
    // The new name is looked for in the file under the lock that its write holds.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    if (!IsValidPieceCount(pieces))
        return Fail(error, FileTextOf(FileText::BadPieceCount, {path, QuotedExcerpt(pieces)}));
    return CheckName(path, name, error) && (name == listed || NameIsFree(path, name, error)) &&
           RewriteOrChange(
               path, index, listed, error,
               [&](std::vector<ProjectDocument::Piece>& list, int place) {
                   list[size_t(place)].text = ProjectDocument::RenamedPositionText(path, place, name, error, &pieces);
                   return !list[size_t(place)].text.empty();
               },
               [&name, &pieces](XmlElement&, XmlElement& position) {
                   position.SetAttribute("Name", name);
                   position.SetAttribute("PosStk", pieces);
                   position.SetName(name);
               });
}

bool RemovePositionAt(const std::string& path, int index, std::string* error, const std::string& listed)
{
    return RewriteOrChange(
        path, index, listed, error,
        [&](std::vector<ProjectDocument::Piece>& pieces, int place) {
            pieces.erase(pieces.begin() + place);
            // A project file without a position does not open: the file's last position stays, as
            // the list's only one does.
            return !pieces.empty() || Fail(error, path + ": " + LastPositionOfFileReason());
        },
        [](XmlElement& root, XmlElement& position) { root.RemoveChild(position); });
}
