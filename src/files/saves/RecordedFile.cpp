#include "files/saves/RecordedFile.h"

#include "files/FileReadError.h"
#include "files/PositionedRead.h"
#include "files/saves/SaveRecordsFolder.h"
#include "files/saves/UnfinishedSaves.h"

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

// How far from its start the open file of `size` bytes holds the new contents, page by page as
// the record tells them.
std::uint64_t newContentsHeld(int descriptor, std::uint64_t size, const InPlaceSave& save)
{
    const std::vector<std::uint64_t>& pages = *save.newPageDigests;
    std::vector<char> block(std::size_t(1) << 20);
    std::uint64_t held = 0;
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
// it, as far as the longer of the two reached. Anything else in the file (another program wrote
// it since, even to the same length) is no part of this rewrite.
bool leftByTheRewrite(int descriptor, std::uint64_t size, const InPlaceSave& save)
{
    const FileDescriptor copy = openedRecordsFile(save.backup);
    if (!copy.valid())
        return false;
    struct stat status {};
    const std::uint64_t held = newContentsHeld(descriptor, size, save);
    bool left = ::fstat(copy.get(), &status) == 0 && size == std::max(held, std::uint64_t(status.st_size));
    std::vector<char> file(std::size_t(1) << 20), old(std::size_t(1) << 20);
    for (std::uint64_t offset = held; left && offset < size;) {
        const std::size_t count = std::size_t(std::min<std::uint64_t>(file.size(), size - offset));
        left = readFully(descriptor, file.data(), count, offset) && readFully(copy.get(), old.data(), count, offset)
            && std::memcmp(file.data(), old.data(), count) == 0;
        offset += count;
    }
    return left;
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

// Whether the file of `size` bytes is what restores of the save's copy, stopped midway, left of
// what the save left. Each restore rewrote the file over itself, so its record tells what it
// found (its copy) and what it wrote (the save's copy): the file is what one of them left, and
// what that one found is what the save left, or what another of them left in turn.
bool leftByStoppedRestores(const InPlaceSave& save, int descriptor, std::uint64_t size,
                           const std::vector<InPlaceSave>& restores)
{
    for (std::size_t each = 0; each < restores.size(); ++each) {
        const InPlaceSave& restore = restores[each];
        if (contentsFor(restore, descriptor, size) == RecordedFile::replaced)
            continue;
        const FileDescriptor found = openedRecordsFile(restore.backup);
        struct stat status {};
        if (!found.valid() || ::fstat(found.get(), &status) != 0)
            continue;
        const std::uint64_t foundSize = std::uint64_t(status.st_size);
        std::vector<InPlaceSave> earlier = restores;
        earlier.erase(earlier.begin() + std::ptrdiff_t(each));
        if (contentsFor(save, found.get(), foundSize) == RecordedFile::unfinished
            || leftByStoppedRestores(save, found.get(), foundSize, earlier))
            return true;
    }
    return false;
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
    const RecordedFile contents = contentsFor(save, descriptor, size);
    if (contents != RecordedFile::replaced)
        return contents;
    // Restores write into the same file: the records of those made for another are no part of it.
    std::vector<InPlaceSave> restores = unfinishedSaves(restoresFolder(save));
    std::erase_if(restores, [&](const InPlaceSave& restore) { return restore.identity != FileIdentity::of(status); });
    return leftByStoppedRestores(save, descriptor, size, restores) ? RecordedFile::unfinished : RecordedFile::replaced;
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
