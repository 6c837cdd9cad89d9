#include "files/writing/InPlaceRewrite.h"

#include "files/ContentsDigest.h"
#include "files/saves/InPlaceSaveRecord.h"
#include "files/writing/ContentsCopying.h"
#include "files/writing/ReplacementFile.h"
#include "files/writing/SeenVersion.h"
#include "files/writing/WriteFailures.h"
#include "files/writing/WriterSteps.h"
#include "utilities/VisibleText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filewriting {

namespace {

// Writes the new contents to `into`, taking their length and digests.
Rendered render(FileDescriptor into, const std::filesystem::path& shownPath,
                const std::function<void(const ByteSink&)>& write)
{
    Rendered rendered{std::move(into), 0, 0, {}};
    ContentsDigest digest;
    const ByteSink sink = sinkTo(rendered.file.get(), shownPath);
    write([&](std::string_view bytes) {
        sink(bytes);
        digest.add(bytes);
        rendered.pages.add(bytes);
        rendered.size += bytes.size();
    });
    rendered.digest = digest.value();
    return rendered;
}

// Whether the open file holds just the bytes rendered: another program may have written into it
// while it was written over.
bool holdsJustWhatWasRendered(int file, const Rendered& rendered)
{
    struct stat now {};
    return ::fstat(file, &now) == 0 && std::uint64_t(now.st_size) == rendered.size
        && ContentsDigest::ofFileStart(file, rendered.size) == rendered.digest;
}

// Whether the open file is still the version seen, as it was (`was`) or changed in its status
// alone, and still stands under the place's name.
bool stillTheVersionUnderItsName(int file, const struct stat& was, const SeenOnDisk& seen, const Place& place)
{
    struct stat now {};
    return ::fstat(file, &now) == 0 && (FileStamp::of(now) == FileStamp::of(was) || isTheVersionSeen(file, now, seen))
        && standingUnder(place.folder.get(), place.name) == FileIdentity::of(was);
}

// Whether another program made the file longer than both what it held and what was written over
// it: the cut to the new length would drop what it added.
bool grownPast(int file, const struct stat& was, std::uint64_t written)
{
    struct stat now {};
    return ::fstat(file, &now) == 0 && std::uint64_t(now.st_size) > std::max(std::uint64_t(was.st_size), written);
}

} // namespace

Rendered renderToScratch(const Place& place, const std::function<void(const ByteSink&)>& write)
{
    FileDescriptor scratch = makeScratchFile(place.folder.get());
    if (!scratch.valid()) {
        const FileDescriptor temporary(::open(std::filesystem::temp_directory_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (temporary.valid())
            scratch = makeScratchFile(temporary.get());
    }
    if (!scratch.valid())
        fail(place.shown, "cannot be written", errno, At::folder);
    Rendered rendered = render(std::move(scratch), place.shown, write);
    if (::fsync(rendered.file.get()) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    return rendered;
}

FileStatus rewriteInPlace(const Place& place, const Rendered& rendered, const FileWriteOptions& options)
{
    reached(WriterStep::rendered);
    FileDescriptor file(::openat(place.folder.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid() && (errno == ELOOP || errno == ENOENT))
        failChangedMeanwhile(place.shown);
    if (!file.valid())
        fail(place.shown, "cannot be written", errno, At::file);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    const FileIdentity identity = FileIdentity::of(opened);
    if (identity != place.standingIdentity() || (options.seen && !isTheVersionSeen(file.get(), opened, *options.seen)))
        failChangedMeanwhile(place.shown);

    // A verified copy of what the file holds now, and the record of the rewrite, in a folder of
    // the user's own: a crash midway leaves them to be found by the next start. None where an
    // earlier record covers the rewrite.
    std::optional<InPlaceSaveRecord> record;
    if (!options.coveredByEarlierRecord) {
        record.emplace(options.recordsFolder.path(), place.shown, identity, FileBirth::of(file.get()));
        if (!record->valid())
            failAtRecordsFolder(place.shown, options.recordsFolder.path(), errno);
        if (const int error = copyContents(file.get(), record->backupDescriptor()))
            failAtRecordsFolder(place.shown, options.recordsFolder.path(), error);
        if (!sameContents(file.get(), record->backupDescriptor()))
            fail(place.shown, "cannot be copied before it is written", EIO, At::file);
    }
    reached(WriterStep::copied);
    if (const int error = record ? record->record(rendered.size, rendered.digest, rendered.pages) : 0)
        failAtRecordsFolder(place.shown, options.recordsFolder.path(), error);
    reached(WriterStep::recorded);
    // The version copied is the one overwritten: a change meanwhile, in the file or under its
    // name, is another program's, and stays.
    if (options.seen && !stillTheVersionUnderItsName(file.get(), opened, *options.seen, place))
        failChangedMeanwhile(place.shown);

    const auto keptAside = [&] { return record ? record->keepCopyAside() : std::filesystem::path(); };
    int overwriteError = copyBytes(rendered.file.get(), file.get(), [] { reached(WriterStep::overwriting); });
    if (overwriteError == 0) {
        // What another program appended meanwhile lies past the new length: it is not cut off.
        if (grownPast(file.get(), opened, rendered.size))
            failChangedWhileOverwriting(place.shown, keptAside());
        overwriteError = cutAndSync(file.get(), rendered.size);
    }
    if (overwriteError != 0) {
        // Without a copy, the file is left as the earlier record accounts for it.
        if (!record || copyContents(record->backupDescriptor(), file.get()) == 0)
            fail(place.shown, "cannot be written", overwriteError, At::file);
        record->keep();
        // In full: the user needs all of it to find the copy.
        fail(place.shown, "cannot be written", overwriteError, At::file,
             " (its previous contents are kept in " + visibletext::withVisibleControls(record->backupPath().native())
                 + ")");
    }
    // The overwrite cannot be kept from another writer, but what it left can be looked at: a save
    // is done only where the file still stands under its name and holds all of it, and nothing else.
    if (!holdsJustWhatWasRendered(file.get(), rendered) || standingUnder(place.folder.get(), place.name) != identity)
        failChangedWhileOverwriting(place.shown, keptAside());
    reached(WriterStep::overwritten);
    const FileStatus written = writtenStatus(file.get(), place.shown);
    if (const int error = file.close())
        fail(place.shown, "cannot be written", error, At::file);
    return written;
}

} // namespace filewriting
