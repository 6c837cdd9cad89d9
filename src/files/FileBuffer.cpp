#include "files/FileBuffer.h"

#include "files/FileReadError.h"
#include "files/OpenedFile.h"
#include "files/PositionedRead.h"
#include "files/ReadableFileSize.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <cerrno>
#include <new>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error)
{
    throw FileReadError::fromErrorNumber(path, what, error);
}

std::size_t pageSize()
{
    static const std::size_t size = std::size_t(::sysconf(_SC_PAGESIZE));
    return size;
}

// Below this size a file is read in one pass: threads would cost more than they save.
constexpr std::size_t parallelReadSize = std::size_t(8) << 20;
constexpr std::size_t parallelReadPartSize = std::size_t(2) << 20;

// What one read call fills at most: a huge page, so that the pages faulted in before it are still
// in the processor's cache when the call copies into them.
constexpr std::size_t readCallSize = std::size_t(2) << 20;

// Faults in the fresh pages of [data, data + size) by writing to them here, before a read call
// copies into them. A page fault raised inside a read call holds the lock of the process's whole
// memory map, which every other thread's allocation, mapping and new thread waits for (the main
// thread among them: while a large file was read on a busy machine, the windows stopped answering
// for seconds); a fault raised by the program's own write takes the lock of the buffer's mapping
// alone (Linux 6.4 and later). The bytes there are about to be read over.
void faultInPages(char* data, std::size_t size)
{
    for (std::size_t offset = 0; offset < size; offset += pageSize())
        static_cast<volatile char*>(data)[offset] = 0;
    if (size > 0)
        static_cast<volatile char*>(data)[size - 1] = 0;
}

// Reads [offset, offset + size) of the file into `data`, a read call's worth at a time, each
// call's pages faulted in first: false when the file ends before or a read fails.
bool readRange(int fd, char* data, std::size_t offset, std::size_t size)
{
    for (std::size_t done = 0; done < size;) {
        const std::size_t wanted = std::min(size - done, readCallSize);
        faultInPages(data + done, wanted);
        if (!readFully(fd, data + done, wanted, offset + done))
            return false;
        done += wanted;
    }
    return true;
}

// Reads the first `size` bytes of a long file in parts on several threads, so that copying
// them and the first touch of the buffer's pages are shared out; false when any part came up
// short (the file shrank, or a read failed).
bool readInParts(int fd, char* data, std::size_t size)
{
    const std::size_t partCount =
        std::min<std::size_t>({hardwareThreads(), 16, (size + parallelReadPartSize - 1) / parallelReadPartSize});
    const std::size_t partSize = (size + partCount - 1) / partCount;
    std::vector<char> complete(partCount, 0);
    forEachInParallel(partCount, [&](std::size_t part) {
        const std::size_t offset = std::min(size, part * partSize);
        complete[part] = readRange(fd, data + offset, offset, std::min(partSize, size - offset));
    });
    return std::all_of(complete.begin(), complete.end(), [](char done) { return done != 0; });
}

} // namespace

// Through the same walk as any read: a pipe or device is refused before it is opened.
FileBuffer::FileBuffer(const std::filesystem::path& path) : FileBuffer(OpenedFile::open(path)) {}

FileBuffer::FileBuffer(const OpenedFile& file) { readAll(file.descriptor(), file.path()); }

void FileBuffer::readAll(int fd, const std::filesystem::path& path)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        fail(path, "cannot be read", errno);
    const auto statedSize = std::size_t(status.st_size);
    readablefilesize::check(path, statedSize);
    try {
        // The size is a first guess: the file may change while it is read, and some files report none.
        grow(statedSize + 1);
        // A long regular file is read in parts; what it holds beyond the size it had (if it
        // grew) is read after them. If it shrank, it is read again in one pass.
        if (S_ISREG(status.st_mode) && statedSize >= parallelReadSize && readInParts(fd, data_, statedSize))
            size_ = statedSize;
        // From the file's start (or the end of the parts), whatever was read of it before.
        if (S_ISREG(status.st_mode) && ::lseek(fd, off_t(size_), SEEK_SET) != off_t(size_))
            fail(path, "cannot be read", errno);
        // The end of the pages faulted in so far: a pipe fills a call's room a little at a time,
        // and the room's pages stay in place however the buffer grows (mremap keeps them).
        std::size_t faultedTo = size_;
        for (;;) {
            if (size_ == capacity_) {
                // A file that grows while it is read is held to the same limit.
                readablefilesize::check(path, size_ + 1);
                grow(capacity_ * 2);
            }
            const std::size_t wanted = std::min(capacity_ - size_, readCallSize);
            if (size_ + wanted > faultedTo) {
                faultInPages(data_ + faultedTo, size_ + wanted - faultedTo);
                faultedTo = size_ + wanted;
            }
            const ssize_t count = ::read(fd, data_ + size_, wanted);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                fail(path, "cannot be read", errno);
            if (count == 0)
                break;
            size_ += std::size_t(count);
        }
    } catch (const std::bad_alloc&) {
        const std::size_t wanted = std::max(statedSize, size_);
        unmap();
        readablefilesize::refuseForLackOfMemory(path, wanted);
    } catch (...) {
        unmap();
        throw;
    }
}

std::optional<FileBuffer> FileBuffer::readStart(int fd, std::size_t size)
{
    FileBuffer buffer;
    buffer.grow(size + 1);
    const bool complete = size >= parallelReadSize ? readInParts(fd, buffer.data_, size) : readRange(fd, buffer.data_, 0, size);
    if (!complete)
        return std::nullopt;
    buffer.size_ = size;
    return buffer;
}

FileBuffer FileBuffer::ofSize(std::size_t size)
{
    FileBuffer buffer;
    buffer.grow(size + 1);
    buffer.size_ = size;
    return buffer;
}

FileBuffer::~FileBuffer() { unmap(); }

void FileBuffer::unmap()
{
    if (data_)
        ::munmap(data_, capacity_);
    data_ = nullptr;
    size_ = capacity_ = released_ = 0;
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)),
      released_(std::exchange(other.released_, 0))
{
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept
{
    if (this != &other) {
        unmap();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        released_ = std::exchange(other.released_, 0);
    }
    return *this;
}

std::string_view FileBuffer::releasable(std::size_t offset) const
{
    const std::size_t end = std::min(offset, size_) / pageSize() * pageSize();
    return end > released_ ? bytes().substr(released_, end - released_) : std::string_view();
}

void FileBuffer::releaseBefore(std::size_t offset)
{
    const std::size_t end = std::min(offset, size_) / pageSize() * pageSize();
    if (end <= released_)
        return;
    // Private anonymous pages: the system takes them back and hands out zero pages if they are read again.
    ::madvise(data_ + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

bool FileBuffer::releasePages(std::size_t begin, std::size_t end)
{
    begin = (begin + pageSize() - 1) / pageSize() * pageSize();
    end = std::min(end, size_) / pageSize() * pageSize();
    if (begin >= end)
        return false;
    ::madvise(data_ + begin, end - begin, MADV_DONTNEED);
    return true;
}

void FileBuffer::grow(std::size_t capacity)
{
    capacity = (capacity + pageSize() - 1) / pageSize() * pageSize();
    void* memory = data_ ? ::mremap(data_, capacity_, capacity, MREMAP_MAYMOVE)
                         : ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    ::madvise(memory, capacity, MADV_HUGEPAGE);
    data_ = static_cast<char*>(memory);
    capacity_ = capacity;
}
