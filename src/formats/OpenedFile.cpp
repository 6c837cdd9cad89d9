#include "formats/OpenedFile.h"

#include "formats/FileAccessBits.h"
#include "formats/FileReading.h"
#include "utilities/FileDescriptor.h"
#include "utilities/VisibleText.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

bool followableLink(const struct stat& link) { return link.st_uid == ::geteuid() || link.st_uid == 0; }

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error)
{
    throw FileReadError::fromErrorNumber(path, what, error);
}

// Whether the folder is of the process file system, whose links (a descriptor's, the working
// folder's) name no path to look up: the kernel follows them to the file they stand for.
bool isProcessFolder(int folder)
{
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

// Puts what the link (held open) names in front of the parts still to look up; a target from
// the root starts again at the root. An error number where the link cannot be read, else 0.
int followLink(int link, std::deque<std::string>& pending, FileDescriptor& folder, std::filesystem::path& folderPath)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    if (length < 0)
        return errno;
    target.resize(std::size_t(length));
    const std::filesystem::path targetPath = target;
    std::vector<std::string> parts;
    for (const std::filesystem::path& targetPart : targetPath.relative_path())
        if (!targetPart.empty())
            parts.push_back(targetPart.native());
    pending.insert(pending.begin(), parts.begin(), parts.end());
    if (targetPath.is_absolute()) {
        folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
        folderPath = "/";
    }
    return 0;
}

std::int64_t nanoseconds(const timespec& time) { return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }

