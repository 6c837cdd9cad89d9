#pragma once

#include "files/writing/FileWriting.h"

#include <filesystem>
#include <string>

// How the writer fails: a FileWriteError that names the file and says what the user can do about it.
namespace filewriting {

// Where a failing call was aimed: at the file itself, or at its folder (making a new file in it).
enum class At { file, folder };

// "The file <path> <what>", for the problem.
[[noreturn]] void refuse(WriteProblem problem, const std::filesystem::path& path, const std::string& what);
// A call aimed `at` the file or its folder failed with the error number: "The file <path> <what>:
// <the reason><more>".
[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what, int errorNumber, At at,
                       const std::string& more = {});
// Another file or a link took the name while the file was being written.
[[noreturn]] void failChangedMeanwhile(const std::filesystem::path& path);
// The records folder, not the file's own folder, failed to take the copy of the file or its record.
[[noreturn]] void failAtRecordsFolder(const std::filesystem::path& path, const std::filesystem::path& folder, int errorNumber);

} // namespace filewriting
