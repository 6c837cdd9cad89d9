#include "files/saves/InPlaceSaves.h"

#include "files/ContentsDigest.h"
#include "files/FileDescriptor.h"
#include "files/FileReadError.h"
#include "files/OpenedFile.h"
#include "files/PositionedRead.h"
#include "files/writing/FileWriting.h"
#include "utilities/VisibleText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr const char* recordEnding = ".record";
constexpr const char* backupEnding = ".backup";
// A record being written, named once it is whole.
constexpr const char* unnamedRecordEnding = ".new";
constexpr const char* keptFolderName = "kept";

// 0, or the error number.
int makePrivateFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return error ? error.value() : errno;
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return EACCES;
    return (status.st_mode & 077) == 0 || ::chmod(folder.c_str(), 0700) == 0 ? 0 : errno;
}

std::string newName()
{
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    char text[17] = {};
    std::to_chars(text, text + 16, generator(), 16);
    return std::to_string(::getpid()) + "-" + text;
}

// A file of the records folder opened for reading, where it is a regular file: looked at before it
// is opened, and opened without waiting and through no link. Anyone may put a pipe in the folder
// (or a folder, a link) under a record's or a copy's name: an open of a pipe to read waits for a
// writer, for ever where none comes, so it is never opened. Invalid otherwise.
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

