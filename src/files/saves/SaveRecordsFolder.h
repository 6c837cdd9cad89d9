#pragma once

#include "files/FileDescriptor.h"

#include <filesystem>
#include <string>

// The folder the records and copies are kept in: a folder of the user's own, which the program
// names and hands to the writer (see FileWriteOptions). Never empty: a path that does not name a
// folder from the root is refused as the value is made, not at the first rewrite in place.
class RecordsFolder {
public:
    // Throws std::invalid_argument for an empty or relative path.
    RecordsFolder(std::filesystem::path folder);
    // The program's folder in the user's state folder.
    static RecordsFolder inStateFolder(const std::filesystem::path& programStateFolder);

    const std::filesystem::path& path() const { return path_; }
    friend bool operator==(const RecordsFolder&, const RecordsFolder&) = default;

private:
    std::filesystem::path path_;
};

// The kept copies are kept in a folder beside the records.
std::filesystem::path keptCopiesFolder(const std::filesystem::path& recordsFolder);

// The files of the records folder, as the writer, the start and the restore make and read them.
namespace saverecords {

constexpr const char* recordEnding = ".record";
constexpr const char* backupEnding = ".backup";
// A record being written, named once it is whole.
constexpr const char* unnamedRecordEnding = ".new";
// Beside a record whose rewrite failed for a change another program made (see
// InPlaceSave::failedForAChange); empty.
constexpr const char* failedEnding = ".failed";
// The folder of a save's own where restores of its copy recorded themselves (see restoresFolder).
constexpr const char* restoresEnding = ".restores";

// A name no other record takes: the process and a random number.
std::string newName();
// A file of the records folder opened for reading, where it is a regular file: looked at before it
// is opened, and opened without waiting and through no link. Anyone may put a pipe in the folder
// (or a folder, a link) under a record's or a copy's name: an open of a pipe to read waits for a
// writer, for ever where none comes, so it is never opened. Invalid otherwise.
FileDescriptor openedRecordsFile(const std::filesystem::path& path);
// Whether a running program holds the file: its lock cannot be taken.
bool heldByARunningProgram(const std::filesystem::path& path);
// Puts the folder's entries on disk; 0, or the error number.
int syncFolder(const std::filesystem::path& folder);

} // namespace saverecords
