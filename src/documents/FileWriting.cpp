#include "documents/FileWriting.h"

#include "documents/FileAccess.h"
#include "documents/FileError.h"
#include "formats/ContentsDigest.h"
#include "formats/OpenedFile.h"
#include "utilities/FileDescriptor.h"
#include "utilities/VisibleText.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <deque>
#include <random>
#include <utility>
#include <vector>
#include <dirent.h>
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

[[noreturn]] void refuse(WriteProblem problem, const std::filesystem::path& path, const std::string& what)
{
    const std::string message = "The file " + visibletext::shownPath(path) + " " + what;
    throw FileError::writeFailure(std::make_exception_ptr(FileWriteError(problem, message)));
}

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int errorNumber, At at,
                       const std::string& more = {})
{
    refuse(problemOf(errorNumber, at), path, what + ": " + reasonOf(errorNumber) + more);
}

[[noreturn]] void failChangedMeanwhile(const std::filesystem::path& path)
{
    refuse(WriteProblem::changedWhileSaving, path,
           "was not saved: what stands under its name changed while it was being saved");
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

FileIdentity identityOf(const struct stat& status)
{
    return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint32_t(status.st_mode & 07777),
            std::uint32_t(status.st_gid)};
}

// What stands under the name in the folder, not followed, or none.
std::optional<FileIdentity> standingUnder(int folder, const std::string& name)
{
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return identityOf(status);
}

// A name in a folder held open, so that everything done there stays in that folder whatever
// happens to the path that led to it, and what stood under the name when it was looked at.
struct Place {
    FileDescriptor folder;
    std::string name;
    // The folder's path and the name, for messages and records.
    std::filesystem::path shown;
    std::optional<struct stat> standing;
    // What stood there, held open: while the write runs, no other file can take its inode.
    FileDescriptor standingHeld;

    std::optional<FileIdentity> standingIdentity() const
    {
        return standing ? std::optional(identityOf(*standing)) : std::nullopt;
    }
};

// What the link held open says, read from the link itself: it is the link looked at, whatever
// has been put under its name since.
std::string linkTarget(int link, const std::filesystem::path& path)
{
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(link, "", target.data(), target.size());
    if (length < 0)
        fail(path, "cannot be written", errno, At::folder);
    target.resize(std::size_t(length));
    return target;
}

// Where a path leads, looked up once, step by step, each step in the folder that the one before
// opened: the place of the path's own last name, and the place that following the links found
// there reaches.
struct Lookup {
    Place named;
    Place reached;
};

