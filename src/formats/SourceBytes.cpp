#include "formats/SourceBytes.h"

#include "formats/ContentsDigest.h"

#include <cstdint>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string_view> SourceBytes::View::of(const SourceSpan& span) const
{
    if (span.offset > bytes_.size() || span.length > bytes_.size() - span.offset)
        return std::nullopt;
    return bytes_.substr(std::size_t(span.offset), std::size_t(span.length));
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

bool SourceBytes::confirmRead(const std::filesystem::path& path, std::uint64_t size)
{
    const auto unchanged = [&] {
        struct stat opened {}, named {};
        if (fd_ < 0 || ::fstat(fd_, &opened) != 0 || ::stat(path.c_str(), &named) != 0)
            return false;
        return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && std::uint64_t(opened.st_size) == size_
            && size == size_ && opened.st_mtim.tv_sec == modifiedSeconds_ && opened.st_mtim.tv_nsec == modifiedNanoseconds_;
    };
    if (!unchanged())
        return false;
    digest_ = ContentsDigest::ofFileStart(fd_, size_);
    // Still unchanged once the digest is taken: it is the digest of what was read.
    if (!unchanged())
        digest_.reset();
    return digest_.has_value();
}

std::optional<SourceBytes::View> SourceBytes::read() const
{
    if (fd_ < 0)
        return View(text_);
    struct stat status {};
    if (!digest_ || ::fstat(fd_, &status) != 0 || std::uint64_t(status.st_size) != size_)
        return std::nullopt;
    // Copied out of the file before anything is taken from it: what a save copies cannot change
    // under it, and a file cut short meanwhile is only a short read.
    std::optional<FileBuffer> copy = FileBuffer::readStart(fd_, std::size_t(size_));
    if (!copy || ContentsDigest::of(copy->bytes()) != *digest_)
        return std::nullopt;
    return View(std::move(*copy));
}

std::uint64_t digestOfRead(const std::shared_ptr<SourceBytes>& source, std::string_view bytes)
{
    const std::optional<std::uint64_t> kept = source ? source->digest() : std::nullopt;
    return kept ? *kept : ContentsDigest::of(bytes);
}
