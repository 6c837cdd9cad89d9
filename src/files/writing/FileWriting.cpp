#include "files/writing/FileWriting.h"

#include "files/FileAccess.h"
#include "files/writing/ContentsCopying.h"
#include "files/writing/InPlaceRewrite.h"
#include "files/writing/ReplacementFile.h"
#include "files/writing/SeenVersion.h"
#include "files/writing/WriteFailures.h"
#include "files/writing/WritePlace.h"
#include "files/writing/WriterSteps.h"

#include <cerrno>
#include <memory>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace filewriting;

namespace {

// Set by a test's thread while writes on workers may be calling it: each call holds the hook it
// found, which lives until the call ends, whatever is set meanwhile.
struct StepHook {
    std::mutex guard;
    std::shared_ptr<const std::function<void(WriterStep)>> hook;
};

StepHook& stepHook()
{
    static StepHook slot;
    return slot;
}

// Gives the new file the mode of the old one; false where its file system sets no modes and the
// new file came out with another (it cannot take the old one's place without changing who may
// get at it). A refusal fails the write.
bool keepMode(int descriptor, const struct stat& old, const Place& place)
{
    const int error = giveMode(descriptor, old.st_mode);
    if (error != 0 && !cannotBeSetThere(error))
        fail(place.shown, "cannot be written", error, At::file);
    return error == 0;
}

// Narrows the new file that takes the place of another file to the mode it may have there. On a
// file system that sets no modes it keeps the one it was made with only where nobody could get at
// it whom the other file kept out.
void narrowMode(int descriptor, const Place& place, const struct stat& replaced, int replacedDescriptor)
{
    struct stat made {};
    if (::fstat(descriptor, &made) != 0 || !dropAccessList(descriptor))
        fail(place.shown, "cannot be written", errno, At::file);
    // Narrowing only takes bits away: a new file that cannot be narrowed is wider than it may be.
    const int error =
        giveMode(descriptor, narrowedMode(made.st_mode & 0777, made.st_gid, replaced, replacedDescriptor));
    if (cannotBeSetThere(error))
        refuse(WriteProblem::othersNotKeptOut, place.shown,
               "cannot be written: its file system sets no permissions, and a new file there would let in users "
               "whom the file it replaces kept out");
    if (error != 0)
        fail(place.shown, "cannot be written", error, At::file);
}

// Another program may have changed the mode, owner, group, access list or other attributes of the
// file the new one replaces while the new one was written: the new one takes them as they are
// now, or the write fails.
void takeAccessAsItIsNow(int descriptor, const struct stat& lookedAt, const Place& place)
{
    struct stat now {};
    if (::fstat(place.standingHeld.get(), &now) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    // Any such change sets the status change time.
    if (now.st_ctim.tv_sec == lookedAt.st_ctim.tv_sec && now.st_ctim.tv_nsec == lookedAt.st_ctim.tv_nsec)
        return;
    if (giveOwnerAndGroup(descriptor, now.st_uid, now.st_gid) != 0 || giveMode(descriptor, now.st_mode) != 0
        || !copyExtendedAttributes(place.standingHeld.get(), descriptor))
        refuse(WriteProblem::accessChangedWhileSaving, place.shown,
               "was not saved: who may get at it changed while it was being saved");
}

// What the new file may take the place of: with a version seen, that version alone.
Replaceable replaceableIn(const Place& place, const FileWriteOptions& options)
{
    if (options.seen)
        return {place.standingIdentity(), std::nullopt,
                place.standing ? std::optional(FileStamp::of(*place.standing)) : std::nullopt};
    return {place.standingIdentity(), options.readFile ? std::optional(options.readFile->identity()) : std::nullopt,
            std::nullopt};
}

// The status of what the path leads to, every link followed, as a look at the path tells: a link
// the lookup did not follow is followed here, only to tell what it leads to; none where it leads
// nowhere.
std::optional<struct stat> statusLedTo(const Place& reached)
{
    if (!reached.standing || !S_ISLNK(reached.standing->st_mode))
        return reached.standing;
    struct stat followed {};
    if (::fstatat(reached.folder.get(), reached.name.c_str(), &followed, 0) != 0)
        return std::nullopt;
    return followed;
}

// Whether the path leads to the version seen (see SeenOnDisk), or to nothing at all where a
// version was seen: a file removed meanwhile is written anew, as one removed before the write is.
bool leadsToTheVersionSeen(const Place& reached, const SeenOnDisk& seen)
{
    if (!reached.standing)
        return true;
    const std::optional<struct stat> ledTo = statusLedTo(reached);
    if (!ledTo || !seen.version)
        return false;
    if (FileStamp::of(*ledTo) == *seen.version)
        return true;
    if (!S_ISREG(ledTo->st_mode) || !FileStamp::of(*ledTo).differsOnlyInStatusFrom(*seen.version))
        return false;
    // Its contents tell: read from the file the name leads to now, which is the one looked at only
    // while it is of the same stamp.
    const FileDescriptor file(
        ::openat(reached.folder.get(), reached.name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    return file.valid() && ::fstat(file.get(), &opened) == 0 && FileStamp::of(opened) == FileStamp::of(*ledTo)
        && isTheVersionSeen(file.get(), opened, seen);
}

// A device or a pipe: written straight into, as a stream.
FileStatus writeStraight(const Place& place, const std::function<void(const ByteSink&)>& write)
{
    FileDescriptor file(::openat(place.folder.get(), place.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        fail(place.shown, "cannot be opened", errno, At::file);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        fail(place.shown, "cannot be opened", errno, At::file);
    // A file put in its place meanwhile is not written over from its start.
    if (S_ISREG(opened.st_mode))
        failChangedMeanwhile(place.shown);
    write(sinkTo(file.get(), place.shown));
    const FileStatus written = writtenStatus(file.get(), place.shown);
    if (const int error = file.close())
        fail(place.shown, "cannot be written", error, At::file);
    return written;
}

// A new file takes the name; whatever stands there is replaced, never followed or written into.
// It is the user's own file, yet lets nobody in whom a file it replaces kept out.
FileStatus replaceName(const Place& place, const std::function<void(const ByteSink&)>& write,
                       const FileWriteOptions& options)
{
    ReplacementFile file(place, 0666);
    if (!file.made())
        fail(place.shown, "cannot be written", file.error(), At::folder);
    if (place.standing && S_ISREG(place.standing->st_mode)) {
        narrowMode(file.descriptor(), place, *place.standing, place.standingHeld.get());
    } else if (options.readFile) {
        // No file stands under the name any more (removed, or a link put there): the new file
        // lets nobody in whom the file read kept out.
        struct stat read {};
        read.st_mode = S_IFREG | mode_t(options.readFile->permissions);
        read.st_gid = gid_t(options.readFile->group);
        narrowMode(file.descriptor(), place, read, -1);
    }
    write(sinkTo(file.descriptor(), place.shown));
    reached(WriterStep::replacementWritten);
    return file.takeThePlace(replaceableIn(place, options));
}

// Writes the regular file that stands in the place, or a new one where nothing does.
FileStatus writeFileIn(const Place& place, const std::function<void(const ByteSink&)>& write,
                       const FileWriteOptions& options)
{
    const std::optional<struct stat>& existing = place.standing;
    if (existing && ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    const auto inPlace = [&] { return rewriteInPlace(place, renderToScratch(place, write), options); };
    if (existing && (existing->st_nlink > 1 || options.onlyTheFileRead))
        return inPlace();

    // A new file is made as any file is, with the process's file mode mask; a replaced one
    // keeps its mode, owner and group, its access list and its other extended attributes.
    ReplacementFile file(place, existing ? 0600 : 0666);
    if (!file.made()) {
        // A folder that takes no new files still lets a file in it that the user may change be
        // rewritten in place.
        if (existing && (file.error() == EACCES || file.error() == EPERM))
            return inPlace();
        fail(place.shown, "cannot be written", file.error(), At::folder);
    }
    if (existing) {
        if (giveOwnerAndGroup(file.descriptor(), existing->st_uid, existing->st_gid) != 0
            || !keepMode(file.descriptor(), *existing, place))
            return inPlace();
        // Without its access list, its mask would stand as the group's own bits.
        if (!copyExtendedAttributes(place.standingHeld.get(), file.descriptor()))
            return inPlace();
    }
    write(sinkTo(file.descriptor(), place.shown));
    reached(WriterStep::replacementWritten);
    if (existing)
        takeAccessAsItIsNow(file.descriptor(), *existing, place);
    return file.takeThePlace(replaceableIn(place, options));
}

} // namespace

void filewriting::reached(WriterStep step)
{
    std::shared_ptr<const std::function<void(WriterStep)>> hook;
    {
        const std::lock_guard lock(stepHook().guard);
        hook = stepHook().hook;
    }
    if (hook && *hook)
        (*hook)(step);
}

void setWriterStepHook(std::function<void(WriterStep)> hook)
{
    auto held = std::make_shared<const std::function<void(WriterStep)>>(std::move(hook));
    const std::lock_guard lock(stepHook().guard);
    stepHook().hook = std::move(held);
}

FileStatus writeFileReplacing(const std::filesystem::path& path,
                              const std::function<void(const ByteSink& sink)>& write,
                              const FileWriteOptions& options)
{
    reached(WriterStep::started);
    const Lookup lookup = lookUp(path);
    // Another program's version put there since the caller looked is not written over.
    if (options.seen && !leadsToTheVersionSeen(lookup.reached, *options.seen)) {
        const std::optional<struct stat> ledTo = statusLedTo(lookup.reached);
        failChangedMeanwhile(lookup.named.shown, ledTo ? std::optional(kindOf(*ledTo)) : std::nullopt);
    }
    const auto nonRegular = [&](const Place& place) {
        if (options.nonRegular == NonRegularFiles::refuse)
            refuse(WriteProblem::notRegularFile, place.shown, "cannot be written: it is not a regular file");
        return writeStraight(place, write);
    };
    const auto isLink = [](const Place& place) { return place.standing && S_ISLNK(place.standing->st_mode); };
    const auto isRegular = [](const Place& place) { return place.standing && S_ISREG(place.standing->st_mode); };

    // A name that no longer leads to the file read is given a new file: no link there is
    // followed, nothing it leads to is written.
    if (options.readFile && !(isRegular(lookup.reached) && lookup.reached.standingIdentity() == options.readFile->identity())) {
        if (options.onlyTheFileRead)
            failChangedMeanwhile(lookup.named.shown);
        if (lookup.named.standing && !isRegular(lookup.named) && !isLink(lookup.named))
            return nonRegular(lookup.named);
        return replaceName(lookup.named, write, options);
    }
    // A link that is not followed is replaced.
    if (isLink(lookup.reached))
        return replaceName(lookup.reached, write, options);
    if (lookup.reached.standing && !isRegular(lookup.reached))
        return nonRegular(lookup.reached);
    return writeFileIn(lookup.reached, write, options);
}
