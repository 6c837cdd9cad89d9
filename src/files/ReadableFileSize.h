#pragma once

#include <cstdint>
#include <filesystem>

// How large a file may be to be read. A reader holds the file's bytes in memory, and the table
// made of them besides, so a file larger than the computer's memory cannot be read whatever
// else runs: it is refused before any of it is read, with a message that says so, instead of
// ending the program when memory runs out midway.
namespace readablefilesize {

// The computer's physical memory in bytes, or a smaller limit a test set.
std::uint64_t limit();

// Throws FileReadError, naming the file and both sizes, when `size` is over the limit.
void check(const std::filesystem::path& path, std::uint64_t size);

// The FileReadError for a file whose memory could not be had (an allocation failed).
[[noreturn]] void refuseForLackOfMemory(const std::filesystem::path& path, std::uint64_t size);

// Sets a smaller limit while it lives, for tests that cannot make a file larger than memory.
class LimitForTests {
public:
    explicit LimitForTests(std::uint64_t bytes);
    ~LimitForTests();
    LimitForTests(const LimitForTests&) = delete;
    LimitForTests& operator=(const LimitForTests&) = delete;

private:
    std::uint64_t previous_;
};

} // namespace readablefilesize
