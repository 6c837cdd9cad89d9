#include "formats/FileReading.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/mman.h>

FileReadError FileReadError::fromErrorNumber(std::filesystem::path path, const char* what, int errorNumber)
{
    std::string message = "The file " + path.string() + " " + what + ": " + std::strerror(errorNumber);
    return FileReadError(std::move(path), message);
}

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error)
{
    throw FileReadError::fromErrorNumber(path, what, error);
}

// Fresh memory costs a page fault a page; a large text in huge pages costs far fewer. The system
// decides whether it has them to give, and nothing changes where it has not.
void adviseHugePages(char* data, std::size_t size)
{
    const auto page = std::uintptr_t(1) << 21;
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + size) & ~(page - 1);
    if (begin < end)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        fail(path, "cannot be read", EISDIR);
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        fail(path, "cannot be opened", errno);
    std::string bytes;
    // The size is only a hint: the file may change while it is read.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error) {
        bytes.reserve(std::size_t(size));
        adviseHugePages(bytes.data(), bytes.capacity());
    }
    char buffer[1 << 16];
    while (const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get()))
        bytes.append(buffer, count);
    if (std::ferror(file.get()))
        fail(path, "cannot be read", errno);
    return bytes;
}

DecodedText readTextFile(const std::filesystem::path& path) { return decodeText(readFileBytes(path)); }