// The regular file the path leads to, opened for reading; none when what the lookup found was
// swapped for another file before it could be opened, so that the lookup is to be made again.
std::optional<std::pair<FileDescriptor, struct stat>> lookUpAndOpen(const std::filesystem::path& path)
{
    constexpr int maximumLinks = 40;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        fail(path, "cannot be opened", error.value());
    std::deque<std::string> pending;
    for (const std::filesystem::path& part : absolute.relative_path())
        if (!part.empty())
            pending.push_back(part.native());
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::filesystem::path folderPath = "/";
    int links = 0;
    for (;;) {
        if (folder.get() < 0)
            fail(path, "cannot be opened", errno);
        if (pending.empty())
            fail(path, "cannot be read", EISDIR);
        const std::string part = std::move(pending.front());
        pending.pop_front();
        // Each thing on the way is held open and looked at through that: what is decided about
        // it holds for it, whatever is put under its name meanwhile.
        FileDescriptor entry(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0)
            fail(path, "cannot be opened", errno);
        if (S_ISLNK(status.st_mode)) {
            if (!followableLink(status))
                throw FileReadError(path, "The file " + visibletext::shownPath(path)
                                              + " cannot be opened: the way to it leads through a link that another "
                                                "user made ("
                                              + visibletext::withVisibleControls((folderPath / part).native())
                                              + "), which is not followed.");
            if (++links > maximumLinks)
                fail(path, "cannot be opened", ELOOP);
            if (isProcessFolder(folder.get())) {
                // Followed by the kernel, as the user's own link to what the process holds.
                const int flags = pending.empty() ? O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC : O_PATH | O_DIRECTORY | O_CLOEXEC;
                FileDescriptor followed(::openat(folder.get(), part.c_str(), flags));
                struct stat found {};
                if (followed.get() < 0 || ::fstat(followed.get(), &found) != 0)
                    fail(path, "cannot be opened", errno);
                if (!pending.empty()) {
                    folder = std::move(followed);
                    folderPath /= part;
                    continue;
                }
                if (S_ISDIR(found.st_mode))
                    fail(path, "cannot be read", EISDIR);
                if (!S_ISREG(found.st_mode))
                    throw FileReadError(path, "The file " + visibletext::shownPath(path)
                                                  + " cannot be read: it is not a regular file, but a pipe or a device.");
                return std::pair<FileDescriptor, struct stat>(std::move(followed), found);
            }
            if (const int error = followLink(entry.get(), pending, folder, folderPath))
                fail(path, "cannot be opened", error);
            continue;
        }
        if (!pending.empty()) {
            if (!S_ISDIR(status.st_mode))
                fail(path, "cannot be opened", ENOTDIR);
            folder = std::move(entry);
            folderPath = part == ".." ? folderPath.parent_path() : part == "." ? folderPath : folderPath / part;
            continue;
        }
        if (S_ISDIR(status.st_mode))
            fail(path, "cannot be read", EISDIR);
        if (!S_ISREG(status.st_mode))
            throw FileReadError(path, "The file " + visibletext::shownPath(path)
                                          + " cannot be read: it is not a regular file, but a pipe or a device.");
        // Opened for reading by its name in the folder found, never following a link, and taken
        // only when it is the file looked at.
        FileDescriptor file(::openat(folder.get(), part.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (file.get() < 0 && (errno == ELOOP || errno == ENOENT))
            return std::nullopt;
        if (file.get() < 0 || ::fstat(file.get(), &opened) != 0)
            fail(path, "cannot be opened", errno);
        if (opened.st_dev != status.st_dev || opened.st_ino != status.st_ino)
            return std::nullopt;
        return std::pair<FileDescriptor, struct stat>(std::move(file), opened);
    }
}

} // namespace

std::filesystem::path resolvedPath(const std::filesystem::path& path, std::error_code& error)
{
    constexpr int maximumLinks = 40;
    error.clear();
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        return {};
    std::deque<std::string> pending;
    for (const std::filesystem::path& part : absolute.relative_path())
        if (!part.empty())
            pending.push_back(part.native());
    // What is left of the path, as it stands: beyond what exists, or beyond a link not followed.
    const auto rest = [&](std::filesystem::path resolved) {
        for (const std::string& part : pending)
            resolved /= part;
        return resolved.lexically_normal();
    };
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::filesystem::path folderPath = "/";
    int links = 0;
    while (!pending.empty()) {
        if (folder.get() < 0) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
        const std::string part = std::move(pending.front());
        pending.pop_front();
        if (part == "." || part == "..") {
            folder = FileDescriptor(::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            folderPath = part == ".." ? folderPath.parent_path() : folderPath;
            continue;
        }
        FileDescriptor entry(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (entry.get() < 0 && (errno == ENOENT || errno == ENOTDIR))
            return rest(folderPath / part);
        if (entry.get() < 0 || ::fstat(entry.get(), &status) != 0) {
            error = std::error_code(errno, std::generic_category());
            return {};
        }
        if (S_ISLNK(status.st_mode)) {
            // Left for the read to refuse, under the name the user gave; a link of the process
            // file system, for the read to follow.
            if (!followableLink(status) || isProcessFolder(folder.get()))
                return rest(folderPath / part);
            const int failed = ++links > maximumLinks ? ELOOP : followLink(entry.get(), pending, folder, folderPath);
            if (failed) {
                error = std::error_code(failed, std::generic_category());
                return {};
            }
            continue;
        }
        if (pending.empty() || !S_ISDIR(status.st_mode))
            return rest(folderPath / part);
        folder = std::move(entry);
        folderPath /= part;
    }
    return folderPath;
}

OpenedFile OpenedFile::open(const std::filesystem::path& path)
{
    // Another program swapping names as fast as it can may win a few times; not for ever.
    for (int attempt = 0; attempt < 100; ++attempt)
        if (std::optional<std::pair<FileDescriptor, struct stat>> opened = lookUpAndOpen(path))
            return OpenedFile(path, opened->first.release(), opened->second);
    fail(path, "cannot be opened", EAGAIN);
}

OpenedFile::OpenedFile(std::filesystem::path path, int descriptor, const struct stat& status)
    : path_(std::move(path)), descriptor_(descriptor),
      status_{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
              nanoseconds(status.st_mtim), nanoseconds(status.st_ctim), accessBitsOf(descriptor, status.st_mode),
              std::uint32_t(status.st_gid)}
{
}

OpenedFile::~OpenedFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

OpenedFile::OpenedFile(OpenedFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)), status_(other.status_)
{
}
