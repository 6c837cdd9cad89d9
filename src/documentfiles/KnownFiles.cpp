#include "documentfiles/KnownFiles.h"

#include "documentfiles/BackgroundWork.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

// For a change of the file's status alone (its time and size as known): its contents changed
// only where they read otherwise. A file that cannot be read now (its permissions taken away)
// gives no sign of other contents.
bool contentsUnchanged(const std::optional<std::uint64_t>& hash, const std::optional<std::uint64_t>& knownHash)
{
    return !hash || hash == knownHash;
}

} // namespace

KnownFiles::KnownFiles() = default;

KnownFiles::~KnownFiles() = default;

KnownFiles::Record& KnownFiles::recordOf(Reader reader, const std::filesystem::path& path)
{
    return records_[Key(reader, path)];
}

void KnownFiles::knowVersionOnDisk(Reader reader, const std::filesystem::path& path, std::optional<FileStamp> stamp)
{
    Record& record = recordOf(reader, path);
    record.stamp = std::move(stamp);
    record.contentsHash = QtConcurrent::run([path] { return contentsHashOf(path); });
    record.unread.reset();
}

void KnownFiles::knowVersionOnDisk(Reader reader, const std::filesystem::path& path, std::optional<FileStamp> stamp,
                                   std::optional<std::uint64_t> contentsHash)
{
    Record& record = recordOf(reader, path);
    record.stamp = std::move(stamp);
    record.contentsHash = QtFuture::makeReadyFuture(contentsHash);
    record.unread.reset();
}

void KnownFiles::knowUnreadVersion(Reader reader, const std::filesystem::path& path, const FileStamp& stamp)
{
    recordOf(reader, path).unread = stamp;
}

void KnownFiles::knowRestoredVersion(Reader reader, const std::filesystem::path& path)
{
    Record& record = recordOf(reader, path);
    const std::optional<FileStamp> stamp = stampOnDisk(path);
    if (!stamp || !record.stamp || *stamp == *record.stamp || !record.contentsHash)
        return;
    const std::optional<std::uint64_t> hash = contentsHashOf(path);
    if (hash && hash == record.contentsHash->result())
        record.stamp = stamp;
}

void KnownFiles::forget(Reader reader)
{
    for (auto record = records_.begin(); record != records_.end();) {
        if (record->first.first != reader) {
            ++record;
            continue;
        }
        dropComparison(record->second);
        record = records_.erase(record);
    }
}

std::function<std::optional<std::uint64_t>()>
KnownFiles::contentsDigestOf(Reader reader, const std::filesystem::path& path, const FileStamp& version)
{
    const Record& record = recordOf(reader, path);
    if (record.stamp != version || !record.contentsHash)
        return {};
    return [hash = *record.contentsHash] { return hash.result(); };
}

bool KnownFiles::changedOnDisk(Reader reader, const std::filesystem::path& path, const FileStamp& stamp)
{
    Record& record = recordOf(reader, path);
    if (!record.stamp || stamp == *record.stamp)
        return false;
    if (stamp.differsOnlyInStatusFrom(*record.stamp) && record.contentsHash &&
        contentsUnchanged(contentsHashOf(path), record.contentsHash->result())) {
        record.stamp = stamp;
        return false;
    }
    return true;
}

void KnownFiles::checkForChange(Reader reader, const std::filesystem::path& path, Decided decided)
{
    Record& record = recordOf(reader, path);
    const std::optional<FileStamp> stamp = stampOnDisk(path);
    // A file that is gone or cannot be looked at for the moment is no change to read; nor is a
    // version told of already that could not be read.
    if (!stamp || (record.stamp && *stamp == *record.stamp) || stamp == record.unread)
        return decided(std::nullopt);
    if (!record.stamp || !stamp->differsOnlyInStatusFrom(*record.stamp) || !record.contentsHash)
        return decided(*stamp);
    // Its status alone changed: the contents are compared on a worker.
    auto sameAsKnown = std::make_shared<bool>(false);
    record.comparison = std::make_unique<BackgroundWork>();
    record.comparison->start(
        [sameAsKnown, path, known = *record.contentsHash](WorkProgress&, std::stop_token) {
            *sameAsKnown = contentsUnchanged(contentsHashOf(path), known.result());
        },
        [this, reader, path, sameAsKnown, changedStamp = *stamp, decided = std::move(decided)](std::exception_ptr) {
            Record& record = recordOf(reader, path);
            dropComparison(record);
            // The answer holds only for the stamp compared: a file changed again is looked at anew.
            if (stampOnDisk(path) != changedStamp)
                return checkForChange(reader, path, decided);
            if (!*sameAsKnown)
                return decided(changedStamp);
            record.stamp = changedStamp;
            decided(std::nullopt);
        });
}

void KnownFiles::stopComparing(Reader reader, const std::filesystem::path& path)
{
    const auto found = records_.find(Key(reader, path));
    if (found != records_.end())
        dropComparison(found->second);
}

void KnownFiles::dropComparison(Record& record)
{
    if (!record.comparison)
        return;
    // Closed, and deleted a turn later: this may run inside the comparison's own report.
    record.comparison->close();
    record.comparison.release()->deleteLater();
}
