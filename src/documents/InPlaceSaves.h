#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Which file a name led to: the same device and inode.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    // The file the path leads to (links followed), or none.
    static std::optional<FileIdentity> of(const std::filesystem::path& path);
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// A file rewritten over itself (to keep its hard links, or its owner and group) holds parts of
// two versions while it is written. Before the first byte is written over it, its old contents
// are copied into a folder of the user's own and the rewrite is recorded there: which file,
// which inode, and the length and digest of the new contents. Both go once the rewrite has ended.
// A record left behind is an unfinished rewrite: the file holds the new contents (the program
// stopped after writing them), or else the copy is what the user may want back.
struct InPlaceSave {
    std::filesystem::path file;
    FileIdentity identity;
    std::uint64_t newSize = 0;
    std::uint64_t newDigest = 0;
    std::filesystem::path record;
    std::filesystem::path backup;
};

// The folder of the records and copies: $XDG_STATE_HOME/coravelle/saves.
std::filesystem::path saveRecordsFolder();

// The rewrite under way, as the writer makes it: the copy first, then the record. Everything it
// made is locked while it lives, so that another program reading the folder leaves it alone, and
// is removed when it goes, unless `keep` was called.
class InPlaceSaveRecord {
public:
    // Makes the copy's file in the folder (made private to the user); an invalid record with errno
    // set when it cannot be made.
    InPlaceSaveRecord(const std::filesystem::path& folder, const std::filesystem::path& file, FileIdentity identity);
    ~InPlaceSaveRecord();
    InPlaceSaveRecord(const InPlaceSaveRecord&) = delete;
    InPlaceSaveRecord& operator=(const InPlaceSaveRecord&) = delete;

    bool valid() const { return backupDescriptor_ >= 0; }
    int backupDescriptor() const { return backupDescriptor_; }
    const std::filesystem::path& backupPath() const { return save_.backup; }
    // Records the rewrite, once the copy is complete and on disk; 0, or the error number.
    int record(std::uint64_t newSize, std::uint64_t newDigest);
    // The rewrite failed and its file could not be put back: the copy and the record stay.
    void keep() { kept_ = true; }

private:
    InPlaceSave save_;
    int backupDescriptor_ = -1;
    int recordDescriptor_ = -1;
    bool kept_ = false;
};

// The rewrites recorded in the folder that no running program is making, of every file or of
// the one file; a copy whose record was never written (the program stopped before the file was
// touched) is removed on the way.
std::vector<InPlaceSave> unfinishedSaves(const std::filesystem::path& folder);
std::optional<InPlaceSave> unfinishedSaveOf(const std::filesystem::path& folder, const std::filesystem::path& file);
// The file at the recorded name is the recorded file and holds the whole new contents.
bool holdsNewContents(const InPlaceSave& save);
// Puts the copy back into the file, through the writer (so this rewrite is recorded too), then
// forgets the save. Throws FileError::writeFailure.
void restoreOldContents(const InPlaceSave& save);
// Removes the record and the copy.
void forgetSave(const InPlaceSave& save);
