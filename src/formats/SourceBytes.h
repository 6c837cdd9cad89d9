#pragma once

#include "files/FileBuffer.h"
#include "files/FileDescriptor.h"
#include "files/OpenedFile.h"
#include "formats/TextEncoding.h"
#include "model/RowOrigins.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes a table was read from, kept so that saving can copy what the user did not change.
// A file is kept as an open descriptor and the digest of what it held when it was read, not in
// memory. A save reads it into memory of its own and copies from there only when the digest still
// matches: a file changed in any way since it was read (even rewritten to the same size and
// modification time, or cut short while the save reads it) serves nothing, and the save writes
// the table in full. Text that was not read from a file is held as it is.
//
// After a save that copied some of the bytes into the file it wrote, they are read from there
// instead (moveTo): the copied runs at their places in the new file, the few bytes the save did
// not copy (rows edited or removed since, which undo may bring back) from memory. Every state
// that refers to these bytes, the undo history's too, then reads them so, and the file they were
// read from, deleted by a save that replaced it, is closed.
class SourceBytes {
public:
    // The bytes, read for one save (or lent by text held).
    class View {
    public:
        explicit View(std::string_view lent) : bytes_(lent) {}
        explicit View(FileBuffer copy) : copy_(std::move(copy)), bytes_(copy_.bytes()) {}
        View(View&& other) noexcept = default;
        View& operator=(View&&) = delete;
        std::string_view bytes() const { return bytes_; }
        // The bytes of the span, or none when the span lies outside them.
        std::optional<std::string_view> of(const SourceSpan& span) const;

    private:
        FileBuffer copy_;
        std::string_view bytes_;
    };

    // `length` bytes at `from` in these bytes, copied to `to` in a file a save wrote.
    struct CopiedRun {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        std::uint64_t length = 0;
    };
    // An open file, shared: closed when the last one holding it lets go.
    using OpenFile = FileDescriptor;
    // The most bytes not copied by a save that are held in memory to let the file go.
    static constexpr std::uint64_t restHeldInMemory = std::uint64_t(32) << 20;

    ~SourceBytes();
    SourceBytes(const SourceBytes&) = delete;
    SourceBytes& operator=(const SourceBytes&) = delete;

    // The regular file at the path, opened for reading, or null when it cannot be.
    static std::shared_ptr<SourceBytes> openFile(const std::filesystem::path& path);
    // The file opened, held open on a descriptor of its own; null when none can be had.
    static std::shared_ptr<SourceBytes> openFile(const OpenedFile& file);
    static std::shared_ptr<const SourceBytes> ofText(std::string text);

    // After the file was read: true when the path still names the opened file and the file has
    // not changed since it was opened and holds `size` bytes; their digest is taken then. A file
    // that changed while it was read must not serve as the source of what was read.
    bool confirmRead(const std::filesystem::path& path, std::uint64_t size);
    // The same for a file that is known to be the one read, whatever its name leads to now.
    bool confirmRead(std::uint64_t size);
    // The digest taken when the read was confirmed (ContentsDigest of the bytes read), else none.
    std::optional<std::uint64_t> digest() const { return digest_; }
    // The bytes as they were read, or none when the file no longer holds them (or cannot be read).
    std::optional<View> read() const;

    // From now on the bytes are read from `file` (of `fileSize` bytes), where a save copied the
    // runs of them; `bytes` are the bytes as the save read them, for the rest. False, and nothing
    // changes, when the rest is more than restHeldInMemory, when the runs do not fit, or for
    // bytes not read from a file.
    bool moveTo(std::shared_ptr<const OpenFile> file, std::uint64_t fileSize, std::vector<CopiedRun> runs,
                std::string_view bytes) const;

private:
    static std::shared_ptr<SourceBytes> ofDescriptor(int fd);
    bool confirmRead(const std::filesystem::path* path, std::uint64_t size);

    // Where the bytes are read from: the file they were read from, or after a save the file it
    // wrote with the rest held here.
    struct Backing {
        std::shared_ptr<const OpenFile> file;
        std::uint64_t fileSize = 0;
        bool moved = false;
        std::vector<CopiedRun> runs; // by their place in the file
        std::string rest;
        std::vector<CopiedRun> restRuns; // `to` is the place in `rest`
    };

    SourceBytes() = default;
    std::shared_ptr<const Backing> backing() const;
    std::optional<View> assemble(const Backing& backing) const;

    mutable std::mutex backingMutex_;
    mutable std::shared_ptr<const Backing> backing_;
    std::uint64_t size_ = 0;
    std::int64_t modifiedSeconds_ = 0;
    std::int64_t modifiedNanoseconds_ = 0;
    std::optional<std::uint64_t> digest_;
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
inline bool servesAsSource(const std::shared_ptr<SourceBytes>& source, std::uint64_t size, TextEncoding encoding)
{
    return source && (encoding == TextEncoding::utf8 || encoding == TextEncoding::utf8WithByteOrderMark)
        && source->confirmRead(size);
}

// The span of all the bytes.
inline SourceSpan wholeSource(std::shared_ptr<const SourceBytes> bytes, std::uint64_t length, std::uint64_t records,
                              SourceFormat format, char delimiter = ',')
{
    return SourceSpan{std::move(bytes), 0, length, records, format, delimiter};
}

// The ContentsDigest of the bytes a file was read as, which the reader still holds: the one the
// source took when it confirmed the read, or else one of their own.
std::uint64_t digestOfRead(const std::shared_ptr<SourceBytes>& source, std::string_view bytes);
