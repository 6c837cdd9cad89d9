#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>

// A small file system of its own (tmpfs, of the size given, such as "4m"), mounted at the folder,
// which is made, and unmounted with the value. Where this machine lets the test mount none,
// mounted() is false and whyNot() says why.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, const std::string& size) : path_(folder)
    {
        std::filesystem::create_directories(path_);
        if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            whyNot_ = std::string("cannot mount a small file system here: ") + std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted())
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return whyNot_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string whyNot_;
};
