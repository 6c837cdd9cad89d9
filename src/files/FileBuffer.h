#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

class OpenedFile;

// A file's bytes in memory of their own, which a reader can hand back to the system page by page
// as it finishes with them: importing a large file then never holds the whole file and the whole
// table at once.
class FileBuffer {
public:
    // Holds no bytes.
    FileBuffer() = default;
    // Reads the whole file. Throws FileReadError.
    explicit FileBuffer(const std::filesystem::path& path);
    // Reads the whole of the opened file, from its start. Throws FileReadError.
    explicit FileBuffer(const OpenedFile& file);
    // The first `size` bytes of the open file, read from its start whatever the descriptor's
    // offset; none when the file ends before them or a read fails.
    static std::optional<FileBuffer> readStart(int fd, std::size_t size);
    // Room for `size` bytes, to be filled through data().
    static FileBuffer ofSize(std::size_t size);
    ~FileBuffer();
    FileBuffer(FileBuffer&& other) noexcept;
    FileBuffer& operator=(FileBuffer&& other) noexcept;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    char* data() { return data_; }
    // The bytes that releaseBefore(offset) would hand back: from the end of what is handed back
    // already to the last page boundary at or before `offset`.
    std::string_view releasable(std::size_t offset) const;
    // Hands back the whole pages before `offset`; the bytes there read as zero bytes afterwards.
    void releaseBefore(std::size_t offset);
    // Hands back the whole pages inside [begin, end), which then read as zero bytes, without
    // counting them in releasedLength: parts of the buffer read on several threads hand back
    // their own pages. False when there was no whole page to hand back.
    bool releasePages(std::size_t begin, std::size_t end);
    // How many bytes at the start have been handed back.
    std::size_t releasedLength() const { return released_; }

private:
    void readAll(int fd, const std::filesystem::path& path);
    void grow(std::size_t capacity);
    void unmap();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t released_ = 0;
};
