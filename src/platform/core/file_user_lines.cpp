// The lines of a lock file that say who has the file open: read to a bound, cleaned of what cannot
// be shown, sorted out by what still runs, written back and shown to the user.
#include "platform/core/file_user_lines.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include "platform/core/file_layer_internal.h"
#include "platform/core/file_messages.h"

namespace file_layer {
namespace {
// The box lists this many users (a screenful beside the rest of its text) and says how many more.
constexpr size_t kListedUsers = 10;
// A name is shown to this many characters.
constexpr size_t kShownNameCharacters = 40;
// At most this many lines of this computer are looked up among the running processes.
constexpr size_t kMaxLooked = 4 * kMaxUsers;

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// `text` without a character cut in two at its end.
void DropCutCharacter(std::string& text)
{
    size_t start = text.size();
    while (start > 0 && text.size() - start < 4 && IsContinuationByte(text[start - 1]))
        --start;
    if (start == 0)
        return;
    const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (text.size() - (start - 1) < length)
        text.resize(start - 1);
}

// "123" or "123:456": the number before the colon and the one after it (0 when there is none).
std::pair<long long, long long> NumberPair(const std::string& field)
{
    char* end = nullptr;
    const long long first = std::strtoll(field.c_str(), &end, 10);
    long long second = 0;
    if (end && *end == ':')
        second = std::strtoll(end + 1, nullptr, 10);
    return {first, second};
}

// Reads the lines of a lock file one byte at a time, so that neither a line nor a field is ever
// longer than its bound, however long it is in the file.
class LineReader
{
public:
    void Take(char c)
    {
        if (c == '\n') {
            EndLine();
        } else if (c == '\t') {
            if (field_ < 4)
                ++field_;
            else
                tooManyFields_ = true;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && !tooManyFields_ &&
                   fields_[field_].size() < kMaxFieldBytes) {
            fields_[field_] += c;
        }
    }
    void EndLine()
    {
        const bool left = field_ == 4 && fields_[4] == kLeftMark;
        if ((field_ == 3 || left) && !tooManyFields_) {
            for (std::string& field : fields_)
                DropCutCharacter(field);
            const auto [process, started] = NumberPair(fields_[2]);
            const auto [since, reported] = NumberPair(fields_[3]);
            if (process > 0 && left)
                left_[{fields_[1], process, started}] = users_.size();
            else if (process > 0)
                users_.push_back({fields_[0], fields_[1], process, since, started, reported});
        }
        for (std::string& field : fields_)
            field.clear();
        field_ = 0;
        tooManyFields_ = false;
    }
    // The users whose lines no later line of their copy says that it has left.
    std::vector<FileUser> Users()
    {
        std::vector<FileUser> users;
        for (size_t i = 0; i < users_.size(); ++i) {
            const auto left = left_.find({users_[i].host, users_[i].process, users_[i].started});
            if (left == left_.end() || left->second <= i)
                users.push_back(std::move(users_[i]));
        }
        return users;
    }

private:
    // A copy: its host, its process and when that started.
    using Copy = std::tuple<std::string, long long, long long>;

    std::string fields_[5];
    int field_ = 0;
    bool tooManyFields_ = false;
    std::vector<FileUser> users_;
    // Per copy that says it has left, how many user lines stood before its last such line.
    std::map<Copy, size_t> left_;
};

// The text of a small file of the system's /proc (its size shows as 0, so it is read to its end).
std::string ReadProcFile(const std::string& path)
{
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

// What /proc tells of a process: its state ('R', 'S', 'Z' for a zombie …) and when it started, in
// clock ticks since the machine started; start 0 when that cannot be read (no such process, a
// /proc that hides it).
struct ProcessInfo
{
    char state = '?';
    long long start = 0;
};

ProcessInfo InfoOfProcess(long long process)
{
    const std::string stat = ReadProcFile("/proc/" + std::to_string(process) + "/stat");
    ProcessInfo info;
    // The program's name in brackets may hold blanks and brackets itself: the fields follow the last one.
    const size_t name = stat.rfind(')');
    if (name == std::string::npos)
        return info;
    // The state is the 3rd field, the start the 22nd.
    size_t at = name + 1;
    for (int field = 3; field <= 22; ++field) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos)
            return info;
        if (field == 3)
            info.state = stat[at];
        if (field == 22) {
            info.start = std::atoll(stat.c_str() + at);
            return info;
        }
        at = stat.find(' ', at);
        if (at == std::string::npos)
            return info;
    }
    return info;
}

// When this machine started, in seconds since 1970; 0 when unknown.
long long BootTime()
{
    const std::string stat = ReadProcFile("/proc/stat");
    const size_t at = stat.find("\nbtime ");
    return at == std::string::npos ? 0 : std::atoll(stat.c_str() + at + 7);
}

// A program of this machine that has ended left its line behind (a crash, a killed program, a
// zombie whose parent has not collected it). Its number may since belong to another program: a
// process started at another time is not the one that wrote the line. A line that does not say
// when its process started (an older program's) is told by its time: a process started after the
// line was written cannot have written it.
bool HasEnded(const FileUser& user)
{
    if (::kill(pid_t(user.process), 0) != 0 && errno == ESRCH)
        return true;
    const ProcessInfo info = InfoOfProcess(user.process);
    if (info.state == 'Z' || info.state == 'X')
        return true;
    if (info.start <= 0)
        return false;
    if (user.started > 0)
        return info.start != user.started;
    const long long boot = BootTime();
    const long ticks = ::sysconf(_SC_CLK_TCK);
    // The boot time is known to the second only.
    constexpr long long kSlackSeconds = 2;
    return boot > 0 && ticks > 0 && boot + info.start / ticks > user.since + kSlackSeconds;
}

// When the line's copy last said that it has the file open.
long long LastReported(const FileUser& user)
{
    return user.reported > 0 ? user.reported : user.since;
}

// `text` to `characters` characters, with the cut marked.
std::string Shown(const std::string& text, size_t characters)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i]))
            continue;
        if (count++ == characters)
            return text.substr(0, i) + FileTextOf(FileText::NameCutMark);
    }
    return text;
}