// Whether a running program holds the file: its lock cannot be taken.
bool heldByARunningProgram(const std::filesystem::path& path)
{
    const FileDescriptor file = openedRecordsFile(path);
    return file.valid() && ::flock(file.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::optional<FileBirth> birthIn(const struct statx& status)
{
    if (!(status.stx_mask & STATX_BTIME))
        return std::nullopt;
    return FileBirth{std::int64_t(status.stx_btime.tv_sec), status.stx_btime.tv_nsec};
}

std::string birthText(const std::optional<FileBirth>& birth)
{
    return birth ? std::to_string(birth->seconds) + "." + std::to_string(birth->nanoseconds) : "-";
}

// A number written in full, and nothing else.
template <typename Number> std::optional<Number> numberFromText(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<std::optional<FileBirth>> birthFromText(std::string_view text)
{
    if (text == "-")
        return std::optional<FileBirth>();
    const auto point = text.find('.');
    if (point == std::string_view::npos)
        return std::nullopt;
    const auto seconds = numberFromText<std::int64_t>(text.substr(0, point));
    const auto nanoseconds = numberFromText<std::uint32_t>(text.substr(point + 1));
    if (!seconds || !nanoseconds || *nanoseconds >= 1'000'000'000)
        return std::nullopt;
    return std::optional<FileBirth>(FileBirth{*seconds, *nanoseconds});
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

// The record's first line: "3", device, inode, new size, new digest and the file's birth
// ("seconds.nanoseconds", or "-" where the file system keeps none); then the digest of each page
// of the new contents, eight bytes each, low byte first; then the file's path. Records of version
// 2 have no page digests; those of version 1 no birth either, and device and inode 0 where they
// do not tell the file. A record that is anything else (cut short, written over, its numbers out
// of range) does not read: none.
std::optional<InPlaceSave> readRecord(const std::filesystem::path& record)
{
    constexpr std::size_t longestFirstLine = 160;
    const FileDescriptor file = openedRecordsFile(record);
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0)
        return std::nullopt;
    const std::uint64_t recordSize = std::uint64_t(status.st_size);
    std::string start(std::size_t(std::min<std::uint64_t>(recordSize, longestFirstLine)), '\0');
    if (!readFully(file.get(), start.data(), start.size(), 0))
        return std::nullopt;
    const std::size_t lineEnd = start.find('\n');
    if (lineEnd == std::string::npos)
        return std::nullopt;
    const std::vector<std::string_view> fields = fieldsOf(std::string_view(start).substr(0, lineEnd));
    const std::string_view version = fields.front();
    const std::size_t fieldCount = version == "1" ? 5 : version == "2" || version == "3" ? 6 : 0;
    if (fields.size() != fieldCount)
        return std::nullopt;
    InPlaceSave save;
    const auto device = numberFromText<std::uint64_t>(fields[1]);
    const auto inode = numberFromText<std::uint64_t>(fields[2]);
    const auto newSize = numberFromText<std::uint64_t>(fields[3]);
    const auto newDigest = numberFromText<std::uint64_t>(fields[4]);
    const auto birth = fieldCount == 6 ? birthFromText(fields[5]) : std::optional(std::optional<FileBirth>());
    if (!device || !inode || !newSize || !newDigest || !birth)
        return std::nullopt;
    save.newSize = *newSize;
    save.newDigest = *newDigest;
    save.birth = *birth;
    if (const FileIdentity identity{*device, *inode}; identity != FileIdentity{})
        save.identity = identity;
    // The page digests and the path are all that follows the first line: a record that tells more
    // pages than it holds is refused before anything is made of them.
    const std::uint64_t pages = version == "3" ? *newSize / newPageBytes + (*newSize % newPageBytes != 0) : 0;
    const std::uint64_t rest = recordSize - lineEnd - 1;
    if (rest / 8 < pages || rest - pages * 8 == 0 || rest - pages * 8 > PATH_MAX)
        return std::nullopt;
    std::string text(std::size_t(rest), '\0');
    if (!readFully(file.get(), text.data(), text.size(), lineEnd + 1))
        return std::nullopt;
    if (version == "3") {
        std::vector<std::uint64_t> digests(std::size_t(pages), 0);
        for (std::size_t page = 0; page < digests.size(); ++page)
            for (int byte = 7; byte >= 0; --byte)
                digests[page] = digests[page] << 8 | static_cast<unsigned char>(text[page * 8 + std::size_t(byte)]);
        save.newPageDigests = std::move(digests);
    }
    const std::string_view path = std::string_view(text).substr(std::size_t(pages) * 8);
    if (path.front() != '/' || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    save.file = std::string(path);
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

void NewPageDigests::add(std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t taken = std::size_t(std::min<std::uint64_t>(bytes.size(), newPageBytes - inPage_));
        page_.add(bytes.substr(0, taken));
        inPage_ += taken;
        bytes.remove_prefix(taken);
        if (inPage_ == newPageBytes) {
            std::uint64_t digest = page_.value();
            for (int byte = 0; byte < 8; ++byte, digest >>= 8)
                whole_ += char(digest & 0xFF);
            page_ = ContentsDigest();
            inPage_ = 0;
        }
    }
}

std::string NewPageDigests::recorded() const
{
    std::string digests = whole_;
    if (inPage_ > 0)
        for (std::uint64_t digest = page_.value(), byte = 0; byte < 8; ++byte, digest >>= 8)
            digests += char(digest & 0xFF);
    return digests;
}

std::optional<FileBirth> FileBirth::of(int descriptor)
{
    struct statx status {};
    if (::statx(descriptor, "", AT_EMPTY_PATH, STATX_BTIME, &status) != 0)
        return std::nullopt;
    return birthIn(status);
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
                                     FileIdentity identity, std::optional<FileBirth> birth)
{
    save_.file = file;
    save_.identity = identity;
    save_.birth = birth;
    if (const int error = makePrivateFolder(folder)) {
        errno = error;
        return;
    }
    const std::string name = newName();
    save_.record = folder / (name + recordEnding);
    save_.backup = folder / (name + backupEnding);
    backupDescriptor_ = ::open(save_.backup.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (backupDescriptor_ >= 0)
        ::flock(backupDescriptor_, LOCK_EX);
}

int InPlaceSaveRecord::record(std::uint64_t newSize, std::uint64_t newDigest, const NewPageDigests& newPages)
{
    save_.newSize = newSize;
    save_.newDigest = newDigest;
    std::ostringstream text;
    text << "3 " << save_.identity->device << ' ' << save_.identity->inode << ' ' << newSize << ' ' << newDigest << ' '
         << birthText(save_.birth) << '\n'
         << newPages.recorded() << save_.file.native();
    const std::string bytes = text.str();
    // A copy removed since it was made (by a program that took it for a leftover) is no copy.
    struct stat backup {};
    if (::fstat(backupDescriptor_, &backup) != 0 || backup.st_nlink == 0)
        return ENOENT;
    // Written whole under another name and locked, then given its name: a record is never read half-written.
    std::filesystem::path made = save_.record;
    made += unnamedRecordEnding;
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
        if (path.extension() == unnamedRecordEnding && path.stem().extension() == recordEnding) {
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

std::vector<UnreadRecord> keepUnreadRecordsAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> unread;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (const std::filesystem::path& record = entry.path();
            record.extension() == recordEnding && !heldByARunningProgram(record) && !readRecord(record))
            unread.push_back(record);
    std::vector<UnreadRecord> kept;
    const std::filesystem::path keptFolder = keptCopiesFolder(folder);
    for (const std::filesystem::path& record : unread) {
        if (makePrivateFolder(keptFolder) != 0)
            break;
        // The copy first: a copy left without its record would be taken for a leftover and removed.
        std::filesystem::path backup = record;
        backup.replace_extension(backupEnding);
        UnreadRecord moved{keptFolder / record.filename(), keptFolder / backup.filename()};
        if (::renameat2(AT_FDCWD, backup.c_str(), AT_FDCWD, moved.copy.c_str(), RENAME_NOREPLACE) != 0)
            moved.copy.clear();
        if (::renameat2(AT_FDCWD, record.c_str(), AT_FDCWD, moved.record.c_str(), RENAME_NOREPLACE) == 0)
            kept.push_back(std::move(moved));
    }
    if (!kept.empty())
        syncFolder(keptFolder);
    return kept;
}

std::optional<InPlaceSave> unfinishedSaveOf(const std::filesystem::path& folder, const std::filesystem::path& file)
{
    struct statx status {};
    const bool found = ::statx(AT_FDCWD, file.c_str(), 0, STATX_INO | STATX_BTIME, &status) == 0;
    const FileIdentity identity{::makedev(status.stx_dev_major, status.stx_dev_minor), status.stx_ino};
    const std::optional<FileBirth> birth = birthIn(status);
    const auto madeForIt = [&](const InPlaceSave& save) {
        return found && save.identity == identity && (!save.birth || !birth || save.birth == birth);
    };
    for (InPlaceSave& save : unfinishedSaves(folder))
        if (save.file == file || madeForIt(save))
            return std::move(save);
    return std::nullopt;
}

namespace {

bool holdsTheCopy(int descriptor, std::uint64_t size, const std::filesystem::path& backup)
{
    const FileDescriptor copy = openedRecordsFile(backup);
    if (!copy.valid())
        return false;
    struct stat status {};
    const std::optional<std::uint64_t> digest = ContentsDigest::ofFileStart(descriptor, size);
    return digest && ::fstat(copy.get(), &status) == 0 && std::uint64_t(status.st_size) == size
        && ContentsDigest::ofFileStart(copy.get(), size) == digest;
}

// How far from its start the open file of `size` bytes holds the new contents, page by page as
// the record tells them.
std::uint64_t newContentsHeld(int descriptor, std::uint64_t size, const InPlaceSave& save)
{
    const std::vector<std::uint64_t>& pages = *save.newPageDigests;
    std::vector<char> block(std::size_t(1) << 20);
    std::uint64_t held = 0;
    while (held < std::min(size, save.newSize)) {
        const std::uint64_t end = std::min({size, save.newSize, held + block.size()});
        if (!readFully(descriptor, block.data(), std::size_t(end - held), held))
            return held;
        for (std::uint64_t page = held; page < end; page += newPageBytes) {
            const std::uint64_t pageEnd = std::min(page + newPageBytes, save.newSize);
            if (pageEnd > end
                || ContentsDigest::of(std::string_view(block.data() + (page - held), std::size_t(pageEnd - page)))
                       != pages[std::size_t(page / newPageBytes)])
                return page;
        }
        held = end;
    }
    return held;
}

// Whether the open file of `size` bytes holds what the rewrite can have left in it: it writes the
// new contents from the start, page after page, and cuts the file to their length at its end, so
// a rewrite stopped midway leaves the new contents up to a page boundary and the old ones after
// it, as far as the longer of the two reached. Anything else in the file (another program wrote
// it since, even to the same length) is no part of this rewrite.
bool leftByTheRewrite(int descriptor, std::uint64_t size, const InPlaceSave& save)
{
    const FileDescriptor copy = openedRecordsFile(save.backup);
    if (!copy.valid())
        return false;
    struct stat status {};
    const std::uint64_t held = newContentsHeld(descriptor, size, save);
    bool left = ::fstat(copy.get(), &status) == 0 && size == std::max(held, std::uint64_t(status.st_size));
    std::vector<char> file(std::size_t(1) << 20), old(std::size_t(1) << 20);
    for (std::uint64_t offset = held; left && offset < size;) {
        const std::size_t count = std::size_t(std::min<std::uint64_t>(file.size(), size - offset));
        left = readFully(descriptor, file.data(), count, offset) && readFully(copy.get(), old.data(), count, offset)
            && std::memcmp(file.data(), old.data(), count) == 0;
        offset += count;
    }
    return left;
}

RecordedFile recordedFileOpen(const InPlaceSave& save, int descriptor)
{
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return RecordedFile::replaced;
    const std::uint64_t size = std::uint64_t(status.st_size);
    const bool holdsNew = size == save.newSize && ContentsDigest::ofFileStart(descriptor, size) == save.newDigest;
    if (!save.identity) {
        if (holdsNew)
            return RecordedFile::finished;
        return holdsTheCopy(descriptor, size, save.backup) ? RecordedFile::unfinished : RecordedFile::replaced;
    }
    if (FileIdentity::of(status) != *save.identity)
        return RecordedFile::replaced;
    if (const std::optional<FileBirth> birth = FileBirth::of(descriptor); save.birth && birth && birth != save.birth)
        return RecordedFile::replaced;
    if (holdsNew)
        return RecordedFile::finished;
    if (save.newPageDigests)
        return leftByTheRewrite(descriptor, size, save) ? RecordedFile::unfinished : RecordedFile::replaced;
    // A record of an earlier version tells the new contents' length only: the file is taken for
    // the rewrite's as long as it is no shorter than the shorter of the two versions, and no
    // longer than the longer.
    struct stat copy {};
    if (::stat(save.backup.c_str(), &copy) != 0)
        return RecordedFile::unfinished;
    const std::uint64_t oldSize = std::uint64_t(copy.st_size);
    return size >= std::min(oldSize, save.newSize) && size <= std::max(oldSize, save.newSize) ? RecordedFile::unfinished
                                                                                             : RecordedFile::replaced;
}

// The file at the recorded name, looked up as a save looks it up (through no link another user
// made); none where no regular file stands there.
std::optional<OpenedFile> recordedFileOpened(const InPlaceSave& save)
{
    try {
        return OpenedFile::open(save.file);
    } catch (const FileReadError&) {
        return std::nullopt;
    }
}

[[noreturn]] void failRestore(const std::string& message, WriteProblem problem = WriteProblem::other)
{
    throw FileWriteError(problem, message);
}

} // namespace

RecordedFile recordedFileNow(const InPlaceSave& save)
{
    const std::optional<OpenedFile> file = recordedFileOpened(save);
    return file ? recordedFileOpen(save, file->descriptor()) : RecordedFile::replaced;
}

bool holdsNewContents(const InPlaceSave& save) { return recordedFileNow(save) == RecordedFile::finished; }

void restoreOldContents(const InPlaceSave& save)
{
    // The file looked at is held open until the copy is back in it: the write goes to that file
    // alone (no other one can take its inode meanwhile), or nowhere.
    const std::optional<OpenedFile> file = recordedFileOpened(save);
    if (!file || recordedFileOpen(save, file->descriptor()) != RecordedFile::unfinished)
        failRestore("The file " + visibletext::shownPath(save.file)
                        + " is not the file the copy from before the save was made of: nothing was written",
                    WriteProblem::changedWhileSaving);
    const FileDescriptor copy = openedRecordsFile(save.backup);
    if (!copy.valid())
        failRestore("The copy of the file from before the save cannot be read: " + save.backup.string());
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.readFile = file->status();
    options.onlyTheFileRead = true;
    options.recordsFolder = save.record.parent_path();
    writeFileReplacing(save.file, [&](const ByteSink& sink) {
        std::vector<char> block(std::size_t(1) << 20);
        for (std::uint64_t offset = 0;;) {
            const ssize_t count = ::pread(copy.get(), block.data(), block.size(), off_t(offset));
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                failRestore("The copy of the file from before the save cannot be read: " + save.backup.string());
            if (count == 0)
                return;
            sink(std::string_view(block.data(), std::size_t(count)));
            offset += std::uint64_t(count);
        }
    }, options);
    forgetSave(save);
}

bool hasCopy(const InPlaceSave& save)
{
    struct stat status {};
    return ::lstat(save.backup.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::filesystem::path keptCopiesFolder(const std::filesystem::path& recordsFolder)
{
    return recordsFolder / keptFolderName;
}

std::filesystem::path keepCopy(const InPlaceSave& save)
{
    const std::filesystem::path folder = keptCopiesFolder(save.record.parent_path());
    if (makePrivateFolder(folder) != 0)
        return save.backup;
    const std::filesystem::path name = save.file.filename();
    for (int number = 1; number < 1000; ++number) {
        const std::filesystem::path kept = number == 1 ? folder / name
            : folder / (name.stem().native() + " " + std::to_string(number) + name.extension().native());
        // A second name first: the copy is never without one, whenever the program stops.
        if (::link(save.backup.c_str(), kept.c_str()) == 0) {
            syncFolder(folder);
            forgetSave(save);
            return kept;
        }
        if (errno != EEXIST)
            break;
    }
    return save.backup;
}

void forgetSave(const InPlaceSave& save)
{
    ::unlink(save.record.c_str());
    ::unlink(save.backup.c_str());
}
