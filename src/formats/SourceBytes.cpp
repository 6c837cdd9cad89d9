#include "formats/SourceBytes.h"

#include <cerrno>
#include <cstdint>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

SourceBytes::View::View(View&& other) noexcept : data_(other.data_), size_(other.size_), mapped_(other.mapped_)
{
    other.mapped_ = false;
}

SourceBytes::View::~View()
{
    if (mapped_)
        ::munmap(const_cast<char*>(data_), size_);
}

std::optional<std::string_view> SourceBytes::View::of(const SourceSpan& span) const
{
    if (span.offset > size_ || span.length > size_ - span.offset)
        return std::nullopt;
    return bytes().substr(std::size_t(span.offset), std::size_t(span.length));
}

void SourceBytes::View::release(std::string_view part) const
{
    if (!mapped_ || part.empty())
        return;
    static const std::uintptr_t page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(part.data()) + page - 1) / page * page;
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(part.data() + part.size()) / page * page;
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
}

void SourceBytes::CopiedRun::copied(std::string_view part)
{
    const char* runEnd = run_.data() + run_.size();
    // A gap of less than a page still joins the run.
    if (!run_.empty() && part.data() >= runEnd && part.data() - runEnd < 4096) {
        run_ = std::string_view(run_.data(), std::size_t(part.data() + part.size() - run_.data()));
        return;
    }
    view_.release(run_);
    run_ = part;
}

SourceBytes::~SourceBytes()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::shared_ptr<SourceBytes> SourceBytes::openFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    std::shared_ptr<SourceBytes> source(new SourceBytes());
    source->fd_ = fd;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    source->size_ = std::uint64_t(status.st_size);
    source->modifiedSeconds_ = status.st_mtim.tv_sec;
    source->modifiedNanoseconds_ = status.st_mtim.tv_nsec;
    return source;
}

std::shared_ptr<const SourceBytes> SourceBytes::ofText(std::string text)
{
    std::shared_ptr<SourceBytes> source(new SourceBytes());
    source->text_ = std::move(text);
    source->size_ = source->text_.size();
    return source;
}

bool SourceBytes::confirmRead(const std::filesystem::path& path, std::uint64_t size) const
{
    struct stat opened {}, named {};
    if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || ::stat(path.c_str(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && std::uint64_t(opened.st_size) == size_
        && size == size_ && opened.st_mtim.tv_sec == modifiedSeconds_ && opened.st_mtim.tv_nsec == modifiedNanoseconds_;
}

std::optional<SourceBytes::View> SourceBytes::read() const
{
    if (fd_ < 0)
        return View(text_.data(), text_.size(), false);
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || std::uint64_t(status.st_size) != size_ || status.st_mtim.tv_sec != modifiedSeconds_
        || status.st_mtim.tv_nsec != modifiedNanoseconds_)
        return std::nullopt;
    if (size_ == 0)
        return View("", 0, false);
    void* data = ::mmap(nullptr, std::size_t(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
    if (data == MAP_FAILED)
        return std::nullopt;
    ::madvise(data, std::size_t(size_), MADV_SEQUENTIAL);
    return View(static_cast<const char*>(data), std::size_t(size_), true);
}
