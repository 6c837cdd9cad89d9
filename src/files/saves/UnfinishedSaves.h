#pragma once

#include "files/saves/InPlaceSave.h"

#include <filesystem>
#include <optional>
#include <vector>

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

// Whether the copy from before the save is still there, as a regular file. One removed since (by
// the user, or a cleaner of old files), or with something else put in its place, is gone: the
// save can be neither restored nor kept.
bool hasCopy(const InPlaceSave& save);
// Where restores of the save's copy recorded themselves, with a copy of the file each, before the
// save's own record came to cover them (see restoreOldContents): such a folder, left by an earlier
// version, goes with its save.
std::filesystem::path restoresFolder(const InPlaceSave& save);
// Moves the copy to the folder of kept copies, under the file's own name (numbered when that is
// taken), and forgets the save; the copy's path. Where it cannot be moved, the copy stays where it
// is with its record, and that path is given.
std::filesystem::path keepCopy(const InPlaceSave& save);
// Removes the record and the copy, and the folder of the restores of the copy where one is left.
void forgetSave(const InPlaceSave& save);

// What a save that never ended calls for, as its file and its copy stand now.
enum class UnfinishedSaveCase {
    // The file holds the whole of its new contents: the save ended, only its record is left.
    ended,
    // The copy from before the save is gone (see hasCopy): nothing is left to restore or keep.
    copyGone,
    // No file stands under the name any more (it was removed, or a folder or a pipe stands there
    // now): the copy can only be kept.
    fileGone,
    // Another file stands under the name, or the file was written over since (see
    // RecordedFile::replaced): that file stays, the copy can only be kept.
    replaced,
    // The file the save was made for is there but cannot be read (the user may not, or the disk
    // fails): what it holds cannot be told, so the save stays as it is until it can be read.
    unreadable,
    // The file as the stopped save left it: the copy may go back into it.
    unfinished,
};
UnfinishedSaveCase unfinishedSaveCase(const InPlaceSave& save);