Lookup lookUp(const std::filesystem::path& path)
{
    constexpr int maximumLinks = 40;
    std::deque<std::string> pending;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        fail(path, "cannot be written", error.value(), At::folder);
    for (const std::filesystem::path& part : absolute.relative_path())
        if (!part.empty())
            pending.push_back(part.native());
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    std::filesystem::path folderPath = "/";
    std::optional<Place> named;
    int links = 0;
    for (;;) {
        if (!folder.valid())
            fail(path, "cannot be written", errno, At::folder);
        if (pending.empty())
            fail(path, "cannot be written", EISDIR, At::file);
        const std::string part = std::move(pending.front());
        pending.pop_front();
        const bool last = pending.empty();
        // Each thing on the way is held open and looked at through that: what is decided about
        // it holds for it, whatever is put under its name meanwhile.
        FileDescriptor entry(::openat(folder.get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!entry.valid() && (errno != ENOENT || !last))
            fail(path, "cannot be written", errno, At::folder);
        if (entry.valid() && ::fstat(entry.get(), &status) != 0)
            fail(path, "cannot be written", errno, At::folder);
        const auto here = [&](FileDescriptor in) {
            return Place{std::move(in), part, folderPath / part, entry.valid() ? std::optional(status) : std::nullopt,
                         entry.valid() ? entry.duplicate() : FileDescriptor()};
        };
        if (last && !named)
            named = here(folder.duplicate());
        if (entry.valid() && S_ISLNK(status.st_mode)) {
            if (!followableLink(status)) {
                if (last)
                    return {std::move(*named), here(std::move(folder))};
                refuse(WriteProblem::othersLink, path,
                       "cannot be written: the way to it leads through a link that another user made ("
                           + visibletext::withVisibleControls((folderPath / part).native()) + ")");
            }
            if (++links > maximumLinks)
                fail(path, "cannot be written", ELOOP, At::file);
            const std::filesystem::path target = linkTarget(entry.get(), path);
            std::vector<std::string> parts;
            for (const std::filesystem::path& targetPart : target.relative_path())
                if (!targetPart.empty())
                    parts.push_back(targetPart.native());
            pending.insert(pending.begin(), parts.begin(), parts.end());
            if (target.is_absolute()) {
                folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                folderPath = "/";
            }
            continue;
        }
        if (last)
            return {std::move(*named), here(std::move(folder))};
        if (!S_ISDIR(status.st_mode))
            fail(path, "cannot be written", ENOTDIR, At::folder);
        folder = std::move(entry);
        folderPath = part == ".." ? folderPath.parent_path() : part == "." ? folderPath : folderPath / part;
    }
}

// A fresh hidden name of the given kind beside `beside` in the folder, within the folder's limit
// on the length of a name: a long name is shortened, at the start of a character.
std::string hiddenNameBeside(int folder, const std::string& beside, const std::string& kind)
{
    const std::string suffix = kind + randomSuffix();
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    const std::size_t room = std::size_t(limit > 0 ? limit : 255) - 1 - suffix.size();
    std::string name = beside;
    if (name.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + suffix;
}

// A hidden file of the given kind beside `beside` in the folder, made anew (never an existing
// one); its descriptor, or an invalid one with errno set.
FileDescriptor makeNamedFile(int folder, const std::string& beside, const std::string& kind, mode_t mode, std::string& made)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        made = hiddenNameBeside(folder, beside, kind);
        FileDescriptor file(::openat(folder, made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (file.valid() || errno != EEXIST)
            return file;
    }
    return FileDescriptor();
}

// A file with no name in the folder, that can never be given one: scratch space that goes with
// the process. Falls back to a named file removed at once where the file system has no unnamed
// files.
FileDescriptor makeScratchFile(int folder)
{
    FileDescriptor file(::openat(folder, ".", O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600));
    if (file.valid())
        return file;
    std::string named;
    file = makeNamedFile(folder, "scratch", ".", 0600, named);
    if (file.valid())
        ::unlinkat(folder, named.c_str(), 0);
    return file;
}

bool unsupportedRename(int errorNumber) { return errorNumber == EINVAL || errorNumber == ENOSYS || errorNumber == EOPNOTSUPP; }

// What a new file may take the name from: what stood under it when it was looked at, the file
// read, or a link (which is dropped, never followed). Anything else put there meanwhile stays.
struct Replaceable {
    std::optional<FileIdentity> standing;
    std::optional<FileIdentity> readFile;

    bool allows(int folder, const std::string& name) const
    {
        struct stat status {};
        if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        const FileIdentity found = identityOf(status);
        return S_ISLNK(status.st_mode) || (S_ISREG(status.st_mode) && (found == standing || found == readFile));
    }
};

// The name under which the file stands in the folder: `first`, or any other where it was moved;
// none when it has no name there (it was replaced or removed, or moved out of the folder).
std::optional<std::string> nameIn(int folder, const std::string& first, const FileIdentity& file)
{
    if (standingUnder(folder, first) == file)
        return first;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return std::nullopt;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(entries))
        if (entry->d_ino == file.inode && standingUnder(folder, entry->d_name) == file) {
            found = entry->d_name;
            break;
        }
    ::closedir(entries);
    return found;
}

// The new file (`made`) was swapped in under `name` for something it may not replace, which came
// out under `own`, the new file's name of the moment. Puts what came out back where the new file
// stands now, so that the new file comes out under `own` and goes with it, whatever another
// program did to the name meanwhile (it may have swapped the new file with a file of its own).
// Where the new file has no name any more (another program put a file of its own in its place),
// what came out goes back under the name if that is free; else it is older than what the other
// program put there, which would have taken its place as it took the new file's: it goes, as it
// would have gone then.
void putBack(int folder, const std::string& own, const std::string& name, int made)
{
    struct stat status {};
    if (::fstat(made, &status) != 0)
        return;
    const FileIdentity madeFile = identityOf(status);
    // Where the new file was last seen, and what was put there in its place.
    std::string seenAt = name;
    std::optional<FileIdentity> putThere = madeFile;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::optional<FileIdentity> holding = standingUnder(folder, own);
        if (!holding || holding == madeFile)
            return;
        // Looked for first where it is most likely to be, so that the least time passes before
        // the swap while another program keeps moving it.
        const std::optional<std::string> where =
            standingUnder(folder, name) == madeFile ? std::optional(name) : nameIn(folder, seenAt, madeFile);
        if (where) {
            if (::renameat2(folder, own.c_str(), folder, where->c_str(), RENAME_EXCHANGE) != 0)
                return;
            seenAt = *where;
            putThere = holding;
            continue;
        }
        if (::fstat(made, &status) != 0 || status.st_nlink > 0)
            continue; // moved while the folder was looked through
        if (::renameat2(folder, own.c_str(), folder, name.c_str(), RENAME_NOREPLACE) == 0)
            return; // the name is free: what came out of it goes back
        if (standingUnder(folder, seenAt) != putThere) {
            // Put there after the last swap: what stands under `own` is older.
            ::unlinkat(folder, own.c_str(), 0);
            return;
        }
        // What was put there is older than what came out of it: they change places.
        if (::renameat2(folder, own.c_str(), folder, seenAt.c_str(), RENAME_EXCHANGE) != 0)
            return;
        if (standingUnder(folder, own) == putThere) {
            ::unlinkat(folder, own.c_str(), 0);
            return;
        }
        putThere = holding;
    }
}

