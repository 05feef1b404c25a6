#pragma once

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// A small disk of its own for a test: a tmpfs mounted on a folder, which the test fills so that a
// write fails as it fails on a full disk, and frees again. Only root may mount; a test that gets no
// disk says why and skips (GTEST_SKIP() << disk.Refusal()).
class SmallDisk
{
public:
    // Mounts a tmpfs of `bytes` on `folder` (created when missing).
    SmallDisk(const std::string& folder, size_t bytes)
        : folder_(folder)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder_, ignored);
        const std::string options = "size=" + std::to_string(bytes);
        if (::geteuid() != 0)
            refusal_ = "a small full disk needs root to mount a tmpfs";
        else if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0)
            refusal_ = std::string("mounting a tmpfs was refused: ") + std::strerror(errno);
        else
            mounted_ = true;
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Refusal() const { return refusal_; }
    // The folder, with a trailing separator.
    std::string Folder() const { return folder_.ends_with('/') ? folder_ : folder_ + "/"; }

    // The bytes that a file may still take.
    size_t FreeBytes() const
    {
        struct statvfs disk {};
        return ::statvfs(folder_.c_str(), &disk) == 0 ? size_t(disk.f_bavail) * disk.f_frsize : 0;
    }

    // Fills the disk with a file of its own until no more than `left` bytes are free (0: full).
    // False when it could not.
    bool FillLeaving(size_t left)
    {
        Free();
        const size_t free = FreeBytes();
        if (free < left)
            return false;
        {
            std::ofstream filler(Filler(), std::ios::binary);
            const std::string block(4096, 'x');
            for (size_t written = 0; written + left < free && filler; written += block.size())
                filler.write(block.data(), std::streamsize(std::min(block.size(), free - left - written)));
        }
        return FreeBytes() <= left + 4096;
    }
    bool Fill() { return FillLeaving(0); }
    // Takes the filler away: the disk has room again.
    void Free()
    {
        std::error_code ignored;
        std::filesystem::remove(Filler(), ignored);
    }

private:
    std::string Filler() const { return Folder() + "filler.bin"; }

    std::string folder_;
    std::string refusal_;
    bool mounted_ = false;
};
