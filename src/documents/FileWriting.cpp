#include "documents/FileWriting.h"

#include "documents/FileError.h"
#include "formats/ContentsDigest.h"
#include "utilities/VisibleText.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where a failing call was aimed: at the file itself, or at its folder (making a new file in it).
enum class At { file, folder };

WriteProblem problemOf(int errorNumber, At at)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return WriteProblem::noSpace;
    case EROFS:
        return WriteProblem::readOnlyDisk;
    case EACCES:
    case EPERM:
        return at == At::folder ? WriteProblem::readOnlyFolder : WriteProblem::readOnlyFile;
    case ENOENT:
    case ENOTDIR:
        return at == At::folder ? WriteProblem::missingFolder : WriteProblem::other;
    default:
        return WriteProblem::other;
    }
}

std::string reasonOf(int errorNumber)
{
    if (errorNumber == ENOSPC || errorNumber == EDQUOT)
        return "there is not enough space on the disk";
    return std::strerror(errorNumber);
}

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int errorNumber, At at,
                       const std::string& more = {})
{
    const std::string message =
        "The file " + visibletext::shownPath(path) + " " + what + ": " + reasonOf(errorNumber) + more;
    throw FileError::writeFailure(std::make_exception_ptr(FileWriteError(problemOf(errorNumber, at), message)));
}

// The records folder, not the file's own folder, failed to take the copy of the file or its record.
[[noreturn]] void failAtRecordsFolder(const std::filesystem::path& path, const std::filesystem::path& folder, int errorNumber)
{
    WriteProblem problem = WriteProblem::other;
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        problem = WriteProblem::recordsFolderFull;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        problem = WriteProblem::recordsFolderReadOnly;
        break;
    }
    const std::string message = "The file " + visibletext::shownPath(path) + " cannot be copied before it is written: "
        + reasonOf(errorNumber) + " (" + visibletext::withVisibleControls(folder.native()) + ")";
    throw FileError::writeFailure(std::make_exception_ptr(FileWriteError(problem, message, folder)));
}

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~Descriptor()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    int get() const { return descriptor_; }
    bool valid() const { return descriptor_ >= 0; }
    // Closes it, with the error a late write failure reports there.
    int close() { return ::close(std::exchange(descriptor_, -1)) == 0 ? 0 : errno; }

private:
    int descriptor_;
};

// Writes all of the bytes; 0, or the error number.
int putAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

