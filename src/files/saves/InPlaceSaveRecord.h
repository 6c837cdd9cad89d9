#pragma once

#include "files/FileDescriptor.h"
#include "files/FileStatus.h"
#include "files/saves/InPlaceSave.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// The rewrite under way, as the writer makes it: the copy first, then the record. Everything it
// made is locked while it lives, so that another program reading the folder leaves it alone, and
// is removed when it goes, unless `keep` was called.
class InPlaceSaveRecord {
public:
    // Makes the copy's file in the folder (made private to the user); an invalid record with errno
    // set when it cannot be made. The identity and birth are those of the file opened for the
    // rewrite.
    InPlaceSaveRecord(const std::filesystem::path& folder, const std::filesystem::path& file, FileIdentity identity,
                      std::optional<FileBirth> birth);
    ~InPlaceSaveRecord();
    InPlaceSaveRecord(const InPlaceSaveRecord&) = delete;
    InPlaceSaveRecord& operator=(const InPlaceSaveRecord&) = delete;

    bool valid() const { return backup_.valid(); }
    int backupDescriptor() const { return backup_.get(); }
    const std::filesystem::path& backupPath() const { return save_.backup; }
    // Records the rewrite, once the copy is complete and on disk: the new contents are
    // `newSize` bytes of the digest `newDigest`, page by page `newPages`. 0, or the error number.
    int record(std::uint64_t newSize, std::uint64_t newDigest, const NewPageDigests& newPages);
    // The rewrite failed and its file could not be put back: the copy and the record stay.
    void keep() { kept_ = true; }
    // The rewrite ended, but the file holds something other than what was written: the copy goes
    // to the folder of kept copies (see keepCopy) and the record is dropped; where the copy went.
    // A copy that cannot be moved stays with its record, marked as that of a save that failed.
    std::filesystem::path keepCopyAside();

private:
    InPlaceSave save_;
    // Held open, and locked, while the record lives.
    FileDescriptor backup_;
    FileDescriptor record_;
    bool kept_ = false;
};