// Gives the file under `from` (the new file, `made`) the name `to` in the folder, in the place of
// what the name may be taken from; else nothing is changed, and the write fails. Where the file
// system can swap two names, the new file is swapped in and what came out is looked at: no
// moment passes between a check and the rename.
void renameOver(int folder, const std::string& from, const std::string& to, int made, const Replaceable& replaceable,
                const std::filesystem::path& shownPath)
{
    if (!replaceable.standing) {
        if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0)
            return;
        if (errno == EEXIST)
            failChangedMeanwhile(shownPath);
    } else if (::renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_EXCHANGE) == 0) {
        if (!replaceable.allows(folder, from)) {
            putBack(folder, from, to, made);
            failChangedMeanwhile(shownPath);
        }
        ::unlinkat(folder, from.c_str(), 0);
        return;
    } else if (errno == ENOENT) {
        failChangedMeanwhile(shownPath);
    }
    if (!unsupportedRename(errno))
        fail(shownPath, "cannot be replaced", errno, At::folder);
    // A file system that cannot swap names: looked at just before.
    if (replaceable.standing ? !replaceable.allows(folder, to) : standingUnder(folder, to).has_value())
        failChangedMeanwhile(shownPath);
    if (::renameat(folder, from.c_str(), folder, to.c_str()) != 0)
        fail(shownPath, "cannot be replaced", errno, At::folder);
}

