#include "files/writing/WriteFailures.h"

#include "utilities/VisibleText.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <system_error>
#include <utility>

namespace filewriting {

namespace {

WriteProblem problemOf(int errorNumber, At at)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return WriteProblem::noSpace;
    case EROFS:
        return WriteProblem::readOnlyDisk;
    case EACCES:
    case EPERM:
        return at == At::folder ? WriteProblem::readOnlyFolder : WriteProblem::readOnlyFile;
    case ENOENT:
    case ENOTDIR:
        return at == At::folder ? WriteProblem::missingFolder : WriteProblem::other;
    default:
        return WriteProblem::other;
    }
}

// The first thing on the way to the folder that is not a folder, where one is: each folder on the
// way is looked at through links, as the folder is made, the folder itself without.
std::optional<InTheWay> inTheWayOf(const std::filesystem::path& folder)
{
    std::filesystem::path way;
    for (auto part = folder.begin(); part != folder.end(); ++part) {
        way /= *part;
        std::error_code error;
        const bool last = std::next(part) == folder.end();
        const std::filesystem::file_status status =
            last ? std::filesystem::symlink_status(way, error) : std::filesystem::status(way, error);
        if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::none)
            return std::nullopt;
        if (status.type() != std::filesystem::file_type::directory)
            return InTheWay{way, status.type()};
    }
    return std::nullopt;
}

std::string reasonOf(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return "there is not enough space on the disk";
    return std::strerror(errorNumber);
}

} // namespace

void refuse(WriteProblem problem, const std::filesystem::path& path, const std::string& what)
{
    const std::string message = "The file " + visibletext::shownPath(path) + " " + what;
    throw FileWriteError(problem, message);
}

void fail(const std::filesystem::path& path, const std::string& what, int errorNumber, At at, const std::string& more)
{
    refuse(problemOf(errorNumber, at), path, what + ": " + reasonOf(errorNumber) + more);
}

void failChangedMeanwhile(const std::filesystem::path& path, std::optional<std::filesystem::file_type> nowStanding)
{
    const std::string message = "The file " + visibletext::shownPath(path)
        + " was not saved: what stands under its name changed while it was being saved";
    throw FileWriteError(WriteProblem::changedWhileSaving, message, {},
                         nowStanding ? std::optional(InTheWay{path, *nowStanding}) : std::nullopt);
}

void failChangedWhileOverwriting(const std::filesystem::path& path, const std::filesystem::path& keptCopy)
{
    std::string message = "The file " + visibletext::shownPath(path)
        + " was not saved: another program changed it, or what stands under its name, while it was being written over";
    if (!keptCopy.empty())
        message += " (its previous contents are kept in " + visibletext::withVisibleControls(keptCopy.native()) + ")";
    throw FileWriteError(WriteProblem::changedWhileOverwriting, message, {}, std::nullopt, keptCopy);
}

void failAtRecordsFolder(const std::filesystem::path& path, const std::filesystem::path& folder, int errorNumber)
{
    WriteProblem problem = WriteProblem::other;
    std::optional<InTheWay> inTheWay;
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        problem = WriteProblem::recordsFolderFull;
        break;
    case ENOTDIR:
    case EEXIST:
        inTheWay = inTheWayOf(folder);
        problem = inTheWay ? WriteProblem::recordsFolderBlocked : WriteProblem::recordsFolderReadOnly;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
        problem = WriteProblem::recordsFolderReadOnly;
        break;
    }
    const std::string message = "The file " + visibletext::shownPath(path) + " cannot be copied before it is written: "
        + reasonOf(errorNumber) + " (" + visibletext::withVisibleControls(folder.native()) + ")";
    throw FileWriteError(problem, message, folder, std::move(inTheWay));
}

} // namespace filewriting
