#pragma once

#include "files/FileDescriptor.h"
#include "files/FileStatus.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <system_error>

#include <sys/stat.h>

// The absolute path with every link on the way resolved that the user or the system made, as
// a lookup of open() follows them; beyond what does not exist, and beyond a link that another
// user made, the rest stays as it was given (normalised), for the read to refuse. Sets `error`
// when the path cannot be looked up.
std::filesystem::path resolvedPath(const std::filesystem::path& path, std::error_code& error);

// The steps of an open's lookup of its path (OpenedFile::open).
enum class OpeningStep {
    // A lookup begins: the path is not looked at yet. It begins again where the file looked at
    // was swapped for something else before it could be opened.
    lookingUp,
    // The lookup found a regular file under the last name of the path, in the folder it holds
    // open; it opens the file by that name next.
    fileFound,
};
// For tests that change what stands under a name at a step of an open, as another program may at
// any moment: called on the opening thread as each step is reached, with the path opened. An
// empty hook (the default) does nothing.
void setOpeningStepHook(std::function<void(OpeningStep, const std::filesystem::path&)> hook);

// A regular file opened for reading through one lookup of its path. Everything read of it, and
// what is told of it (which file it is, its size and times), is of that one file, whatever is put
// under its name meanwhile: a reader that looked the name up once for its stamp and again for its
// bytes could take them from two files.
class OpenedFile {
public:
    // Looks the path up step by step, each step in the folder the one before opened, following
    // the links the user or the system made. Throws FileReadError when there is no such file, it
    // is no regular file (it is never opened then, so a pipe or device is not waited on), or the
    // way to it leads through a link that another user made (also one at its very end).
    static OpenedFile open(const std::filesystem::path& path);

    OpenedFile(OpenedFile&& other) noexcept = default;
    OpenedFile& operator=(OpenedFile&&) = delete;

    const std::filesystem::path& path() const { return path_; }
    int descriptor() const { return descriptor_.get(); }
    // The same open file, held once more (to outlive this).
    FileDescriptor duplicate() const { return descriptor_.duplicate(); }
    // What the file was when it was opened.
    const FileStatus& status() const { return status_; }

private:
    OpenedFile(std::filesystem::path path, FileDescriptor descriptor, const struct stat& status);

    std::filesystem::path path_;
    FileDescriptor descriptor_;
    FileStatus status_;
};
