#pragma once

#include <filesystem>
#include <optional>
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
    changedWhileSaving, // another file or a link took the name while it was being saved
    // Another program changed who may get at the file (its owner, group, mode or access list)
    // while it was being saved, and the new file could not be given the same.
    accessChangedWhileSaving,
    // A rewrite in place ended with the file not holding what was written, or not under its name
    // any more: another program wrote into it, or put something else there, while it was written
    // over. The copy from before the rewrite is kept (see FileWriteError::keptCopy).
    changedWhileOverwriting,
    othersLink,     // the way to the file leads through a link that another user made
    // The file system sets no modes, and a new file there would let in users whom the file it
    // replaces (another program's file put under the name) kept out.
    othersNotKeptOut,
    // The records folder (see FileWriteOptions), which the error names, takes no copy before a
    // rewrite in place: it takes no new files, or its disk is full.
    recordsFolderReadOnly,
    recordsFolderFull,
    // Something other than a folder (see FileWriteError::inTheWay) stands where the records
    // folder, or a folder on the way to it, should be.
    recordsFolderBlocked,
    other,          // anything else: a fault nobody can act on
};

// What stands where a folder should be: a file, a link, a pipe.
struct InTheWay {
    std::filesystem::path path;
    std::filesystem::file_type type = std::filesystem::file_type::regular;
};

// A failure to write a file, with what the user can do about it.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(WriteProblem problem, const std::string& message, std::filesystem::path folder = {},
                   std::optional<InTheWay> inTheWay = std::nullopt, std::filesystem::path keptCopy = {})
        : std::runtime_error(message), problem_(problem), folder_(std::move(folder)), inTheWay_(std::move(inTheWay)),
          keptCopy_(std::move(keptCopy))
    {
    }

    WriteProblem problem() const { return problem_; }
    // The folder of the problem where it is not the file's own (the records folder); else empty.
    const std::filesystem::path& folder() const { return folder_; }
    // What stands where that folder, or one on the way to it, should be (WriteProblem::recordsFolderBlocked);
    // what another program put under the file's name, where the writer saw it (WriteProblem::changedWhileSaving).
    const std::optional<InTheWay>& inTheWay() const { return inTheWay_; }
    // Where the file's contents from before the write are kept (WriteProblem::changedWhileOverwriting);
    // empty where the write kept no copy of its own.
    const std::filesystem::path& keptCopy() const { return keptCopy_; }

private:
    WriteProblem problem_;
    std::filesystem::path folder_;
    std::optional<InTheWay> inTheWay_;
    std::filesystem::path keptCopy_;
};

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
// Another file or a link took the name while the file was being written; `nowStanding` is what
// stands there now, where it was seen.
[[noreturn]] void failChangedMeanwhile(const std::filesystem::path& path,
                                       std::optional<std::filesystem::file_type> nowStanding = std::nullopt);
// The file was written over in place, and what it holds now, or stands under its name, is not what
// was written; the copy from before is kept at `keptCopy` (empty where the write kept none).
[[noreturn]] void failChangedWhileOverwriting(const std::filesystem::path& path, const std::filesystem::path& keptCopy);
// The records folder, not the file's own folder, failed to take the copy of the file or its record.
[[noreturn]] void failAtRecordsFolder(const std::filesystem::path& path, const std::filesystem::path& folder, int errorNumber);

} // namespace filewriting
