#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A 64-bit digest of a stream of bytes, fed in pieces of any size: the same bytes give the same
// digest however they are cut. Tells whether a file still holds the bytes once read from it
// (not a defence against someone forging a collision).
class ContentsDigest {
public:
    void add(std::string_view bytes);
    std::uint64_t value() const;

    static std::uint64_t of(std::string_view bytes)
    {
        ContentsDigest digest;
        digest.add(bytes);
        return digest.value();
    }
    // The digest of the first `size` bytes of the open file, read from its start; none when the
    // file ends before them or a read fails.
    static std::optional<std::uint64_t> ofFileStart(int fd, std::uint64_t size);

private:
    void mix(std::uint64_t word);

    std::uint64_t state_ = 0x243F6A8885A308D3ull;
    std::uint64_t length_ = 0;
    // The bytes of a word not yet complete, low byte first.
    std::uint64_t pending_ = 0;
    unsigned pendingBytes_ = 0;
};
