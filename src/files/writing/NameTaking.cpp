#include "files/writing/NameTaking.h"

#include "files/writing/WriteFailures.h"
#include "files/writing/WritePlace.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filewriting {

namespace {

bool unsupportedRename(int errorNumber) { return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP; }

// The name under which the file stands in the folder: `first`, or any other where it was moved;
// none when it has no name there (it was replaced or removed, or moved out of the folder).
std::optional<std::string> nameIn(int folder, const std::string& first, const FileIdentity& file)
{
    if (standingUnder(folder, first) == file)
        return first;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return std::nullopt;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(entries))
        if (entry->d_ino == file.inode && standingUnder(folder, entry->d_name) == file) {
            found = entry->d_name;
            break;
        }
    ::closedir(entries);
    return found;
}

// The new file (`made`) was swapped in under `name` for something it may not replace, which came
// out under `own`, the new file's name of the moment. Puts what came out back where the new file
// stands now, so that the new file comes out under `own` and goes with it, whatever another
// program did to the name meanwhile (it may have swapped the new file with a file of its own).
// Where the new file has no name any more (another program put a file of its own in its place),
// what came out goes back under the name if that is free; else it is older than what the other
// program put there, which would have taken its place as it took the new file's: it goes, as it
// would have gone then.
void putBack(int folder, const std::string& own, const std::string& name, int made)
{
    struct stat status {};
    if (::fstat(made, &status) != 0)
        return;
    const FileIdentity madeFile = FileIdentity::of(status);
    // Where the new file was last seen, and what was put there in its place.
    std::string seenAt = name;
    std::optional<FileIdentity> putThere = madeFile;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::optional<FileIdentity> holding = standingUnder(folder, own);
        if (!holding || holding == madeFile)
            return;
        // Looked for first where it is most likely to be, so that the least time passes before
        // the swap while another program keeps moving it.
        const std::optional<std::string> where =
            standingUnder(folder, name) == madeFile ? std::optional(name) : nameIn(folder, seenAt, madeFile);
        if (where) {
            if (::renameat2(folder, own.c_str(), folder, where->c_str(), RENAME_EXCHANGE) != 0)
                return;
            seenAt = *where;
            putThere = holding;
            continue;
        }
        if (::fstat(made, &status) != 0 || status.st_nlink > 0)
            continue; // moved while the folder was looked through
        if (::renameat2(folder, own.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
            return; // the name is free: what came out of it goes back
        if (standingUnder(folder, seenAt) != putThere) {
            // Put there after the last swap: what stands under `own` is older.
            ::unlinkat(folder, own.c_str(), 0);
            return;
        }
        // What was put there is older than what came out of it: they change places.
        if (::renameat2(folder, own.c_str(), folder, seenAt.c_str(), RENAME_EXCHANGE) != 0)
            return;
        if (standingUnder(folder, own) == putThere) {
            ::unlinkat(folder, own.c_str(), 0);
            return;
        }
        putThere = holding;
    }
}

} // namespace

bool Replaceable::allows(int folder, const std::string& name) const
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    const FileIdentity found = FileIdentity::of(status);
    if (seenStanding) {
        // A rename changes the status change time alone: the contents are as they were seen.
        const FileStamp now = FileStamp::of(status);
        return now.file == seenStanding->file && now.size == seenStanding->size
            && now.modificationTimeNs == seenStanding->modificationTimeNs;
    }
    return S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && (found == standing || found == readFile));
}

void renameOver(int folder, const std::string& from, const std::string& to, int made, const Replaceable& replaceable,
                const std::filesystem::path& shownPath)
{
    if (!replaceable.standing) {
        if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
            return;
        if (errno == EEXIST)
            failChangedMeanwhile(shownPath, kindStandingUnder(folder, to));
    } else if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) == 0) {
        if (!replaceable.allows(folder, from)) {
            putBack(folder, from, to, made);
            failChangedMeanwhile(shownPath);
        }
        ::unlinkat(folder, from.c_str(), 0);
        return;
    } else if (errno == ENOENT) {
        failChangedMeanwhile(shownPath);
    }
    if (!unsupportedRename(errno))
        fail(shownPath, "cannot be replaced", errno, At::folder);
    // A file system that cannot swap names: looked at just before.
    if (replaceable.standing ? !replaceable.allows(folder, to) : standingUnder(folder, to).has_value())
        failChangedMeanwhile(shownPath, kindStandingUnder(folder, to));
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0)
        fail(shownPath, "cannot be replaced", errno, At::folder);
}

} // namespace filewriting
