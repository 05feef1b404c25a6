#include "project/project_document.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "project/project_file_format.h"

namespace {
struct Kept
{
    std::string path;
    FileStamp stamp;
    // Where each position element stands: its first byte and its length.
    std::vector<std::pair<size_t, size_t>> spans;
    // A file that could not be cut as it is (another encoding) stands here as the XML layer writes
    // it; empty while the positions are read from the file itself.
    std::string written;
    // The file ends its lines with CR LF: what the program writes into it does the same.
    bool crlf = false;
    // Positions whose stored name an earlier position already has: the list shows them under a name
    // of their own, and the next write stores that name.
    std::vector<PositionRename> renames;
    // The position parsed last, which a write changes before it is saved.
    int current = -1;
    std::unique_ptr<XmlDocument> position;
};

Kept& TheKept()
{
    static Kept kept;
    return kept;
}

bool Fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Appends `length` bytes of the file from `offset`.
bool AppendFromFile(int fd, const std::string& path, size_t offset, size_t length, std::string& target,
                    std::string* error)
{
    const size_t start = target.size();
    target.resize(start + length);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, target.data() + start + done, length - done, off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            target.resize(start);
            return Fail(error, path + ": " + (n < 0 ? std::strerror(errno) : "the file has become shorter"));
        }
        done += size_t(n);
    }
    return true;
}

// The kept file, opened for reading; -1 with the reason when it cannot be opened or is no longer
// the file whose positions are kept: the places of its positions would cut another text.
int OpenKeptFile(const Kept& kept, std::string* error)
{
    const int fd = ::open(kept.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(error, kept.path + ": " + std::strerror(errno));
        return -1;
    }
    FileStamp now;
    if (!StampOfOpenFile(fd, now) || now != kept.stamp) {
        ::close(fd);
        Fail(error, kept.path + ": the file has been changed by another program since it was read");
        return -1;
    }
    return fd;
}

