#pragma once

#include "documentfiles/FileStamp.h"

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class BackgroundWork;

// What is known of each open file on disk: the version last read or written (its stamp, and
// its contents hashed on a worker, as reading a large file takes a while), and whether the file
// on disk now is another version - a comparison of contents under way where its stamp alone
// cannot tell. One record per file, kept by the documents' controller for all of them; the
// documents tell it what they read and wrote, and ask it before they act on a change. Main
// thread only.
class KnownFiles : public QObject {
    Q_OBJECT
public:
    KnownFiles();
    ~KnownFiles() override;

    // The version the path holds now, of this stamp: its contents are hashed on a worker.
    void knowVersionOnDisk(const std::filesystem::path& path, std::optional<FileStamp> stamp);
    // The version just read or written, its contents hashed as its bytes passed through the
    // worker (none: a file that changed meanwhile, whose every change of stamp is a change).
    void knowVersionOnDisk(const std::filesystem::path& path, std::optional<FileStamp> stamp,
                           std::optional<std::uint64_t> contentsHash);
    // After a failed save: a file that holds the known version again (put back after a failed
    // rewrite in place) is no change on disk, whatever its new modification time.
    void knowRestoredVersion(const std::filesystem::path& path);
    // Nothing is known of the path any more.
    void forget(const std::filesystem::path& path);

    // Whether the file on disk, of this stamp, may differ from the version known, decided at
    // once (its contents hashed here where need be). A change of its permissions alone (the
    // stamp differs only in its status change time, and the contents hash as before or cannot
    // be read) is none: the stamp is adopted.
    bool changedOnDisk(const std::filesystem::path& path, const FileStamp& stamp);

    // The same on a worker, for a change seen on disk: `decided` hears the stamp of a version
    // other than the one known, or none - at once where the stamp tells, otherwise once the
    // contents are compared (a file that moves on meanwhile is looked at again).
    using Decided = std::function<void(const std::optional<FileStamp>& changed)>;
    void checkForChange(const std::filesystem::path& path, Decided decided);
    // Drops a comparison under way: nothing is heard of it.
    void stopComparing(const std::filesystem::path& path);

private:
    struct Record {
        std::optional<FileStamp> stamp;
        std::optional<QFuture<std::optional<std::uint64_t>>> contentsHash;
        std::unique_ptr<BackgroundWork> comparison;
    };
    Record& recordOf(const std::filesystem::path& path);

    std::map<std::filesystem::path, Record> records_;
};
