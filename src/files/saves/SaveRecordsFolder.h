#pragma once

#include "files/FileDescriptor.h"

#include <filesystem>
#include <string>

// The folder of the records and copies: $XDG_STATE_HOME/coravelle/saves.
std::filesystem::path saveRecordsFolder();
// The folder of kept copies beside the records: $XDG_STATE_HOME/coravelle/saves/kept.
std::filesystem::path keptCopiesFolder(const std::filesystem::path& recordsFolder);

// The files of the records folder, as the writer, the start and the restore make and read them.
namespace saverecords {

constexpr const char* recordEnding = ".record";
constexpr const char* backupEnding = ".backup";
// A record being written, named once it is whole.
constexpr const char* unnamedRecordEnding = ".new";

// Makes the folder, or a folder of kept copies, if it is not there, private to the user; 0, or the
// error number (EACCES for a folder of someone else's or no folder).
int makePrivateFolder(const std::filesystem::path& folder);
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
