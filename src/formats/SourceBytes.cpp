#include "formats/SourceBytes.h"

#include "files/ContentsDigest.h"
#include "files/FileReadError.h"
#include "files/PositionedRead.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string_view> SourceBytes::View::of(const SourceSpan& span) const
{
    if (span.offset > bytes_.size() || span.length > bytes_.size() - span.offset)
        return std::nullopt;
    return bytes_.substr(std::size_t(span.offset), std::size_t(span.length));
}

SourceBytes::~SourceBytes() = default;

std::shared_ptr<SourceBytes> SourceBytes::openFile(const std::filesystem::path& path)
{
    // Through the same walk as any read: a pipe or device is refused before it is opened.
    try {
        return openFile(OpenedFile::open(path));
    } catch (const FileReadError&) {
        return nullptr;
    }
}

std::shared_ptr<SourceBytes> SourceBytes::openFile(const OpenedFile& file)
{
    // The same open file: its own descriptor, so that the source may outlive the read.
    return ofDescriptor(file.duplicate().release());
}

std::shared_ptr<SourceBytes> SourceBytes::ofDescriptor(int fd)
{
    if (fd < 0)
        return nullptr;
    std::shared_ptr<SourceBytes> source(new SourceBytes());
    auto file = std::make_shared<const OpenFile>(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    source->size_ = std::uint64_t(status.st_size);
    source->modifiedSeconds_ = status.st_mtim.tv_sec;
    source->modifiedNanoseconds_ = status.st_mtim.tv_nsec;
    auto backing = std::make_shared<Backing>();
    backing->file = std::move(file);
    backing->fileSize = source->size_;
    source->backing_ = std::move(backing);
    return source;
}

std::shared_ptr<const SourceBytes> SourceBytes::ofText(std::string text)
{
    std::shared_ptr<SourceBytes> source(new SourceBytes());
    source->text_ = std::move(text);
    source->size_ = source->text_.size();
    return source;
}

bool SourceBytes::confirmRead(const std::filesystem::path& path, std::uint64_t size) { return confirmRead(&path, size); }

bool SourceBytes::confirmRead(std::uint64_t size) { return confirmRead(nullptr, size); }

bool SourceBytes::confirmRead(const std::filesystem::path* path, std::uint64_t size)
{
    const std::shared_ptr<const Backing> backing = this->backing();
    const int fd = backing && !backing->moved ? backing->file->get() : -1;
    const auto unchanged = [&] {
        struct stat opened {}, named {};
        if (fd < 0 || ::fstat(fd, &opened) != 0)
            return false;
        if (path && (::stat(path->c_str(), &named) != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino))
            return false;
        return std::uint64_t(opened.st_size) == size_ && size == size_ && opened.st_mtim.tv_sec == modifiedSeconds_
            && opened.st_mtim.tv_nsec == modifiedNanoseconds_;
    };
    if (!unchanged())
        return false;
    digest_ = ContentsDigest::ofFileStart(fd, size_);
    // Still unchanged once the digest is taken: it is the digest of what was read.
    if (!unchanged())
        digest_.reset();
    return digest_.has_value();
}

std::shared_ptr<const SourceBytes::Backing> SourceBytes::backing() const
{
    const std::lock_guard lock(backingMutex_);
    return backing_;
}

std::optional<SourceBytes::View> SourceBytes::read() const
{
    const std::shared_ptr<const Backing> backing = this->backing();
    if (!backing)
        return View(text_);
    if (!digest_)
        return std::nullopt;
    if (backing->moved)
        return assemble(*backing);
    struct stat status {};
    if (::fstat(backing->file->get(), &status) != 0 || std::uint64_t(status.st_size) != size_)
        return std::nullopt;
    // Copied out of the file before anything is taken from it: what a save copies cannot change
    // under it, and a file cut short meanwhile is only a short read.
    std::optional<FileBuffer> copy = FileBuffer::readStart(backing->file->get(), std::size_t(size_));
    if (!copy || ContentsDigest::of(copy->bytes()) != *digest_)
        return std::nullopt;
    return View(std::move(*copy));
}

// The bytes put together again from the runs in the file the last save wrote and the rest held
// here; they must give the digest of the bytes read, or the file changed since it was written.
std::optional<SourceBytes::View> SourceBytes::assemble(const Backing& backing) const
{
    const int fd = backing.file->get();
    struct stat status {};
    if (::fstat(fd, &status) != 0 || std::uint64_t(status.st_size) != backing.fileSize)
        return std::nullopt;
    FileBuffer assembled = FileBuffer::ofSize(std::size_t(size_));
    char* const bytes = assembled.data();
    // Each run is read straight into its place; the file is cut into parts read on several
    // threads, each reading the runs (or their pieces) that lie in its part.
    const std::vector<CopiedRun>& runs = backing.runs;
    constexpr std::uint64_t partSize = std::uint64_t(4) << 20;
    const std::size_t partCount = std::size_t(std::clamp<std::uint64_t>(backing.fileSize / partSize, 1, std::min(hardwareThreads(), 16u)));
    const std::uint64_t partLength = (backing.fileSize + partCount - 1) / partCount;
    std::vector<char> complete(partCount, 0);
    forEachInParallel(partCount, [&](std::size_t part) {
        const std::uint64_t begin = std::min(backing.fileSize, part * partLength);
        const std::uint64_t end = std::min(backing.fileSize, begin + partLength);
        auto run = std::upper_bound(runs.begin(), runs.end(), begin,
                                    [](std::uint64_t at, const CopiedRun& r) { return at < r.to; });
        if (run != runs.begin())
            --run;
        for (; run != runs.end() && run->to < end; ++run) {
            const std::uint64_t from = std::max(run->to, begin);
            const std::uint64_t to = std::min(run->to + run->length, end);
            if (from < to && !readFully(fd, bytes + run->from + (from - run->to), std::size_t(to - from), from))
                return;
        }
        complete[part] = 1;
    });
    if (std::find(complete.begin(), complete.end(), 0) != complete.end())
        return std::nullopt;
    for (const CopiedRun& run : backing.restRuns)
        std::memcpy(bytes + run.from, backing.rest.data() + run.to, std::size_t(run.length));
    if (ContentsDigest::of(assembled.bytes()) != *digest_)
        return std::nullopt;
    return View(std::move(assembled));
}

bool SourceBytes::moveTo(std::shared_ptr<const OpenFile> file, std::uint64_t fileSize, std::vector<CopiedRun> runs,
                         std::string_view bytes) const
{
    if (!file || !digest_ || bytes.size() != size_ || !backing())
        return false;
    std::erase_if(runs, [](const CopiedRun& run) { return run.length == 0; });
    for (const CopiedRun& run : runs)
        if (run.from > size_ || run.length > size_ - run.from || run.to > fileSize || run.length > fileSize - run.to)
            return false;
    // The rest: what no run covers, in the order of the bytes.
    std::vector<CopiedRun> bySource = runs;
    std::sort(bySource.begin(), bySource.end(), [](const CopiedRun& a, const CopiedRun& b) { return a.from < b.from; });
    std::vector<CopiedRun> restRuns;
    std::uint64_t restLength = 0;
    std::uint64_t covered = 0;
    const auto gapUpTo = [&](std::uint64_t end) {
        if (end > covered) {
            restRuns.push_back({covered, restLength, end - covered});
            restLength += end - covered;
        }
    };
    for (const CopiedRun& run : bySource) {
        gapUpTo(run.from);
        covered = std::max(covered, run.from + run.length);
    }
    gapUpTo(size_);
    if (restLength > restHeldInMemory)
        return false;
    auto moved = std::make_shared<Backing>();
    moved->file = std::move(file);
    moved->fileSize = fileSize;
    moved->moved = true;
    moved->rest.reserve(std::size_t(restLength));
    for (const CopiedRun& run : restRuns)
        moved->rest += bytes.substr(std::size_t(run.from), std::size_t(run.length));
    moved->restRuns = std::move(restRuns);
    std::sort(runs.begin(), runs.end(), [](const CopiedRun& a, const CopiedRun& b) { return a.to < b.to; });
    moved->runs = std::move(runs);
    const std::lock_guard lock(backingMutex_);
    backing_ = std::move(moved);
    return true;
}

std::uint64_t digestOfRead(const std::shared_ptr<SourceBytes>& source, std::string_view bytes)
{
    const std::optional<std::uint64_t> kept = source ? source->digest() : std::nullopt;
    return kept ? *kept : ContentsDigest::of(bytes);
}
