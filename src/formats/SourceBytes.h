#pragma once

#include "formats/TextEncoding.h"
#include "model/RowOrigins.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The bytes a table was read from, kept so that saving can copy what the user did not change.
// A file is kept as an open descriptor, not in memory: its bytes are mapped only while a save
// reads them, and only while the file still has the size and modification time it was read
// with (a file replaced on disk by a new one, as a safe save does, leaves the descriptor's file
// as it was). Text that was not read from a file is held as it is.
class SourceBytes {
public:
    // The bytes, mapped (or lent) while the object lives.
    class View {
    public:
        View(const char* data, std::size_t size, bool mapped) : data_(data), size_(size), mapped_(mapped) {}
        View(View&& other) noexcept;
        View& operator=(View&&) = delete;
        ~View();
        std::string_view bytes() const { return {data_, size_}; }
        // The bytes of the span, or none when the span lies outside them.
        std::optional<std::string_view> of(const SourceSpan& span) const;
        // Hands the mapped pages that lie wholly inside `part` (of these bytes) back to the system:
        // the bytes stay readable (read again from the file when needed), but a write that went
        // through them does not keep the whole file resident beside the table. Safe at any time,
        // from any thread.
        void release(std::string_view part) const;

    private:
        const char* data_;
        std::size_t size_;
        bool mapped_;
    };

    // Hands back the pages of what a writer copied from a view once it has moved on: consecutive
    // copies join into one run, handed back when a copy from elsewhere starts the next one and at
    // the end.
    class CopiedRun {
    public:
        explicit CopiedRun(const View& view) : view_(view) {}
        CopiedRun(const CopiedRun&) = delete;
        CopiedRun& operator=(const CopiedRun&) = delete;
        ~CopiedRun() { view_.release(run_); }
        void copied(std::string_view part);

    private:
        const View& view_;
        std::string_view run_;
    };

    ~SourceBytes();
    SourceBytes(const SourceBytes&) = delete;
    SourceBytes& operator=(const SourceBytes&) = delete;

    // The regular file at the path, opened for reading, or null when it cannot be.
    static std::shared_ptr<SourceBytes> openFile(const std::filesystem::path& path);
    static std::shared_ptr<const SourceBytes> ofText(std::string text);

    // After the file was read: true when the path still names the opened file and the file has
    // not changed since it was opened and holds `size` bytes. A file that changed while it was
    // read must not serve as the source of what was read.
    bool confirmRead(const std::filesystem::path& path, std::uint64_t size) const;
    // The bytes, or none when the file changed since it was read or cannot be mapped.
    std::optional<View> read() const;

private:
    SourceBytes() = default;

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    std::string text_;
};

// True when a file read as this text may serve as the source of what was read: it is UTF-8 (which
// kept rows are copied in) and did not change while it was read.
inline bool servesAsSource(const std::shared_ptr<SourceBytes>& source, const std::filesystem::path& path,
                           std::uint64_t size, TextEncoding encoding)
{
    return source && (encoding == TextEncoding::utf8 || encoding == TextEncoding::utf8WithByteOrderMark)
        && source->confirmRead(path, size);
}

// The span of all the bytes.
inline SourceSpan wholeSource(std::shared_ptr<const SourceBytes> bytes, std::uint64_t length, std::uint64_t records,
                              SourceFormat format, char delimiter = ',')
{
    return SourceSpan{std::move(bytes), 0, length, records, format, delimiter};
}
