#include "files/writing/ReplacementFile.h"

#include "files/FileAccess.h"
#include "files/writing/ContentsCopying.h"
#include "files/writing/WriteFailures.h"

#include <cerrno>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace filewriting {

namespace {

std::string randomSuffix()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    return std::to_string(generator() % 1'000'000'000);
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

} // namespace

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

ReplacementFile::ReplacementFile(const Place& place, mode_t mode) : place_(place)
{
    descriptor_ = FileDescriptor(::openat(folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode));
    if (!descriptor_.valid())
        descriptor_ = makeNamedFile(folder(), place_.name, ".new-", mode, named_);
    if (!descriptor_.valid())
        error_ = errno;
    else
        noteMade();
}

ReplacementFile::~ReplacementFile()
{
    // Only the file made here: what another program put under the name meanwhile stays.
    if (!named_.empty() && standingUnder(folder(), named_) == made_)
        ::unlinkat(folder(), named_.c_str(), 0);
}

FileStatus ReplacementFile::takeThePlace(const Replaceable& replaceable)
{
    if (::fsync(descriptor_.get()) != 0)
        fail(place_.shown, "cannot be written", errno, At::file);
    if (named_.empty())
        giveName();
    renameOver(folder(), named_, place_.name, descriptor_.get(), replaceable, place_.shown);
    named_.clear();
    // As it is now, with the mode and access list it was given since it was made.
    const FileStatus written = writtenStatus(descriptor_.get(), place_.shown);
    if (const int error = descriptor_.close())
        fail(place_.shown, "cannot be written", error, At::file);
    return written;
}

void ReplacementFile::noteMade()
{
    struct stat status {};
    if (::fstat(descriptor_.get(), &status) != 0)
        fail(place_.shown, "cannot be written", errno, At::file);
    made_ = FileIdentity::of(status);
}

void ReplacementFile::giveName()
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
    if (::fstat(unnamed.get(), &status) != 0)
        fail(place_.shown, "cannot be written", errno, At::file);
    if (const int error = giveOwnerAndGroup(descriptor_.get(), status.st_uid, status.st_gid))
        fail(place_.shown, "cannot be written", error, At::file);
    if (const int error = giveMode(descriptor_.get(), status.st_mode))
        fail(place_.shown, "cannot be written", error, At::file);
    if (const int error = copyContents(unnamed.get(), descriptor_.get()))
        fail(place_.shown, "cannot be written", error, At::file);
}

} // namespace filewriting
