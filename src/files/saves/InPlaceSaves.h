#pragma once

#include "files/ContentsDigest.h"
#include "files/FileStatus.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// When a file was made, where its file system keeps that. A file made after another one was
// removed may get the removed file's inode number, but not its birth.
struct FileBirth {
    std::int64_t seconds = 0;
    std::uint32_t nanoseconds = 0;

    // The birth of the open file, or none where its file system keeps none.
    static std::optional<FileBirth> of(int descriptor);
    friend bool operator==(const FileBirth&, const FileBirth&) = default;
};

// A file rewritten over itself (to keep its hard links, or its owner and group) holds parts of
// two versions while it is written. Before the first byte is written over it, its old contents
// are copied into a folder of the user's own and the rewrite is recorded there: which file,
// which inode (and its birth), and the length and digest of the new contents, whole and page by
// page. Both go once the rewrite has ended. A record left behind is an unfinished rewrite: the
// file holds the new contents (the program stopped after writing them), or else the copy is what
// the user may want back - as long as the name still leads to the file the record was made for,
// and that file holds what the rewrite can have left in it, no more and no less.
struct InPlaceSave {
    std::filesystem::path file;
    // None in a record that does not tell.
    std::optional<FileIdentity> identity;
    // None in a record that does not tell, or where the file system keeps no births.
    std::optional<FileBirth> birth;
    std::uint64_t newSize = 0;
    std::uint64_t newDigest = 0;
    // The digest of each page of the new contents (newPageBytes each, the last one maybe
    // shorter), in order; none in a record that does not tell.
    std::optional<std::vector<std::uint64_t>> newPageDigests;
    std::filesystem::path record;
    std::filesystem::path backup;
};

// The length of the pieces the new contents are recorded in: the system's smallest page, at
// whose boundaries a writer stopped midway leaves off.
constexpr std::uint64_t newPageBytes = 4096;

// The digests of the pages of new contents, taken as their bytes pass on their way to the file.
class NewPageDigests {
public:
    void add(std::string_view bytes);
    // Each page's digest, the last page's too if it is shorter, in the record's form: eight
    // bytes each, low byte first.
    std::string recorded() const;

private:
    std::string whole_;
    ContentsDigest page_;
    std::uint64_t inPage_ = 0;
};

// The folder of the records and copies: $XDG_STATE_HOME/coravelle/saves.
std::filesystem::path saveRecordsFolder();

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

    bool valid() const { return backupDescriptor_ >= 0; }
    int backupDescriptor() const { return backupDescriptor_; }
    const std::filesystem::path& backupPath() const { return save_.backup; }
    // Records the rewrite, once the copy is complete and on disk: the new contents are
    // `newSize` bytes of the digest `newDigest`, page by page `newPages`. 0, or the error number.
    int record(std::uint64_t newSize, std::uint64_t newDigest, const NewPageDigests& newPages);
    // The rewrite failed and its file could not be put back: the copy and the record stay.
    void keep() { kept_ = true; }

private:
    InPlaceSave save_;
    int backupDescriptor_ = -1;
    int recordDescriptor_ = -1;
    bool kept_ = false;
};

// The rewrites recorded in the folder that no running program is making, of every file or of
// the one file (by its name, or the same file under another name); what a program stopped before
// the file was touched leaves (a copy without a record, a record never given its name) is
// removed on the way.
std::vector<InPlaceSave> unfinishedSaves(const std::filesystem::path& folder);
std::optional<InPlaceSave> unfinishedSaveOf(const std::filesystem::path& folder, const std::filesystem::path& file);

// A record that does not read (cut short, written over, made by something else) is no save:
// it is left out of those above. Kept aside with the copy beside it.
struct UnreadRecord {
    std::filesystem::path record;
    // Empty where the record had no copy beside it.
    std::filesystem::path copy;
};
// Moves each record in the folder that does not read, and its copy, to the folder of kept copies
// (see keptCopiesFolder), under their own names; where they went. One that cannot be moved
// stays where it is.
std::vector<UnreadRecord> keepUnreadRecordsAside(const std::filesystem::path& folder);

// What the recorded name leads to now.
enum class RecordedFile {
    // The file rewritten, holding the whole of its new contents: the rewrite ended.
    finished,
    // The file rewritten, as a stopped rewrite may have left it: the new contents up to a page
    // boundary (or to their end), the copy's after it. The copy may go back into it.
    unfinished,
    // Another file (or none), or one that the rewrite cannot have left so (such as the same file
    // written over by another program since): the copy never goes over it. A record that does
    // not tell which file it was made for counts the file as its own only when it holds the new
    // contents or the copy's; one of an earlier version, which does not tell the new contents
    // page by page, only by the file's length.
    replaced,
};
RecordedFile recordedFileNow(const InPlaceSave& save);
// The file at the recorded name is the recorded file and holds the whole new contents.
bool holdsNewContents(const InPlaceSave& save);
// Puts the copy back into the file, through the writer (so this rewrite is recorded too), then
// forgets the save. Throws FileWriteError; with WriteProblem::changedWhileSaving when the name no
// longer leads to the file rewritten (then nothing is written).
void restoreOldContents(const InPlaceSave& save);
// Whether the copy from before the save is still there, as a regular file. One removed since (by
// the user, or a cleaner of old files), or with something else put in its place, is gone: the
// save can be neither restored nor kept.
bool hasCopy(const InPlaceSave& save);
// The folder of kept copies beside the records: $XDG_STATE_HOME/coravelle/saves/kept.
std::filesystem::path keptCopiesFolder(const std::filesystem::path& recordsFolder);
// Moves the copy to the folder of kept copies, under the file's own name (numbered when that is
// taken), and forgets the save; the copy's path. Where it cannot be moved, the copy stays where it
// is with its record, and that path is given.
std::filesystem::path keepCopy(const InPlaceSave& save);
// Removes the record and the copy.
void forgetSave(const InPlaceSave& save);
