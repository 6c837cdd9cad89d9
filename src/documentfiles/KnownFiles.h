#pragma once

#include "documentfiles/FileOnDisk.h"

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class BackgroundWork;

// What is known of each open file on disk, for each document that has it open: the version the
// document last read or wrote (its stamp, and its contents hashed on a worker, as reading a large
// file takes a while), and whether the file on disk now is another version - a comparison of
// contents under way where its stamp alone cannot tell. Two windows on one file each know their
// own version: a save of one is a change on disk to the other. Kept by the documents' controller
// for all of them; the documents tell it what they read and wrote, and ask it before they act on
// a change. Main thread only.
class KnownFiles : public QObject {
    Q_OBJECT
public:
    // Whose version: the document that read or wrote it.
    using Reader = const void*;

    KnownFiles();
    ~KnownFiles() override;

    // The version the path holds now, of this stamp: its contents are hashed on a worker.
    void knowVersionOnDisk(Reader reader, const std::filesystem::path& path, std::optional<FileStamp> stamp);
    // The version just read or written, its contents hashed as its bytes passed through the
    // worker (none: a file that changed meanwhile, whose every change of stamp is a change).
    void knowVersionOnDisk(Reader reader, const std::filesystem::path& path, std::optional<FileStamp> stamp,
                           std::optional<std::uint64_t> contentsHash);
    // A version on disk the reader was told of and did not take (its read failed or was given
    // up, or the question about it was closed without a choice): it is not told of again, yet it
    // stays another version than the one known, so a save over it asks first.
    void knowUnreadVersion(Reader reader, const std::filesystem::path& path, const FileStamp& stamp);
    // After a failed save: a file that holds the known version again (put back after a failed
    // rewrite in place) is no change on disk, whatever its new modification time.
    void knowRestoredVersion(Reader reader, const std::filesystem::path& path);
    // Nothing is known for the reader any more, of any file.
    void forget(Reader reader);

    // The digest of the contents of the version known, of this stamp, for a write that goes on
    // over that version changed in its status alone (see SeenOnDisk): it waits for the hash under
    // way. Empty where the reader knows another version, or not its contents.
    std::function<std::optional<std::uint64_t>()> contentsDigestOf(Reader reader, const std::filesystem::path& path,
                                                                   const FileStamp& version);

    // Whether the file on disk, of this stamp, may differ from the version the reader knows,
    // decided at once (its contents hashed here where need be). A change of its permissions
    // alone (the stamp differs only in its status change time, and the contents hash as before
    // or cannot be read) is none: the stamp is adopted.
    bool changedOnDisk(Reader reader, const std::filesystem::path& path, const FileStamp& stamp);

    // The same on a worker, for a change seen on disk: `decided` hears the stamp of a version
    // other than the one known (and other than one the reader could not read), or none - at
    // once where the stamp tells, otherwise once the contents are compared (a file that moves
    // on meanwhile is looked at again).
    using Decided = std::function<void(const std::optional<FileStamp>& changed)>;
    void checkForChange(Reader reader, const std::filesystem::path& path, Decided decided);
    // Drops a comparison under way: nothing is heard of it.
    void stopComparing(Reader reader, const std::filesystem::path& path);

private:
    struct Record {
        std::optional<FileStamp> stamp;
        std::optional<QFuture<std::optional<std::uint64_t>>> contentsHash;
        // The last version told of that could not be read.
        std::optional<FileStamp> unread;
        std::unique_ptr<BackgroundWork> comparison;
    };
    using Key = std::pair<Reader, std::filesystem::path>;
    Record& recordOf(Reader reader, const std::filesystem::path& path);
    // Ends a comparison under way, if any: nothing is heard of it.
    static void dropComparison(Record& record);

    std::map<Key, Record> records_;
};
