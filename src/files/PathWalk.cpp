#include "files/PathWalk.h"

#include <cerrno>
#include <climits>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

bool followableLink(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

namespace {

FileDescriptor openRoot() { return FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)); }

} // namespace

PathWalk::PathWalk(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error) {
        error_ = error.value();
        return;
    }
    for (const std::filesystem::path& part : absolute.relative_path())
        if (!part.empty())
            pending_.push_back(part.native());
    folder_ = openRoot();
    if (!folder_.valid())
        error_ = errno;
}

bool PathWalk::next()
{
    if (error_ || pending_.empty())
        return false;
    name_ = std::move(pending_.front());
    pending_.pop_front();
    status_ = {};
    entryError_ = 0;
    entry_ = FileDescriptor(::openat(folder_.get(), name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!entry_.valid()) {
        entryError_ = errno;
    } else if (::fstat(entry_.get(), &status_) != 0) {
        entryError_ = errno;
        entry_ = FileDescriptor();
    }
    return true;
}

bool PathWalk::inProcessFolder() const
{
    struct statfs system {};
    return ::fstatfs(folder_.get(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

void PathWalk::enter()
{
    folderPath_ = name_ == ".." ? folderPath_.parent_path() : name_ == "." ? folderPath_ : folderPath_ / name_;
    folder_ = std::move(entry_);
}

void PathWalk::enter(FileDescriptor folder)
{
    folderPath_ /= name_;
    folder_ = std::move(folder);
}

int PathWalk::followLink()
{
    if (++links_ > maximumLinks)
        return ELOOP;
    // Read from the link held open: it is the link looked at, whatever has been put under its
    // name since.
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(entry_.get(), "", target.data(), target.size());
    if (length < 0)
        return errno;
    target.resize(std::size_t(length));
    const std::filesystem::path targetPath = target;
    std::vector<std::string> parts;
    for (const std::filesystem::path& targetPart : targetPath.relative_path())
        if (!targetPart.empty())
            parts.push_back(targetPart.native());
    pending_.insert(pending_.begin(), parts.begin(), parts.end());
    if (targetPath.is_absolute()) {
        folder_ = openRoot();
        folderPath_ = "/";
        if (!folder_.valid())
            error_ = errno;
    }
    return 0;
}

std::filesystem::path PathWalk::fromName() const
{
    std::filesystem::path path = folderPath_ / name_;
    for (const std::string& part : pending_)
        path /= part;
    return path.lexically_normal();
}
