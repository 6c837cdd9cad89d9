#include "formats/FileReading.h"

#include "utilities/HugePages.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

[[noreturn]] void fail(const std::filesystem::path& path, const char* what, int error)
{
    throw FileReadError::fromErrorNumber(path, what, error);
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
