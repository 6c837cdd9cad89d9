#include "files/saves/UnfinishedSaves.h"

#include "files/XdgFolders.h"
#include "files/saves/RecordedFile.h"
#include "files/saves/SaveRecordText.h"
#include "files/saves/SaveRecordsFolder.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace saverecords;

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
        if (path.extension() == failedEnding) {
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
        // The restores of a save forgotten since (the program stopped as it forgot it), as an
        // earlier version recorded them.
        if (path.extension() == restoresEnding) {
            std::filesystem::path record = path;
            record.replace_extension(recordEnding);
            if (entry.is_directory(error) && !entry.is_symlink(error) && !std::filesystem::exists(record, error))
                std::filesystem::remove_all(path, error);
            continue;
        }
        if (path.extension() != recordEnding)
            continue;
        if (std::optional<InPlaceSave> save = readRecord(path)) {
            std::filesystem::path failed = path;
            save->failedForAChange = std::filesystem::exists(failed.replace_extension(failedEnding), error);
            saves.push_back(std::move(*save));
        }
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
    const std::optional<FileBirth> birth = FileBirth::in(status);
    const auto madeForIt = [&](const InPlaceSave& save) {
        return found && save.identity == identity && (!save.birth || !birth || save.birth == birth);
    };
    for (InPlaceSave& save : unfinishedSaves(folder))
        if (save.file == file || madeForIt(save))
            return std::move(save);
    return std::nullopt;
}

bool hasCopy(const InPlaceSave& save)
{
    struct stat status {};
    return ::lstat(save.backup.c_str(), &status) == 0 && S_ISREG(status.st_mode);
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

std::filesystem::path restoresFolder(const InPlaceSave& save)
{
    std::filesystem::path folder = save.record;
    return folder.replace_extension(restoresEnding);
}

void forgetSave(const InPlaceSave& save)
{
    // The record first: restores of a save without a record are leftovers, removed at the next look.
    ::unlink(save.record.c_str());
    ::unlink(save.backup.c_str());
    std::filesystem::path failed = save.record;
    ::unlink(failed.replace_extension(failedEnding).c_str());
    std::error_code error;
    std::filesystem::remove_all(restoresFolder(save), error);
}

UnfinishedSaveCase unfinishedSaveCase(const InPlaceSave& save)
{
    const std::optional<OpenedFile> file = recordedFileOpened(save);
    const RecordedFile recorded = file ? recordedFileOpen(save, file->descriptor()) : RecordedFile::replaced;
    if (recorded == RecordedFile::finished)
        return UnfinishedSaveCase::ended;
    if (!hasCopy(save))
        return UnfinishedSaveCase::copyGone;
    if (file)
        return recorded == RecordedFile::unfinished ? UnfinishedSaveCase::unfinished : UnfinishedSaveCase::replaced;
    // Looked at, never opened: a pipe under the name would be waited on. A regular file that does
    // not open is the save's own where it is the file the save was made for (or the record does
    // not tell which): it is still there, only unread.
    struct statx standing {};
    if (::statx(AT_FDCWD, save.file.c_str(), 0, STATX_TYPE | STATX_INO, &standing) != 0)
        return errno == ENOENT || errno == ENOTDIR ? UnfinishedSaveCase::fileGone : UnfinishedSaveCase::unreadable;
    if (!S_ISREG(standing.stx_mode))
        return UnfinishedSaveCase::fileGone;
    const FileIdentity identity{::makedev(standing.stx_dev_major, standing.stx_dev_minor), standing.stx_ino};
    return !save.identity || *save.identity == identity ? UnfinishedSaveCase::unreadable : UnfinishedSaveCase::replaced;
}
