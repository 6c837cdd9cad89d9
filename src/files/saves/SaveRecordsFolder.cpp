#include "files/saves/SaveRecordsFolder.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

RecordsFolder::RecordsFolder(std::filesystem::path folder) : path_(std::move(folder))
{
    if (!path_.is_absolute())
        throw std::invalid_argument("The folder of the records of saves is not named from the root: \"" + path_.string() + "\"");
}

RecordsFolder RecordsFolder::inStateFolder(const std::filesystem::path& programStateFolder)
{
    return RecordsFolder(programStateFolder / "saves");
}

std::filesystem::path keptCopiesFolder(const std::filesystem::path& recordsFolder)
{
    return recordsFolder / "kept";
}

namespace saverecords {

std::string newName()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17] = {};
    std::to_chars(text, text + 16, generator(), 16);
    return std::to_string(::getpid()) + "-" + text;
}

FileDescriptor openedRecordsFile(const std::filesystem::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return FileDescriptor();
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    // Something else put under the name in between.
    if (file.valid() && (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)))
        return FileDescriptor();
    return file;
}

bool heldByARunningProgram(const std::filesystem::path& path)
{
    const FileDescriptor file = openedRecordsFile(path);
    return file.valid() && ::flock(file.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

int syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    const int result = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return result;
}

} // namespace saverecords
