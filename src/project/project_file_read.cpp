// The reading of a project file to its bounds, and where its bytes stop being a project file.
#include "project/project_file_read.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/atomic_file.h"
#include "platform/core/file_messages.h"
#include "platform/xml_document.h"
#include "project/project_file_format.h"

namespace {
constexpr size_t kChunk = size_t(1) << 20;
constexpr size_t kZeroBlock = size_t(64) << 10;
// What may follow the root's end tag (blanks, a note) before the file counts as going on.
constexpr size_t kTailAllowance = size_t(64) << 10;
constexpr size_t kReservedAtMost = size_t(64) << 20;

// The first block of kZeroBlock zero bytes, aligned in the file, that begins within
// [from, text.size()); the place where the run of zeros before it begins. npos when none.
size_t ZeroBlockStart(std::string_view text, size_t from)
{
    for (size_t block = from - from % kZeroBlock; block + kZeroBlock <= text.size(); block += kZeroBlock) {
        if (text.substr(block, kZeroBlock).find_first_not_of('\0') != std::string_view::npos)
            continue;
        size_t start = block;
        while (start > 0 && text[start - 1] == '\0')
            --start;
        return start;
    }
    return std::string_view::npos;
}

// The reading of one file, chunk by chunk.
class BoundedRead
{
public:
    BoundedRead(int fd, ProjectFileRead& read) : fd_(fd), read_(read) {}

    // False with the error code when a read fails.
    bool Run(int& code)
    {
        std::string& text = read_.text;
        const size_t bound = LargestProjectFile();
        const std::string endTag = std::string("</") + ProjectRootName;
        const auto buffer = std::make_unique<std::array<char, kChunk>>();
        size_t searched = 0;
        size_t limit = bound;
        for (;;) {
            const size_t before = text.size();
            if (before >= limit) {
                // The end tag found may stand in a note or a value: only the root's real end
                // bounds the rest.
                if (limit < bound && !RootElementEnd(std::string_view(text).substr(0, limit))) {
                    limit = bound;
                    continue;
                }
                text.resize(limit);
                return Stopped(limit < bound ? ProjectFileRead::Stop::PastRootEnd : ProjectFileRead::Stop::TooLarge);
            }
            const ssize_t n = ::read(fd_, buffer->data(), std::min(kChunk, limit - before));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                code = errno;
                return false;
            }
            text.append(buffer->data(), size_t(n));
            NoteWorkDone();
            if (n == 0)
                return true;
            if (const size_t zeros = ZeroBlockStart(text, before > kZeroBlock ? before - kZeroBlock : 0);
                zeros != std::string_view::npos) {
                text.resize(zeros);
                return Stopped(ProjectFileRead::Stop::ZeroBlock);
            }
            // The first end tag of the root bounds what is read after it.
            if (limit == bound) {
                const size_t from = searched > endTag.size() ? searched - endTag.size() : 0;
                if (const size_t at = text.find(endTag, from); at != std::string::npos)
                    limit = std::min(bound, at + endTag.size() + kTailAllowance);
                searched = text.size();
            }
        }
    }

private:
    // The reading stops at what is kept; `stop` holds when the file goes on past it.
    bool Stopped(ProjectFileRead::Stop stop)
    {
        const off_t kept = off_t(read_.text.size());
        char more = 0;
        ssize_t n = 0;
        do
            n = ::pread(fd_, &more, 1, kept);
        while (n < 0 && errno == EINTR);
        if (n != 0)
            read_.stop = stop;
        return true;
    }

    int fd_;
    ProjectFileRead& read_;
};

// A text in UTF-16 holds zero bytes in every other place; its damage is the parser's to name.
bool IsUtf16(std::string_view text)
{
    const std::string_view start = text.substr(0, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF" || start == std::string_view("<\0", 2) ||
           start == std::string_view("\0<", 2);
}

std::string AtPlace(FileText id, std::string_view text, size_t offset, const std::string& source)
{
    const auto [line, column] = LineAndColumnAt(text, offset);
    return FileTextOf(id, {source, std::to_string(line), std::to_string(column)});
}
}  // namespace

size_t& LargestProjectFile()
{
    static size_t largest = size_t(1) << 30;
    return largest;
}

bool ReadProjectFileText(const std::string& path, ProjectFileRead& read, std::string* error)
{
    read = ProjectFileRead{};
    const int fd = OpenRegularFile(path, O_RDONLY, Links::Followed, error);
    if (fd < 0)
        return false;
    struct stat info {};
    // Room for the file as far as it is likely read: a sparse or zeroed file stops at its first block.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        read.text.reserve(std::min({size_t(info.st_size), LargestProjectFile(), kReservedAtMost}));
    int code = 0;
    const bool done = BoundedRead(fd, read).Run(code);
    ::close(fd);
    if (!done) {
        read = ProjectFileRead{};
        if (error)
            *error = PathSystemReason(path, code);
        return false;
    }
    if (read.stop != ProjectFileRead::Stop::None)
        read.text.shrink_to_fit();
    return true;
}

std::optional<std::string> ProjectTextDamage(std::string_view text, ProjectFileRead::Stop stop,
                                             const std::string& source)
{
    switch (stop) {
    case ProjectFileRead::Stop::ZeroBlock:
        return AtPlace(FileText::ProjectZerosFrom, text, text.size(), source);
    case ProjectFileRead::Stop::TooLarge:
        return FileTextOf(FileText::ProjectTooLarge, {source, std::to_string(LargestProjectFile() >> 20)});
    case ProjectFileRead::Stop::PastRootEnd:
    case ProjectFileRead::Stop::None:
        break;
    }
    if (const size_t zero = text.find('\0'); zero != std::string_view::npos && !IsUtf16(text)) {
        // A run of zeros to the end is a zeroed tail, not one stray byte.
        const bool toTheEnd = text.find_first_not_of('\0', zero) == std::string_view::npos;
        return AtPlace(toTheEnd ? FileText::ProjectZerosFrom : FileText::ProjectZeroByte, text, zero, source);
    }
    if (const std::optional<size_t> after = ContentAfterRoot(text))
        return AtPlace(FileText::ProjectAfterEnd, text, *after, source);
    if (stop == ProjectFileRead::Stop::PastRootEnd)
        return AtPlace(FileText::ProjectAfterEnd, text, text.size(), source);
    return std::nullopt;
}
