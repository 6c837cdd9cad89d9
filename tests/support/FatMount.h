#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

// A small FAT image, made in a folder and mounted there through FUSE (fusefat, read and write):
// a file system that keeps no modes, owners or extended attributes, gives every file one mode
// and refuses any change of mode or owner, even to what a file already has (ENOSYS). Unmounted
// with the value. Where this machine cannot mount it, mounted() is false and whyNot() says why.
class FatMount {
public:
    explicit FatMount(const std::filesystem::path& folder) : path_(folder / "fat")
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            whyNot_ = std::string("/dev/fuse cannot be opened: ") + std::strerror(errno);
            return;
        }
        const std::filesystem::path image = folder / "fat.img";
        std::filesystem::create_directory(path_);
        if (const std::string failed = run("mkfs.fat -C " + quoted(image) + " 1024"); !failed.empty()) {
            whyNot_ = "mkfs.fat (dosfstools) " + failed;
            return;
        }
        if (const std::string failed = run("fusefat -o rw+ " + quoted(image) + " " + quoted(path_)); !failed.empty()) {
            whyNot_ = "fusefat " + failed;
            return;
        }
        constexpr long fuseMagic = 0x65735546;
        struct statfs mounted {};
        if (::statfs(path_.c_str(), &mounted) != 0 || mounted.f_type != fuseMagic) {
            whyNot_ = "fusefat mounted nothing at " + path_.string();
            return;
        }
        mounted_ = true;
    }
    ~FatMount()
    {
        if (mounted_ && !run("fusermount -u " + quoted(path_)).empty())
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& whyNot() const { return whyNot_; }
    // The mounted file system's root.
    const std::filesystem::path& path() const { return path_; }

private:
    static std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

    // Runs the command quietly, looking in the system's folders too; empty when it succeeded,
    // else what went wrong.
    static std::string run(const std::string& command)
    {
        const int status = std::system(("PATH=\"$PATH:/usr/sbin:/sbin\" " + command + " >/dev/null 2>&1").c_str());
        if (status == 0)
            return {};
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
            return "is not installed";
        return "failed (" + std::to_string(status) + ")";
    }

    std::filesystem::path path_;
    bool mounted_ = false;
    std::string whyNot_;
};
