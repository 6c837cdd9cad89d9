#include "files/writing/WritePlace.h"

#include "files/PathWalk.h"
#include "files/writing/WriteFailures.h"
#include "utilities/VisibleText.h"

#include <cerrno>

#include <fcntl.h>

namespace filewriting {

FileStatus writtenStatus(int descriptor, const std::filesystem::path& shownPath)
{
    const std::optional<FileStatus> status = FileStatus::ofOpen(descriptor);
    if (!status)
        fail(shownPath, "cannot be written", errno, At::file);
    return *status;
}

std::optional<FileIdentity> standingUnder(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileIdentity::of(status);
}

std::filesystem::file_type kindOf(const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return std::filesystem::file_type::directory;
    if (S_ISLNK(status.st_mode))
        return std::filesystem::file_type::symlink;
    if (S_ISREG(status.st_mode))
        return std::filesystem::file_type::regular;
    return std::filesystem::file_type::unknown;
}

std::optional<std::filesystem::file_type> kindStandingUnder(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return kindOf(status);
}

std::optional<FileIdentity> Place::standingIdentity() const
{
    return standing ? std::optional(FileIdentity::of(*standing)) : std::nullopt;
}

Lookup lookUp(const std::filesystem::path& path)
{
    PathWalk walk(path);
    std::optional<Place> named;
    while (walk.next()) {
        if (!walk.entry().valid() && (walk.entryError() != ENOENT || !walk.last()))
            fail(path, "cannot be written", walk.entryError(), At::folder);
        const auto here = [&](FileDescriptor in) {
            const bool found = walk.entry().valid();
            return Place{std::move(in), walk.name(), walk.shownPath(), found ? std::optional(walk.status()) : std::nullopt,
                         found ? walk.entry().duplicate() : FileDescriptor()};
        };
        if (walk.last() && !named)
            named = here(walk.duplicateFolder());
        if (walk.isLink()) {
            if (!followableLink(walk.status())) {
                if (walk.last())
                    return {std::move(*named), here(walk.takeFolder())};
                refuse(WriteProblem::othersLink, path,
                       "cannot be written: the way to it leads through a link that another user made ("
                           + visibletext::withVisibleControls(walk.shownPath().native()) + ")");
            }
            if (const int error = walk.followLink())
                fail(path, "cannot be written", error, error == ELOOP ? At::file : At::folder);
            continue;
        }
        if (walk.last())
            return {std::move(*named), here(walk.takeFolder())};
        if (!S_ISDIR(walk.status().st_mode))
            fail(path, "cannot be written", ENOTDIR, At::folder);
        walk.enter();
    }
    if (walk.error())
        fail(path, "cannot be written", walk.error(), At::folder);
    fail(path, "cannot be written", EISDIR, At::file);
}

} // namespace filewriting
