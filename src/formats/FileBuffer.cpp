#include "formats/FileBuffer.h"

#include "formats/FileReading.h"

#include <cerrno>
#include <utility>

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

struct FileDescriptor {
    int fd;
    ~FileDescriptor() { ::close(fd); }
};

} // namespace

FileBuffer::FileBuffer(const std::filesystem::path& path)
{
    const FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0)
        fail(path, "cannot be opened", errno);
    struct stat status {};
    if (::fstat(file.fd, &status) != 0)
        fail(path, "cannot be read", errno);
    try {
        // The size is a first guess: the file may change while it is read, and some files report none.
        grow(std::size_t(status.st_size) + 1);
        for (;;) {
            if (size_ == capacity_)
                grow(capacity_ * 2);
            const ssize_t count = ::read(file.fd, data_ + size_, capacity_ - size_);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                fail(path, "cannot be read", errno);
            if (count == 0)
                break;
            size_ += std::size_t(count);
        }
    } catch (...) {
        unmap();
        throw;
    }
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

void FileBuffer::releasePages(std::size_t begin, std::size_t end)
{
    begin = (begin + pageSize() - 1) / pageSize() * pageSize();
    end = std::min(end, size_) / pageSize() * pageSize();
    if (begin < end)
        ::madvise(data_ + begin, end - begin, MADV_DONTNEED);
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
