#include "project/project_document.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_lineage.h"
#include "platform/core/file_messages.h"
#include "platform/core/file_write_lock.h"
#include "project/project_file_format.h"
#include "project/project_file_read.h"
#include "project/project_file_state.h"

namespace {
// What is known of the file between two accesses is the owner's (ProjectFileState); the functions
// below work on it.
using Kept = ProjectFileState::Kept;
using Seen = ProjectFileState::Seen;
using OutsideChange = ProjectFileState::OutsideChange;
using KnownPositions = ProjectFileState::KnownPositions;
using HeldFile = ProjectFileState::HeldFile;

// The positions of what is kept: each "Name" with the checksum of its element's bytes. Empty when
// the checksums are not known.
KnownPositions PositionsOf(const Kept& kept)
{
    KnownPositions positions;
    const bool summed = kept.written.empty() && kept.sums.size() == 2 * kept.spans.size() + 1;
    if ((!summed && kept.written.empty()) || kept.names.size() != kept.spans.size())
        return positions;
    positions.reserve(kept.spans.size());
    for (size_t i = 0; i < kept.spans.size(); ++i)
        positions.emplace_back(kept.names[i], summed ? kept.sums[2 * i + 1]
                                                     : std::hash<std::string_view>{}(std::string_view(kept.written).substr(
                                                           kept.spans[i].first, kept.spans[i].second)));
    std::sort(positions.begin(), positions.end());
    return positions;
}

// See ProjectDocument::IsAnotherProject.
bool AnotherProject(const KnownPositions& known, const KnownPositions& now)
{
    if (known.empty() || now.empty())
        return false;
    bool named = false;
    for (const auto& position : now) {
        auto at = std::lower_bound(known.begin(), known.end(), std::make_pair(position.first, size_t(0)));
        for (; at != known.end() && at->first == position.first; ++at) {
            if (at->second == position.second)
                return false;
            named = true;
        }
    }
    return !named || known.size() >= 2;
}

// The file at `path`, opened again, while it is the file of this stamp; null otherwise.
std::shared_ptr<const HeldFile> HoldVersion(const std::string& path, const FileStamp& stamp)
{
    auto held = std::make_shared<HeldFile>(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (held->Descriptor() < 0 || !StampOfOpenFile(held->Descriptor(), held->stamp) || held->stamp != stamp)
        return nullptr;
    return held;
}

// The program has read or written the file as it is now (`stamp`): it holds the project whose
// positions are kept.
void SeeProject(ProjectFileState& state, const FileStamp& stamp)
{
    const Kept& kept = state.kept;
    // A file found holding another project stays known as such until the list is read anew.
    if (state.seen.another && state.seen.path != kept.path)
        return;
    std::string identity = IdentityOf(kept.path, stamp);
    if (identity.empty() && state.seen.path == kept.path)
        identity = state.seen.identity;
    state.seen = Seen{kept.path, stamp, PositionsOf(kept), false, HoldVersion(kept.path, stamp), std::move(identity)};
}

// True when the file, read as `positions` in the version `stamp`, holds another project than the
// one `seen` knows: by the identities of the file's lineage record, where both are known, so that
// no save by another copy, however many followed, hides a project put in the file's place; else by
// the positions (AnotherProject), unless a copy of the program saved the file under its lock.
bool HoldsAnotherProject(const Seen& seen, const std::string& identity, const KnownPositions& positions,
                         const std::string& path, const FileStamp& stamp)
{
    if (!seen.identity.empty() && !identity.empty())
        return identity != seen.identity;
    return AnotherProject(seen.positions, positions) && !SavedUnderLock(path, stamp);
}

// True unless the file at `path` holds another project now (with the reason).
bool RefuseAnotherProject(const ProjectFileState& state, const std::string& path, std::string* error)
{
    const Seen& seen = state.seen;
    if (seen.path == path && seen.another) {
        if (error)
            *error = path + ": " + AnotherProjectReason();
        return false;
    }
    return true;
}

void NoteOutsideChange(ProjectFileState& state, const std::string& path)
{
    state.outsideChange = OutsideChange{path, true};
}

bool ChangedSinceListRead(const ProjectFileState& state, const std::string& path)
{
    return state.outsideChange.path == path;
}

size_t Checksum(std::string_view bytes)
{
    return std::hash<std::string_view>{}(bytes);
}

// A file held in memory as the program just wrote it: its text, which is its bytes.
void HoldWritten(Kept& kept, std::string content)
{
    kept.heldSum = Checksum(content);
    kept.written = std::move(content);
}

// The checksums of a file's pieces in order: what stands before the first position, each position
// element and what follows it up to the next one or the end. Empty when the places do not fit.
std::vector<size_t> PieceSums(std::string_view text, const std::vector<std::pair<size_t, size_t>>& spans)
{
    std::vector<size_t> sums;
    sums.reserve(2 * spans.size() + 1);
    size_t from = 0;
    for (const auto& [offset, length] : spans) {
        if (offset < from || offset + length > text.size())
            return {};
        sums.push_back(Checksum(text.substr(from, offset - from)));
        sums.push_back(Checksum(text.substr(offset, length)));
        from = offset + length;
    }
    sums.push_back(Checksum(text.substr(from)));
    return sums;
}

// The tag at the start of a position element's bytes.
std::string TagAt(std::string_view element)
{
    const size_t end = element.find_first_of(" \t\r\n/>", 1);
    return std::string(element.substr(1, (end == std::string_view::npos ? element.size() : end) - 1));
}

// The names the position list gives positions of these stored names: it was filled by the same rule.
std::vector<std::string> ShownNames(const std::vector<std::string>& names)
{
    ProjectScan scan;
    for (const std::string& name : names)
        scan.positions.push_back({name, std::string()});
    std::vector<PositionEntry> shown;
    if (!CheckPositionEntries(scan, std::string(), shown, nullptr) || shown.size() != names.size())
        return names;
    std::vector<std::string> result;
    for (PositionEntry& entry : shown)
        result.push_back(std::move(entry.name));
    return result;
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Appends `length` bytes of the file from `offset`. They are read through a small buffer: making
// room in the target first would fill a hundred megabytes with zeros only to overwrite them.
bool AppendFromFile(int fd, const std::string& path, size_t offset, size_t length, std::string& target,
                    std::string* error)
{
    const size_t start = target.size();
    if (target.capacity() < start + length)
        target.reserve(start + length);
    static thread_local std::array<char, 256 * 1024> buffer;
    size_t done = 0;
    while (done < length) {
        const ssize_t n =
            ::pread(fd, buffer.data(), std::min(buffer.size(), length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            target.resize(start);
            return Fail(error, n < 0 ? PathSystemReason(path, errno) : FileTextOf(FileText::FileBecameShorter, {path}));
        }
        target.append(buffer.data(), size_t(n));
        done += size_t(n);
        NoteWorkDone();
    }
    return true;
}

// The file's stamp differs from the kept one in its change time alone: its permissions, owner, names
// or extended attributes changed (chmod, a backup tool, an ACL), or its bytes were changed in place
// and its times set back. It is still the kept file when it holds the kept bytes; its stamp is then
// taken over.
bool TakeOverChangeTime(ProjectFileState& state, const FileStamp& now)
{
    const Kept& kept = state.kept;
    FileStamp same = now;
    same.changedSeconds = kept.stamp.changedSeconds;
    same.changedNanoseconds = kept.stamp.changedNanoseconds;
    const bool held = !kept.written.empty();
    if (same != kept.stamp || (!held && kept.sums.empty()))
        return false;
    ProjectFileRead read;
    FileStamp after;
    if (!ReadProjectFileText(kept.path, read) || read.stop != ProjectFileRead::Stop::None ||
        !StampOfFile(kept.path, after) || after != now ||
        (held ? Checksum(read.text) != kept.heldSum : PieceSums(read.text, kept.spans) != kept.sums))
        return false;
    kept.stamp = now;
    if (state.seen.path == kept.path)
        state.seen.stamp = now;
    return true;
}

// The file is no longer the one whose positions are kept.
bool FailChanged(ProjectFileState& state, std::string* error, bool* changed)
{
    const Kept& kept = state.kept;
    NoteOutsideChange(state, kept.path);
    if (changed)
        *changed = true;
    return Fail(error, kept.path + ": " + ChangedByAnotherProgramReason());
}

// The kept file, opened for reading; -1 with the reason when it cannot be opened or is no longer
// the file whose positions are kept: the places of its positions would cut another text.
// `changed` tells the latter.
int OpenKeptFile(ProjectFileState& state, std::string* error, bool* changed)
{
    const Kept& kept = state.kept;
    // A fifo put in the file's place is refused, not waited for.
    const int fd = OpenRegularFile(kept.path, O_RDONLY, Links::Followed, error);
    if (fd < 0)
        return -1;
    FileStamp now;
    if (!StampOfOpenFile(fd, now) || (now != kept.stamp && !TakeOverChangeTime(state, now))) {
        ::close(fd);
        FailChanged(state, error, changed);
        return -1;
    }
    return fd;
}

// The bytes of the kept text or of the file, read through one open file.
class KeptBytes
{
public:
    explicit KeptBytes(ProjectFileState& state) : state_(state), kept_(state.kept) {}
    KeptBytes(const KeptBytes&) = delete;
    KeptBytes& operator=(const KeptBytes&) = delete;
    ~KeptBytes()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // False with the reason when the file cannot be read or is no longer the kept one (`changed`):
    // a text held in memory would then be written over another program's file.
    bool Open(std::string* error, bool* changed = nullptr)
    {
        if (!kept_.written.empty()) {
            FileStamp now;
            return (StampOfFile(kept_.path, now) && now == kept_.stamp) || FailChanged(state_, error, changed);
        }
        fd_ = OpenKeptFile(state_, error, changed);
        return fd_ >= 0;
    }
    size_t Size() const { return kept_.written.empty() ? size_t(kept_.stamp.size) : kept_.written.size(); }
    bool Append(size_t offset, size_t length, std::string& target, std::string* error) const
    {
        if (!kept_.written.empty()) {
            target.append(kept_.written, offset, length);
            return true;
        }
        return AppendFromFile(fd_, kept_.path, offset, length, target, error);
    }

private:
    ProjectFileState& state_;
    const Kept& kept_;
    int fd_ = -1;
};

// True when the text ends its first line with CR LF.
bool UsesCrLf(std::string_view text)
{
    const size_t lineEnd = text.find('\n');
    return lineEnd != std::string_view::npos && lineEnd > 0 && text[lineEnd - 1] == '\r';
}

// The line breaks of a text that the XML layer wrote, as the file has them.
std::string WithLineEnds(std::string text, bool crlf)
{
    if (!crlf)
        return text;
    std::string converted;
    converted.reserve(text.size() + size_t(std::count(text.begin(), text.end(), '\n')));
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}

// A piece of a file being put together: a range of the kept bytes, or a text of its own.
struct Segment
{
    size_t offset = 0;
    size_t length = 0;
    std::string text;
    bool own = false;
};

class Assembly
{
public:
    // Ranges that follow each other are read as one.
    void AddRange(size_t offset, size_t length)
    {
        if (length == 0)
            return;
        if (!segments_.empty() && !segments_.back().own &&
            segments_.back().offset + segments_.back().length == offset)
            segments_.back().length += length;
        else
            segments_.push_back({offset, length, std::string(), false});
        size_ += length;
    }
    void AddText(std::string text)
    {
        size_ += text.size();
        segments_.push_back({0, 0, std::move(text), true});
    }
    void Add(Segment segment)
    {
        if (segment.own)
            AddText(std::move(segment.text));
        else
            AddRange(segment.offset, segment.length);
    }
    // The length of what has been added so far.
    size_t Size() const { return size_; }

    bool Build(const KeptBytes& bytes, std::string& content, std::string* error) const
    {
        content.clear();
        content.reserve(size_);
        for (const Segment& segment : segments_) {
            if (segment.own)
                content += segment.text;
            else if (!bytes.Append(segment.offset, segment.length, content, error))
                return false;
        }
        return true;
    }

private:
    std::vector<Segment> segments_;
    size_t size_ = 0;
};

// The text of the position at `index` under another name (tag and "Name"), as the XML layer writes a
// child of the root; empty with the reason when the position cannot be read.
std::string PositionTextNamed(ProjectFileState& state, size_t index, const std::string& name, std::string* error,
                              const std::string* pieces = nullptr);

// Scans the file when what is kept does not belong to it as it is now.
bool Index(ProjectFileState& state, const std::string& path, std::string* error, ProjectScan* scanned = nullptr)
{
    Kept& kept = state.kept;
    FileStamp now;
    const bool known = !kept.path.empty() && kept.path == path;
    const bool stampedNow = StampOfFile(path, now);
    if (!scanned && known && stampedNow && (now == kept.stamp || TakeOverChangeTime(state, now)))
        return RefuseAnotherProject(state, path, error);
    // The file last read or written is another now: someone else wrote it.
    if (!scanned && state.seen.path == path && (!stampedNow || now != state.seen.stamp))
        NoteOutsideChange(state, path);
    kept = Kept{};
    // The stamp before the reading: a file changed while it is read is read again next time.
    FileStamp before;
    ProjectFileRead read;
    ProjectScan scan;
    const bool stamped = StampOfFile(path, before);
    if (!ReadProjectFileText(path, read, error))
        return false;
    if (!stamped)
        return Fail(error, PathSystemReason(path, ENOENT));
    if (!ScanProjectRead(read, path, scan, error))
        return false;
    const std::string& text = read.text;
    kept.path = path;
    kept.stamp = before;
    kept.spans = scan.spans;
    kept.written = std::move(scan.written);
    if (kept.written.empty())
        kept.sums = PieceSums(text, kept.spans);
    else
        kept.heldSum = Checksum(text);
    const std::string_view cut = kept.written.empty() ? std::string_view(text) : std::string_view(kept.written);
    kept.crlf = UsesCrLf(cut);
    for (size_t i = 0; i < scan.spans.size(); ++i) {
        kept.names.push_back(scan.positions[i].name);
        kept.tags.push_back(TagAt(cut.substr(scan.spans[i].first, scan.spans[i].second)));
    }
    // A file whose names cannot be read as positions' names is refused when it is opened.
    std::vector<PositionEntry> unique;
    std::vector<PositionRename> renames;
    if (CheckPositionEntries(scan, path, unique, nullptr, nullptr, &renames) && unique.size() == kept.names.size()) {
        kept.renames = std::move(renames);
        for (PositionEntry& entry : unique)
            kept.shown.push_back(std::move(entry.name));
    } else {
        kept.shown = kept.names;
    }
    // The positions tell whether the file still holds the project read or written here; reading
    // the list anew takes the file as it is.
    Seen& seen = state.seen;
    KnownPositions positions = PositionsOf(kept);
    // Reading the list takes up the file's identity, noting one where none is.
    std::string identity = scanned ? TakeUpLineage(path, before) : IdentityOf(path, before);
    if (!scanned && seen.path == path && HoldsAnotherProject(seen, identity, positions, path, before)) {
        seen.stamp = before;
        seen.another = true;
    } else if (scanned || seen.path == path || !seen.another) {
        // A change by another program keeps the project's identity.
        if (identity.empty() && !scanned && seen.path == path)
            identity = seen.identity;
        seen = Seen{path, before, std::move(positions), false, HoldVersion(path, before), std::move(identity)};
    }
    if (scanned)
        *scanned = std::move(scan);
    return RefuseAnotherProject(state, path, error);
}

// See ProjectDocument::Place; on what is kept, which belongs to the file as it is now.
int PlaceIn(ProjectFileState& state, int index, const std::string& listed, std::string* error)
{
    const Kept& kept = state.kept;
    const bool inRange = index >= 0 && size_t(index) < kept.spans.size();
    if (listed.empty()) {
        if (!inRange)
            Fail(error, kept.path + ": " + MissingPositionReason(index + 1));
        return inRange ? index : -1;
    }
    const bool changed = ChangedSinceListRead(state, kept.path);
    // A name stored twice is told apart by its order in the file, which another program may have
    // changed: then neither is taken.
    if (inRange && kept.shown[size_t(index)] == listed &&
        (!changed || std::count(kept.names.begin(), kept.names.end(), kept.names[size_t(index)]) == 1))
        return index;
    int found = -1;
    int stored = 0;
    for (size_t i = 0; i < kept.names.size(); ++i)
        if (kept.names[i] == listed) {
            found = int(i);
            ++stored;
        }
    if (stored == 1)
        return found;
    if (stored == 0 && !inRange && !changed)
        Fail(error, kept.path + ": " + MissingPositionReason(index + 1));
    // The list gave a name stored twice a letter; in a changed file its order no longer tells
    // which of the two it is.
    else if (stored == 0 && inRange && kept.shown[size_t(index)] == listed && kept.names[size_t(index)] != listed)
        Fail(error, kept.path + ": " + PositionTwiceInFileReason(kept.names[size_t(index)]) + " " +
                        ChangedByAnotherProgramReason());
    else
        Fail(error, kept.path + ": " +
                        (stored == 0 ? PositionNotInFileReason(listed) : PositionTwiceInFileReason(listed)) + " " +
                        ChangedByAnotherProgramReason());
    return -1;
}

// The position at `index` parsed on its own; nullptr with the reason when it cannot be. `sum`
// receives the checksum of its bytes. The place must hold the element of the tag and name found
// there, as a write checks it: a file changed in place within the same tick of its clock keeps its
// stamp, and another element, or a cut one, would be loaded as this position (`changed` then).
std::unique_ptr<XmlDocument> ParseFrom(ProjectFileState& state, const KeptBytes& bytes, size_t index,
                                       std::string* error, size_t* sum = nullptr, bool* changed = nullptr)
{
    const Kept& kept = state.kept;
    std::string text;
    if (!bytes.Append(kept.spans[index].first, kept.spans[index].second, text, error))
        return nullptr;
    if (sum)
        *sum = Checksum(text);
    if (kept.written.empty() && index < kept.tags.size() && !HoldsElement(text, kept.tags[index])) {
        FailChanged(state, error, changed);
        return nullptr;
    }
    auto document = std::make_unique<XmlDocument>();
    if (!document->Parse(text, kept.path, error))
        return nullptr;
    if (index < kept.names.size() && document->Root().AttributeText("Name") != kept.names[index]) {
        FailChanged(state, error, changed);
        return nullptr;
    }
    document->DropElementsDeeperThan(ProjectFileDepth - 1);
    return document;
}

std::unique_ptr<XmlDocument> ParsePosition(ProjectFileState& state, size_t index, std::string* error,
                                           size_t* sum = nullptr, bool* changed = nullptr)
{
    KeptBytes bytes(state);
    return bytes.Open(error, changed) ? ParseFrom(state, bytes, index, error, sum, changed) : nullptr;
}

std::string PositionTextNamed(ProjectFileState& state, size_t index, const std::string& name, std::string* error,
                              const std::string* pieces)
{
    // A document of its own, so that the position kept for a write stays as it is.
    const std::unique_ptr<XmlDocument> position = ParsePosition(state, index, error);
    if (!position)
        return {};
    XmlElement root = position->Root();
    root.SetAttribute("Name", name);
    if (pieces)
        root.SetAttribute("PosStk", *pieces);
    root.SetName(name);
    return position->RootTextAsChild();
}

// The renamed positions' texts by their index, each as the file ends its lines, leaving out
// `except`; false with the reason when one cannot be read.
bool RenamedTexts(ProjectFileState& state, int except, std::vector<std::pair<size_t, std::string>>& texts,
                  std::string* error)
{
    const Kept& kept = state.kept;
    for (const PositionRename& rename : kept.renames) {
        const size_t index = size_t(rename.number - 1);
        if (int(index) == except || index >= kept.spans.size())
            continue;
        std::string text = PositionTextNamed(state, index, rename.now, error);
        if (text.empty())
            return false;
        texts.emplace_back(index, WithLineEnds(std::move(text), kept.crlf));
    }
    return true;
}
}  // namespace

bool ProjectDocument::ReadEntries(const std::string& path, std::vector<PositionEntry>& positions, std::string* error,
                                  std::vector<std::string>* tooDeep, std::vector<PositionRename>* renamed)
{
    positions.clear();
    ProjectScan scan;
    if (!Index(state_, path, error, &scan))
        return false;
    // The list made now is in step with the file again.
    if (ChangedSinceListRead(state_, path))
        state_.outsideChange = OutsideChange{};
    return CheckPositionEntries(scan, path, positions, error, tooDeep, renamed);
}

int ProjectDocument::Place(const std::string& path, int index, const std::string& listed, std::string* error)
{
    return Index(state_, path, error) ? PlaceIn(state_, index, listed, error) : -1;
}

XmlElement ProjectDocument::Position(const std::string& path, int index, std::string* error, const std::string& listed)
{
    // A place found changed (another copy of the program replaced the file while it was read) is
    // looked for again in the file as it is now.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Index(state_, path, error))
            return {};
        Kept& kept = state_.kept;
        const int place = PlaceIn(state_, index, listed, error);
        if (place < 0)
            return {};
        if (kept.current != place || !kept.position) {
            kept.current = -1;
            bool changed = false;
            kept.position = ParsePosition(state_, size_t(place), error, &kept.currentSum, &changed);
            if (!kept.position) {
                Forget();
                if (changed)
                    continue;
                return {};
            }
            kept.current = place;
        }
        kept.listed = index;
        return kept.position->Root();
    }
    return {};
}

bool ProjectDocument::SavePosition(const std::string& path, int index, std::string* error, bool* changed)
{
    if (changed)
        *changed = false;
    Kept& kept = state_.kept;
    if (kept.path != path || kept.listed != index || kept.current < 0 || !kept.position)
        return Fail(error, path + ": no document");
    const size_t place = size_t(kept.current);
    // The position goes into its place, and so does every position whose name the list shows
    // otherwise than the file, so that the file holds the names the user sees. The rest of the file
    // stays as it is, byte for byte; the file is put together and written completely or not at all,
    // and held only for that moment.
    std::vector<std::pair<size_t, std::string>> replaced;
    if (!RenamedTexts(state_, int(place), replaced, error)) {
        Forget();
        return false;
    }
    const std::string element = WithLineEnds(kept.position->RootTextAsChild(), kept.crlf);
    replaced.emplace_back(place, element);
    std::sort(replaced.begin(), replaced.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // The check of the file and its replacement are one step for every copy of the program.
    FileWriteLock lock(path);
    KeptBytes bytes(state_);
    std::string content;
    bool saved = lock.Take(error) && bytes.Open(error, changed);
    // The place must still hold the bytes the position was read from: another program may have
    // changed the file in place and set its time back.
    if (saved && kept.written.empty()) {
        std::string was;
        saved = bytes.Append(kept.spans[place].first, kept.spans[place].second, was, error) &&
                (Checksum(was) == kept.currentSum || FailChanged(state_, error, changed));
    }
    std::vector<std::pair<size_t, size_t>> spans = kept.spans;
    // The file afterwards holds every position under the name the list shows, this one under the
    // name just written.
    std::vector<std::string> names = kept.shown;
    names[place] = kept.position->Root().AttributeText("Name");
    if (saved) {
        Assembly assembly;
        size_t from = 0;
        for (auto& [at, text] : replaced) {
            const auto [offset, length] = kept.spans[at];
            assembly.AddRange(from, offset - from);
            spans[at].second = text.size();
            assembly.AddText(std::move(text));
            from = offset + length;
        }
        assembly.AddRange(from, bytes.Size() - from);
        // The positions behind a changed one move by the change of its length.
        ptrdiff_t shift = 0;
        for (size_t i = 0; i < spans.size(); ++i) {
            spans[i].first = size_t(ptrdiff_t(kept.spans[i].first) + shift);
            shift += ptrdiff_t(spans[i].second) - ptrdiff_t(kept.spans[i].second);
        }
        // Only what is written now is read back whole; the rest is the file as it was read.
        PositionPlaces places{spans, std::vector<bool>(spans.size(), false)};
        for (const auto& entry : replaced)
            places.written[entry.first] = true;
        saved = assembly.Build(bytes, content, error) && SaveProjectText(path, content, names, error, &places);
    }
    if (!saved || !StampOfFile(path, kept.stamp)) {
        Forget();
        return false;
    }
    // Only the positions written now have new bytes; what stands between them is as it was.
    if (kept.written.empty() && kept.sums.size() == 2 * spans.size() + 1) {
        for (const auto& entry : replaced)
            kept.sums[2 * entry.first + 1] =
                Checksum(std::string_view(content).substr(spans[entry.first].first, spans[entry.first].second));
    } else {
        kept.sums.clear();
    }
    kept.spans = std::move(spans);
    if (!kept.written.empty())
        HoldWritten(kept, std::move(content));
    kept.renames.clear();
    // Every position now stands under the name the list shows; this one under the name just written.
    kept.currentSum = Checksum(element);
    // The texts went into the file; the renamed ones carry their shown name as their tag.
    for (const auto& entry : replaced)
        kept.tags[entry.first] = entry.first == place ? TagAt(element) : kept.shown[entry.first];
    kept.names = std::move(names);
    kept.shown = ShownNames(kept.names);
    NoteSavedUnderLock(path, &kept.stamp);
    SeeProject(state_, kept.stamp);
    return true;
}

bool ProjectDocument::HoldsNamesToStore(const std::string& path)
{
    return Index(state_, path, nullptr) && !state_.kept.renames.empty();
}

size_t ProjectDocument::PositionSum()
{
    return state_.kept.currentSum;
}

bool ProjectDocument::ForEachPosition(const std::string& path, const std::function<void(const XmlElement&)>& visit,
                                      std::string* error)
{
    // The file is read anew when another copy of the program replaced it before the walk began.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!Index(state_, path, error))
            return false;
        Kept& kept = state_.kept;
        // Every position is read through one open file: a file that another copy replaces during
        // the walk leaves this one as it was opened, so the walk sees one state of the project.
        KeptBytes bytes(state_);
        bool changed = false;
        if (!bytes.Open(error, &changed)) {
            Forget();
            if (changed)
                continue;
            return false;
        }
        for (size_t i = 0; i < kept.spans.size(); ++i) {
            if (int(i) == kept.current && kept.position) {
                visit(kept.position->Root());
                continue;
            }
            const std::unique_ptr<XmlDocument> position = ParseFrom(state_, bytes, i, error);
            if (!position) {
                Forget();
                return false;
            }
            visit(position->Root());
        }
        return true;
    }
    return false;
}

int ProjectDocument::PositionCount(const std::string& path, std::string* error)
{
    return Index(state_, path, error) ? int(state_.kept.spans.size()) : -1;
}

namespace {
using Piece = ProjectDocument::Piece;
using IndexedTexts = std::vector<std::pair<size_t, std::string>>;

// The file a new position list makes: its bytes and, for each position in the list's order, its
// place in them, its stored name and its tag.
struct NewFile
{
    std::string content;
    std::vector<std::pair<size_t, size_t>> spans;
    std::vector<std::string> names;
    std::vector<std::string> tags;
};

bool IsRenamed(const IndexedTexts& renamed, int index)
{
    return std::any_of(renamed.begin(), renamed.end(), [index](const auto& r) { return int(r.first) == index; });
}

// Which of the file's positions the new list keeps. A list made from another state of the file is
// refused before anything is read: a place beyond the file's, or a place holding another name than
// the list says, would write one position over another.
bool PositionsThatStay(ProjectFileState& state, const std::string& path, const std::vector<Piece>& pieces,
                       std::vector<bool>& stays, std::string* error)
{
    const Kept& kept = state.kept;
    const size_t count = kept.spans.size();
    stays.assign(count, false);
    for (const Piece& piece : pieces) {
        if (piece.index >= 0 && size_t(piece.index) >= count)
            return Fail(error, path + ": " + MissingPositionReason(piece.index + 1));
        // The list was made from another state of the file: its places no longer hold its positions.
        if (piece.index >= 0 && !piece.name.empty() && kept.names[size_t(piece.index)] != piece.name)
            return FailChanged(state, error, nullptr);
        if (piece.index >= 0)
            stays[size_t(piece.index)] = true;
    }
    return true;
}

// What stands between the positions of the new file, and what leads to a position added behind.
struct Gaps
{
    // From the gap before the first position to the one after the last: one more than the
    // positions that stay.
    std::vector<Segment> between;
    // Where the root's start (and what stands before the first position) ends in the first gap,
    // when the first position of the file goes.
    size_t headLength = 0;
    // The blanks that lead to the file's last position now.
    std::string separator;
};

// What stands between the positions (blanks, notes, processing instructions, text) stays where it
// is, from the first gap, before the first position, to the last, after the last. A removed
// position's gaps before and after it become one, without the blanks that led to it. Read through
// the one open file, so that it is the state of the file the places were taken from.
bool JoinGaps(const Kept& kept, const KeptBytes& bytes, const std::vector<bool>& stays, Gaps& gaps,
              std::string* error)
{
    const size_t count = kept.spans.size();
    const auto text = [&](size_t from, size_t to, std::string& target) {
        target.clear();
        return bytes.Append(from, to - from, target, error);
    };
    const auto gapStart = [&](size_t k) { return k == 0 ? size_t(0) : kept.spans[k - 1].first + kept.spans[k - 1].second; };
    const auto gapEnd = [&](size_t k) { return k == count ? bytes.Size() : kept.spans[k].first; };
    Segment gap{gapStart(0), gapEnd(0) - gapStart(0), std::string(), false};
    std::string before;
    std::string after;
    for (size_t k = 0; k < count; ++k) {
        if (stays[k]) {
            gaps.between.push_back(std::move(gap));
            gap = Segment{gapStart(k + 1), gapEnd(k + 1) - gapStart(k + 1), std::string(), false};
            continue;
        }
        if (gap.own)
            before = std::move(gap.text);
        else if (!text(gap.offset, gap.offset + gap.length, before))
            return false;
        if (!text(gapStart(k + 1), gapEnd(k + 1), after))
            return false;
        const size_t last = before.find_last_not_of(" \t\r\n");
        before.erase(last == std::string::npos ? 0 : last + 1);
        // When no position of the file stays, the new ones go there, inside the root.
        if (k == 0)
            gaps.headLength = before.size();
        gap = Segment{0, 0, before + after, true};
    }
    gaps.between.push_back(std::move(gap));
    // A position added behind the others is led to by the blanks that lead to the last one now.
    if (!text(gapStart(count - 1), gapEnd(count - 1), gaps.separator))
        return false;
    if (const size_t last = gaps.separator.find_last_not_of(" \t\r\n"); last != std::string::npos)
        gaps.separator.erase(0, last + 1);
    return true;
}

// The new file's parts in order, gaps and positions, with the place of each position in it. A
// position taken over as it stands is a range of the kept bytes; a new or changed one is its text
// with the file's line ends, a renamed one the text under the name the list shows.
Assembly LayOut(const Kept& kept, const std::vector<Piece>& pieces, const IndexedTexts& renamed, Gaps gaps,
                std::vector<std::pair<size_t, size_t>>& spans)
{
    Assembly assembly;
    // No position of the file stays (the only one renamed): the one gap left is the root's start
    // and its end, and the new positions stand between them, each led to by the blanks that led to
    // the last one.
    const bool noneStays = gaps.between.size() == 1;
    std::string tail;
    if (noneStays) {
        tail = gaps.between.front().text.substr(gaps.headLength);
        assembly.AddText(gaps.between.front().text.substr(0, gaps.headLength));
    } else {
        assembly.Add(std::move(gaps.between.front()));
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (noneStays)
            assembly.AddText(gaps.separator);
        else if (i > 0) {
            if (i < gaps.between.size() - 1)
                assembly.Add(std::move(gaps.between[i]));
            else
                assembly.AddText(gaps.separator);
        }
        const size_t start = assembly.Size();
        const Piece& piece = pieces[i];
        const auto rename = std::find_if(renamed.begin(), renamed.end(),
                                         [&piece](const auto& r) { return int(r.first) == piece.index; });
        if (piece.index < 0 || !piece.text.empty())
            assembly.AddText(WithLineEnds(piece.text, kept.crlf));
        else if (rename != renamed.end())
            assembly.AddText(rename->second);
        else
            assembly.AddRange(kept.spans[size_t(piece.index)].first, kept.spans[size_t(piece.index)].second);
        spans.emplace_back(start, assembly.Size() - start);
    }
    if (noneStays)
        assembly.AddText(std::move(tail));
    else
        assembly.Add(std::move(gaps.between.back()));
    return assembly;
}

// True when every position taken over as it stands still holds its element in the new content.
// Another program may have changed the file in place and set its time back: a place that no
// longer holds its element would cut the file.
bool TakenOverPositionsHold(const Kept& kept, const std::vector<Piece>& pieces, const IndexedTexts& renamed,
                            const NewFile& file)
{
    for (size_t i = 0; i < pieces.size(); ++i) {
        const int index = pieces[i].index;
        if (index >= 0 && pieces[i].text.empty() && !IsRenamed(renamed, index) &&
            !HoldsElement(std::string_view(file.content).substr(file.spans[i].first, file.spans[i].second),
                          kept.tags[size_t(index)]))
            return false;
    }
    return true;
}

// The stored name and tag of each position of the new file: a position taken over stands under
// the name the list shows, a new text under the name and tag it carries.
void NamesAndTags(const Kept& kept, const std::string& path, const std::vector<Piece>& pieces,
                  const IndexedTexts& renamed, NewFile& file)
{
    std::vector<std::string>& names = file.names;
    std::vector<std::string>& tags = file.tags;
    for (const Piece& piece : pieces) {
        if (piece.index >= 0 && piece.text.empty()) {
            names.push_back(kept.shown[size_t(piece.index)]);
            tags.push_back(IsRenamed(renamed, piece.index) ? kept.shown[size_t(piece.index)]
                                                            : kept.tags[size_t(piece.index)]);
            continue;
        }
        XmlDocument element;
        names.push_back(element.Parse(piece.text, path) ? element.Root().AttributeText("Name") : std::string());
        tags.push_back(TagAt(piece.text));
    }
}

// The checksums of the written file's pieces, empty when the old ones were not known. The sums of
// the positions taken over as they were go with them; what is written now and what stands between
// the positions (a few blanks) is summed anew, so the hundred kilobytes of a position are not read
// again.
std::vector<size_t> SumsAfterWrite(const Kept& kept, const std::vector<Piece>& pieces, const NewFile& file,
                                   const PositionPlaces& places)
{
    std::vector<size_t> sums;
    if (!kept.written.empty() || kept.sums.size() != 2 * kept.spans.size() + 1)
        return sums;
    const std::string_view written(file.content);
    size_t from = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const auto [offset, length] = file.spans[i];
        sums.push_back(Checksum(written.substr(from, offset - from)));
        sums.push_back(places.written[i] ? Checksum(written.substr(offset, length))
                                         : kept.sums[2 * size_t(pieces[i].index) + 1]);
        from = offset + length;
    }
    sums.push_back(Checksum(written.substr(from)));
    return sums;
}

// Once what was kept before is forgotten, what is kept belongs to the file as written: its stamp,
// the places, sums, names and tags of its positions, and for a file that could not be cut as it
// is, its text. The program wrote this version under the lock and holds its project.
void KeepWritten(ProjectFileState& state, const std::string& path, FileStamp stamp, bool crlf, bool inMemory,
                 std::vector<size_t> sums, NewFile file)
{
    Kept& kept = state.kept;
    kept.path = path;
    kept.stamp = stamp;
    kept.sums = std::move(sums);
    kept.spans = std::move(file.spans);
    kept.crlf = crlf;
    kept.shown = ShownNames(file.names);
    kept.names = std::move(file.names);
    kept.tags = std::move(file.tags);
    if (inMemory)
        HoldWritten(kept, std::move(file.content));
    NoteSavedUnderLock(path, &stamp);
    SeeProject(state, stamp);
}
}  // namespace

bool ProjectDocument::RewritePositions(const std::string& path, const std::vector<Piece>& pieces, std::string* error,
                                       bool& unplaced)
{
    unplaced = false;
    // The check of the file and its replacement are one step for every copy of the program.
    FileWriteLock lock(path);
    if (!lock.Take(error) || !Index(state_, path, error))
        return false;
    Kept& kept = state_.kept;
    if (kept.spans.empty() || pieces.empty()) {
        unplaced = true;
        return false;
    }
    std::vector<bool> stays;
    if (!PositionsThatStay(state_, path, pieces, stays, error))
        return false;
    IndexedTexts renamed;
    if (!RenamedTexts(state_, -1, renamed, error))
        return false;
    KeptBytes bytes(state_);
    if (!bytes.Open(error))
        return false;
    Gaps gaps;
    if (!JoinGaps(kept, bytes, stays, gaps, error))
        return false;
    NewFile file;
    const Assembly assembly = LayOut(kept, pieces, renamed, std::move(gaps), file.spans);
    if (!assembly.Build(bytes, file.content, error))
        return false;
    if (!TakenOverPositionsHold(kept, pieces, renamed, file)) {
        FailChanged(state_, error, nullptr);
        Forget();
        return false;
    }
    NamesAndTags(kept, path, pieces, renamed, file);
    // Only what is written now is read back whole; the rest is the file as it was read.
    PositionPlaces places{file.spans, std::vector<bool>(file.spans.size(), false)};
    for (size_t i = 0; i < pieces.size(); ++i)
        places.written[i] = pieces[i].index < 0 || !pieces[i].text.empty() || IsRenamed(renamed, pieces[i].index);
    if (!SaveProjectText(path, file.content, file.names, error, &places)) {
        Forget();
        return false;
    }
    FileStamp stamp;
    const bool stamped = StampOfFile(path, stamp);
    const bool inMemory = !kept.written.empty();
    const bool crlf = kept.crlf;
    std::vector<size_t> sums = SumsAfterWrite(kept, pieces, file, places);
    Forget();
    if (stamped)
        KeepWritten(state_, path, stamp, crlf, inMemory, std::move(sums), std::move(file));
    return true;
}

bool ProjectDocument::StoredNames(const std::string& path, std::vector<std::string>& names, std::string* error)
{
    names.clear();
    if (!Index(state_, path, error))
        return false;
    names = state_.kept.names;
    return true;
}

bool ProjectDocument::ListedNames(const std::string& path, std::vector<std::string>& names, std::string* error)
{
    names.clear();
    if (!Index(state_, path, error))
        return false;
    names = state_.kept.shown;
    return true;
}

bool ProjectDocument::IsAnotherProject(const std::string& path)
{
    // The file as it is now is looked at first.
    Index(state_, path, nullptr);
    return state_.seen.path == path && state_.seen.another;
}

bool ProjectDocument::KnownProjectText(const std::string& path, std::string& content, std::string* error)
{
    content.clear();
    const Seen& seen = state_.seen;
    FileStamp stamp;
    // A version changed in place since (another program wrote into the same file) is gone.
    if (seen.path != path || !seen.version || !StampOfOpenFile(seen.version->Descriptor(), stamp) ||
        stamp.size != seen.version->stamp.size || stamp.modifiedSeconds != seen.version->stamp.modifiedSeconds ||
        stamp.modifiedNanoseconds != seen.version->stamp.modifiedNanoseconds) {
        content.clear();
        return Fail(error, path + ": Die Fassung der Datei, die hier geladen oder gespeichert wurde, ist nicht mehr "
                                  "zu haben.");
    }
    const HeldFile& version = *seen.version;
    content.reserve(size_t(stamp.size));
    return AppendFromFile(version.Descriptor(), path, 0, size_t(stamp.size), content, error);
}

bool ProjectDocument::TakeOutsideChange(const std::string& path)
{
    OutsideChange& change = state_.outsideChange;
    return change.path == path && std::exchange(change.pending, false);
}

std::string ProjectDocument::RenamedPositionText(const std::string& path, int index, const std::string& name,
                                                 std::string* error, const std::string* pieces)
{
    if (!Index(state_, path, error))
        return {};
    const Kept& kept = state_.kept;
    if (index < 0 || size_t(index) >= kept.spans.size()) {
        Fail(error, path + ": " + MissingPositionReason(index + 1));
        return {};
    }
    return PositionTextNamed(state_, size_t(index), name, error, pieces);
}

void ProjectDocument::Forget()
{
    state_.kept = Kept{};
}

void ProjectDocument::ForgetFile()
{
    Forget();
    state_.seen = Seen{};
}

void ProjectDocument::ForgetFile(const std::string& path)
{
    Forget();
    if (state_.seen.path == path)
        state_.seen = Seen{};
}
