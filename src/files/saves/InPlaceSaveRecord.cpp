#include "files/saves/InPlaceSaveRecord.h"

#include "files/XdgFolders.h"
#include "files/saves/SaveRecordText.h"
#include "files/saves/SaveRecordsFolder.h"
#include "files/saves/UnfinishedSaves.h"

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace saverecords;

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
    backup_ = FileDescriptor(::open(save_.backup.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (backup_.valid())
        ::flock(backup_.get(), LOCK_EX);
}

int InPlaceSaveRecord::record(std::uint64_t newSize, std::uint64_t newDigest, const NewPageDigests& newPages)
{
    save_.newSize = newSize;
    save_.newDigest = newDigest;
    const std::string bytes = recordText(save_, newPages);
    // A copy removed since it was made (by a program that took it for a leftover) is no copy.
    struct stat backup {};
    if (::fstat(backup_.get(), &backup) != 0 || backup.st_nlink == 0)
        return ENOENT;
    // Written whole under another name and locked, then given its name: a record is never read half-written.
    std::filesystem::path made = save_.record;
    made += unnamedRecordEnding;
    record_ = FileDescriptor(::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!record_.valid())
        return errno;
    ::flock(record_.get(), LOCK_EX);
    if (::write(record_.get(), bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(record_.get()) != 0
        || ::rename(made.c_str(), save_.record.c_str()) != 0) {
        const int error = errno ? errno : EIO;
        ::unlink(made.c_str());
        return error;
    }
    return syncFolder(save_.record.parent_path());
}

std::filesystem::path InPlaceSaveRecord::keepCopyAside()
{
    kept_ = true;
    std::filesystem::path copy = keepCopy(save_);
    if (copy == save_.backup) {
        // Left with its record, the copy is found again at the next start: marked, so that it is
        // told of as the copy of a save that failed and said so, not as one of a save that stopped.
        std::filesystem::path failed = save_.record;
        failed.replace_extension(failedEnding);
        const FileDescriptor mark(::open(failed.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (mark.valid())
            syncFolder(save_.record.parent_path());
    }
    return copy;
}

InPlaceSaveRecord::~InPlaceSaveRecord()
{
    if (kept_)
        return;
    // The record first: a copy without a record is of a rewrite that never began or has ended.
    // Both are unlinked while still held open and locked.
    if (record_.valid())
        ::unlink(save_.record.c_str());
    if (backup_.valid())
        ::unlink(save_.backup.c_str());
}
