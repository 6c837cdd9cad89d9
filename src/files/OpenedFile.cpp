#include "files/OpenedFile.h"

#include "files/FileDescriptor.h"
#include "files/FileReadError.h"
#include "files/PathWalk.h"
#include "utilities/VisibleText.h"

#include <cerrno>
#include <optional>
#include <utility>

#include <fcntl.h>

namespace {

std::function<void(OpeningStep, const std::filesystem::path&)>& stepHook()
{
    static std::function<void(OpeningStep, const std::filesystem::path&)> hook;
    return hook;
}

void reached(OpeningStep step, const std::filesystem::path& path)
{
    if (stepHook())
        stepHook()(step, path);
}

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error)
{
    throw FileReadError::fromErrorNumber(path, what, error);
}

// Only a regular file is read: a folder cannot be, and a pipe or device could be waited on for ever.
void refuseUnlessRegular(const std::filesystem::path& path, const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        fail(path, "cannot be read", EISDIR);
    if (!S_ISREG(status.st_mode))
        throw FileReadError(path, "The file " + visibletext::shownPath(path)
                                      + " cannot be read: it is not a regular file, but a pipe or a device.");
}

// The regular file the path leads to, opened for reading; none when what the walk found was
// swapped for another file before it could be opened, so that the walk is to be made again.
std::optional<std::pair<FileDescriptor, struct stat>> lookUpAndOpen(const std::filesystem::path& path)
{
    reached(OpeningStep::lookingUp, path);
    PathWalk walk(path);
    while (walk.next()) {
        if (!walk.entry().valid())
            fail(path, "cannot be opened", walk.entryError());
        if (walk.isLink()) {
            if (!followableLink(walk.status()))
                throw FileReadError(path, "The file " + visibletext::shownPath(path)
                                              + " cannot be opened: the way to it leads through a link that another "
                                                "user made ("
                                              + visibletext::withVisibleControls(walk.shownPath().native())
                                              + "), which is not followed.");
            if (walk.inProcessFolder()) {
                // Followed by the kernel, as the user's own link to what the process holds.
                const int flags = walk.last() ? O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC : O_PATH | O_DIRECTORY | O_CLOEXEC;
                FileDescriptor followed(::openat(walk.folder(), walk.name().c_str(), flags));
                struct stat found {};
                if (!followed.valid() || ::fstat(followed.get(), &found) != 0)
                    fail(path, "cannot be opened", errno);
                if (!walk.last()) {
                    walk.enter(std::move(followed));
                    continue;
                }
                refuseUnlessRegular(path, found);
                return std::pair<FileDescriptor, struct stat>(std::move(followed), found);
            }
            if (const int error = walk.followLink())
                fail(path, "cannot be opened", error);
            continue;
        }
        if (!walk.last()) {
            if (!S_ISDIR(walk.status().st_mode))
                fail(path, "cannot be opened", ENOTDIR);
            walk.enter();
            continue;
        }
        refuseUnlessRegular(path, walk.status());
        reached(OpeningStep::fileFound, path);
        // Opened for reading by its name in the folder found, never following a link, and taken
        // only when it is the file looked at.
        FileDescriptor file(::openat(walk.folder(), walk.name().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        if (!file.valid() && (errno == ELOOP || errno == ENOENT))
            return std::nullopt;
        if (!file.valid() || ::fstat(file.get(), &opened) != 0)
            fail(path, "cannot be opened", errno);
        if (opened.st_dev != walk.status().st_dev || opened.st_ino != walk.status().st_ino)
            return std::nullopt;
        return std::pair<FileDescriptor, struct stat>(std::move(file), opened);
    }
    if (walk.error())
        fail(path, "cannot be opened", walk.error());
    fail(path, "cannot be read", EISDIR);
}

} // namespace

std::filesystem::path resolvedPath(const std::filesystem::path& path, std::error_code& error)
{
    error.clear();
    const auto failed = [&](int number) {
        error = std::error_code(number, std::generic_category());
        return std::filesystem::path();
    };
    PathWalk walk(path);
    while (walk.next()) {
        if (walk.name() == "." || walk.name() == "..") {
            if (!walk.entry().valid())
                return failed(walk.entryError());
            walk.enter();
            continue;
        }
        // What is left of the path stays as it stands: beyond what exists, beyond a link not
        // followed (for the read to refuse, under the name the user gave) and beyond a link of
        // the process file system (for the read to follow).
        if (!walk.entry().valid())
            return walk.entryError() == ENOENT || walk.entryError() == ENOTDIR ? walk.fromName() : failed(walk.entryError());
        if (walk.isLink()) {
            if (!followableLink(walk.status()) || walk.inProcessFolder())
                return walk.fromName();
            if (const int number = walk.followLink())
                return failed(number);
            continue;
        }
        if (walk.last() || !S_ISDIR(walk.status().st_mode))
            return walk.fromName();
        walk.enter();
    }
    if (walk.error())
        return failed(walk.error());
    return walk.folderPath();
}

void setOpeningStepHook(std::function<void(OpeningStep, const std::filesystem::path&)> hook)
{
    stepHook() = std::move(hook);
}

OpenedFile OpenedFile::open(const std::filesystem::path& path)
{
    // Another program swapping names as fast as it can may win a few times; not for ever.
    for (int attempt = 0; attempt < 100; ++attempt)
        if (std::optional<std::pair<FileDescriptor, struct stat>> opened = lookUpAndOpen(path))
            return OpenedFile(path, std::move(opened->first), opened->second);
    fail(path, "cannot be opened", EAGAIN);
}

OpenedFile::OpenedFile(std::filesystem::path path, FileDescriptor descriptor, const struct stat& status)
    : path_(std::move(path)), descriptor_(std::move(descriptor)), status_(FileStatus::of(descriptor_.get(), status))
{
}