// Reads up to `size` bytes; the count, or -1 with errno set.
ssize_t readSome(int descriptor, char* into, std::size_t size)
{
    for (;;) {
        const ssize_t count = ::read(descriptor, into, size);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

constexpr std::size_t copyBlockBytes = std::size_t(1) << 20;

std::function<void(WriterStep)>& stepHook()
{
    static std::function<void(WriterStep)> hook;
    return hook;
}

void reached(WriterStep step)
{
    if (stepHook())
        stepHook()(step);
}

// Copies the whole contents of one file over another from its start, and cuts the other to
// that length; 0, or the error number. `afterFirstBlock` runs once the first block is written.
int copyContents(int from, int to, const std::function<void()>& afterFirstBlock = {})
{
    if (::lseek(from, 0, SEEK_SET) < 0 || ::lseek(to, 0, SEEK_SET) < 0)
        return errno;
    std::vector<char> block(copyBlockBytes);
    off_t total = 0;
    for (;;) {
        const ssize_t count = readSome(from, block.data(), block.size());
        if (count < 0)
            return errno;
        if (count == 0)
            break;
        if (const int error = putAll(to, std::string_view(block.data(), std::size_t(count))))
            return error;
        if (total == 0 && afterFirstBlock)
            afterFirstBlock();
        total += count;
    }
    if (::ftruncate(to, total) != 0 || ::fsync(to) != 0)
        return errno;
    return 0;
}

bool sameContents(int first, int second)
{
    if (::lseek(first, 0, SEEK_SET) < 0 || ::lseek(second, 0, SEEK_SET) < 0)
        return false;
    std::vector<char> one(copyBlockBytes);
    std::vector<char> other(copyBlockBytes);
    for (;;) {
        const ssize_t count = readSome(first, one.data(), one.size());
        if (count < 0)
            return false;
        std::size_t got = 0;
        while (got < std::size_t(count)) {
            const ssize_t more = readSome(second, other.data() + got, std::size_t(count) - got);
            if (more <= 0)
                return false;
            got += std::size_t(more);
        }
        if (std::memcmp(one.data(), other.data(), got) != 0)
            return false;
        if (count == 0) {
            char extra = 0;
            return readSome(second, &extra, 1) == 0;
        }
    }
}

std::string randomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return std::to_string(generator() % 1'000'000'000);
}

// A fresh hidden name of the given kind beside `beside`, within the folder's limit on the length
// of a name: a long name is shortened, at the start of a character.
std::filesystem::path hiddenNameBeside(const std::filesystem::path& beside, const std::string& kind)
{
    const std::string suffix = kind + randomSuffix();
    const long limit = ::pathconf(beside.parent_path().c_str(), _PC_NAME_MAX);
    const std::size_t room = std::size_t(limit > 0 ? limit : 255) - 1 - suffix.size();
    std::string name = beside.filename().string();
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return beside.parent_path() / ("." + name + suffix);
}

// A hidden file of the given kind beside `beside`, made anew (never an existing one); its
// descriptor, or an invalid one with errno set.
Descriptor makeNamedFile(const std::filesystem::path& beside, const std::string& kind, mode_t mode,
                         std::filesystem::path& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = hiddenNameBeside(beside, kind);
        Descriptor file(::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return Descriptor();
}

// A file with no name in the folder, that can never be given one: scratch space that goes with
// the process. Falls back to a named file removed at once where the file system has no unnamed
// files.
Descriptor makeScratchFile(const std::filesystem::path& folder)
{
    Descriptor file(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
    if (file.valid())
        return file;
    std::filesystem::path named;
    file = makeNamedFile(folder / "scratch", ".", 0600, named);
    if (file.valid())
        ::unlink(named.c_str());
    return file;
}

// The new contents of a file, made beside it: unnamed while it is written, where the file
// system allows, so nothing is left behind when the process is killed; named only for the
// moment it takes the file's place.
class ReplacementFile {
public:
    // Check made(): a folder that takes no new files makes none.
    ReplacementFile(const std::filesystem::path& destination, mode_t mode) : destination_(destination)
    {
        descriptor_ = Descriptor(::open(destination.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (descriptor_.valid())
            return;
        descriptor_ = makeNamedFile(destination, ".new-", mode, named_);
        if (!descriptor_.valid())
            error_ = errno;
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        if (!named_.empty())
            ::unlink(named_.c_str());
    }

    bool made() const { return descriptor_.valid(); }
    int error() const { return error_; }
    int descriptor() const { return descriptor_.get(); }

    void takeThePlace()
    {
        if (::fsync(descriptor_.get()) != 0)
            fail(destination_, "cannot be written", errno, At::file);
        if (named_.empty())
            giveName();
        if (::rename(named_.c_str(), destination_.c_str()) != 0)
            fail(destination_, "cannot be replaced", errno, At::folder);
        named_.clear();
        if (const int error = descriptor_.close())
            fail(destination_, "cannot be written", error, At::file);
    }

private:
    void giveName()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path name = hiddenNameBeside(destination_, ".new-");
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        // No way to name the unnamed file (no /proc): its bytes go to a named one.
        Descriptor unnamed = std::move(descriptor_);
        descriptor_ = makeNamedFile(destination_, ".new-", 0600, named_);
        if (!descriptor_.valid())
            fail(destination_, "cannot be written", errno, At::folder);
        struct stat status {};
        if (::fstat(unnamed.get(), &status) != 0 || ::fchown(descriptor_.get(), status.st_uid, status.st_gid) != 0 ||
            ::fchmod(descriptor_.get(), status.st_mode & 07777) != 0)
            fail(destination_, "cannot be written", errno, At::file);
        if (const int error = copyContents(unnamed.get(), descriptor_.get()))
            fail(destination_, "cannot be written", error, At::file);
    }

    std::filesystem::path destination_;
    Descriptor descriptor_;
    std::filesystem::path named_;
    int error_ = 0;
};

// Gives the new file the owner and group of the old one; false where that is not allowed.
bool keepOwnerAndGroup(int descriptor, const struct stat& old)
{
    struct stat made {};
    if (::fstat(descriptor, &made) != 0)
        return false;
    if (made.st_uid == old.st_uid && made.st_gid == old.st_gid)
        return true;
    return ::fchown(descriptor, old.st_uid, old.st_gid) == 0;
}

ExportsDocument::ByteSink sinkTo(int descriptor, const std::filesystem::path& shownPath)
{
    return [descriptor, &shownPath](std::string_view bytes) {
        if (const int error = putAll(descriptor, bytes))
            fail(shownPath, "cannot be written", error, At::file);
    };
}

// New contents written to a file of their own: its length and digest.
struct Rendered {
    Descriptor file;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
};

// Writes the new contents to `into`, taking their length and digest.
Rendered render(Descriptor into, const std::filesystem::path& shownPath,
                const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    Rendered rendered{std::move(into)};
    ContentsDigest digest;
    const ExportsDocument::ByteSink sink = sinkTo(rendered.file.get(), shownPath);
    write([&](std::string_view bytes) {
        sink(bytes);
        digest.add(bytes);
        rendered.size += bytes.size();
    });
    rendered.digest = digest.value();
    return rendered;
}

// A device or a pipe: written straight into, as a stream.
void writeStraight(const std::filesystem::path& path, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!file.valid())
        fail(path, "cannot be opened", errno, At::file);
    write(sinkTo(file.get(), path));
    if (const int error = file.close())
        fail(path, "cannot be written", error, At::file);
}

// The new contents, whole, in a scratch file beside the file (or in the temporary folder).
Rendered renderToScratch(const std::filesystem::path& path, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    Descriptor scratch = makeScratchFile(path.parent_path());
    if (!scratch.valid())
        scratch = makeScratchFile(std::filesystem::temp_directory_path());
    if (!scratch.valid())
        fail(path, "cannot be written", errno, At::folder);
    Rendered rendered = render(std::move(scratch), path, write);
    if (::fsync(rendered.file.get()) != 0)
        fail(path, "cannot be written", errno, At::file);
    return rendered;
}

// Hands the rendered contents to a sink, from their start.
void copyRendered(const Rendered& rendered, const ExportsDocument::ByteSink& sink, const std::filesystem::path& path)
{
    std::vector<char> block(copyBlockBytes);
    off_t offset = 0;
    for (;;) {
        const ssize_t count = ::pread(rendered.file.get(), block.data(), block.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            fail(path, "cannot be written", errno, At::file);
        if (count == 0)
            return;
        sink(std::string_view(block.data(), std::size_t(count)));
        offset += count;
    }
}

// Overwrites the file itself with the rendered contents, so every link to it and its owner and
// group stay as they are. False, with nothing touched, when the path no longer leads to the file
// read.
bool rewriteInPlace(const std::filesystem::path& path, const Rendered& rendered, const FileWriteOptions& options)
{
    reached(WriterStep::rendered);
    Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!file.valid())
        fail(path, "cannot be written", errno, At::file);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        fail(path, "cannot be written", errno, At::file);
    const FileIdentity identity{std::uint64_t(opened.st_dev), std::uint64_t(opened.st_ino)};
    if (options.readFile && identity != *options.readFile)
        return false;

    // A verified copy of what the file holds now, and the record of the rewrite, in a folder of
    // the user's own: a crash midway leaves them to be found by the next start.
    InPlaceSaveRecord record(options.recordsFolder, path, identity);
    if (!record.valid())
        failAtRecordsFolder(path, options.recordsFolder, errno);
    if (const int error = copyContents(file.get(), record.backupDescriptor()))
        failAtRecordsFolder(path, options.recordsFolder, error);
    if (!sameContents(file.get(), record.backupDescriptor()))
        fail(path, "cannot be copied before it is written", EIO, At::file);
    reached(WriterStep::copied);
    if (const int error = record.record(rendered.size, rendered.digest))
        failAtRecordsFolder(path, options.recordsFolder, error);
    reached(WriterStep::recorded);

    if (const int error = copyContents(rendered.file.get(), file.get(), [] { reached(WriterStep::overwriting); })) {
        if (copyContents(record.backupDescriptor(), file.get()) == 0)
            fail(path, "cannot be written", error, At::file);
        record.keep();
        // In full: the user needs all of it to find the copy.
        fail(path, "cannot be written", error, At::file,
             " (its previous contents are kept in " + visibletext::withVisibleControls(record.backupPath().native()) + ")");
    }
    reached(WriterStep::overwritten);
    if (const int error = file.close())
        fail(path, "cannot be written", error, At::file);
    return true;
}

// A new file takes the name; whatever stands there is replaced, never followed or written into.
void replaceName(const std::filesystem::path& path, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    ReplacementFile file(path, 0666);
    if (!file.made())
        fail(path, "cannot be written", file.error(), At::folder);
    write(sinkTo(file.descriptor(), path));
    reached(WriterStep::replacementWritten);
    file.takeThePlace();
}

} // namespace

void setWriterStepHook(std::function<void(WriterStep)> hook) { stepHook() = std::move(hook); }

void writeFileReplacing(const std::filesystem::path& path,
                        const std::function<void(const ExportsDocument::ByteSink& sink)>& write, const FileWriteOptions& options)
{
    const auto refuseNonRegular = [&](const std::filesystem::path& at) {
        if (options.nonRegular == NonRegularFiles::refuse) {
            const std::string message =
                "The file " + visibletext::shownPath(at) + " cannot be written: it is not a regular file";
            throw FileError::writeFailure(
                std::make_exception_ptr(FileWriteError(WriteProblem::notRegularFile, message)));
        }
        writeStraight(at, write);
    };
    // A name that no longer leads to the file read is given a new file.
    if (options.readFile && FileIdentity::of(path) != options.readFile) {
        struct stat standing {};
        if (::lstat(path.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode) && !S_ISLNK(standing.st_mode))
            return refuseNonRegular(path);
        return replaceName(path, write);
    }
    std::error_code error;
    // A link is followed: the file it names is the one written.
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path destination = error ? path : target;
    struct stat existing {};
    const bool exists = ::stat(destination.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return refuseNonRegular(destination);
    if (exists && ::faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0)
        fail(destination, "cannot be written", errno, At::file);
    const auto inPlace = [&](const Rendered& rendered) {
        if (!rewriteInPlace(destination, rendered, options))
            replaceName(path, [&](const ExportsDocument::ByteSink& sink) { copyRendered(rendered, sink, path); });
    };
    if (exists && existing.st_nlink > 1)
        return inPlace(renderToScratch(destination, write));

    // A new file is made as any file is, with the process's file mode mask; a replaced one
    // keeps its mode, owner and group.
    ReplacementFile file(destination, exists ? 0600 : 0666);
    if (!file.made()) {
        // A folder that takes no new files still lets a file in it that the user may change be
        // rewritten in place.
        if (exists && (file.error() == EACCES || file.error() == EPERM))
            return inPlace(renderToScratch(destination, write));
        fail(destination, "cannot be written", file.error(), At::folder);
    }
    if (exists) {
        if (!keepOwnerAndGroup(file.descriptor(), existing))
            return inPlace(renderToScratch(destination, write));
        if (::fchmod(file.descriptor(), existing.st_mode & 07777) != 0)
            fail(destination, "cannot be written", errno, At::file);
    }
    write(sinkTo(file.descriptor(), destination));
    reached(WriterStep::replacementWritten);
    file.takeThePlace();
}
