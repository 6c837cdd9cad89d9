#pragma once

#include "files/FileStatus.h"
#include "files/saves/SaveRecordsFolder.h"
#include "files/writing/ByteSink.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// What a path that names something other than a regular file (a device, a pipe) gets.
enum class NonRegularFiles { writeInPlace, refuse };

// What the caller last saw under a name: the version of the file there (the one it read or
// wrote, or the one the user chose to write over), or no file at all.
struct SeenOnDisk {
    std::optional<FileStamp> version;
    // The digest (ContentsDigest) of that version's contents, where they are known; asked for
    // only where the file under the name differs from the version in its status alone, and may
    // wait for the digest to be taken. A change of the file's mode, owner, access list, other
    // attributes or access time leaves it the version seen, so long as it holds those contents;
    // without the digest any difference is another version.
    std::function<std::optional<std::uint64_t>()> contentsDigest;
};

struct FileWriteOptions {
    NonRegularFiles nonRegular = NonRegularFiles::writeInPlace;
    // The file the name led to when it was read or last written. The name is written only while
    // it still leads there; a name that leads elsewhere now (another file, a link put in its
    // place) gets a new file of its own, and no link there is followed; it lets nobody in whom
    // the file it replaces kept out. Either way, what stands under the name when the write begins
    // is what the new file replaces: a change there while the file is written fails the write
    // (WriteProblem::changedWhileSaving), and leaves none of the writer's files behind.
    std::optional<FileStatus> readFile;
    // Where a rewrite in place records itself and keeps the old contents until it ends: a folder
    // of the user's own that the program names (made private to the user where it is not there).
    // Every write names it: any may turn out to be a rewrite in place.
    RecordsFolder recordsFolder;
    // With `readFile`: a name that no longer leads to the file read is not written at all, and the
    // write fails (WriteProblem::changedWhileSaving); the file read is rewritten in place, and
    // stays the same file. For contents that belong in that one file and nowhere else, such as its
    // own contents from before a save put back.
    bool onlyTheFileRead = false;
    // With `onlyTheFileRead`: a record made earlier accounts for whatever a stop midway leaves of
    // this rewrite in place, as a save's record does for the restore of its copy (stopped anywhere,
    // the restore leaves a file that is still the save's to restore, from the save's own copy). The
    // rewrite then keeps no copy of the file and no record of its own: it needs no room in the
    // records folder.
    bool coveredByEarlierRecord = false;
    // With `seen`: nothing but what was seen is written over. The write goes on only while the
    // path leads (its links followed) to that very version - the same file, unchanged in size,
    // modification and status change time, or changed in its status alone (see SeenOnDisk) - or
    // to no file (where none was seen, or the one seen was removed meanwhile and is written
    // anew); what the new file replaces is that version, unchanged since; a rewrite in place
    // overwrites it only while it is that version and still under the name. Anything else that
    // another program put there, at any moment before the new contents take its place, fails the
    // write (WriteProblem::changedWhileSaving) and is left as it is.
    std::optional<SeenOnDisk> seen;
};

// Writes a file whole or not at all, and keeps it the same file: its mode, owner and group, its
// access list and other extended attributes, and every hard link to it.
// - The bytes first go to an unnamed file in the same folder, which takes the file's place only
//   once all of it is written (a process killed meanwhile leaves nothing behind).
// - A file with more than one link, or whose owner, group, mode (on a file system that sets
//   none) or extended attributes a new file could not be given, or in a folder that takes no new
//   files, is rewritten in place instead: the new bytes are made first, a verified copy of the
//   old contents goes to the records folder with a record of the rewrite (see InPlaceSave), then
//   the file is overwritten and, once it is found to hold just the new bytes and to stand under
//   its name still, the record and copy removed; otherwise (another program wrote into it or put
//   something else there meanwhile) the write fails (WriteProblem::changedWhileOverwriting) and
//   the copy goes to the folder of kept copies. If the overwrite fails, the old
//   contents are put back from the copy (the copy and its record stay when even that fails, and
//   the error names the copy). A rewrite an earlier record covers makes neither copy nor record.
// - A read-only file is not replaced. A link the user or the system made is followed: the file it
//   names is the one written (unless it is not the file read, see `readFile`). A link another
//   user made is not: at the end of the path it is replaced like any file, on the way to it the
//   write is refused (WriteProblem::othersLink).
// - The path is looked up once; everything after happens in the folder that lookup found, held
//   open, so nothing that is put in the path meanwhile leads the write elsewhere.
// Returns the file written as its own descriptor tells once it is written (which file, which
// version of it, who may get at it): never another look at the name, which another program may
// have taken by then. What `write` throws passes on unchanged; a failure to write is a
// FileWriteError.
FileStatus writeFileReplacing(const std::filesystem::path& path,
                                const std::function<void(const ByteSink& sink)>& write,
                                const FileWriteOptions& options);

// The steps of a write, each reached once all before it are done and on disk.
enum class WriterStep {
    // The write is asked for: the path is not looked at yet.
    started,
    // Replacing: the new file is written, unnamed.
    replacementWritten,
    // In place: the new bytes are made; the old ones are copied; the rewrite is recorded; the
    // file is partly overwritten; it is wholly overwritten, and found to hold the new bytes under
    // its name (its record not yet removed). A rewrite
    // an earlier record covers passes the copy and the record at once.
    rendered,
    copied,
    recorded,
    overwriting,
    overwritten,
};
// For tests that stop the writer at a step as a crash would: called as each step is reached.
void setWriterStepHook(std::function<void(WriterStep)> hook);
