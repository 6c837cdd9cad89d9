#include "files/saves/RecordedFile.h"

#include "files/FileReadError.h"
#include "files/PositionedRead.h"
#include "files/saves/SaveRecordsFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include <sys/stat.h>

using namespace saverecords;

namespace {

bool holdsTheCopy(int descriptor, std::uint64_t size, const std::filesystem::path& backup)
{
    const FileDescriptor copy = openedRecordsFile(backup);
    if (!copy.valid())
        return false;
    struct stat status {};
    const std::optional<std::uint64_t> digest = ContentsDigest::ofFileStart(descriptor, size);
    return digest && ::fstat(copy.get(), &status) == 0 && std::uint64_t(status.st_size) == size
        && ContentsDigest::ofFileStart(copy.get(), size) == digest;
}

// How far the open file holds the copy's contents, looked at from `from` to `end`, page by page:
// to the first page that differs (or cannot be read in either), or to `end`.
std::uint64_t copyContentsHeld(int descriptor, int copy, std::uint64_t from, std::uint64_t end)
{
    std::vector<char> file(std::size_t(1) << 20), old(std::size_t(1) << 20);
    std::uint64_t held = from;
    while (held < end) {
        const std::size_t count = std::size_t(std::min<std::uint64_t>(file.size(), end - held));
        if (!readFully(descriptor, file.data(), count, held) || !readFully(copy, old.data(), count, held))
            return held;
        for (std::size_t page = 0; page < count; page += newPageBytes)
            if (std::memcmp(file.data() + page, old.data() + page, std::min<std::size_t>(newPageBytes, count - page))
                != 0)
                return held + page;
        held += count;
    }
    return held;
}

// How far from its start the open file of `size` bytes holds the new contents, page by page as
// the record tells them, looked at from the page boundary `from` on.
std::uint64_t newContentsHeld(int descriptor, std::uint64_t size, const InPlaceSave& save, std::uint64_t from)
{
    const std::vector<std::uint64_t>& pages = *save.newPageDigests;
    std::vector<char> block(std::size_t(1) << 20);
    std::uint64_t held = from;
    while (held < std::min(size, save.newSize)) {
        const std::uint64_t end = std::min({size, save.newSize, held + block.size()});
        if (!readFully(descriptor, block.data(), std::size_t(end - held), held))
            return held;
        for (std::uint64_t page = held; page < end; page += newPageBytes) {
            const std::uint64_t pageEnd = std::min(page + newPageBytes, save.newSize);
            if (pageEnd > end
                || ContentsDigest::of(std::string_view(block.data() + (page - held), std::size_t(pageEnd - page)))
                       != pages[std::size_t(page / newPageBytes)])
                return page;
        }
        held = end;
    }
    return held;
}

// Whether the open file of `size` bytes holds what the rewrite can have left in it: it writes the
// new contents from the start, page after page, and cuts the file to their length at its end, so
// a rewrite stopped midway leaves the new contents up to a page boundary and the old ones after
// it, as far as the longer of the two reached. Restores of the copy write it over that file the
// same way, each from the start, so those stopped midway leave the copy's contents up to a page
// boundary (or its end), then what the rewrite left. Anything else in the file (another program
// wrote it since, even to the same length) is no part of this rewrite.
bool leftByTheRewrite(int descriptor, std::uint64_t size, const InPlaceSave& save)
{
    const FileDescriptor copy = openedRecordsFile(save.backup);
    struct stat status {};
    if (!copy.valid() || ::fstat(copy.get(), &status) != 0)
        return false;
    const std::uint64_t copySize = std::uint64_t(status.st_size);
    const std::uint64_t restored = copyContentsHeld(descriptor, copy.get(), 0, std::min(size, copySize));
    // A restore that wrote the whole copy and had yet to cut the file left the new contents after
    // it: of the page the copy ends in, the part after it cannot be told from the page's digest.
    const std::uint64_t from = restored == copySize && size > copySize
        ? (copySize + newPageBytes - 1) / newPageBytes * newPageBytes
        : restored;
    const std::uint64_t held = newContentsHeld(descriptor, size, save, from);
    return size == std::max(held, copySize) && copyContentsHeld(descriptor, copy.get(), held, size) == size;
}

// What the open regular file of `size` bytes holds for the save, by its contents alone: what the
// rewrite left in it (or, where it holds the copy's, what it never touched), or nothing of its.
RecordedFile contentsFor(const InPlaceSave& save, int descriptor, std::uint64_t size)
{
    if (size == save.newSize && ContentsDigest::ofFileStart(descriptor, size) == save.newDigest)
        return RecordedFile::finished;
    if (!save.identity)
        return holdsTheCopy(descriptor, size, save.backup) ? RecordedFile::unfinished : RecordedFile::replaced;
    if (save.newPageDigests)
        return leftByTheRewrite(descriptor, size, save) ? RecordedFile::unfinished : RecordedFile::replaced;
    // A record of an earlier version tells the new contents' length only: the file is taken for
    // the rewrite's as long as it is no shorter than the shorter of the two versions, and no
    // longer than the longer.
    struct stat copy {};
    if (::stat(save.backup.c_str(), &copy) != 0)
        return RecordedFile::unfinished;
    const std::uint64_t oldSize = std::uint64_t(copy.st_size);
    return size >= std::min(oldSize, save.newSize) && size <= std::max(oldSize, save.newSize) ? RecordedFile::unfinished
                                                                                             : RecordedFile::replaced;
}

} // namespace

RecordedFile recordedFileOpen(const InPlaceSave& save, int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return RecordedFile::replaced;
    const std::uint64_t size = std::uint64_t(status.st_size);
    if (save.identity) {
        if (FileIdentity::of(status) != *save.identity)
            return RecordedFile::replaced;
        if (const std::optional<FileBirth> birth = FileBirth::of(descriptor); save.birth && birth && birth != save.birth)
            return RecordedFile::replaced;
    }
    return contentsFor(save, descriptor, size);
}

std::optional<OpenedFile> recordedFileOpened(const InPlaceSave& save)
{
    try {
        return OpenedFile::open(save.file);
    } catch (const FileReadError&) {
        return std::nullopt;
    }
}

RecordedFile recordedFileNow(const InPlaceSave& save)
{
    const std::optional<OpenedFile> file = recordedFileOpened(save);
    return file ? recordedFileOpen(save, file->descriptor()) : RecordedFile::replaced;
}

bool holdsNewContents(const InPlaceSave& save) { return recordedFileNow(save) == RecordedFile::finished; }
