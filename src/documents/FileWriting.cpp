#include "documents/FileWriting.h"

#include "documents/FileError.h"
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

// Copies the whole contents of one file over another from its start, and cuts the other to
// that length; 0, or the error number.
int copyContents(int from, int to)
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

// A fresh hidden name of the given kind beside `beside`.
std::filesystem::path hiddenNameBeside(const std::filesystem::path& beside, const std::string& kind)
{
    return beside.parent_path() / ("." + beside.filename().string() + kind + randomSuffix());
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
    ReplacementFile(const std::filesystem::path& destination, mode_t mode) : destination_(destination)
    {
        descriptor_ = Descriptor(::open(destination.parent_path().c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (descriptor_.valid())
            return;
        descriptor_ = makeNamedFile(destination, ".new-", mode, named_);
        if (!descriptor_.valid())
            fail(destination, "cannot be written", errno, At::folder);
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        if (!named_.empty())
            ::unlink(named_.c_str());
    }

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

// Overwrites the file itself, so every link to it and its owner and group stay as they are.
void rewriteInPlace(const std::filesystem::path& path, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    // The new bytes, whole, before the file is touched.
    Descriptor rendered = makeScratchFile(path.parent_path());
    if (!rendered.valid())
        rendered = makeScratchFile(std::filesystem::temp_directory_path());
    if (!rendered.valid())
        fail(path, "cannot be written", errno, At::folder);
    write(sinkTo(rendered.get(), path));

    Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC));
    if (!file.valid())
        fail(path, "cannot be written", errno, At::file);

    // A verified copy of what the file holds now, beside it, so that a crash midway leaves it to
    // be found; in the temporary folder, unnamed, where the file's folder takes no new files.
    std::filesystem::path backupPath;
    Descriptor backup = makeNamedFile(path, ".backup-", 0600, backupPath);
    if (!backup.valid()) {
        backupPath.clear();
        backup = makeScratchFile(std::filesystem::temp_directory_path());
        if (!backup.valid())
            fail(path, "cannot be copied before it is written", errno, At::folder);
    }
    const auto removeBackup = [&] {
        if (!backupPath.empty())
            ::unlink(backupPath.c_str());
    };
    if (const int error = copyContents(file.get(), backup.get())) {
        removeBackup();
        fail(path, "cannot be copied before it is written", error, At::file);
    }
    if (!sameContents(file.get(), backup.get())) {
        removeBackup();
        fail(path, "cannot be copied before it is written", EIO, At::file);
    }

    if (const int error = copyContents(rendered.get(), file.get())) {
        if (copyContents(backup.get(), file.get()) == 0) {
            removeBackup();
            fail(path, "cannot be written", error, At::file);
        }
        fail(path, "cannot be written", error, At::file,
             backupPath.empty() ? std::string(" (its previous contents could not be put back)")
                                // In full: the user needs all of it to find the copy.
                                : " (its previous contents are kept in " +
                                      visibletext::withVisibleControls(backupPath.native()) + ")");
    }
    removeBackup();
    if (const int error = file.close())
        fail(path, "cannot be written", error, At::file);
}

} // namespace

void writeFileReplacing(const std::filesystem::path& path,
                        const std::function<void(const ExportsDocument::ByteSink& sink)>& write, NonRegularFiles nonRegular)
{
    std::error_code error;
    // A link is followed: the file it names is the one written.
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path destination = error ? path : target;
    struct stat existing {};
    const bool exists = ::stat(destination.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        if (nonRegular == NonRegularFiles::refuse) {
            const std::string message =
                "The file " + visibletext::shownPath(destination) + " cannot be written: it is not a regular file";
            throw FileError::writeFailure(
                std::make_exception_ptr(FileWriteError(WriteProblem::notRegularFile, message)));
        }
        return writeStraight(destination, write);
    }
    if (exists && ::faccessat(AT_FDCWD, destination.c_str(), W_OK, AT_EACCESS) != 0)
        fail(destination, "cannot be written", errno, At::file);
    if (exists && existing.st_nlink > 1)
        return rewriteInPlace(destination, write);

    // A new file is made as any file is, with the process's file mode mask; a replaced one
    // keeps its mode, owner and group.
    ReplacementFile file(destination, exists ? 0600 : 0666);
    if (exists) {
        if (!keepOwnerAndGroup(file.descriptor(), existing))
            return rewriteInPlace(destination, write);
        if (::fchmod(file.descriptor(), existing.st_mode & 07777) != 0)
            fail(destination, "cannot be written", errno, At::file);
    }
    write(sinkTo(file.descriptor(), destination));
    file.takeThePlace();
}
