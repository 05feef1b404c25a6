#include "project/project_position_edits.h"

#include <algorithm>
#include <functional>

#include "platform/core/file_messages.h"
#include "platform/core/file_write_lock.h"
#include "platform/core/quoted_text.h"
#include "platform/xml_document.h"
#include "project/project_document.h"

namespace {
bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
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
bool RewriteOrChangeDocument(ProjectDocument document, const std::string& path,
                             const std::vector<ProjectDocument::Piece>& pieces, std::string* error,
                             const std::function<bool(XmlElement&)>& change)
{
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    bool unplaced = false;
    if (document.RewritePositions(path, pieces, error, unplaced))
        return true;
    // A write that failed (a full disk, a file that cannot be replaced) is a failure of the change:
    // the caller keeps its list as the file still holds it.
    if (!unplaced)
        return false;
    XmlDocument whole;
    if (!LoadProject(whole, path, error))
        return false;
    XmlElement root = whole.Root();
    if (!change(root))
        return false;
    document.ForgetFile();
    std::vector<std::string> names;
    for (const XmlElement& position : root.Children())
        names.push_back(position.AttributeText("Name"));
    return SaveProjectText(path, whole.Text(), names, error);
}

// A change of the position of the list at `index`, named `listed` there, and of the list around
// it; `pieces` gets the position's place in the file.
template <typename Change>
bool RewriteOrChange(ProjectDocument document, const std::string& path, int index, const std::string& listed,
                     std::string* error, const std::function<bool(std::vector<ProjectDocument::Piece>&, int)>& pieces,
                     Change change)
{
    // The file is read and changed under one lock: no other copy's write falls between.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    std::vector<std::string> names;
    if (!document.StoredNames(path, names, error))
        return false;
    const int place = document.Place(path, index, listed, error);
    if (place < 0)
        return false;
    std::vector<ProjectDocument::Piece> list = AllPositions(names);
    if (!pieces(list, place))
        return false;
    return RewriteOrChangeDocument(document, path, list, error, [&](XmlElement& root) {
        XmlElement position = root.ChildAt(place);
        if (!position)
            return Fail(error, path + ": " + MissingPositionReason(place + 1));
        change(root, position);
        return true;
    });
}

// A new name must not stand in the file already (another program may have added it).
bool NameIsFree(ProjectDocument document, const std::string& path, const std::string& name, std::string* error)
{
    std::vector<std::string> names;
    if (!document.StoredNames(path, names, error))
        return false;
    return std::find(names.begin(), names.end(), name) == names.end() ||
           Fail(error, path + ": " + PositionAlreadyInFileReason(name) + " " + ChangedByAnotherProgramReason());
}
}  // namespace

bool AppendPositionEntry(ProjectDocument document, const std::string& path, const PositionEntry& position,
                         std::string* error)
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
    if (!document.StoredNames(path, names, error))
        return false;
    std::vector<ProjectDocument::Piece> pieces = AllPositions(names);
    pieces.push_back({-1, entry.RootTextAsChild(), std::string()});
    // A root without positions: the element is the root's first child.
    return RewriteOrChangeDocument(document, path, pieces, error, [&position](XmlElement& root) {
        XmlElement element = root.AppendChild(position.name);
        element.SetAttribute("Name", position.name);
        element.SetAttribute("PosStk", position.pieces);
        return true;
    });
}

bool ReorderPositionElements(ProjectDocument document, const std::string& path, const std::vector<int>& order,
                             std::string* error, const std::vector<std::string>& listed)
{
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    std::vector<std::string> names;
    if (!document.StoredNames(path, names, error))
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
        const int place = document.Place(path, int(i), name, &reason);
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
    return RewriteOrChangeDocument(document, path, pieces, error, [&](XmlElement& root) {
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

bool AppendPositionCopy(ProjectDocument document, const std::string& path, int index, const std::string& name,
                        std::string* error, const std::string& listed)
{
    // The new name is looked for in the file under the lock that its write holds.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    return CheckName(path, name, error) && NameIsFree(document, path, name, error) &&
           RewriteOrChange(
               document, path, index, listed, error,
               [&](std::vector<ProjectDocument::Piece>& pieces, int place) {
                   std::string text = document.RenamedPositionText(path, place, name, error);
                   pieces.push_back({-1, std::move(text), std::string()});
                   return !pieces.back().text.empty();
               },
               [&name](XmlElement& root, XmlElement& position) {
                   XmlElement copy = root.AppendCopy(position);
                   copy.SetAttribute("Name", name);
                   copy.SetName(name);
               });
}

bool RenamePositionInPlace(ProjectDocument document, const std::string& path, int index, const std::string& name,
                           const std::string& pieces, std::string* error, const std::string& listed)
{
    // The new name is looked for in the file under the lock that its write holds.
    FileWriteLock lock(path);
    if (!lock.Take(error))
        return false;
    if (!IsValidPieceCount(pieces))
        return Fail(error, FileTextOf(FileText::BadPieceCount, {path, QuotedExcerpt(pieces)}));
    return CheckName(path, name, error) && (name == listed || NameIsFree(document, path, name, error)) &&
           RewriteOrChange(
               document, path, index, listed, error,
               [&](std::vector<ProjectDocument::Piece>& list, int place) {
                   list[size_t(place)].text = document.RenamedPositionText(path, place, name, error, &pieces);
                   return !list[size_t(place)].text.empty();
               },
               [&name, &pieces](XmlElement&, XmlElement& position) {
                   position.SetAttribute("Name", name);
                   position.SetAttribute("PosStk", pieces);
                   position.SetName(name);
               });
}

bool RemovePositionAt(ProjectDocument document, const std::string& path, int index, std::string* error,
                      const std::string& listed)
{
    return RewriteOrChange(
        document, path, index, listed, error,
        [&](std::vector<ProjectDocument::Piece>& pieces, int place) {
            pieces.erase(pieces.begin() + place);
            // A project file without a position does not open: the file's last position stays, as
            // the list's only one does.
            return !pieces.empty() || Fail(error, path + ": " + LastPositionOfFileReason());
        },
        [](XmlElement& root, XmlElement& position) { root.RemoveChild(position); });
}
