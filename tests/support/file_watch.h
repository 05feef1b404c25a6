#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "platform/core/atomic_file.h"

// Ends the test program when a case does not end in time: a hang (a blocking open of a fifo) fails
// the suite, naming the case, instead of holding CTest for good. Not a timed assertion: a case that
// ends in time says nothing about its speed.
class Watchdog
{
public:
    explicit Watchdog(std::string what, std::chrono::seconds limit = std::chrono::seconds(5))
        : what_(std::move(what)), thread_([this, limit] {
              std::unique_lock<std::mutex> guard(mutex_);
              if (!over_.wait_for(guard, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "hung: %s\n", what_.c_str());
                  std::_Exit(3);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            done_ = true;
        }
        over_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable over_;
    bool done_ = false;
    std::thread thread_;
};

// What a name holds: kind and mode, owner, size, and the bytes of a file or a link's target.
struct FileSnapshot
{
    bool exists = false;
    mode_t mode = 0;
    off_t size = -1;
    uid_t owner = 0;
    std::string content;
    bool operator==(const FileSnapshot&) const = default;
};

inline FileSnapshot SnapshotOf(const std::string& path)
{
    FileSnapshot snapshot;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return snapshot;
    snapshot.exists = true;
    snapshot.mode = info.st_mode;
    snapshot.size = info.st_size;
    snapshot.owner = info.st_uid;
    if (S_ISLNK(info.st_mode)) {
        snapshot.content = std::filesystem::read_symlink(path).string();
    } else if (S_ISREG(info.st_mode)) {
        std::string content;
        if (ReadWholeFile(path, content, nullptr, Links::Refused))
            snapshot.content = content;
    }
    return snapshot;
}
