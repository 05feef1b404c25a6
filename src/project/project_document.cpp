#include "project/project_document.h"

#include <cerrno>
#include <cstring>
#include <memory>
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

// Bytes of the kept text or of the file.
bool ReadKeptRange(const Kept& kept, size_t offset, size_t length, std::string& target, std::string* error)
{
    target.clear();
    if (!kept.written.empty()) {
        target.assign(kept.written, offset, length);
        return true;
    }
    const int fd = OpenKeptFile(kept, error);
    if (fd < 0)
        return false;
    const bool read = AppendFromFile(fd, kept.path, offset, length, target, error);
    ::close(fd);
    return read;
}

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
    const std::string element = kept.position->RootTextAsChild();
    auto& [offset, length] = kept.spans[size_t(index)];
    bool saved = false;
    if (!kept.written.empty()) {
        kept.written.replace(offset, length, element);
        saved = XmlDocument::SaveText(path, kept.written, error);
    } else {
        // The file is put together from its own bytes before and after the position and written
        // completely or not at all; it is held only for that moment.
        std::string content;
        if (const int fd = OpenKeptFile(kept, error); fd >= 0) {
            const size_t size = size_t(kept.stamp.size);
            content.reserve(size - length + element.size());
            const bool read = AppendFromFile(fd, path, 0, offset, content, error) &&
                              (content.append(element), true) &&
                              AppendFromFile(fd, path, offset + length, size - offset - length, content, error);
            ::close(fd);
            saved = read && XmlDocument::SaveText(path, content, error);
        }
    }
    if (!saved || !StampOfFile(path, kept.stamp)) {
        Forget();
        return false;
    }
    const ptrdiff_t shift = ptrdiff_t(element.size()) - ptrdiff_t(length);
    length = element.size();
    for (size_t i = size_t(index) + 1; i < kept.spans.size(); ++i)
        kept.spans[i].first = size_t(ptrdiff_t(kept.spans[i].first) + shift);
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
    for (const Piece& piece : pieces)
        if (piece.index >= 0 && size_t(piece.index) >= kept.spans.size())
            return Fail(error, path + ": " + MissingPositionReason(piece.index + 1));
    const size_t size = kept.written.empty() ? size_t(kept.stamp.size) : kept.written.size();
    const size_t firstStart = kept.spans.front().first;
    const size_t lastEnd = kept.spans.back().first + kept.spans.back().second;
    // Between two positions stand the blanks that lead to the second (or, in a file of one, to the
    // first); what else stood between positions (a note) does not stay with either.
    std::string separator;
    const size_t from = kept.spans.size() > 1 ? kept.spans[0].first + kept.spans[0].second : 0;
    const size_t to = kept.spans.size() > 1 ? kept.spans[1].first : firstStart;
    if (!ReadKeptRange(kept, from, to - from, separator, error))
        return false;
    if (const size_t last = separator.find_last_not_of(" \t\r\n"); last != std::string::npos)
        separator.erase(0, last + 1);

    std::string content;
    size_t total = size + separator.size() * pieces.size();
    for (const Piece& piece : pieces)
        total += piece.text.size();
    content.reserve(total);
    std::vector<std::pair<size_t, size_t>> spans;
    std::string part;
    const auto append = [&](size_t offset, size_t length) {
        if (!ReadKeptRange(kept, offset, length, part, error))
            return false;
        content += part;
        return true;
    };
    if (!append(0, firstStart))
        return false;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            content += separator;
        const size_t start = content.size();
        if (pieces[i].index >= 0) {
            const auto [offset, length] = kept.spans[size_t(pieces[i].index)];
            if (!append(offset, length))
                return false;
        } else {
            content += pieces[i].text;
        }
        spans.emplace_back(start, content.size() - start);
    }
    if (!append(lastEnd, size - lastEnd))
        return false;
    if (!XmlDocument::SaveText(path, content, error)) {
        Forget();
        return false;
    }
    // What is kept now belongs to the file as written.
    FileStamp stamp;
    const bool stamped = StampOfFile(path, stamp);
    const bool inMemory = !kept.written.empty();
    Forget();
    if (stamped) {
        kept.path = path;
        kept.stamp = stamp;
        kept.spans = std::move(spans);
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
    // A document of its own, so that the position kept for a write stays as it is.
    const std::unique_ptr<XmlDocument> position = ParsePosition(kept, size_t(index), error);
    if (!position)
        return {};
    XmlElement root = position->Root();
    root.SetAttribute("Name", name);
    root.SetName(name);
    return position->RootTextAsChild();
}

void ProjectDocument::Forget()
{
    TheKept() = Kept{};
}
