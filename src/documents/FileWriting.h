#pragma once

#include "documents/ExportsDocument.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

// Why a file could not be written, as far as the user can do something about it.
enum class WriteProblem {
    noSpace,        // the disk or the user's quota is full
    readOnlyFile,   // the file does not let the user change it
    readOnlyFolder, // the folder takes no new files
    readOnlyDisk,   // the file system is mounted read-only
    missingFolder,  // the folder is gone
    notRegularFile, // a folder, pipe or device stands under the name
    other,          // anything else: a fault nobody can act on
};

// A failure to write a file, with what the user can do about it.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(WriteProblem problem, const std::string& message) : std::runtime_error(message), problem_(problem) {}

    WriteProblem problem() const { return problem_; }

private:
    WriteProblem problem_;
};

// What a path that names something other than a regular file (a device, a pipe) gets.
enum class NonRegularFiles { writeInPlace, refuse };

// Writes a file whole or not at all, and keeps it the same file: its mode, owner and group, and
// every hard link to it.
// - The bytes first go to an unnamed file in the same folder, which takes the file's place only
//   once all of it is written (a process killed meanwhile leaves nothing behind).
// - A file with more than one link, or whose owner or group a new file could not be given, is
//   rewritten in place instead: the new bytes are made first, a copy of the old contents is made
//   and verified beside the file, then the file is overwritten and the copy removed. If the
//   overwrite fails, the old contents are put back from the copy (the copy stays when even that
//   fails, and the error names it).
// - A read-only file is not replaced. A link is followed: the file it names is the one written.
// The writer's own errors pass on unchanged; a failure to write is a FileError::writeFailure
// whose underlying error is a FileWriteError.
void writeFileReplacing(const std::filesystem::path& path,
                        const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                        NonRegularFiles nonRegular = NonRegularFiles::writeInPlace);