// The new contents of a file, made beside it: unnamed while it is written, where the file
// system allows, so nothing is left behind when the process is killed; named only for the
// moment it takes the file's place.
class ReplacementFile {
public:
    // Check made(): a folder that takes no new files makes none.
    ReplacementFile(const Place& place, mode_t mode) : place_(place)
    {
        descriptor_ = FileDescriptor(::openat(folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
        if (!descriptor_.valid())
            descriptor_ = makeNamedFile(folder(), place_.name, ".new-", mode, named_);
        if (!descriptor_.valid())
            error_ = errno;
        else
            noteMade();
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile()
    {
        // Only the file made here: what another program put under the name meanwhile stays.
        if (!named_.empty() && standingUnder(folder(), named_) == made_)
            ::unlinkat(folder(), named_.c_str(), 0);
    }

    bool made() const { return descriptor_.valid(); }
    int error() const { return error_; }
    int descriptor() const { return descriptor_.get(); }

    // Takes the name from what stood under it when the place was looked at (or from the file
    // read); the new file.
    FileIdentity takeThePlace(const std::optional<FileIdentity>& readFile)
    {
        if (::fsync(descriptor_.get()) != 0)
            fail(place_.shown, "cannot be written", errno, At::file);
        if (named_.empty())
            giveName();
        renameOver(folder(), named_, place_.name, descriptor_.get(), {place_.standingIdentity(), readFile}, place_.shown);
        named_.clear();
        if (const int error = descriptor_.close())
            fail(place_.shown, "cannot be written", error, At::file);
        return *made_;
    }

private:
    int folder() const { return place_.folder.get(); }

    void noteMade()
    {
        struct stat status {};
        if (::fstat(descriptor_.get(), &status) != 0)
            fail(place_.shown, "cannot be written", errno, At::file);
        made_ = identityOf(status);
    }

    void giveName()
    {
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor_.get());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string name = hiddenNameBeside(folder(), place_.name, ".new-");
            if (::linkat(AT_FDCWD, self.c_str(), folder(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                named_ = name;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        // No way to name the unnamed file (no /proc): its bytes go to a named one.
        FileDescriptor unnamed = std::move(descriptor_);
        descriptor_ = makeNamedFile(folder(), place_.name, ".new-", 0600, named_);
        if (!descriptor_.valid())
            fail(place_.shown, "cannot be written", errno, At::folder);
        noteMade();
        struct stat status {};
        if (::fstat(unnamed.get(), &status) != 0 || ::fchown(descriptor_.get(), status.st_uid, status.st_gid) != 0 ||
            ::fchmod(descriptor_.get(), status.st_mode & 07777) != 0)
            fail(place_.shown, "cannot be written", errno, At::file);
        if (const int error = copyContents(unnamed.get(), descriptor_.get()))
            fail(place_.shown, "cannot be written", error, At::file);
    }

    const Place& place_;
    FileDescriptor descriptor_;
    std::string named_;
    std::optional<FileIdentity> made_;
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
    FileDescriptor file;
    std::uint64_t size = 0;
    std::uint64_t digest = 0;
};

// Writes the new contents to `into`, taking their length and digest.
Rendered render(FileDescriptor into, const std::filesystem::path& shownPath,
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
FileIdentity writeStraight(const Place& place, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    FileDescriptor file(::openat(place.folder.get(), place.name.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid())
        fail(place.shown, "cannot be opened", errno, At::file);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        fail(place.shown, "cannot be opened", errno, At::file);
    // A file put in its place meanwhile is not written over from its start.
    if (S_ISREG(opened.st_mode))
        failChangedMeanwhile(place.shown);
    write(sinkTo(file.get(), place.shown));
    if (const int error = file.close())
        fail(place.shown, "cannot be written", error, At::file);
    return identityOf(opened);
}

// The new contents, whole, in a scratch file beside the file (or in the temporary folder).
Rendered renderToScratch(const Place& place, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    FileDescriptor scratch = makeScratchFile(place.folder.get());
    if (!scratch.valid()) {
        const FileDescriptor temporary(::open(std::filesystem::temp_directory_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (temporary.valid())
            scratch = makeScratchFile(temporary.get());
    }
    if (!scratch.valid())
        fail(place.shown, "cannot be written", errno, At::folder);
    Rendered rendered = render(std::move(scratch), place.shown, write);
    if (::fsync(rendered.file.get()) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    return rendered;
}

// Overwrites the file itself with the rendered contents, so every link to it and its owner and
// group stay as they are. Only the file that stood under the name when it was looked at is
// written; nothing is, when another stands there now.
FileIdentity rewriteInPlace(const Place& place, const Rendered& rendered, const FileWriteOptions& options)
{
    reached(WriterStep::rendered);
    FileDescriptor file(::openat(place.folder.get(), place.name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid() && (errno == ELOOP || errno == ENOENT))
        failChangedMeanwhile(place.shown);
    if (!file.valid())
        fail(place.shown, "cannot be written", errno, At::file);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    const FileIdentity identity = identityOf(opened);
    if (identity != place.standingIdentity())
        failChangedMeanwhile(place.shown);

    // A verified copy of what the file holds now, and the record of the rewrite, in a folder of
    // the user's own: a crash midway leaves them to be found by the next start.
    InPlaceSaveRecord record(options.recordsFolder, place.shown, identity, FileBirth::of(file.get()));
    if (!record.valid())
        failAtRecordsFolder(place.shown, options.recordsFolder, errno);
    if (const int error = copyContents(file.get(), record.backupDescriptor()))
        failAtRecordsFolder(place.shown, options.recordsFolder, error);
    if (!sameContents(file.get(), record.backupDescriptor()))
        fail(place.shown, "cannot be copied before it is written", EIO, At::file);
    reached(WriterStep::copied);
    if (const int error = record.record(rendered.size, rendered.digest, rendered.file.get()))
        failAtRecordsFolder(place.shown, options.recordsFolder, error);
    reached(WriterStep::recorded);

    if (const int error = copyContents(rendered.file.get(), file.get(), [] { reached(WriterStep::overwriting); })) {
        if (copyContents(record.backupDescriptor(), file.get()) == 0)
            fail(place.shown, "cannot be written", error, At::file);
        record.keep();
        // In full: the user needs all of it to find the copy.
        fail(place.shown, "cannot be written", error, At::file,
             " (its previous contents are kept in " + visibletext::withVisibleControls(record.backupPath().native()) + ")");
    }
    reached(WriterStep::overwritten);
    if (const int error = file.close())
        fail(place.shown, "cannot be written", error, At::file);
    return identity;
}

// A new file takes the name; whatever stands there is replaced, never followed or written into.
// It is the user's own file, yet lets nobody in whom a file it replaces kept out.
FileIdentity replaceName(const Place& place, const std::function<void(const ExportsDocument::ByteSink&)>& write,
                         const FileWriteOptions& options)
{
    ReplacementFile file(place, 0666);
    if (!file.made())
        fail(place.shown, "cannot be written", file.error(), At::folder);
    if (place.standing && S_ISREG(place.standing->st_mode)) {
        struct stat made {};
        if (::fstat(file.descriptor(), &made) != 0 || !dropAccessList(file.descriptor())
            || ::fchmod(file.descriptor(),
                        narrowedMode(made.st_mode & 0777, made.st_gid, *place.standing, place.standingHeld.get()))
                   != 0)
            fail(place.shown, "cannot be written", errno, At::file);
    } else if (options.readFile && options.readFile->permissions) {
        // No file stands under the name any more (removed, or a link put there): the new file
        // lets nobody in whom the file read kept out.
        struct stat read {};
        read.st_mode = S_IFREG | mode_t(*options.readFile->permissions);
        read.st_gid = gid_t(options.readFile->group);
        struct stat made {};
        if (::fstat(file.descriptor(), &made) != 0 || !dropAccessList(file.descriptor())
            || ::fchmod(file.descriptor(), narrowedMode(made.st_mode & 0777, made.st_gid, read, -1)) != 0)
            fail(place.shown, "cannot be written", errno, At::file);
    }
    write(sinkTo(file.descriptor(), place.shown));
    reached(WriterStep::replacementWritten);
    return file.takeThePlace(options.readFile);
}

// Writes the regular file that stands in the place, or a new one where nothing does.
FileIdentity writeFileIn(const Place& place, const std::function<void(const ExportsDocument::ByteSink&)>& write,
                         const FileWriteOptions& options)
{
    const std::optional<struct stat>& existing = place.standing;
    if (existing && ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        fail(place.shown, "cannot be written", errno, At::file);
    const auto inPlace = [&] { return rewriteInPlace(place, renderToScratch(place, write), options); };
    if (existing && existing->st_nlink > 1)
        return inPlace();

    // A new file is made as any file is, with the process's file mode mask; a replaced one
    // keeps its mode, owner and group, its access list and its other extended attributes.
    ReplacementFile file(place, existing ? 0600 : 0666);
    if (!file.made()) {
        // A folder that takes no new files still lets a file in it that the user may change be
        // rewritten in place.
        if (existing && (file.error() == EACCES || file.error() == EPERM))
            return inPlace();
        fail(place.shown, "cannot be written", file.error(), At::folder);
    }
    if (existing) {
        if (!keepOwnerAndGroup(file.descriptor(), *existing))
            return inPlace();
        if (::fchmod(file.descriptor(), existing->st_mode & 07777) != 0)
            fail(place.shown, "cannot be written", errno, At::file);
        // Without its access list, its mask would stand as the group's own bits.
        if (!copyExtendedAttributes(place.standingHeld.get(), file.descriptor()))
            return inPlace();
    }
    write(sinkTo(file.descriptor(), place.shown));
    reached(WriterStep::replacementWritten);
    return file.takeThePlace(options.readFile);
}

} // namespace

void setWriterStepHook(std::function<void(WriterStep)> hook) { stepHook() = std::move(hook); }

FileIdentity writeFileReplacing(const std::filesystem::path& path,
                                const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                                const FileWriteOptions& options)
{
    const Lookup lookup = lookUp(path);
    const auto nonRegular = [&](const Place& place) {
        if (options.nonRegular == NonRegularFiles::refuse)
            refuse(WriteProblem::notRegularFile, place.shown, "cannot be written: it is not a regular file");
        return writeStraight(place, write);
    };
    const auto isLink = [](const Place& place) { return place.standing && S_ISLNK(place.standing->st_mode); };
    const auto isRegular = [](const Place& place) { return place.standing && S_ISREG(place.standing->st_mode); };

    // A name that no longer leads to the file read is given a new file: no link there is
    // followed, nothing it leads to is written.
    if (options.readFile && !(isRegular(lookup.reached) && lookup.reached.standingIdentity() == options.readFile)) {
        if (options.onlyTheFileRead)
            failChangedMeanwhile(lookup.named.shown);
        if (lookup.named.standing && !isRegular(lookup.named) && !isLink(lookup.named))
            return nonRegular(lookup.named);
        return replaceName(lookup.named, write, options);
    }
    // A link that is not followed is replaced.
    if (isLink(lookup.reached))
        return replaceName(lookup.reached, write, options);
    if (lookup.reached.standing && !isRegular(lookup.reached))
        return nonRegular(lookup.reached);
    return writeFileIn(lookup.reached, write, options);
}
