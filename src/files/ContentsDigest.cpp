#include "files/ContentsDigest.h"

#include "files/PositionedRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

void ContentsDigest::mix(std::uint64_t word)
{
    state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ull;
    state_ ^= state_ >> 29;
}

void ContentsDigest::add(std::string_view bytes)
{
    length_ += bytes.size();
    while (pendingBytes_ != 0 && !bytes.empty()) {
        pending_ |= std::uint64_t(static_cast<unsigned char>(bytes.front())) << (8 * pendingBytes_);
        bytes.remove_prefix(1);
        if (++pendingBytes_ == 8) {
            mix(pending_);
            pending_ = 0;
            pendingBytes_ = 0;
        }
    }
    while (bytes.size() >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data(), 8);
        mix(word);
        bytes.remove_prefix(8);
    }
    for (const char byte : bytes)
        pending_ |= std::uint64_t(static_cast<unsigned char>(byte)) << (8 * pendingBytes_++);
}

std::uint64_t ContentsDigest::value() const
{
    ContentsDigest last = *this;
    if (last.pendingBytes_ != 0)
        last.mix(last.pending_);
    return (last.state_ ^ last.length_) * 0xBF58476D1CE4E5B9ull;
}

std::optional<std::uint64_t> ContentsDigest::ofFileStart(int fd, std::uint64_t size)
{
    ContentsDigest digest;
    // No larger than the file and not zeroed: every read of a small file took a mebibyte of fresh
    // pages, filled with zeros, which cost more than reading the file.
    const std::size_t blockSize = std::size_t(std::clamp<std::uint64_t>(size, 1, std::uint64_t(1) << 20));
    const std::unique_ptr<char[]> block(new char[blockSize]);
    std::uint64_t offset = 0;
    while (offset < size) {
        const std::size_t wanted = std::size_t(std::min<std::uint64_t>(blockSize, size - offset));
        if (!readFully(fd, block.get(), wanted, offset))
            return std::nullopt;
        digest.add(std::string_view(block.get(), wanted));
        offset += wanted;
    }
    return digest.value();
}