// "3 Tagen" / "3 days": how long ago `seconds` was, in the largest whole unit.
std::string AgeText(long long seconds)
{
    struct Unit
    {
        long long seconds;
        FileText one;
        FileText many;
    };
    constexpr Unit units[] = {{86400, FileText::AgeDay, FileText::AgeDays},
                              {3600, FileText::AgeHour, FileText::AgeHours},
                              {60, FileText::AgeMinute, FileText::AgeMinutes}};
    for (const Unit& unit : units) {
        const long long count = seconds / unit.seconds;
        if (count >= 1)
            return FileTextOf(count > 1 ? unit.many : unit.one, {std::to_string(count)});
    }
    return FileTextOf(FileText::AgeUnderMinute);
}
}  // namespace

std::string ReadRegister(int fd)
{
    std::string text;
    char buffer[1 << 16];
    off_t offset = 0;
    while (text.size() < kMaxRegisterBytes) {
        const ssize_t n = ::pread(fd, buffer, std::min(sizeof buffer, kMaxRegisterBytes - text.size()), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, size_t(n));
        offset += n;
    }
    return text;
}

std::vector<FileUser> ParseUserLines(std::string_view text)
{
    LineReader reader;
    for (const char c : text)
        reader.Take(c);
    reader.EndLine();
    return reader.Users();
}

std::string UserLinesText(const std::vector<FileUser>& users)
{
    std::string text;
    for (const FileUser& user : users)
        text += user.user + "\t" + user.host + "\t" + std::to_string(user.process) +
                (user.started > 0 ? ":" + std::to_string(user.started) : std::string()) + "\t" +
                std::to_string(user.since) + (user.reported > 0 ? ":" + std::to_string(user.reported) : std::string()) +
                "\n";
    return text;
}

std::string LeftLineText(const FileUser& user)
{
    std::string line = UserLinesText({user});
    line.insert(line.size() - 1, std::string("\t") + kLeftMark);
    return line;
}

std::vector<FileUser> LiveUsers(std::vector<FileUser> users)
{
    const std::string host = ThisHost();
    const long long now = (long long)::time(nullptr);
    // A line from further in the future than the expiry is as old as one from as far back.
    std::erase_if(users, [&](const FileUser& user) {
        return user.host != host && std::llabs(now - LastReported(user)) > kOtherComputerExpirySeconds;
    });
    if (users.size() > kMaxLooked) {
        std::stable_sort(users.begin(), users.end(),
                         [](const FileUser& a, const FileUser& b) { return LastReported(a) > LastReported(b); });
        users.resize(kMaxLooked);
    }
    std::vector<FileUser> live;
    for (FileUser& user : users) {
        if (live.size() == kMaxUsers)
            break;
        if (user.host != host || !HasEnded(user))
            live.push_back(std::move(user));
    }
    return live;
}

bool IsThisProgram(const FileUser& user)
{
    return user.host == ThisHost() && user.process == ::getpid();
}

FileUser ThisProgramsLine(long long since)
{
    const long long now = (long long)::time(nullptr);
    return {ThisUser(), ThisHost(), ::getpid(), since > 0 ? since : now, InfoOfProcess(::getpid()).start, now};
}
}  // namespace file_layer

std::string FileUsersText(const std::vector<FileUser>& users)
{
    using namespace file_layer;
    const std::string host = ThisHost();
    const long long now = (long long)::time(nullptr);
    const std::string format = FileTextOf(FileText::DateFormat);
    std::string text;
    for (size_t i = 0; i < users.size() && i < kListedUsers; ++i) {
        const FileUser& user = users[i];
        char since[32] = "?";
        const time_t seconds = time_t(user.since);
        tm local {};
        if (::localtime_r(&seconds, &local))
            std::strftime(since, sizeof since, format.c_str(), &local);
        text += "\n" + FileTextOf(FileText::UserLine, {Shown(user.user, kShownNameCharacters),
                                                       Shown(user.host, kShownNameCharacters), since});
        // Whether a copy on another computer still runs cannot be seen from here: when it last
        // reported lets the user judge.
        if (user.host != host)
            text += FileTextOf(FileText::UserLineElsewhere, {AgeText(std::max(0LL, now - LastReported(user)))});
    }
    if (users.size() > kListedUsers)
        text += "\n" + FileTextOf(FileText::MoreUsers, {std::to_string(users.size() - kListedUsers)});
    return text;
}
