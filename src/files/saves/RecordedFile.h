#pragma once

#include "files/OpenedFile.h"
#include "files/saves/InPlaceSave.h"

#include <optional>

// What the recorded name leads to now.
enum class RecordedFile {
    // The file rewritten, holding the whole of its new contents: the rewrite ended.
    finished,
    // The file rewritten, as a stopped rewrite may have left it: the new contents up to a page
    // boundary (or to their end), the copy's after it; or that with the copy's contents written
    // over its start, up to a page boundary (or the copy's end), as restores of the copy stopped
    // midway leave it. The copy may go back into it.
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
// The file at the recorded name, looked up as a save looks it up (through no link another user
// made); none where no regular file stands there.
std::optional<OpenedFile> recordedFileOpened(const InPlaceSave& save);
// What the open file, found at the recorded name, is to the save.
RecordedFile recordedFileOpen(const InPlaceSave& save, int descriptor);
