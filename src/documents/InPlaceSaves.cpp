#include "documents/InPlaceSaves.h"

#include "documents/FileError.h"
#include "documents/FileWriting.h"
#include "formats/ContentsDigest.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* recordEnding = ".record";
constexpr const char* backupEnding = ".backup";

bool makePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0;
}

std::string newName()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17] = {};
    std::to_chars(text, text + 16, generator(), 16);
    return std::to_string(::getpid()) + "-" + text;
}

// Whether a running program holds the file: its lock cannot be taken.
bool heldByARunningProgram(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    const bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return held;
}

// The record's first line: device, inode, new size and new digest; the file's path after it.
std::optional<InPlaceSave> readRecord(const std::filesystem::path& record)
{
    std::ifstream in(record, std::ios::binary);
    InPlaceSave save;
    std::string version;
    if (!(in >> version >> save.identity.device >> save.identity.inode >> save.newSize >> save.newDigest) || version != "1"
        || in.get() != '\n')
        return std::nullopt;
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (file.empty() || file.front() != '/')
        return std::nullopt;
    save.file = file;
    save.record = record;
    save.backup = record;
    save.backup.replace_extension(backupEnding);
    return save;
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

} // namespace

std::optional<FileIdentity> FileIdentity::of(const std::filesystem::path& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

std::filesystem::path saveRecordsFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::filesystem::path(state) / "coravelle" / "saves";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && home[0] == '/' ? home : "/") / ".local" / "state" / "coravelle" / "saves";
}

InPlaceSaveRecord::InPlaceSaveRecord(const std::filesystem::path& folder, const std::filesystem::path& file,
                                     FileIdentity identity)
{
    save_.file = file;
    save_.identity = identity;
    if (!makePrivateFolder(folder)) {
        errno = EACCES;
        return;
    }
    const std::string name = newName();
    save_.record = folder / (name + recordEnding);
    save_.backup = folder / (name + backupEnding);
    backupDescriptor_ = ::open(save_.backup.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (backupDescriptor_ >= 0)
        ::flock(backupDescriptor_, LOCK_EX);
}

int InPlaceSaveRecord::record(std::uint64_t newSize, std::uint64_t newDigest)
{
    save_.newSize = newSize;
    save_.newDigest = newDigest;
    std::ostringstream text;
    text << "1 " << save_.identity.device << ' ' << save_.identity.inode << ' ' << newSize << ' ' << newDigest << '\n'
         << save_.file.native();
    const std::string bytes = text.str();
    // A copy removed since it was made (by a program that took it for a leftover) is no copy.
    struct stat backup {};
    if (::fstat(backupDescriptor_, &backup) != 0 || backup.st_nlink == 0)
        return ENOENT;
    // Written whole under another name and locked, then given its name: a record is never read half-written.
    std::filesystem::path made = save_.record;
    made += ".new";
    recordDescriptor_ = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (recordDescriptor_ < 0)
        return errno;
    ::flock(recordDescriptor_, LOCK_EX);
    if (::write(recordDescriptor_, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(recordDescriptor_) != 0
        || ::rename(made.c_str(), save_.record.c_str()) != 0) {
        const int error = errno ? errno : EIO;
        ::unlink(made.c_str());
        return error;
    }
    return syncFolder(save_.record.parent_path());
}

InPlaceSaveRecord::~InPlaceSaveRecord()
{
    if (!kept_) {
        // The record first: a copy without a record is of a rewrite that never began or has ended.
        if (recordDescriptor_ >= 0)
            ::unlink(save_.record.c_str());
        if (backupDescriptor_ >= 0)
            ::unlink(save_.backup.c_str());
    }
    if (recordDescriptor_ >= 0)
        ::close(recordDescriptor_);
    if (backupDescriptor_ >= 0)
        ::close(backupDescriptor_);
}

std::vector<InPlaceSave> unfinishedSaves(const std::filesystem::path& folder)
{
    std::vector<InPlaceSave> saves;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::filesystem::path path = entry.path();
        if (heldByARunningProgram(path))
            continue;
        if (path.extension() == backupEnding) {
            std::filesystem::path record = path;
            record.replace_extension(recordEnding);
            if (!std::filesystem::exists(record, error))
                ::unlink(path.c_str());
            continue;
        }
        if (path.extension() != recordEnding)
            continue;
        if (std::optional<InPlaceSave> save = readRecord(path))
            saves.push_back(std::move(*save));
    }
    return saves;
}

std::optional<InPlaceSave> unfinishedSaveOf(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    const std::optional<FileIdentity> identity = FileIdentity::of(file);
    for (InPlaceSave& save : unfinishedSaves(folder))
        if (save.file == file || (identity && save.identity == *identity))
            return std::move(save);
    return std::nullopt;
}

bool holdsNewContents(const InPlaceSave& save)
{
    const int descriptor = ::open(save.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status {};
    const bool holds = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)} == save.identity
        && std::uint64_t(status.st_size) == save.newSize
        && ContentsDigest::ofFileStart(descriptor, save.newSize) == save.newDigest;
    ::close(descriptor);
    return holds;
}

void restoreOldContents(const InPlaceSave& save)
{
    std::ifstream backup(save.backup, std::ios::binary);
    if (!backup)
        throw FileError::writeFailure(std::make_exception_ptr(FileWriteError(
            WriteProblem::other, "The copy of the file from before the save cannot be read: " + save.backup.string())));
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.recordsFolder = save.record.parent_path();
    writeFileReplacing(save.file, [&](const ExportsDocument::ByteSink& sink) {
        std::string block(std::size_t(1) << 20, '\0');
        while (backup.read(block.data(), std::streamsize(block.size())) || backup.gcount() > 0)
            sink(std::string_view(block.data(), std::size_t(backup.gcount())));
    }, options);
    forgetSave(save);
}

void forgetSave(const InPlaceSave& save)
{
    ::unlink(save.record.c_str());
    ::unlink(save.backup.c_str());
}