// The bytes of the kept text or of the file, read through one open file.
class KeptBytes
{
public:
    explicit KeptBytes(const Kept& kept) : kept_(kept) {}
    KeptBytes(const KeptBytes&) = delete;
    KeptBytes& operator=(const KeptBytes&) = delete;
    ~KeptBytes()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    bool Open(std::string* error)
    {
        if (!kept_.written.empty())
            return true;
        fd_ = OpenKeptFile(kept_, error);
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
    const Kept& kept_;
    int fd_ = -1;
};

bool ReadKeptRange(const Kept& kept, size_t offset, size_t length, std::string& target, std::string* error)
{
    target.clear();
    KeptBytes bytes(kept);
    return bytes.Open(error) && bytes.Append(offset, length, target, error);
}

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
std::string PositionTextNamed(const Kept& kept, size_t index, const std::string& name, std::string* error);

// Scans the file when what is kept does not belong to it as it is now.
bool Index(const std::string& path, std::string* error, ProjectScan* scanned = nullptr)
{
    Kept& kept = TheKept();
    FileStamp now;
    if (!scanned && !kept.path.empty() && kept.path == path && StampOfFile(path, now) && now == kept.stamp)
        return true;
    ProjectDocument::Forget();
    // The stamp before the reading: a file changed while it is read is read again next time.
    FileStamp before;
    std::string text;
    ProjectScan scan;
    const bool stamped = StampOfFile(path, before);
    if (!ReadWholeFile(path, text, error))
        return false;
    if (!stamped)
        return Fail(error, path + ": " + std::strerror(ENOENT));
    if (!ScanProjectText(text, path, scan, error))
        return false;
    kept.path = path;
    kept.stamp = before;
    kept.spans = scan.spans;
    kept.written = std::move(scan.written);
    kept.crlf = UsesCrLf(kept.written.empty() ? std::string_view(text) : std::string_view(kept.written));
    // A file whose names cannot be read as positions' names is refused when it is opened.
    std::vector<PositionEntry> unique;
    std::vector<PositionRename> renames;
    if (CheckPositionEntries(scan, path, unique, nullptr, nullptr, &renames))
        kept.renames = std::move(renames);
    if (scanned)
        *scanned = std::move(scan);
    return true;
}

// The position at `index` parsed on its own; nullptr with the reason when it cannot be.
std::unique_ptr<XmlDocument> ParsePosition(const Kept& kept, size_t index, std::string* error)
{
    std::string text;
    if (!ReadKeptRange(kept, kept.spans[index].first, kept.spans[index].second, text, error))
        return nullptr;
    auto document = std::make_unique<XmlDocument>();
    if (!document->Parse(text, kept.path, error))
        return nullptr;
    document->DropElementsDeeperThan(ProjectFileDepth - 1);
    return document;
}

std::string PositionTextNamed(const Kept& kept, size_t index, const std::string& name, std::string* error)
{
    // A document of its own, so that the position kept for a write stays as it is.
    const std::unique_ptr<XmlDocument> position = ParsePosition(kept, index, error);
    if (!position)
        return {};
    XmlElement root = position->Root();
    root.SetAttribute("Name", name);
    root.SetName(name);
    return position->RootTextAsChild();
}

// The renamed positions' texts by their index, each as the file ends its lines, leaving out
// `except`; false with the reason when one cannot be read.
bool RenamedTexts(const Kept& kept, int except, std::vector<std::pair<size_t, std::string>>& texts,
                  std::string* error)
{
    for (const PositionRename& rename : kept.renames) {
        const size_t index = size_t(rename.number - 1);
        if (int(index) == except || index >= kept.spans.size())
            continue;
        std::string text = PositionTextNamed(kept, index, rename.now, error);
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
    if (!Index(path, error, &scan))
        return false;
    return CheckPositionEntries(scan, path, positions, error, tooDeep, renamed);
}

XmlElement ProjectDocument::Position(const std::string& path, int index, std::string* error)
{
    if (!Index(path, error))
        return {};
    Kept& kept = TheKept();
    if (index < 0 || size_t(index) >= kept.spans.size()) {
        Fail(error, path + ": " + MissingPositionReason(index + 1));
        return {};
    }
    if (kept.current != index || !kept.position) {
        kept.current = -1;
        kept.position = ParsePosition(kept, size_t(index), error);
        if (!kept.position) {
            Forget();
            return {};
        }
        kept.current = index;
    }
    return kept.position->Root();
}

bool ProjectDocument::SavePosition(const std::string& path, int index, std::string* error)
{
    Kept& kept = TheKept();
    if (kept.path != path || kept.current != index || !kept.position)
        return Fail(error, path + ": no document");
    // The position goes into its place, and so does every position whose name the list shows
    // otherwise than the file, so that the file holds the names the user sees. The rest of the file
    // stays as it is, byte for byte; the file is put together and written completely or not at all,
    // and held only for that moment.
    std::vector<std::pair<size_t, std::string>> replaced;
    if (!RenamedTexts(kept, index, replaced, error)) {
        Forget();
        return false;
    }
    replaced.emplace_back(size_t(index), WithLineEnds(kept.position->RootTextAsChild(), kept.crlf));
    std::sort(replaced.begin(), replaced.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    KeptBytes bytes(kept);
    std::string content;
    bool saved = bytes.Open(error);
    std::vector<std::pair<size_t, size_t>> spans = kept.spans;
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
        saved = assembly.Build(bytes, content, error) && XmlDocument::SaveText(path, content, error);
    }
    if (!saved || !StampOfFile(path, kept.stamp)) {
        Forget();
        return false;
    }
    // The positions behind a changed one move by the change of its length.
    ptrdiff_t shift = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        spans[i].first = size_t(ptrdiff_t(kept.spans[i].first) + shift);
        shift += ptrdiff_t(spans[i].second) - ptrdiff_t(kept.spans[i].second);
    }
    kept.spans = std::move(spans);
    if (!kept.written.empty())
        kept.written = std::move(content);
    kept.renames.clear();
    return true;
}

bool ProjectDocument::ForEachPosition(const std::string& path, const std::function<void(const XmlElement&)>& visit,
                                      std::string* error)
{
    if (!Index(path, error))
        return false;
    Kept& kept = TheKept();
    for (size_t i = 0; i < kept.spans.size(); ++i) {
        if (int(i) == kept.current && kept.position) {
            visit(kept.position->Root());
            continue;
        }
        const std::unique_ptr<XmlDocument> position = ParsePosition(kept, i, error);
        if (!position) {
            Forget();
            return false;
        }
        visit(position->Root());
    }
    return true;
}

int ProjectDocument::PositionCount(const std::string& path, std::string* error)
{
    return Index(path, error) ? int(TheKept().spans.size()) : -1;
}

bool ProjectDocument::RewritePositions(const std::string& path, const std::vector<Piece>& pieces, std::string* error,
                                       bool& unplaced)
{
    unplaced = false;
    if (!Index(path, error))
        return false;
    Kept& kept = TheKept();
    if (kept.spans.empty() || pieces.empty()) {
        unplaced = true;
        return false;
    }
    const size_t count = kept.spans.size();
    std::vector<bool> stays(count, false);
    for (const Piece& piece : pieces) {
        if (piece.index >= 0 && size_t(piece.index) >= count)
            return Fail(error, path + ": " + MissingPositionReason(piece.index + 1));
        if (piece.index >= 0)
            stays[size_t(piece.index)] = true;
    }
    std::vector<std::pair<size_t, std::string>> renamed;
    if (!RenamedTexts(kept, -1, renamed, error))
        return false;
    KeptBytes bytes(kept);
    if (!bytes.Open(error))
        return false;
    const auto text = [&](size_t from, size_t to, std::string& target) {
        target.clear();
        return bytes.Append(from, to - from, target, error);
    };

    // What stands between the positions (blanks, notes, processing instructions, text) stays where it
    // is, from the first gap, before the first position, to the last, after the last. A removed
    // position's gaps before and after it become one, without the blanks that led to it.
    const auto gapStart = [&](size_t k) { return k == 0 ? size_t(0) : kept.spans[k - 1].first + kept.spans[k - 1].second; };
    const auto gapEnd = [&](size_t k) { return k == count ? bytes.Size() : kept.spans[k].first; };
    std::vector<Segment> gaps;
    Segment gap{gapStart(0), gapEnd(0) - gapStart(0), std::string(), false};
    std::string before;
    std::string after;
    for (size_t k = 0; k < count; ++k) {
        if (stays[k]) {
            gaps.push_back(std::move(gap));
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
        gap = Segment{0, 0, before + after, true};
    }
    gaps.push_back(std::move(gap));
    // A position added behind the others is led to by the blanks that lead to the last one now.
    std::string separator;
    if (!text(gapStart(count - 1), gapEnd(count - 1), separator))
        return false;
    if (const size_t last = separator.find_last_not_of(" \t\r\n"); last != std::string::npos)
        separator.erase(0, last + 1);

    Assembly assembly;
    std::vector<std::pair<size_t, size_t>> spans;
    assembly.Add(std::move(gaps.front()));
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            if (i < gaps.size() - 1)
                assembly.Add(std::move(gaps[i]));
            else
                assembly.AddText(separator);
        }
        const size_t start = assembly.Size();
        const Piece& piece = pieces[i];
        const auto rename = std::find_if(renamed.begin(), renamed.end(),
                                         [&piece](const auto& r) { return int(r.first) == piece.index; });
        if (piece.index < 0)
            assembly.AddText(WithLineEnds(piece.text, kept.crlf));
        else if (rename != renamed.end())
            assembly.AddText(rename->second);
        else
            assembly.AddRange(kept.spans[size_t(piece.index)].first, kept.spans[size_t(piece.index)].second);
        spans.emplace_back(start, assembly.Size() - start);
    }
    assembly.Add(std::move(gaps.back()));

    std::string content;
    if (!assembly.Build(bytes, content, error))
        return false;
    if (!XmlDocument::SaveText(path, content, error)) {
        Forget();
        return false;
    }
    // What is kept now belongs to the file as written.
    FileStamp stamp;
    const bool stamped = StampOfFile(path, stamp);
    const bool inMemory = !kept.written.empty();
    const bool crlf = kept.crlf;
    Forget();
    if (stamped) {
        kept.path = path;
        kept.stamp = stamp;
        kept.spans = std::move(spans);
        kept.crlf = crlf;
        if (inMemory)
            kept.written = std::move(content);
    }
    return true;
}

std::string ProjectDocument::RenamedPositionText(const std::string& path, int index, const std::string& name,
                                                 std::string* error)
{
    if (!Index(path, error))
        return {};
    const Kept& kept = TheKept();
    if (index < 0 || size_t(index) >= kept.spans.size()) {
        Fail(error, path + ": " + MissingPositionReason(index + 1));
        return {};
    }
    return PositionTextNamed(kept, size_t(index), name, error);
}

void ProjectDocument::Forget()
{
    TheKept() = Kept{};
}
